/*
 * Ties the alimony rows of a share to a row type and a write manager through a single column list,
 * so a column added there reaches the row's fields without further code. The manager is bound to
 * its table by name and is given an empty selection as its starting point for writing.
 */
#pragma once
// The alimony per beneficiary of a share of a complementary intermittent payroll split among service
// takers, and its write manager.
#include "platform/jovcomp/uTabela.h"

namespace folha {

// Each entry gives the kind, the member's name and the column's name, which is the member's with
// BD in front. REFPEND and REFAUXPEND are amounts (MONEY) although REFTOMADOR, REFFC and
// REFPAGPEND are integers, so the kind can't be told from the REF prefix.
#define TQRHF_EMP_TFCTINTPENSAO_DEP_COLUNAS(C)                                                                         \
    C(INT, CODCONTTI, "BDCODCONTTI")                                                                                   \
    C(INT, ORDEM, "BDORDEM")                                                                                           \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(INT, REFTOMADOR, "BDREFTOMADOR")                                                                                 \
    C(INT, REFFC, "BDREFFC")                                                                                           \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODBENEF, "BDCODBENEF")                                                                                     \
    C(MONEY, REFPEND, "BDREFPEND")                                                                                     \
    C(MONEY, REFAUXPEND, "BDREFAUXPEND")                                                                               \
    C(MONEY, VALPEND, "BDVALPEND")                                                                                     \
    C(INT, REFPAGPEND, "BDREFPAGPEND")                                                                                 \
    C(INT, CODVER, "BDCODVER")

class TQRHF_EMP_TFCTINTPENSAO_DEP : public TDAOFactory {
    FOLHA_TABELA(TQRHF_EMP_TFCTINTPENSAO_DEP, TQRHF_EMP_TFCTINTPENSAO_DEP_COLUNAS)
};

class TQRHF_EMP_TFCTINTPENSAO_DEPMGR
    : public tabela::TMgr<TQRHF_EMP_TFCTINTPENSAO_DEPMGR, TQRHF_EMP_TFCTINTPENSAO_DEP> {
    FOLHA_MGR(TQRHF_EMP_TFCTINTPENSAO_DEPMGR, "QRHF_EMP_TFCTINTPENSAO_DEP", "tbQRHF_EMP_TFCTINTPENSAO_DEP",
              tabela::FolhaEmpresa)
    FOLHA_GRAVACAO(DepPensao)

public:
    // "first 0" brings back the columns and no row, so preparing a write loads none of the stored
    // alimony.
    void PrepareGravacao() { CommandText("select first 0 * from QRHF_EMP_TFCTINTPENSAO_DEP"); }
};

} // namespace folha
