#pragma once
// The termination preview stored per employee: one header (QRHF_EMP_TFOLHANORMAL_PREV_RESC) and one
// row per pay item with a value (QRHF_EMP_TVERBAFN_PREV_RESC), kept apart from the real payroll. An
// employee has at most one stored preview; the key is company and employee, with no month of its own
// (the month is the preview request's). The recording manager posts employees into write sets and
// commits a batch as one script; the read manager serves the selects of the preview screens.
#include "platform/jovcomp/uTabela.h"
#include "platform/ombrel/uRHTypes.h"

#include <string>

namespace folha {

class TCalculo;
struct TParCalculoPrevia;
struct TResultadoFolhaNormal;

#define TFOLHANORMAL_PREV_RESC_COLUNAS(C)                                                                              \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(DATE, DATABAIXAFNPR, "BDDATABAIXAFNPR")                                                                          \
    C(BOOL, FOLHAAUTOMATICA, "BDFOLHAAUTOMATICA")                                                                      \
    C(MONEY, BFGTSFNPR, "BDBFGTSFNPR")                                                                                 \
    C(MONEY, FGTSFNPR, "BDFGTSFNPR")                                                                                   \
    C(MONEY, FGTSCSFNPR, "BDFGTSCSFNPR")                                                                               \
    C(MONEY, BFGTS13FNPR, "BDBFGTS13FNPR")                                                                             \
    C(MONEY, FGTS13FNPR, "BDFGTS13FNPR")                                                                               \
    C(MONEY, FGTS13CSFNPR, "BDFGTS13CSFNPR")                                                                           \
    C(MONEY, MAIORREMFNPR, "BDMAIORREMFNPR")                                                                           \
    C(MONEY, BINSSFNPR, "BDBINSSFNPR")                                                                                 \
    C(MONEY, ALIQINSSFNPR, "BDALIQINSSFNPR")                                                                           \
    C(MONEY, INSSFNPR, "BDINSSFNPR")                                                                                   \
    C(MONEY, BIRRFFEFNPR, "BDBIRRFFEFNPR")                                                                             \
    C(MONEY, BIRRFFNPR, "BDBIRRFFNPR")                                                                                 \
    C(MONEY, ALIQIRRFFNPR, "BDALIQIRRFFNPR")                                                                           \
    C(MONEY, IRRFFEFNPR, "BDIRRFFEFNPR")                                                                               \
    C(MONEY, IRRFFNPR, "BDIRRFFNPR")                                                                                   \
    C(MONEY, BINSS13APFNPR, "BDBINSS13APFNPR")                                                                         \
    C(MONEY, BINSS13FNPR, "BDBINSS13FNPR")                                                                             \
    C(MONEY, BINSSAPFNPR, "BDBINSSAPFNPR")                                                                             \
    C(MONEY, ALIQINSS13FNPR, "BDALIQINSS13FNPR")                                                                       \
    C(MONEY, INSS13APFNPR, "BDINSS13APFNPR")                                                                           \
    C(MONEY, INSS13FNPR, "BDINSS13FNPR")                                                                               \
    C(MONEY, INSSAPFNPR, "BDINSSAPFNPR")                                                                               \
    C(MONEY, BIRRF13FNPR, "BDBIRRF13FNPR")                                                                             \
    C(MONEY, ALIQIRRF13FNPR, "BDALIQIRRF13FNPR")                                                                       \
    C(MONEY, IRRF13FNPR, "BDIRRF13FNPR")                                                                               \
    C(MONEY, BSALFAMFNPR, "BDBSALFAMFNPR")                                                                             \
    C(MONEY, SALFAMFNPR, "BDSALFAMFNPR")                                                                               \
    C(MONEY, BRAISFNPR, "BDBRAISFNPR")                                                                                 \
    C(MONEY, SALBASEFNPR, "BDSALBASEFNPR")                                                                             \
    C(MONEY, DEPFNPR, "BDDEPFNPR")                                                                                     \
    C(MONEY, BASEINSS13MVNOVO, "BDBASEINSS13MVNOVO")                                                                   \
    C(MONEY, BASEINSSNMVNOVO, "BDBASEINSSNMVNOVO")                                                                     \
    C(MONEY, BASEPISFNPR, "BDBASEPISFNPR")                                                                             \
    C(MONEY, BSALMATEMPFNPR, "BDBSALMATEMPFNPR")                                                                       \
    C(MONEY, SALMATEMPFNPR, "BDSALMATEMPFNPR")                                                                         \
    C(MONEY, VALORINSS13MVNOVO, "BDVALORINSS13MVNOVO")                                                                 \
    C(MONEY, VALORINSSNMVNOVO, "BDVALORINSSNMVNOVO")                                                                   \
    C(MONEY, BRATAPOFNPR, "BDBRATAPOFNPR")                                                                             \
    C(MONEY, BINSSFEFOLFNPR, "BDBINSSFEFOLFNPR")                                                                       \
    C(MONEY, INSSFEFOLFNPR, "BDINSSFEFOLFNPR")                                                                         \
    C(MONEY, ALIQINSSFEFOLFNPR, "BDALIQINSSFEFOLFNPR")

class TFOLHANORMAL_PREV_RESC : public TDAOFactory {
    FOLHA_TABELA(TFOLHANORMAL_PREV_RESC, TFOLHANORMAL_PREV_RESC_COLUNAS)
};

#define TVERBAFN_PREV_RESC_COLUNAS(C)                                                                                  \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(INT, CODVER, "BDCODVER")                                                                                         \
    C(REAL, REFVFNPR, "BDREFVFNPR")                                                                                    \
    C(REAL, REFAUXVFNPR, "BDREFAUXVFNPR")                                                                              \
    C(REAL, VALVFNPR, "BDVALVFNPR")                                                                                    \
    C(BOOL, IGNREFAVFNPR, "BDIGNREFAVFNPR")                                                                            \
    C(BOOL, IGNREFVFNPR, "BDIGNREFVFNPR")                                                                              \
    C(BOOL, IGNVALVFNPR, "BDIGNVALVFNPR")                                                                              \
    C(BOOL, ALTINT, "BDALTINT")                                                                                        \
    C(STR, COMPESP, "BDCOMPESP", 500)                                                                                  \
    C(STR, FORMREF, "BDFORMREF", 500)                                                                                  \
    C(STR, FORMREFAUX, "BDFORMREFAUX", 500)                                                                            \
    C(STR, FORMVAL, "BDFORMVAL", 500)

class TVERBAFN_PREV_RESC : public TDAOFactory {
    FOLHA_TABELA(TVERBAFN_PREV_RESC, TVERBAFN_PREV_RESC_COLUNAS)
};

class TVERBAFN_PREV_RESCMGR : public tabela::TMgr<TVERBAFN_PREV_RESCMGR, TVERBAFN_PREV_RESC> {
    FOLHA_MGR(TVERBAFN_PREV_RESCMGR, "QRHF_EMP_TVERBAFN_PREV_RESC", "tbVerbaFN_PREV_RESC", tabela::FolhaEmpresa)

public:
    //! Opens the empty write set.
    void PrepareGravacao();
    //! Commits or drops the posted item rows (only while the state byte is below 2).
    void CommitVerbaPR();
    void RollBackVerbaPR();
    //! Deletes at once every preview item of the employee.
    void Delete_ProcessoCalculo(int prEmp, int prCol);
    //! Opens the preview items of the company and employee conditions (prRef is not read).
    void Select_Calc(const std::string &prEmp, const std::string &prCol, int prRef);
    //! Report of the items of the stored previews of the month prRef (the requests' month), with the
    //! register's description, classification, order and kind; prTipoCodVer earnings or deductions only,
    //! the other kinds both.
    void Select_PreviaRescisao(const std::string &prEmp, const std::string &prCol, int prRef,
                               TVerbaProvDesc prTipoCodVer);
    //! The items of a stored preview with its header's bases, for the individual calculation screen (0: any).
    void Select_Verbas_CalcInd(int prEmp, int prCol, int prRef);
};

class TFOLHANORMAL_PREV_RESCMGR : public tabela::TMgr<TFOLHANORMAL_PREV_RESCMGR, TFOLHANORMAL_PREV_RESC> {
    FOLHA_MGR(TFOLHANORMAL_PREV_RESCMGR, "QRHF_EMP_TFOLHANORMAL_PREV_RESC", "tbFolhaNormal_Prev_Resc",
              tabela::FolhaEmpresa)

public:
    ~TFOLHANORMAL_PREV_RESCMGR() override;
    //! The read manager (prCad: of the editing data module).
    static TFOLHANORMAL_PREV_RESCMGR *CreateMgr(TComponent *prOwner, bool prCad = false);
    //! The recording manager, with its item recorder and statement queue.
    static TFOLHANORMAL_PREV_RESCMGR *CreateMgrGravacao(TComponent *prOwner);
    bool Inicializa() override;

    //! Opens empty write sets (header and items) and empties the queue.
    void PrepareGravacao();
    //! Posts the calculation's current employee: queues the deletion of the employee's previous preview
    //! and the request flag, and appends the header and the items with a value. prResultado holds the
    //! interpreter's results after the calculation.
    void PostFolhaPR(TCalculo *prCalculo, const TResultadoFolhaNormal &prResultado);
    //! Writes the batch (deletions and flags, headers, items) in one transaction, or drops it.
    void CommitFolhaPR();
    void RollBackFolhaPR();
    //! Deletes at once the employee's preview (employee and taker storage) and its request, in one
    //! transaction. prExcluiFolhaTomador changes nothing: the taker shares always go.
    void ExcluiCalc_Prev_Resc(int prEmp, int prCol, bool prExcluiFolhaTomador);
    //! Deletes the preview requests matching the conditions, the notice date prDataNotif ("" any) and the
    //! filter, then every preview header left without a request. prSind, prClasse and prFuncao are not
    //! read: the filter's conditions apply.
    void ProcessoExclusao(const std::string &prEmp, const std::string &prCol, int prRef, const std::string &prDataNotif,
                          const std::string &prSind, const std::string &prClasse, const std::string &prFuncao,
                          const TParCalculoPrevia &prFiltroCalc);
    //! Opens the stored previews (per employee and per share) of the company and employee conditions.
    void Select_Calc(const std::string &prEmp, const std::string &prCol);
    //! The employee has a stored preview, per employee or per share.
    bool TemFolhaNoMes(int prEmp, int prCol);
    //! An item of the employee's preview stored per employee has a frozen part.
    bool TemVerbaCongelada(int prEmp, int prCol);
    //! A preview is never a payroll of the background service's month.
    bool IsFolhaAutomaticaNoMes(int, int, int) { return false; }

    TListaScript FListaExclusao;             //!< statements run before the rows of the next commit
    TVERBAFN_PREV_RESCMGR *FVebas = nullptr; //!< the item recorder (recording manager only)
};

} // namespace folha
