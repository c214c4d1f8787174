#pragma once
// The job-function change staging rows' columns. The table has a few more, read by name
// (the review's flag BDINCONSISTENTE among them).
#include "import/webhr/records/uTemporarioZubraDBMGR.h"
#include "platform/jovcomp/uTabela.h"

namespace folha {

#define ZUBRA_ALTERACAO_FUNCAO_COLUNAS(C)                                                                              \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(DATE, DATACOL, "BDDATACOL")                                                                                      \
    C(INT, CODMAS, "BDCODMAS")                                                                                         \
    C(INT, CODPLAFUC, "BDCODPLAFUC")                                                                                   \
    C(INT, CODTFUC, "BDCODTFUC")                                                                                       \
    C(INT, CODARQ, "BDCODARQ")                                                                                         \
    C(INT, CODREG, "BDCODREG")

class TQRHF_EMP_ZUBRA_ALTERACAO_FUNCAO : public TTemporarioZubraMGR {
    FOLHA_TABELA_DE(TQRHF_EMP_ZUBRA_ALTERACAO_FUNCAO, TTemporarioZubraMGR, ZUBRA_ALTERACAO_FUNCAO_COLUNAS)
};

} // namespace folha
