/*
 * Declares one table row as a column list plus a class generated from it. The list is handed to
 * the table macro together with the plain payroll's detail manager as base, so the write set built
 * on this class inherits that manager's commit and rollback and supplies only its own empty
 * select.
 */
#pragma once
// The detail lines behind the items of a share of a complementary payroll split among service takers:
// the plain payroll's detail row ("FCTD" where it has "FCD") with the share's identity.
#include "payroll/complementary/uFolhaComplementarDBMGR.h"

namespace folha {

// Each entry gives a type, a field name and the column it maps to; the STR entries add a fourth
// argument, 100 or 1000, so whatever is passed as C must accept both forms. PostCalculo puts the
// month in BDREFTOMADOR (202403 for March 2024) and the payment date in BDREFFC when it deletes
// stored shares, so the two must not be swapped.
#define TQRHF_EMP_TVERBAFCT_DET_COLUNAS(C)                                                                             \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, ORDEM, "BDORDEM")                                                                                           \
    C(INT, ORDEMDETALHE, "BDORDEMDETALHE")                                                                             \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(INT, REFTOMADOR, "BDREFTOMADOR")                                                                                 \
    C(INT, REFFC, "BDREFFC")                                                                                           \
    C(INT, CODVER, "BDCODVER")                                                                                         \
    C(INT, ITEMFCTD, "BDITEMFCTD")                                                                                     \
    C(MONEY, REFVFCTD, "BDREFVFCTD")                                                                                   \
    C(MONEY, REFAUXVFCTD, "BDREFAUXVFCTD")                                                                             \
    C(MONEY, VALVFCTD, "BDVALVFCTD")                                                                                   \
    C(BOOL, IGNREFVFCTD, "BDIGNREFVFCTD")                                                                              \
    C(BOOL, IGNVALVFCTD, "BDIGNVALVFCTD")                                                                              \
    C(STR, INFAUXFCTD, "BDINFAUXFCTD", 100)                                                                            \
    C(INT, TIPODETFCTD, "BDTIPODETFCTD")                                                                               \
    C(STR, DETALHEFCTD, "BDDETALHEFCTD", 1000)                                                                         \
    C(MONEY, FALTASFCTD, "BDFALTASFCTD")                                                                               \
    C(MONEY, VALIFCTD, "BDVALIFCTD")                                                                                   \
    C(BOOL, IGNREFAVFCTD, "BDIGNREFAVFCTD")

// The base is a manager, not a bare row: deriving from the row class alone would lose the
// inherited commit and rollback.
class TQRHF_EMP_TVERBAFCT_DET : public TQRHF_EMP_TVERBAFC_DETMGR {
    FOLHA_TABELA_DE(TQRHF_EMP_TVERBAFCT_DET, TQRHF_EMP_TVERBAFC_DETMGR, TQRHF_EMP_TVERBAFCT_DET_COLUNAS)
};

} // namespace folha
