#pragma once
// The base of every calculation kind. A calculation is a data set of the contracts under
// calculation (one row per employee, or per convocation of intermittent work); on top of it the
// base owns the run's context, creates the interpreter, runs the fixed road of one employee
// (Execute) and declares the virtual operations through which kinds, interpreter and host
// cooperate: hooks, the storage quartet, the getters of the system pay items.
//
// Objects are made with TCalculo::Create<Kind>(...), which runs AfterCreate once the whole kind is
// built (a constructor cannot reach the kind's override).
#include "engine/uCalculoContexto.h"
#include "engine/uCalculoContextoDB.h"
#include "engine/uMedias.h"
#include "foundation/uFolhaTypes.h"
#include "foundation/uQRHF_EMP_CONFVERBAS_REEMBOLSODBMGR.h"
#include "platform/ombrel/uDepPensaoMGR.h"
#include "platform/ombrel/uQRH_BASE_TSINDTRAB_PERC.h"
#include "platform/ombrel/uRHCOLAB_CONTR.h"
#include "platform/ombrel/uVerbasSimColMGR.h"

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace folha {

class TContabilizacaoMGR;
class TControlaDesSimplificadoIR;
class TInconsistencias_JOV;
class TInssFaixasMGR;
class TIntCalc;
class TIrFaixasMGR;
class TListaContratoParcelaCT;
class TListaDependentesPensao;
class TListaVerbasGrid;
class TListPerAqui;
class TSalFamFaixasMGR;
class TSalMinMGR;
class TSQLMGR;
class TVerificaEspelhosVerba;
class TVerbaFNMGR;

//! One entry of the net pay's write-off: cost-centre classification, online plan, amount.
struct TBaixaCC {
    std::string Classificacao;
    int CodPlanoOnline = 0;
    Currency Valor;
};
using TArrayBaixasCC = std::vector<TBaixaCC>;

class TCalculo : public TRHCOLAB_CONTR {
public:
    //! Builds a kind and finishes its creation: Inicializa, AfterCreate, special item codes cleared.
    //! An exception on the way frees the half-made object (and unlinks it from AOwner).
    template <class K, class... A> static K *Create(TComponent *AOwner, A &&...args) {
        std::unique_ptr<K> k(new K(AOwner, std::forward<A>(args)...));
        k->Inicializa();
        k->AfterCreate(AOwner);
        k->FVerbaFE = k->FVerbaABP = k->FVerbaFD = k->FVerbaABPFD = k->FVerbaIRFE = 0;
        k->FPisEmp = false;
        return k.release();
    }

    ~TCalculo() override;
    std::string ClassName() const override { return "TCalculo"; }

    bool Inicializa() override;

    // --- context of the run --------------------------------------------------------------------------
    void CreateDaoFactories(TComponent *prOwner, const std::string &prCodEmp, const std::string &prCodCol,
                            int prRefCalc, TDateTime prDatIni, TDateTime prDatFim,
                            const TParCalculo &prFiltroCalc) override;
    //! The legal tables and auxiliary managers of the run.
    virtual void CreateDaoFactoriesAuxiliar(TComponent *prOwner, const std::string &prCodEmp);
    TParserFormulaRH *GetParser() override;
    //! Notes an interpreter that points back at this calculation (FColCon); when the calculation goes
    //! first it unlinks them all, and an interpreter that goes first unlinks itself, so neither side is
    //! left with a pointer to the other.
    void VinculaIntCalc(TIntCalc *prIntCalc);
    void DesvinculaIntCalc(TIntCalc *prIntCalc);
    void FreeCalc() override;

    // --- the road ----------------------------------------------------------------------------------------
    //! Stores the run's inconsistency list (not owned); the base reports into it.
    virtual void SetInconsistencia(TInconsistencias_JOV *Value) { FInconsistencias = Value; }
    //! The road of the current employee.
    virtual void Execute();
    //! The road fed by a calculation grid: the employee's assembled items take the grid's frozen parts,
    //! order and origin, items only in the grid are added, items not in it are dropped, then the
    //! interpreter and the closing hooks run as in Execute.
    virtual void ExecuteCalc(TListaVerbasGrid *prListaVerbasGrid);
    //! The road fed by stored pay items (a data set keyed by BDCODEMP, BDCODCOL, BDCODVER) as
    //! ExecuteCalc; an employee without stored items runs Execute.
    virtual void ExecuteCalcGeral(TDAOFactory *prListaVerbas);
    //! Runs MontaVerbas alone (the averages use it to learn the configured items).
    void ExecuteMontaVerbas() { MontaVerbas(); }
    //! Some item of the list has a value other than 0.
    static bool ExisteVerbaComValor(const TVerbasCalc *prLista);
    //! Posts the employee when the road goes on and some item has a value; an employee with nothing to
    //! store is named in the run's list (informative).
    void PostaCalculo(bool prContinua);
    //! An optional flag column of the contract row: false when the selection does not carry it or it is null.
    bool ColunaLigada(const char *prColuna);

    // --- the storage quartet (each kind stores its own records) -------------------------------------------
    //! Reopens empty write sets.
    virtual void PrepareGravacao() = 0;
    //! Appends the current employee's result to the write sets.
    virtual void PostCalculo() = 0;
    //! Writes the batch with its accounting.
    virtual void CommitCalculo() = 0;
    //! Empties the write sets.
    virtual void RollbackCalculo() = 0;

    // --- what the kind is -----------------------------------------------------------------------------------
    virtual TTipoCalculoRH GetTipoCalculo() { return TTipoCalculoRH::tcalcTodos; }
    //! IR table kind of the calculation type.
    virtual uint8_t GetTipoCalcIR();
    virtual bool GetIsFolhaComplementar() { return false; }
    //! The employee's payroll of the reference is split per service taker (prQualquerTomador: over
    //! all takers); only a normal payroll with a cost sharing among takers splits it.
    virtual bool EhCalculoPorTomador(int /*prCodEmp*/, int /*prCodCol*/, int /*prRef*/, bool /*prQualquerTomador*/) {
        return false;
    }
    virtual TDateTime GetDataPagamento() = 0;
    //! Whether averages apply to the run and over which period.
    virtual bool SelectPeriodoMedias(const std::string &prCodEmp, const std::string &prCodCol,
                                     const TParCalculo &prFiltro, TDateTime &prDataFim, TDateTime &prDataIni) = 0;
    //! The stored calculation has frozen items.
    virtual bool TemVerbasCongeladas() = 0;
    virtual std::string GetCampoBaixaAutomatica() { return ""; }
    virtual int GetRefIRRF() { return FReferencia; }
    virtual TTiposCalculoRH GetTiposCalculos_Espelhos() { return TTiposCalculoRH{TTipoCalculoRH::tcalcTodos}; }
    //! FVerbas holds the item with any of its three parts frozen.
    virtual bool VerbaEstaCongelada(int prVerba);
    virtual void pGravaCalculo(bool prGrava) { FGravaCalculo = prGrava; }
    virtual void SelectEspelhosCalculos();
    virtual void SelectDAOAdSalFixo(const std::string &prCodEmp, const std::string &prCodCol, int prRef);
    //! Opens the IR tables of the calculation (the arguments are those the kinds pass; the base uses its own).
    virtual void SelectTabelaIR(uint8_t prTipoCalcIR, int prCodTCA, int prRef);
    virtual void SetProporc();
    virtual void SelectDaoBasesIrMes(const std::string &prCodEmp, const std::string &prCodCol);
    //! Whether SelectDaoBasesIrMes may learn who has rows of the month's IR from one reading of the selection:
    //! the kind writes none of an employee's records or payrolls that the look finds before his IR is calculated
    //! (the look is else made for each employee).
    virtual bool LinhasIRDoMesNaSelecao() const { return false; }
    //! Reads the dependants of the selection's employees (what the counts of IR and family allowance need).
    void SelecionaDependentes(const std::string &prCodEmp, const std::string &prCodCol);
    //! Loads the vacation records by payroll month of the employees of the conditions (every month: the
    //! interpreter looks the month up), the manager created when absent. Kinds that need fewer months
    //! load their own.
    virtual void CarregaDadosFeriasRef(const std::string &prCodEmp, const std::string &prCodCol, int prReferencia);
    //! The situations and whole-day absences of the selection's employees over a window of days
    //! (YYYYMMDD) that covers [prIni, prFim]: read once per selection and widened when a later walk
    //! reaches further, in the order of the employee readers of the interpreter (see SituacoesDoPeriodo).
    struct TAuxiliaresSelecao {
        int Ini = 0, Fim = 0;
        TQueryResult Situacoes, Faltas; //!< ordered by company and employee, then as each reader is
    };
    const TAuxiliaresSelecao &AuxiliaresDaSelecao(int prIni, int prFim);
    //! The salary of the latest raise in effect at the end of the month for an employee of the selection
    //! (nullopt: none recorded); the raises of the selection are read at the first question.
    std::optional<Currency> SalarioVigenteNaSelecao(int prEmp, int prCol);
    //! The salary in force for an employee of the selection on the day the kind pays by: the month's end
    //! (SalarioVigenteNaSelecao) unless the kind pays on a day of its own (the salary advance).
    virtual std::optional<Currency> SalarioVigenteDoCalculo(int prEmp, int prCol) {
        return SalarioVigenteNaSelecao(prEmp, prCol);
    }
    //! The rows of prTabela for every employee of the selection that pass prFiltro (with its parameters),
    //! ordered by company, employee and then prOrdem: read once per selection and question. The question
    //! is the page's, not an employee's (the month, say): a page asks a few, searched in turn.
    const TQueryResult &LeituraDaSelecao(const std::string &prTabela, const std::string &prColunas,
                                         const std::string &prFiltro, const std::vector<Variant> &prParams,
                                         const std::string &prOrdem);
    //! One employee's rows of a reading ordered by company and employee (its first two columns).
    static std::vector<std::vector<Variant>> LinhasDoColaborador(const TQueryResult &prTodas, int prEmp, int prCol);
    //! CreateDaoFactories read a selection of employees (until FreeCalc): the per-selection readings apply.
    bool LeuSelecao() const { return FDependentesSelecao.has_value(); }
    //! The instalments of the run; the base has none.
    virtual void GetSelectParcelamentos(const std::string &prCodEmp, const std::string &prCodCol, std::string &prSQL,
                                        int prRef);
    virtual Currency SalMes_Calc() { return GetSalBaseDia(); }
    //! The value of the service being calculated: only the self-employed service calculation has one.
    virtual Currency getValServ() { return Currency(); }
    virtual int GetCodTCA() { return 0; }

    // --- the system pay items: which company item plays each statutory role (0: none) ------------------------
    virtual int GetVerbaInssNormal() { return 0; }
    virtual int GetVerbaOutrasEntidade() { return 0; }
    virtual int GetVerbaISS() { return 0; }
    virtual int GetVerbaInssFerias() { return 0; }
    virtual int GetVerbaInss13() { return 0; }
    virtual int GetVerbaIrNormal() { return 0; }
    virtual int GetVerbaIrFerias() { return 0; }
    virtual int GetVerbaIr13() { return 0; }
    virtual int GetVerbaIrAdSalFolha() { return 0; }
    virtual int GetVerbaArredProv() { return 0; }
    virtual int GetVerbaArredDesc() { return 0; }
    virtual int GetVerbaSalarioFamilia() { return 0; }
    virtual int GetVerbaInssFeriasFolha() { return 0; }
    virtual int GetVerbaIrFeriasFolha() { return 0; }
    virtual int GetVerbaEstouroProvento() { return 0; }
    virtual int GetVerbaSest() { return 0; }
    virtual int GetVerbaSenat() { return 0; }
    virtual int GetVerbaRemuneracaoINSS() { return 0; }
    virtual int GetVerbaRemuneracaoIRRF() { return 0; }
    virtual int GetVerbaRemuneracaoSemIncidencia() { return 0; }

    //! Family allowance already paid elsewhere in the month.
    virtual void OutrosValoresSF(Currency &prBase, Currency &prValor) { prBase = prValor = Currency(); }
    //! The interpreter computes the overtime base (a complementary payroll reduces no item meanwhile).
    virtual void SetEstaCalculandoBaseHE(bool) {}
    //! IR already withheld elsewhere in the month.
    virtual void OutrosValoresIR(Currency &prBase, Currency &prValor, Currency &prDedDep) {
        prBase = prValor = prDedDep = Currency();
    }
    virtual Currency GetSalBaseHEMedias() { return Currency(); }
    virtual Currency GetSalHoraHEMedias(bool, Currency) { return Currency(); }
    virtual TArrayCurrency DescontaBasesIRCalculosAnteriores(const TArrayCurrency &prBases) { return prBases; }
    //! INSS figures the month's earlier payrolls of the same competence already carried, in ten slots: base
    //! and INSS of the month, of the 13th salary, of the notice projection's month and 13th salary, and of
    //! the vacation paid in the payroll. prOrdem picks one service taker's payrolls (-1: all). Only a
    //! payroll paying a difference on earlier ones has any; the others carry zeros.
    virtual void InssMesAnt(TArrayCurrency &prArray, int /*prOrdem*/) { prArray.assign(10, Currency()); }
    //! INSS base and contribution of the competence's other payrolls that are paid apart and taxed with
    //! this one up to the ceiling (the monthly payroll and the one-off payrolls of its month): the
    //! interpreter applies the brackets to both bases together and withholds the rest. Zeros unless the
    //! kind meets such payrolls.
    virtual void InssOutrasFolhasDoMes(Currency &prBase, Currency &prValor) { prBase = prValor = Currency(); }
    //! Family allowance the month's earlier payrolls paid: slot 0 the base, slot 1 the value.
    virtual void SFMesAnt(TArrayCurrency &prArray) { prArray.assign(2, Currency()); }
    //! What the month's earlier payrolls paid for an item: auxiliary reference, reference, value, integral
    //! value and a marker (1: taken from a mirror item); zeros where nothing was paid before.
    virtual TArrayCurrency GetValorVerbaFN(int /*prCodVer*/) { return TArrayCurrency(5, Currency()); }
    //! A kind that reads the other employments' INSS or the private pension apart from the calculation's
    //! month answers them here; nullopt leaves them to the interpreter's own reading.
    virtual std::optional<Currency> GetBaseInssNMultVinc() { return std::nullopt; }
    virtual std::optional<Currency> GetValorInssNMultVinc() { return std::nullopt; }
    //! The same for the IR of the month: the base less its deductions, the gross base and the IR withheld
    //! elsewhere (a self-employed service answers the person's other links and earlier services).
    virtual std::optional<Currency> GetBaseIrrfNMultVinc() { return std::nullopt; }
    virtual std::optional<Currency> GetBaseIrrfNMultVinc_SemDesconto() { return std::nullopt; }
    virtual std::optional<Currency> GetValorIrrfNMultVinc() { return std::nullopt; }
    virtual std::optional<Currency> GetValorPrevidenciaPrivada() { return std::nullopt; }
    virtual std::optional<Currency> GetValorPrevidenciaPrivada13() { return std::nullopt; }
    //! A self-employed worker's service: a non-resident foreigner under an INSS agreement pays no INSS, and
    //! a transporter's INSS base is his share (in %) of the service; an employee has neither.
    virtual bool GetAcordoInssTerc() { return false; }
    virtual Currency GetPercINSS() { return Currency(); }
    //! Likewise a transporter's IR base is his share (in %) of the service, and a non-resident foreigner
    //! whose link asks for it (GetPIRTerc) is withheld at his own rate (GetPercIrTerc, in %).
    virtual Currency GetPercIR() { return Currency(); }
    virtual Currency GetPercIrTerc() { return Currency(); }
    virtual bool GetPIRTerc() { return false; }
    virtual std::string getSQLMultiplosContradosINSS(const std::string &, int, int, int) { return ""; }
    virtual std::string getSQLMultiplosContradosIRRF(const std::string &, int, int, int) { return ""; }

    // --- hooks -----------------------------------------------------------------------------------------------
    virtual void AfterCreate(TComponent *prOwner);
    //! A kind clears the flag to stop the employee; the base forgets the health-plan operator values.
    virtual void BeforeCalcula(bool &prContinua);
    //! Runs whether the employee was stopped or not; the base checks the PIS and GPS incidences.
    virtual void AfterCalcula(bool prContinua);
    virtual void BeforePostCalculo(bool &) {}
    virtual void AfterPostCalculo(bool) {}
    virtual void BeforeIniciaVariaveis() {}
    virtual void AfterIniciaVariaveis() {}
    virtual void BeforeCalculaImpostos() {}
    virtual void AfterCalculaImpostos() {}
    virtual void BeforeCalculaArredondamento() {}
    virtual void AfterCalculaArredondamento() {}
    virtual void BeforeCalculaEstouro() {}
    virtual void AfterCalculaEstouro() {}
    virtual void BeforeCalculaVerba(TVerbaCalc *&) {}
    virtual void AfterCalculaVerba(TVerbaCalc *&) {}
    //! The base adds the items of the company's health plan of the employee (and dependants) whose monthly
    //! fee comes from a formula (origin tovPlanoSaude).
    virtual void BeforeAddVerbasEspelho(TVerbasCalc *&prVerbas);
    virtual void AfterAddVerbasEspelho(TVerbasCalc *&) {}
    virtual void CalculaMedias(TVerbasCalc *&) {}
    virtual void AfterCalculaMedias(TVerbasCalc *&) {}
    virtual void BeforeInstruction_03_CalculaVerbasSemAutomaticas() {}
    virtual void LimpaVerbasZeradas() {}
    virtual void AfterPosicionaTabelas() {}

    // --- pay-item assembly --------------------------------------------------------------------------------------
    //! Gathers the employee's items into FVerbas and the exclusion rules into FVerbasNao.
    virtual void MontaVerbas();
    //! Adds one configuration layer to prVerbas: the rows of prDAO from the key prChave of the columns
    //! prIndexFields ("A;B;BDDATAINI") that apply to the reference, with origin prOrVerba; an included
    //! layer (prVerbasSim) updates an item already listed, an excluded one appends a rule.
    virtual void AdicionaVerbas(TOrVerba prOrVerba, const std::string &prIndexFields,
                                const std::vector<Variant> &prChave, TDAOFactory *prDAO, TVerbasCalc *&prVerbas,
                                bool prVerbasSim);
    //! Applies the exclusion rules to a list.
    virtual void VerificaVerbasNao(TVerbasCalc *&prVerbas, bool prSomenteRescisao);
    //! The employee's alimony items of the configuration that apply to this kind of calculation.
    void AdicionaVerbasPensao(bool prRescisao);
    //! The employee's instalment items (payroll loans with their own origin).
    void AdicionaVerbasParcelamento();
    //! The items of the termination vacation: the company's vacation item (class 0.180.1.0) and, by their
    //! exact description among the items of classes 0.180.1.0 and 9.010.1.0, the one-third of the sold
    //! vacation, of the double vacation, of the double sold vacation and the IR on vacation.
    void BuscaVerbasFer(int prEmp, int prCol);
    //! Appends a company item (origin tovVerbEmp) of the code, nothing typed or frozen, over the period.
    TVerbaCalc *AdicionaVerbaEmpresa(TVerbasCalc *prVerbas, int prCodigo);
    //! The termination vacation items whose rows the run holds.
    void AdicionaVerbaRescFer(int prEmp, int prCol, TVerbasCalc *prVerbas);
    //! The company's item of the COVID-19 situation (class 9.050.1.0).
    void AdcionaVerbaCovid19(int prEmp, int prCol, TVerbasCalc *prVerbas);
    //! The items of the job stability of the working-hours reduction and suspension agreements (the
    //! indemnity items by description), or an attention naming the kinds no item is configured for.
    void AdicionaVerbaEstabMP936(int prEmp, int prCol, TVerbasCalc *prVerbas);
    //! A new item of the code (the caller frees it) summing the employee's vacation rows of the reference:
    //! each part only where the item deducts it, with the rows' frozen flags.
    TVerbaCalc *GetVerbaDAOFerias(int prVerba);
    //! The IR on vacation when the list holds the vacation or double-vacation item.
    void AdicionaVerbaIRFer(TVerbasCalc *prVerbas);
    //! The health-plan reimbursement items of the company for an employee (or dependant) reimbursed in the
    //! month; the normal and the complementary payroll only.
    void AdicionaVerbasReembolso();
    //! The employee's pay items of the previous month's payrolls, for kinds that read them (none here).
    virtual TVerbaFNMGR *VerbasMesAnterior() { return nullptr; }
    //! The reimbursement rows of the month of the holders (dependant 0) and of the dependants.
    TDAOFactory *GetDAOReembolso() const { return FDAOReembolso.get(); }
    TDAOFactory *getDaoReembolsoDep() const { return FDAOReembolsoDep.get(); }
    //! Stability days of the reduction (prSuspensao false) or suspension agreements of the percentage in a
    //! termination month, as the interpreter counts them (0 without one).
    virtual int DiasEstabRedSusp(int prPercentual, bool prSuspensao);
    //! Days of the month in the COVID-19 situation; the register keeps no such situation kind (0).
    virtual int DiasSitCovid19() { return 0; }

    // --- eSocial ---------------------------------------------------------------------------------------------------
    //! The company's pay items must carry their eSocial nature: its eSocial start is set and its FPAS code
    //! is not 868 (read once per run and company).
    bool ExigeNaturezaESocial(int prEmp);
    //! Stores the inconformity of a pay item of the company without eSocial nature (once per run and item;
    //! a row found again is replaced).
    void GravaInconformidadeRubrica(int prEmp, int prVerba, const std::string &prTexto);

    // --- company, cost centre and accounting ---------------------------------------------------------------------
    //! The employer INSS rate to apply under the payroll-tax relief regime.
    Currency CalcPercInssPBM(int prEmpresa, Currency prPercCad, bool prCalc13, bool prAteCompetenciaAnterior,
                             bool prProvFer, bool prDesoneradaPBM, Currency &prPBM, Currency &prReoneracao,
                             Currency &prInssSemDesoneracao);
    //! Re-burden percentage of the reference; -1 before the re-burden applies or without a table row.
    Currency GetPercentualReoneracao(int prReferencia);
    //! 13th-salary relief percentage of the reference; -1 as above.
    Currency GetPercentualDesoneracao13(int prReferencia);
    static std::string GetSQLReoneracao(int prReferencia);
    //! The company under which an employee's entries are posted (a participation-account company or prEmp).
    int GetCodEmpSuc(int prEmp, int prRef, int prCodTpcc, int prPlanoCC);
    //! Loads the employees' cost centre in force on a date.
    void CarregaCCData(const std::string &prEmpresa, const std::string &prCol, TDateTime prData);
    Variant GetOrdemCCData();
    virtual int GetCodCCOnline();
    virtual int GetCodPlanoCCOnline();
    virtual std::string GetClassificacaoCC();
    //! The write-off key of the kind's column for the employee's company and the online plan; 0 when none.
    int BaixaAutomatica(int prCodPlanoOnline);
    virtual TArrayBaixasCC GetArrayListaBaixa();
    //! The result has something to post.
    bool PrecisaContabilizar();
    //! Checks that the mirror items of prVerbas are configured for the calculation types of prTipoCalc
    //! (the later kinds that map them) and reports those that are not to the run's inconsistency list.
    //! prComponente is the calculation's owner: its own owner is taken unless it is one of the 13th
    //! salary's calculation or provision screens.
    void pVerificaConfVerEspelho(TComponent *prComponente, TVerbasCalc *prVerbas, TTiposCalculoRH prTipoCalc);

    // --- small queries on the current row -------------------------------------------------------------------------
    bool Horista();
    bool Mensalista();
    bool EstaEmSit();
    Currency GetDiasTrab();
    //! The calculation is a provision (the provision kinds answer true).
    virtual bool IsProvisao() { return false; }
    //! The first payroll month the calculation touches (the vacation kind's own); the reference otherwise.
    virtual int GetPrimeiraCompetencia() { return FReferencia; }
    void SetTipoProporcionalidadeAd13(TProporcAd13 prTipoProporc) { FTipoProporcAd13 = prTipoProporc; }
    int GetOrigemCalculo() const { return FOrigemCalculo == 0 ? 201 : FOrigemCalculo; }
    Currency GetPercFGTSCS() const { return Currency(); }
    TQRHF_CALC_IR_DETALHAMENTOMGR *GetDaoDetalhamentoIR();
    //! The interpreter of the run (nullptr before Select_Calc).
    TIntCalc *GetIntCalc() const;

    // --- fields ----------------------------------------------------------------------------------------------------
    // Ownership: what the calculation owns is held in a std::unique_ptr and created without an owner
    // component, so that exactly one party frees it (FreeCalc for the run's context, the destructor
    // for the rest). Plain pointers are never owned here; their comment says who owns them.
    int FOrigemCalculo = 0; //!< caller that started the run (0: the calculation screens, 201)
    std::unique_ptr<TQRHF_CALC_IR_DETALHAMENTOMGR> FDaoDelhamentoIR; //!< IR detail write set
    TInconsistencias_JOV *FInconsistencias = nullptr;                //!< the run's list (not owned: the host's)
    std::vector<TIntCalc *> FIntCalcsVinculados; //!< interpreters linked back to this calculation (not owned)
    bool FGravaCalculo = false;                                      //!< store the result
    bool FExecutoCalculo = false;                                    //!< the last Execute reached the interpreter
    bool FBuscaConfiguracao = false;                                 //!< look up the configured items
    bool FBuscaValorFixo = false;                                    //!< look up fixed values
    std::unique_ptr<TControlaDesSimplificadoIR> FDadosIR_Simpl_FN;   //!< simplified IR discount of the month
    std::unique_ptr<TControlaDesSimplificadoIR> FDadosIR_Simpl_FE;   //!< ... of vacation
    std::unique_ptr<TControlaDesSimplificadoIR> FDadosIR_Simpl_13;   //!< ... of the 13th salary
    std::unique_ptr<TVerbasSimColMGR> FDAOTVSCOL;                    //!< items included for the employee
    std::unique_ptr<TVerbasSimEmpMGR> FDAOTVSEMP;                    //!< ... for the company
    std::unique_ptr<TVerbasSimSindMGR> FDAOTVSSIND;                  //!< ... for the union
    std::unique_ptr<TVerbasSimFucMGR> FDAOTVSFUC;                    //!< ... for the job function
    std::unique_ptr<TVerbasSimPResMGR> FDAOTVSPRES;                  //!< ... for the termination preparation
    std::unique_ptr<TVerbasSimCustoMGR> FDAOTVSCUSTO;                //!< ... for the cost centre
    std::unique_ptr<TVerbasNaoColMGR> FDAOTVNCOL;                    //!< exclusion rules of the employee
    std::unique_ptr<TVerbasNaoEmpMGR> FDAOTVNEMP;                    //!< ... of the company
    std::unique_ptr<TVerbasNaoFucMGR> FDAOTVNFUC;                    //!< ... of the job function
    std::unique_ptr<TVerbasNaoPResMGR> FDAOTVNPRES;                  //!< ... of the termination preparation
    std::unique_ptr<TVerbasNaoSindMGR> FDAOTVNSIND;                  //!< ... of the union
    std::unique_ptr<TVerbasNaoCustoMGR> FDAOTVNCUSTO;                //!< ... of the cost centre
    TDAOFactory *FDAOAd13Salario = nullptr; //!< earlier 13th-salary advance (not owned: the kind that sets it)
    std::unique_ptr<TQRHF_EMP_TADSAL_FIXOMGR> FDAOAdSalFixo; //!< fixed salary advance
    TDAOFactory *FDAOAd13FichaRais = nullptr;      //!< RAIS records of the 13th advance (not owned: the kind's)
    TDAOFactory *FDAO13FichaRais = nullptr;        //!< RAIS records of the 13th salary (not owned: the kind's)
    TDAOFactory *FDAO13Salario = nullptr;          //!< 13th salary (not owned: the kind's)
    TDAOFactory *FDAOVerbas13Sal = nullptr;        //!< 13th-salary items (not owned: the kind's)
    std::unique_ptr<TSalMinMGR> FDAOSalMin;        //!< minimum wage
    std::unique_ptr<TInssFaixasMGR> FDAOInss;      //!< INSS brackets
    std::unique_ptr<TIrFaixasMGR> FDAOIr;          //!< IR brackets
    std::unique_ptr<TSalFamFaixasMGR> FDAOSalFam;  //!< family-allowance brackets
    std::unique_ptr<TMedias> FMedias;              //!< averages of variable pay
    std::unique_ptr<TCalcVEspMGR> FDAOCalcVEsp;    //!< mirror-item configuration
    std::unique_ptr<TVerbaRFEMGR> FDAOVerbaRFe;    //!< vacation items of the reference
    std::unique_ptr<TFeriasMGR> FDAOFerias;        //!< vacation records, lent to the interpreter
    std::unique_ptr<TFeriasRefMGR> FDAOFeriasRef;  //!< vacation records by payroll month, lent likewise
    TListPerAqui *FLstPerAquisResc = nullptr;      //!< acquisition periods of the termination (not owned: the kind's)
    TListPerAqui *FLstPerAquisFer = nullptr;       //!< acquisition periods of the vacation (not owned: the kind's)
    std::unique_ptr<TDepPensaoMGR> FDAODepPensao;  //!< alimony configuration per dependant
    std::unique_ptr<TFichaIRRFMGR> FDAOBasesIRMes; //!< IRRF records of the month
    //! A dependant as the IR and family-allowance counts see him.
    struct TDependenteSelecao {
        bool IR = false, SF = false;
        int RefIR = 0, Ref = 0; //!< the months from which he counts for IR and for the allowance
        bool Invalido = false;  //!< disabled: his allowance quota has no age limit
        TDateTime Nascimento;
        bool Saude = false; //!< covered by the employee's health plan (from Ref on)
    };
    //! The dependants of the selection's employees by (company, employee), read once per selection;
    //! without a selection (nullopt) the counts read the employee's own.
    std::optional<std::map<std::pair<int, int>, std::vector<TDependenteSelecao>>> FDependentesSelecao;
    std::string FCondEmpSelecao, FCondColSelecao;  //!< the selection's conditions, for the readings above
    std::optional<TAuxiliaresSelecao> FAuxSelecao; //!< nullopt until a walk asks for it
    std::optional<std::map<std::pair<int, int>, Currency>> FSalariosSelecao; //!< see SalarioVigenteNaSelecao
    //! The selection's employees with rows of the month's IR (see LinhasIRDoMesNaSelecao), by the months and
    //! payrolls they were read for (payment month, calculation month, TFolhasDoMesIR).
    std::map<std::tuple<int, int, int>, std::set<std::pair<int, int>>> FLinhasIRSelecao;
    //! The multiple-employment rows (QRHF_EMP_TCOLCON_MVINC) of the current employee for the reference its key
    //! names; the interpreter reads them once per employee, the INSS lookups walk them.
    std::shared_ptr<TDAOFactory> FDAOConCon_MVinc;
    std::string FChaveConCon_MVinc;
    //! A reading of LeituraDaSelecao, known by what was asked. A deque: answers handed out stay in place.
    struct TLeituraSelecao {
        std::string tabela, colunas, filtro, ordem;
        std::vector<Variant> params;
        TQueryResult linhas;
    };
    std::deque<TLeituraSelecao> FLeiturasSelecao;
    //! GetCodEmpSuc's answers by (company, month, cost centre, plan), read once per selection: every
    //! posting asks, and the company's settings do not change during a calculation.
    std::map<std::tuple<int, int, int, int>, int> FEmpresasSucessoras;
    //! " where ..." with the selection's conditions, for a derived table over one of its tables.
    std::string CondicaoDaSelecao() const;
    std::unique_ptr<TListaDependentesPensao> FListaDepPensao;    //!< alimony beneficiaries of the employee
    std::unique_ptr<TQRH_EMP_TPARCELAMENTOSMGR> FDAOParc;        //!< instalments and payroll loans
    std::unique_ptr<TQRH_BASE_TSINDTRAB_PERCMGR> FDAOSindPerc;   //!< union percentages
    std::unique_ptr<TQRHF_EMP_TAPVALTRANSMGR> FDAOApValTrans;    //!< transport vouchers of the reference
    std::unique_ptr<TQRHF_EMP_TAPVALREFMGR> FDAOApValRef;        //!< meal vouchers of the reference
    std::unique_ptr<TQRHF_EMP_TFOLHAINTMGR> FDAOFolhaInt;        //!< intermittent payroll records
    std::unique_ptr<TQRHF_EMP_TLANBANCOHORASMGR> FDAOBancoHoras; //!< time-bank balance of the reference
    std::unique_ptr<TVerbaRFEMGR> FDAOVerbasFer;                 //!< the employee's vacation rows
    std::unique_ptr<TVerbaFNMGR> FDAOVerbasInd;                  //!< indemnity items
    std::unique_ptr<TVerbaRFEMGR> FDAOVerbasAbono;               //!< vacation-allowance rows
    std::unique_ptr<TVerbaRFEMGR> FDAOVerbasFerDob;              //!< double-vacation rows
    std::unique_ptr<TVerbaRFEMGR> FDAOVerbasAbFerD;              //!< double-allowance rows
    std::unique_ptr<TTEMPRESAS_SCPMGR> FDAOEmpresasSCP;          //!< participation-account companies of the reference
    int FVerbaFE = 0, FVerbaABP = 0, FVerbaFD = 0, FVerbaABPFD = 0, FVerbaIRFE = 0; //!< termination vacation items
    bool FEstaCalculandoMedias = false;  //!< the averages are being calculated
    bool FPisEmp = false;                //!< the company pays PIS on the payroll for this reference
    int FPisEmpEmpresa = 0, FPisEmpReferencia = 0; //!< the company and month FPisEmp was read for
    std::unique_ptr<TSQLMGR> FDaoCCData; //!< cost-centre data query
    int FPropCalc = 0;                   //!< days of the calculation period
    Currency FPercAd13Sal;               //!< 13th-salary advance percentage
    TProporcAd13 FTipoProporcAd13 = TProporcAd13::pa13_AteDezembro; //!< proportionality of the 13th advance
    bool FRecalcula = false;                                        //!< the caller asked to recalculate stored results
    std::unique_ptr<TBAIXACALCAUTOMGR> FDAOBaixaAutomatica;         //!< automatic write-off configuration
    std::unique_ptr<TSQLMGR> FDAOCOLVinc;                           //!< employee link reader, created by the kinds
    //! Mirror-configuration checker, created on first use and kept for the calculation's life.
    std::unique_ptr<TVerificaEspelhosVerba> FVerEspVer;
    std::unique_ptr<TSQLMGR> FDAOReoneracao;                     //!< re-burden reader, created on first use
    std::unique_ptr<TListaContratoParcelaCT> FControlaParcelaCT; //!< worker-credit instalment control
    std::unique_ptr<TQRH_EMP_TPBM_RECMGR> FDAOPBM;               //!< payroll-tax-relief bases of the month
    std::unique_ptr<TQRH_EMP_TPBM_RECMGR> FDAOPBMResc;           //!< ... for terminations
    std::string FCPFMultContratosIRRF;                           //!< the person's CPF for IRRF over several contracts
    int FCodAutMultContratosIRRF = 0;                            //!< self-employed code for IRRF
    int FMesApuMultContratoIRRF = 0;                             //!< month of the IRRF apportionment
    //! Control of several contracts (a TControleMultiplosContratos set by the kinds). Its owner link may
    //! name this calculation (the INSS asks for the owner's class); it is freed here, before the
    //! component base, which then finds it unlinked.
    std::unique_ptr<TComponent> FMultiplosContratos;
    std::string FCPFMultContratosINSS; //!< the person's CPF for INSS over several contracts
    int FCodAutMultContratosINSS = 0;  //!< self-employed code for INSS
    int FMesApuMultContratoINSS = 0;   //!< month of the INSS apportionment

    //! Accounting manager of the run (created by AfterCreate).
    std::unique_ptr<TContabilizacaoMGR> FContabilizacao;
    //! Convocations of intermittent contracts in the period, by company and employee.
    std::unique_ptr<TSQLMGR> FDAOContratoInterm;
    //! Health-plan reimbursements of the month of the run's employees (holder rows, dependant 0) and of
    //! their dependants.
    std::unique_ptr<TSQLMGR> FDAOReembolso, FDAOReembolsoDep;
    //! The company's reimbursement items (every company's row, company 0 for the others).
    std::unique_ptr<TQRHF_EMP_CONFVERBAS_REEMBOLSOMGR> FDAOConfReembolso;
    //! Codes of the termination vacation items found by description (read once per run).
    bool FVerbasFerPorDescricaoLidas = false;
    std::map<int, bool> FExigeNaturezaESocial;              //!< by company, read once per run
    std::set<std::pair<int, int>> FInconformidadesGravadas; //!< (company, item) stored in this run
    //! Situations (leaves) of the run's employees that touch the period, with their group, the family
    //! allowance flag and the deducting item; lent to the interpreter for the day counts.
    std::unique_ptr<TSQLMGR> FDAOSitCol;
    //! Health-plan operator values of the employee.
    TListaVerbasValOpSaudeCalculo FLOpSaude;
    //! Health-plan agreements of the employees (BDCODEMP, BDCODCOL, BDCODPLACONVSAU, BDCODDPN, BDMENSFORMULA,
    //! the fee and co-participation items ...), ordered by the first three; nil when not loaded.
    std::unique_ptr<TDAOFactory> FDAOConvSaude;

protected:
    TCalculo(TComponent *AOwner, const std::string &prDataModule = "dmRHEmpresaConsulta",
             const std::string &prDataSet = "tbColCon_RH", const std::string &prTableNamePhysicist = "QRH_EMP_TCOLCON",
             TDataBaseType prDbType = TDataBaseType::dtFireBird, TPostType prPostType = TPostType::tpTable);

    //! Positions the company parameters on the employee's company.
    void PosicionaTabelas();
    //! The opening of ExecuteCalc and ExecuteCalcGeral: the intermittent check (false: the employee is
    //! skipped, no hook runs), BeforeCalcula, PosicionaTabelas, SetProporc, MontaVerbas.
    bool InicioExecuteCalc(bool &prContinua);
    //! The closing hooks and the storage of the employee's result.
    void FimExecuteCalc(bool prContinua);
    //! Whether the company pays PIS on the payroll in the reference (FPisEmp).
    void pVerificaPisEmp();
    //! Warns of items whose PIS incidence differs from their GPS-base incidence.
    void pValidaDifIncidVer(TVerbasCalc *prVerbas);

private:
    //! GetCodEmpSuc read from the company's settings.
    int LeCodEmpSuc(int prEmp, int prRef, int prCodTpcc, int prPlanoCC);
    //! The intermittent salary-advance guard of Execute: false stops the employee.
    bool VerificaAdiantamentoIntermitente();
    //! Loads the convocations of the period of the selected contracts.
    //! The situations of the run's employees that touch the period (FDAOSitCol).
    void SelectSituacoes(const std::string &prCodEmp, const std::string &prCodCol);
    //! Frees the run's situations, taking them back from the interpreters they were lent to.
    void SoltaSituacoes();
    //! Takes the vacation records back from the interpreters they were lent to, then frees them.
    void SoltaFerias();
    void SelectContratosIntermitentes(const std::string &prCodEmp, const std::string &prCodCol);
    std::string FSQLReoneracao; //!< the select FDAOReoneracao holds
    //! One column of the re-burden row in force at the reference; -1 when none applies.
    Currency LePercentualReoneracao(int prReferencia, const char *prColuna);
};

// --- the road of a run, as every caller follows it ------------------------------------------------------

//! Execute for the current row inside a script transaction that commits even when Execute raises
//! (what the employee's hooks wrote stays; the exception reaches the caller afterwards).
void ExecutaColaboradorCalculo(TCalculo &prCalculo);
//! The same with ExecuteCalcGeral on the stored items prListaVerbas: the calculation done again keeps
//! what the clerk froze on them.
void ExecutaColaboradorCalculoGeral(TCalculo &prCalculo, TDAOFactory *prListaVerbas);
//! CommitCalculo inside a script transaction, then PrepareGravacao to reopen empty write sets.
void GravaLoteCalculo(TCalculo &prCalculo);
//! Every selected row from the first, with a batch written after each prTamanhoLote rows and at the end.
void ExecutaCalculoGeral(TCalculo &prCalculo, int prTamanhoLote);

} // namespace folha
