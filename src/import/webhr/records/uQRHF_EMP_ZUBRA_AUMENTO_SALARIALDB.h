#pragma once
// The salary-raise staging rows' columns. The table has a few more, read by name
// (the review's flag BDINCONSISTENTE among them).
#include "import/webhr/records/uTemporarioZubraDBMGR.h"
#include "platform/jovcomp/uTabela.h"

namespace folha {

#define ZUBRA_AUMENTO_SALARIAL_COLUNAS(C)                                                                              \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(DATE, DATAAUM, "BDDATAAUM")                                                                                      \
    C(MONEY, PERCENTUAL, "BDPERCENTUAL")                                                                               \
    C(MONEY, VALOR, "BDVALOR")                                                                                         \
    C(INT, TIPO, "BDTIPO")                                                                                             \
    C(STR, MOTIVO, "BDMOTIVO", 50)                                                                                     \
    C(INT, FUNCAOID, "BDFUNCAOID")

class TQRHF_EMP_ZUBRA_AUMENTO_SALARIAL : public TTemporarioZubraMGR {
    FOLHA_TABELA_DE(TQRHF_EMP_ZUBRA_AUMENTO_SALARIAL, TTemporarioZubraMGR, ZUBRA_AUMENTO_SALARIAL_COLUNAS)
};

} // namespace folha
