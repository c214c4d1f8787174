#pragma once
// The termination preview of an employee whose payroll is split among service takers: one header per
// share (QRHF_EMP_TFOLTOM_PREV_RESC, keyed by company, employee and the share's order) and its pay items
// with a value (QRHF_EMP_TVERBAFT_PREV_RESC), in place of the per-employee preview. The recording
// manager lives in the preview's taker split; each batch is written as one script.
#include "platform/jovcomp/uTabela.h"

#include <string>

namespace folha {

class TCalculo;
struct TParCalculoPrevia;
struct TResultadoFolhaNormal;

#define TFOLHATOMADO_PREV_RESC_COLUNAS(C)                                                                              \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(INT, ORDEM, "BDORDEM")                                                                                           \
    C(DATE, DATABAIXAFTPR, "BDDATABAIXAFTPR")                                                                          \
    C(BOOL, FOLHAAUTOMATICA, "BDFOLHAAUTOMATICA")                                                                      \
    C(MONEY, BFGTSFTPR, "BDBFGTSFTPR")                                                                                 \
    C(MONEY, FGTSFTPR, "BDFGTSFTPR")                                                                                   \
    C(MONEY, FGTSCSFTPR, "BDFGTSCSFTPR")                                                                               \
    C(MONEY, BFGTS13FTPR, "BDBFGTS13FTPR")                                                                             \
    C(MONEY, FGTS13FTPR, "BDFGTS13FTPR")                                                                               \
    C(MONEY, FGTS13CSFTPR, "BDFGTS13CSFTPR")                                                                           \
    C(MONEY, MAIORREMFTPR, "BDMAIORREMFTPR")                                                                           \
    C(MONEY, BINSSFTPR, "BDBINSSFTPR")                                                                                 \
    C(MONEY, ALIQINSSFTPR, "BDALIQINSSFTPR")                                                                           \
    C(MONEY, INSSFTPR, "BDINSSFTPR")                                                                                   \
    C(MONEY, BIRRFFEFTPR, "BDBIRRFFEFTPR")                                                                             \
    C(MONEY, BIRRFFTPR, "BDBIRRFFTPR")                                                                                 \
    C(MONEY, ALIQIRRFFTPR, "BDALIQIRRFFTPR")                                                                           \
    C(MONEY, IRRFFEFTPR, "BDIRRFFEFTPR")                                                                               \
    C(MONEY, IRRFFTPR, "BDIRRFFTPR")                                                                                   \
    C(MONEY, BINSS13APFTPR, "BDBINSS13APFTPR")                                                                         \
    C(MONEY, BINSS13FTPR, "BDBINSS13FTPR")                                                                             \
    C(MONEY, BINSSAPFTPR, "BDBINSSAPFTPR")                                                                             \
    C(MONEY, ALIQINSS13FTPR, "BDALIQINSS13FTPR")                                                                       \
    C(MONEY, INSS13APFTPR, "BDINSS13APFTPR")                                                                           \
    C(MONEY, INSS13FTPR, "BDINSS13FTPR")                                                                               \
    C(MONEY, INSSAPFTPR, "BDINSSAPFTPR")                                                                               \
    C(MONEY, BIRRF13FTPR, "BDBIRRF13FTPR")                                                                             \
    C(MONEY, ALIQIRRF13FTPR, "BDALIQIRRF13FTPR")                                                                       \
    C(MONEY, IRRF13FTPR, "BDIRRF13FTPR")                                                                               \
    C(MONEY, BSALFAMFTPR, "BDBSALFAMFTPR")                                                                             \
    C(MONEY, SALFAMFTPR, "BDSALFAMFTPR")                                                                               \
    C(MONEY, BRAISFTPR, "BDBRAISFTPR")                                                                                 \
    C(MONEY, SALBASEFTPR, "BDSALBASEFTPR")                                                                             \
    C(MONEY, DEPFTPR, "BDDEPFTPR")                                                                                     \
    C(MONEY, BASEPISFTPR, "BDBASEPISFTPR")                                                                             \
    C(MONEY, BSALMATEMPFTPR, "BDBSALMATEMPFTPR")                                                                       \
    C(MONEY, SALMATEMPFTPR, "BDSALMATEMPFTPR")                                                                         \
    C(MONEY, VALORINSS13MVNOVO, "BDVALORINSS13MVNOVO")                                                                 \
    C(MONEY, VALORINSSNMVNOVO, "BDVALORINSSNMVNOVO")                                                                   \
    C(MONEY, BRATAPOFTPR, "BDBRATAPOFTPR")                                                                             \
    C(MONEY, RATAPOFTPR, "BDRATAPOFTPR")                                                                               \
    C(MONEY, BINSSFEFOLFTPR, "BDBINSSFEFOLFTPR")                                                                       \
    C(MONEY, INSSFEFOLFTPR, "BDINSSFEFOLFTPR")                                                                         \
    C(MONEY, ALIQINSSFEFOLFTPR, "BDALIQINSSFEFOLFTPR")                                                                 \
    C(MONEY, CREDITOFTPR, "BDCREDITOFTPR")                                                                             \
    C(MONEY, DEBITOFTPR, "BDDEBITOFTPR")                                                                               \
    C(MONEY, BFGTSFEFTPR, "BDBFGTSFEFTPR")                                                                             \
    C(MONEY, FGTSFEFTPR, "BDFGTSFEFTPR")                                                                               \
    C(MONEY, BRATAPOFEFTPR, "BDBRATAPOFEFTPR")                                                                         \
    C(MONEY, BRATAPO13FTPR, "BDBRATAPO13FTPR")                                                                         \
    C(MONEY, BASEPISFEFTPR, "BDBASEPISFEFTPR")                                                                         \
    C(MONEY, BASEINSS13MVNOVO, "BDBASEINSS13MVNOVO")                                                                   \
    C(MONEY, BASEINSSNMVNOVO, "BDBASEINSSNMVNOVO")                                                                     \
    C(MONEY, BASEPIS13FTPR, "BDBASEPIS13FTPR")                                                                         \
    C(MONEY, LIQUIDOFTPR, "BDLIQUIDOFTPR")

class TFolhaTomado_Prev_Resc : public TDAOFactory {
    FOLHA_TABELA(TFolhaTomado_Prev_Resc, TFOLHATOMADO_PREV_RESC_COLUNAS)
};

#define TVERBAFT_PREV_RESC_COLUNAS(C)                                                                                  \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(INT, ORDEM, "BDORDEM")                                                                                           \
    C(INT, CODVER, "BDCODVER")                                                                                         \
    C(REAL, REFVFTPR, "BDREFVFTPR")                                                                                    \
    C(REAL, REFAUXVFTPR, "BDREFAUXVFTPR")                                                                              \
    C(REAL, VALVFTPR, "BDVALVFTPR")                                                                                    \
    C(BOOL, IGNREFAVFTPR, "BDIGNREFAVFTPR")                                                                            \
    C(BOOL, IGNREFVFTPR, "BDIGNREFVFTPR")                                                                              \
    C(BOOL, IGNVALVFTPR, "BDIGNVALVFTPR")                                                                              \
    C(BOOL, ALTINT, "BDALTINT")                                                                                        \
    C(STR, COMPESP, "BDCOMPESP", 500)                                                                                  \
    C(STR, FORMREF, "BDFORMREF", 500)                                                                                  \
    C(STR, FORMREFAUX, "BDFORMREFAUX", 500)                                                                            \
    C(STR, FORMVAL, "BDFORMVAL", 500)

class TVerbaFT_Prev_Resc : public TDAOFactory {
    FOLHA_TABELA(TVerbaFT_Prev_Resc, TVERBAFT_PREV_RESC_COLUNAS)
};

class TVerbaFT_Prev_RescMGR : public tabela::TMgr<TVerbaFT_Prev_RescMGR, TVerbaFT_Prev_Resc> {
    FOLHA_MGR(TVerbaFT_Prev_RescMGR, "QRHF_EMP_TVERBAFT_PREV_RESC", "tbVerbaFT_PR", tabela::FolhaEmpresa)

public:
    //! Opens the empty write set.
    void PrepareGravacao();
    //! Commits or drops the posted item rows (only while the state byte is below 2).
    void CommitVerbaTomador();
    void RollbackVerbaTomador();
};

class TFolhaTomado_Prev_RescMGR : public tabela::TMgr<TFolhaTomado_Prev_RescMGR, TFolhaTomado_Prev_Resc> {
    FOLHA_MGR(TFolhaTomado_Prev_RescMGR, "QRHF_EMP_TFOLTOM_PREV_RESC", "tbFolhaFT_PR", tabela::FolhaEmpresa)

public:
    ~TFolhaTomado_Prev_RescMGR() override;
    //! The read manager (prCad: of the editing data module).
    static TFolhaTomado_Prev_RescMGR *CreateMgr(TComponent *prOwner, bool prCad = false);
    //! The recording manager, with its item recorder and statement queue.
    static TFolhaTomado_Prev_RescMGR *CreateGravacaoMgr(TComponent *prOwner);
    bool Inicializa() override;

    //! Empties the queue and opens empty write sets (header and items).
    void PrepareGravacao();
    //! Posts one share: prCalculo is the share's calculation with its results prResultado, prOrdem the
    //! order of its time row, prAgrupado the employee's own calculation (company, employee, termination)
    //! with its results prResultadoAgrupado (salary base and the gross income tax, the same on every
    //! share). Queues the request flag and appends the header and the items with a value.
    void PostTomador(TCalculo *prCalculo, const TResultadoFolhaNormal &prResultado, int prOrdem, TCalculo *prAgrupado,
                     const TResultadoFolhaNormal &prResultadoAgrupado);
    //! Writes the batch (queued statements, headers, items) in one transaction, or drops it.
    void CommitTomador();
    void RollbackTomador();
    //! Deletes the preview requests matching the conditions and the filter, then every share header left
    //! without a request. prRef is the notice date as YYYYMMDD (its month then bounds the union, class and
    //! job-function conditions) or, with six digits, only that month; 0 adds no date. prOrdem, prSind,
    //! prClasse and prFuncao are not read.
    void ProcessoExclusao(const std::string &prEmp, const std::string &prCol, int prRef, int prOrdem,
                          const std::string &prSind, const std::string &prClasse, const std::string &prFuncao,
                          const TParCalculoPrevia &prFiltroCalc);

    TVerbaFT_Prev_RescMGR *FVerbasGravacao = nullptr; //!< the item recorder (recording manager only)
    TListaScript FListaExclusao;                      //!< statements run before the rows of the next commit
};

} // namespace folha
