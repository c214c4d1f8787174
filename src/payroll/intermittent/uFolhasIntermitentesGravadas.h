#pragma once
// The intermittent payroll as the commands see it: the kind of the registry ("intermitente"), whose
// payslips are one per convocation, and the deletion of a month's convocations with its refusals.
#include "payroll/uTiposDeFolha.h"

#include <string>
#include <vector>

namespace folha {

//! Why the intermittent payrolls of the month of these employees (all when empty) may not be deleted;
//! empty when they may.
std::string VerificaExclusaoIntermitente(int prEmp, const std::vector<int> &prCols, int prRef);

//! Why the stored convocation prConvocacao of the month of these employees (all when empty) may not be
//! deleted: as for the month, and while a later convocation of the same month, taxed with it, is stored.
//! Empty when it may.
std::string VerificaExclusaoConvocacao(int prEmp, const std::vector<int> &prCols, int prRef, int prConvocacao);

//! The stored payrolls (per employee and per taker) of one convocation of the month of these employees
//! (all when empty) are deleted, the remuneration events reported for them are excluded in eSocial, and so
//! is the termination event of an employee terminated in the month. Answers the employees deleted.
int ExcluiConvocacao(int prEmp, const std::vector<int> &prCols, int prRef, int prConvocacao);

//! Whether the company has the convocation prConvocacao with service in the month prRef.
bool ConvocacaoNoMes(int prEmp, int prRef, int prConvocacao);

//! The intermittent payroll's kind of the registry.
const TTipoDeFolha &TipoDeFolhaIntermitente();

} // namespace folha
