#pragma once
// The record manager of the complementary payroll of intermittent convocations. One calculated
// convocation is first posted to the ledger in a batch of its own; only when that batch balances does
// it become queued deletions (the payroll stored under its initial payment date, plain and per taker),
// the bare intermittent header it relies on, and rows of the header, item, detail and alimony write
// sets; the calculation commits the batch as one script, deletions first. Also: the deletions, the
// change of kind and payment date and the queries over the stored payrolls (plain and per taker).
#include "payroll/complementary/uFolhaComplementarDBMGR.h"
#include "payroll/intermittent/uFolhaComplementarIntermitenteDB.h"

#include <memory>
#include <string>
#include <vector>

namespace folha {

class TCalculo;
class TInconsistencias_JOV;
struct TParCalculo;

class TQRHF_EMP_TFOLHACOMPINTMGR : public tabela::TMgr<TQRHF_EMP_TFOLHACOMPINTMGR, TQRHF_EMP_TFOLHACOMPINT> {
    FOLHA_MGR(TQRHF_EMP_TFOLHACOMPINTMGR, "QRHF_EMP_TFOLHACOMPINT", "tbQRHF_EMP_TFOLHACOMPINT", tabela::FolhaEmpresa)

public:
    ~TQRHF_EMP_TFOLHACOMPINTMGR() override;

    //! A reading manager (prCad chooses the registration data module); no companions.
    static TQRHF_EMP_TFOLHACOMPINTMGR *CreateMgr(TComponent *prOwner, bool prCad = false);
    //! The write manager of a run, with its item, alimony and detail managers.
    static TQRHF_EMP_TFOLHACOMPINTMGR *CreateMgrGravacao(TComponent *prOwner);
    bool Inicializa() override;

    // --- storage ---------------------------------------------------------------------------------
    //! Opens empty write sets and empties the statement lists.
    void PrepareGravacao();
    //! Stores one employee's complementary payroll of the convocation prCodContTI: posts it in a batch
    //! of its own, then queues the replacement of the payroll stored under the initial payment date and
    //! appends header, items, alimony and details. A payroll with nothing to pay is not stored (its
    //! error goes to the list, only the deletions are queued); one whose posting added errors or does
    //! not balance is not stored and queues nothing. True when the rows were appended.
    bool PostFolhaComplementar(TCalculo *prCalculo, const TResultadoFolhaComplementar &prResultado, int prCodContTI);
    //! Queues the deletion of the employee's stored payroll of the convocation without storing a new one.
    void ExcluiFolhaComp(TCalculo *prCalculo, const TResultadoFolhaComplementar &prResultado, int prCodContTI);
    //! The whole write as statements: deletions, bare intermittent headers, header, items, details,
    //! alimony (a new list, the caller's); the statement lists are emptied.
    std::unique_ptr<TListaScript> CommitFolhaComplementarScript();
    //! Writes the batch at once (all or nothing) and empties the write sets.
    void CommitFolhaComplementar();
    //! Empties the write sets.
    void RollbackFolhaComplementar();
    //! Runs the queued deletions at once and empties the list.
    void ExcluiDadosLista();

    // --- deletion and queries (uFolhaComplementarIntermitenteConsultas.cpp) ----------------------
    //! Deletes, in passes by the employees' situation as the filter asks, the stored payrolls (plain
    //! and per taker) of the conditions, months [prRefFNDe, prRefFNAte] and payment date prRefFC
    //! (YYYYMMDD; its month gives the situation's month). All three are needed: without them nothing
    //! is deleted. Answers how many headers were deleted.
    int ProcessoExclusao(const std::string &prEmp, const std::string &prCol, int prRefFNDe, int prRefFNAte, int prRefFC,
                         const TParCalculo &prFiltroCalc);
    //! Deletes one payroll at once (payment date prRef, month prRefFN) with the per-taker payrolls of
    //! the payment date and month (every convocation) and the bare intermittent headers it inserted.
    void ExcluiCalc(int prEmp, int prCol, int prRef, int prCodContTI, int prRefFN);
    //! Deletes the payrolls of the payment date over a range of months (plain and per taker).
    void ExcluiCalc_Periodo(int prEmp, int prCol, int prRef, int prRefFNIni, int prRefFNFim);
    //! Changes a stored payroll's kind, GRRF date (YYYY-MM-DD, empty: none), agreement (0: none) and
    //! payment date (null: none); the key BDREFFC keeps the old date until the next calculation.
    void UpdateTipoFolha(int prEmpresa, int prCol, int prCodCondTI, int prRef, int prDataPagInt, int prTipoFC,
                         const std::string &prDataGRRF, int prCodAcConv, TDateTime prDataPgtoNova);
    //! The payroll of the payment date is stored (from the loaded rows when open, else the database).
    bool SearchCalculo(int prEmp, int prCol, int prCodContTI, int prRef);
    //! The payroll is stored, plain or per taker.
    bool TemFolha_CalculoIndividual(int prEmp, int prCol, int prCodContTi, int prRefFN, int prDataFC);
    //! The month has FGTS of a stored payroll (prCodContTI -1: any convocation).
    bool Search_FichaFGTS(int prEmp, int prCol, int prRef, int prCodContTI);
    //! Opens the stored payrolls to calculate again: of the conditions and month (0: any), paid in the
    //! month prRefFC (with a month only) and, when above 0, on the payment date prDataInt.
    void Select_Calc(const std::string &prEmp, const std::string &prCol, int prRef, int prRefFC, int prDataInt);
    //! The stored payrolls of the month (0: any) as lines for the user; empty: none.
    std::string TemFolhaComplementar(const std::string &prEmp, const std::string &prCol, int prRef);
    //! The payrolls of the month (0: any) paid after prDataDagComp (YYYY-MM-DD) of the convocation (0:
    //! any) as lines for the user; empty: none.
    std::string TemFolhaComplementar_Comp(const std::string &prEmp, const std::string &prCol, int prRefComp,
                                          const std::string &prDataDagComp, int prCodContTI);
    //! The months of [prRefFNIni, prRefFNFim] with intermittent payrolls (plain or per taker, and the
    //! notice projections of earlier ones into the range), with their companies: BDREFFN, BDCODEMP.
    void Selct_Calculo_Geral(const std::string &prEmp, const std::string &prCol, int prRefFNIni, int prRefFNFim);
    //! The lowest and highest month with intermittent items (plain or per taker) whose month has a
    //! complementary payroll registered for the payment date prRef (YYYYMMDD): BDREFFNMAX, BDREFFNMIN.
    void SelectMaxMinRef(const std::string &prEmp, const std::string &prCol, int prRef);
    //! The per-item sums of one convocation's complementary payrolls of the month, per taker and plain.
    void Select_CalcSomenteRateio(int prEmp, int prCol, int prCodContTI, int prRef);
    bool IsFolhaAutomaticaNoMes(int, int, int) { return false; }

    // --- accounting (uFolhaComplementarIntermitenteContabilizacao.cpp) ---------------------------
    //! Installs the callback that tells the accounting manager whether the employee needs postings.
    void SetContabiliza(TContabilizacaoMGR *prContabiliza) override;
    bool DeveExistirContabilizacao();
    //! Fills the accounting rows of the payroll (net pay, items with a value, FGTS) and posts them.
    void AddOnLine(TCalculo *prCalculo, const TResultadoFolhaComplementar &prResultado, int prCodContTI);
    void ContabilizaClient() override;
    std::vector<std::string> GetScriptDeleteIntermediarios(TDateTime prDataIni, TDateTime prDataFim, int prCodEmp,
                                                           int prNovoPlano,
                                                           TInconsistencias_JOV *prInconsistencias) override;
    bool FoiCriadoProcessoRecontabiliza() override { return true; }
    std::string GetDescricaoClasseRecontabiliza() override { return "Cálculo de folha complementar intermitente"; }
    std::string GetSqlCalc_Online(TDateTime prDataIni, TDateTime prDataFim, int prCodEmp) override;
    std::string GetSqlVerbas_Online(TDateTime prDataIni, TDateTime prDataFim, int prCodEmp,
                                    int prCodEmpSucessora) override;
    std::string GetWhereCalc_Online(TDateTime prDataIni, TDateTime prDataFim, int prCodEmp, int prNovoPlano,
                                    TInconsistencias_JOV *prInconsistencias) override;
    std::string GetWhereColab_Online() override;
    std::string GetWhereCalc_Online_Col(TDateTime prDataIni, TDateTime prDataFim, int prCodEmp, int prNovoPlano,
                                        int prCodCol, TInconsistencias_JOV *prInconsistencias) override;
    std::string GetOrdemCalc_Online() override;
    std::string GetOrdemVerbas_Online() override { return " order by vercalc.BDCODVER"; }
    void CarregaLinhasOnline() override;

    TQRHF_EMP_TFCINTPENSAO_DEPMGR *FDAODepPensao = nullptr; //!< write set of the alimony
    TQRHF_EMP_TVERBAFCINTMGR *FDAOVerbaFC = nullptr;        //!< write set of the items
    TListaScript FlistaExclusao;                            //!< deletions, run before the inserts
    TListaScript FListaFN;                                  //!< bare intermittent headers to insert
    TQRHF_EMP_TVERBAFCINT_DETMGR *FDAODetVerba = nullptr;   //!< write set of the item details
    TArrayComplemento FArrayComp;                           //!< history tokens of the postings
    //! The accounting rows of the payroll being posted.
    TLinhaCalculoOnline FLinhaCalculo;
    int FCodContTI = 0;
    TDateTime FDataPagamentoOnline;
    std::vector<TLinhaVerbaOnline> FLinhasVerbas;
    std::unique_ptr<TCONF_CONTAS_ONLINEMGR> FConfiguracao;
    int FEmpConfiguracao = 0, FRefConfiguracao = 0;

private:
    void QueueExclusoes(int prEmp, int prCol, int prRefFN, int prCodContTI, int prChaveInicial, bool prProjecao);
    void GravaCabecalho(const TResultadoFolhaComplementar &r);
    void GravaVerbas(TCalculo &prCalculo, int prEmp, int prCol, int prRefFN, int prCodContTI, int prChave);
    void GravaPensoes(TCalculo &prCalculo, int prEmp, int prCol, int prRefFN, int prCodContTI, int prChave,
                      int prMesPagamento);
    void GravaDetalhes(TDAOFactory &prDetalhe, int prEmp, int prCol, int prRefFN, int prCodContTI, int prChave);
    void SetToken(const std::string &prNome, const std::string &prValor);
    void pLanca(const TConf_Online_Lista &prConf, const std::string &prComplemento, const std::string &prVinculo,
                std::vector<Variant> prParamsVinculo, int prTipoAgrupamento, Currency prValor);
    void pContabilizaFGTS(const std::string &prFormula, int prTipo, const std::string &prTexto, Currency prValor);
};

} // namespace folha
