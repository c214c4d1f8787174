#pragma once
// The decisions and the arithmetic of alimony per dependant that do not depend on the formula
// evaluation: which configuration rows apply to a calculation, which method calculates an employee's
// alimony items, how method A splits the item among the beneficiaries and how the common-rate method
// iterates its assumed income-tax rates. The interpreter evaluates the formulas and calls these.
#include "platform/Currency.h"
#include "platform/ombrel/uDepPensaoMGR.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace folha::pensao {

//! How the contract's alimony is calculated (BDPENSAONOVA), stored by ordinal.
enum class TTipoCalcPensaoCol : uint8_t { tcpenNormal, tcpenRFB, tcpenIndet, tcpenOutros };

//! The method that calculates an employee's alimony items.
enum class TMetodoPensao : uint8_t {
    mpTotal,    //!< A: the item once on the total percentage, then split among the beneficiaries
    mpPorDep,   //!< B: one calculation per beneficiary, each with its own rate fixed point
    mpTaxaComum //!< every beneficiary of every item under one set of assumed rates
};

//! What decides whether a configuration row applies to the calculation.
struct TSituacaoCalculo {
    int TipoFolha = 1;          //!< the interpreter's payroll type (a TTipoCalculoRH ordinal)
    int TipoCalculo = 1;        //!< the calculation's type (8: complementary)
    bool Transferido = false;   //!< the employee is transferred
    bool RescisaoNoMes = false; //!< termination or notice projection in the month
};

//! A row of type prTipoLinha (BDCODCTP) applies: in the normal, advance-free kinds (0, 1, 8, 9) a
//! termination in the month (not a transfer) gives way from the month's rows to the termination's (9),
//! except in a complementary calculation; any other payroll type takes only its own rows.
bool LinhaAplicavel(int prTipoLinha, const TSituacaoCalculo &prSit);

//! A beneficiary row of an alimony item.
struct TLinhaPensao {
    int CodDep = 0, TipoCalculo = 0;
    Currency Perc, PercTotal;
    std::string Nome, FormRefAux, FormRef, FormVal;
};

//! The applicable rows of the item prCodVer of the employee, from the calculation's alimony data set
//! (positioned by key, ordered by company, employee and item).
std::vector<TLinhaPensao> LinhasDoItem(TDepPensaoMGR &prDao, int prCodEmp, int prCodCol, int prCodVer,
                                       const TSituacaoCalculo &prSit);

//! The value formula without the item's code and without blanks: rows whose formulas differ only there
//! count as one formula.
std::string FormulaNormalizada(const std::string &prFormula, int prCodVer);
//! Method A needs every value formula to correct the rate ("CORRECAOALIQ") without a conditional ("IIF").
bool FormulaUniforme(const std::string &prFormula);

//! The method of the employee's alimony items: the common rate for a contract of the RFB kind, or of the
//! normal kind with more than one distinct value formula; else A when the rows exist, their total
//! percentage is above 0 and the formulas are uniform; else B.
TMetodoPensao EscolheMetodo(TTipoCalcPensaoCol prTipo, const std::vector<TLinhaPensao> &prLinhas, int prCodVer);

//! Method A's split: each beneficiary gets the item's value × its percentage ÷ the total percentage,
//! rounded to 2 decimals, less what it already received with the 13th-salary advance (same order as
//! prLinhas; prAdiantado may be empty). The item's value is then the sum of the shares.
std::vector<Currency> RateiaPorPercentual(Currency prValorItem, const std::vector<TLinhaPensao> &prLinhas,
                                          const std::vector<Currency> &prAdiantado = {});

//! The assumed income-tax rates of the month, the 13th salary and the vacation (-1: none assumed).
using TAliquotas = std::array<Currency, 3>;

//! The common-rate iteration. prInicial is the rates found before any alimony; prPassagem runs a pass
//! with the assumed rates and answers the rates found with all the alimony deducted. After the initial
//! pass (assumed rates -1) a rate found as 0 becomes -1; further passes run, each assuming the rates
//! the last one found, until the rates found equal the current ones, at most 21 further passes.
//! Answers the number of further passes.
int IteraTaxaComum(const TAliquotas &prInicial, const std::function<TAliquotas(const TAliquotas &)> &prPassagem);

} // namespace folha::pensao
