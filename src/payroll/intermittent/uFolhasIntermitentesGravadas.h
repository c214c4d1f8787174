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

//! The intermittent payroll's kind of the registry.
const TTipoDeFolha &TipoDeFolhaIntermitente();

} // namespace folha
