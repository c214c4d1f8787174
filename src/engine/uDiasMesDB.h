#pragma once
// What the day counts of an employee's month are made of, read from the database: the admission and
// termination dates, the company's proportion settings in force in the month and the situations that
// touch the month.
#include "engine/uDiasMes.h"

namespace folha {

class TComponent;

namespace proporcionalidade {

//! The employee's data for the counts of the reference month prReferencia (YYYYMM). The vacation days
//! of the month are not read here (they come with the vacation rows of the calculation).
TDadosMes LeDadosMes(TComponent *prOwner, int prCodEmp, int prCodCol, int prReferencia);

} // namespace proporcionalidade
} // namespace folha
