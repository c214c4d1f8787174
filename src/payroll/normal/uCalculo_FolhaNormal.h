#pragma once
// The normal monthly payroll (calculation type 1): selects the contracts of a month, loads the
// month's context, decides who is calculated, assembles each employee's pay items, runs the
// interpreter with its hooks and stores the result with its accounting, one batch at a time.
//
// The class is defined across several files, one per subject:
//   uCalculo_FolhaNormal.cpp             creation, selection, context of a run, the road's hooks
//   uCalculo_FolhaNormalVerbas.cpp       pay-item assembly, launch sheet, mirror and zero items
//   uCalculo_FolhaNormalArredondamento.cpp  rounding and overflow carried, payroll-loan limit
//   uCalculo_FolhaNormalMedias.cpp       averages, previous-month values, daily salary base
//   uCalculo_FolhaNormalPagamento.cpp    payment date, IR reference, system pay items, write-off
//   uCalculo_FolhaNormalGravacao.cpp     detail rows, posting, batch commit and rollback, cost sharing
#include "engine/uCalculo.h"
#include "foundation/uFolhaRecords.h"
#include "payroll/normal/uRateioFolhaTomador.h"
#include "platform/jovcomp/uProcessoConciliado.h"
#include "platform/ombrel/uFeriadosMGR.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>

namespace folha {

class TFolhaNormalMGR;
struct TTotaisLote;
class THistFNMGR;
class THistFTMGR;
class TQRHF_EMP_TMEDIASPAGASMGR;
class TQRHF_EMP_TDADOSCALC_BAIXAMGR;
class TQRHF_EMP_TSEGURODESEMPREGOMGR;
class TVerbaFNMGR;
class TVerbasPrepFNMGR;
class TPlanLancMGR;
class TVerbaAdSalarioMGR;
class TCalculo_Complemento13Salario;
class TPeriodoAquisitivo;
class TSQLMGR;
class TListaScript;
struct TResultadoFolhaNormal;

class TCalculo_FolhaNormal : public TCalculo {
public:
    ~TCalculo_FolhaNormal() override;
    std::string ClassName() const override { return "TCalculo_FolhaNormal"; }

    // --- creation, selection and context (uCalculo_FolhaNormal.cpp) -----------------------------------
    bool Inicializa() override;
    void AfterCreate(TComponent *prOwner) override;
    void Select_Calc(TComponent *prOwner, int prRef, const std::string &prCondEmpresa,
                     const std::string &prCondColaborador, TTabelasCalculo *prTabelas, const TParCalculo &prFiltro,
                     TDateTime prDataIni, TDateTime prDataFim) override;
    void CreateDaoFactories(TComponent *prOwner, const std::string &prCodEmp, const std::string &prCodCol,
                            int prRefCalc, TDateTime prDatIni, TDateTime prDatFim,
                            const TParCalculo &prFiltroCalc) override;
    void FreeCalc() override;
    void SetInconsistencia(TInconsistencias_JOV *Value) override;
    void pGravaCalculo(bool prValue) override;
    TTipoCalculoRH GetTipoCalculo() override { return TTipoCalculoRH::tcalcFolhaNormal; }
    TTiposCalculoRH GetTiposCalculos_Espelhos() override;
    void BeforeCalcula(bool &prContinuaCalculo) override;
    void AfterPostCalculo(bool prContinuaCalculo) override;
    bool TemVerbasCongeladas() override;
    //! The employee's termination date falls in the calculation's month.
    virtual bool DemitidoNoMes();
    //! The notice projection ends in the month; never in this kind.
    virtual bool ProjecaoAvisoNoMes() { return false; }
    //! Whether the unemployment-insurance salaries are stored.
    virtual bool GravarSegDesemprego() { return true; }
    //! The employee's payroll of the reference is split among service takers (more than one taker,
    //! or at least one with prQualquerTomador); false while the run has no cost sharing.
    bool EhCalculoPorTomador(int prCodEmp, int prCodCol, int prRef, bool prQualquerTomador) override;
    //! The kind of termination the calculation pays: 0, the termination itself (1 is its preview).
    virtual int GetTipoRescisao() { return 0; }
    //! The month of the normal payroll that a complementary kind complements; this kind's own month.
    virtual int GetRefFolhaNormal() { return FReferencia; }
    //! The month whose context a selection of prRefCalc reads: the month itself in this kind.
    virtual int RetornaReferencia(int prRefCalc) { return prRefCalc; }
    //! Hands over the list of reconciled processes that the run's expenses join (owned from then on).
    void SetListaProcessoConciliado(std::unique_ptr<TListaProcessoConciliado> Value);
    //! Drops the list of reconciled processes.
    void InicializaProcessoConciliado();
    //! The current row is not dismissed in the month and has no notice projection ending in it.
    bool SemRescisaoNoMes();
    //! Some row of the selection stays past the month (the selection is left on its first row).
    bool AlguemSemRescisaoNoMes();
    //! Opens the situations and the absence entries of the selection's period.
    void SelectSituacoesFaltas(const std::string &prCodEmp, const std::string &prCodCol);
    //! Reads which employees of the selection have the month stored already, for BeforeCalcula.
    void SelecionaGravados(const std::string &prCodEmp, const std::string &prCodCol);
    //! The acquisition periods that the employee's termination settles, handed to the averages and
    //! made into the termination's proportional items.
    void CarregaPeriodosRescisao();
    //! The acquisition periods of the vacation whose complement is due in the month, for the averages.
    void CarregaPeriodosFerias();

    // --- pay-item assembly (uCalculo_FolhaNormalVerbas.cpp) -------------------------------------------
    void MontaVerbas() override;
    //! Adds the launch-sheet items of the employee.
    virtual void AdicionaVerbasPlanilha(int prEmp, int prCol, TVerbasCalc *prVerbas);
    //! Opens the prepared items and the launch sheet of the reference.
    virtual void SelectPlanilhas(const std::string &prCondEmpresa, const std::string &prCondColaborador);
    virtual bool DeveExcluirVerbaPorCausaDoEspelho(int prVerba) {
        (void)prVerba;
        return true;
    }
    void AfterAddVerbasEspelho(TVerbasCalc *&prVerbas) override;
    void LimpaVerbasZeradas() override;
    //! Adds the transport and meal vouchers the employee is set to receive.
    void AdicionaVerbasVales(int prEmp, int prCol, TVerbasCalc *prVerbas);
    //! Adds the discount and waiting-period items of the employee's situations.
    void AdicionaVerbasSituacao(int prEmp, int prCol, TVerbasCalc *prVerbas);
    //! The discount item and the waiting-period item of the situation row a reader stands on (0: none).
    static int GetVerbaDesconto(TDAOFactory &prSit);
    static int GetVerbaCarencia(TDAOFactory &prSit);
    //! Adds the prepared items of the employee (the split among cost centres and service takers).
    void AdicionaVerbasPlanilhaTomador(int prEmp, int prCol, TVerbasCalc *prVerbas);
    //! Opens the employee's absences of type 1 on a launch date.
    void SelectLancamentoFalta(int prEmp, int prCol, TDateTime prDataLancamento);
    //! Warns that an absence item typed on the launch sheet has no absence entry behind it.
    void VerificaLancamentoFalta(int prEmp, int prCol, int prVerba);
    //! The mirror item configured for an item (or prCodVerBusca when it is one of them); 0 when none.
    int GetVerbaEspelho(int prCodVer, int prCodVerBusca);
    //! Lays one launch-sheet row (or, prPreparada, one prepared item) over the employee's item.
    TVerbaCalc *AplicaLinhaPlanilha(TVerbasCalc *prVerbas, int prVerba, Currency prReferencia, Currency prValor,
                                    bool prZerar, bool prCongelaRef, bool prCongelaVal, int prCodTipo,
                                    TDateTime prDataLancamento, bool prPreparada);
    //! The absence items of the employee's absence entries of the month.
    void AdicionaVerbasFaltas();
    //! The mirrors of the employee's vacation items of the month, and the company's vacation item.
    void AdicionaVerbasFeriasMes(TVerbasCalc *&prVerbas);
    //! A notice the employee gives and works out pays no notice, vacation or 13th salary on it.
    void RetiraVerbasAvisoCumprido(TVerbasCalc *&prVerbas);
    //! The items of an employee who leaves in the month: what the termination pays leaves the payroll.
    void AjustaVerbasRescisao(TVerbasCalc *&prVerbas);
    //! What of the 13th salary the employee was already paid in the year, by the first record found.
    enum class T13PagoNoAno { Nenhum, Salario, Adiantamento };
    T13PagoNoAno Decimo13PagoNoAno();
    //! December: the nested 13th-salary complement's net pay as the company's complement item.
    void AdicionaComplemento13(TVerbasCalc *&prVerbas);
    //! Fills FVerbasPropResc with the mirrors of the employee's items made proportional by the
    //! termination: over each acquisition period of the list (vacation) and over the year (13th salary).
    void AdicionaVerbasPropRescisao(TListPerAqui *prListaPerAquiResc);
    //! An employee dismissed in the month who enjoyed more vacation days of a period than it gave is
    //! discounted the excess (reference: the days; auxiliary reference: the vacation's value).
    void AdicionaVerbaDescontoFeriasPagasAnt(int prEmp, int prCol, const TPerAqui &prPerAqui, TVerbasCalc *prVerbas);
    //! The vacation of a period was paid before a dismissal of reason 103, 104 or 105.
    bool FeriasPagasAntesDaRescisao(int prEmp, int prCol, const TPerAqui &prPerAqui);
    //! The net pay of the complementary payrolls paid with this one, as the company's item.
    void AdicionaVerbasFolhaComplementar(TVerbasCalc *prVerbas);
    //! (Re)selects the complementary payrolls paid with this normal payroll for the current employee;
    //! the getter selects them first.
    void CarregaDAOCompPagaNaFN();
    TDAOFactory *GetDAOCompPagaNaFN();
    //! The mirrors of the employee's salary-advance items of the month.
    void AdicionaVerbasAdiantamento(TVerbasCalc *&prVerbas);
    //! The licence and union days of the employee's vacation in the month.
    void AdicionaVerbasDiasFeriasMes(TVerbasCalc *&prVerbas);
    //! The company items of a green-and-yellow contract.
    void AdicionaVerbasVerdeAmarelo(TVerbasCalc *&prVerbas);
    //! The contract is a green-and-yellow contract.
    bool GetContratoVerdeAmarelo();
    //! The item the employee's union pays the holidays of an agreement with; 0 when the union names none.
    int GetVerbaAcordoFeriado();
    //! The termination preparation pays the vacation and the 13th salary as indemnified.
    bool GetFerias13IndenizadoPResc();

    // --- rounding, overflow, payroll-loan limit (uCalculo_FolhaNormalArredondamento.cpp) ---------------
    void BeforeCalculaArredondamento() override;
    void BeforeCalculaEstouro() override;
    //! Brings into FVerbas the roundings of earlier calculations that are returned this month.
    void CarregaArred();
    //! Brings into FVerbas last month's overflow, discounted this month.
    void CarregaEstouro();
    //! Worker-credit margin of the month: 35 % of the pay left after the compulsory deductions, with the
    //! explanation of the computation (lines in brackets separated by carriage returns).
    Currency GetValorPossivelCreditoTrabalhador(std::string &prDescricaoCalculo);
    //! Payroll-loan items of a list (class 0.070.1.1).
    static Currency SomaVerbasConsignado(const TVerbasCalc *prVerbas);
    //! Payroll-loan items of the employee's vacation statement of the month, of the salary advance of
    //! the month, and of the payroll's own list.
    Currency SomaVerbasConsignadoDemonstrativoFerias();
    Currency SomaVerbasConsignadoAsSalFolha();
    Currency SomaVerbasConsignadoFolNormal() { return SomaVerbasConsignado(FVerbas); }
    //! A new item with the employee's salary-advance amounts of an item in the reference (code 0 when
    //! the advance has none); the caller owns it.
    TVerbaCalc *GetVerbaDAOAdSal(int prVerba);
    //! The employee has salary-advance rows of the reference.
    bool TemAdiantamentoNoMes();
    //! Payroll-loan items (class 0.070.1.1) of the employee's rows of the reference in a data set.
    Currency SomaConsignadoDasLinhas(TDAOFactory *prLinhas, const char *prColunaRef, const char *prColunaValor);

    // --- averages and previous month (uCalculo_FolhaNormalMedias.cpp) ----------------------------------
    bool SelectPeriodoMedias(const std::string &prCodEmp, const std::string &prCodCol, const TParCalculo &prFiltro,
                             TDateTime &prDataFim, TDateTime &prDataIni) override;
    void CalculaMedias(TVerbasCalc *&prVerbas) override;
    //! Opens in F_DAOAuxiliar the terminations (or notice projections) of the reference of the selection.
    void Select_Calc_Medias_Resc(const std::string &prEmp, const std::string &prCol, int prRef);
    //! Opens in F_DAOAuxiliar the situations of the selection that touch the reference.
    void Select_Calc_Medias_Sit(const std::string &prEmp, const std::string &prCol, int prRef);
    //! Opens the previous month's pay items of the employee.
    virtual void Select_Verbas_Mes_Anterior(const std::string &prEmp, const std::string &prCol, int prRef);
    Currency GetSalBaseDiaFolha_HoristaEsp(bool prVerificaReducao) override;
    //! A new item with last month's amounts of an item in the payrolls of one type (0 normal, 1
    //! complementary, 9999 any); code 0 when last month had none. The caller owns it.
    TVerbaCalc *GetVerbaMesAnt(int prVerba, int prTipoFolha);
    //! Previous month's FGTS figures of the employee.
    Currency GetBaseFGTSMesAnterior();
    Currency GetValorFGTSMesAnterior();
    Currency GetValorFGTSMesAnteriorFN();
    Currency GetValorFGTSMesAnteriorFE();
    Currency GetValorFGTSMesAnterior13();
    //! Payment date of the normal payroll of a month (the termination's when the employee left in it);
    //! a null date for month 0.
    TDateTime RetornaDataVincFN(int prCodEmp, int prCodCol, int prCODACCONV, int prRefVincFN);
    //! The previous month's items and bases of the selection, loaded on first use when the run's
    //! context did not load them.
    TVerbaFNMGR *VerbasMesAnterior() override;
    TVerbaFNMGR *BasesMesAnterior();

    // --- payment date and system pay items (uCalculo_FolhaNormalPagamento.cpp) -------------------------
    TDateTime GetDataPagamento() override;
    TDateTime GetDataPrevisaoCalculo();
    int GetRefIRRF() override;
    //! The overflow discount item.
    virtual int GetVerbaEstouroDesconto();
    int GetVerbaInssNormal() override;
    //! The one-off payrolls of the month already stored (a bonus paid apart bears INSS of the month).
    void InssOutrasFolhasDoMes(Currency &prBase, Currency &prValor) override;
    int GetVerbaIrNormal() override;
    int GetVerbaSalarioFamilia() override;
    int GetVerbaArredProv() override;
    int GetVerbaArredDesc() override;
    int GetVerbaEstouroProvento() override;
    int GetVerbaInss13() override;
    int GetVerbaIr13() override;
    int GetVerbaIrAdSalFolha() override;
    int GetVerbaInssFeriasFolha() override;
    int GetVerbaIrFeriasFolha() override;
    int GetVerbaEstouroDesc13();
    int GetVerbaArredProv13Compl();
    int GetVerbaArredDesc13Compl();
    int GetVerbaArredProvAdSal();
    int GetVerbaArredDescAdSal();
    int GetVerbaArredProvAdSalFN();
    int GetVerbaArredDescAdSalFN();
    int GetVerbaArredProvFer();
    int GetVerbaArredDescFer();
    int GetVerbaArredProvFerFol();
    int GetVerbaArredDescFerFol();
    int GetVerbaDescontoAd13JaPagoResc();
    int GetVerbaDesconto13JaPagoResc();
    int GetVerbaDiferencaPgto13Sal();
    int GetVerbaDesconto13MatEmpJaPagoResc();
    //! The company item of a classification for the current employee (0 when none).
    int GetVerbaClassificacao(const std::string &prClassificacao, bool prFlag = false);
    std::string GetCampoBaixaAutomatica() override;
    TArrayBaixasCC GetArrayListaBaixa() override;
    //! The legal tables of the run, then the check that the month has a minimum wage and an INSS table.
    void CreateDaoFactoriesAuxiliar(TComponent *prOwner, const std::string &prCodEmp) override;
    //! Raises EDadosInvalidos naming the table and the month when the run's month has no minimum wage or
    //! no INSS table, so that the run stops before its first employee.
    void VerificaTabelasLegaisMes();
    void GetSelectParcelamentos(const std::string &prEmp, const std::string &prCol, std::string &prSQL,
                                int prRef) override;

    // --- storage (uCalculo_FolhaNormalGravacao.cpp) -----------------------------------------------------
    void AfterCalcula(bool prContinuaCalculo) override;
    void PrepareGravacao() override;
    void PostCalculo() override;
    void CommitCalculo() override;
    //! What the employees posted into the open batch add up to (read before committing it).
    TTotaisLote TotaisDoLote() const;
    //! The run's postings balance (and so do the nested complement's): the batch can be written.
    bool LoteConfere();
    void RollbackCalculo() override;
    //! Defines the item-detail data set FDAODetalhe (rebuilt empty).
    void MontaStruDetalhe();
    //! The detail lines of the employee, by kind; prLinha is the running line number (BDITEM).
    void DetalhaFerias(int &prLinha);
    void DetalhaFeriasRescisao(int &prLinha);
    void DetalhaParcelamentos(int &prLinha);
    void DetalhaFolhasComplementares(int &prLinha);
    void DetalhaPlanoSaude(int &prLinha);
    void DetalhaPensao(int &prLinha);
    //! Payroll-loan items that the month's instalments are discounted from, in this order.
    struct TConsignadoDisponivel {
        Currency Ferias;       //!< of the vacation statement of the month
        Currency Adiantamento; //!< of the salary advance paid in the payroll
        Currency Normal;       //!< of the normal payroll alone
    };
    virtual TConsignadoDisponivel ConsignadoDisponivel();
    //! The company keeps the references of hour items as hh.mm (the detail lines say so).
    bool RefHorasEmpresa();
    //! The employee's item of a code, or a scratch item with the code's register data.
    TVerbaCalc *VerbaDoDetalhe(int prCodigo);
    //! How the employee's payroll-loan instalment prParcela of the loan prParcelamento, due in the
    //! reference, divides among vacation, salary advance and normal payroll (FDAOParc's rows).
    TRetornoDetalheCreditoTrab GetValorParcelaCredTrab(int prParcela, int prParcelamento);
    //! The results of the employee's calculation as the record manager stores them.
    TResultadoFolhaNormal MontaResultado();
    //! Prepares the split of the employee among service takers (prCalculo: the calculation itself),
    //! or clears it (nullptr) so that the employee is stored as a normal payroll.
    virtual void SetRateioFolhaTomador(TCalculo *prCalculo);
    //! Creates the run's split among service takers (FRateio), once, before the first batch is prepared.
    virtual void pCriaObjRateio();
    //! Redoes only the service-taker split of a stored payroll, from its stored items, and stores it;
    //! true when stored (also when the payroll has no items).
    bool ExecuteApenasRateio(TComponent *prOwner, int prEmp, int prRef, int prCol);
    //! Gives FListaDepPensao the alimony per beneficiary stored with the employee's payroll of the month
    //! (normal, or per taker summed over its shares), as the split run again stores it anew.
    void AdicionaDadosPensao(int prEmp, int prCol, int prRef);
    //! The nested 13th-salary complement, prepared, balanced, committed and rolled back with the batch.
    bool ContabilizacaoComp13OK();
    void PrepareGravacaoComp13();
    void RollbackCalculoComp13();
    std::unique_ptr<TListaScript> ScriptGravaComp13();

    // --- fields (each subject adds its own in its block) -------------------------------------------------
    // creation, selection and context
    std::unique_ptr<TFolhaNormalMGR> FDAOFolhaNormal;         //!< stored normal payrolls, for reading
    //! The employees of the selection whose month was stored when the selection was read, and those
    //! calculated since: an employee calculated again in the same selection is looked up in the database.
    std::optional<std::set<std::pair<int, int>>> FGravadosSelecao;
    std::set<std::pair<int, int>> FCalculadosSelecao;
    std::unique_ptr<TFolhaNormalMGR> FDAOFolhaNormalGravacao; //!< write sets of the normal payroll
    std::unique_ptr<TVerbasPrepFNMGR> FDAOVerbasPrep;         //!< prepared items of the reference
    std::unique_ptr<TPlanLancMGR> FDAOPlanLanc;               //!< launch-sheet rows of the reference
    std::unique_ptr<TVerbaFNMGR> FDAOBasesFNFC_MesAnt;        //!< previous month's bases of the employee
    std::unique_ptr<TVerbaFNMGR> FDAOVerbasFNFC_MesAnt;       //!< previous month's items of the employee
    std::unique_ptr<TVerbasCalc> FVerbasAux;                  //!< auxiliary item list
    TDateTime FDataPgto, FDataPrevCalculo;                    //!< payment date and its forecast
    TDateTime FDataAux_;                                      //!< scratch date
    bool FTemTomadores = false, FTemColaboradores = false;    //!< what the run stored
    //! The nested 13th-salary complement of December.
    std::unique_ptr<TCalculo_Complemento13Salario> FCalculoComp13;
    //! Acquisition periods of the employee's termination and of the employee's vacation in the month.
    std::unique_ptr<TPeriodoAquisitivo> FPerAquisitivoResc, FPerAquisitivoFer;
    // pay-item assembly
    std::unique_ptr<TSQLMGR> FDAOVerificaFal;     //!< absences of the launch date, for the absence check
    std::unique_ptr<TSQLMGR> FDAOSitMes;          //!< situations of the selection with their items
    std::unique_ptr<TSQLMGR> FDAOFaltasMes;       //!< absence entries of the reference
    std::unique_ptr<TVerbasCalc> FVerbasPropResc; //!< items made proportional by the termination
    std::unique_ptr<TVerbaAdSalarioMGR> FDAOVerbaAdSal; //!< salary-advance items of the reference
    //! The 13th salary, its advances (with a vacation too) and their RAIS lines of the year: a termination
    //! deducts what they paid from its own 13th, its INSS and its IRRF.
    std::unique_ptr<TDAOFactory> F13SalarioAno, FAd13SalarioAno, FAd13FichaRaisAno, F13FichaRaisAno;
    // rounding, overflow, payroll-loan limit
    bool FArredondaFN = false, FArredondaFNAnt = false, FArredondaFInt = false, FArredondaFIntAnt = false;
    int FVerbaArrenProv = 0, FVerbaArrenDesc = 0; //!< rounding items of the employee
    Currency FValorParcelaMaximo;                 //!< largest payroll-loan instalment allowed
    std::string FDescCalculoParc;                 //!< how the instalment limit was reached
    Currency FValorParcela;                       //!< payroll-loan items discounted in the payroll
    //! The loan limit is running the rounding step again: the carries are already in the list.
    bool FRecalculandoArredondamento = false;
    // averages and previous month
    std::unique_ptr<TSQLMGR> F_DAOAuxiliar;         //!< ad hoc queries of the averages' selection
    std::string FCondEmpMedias, FCondColMedias;     //!< the conditions the averages' history was loaded for
    std::set<std::pair<int, int>> FColSituacaoMes;  //!< employees with a situation in the reference
    bool FMesAntPorColaborador = false;             //!< previous month loaded here for one employee at a time
    std::pair<int, int> FMesAntColaborador{-1, -1}; //!< the employee it was loaded for
    std::pair<int, int> FBasesAntColaborador{-1, -1};
    bool FBasesAntPorColaborador = false;
    //! Latest salary reduction of each employee: end date and percentage (loaded on first use).
    std::map<std::pair<int, int>, std::pair<TDateTime, Currency>> FReducoesSalario;
    bool FReducoesCarregadas = false;
    // payment date and system pay items
    std::unique_ptr<TFeriadosMGR> FDAOFeriados; //!< holidays, loaded on first use
    std::string FClassificacaoCC;               //!< cost-centre classification of a per-taker calculation
    int FCodPlanoCCOnline = 0;                  //!< online accounting plan of a per-taker calculation
    //! A calculation that holds a share of another's payroll selects nothing of its own: its item lists
    //! read that calculation's pay-item register, which stays the other's.
    void SetDAOVerbasParaRateio(TVerbasEmpresaMGR *prDAOVerbas);
    int FOrdem = 0;             //!< the taker row (BDORDEM) of a per-taker calculation
    Currency FDebito, FCredito; //!< a per-taker calculation's own part of the batch posted
    // storage
    std::unique_ptr<THistFNMGR> FDAOHistFN;                     //!< history lines of the employee
    std::unique_ptr<THistFTMGR> FDAOHistFT;                     //!< history lines of the service takers
    std::unique_ptr<TQRHF_EMP_TMEDIASPAGASMGR> FDaoMediasPagas; //!< averages paid, write set
    std::unique_ptr<TQRHF_EMP_TSEGURODESEMPREGOMGR> FDAoValoresSegDesemprego; //!< unemployment insurance, write set
    //! Puts the unemployment-insurance data of an employee dismissed in the month in its write set.
    void GravaSeguroDesemprego();
    //! A month among the last three before a registered termination, calculated again with another
    //! highest remuneration, revises the termination's unemployment-insurance salaries.
    void RevisaSeguroDesemprego();
    //! Empties the unemployment-insurance write set.
    void RollbackSegDesemprego();
    //! Whether this payroll replaces the employee's averages-paid rows: not the payroll of a month
    //! before the month of the employee's termination, whose rows those are.
    bool SubstituiMediasPagas();
    std::unique_ptr<TQRHF_EMP_TDADOSCALC_BAIXAMGR> FDAOBaixaAux; //!< write-off rows, write set
    //! Reconciled processes handed over by the caller, with the expenses of the batch's stored
    //! payrolls joined at commit; handed to the financial module and dropped at each commit.
    std::unique_ptr<TListaProcessoConciliado> FListaProcessoConciliado;
    //! The expenses of the batch's payrolls, until the batch is written (dropped when it is not).
    std::vector<TDadosProcessoConciliado> FDespesasLote;
    //! Appends the write-off row of the stored payroll (prTipoCalc 6 per employee, 7 per taker).
    void GravaBaixa(int prTipoCalc);
    //! Adds the financial expense of the stored payroll (net pay above 0).
    void RegistraDespesa();
    //! Records, for an employee dismissed in the month, the averages-plan items paid on the largest
    //! averaging periods (the post deletes the employee's earlier ones).
    void RegistraMediasPagas();
    //! The statements that copy the employee's items of the reference to the record lines of the
    //! contracts the employee was transferred to after the reference (the chain of transfers).
    std::unique_ptr<TListaScript> GravaFichasTransferidosMesPosterior(int prCodEmp, int prCodCol);
    //! The contract a contract was first transferred to after the reference (company 0: none), from the
    //! transfers read once per page: most employees have none.
    std::pair<int, int> TransferidoDepois(int prCodEmp, int prCodCol);
    std::optional<std::map<std::pair<int, int>, std::pair<int, int>>> FTransferidosDepois;
    int FRefTransferidosDepois = 0; //!< the reference those transfers were read for
    //! The record-line statements of the batch's employees transferred after the reference, taken at
    //! each post (the items are the employee's then) and written with the batch.
    TListaScript FScriptTransferidos;
    std::unique_ptr<TDAOFactory> FDAODetalhe;                   //!< detail rows of the items (in memory)
    std::unique_ptr<TRateioFolhaTomador> FRateio;               //!< cost sharing among service takers
    bool FVerificouPerAquisResc = false; //!< the acquisition periods at termination were already used
    Currency FSalApenasRateio;           //!< base salary of the stored payroll a split re-run uses
    bool FColaboradorGravado = false;    //!< the last PostCalculo appended the employee's rows
    bool FCalcFolCompFN = false;         //!< a complementary payroll is calculated inside this payroll
    std::unique_ptr<TVerbasCalc> FVerbasRegistro; //!< scratch items of detail lines outside the list
    bool FParcelasDetalhadasFerias = false;       //!< the instalments are already detailed under a vacation line
    //! Complementary payrolls paid with this one, of the employee detailed last (TFolhaComplementarMGR).
    std::unique_ptr<TDAOFactory> FDAOCompPagaNaFN;
    //! INSS base and contribution of the one-off payrolls of the month per employee, read once per company
    //! and month (FChaveAvulsasInss: company and month read).
    std::map<int, std::pair<Currency, Currency>> FInssAvulsasDoMes;
    std::pair<int, int> FChaveAvulsasInss{0, 0};

protected:
    explicit TCalculo_FolhaNormal(TComponent *AOwner);
    friend class TCalculo;
};

} // namespace folha
