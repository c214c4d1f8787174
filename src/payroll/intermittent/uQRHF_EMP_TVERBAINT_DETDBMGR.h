#pragma once
// The manager of the intermittent payroll's item details: the write set of a run.
#include "payroll/intermittent/uQRHF_EMP_TVERBAINT_DETDB.h"

#include <string>

namespace folha {

class TQRHF_EMP_TVERBAINT_DETMGR : public tabela::TMgr<TQRHF_EMP_TVERBAINT_DETMGR, TQRHF_EMP_TVERBAINT_DET> {
    FOLHA_MGR(TQRHF_EMP_TVERBAINT_DETMGR, "QRHF_EMP_TVERBAINT_DET", "tbQRHF_EMP_TVERBAINT_DET", tabela::FolhaEmpresa)
    FOLHA_GRAVACAO(VerbaDetalhe)

public:
    void PrepareGravacao() { CommandText("select first 0 * from QRHF_EMP_TVERBAINT_DET"); }
    //! Loads the detail lines of month prRef for the individual calculation: the service takers' lines of
    //! the intermittent payrolls (their line number where the kind goes), the convocation's own lines (kind
    //! 4) and the month's instalments of the employee's plans (the instalment's number as the kind, its plan
    //! as the order), each filter of a code 0 left out; the instalments whatever the convocation. Columns
    //! BDCODEMP, BDCODCOL, BDCODVER, BDREFTOMADOR (the month), BDREFV, BDREFAUXV, BDVALV, BDIGNREFAV,
    //! BDIGNREFV, BDIGNVALV, a 0, BDDETALHE, BDTIPODET, BDORDEMDETALHE and the item's origin and formula texts.
    void Select_CalculoIndividual(int prEmp, int prCol, int prRef, int prContrato);
};

} // namespace folha
