#pragma once
// The writer of the 13th-provision lines split by cost centre; the provision's manager owns one.
#include "payroll/vacation/uQRHF_EMP_TPROVISAO13_DETDB.h"

namespace folha {

class TQRHF_EMP_TPROVISAO13_DETMGR
    : public tabela::TMgr<TQRHF_EMP_TPROVISAO13_DETMGR, TQRHF_EMP_TPROVISAO13_DET> {
    FOLHA_MGR(TQRHF_EMP_TPROVISAO13_DETMGR, "QRHF_EMP_TPROVISAO13_DET", "tbQRHF_EMP_TPROVISAO13_DET",
              tabela::FolhaEmpresa)

public:
    bool Inicializa() override { return TDAOFactory::Inicializa(); }
};

} // namespace folha
