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
#include "foundation/uFolhaTypes.h"
#include "platform/ombrel/uDepPensaoMGR.h"
#include "platform/ombrel/uQRH_BASE_TSINDTRAB_PERC.h"
#include "platform/ombrel/uRHCOLAB_CONTR.h"
#include "platform/ombrel/uVerbasSimColMGR.h"

#include <memory>
#include <string>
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
class TListPerAqui;
class TSalFamFaixasMGR;
class TSalMinMGR;
class TSQLMGR;
class TVerificaEspelhosVerba;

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
    template <class K, class... A> static K *Create(TComponent *AOwner, A &&...args) {
        auto *k = new K(AOwner, std::forward<A>(args)...);
        k->Inicializa();
        k->AfterCreate(AOwner);
        k->FVerbaFE = k->FVerbaABP = k->FVerbaFD = k->FVerbaABPFD = k->FVerbaIRFE = 0;
        k->FPisEmp = false;
        return k;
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
    void FreeCalc() override;

    // --- the road ----------------------------------------------------------------------------------------
    //! Stores the run's inconsistency list (not owned); the base reports into it.
    virtual void SetInconsistencia(TInconsistencias_JOV *Value) { FInconsistencias = Value; }
    //! The road of the current employee.
    virtual void Execute();
    //! Runs MontaVerbas alone (the averages use it to learn the configured items).
    void ExecuteMontaVerbas() { MontaVerbas(); }
    //! Some item of the list has a value other than 0.
    static bool ExisteVerbaComValor(const TVerbasCalc *prLista);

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
    //! The instalments of the run; the base has none.
    virtual void GetSelectParcelamentos(const std::string &prCodEmp, const std::string &prCodCol, std::string &prSQL,
                                        int prRef);
    virtual Currency SalMes_Calc() { return GetSalBaseDia(); }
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
    //! IR already withheld elsewhere in the month.
    virtual void OutrosValoresIR(Currency &prBase, Currency &prValor, Currency &prDedDep) {
        prBase = prValor = prDedDep = Currency();
    }
    virtual Currency GetSalBaseHEMedias() { return Currency(); }
    virtual Currency GetSalHoraHEMedias(bool, Currency) { return Currency(); }
    virtual TArrayCurrency DescontaBasesIRCalculosAnteriores(const TArrayCurrency &prBases) { return prBases; }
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
    virtual void BeforeAddVerbasEspelho(TVerbasCalc *&) {}
    virtual void AfterAddVerbasEspelho(TVerbasCalc *&) {}
    virtual void CalculaMedias(TVerbasCalc *&) {}
    virtual void AfterCalculaMedias(TVerbasCalc *&) {}
    virtual void BeforeInstruction_03_CalculaVerbasSemAutomaticas() {}
    virtual void LimpaVerbasZeradas() {}
    virtual void AfterPosicionaTabelas() {}

    // --- pay-item assembly --------------------------------------------------------------------------------------
    //! Gathers the employee's items into FVerbas and the exclusion rules into FVerbasNao.
    virtual void MontaVerbas();
    //! Applies the exclusion rules to a list.
    virtual void VerificaVerbasNao(TVerbasCalc *&prVerbas, bool prSomenteRescisao);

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

    // --- small queries on the current row -------------------------------------------------------------------------
    bool Horista();
    bool Mensalista();
    bool EstaEmSit();
    Currency GetDiasTrab();
    void SetTipoProporcionalidadeAd13(TProporcAd13 prTipoProporc) { FTipoProporcAd13 = prTipoProporc; }
    int GetOrigemCalculo() const { return FOrigemCalculo == 0 ? 201 : FOrigemCalculo; }
    Currency GetPercFGTSCS() const { return Currency(); }
    TQRHF_CALC_IR_DETALHAMENTOMGR *GetDaoDetalhamentoIR();
    //! The interpreter of the run (nullptr before Select_Calc).
    TIntCalc *GetIntCalc() const;

    // --- fields ----------------------------------------------------------------------------------------------------
    int FOrigemCalculo = 0; //!< caller that started the run (0: the calculation screens, 201)
    TQRHF_CALC_IR_DETALHAMENTOMGR *FDaoDelhamentoIR = nullptr; //!< IR detail write set (owned)
    TInconsistencias_JOV *FInconsistencias = nullptr;          //!< the run's list (the host's)
    bool FGravaCalculo = false;                                //!< store the result
    bool FExecutoCalculo = false;                              //!< the last Execute reached the interpreter
    bool FBuscaConfiguracao = false;                           //!< look up the configured items
    bool FBuscaValorFixo = false;                              //!< look up fixed values
    TControlaDesSimplificadoIR *FDadosIR_Simpl_FN = nullptr;   //!< simplified IR discount of the month (owned)
    TControlaDesSimplificadoIR *FDadosIR_Simpl_FE = nullptr;   //!< ... of vacation (owned)
    TControlaDesSimplificadoIR *FDadosIR_Simpl_13 = nullptr;   //!< ... of the 13th salary (owned)
    TVerbasSimColMGR *FDAOTVSCOL = nullptr;                    //!< items included for the employee
    TVerbasSimEmpMGR *FDAOTVSEMP = nullptr;                    //!< ... for the company
    TVerbasSimSindMGR *FDAOTVSSIND = nullptr;                  //!< ... for the union
    TVerbasSimFucMGR *FDAOTVSFUC = nullptr;                    //!< ... for the job function
    TVerbasSimPResMGR *FDAOTVSPRES = nullptr;                  //!< ... for the termination preparation
    TVerbasSimCustoMGR *FDAOTVSCUSTO = nullptr;                //!< ... for the cost centre
    TVerbasNaoColMGR *FDAOTVNCOL = nullptr;                    //!< exclusion rules of the employee
    TVerbasNaoEmpMGR *FDAOTVNEMP = nullptr;                    //!< ... of the company
    TVerbasNaoFucMGR *FDAOTVNFUC = nullptr;                    //!< ... of the job function
    TVerbasNaoPResMGR *FDAOTVNPRES = nullptr;                  //!< ... of the termination preparation
    TVerbasNaoSindMGR *FDAOTVNSIND = nullptr;                  //!< ... of the union
    TVerbasNaoCustoMGR *FDAOTVNCUSTO = nullptr;                //!< ... of the cost centre
    TDAOFactory *FDAOAd13Salario = nullptr;                    //!< earlier 13th-salary advance (set by the kinds)
    TQRHF_EMP_TADSAL_FIXOMGR *FDAOAdSalFixo = nullptr;         //!< fixed salary advance
    TDAOFactory *FDAOAd13FichaRais = nullptr;                  //!< RAIS records of the 13th advance (set by the kinds)
    TDAOFactory *FDAO13FichaRais = nullptr;                    //!< RAIS records of the 13th salary (set by the kinds)
    TDAOFactory *FDAO13Salario = nullptr;                      //!< 13th salary (set by the kinds)
    TDAOFactory *FDAOVerbas13Sal = nullptr;                    //!< 13th-salary items (set by the kinds)
    TSalMinMGR *FDAOSalMin = nullptr;                          //!< minimum wage
    TInssFaixasMGR *FDAOInss = nullptr;                        //!< INSS brackets
    TIrFaixasMGR *FDAOIr = nullptr;                            //!< IR brackets
    TSalFamFaixasMGR *FDAOSalFam = nullptr;                    //!< family-allowance brackets
    TMedias *FMedias = nullptr;                                //!< averages of variable pay
    TCalcVEspMGR *FDAOCalcVEsp = nullptr;                      //!< mirror-item configuration
    TVerbaRFEMGR *FDAOVerbaRFe = nullptr;                      //!< vacation items of the reference
    TListPerAqui *FLstPerAquisResc = nullptr;                  //!< acquisition periods of the termination (kinds)
    TListPerAqui *FLstPerAquisFer = nullptr;                   //!< acquisition periods of the vacation (kinds)
    TDepPensaoMGR *FDAODepPensao = nullptr;                    //!< alimony configuration per dependant
    TFichaIRRFMGR *FDAOBasesIRMes = nullptr;                   //!< IRRF records of the month
    TListaDependentesPensao *FListaDepPensao = nullptr;        //!< alimony beneficiaries of the employee (owned)
    TQRH_EMP_TPARCELAMENTOSMGR *FDAOParc = nullptr;            //!< instalments and payroll loans
    TQRH_BASE_TSINDTRAB_PERCMGR *FDAOSindPerc = nullptr;       //!< union percentages
    TQRHF_EMP_TAPVALTRANSMGR *FDAOApValTrans = nullptr;        //!< transport vouchers of the reference
    TQRHF_EMP_TAPVALREFMGR *FDAOApValRef = nullptr;            //!< meal vouchers of the reference
    TQRHF_EMP_TFOLHAINTMGR *FDAOFolhaInt = nullptr;            //!< intermittent payroll records
    TQRHF_EMP_TLANBANCOHORASMGR *FDAOBancoHoras = nullptr;     //!< time-bank balance of the reference
    TVerbaRFEMGR *FDAOVerbasFer = nullptr;                     //!< the employee's vacation rows
    TVerbaFNMGR *FDAOVerbasInd = nullptr;                      //!< indemnity items
    TVerbaRFEMGR *FDAOVerbasAbono = nullptr;                   //!< vacation-allowance rows
    TVerbaRFEMGR *FDAOVerbasFerDob = nullptr;                  //!< double-vacation rows
    TVerbaRFEMGR *FDAOVerbasAbFerD = nullptr;                  //!< double-allowance rows
    TTEMPRESAS_SCPMGR *FDAOEmpresasSCP = nullptr;              //!< participation-account companies of the reference
    int FVerbaFE = 0, FVerbaABP = 0, FVerbaFD = 0, FVerbaABPFD = 0, FVerbaIRFE = 0; //!< termination vacation items
    bool FEstaCalculandoMedias = false; //!< the averages are being calculated
    bool FPisEmp = false;               //!< the company pays PIS on the payroll for this reference
    TSQLMGR *FDaoCCData = nullptr;      //!< cost-centre data query (owned)
    int FPropCalc = 0;                  //!< days of the calculation period
    Currency FPercAd13Sal;              //!< 13th-salary advance percentage
    TProporcAd13 FTipoProporcAd13 = TProporcAd13::pa13_AteDezembro; //!< proportionality of the 13th advance
    bool FRecalcula = false;                                        //!< the caller asked to recalculate stored results
    TBAIXACALCAUTOMGR *FDAOBaixaAutomatica = nullptr;               //!< automatic write-off configuration
    TSQLMGR *FDAOCOLVinc = nullptr;                        //!< employee link reader, created by the kinds (freed here)
    TVerificaEspelhosVerba *FVerEspVer = nullptr;          //!< mirror-configuration checker, created on first use
    TSQLMGR *FDAOReoneracao = nullptr;                     //!< re-burden reader, created on first use (owned)
    TListaContratoParcelaCT *FControlaParcelaCT = nullptr; //!< worker-credit instalment control (owned)
    TQRH_EMP_TPBM_RECMGR *FDAOPBM = nullptr;               //!< payroll-tax-relief bases of the month (owned)
    TQRH_EMP_TPBM_RECMGR *FDAOPBMResc = nullptr;           //!< ... for terminations (owned)
    std::string FCPFMultContratosIRRF;                     //!< the person's CPF for IRRF over several contracts
    int FCodAutMultContratosIRRF = 0;                      //!< self-employed code for IRRF
    int FMesApuMultContratoIRRF = 0;                       //!< month of the IRRF apportionment
    TComponent *FMultiplosContratos = nullptr; //!< control of several contracts (TControleMultiplosContratos; owned)
    std::string FCPFMultContratosINSS;         //!< the person's CPF for INSS over several contracts
    int FCodAutMultContratosINSS = 0;          //!< self-employed code for INSS
    int FMesApuMultContratoINSS = 0;           //!< month of the INSS apportionment

    //! Accounting manager of the run (created by AfterCreate, owned).
    TContabilizacaoMGR *FContabilizacao = nullptr;
    //! Convocations of intermittent contracts in the period, by company and employee.
    TSQLMGR *FDAOContratoInterm = nullptr;
    //! Health-plan operator values of the employee.
    TListaVerbasValOpSaudeCalculo FLOpSaude;

protected:
    TCalculo(TComponent *AOwner, const std::string &prDataModule = "dmRHEmpresaConsulta",
             const std::string &prDataSet = "tbColCon_RH", const std::string &prTableNamePhysicist = "QRH_EMP_TCOLCON",
             TDataBaseType prDbType = TDataBaseType::dtFireBird, TPostType prPostType = TPostType::tpTable);

    //! Positions the company parameters on the employee's company.
    void PosicionaTabelas();
    //! Whether the company pays PIS on the payroll in the reference (FPisEmp).
    void pVerificaPisEmp();
    //! Warns of items whose PIS incidence differs from their GPS-base incidence.
    void pValidaDifIncidVer(TVerbasCalc *prVerbas);

private:
    //! The intermittent salary-advance guard of Execute: false stops the employee.
    bool VerificaAdiantamentoIntermitente();
    //! Loads the convocations of the period of the selected contracts.
    void SelectContratosIntermitentes(const std::string &prCodEmp, const std::string &prCodCol);
    std::string FSQLReoneracao; //!< the select FDAOReoneracao holds
    //! One column of the re-burden row in force at the reference; -1 when none applies.
    Currency LePercentualReoneracao(int prReferencia, const char *prColuna);
    //! Frees a manager of the context and forgets it.
    template <class M> static void Libera(M *&prMgr) {
        delete prMgr;
        prMgr = nullptr;
    }
};

// --- the road of a run, as every caller follows it ------------------------------------------------------

//! Execute for the current row inside a script transaction that commits even when Execute raises
//! (what the employee's hooks wrote stays; the exception reaches the caller afterwards).
void ExecutaColaboradorCalculo(TCalculo &prCalculo);
//! CommitCalculo inside a script transaction, then PrepareGravacao to reopen empty write sets.
void GravaLoteCalculo(TCalculo &prCalculo);
//! Every selected row from the first, with a batch written after each prTamanhoLote rows and at the end.
void ExecutaCalculoGeral(TCalculo &prCalculo, int prTamanhoLote);

} // namespace folha
