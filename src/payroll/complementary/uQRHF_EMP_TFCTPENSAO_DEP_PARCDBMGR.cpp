/*
 * Runs the data-access base's initialisation, then returns true unconditionally.
 */
#include "payroll/complementary/uQRHF_EMP_TFCTPENSAO_DEP_PARCDBMGR.h"

namespace folha {

bool TQRHF_EMP_TFCTPENSAO_DEP_PARCMGR::Inicializa() {
    TDAOFactory::Inicializa();
    return true;
}

} // namespace folha
