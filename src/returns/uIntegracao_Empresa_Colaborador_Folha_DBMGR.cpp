/*
 * Runs the inherited initialisation and answers true, whatever that call returns.
 */
#include "returns/uIntegracao_Empresa_Colaborador_Folha_DBMGR.h"

namespace folha {

bool TIntegracao_Empresa_Colaborador_Folha_DBMGR::Inicializa() {
    TIntegracao_Empresa_Colaborador_RH_DBMGR::Inicializa();
    return true;
}

} // namespace folha
