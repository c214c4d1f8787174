#pragma once
// The union's reference data (QRH_BASE_TSINDTREF): from the month BDREFST on, its base date, the days
// of stability before it, its salary floor, guaranteed minimum salary and base of the additionals
// and its night percentage, and the one-third percentage of vacation pay its agreement grants. The table class and its
// manager.
#include "platform/jovcomp/uTabela.h"

namespace folha {

#define TSINDTRAB_COLUNAS(C)                                                                                           \
    C(INT, CODSINTRAB, "BDCODSINTRAB")                                                                                 \
    C(INT, REFST, "BDREFST")                                                                                           \
    C(INT, DATBASEST, "BDDATBASEST")                                                                                   \
    C(INT, ESTABST, "BDESTABST")                                                                                       \
    C(MONEY, PISOSALST, "BDPISOSALST")                                                                                 \
    C(MONEY, SALMINGARST, "BDSALMINGARST")                                                                             \
    C(MONEY, BASEADICST, "BDBASEADICST")                                                                               \
    C(MONEY, PERADICNOTST, "BDPERADICNOTST")                                                                           \
    C(MONEY, PERABFERST, "BDPERABFERST")

class TSindTrab : public TDAOFactory {
    FOLHA_TABELA(TSindTrab, TSINDTRAB_COLUNAS)

public:
    //! Name of the months a vacation average is taken over (an averages-plan item's BDMEDFERIMS).
    static std::string getDescMedFer(int prTipo);
};

class TSindTrabMGR : public tabela::TMgr<TSindTrabMGR, TSindTrab> {
    FOLHA_MGR(TSindTrabMGR, "QRH_BASE_TSINDTREF", "tbSindTrab", tabela::RH)
    FOLHA_GRAVACAO(SindTrab)

public:
    //! The union's row in force at the reference (its latest BDREFST on or before it; none before the
    //! union's first reference).
    void SelectReferencia(int prCodSinTrab, int prRef);
    //! The employee's union in the month prRef with its row in force: BDCODSINTRAB (0 without a union),
    //! BDDESCSINTRAB, BDCODPMS (null without an averages plan), BDMESCSST, BDESTABST, BDDATBASEST,
    //! BDINIHORANOTST, BDFIMHORANOTST. True with the employee found.
    bool SelectCalculoIndividual(int prCodEmp, int prCodCol, int prRef);
    //! Reference month from which the values of the current row apply (0 without a row).
    int GetRefST() { return IsEmpty() ? 0 : GetREFST(); }
    Currency GetBaseAdicST() { return IsEmpty() ? Currency() : GetBASEADICST(); }
    Currency GetPisoSal() { return IsEmpty() ? Currency() : GetPISOSALST(); }
    Currency GetSalMinGar() { return IsEmpty() ? Currency() : GetSALMINGARST(); }
    Currency GetPerAdicNotST() { return IsEmpty() ? Currency() : GetPERADICNOTST(); }
    //! The agreement's one-third percentage of vacation pay (0 when the union keeps the constitutional third).
    Currency GetPerAbFerST() { return IsEmpty() ? Currency() : GetPERABFERST(); }
    //! The base date as DDMM: its last two digits are the month.
    int GetDatBaseST() { return IsEmpty() ? 0 : GetDATBASEST(); }
};

} // namespace folha
