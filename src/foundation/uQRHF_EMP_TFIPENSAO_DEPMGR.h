/*
 * Describes the alimony table once as a column list, which the row class expands and the manager
 * class then uses as its row type. The manager adds a single query whose filters are all optional.
 */
#pragma once
// Alimony paid per dependant (beneficiary) and competence, tied to the IRRF record it belongs to.
#include "platform/jovcomp/uTabela.h"

namespace folha {

// Each entry passes C a value kind, a member name and the database column. Select_Consulta has its
// own column list, so a column added here is not read by it until the statement names it too;
// BDCODFIR is read there without being listed here.
#define TFIPENSAO_DEP_COLUNAS(C)                                                                                       \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(INT, CODBENEF, "BDCODBENEF")                                                                                     \
    C(INT, COMPPEND, "BDCOMPPEND")                                                                                     \
    C(INT, REFPAGPEND, "BDREFPAGPEND")                                                                                 \
    C(MONEY, REFPEND, "BDREFPEND")                                                                                     \
    C(MONEY, REFAUXPEND, "BDREFAUXPEND")                                                                               \
    C(MONEY, VALPEND, "BDVALPEND")

class TQRHF_EMP_TFIPENSAO_DEP : public TDAOFactory {
    FOLHA_TABELA(TQRHF_EMP_TFIPENSAO_DEP, TFIPENSAO_DEP_COLUNAS)
};

// The class passes itself to TMgr as the first argument, so its name must match there and in
// FOLHA_MGR.
class TQRHF_EMP_TFIPENSAO_DEPMGR : public tabela::TMgr<TQRHF_EMP_TFIPENSAO_DEPMGR, TQRHF_EMP_TFIPENSAO_DEP> {
    FOLHA_MGR(TQRHF_EMP_TFIPENSAO_DEPMGR, "QRHF_EMP_TFIPENSAO_DEP", "tbQRHF_EMP_TFIPENSAO_DEP", tabela::FolhaEmpresa)

public:
    //! The payments, restricted by each non-zero argument (company, employee, competence, IRRF record).
    void Select_Consulta(int prCodEmp, int prCodCol, int prRef, int prCodFIR);
};

} // namespace folha
