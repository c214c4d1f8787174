#pragma once
// The dependants of the employees (QRH_EMP_TDEP) as the calculations count them: for income tax, family
// allowance and health plan, each from the month his record names.
#include "platform/jovcomp/uTabela.h"

#include <string>

namespace folha {

class TDependentesColMGR : public tabela::TMgr<TDependentesColMGR> {
    FOLHA_MGR(TDependentesColMGR, "QRH_EMP_TDEP", "tbDependentes", tabela::RHEmpresa)

public:
    //! The dependants of the employees of the conditions (on BDCODEMP and BDCODCOL, "" for none) as the
    //! counts of the month prReferencia read them: BDCODEMP, BDCODCOL, BDDEPIRDPN, BDREFIRDPN (the month he
    //! counts for IR from; his record's month when it has none, 0 without either), BDSALFAMDPN, BDREFDPN (0
    //! without one), BDINVALIDODPN, BDDATANASCDPN, BDPLANOSAUDEDPN; ordered by company and employee. A
    //! dependant counts in the month from his months on, so the rows do not depend on prReferencia.
    void SelectCalculo_Ind(const std::string &prCondEmp, const std::string &prCondCol, int prReferencia);
};

} // namespace folha
