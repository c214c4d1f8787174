#pragma once
// The record manager of the normal payroll: the only writer of its stored results. The
// calculation hands it one employee at a time (PostFolhaNormal): after the employee's accounting
// batch is checked, it queues the deletion of the previous result with the same key and appends
// the new rows (header, items, item details, alimony per dependant, history) to its write sets;
// the batch commit takes them as one list of statements (CommitFolhaNormalScript), deletions
// first, run in one transaction with the accounting entries.
#include "engine/uVerbaFNDBMGR.h"
#include "payroll/normal/uDepPensaoFNDBMGR.h"
#include "payroll/normal/uFolhaNormalDB.h"
#include "payroll/normal/uHist_FolhaCompDBMGR.h"
#include "payroll/normal/uQRHF_EMP_TPARCDETCALCDBMGR.h"
#include "payroll/normal/uVerbaFNDetalheDBMGR.h"
#include "payroll/uTotaisLote.h"
#include "platform/jovcomp/uConfContasOnline.h"
#include "platform/ombrel/uSituacaoFuncionario.h"
#include "platform/ombrel/uTipoCheckListBoxCalc.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace folha {

class TCalculo;
class TIntCalc;
class TVerbaCalc;
class TVerbasCalc;
struct TParCalculo;

//! A payroll-loan instalment due in the reference month and how the calculation split it
//! (GetValorParcelaCredTrab): the instalment row's three records of the discount are updated with it.
struct TParcelaConsignadoMes {
    int CodParc = 0, Parcela = 0;
    Currency Total, FolhaNormal, Ferias, Adiantamento;
};

//! What the normal payroll's calculation hands to the post besides its current row, reference,
//! payment date, items and alimony lists: the interpreter's results (each rounded to 4 decimals)
//! and the calculation's own answers, named after the getters that give them.
struct TResultadoFolhaNormal {
    TDateTime DataPrevisaoCalculo; //!< GetDataPrevisaoCalculo
    bool DemitidoNoMes = false;
    bool FolhaAutomatica = false; //!< calculated by the background service
    //! The post replaces the employee's averages-paid rows (not a month before the termination's).
    bool SubstituiMediasPagas = true;
    Currency SalBaseDiaFolha;     //!< GetSalBaseDiaFolha_HoristaEsp with the reduction check
    // INSS
    Currency BaseINSS, AliqINSS, ValINSS, BaseINSSAP, ValorINSSAP, BaseINSS13AP, ValorINSS13AP;
    Currency BaseINSS13, BINSS13Pago, AliqINSS13, ValINSS13, BaseINSSFeFol, ValINSSFeFol, AliqINSSFeFol;
    Currency BaseINSSCalcMV;   //!< cached "baseinsscalcMV" at the reference (0 when not evaluated)
    Currency BaseINSSCalcMV13; //!< cached "baseinsscalcMV13"
    Currency BINSSNMVNovo, BINSS13MVNovo, BaseMV, ValMaiorRem;
    // IRRF
    Currency BaseIR, AliqIR, ValIR, BaseIRFe, ValIRFe, BaseIR13, BIR13Pago, AliqIR13, ValIR13, DepIrCalc;
    Currency ValorDescontoSimplificado, DiferencaDeducoes, DiferencaDeducoesDecimo;
    int TipoDeducaoUtilizada = 0, TipoDeducaoUtilizadaDecimo = 0;
    Currency BaseIRBruta, BaseIR13Bruta, ValorIRBruto, ValorIR13Bruto, ValorRedutor, Valor13Redutor;
    //! The payslip footer of a service taker's share: the employee's whole INSS and IR base and value, the
    //! figures the taxes were worked on (the share's own BaseINSS... are its part of them).
    Currency BaseINSSRodape, ValINSSRodape, BaseIRRodape, ValIRRodape;
    // FGTS
    Currency BaseFGTS, ValFGTS, ValFGTSCS, BaseFGTSFeFol, ValFGTSFeFol, ValFGTSFeInd, BaseFGTS13, ValFGTS13,
        ValFGTSCS13, ValFGTS13Ind;
    Currency BaseFGTSMensal_eSocial, ValorFGTSMensal_eSocial, BASEFGTS13_eSocial, ValorFGTS13_eSocial,
        BaseFGTSIndenizado_eSocial, ValorFGTSIndenizado_eSocial;
    // PIS, family allowance, maternity, other bases
    Currency BaseFNPIS, BaseFEPIS, Base13PIS, BaseSF, ValorSFVerba, BaseMaternidade, BaseMaternidadeFN,
        BaseMaternidade13FN, ValRais, BaseHE, Liquido, ValorCovid19Verba;
    std::array<bool, 12> Direito13PBM{}; //!< GetDireito13PBM of each month of the reference's year
    //! The detail rows built after the calculation (BDCODEMP, BDCODCOL, BDCODVER, BDREFFN, BDITEM,
    //! BDTIPODET, BDNIVELDET, BDORDEMDETALHE, BDREFV, BDREFAUXV, BDVALV, BDIGNREFAV, BDIGNREFV,
    //! BDIGNVALV, BDDETALHE, BDINFAUX); none when null.
    TDAOFactory *Detalhe = nullptr;
    bool CalcFolCompFN = false; //!< the payroll pays complementary items of earlier months
    //! The payroll loans of the month, the instalment limit and how it was reached
    //! (FValorParcelaMaximo, FDescCalculoParc) and the interpreter's text of the proportional advance
    //! instalment (FDescrCalcPropAdSalParcela).
    std::vector<TParcelaConsignadoMes> ParcelasConsignado;
    Currency ValorParcelaMaximo;
    std::string DescCalculoParc, DescrCalcPropAdSalParcela;
    int TipoCalculo = 0; //!< GetTipoCalculo's ordinal, stored with the instalment detail
};

//! The in-memory accounting rows of one employee's posting.
struct TLinhaCalculoOnline { //!< the calculation (RC)
    int CodEmp = 0, CodCol = 0, Referencia = 0, Classe = 0, PlanoCC = 0, TipoGRRF = 0;
    std::string NomeCol;
    Currency Liquido;
    TDateTime DataRescisao;
    bool Transferido = false, DemitidoNoMes = false, CalcFGTSMesAnterior = false;
    Currency SaldoFGTS, FGTSMes, FGTSFerias, FGTS13, PercMulta40, PercMulta10;
};
struct TLinhaVerbaOnline { //!< a pay item with a value (RCV)
    int CodVer = 0, TipoVer = 0;
    std::string Descricao, Classificacao;
    Currency Valor;
};
struct TLinhaEstornoFGTSOnline { //!< FGTS already posted, to reverse (RCE)
    int Referencia = 0, CodTpCC = 0;
    int Tipo = 0; //!< 0 advance of the 13th salary, 1 13th salary, 2 complement of the 13th salary
    int Mes = 0;  //!< 0 this month, 1 previous month
    Currency ValorFGTS;
};
struct TLinhaMesAnteriorOnline {  //!< the previous month's FGTS (RCA)
    int Referencia = 0, Tipo = 0; //!< kind 0 normal payroll, other complementary payroll
    Currency FGTS, FGTSFerias, FGTS13;
};

class TFolhaNormalMGR : public tabela::TMgr<TFolhaNormalMGR, TFolhaNormal> {
    FOLHA_MGR(TFolhaNormalMGR, "QRHF_EMP_TFOLHANORMAL", "tbFolhaNormal", tabela::FolhaEmpresa)

public:
    ~TFolhaNormalMGR() override;

    //! Reading (prCad false) or writing manager of the headers.
    static TFolhaNormalMGR *CreateMgr(TComponent *prOwner, bool prCad = false);
    //! The write manager of a calculation run, with its companions.
    static TFolhaNormalMGR *CreateMgrGravacao(TComponent *prOwner);
    //! Makes this manager the write manager: its index and its companions, owned by it.
    void CriaGravacao();
    bool Inicializa() override;

    //! Opens empty write sets and clears the deletion queue.
    void PrepareGravacao();
    //! Posts one employee (the calculation's current row); false, with nothing written, when the
    //! posting added errors to the run's list or the employee's accounting batch does not balance.
    bool PostFolhaNormal(TCalculo *prCalculo, const TResultadoFolhaNormal &prResultado);
    //! Collects the employee's accounting postings in a new verification batch of FContabiliza: the
    //! net pay, one posting per pay item with a value and the FGTS postings.
    virtual void AddOnLine(TCalculo *prCalculo, TIntCalc *prIntCalc);
    //! Builds the postings of the accounting rows filled by AddOnLine.
    void ContabilizaClient() override;
    //! Whether a pay item's row is posted (items the register marks as not posted are not).
    virtual bool ContabilizaVerba(const TLinhaVerbaOnline &prLinha);
    //! Whether the history complements show the employee.
    virtual bool GetExibeInfColLan() { return true; }
    //! The batch as one list of statements: queued deletions, then the inserts of every write set.
    std::unique_ptr<TListaScript> CommitFolhaNormalScript();
    //! Writes the write sets directly, without the accounting manager.
    void CommitFolhaNormal();
    //! Empties the write sets (not the deletion queue).
    void RollbackFolhaNormal();
    //! The totals of the employees posted since the write sets were last opened or emptied: read before
    //! the batch is committed, they are what the batch stored once the commit holds.
    const TTotaisLote &TotaisDoLote() const { return FTotaisLote; }

    //! A normal payroll of the employee's month is stored.
    bool SearchCalculo(int prCodEmp, int prCodCol, int prRef);
    //! The stored normal payroll of the employee's month has an item with a frozen part.
    bool TemVerbaCongelada(int prCodEmp, int prCodCol, int prRef);
    // --- Searches, flags and FGTS corrections of the stored payrolls, and the report selections ---
    // (uFolhaNormalBuscas.cpp, uFolhaNormalSelecoes.cpp). Condition texts are company or employee
    // conditions written by the host ("BDCODEMP = 1", "BDCODCOL in (1, 2)", "BDCODCOL between 3 and 9",
    // joined by and/or); empty for none.

    //! A condition text checked to name only prColuna and integer codes (comparisons, in, between, is
    //! null, joined by and/or/not with parentheses) and written again with the column as prAlias + "."
    //! + column (prAlias "" keeps the bare column); "" for an empty text. Anything else is refused with
    //! EDadosInvalidos, so that no outside text reaches a statement.
    static std::string CondicaoCodigos(const std::string &prCondicao, const std::string &prColuna,
                                       const std::string &prAlias = "");
    //! Any of the normal, per-taker, complementary or per-taker complementary payrolls of the month is stored.
    bool SearchCalculoTodos(int prCodEmp, int prCodCol, int prRef);
    //! The stored-payroll procedure returns a row for the employee (prRef 0: any month); leaves the manager closed.
    bool SearchProcessoCalculo(int prCodEmp, int prCodCol, int prRef);
    //! The item is stored in the employee's normal payroll of the month.
    static bool SearchVerbaCalculo(TComponent *prOwner, int prCodEmp, int prCodCol, int prRef, int prCodVer);
    //! Opens the stored-payroll procedure's rows (prRef 0: every month) on the manager.
    void Select_Calc(const std::string &prCodEmp, const std::string &prCodCol, int prRef);
    //! Opens the month's normal and per-taker items summed per employee and item (the employee
    //! condition applies only with a company condition).
    void Select_CalculoGeralVerbas(const std::string &prCodEmp, const std::string &prCodCol, int prRef);
    //! Opens the INSS bases of the month before prRef (normal and complementary) with the employee's name.
    void BuscaVerbasFnFcMesAnterior(const std::string &prCodEmp, const std::string &prCodCol, int prRef);
    //! Marks the stored normal payroll as calculated by the background service (or not).
    void SetFolhaAutomaticaNoMes(int prCodEmp, int prCodCol, int prRef, bool prAutomatica);
    //! The normal or per-taker payroll of the month is marked as calculated by the background service.
    bool IsFolhaAutomaticaNoMes(int prCodEmp, int prCodCol, int prRef);
    //! A normal or per-taker payroll of the month is stored.
    bool TemFolhaNoMes(int prCodEmp, int prCodCol, int prRef);
    //! Correct the stored FGTS of the month (or of the 13th salary) at once.
    void UpdateFGTS(int prCodEmp, int prCodCol, int prRef, double prValor);
    void UpdateFGTS13(int prCodEmp, int prCodCol, int prRef, double prValor);
    //! Append the correction of the stored FGTS (month, 13th salary, vacation in the payroll) and of its
    //! accounting entry to a script: prAnterior is the value stored before, prVinculos the FGTS link rows
    //! (BDCODEMP, BDCODCOL, BDREFFN, BDFORMULA, BDCHAVE).
    static void UpdateFGTS_Script(TListaScript &prScript, int prCodEmp, int prCodCol, int prRef, double prValor,
                                  Currency prAnterior, TDAOFactory &prVinculos);
    static void UpdateFGTS13_Script(TListaScript &prScript, int prCodEmp, int prCodCol, int prRef, double prValor,
                                    Currency prAnterior, TDAOFactory &prVinculos);
    static void UpdateFGTSFE_Script(TListaScript &prScript, int prCodEmp, int prCodCol, int prRef, double prValor,
                                    Currency prAnterior, TDAOFactory &prVinculos);
    //! Writes the error line of the current scheduled task item (and marks the item failed when prErro).
    static void AdicionaTarefaItemErro(const std::string &prMensagem, bool prErro);

    //! Health-plan items (classes "0.030.1.0" and "0.420.0.2") of the normal, per-taker and intermittent
    //! payrolls from prRef on.
    void Select_ProcessoPlanoSaude(const std::string &prEmp, int prRef);
    //! The items configured for the one-third-of-vacation report paid to the employee from prRef to
    //! prRefFim in normal, per-taker and complementary payrolls, summed per kind, item, month and payment date.
    void Select_Rel_1_3_Ferias(int prEmp, int prCol, int prRef, int prRefFim);
    //! FGTS-incident items of the month for the GRRF report: complementary payrolls (prTipoFolha 1; of
    //! the GRRF date prDataPgto, any when null) or the normal, per-taker and intermittent ones.
    void Select_RelatorioGRRF(const std::string &prEmp, const std::string &prCol, int prTipoFolha, int prRef,
                              TDateTime prDataPgto);
    //! GRRF items of the stored termination previews of the month prRef (the session's month selects
    //! the month of the preview requests).
    void Select_RelatorioGRRFPrevia(const std::string &prEmp, const std::string &prCol, int prRef);
    //! Payslip export: every stored item of the kinds in prFiltroCalc of the month prRef (normal,
    //! intermittent and per-taker payrolls; complementary payrolls paid in prRefPag; vacation, advances,
    //! 13th salary, complement and one-off payrolls of kind prCodTCA, 0 for all) for the company condition
    //! prEmp and, only with it, the employee condition prCol, of the employees in the situation prSitCol
    //! (prNCol), and of the self-employed services of INSS month prRef and IR month prRefPag (prNAut with
    //! clbServicos, never with a job function prCodFuc), with employee or worker, bank, cost-centre and
    //! item columns; prAut is a condition on the worker (BDCODTER). With prConfigVerbasFinan the item's
    //! financial code, with prCarregarDeParaColTer the codes of the target system prTipoExpSis, with
    //! prListarDataPgto the payment date. prVerbasInf, prCodCC, prCodSind and prCodCla take no part.
    void Select_ExportacaoHolerite(const std::string &prEmp, const std::string &prCol, const std::string &prAut,
                                   bool prNCol, bool prNAut, int prRef, int prRefPag,
                                   TTiposCheckListBoxCalc prFiltroCalc, int prCodTCA, bool prVerbasInf,
                                   TSituacaoFuncionario prSitCol, int prCodCC, int prCodSind, int prCodCla,
                                   int prCodFuc, bool prConfigVerbasFinan, bool prCarregarDeParaColTer,
                                   int prTipoExpSis, bool prListarDataPgto);
    //! Opens the stored items of the employee's payroll of the month (normal, or per-taker summed over
    //! its shares) as a split among service takers is run again from them.
    void Select_CalcSomenteRateio(int prCodEmp, int prCodCol, int prRef);
    //! Opens the FGTS already computed per payroll (normal and per-taker complementary) of the company
    //! and employee conditions and of the month (prRef 0: every month).
    void Select_Calc_FGTS_Ant(const std::string &prCodEmp, const std::string &prCodCol, int prRef);
    //! Net-pay report of a payroll kind (0 normal, 1 salary advance, 2 advance of the 13th salary, 3 13th
    //! salary, 4 its complement, 7 complementary payroll; any other kind builds no statement and raises):
    //! one row per employee with earnings, deductions, net pay and bank data, ordered by company and
    //! code (prOrdemImpressao above 0: name; prQuebraBanco: bank). prCCBranco false leaves out employees
    //! without a bank; prBanco is a condition on the bank code (BDCODBAN); prDataFinal a date text.
    //! True when rows came.
    bool GetSQlLiquidoFolha(TComponent *prOwner, int prOrdemImpressao, const std::string &prEmpresas,
                            const std::string &prColaboradores, int prTipoFolha, int prRef,
                            const std::string &prDataFinal, const std::string &prBanco, bool prQuebraBanco,
                            bool prCCBranco);
    //! Contribution-salaries report up to prReferencia: the stored INSS base and amount per employee and
    //! competence, and the INSS record cards of other employments, each line with the INSS due date of
    //! its competence (by the company's main GPS code). The conditions are on FOL.BDCODEMP and
    //! FOL.BDCODCOL; prClasse below 0 and the other codes at 0 choose every employee. The rows are also
    //! copied into FClientDataset, left on its first row. True when rows came.
    bool GetImpressaoSalariosContribuicao(const std::string &prEmpresas, const std::string &prColaboradores,
                                          int prOrdemImpressao, int prClasse, int prFuncao, int prCentroCusto,
                                          int prSindicato, int prBanco, int prAgencia, int prReferencia);
    //! The report rows of the contribution salaries (null before the first report).
    TDAOFactory *GetClientDataSet() const { return FClientDataset; }
    //! Replaces the report set by one of the caller's: this manager frees it from then on.
    void SetClientDataSet(TDAOFactory *Value);
    //! Frees the report set.
    void LimpaClientDataSet();

    //! Rows a selection left open for the caller: SearchCalculo then answers from them.
    bool FLinhasCarregadas = false;

    //! The statements that remove the stored result of an employee's month before it is written again.
    //! Without `prSubstitui` (a run not asked to recalculate) a payroll another program stored meanwhile
    //! is kept: the batch fails on the header's key instead of replacing it.
    static TListaScript ExclusaoCalculo(int prCodEmp, int prCodCol, int prRef, bool prSubstitui = true,
                                        bool prMediasPagas = true);
    // --- Deletion of stored payrolls, and the answers of the re-posting driver ---------------------
    //! Deletes the stored normal and per-taker payrolls of a month for the company and employee
    //! conditions (on BDCODEMP, BDCODCOL) and the filter, group by group, excluding first in eSocial
    //! the remuneration events of the reported ones. prSind, prClasse, prFuncao and prCC take no
    //! part: the filter's conditions apply. Statements run in the caller's transaction.
    void ProcessoExclusao(const std::string &prEmp, const std::string &prCol, int prRef,
                          const TParCalculo &prFiltroCalc, const std::string &prSind, const std::string &prClasse,
                          const std::string &prFuncao, const std::string &prCC, bool prApresentouMensagemFechamento);
    //! Deletes one employee's payroll of a month with its history (and per-taker payroll), and clears
    //! the eSocial inconformities of its pay statement; all or nothing.
    void ExcluiCalc(int prEmp, int prCol, int prRef, bool prExcluiFolhaTomador);
    //! Deletes every share of the employee's per-taker payroll of the month.
    void ExcluiCalcTomador(int prEmp, int prCol, int prRef);
    //! The statement that clears the eSocial inconformities of the employee's pay statement of the month.
    static std::string GetSQLDeleteInconfRecalc(int prEmp, int prCol, int prRef);
    //! Runs and clears the queued deletions.
    void ExcluiDadosLista();
    //! Why the company's month (of these employees; all when empty) may not be deleted: a closed
    //! eSocial period, nothing stored, or a later month stored. Empty when it may.
    static std::string VerificaExclusao(int prEmp, const std::vector<int> &prCols, int prRef);

    std::vector<std::string> GetScriptDeleteIntermediarios(TDateTime prDataIni, TDateTime prDataFim, int prCodEmp,
                                                           int prNovoPlano,
                                                           TInconsistencias_JOV *prInconsistencias) override;
    bool FoiCriadoProcessoRecontabiliza() override { return true; }
    std::string GetDescricaoClasseRecontabiliza() override;
    void AntesRecontabilizaCalcAtual(TDAOFactory *prMesAnterior, TDAOFactory *prEstorno) override;
    std::string GetSqlCalc_Online(TDateTime prDataIni, TDateTime prDataFim, int prCodEmp) override;
    std::string GetSqlVerbas_Online(TDateTime prDataIni, TDateTime prDataFim, int prCodEmp,
                                    int prCodEmpSucessora) override;
    std::string GetWhereCalc_Online(TDateTime prDataIni, TDateTime prDataFim, int prCodEmp, int prNovoPlano,
                                    TInconsistencias_JOV *prInconsistencias) override;
    std::string GetWhereColab_Online() override;
    std::string GetWhereCalc_Online_Col(TDateTime prDataIni, TDateTime prDataFim, int prCodEmp, int prNovoPlano,
                                        int prCodCol, TInconsistencias_JOV *prInconsistencias) override;
    //! Fills the accounting rows of the employee from the driver's current rows.
    void CarregaLinhasOnline() override;
    int FEmpConfiguracao = 0, FRefConfiguracao = 0; //!< company and month of the re-posting's configuration

    //! Writes the bases, rates and amounts of the header's current row by the storage rules.
    void GravaBases(const TResultadoFolhaNormal &r, Currency prINSSMes, Currency prINSSFeriasFolha, int prCategoria,
                    Currency prPercRAT);

    TVerbaFNMGR *FVerbasGravacao = nullptr;         //!< write set of the items
    TListaScript FListaExclusao;                    //!< statements run before the inserts
    TTotaisLote FTotaisLote;                        //!< what the posted employees of the batch add up to
    THist_FolhaCompMGR *FDAOHist_Detalhe = nullptr; //!< write set of the history
    TVerbaFNDetalheMGR *FDAODetVerba = nullptr;     //!< write set of the item details
    TDepPensaoFNMGR *FDAODepPensao = nullptr;       //!< write set of the alimony per dependant
    TQRHF_EMP_TPARCDETCALCMGR *FDAOParcDet = nullptr; //!< write set of the instalment detail
    TDAOFactory *FClientDataset = nullptr;          //!< the contribution-salaries rows, freed with this manager
    bool FProcessoRecontabiliza = false;            //!< inside the re-posting process
    bool FApresentouMensagemESocial = false;
    //! The run's online accounting configuration, and the previous month's (made on first use).
    std::unique_ptr<TCONF_CONTAS_ONLINEMGR> FConfiguracao, FConfiguracaoMesAnt;
    TArrayComplemento FArrayComp; //!< history tokens of the postings
    //! The accounting rows of the employee being posted.
    TLinhaCalculoOnline FLinhaCalculo;
    std::vector<TLinhaVerbaOnline> FLinhasVerbas;
    std::vector<TLinhaEstornoFGTSOnline> FLinhasEstorno;
    std::vector<TLinhaMesAnteriorOnline> FLinhasMesAnterior;
    //! Runs inside the background service: gaps become process occurrences, not errors.
    bool FServicoAutomatico = false;

private:
    void SetToken(const std::string &prNome, const std::string &prValor);
    void pContabilizaSalario(const TConf_Online_Lista *prConf, TDateTime prData);
    void pContabilizaVerba(const TLinhaVerbaOnline &prLinha, const TConf_Online_Lista *prConf, TDateTime prData);
    void pContabilizaFGTS(const std::string &prFormula, const TConf_Online_Lista *prConf, Currency prValor,
                          TDateTime prData, const std::string &prPrefixo = "");
    //! One posting; its link insert binds prParamsVinculo and then the posting's key.
    void pLancaContabilidade(const TConf_Online_Lista &prConf, const std::string &prComplemento,
                             const std::string &prVinculo, std::vector<Variant> prParamsVinculo, int prTipoAgrupamento,
                             Currency prValor, TDateTime prData);
    void ContabilizaFGTS(TDateTime prData);
    void ContabilizaFGTSRescisao(TDateTime prData);
    //! Refuses a text longer than its column, naming the column.
    static void VerificaTexto(const TDAOFactory &prDao, const char *prCampo, const std::string &prTexto);
    void VerificaTextosVerbas(const TVerbasCalc &prVerbas);
    void GravaDetalhes(int prCodEmp, int prCodCol, int prRef, TDAOFactory &prDetalhe, const TVerbasCalc &prVerbas,
                       int prTipoCalculo);
    //! Queues the three records of each payroll-loan instalment's discount (normal payroll, vacation,
    //! salary advance) in the instalment row.
    void AtualizaParcelas(int prCodEmp, int prCodCol, const TResultadoFolhaNormal &prResultado);

public:
    //! The same three updates of each instalment, appended to prScript (the per-taker shares queue them too).
    static void AtualizaParcelasScript(TListaScript &prScript, int prCodEmp, int prCodCol,
                                       const TResultadoFolhaNormal &prResultado);
    //! Appends the correction of one FGTS accounting entry (key prChave, linked from prTabelaVinculo) to a
    //! new amount: its value, its sides swapped when the amount's sign turned (prTroca); with an amount of
    //! 0 the entry leaves the books with its link.
    static void CorrigeLancamentoFGTS(TListaScript &prScript, int prCodEmp, int prChave, Currency prValor,
                                      bool prTroca, const std::string &prTabelaVinculo);

private:
    //! The detail row of an instalment (kind 10) in the instalment-detail write set.
    void GravaParcelaDetalhe(int prCodEmp, int prCodCol, int prRef, int prTipoCalculo, const TVerbaCalc &prVerba,
                             const std::string &prInfAux, Currency prValor);
    void GravaPensoes(TCalculo &prCalculo, int prCodEmp, int prCodCol, int prRef, TDateTime prDataPagamento);
};

//! What the complementary payroll attaches to an inconsistency entry naming a normal payroll to be
//! recalculated: company, employee and reference month. The list that owns the entry frees it.
class TDadosInconsFolha : public TComponent {
public:
    explicit TDadosInconsFolha(TComponent *AOwner) : TComponent(AOwner) { Clear(); }
    std::string ClassName() const override { return "TDadosInconsFolha"; }
    void Clear() { FCodEmp = FCodCol = FRefFN = 0; }
    int CodEmp() const { return FCodEmp; }
    int CodCol() const { return FCodCol; }
    int RefFN() const { return FRefFN; }
    void SetCodEmp(int v) { FCodEmp = v; }
    void SetCodCol(int v) { FCodCol = v; }
    void SetRefFN(int v) { FRefFN = v; }

private:
    int FCodEmp = 0, FCodCol = 0, FRefFN = 0;
};

} // namespace folha
