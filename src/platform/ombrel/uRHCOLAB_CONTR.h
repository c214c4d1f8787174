#pragma once
// The data set of the contracts under calculation: one row per contract selected for a reference
// month and period, with what the calculation reads of each (type, class, salary, union, function,
// cost centre, termination), the company's pay-item register and calculation parameters, the item
// lists of the employee under calculation and the interpreter. Every calculation kind derives from it.
#include "platform/TDateTime.h"
#include "platform/ombrel/uEmpCalc.h"
#include "platform/ombrel/uRHTypes.h"
#include "platform/ombrel/uRH_COLCON.h"
#include "platform/ombrel/uVerbasCalc.h"
#include "platform/ombrel/uVerbasEmpresaMGR.h"

#include <string>

namespace folha {

class TInconsistencias_JOV;
class TParserFormulaRH;

//! Filter of a calculation run, filled by the host.
struct TParCalculo {
    //! Terminated contracts: 0 those terminated in the period too, 1 only those, 2 none of them; 4 the
    //! contracts with a termination preview requested in the period, with the request as their termination.
    uint8_t wFiltraRescisoes = 0;
    bool wFiltraTransferencias = false;
    bool wFiltraSituacoes = false;
    bool wFiltraFerias = false;
    bool wFiltra13Salario = false;
    //! Contracts with a normal payroll of the reference (the nested 13th complement turns it off).
    bool wFiltraFolhaNormal = false;
    bool wFiltraEmpComp1312 = false;
    bool wFiltraComp13Geral = false;
    //! Only intermittent contracts (the intermittent payroll), else every contract.
    bool wIntermitentes = false;
    bool wRecalcula = false;
    //! A contract counts from its admission only; otherwise one transferred in counts from its transfer.
    bool wCompSomenteAdmissao = false;
    //! Conditions on the union, class, function and cost centre columns ("BDCODSINTRAB in (1,2)"), or empty.
    std::string wCentrodeCusto, wSindicato, wClasse, wFuncao;
};

//! Tables a host hands to a run (legal tables already loaded...). Kinds that take some derive from it.
struct TTabelasCalculo {
    virtual ~TTabelasCalculo() = default;
    //! The row groups a selection asks of the contract's tables; a kind's selection sets those it reads
    //! (the self-employed services' selection sets them all, wColcon_doc giving the service's document).
    bool wColcon = false, wColcon_vinc = false, wCol_vinc = false, wColcon_calc = false, wColcon_fgtsgps = false,
         wColcon_mvinc = false, wCol_adm = false, wCol_calc = false, wColCon_dia = false, wColcon_doc = false;
};

class TRHCOLAB_CONTR : public TRH_COLCONMGR {
public:
    TRHCOLAB_CONTR(TComponent *prOwner, const std::string &prDataModule = "dmRHEmpresaConsulta",
                   const std::string &prDataSet = "tbColCon_RH", const std::string &prTable = "QRH_EMP_TCOLCON",
                   TDataBaseType prDbType = TDataBaseType::dtFireBird, TPostType prPostType = TPostType::tpTable);
    ~TRHCOLAB_CONTR() override;
    std::string ClassName() const override { return "TRHCOLAB_CONTR"; }

    //! Selects the contracts of the conditions active in the period [prDataIni, prDataFim] of the
    //! reference, loads the register and the company parameters, creates the item lists, then calls
    //! CreateDaoFactories and takes the interpreter from GetParser into FParser.
    virtual void Select_Calc(TComponent *prOwner, int prRef, const std::string &prCondEmpresa,
                             const std::string &prCondColaborador, TTabelasCalculo *prTabelas,
                             const TParCalculo &prFiltro, TDateTime prDataIni, TDateTime prDataFim);
    //! The contract selection of Select_Calc (kinds with other rows override it).
    virtual void Select_Sp_ColCon(const std::string &prCondEmpresa, const std::string &prCondColaborador,
                                  const TParCalculo &prFiltro, TDateTime prDataIni, TDateTime prDataFim);
    //! Loads the parameters in force in the month of the companies of the condition into FDAOEMP (kinds
    //! that read them otherwise override it).
    virtual void Select_EmpCalc(const std::string &prCondEmpresa, int prRef);
    //! Loads what the interpreter and the selection's hooks need before the run's context (the kind's own
    //! registers); the base loads nothing. Same arguments as CreateDaoFactories, which runs after it.
    virtual void CreateDaoFactoriesAntesParser(TComponent *prOwner, const std::string &prCondEmpresa,
                                               const std::string &prCondColaborador, int prRefCalc, TDateTime prDatIni,
                                               TDateTime prDatFim, const TParCalculo &prFiltroCalc) {
        (void)prOwner, (void)prCondEmpresa, (void)prCondColaborador, (void)prRefCalc, (void)prDatIni, (void)prDatFim,
            (void)prFiltroCalc;
    }
    //! Loads the context of the run; the base loads nothing more.
    virtual void CreateDaoFactories(TComponent *prOwner, const std::string &prCondEmpresa,
                                    const std::string &prCondColaborador, int prRefCalc, TDateTime prDatIni,
                                    TDateTime prDatFim, const TParCalculo &prFiltroCalc);
    //! The interpreter of the run; the base has none.
    virtual TParserFormulaRH *GetParser();
    //! Releases what Select_Calc loaded (item lists emptied, register and parameters freed).
    virtual void FreeCalc();

    // --- current contract -------------------------------------------------------------------------
    int GetCODEMP() { return FN("BDCODEMP").AsInteger(); }
    int GetCODCOL() { return FN("BDCODCOL").AsInteger(); }
    std::string GetNOMCOL() { return FN("BDNOMCOL").AsString(); }
    //! Class (0 employee ... 7 director ... 11 non-resident foreigner).
    int GetClasse() { return FN("BDCLASSECOL").AsInteger(); }
    //! Pay type: 0 monthly, 1 daily, 2 hourly, 3 commissioned, 4 special hourly.
    int GetTipoColaborador() { return FN("BDTIPOCOL").AsInteger(); }
    //! Contract kind: 1 employee, 2 director.
    //! Contract kind: 0 employee, 1 contributor (director, pro-labore); 2 counts as a contributor too.
    int GetContrCol() { return FN("BDCONTRCOL").AsInteger(); }
    bool GetContribuinte() {
        const int tipo = GetContrCol();
        return tipo == 1 || tipo == 2;
    }
    int GetCategoriaeSocial() { return FN("BDCATEGORIACOL").AsInteger(); }
    bool GetIsAulista() { return tabela::TextoParaBool(FN("BDAULISTA").AsString()); }
    bool GetContratoIntermitente() { return tabela::TextoParaBool(FN("BDINTERMITENTE").AsString()); }
    int GetCodContrato() { return FN("BDCODCONTRATO").AsInteger(); }
    TDateTime GetDataIniServTI() { return FN("BDDATAINISERVTI").AsDateTime(); }
    TDateTime GetDATAADMCOL() { return FN("BDDATAADMCOL").AsDateTime(); }
    //! Base salary in the unit of the pay type (month, day or hour).
    Currency GetSalario() { return FN("BDSALCOL").AsCurrency(); }
    //! The base salary brought to a month: daily × 30, hourly × monthly hours.
    Currency GetSalarioMensal();
    //! The base salary the payroll functions start from, in the unit of the pay type (a month for
    //! monthly and commissioned contracts, a day for daily ones, an hour for hourly ones): the
    //! salary functions turn it into a month, a day or an hour by the type themselves.
    Currency GetSalBaseDia() { return GetSalario(); }
    //! The base salary of the payroll for the salary record; kinds that apply salary reductions or
    //! special hourly rates override it. The base answers GetSalBaseDia.
    virtual Currency GetSalBaseDiaFolha_HoristaEsp(bool prVerificaReducao) {
        (void)prVerificaReducao;
        return GetSalBaseDia();
    }
    Currency GetHorasMensais() { return FN("BDHORASMESCOL").AsCurrency(); }
    Currency GetHorasSemanais() { return FN("BDHORASSEMCOL").AsCurrency(); }
    int GetCodSindicato() { return FN("BDCODSINTRAB").AsInteger(); }
    std::string GetDescSindicato() { return FN("BDDESCSINTRAB").AsString(); }
    int GetCodPlanoFuncao() { return FN("BDCODPLAFUC").AsInteger(); }
    int GetCodFuncao() { return FN("BDCODTFUC").AsInteger(); }
    std::string GetDescFuncao() { return FN("BDDESCTFUC").AsString(); }
    //! Cost centre in force at the end of the period (plan and centre; 0 when none).
    int GetPlanoCentrosDeCustos() { return FN("BDCODCENTRO").AsInteger(); }
    int GetCodCentroCusto() { return FN("BDCODTPCC").AsInteger(); }
    Currency GetPercFGTS() { return FN("BDPERCFGTSCOL").AsCurrency(); }
    Currency GetPercRAT() { return FN("BDPERCRATCOL").AsCurrency(); }
    int GetPensaoNova() { return FN("BDPENSAONOVA").AsInteger(); }
    bool GetIncidInsalub() { return tabela::TextoParaBool(FN("BDINCIDINSALUB").AsString()); }
    bool GetIncidPericul() { return tabela::TextoParaBool(FN("BDINCIDPERICUL").AsString()); }
    bool GetIncidNoturno() { return tabela::TextoParaBool(FN("BDINCIDNOTURNO").AsString()); }
    Currency GetPercAdicInsalub() { return FN("BDPERCADICINSALUB").AsCurrency(); }
    Currency GetPercAdicPericul() { return FN("BDPERCADICPERICUL").AsCurrency(); }
    bool GetCalcValeTransp() { return tabela::TextoParaBool(FN("BDCALCVALETRANSP").AsString()); }
    bool GetCalcValeRefeicao() { return tabela::TextoParaBool(FN("BDCALCVALEREFEICAO").AsString()); }
    Currency GetPercIRExterior() { return FN("BDPERCIREXTERIOR").AsCurrency(); }
    int GetLiminarAvisoPrevioInd() { return FN("BDLIMINARAVPREVIOIND").AsInteger(); }
    //! Termination date (null date when the contract is not terminated).
    TDateTime GetDataRescisao() { return FN("BDDATARESCISAO").AsDateTime(); }
    //! Termination month YYYYMM, 0 when not terminated.
    int GetDataRescisao_AAAAMM();
    TDateTime GetDataNotificacao() { return FN("BDDATANOTIF").AsDateTime(); }
    int GetCodPRes() { return FN("BDCODPRES").AsInteger(); }
    TDateTime GetDataPagRescisao() { return FN("BDDATAPAGRESCISAO").AsDateTime(); }
    Currency GetSaldoFgts() { return FN("BDSALDOFGTS").AsCurrency(); }
    //! The termination's FGTS fine base (the balance with the month's deposits), 0 when not kept.
    Currency GetBaseMultaFgts() { return FN("BDBASEMULTAFGTS").AsCurrency(); }
    Currency GetPercMulta40() { return FN("BDPERFGTSRESC").AsCurrency(); }
    //! The termination kind's social-contribution fine rate (the 10 % fine).
    Currency GetPercMulta10() { return FN("BDPERCMULTAFGTSCS").AsCurrency(); }
    bool GetCalcFGTSMesAnterior() { return tabela::TextoParaBool(FN("BDCALCFGTSMESANT").AsString()); }
    //! Opens in prDados the 13th-salary FGTS that the employee's termination in prRef takes back from the
    //! monthly deposits (bdref, bdcodtpcc, bdtipo: 0 advance, 1 13th salary, 2 complement; bdmes: 0 this
    //! month, 1 the month before; bdvalorfgts).
    static void SelectValoresFGTSEstornoRescisao(TDAOFactory &prDados, int prCodEmp, int prCodCol, int prRef);
    //! The contract ends within the reference month.
    bool GetDemitidoNoMes();
    //! The projected notice ends within the reference month.
    bool GetProjecaoAvisoNoMes();
    //! 1 when the contract's termination is a transfer to another contract (its kind moves the
    //! employee, movement 1), 0 otherwise.
    int GetTransferencia();
    //! The reference month as "MM/YYYY".
    std::string GetReferenciaStr() const;

    // --- run -------------------------------------------------------------------------------------
    TVerbasEmpresaMGR *GetDAOVerbaEmp() const { return FDAOVerbaEmp; }
    TEmpCalc *GetDAOEmp() const { return FDAOEMP; }
    int GetReferencia() const { return FReferencia; }
    TDateTime GetDataIni() const { return FDataIni; }
    TDateTime GetDataFim() const { return FDataFim; }
    //! The company's pay item of a classification for the current contract (0 when none).
    int GetVerbaPorClassificacao(const std::string &prClassificacao, int prTipoCalcAvulsa = 0);

    int FReferencia = 0;              //!< reference month of the run YYYYMM
    TDateTime FDataIni, FDataFim;     //!< period of the run
    TDateTime FPriDiaRef, FUltDiaRef; //!< first and last day of the reference month
    TParCalculo FFiltro;              //!< filter of the run
    TTabelasCalculo *FTabelas = nullptr; //!< tables handed by the host (not owned)
    TVerbasCalc *FVerbas = nullptr;          //!< items under calculation of the current employee (owned)
    TVerbasCalc *FVerbasNao = nullptr;       //!< exclusion rules of the current employee (owned)
    TVerbasCalc *FVerbasNaoCons = nullptr;   //!< exclusions applied (owned)
    TVerbasCalc *FVerbasEspeciais = nullptr; //!< special items (owned)
    TParserFormulaRH *FParser = nullptr;     //!< interpreter from GetParser (owned by its own owner)
    //! The result summary of the employee under calculation: whether the interpreter ran, how many items
    //! it left and the net pay.
    struct TInconsistenciasCalc {
        bool FCalculou = false;
        int FQtdeVerbas = 0;
        Currency FLiquidoFolha;
    } FInconsistenciasCalc;
    TVerbasEmpresaMGR *FDAOVerbaEmp = nullptr; //!< pay-item register (owned)
    TEmpCalc *FDAOEMP = nullptr;               //!< company parameters of the reference (owned)
    TEmpCalc *FDAOEMPMesAnt = nullptr;         //!< company parameters of the month before (owned)
    bool FHomologaNet = false;  //!< the object serves the HomologNet export
    bool FApenasRateio = false; //!< the object only redistributes a stored payroll among service takers
    bool FCarregaTodos = false; //!< select contracts whatever their termination
    //! The count of the last selection's contracts as a statement ("select COUNT(*) BDTOTAL from (...)"),
    //! for the progress of a run.
    std::string FSelectCount;

    //! The condition of the selection on the contract's termination (alias R, its kind P), for the quoted
    //! first and last days of the period; empty: none.
    virtual std::string CondicaoRescisaoSelecao(const TParCalculo &prFiltro, const std::string &prIni,
                                                const std::string &prFim);
    //! That condition for the period's days, empty when every contract is selected (`FCarregaTodos`).
    std::string CondicaoRescisaoDoPeriodo(const TParCalculo &prFiltro, TDateTime prDataIni, TDateTime prDataFim);

private:
    void LiberaContexto();
};

} // namespace folha
