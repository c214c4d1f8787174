#pragma once
// The employee's employment data of a month (job function, its plan and description) as the individual
// calculation's tabs show them.
#include "platform/jovcomp/uTabela.h"

namespace folha {

class TRH_COL_VINCDIAMGR : public tabela::TMgr<TRH_COL_VINCDIAMGR> {
    FOLHA_MGR(TRH_COL_VINCDIAMGR, "QRH_EMP_TCOLCON", "tbColVincDia", tabela::RHEmpresa)

public:
    //! BDCODPLAFUC, BDCODTFUC and BDDESCTFUC of the employee in the month (prRef, YYYYMM); true with a row.
    bool Select_CalculoIndividual(int prCodEmp, int prCodCol, int prRef);
};

} // namespace folha
