#pragma once
// The complementary payroll of intermittent convocations as the commands see it: the kind of the
// registry ("complementar-intermitente"), whose payslips are one per convocation and payment date, and
// the deletion of the payrolls of a month paid on one date, with its refusals.
#include "payroll/uTiposDeFolha.h"

#include <string>
#include <vector>

namespace folha {

//! Why the complementary intermittent payrolls of the month paid on the date (YYYYMMDD) of these
//! employees (all when empty) may not be deleted; empty when they may.
std::string VerificaExclusaoComplementarIntermitente(int prEmp, const std::vector<int> &prCols, int prRef,
                                                     int prPagamento);
//! How many of them are stored (one per employee).
int ContaComplementaresIntermitentes(int prEmp, const std::vector<int> &prCols, int prRef, int prPagamento);
//! Deletes them in the caller's transaction with their items, details, alimony, shares, entries and the
//! bare intermittent headers they inserted; nothing to warn about (the list is empty).
std::vector<std::string> ExcluiComplementaresIntermitentes(int prEmp, const std::vector<int> &prCols, int prRef,
                                                           int prPagamento);

//! The complementary intermittent payroll's kind of the registry (every payment date: read and delete).
const TTipoDeFolha &TipoDeFolhaComplementarIntermitente();
//! The kind of the payrolls paid on one date (YYYYMMDD), which the commands calculate.
const TTipoDeFolha &TipoDeFolhaComplementarIntermitente(int prPagamento);

} // namespace folha
