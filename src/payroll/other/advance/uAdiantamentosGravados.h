#pragma once
// The salary advance as the commands see it: the kind of the registry ("adiantamento-salarial"), read
// and deleted for a month (every advance date of it, or one), calculated for one advance date.
#include "payroll/uTiposDeFolha.h"

namespace folha {

//! The salary advances of a month: every date (read, deleted, posted again; calculates nothing).
const TTipoDeFolha &TipoDeFolhaAdiantamentoSalarial();
//! The advances paid on the date (YYYYMMDD): calculated, stored, read and deleted.
const TTipoDeFolha &TipoDeFolhaAdiantamentoSalarial(int prPagamento);

} // namespace folha
