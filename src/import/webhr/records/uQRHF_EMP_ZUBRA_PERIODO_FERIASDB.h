#pragma once
// The vacation staging rows' columns that the host's vacation calculation reads. The table has a few more, read by name
// (the review's flag BDINCONSISTENTE among them).
#include "import/webhr/records/uTemporarioZubraDBMGR.h"
#include "platform/jovcomp/uTabela.h"

namespace folha {

#define ZUBRA_PERIODO_FERIAS_COLUNAS(C)                                                                                \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODARQ, "BDCODARQ")                                                                                         \
    C(INT, CODREG, "BDCODREG")                                                                                         \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(DATE, DATAINIPERGOZOFE, "BDDATAINIPERGOZOFE")                                                                    \
    C(DATE, DATAFIMPERGOZOFE, "BDDATAFIMPERGOZOFE")                                                                    \
    C(INT, QDEDIASABONO, "BDQDEDIASABONO")                                                                             \
    C(INT, REFABONO, "BDREFABONO")

class TQRHF_EMP_ZUBRA_PERIODO_FERIAS : public TTemporarioZubraMGR {
    FOLHA_TABELA_DE(TQRHF_EMP_ZUBRA_PERIODO_FERIAS, TTemporarioZubraMGR, ZUBRA_PERIODO_FERIAS_COLUNAS)
};

} // namespace folha
