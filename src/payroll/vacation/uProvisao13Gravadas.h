#pragma once
// The stored 13th-salary provision as a kind of the commands' registry ("provisao-13"): which employees
// have a month provisioned, the deletion of a month (of some employees or all), the re-posting of a
// period from the stored split lines, and the entries the provision has in the ledger. The provision
// has no payslips; a month is calculated by the provision calculation.
#include "payroll/uTiposDeFolha.h"

namespace folha {

class TInconsistencias_JOV;

//! Why the provision of the month (of these employees; all when empty) may not be deleted: nothing is
//! stored, or a later month is (its balances start from this one). Empty when it may.
std::string VerificaExclusaoProvisao13(int prEmp, const std::vector<int> &prCols, int prRef);
//! Deletes the month's rows of the employees (all when empty) with their split lines and entries, in
//! the caller's transaction; throws when the database refuses.
void ExcluiProvisao13(int prEmp, const std::vector<int> &prCols, int prRef);
//! Posts again the company's provision of the months [prDe, prAte] with the accounting configuration in
//! force: the old entries and their links leave and the new ones are written in one transaction, only
//! when no posting failed. The split rows posted, or -1 (nothing changed; the reasons in the list).
int RecontabilizaProvisao13(int prEmp, int prDe, int prAte, TInconsistencias_JOV &prLista);

//! The kind of the registry ("provisao-13").
const TTipoDeFolha &TipoDeFolhaProvisao13();

} // namespace folha
