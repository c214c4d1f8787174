#pragma once
// The record manager of the intermittent payroll: each calculated convocation becomes a header, its
// items, item details and alimony, kept in write sets until the batch commits as one list of
// statements (the deletion of the convocation's earlier result first). Before a convocation is
// appended its net pay, items and FGTS are posted to the ledger in a batch of its own, and it is
// stored only when that batch balances. Also: the queries of stored convocations, their deletion
// (one at once, or by filter).
#include "payroll/intermittent/uQRHF_EMP_TFOLHAINTDB.h"
#include "payroll/intermittent/uQRHF_EMP_TINTPENSAO_DEPDBMGR.h"
#include "payroll/intermittent/uQRHF_EMP_TVERBAINTDBMGR.h"
#include "payroll/intermittent/uQRHF_EMP_TVERBAINT_DETDBMGR.h"
#include "payroll/normal/uFolhaNormalDBMGR.h"

#include <memory>
#include <string>
#include <vector>

namespace folha {

class TCalculo;
struct TParCalculo;

//! The convocation a calculation pays: its code and dates (QRH_EMP_TINTERMITENTE).
struct TConvocacao {
    int Codigo = 0;      //!< BDCODCONTTI
    TDateTime Inicio;    //!< first day of service
    TDateTime Fim;       //!< last day of service
    TDateTime Pagamento; //!< payment date
};

//! The key of an inconsistency of an intermittent payroll, offered to the host.
class TDadosInconsFolhaInt : public TComponent {
public:
    explicit TDadosInconsFolhaInt(TComponent *AOwner = nullptr) : TComponent(AOwner) { Clear(); }
    void Clear() { CodEmp = CodCol = CodContTI = RefFN = 0; }
    int CodEmp = 0, CodCol = 0, CodContTI = 0, RefFN = 0;
};

class TFolhaIntermitenteMGR : public tabela::TMgr<TFolhaIntermitenteMGR, TFolhaIntermitente> {
    FOLHA_MGR(TFolhaIntermitenteMGR, "QRHF_EMP_TFOLHAINT", "tbQRHF_EMP_TFOLHAINT", tabela::FolhaEmpresa)

public:
    ~TFolhaIntermitenteMGR() override;

    //! A manager with its write sets (prCad chooses the registration data module).
    static TFolhaIntermitenteMGR *CreateMgr(TComponent *prOwner, bool prCad = false);
    bool Inicializa() override;

    // --- storage ---------------------------------------------------------------------------------
    //! Opens empty write sets and empties the statement queue.
    void PrepareGravacao();
    //! Posts the convocation to the ledger in a batch of its own and appends its rows: items and
    //! alimony from the calculation, bases and taxes from prResultado, item details (kinds 3 and 6)
    //! from prResultado.Detalhe; queues the deletion of the convocation's earlier result. Appends
    //! nothing (false) when posting added errors or its batch does not balance.
    bool PostFolhaIntermitente(TCalculo *prCalculo, const TResultadoFolhaNormal &prResultado,
                               const TConvocacao &prConvocacao);
    //! The batch as statements: the queue, then the inserts of header, items, details and alimony
    //! (a new list, the caller's).
    std::unique_ptr<TListaScript> CommitFolhaScript();
    //! Writes the batch at once (all or nothing) and empties the write sets.
    void CommitFolha();
    //! Empties the write sets (the queue too).
    void RollbackFolha();
    //! Deletes one convocation at once (its rows and postings leave with it), with the employee's
    //! normal payroll of the month and, when asked, the convocation's per-taker payrolls.
    void ExcluiCalc(int prCodEmp, int prCodCol, int prContrato, int prRef, bool prExcluiFolhaTomador);

    // --- queries ---------------------------------------------------------------------------------
    //! Opens the stored headers of the month (company and employee conditions checked to name only
    //! codes; convocation 0: any, otherwise those below it).
    void Select_CalculoAnterior(const std::string &prEmp, const std::string &prCol, int prContrato, int prRef);
    //! Opens the sums of the bases and taxes of the employee's convocations of the month below
    //! prContrato paid up to prDataPag, one row per convocation.
    void Select_BasesCalculoIndividual(int prCodEmp, int prCodCol, int prContrato, int prRef, TDateTime prDataPag);
    //! The convocation is stored (the data set stays on it: BDDATAPAGTI, the date it is paid on).
    bool TemFolhaNoMes(int prCodEmp, int prCodCol, int prContrato, int prRef);
    //! Some stored item of the convocation has a frozen figure.
    bool TemVerbaCongelada(int prCodEmp, int prCodCol, int prContrato, int prRef);
    bool IsFolhaAutomaticaNoMes(int, int, int) { return false; }

    // --- deletion by filter (the notice period's monthly totals: the engine's reader) ---------------
    //! Deletes the stored convocations of the conditions and filter, group by group (still in service,
    //! terminated, on leave, on vacation), each group only when the filter does not leave it out.
    //! Returns the headers deleted.
    int ProcessoExclusao(const std::string &prEmp, const std::string &prCol, int prContrato, int prRef,
                         const TParCalculo &prFiltroCalc);

    // --- accounting ------------------------------------------------------------------------------
    //! Fills the accounting rows of the convocation: the calculation row, the items with a value and,
    //! for a termination in the month whose FGTS goes to the GRRF, the 13th-salary FGTS it takes back
    //! (RCE) and, when it pays the previous month's FGTS, that month's deposits (RCA).
    void AddOnLine(TCalculo *prCalculo, const TResultadoFolhaNormal &prResultado, const TConvocacao &prConvocacao);
    //! The convocation of the calculation row.
    void Set_RC_CONTRATOINTERMITENTE(int prCodContTI) { FCodContTI = prCodContTI; }
    //! The entry date of the calculation row's postings.
    void RC_SetData_Pagamento(TDateTime prData) { FDataLancamento = prData; }
    //! Builds the convocation's postings in a new verification batch.
    void ContabilizaClient() override;
    std::vector<std::string> GetScriptDeleteIntermediarios(TDateTime prDataIni, TDateTime prDataFim, int prCodEmp,
                                                           int prNovoPlano,
                                                           TInconsistencias_JOV *prInconsistencias) override;
    bool FoiCriadoProcessoRecontabiliza() override { return true; }
    std::string GetDescricaoClasseRecontabiliza() override { return "Cálculo de folha intermitente"; }
    std::string GetSqlCalc_Online(TDateTime prDataIni, TDateTime prDataFim, int prCodEmp) override;
    std::string GetSqlVerbas_Online(TDateTime prDataIni, TDateTime prDataFim, int prCodEmp,
                                    int prCodEmpSucessora) override;
    std::string GetWhereCalc_Online(TDateTime prDataIni, TDateTime prDataFim, int prCodEmp, int prNovoPlano,
                                    TInconsistencias_JOV *prInconsistencias) override;
    std::string GetWhereColab_Online() override;
    std::string GetWhereCalc_Online_Col(TDateTime prDataIni, TDateTime prDataFim, int prCodEmp, int prNovoPlano,
                                        int prCodCol, TInconsistencias_JOV *prInconsistencias) override;
    std::string GetOrdemCalc_Online() override;
    //! The employee's previous-month FGTS and the 13th-salary FGTS a termination takes back.
    void AntesRecontabilizaCalcAtual(TDAOFactory *prMesAnterior, TDAOFactory *prEstorno) override;
    void CarregaLinhasOnline() override;

    TQRHF_EMP_TVERBAINTMGR *FVerbasGravacao = nullptr;     //!< write set of the items
    TQRHF_EMP_TVERBAINT_DETMGR *FDAODetVerba = nullptr;    //!< write set of the item details
    TQRHF_EMP_TINTPENSAO_DEPMGR *FDAODepPensao = nullptr;  //!< write set of the alimony
    TListaScript FListaExclusao;                           //!< statements run before the inserts
    std::unique_ptr<TCONF_CONTAS_ONLINEMGR> FConfiguracao; //!< the run's online accounting configuration
    TArrayComplemento FArrayComp;                          //!< history tokens of the postings
    TLinhaCalculoOnline FLinhaCalculo;                     //!< the convocation being posted
    int FCodContTI = 0;                                    //!< convocation being posted
    TDateTime FDataLancamento;                             //!< entry date of its postings
    std::vector<TLinhaVerbaOnline> FLinhasVerbas;
    std::vector<TLinhaEstornoFGTSOnline> FLinhasEstorno;
    std::vector<TLinhaMesAnteriorOnline> FLinhasMesAnterior;

private:
    void SetToken(const std::string &prNome, const std::string &prValor);
    void GravaCabecalho(const TResultadoFolhaNormal &r, Currency prPercRAT);
    void GravaVerbas(TCalculo &prCalculo, int e, int c, int ref, int conv);
    void GravaDetalhes(int e, int c, int ref, int conv, TDAOFactory &prDetalhe, TCalculo &prCalculo);
    void GravaPensoes(TCalculo &prCalculo, int e, int c, int ref, int conv, TDateTime prPagamento);
    void pLanca(const TConf_Online_Lista *prConf, int prTipoHistorico, int prAgrupamento, Currency prValor,
                TDateTime prData, const std::string &prVinculo, std::vector<Variant> prParams, bool prFGTS,
                const std::string &prPrefixo = "");
};

//! Asks eSocial to exclude the remuneration events reported for the stored intermittent headers the
//! condition names (on alias FOL: QRHF_EMP_TFOLHAINT, or the per-taker prTabela); the caller deletes them
//! after.
void ExcluiEventosRemuneracao(const std::string &prCondicao, const std::vector<Variant> &prParams, int prRef,
                              const std::string &prTabela = "QRHF_EMP_TFOLHAINT");

} // namespace folha
