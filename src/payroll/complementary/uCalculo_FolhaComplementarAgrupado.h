#pragma once
// The grouped complementary run: one call per employee calculates the complementary payroll of every
// normal-payroll month a retroactive payment touches (each month stored as an ordinary complementary
// payroll by a nested calculation), then finishes them as one: the income tax and the alimony over the
// months taken together and apportioned back, the accounting, the write-off and, in a general run, the
// commit and the audit log. An agreement (ADC) payment is finished once over all its months; any other
// payment month by month.
#include "payroll/complementary/uCalculo_FolhaComplementar.h"

#include "foundation/uFolhaRecords.h"
#include "platform/TComponent.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace folha {

class TCacheInfoCalculo;
class TCacheInfoVerba;
namespace agrupado_ir {
struct TFolhaSomada;
struct TGravacaoFolha;
} // namespace agrupado_ir
class TDependentesPensao;
class TEdit_Codigo_Search_JOV;
class TFolhaComplementarTomadorMGR;
class TFolhaNormalMGR;
class TListaCacheInfoCalculo;
class TListaCacheInfoLog;
class TListaFormulaCalc;
class TListaVerbasGrid;
struct TLancamentoContabil;
class TLogEvent;
class TRescisaoMGR;
class TSQLMGR;
class TStringGrid_Calculo;
class TfrStatusProcesso;
class TVerbaFNMGR;
class TVerbasCalc;

//! Which months a grouped sum takes: all, those taxed as income of the payment's year, those taxed as
//! accumulated income of earlier years (RRA).
enum class TTipoCalculoIR { tcirTodos, tcirNormal, tcirRRA };

//! The host's test of the eSocial period of a date: true when it is closed.
using TOnVerificaFechamentoEsocial = std::function<bool(TDateTime)>;

//! The table bundle of an employee's whole contract context: the contract itself, its links, the employee's
//! links, its calculation data, its FGTS/GPS data, its other employments, the employee's admission and
//! calculation data and the contract's daily data.
struct TTabelasContrato : TTabelasCalculo {
    bool wColcon = false, wColcon_vinc = false, wCol_vinc = false, wColcon_calc = false, wColcon_fgtsgps = false,
         wColcon_mvinc = false, wCol_adm = false, wCol_calc = false, wColCon_dia = false;
};

//! The totals of the interpreter values over the months of a grouped payment.
class TParserAgrupado : public TComponent {
public:
    explicit TParserAgrupado(TComponent *prOwner) : TComponent(prOwner) {}
    std::string ClassName() const override { return "TParserAgrupado"; }

    Currency FValFGTSFeFol, FBaseIr, FValIR, FBaseFGTS, FDepIrCalcFe, FValRais, FBINSSNMVNovo, FValFGTS13, FBaseIRFe,
        FValSF, FDepIrCalcN, FValFGTSFe, FBaseFGTSFeFol, FValINSS13, FLiquido, FValIR13, FBaseFGTS13, FValFGTS,
        FValINSSFe, FBaseINSSFeFol, FBaseSF, FValIRFe, FBaseFGTSFe, FDepIrCalc13, FValINSS;
    int FTipoDeducaoUtilizada = 0, FTipoDeducaoUtilizada13 = 0;
    Currency FValorDescontoSimplificado;

    //! Adds one month's (or taker share's) interpreter values.
    void SomaValoresIntCalcCDS(const TCacheInfoCalculo *prCacheInfoCalc);
    //! Zeroes the sums, the deduction kinds and the simplified discount; the dependants' deductions stay.
    void ZeraVariaveis();
    //! The deduction kinds and simplified discount the grouped interpreter used.
    void CopyValoresIntCalc(const TIntCalc *prIntCalc);
};

//! One row of the IR detail of a grouped payment (QRHF_CALC_IR_DETALHAMENTO), in memory.
class TDadosIRDetalhamento {
public:
    int BDCODEMP = 0, BDCODCOL = 0, BDTIPOCALC = 0, BDREFINICIAL = 0, BDREFFIM = 0, BDCODACD = 0, BDREFERENCIA = 0,
        BDORDEM = 0, BDTIPOCALCIR = 0;
    Currency BDBASEBRUTA, BDINSS, BDPENSAO, BDDEPENDENTES, BDSIMPLIFICADO, BDBASELIQUIDA, BDPERCIRRF, BDVALPARCDED,
        BDMESESRRA, BDVALORIRRF;
    int BDREFINIPEREFEITO = 0;
};

class TCalculo_FolhaComplementarAgrupado : public TCalculo_FolhaComplementar {
public:
    explicit TCalculo_FolhaComplementarAgrupado(TComponent *prOwner);
    ~TCalculo_FolhaComplementarAgrupado() override;
    std::string ClassName() const override { return "TCalculo_FolhaComplementarAgrupado"; }

    // --- set by the host before the run -----------------------------------------------------------------------
    TfrStatusProcesso *FProc = nullptr;       //!< progress and cancel (not owned; may be null)
    bool FCalculoGeral = false;               //!< general run (true) or the individual screen
    TParCalculo FFiltroCalc;                  //!< contract filter of the months' selection
    TTabelasCalculo FTabCalc;                 //!< table bundle of the months' selection
    TStringGrid_Calculo *FGridVerbas = nullptr; //!< the individual screen's grid (not owned; may be null)
    TLogEvent *FLogEventCalc = nullptr;       //!< audit-log writer of the general run (not owned)
    int FRefFNIniTela = 0, FRefFNFimTela = 0; //!< first and last normal-payroll month chosen (YYYYMM)
    //! Union, contract class, job function and cost-centre-type filters (not owned; CreateParser clears them).
    TEdit_Codigo_Search_JOV *FedCODSINTRAB = nullptr, *FedCODCLA = nullptr, *FedCODTFUC = nullptr,
                            *FedCODTPCC = nullptr;
    //! The agreement chosen on the screen (not owned; may be null): its selected code is the one paid.
    TEdit_Codigo_Search_JOV *FedCODACCONV = nullptr;
    TOnVerificaFechamentoEsocial FOnVerificaFechamentoEsocial; //!< may be unassigned
    bool FCkRecalcular = false;                                //!< the screen's check box, kept for the host

    // --- the run (Part of the driver) ------------------------------------------------------------------------------
    //! Prepares the object for a run: its own interpreter for the payment month and the empty caches.
    void CreateParser();
    //! Runs every month from prCompInicial to prCompFinal for one employee.
    void ExecuteCalculoTodasCompentencias(int prEmpresa, int prColaborador, int prCompInicial, int prCompFinal,
                                          bool prRecalcular, TListaVerbasGrid *prListaVerbasGrid);
    //! BDPAGAMENTO of the chosen agreement (0 without one).
    int GetPagamentoADC();
    int GetRefCalcIni();
    int GetRefCalcFim();
    bool IsPagamentoCalculado() const { return FRefVincFN != 0; }
    bool ExisteParcelamento() const { return false; }
    //! The agreement's row (with its type) of the company; empty when no row has the code.
    TSQLMGR *getDaoLancamentoADC();
    //! The month is past the agreement's months: an agreement is chosen and the employee has no payroll
    //! stored for the month.
    bool fValidaRefFolhaAtualComRefDataAssinaturaADC(int prReferenciaAtual);
    void LimpaInfoAdicionaisRRA();
    //! The finishing sequence: sums, alimony and IR per kind, accounting, write-off, commit.
    void Calcula();
    //! Makes this object the employee's calculation in the payment month with the range as context.
    void InicializaDAOs(int prCodEmp, int prCodCol, int prRefIni, int prRefFim, TDateTime prDataPag);
    static bool GetContabilizaVerba(int prTipoCodVer, Currency prValor);
    void AtualizaVerbaCache(TCacheInfoCalculo *prCacheInfoCalc, int prVerba, Currency prValorTotalIR);

    //! The nested calculation's write sets of the months: plain and per taker (nullptr when absent).
    TFolhaComplementarMGR *GravacaoFolhaComp() const;
    TFolhaComplementarTomadorMGR *GravacaoFolhaCompTomador() const;

    // --- the grouped sums and item lists ------------------------------------------------------------------------
    void SetaInfoCalculo(TCalculo_FolhaComplementar *prCalc);
    //! Rebuilds the grouped item lists and formula cache from the chosen months; returns how many
    //! calculations it took.
    int SomaVerbasCalculosColabCDS(TTipoCalculoIR prTipoCalculoIR, int prRefIni, int prRefFim,
                                   bool prAdicionaListaVerbasEspeciais);
    void MontaListaVerbas(int prCodEmp, int prCodCol, int prRefFN, int prRefFC, int prOrdem,
                          bool prAdicionaListaVerbasEspeciais);
    void SomaFormulas(const TListaFormulaCalc &prListaForm, bool prDemitidoMes);
    void MontaCacheInfoCalculoAgrupado();
    void SomaBasesFolhaCDS();
    void SomaValoresIntCalcCDS();
    void ZeraVariaveis();
    //! The screen's items by competence (kept by this object).
    TListaVerbasGrid *GetListaVerbasGridPorCompetenciaCDS();
    void PreencheDetalheCalcCDS();
    void InssMesAnt(TArrayCurrency &prArray, int prOrdem) override;
    bool DemitidoNoMes() override;
    bool ProjecaoAvisoNoMes() override;
    bool GetContratoVerdeAmarelo();
    TDateTime GetDataRescisao();
    Currency GetPercentualMulta40();
    bool GetTipoGRRFPrepResc();

    // --- accounting, write-off and log ------------------------------------------------------------------------
    void AddOnline();
    void BaixaCalculo();
    TArrayBaixasCC GetArrayListaBaixa() override;
    void ContabilizaLoteVerificacao();
    void ClearContabilizacao();
    bool Debito_Credito_Lote_OK(bool prMensagem);
    Currency GetValor_Debito();
    Currency GetValor_Credito();
    Currency GetValor_Debito_Lote();
    Currency GetValor_Credito_Lote();
    void CommitCalculo() override;
    void RollbackCalculo() override;
    void ClearVerbasAntes() override;
    void FazLogCalculoGeral(bool prForcaLog);

    // --- income tax and alimony over the months (defined in uCalculo_FolhaComplementarAgrupadoIR.cpp) ------
    TTipoCalculoIR TipoCalculoIR(TCalculo_FolhaComplementar *prCalc);
    TTipoCalculoIR TipoCalculoIRCDS(int prRefFN, TDateTime prDataPag);
    Currency SomaVerbasIRN(bool prUsaDescontoSimplificado) override;
    using TCalculo_FolhaComplementar::SomaVerbasIR13;
    Currency SomaVerbasIR13(int prDescSimp);
    Currency SomaVerbasIRNCDS(TVerbasCalc *prListaVerbas, bool prUsaDescontoSimplificado);
    void CalculaIR(TTipoCalculoIR prTipoCalculoIR);
    void RateioIRCDS(TTipoCalculoIR prTipoCalculoIR);
    // The apportionment of one kind's IR, step by step.
    struct TRateioIR;
    //! Step 1: the kind, the write sets, the summed IR items and payrolls; false when there is nothing to share.
    bool IniciaRateioIR(TRateioIR &r, TTipoCalculoIR prTipoCalculoIR);
    //! Steps 2 to 4: the kind's base totals, its legal deduction and its IR totals.
    void TotaisDoRateioIR(TRateioIR &r);
    //! Steps 6 to 14 for one payroll's header (employee-level or a taker share).
    void RateiaIRDaFolha(TRateioIR &r, const agrupado_ir::TGravacaoFolha &g, TCacheInfoCalculo &c, bool prUltimaFolha);
    //! Steps 6 to 8: the header's flags and months, its base with the other bases, a monthly IR of 0.
    void MarcaCabecalhoRateioIR(TRateioIR &r, const agrupado_ir::TGravacaoFolha &g, TCacheInfoCalculo &c,
                                bool prUltimaFolha);
    //! Step 10: the payroll's monthly IR base, with its share of the legal deduction (prDeducaoFolha).
    Currency BaseIRMensalDaFolha(TRateioIR &r, const TCacheInfoCalculo &c, bool prUltimo, Currency &prDeducaoFolha);
    //! Step 11: the monthly IR share and the monthly IR detail rows.
    void RateiaIRMensalDaFolha(TRateioIR &r, const agrupado_ir::TGravacaoFolha &g, TCacheInfoCalculo &c,
                               const agrupado_ir::TFolhaSomada &f, Currency prBase, Currency prDeducaoFolha,
                               bool prUltimo);
    //! Step 12: the 13th salary's IR share and its detail rows.
    void RateiaIR13DaFolha(TRateioIR &r, const agrupado_ir::TGravacaoFolha &g, TCacheInfoCalculo &c,
                           Currency prDeducaoFolha, bool prUltimo);
    //! Step 13: the vacation IR share by the payroll's vacation base, and its detail rows.
    void RateiaIRFeriasDaFolha(TRateioIR &r, const agrupado_ir::TGravacaoFolha &g, TCacheInfoCalculo &c,
                               const agrupado_ir::TFolhaSomada &f, Currency prDeducaoFolha, bool prUltimo);
    //! The IR detail object of a payroll: identity and period.
    void PreparaDetalheIR(const agrupado_ir::TGravacaoFolha &g, const agrupado_ir::TFolhaSomada &f);
    //! A payroll's share of the monthly or 13th IR item in its row.
    void pCriaVerba(TRateioIR &r, const agrupado_ir::TGravacaoFolha &g, TCacheInfoCalculo &c,
                    const TVerbaCalc &prVerbaTot, Currency &prValRest, Currency prValIRTotal, Currency prBaseTotal,
                    Currency prBase, bool prUltimo);
    //! The item-detail row of a taker share's IR item.
    void pCriaDet(TRateioIR &r, TDAOFactory &prDet, const agrupado_ir::TFolhaSomada &f, const TCacheInfoVerba &ci,
                  TDAOFactory &prVerba);
    //! The payroll's current row of an IR item leaves (a frozen value stays).
    void pDeletaIR(const agrupado_ir::TGravacaoFolha &g, TCacheInfoCalculo &c, const TVerbaCalc *prVerba);
    //! The payroll's row of an IR item, edited or appended, and its cached item.
    TCacheInfoVerba *LinhaDaVerbaIR(const agrupado_ir::TGravacaoFolha &g, TCacheInfoCalculo &c,
                                    const TVerbaCalc &prVerba);
    void CalculaPensaoDependentesCDS(TTipoCalculoIR prTipoCalculoIR, int prRefIni, int prRefFim);
    //! Adds a zero item of the code from the item register to FVerbas (the IR items missing from the sum).
    TVerbaCalc *CriaVerbaZerada(int prCodVer);

    // --- storage and lifecycle -----------------------------------------------------------------------------------
    void AfterCreate(TComponent *prOwner) override;
    void FreeCalc() override;

    // --- fields of the run ------------------------------------------------------------------------------------------
    int FCodEmp = 0, FCodCol = 0;           //!< arguments of the current call
    int FREFATU = 0;                        //!< the month being calculated (YYYYMM)
    int FCOMPINI = 0, FCOMPFIM = 0;         //!< first and last month of the current call
    //! The nested calculation of the months; recreated by every call. Owned through the component tree
    //! (this object is its owner) and freed explicitly when replaced.
    TCalculo_FolhaComplementar *FCalculoAgrupado = nullptr;
    int FCodEmpAnt = 0;                     //!< company of the previous employee of a general run
    bool FConsultouTipoFolha = false;       //!< the stored-payroll check of an agreement payment was made
    int FTipoFolhaSalva = -1;               //!< IR kind of the stored payroll (-1 none, 0 year's income)
    bool FBaseTotal = false;                //!< the last header written was an RRA payroll
    std::unique_ptr<TSQLMGR> FDAOLANCAMENTOADC;   //!< the agreement row (created on first use)
    std::string FSQLLancamentoADC;                //!< the text it last ran
    TVerbaFNMGR *FVerbaFNDAO = nullptr;           //!< the month's earlier payrolls (handed to the nested run)
    std::unique_ptr<TFolhaNormalMGR> FFolhaNormalDAO;
    std::unique_ptr<TFolhaComplementarMGR> FFolhaCompDAO;
    std::unique_ptr<TRescisaoMGR> FDAOResc;

    std::unique_ptr<TParserAgrupado> FParserAgrupado;
    std::unique_ptr<std::vector<std::string>> FListaCalculosSomados;
    std::unique_ptr<TListaCacheInfoCalculo> FListaCacheInfoCalc;
    std::unique_ptr<TCacheInfoCalculo> FCacheInfoCalculoAgrupado;
    std::unique_ptr<TListaVerbasGrid> FListaVerbasGridPorCompetencia;
    Currency FBaseIR13Agrupado, FBaseFGTSNAgrupado, FBaseRaisAgrupado, FBaseIRNAgrupado, FBaseFGTS13Agrupado,
        FBaseIrrfNMVAgrupado, FBaseSFAgrupado, FBaseFGTSFeAgrupado;
    Currency FSalBaseDiaAgrupado;

    //! Copy of the accounting lines once the last batch was closed.
    std::unique_ptr<std::vector<TLancamentoContabil>> FClientDataSetContabilizacao;
    std::unique_ptr<std::vector<std::string>> FTextoLog;
    std::unique_ptr<TListaCacheInfoLog> FListaInfoLog;

    std::unique_ptr<TDadosIRDetalhamento> FDadosIRDetalhamento;
    bool FGravouBasesAnteriores = false;
    //! The table bundle of the employee's context (InicializaDAOs): every table of the contract.
    TTabelasContrato FTabelasContexto;
    TRDadosIRConsulta FRDadosIrDetalhado;

    //! The net pay the write-off recorded for the last finished payment (0: none).
    Currency FLiquidoBaixado;

private:
    //! Progress lines of a month (employee line and month line).
    void AtualizaBarra(const std::string &prLinhaColaborador, const std::string &prLinhaMes, int prPasso);
    int FPassoBarra = 0, FMaximoBarra = 0;
    //! The audit-log entry of FCodEmpAnt for one normal-payroll month (0: the agreement's entry).
    void Log(int prReferencia);

    // --- the months of a payment, step by step (ExecuteCalculoTodasCompentencias) ----------------------------
    struct TMesesDoPagamento;
    //! How a month's step leaves it: on to the next step, the month skipped, the months ended (on to the
    //! taxes) or the employee stopped.
    enum class TSaidaMes : uint8_t { smSegue, smPula, smFimMeses, smPara };
    //! One month of the payment, its steps in order.
    TSaidaMes CalculaMesDoPagamento(TMesesDoPagamento &prMeses);
    //! The month is past the agreement's months, or the month the payment is linked to: the months end.
    bool FimDosMesesDoPagamento(const TMesesDoPagamento &prMeses);
    //! The nested calculation of the month, with the month's earlier payrolls and the agreement's row.
    void PreparaCalculoDoMes(TMesesDoPagamento &prMeses);
    //! A general run's check of the payrolls already stored under this payment date.
    TSaidaMes VerificaFolhasGravadasDoPagamento(const TMesesDoPagamento &prMeses);
    //! The accumulated-income process data of the month and whether the month is taxed as such.
    void CopiaDadosDoProcessoRRA(TMesesDoPagamento &prMeses);
    //! The employee's contract of the month, then the checks of a general or an individual run.
    TSaidaMes SelecionaContratoDoMes(TMesesDoPagamento &prMeses);
    TSaidaMes VerificaMesCalculoGeral(TMesesDoPagamento &prMeses);
    TSaidaMes VerificaMesCalculoIndividual(TMesesDoPagamento &prMeses);
    //! Calculates the selected month, caches it and, outside an agreement payment, finishes it.
    void CalculaMesSelecionado(TMesesDoPagamento &prMeses);
    void AtencaoDoMes(const std::string &prTexto);
    void InformativoDoMes(const std::string &prTexto);
    //! The month is after the employee's termination.
    void InformaDesligamento(const TMesesDoPagamento &prMeses);
    //! The month selects no contract of the employee: outside the run's filters, or none in force.
    void InformaNaoSelecionado(const TMesesDoPagamento &prMeses);
    //! The month of the projected notice of a termination in or before the month (0: none).
    int ProjecaoDoAvisoNoMes(const TMesesDoPagamento &prMeses) const;

    // --- alimony apportionment over the months (uCalculo_FolhaComplementarAgrupadoIR.cpp) -------------------
public:
    //! Apportions one beneficiary's amount over the summed payrolls by their IR-incident sums; prTipoIRDetalhe
    //! is the IR kind of the detail rows, kept from the previous beneficiary for an item of no incidence.
    void RateioPensao2(TTipoCalculoIR prTipoCalculoIR, const TDependentesPensao &prDep, int &prTipoIRDetalhe);
    //! Sets each summed payroll's alimony items to the sum of its beneficiaries' rows, and its net pay.
    void SomaDependentesNasVerbasPensao(const std::vector<int> &prCodigos);
    //! The nested calculation's header write set, opened when it is not yet (the nested calculation must exist).
    TFolhaComplementarMGR &GravacaoFolhaCompCriada();
    //! Hands the summed item lists (FVerbas, FVerbasEspeciais) to the grouped interpreter.
    void UsaListasNoInterpretador(TIntCalc &prIntCalc);
};

} // namespace folha
