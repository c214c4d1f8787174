/*
 * Holds the column list of one stored pay item and the record class generated from it. The class
 * is the row type of TQRHF_EMP_TVERBAINTMGR, which is declared in its own header together with the
 * queries on these rows. Those queries write the column names out in their SQL text, so a column
 * renamed here has to be renamed there too.
 */
#pragma once
// The pay items of a stored intermittent payroll (QRHF_EMP_TVERBAINT), keyed by the header's key and the
// pay item.
#include "platform/jovcomp/uTabela.h"

namespace folha {

// BDVALVFN does not carry the sign of a deduction for the RAIS sum: Select_Verbas_CalcInd takes it
// from the pay item's BDTIPOCODVER, adding for 0, subtracting for 1 and counting nothing
// otherwise. Items of 1000.00 with type 0 and 200.00 with type 1 therefore give 800.00. The
// complementary query reads a null BDVALIFN as 0, not as BDVALVFN.
#define TQRHF_EMP_TVERBAINT_COLUNAS(C)                                                                                 \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(INT, CODCONTTI, "BDCODCONTTI")                                                                                   \
    C(INT, REFFN, "BDREFFN")                                                                                           \
    C(INT, CODVER, "BDCODVER")                                                                                         \
    C(MONEY, REFVFN, "BDREFVFN")                                                                                       \
    C(MONEY, REFAUXVFN, "BDREFAUXVFN")                                                                                 \
    C(MONEY, VALVFN, "BDVALVFN")                                                                                       \
    C(BOOL, IGNREFVFN, "BDIGNREFVFN")                                                                                  \
    C(BOOL, IGNVALVFN, "BDIGNVALVFN")                                                                                  \
    C(INT, ORVERBAFN, "BDORVERBAFN")                                                                                   \
    C(MONEY, VALIFN, "BDVALIFN")                                                                                       \
    C(BOOL, IGNREFAVFN, "BDIGNREFAVFN")                                                                                \
    C(STR, COMPESP, "BDCOMPESP", 300)                                                                                  \
    C(STR, FORMREFAUX, "BDFORMREFAUX", 5000)                                                                           \
    C(STR, FORMREF, "BDFORMREF", 5000)                                                                                 \
    C(STR, FORMVAL, "BDFORMVAL", 5000)                                                                                 \
    C(BOOL, ALTINT, "BDALTINT")

// One convocation's item is told apart from another's in the same month by BDCODCONTTI, so a join
// to the header has to compare it along with company, employee and month.
class TQRHF_EMP_TVERBAINT : public TDAOFactory {
    FOLHA_TABELA(TQRHF_EMP_TVERBAINT, TQRHF_EMP_TVERBAINT_COLUNAS)
};

} // namespace folha
