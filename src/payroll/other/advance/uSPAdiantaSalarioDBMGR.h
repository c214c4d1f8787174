#pragma once
// The consultation of stored salary advances: one row per advance item with its advance's header, read
// through the database's procedure of the month.
#include "payroll/other/advance/uSPAdiantaSalarioDB.h"

#include <string>

namespace folha {

class TSPAdiataSalarioMGR : public tabela::TMgr<TSPAdiataSalarioMGR, TSPAdiantaSalario> {
    // The view of the same rows names the columns; the month is read through the procedure.
    FOLHA_MGR(TSPAdiataSalarioMGR, "VW_QRHF_CONS_ADIANTA_SAL", "tbSPAdiantaSalario", tabela::FolhaEmpresa)

public:
    //! The items of the month's advances for the company and employee conditions (on BDCODEMP, BDCODCOL).
    void SelectCalc(const std::string &prEmp, const std::string &prCol, int prCompetencia);
    //! Whether the employee has an advance item of the month: on the loaded rows when some are loaded.
    bool SearchCalculo(int prEmp, int prCol, int prRef);
};

} // namespace folha
