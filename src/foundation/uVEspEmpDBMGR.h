/*
 * Maps one table to a record class and gives it a manager; the column list is the single source
 * for the record's members and their database names.
 */
#pragma once
// Special pay items of the company level (QRHF_EMP_TVSEMP_ESP): with an included pay item, in one calculation
// type (BDCODCTP), the special pay item BDCODVERESP. The manager only opens the table.
#include "platform/jovcomp/uTabela.h"

namespace folha {

// BDCODEMP is the only column that places the row at its level; no employee, function or
// cost-centre code narrows it further. The text in quotes has to match the database column, while
// the bare name beside it is the one C++ code uses, so the two can be changed separately.
#define TVESPEMP_COLUNAS(C)                                                                                            \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODVER, "BDCODVER")                                                                                         \
    C(INT, ANOINIVSEMP, "BDANOINIVSEMP")                                                                               \
    C(INT, MESINIVSEMP, "BDMESINIVSEMP")                                                                               \
    C(INT, ANOFIMVSEMP, "BDANOFIMVSEMP")                                                                               \
    C(INT, MESFIMVSEMP, "BDMESFIMVSEMP")                                                                               \
    C(INT, DIAINIVSEMP, "BDDIAINIVSEMP")                                                                               \
    C(INT, DIAFIMVSEMP, "BDDIAFIMVSEMP")                                                                               \
    C(INT, CODCTP, "BDCODCTP")                                                                                         \
    C(INT, CODCIT, "BDCODCIT")                                                                                         \
    C(INT, CODVERESP, "BDCODVERESP")

class TVEspEmp : public TDAOFactory {
    FOLHA_TABELA(TVEspEmp, TVESPEMP_COLUNAS)
};

// The record class is named twice, as a template argument and through the table it describes, so a
// manager copied for another table needs its own class name, record and table name changed
// together.
class TVEspEmpMGR : public tabela::TMgr<TVEspEmpMGR, TVEspEmp> {
    FOLHA_MGR(TVEspEmpMGR, "QRHF_EMP_TVSEMP_ESP", "tbTVSEmp_Esp", tabela::Folha)
};

} // namespace folha
