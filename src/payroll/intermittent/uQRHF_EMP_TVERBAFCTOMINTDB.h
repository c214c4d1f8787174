/*
 * Describes one table row as a macro list of columns, builds the record class from that list and
 * ties the class to a manager. For a write, the manager is given a statement that yields no rows,
 * and the work ends in either a commit or a rollback of that same manager. Reading the items back
 * is left to Select_Calc_Folha_Norma_Comp, which joins them to their payroll headers.
 */
#pragma once
// The pay items of a share of a complementary intermittent payroll split among service takers, and their
// write manager.
#include "platform/jovcomp/uTabela.h"

namespace folha {

// C is applied once per column with a kind, a short name and the table's column name, plus a
// length for STR, so it has to accept three or four arguments. A // comment inside the list would
// swallow the entries after it, because the backslashes join the lines. No integral value is kept
// here: the complementary query returns BDVALVFC twice, so 150.00 comes back as both BDVALV and
// BDVALVINT.
#define TQRHF_EMP_TVERBAFCTOMINT_COLUNAS(C)                                                                            \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODCONTTI, "BDCODCONTTI")                                                                                   \
    C(INT, ORDEM, "BDORDEM")                                                                                           \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(INT, REFTOMADOR, "BDREFTOMADOR")                                                                                 \
    C(INT, REFFC, "BDREFFC")                                                                                           \
    C(INT, CODVER, "BDCODVER")                                                                                         \
    C(MONEY, REFVFC, "BDREFVFC")                                                                                       \
    C(MONEY, REFAUXVFC, "BDREFAUXVFC")                                                                                 \
    C(MONEY, VALVFC, "BDVALVFC")                                                                                       \
    C(BOOL, IGNREFVFC, "BDIGNREFVFC")                                                                                  \
    C(BOOL, IGNVALVFC, "BDIGNVALVFC")                                                                                  \
    C(INT, REFCOMP, "BDREFCOMP")                                                                                       \
    C(INT, ORVERBAVFC, "BDORVERBAVFC")                                                                                 \
    C(BOOL, IGNREFAVFC, "BDIGNREFAVFC")                                                                                \
    C(STR, COMPESP, "BDCOMPESP", 300)                                                                                  \
    C(STR, FORMREFAUX, "BDFORMREFAUX", 5000)                                                                           \
    C(STR, FORMREF, "BDFORMREF", 5000)                                                                                 \
    C(STR, FORMVAL, "BDFORMVAL", 5000)                                                                                 \
    C(BOOL, ALTINT, "BDALTINT")

// An item finds its header by company, employee, convocation, month, payment key and BDORDEM
// together. Without BDORDEM in the join, the items of one share would also pair with the headers
// of the employee's other shares.
class TQRHF_EMP_TVERBAFCTOMINT : public TDAOFactory {
    FOLHA_TABELA(TQRHF_EMP_TVERBAFCTOMINT, TQRHF_EMP_TVERBAFCTOMINT_COLUNAS)
};

class TQRHF_EMP_TVERBAFCTOMINTMGR : public tabela::TMgr<TQRHF_EMP_TVERBAFCTOMINTMGR, TQRHF_EMP_TVERBAFCTOMINT> {
    FOLHA_MGR(TQRHF_EMP_TVERBAFCTOMINTMGR, "QRHF_EMP_TVERBAFCTOMINT", "tbQRHF_EMP_TVERBAFCTOMINT", tabela::FolhaEmpresa)

public:
    // FIRST 0 gives the table's columns without any row, so no stored item is read ahead of the
    // new ones.
    void PrepareGravacao() { CommandText("select first 0 * from QRHF_EMP_TVERBAFCTOMINT"); }
    void CommitVerbaFComp() { tabela::Commit(*this); }
    void RollbackVerbaFComp() { tabela::Rollback(*this); }
};

} // namespace folha
