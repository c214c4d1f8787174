#pragma once
// The company's pay items of health-plan reimbursement (QRHF_EMP_TCONFVERBAS_REEMBOLSO), read by column
// name: one row per company, company 0 standing for every company without a row of its own.
#include "platform/jovcomp/uTabela.h"

#include <vector>

namespace folha {

class TQRHF_EMP_CONFVERBAS_REEMBOLSOMGR : public tabela::TMgr<TQRHF_EMP_CONFVERBAS_REEMBOLSOMGR> {
    FOLHA_MGR(TQRHF_EMP_CONFVERBAS_REEMBOLSOMGR, "QRHF_EMP_TCONFVERBAS_REEMBOLSO", "tbQRHF_EMP_TCONFVERBAS_REEMBOLSO",
              tabela::FolhaEmpresa)

public:
    //! The configuration of every company, ordered by company.
    void SelectConsulta();
    //! The reimbursement pay items of the company among the loaded rows (the row of company 0 when the
    //! company has none): holder, holder of earlier years, dependants, dependants of earlier years, in
    //! this order, only those above 0. Empty without either row.
    std::vector<int> VerbasDaEmpresa(int prCodEmp);
};

} // namespace folha
