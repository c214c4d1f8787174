#pragma once
// The writer of the vacation-provision lines split by cost centre; the provision's manager owns one.
#include "payroll/vacation/uQRHF_EMP_TPROVISAOFERIAS_DETDB.h"

namespace folha {

class TQRHF_EMP_TPROVISAOFERIAS_DETMGR
    : public tabela::TMgr<TQRHF_EMP_TPROVISAOFERIAS_DETMGR, TQRHF_EMP_TPROVISAOFERIAS_DET> {
    FOLHA_MGR(TQRHF_EMP_TPROVISAOFERIAS_DETMGR, "QRHF_EMP_TPROVISAOFERIAS_DET", "tbQRHF_EMP_TPROVISAOFERIAS_DET",
              tabela::FolhaEmpresa)

public:
    bool Inicializa() override { return TDAOFactory::Inicializa(); }
};

} // namespace folha
