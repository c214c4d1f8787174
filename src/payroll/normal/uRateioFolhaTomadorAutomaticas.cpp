// Taxes and the other automatic items (class "9": INSS, income tax, FGTS...) are not cut from the
// employee's total by days like the items they are calculated on: each share takes of the tax what its
// own pieces of the tax's base make of the employee's base, as the tax rules for a worker shared among
// takers have it (the tax of the whole, in the proportion of the share's base). A tax evaluated on a
// share's base alone would be wrong for a progressive table: a share under the exemption would carry
// no income tax at all while the employee owes it. The rate of the tax is the employee's on every
// share; the last share with a base takes what the others left, so the pieces add up to the whole.
#include "engine/uCalculo.h"
#include "payroll/normal/uBaseDoImposto.h"
#include "payroll/normal/uRateioFolhaTomador.h"
#include "platform/ombrel/uVerbasCalc.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace folha {

namespace {

//! The share holds an item of value among those the test picks.
bool TemVerba(const TParcelaTomador &prParcela, bool (*prTeste)(const TVerbaCalc &)) {
    for (const auto &v : *prParcela.Verbas)
        if (!v->wValor.IsZero() && prTeste(*v))
            return true;
    return false;
}

bool EhSituacao(const TVerbaCalc &prItem) { return prItem.ClaVerNivel(1) == "8"; }

//! Sum of the signed values of the vacation items the payslip shows (vacation pay, its third, its allowance and
//! advance, of the month and of the next; level-2 classes 0.100 to 0.170 and 0.710).
Currency SomaVerbasDemonstrativoFerias(const TVerbasCalc &prVerbas) {
    Currency total;
    for (const auto &item : prVerbas)
        if (item->ClaVerNivelEm(2, {"0.100", "0.110", "0.120", "0.130", "0.140", "0.150", "0.160", "0.170", "0.710"}))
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

//! The tax of the item and the incidence the items of its base have: the month's, the vacation's or the
//! 13th salary's (1, 2, 3) by the tax item's last class digit; incidence -1 for an item that is not a
//! tax on the items (it goes by days).
std::pair<TImpostoDaBase, int> ImpostoDaVerba(const TVerbaCalc &prItem) {
    const TImpostoDaBase imposto = prItem.ClaVer("9.010.0")   ? TImpostoDaBase::INSS
                                   : prItem.ClaVer("9.010.1") ? TImpostoDaBase::IR
                                                              : TImpostoDaBase::FGTS;
    const std::string n4 = prItem.ClaVerNivel(4);
    if (n4.size() != 9 || !(prItem.ClaVer("9.010.0") || prItem.ClaVer("9.010.1") || prItem.ClaVer("9.020.0")))
        return {imposto, -1};
    switch (n4.back()) {
    case '0':
        return {imposto, 1};
    case '1':
    case '2':
        return {imposto, 2};
    case '3':
    case '4':
        return {imposto, 3};
    default:
        return {imposto, -1};
    }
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

void TRateioFolhaTomador::pCalculaRateioVerbasAutonaticas(TVerbaCalc &prItem) {
    if (pCalculaRateioPercentuais(prItem))
        return;
    const auto [imposto, incidencia] = ImpostoDaVerba(prItem);
    const Currency baseTodo = incidencia < 0 || !FCalculoAgrupado || !FCalculoAgrupado->FVerbas
                                  ? Currency()
                                  : BaseDoImposto(*FCalculoAgrupado->FVerbas, imposto, incidencia);
    if (baseTodo <= Currency()) { // no base to weigh the shares by: by days like the others
        pCalculaRateioVerbasCalculo(prItem);
        return;
    }
    // Who takes a part: the shares with a base, except that the vacation's and the leaves' closing items
    // go only to shares with vacation or leave items; the last of them takes what the others left.
    std::vector<std::pair<Currency, Currency>> bases;
    for (const TParcelaTomador &p : FParcelas) {
        const bool fora = ((prItem.ClaVer("0.190") || prItem.ClaVer("9.010.0.2")) &&
                           SomaVerbasDemonstrativoFerias(*p.Verbas).IsZero()) ||
                          (prItem.ClaVer("8.090") && !TemVerba(p, &EhSituacao));
        bases.emplace_back(baseTodo, fora ? Currency() : BaseDoImposto(*p.Verbas, imposto, incidencia));
    }
    const Currency taxa = prItem.wRef;
    TVerbaCalc todo;
    todo.Assign(prItem);
    if (!RateiaPorDias(prItem, bases)) {
        pCalculaRateioVerbasCalculo(prItem);
        return;
    }
    for (TParcelaTomador &p : FParcelas)
        if (TVerbaCalc *v = p.Verbas->GetVerba(prItem.wVerba))
            VerificaVerbaValorNegativo(todo, *v);
    // The rate of the tax is the employee's on every share.
    if (prItem.GetTipoRefVer() == TVerbaTipoRef::vtfPercentual)
        for (TParcelaTomador &p : FParcelas)
            if (TVerbaCalc *v = p.Verbas->GetVerba(prItem.wVerba))
                v->wRef = taxa;
}

} // namespace folha
