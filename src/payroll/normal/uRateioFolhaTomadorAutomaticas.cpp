// Taxes and the other automatic items (class "9": INSS, income tax, FGTS...) are not cut from the
// employee's total like the items they are calculated on: each share's piece is what the item's own
// formulas give when the share's interpreter evaluates them. That interpreter is the employee's, made
// anew for the share: it sees the share's pieces of the items as the items of the month, keeps a cache of
// evaluated names of its own (the employee's figures are never answered for the share), and is told the
// share's part of the month (its time over the time of all the employee's taker rows, or its launched
// hours over all launched hours) so that the figures of the whole employee it reads (other employments,
// the 13th salary already paid...) are taken in that proportion. The pieces need not add up to the
// employee's item: the remainder correction that follows moves the difference a cent at a time until
// they do. When no share's piece comes out at anything (an income tax below every share's exemption), the
// item is shared by time instead, so that it is not lost. An item with fixed percentages per taker is
// scaled by them and not recalculated.
#include "engine/uCalculo.h"
#include "engine/uIntCalc.h"
#include "payroll/normal/uRateioFolhaTomador.h"
#include "platform/ombrel/uVerbasCalc.h"

#include <algorithm>
#include <memory>
#include <string>

namespace folha {

namespace {

//! Sum of the signed values of the vacation items the payslip shows (vacation pay, its third, its allowance and
//! advance, of the month and of the next; level-2 classes 0.100 to 0.170 and 0.710).
Currency SomaVerbasDemonstrativoFerias(const TVerbasCalc &prVerbas) {
    Currency total;
    for (const auto &item : prVerbas)
        if (item->ClaVerNivelEm(2, {"0.100", "0.110", "0.120", "0.130", "0.140", "0.150", "0.160", "0.170", "0.710"}))
            total += item->GetSomaValor();
    return total;
}

//! Sum of the signed values of the situation (leave) items, of any group.
Currency SomaVerbasSituacao(const TVerbasCalc &prVerbas) {
    Currency total;
    for (const auto &item : prVerbas)
        if (item->IsVerbaSituacaoFolhaNormal())
            total += item->GetSomaValor();
    return total;
}

//! A share's piece of a discount keeps the discount's sign: a piece that came out positive of an item that is
//! negative in the employee's calculation turns negative (the integral value and the value each on its own).
void VerificaVerbaValorNegativo(const TVerbaCalc &prTodo, TVerbaCalc &prPedaco) {
    if (prTodo.wValorInt < Currency() && prPedaco.wValorInt > Currency())
        prPedaco.wValorInt = -prPedaco.wValorInt;
    if (prTodo.wValor < Currency() && prPedaco.wValor > Currency())
        prPedaco.wValor = -prPedaco.wValor;
}

} // namespace

bool TRateioFolhaTomador::fDeveCalcProporcAutomatica(const TVerbaCalc &prItem) {
    if (prItem.ClaVerNivel(1) != "9" || prItem.ClaVerNivelEm(2, {"9.001", "9.002"}))
        return false;
    // The income tax of vacation paid in the month goes with the vacation; its COVID-19 form does not.
    if (prItem.ClaVerNivel(4) == "9.010.0.2" && prItem.GetDescVer() != "IR Férias (COVID-19)")
        return false;
    if (prItem.GetIRVer() != TVerbaIncidencia::viNao_Incide && prItem.ClaVerNivel(4) == "9.010.1.8")
        return false;
    // The family allowance is shared by time with its base.
    return !prItem.ClaVerNivelEm(3, {"9.050.0", "9.050.1"}) && prItem.ClaVerNivel(4) != "9.060.0.0";
}

TIntCalc *TRateioFolhaTomador::IntCalcDaParcela(TParcelaTomador &prParcela) {
    if (prParcela.IntCalc)
        return prParcela.IntCalc.get();
    TIntCalc *todo = FCalculoAgrupado ? FCalculoAgrupado->GetIntCalc() : nullptr;
    if (!todo || !prParcela.Verbas)
        return nullptr;
    // The employee's interpreter, as a nested one would be made (the month, the contract, the data sets of
    // the calculation), but standing on its own: it reports to no outer interpreter (the employee's income
    // tax results stay the employee's), guards no item of the employee's, and evaluates over the share's
    // items only, with an empty cache.
    TIntCalc *ic = todo->CriaIntCalc();
    todo->FIntCalc = nullptr;
    prParcela.IntCalc.reset(ic);
    ic->FPai = nullptr;
    ic->FAninhado = false;
    ic->AssingVerbaEmCalculo({});
    ic->SetVerbasCalc(prParcela.Verbas.get());
    ic->SetVerbasEspeciais(nullptr);
    ic->FVerbasOutras = nullptr;
    ic->FListaForm.Clear();
    ic->setRetiraProporcTomador();
    ic->setCalcAgrupado(FCalculoAgrupado);
    ic->FCalculaIRComplementar = false;
    ic->FOrdemCC = -1;
    return ic;
}

void TRateioFolhaTomador::pCalculaRateioVerbasAutonaticas(TVerbaCalc &prItem) {
    if (pCalculaRateioPercentuais(prItem))
        return;
    TIntCalc *todo = FCalculoAgrupado ? FCalculoAgrupado->GetIntCalc() : nullptr;
    if (!todo) { // nothing to evaluate the formulas with: by time like the other items
        pCalculaRateioVerbasCalculo(prItem);
        return;
    }
    // The month's time of all the employee's taker rows, vacation and leaves included; with hours
    // launched on some row, the launched hours (and the launched rest-day hours for the DSR records).
    FTempoTotal = Currency();
    Currency horasDSRTot;
    bool modoHoras = false;
    for (const TParcelaTomador &p : FParcelas) {
        if (p.LancDSR + p.LancHoras <= Currency()) {
            FTempoTotal += p.Tempo;
        } else {
            modoHoras = true;
            FTempoTotal += p.LancHoras;
            horasDSRTot += p.LancDSR;
        }
    }
    const bool doFechamentoFerias = prItem.ClaVer("0.190") || prItem.ClaVer("9.010.0.2");
    const bool doFechamentoSituacao = prItem.ClaVer("8.090");
    for (TParcelaTomador &p : FParcelas) {
        // The closing items of the vacation and of the leaves belong to the shares that have any.
        if (doFechamentoFerias && SomaVerbasDemonstrativoFerias(*p.Verbas).IsZero())
            continue;
        if (doFechamentoSituacao && SomaVerbasSituacao(*p.Verbas).IsZero())
            continue;
        TIntCalc *ic = IntCalcDaParcela(p);
        if (!ic)
            continue;
        const Currency tempo = modoHoras ? p.LancHoras : p.Tempo;
        auto pedaco = std::make_unique<TVerbaCalc>();
        pedaco->Assign(prItem);
        pedaco->wValorCalculado = false;
        // What the share has evaluated so far of the family allowance is its own.
        for (const auto &[nome, valor] : p.ListaForm) {
            int indice = 0;
            if (!ic->FListaForm.FormulaCalculada(ic->FReferencia, nome, indice))
                ic->FListaForm.Add(ic->FReferencia, nome, Variant(valor));
        }
        ic->FCalculandoRRA = todo->FCalculandoRRA;
        ic->FCalculaIRComplementar = true;
        ic->setProporcTomador(FTempoTotal, tempo);
        ic->FOrdemCC = p.Ordem;
        struct Restaura { // the interpreter goes back to the whole month whatever the formulas do
            TIntCalc &ic;
            ~Restaura() {
                ic.setRetiraProporcTomador();
                ic.FOrdemCC = -1;
                ic.FCalculaIRComplementar = false;
            }
        } restaura{*ic};
        TVerbaCalc *avaliada = pedaco.get();
        ic->CalculaVerba(avaliada, 0, ic->FIntegral, false);
        VerificaVerbaValorNegativo(prItem, *pedaco);
        if (!pedaco->wValor.IsZero()) {
            if (modoHoras)
                AddVerbaRateioDSR(*pedaco, p.Ordem, horasDSRTot, p.LancDSR);
            else
                AddVerbaRateioDSR(*pedaco, p.Ordem, Currency(), Currency());
        }
        if (TVerbaCalc *existente = p.Verbas->GetVerba(pedaco->wVerba))
            existente->Sum(*pedaco, true);
        else if (!pedaco->wValor.IsZero() || (pedaco->ClaVer("9.010.0.0") && !pedaco->wRefAux.IsZero()))
            // An INSS item worth nothing on the share still shows the share's base in its auxiliary reference.
            p.Verbas->Add(pedaco.release());
    }
    // The cents of the correction go only to shares holding a piece of value: when every share came out at
    // nothing (an income tax no share's part of the month reaches), the employee's item goes by time, rather
    // than being left out of the shares and the employee's payroll stored without it.
    if (!prItem.wValor.IsZero() && !std::any_of(FParcelas.begin(), FParcelas.end(), [&](const TParcelaTomador &p) {
            const TVerbaCalc *v = p.Verbas->GetVerba(prItem.wVerba);
            return v && !v->wValor.IsZero();
        }))
        pCalculaRateioVerbasCalculo(prItem);
}

} // namespace folha
