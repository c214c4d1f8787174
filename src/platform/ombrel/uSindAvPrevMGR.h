#pragma once
// The unions' notice rules (QRH_BASE_TSINDAVPREV): per union, in order, a condition (a formula of the
// interpreter) and the notice days the union's agreement gives when it holds.
#include "platform/jovcomp/uTabela.h"

namespace folha {

#define TSINDAVPREV_COLUNAS(C)                                                                                         \
    C(INT, CODSINTRAB, "BDCODSINTRAB")                                                                                 \
    C(INT, ORDEM, "BDORDEM")                                                                                           \
    C(STR, CONDSAV, "BDCONDSAV", 1000)                                                                                 \
    C(INT, DIASAVPRESAV, "BDDIASAVPRESAV")

class TSindAvPrev : public TDAOFactory {
    FOLHA_TABELA(TSindAvPrev, TSINDAVPREV_COLUNAS)
};

class TSindAvPrevMGR : public tabela::TMgr<TSindAvPrevMGR, TSindAvPrev> {
    FOLHA_MGR(TSindAvPrevMGR, "QRH_BASE_TSINDAVPREV", "tbSindAvPrev", tabela::RH)

public:
    //! The rules of the unions of the condition (an SQL text on BDCODSINTRAB, empty for every union),
    //! ordered by union and order, so that a key search on BDCODSINTRAB finds a union's rules together.
    void Select_Calc(const std::string &prFiltro);
};

} // namespace folha
