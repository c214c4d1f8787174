/*
 * Ties a database table to a record class and a manager: one column list feeds the record, and the
 * manager joins that record to the table's name. There is no logic of its own here, so a change to
 * the table's layout is made in the column list.
 */
#pragma once
// Special pay items of the employee level (QRHF_EMP_TVSCOL_ESP): with an included pay item, in one calculation
// type (BDCODCTP), the special pay item BDCODVERESP. The manager only opens the table.
#include "platform/jovcomp/uTabela.h"

namespace folha {

// Whatever macro is passed as C decides what a row becomes; a row holds a type, a member name and
// the column's text name. A row added at the end needs a backslash on the row before it.
#define TVESPCOL_COLUNAS(C)                                                                                            \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODVER, "BDCODVER")                                                                                         \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(INT, ANOINIVSCOL, "BDANOINIVSCOL")                                                                               \
    C(INT, MESINIVSCOL, "BDMESINIVSCOL")                                                                               \
    C(INT, ANOFIMVSCOL, "BDANOFIMVSCOL")                                                                               \
    C(INT, MESFIMVSCOL, "BDMESFIMVSCOL")                                                                               \
    C(INT, DIAINIVSCOL, "BDDIAINIVSCOL")                                                                               \
    C(INT, DIAFIMVSCOL, "BDDIAFIMVSCOL")                                                                               \
    C(INT, CODCTP, "BDCODCTP")                                                                                         \
    C(INT, CODCIT, "BDCODCIT")                                                                                         \
    C(INT, CODVERESP, "BDCODVERESP")

class TVEspCol : public TDAOFactory {
    FOLHA_TABELA(TVEspCol, TVESPCOL_COLUNAS)
};

// The class hands itself to TMgr as a template argument, so the base knows the concrete manager at
// compile time. This one passes tabela::RHEmpresa, where the managers of the other special-item
// levels pass tabela::Folha.
class TVEspColMGR : public tabela::TMgr<TVEspColMGR, TVEspCol> {
    FOLHA_MGR(TVEspColMGR, "QRHF_EMP_TVSCOL_ESP", "tbTVSCol_Esp", tabela::RHEmpresa)
};

} // namespace folha
