// The paid rest day (DSR) of a split month is not shared by days: it derives from the overtime, the
// commissions or the salary of the month, so each share takes of it what its own pieces of those items
// make it. Every piece placed in a share is recorded under the DSR classification it generates; a DSR
// item is then shared in the proportion of those records (by time when no piece generated it).
// Items typed per taker on the month's prepared items go to the share of their taker row as typed.
#include "engine/uCalculo.h"
#include "payroll/normal/uCalculo_FolhaNormal.h"
#include "payroll/normal/uRateioFolhaTomador.h"
#include "platform/Rounding.h"
#include "platform/ombrel/uVerbasCalc.h"

#include <algorithm>

namespace folha {

bool TRateioFolhaTomador::IsVerbaDSR(const TVerbaCalc &prItem) {
    return prItem.ClaVerNivelEm(4, {"0.005.0.0", "0.005.0.1", "0.005.0.2", "0.005.0.3", "0.005.0.4", "0.800.1.0"});
}

std::string TRateioFolhaTomador::GetClassificaoDSR(const TVerbaCalc &prItem) const {
    const std::string n4 = prItem.ClaVerNivel(4), n3 = prItem.ClaVerNivel(3);
    if (n4 == "0.800.0.0")
        return "0.800.1.0";
    if (n4 == "0.001.0.0")
        return "0.005.0.0";
    if (n4 == "0.001.2.0")
        return "0.005.0.3";
    if (n4 == "0.001.1.0")
        return "0.005.0.4";
    if (n4 == "7.001.0.0") {
        // The salary of a termination: its rest day follows the kind of contract.
        if (FCalculoAgrupado && FCalculoAgrupado->GetContratoIntermitente())
            return "0.800.1.0";
        if (FCalculoAgrupado && FCalculoAgrupado->GetTipoColaborador() == 4)
            return "0.005.0.4";
        return "0.005.0.0";
    }
    if (n3 == "0.001.3")
        return "0.005.0.1";
    if (n3 == "0.006.0")
        return "0.005.0.2";
    return "";
}

int TRateioFolhaTomador::GetIndexRateioDSR(const TVerbaCalc &prItem, int prOrdem) const {
    const std::string classe = GetClassificaoDSR(prItem);
    for (size_t i = 0; i < FArrayRateioDSR.size(); ++i)
        if (FArrayRateioDSR[i].wOrdem == prOrdem && FArrayRateioDSR[i].wClassificao == classe)
            return int(i);
    return -1;
}

void TRateioFolhaTomador::AddVerbaRateioDSR(const TVerbaCalc &prPedaco, int prOrdem, Currency prHorasTot,
                                            Currency prHorasProp) {
    const std::string classe = GetClassificaoDSR(prPedaco);
    if (classe.empty())
        return;
    int i = GetIndexRateioDSR(prPedaco, prOrdem);
    if (i < 0) {
        TValoresRateioDSR r;
        r.wOrdem = prOrdem;
        r.wClassificao = classe;
        r.wHorasTot = prHorasTot;
        FArrayRateioDSR.push_back(r);
        i = int(FArrayRateioDSR.size()) - 1;
    }
    FArrayRateioDSR[size_t(i)].wValor += prPedaco.GetSomaValor();
    FArrayRateioDSR[size_t(i)].wHorasProp += prHorasProp;
}

void TRateioFolhaTomador::AddVerbaDSRRateioPlanilha(int prCodVer) {
    if (!IsVerbaDSRRateioPlanilha(prCodVer))
        FarrayVerbasDSRRateioPlanilha.push_back(prCodVer);
}

int TRateioFolhaTomador::GetIndexVerbaDSRRateioPlanilha(int prCodVer) const {
    const auto it = std::find(FarrayVerbasDSRRateioPlanilha.begin(), FarrayVerbasDSRRateioPlanilha.end(), prCodVer);
    return it == FarrayVerbasDSRRateioPlanilha.end() ? -1 : int(it - FarrayVerbasDSRRateioPlanilha.begin());
}

TParcelaTomador *TRateioFolhaTomador::GetCalcAtu(int prOrdem) {
    for (TParcelaTomador &p : FParcelas)
        if (p.Ordem == prOrdem)
            return &p;
    return nullptr;
}

void TRateioFolhaTomador::pCalculaRateioVerbasDSR(TVerbaCalc &prItem) {
    const std::string classe = prItem.ClaVerNivel(4);
    const bool horas = RefHoras();
    // What the records of the item's class weigh: launched hours where a share has them, else values.
    Currency total;
    int contados = 0;
    for (const TValoresRateioDSR &r : FArrayRateioDSR) {
        if (r.wClassificao != classe || r.wValor <= Currency())
            continue;
        total += r.wHorasProp > Currency() ? r.wHorasProp : r.wValor;
        ++contados;
    }
    if (total.IsZero()) { // nothing generated this rest day in any share: by time
        pCalculaRateioVerbasCalculo(prItem);
        return;
    }
    const bool modoHoras = std::any_of(FArrayRateioDSR.begin(), FArrayRateioDSR.end(), [&](const TValoresRateioDSR &r) {
        return r.wClassificao == classe && r.wValor > Currency() && r.wHorasProp > Currency();
    });
    TVerbaCalc modelo;
    modelo.Assign(prItem);
    int servidos = 0;
    for (const TValoresRateioDSR &r : FArrayRateioDSR) {
        if (r.wClassificao != classe || r.wValor.IsZero())
            continue;
        TParcelaTomador *parcela = GetCalcAtu(r.wOrdem);
        if (!parcela)
            continue;
        auto pedaco = std::make_unique<TVerbaCalc>();
        if (contados == 1 || contados == servidos + 1) {
            pedaco->Assign(prItem); // the last share served takes what the others left
            ColocaNaParcela(*parcela, std::move(pedaco), horas);
            return;
        }
        pedaco->Assign(modelo);
        pedaco->Proporc(total, modoHoras ? r.wHorasProp : r.wValor, horas);
        ArredondaPedaco(*pedaco);
        prItem.Sub(*pedaco, horas);
        ColocaNaParcela(*parcela, std::move(pedaco), horas);
        ++servidos;
    }
}

bool TRateioFolhaTomador::fDeveCalcProporcPlanilha(const TVerbaCalc &prItem) const {
    // An item with fixed percentages per taker is shared by them alone.
    if (TemPercentuais(prItem))
        return false;
    auto *calculo = dynamic_cast<TCalculo_FolhaNormal *>(FCalculoAgrupado);
    TDAOFactory *s = calculo ? calculo->FDAOVerbasPrep.get() : nullptr;
    if (!s || s->FieldCount() == 0 || s->IsEmpty())
        return false;
    const int e = calculo->GetCODEMP(), c = calculo->GetCODCOL();
    const int recno = s->GetRecNo();
    bool achou = false;
    // Rows of order 0 were typed for the employee as a whole, not for a taker.
    for (s->First(); !s->Eof() && !achou; s->Next())
        achou = s->FN("BDCODEMP").AsInteger() == e && s->FN("BDCODCOL").AsInteger() == c &&
                s->FN("BDCODVER").AsInteger() == prItem.wVerba && s->FN("BDORDEM").AsInteger() != 0;
    s->SetRecNo(recno);
    return achou;
}

void TRateioFolhaTomador::pCalculaRateioVerbasPlanilhaPorPeriodo(TVerbaCalc &prItem) {
    auto *calculo = dynamic_cast<TCalculo_FolhaNormal *>(FCalculoAgrupado);
    TDAOFactory *s = calculo ? calculo->FDAOVerbasPrep.get() : nullptr;
    if (!s || s->FieldCount() == 0)
        return;
    const bool horas = RefHoras();
    const int e = calculo->GetCODEMP(), c = calculo->GetCODCOL();
    TVerbaCalc modelo;
    modelo.Assign(prItem);
    const int recno = s->GetRecNo();
    for (TParcelaTomador &parcela : FParcelas) {
        for (s->First(); !s->Eof(); s->Next()) {
            if (s->FN("BDCODEMP").AsInteger() != e || s->FN("BDCODCOL").AsInteger() != c ||
                s->FN("BDCODVER").AsInteger() != prItem.wVerba || s->FN("BDORDEM").AsInteger() != parcela.Ordem)
                continue;
            const Currency ref = Arredonda(s->FN("BDREFVPFN").AsCurrency(), 2);
            const Currency valor = Arredonda(s->FN("BDVALVPFN").AsCurrency(), 2);
            auto pedaco = std::make_unique<TVerbaCalc>();
            pedaco->Assign(modelo);
            if (!ref.IsZero() && !valor.IsZero()) {
                pedaco->ProporcRef(pedaco->wRef, ref, horas);
                pedaco->ProporcRefAux(pedaco->wRef, ref);
                pedaco->ProporcVal(pedaco->wValor, valor);
            } else if (!ref.IsZero()) {
                pedaco->ProporcParaRefHoras(pedaco->wRef, ref, horas);
            } else {
                pedaco->Proporc(pedaco->wValor, valor, horas);
            }
            ArredondaPedaco(*pedaco);
            prItem.Sub(*pedaco, horas);
            ColocaNaParcela(parcela, std::move(pedaco), horas);
        }
    }
    s->SetRecNo(recno);
}

} // namespace folha
