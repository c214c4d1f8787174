#pragma once
// The builder of the payroll mirror and summary: for one payroll kind and month it selects the stored
// calculations of the chosen companies, employees and takers (the statement of the kind), and fills the
// host's in-memory data sets: one mirror line per employee block with an earning and a deduction side by
// side, the pay-item work set, and the vacation, situation and special-hourly detail of each employee.
#include "engine/uTipoComboCalc.h"
#include "payroll/normal/uFolhaNormalDB.h"
#include "payroll/normal/uFolhaNormalDetalhadaDBMGR.h"
#include "platform/Currency.h"
#include "platform/ombrel/uSituacaoFuncionario.h"
#include "reports/uCalcTotGeralResumo.h"
#include "reports/uClientDataSet.h"
#include "reports/uControlePercRatApo.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace folha {

class TFolhaNormalMGR;
class TSQLMGR;
class TInconsistencias_JOV;
class TfrStatusProcesso;

//! The row sources the loading reads as one: the payroll rows of the run, the company rows and a query of
//! no rows that answers the columns neither has.
class TClassDadosFolhaVariosDao : public TComponent {
public:
    explicit TClassDadosFolhaVariosDao(TComponent *prOwner);
    ~TClassDadosFolhaVariosDao() override;
    std::string ClassName() const override { return "TClassDadosFolhaVariosDao"; }

    TSQLMGR *FDaoRetornoZerado = nullptr;
    TDAOFactory *FDaoVerbas = nullptr; //!< the host's; not owned
    TSQLMGR *FDaoEmpresa = nullptr;

    void First();
    void Next();
    bool EOF_() const;
    int RecordCount() const;
    //! The column of the current payroll row; when the rows lack it, the column of the company row of the
    //! row's company; else the empty-value column (null).
    Variant FN(std::string_view prCampo);

private:
    std::vector<int> FColunasEmpresa; //!< unused slot kept small: the company row is found by key
};

class TRelEspelhoResumoFolhaMgr : public TFolhaNormal {
public:
    using TFolhaNormal::TFolhaNormal;
    ~TRelEspelhoResumoFolhaMgr() override;
    std::string ClassName() const override { return "TRelEspelhoResumoFolhaMgr"; }

    static TRelEspelhoResumoFolhaMgr *CreateMgr(TComponent *prOwner, bool prPreviaResc);
    bool Inicializa() override;

    // --- the run's parameters ----------------------------------------------------------------------
    std::vector<std::string> wListaGPS;
    std::vector<std::string> wCacheAtivConcomitante;
    bool FPreviaResc = false;
    TInconsistencias_JOV *Finconsistencia = nullptr;
    TComponent *fOwner = nullptr;
    TTipoComboOrdenacao fOrdemImpressao = TTipoComboOrdenacao::coCodigo;
    std::string fEmpresas, fEmpresas2, fColaboradores, fAutonomos, fAutonomos2, fColaboradores2, FJoinColab, fTomadores,
        fCodCta;
    int FTipoCol = 0;
    TTipoComboCalc fTipoFolha = TTipoComboCalc::ccTodos;
    std::string fRef, fRefPag, fData;
    int fEmissao = 0;
    int fAgrupador = 0;
    std::string fTPCC, fInicioAdSal, fFimAdSal, FRefFim;
    TDAOFactory *FDadosImpEmp = nullptr;
    TClassDadosFolhaVariosDao *FDadosFolha = nullptr;
    TfrStatusProcesso *FStatus = nullptr;
    TSQLMGR *FDAOSalHorEsp = nullptr; //!< the employees' special hourly salaries (descriptions, rates)
    TSQLMGR *FDAOParc = nullptr;      //!< the month's instalment items with their number of instalments
    TDAOFactory *FDaoSituacao = nullptr;
    TClientDataSet *FDados = nullptr, *FTotalVerba = nullptr, *FTotalVerbaTomador = nullptr, *FTotalVerba150 = nullptr,
                   *FTotalVerbaEmpresa = nullptr, *FTotalGeral = nullptr, *FTotalGeral150 = nullptr,
                   *FTotalGeralTomador = nullptr, *FTotalGeralEmpresa = nullptr, *FSituacao = nullptr,
                   *FDAOGPS = nullptr, *FGPSCC = nullptr, *FGPSAgrupada = nullptr, *FGPSTomador = nullptr,
                   *FGPS150 = nullptr, *FGPSPBM = nullptr, *FGPSPBMTomador = nullptr, *FGPSPBM150 = nullptr,
                   *FFerias = nullptr, *FDetalSalHorEsp = nullptr, *wClientAuxTotVerbas = nullptr,
                   *FTotalVerbasContab = nullptr, *FTotalGeralContab = nullptr, *FGPSContab = nullptr,
                   *FDAOSNDom = nullptr, *FSimplesDomestica = nullptr, *FSNDomTomador = nullptr, *FSNDomCC = nullptr,
                   *FSNDom150 = nullptr, *FEstabelecimento = nullptr, *FResumoImposto = nullptr;
    std::vector<std::string> wCacheIncEstab;
    TDAOFactory *FDaoFerias = nullptr;
    std::string wCodigo_CC, wCodTomador;
    TSituacaoFuncionario FSitFuncionario = TSituacaoFuncionario::tcSomenteAtivos;
    std::string FFiltroTomador, FFiltroClasse, FFiltroSindicato, FFiltroFuncao;
    bool FPuxaFiliais = false;
    std::string FFiliais;
    bool FFucDetalhada = false, FSemColaborador = false, FSemAutonomo = false;
    int FCacheGPSAntiga = -1;
    bool FResumoContabil = false;
    Currency FTotalGRRF;

    const std::string &Empresas() const { return fEmpresas2; }
    const std::string &Referencia() const { return fRef; }
    TInconsistencias_JOV *Inconsistencia() const { return Finconsistencia; }
    void SetInconsistencia(TInconsistencias_JOV *prLista) { Finconsistencia = prLista; }
    bool PuxaFiliais() const { return FPuxaFiliais; }
    void SetPuxaFiliais(bool v) { FPuxaFiliais = v; }
    const std::string &Filiais() const { return FFiliais; }
    void SetFiliais(const std::string &v) { FFiliais = v; }
    bool FuncaoDetalhada() const { return FFucDetalhada; }
    void SetFuncaoDetalhada(bool v) { FFucDetalhada = v; }
    bool SemColaborador() const { return FSemColaborador; }
    void SetSemColaborador(bool v) { FSemColaborador = v; }
    bool SemAutonomo() const { return FSemAutonomo; }
    void SetSemAutonomo(bool v) { FSemAutonomo = v; }
    bool ResumoContabil() const { return FResumoContabil; }
    void SetResumoContabil(bool v) { FResumoContabil = v; }

    // --- host entries ------------------------------------------------------------------------------
    void pSetaCampos(TComponent *prOwner, int prEmissao, TTipoComboOrdenacao prOrdemImpressao,
                     const std::string &prEmpresas, const std::string &prEmpresas2, const std::string &prColaboradores,
                     const std::string &prColaboradores2, const std::string &prJoinColab, TTipoComboCalc prTipoFolha,
                     const std::string &prRef, const std::string &prData, const std::string &prRefPag,
                     const std::string &prAutonomos, const std::string &prAutonomos2, int prTipoCol,
                     const std::string &prTomadores, const std::string &prCodCta, const std::string &prTPCC,
                     const std::string &prRefFim);
    void pSetFiltros(TSituacaoFuncionario prSitFuncionario, const std::string &prTomador, const std::string &prFuncao,
                     const std::string &prSindicato, const std::string &prClasse);
    void pSetDatasAdiantamento(const std::string &prInicio, const std::string &prFim);
    void pSetStatusProcesso(TfrStatusProcesso *prStatus) { FStatus = prStatus; }
    void pDadosFerias(TDAOFactory *prFDaoFerias) { FDaoFerias = prFDaoFerias; }
    void pDadosGPS(TClientDataSet *prFDaoGPS) { FDAOGPS = prFDaoGPS; }
    void pDadosImpEmpresa(TDAOFactory *prFDaoImpEmp) { FDadosImpEmp = prFDaoImpEmp; }
    void pDadosSituacao(TDAOFactory *prFDaoSituacao) { FDaoSituacao = prFDaoSituacao; }
    void pDadosSNDomestica(TClientDataSet *prDadosSNDom) { FDAOSNDom = prDadosSNDom; }
    //! Loads the empty-value query and the company rows of the selected companies.
    void CarregaVariosDaos();
    //! Records an error of the current scheduled-task item.
    void AdicionaTarefaItemErro(const std::string &prMsg);
    //! Loads the special-hourly salaries and the instalment items the mirror describes.
    void SelectDescricoesVerbas();
    //! Stores the payroll rows and the data sets, defines the detail sets and fills the mirror.
    void GetClientDataSet(TFolhaNormalMGR *FDAOFolha, TClientDataSet *prDados, TClientDataSet *prTotalVerba,
                          TClientDataSet *prTotalVerbaTomador, TClientDataSet *prTotalGeral,
                          TClientDataSet *prTotalGeralTomador, TClientDataSet *prSituacao, TClientDataSet *prFerias,
                          TClientDataSet *prDetalHorEspe, TClientDataSet *prTotalVerbasEmp,
                          TClientDataSet *prTotalGeralEmp, TClientDataSet *prTotalGeral150,
                          TClientDataSet *prTotalVerbas150, TClientDataSet *prTotalVerbasContab,
                          TClientDataSet *prTotalGeralContab);

    // --- statements --------------------------------------------------------------------------------
    std::string getSQLResumoNovo(bool prApenasColConTer = false, bool prRoboEspelho = false);
    std::string GetSqlFolhaNormal(bool prApenasColConTer, bool prRoboEspelho);
    //! Kinds 7 (the complemented months fRef to FRefFim) and 18 (the payment month fRefPag alone).
    std::string GetSqlFolhaComplementar(bool prApenasColConTer, bool prRoboEspelho);
    //! Kind 8: the one-off payrolls paid from fInicioAdSal to fFimAdSal.
    std::string GetSqlFolhaAvulsa(bool prApenasColConTer, bool prRoboEspelho);
    //! The termination previews stored for the month fRef (the builder created in preview mode).
    std::string GetSqlPreviaRescisao(bool prApenasColConTer, bool prRoboEspelho);
    std::string GetCamposAuxiliarTodos(bool prExisteAut);
    std::string GetJoinAuxiliarTodos(bool prExisteAut);
    std::string GetJoinFiltroCol(const std::string &prAp);
    std::string GetJoinTabelaTemp(bool prOutroJoin, const std::string &prApelido);
    std::string GetSQLTipoEmissao();
    std::string GetUltimoDiaPelaRef();
    //! The payment month of the complementary payrolls asked for; without one (any payment month) the month
    //! complemented.
    std::string RefPagamentoOuCompetencia() const;
    std::string GetCodEmp();
    //! The company and employee condition of the dependants' joins, with " and " after it when asked.
    std::string GetWhereColAux(bool prAnd);
    //! " colcon.BDTIPO_COL <> 1 and " when self-employed rows share the statement: the employees' joins
    //! then skip them.
    static std::string GetCondTipoCol(bool prExisteAut);

    // --- filters and row predicates ----------------------------------------------------------------
    static std::string fRetiraAspas(const std::string &prText);
    std::string fWhereEmpCol(bool prVerificaFiliais);
    std::string fWhereEmpTerc(bool prVerificaFiliais);
    std::string fWhereFolhaAvulsa();
    std::string fWhereAdiantamentoSal();
    std::string fSP_FiltroSituacao();
    std::string fFiltroSitFuncionario();
    std::string fFiltro(bool prFiltraCol);
    static bool fVerbaCreditoTrabalhador(const std::string &prClassificacao);
    bool fIsAdiantamentoSal() const { return fTipoFolha == TTipoComboCalc::ccAdSalario; }
    bool fIsFerias() const { return fTipoFolha == TTipoComboCalc::ccFerias; }
    bool fIsColAtu();
    bool fComplADCDataFgtsDig();
    bool fComplADCGeradoS1200();
    void pComplADC(bool &prGeradoS2299, bool &prGeradoS1200);
    bool fComplMotRescGRRF();

    // --- field sets and key look-ups ---------------------------------------------------------------
    static void pAddCampoProvDesc(TClientDataSet *prClient);
    static void pAddCampoTotVerbas(TClientDataSet *prClient);
    void pAddCamposFerias();
    void pAddCamposSituacao();
    void pAddCamposSalarioHoristaEspecial();
    bool fFindKeyClient();
    bool fFindKeyTotVerbaClient();
    bool fFindKeyTotVerbas();
    bool fFindKeyTotVerbas150();
    bool fFindKeyTotVerbasEmp();
    bool fFindKeyTotVerbasTomador();
    bool fFindKeyTotVerbasContab(int prTipoFolha, bool prProvento);
    bool fFindKeyTotGeralContab(TClientDataSet *prClientDataSet);
    bool fFindKeyGPSContab(int prCodEmp, int prCodTPCC, int prCodCC);

    //! The loading: set-up, the walk over the payroll rows and the mirror lines.
    void pCarregaClientDataSet();

    // --- the summary's totals: the totals record of each payroll row, the general and pay-item totals,
    // the accounting summary's FGTS columns, the tax-summary accumulator and the checks before emission ---
    //! Payment form of a competence's pay: in the following month, or in the competence month itself.
    enum class TEmpPag { epPosterior, epCompetencia };
    struct TObjTipoPagCalc {
        int wEmpresa = 0;
        TEmpPag wTipoPag = TEmpPag::epPosterior;    //!< of employees
        TEmpPag wTipoPagPro = TEmpPag::epPosterior; //!< of workers of class group 2 (directors)
    };
    std::unique_ptr<TTotGeralEmp> wTotResumo; //!< the totals tree of the loading; its root holds the current row
    TTotalDados wDadosAtu;                    //!< the record the row fillers add
    std::map<std::string, TObjTipoPagCalc> wListaFormaPag;
    std::set<std::string> wLEmpCol; //!< workers already taken into the accounting FGTS columns
    bool wComplADCGeradoS2299 = false, wComplADCGeradoS1200 = false, wComplMotRescGRRF = false;
    TDateTime wDtAux;
    Currency wSalarioMinimo;
    std::vector<std::string> wAvisos; //!< the findings of the checks before emission
    //! The accounting pay-item rows of a group and accounting group: the next free row of each side and the
    //! row of each pay item, so that placing an item is a look-up (row numbers in the order of creation).
    struct SlotsContabil {
        int livreProv = 0, livreDesc = 0;
        std::vector<int> linhas; //!< record numbers, by slot
        std::map<std::pair<int, bool>, int> slotDaVerba;
    };
    std::map<std::vector<int>, SlotsContabil> wSlotsContabil;

    void pCriaCampoTotalGeral();
    void pCriaCampoTotalGeralTomador();
    void pCriaCampoTotalGeralEmpresa();
    void pCriaCampoTotalGeral150();
    void pCriaCampoTotalGeralContab();
    //! Set-up of the totals at the start of the loading: the tree, the caches and the accounting set.
    void pIniciaTotais();
    //! The worker-credit deduction of an employee row (before the head counts).
    void pCreditoTrabalhadorLinha();
    //! The head counts of the first row of a worker key.
    void pContaColaborador(const std::string &prReferenciaAux);
    //! One situation row of the worker counted by its group.
    void pContaSituacao(int prGrupoSit);
    //! The head counts of a row of a kind without the employee detail (one-off and intermittent payrolls) or
    //! of the self-employed services' summary, on the first row of its worker key: an employee as the detail
    //! counts him, with his situations of the month; a self-employed worker as active only.
    void pContaSemDetalhe(std::set<std::string> &prContados);
    //! Fills the root of the tree from the current payroll row and adds it (with the accounting FGTS).
    void pTotalLinha();
    //! The accounting FGTS and worker-credit columns of the row's grouping, once per worker.
    void pFGTSContab();
    //! The totals phase: pay-item totals in two columns and the general totals of every group.
    void pCarregaTotais();
    //! The accounting group of a classification (1 payroll, 2 termination, 3 vacation in the payroll, 4
    //! vacation in the termination, 5 13th salary in the termination, 0 none) and its description.
    static int GrupoContabil(const std::string &prClassificacao, std::string &prDescricao);
    //! The accounting summary of the current work-set row: its payroll and termination parts in their groups.
    void pResumoContabilVerba();
    //! After the totals phase: the accounting pay-item rows in order and the accounting general totals.
    void pFechaResumoContabil();
    bool fTotAtu();
    bool fTotEmpAtu();
    bool fTotAtu150();
    bool fTotAtuTomador();
    bool fTotEmpAtuContab();
    void pAddValores(int prClasse);
    void pAddValoresEmpresa(int prClasse);
    void pAddValoresTomador(int prClasse);
    void pAddValoresTotGeral150(int prClasse);
    void pAddTotalCol150();
    const TObjTipoPagCalc &getObjFormaPagRes(int prEmpresa, int prColaborador);
    const TObjTipoPagCalc &getObjFormaPagEmp(int prEmpresa);
    bool GetPagoMesAtual();
    void ValidaCategoriaColaborador();
    //! The minimum wage in force at a reference month, 0 without one.
    Currency SalarioMinimo(int prReferencia);
    //! Text of a general-total column (0 group, 1 taker, 2 code 150, 3 company); a name without a class
    //! digit sums the five classes.
    std::string GetDadoTotalGeral(int prDados, const std::string &prCampo);
    //! Text of a pay-item total column (0 group, 1 taker, 2 code 150, 3 company).
    std::string GetDadoTotalVerbas(int prDados, const std::string &prCampo);
    //! The summary's rows of the 13th salary, of its advance and of its complement: the normal payroll's
    //! columns over the stored payroll of the kind.
    std::string GetSql13Sal(bool prApenasColConTer, bool prRoboEspelho);
    std::string GetSqlAd13Sal(bool prApenasColConTer, bool prRoboEspelho);
    std::string GetSqlComp13Sal(bool prApenasColConTer, bool prRoboEspelho);
    //! The summary's rows of the vacations of the month.
    std::string GetSqlCalcFerias(bool prApenasColConTer, bool prRoboEspelho);
    //! The summary's rows of the salary advances paid from fInicioAdSal to fFimAdSal.
    std::string GetSqlAdSalario(bool prApenasColConTer, bool prRoboEspelho);
    //! The summary's rows of the month's intermittent convocations (or of their complementary payrolls), from
    //! their stored payslips.
    std::string GetSqlFolhaIntermitente(bool prApenasColConTer, bool prRoboEspelho);
    //! The normal payroll's rows of the self-employed workers: their services rendered in the month.
    std::string GetSqlAutonomos(bool prApenasColConTer, bool prRoboEspelho);
    void VerificaCalculosAnteriores();
    void VerificaAd13EmFerias();
    void VerificaColaboradoresSemCalculo();
    // --- end of the summary's totals ----------------------------------------------------------------

    int Tipo() const { return static_cast<int>(fTipoFolha); }

    // --- GPS, domestic guide and tax summary -------------------------------------------------------
    //! Stores the tax summary, defines it, adds the rural-production GPS of prDadosFunRural and the
    //! contractors' GPS and employer union dues.
    void pDadosResumoImposto(TClientDataSet *prValue, TDAOFactory *prDadosFunRural);
    //! Defines the tax summary: one row per company, a value column per kind.
    void CriaClientResumoImposto();
    //! Adds prValor to the company's row of the tax summary under the column of the kind.
    void SomaResumoImposto(int prCodEmp, TTipoDadoResumoImp prTipo, Currency prValor);
    //! Groups the domestic guide's source rows by the emission and adds the guides' totals to the summary.
    void CarregaSimplesDomestica(TClientDataSet *prClientDomestica, TClientDataSet *prClientSNDomTomador,
                                 TClientDataSet *prClientSNDomCC, TClientDataSet *prClientSNDom150);
    //! Routes the GPS source rows into the nine GPS data sets and adds each company's GPS to the summary.
    void CarregaGPS(TClientDataSet *prGPSTomador, TClientDataSet *prGPSAgrupada, TClientDataSet *prGps150,
                    TClientDataSet *prGPSPBM, TClientDataSet *prGPSPBMTomador, TClientDataSet *prGPSPBM150,
                    TClientDataSet *prGPSContab, TClientDataSet *prGPSCC, TClientDataSet *prEstabelecimento);
    //! Clears the set's fields and defines the GPS layout, or the accounting layout with prContab.
    static void pCriaCamposGPS(TClientDataSet *prClient, bool prContab);
    //! The contractors' GPS of the normal payroll's companies, into the tax summary.
    void CalculoGPSContratantes();
    //! The employer union dues of the normal payroll's companies, into the tax summary.
    void CalculoGRCSPatronal();
    std::string getSQLGPS();
    std::string getSQLGPSFunRural(bool prNulo);
    std::string GetSqlListaFiliais();
    std::string getSQLSituacao();
    std::string getSQlFerias();
    //! Whether the installation routes the GPS by the old rules (read once per builder).
    bool getUtilizaGPSAntiga();
    //! The establishment registration of a company's taker (the company's own CNPJ without one).
    void getINSCESTAB(int prEmpresa, int prCC, std::string &prInscricao, const std::string &prCNPJEMP);
    void VerificaSCP(TClientDataSet *prClient);
    void pDescricaoEmpresa(TClientDataSet *prclient, bool prEdit, const std::string &prDescTotal);
    void pInsertUpdateGPSContab(int prCodEmp, int prCodTPCC, int prCodCC);
    void TrocaCodEmpFiliais(TClientDataSet *prClient, TDAOFactory *prDaoEmpresas);
    //! The text the report prints for a column of the current GPS row of the set chosen by prDados.
    std::string GetDadoGps(int prDados, const std::string &prCampo);
    //! Whether the concomitant-activity description applies to the companies of the condition (or the taker).
    bool DeveApresentarAC(const std::string &prWhereEmp, int prTomador);
    //! The text the report prints for a column of the current domestic-guide row.
    std::string GetDadoSimplesDomestica(int prDados, const std::string &prCampo);
    //! The GPS loading's working set of taker totals (set while the loading runs).
    TClientDataSet *wTotalTomador = nullptr;
    //! The row being summed (current mode: the company its keys use).
    int wEmpAux = 0;

private:
    //! The INSS bracket statements of the current payroll row's company (the ceiling and the minimum).
    void MontaSQL_MAX_MIN(std::string &prSQL, std::string &prSQLMin);
    //! Places the current payroll row as a line of the mirror.
    void pColocaLinhaEspelho(int &prOrdem, const std::set<std::string> &prTemFerias,
                             const std::set<std::string> &prTemSituacao, const std::string &prChave, TSQLMGR *prFaixa);
    void pAcumulaTotVerbas(bool prColProvento, bool prColDesconto);
    Variant V(std::string_view prCampo) { return FDadosFolha->FN(prCampo); }
    std::string CampoSemPontoVirgula(const std::string &prPrefixo) const;
};

//! Whether a classification is one third of vacation pay.
bool IsVerbaUmTerco(const std::string &prClassificacao);

} // namespace folha
