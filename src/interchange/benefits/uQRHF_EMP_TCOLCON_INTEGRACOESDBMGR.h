#pragma once
// The manager of the employees' integration flags: the employees of a selection with their flag, and the
// statement that stores the flag of one employee.
#include "interchange/benefits/uQRHF_EMP_TCOLCON_INTEGRACOESDB.h"

#include <string>

namespace folha {

class TQRHF_EMP_TCOLCON_INTEGRACOESDBMGR
    : public tabela::TMgr<TQRHF_EMP_TCOLCON_INTEGRACOESDBMGR, TQRHF_EMP_TCOLCON_INTEGRACOESDB> {
    FOLHA_MGR(TQRHF_EMP_TCOLCON_INTEGRACOESDBMGR, "QRHF_EMP_TCOLCON_INTEGRACOES", "tbQRHF_EMP_TCOLCON_INTEGRACOES",
              tabela::FolhaEmpresa)

public:
    bool Inicializa() override;
    //! Every employee of the company condition (and of the employee condition, when not empty) with its
    //! flag, null without a row; ordered by company and employee. Both are SQL conditions on the alias
    //! COLCON.
    void GetDadosComplementaresQMX(const std::string &prCodEmp, const std::string &prCodCol);
    //! The one statement that stores the flag of an employee, inserting the row when there is none. The
    //! three texts go in unchanged: the caller gives numbers.
    static std::string GetInsertUpdateQMX(const std::string &prCodEmp, const std::string &prCodCol,
                                          const std::string &prQMX);
};

} // namespace folha
