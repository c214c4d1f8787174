#pragma once
// The manager of the intermittent payroll's item details: the write set of a run.
#include "payroll/intermittent/uQRHF_EMP_TVERBAINT_DETDB.h"

namespace folha {

class TQRHF_EMP_TVERBAINT_DETMGR : public tabela::TMgr<TQRHF_EMP_TVERBAINT_DETMGR, TQRHF_EMP_TVERBAINT_DET> {
    FOLHA_MGR(TQRHF_EMP_TVERBAINT_DETMGR, "QRHF_EMP_TVERBAINT_DET", "tbQRHF_EMP_TVERBAINT_DET", tabela::FolhaEmpresa)
    FOLHA_GRAVACAO(VerbaDetalhe)

public:
    void PrepareGravacao() { CommandText("select first 0 * from QRHF_EMP_TVERBAINT_DET"); }
};

} // namespace folha
