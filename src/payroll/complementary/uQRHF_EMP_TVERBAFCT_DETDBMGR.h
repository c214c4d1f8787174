#pragma once
// The write set of the item detail lines of the shares of a complementary payroll split among takers.
#include "payroll/complementary/uQRHF_EMP_TVERBAFCT_DETDB.h"

namespace folha {

class TQRHF_EMP_TVERBAFCT_DETMGR : public tabela::TMgr<TQRHF_EMP_TVERBAFCT_DETMGR, TQRHF_EMP_TVERBAFCT_DET> {
    FOLHA_MGR(TQRHF_EMP_TVERBAFCT_DETMGR, "QRHF_EMP_TVERBAFCT_DET", "tbQRHF_EMP_TVERBAFCT_DET", tabela::FolhaEmpresa)

public:
    bool Inicializa() override {
        TQRHF_EMP_TVERBAFCT_DET::Inicializa();
        return true;
    }
    //! Opens an empty write set (commit and rollback are the plain detail rows').
    void PrepareGravacao() { CommandText("select first 0 * from QRHF_EMP_TVERBAFCT_DET"); }
};

} // namespace folha
