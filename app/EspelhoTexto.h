#pragma once
// The payroll mirror's block in text: the header (company, employee, taker, cost centre, bases and
// taxes), the lines with the earning on the left and the deduction on the right, and the sums.
#include "reports/uEspelhoFolha.h"

#include <string>

namespace folha::app {

std::string BlocoTexto(const BlocoEspelho &b, int competencia);

} // namespace folha::app
