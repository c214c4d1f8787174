/*
 * Maps the alimony rows of taker shares by deriving from the manager of the plain alimony rows and
 * giving it this table's own column list. A change in that base class therefore reaches this one
 * too.
 */
#pragma once
// The alimony a share of a complementary payroll split among service takers pays to each beneficiary:
// the plain payroll's alimony row with the share's identity.
#include "payroll/complementary/uFolhaComplementarDBMGR.h"

namespace folha {

// Each entry gives a type, a field name and the column, whose name is the field's with BD in
// front. BDREFTOMADOR, BDREFFC and BDORDEM tell one share of an employee from another. A new entry
// needs the trailing backslash on the line before it, or the list ends early.
#define TQRHF_EMP_TFCTPENSAO_DEP_COLUNAS(C)                                                                            \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(INT, CODBENEF, "BDCODBENEF")                                                                                     \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODIGOPK, "BDCODIGOPK")                                                                                     \
    C(INT, CODVER, "BDCODVER")                                                                                         \
    C(INT, ORDEM, "BDORDEM")                                                                                           \
    C(INT, REFTOMADOR, "BDREFTOMADOR")                                                                                 \
    C(INT, REFFC, "BDREFFC")                                                                                           \
    C(MONEY, REFPEND, "BDREFPEND")                                                                                     \
    C(MONEY, REFAUXPEND, "BDREFAUXPEND")                                                                               \
    C(MONEY, VALPEND, "BDVALPEND")                                                                                     \
    C(INT, REFPAGPEND, "BDREFPAGPEND")

// The base is a manager rather than a bare record, so an object of this class can also be passed
// where the plain rows' manager is expected.
class TQRHF_EMP_TFCTPENSAO_DEP : public TQRHF_EMP_TFCPENSAO_DEPMGR {
    FOLHA_TABELA_DE(TQRHF_EMP_TFCTPENSAO_DEP, TQRHF_EMP_TFCPENSAO_DEPMGR, TQRHF_EMP_TFCTPENSAO_DEP_COLUNAS)
};

} // namespace folha
