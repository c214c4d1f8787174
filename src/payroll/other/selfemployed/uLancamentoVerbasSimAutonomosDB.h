#pragma once
// A row of the pay items included for a self-employed third party (QRHF_BASE_TVSTER): the item, its validity
// window and the formulas the calculation evaluates for it.
#include "platform/jovcomp/uTabela.h"

namespace folha {

#define TLANCAMENTOVERBASSIMAUTONOMOS_COLUNAS(C)                                                                       \
    C(INT, CHAVE, "BDCHAVE")                                                                                           \
    C(INT, CODTER, "BDCODTER")                                                                                         \
    C(INT, CODVER, "BDCODVER")                                                                                         \
    C(INT, ANOINI, "BDANOINI")                                                                                         \
    C(INT, MESINI, "BDMESINI")                                                                                         \
    C(INT, DIAINI, "BDDIAINI")                                                                                         \
    C(INT, ANOFIM, "BDANOFIM")                                                                                         \
    C(INT, MESFIM, "BDMESFIM")                                                                                         \
    C(INT, DIAFIM, "BDDIAFIM")                                                                                         \
    C(STR, FORMULAREFAUXILIAR, "BDFORMULAREFAUXILIAR", 500)                                                            \
    C(STR, FORMULAREFERENCIA, "BDFORMULAREFERENCIA", 500)                                                              \
    C(STR, FORMULAVALOR, "BDFORMULAVALOR", 500)

class TLancamentoVerbasSimAutonomos : public TDAOFactory {
    FOLHA_TABELA(TLancamentoVerbasSimAutonomos, TLANCAMENTOVERBASSIMAUTONOMOS_COLUNAS)
};

} // namespace folha
