#pragma once
// The instalments of the employees' instalment plans and payroll loans (QRH_EMP_TPARCELAMENTOS_ITENS
// under QRH_EMP_TPARCELAMENTOS) as the calculation grid reads them: which instalment a month pays of
// each plan, by pay item.
#include "platform/jovcomp/uTabela.h"

#include <string>

namespace folha {

class TQRH_EMP_TPARCELAMENTOS_ITENSMGR : public tabela::TMgr<TQRH_EMP_TPARCELAMENTOS_ITENSMGR> {
    FOLHA_MGR(TQRH_EMP_TPARCELAMENTOS_ITENSMGR, "QRH_EMP_TPARCELAMENTOS_ITENS", "tbParcelamentosItens", tabela::RH)

public:
    //! The instalments month prRef pays of the employee's plans, with BDCODVER, BDPARCELAPI (the
    //! instalment), BDQTDMESESPAR (of how many) and BDCONTRATOPAR (a loan's contract number); searchable
    //! by BDCODVER.
    void SelectStringGrid(int prEmpresa, int prColaborador, int prRef);
    //! Stands on the first plan of the pay item; false when the month pays none of it.
    bool SearchVerba(int prCodVer) { return !IsEmpty() && SearchKey("BDCODVER", {Variant(prCodVer)}); }
    int GetPARCELAPI() { return FN("BDPARCELAPI").AsInteger(); }
    int GetQTDMESESPAR() { return FN("BDQTDMESESPAR").AsInteger(); }
    std::string GetCONTRATOPAR() { return FN("BDCONTRATOPAR").AsString(); }
    //! "3/12": the instalment of the current row of its plan.
    std::string TextoParcela() { return std::to_string(GetPARCELAPI()) + "/" + std::to_string(GetQTDMESESPAR()); }
};

} // namespace folha
