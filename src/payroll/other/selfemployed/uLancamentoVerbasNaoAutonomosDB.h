#pragma once
// A row of the pay items excluded for a self-employed third party (QRHF_BASE_TVNTER): the item, its validity
// window and the condition under which the calculation leaves it out.
#include "platform/jovcomp/uTabela.h"

namespace folha {

#define TLANCAMENTOVERBASNAOAUTONOMOS_COLUNAS(C)                                                                       \
    C(INT, CHAVE, "BDCHAVE")                                                                                           \
    C(INT, CODTER, "BDCODTER")                                                                                         \
    C(INT, CODVER, "BDCODVER")                                                                                         \
    C(INT, ANOINI, "BDANOINI")                                                                                         \
    C(INT, MESINI, "BDMESINI")                                                                                         \
    C(INT, DIAINI, "BDDIAINI")                                                                                         \
    C(INT, ANOFIM, "BDANOFIM")                                                                                         \
    C(INT, MESFIM, "BDMESFIM")                                                                                         \
    C(INT, DIAFIM, "BDDIAFIM")                                                                                         \
    C(STR, DESCCONDTER, "BDDESCCONDTER", 500)

class TLancamentoVerbasNaoAutonomos : public TDAOFactory {
    FOLHA_TABELA(TLancamentoVerbasNaoAutonomos, TLANCAMENTOVERBASNAOAUTONOMOS_COLUNAS)
};

} // namespace folha
