#include "platform/jovcomp/uTOL_QEF_EMP_TSERAUTOFOLHAMGR.h"

#include "platform/jovconn/uConexao.h"

namespace folha {

int TTOL_QEF_EMP_TSERAUTOFOLHAMGR::getChaveEF(int, int prIncremento) {
    return static_cast<int>(ConexaoAtual()->GenId("GEN_QEF_EMP_TMOVSER", prIncremento));
}

} // namespace folha
