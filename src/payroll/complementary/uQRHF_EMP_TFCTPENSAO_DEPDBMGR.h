#pragma once
// The write set of the alimony rows of the shares of a complementary payroll split among takers.
#include "payroll/complementary/uQRHF_EMP_TFCTPENSAO_DEPDB.h"

namespace folha {

class TQRHF_EMP_TFCTPENSAO_DEPMGR : public tabela::TMgr<TQRHF_EMP_TFCTPENSAO_DEPMGR, TQRHF_EMP_TFCTPENSAO_DEP> {
    FOLHA_MGR(TQRHF_EMP_TFCTPENSAO_DEPMGR, "QRHF_EMP_TFCTPENSAO_DEP", "tbQRHF_EMP_TFCTPENSAO_DEP", tabela::FolhaEmpresa)

public:
    bool Inicializa() override {
        TQRHF_EMP_TFCTPENSAO_DEP::Inicializa();
        return true;
    }
    //! Opens an empty write set (commit is the plain alimony rows').
    void PrepareGravacao() { CommandText("select first 0 * from QRHF_EMP_TFCTPENSAO_DEP"); }
    //! Discards the appended rows.
    void RollbackDepPensao() { tabela::Rollback(*this); }
};

} // namespace folha
