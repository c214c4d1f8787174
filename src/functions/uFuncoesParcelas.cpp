// Instalments for pay-item formulas: the employee's instalments of the month for the item being
// calculated (or for the item it mirrors), and the totals of the instalments still open at termination.
// The rows are the calculation's instalment reader (TCalculo::FDAOParc: BDCODEMP, BDCODCOL, BDCODVER,
// BDREFPI, BDVALORPI, BDPROVDESCPAR, BDECONSIGNADO).
#include "functions/uFuncoesParcelas.h"
#include "engine/uCalculo.h"
#include "engine/uCalculoContextoDB.h"
#include "engine/uIntCalc.h"
#include "engine/uVocabulario.h"
#include "platform/jovcomp/uTabela.h"

#include <string>

namespace folha {

namespace parcelas {

//! The item being calculated is configured as the mirror of prBase for this calculation: a mirror of the
//! termination counts only when the employee leaves (or has the notice projected) in the month and the
//! termination is not a transfer.
bool EhEspelhoDe(TIntCalc &p, int prBase, int prEspelho) {
    TCalculo *calc = p.FColCon;
    TDAOFactory *esp = calc ? calc->FDAOCalcVEsp.get() : nullptr;
    if (!esp || esp->IsEmpty() || prEspelho == 0)
        return false;
    auto inteiro = [esp](const char *prCampo) {
        return esp->FindField(prCampo) >= 0 ? esp->FN(prCampo).AsInteger() : 0;
    };
    const int recno = esp->GetRecNo();
    bool achou = false;
    for (esp->First(); !esp->Eof() && !achou; esp->Next()) {
        if (inteiro("BDCODVER") != prBase || inteiro("BDCODVERCVE") != prEspelho)
            continue;
        achou = inteiro("BDCODCTP") != 9 ||
                ((p.ResMes() || calc->GetProjecaoAvisoNoMes()) && calc->GetTransferencia() == 0);
    }
    if (recno > 0)
        esp->SetRecNo(recno);
    return achou;
}

} // namespace parcelas

namespace {

int Inteiro(TDAOFactory &d, const char *prCampo) { return d.FindField(prCampo) >= 0 ? d.FN(prCampo).AsInteger() : 0; }
Currency Valor(TDAOFactory &d, const char *prCampo) {
    return d.FindField(prCampo) >= 0 ? d.FN(prCampo).AsCurrency() : Currency();
}

//! Walks the employee's instalments, keeping the reader's position for its other users.
template <class F> void Parcelas(TIntCalc &p, F prFaz) {
    TDAOFactory *d = p.FColCon ? p.FColCon->FDAOParc.get() : nullptr;
    if (!d || d->IsEmpty())
        return;
    const int emp = p.GetCODEMP(), col = p.GetCODCOL(), recno = d->GetRecNo();
    for (d->First(); !d->Eof(); d->Next())
        if (Inteiro(*d, "BDCODEMP") == emp && Inteiro(*d, "BDCODCOL") == col)
            prFaz(*d);
    if (recno > 0)
        d->SetRecNo(recno);
}

//! The instalments of the month for the item being calculated or for the item it mirrors.
Currency ValorParcela(TIntCalc &p) {
    const int atual = p.FVerbaAtu ? p.FVerbaAtu->wVerba : 0;
    Currency total;
    Parcelas(p, [&](TDAOFactory &d) {
        if (Inteiro(d, "BDREFPI") != p.FReferencia)
            return;
        const int item = Inteiro(d, "BDCODVER");
        if ((atual != 0 && item == atual) || parcelas::EhEspelhoDe(p, item, atual))
            total += Valor(d, "BDVALORPI");
    });
    return total;
}

//! The totals of the employee's instalments at termination, whatever their month: the earning side, and
//! the discount side (BDPROVDESCPAR 1) without the payroll loans, which the loan's own settlement takes.
//! Both are stored together; outside a month of termination or notice projection nothing is stored.
Variant TotalParcelas(TIntCalc &p, const char *prNome) {
    int indice = 0;
    if (p.FListaForm.FormulaCalculada(p.FReferencia, prNome, indice))
        return Variant(p.FListaForm.GetFormulaCalc(indice).ValorCurrency);
    if (!p.FColCon || p.FColCon->Eof() || !(p.ResMes() || p.FColCon->GetProjecaoAvisoNoMes()))
        return Variant(0);
    Currency proventos, descontos;
    Parcelas(p, [&](TDAOFactory &d) {
        const bool consignado =
            d.FindField("BDECONSIGNADO") >= 0 && tabela::TextoParaBool(d.FN("BDECONSIGNADO").AsString());
        if (Inteiro(d, "BDPROVDESCPAR") != 1)
            proventos += Valor(d, "BDVALORPI");
        else if (!consignado)
            descontos += Valor(d, "BDVALORPI");
    });
    p.FListaForm.Add(p.FReferencia, "valortotalparcelaprov", Variant(proventos));
    p.FListaForm.Add(p.FReferencia, "valortotalparceladesc", Variant(descontos));
    return Variant(std::string(prNome) == "valortotalparcelaprov" ? proventos : descontos);
}

const bool registrada = TVocabulario::Instancia().RegistraFamilia(
    TPrecedenciaVocabulario::pvAdiantamentos, "parcelamentos",
    {
        {"valorparcela", [](TIntCalc &p, TArgs &) { return Variant(ValorParcela(p)); }},
        {"valortotalparcelaprov", [](TIntCalc &p, TArgs &) { return TotalParcelas(p, "valortotalparcelaprov"); }},
        {"valortotalparceladesc", [](TIntCalc &p, TArgs &) { return TotalParcelas(p, "valortotalparceladesc"); }},
    });

using enum TTipoNome;
const bool descritos = TVocabulario::Instancia().DescreveNomes({
    {"valorparcela", tnMoeda, 0, 0, "",
     "parcelas do mês do colaborador para a verba em cálculo (ou a que ela espelha)"},
    {"valortotalparcelaprov", tnMoeda, 0, 0, "", "total das parcelas de provento em aberto na rescisão"},
    {"valortotalparceladesc", tnMoeda, 0, 0, "",
     "total das parcelas de desconto em aberto na rescisão, sem os empréstimos consignados"},
});

} // namespace

} // namespace folha
