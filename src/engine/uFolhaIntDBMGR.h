#pragma once
// The stored intermittent payroll (QRHF_EMP_TFOLHAINT): one header per company, employee, month and
// convocation (BDCODCONTTI). The calculation reads through it what the notice of an intermittent worker
// averages: the remuneration of the months before and whether the current month counts.
#include "platform/jovcomp/uTabela.h"

namespace folha {

#define TQRHF_EMP_TFOLHAINT_COLUNAS(C)                                                                                 \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(INT, REFFN, "BDREFFN")                                                                                           \
    C(INT, CODCONTTI, "BDCODCONTTI")

class TQRHF_EMP_TFOLHAINT : public TDAOFactory {
    FOLHA_TABELA(TQRHF_EMP_TFOLHAINT, TQRHF_EMP_TFOLHAINT_COLUNAS)
};

class TQRHF_EMP_TFOLHAINTMGR : public tabela::TMgr<TQRHF_EMP_TFOLHAINTMGR, TQRHF_EMP_TFOLHAINT> {
    FOLHA_MGR(TQRHF_EMP_TFOLHAINTMGR, "QRHF_EMP_TFOLHAINT", "tbFolhaInt", tabela::FolhaEmpresa)

public:
    //! Per month (newest first) of the twelve before the reference, and of the reference itself with
    //! prMesAtual, the employee's stored intermittent-remuneration items (BDTOTMES: earnings less
    //! deductions), of the intermittent payroll and of its split among service takers, leaving out the
    //! convocation prCodContTi (0: none left out).
    void Select_CalculoAvisoPrevio(int prEmp, int prCol, int prRef, int prCodContTi, bool prMesAtual);
    //! One row (BDTOTDIAS: the service days of the convocations that touch the month) when the employee's
    //! union counts the month for the averages of a termination: with a day of service (rule 0), with 15
    //! (rule 1) or always (rule 2).
    void Select_CalculoAvisoPrevioMes(int prEmp, int prCol, int prRef);
};

} // namespace folha
