#pragma once
// The manager of the alimony rows of the taker instalments: the creation family and what the data-access
// base offers; no query, commit or rollback of its own.
#include "payroll/complementary/uQRHF_EMP_TFCTPENSAO_DEP_PARCDB.h"

namespace folha {

class TQRHF_EMP_TFCTPENSAO_DEP_PARCMGR
    : public tabela::TMgr<TQRHF_EMP_TFCTPENSAO_DEP_PARCMGR, TQRHF_EMP_TFCTPENSAO_DEP_PARC> {
    FOLHA_MGR(TQRHF_EMP_TFCTPENSAO_DEP_PARCMGR, "QRHF_EMP_TFCTPENSAO_DEP_PARC", "tbQRHF_EMP_TFCTPENSAO_DEP_PARC",
              tabela::FolhaEmpresa)

public:
    bool Inicializa() override;
};

} // namespace folha
