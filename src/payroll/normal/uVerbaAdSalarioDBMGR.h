#pragma once
// The items of the salary advances as the normal payroll reads them: the advance of the month is
// mirrored into the payroll and its IR is taken into account by the payroll's.
#include "platform/jovcomp/uTabela.h"

#include <string>

namespace folha {

class TVerbaAdSalarioMGR : public tabela::TMgr<TVerbaAdSalarioMGR> {
    FOLHA_MGR(TVerbaAdSalarioMGR, "QRHF_EMP_TVERBAAD", "tbVerbaAdSalario", tabela::FolhaEmpresa)

public:
    //! The advance items of the reference (BDREFAD) of the conditions ("BDCODEMP = 1", "BDCODCOL = 2"),
    //! by company and employee, with the IR of their advance.
    void Select_Calculo(const std::string &prCondEmpresa, const std::string &prCondColaborador, int prReferencia);
};

} // namespace folha
