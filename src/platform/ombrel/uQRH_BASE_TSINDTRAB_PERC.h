#pragma once
// Percentages of the unions (QRH_BASE_TSINDTRAB_PERC): per union, each percentage under a code and
// a short name, from a reference month on. The table class and its manager.
#include "platform/jovcomp/uTabela.h"

namespace folha {

#define TQRH_BASE_TSINDTRAB_PERC_COLUNAS(C)                                                                            \
    C(INT, CODSINTRAB, "BDCODSINTRAB")                                                                                 \
    C(INT, CODSIN_P, "BDCODSIN_P")                                                                                     \
    C(INT, REFSIN_P, "BDREFSIN_P")                                                                                     \
    C(STR, APESIN_P, "BDAPESIN_P", 20)                                                                                 \
    C(MONEY, VALSIN_P, "BDVALSIN_P")

class TQRH_BASE_TSINDTRAB_PERC : public TDAOFactory {
    FOLHA_TABELA(TQRH_BASE_TSINDTRAB_PERC, TQRH_BASE_TSINDTRAB_PERC_COLUNAS)
};

class TQRH_BASE_TSINDTRAB_PERCMGR : public tabela::TMgr<TQRH_BASE_TSINDTRAB_PERCMGR, TQRH_BASE_TSINDTRAB_PERC> {
    FOLHA_MGR(TQRH_BASE_TSINDTRAB_PERCMGR, "QRH_BASE_TSINDTRAB_PERC", "tbSindTrabPerc", tabela::RH)

public:
    //! The percentages in force in reference prRef of the unions of the condition (an SQL text on
    //! BDCODSINTRAB, empty for every union): per union and code, the row of the latest month not after
    //! the reference. Ordered by union and code, so that a key search on BDCODSINTRAB finds a union's
    //! rows together.
    void Select_Calculo(const std::string &prSind, int prRef);
};

} // namespace folha
