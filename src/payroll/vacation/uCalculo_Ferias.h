#pragma once
// Vacation pay (calculation type 6): one acquisition period of one employee, whose enjoyment days and
// sold days (abono pecuniário) fall in one or more payroll months. The items are evaluated once per
// month with that month's days, the items given for the whole vacation are apportioned by days, the
// months are added up, the taxes are computed once on the totals and then spread back over the months.
// The months' item lists and taxes are what the recording stores per month and what the normal payroll
// of each month reads back.
//
// The host sets, per employee, the period (SetPerAquis, with its months and days), the payment date
// and optionally the 13th-salary advance (CalculaAd13) and the collective vacation's income tax, then
// runs Execute (or ExecuteCalc with a grid) inside a script transaction.
#include "engine/uCalculo.h"
#include "foundation/uCalcPeriodos.h"
#include "platform/jovcomp/uProcessoConciliado.h"
#include "platform/ombrel/uAvisoFeriasMGR.h"
#include "platform/ombrel/uClassZUBRASocial_Ferias.h"
#include "platform/ombrel/uFaltasItensMGR.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace folha {

class TFeriasGravacaoMGR;
class TProvisao13MGR;
class TQRHF_EMP_TDADOSCALC_BAIXAMGR;
class TSQLMGR;

//! The second level of a pay item's classification, as the apportionment of a vacation reads it.
enum class TClasseVerbaNivel2 : uint8_t {
    cvN2_Outra,
    cvN2_AbonoPecuniario,       //!< 3.003: the sold days
    cvN2_1_3AbonoPecuniario,    //!< 3.004: their third
    cvN2_FeriasEmDobro,         //!< 3.005: vacation paid in double
    cvN2_1_3FeriasEmDobro,      //!< 3.006
    cvN2_AbonoPecuniarioEmDobro, //!< 3.007
    cvN2_1_3AbonoPecEmDobro     //!< 3.008
};
//! The second level of a classification ("3.003.1.0" -> cvN2_AbonoPecuniario).
TClasseVerbaNivel2 StringToClasseVerbaNivel2(const std::string &prClassificacao);
//! Instalments and payroll loans of a vacation (third level 3.001.4): apportioned by enjoyment days.
inline constexpr const char *cvN3_FeriasParcelamentoEConsignado = "3.001.4";

//! INSS and income-tax bases of a list: the signed values of the items whose incidence is prIncidencia
//! (2: vacation).
struct TBasesVerbas {
    Currency BaseINSS, BaseIR;
};
TBasesVerbas SumBases(const TVerbasCalc &prVerbas, int prIncidencia);
//! The payroll-loan deductions of a vacation month (items of class 3.001.4).
Currency SomaVerbasConsignadoFerias(const TVerbasCalc &prVerbas);

class TCalculo_Ferias : public TCalculo {
public:
    ~TCalculo_Ferias() override;
    std::string ClassName() const override { return "TCalculo_Ferias"; }

    // --- what the host sets per employee -----------------------------------------------------------
    //! Copies the period (its months and days included).
    void SetPerAquis(const TPerAqui &prPerAqui);
    TPerAqui &PeriodoAquisitivo() { return *FPerAquis; }
    void SetDataPagtoFerias(TDateTime prData) { FDataPagFerias = prData; }
    //! The include levels of the page of the conditions (a company, its employees) read once for all its
    //! vacations, each employee's acquisition window taken from them; until the next call, or the end of
    //! the calculation object.
    void LeNiveisDaPagina(const std::string &prCodEmp, const std::string &prCodCol);
    //! The payment date as a text "DD/MM/YYYY" (or "YYYY-MM-DD"); an empty text clears it.
    void SetDataPagtoFerias(const std::string &prData);
    TDateTime GetDataPagtoFerias() const { return FDataPagFerias; }
    //! Income-tax base and tax of a collective vacation, also handed to the interpreter.
    void SetBaseIRColetivas(Currency prValor);
    void SetValorIRColetivas(Currency prValor);

    bool CalculaAd13 = false;        //!< pay the 13th-salary advance with this vacation
    Currency BaseHEIntegral;         //!< monthly salary plus the overtime base of the averages
    int FPrimeiraCompetencia = 0;    //!< first payroll month of the vacation (YYYYMM)
    bool GravaDetalhe = true;        //!< build the in-memory detail rows
    bool GravarDataDeAviso = true;   //!< store the notice date with the vacation
    Currency BaseIRColetivas, ValorIRColetivas;
    bool GeraEventosESocial = true;  //!< send the eSocial leave event at commit
    std::string ListaColabs;         //!< employee condition of a collective vacation's leave events
    bool SimulaPrimeiraProvisao = false; //!< set by the vacation provision on the vacation it simulates
    //! Set by a batch whose page holds each employee once: nothing it stores for one employee is read for
    //! another, so what the page's readings found holds for every vacation of the page.
    bool UmaFeriasPorColaborador = false;
    Currency FValorParcelaMaximo, FValorParcela; //!< payroll-loan limits of the instalment rows (kept 0 here)
    std::string FDescCalculoParc;
    int FReferenciaGozoFer = 0; //!< month of the enjoyment start (YYYYMM), set when the advance is stored

    // --- the road ------------------------------------------------------------------------------------
    void Execute() override;
    void ExecuteCalc(TListaVerbasGrid *prListaVerbasGrid) override;
    void ExecuteCalcGeral(TDAOFactory *prListaVerbas) override;
    //! The averaging periods of this vacation: proportional and double vacation, and the 13th salary
    //! when the advance is paid with it.
    virtual TTiposCalculoPeriodo GetTiposCalculoPeriodo_Medias();

    // --- creation and context of a run --------------------------------------------------------------
    bool Inicializa() override;
    void AfterCreate(TComponent *prOwner) override;
    void CreateDaoFactories(TComponent *prOwner, const std::string &prCodEmp, const std::string &prCodCol,
                            int prRefCalc, TDateTime prDatIni, TDateTime prDatFim,
                            const TParCalculo &prFiltroCalc) override;
    void Select_Calc(TComponent *prOwner, int prRef, const std::string &prCondEmpresa,
                     const std::string &prCondColaborador, TTabelasCalculo *prTabelas, const TParCalculo &prFiltro,
                     TDateTime prDataIni, TDateTime prDataFim) override;
    void FreeCalc() override;
    void AfterIniciaVariaveis() override;

    // --- what the kind is ----------------------------------------------------------------------------
    TTipoCalculoRH GetTipoCalculo() override { return TTipoCalculoRH::tcalcFerias; }
    TTiposCalculoRH GetTiposCalculos_Espelhos() override;
    std::string GetCampoBaixaAutomatica() override { return "bdchavefer"; }
    //! The month of the payment date, or the reference month without one.
    int GetRefIRRF() override;
    int GetPrimeiraCompetencia() override { return FPrimeiraCompetencia ? FPrimeiraCompetencia : FReferencia; }
    TDateTime GetDataPagamento() override { return FDataPagFerias; }
    //! From the earliest admission date of the selection to the end of the reference month.
    bool SelectPeriodoMedias(const std::string &prCodEmp, const std::string &prCodCol, const TParCalculo &prFiltro,
                             TDateTime &prDataFim, TDateTime &prDataIni) override;
    //! The income-tax table of the payment month.
    void SelectTabelaIR(uint8_t prTipoCalcIR, int prCodTCA, int prRef) override;
    //! The IR table of this vacation's payment month, when the one loaded is another month's.
    void SelecionaTabelaIRDoPagamento();
    //! The employee's IRRF records of the payment month, for this vacation.
    void SelectDaoBasesIrMes(const std::string &prCodEmp, const std::string &prCodCol) override;
    //! The employee has an income-tax record of a vacation in the month prRef.
    bool TemRegistroIRFeriasNoMes(int prEmp, int prCol, int prRef);
    //! The page's readings hold for the employee being calculated (see UmaFeriasPorColaborador).
    bool LeituraDaPaginaVale(int prEmp, int prCol);
    //! The vacation being calculated is stored and paid.
    bool FeriasJaGravada();
    bool TemVerbasCongeladas() override;
    void GetSelectParcelamentos(const std::string &prCodEmp, const std::string &prCodCol, std::string &prSQL,
                                int prRef) override;

    // --- the vacation's own items of the statutory roles ----------------------------------------------
    int GetVerbaInssFerias() override;
    int GetVerbaIrFerias() override;
    int GetVerbaArredProv() override;
    int GetVerbaArredDesc() override;
    int GetVerbaSalarioFamilia() override;
    int GetVerbaEstouroProvento() override;

    // --- pay-item assembly -----------------------------------------------------------------------------
    void AdicionaVerbas(TOrVerba prOrVerba, const std::string &prIndexFields, const std::vector<Variant> &prChave,
                        TDAOFactory *prDAO, TVerbasCalc *&prVerbas, bool prVerbasSim) override;
    //! The month's assembly, then the five configured layers over the acquisition window.
    void MontaVerbas() override;

    // --- hooks ------------------------------------------------------------------------------------------
    //! A stored vacation stops the employee unless the run recalculates; otherwise the averages.
    void BeforeCalcula(bool &prContinua) override;
    void AfterCalcula(bool prContinua) override;
    void BeforeAddVerbasEspelho(TVerbasCalc *&prVerbas) override;
    void AfterAddVerbasEspelho(TVerbasCalc *&prVerbas) override;

    // --- storage -----------------------------------------------------------------------------------------
    void PrepareGravacao() override;
    void PostCalculo() override;
    void CommitCalculo() override;
    void RollbackCalculo() override;

    // --- routines of this kind ----------------------------------------------------------------------------
    //! The notice date of this vacation, or a null date.
    TDateTime GetDataAviso();
    //! The normal-payroll item that mirrors a vacation item (0 when none).
    int GetEspelhoFolhaNormal(int prVerba);
    //! The payroll-loan margin of one month (35 % of what is left after INSS, the income tax in the first
    //! month and alimony).
    Currency GetValorPossivelCredTrabFerias(const TVerbasCalc &prVerbasMes, int prMes);
    //! Caps the payroll-loan deduction of each month at its margin.
    void AjustaPropFeriasCredTrab();
    //! The last working day by which the vacation is to be paid (prRefAbono as "MM/YYYY" when there is no
    //! enjoyment start).
    TDateTime GetUltimoDiaUtilPagtoFerias(int prCodEmp, int prCodCol, TDateTime prIniGozo,
                                          const std::string &prRefAbono);
    //! The interpreter's variables are set again for the current month, and the employee was away (a
    //! situation) on every day he would have worked in it.
    bool AfastadoOMesInteiro();
    bool ColaboradorComMenos12Meses(TDateTime prData);
    //! Defines the in-memory detail rows (uCalculo_FeriasDetalhe.cpp).
    void MontaStruDetalhe();
    //! The detail text of an item of a payroll month of the current employee's vacation; empty when no
    //! detail was built (GravaDetalhe false).
    std::string TextoDetalheMes(int prRef, int prCodVer);
    //! Sends the eSocial leave events of the vacations of the batch being written (uCalculo_FeriasEventos.cpp).
    void pGerarEventoESocial();
    //! Loads the employee's whole-day absences from his admission month to the host's current month into
    //! FDAOFaltas; the two given months are not used.
    virtual void CarregaDadosFaltas(int prCodEmp, int prCodCol, const std::string &prRefIni,
                                    const std::string &prRefFim);
    //! The whole-day absences of the period being paid (from the page's, or from FDAOFaltas loaded when needed).
    int FaltasPeriodoAquisitivo();
    //! The employee's admission month as "YYYYMM" ("" without one).
    std::string MesAdmissaoTexto();
    //! The employee's union, and his job-function plan and job function on a day.
    int GetCodSind();
    int GetPlaFuncaoDia(TDateTime prData);
    int GetCodFuncaoDia(TDateTime prData);
    void InicializaProcessoConciliado();
    void SetListaProcessoConciliado(std::unique_ptr<TListaProcessoConciliado> Value);
    //! Apportions an item by days under the company's vacation-proportion setting 1.
    void CalculaRateioVerbaRef(TVerbaCalc &prVerba, Currency prTotalDias, Currency prDiasRef);
    //! Apportions an item by days whatever the setting (value, and the frozen references).
    static void CalculaRateioVerbaVal(TVerbaCalc &prVerba, Currency prTotalDias, Currency prDiasRef);
    //! The 13th-salary advance paid with the vacation (the signed values of the items of class 4).
    Currency ValorAd13();
    //! The company's vacation-proportion setting (1: every item apportioned by days).
    int PropFerEmp();

    // --- fields -----------------------------------------------------------------------------------------------
    std::unique_ptr<TPerAqui> FPerAquis;            //!< the period being paid (a copy of the host's)
    TDateTime FDataPagFerias;                       //!< payment date
    std::unique_ptr<TFeriasGravacaoMGR> FDAOFeriasGravacao; //!< recording manager
    std::unique_ptr<TQRHF_EMP_TDADOSCALC_BAIXAMGR> FDAOBaixaAux; //!< write-off rows
    std::unique_ptr<TQRH_EMP_TDET_AVISOFERIASMGR> FDaoAvisoFerias; //!< vacation notices of the run
    std::unique_ptr<TFaltasItensMGR> FDAOFaltas;     //!< the employee's absences (CarregaDadosFaltas)
    std::unique_ptr<TFaltasItensMGR> FDAOFaltasDaPagina; //!< the whole-day absences of the selection's employees
    std::unique_ptr<TClassZUBRASocial_Ferias> FClassZUBRASocial; //!< web HR vacation table
    std::unique_ptr<TSQLMGR> FDAOVEsp;               //!< normal-payroll items that mirror vacation items
    std::unique_ptr<TVerbasSimColMGR> FDAOTVSCOLAnt; //!< configured items over the acquisition window
    std::unique_ptr<TVerbasSimEmpMGR> FDAOTVSEMPAnt;
    std::unique_ptr<TVerbasSimSindMGR> FDAOTVSSINDAnt;
    std::unique_ptr<TVerbasSimFucMGR> FDAOTVSFUCAnt;
    std::unique_ptr<TVerbasSimCustoMGR> FDAOTVSCCAnt;
    //! The database holds some item configured by cost centre (read with the selection): without one,
    //! FDAOTVSCCAnt stays empty, as its reading would leave it.
    bool FHaVerbasDeCentroDeCusto = true;
    //! A level read over an acquisition window, kept as read: its rows (in the order of its index), the
    //! index and where its cursor stood.
    struct TNivelLido {
        std::unique_ptr<TDAOFactory> linhas;
        std::string indice;
        bool naUltima = false; //!< the reading leaves the cursor on the last row
    };
    using TNiveisLidos = std::map<std::string, TNivelLido>;
    //! The company's, the union's and the functions' levels of a page, each read once over every validity
    //! (the functions' once per month of the window's end, whose plan links they follow) and shared by the
    //! calculations of the page (and the provision's simulation of the month before), by level and
    //! conditions: each window takes its valid rows from them. The levels do not change while a page is
    //! calculated. nullptr: every reading goes to the database.
    std::shared_ptr<TNiveisLidos> FNiveisLidos;
    //! The employee levels of every employee of a page, whatever their validity (SelectTodas): each
    //! employee's acquisition window is taken from them instead of read again. nullptr: read per employee.
    std::shared_ptr<TVerbasSimColMGR> FVerbasColDaPagina;
    std::unique_ptr<TProvisao13MGR> FProvisao13;     //!< 13th-salary provisions of the payment month
    std::pair<int, int> FProvisao13Lido;             //!< company and month FProvisao13 holds
    std::unique_ptr<TDAOFactory> FDAODetalhe;        //!< detail rows (month and alimony)
    std::unique_ptr<TListaProcessoConciliado> FListaProcessoConciliado; //!< expenses to create at commit
    std::vector<TDadosProcessoConciliado> FDespesasLote; //!< the open batch's expenses
    Currency FBaseINSSTotal, FBaseIRRFTotal, FBaseINSSTotalComMV; //!< bases of the whole vacation
    //! A vacation posted in the open batch: what is told outside (web HR, eSocial) once the batch is written.
    struct TFeriasDoLote {
        int CodEmp = 0, CodCol = 0, CodFe = 0;
        TDateTime IniPerAquis, IniGozo;
        bool Coletivas = false, ColetivasIndividual = false;
        std::string ListaColabs;
    };
    std::vector<TFeriasDoLote> FFeriasDoLote;
    //! Where the commit leaves the vacations of the batch to be told outside, when the host writes the batch
    //! on another attachment and tells them there once written (ComunicaFeriasGravadas); null: the commit
    //! tells them itself.
    std::vector<TFeriasDoLote> *FComunicarAposGravar = nullptr;
    //! Tells outside the stored vacations given, on the current attachment: the web HR vacation rows and,
    //! with prEventos, the eSocial leave events (their entries go to prInconsistencias).
    static void ComunicaFeriasGravadas(const std::vector<TFeriasDoLote> &prFerias, bool prEventos,
                                       TInconsistencias_JOV *prInconsistencias);
    //! Whether the eSocial leave events of this calculation's vacations are sent.
    bool EnviaEventosESocial() const;

protected:
    explicit TCalculo_Ferias(TComponent *AOwner);
    friend class TCalculo;

    //! Moves the contract row to a payroll month.
    void SetReferencia(int prRef) { FReferencia = prRef; }
    //! The apportionment of one month's items into the accumulator (step of the month loop). Where the
    //! items are worked with the month's days (vacation-proportion setting other than 1), the values
    //! frozen for the whole vacation are apportioned apart, before the month's items are worked
    //! (prCongelados), so that the items worked on them (the third on the vacation pay) take the month's
    //! share; the other call leaves them.
    void RateiaMes(TVerbasCalc &prAcumulado, int prMes, int prMeses, bool prCongelados = false);
    //! The last month of a vacation over several takes, of each item its formula pays, the whole vacation's
    //! figure less the earlier months' parts, when they differ only by the parts' rounding.
    void FechaCentavosDoUltimoMes(int prMes);
    //! Spreads the taxes and rounding of the totals back over the months.
    void EspalhaImpostos();
    //! Appends the write-off rows and expenses of a stored vacation.
    void GravaBaixaEDespesa();
    //! Warns when the employee's 13th-salary provision of the payment month was already computed.
    void AvisaProvisao13();
    //! Warns when a salary advance of a month of the vacation was stored before it: it advanced the
    //! vacation's days as salary, and only a new calculation leaves them to the vacation.
    void AvisaAdiantamentoSalarial();
    //! Why a calculated vacation that pays nothing was not stored: no item applies, or those that do
    //! came to nothing.
    std::string MotivoSemValor();
    //! Leaves on each payroll-loan instalment of the month what the capped deduction S did not pay.
    void AjustaParcelasConsignado(Currency S);
    //! The company item of a classification for the current employee.
    int VerbaDaEmpresa(const std::string &prClassificacao, bool prFlag = false);

    // --- the include levels over the acquisition period -------------------------------------------------
    //! Reads the five levels of the employee from prIni to prFim (YYYYMMDD), once per employee and window.
    void SelecionaNiveisDoPeriodo(int prIni, int prFim);
    //! One of the five levels read over the acquisition period.
    bool NivelDoPeriodoAquisitivo(const TDAOFactory *prDAO) const;
    //! The rows of such a level under the key: each item joins the list; an additional (0.002) counts
    //! the months of the period it covered (wPropAno), and a night additional takes the employee's
    //! night-work setting.
    void AdicionaVerbasDoPeriodo(TOrVerba prOrVerba, const std::string &prIndexFields,
                                 const std::vector<Variant> &prChave, TDAOFactory &prDAO, TVerbasCalc &prVerbas,
                                 bool prVerbasSim);
    std::string FChaveNiveisDoPeriodo; //!< employee and window the five levels were read for
    //! One level into prDAO, its rows valid from prIni to prFim: taken from the page's reading of prChave
    //! when there is one (true), else from prLe's reading over every validity (prLe(dao, first, last day)),
    //! kept for the page (false). Without page readings, prLe reads the window itself.
    template <class M, class F>
    bool LeNivelDoPeriodo(std::unique_ptr<M> &prDAO, const std::string &prChave, int prIni, int prFim, F &&prLe);

    //! Appends the detail rows of the employee's months and alimony (AfterCalcula).
    void MontaDetalhe();
    //! Once the batch is written: the web HR vacation rows and the eSocial leave events (CommitCalculo).
    void AposGravarFerias();
    //! The leave events of one stored vacation.
    void GeraEventoESocial(const TFeriasDoLote &prFerias);
    static void GeraEventoESocial(const TFeriasDoLote &prFerias, TInconsistencias_JOV *prInconsistencias);
    //! A period whose days exceed what its absences leave is not calculated (BeforeCalcula).
    bool DiasCabemNasFaltas();
};

} // namespace folha
