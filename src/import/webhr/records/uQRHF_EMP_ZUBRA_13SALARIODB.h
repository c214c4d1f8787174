#pragma once
// The 13th-salary and advance staging rows' columns (BDTIPO 1: 13th salary, 0: advance). The table has a few more, read
// by name (the review's flag BDINCONSISTENTE among them).
#include "import/webhr/records/uTemporarioZubraDBMGR.h"
#include "platform/jovcomp/uTabela.h"

namespace folha {

#define ZUBRA_13SALARIO_COLUNAS(C)                                                                                     \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(INT, TIPO, "BDTIPO")                                                                                             \
    C(INT, REF13, "BDREF13")                                                                                           \
    C(INT, PROPORC13, "BDPROPORC13")                                                                                   \
    C(MONEY, PERCENTUAL, "BDPERCENTUAL")

class TQRHF_EMP_ZUBRA_13SALARIO : public TTemporarioZubraMGR {
    FOLHA_TABELA_DE(TQRHF_EMP_ZUBRA_13SALARIO, TTemporarioZubraMGR, ZUBRA_13SALARIO_COLUNAS)
};

} // namespace folha
