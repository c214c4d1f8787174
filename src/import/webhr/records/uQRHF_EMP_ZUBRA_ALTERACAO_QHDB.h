#pragma once
// The work-schedule change staging rows' columns. The table has a few more, read by name
// (the review's flag BDINCONSISTENTE among them).
#include "import/webhr/records/uTemporarioZubraDBMGR.h"
#include "platform/jovcomp/uTabela.h"

namespace folha {

#define ZUBRA_ALTERACAO_QH_COLUNAS(C)                                                                                  \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(DATE, DATACOL, "BDDATACOL")                                                                                      \
    C(INT, INDHORARIONOT, "BDINDHORARIONOT")                                                                           \
    C(INT, REGJORTRAB, "BDREGJORTRAB")                                                                                 \
    C(INT, TIPOESCALA, "BDTIPOESCALA")                                                                                 \
    C(INT, TIPOJORNADA, "BDTIPOJORNADA")                                                                               \
    C(INT, CODMAS, "BDCODMAS")                                                                                         \
    C(INT, CODPQUA, "BDCODPQUA")                                                                                       \
    C(INT, CODQH, "BDCODQH")                                                                                           \
    C(INT, CODARQ, "BDCODARQ")                                                                                         \
    C(INT, CODREG, "BDCODREG")

class TQRHF_EMP_ZUBRA_ALTERACAO_QH : public TTemporarioZubraMGR {
    FOLHA_TABELA_DE(TQRHF_EMP_ZUBRA_ALTERACAO_QH, TTemporarioZubraMGR, ZUBRA_ALTERACAO_QH_COLUNAS)
};

} // namespace folha
