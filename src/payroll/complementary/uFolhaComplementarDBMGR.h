#pragma once
// The record manager of the complementary payroll: one employee's calculated complementary payroll
// becomes queued deletions (the payroll stored under its initial payment date), a marker on the
// month's normal-payroll header, rows of the header, item, detail and alimony write sets, and the
// eSocial inconformity of a payroll linked to a stored normal payroll; the calculation commits it all
// as one script, deletions first. The write posts nothing to the ledger: a complementary payroll is
// posted by AddOnLine, by the grouped run or by the re-posting process. Also: the deletions,
// consistency warnings and queries over stored complementary payrolls (plain and per service taker).
#include "payroll/complementary/uFolhaComplementarDB.h"
#include "payroll/normal/uFolhaNormalDBMGR.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace folha {

class TCacheInfoCalculo;

class TCalculo;
class TInconsistencias_JOV;

//! What the complementary calculation hands to the write and to the posting besides its items and
//! alimony: its interpreter's figures and its own fields.
struct TResultadoFolhaComplementar {
    TResultadoFolhaNormal Calculo; //!< the interpreter's figures after the calculation
    int RefFolhaNormal = 0;        //!< the month complemented (YYYYMM)
    TDateTime DataPagFolhaComp;    //!< the payment date
    //! The payment date the stored payroll had before the user changed it; null: the payment date.
    TDateTime DataPagFolhaCompIni;
    int TipoFolhaComp = 0; //!< kind chosen for the run
    int CodigoAcConv = 0;  //!< collective agreement behind the payroll (0: none)
    int RefVincFN = 0;     //!< normal-payroll month it is reported with (0: none)
    TDateTime DataGRRFFC;  //!< date of the termination FGTS collection (null: none)
    int TipoProcesso = 0;
    std::string NumeroProcesso, DescricaoRRA;
    Currency TotalDespJud;
    //! What the month's earlier payrolls already took: IRRF bases, family-allowance base and value.
    Currency BaseIRN, BaseIR13, BaseSF, ValorSF;
    bool ProjecaoAvisoNoMes = false; //!< the projected notice falls in the month
    //! The INSS/IRRF items of the month and of the 13th salary are in the list with their
    //! auxiliary-reference formula overridden: their base is taken as calculated.
    bool INSSFixo = false, INSS13Fixo = false, IRFixo = false, IR13Fixo = false;
    //! The bases of the difference: sums of the incident items (never below 0).
    Currency SomaVerbasINSSN, SomaVerbasINSS13, SomaVerbasINSSNAP, SomaVerbasINSS13AP;
    Currency SomaVerbasIRN, SomaVerbasIR13; //!< income-tax sums (month, 13th salary)
    Currency BaseMV13, ValorMV, ValorMV13;  //!< INSS of other employments (the month's base is Calculo.BaseMV)
    //! Accounting: termination data of the employee (dismissed in the month: Calculo.DemitidoNoMes).
    int Classe = 0, PlanoCC = 0, TipoGRRF = 0;
    TDateTime DataRescisao;
    bool Transferido = false;
    Currency PercMulta40, PercMulta10;
};

class TVerbaFCompMGR : public tabela::TMgr<TVerbaFCompMGR, TVerbaFComp> {
    FOLHA_MGR(TVerbaFCompMGR, "QRHF_EMP_TVERBAFC", "tbVerbaFC", tabela::FolhaEmpresa)

public:
    static TVerbaFCompMGR *CreateMgr(TComponent *prOwner, bool prCad = false);
    void PrepareGravacao() { CommandText("select * from QRHF_EMP_TVERBAFC where  BDCODEMP is null"); }
    void CommitVerbaFComp() { tabela::Commit(*this); }
    void RollbackVerbaFComp() { tabela::Rollback(*this); }

    //! The stored complementary payroll (plain and per taker) item by item with its header's bases
    //! (0 arguments add no condition; a month range needs both months).
    void Select_CalculoIndividual(int prEmp, int prCol, int prRefFN, int prRefFNFim, int prDataFC);
    //! The same summed per item over a range of months (and of one agreement when above 0).
    void Select_CalculoIndividual_Agrupado(int prEmp, int prCol, int prRefFN, int prRefFNFim, int prDataFC,
                                           int prCodAcConv);
    //! The totals of the stored complementary payrolls per competence, plain and per taker; prDataPagto
    //! (YYYY-MM-DD, empty: none) keeps those paid before it.
    void Select_CalculoIndividual_Comp(int prEmp, int prCol, int prRefComp, const std::string &prDataPagto,
                                       int prRefCalc, int prRefCalcFim, int prCodAcConv);

private:
    void Competencia(int prRef, int prRefFim);
};

class TQRHF_EMP_TFCPENSAO_DEPMGR : public tabela::TMgr<TQRHF_EMP_TFCPENSAO_DEPMGR, TQRHF_EMP_TFCPENSAO_DEP> {
    FOLHA_MGR(TQRHF_EMP_TFCPENSAO_DEPMGR, "QRHF_EMP_TFCPENSAO_DEP", "tbQRHF_EMP_TFCPENSAO_DEP", tabela::FolhaEmpresa)
    FOLHA_GRAVACAO(DepPensao)

public:
    void PreparaGravacao() { CommandText("select first 0 * from QRHF_EMP_TFCPENSAO_DEP"); }
    //! The alimony already paid for the month by the normal, per-taker and earlier complementary
    //! payrolls (paid before prDataPagamento): BDCODBENEF, BDCODEMP, BDCODCOL, BDVALPEND, BDCODVER. The
    //! company and employee conditions are checked to name only codes.
    void Select_Calculo_Competencia(const std::string &prEmp, const std::string &prCol, int prCompetencia,
                                    TDateTime prDataPagamento);
    //! The same over a range of months.
    void Select_Calculo_Competencia(const std::string &prEmp, const std::string &prCol, int prCompetenciaIni,
                                    int prCompetenciaFim, TDateTime prDataPagamento);
};

class TFolhaComplementarMGR : public tabela::TMgr<TFolhaComplementarMGR, TFolhaComplementar> {
    FOLHA_MGR(TFolhaComplementarMGR, "QRHF_EMP_TFOLHACOMP", "tbFolhaComp", tabela::FolhaEmpresa)

public:
    ~TFolhaComplementarMGR() override;

    //! A reading manager (prCad chooses the registration data module); no companions.
    static TFolhaComplementarMGR *CreateMgr(TComponent *prOwner, bool prCad = false);
    //! The write manager of a run, with its item, detail and alimony managers.
    static TFolhaComplementarMGR *CreateMgrGravacao(TComponent *prOwner);
    bool Inicializa() override;

    // --- storage ---------------------------------------------------------------------------------
    //! Opens empty write sets and empties the statement lists.
    void PrepareGravacao();
    //! Writes one employee: queues the deletion of the payroll stored under the initial payment date
    //! (and, with the notice projected into the month, of the month's normal and per-taker payroll),
    //! marks the month's normal-payroll header, appends header, items, details and alimony. A payroll
    //! with nothing to pay is not written: its error goes to the list and only the deletions are
    //! queued. True when the rows were appended.
    bool PostFolhaComplementar(TCalculo *prCalculo, const TResultadoFolhaComplementar &prResultado);
    //! Queues the deletion of the employee's stored complementary payroll without writing a new one.
    void ExcluiFolhaComp(TCalculo *prCalculo, const TResultadoFolhaComplementar &prResultado);
    //! The whole write as statements: deletions, normal-payroll markers, header, items, details,
    //! alimony, inconformities (a new list, the caller's); the statement lists are emptied.
    std::unique_ptr<TListaScript> CommitFolhaComplementarScript();
    //! Writes the batch at once (all or nothing) and empties the write sets.
    void CommitFolhaComplementar();
    //! Empties the write sets.
    void RollbackFolhaComplementar();
    //! Runs the queued deletions at once and empties the list.
    void ExcluiDadosLista();

    // --- deletion, consistency and consultation --------------------------------------------------
    //! Deletes one payroll at once (payment date prRef, month prRefFN) with its per-taker shares and the
    //! normal-payroll header rows it marked; items, details, alimony and entries leave with them.
    void ExcluiCalc(int prEmp, int prCol, int prRef, int prRefFN);
    //! Deletes the payrolls of the payment date over a range of months (of one agreement when above 0).
    void ExcluiCalc_Periodo(int prEmp, int prCol, int prRef, int prRefFNIni, int prRefFNFim, int prCodAcConv);
    //! Changes a stored payroll's kind, GRRF date (YYYY-MM-DD, empty: none), agreement, linked month and
    //! payment date (null: none); the key BDREFFC keeps the old date until the next recalculation.
    void UpdateTipoFolha(int prEmpresa, int prCol, int prRef, int prDataPagInt, int prTipoFC,
                         const std::string &prDataGRRF, int prCodAcConv, int prRefVincFN, TDateTime prDataPgtoNova);
    //! The deletion process: the payrolls (plain and per taker) of the conditions, months
    //! [prRefFNDe, prRefFNAte], payment date prRefFC (or, when 0, linked month prRefVincFN), kind and
    //! agreement, in passes by the employees' situation as the filter asks; warns for each one carried
    //! into a stored normal payroll. Answers how many headers were deleted.
    int ProcessoExclusao(TInconsistencias_JOV *prInconsistencia, const std::string &prEmp, const std::string &prCol,
                         int prRefFNDe, int prRefFNAte, int prRefFC, int prRefVincFN, const TParCalculo &prFiltroCalc,
                         int prCodTipoFC, int prCodAcConv);
    //! Warns that the normal payroll of prRefVincFN must be recalculated when it is stored.
    static void ConsisteRefVincFN(TInconsistencias_JOV *prInconsistencia, int prCodEmp, int prCodCol, int prRefVincFN);

    //! The payroll of the payment date is stored (from the loaded rows when open, else from the database).
    bool SearchCalculo(int prEmp, int prCol, int prRef);
    //! Opens the stored payrolls of the conditions and month (0: any; with a month, from the key prRefFC on)
    //! and, when above 0, of the payment date prDataInt, with their eSocial statement's identity and event.
    void Select_Calc(const std::string &prEmp, const std::string &prCol, int prRef, int prRefFC, int prDataInt);
    //! The complementary payrolls of the conditions paid with the normal payroll of the month and
    //! with a net pay: BDCODEMP, BDCODCOL, BDREFFN (the taker month for a payroll per service taker),
    //! BDCODACCONV, BDLIQUIDO.
    void Select_RefVincFN(const std::string &prCondEmpresa, const std::string &prCondColaborador, int prReferencia);
    //! Finds the stored payroll of the individual calculation and loads its process data.
    bool TemFolha_CalculoIndividual(int prEmp, int prCol, int prRefFN, int prDataFC, int prRefFNFim, int prCodAcConv);
    //! An item of the stored payroll has an overridden formula.
    static bool TemVerbaCongelada(int prEmp, int prCol, int prRefFN, int prRefFC);
    //! The stored complementary payrolls of the month (0: any) as lines for the user; empty: none.
    std::string TemFolhaComplementar(const std::string &prEmp, const std::string &prCol, int prRef);
    //! The complementary payrolls of the competence (0: any) paid after prDataDagComp (YYYY-MM-DD) or,
    //! with a linked month, after that month's normal payroll was paid, as lines for the user.
    std::string TemFolhaComplementar_Comp(const std::string &prEmp, const std::string &prCol, int prRefComp,
                                          const std::string &prDataDagComp, int prRefVincFN);
    //! The same over a range of competences (prRefCompFim 0: prRefComp alone).
    std::string TemFolhaComplementar_CompRRA(const std::string &prEmp, const std::string &prCol, int prRefComp,
                                             int prRefCompFim, const std::string &prDataDagComp, int prRefVincFN);
    //! The employees (or, with prPorReferencia, the months) with a normal or per-taker payroll in the
    //! range, terminated employees whose projected notice falls in it included.
    void Selct_Calculo_Geral(const std::string &prEmp, const std::string &prCol, int prRefFNIni, int prRefFNFim,
                             bool prPorReferencia);
    //! The lowest and highest month with normal-payroll items registered to be complemented on the
    //! payment date prRef (YYYYMMDD): BDREFFNMIN, BDREFFNMAX.
    static std::string GetSelectMaxMinRef(const std::string &prEmp, const std::string &prCol, int prRef);
    void SelectMaxMinRef(const std::string &prEmp, const std::string &prCol, int prRef);
    //! The per-item sums of one month over the per-taker and plain complementary payrolls.
    void Select_CalcSomenteRateio(int prEmp, int prCol, int prRef);
    //! The stored payroll has a row in the FGTS view of complementary payrolls.
    bool Search_FichaFGTS(int prEmp, int prCol, int prRef);
    bool IsFolhaAutomaticaNoMes(int, int, int) { return false; }

    // --- accounting ------------------------------------------------------------------------------
    //! Installs the callback that tells the accounting manager whether the employee needs postings.
    void SetContabiliza(TContabilizacaoMGR *prContabiliza) override;
    bool DeveExistirContabilizacao();
    //! Fills the accounting rows of the payroll (net pay, items with a value, FGTS) and posts them.
    void AddOnLine(TCalculo *prCalculo, const TResultadoFolhaComplementar &prResultado);
    //! The same for a month of a grouped payment, from its cached calculation (after the payment's tax
    //! was apportioned): net pay, each cached item with a value and the FGTS amounts.
    void AddOnLineAgrupado(TCacheInfoCalculo *prCacheInfoCalc);
    void ContabilizaClient() override;
    std::vector<std::string> GetScriptDeleteIntermediarios(TDateTime prDataIni, TDateTime prDataFim, int prCodEmp,
                                                           int prNovoPlano,
                                                           TInconsistencias_JOV *prInconsistencias) override;
    bool FoiCriadoProcessoRecontabiliza() override { return true; }
    std::string GetDescricaoClasseRecontabiliza() override { return "Cálculo de folha complementar"; }
    std::string GetSqlCalc_Online(TDateTime prDataIni, TDateTime prDataFim, int prCodEmp) override;
    std::string GetSqlVerbas_Online(TDateTime prDataIni, TDateTime prDataFim, int prCodEmp,
                                    int prCodEmpSucessora) override;
    std::string GetWhereCalc_Online(TDateTime prDataIni, TDateTime prDataFim, int prCodEmp, int prNovoPlano,
                                    TInconsistencias_JOV *prInconsistencias) override;
    std::string GetWhereColab_Online() override;
    std::string GetOrdemVerbas_Online() override { return " order by vercalc.BDCODVER"; }
    std::string GetWhereCalc_Online_Col(TDateTime prDataIni, TDateTime prDataFim, int prCodEmp, int prNovoPlano,
                                        int prCodCol, TInconsistencias_JOV *prInconsistencias) override;
    void CarregaLinhasOnline() override;

    TVerbaFCompMGR *FDAOVerbaFC = nullptr;               //!< write set of the items
    TQRHF_EMP_TFCPENSAO_DEPMGR *FDAODepPensao = nullptr; //!< write set of the alimony
    TQRHF_EMP_TVERBAFC_DETMGR *FDAODetVerba = nullptr;   //!< write set of the item details
    TListaScript FlistaExclusao;                         //!< deletions, run before the inserts
    TListaScript FListaFN;                               //!< normal-payroll header markers
    TListaScript FListaInconf;                           //!< eSocial inconformities
    std::string FIdeDemonstrativo;                       //!< eSocial statement identifier to keep
    int FTipoEvt = 0;                                    //!< eSocial event kind to keep
    // The stored payroll found by TemFolha_CalculoIndividual.
    int FTipoCalc = -1;
    bool FCalcADC = false, FBaseTotal = false;
    int FTipoProcesso = 0;
    std::string FNumeroProcesso, FDescRRA;
    Currency FValDespJudicial;
    int FVersaoCalc = 0;
    TArrayComplemento FArrayComp; //!< history tokens of the postings
    //! The accounting rows of the payroll being posted.
    TLinhaCalculoOnline FLinhaCalculo;
    TDateTime FDataPagamentoOnline;
    std::vector<TLinhaVerbaOnline> FLinhasVerbas;
    std::unique_ptr<TCONF_CONTAS_ONLINEMGR> FConfiguracao;
    int FEmpConfiguracao = 0, FRefConfiguracao = 0;

private:
    void QueueExclusoes(int prEmp, int prCol, int prRefFN, int prChaveInicial, bool prProjecao);
    void GravaCabecalho(const TResultadoFolhaComplementar &r);
    void GravaVerbas(TCalculo &prCalculo, int prEmp, int prCol, int prRefFN, int prChave);
    void GravaPensoes(TCalculo &prCalculo, int prEmp, int prCol, int prRefFN, int prChave, int prMesPagamento);
    void GravaDetalhes(TCalculo &prCalculo, TDAOFactory &prDetalhe, int prEmp, int prCol, int prRefFN, int prChave);
    void QueueInconformidade(int prEmp, int prCol, int prRefVincFN);
    void SetToken(const std::string &prNome, const std::string &prValor);
    void pLanca(const TConf_Online_Lista &prConf, const std::string &prComplemento, const std::string &prVinculo,
                std::vector<Variant> prParamsVinculo, int prTipoAgrupamento, Currency prValor);
    void pContabilizaFGTS(const std::string &prFormula, int prTipo, const std::string &prTexto, Currency prValor);
};

} // namespace folha
