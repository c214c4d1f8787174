#pragma once
// The record manager of the intermittent payroll split among service takers: each share of a split
// convocation becomes a header, its items, item details and alimony, kept in write sets until the batch
// commits as one list of statements (the queued statements first). The cost sharing posts every share
// of the employee to the ledger in one batch (this manager's accounting rows, share by share) and
// appends the shares only when that batch balances and posting added no error. Also: the queries and
// deletions of stored shares, and their re-posting.
#include "payroll/intermittent/uQRHF_EMP_TFOLHAINTDBMGR.h"
#include "payroll/intermittent/uQRHF_EMP_TFOLHATOMINTDB.h"
#include "payroll/normal/uFolhaNormalDBMGR.h"
#include "payroll/taker/uFolhaTomadorDBMGR.h"

#include <memory>
#include <string>
#include <vector>

namespace folha {

class TCalculo;
struct TParCalculo;

class TQRHF_EMP_TFOLHATOMINTMGR : public tabela::TMgr<TQRHF_EMP_TFOLHATOMINTMGR, TQRHF_EMP_TFOLHATOMINT> {
    FOLHA_MGR(TQRHF_EMP_TFOLHATOMINTMGR, "QRHF_EMP_TFOLHATOMINT", "tbQRHF_EMP_TFOLHATOMINT", tabela::FolhaEmpresa)

public:
    ~TQRHF_EMP_TFOLHATOMINTMGR() override;

    //! A reading manager (prCad chooses the registration data module); no write sets.
    static TQRHF_EMP_TFOLHATOMINTMGR *CreateMgr(TComponent *prOwner, bool prCad = false);
    //! The writing manager of a run, with its write sets.
    static TQRHF_EMP_TFOLHATOMINTMGR *CreateMgrGravacao(TComponent *prOwner);
    bool Inicializa() override;

    // --- storage ---------------------------------------------------------------------------------
    //! Opens the empty write sets and empties the statement queue.
    void PrepareGravacao();
    //! Appends one share of the convocation: key, dates and month flags from the whole calculation
    //! (prCalculo, holding the share's items and alimony while called), bases and taxes from prResultado
    //! (the share's figures), item details from prDetalheCalculo (kind 3 under every share, the others
    //! under the share of their order), debit and credit as its postings added them. Appends nothing
    //! (false) when the employee's batch does not balance.
    bool PostCalculo(TCalculo *prCalculo, const TResultadoFolhaNormal &prResultado, const TConvocacao &prConvocacao,
                     int prOrdem, TDateTime prDataEntrada, TDateTime prHoraEntrada, TDAOFactory *prDetalheCalculo,
                     Currency prDebito, Currency prCredito);
    //! The batch as statements: the queue, then the inserts of headers, items, details and alimony (a new
    //! list, the caller's).
    std::unique_ptr<TListaScript> CommitCalculoScript();
    //! Writes the batch at once (all or nothing) and empties the write sets.
    void CommitCalculo();
    //! Empties the write sets (the queue too).
    void RollbackCalculo();

    // --- queries and deletions -------------------------------------------------------------------
    //! Opens the stored shares of the conditions (company and employee conditions checked to name only
    //! codes; month and order 0: any).
    void Select_Calc(const std::string &prEmp, const std::string &prCol, int prRef, int prOrdem);
    //! The share is stored (from the loaded rows when open, else from the database); the row stays current.
    bool SearchCalculo(int prEmp, int prCol, int prRef, int prContr, int prOrdem);
    //! Deletes the stored shares of the conditions (company condition required; convocation, month and
    //! order 0: any) whose employee the filter keeps: still in service, terminated, on leave or on
    //! vacation in the month, as the filter asks. Asks eSocial to exclude the remunerations reported for
    //! them first. Returns the headers deleted.
    int ProcessoExclusao(const std::string &prEmp, const std::string &prCol, int prContrato, int prRef, int prOrdem,
                         const TParCalculo &prFiltroCalc);

    // --- accounting ------------------------------------------------------------------------------
    //! Fills the accounting rows of the share: the calculation row with the taker's cost centre and the
    //! share's items with a value.
    void AddOnLine(TCalculo *prCalculo, const TResultadoFolhaNormal &prResultado, const TConvocacao &prConvocacao,
                   const TTomadorDaParcela &prTomador);
    //! The FGTS amounts the share posts: its own deposits; a termination's amounts due once (the fines,
    //! the balance, what the guide takes over) only with the first share (prPrimeiro), the fines on the
    //! deposits of every share of the convocation (prParcelas: the figures of all of them, this one too).
    void ContabilizaFGTS(bool prPrimeiro, const TResultadoFolhaNormal &prResultado,
                         const std::vector<const TResultadoFolhaNormal *> &prParcelas);
    //! Adds the share's postings to the employee's open batch (the cost sharing opens and closes it).
    void ContabilizaClient() override;
    std::vector<std::string> GetScriptDeleteIntermediarios(TDateTime prDataIni, TDateTime prDataFim, int prCodEmp,
                                                           int prNovoPlano,
                                                           TInconsistencias_JOV *prInconsistencias) override;
    bool FoiCriadoProcessoRecontabiliza() override { return true; }
    std::string GetDescricaoClasseRecontabiliza() override { return "Cálculo de folha intermitente (tomador)"; }
    std::string GetSqlCalc_Online(TDateTime prDataIni, TDateTime prDataFim, int prCodEmp) override;
    std::string GetSqlVerbas_Online(TDateTime prDataIni, TDateTime prDataFim, int prCodEmp,
                                    int prCodEmpSucessora) override;
    std::string GetWhereCalc_Online(TDateTime prDataIni, TDateTime prDataFim, int prCodEmp, int prNovoPlano,
                                    TInconsistencias_JOV *prInconsistencias) override;
    std::string GetWhereColab_Online() override;
    std::string GetWhereCalc_Online_Col(TDateTime prDataIni, TDateTime prDataFim, int prCodEmp, int prNovoPlano,
                                        int prCodCol, TInconsistencias_JOV *prInconsistencias) override;
    std::string GetOrdemCalc_Online() override;
    void AntesRecontabilizaCalcAtual(TDAOFactory *prMesAnterior, TDAOFactory *prEstorno) override;
    void CarregaLinhasOnline() override;

    TQRHF_EMP_TVERBATOMINTMGR *FDAOVerbasGrav = nullptr;      //!< write set of the items
    TQRHF_EMP_TVERBATOMINT_DETMGR *FDAODetVerba = nullptr;    //!< write set of the item details
    TQRHF_EMP_TTOMINTPENSAO_DEPMGR *FDAODepPensao = nullptr;  //!< write set of the alimony
    TListaScript FListaExclusao;                              //!< statements run before the inserts
    std::unique_ptr<TCONF_CONTAS_ONLINEMGR> FConfiguracao;    //!< the run's online accounting configuration
    TArrayComplemento FArrayComp;                             //!< history tokens of the postings
    int FIndRef = 0;                                          //!< index of the "*REF" token in FArrayComp
    TLinhaCalculoOnline FLinhaCalculo;                        //!< the share being posted
    int FCodContTI = 0, FOrdem = 0, FCodCC = 0, FPlanoCC = 0; //!< its convocation, order, cost centre and plan
    std::string FClassificacaoCC;                             //!< the cost centre's accounting classification
    bool FPrimeiro = false;                                   //!< the first share of the convocation
    Currency FFGTSConvocacao; //!< the deposits of all the convocation's shares, base of the first one's fines
    TDateTime FDataLancamento;                                //!< entry date of its postings
    std::vector<TLinhaVerbaOnline> FLinhasVerbas;
    std::vector<TLinhaEstornoFGTSOnline> FLinhasEstorno;
    std::vector<TLinhaMesAnteriorOnline> FLinhasMesAnterior;

private:
    //! The text after "select" that finds one stored share (its values bound in key order).
    static std::string getSqlCalc();
    void SetToken(const std::string &prNome, const std::string &prValor);
    void GravaCabecalho(const TResultadoFolhaNormal &r, Currency prPercRAT);
    void GravaVerbas(TCalculo &prCalculo, int e, int c, int ref, int conv, int ordem, TDateTime prDataEntrada,
                     TDateTime prHoraEntrada);
    void GravaDetalhes(int e, int c, int ref, int conv, int ordem, TDAOFactory &prDetalhe, TCalculo &prCalculo);
    void GravaPensoes(TCalculo &prCalculo, int e, int c, int ref, int conv, int ordem, TDateTime prPagamento);
    void pLanca(const TConf_Online_Lista *prConf, int prTipoHistorico, int prAgrupamento, Currency prValor,
                const std::string &prVinculo, std::vector<Variant> prParams, bool prFGTS,
                const std::string &prPrefixo = "");
};

} // namespace folha
