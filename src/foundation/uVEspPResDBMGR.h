/*
 * Supplies the record class and the manager of one table from a shared column list, leaving the
 * choice and use of the rows to the code that opens it.
 */
#pragma once
// Special pay items of the termination-preparation level (QRHF_BASE_TVSPRES_ESP): with an included pay item, in one
// calculation type (BDCODCTP), the special pay item BDCODVERESP. The manager only opens the table.
#include "platform/jovcomp/uTabela.h"

namespace folha {

// BDCODPRES alone places the row at its level, with no company or employee code beside it, so a
// reader needs that code before it can pick rows. The comments cannot stand between the rows: each
// backslash joins the next line to the macro, and a line comment would swallow the rest of the
// list.
#define TVESPPRES_COLUNAS(C)                                                                                           \
    C(INT, CODPRES, "BDCODPRES")                                                                                       \
    C(INT, CODVER, "BDCODVER")                                                                                         \
    C(INT, ANOINIVSPRES, "BDANOINIVSPRES")                                                                             \
    C(INT, MESINIVSPRES, "BDMESINIVSPRES")                                                                             \
    C(INT, ANOFIMVSPRES, "BDANOFIMVSPRES")                                                                             \
    C(INT, MESFIMVSPRES, "BDMESFIMVSPRES")                                                                             \
    C(INT, DIAINIVSPRES, "BDDIAINIVSPRES")                                                                             \
    C(INT, DIAFIMVSPRES, "BDDIAFIMVSPRES")                                                                             \
    C(INT, CODCTP, "BDCODCTP")                                                                                         \
    C(INT, CODCIT, "BDCODCIT")                                                                                         \
    C(INT, CODVERESP, "BDCODVERESP")

// The first macro argument repeats the class name and must follow it when the class is renamed;
// the second is the list that supplies the members.
class TVEspPRes : public TDAOFactory {
    FOLHA_TABELA(TVEspPRes, TVESPPRES_COLUNAS)
};

class TVEspPResMGR : public tabela::TMgr<TVEspPResMGR, TVEspPRes> {
    FOLHA_MGR(TVEspPResMGR, "QRHF_BASE_TVSPRES_ESP", "tbTVSPRes_Esp", tabela::Folha)
};

} // namespace folha
