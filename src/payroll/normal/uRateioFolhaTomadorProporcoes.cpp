// Vacation and leave items are not shared by the days of the taker rows: a vacation item belongs to the
// takers whose days fall inside the employee's vacation of the month, and a leave item to those whose
// days fall inside the employee's situations of the item's group, each in proportion to those days.
#include "engine/uCalculo.h"
#include "payroll/normal/uCalculo_FolhaNormal.h"
#include "payroll/normal/uRateioFolhaTomador.h"
#include "platform/Referencia.h"
#include "platform/Rounding.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovcomp/uObjetosJOV.h"
#include "platform/ombrel/uVerbasCalc.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace folha {

namespace {

//! The columns of every time selection of the sharing, and the empty selection.
const char *const kColunasProporc =
    ", pfn.bdcodemp, pfn.bdcodcol, pfn.bddataentrada, pfn.bdhoraentrada, pfn.bdtempo, pfn.bdtempofn, pfn.bdordem, "
    "pfn.bdcodcentro, pfn.bdcodtpcc, pfn.bdtipo, pfn.bdqtdtempo, cc.BDCTALON, cc.BDTIPCTA, cc.BDNOMCTA, cc.BDAPECTA, "
    "cc.BDFILTROGER, cc.BDCLANOM";
const char *const kSelecaoVazia = "select * from qrhf_emp_tprepfn where BDCODEMP is null ";

//! The employee's taker rows of the month with their days inside [prIni, prFim].
std::string OrigemProporc(int prRef, int prEmp, int prCol, TDateTime prIni, TDateTime prFim, bool prSituacao) {
    return " from QRHF_SP_TPREPFN_CC_REF(" + std::to_string(prRef) + "," +
           QuotedStr("colcon.bdcodemp = " + std::to_string(prEmp)) + "," +
           QuotedStr("colcon.bdcodcol = " + std::to_string(prCol)) + "," + "2,cast(" +
           QuotedStr(TDateTime_JOV::GetDBData(prIni)) +
           (prSituacao ? " as date),"
                         " cast("
                       : " as date),cast(") +
           QuotedStr(TDateTime_JOV::GetDBData(prFim)) + " as date), 1) pfn" +
           " left outer join centros_tpcc cc on (cc.bdcodcentro = pfn.bdcodcentro and cc.bdcodtpcc = pfn.bdcodtpcc)";
}

//! The selections of one set, each once, joined by unions; the empty selection when there is none.
class TSelecoesProporc {
public:
    //! False when the selection is there already.
    bool Add(const std::string &prChave, const std::string &prSelecao) {
        if (!FChaves.insert(prChave).second)
            return false;
        if (!FTexto.empty())
            FTexto += "\n  union  \n";
        FTexto += prSelecao;
        return true;
    }
    std::string Texto() const { return FTexto.empty() ? kSelecaoVazia : FTexto; }

private:
    std::set<std::string> FChaves;
    std::string FTexto;
};

//! The situation groups as the time rows carry them: a sickness counts with the company-paid first 15
//! days of its kind, a work accident and a work-related sickness with the accident's.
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

//! The sum of BDTEMPO of the set's rows of the employee (and of the order, when prOrdem >= 0) that pass the
//! filter.
Currency SomaTempo(TDAOFactory *prDao, int prEmp, int prCol, int prOrdem,
                   const std::function<bool(TDAOFactory &)> &prFiltro = nullptr) {
    Currency soma;
    if (!prDao || prDao->FindField("BDTEMPO") < 0)
        return soma;
    const int recno = prDao->GetRecNo();
    for (prDao->First(); !prDao->Eof(); prDao->Next())
        if (prDao->FN("BDCODEMP").AsInteger() == prEmp && prDao->FN("BDCODCOL").AsInteger() == prCol &&
            (prOrdem < 0 || prDao->FN("BDORDEM").AsInteger() == prOrdem) && (!prFiltro || prFiltro(*prDao)))
            soma += Currency::FromUnits(prDao->FN("bdtempo").AsInteger());
    prDao->SetRecNo(recno);
    return soma;
}

} // namespace

Currency TRateioFolhaTomador::TempoTrabalhado(const TParcelaTomador &prParcela) {
    const Currency fora = prParcela.TempoFerias + prParcela.TempoSituacao;
    return fora >= prParcela.Tempo ? Currency() : prParcela.Tempo - fora;
}

void TRateioFolhaTomador::pCarregaProporcFeriasSituacao() {
    if (!FCalculoAgrupado || !FProporcFerias || !FProporcSituacao)
        return;
    TCalculo &c = *FCalculoAgrupado;
    const int e = c.GetCODEMP(), col = c.GetCODCOL(), ref = c.FReferencia;
    // The vacations the employee's month refers to, each over its enjoyment (the whole month when it has
    // no dates yet).
    if (TDAOFactory *refs = c.FDAOFeriasRef.get()) {
        TSelecoesProporc selecoes;
        int ferias = 0;
        TDAOFactory *registro = c.FDAOFerias.get();
        const int recno = refs->GetRecNo();
        for (refs->First(); !refs->Eof(); refs->Next()) {
            if (refs->FN("BDCODEMP").AsInteger() != e || refs->FN("BDCODCOL").AsInteger() != col ||
                refs->FN("BDREFFE").AsInteger() != ref || !registro)
                continue;
            const TDateTime aquisitivo = refs->FN("BDINIPERAQUISFE").AsDateTime();
            const int codigo = refs->FN("BDCODFE").AsInteger();
            bool achou = false;
            for (registro->First(); !registro->Eof(); registro->Next())
                if (registro->FN("BDCODEMP").AsInteger() == e && registro->FN("BDCODCOL").AsInteger() == col &&
                    registro->FN("BDINIPERAQUISFE").AsDateTime() == aquisitivo &&
                    registro->FN("BDCODFE").AsInteger() == codigo) {
                    achou = true;
                    break;
                }
            if (!achou)
                continue;
            TDateTime ini = registro->FN("BDINIPERGOZOFE").AsDateTime(),
                      fim = registro->FN("BDFIMPERGOZOFE").AsDateTime();
            if (ini.IsNull() && fim.IsNull()) {
                ini = PrimeiroDiaMes(ref);
                fim = UltimoDiaMes(ref);
            }
            const std::string resto = "cast(" + QuotedStr(TDateTime_JOV::GetDBData(aquisitivo)) +
                                      " as date) PerAquisitivo, " + "(" + std::to_string(codigo) + ")CODFER " +
                                      kColunasProporc + OrigemProporc(ref, e, col, ini, fim, false);
            // A vacation met again (another of its rows) is not selected twice.
            if (selecoes.Add(resto, "select (" + std::to_string(ferias + 1) + ")ferias, " + resto))
                ++ferias;
        }
        refs->SetRecNo(recno);
        FProporcFerias->CommandText(selecoes.Texto());
    } else {
        FProporcFerias->CommandText(kSelecaoVazia); // nothing of an earlier employee is read as his
    }
    // The situations (leaves) of the employee in the month, each with its group as the sharing counts it.
    TDAOFactory *sit = c.FDAOSitCol.get();
    if (sit && sit->FindField("BDDATAINISIT") >= 0) {
        TSelecoesProporc selecoes;
        const bool atestado = sit->FindField("DATAINIATESTADOAUX") >= 0 && sit->FindField("DATAFIMATESTADOAUX") >= 0;
        const int recno = sit->GetRecNo();
        for (sit->First(); !sit->Eof(); sit->Next()) {
            if (sit->FN("BDCODEMP").AsInteger() != e || sit->FN("BDCODCOL").AsInteger() != col)
                continue;
            const int grupo = sit->FindField("BDGRUPOSIT") >= 0 ? sit->FN("BDGRUPOSIT").AsInteger() : 11;
            const std::string expressao = "(" + std::to_string(GrupoDaSituacao(grupo)) + ")BDGRUPOSIT, ";
            const TDateTime rescisao = fRescisaoNoMes();
            const auto seleciona = [&](TDateTime prIni, TDateTime prFim) {
                if (prFim.IsNull())
                    prFim = UltimoDiaMes(ref);
                // No day after the termination is a taker's, on leave or not.
                if (!rescisao.IsNull() && prFim > rescisao)
                    prFim = rescisao;
                if (prFim < prIni)
                    return;
                const std::string texto =
                    "select " + expressao + " cast(" + QuotedStr(TDateTime_JOV::GetDBData(prIni)) +
                    " as date) INICIOSIT, " + " cast(" + QuotedStr(TDateTime_JOV::GetDBData(prFim)) +
                    " as date) FINALSIT " + kColunasProporc + OrigemProporc(ref, e, col, prIni, prFim, true);
                selecoes.Add(texto, texto);
            };
            seleciona(sit->FN("BDDATAINISIT").AsDateTime(), sit->FN("BDDATAFIMSIT").AsDateTime());
            if (atestado && !sit->FN("DATAINIATESTADOAUX").AsDateTime().IsNull() &&
                !sit->FN("DATAFIMATESTADOAUX").AsDateTime().IsNull())
                seleciona(sit->FN("DATAINIATESTADOAUX").AsDateTime(), sit->FN("DATAFIMATESTADOAUX").AsDateTime());
        }
        sit->SetRecNo(recno);
        FProporcSituacao->CommandText(selecoes.Texto());
    } else {
        FProporcSituacao->CommandText(kSelecaoVazia);
    }
}

void TRateioFolhaTomador::pCarregaTemposFeriasSituacao() {
    FTempoTotalFN = FTempoTotalFer = Currency();
    if (!FCalculoAgrupado)
        return;
    TCalculo &c = *FCalculoAgrupado;
    pCarregaProporcFeriasSituacao();
    // An intermittent worker is paid for the hours called, not for the month: his days all count.
    const bool intermitente = c.GetContratoIntermitente();
    Currency foraFerias, foraSituacao;
    for (TParcelaTomador &p : FParcelas) {
        if (!intermitente) {
            p.TempoFerias = SomaTempo(FProporcFerias.get(), c.GetCODEMP(), c.GetCODCOL(), p.Ordem);
            p.TempoSituacao = SomaTempo(FProporcSituacao.get(), c.GetCODEMP(), c.GetCODCOL(), p.Ordem);
        }
        FTempoTotalFN += TempoTrabalhado(p);
        FTempoTotalFer += p.TempoFerias;
        foraFerias += p.TempoFerias;
        foraSituacao += p.TempoSituacao;
    }
    // A company that shares by the whole month divides the month of an employee with a leave by all of
    // its days (those before his first taker row too), less his vacation and leave days.
    if (SomaTempo(FProporcSituacao.get(), c.GetCODEMP(), c.GetCODCOL(), -1) > Currency() &&
        fProporcaoMesInteiro(c.GetCODEMP(), c.FReferencia)) {
        std::unique_ptr<TPrepFNMGR> mes(TPrepFNMGR::CreateMgr(nullptr));
        mes->Select_Calculo_Prop("BDCODEMP = " + std::to_string(c.GetCODEMP()),
                                 "BDCODCOL = " + std::to_string(c.GetCODCOL()), c.FReferencia, 1);
        // The whole month of a termination ends on the termination date.
        const TDateTime rescisao = fRescisaoNoMes();
        const Currency depois = rescisao.IsNull()
                                    ? Currency()
                                    : Currency::FromUnits(static_cast<int64_t>(UltimoDiaMes(c.FReferencia) - rescisao));
        const Currency total =
            SomaTempo(mes.get(), c.GetCODEMP(), c.GetCODCOL(), -1) - depois - foraFerias - foraSituacao;
        // The whole month never gives less than the days the shares worked: no share takes more than the item.
        if (total > FTempoTotalFN)
            FTempoTotalFN = total;
    }
}

TDateTime TRateioFolhaTomador::fRescisaoNoMes() const {
    if (!FCalculoAgrupado || FCalculoAgrupado->IsEmpty() || FCalculoAgrupado->FindField("BDDATARESCISAO") < 0)
        return TDateTime();
    const TDateTime rescisao = FCalculoAgrupado->GetDataRescisao();
    if (rescisao.IsNull() || rescisao.Referencia() != FCalculoAgrupado->FReferencia)
        return TDateTime();
    return rescisao;
}

bool TRateioFolhaTomador::fProporcaoMesInteiro(int prCodEmp, int prRef) {
    std::unique_ptr<TPrepFNMGR> emp(TPrepFNMGR::CreateMgr(nullptr));
    emp->Select_Proporcionalidades_Emp(prCodEmp, prRef);
    return !emp->IsEmpty() && emp->FN("BDPROPTOMEMP").AsInteger() == 1;
}

TProporcSituacao TRateioFolhaTomador::fCalcPropSituacao(int prGrupo, int prOrdem) const {
    TProporcSituacao r;
    if (!FCalculoAgrupado)
        return r;
    const int e = FCalculoAgrupado->GetCODEMP(), c = FCalculoAgrupado->GetCODCOL();
    TDAOFactory *sit = FProporcSituacao.get();
    if (!sit || sit->FindField("BDGRUPOSIT") < 0)
        return r;
    const auto doGrupo = [prGrupo](TDAOFactory &d) { return d.FN("BDGRUPOSIT").AsInteger() == prGrupo; };
    r.FTotSitMes = SomaTempo(sit, e, c, -1, doGrupo);
    r.FTotSitPer = SomaTempo(sit, e, c, prOrdem, doGrupo);
    return r;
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

//! The proportions of one vacation period (FProporcFerias' FERIAS) of the month for the share of the
//! order: what the month's vacation items paid of the item (by their mirrors), in the month and in the
//! period, and the time of the month's vacation, of the period and of the share in it. A vacation item the
//! month's vacation items do not pay stops the employee's storage with a configuration error.
static TProporcFerias fCalcPropFerias(TRateioFolhaTomador &prRateio, TDateTime prPerAquisitivo, int prCodFer,
                                      int prFerias, const TVerbaCalc &prItem, int prOrdem) {
    TProporcFerias r;
    auto *calc = dynamic_cast<TCalculo_FolhaNormal *>(prRateio.FCalculoAgrupado);
    TDAOFactory *fer = prRateio.ProporcFerias();
    if (!calc || !fer || fer->FindField("FERIAS") < 0)
        return r;
    const int e = calc->GetCODEMP(), c = calc->GetCODCOL(), ref = calc->FReferencia;
    const int recno = fer->GetRecNo();
    Currency tempoMes;
    for (fer->First(); !fer->Eof(); fer->Next())
        tempoMes += Currency::FromUnits(fer->FN("bdtempo").AsInteger());
    // What the month's vacation items paid of the item: the rows whose payroll counterpart (mirror) it is.
    bool achou = false;
    if (TDAOFactory *rfe = calc->FDAOVerbaRFe.get()) {
        const int r0 = rfe->GetRecNo();
        for (rfe->First(); !rfe->Eof(); rfe->Next()) {
            if (rfe->FN("BDCODEMP").AsInteger() != e || rfe->FN("BDCODCOL").AsInteger() != c ||
                rfe->FN("BDREFFE").AsInteger() != ref)
                continue;
            const int codigo = rfe->FN("BDCODVER").AsInteger();
            int espelho = calc->GetVerbaEspelho(codigo, prItem.wVerba);
            if (espelho == 0 && prItem.ClaVerNivel(2) == "0.210" && !achou)
                espelho = calc->GetVerbaEspelho(calc->GetVerbaPorClassificacao("0.001.0.0"), prItem.wVerba);
            if (espelho == 0 && rfe->FindField("BDCLAVER") >= 0) {
                const std::string classe = rfe->FN("BDCLAVER").AsString();
                if (classe.compare(0, 7, "9.001.0") == 0)
                    espelho = calc->GetVerbaArredDescFerFol();
                else if (classe.compare(0, 7, "9.001.1") == 0)
                    espelho = calc->GetVerbaArredProvFerFol();
                else if (classe.compare(0, 9, "9.010.0.1") == 0)
                    espelho = calc->GetVerbaInssFeriasFolha();
                else if (classe.compare(0, 9, "9.010.1.1") == 0)
                    espelho = calc->GetVerbaIrFeriasFolha();
            }
            if (espelho != prItem.wVerba)
                continue;
            achou = true;
            const Currency valor = rfe->FN("BDVALVRFE").AsCurrency();
            r.FTotValMes += valor;
            if (rfe->FN("BDINIPERAQUISFE").AsDateTime() == prPerAquisitivo &&
                rfe->FN("BDCODFE").AsInteger() == prCodFer)
                r.FTotValPer += valor;
        }
        rfe->SetRecNo(r0);
    }
    // A vacation item the month's vacation does not pay has its mirrors badly configured: the shares would
    // not know whose it is.
    if (!achou && prItem.ClaVerNivel(1) != "9" && prItem.ClaVerNivel(2) != "0.210") {
        if (prRateio.FInconsistencias)
            prRateio.FInconsistencias->Add_Erro(
                "Verifique a configuração de espelhos da verba " + std::to_string(prItem.wVerba) + " - " +
                    prItem.GetDescVer(),
                TCategoriaInconsistencia{"Empresa: " + std::to_string(e), "Colaborador: " + std::to_string(c)});
        prRateio.FPodeGravarCalculo = false;
    }
    // The period's time, and the share's in it.
    Currency tempoPer;
    for (fer->First(); !fer->Eof(); fer->Next())
        if (fer->FN("FERIAS").AsInteger() == prFerias) {
            const Currency tempo = Currency::FromUnits(fer->FN("bdTEMPO").AsInteger());
            tempoPer += tempo;
            if (fer->FN("BDORDEM").AsInteger() == prOrdem)
                r.FTotFeriasOrd += tempo;
        }
    fer->SetRecNo(recno);
    r.FTotFeriasMes = tempoMes;
    r.FTotFeriasPer = r.FTotFeriasPerMes = tempoPer;
    return r;
}

bool TRateioFolhaTomador::pCalculaRateioVerbasFerias(TVerbaCalc &prItem) {
    if (!FCalculoAgrupado || FParcelas.empty())
        return false;
    if (pCalculaRateioPercentuais(prItem))
        return true;
    TDAOFactory *fer = FProporcFerias.get();
    if (!fer || fer->FindField("FERIAS") < 0)
        return false;
    // A share's part: the item's value in the proportion of what the period paid of it in the month, and of
    // the share's time in the period; its reference in the proportion of the period's time in the month's
    // vacation, and of the share's in the period.
    const bool congelaRefAux = !prItem.ClaVerNivelEm(2, {"0.110", "0.130", "0.150", "0.170"}) &&
                               UpperCase(Trim(prItem.GetDedFormRefAux())) == "TRUE";
    bool deu = false;
    for (TParcelaTomador &p : FParcelas) {
        std::vector<std::tuple<TDateTime, int, int>> periodos;
        for (fer->First(); !fer->Eof(); fer->Next())
            if (fer->FN("BDORDEM").AsInteger() == p.Ordem)
                periodos.emplace_back(fer->FN("PerAquisitivo").AsDateTime(), fer->FN("CODFER").AsInteger(),
                                      fer->FN("FERIAS").AsInteger());
        for (const auto &[aquisitivo, codigo, ferias] : periodos) {
            const TProporcFerias prop = fCalcPropFerias(*this, aquisitivo, codigo, ferias, prItem, p.Ordem);
            if (prop.FTotFeriasOrd <= Currency() || prop.FTotValMes <= Currency())
                continue;
            auto pedaco = std::make_unique<TVerbaCalc>();
            pedaco->Assign(prItem);
            pedaco->ProporcRef(prop.FTotFeriasMes, prop.FTotFeriasPerMes, false);
            pedaco->ProporcRef(prop.FTotFeriasPer, prop.FTotFeriasOrd, false);
            pedaco->ProporcVal(prop.FTotValMes, prop.FTotValPer);
            pedaco->ProporcVal(prop.FTotFeriasPer, prop.FTotFeriasOrd);
            if (congelaRefAux) {
                pedaco->ProporcRefAux(prop.FTotValMes, prop.FTotValPer);
                pedaco->ProporcRefAux(prop.FTotFeriasPer, prop.FTotFeriasOrd);
            }
            ArredondaPedaco(*pedaco);
            ColocaNaParcela(p, std::move(pedaco), true);
            deu = true;
        }
    }
    return deu;
}

bool TRateioFolhaTomador::pCalculaRateioVerbasSituacao(TVerbaCalc &prItem) {
    if (!FCalculoAgrupado || FParcelas.empty())
        return false;
    if (pCalculaRateioPercentuais(prItem))
        return true;
    // A share without time in the item's group is tried with the group its rows carry (the first 15 days of
    // a sickness or an accident), then with the paid leaves.
    const TGruPSit grupo = prItem.GetTipoSituacaoVerba();
    std::vector<std::pair<Currency, Currency>> dias(FParcelas.size());
    for (size_t k = 0; k < FParcelas.size(); ++k) {
        const int ordem = FParcelas[k].Ordem;
        TProporcSituacao s = fCalcPropSituacao(int(grupo), ordem);
        if (s.FTotSitPer <= Currency() && (grupo == TGruPSit::gpsAciTrab || grupo == TGruPSit::gpsDoencaTrab))
            s = fCalcPropSituacao(int(TGruPSit::gpsAciTrab15), ordem);
        if (s.FTotSitPer <= Currency() && grupo == TGruPSit::gpsDoenca)
            s = fCalcPropSituacao(int(TGruPSit::gpsDoenca15), ordem);
        if (s.FTotSitPer <= Currency())
            s = fCalcPropSituacao(int(TGruPSit::gpsLicenRemun), ordem);
        dias[k] = {s.FTotSitMes, s.FTotSitPer};
    }
    return RateiaPorDias(prItem, dias);
}

} // namespace folha
