#pragma once
// Percentages of the unions (QRH_BASE_TSINDTRAB_PERC): per union, each percentage under a code and
// a short name, from a reference month on. The table class and its manager.
#include "foundation/uTabelaFolha.h"

namespace folha {

class TQRH_BASE_TSINDTRAB_PERC : public TDAOFactory {
public:
    using TDAOFactory::TDAOFactory;
    std::string ClassName() const override { return "TQRH_BASE_TSINDTRAB_PERC"; }
    FOLHA_COL_INT(CODSINTRAB, "BDCODSINTRAB")
    FOLHA_COL_INT(CODSIN_P, "BDCODSIN_P")
    FOLHA_COL_INT(REFSIN_P, "BDREFSIN_P")
    FOLHA_COL_STR(APESIN_P, "BDAPESIN_P")
    FOLHA_COL_MONEY(VALSIN_P, "BDVALSIN_P")
};

class TQRH_BASE_TSINDTRAB_PERCMGR : public TQRH_BASE_TSINDTRAB_PERC {
public:
    using TQRH_BASE_TSINDTRAB_PERC::TQRH_BASE_TSINDTRAB_PERC;
    std::string ClassName() const override { return "TQRH_BASE_TSINDTRAB_PERCMGR"; }

    static TQRH_BASE_TSINDTRAB_PERCMGR *CreateMgr(TComponent *prOwner, bool prCad = false);
    bool Inicializa() override;

    //! The percentages in force in reference prRef of the unions of the condition (an SQL text on
    //! BDCODSINTRAB, empty for every union): per union and code, the row of the latest month not after
    //! the reference. Ordered by union and code, so that a key search on BDCODSINTRAB finds a union's
    //! rows together.
    void Select_Calculo(const std::string &prSind, int prRef);
};

} // namespace folha
