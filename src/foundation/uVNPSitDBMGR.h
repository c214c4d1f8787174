/*
 * Gives one table a record class and a manager, with its columns listed once; unlike the
 * special-item tables, its rows hang on a situation code and carry two flags and a text.
 */
#pragma once
// Pay items not paid while an employee is in a situation (QRHF_EMP_TVNPSIT). The manager only opens
// the table; the readers of the situations apply it.
#include "platform/jovcomp/uTabela.h"

namespace folha {

// The STR row has a fourth argument, 2000, where the INT and BOOL rows have three, so the macro
// passed as C must take a variable number of arguments. The name 13VNPSIT begins with a digit and
// is no valid C++ identifier: it works only when C joins it to a prefix or turns it into text, and
// a macro using it bare would not compile.
#define TVNPSIT_COLUNAS(C)                                                                                             \
    C(INT, CODSIT, "BDCODSIT")                                                                                         \
    C(INT, CODVER, "BDCODVER")                                                                                         \
    C(INT, ANOINIVNPSIT, "BDANOINIVNPSIT")                                                                             \
    C(INT, MESINIVNPSIT, "BDMESINIVNPSIT")                                                                             \
    C(INT, DIAINIVNPSIT, "BDDIAINIVNPSIT")                                                                             \
    C(INT, ANOFIMVNPSIT, "BDANOFIMVNPSIT")                                                                             \
    C(INT, MESFIMVNPSIT, "BDMESFIMVNPSIT")                                                                             \
    C(INT, DIAFIMVNPSIT, "BDDIAFIMVNPSIT")                                                                             \
    C(BOOL, FERIASVNPSIT, "BDFERIASVNPSIT")                                                                            \
    C(BOOL, 13VNPSIT, "BD13VNPSIT")                                                                                    \
    C(STR, DESCCONDPSIT, "BDDESCCONDPSIT", 2000)

class TVNPSit : public TDAOFactory {
    FOLHA_TABELA(TVNPSit, TVNPSIT_COLUNAS)
};

class TVNPSitMGR : public tabela::TMgr<TVNPSitMGR, TVNPSit> {
    FOLHA_MGR(TVNPSitMGR, "QRHF_EMP_TVNPSIT", "tbTVNPSit", tabela::Folha)
};

} // namespace folha
