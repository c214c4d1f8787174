#pragma once
// The payroll kinds a user ticks in a check-list box of the HR screens, used as a set by the exports
// that cover several kinds.
#include "platform/EnumOrdinal.h"

namespace folha {

//! A payroll kind of the check-list box (stored by ordinal, 0 to 16).
enum class TTipoCheckListBoxCalc {
    clbFolhaNormal,
    clbFolhaComplementar,
    clbServicos,
    clbFerias,
    clbAdSalario,
    clbAd13Salario,
    clb13Salario,
    clbComp13Salario,
    clbPLR,
    clbRescisao,
    clbSituacao,
    clbTodos,
    clbTransferencia,
    clbRescisaoComplementar,
    clbTransferenciaComplementar,
    clbRRA,
    clbAluguel
};
FOLHA_ENUM_ORDINALS(TTipoCheckListBoxCalc, clbAluguel);

//! The kinds ticked.
using TTiposCheckListBoxCalc = EnumSet<TTipoCheckListBoxCalc>;

} // namespace folha
