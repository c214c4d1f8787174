#pragma once
// Stability rules of a union (QRH_BASE_TPREPESTAB): after a situation, after a workplace-safety
// committee mandate or after vacation, the days an employee cannot be dismissed. The table class and
// its manager.
#include "platform/jovcomp/uTabela.h"

namespace folha {

#define TPREPESTAB_COLUNAS(C)                                                                                          \
    C(INT, CODSINTRAB, "BDCODSINTRAB")                                                                                 \
    C(INT, CODETB, "BDCODETB")                                                                                         \
    C(INT, TIPOETB, "BDTIPOETB")                                                                                       \
    C(INT, DIASETB, "BDDIASETB")                                                                                       \
    C(INT, GRUPOSITETB, "BDGRUPOSITETB")                                                                               \
    C(BOOL, DIASFERETB, "BDDIASFERETB")

class TPrepEstab : public TDAOFactory {
    FOLHA_TABELA(TPrepEstab, TPREPESTAB_COLUNAS)
};

class TPrepEstabMGR : public tabela::TMgr<TPrepEstabMGR, TPrepEstab> {
    FOLHA_MGR(TPrepEstabMGR, "QRH_BASE_TPREPESTAB", "tbPrepEstab", tabela::RH)
    FOLHA_GRAVACAO(PrepEstab)

public:
    //! The rules of one union, in rule order.
    void SelectSindicato(int prCodSinTrab);
};

} // namespace folha
