// Vacation and leave items are not shared by the days of the taker rows: a vacation item belongs to the
// takers whose days fall inside the employee's vacation of the month, and a leave item to those whose
// days fall inside the employee's situations of the item's group, each in proportion to those days.
#include "engine/uCalculo.h"
#include "payroll/normal/uRateioFolhaTomador.h"
#include "platform/Referencia.h"
#include "platform/Rounding.h"
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/ombrel/uVerbasCalc.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace folha {

namespace {

//! The first and last day (day numbers) of the month a share's taker row covers.
std::pair<int, int> DiasDaParcela(const TParcelaTomador &prParcela, int prRef) {
    const int primeiro = PrimeiroDiaMes(prRef).DateNumber();
    const int inicio =
        prParcela.DataEntrada.IsNull() ? primeiro : std::max(primeiro, prParcela.DataEntrada.DateNumber());
    return {inicio, inicio + int(prParcela.Tempo.Raw() / Currency::FromUnits(1).Raw()) - 1};
}

//! Days of the share's part of the month covered by the employee's rows of a reader that pass the filter
//! (an open end runs to the month's end; each day counted once).
int DiasCobertos(const TParcelaTomador &prParcela, int prRef, TDAOFactory *prDao, int prEmp, int prCol,
                 const char *prIni, const char *prFim, const std::function<bool(TDAOFactory &)> &prFiltro) {
    if (!prDao || prDao->IsEmpty() || prParcela.Tempo <= Currency())
        return 0;
    const auto [de, ate] = DiasDaParcela(prParcela, prRef);
    const int ultimoMes = UltimoDiaMes(prRef).DateNumber();
    std::vector<bool> dias(size_t(std::max(0, ate - de + 1)), false);
    const int recno = prDao->GetRecNo();
    for (prDao->First(); !prDao->Eof(); prDao->Next()) {
        if (prDao->FN("BDCODEMP").AsInteger() != prEmp || prDao->FN("BDCODCOL").AsInteger() != prCol ||
            !prFiltro(*prDao))
            continue;
        const TDateTime ini = prDao->FN(prIni).AsDateTime(), fim = prDao->FN(prFim).AsDateTime();
        if (ini.IsNull()) // a vacation not scheduled yet has no days
            continue;
        const int a = std::max(de, ini.DateNumber()), b = std::min(ate, fim.IsNull() ? ultimoMes : fim.DateNumber());
        for (int d = a; d <= b; ++d)
            dias[size_t(d - de)] = true;
    }
    prDao->SetRecNo(recno);
    return int(std::count(dias.begin(), dias.end(), true));
}

//! The situation groups as the sharing counts them: a sickness, a work accident and a work-related
//! sickness are counted with the company-paid first 15 days of their kind.
int GrupoDaSituacao(int prGrupo) {
    switch (TGruPSit(prGrupo)) {
    case TGruPSit::gpsDoenca:
        return int(TGruPSit::gpsDoenca15);
    case TGruPSit::gpsAciTrab:
    case TGruPSit::gpsDoencaTrab:
        return int(TGruPSit::gpsAciTrab15);
    default:
        return prGrupo;
    }
}

} // namespace

Currency TRateioFolhaTomador::TempoTrabalhado(const TParcelaTomador &prParcela) {
    const Currency fora = prParcela.TempoFerias + prParcela.TempoSituacao;
    return fora >= prParcela.Tempo ? Currency() : prParcela.Tempo - fora;
}

void TRateioFolhaTomador::pCarregaTemposFeriasSituacao() {
    FTempoTotalFN = FTempoTotalFer = Currency();
    if (!FCalculoAgrupado)
        return;
    TCalculo &c = *FCalculoAgrupado;
    // An intermittent worker is paid for the hours called, not for the month: his days all count.
    const bool intermitente = c.GetContratoIntermitente();
    const auto todas = [](TDAOFactory &) { return true; };
    for (TParcelaTomador &p : FParcelas) {
        if (!intermitente) {
            p.TempoFerias = Currency::FromUnits(DiasCobertos(p, c.FReferencia, c.FDAOFerias.get(), c.GetCODEMP(),
                                                             c.GetCODCOL(), "BDINIPERGOZOFE", "BDFIMPERGOZOFE", todas));
            TDAOFactory *sit = c.FDAOSitCol.get();
            if (sit && sit->FindField("BDDATAINISIT") >= 0)
                p.TempoSituacao = Currency::FromUnits(DiasCobertos(p, c.FReferencia, sit, c.GetCODEMP(), c.GetCODCOL(),
                                                                   "BDDATAINISIT", "BDDATAFIMSIT", todas));
        }
        FTempoTotalFN += TempoTrabalhado(p);
        FTempoTotalFer += p.TempoFerias;
    }
}

bool TRateioFolhaTomador::fDeveCalcProporcFerias(const TVerbaCalc &prItem) {
    return prItem.ClaVerNivelEm(2, {"0.100", "0.110", "0.140", "0.150"}) ||
           prItem.ClaVerNivelEm(4, {"9.010.1.2", "9.010.0.2", "9.001.1.6", "9.001.0.6"}) ||
           prItem.ClaVerNivelEm(3, {"0.210.0", "0.210.1", "0.210.2", "0.210.3"});
}

bool TRateioFolhaTomador::fDeveCalcProprocSituacao(const TVerbaCalc &prItem) { return prItem.ClaVerNivel(1) == "8"; }

bool TRateioFolhaTomador::RateiaPorDias(TVerbaCalc &prItem, const std::vector<std::pair<Currency, Currency>> &prDias) {
    const bool horas = RefHoras();
    size_t ultima = FParcelas.size();
    for (size_t k = 0; k < FParcelas.size(); ++k)
        if (prDias[k].second > Currency())
            ultima = k;
    if (ultima == FParcelas.size())
        return false;
    TVerbaCalc modelo;
    modelo.Assign(prItem);
    for (size_t k = 0; k <= ultima; ++k) {
        const auto &[total, parte] = prDias[k];
        if (parte <= Currency())
            continue;
        auto pedaco = std::make_unique<TVerbaCalc>();
        if (k == ultima) {
            pedaco->Assign(prItem); // the last share with days takes what the others left
        } else {
            pedaco->Assign(modelo);
            pedaco->Proporc(total, parte, horas);
            ArredondaPedaco(*pedaco);
            prItem.Sub(*pedaco, horas);
        }
        ColocaNaParcela(FParcelas[k], std::move(pedaco), horas);
    }
    return true;
}

bool TRateioFolhaTomador::pCalculaRateioVerbasFerias(TVerbaCalc &prItem) {
    if (!FCalculoAgrupado || FParcelas.empty())
        return false;
    if (pCalculaRateioPercentuais(prItem))
        return true;
    TCalculo &c = *FCalculoAgrupado;
    const auto todas = [](TDAOFactory &) { return true; };
    std::vector<std::pair<Currency, Currency>> dias(FParcelas.size());
    Currency total;
    for (size_t k = 0; k < FParcelas.size(); ++k) {
        dias[k].second =
            Currency::FromUnits(DiasCobertos(FParcelas[k], c.FReferencia, c.FDAOFerias.get(), c.GetCODEMP(),
                                             c.GetCODCOL(), "BDINIPERGOZOFE", "BDFIMPERGOZOFE", todas));
        total += dias[k].second;
    }
    for (auto &d : dias)
        d.first = total;
    return RateiaPorDias(prItem, dias);
}

bool TRateioFolhaTomador::pCalculaRateioVerbasSituacao(TVerbaCalc &prItem) {
    if (!FCalculoAgrupado || FParcelas.empty())
        return false;
    if (pCalculaRateioPercentuais(prItem))
        return true;
    TCalculo &c = *FCalculoAgrupado;
    TDAOFactory *sit = c.FDAOSitCol.get();
    if (!sit || sit->FindField("BDGRUPOSIT") < 0)
        return false;
    // The days of every share inside the situations of a group, and their sum over the shares.
    const auto diasNoGrupo = [&](int prGrupo) {
        const auto doGrupo = [prGrupo](TDAOFactory &d) {
            return GrupoDaSituacao(d.FN("BDGRUPOSIT").AsInteger()) == prGrupo;
        };
        std::vector<Currency> r;
        for (const TParcelaTomador &p : FParcelas)
            r.push_back(Currency::FromUnits(DiasCobertos(p, c.FReferencia, sit, c.GetCODEMP(), c.GetCODCOL(),
                                                         "BDDATAINISIT", "BDDATAFIMSIT", doGrupo)));
        return r;
    };
    const auto soma = [](const std::vector<Currency> &v) {
        Currency s;
        for (const Currency &d : v)
            s += d;
        return s;
    };
    // A share without days in the item's group is tried, share by share, with the paid leaves.
    const int grupo = GrupoDaSituacao(int(prItem.GetTipoSituacaoVerba()));
    const std::vector<Currency> doItem = diasNoGrupo(grupo), remunerada = diasNoGrupo(int(TGruPSit::gpsLicenRemun));
    const Currency totalItem = soma(doItem), totalRemunerada = soma(remunerada);
    std::vector<std::pair<Currency, Currency>> dias(FParcelas.size());
    for (size_t k = 0; k < FParcelas.size(); ++k)
        dias[k] = doItem[k] > Currency() ? std::pair{totalItem, doItem[k]} : std::pair{totalRemunerada, remunerada[k]};
    return RateiaPorDias(prItem, dias);
}

} // namespace folha
