#pragma once
// What the IR functions read of the calculation and of the contract under calculation, shared by the
// files of the IR family: contract columns read by name (absent columns count as 0), the company
// parameters, the other employments declared on the contract and the names of other families asked
// through the vocabulary.
#include "engine/uCalculo.h"
#include "engine/uIntCalc.h"
#include "foundation/uIrFaixasDBMGR.h"

#include <optional>
#include <string>

namespace folha::ir {

//! A money column of the current contract row; 0 without a row or without the column.
Currency ColunaMoeda(TCalculo *prCalculo, const char *prColuna);
//! A "TRUE"/"FALSE" column of the current contract row; false without a row or the column.
bool ColunaBool(TCalculo *prCalculo, const char *prColuna);
//! Whether the simplified discount may replace the legal deductions: yes unless the contract's
//! BDUTILIZADESCSIMPLIFICADO is "FALSE" (empty or absent counts as yes).
bool UsaDescontoSimplificado(TCalculo *prCalculo);
//! The company parameters positioned on the employee's company; nullptr when not loaded.
TEmpCalc *Empresa(TCalculo *prCalculo);
//! A name of another family (INSS, ...) asked through the vocabulary; 0 when no family answers it.
Currency ValorNome(TIntCalc &prInt, const char *prNome);
//! A non-resident foreigner: contract kind at most 2 and class 11.
bool EstrangeiroNaoResidente(TCalculo *prCalculo);
//! The cached amount of a name under the reference (0 and false when absent).
bool Cache(TIntCalc &prInt, int prRef, const std::string &prNome, Currency &prValor);

//! The slots of IRMesmaCompentencia: 0-2 the month's IR base, IR and INSS of the competence's other
//! calculations, 3-5 the 13th salary's, 6-8 the vacation's, and in the last the month's taxable income of
//! those rows before any deduction, on which the month's reduction is measured.
constexpr size_t RendimentoMesAnterior = 9, TamanhoIRMesAnterior = 10;

// Other employments: the calculation's kind answers them when it reads them apart, else the contract's columns.
inline Currency GetBaseIrrfNMultVinc(TCalculo *c) {
    const std::optional<Currency> v = c ? c->GetBaseIrrfNMultVinc() : std::nullopt;
    return v ? *v : ColunaMoeda(c, "BDBASEIRRFMV");
}
inline Currency GetBaseIrrfNMultVinc_SemDesconto(TCalculo *c) {
    const std::optional<Currency> v = c ? c->GetBaseIrrfNMultVinc_SemDesconto() : std::nullopt;
    return v ? *v : ColunaMoeda(c, "BDBASEIRRFSEMDESCMV");
}
inline Currency GetValorIrrfNMultVinc(TCalculo *c) {
    const std::optional<Currency> v = c ? c->GetValorIrrfNMultVinc() : std::nullopt;
    return v ? *v : ColunaMoeda(c, "BDVALORIRRFMV");
}
inline Currency GetDepfNMultVinc(TCalculo *c) { return ColunaMoeda(c, "BDDEPIRRFMV"); }
inline Currency GetBaseIrrf13MultVinc(TCalculo *c) { return ColunaMoeda(c, "BDBASEIRRF13MV"); }
inline Currency GetValorIrrf13MultVinc(TCalculo *c) { return ColunaMoeda(c, "BDVALORIRRF13MV"); }

//! Walks the employee's rows of a reader (key BDCODEMP, BDCODCOL) with a visitor; the cursor comes back.
//! A reader kept in employee order is reached by a binary search, not walked whole for each employee.
template <class F> void LinhasDoColaborador(TDAOFactory *prDao, int prEmp, int prCol, F &&prVisita) {
    ParaCadaLinhaDoColaborador(prDao, prEmp, prCol, std::forward<F>(prVisita));
}

} // namespace folha::ir
