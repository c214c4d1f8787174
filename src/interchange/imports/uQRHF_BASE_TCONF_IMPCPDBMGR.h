/*
 * Describes the layout table once, as a list of columns, and builds on that list a row class and
 * the manager that queries it. The row class hands the list to FOLHA_TABELA, and the manager is
 * tied to the row class by the template arguments of TMgr and to the table by FOLHA_MGR.
 * GetConsulta and Select_Edit both set the command text of the same manager, so a caller needs a
 * second manager to keep the list while it looks at a single layout.
 */
#pragma once
// The layouts of time-clock and health-plan files that are not native time-card lines
// (QRHF_BASE_TCONF_IMPCP, one row per layout): where each item stands on a line, by columns or by the
// ordinal of a separated field, and the header lines of companies and employees. Registered through the
// setters by the layout registration (`folha importar leiautes --gravar`); the time-clock import only reads
// them.
#include "platform/jovcomp/uTabela.h"

namespace folha {

// The macro takes another macro, C, and applies it once to each column, so one list can serve
// several expansions. An entry gives the kind, the member name and the database column; STR
// entries add a number as fourth argument, so C must accept three or four arguments. For example,
// C(STR, IDEMP, "BDIDEMP", 20) has four and C(INT, COLINIEMP, "BDCOLINIEMP") three. Every line but
// the last must end in a backslash, and a // comment inside the list would swallow the entries
// after it, because the lines are joined before comments are removed.
#define TQRHF_BASE_TCONF_IMPCP_COLUNAS(C)                                                                              \
    C(INT, CODFICP, "BDCODFICP")                                                                                       \
    C(STR, DESCFICP, "BDDESCFICP", 100)                                                                                \
    C(BOOL, UTISEP, "BDUTISEP")                                                                                        \
    C(STR, SEPCAMPO, "BDSEPCAMPO", 1)                                                                                  \
    C(STR, SEPDECIMAL, "BDSEPDECIMAL", 1)                                                                              \
    C(BOOL, UTICABEMP, "BDUTICABEMP")                                                                                  \
    C(INT, COLINICABEMP, "BDCOLINICABEMP")                                                                             \
    C(INT, COLFIMCABEMP, "BDCOLFIMCABEMP")                                                                             \
    C(STR, IDEMP, "BDIDEMP", 20)                                                                                       \
    C(INT, COLINIIDEMP, "BDCOLINIIDEMP")                                                                               \
    C(INT, COLFIMIDEMP, "BDCOLFIMIDEMP")                                                                               \
    C(INT, COLINICOMP, "BDCOLINICOMP")                                                                                 \
    C(INT, COLFIMCOMP, "BDCOLFIMCOMP")                                                                                 \
    C(BOOL, UTICABCOL, "BDUTICABCOL")                                                                                  \
    C(INT, COLINICABCOL, "BDCOLINICABCOL")                                                                             \
    C(INT, COLFIMCABCOL, "BDCOLFIMCABCOL")                                                                             \
    C(STR, IDCOL, "BDIDCOL", 20)                                                                                       \
    C(INT, COLINIIDCOL, "BDCOLINIIDCOL")                                                                               \
    C(INT, COLFIMIDCOL, "BDCOLFIMIDCOL")                                                                               \
    C(INT, COLINIEMP, "BDCOLINIEMP")                                                                                   \
    C(INT, COLFIMEMP, "BDCOLFIMEMP")                                                                                   \
    C(INT, COLINICOL, "BDCOLINICOL")                                                                                   \
    C(INT, COLFIMCOL, "BDCOLFIMCOL")                                                                                   \
    C(INT, COLINIVERBA, "BDCOLINIVERBA")                                                                               \
    C(INT, COLFIMVERBA, "BDCOLFIMVERBA")                                                                               \
    C(INT, COLINIREF, "BDCOLINIREF")                                                                                   \
    C(INT, COLFIMREF, "BDCOLFIMREF")                                                                                   \
    C(INT, COLINIVAL, "BDCOLINIVAL")                                                                                   \
    C(INT, COLFIMVAL, "BDCOLFIMVAL")                                                                                   \
    C(INT, COLINIDTLANC, "BDCOLINIDTLANC")                                                                             \
    C(INT, COLFIMDTLANC, "BDCOLFIMDTLANC")                                                                             \
    C(INT, COLINIDTFAL, "BDCOLINIDTFAL")                                                                               \
    C(INT, COLFIMDTFAL, "BDCOLFIMDTFAL")                                                                               \
    C(INT, COLINIPIS, "BDCOLINIPIS")                                                                                   \
    C(INT, COLFIMPIS, "BDCOLFIMPIS")                                                                                   \
    C(INT, TIPOCODCOL, "BDTIPOCODCOL")

// One row of the table. It has no hand-written members: a column added to the list above reaches
// this class through the macro, and the database table must have it too.
class TQRHF_BASE_TCONF_IMPCP : public TDAOFactory {
    FOLHA_TABELA(TQRHF_BASE_TCONF_IMPCP, TQRHF_BASE_TCONF_IMPCP_COLUNAS)
};

// The class passes itself as first template argument, so TMgr knows the final manager type at
// compile time, and the row class as second. A copy made for another table must change both.
class TQRHF_BASE_TCONF_IMPCPMGR : public tabela::TMgr<TQRHF_BASE_TCONF_IMPCPMGR, TQRHF_BASE_TCONF_IMPCP> {
    // The table name here is also written out in the two queries of the .cpp, so a renamed table
    // has to be changed in each place.
    FOLHA_MGR(TQRHF_BASE_TCONF_IMPCPMGR, "QRHF_BASE_TCONF_IMPCP", "tbQRHF_BASE_TCONF_IMPCP", tabela::Folha)

public:
    // Naming TDAOFactory runs its version directly; an Inicializa defined by a class between the
    // two would be passed over.
    bool Inicializa() override { return TDAOFactory::Inicializa(); }
    //! Every layout, by code (the host's list).
    void GetConsulta();
    //! The layout of the code as the current row, or an empty set.
    void Select_Edit(int prCodigo);
};

} // namespace folha
