/*
 * Binds one table to a typed record and to the manager that opens it, with the columns written
 * once in a list that the record class expands.
 */
#pragma once
// Special pay items of the job-function level (QRHF_FUNCOES_TVSFUC_ESP): with an included pay item, in one calculation
// type (BDCODCTP), the special pay item BDCODVERESP. The manager only opens the table.
#include "platform/jovcomp/uTabela.h"

namespace folha {

// Two codes place the row at its level: BDCODPLAFUC and BDCODTFUC. A reader that filters on
// BDCODTFUC alone is not confined to one BDCODPLAFUC. The DIAINI and DIAFIM columns follow both
// ANO and MES pairs, so code that walks the columns by position must not expect each day beside
// its own month.
#define TVESPFUC_COLUNAS(C)                                                                                            \
    C(INT, CODPLAFUC, "BDCODPLAFUC")                                                                                   \
    C(INT, CODVER, "BDCODVER")                                                                                         \
    C(INT, CODTFUC, "BDCODTFUC")                                                                                       \
    C(INT, ANOINIVSFUC, "BDANOINIVSFUC")                                                                               \
    C(INT, MESINIVSFUC, "BDMESINIVSFUC")                                                                               \
    C(INT, ANOFIMVSFUC, "BDANOFIMVSFUC")                                                                               \
    C(INT, MESFIMVSFUC, "BDMESFIMVSFUC")                                                                               \
    C(INT, DIAINIVSFUC, "BDDIAINIVSFUC")                                                                               \
    C(INT, DIAFIMVSFUC, "BDDIAFIMVSFUC")                                                                               \
    C(INT, CODCTP, "BDCODCTP")                                                                                         \
    C(INT, CODCIT, "BDCODCIT")                                                                                         \
    C(INT, CODVERESP, "BDCODVERESP")

class TVEspFuc : public TDAOFactory {
    FOLHA_TABELA(TVEspFuc, TVESPFUC_COLUNAS)
};

// The record has to be declared before this line because it is a template argument of the base.
// The manager's own name appears both there and in FOLHA_MGR, and the two must agree.
class TVEspFucMGR : public tabela::TMgr<TVEspFucMGR, TVEspFuc> {
    FOLHA_MGR(TVEspFucMGR, "QRHF_FUNCOES_TVSFUC_ESP", "tbTVSFuc_Esp", tabela::Folha)
};

} // namespace folha
