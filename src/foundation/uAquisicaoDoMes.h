#pragma once
// The acquisition period a month falls in, for the reports and the demo that show a month's vacation
// averages without a vacation scheduled.
#include "foundation/uCalcPeriodos.h"

namespace folha {

//! The acquisition period in which a month (YYYYMM) falls, counted from the admission's anniversary (the
//! 29th of February on the last day of a common year's February): proportional, code 1.
TPerAqui AquisicaoDoMes(TDateTime prAdmissao, int prReferencia);

} // namespace folha
