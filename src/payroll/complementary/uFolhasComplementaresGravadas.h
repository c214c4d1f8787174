#pragma once
// The complementary payroll as the commands see it: the kind of the registry ("complementar"), and the
// deletion of the payrolls of a month paid on one date, with its refusals and the warnings of normal
// payrolls that carried them.
#include "payroll/uTiposDeFolha.h"
#include "platform/Currency.h"

#include <string>
#include <vector>

namespace folha {

//! Why the complementary payrolls of the month paid on the date (YYYYMMDD) of these employees (all when
//! empty) may not be deleted; empty when they may.
std::string VerificaExclusaoComplementar(int prEmp, const std::vector<int> &prCols, int prRef, int prPagamento);
//! How many of them are stored (plain and per service taker, one per employee).
int ContaComplementares(int prEmp, const std::vector<int> &prCols, int prRef, int prPagamento);
//! Deletes them in the caller's transaction with their items, details, alimony, shares, entries and the
//! normal-payroll markers they left; the warnings for the normal payrolls to be recalculated.
std::vector<std::string> ExcluiComplementares(int prEmp, const std::vector<int> &prCols, int prRef, int prPagamento);

//! One stored complementary payroll of an employee's month (the whole, or one service taker's share).
struct TMesComplementarGravado {
    int colaborador = 0;
    int competencia = 0;
    bool rra = false;  //!< taxed as accumulated income (RRA)
    Currency baseIRRF; //!< the month's and the 13th's IRRF bases
    Currency irrf;     //!< the month's, the 13th's and the vacation's IRRF
};
//! The complementary payrolls of the months [prDe, prAte] paid on the date (YYYYMMDD), whole and per taker.
std::vector<TMesComplementarGravado> MesesComplementaresPagos(int prEmp, int prPagamento, int prDe, int prAte);

//! The complementary payroll's kind of the registry: it reads and deletes the month's payrolls of every
//! payment date and calculates none.
const TTipoDeFolha &TipoDeFolhaComplementar();
//! The complementary payrolls of the month paid on the date (YYYYMMDD): calculated, stored and read.
const TTipoDeFolha &TipoDeFolhaComplementar(int prPagamento);

} // namespace folha
