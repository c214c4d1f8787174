/*
 * Sets up typed access to one table: the column list defines the record, and the manager pairs
 * that record with the table's name.
 */
#pragma once
// Special pay items of the union level (QRHF_BASE_TVSSIND_ESP): with an included pay item, in one calculation
// type (BDCODCTP), the special pay item BDCODVERESP. The manager only opens the table.
#include "platform/jovcomp/uTabela.h"

namespace folha {

// BDCODSINTRAB places the row at its level. All columns are INT, so the ends of the period are
// held as separate whole numbers instead of dates; comparing two periods means comparing ANO
// first, then MES, then DIA, as 2024, 1, 5 comes after 2023, 12, 31.
#define TVESPSIND_COLUNAS(C)                                                                                           \
    C(INT, CODVER, "BDCODVER")                                                                                         \
    C(INT, CODSINTRAB, "BDCODSINTRAB")                                                                                 \
    C(INT, ANOINIVSSIND, "BDANOINIVSSIND")                                                                             \
    C(INT, MESINIVSSIND, "BDMESINIVSSIND")                                                                             \
    C(INT, ANOFIMVSSIND, "BDANOFIMVSSIND")                                                                             \
    C(INT, MESFIMVSSIND, "BDMESFIMVSSIND")                                                                             \
    C(INT, DIAINIVSSIND, "BDDIAINIVSSIND")                                                                             \
    C(INT, DIAFIMVSSIND, "BDDIAFIMVSSIND")                                                                             \
    C(INT, CODCTP, "BDCODCTP")                                                                                         \
    C(INT, CODCIT, "BDCODCIT")                                                                                         \
    C(INT, CODVERESP, "BDCODVERESP")

class TVEspSind : public TDAOFactory {
    FOLHA_TABELA(TVEspSind, TVESPSIND_COLUNAS)
};

// FOLHA_MGR receives the table name and a second text name as separate arguments, so renaming the
// table does not by itself change the other one.
class TVEspSindMGR : public tabela::TMgr<TVEspSindMGR, TVEspSind> {
    FOLHA_MGR(TVEspSindMGR, "QRHF_BASE_TVSSIND_ESP", "tbTVSSind_Esp", tabela::Folha)
};

} // namespace folha
