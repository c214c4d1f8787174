#pragma once
// Pay items prepared for a month per employee and cost-centre or service-taker allocation
// (QRHF_EMP_TVERBAPREPFN): the normal payroll adds them to the employee's items, the averages and
// the cost-sharing split read them. Its manager, TVerbasPrepFNMGR, lives with the averages.
#include "platform/jovcomp/uTabela.h"

namespace folha {

#define TVERBASPREPFN_COLUNAS(C)                                                                                       \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODTIPO, "BDCODTIPO")                                                                                       \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(INT, ORDEM, "BDORDEM")                                                                                           \
    C(INT, CODVER, "BDCODVER")                                                                                         \
    C(INT, REFERENCIA, "BDREFERENCIA")                                                                                 \
    C(MONEY, REFVPFN, "BDREFVPFN")                                                                                     \
    C(MONEY, REFAUXVPFN, "BDREFAUXVPFN")                                                                               \
    C(MONEY, VALVPFN, "BDVALVPFN")                                                                                     \
    C(BOOL, IGNREFAVPFN, "BDIGNREFAVPFN")                                                                              \
    C(BOOL, IGNREFVPFN, "BDIGNREFVPFN")                                                                                \
    C(BOOL, IGNVALVPFN, "BDIGNVALVPFN")

class TVerbasPrepFN : public TDAOFactory {
    FOLHA_TABELA(TVerbasPrepFN, TVERBASPREPFN_COLUNAS)
};

} // namespace folha
