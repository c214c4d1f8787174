#pragma once
// The manager of the intermittent payroll's alimony rows: the write set of a run.
#include "payroll/intermittent/uQRHF_EMP_TINTPENSAO_DEPDB.h"

namespace folha {

class TQRHF_EMP_TINTPENSAO_DEPMGR : public tabela::TMgr<TQRHF_EMP_TINTPENSAO_DEPMGR, TQRHF_EMP_TINTPENSAO_DEP> {
    FOLHA_MGR(TQRHF_EMP_TINTPENSAO_DEPMGR, "QRHF_EMP_TINTPENSAO_DEP", "tbQRHF_EMP_TINTPENSAO_DEP", tabela::FolhaEmpresa)
    FOLHA_GRAVACAO(DepPensao)

public:
    void PrepareGravacao() { CommandText("select first 0 * from QRHF_EMP_TINTPENSAO_DEP"); }
};

} // namespace folha
