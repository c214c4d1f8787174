#pragma once
// The self-employed services as a payroll kind of the commands (`--folha autonomo`): stored per service,
// the third party in the place of the employee. They are calculated by `folha autonomo`; the kind deletes
// a month's stored services and posts them again.
#include "payroll/uTiposDeFolha.h"

namespace folha {

const TTipoDeFolha &TipoDeFolhaAutonomo();

} // namespace folha
