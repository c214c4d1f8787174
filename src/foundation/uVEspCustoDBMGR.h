/*
 * Declares the record and the manager for one table, both driven by a single column list, so that
 * member names and column names are kept together in one place.
 */
#pragma once
// Special pay items of the cost-centre level (QRHF_CUSTOS_TVSCUSTO_ESP): with an included pay item, in one calculation
// type (BDCODCTP), the special pay item BDCODVERESP. The manager only opens the table.
#include "platform/jovcomp/uTabela.h"

namespace folha {

// A row is found by BDCODCENTRO together with BDCODTPCC, and there is no BDCODEMP column, so
// nothing in the row itself limits it to one company. BDCODVER is the included item and
// BDCODVERESP the special one: a row with 100, type 2 and 900 links item 900 to item 100 in type 2
// only.
#define TVESPCUSTO_COLUNAS(C)                                                                                          \
    C(INT, CODVER, "BDCODVER")                                                                                         \
    C(INT, CODCENTRO, "BDCODCENTRO")                                                                                   \
    C(INT, CODTPCC, "BDCODTPCC")                                                                                       \
    C(INT, ANOINIVSCUSTO, "BDANOINIVSCUSTO")                                                                           \
    C(INT, MESINIVSCUSTO, "BDMESINIVSCUSTO")                                                                           \
    C(INT, ANOFIMVSCUSTO, "BDANOFIMVSCUSTO")                                                                           \
    C(INT, MESFIMVSCUSTO, "BDMESFIMVSCUSTO")                                                                           \
    C(INT, DIAINIVSCUSTO, "BDDIAINIVSCUSTO")                                                                           \
    C(INT, DIAFIMVSCUSTO, "BDDIAFIMVSCUSTO")                                                                           \
    C(INT, CODCTP, "BDCODCTP")                                                                                         \
    C(INT, CODCIT, "BDCODCIT")                                                                                         \
    C(INT, CODVERESP, "BDCODVERESP")

// The column list is passed by name, without parentheses, so it is not expanded here but only
// where FOLHA_TABELA invokes it with a macro of its own.
class TVEspCusto : public TDAOFactory {
    FOLHA_TABELA(TVEspCusto, TVESPCUSTO_COLUNAS)
};

class TVEspCustoMGR : public tabela::TMgr<TVEspCustoMGR, TVEspCusto> {
    FOLHA_MGR(TVEspCustoMGR, "QRHF_CUSTOS_TVSCUSTO_ESP", "tbTVSCusto_Esp", tabela::Folha)
};

} // namespace folha
