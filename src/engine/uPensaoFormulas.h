#pragma once
// What the evaluations of an alimony item share: a beneficiary row's formulas put on the item, the
// item's unfrozen amounts zeroed, and the percentage written as a formula.
#include "engine/uIntCalc.h"
#include "foundation/uClasseDependentePensaoFolha.h"
#include "platform/StringUtils.h"
#include "platform/ombrel/uVerbasCalc.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace folha::pensao {

//! A percentage written as the formula language reads it ("20", "12.5").
inline std::string PercentualComoFormula(Currency prValor) {
    std::string s = prValor.ToString(4);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.')
        s.pop_back();
    return s;
}

inline std::string Flag(bool prValor) { return prValor ? "TRUE" : "FALSE"; }

//! Zeroes the parts of the item that are not frozen.
inline void ZeraNaoCongeladas(TVerbaCalc &v) {
    if (!v.wIgFormRefAux)
        v.wRefAux = v.wRefAuxInt = Currency();
    if (!v.wIgFormRef)
        v.wRef = v.wRefInt = Currency();
    if (!v.wIgFormVal)
        v.wValor = v.wValorInt = Currency();
}

//! Adds a beneficiary's share to the parts of the item that are not frozen.
inline void SomaParte(TVerbaCalc &v, const TDependentesPensao &e) {
    if (!v.wIgFormRefAux)
        v.wRefAux += e.FRefAux, v.wRefAuxInt += e.FRefAux;
    if (!v.wIgFormRef)
        v.wRef += e.FRefer, v.wRefInt += e.FRefer;
    if (!v.wIgFormVal)
        v.wValor += e.FValor, v.wValorInt += e.FValor;
}

inline void MarcaCalculada(TVerbaCalc &v, bool prCalculada) {
    v.wRefAuxiliarCalculada = v.wReferenciaCalculada = v.wValorCalculado = prCalculada;
}

inline bool Calculada(const TVerbaCalc &v) {
    return v.wRefAuxiliarCalculada || v.wReferenciaCalculada || v.wValorCalculado;
}

//! The row's auxiliary-reference and value formulas when given, and its deduction flags; the
//! reference formula is left to the caller.
inline void AplicaFormulasDaLinha(TVerbaCalc &v, const TBeneficiarioPensao &prLinha) {
    if (!Trim(prLinha.FormRefAux).empty())
        v.wFormRefAux = prLinha.FormRefAux;
    if (!Trim(prLinha.FormVal).empty())
        v.SetwFormVal(prLinha.FormVal);
    v.SetDedFormRefAux(Flag(prLinha.DedRefAux));
    v.SetDedFormRef(Flag(prLinha.DedRef));
    v.SetDedFormVal(Flag(prLinha.DedVal));
}

//! The value formula corrects the income-tax rate for the alimony.
inline bool CorrigeAliquota(const std::string &prFormula) {
    return UpperCase(prFormula).find("CORRECAOALIQ") != std::string::npos;
}

//! Orders the list by code (items of equal codes keep their order).
inline void OrdenaPorCodigo(TVerbasCalc &prLista) {
    std::vector<std::unique_ptr<TVerbaCalc>> itens;
    while (prLista.Count() > 0)
        itens.push_back(prLista.Extract(0));
    std::stable_sort(itens.begin(), itens.end(), [](const auto &a, const auto &b) { return a->wVerba < b->wVerba; });
    for (auto &v : itens)
        prLista.Add(v.release());
}

} // namespace folha::pensao
