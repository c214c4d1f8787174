#pragma once
// The formula interpreter of a calculation: created by the calculation (GetParser) as a component
// of the calculation's owner and linked back to it (FColCon). It drives one employee's calculation in
// eight instruction steps (Calcula), evaluates each pay item's formulas (CalculaVerba) with a guard
// against items that need themselves, and answers the names of the formulas through the vocabulary
// registry (uVocabulario.h): a formula's names are bound to their handlers when it is compiled.
//
// A formula error never stops the employee: the part of the item becomes 0 and the error goes to the
// run's inconsistency list naming the employee, the item and the formula.
#include "engine/uDiasMes.h"
#include "engine/uProporcionalidadeVerba.h"
#include "engine/uVocabulario.h"
#include "foundation/uFolhaRecords.h"
#include "foundation/uFolhaTypes.h"
#include "platform/ombrel/uParserFormulaRH.h"
#include "platform/ombrel/uVerbasCalc.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace folha {

class TCalculo;
class TInconsistencias_JOV;
class TQRH_EMP_TREDUCAOCOLMGR;
class TSindTrabMGR;

//! What Totaliza adds up.
enum class TSomaCalc { scProvento, scDesconto, scLiquido };

//! One beneficiary row of the alimony configuration of an item.
struct TBeneficiarioPensao {
    int CodVer = 0;      //!< the alimony item
    int CodDpn = 0;      //!< the beneficiary (dependant)
    int TipoCalculo = 0; //!< the calculation kind the row serves (9: termination)
    Currency Percentual, PercentualTotal;
    std::string Nome;
    std::string FormRefAux, FormRef, FormVal;
    bool DedRefAux = false, DedRef = false, DedVal = false;
};

//! An item that needs, through other items' formulas, its own value ("101 -> 102 -> 101").
class ECicloVerbas : public EDadosInvalidos {
public:
    using EDadosInvalidos::EDadosInvalidos;
};

enum class TTypeCalcINSS : uint8_t; // foundation/uInssFaixasDBMGR.h

class TIntCalc : public TParserFormulaRH {
public:
    explicit TIntCalc(TComponent *AOwner);
    ~TIntCalc() override;
    std::string ClassName() const override { return "TIntCalc"; }

    // --- names ---------------------------------------------------------------------------------------
    //! A name by its text (callers outside the evaluator, parsers that answer their own names first).
    bool GetValue(const std::string &name, Variant &value, TArgs &args) override;
    //! A name of a compiled formula: its handler found by number, the framework's resolver otherwise.
    bool GetValueById(uint32_t id, const std::string &name, Variant &value, TArgs &args) override;
    //! Refuses a formula that calls a registered name with a count of arguments its description excludes.
    void BindNames(const CompiledFormula &formula) override;
    //! Runs one registered name with its cache rule.
    Variant ResolveNome(const TEntradaVocabulario &prEntrada, TArgs &prArgs);

    // --- the driver ----------------------------------------------------------------------------------
    //! The eight instruction steps for the calculation's current employee.
    virtual void Calcula();
    void Instruction_01_InicializaVariaveis();
    void Instruction_02_AdicionaEspelhos();
    void Instruction_03_CalculaVerbasSemAutomaticas(bool prSeparaEspecialPorPensao);
    void Instruction_04_IncluiImpostos();
    void Instruction_05_CalculaVerbasAutomaticas();
    void Instruction_06_CalculaArredondamentos();
    void Instruction_07_CalculaEstouros();
    void Instruction_08_InconformidadesESocial();

    //! Evaluates one item: prTipo 0 every part, 1 the auxiliary reference, 2 the reference, 3 the value.
    virtual void CalculaVerba(TVerbaCalc *&prVerbaCalc, int prTipo, bool prIntegral, bool prCalculaSalarioHoraHE);
    //! Runs one formula text for an item; the result is left in FVResult.
    void Run(TVerbaCalc *prVerbaAtu, const std::string &prForm);
    //! The period's first and last days as every formula run is given them ("dd/mm/yyyy"), formatted again
    //! only when the period changes.
    struct TTextoPeriodo {
        bool lido = false, comPeriodo = false;
        TDateTime ini, fim;
        std::string textoIni, textoFim, referencia;
        int ref = 0;
    } FTextoPeriodo;
    //! Items of the list outside class 9 (false) or of class 9 (true).
    void CalculaSomenteVerbas(bool prSoAutomaticas);
    //! The employee's alimony rows of an item (every kind), in the configuration's order.
    std::vector<TBeneficiarioPensao> LinhasPensao(int prVerba);
    //! Whether a row serves this calculation: its own kind, or in the month's payrolls and the
    //! termination, kind 9 only when the employee leaves (or has the notice projected) in the month and
    //! the others only when not.
    bool LinhaPensaoSeAplica(const TBeneficiarioPensao &prLinha);
    //! Evaluates an alimony item per beneficiary, or once with the total percentage and shared;
    //! prOutras: per beneficiary only, without sharing a typed value (the list of other items).
    void CalculaVerbaPensao(TVerbaCalc *&prVerba, const std::vector<TBeneficiarioPensao> &prLinhas,
                            bool prOutras = false);
    //! The items that enter the averages: those whose overtime-base flag is prComBaseHE, outside class 9,
    //! with integral values; an alimony item sums the beneficiaries' evaluations.
    void CalculaSomenteVerbasMedias(bool prComBaseHE, bool prCalculaSalarioHoraHE);
    //! The launch-sheet items of the list under evaluation take the formulas that their pay items have
    //! in the included-item layers (termination preparation when the employee leaves in the month,
    //! union, company, employee; a later layer's formula wins); the averages evaluate them so.
    void AtribuiFormulasDasVerbasSim();
    //! The special items, then the list of other items (each evaluated afresh).
    void CalculaVerbasOutras();
    //! The special items: those without beneficiary rows evaluated first, then the alimony items by the
    //! method of the contract (BDPENSAONOVA) and of the beneficiaries' formulas: once on the total
    //! percentage and shared, once per beneficiary with its own income-tax rate, or every beneficiary
    //! under one common rate (CalculaSomenteVerbasEspeciais2). Each result goes back among the
    //! calculated items and leaves the special list; each share goes to the calculation's alimony list.
    void CalculaSomenteVerbasEspeciais();
    //! The common-rate method: every beneficiary of every alimony item under one set of assumed
    //! income-tax rates, the tax then recomputed with all the alimony deducted, until the rates settle.
    void CalculaSomenteVerbasEspeciais2();
    //! Moves the items flagged special (prSomentePensoes: flagged special for alimony) from the items
    //! under calculation to the special list, first there when flagged so; an item with alimony rows
    //! moves only when its beneficiaries' formulas correct the income-tax rate.
    void SeparaVerbasEspeciais(bool prSomentePensoes);
    //! The average of the intermittent remuneration for the notice: this month's intermittent items when
    //! the month counts, then the stored months before, up to twelve; kept in the formula cache under
    //! "avpreviointermitente".
    Currency CalculaAvPrevioIntermitente();

    //! The value of an item that a formula needs: evaluated now by a nested interpreter when not yet
    //! calculated; raises ECicloVerbas when the item is itself under evaluation (it needs itself).
    Currency ValorDaVerba(int prCodigo);

    // --- recursion guard -----------------------------------------------------------------------------
    bool VerbaEstaSendoCalculada(int prCodigo) const;
    //! The code of the item whose evaluation started the current chain (0: none under evaluation).
    int PrimeiraVerbaSendoCalculada() const;
    bool VerbaEstaSendoCalculada(const TVerbaCalc *prVerba) const { return VerbaEstaSendoCalculada(prVerba->wVerba); }
    bool VerbaEstaSendoCalculadaReferencia(int prCodigo) const;
    bool VerbaEstaSendoCalculadaReferenciaAux(int prCodigo) const;
    void AddVerbaEmCalculo(int prCodigo) { FProcCalc.push_back(prCodigo); }
    void DelVerbaEmCalculo(int prCodigo);
    void AssingVerbaEmCalculo(const std::vector<int> &prCodigos) { FProcCalc = prCodigos; }

    //! Creates the nested interpreter into FIntCalc (the caller hands it the cache and frees it).
    TIntCalc *CriaIntCalc();
    void SalvaContexto() { FMesesDireito13PBMSalvo = FMesesDireito13PBM; }
    void RestauraContexto() { FMesesDireito13PBM = FMesesDireito13PBMSalvo; }
    //! The class-driven proportionality of a proportional item in a calculation that is not integral:
    //! the value scaled from the integral value, one explanation line; true when a rule applied.
    bool ProporcionalidadeVerba(TVerbaCalc &prVerba, bool prIntegral);
    //! The day and month counts the proportionality of an item of the classification reads, from the
    //! interpreter's day counts and payroll functions.
    virtual proporcionalidade::TContagens ContagensProporcionalidade(const std::string &prClassificacao);
    //! Notice, vacation and 13th-salary counts of the termination.
    void ContagensRescisao(proporcionalidade::TContagens &prContagens);
    //! Months (and extension days) of the 13th salary, in total and by leave.
    void Contagens13Salario(proporcionalidade::TContagens &prContagens);
    //! The employee's month as the day counts see it: admission, termination, the company's proportion
    //! settings, the situations of the situation reader and the vacation days of the vacation reader.
    proporcionalidade::TDadosMes DadosMes();
    //! Removes the items flagged for minors when the employee is not yet 18 at the end of the period.
    void EliminaVerbasMenores(TVerbasCalc *&prVerbas);
    //! Applies each item's situation rule to the employee's situation days of the month: the items the
    //! rule takes away are deleted, and those it touches are recorded among the exclusions applied
    //! (origin tovnSituacao, once per code). The register has no per-kind flags: every kind counts.
    void EliminaVerbasSituacao(TVerbasCalc *&prVerbas);
    //! Resets the per-employee state (step 1, and whenever a caller resets the interpreter).
    virtual void IniciaVariaveis();
    //! Clears the IR results of the month, the vacation and the 13th salary.
    void LimpaValoresIR();
    //! The employee's age in whole years at the end of the period (-1 when the birth date is unknown).
    int Idade();
    //! Puts the items under calculation in display order, then by code.
    void OrdenaVerbas();
    //! The first competence whose service time counts: the vacation calculation's first payroll month,
    //! otherwise the reference.
    int CompetenciaTempoServico();
    //! The 13th-salary complement is paid in December's payroll of an employee who stays (the company's
    //! setting BDCALCC13NAFNEMP).
    bool Complemento13NaFolha();

    // --- items and cache lent by the averages ---------------------------------------------------------
    //! The list whose items the evaluation steps walk (nil: none); not owned.
    void SetVerbasCalc(TVerbasCalc *prVerbas) { FVerbasCalc = prVerbas; }
    //! The list of special items (nil: none); not owned.
    void SetVerbasEspeciais(TVerbasCalc *prVerbas) { FVerbasEspeciais = prVerbas; }
    TVerbasCalc *GetVerbasCalc() const { return FVerbasCalc; }
    //! Puts the items under evaluation in code order (the averages evaluate their projection so).
    void OrdenaVerbasCalcPorCodigo();
    //! A copy of the formula cache, to be given back by DevolveListaFormulas after borrowed work.
    void CopiaListaFormulas(TListaFormulaCalc &prCopia) const { prCopia.Assign(FListaForm); }
    void DevolveListaFormulas(const TListaFormulaCalc &prCopia) { FListaForm.Assign(prCopia); }

    // --- references typed in hours (hh.mm) ------------------------------------------------------------
    //! The company keeps hour references as hh.mm.
    virtual bool ReferenciasEmHoras() const;
    //! An item typed in hours (launch sheet, time card, service taker) whose reference is still hh.mm.
    bool ConvRefHorasAntes(const TVerbaCalc &prVerba) const;
    //! The same without asking whether the reference is already in decimal hours.
    bool ConvRefHorasDepois(const TVerbaCalc &prVerba) const;
    //! Every item of the list that ConvRefHorasAntes accepts: reference from hh.mm to decimal hours.
    void ConverteRefEmHoras();
    //! ... and back from decimal hours to hh.mm.
    void ConverteRefEmValor();

    // --- taxes, rounding, overflow, service-taker share -----------------------------------------------
    void CalcImp();
    void CalcImpTomador();
    //! The rounding step on the net pay of the items, or on prLiquido when the caller totals a net of its own
    //! (a self-employed service, some of whose withholdings are not items).
    void CalcArred(std::optional<Currency> prLiquido = std::nullopt);
    void CalcEst();
    //! The tax items the calculation's role getters name, each added when missing.
    virtual void AddVerbaINSS();
    virtual void AddVerbaIR();
    virtual void AddVerbaSF();
    //! Total of the items (special items included) leaving out the classes that start with a prefix.
    Currency Totaliza(TSomaCalc prSoma, const std::vector<std::string> &prExcluirClasses);
    //! Net pay of the employee's items (earnings less deductions).
    virtual Currency GetLiquido() { return Totaliza(TSomaCalc::scLiquido, {}); }
    //! Earnings paid by overflow, evaluating those not yet calculated; 2 decimals.
    Currency SOVerbasPagaEstouro();
    //! The employee's termination (or notice projection) falls in the reference month.
    virtual bool ResMes();
    void setProporcTomador(Currency prTotal, Currency prAtual) {
        FTotalProporc = prTotal;
        FValorProporc = prAtual;
    }
    void setRetiraProporcTomador() { FTotalProporc = FValorProporc = Currency::FromUnits(1); }
    Currency CalcProporcTomador(Currency prValor) const;
    //! The month's INSS as the name "valorinssn" gives it (the self-employed kind reads it).
    Currency ValorINSSNFormula() { return fValorInssFormula("valorinssn"); }
    //! The 13th-salary complement paid in the payroll: none is kept here.
    Currency ValorComplemento13Folha() { return Currency(); }
    //! A complementary payroll of an employee whose notice is projected into the month (not terminated in
    //! it) keeps only the indemnified items and those of class 9.
    void pExcVerbasComplNaoIndenNaoAuto();

    // --- mirror items --------------------------------------------------------------------------------
    virtual void AdicionaVerbasEspelho(TVerbasCalc *&prVerbas);
    bool DeveAdicionarEspelho(TVerbaCalc *prVerba, TVerbasCalc *&prVerbasCalc, const std::string &prClassificacao,
                              TOrVerba prOrVerba);
    //! The base item's formula with the base code replaced by the mirror's where it stands as an
    //! argument; each word followed by one blank.
    static std::string GetAlteraFormula(int prVerbaBase, int prVerbaEspelho, const std::string &prFormula);
    //! A situation item launched after the employee's situation began: its mirror applies only in the
    //! month in which that situation ends.
    bool EspelhoSituacaoNoMes(const TVerbaCalc &prBase);
    //! Runs a mirror's condition with a scratch item as the current one.
    bool CondicaoEspelho(TVerbaCalc &prAtual, const std::string &prCondicao);
    //! Reports a mirror that could not be added (its condition failed to run).
    void ErroEspelho(int prBase, int prEspelho, const std::string &prCondicao, const std::string &prMensagem);

    // --- kind of calculation -------------------------------------------------------------------------
    virtual void SetTipoFolha(TTipoCalculoRH prTipoFolha) { FTipoFolha = prTipoFolha; }
    //! Days worked in the month, with the situations counted as the flags say.
    virtual Currency DiasTrab(bool prSit, bool prFer, bool prFal, bool prAdm, bool prResc, bool prTran, bool prFalPer);
    //! Days of the month in an employer-paid maternity situation.
    virtual Currency DiasSitMatEmp() { return Currency(); }
    //! The admission falls in the month of calculation.
    bool AdmMes();
    //! Divisor days of the month for proportional items.
    virtual Currency ChamaDiasMesCalc();
    //! Days worked for proportional items.
    virtual Currency DiasTrabProp();
    //! While one lives, the employee's month (DadosMes) is assembled once and kept while nothing it
    //! reads changes: the counts of one month ask it several times.
    class TEscopoDadosMes {
    public:
        explicit TEscopoDadosMes(TIntCalc &prIntCalc) : FIntCalc(prIntCalc) { ++FIntCalc.FEscopoDadosMes; }
        ~TEscopoDadosMes() {
            if (--FIntCalc.FEscopoDadosMes == 0)
                FIntCalc.FDadosMesGuardados.reset();
        }
        TEscopoDadosMes(const TEscopoDadosMes &) = delete;
        TEscopoDadosMes &operator=(const TEscopoDadosMes &) = delete;

    private:
        TIntCalc &FIntCalc;
    };
    //! The outermost interpreter of a chain of nested ones (itself when not nested).
    TIntCalc *Raiz();
    //! The interpreter serves the configurable annual consultation (itself or the interpreter it is nested in).
    bool EhConsultaAnualConfiguravel();
    //! The calculation's inconsistency list (the interpreter's own when set, else the calculation's).
    TInconsistencias_JOV *Inconsistencias() const;

    // --- payroll formula functions --------------------------------------------------------------------
    // One family per header, each defined in its own files of src/functions/ that register its names
    // (see uVocabulario.h). A family keeps its members and its result fields in its header.

    // INSS, other contributions, FGTS, PIS, family allowance, maternity
#include "engine/uIntCalcFuncoesINSS.h"

public:
    // income tax withheld at source
#include "engine/uIntCalcFuncoesIR.h"

    // salaries, hourly rates, days of the month, additionals, working-hours reduction
#include "engine/uIntCalcFuncoesSalarios.h"

    // sums of pay items, earlier values, totals, salary advance
#include "engine/uIntCalcFuncoesSomas.h"

    // termination data, stability, 13th-salary months, vacation days at termination
#include "engine/uIntCalcFuncoesRescisao.h"

    // worker credit, vacation and vouchers in the payroll, vacation to complement, unemployment insurance
#include "engine/uIntCalcFuncoesCreditoFerias.h"

    TCalculo *FColCon = nullptr;                            //!< the calculation served (not owned)
    bool FVinculado = false; //!< noted by the calculation (TCalculo::VinculaIntCalc), which unlinks it when it goes
    //! Forgets the calculation and what belongs to it (its row, item lists, inconsistency list).
    void DesvinculaCalculo();
    TTipoCalculoRH FTipoFolha = TTipoCalculoRH::tcalcTodos; //!< calculation type of the run
    //! Kind of income-tax table of the calculation served (the calculation's GetTipoCalcIR when linked).
    uint8_t FTipoCalcIR = 0;
    bool FNaoCalculaIRMesmaCompetencia = false;             //!< IR of the same competence is not calculated
    //! The employee's income tax found no table to be worked on (told in the inconsistencies): his
    //! calculation is not stored, rather than stored with a tax the law's table did not give.
    bool FTabelaIRAusente = false;
    TInconsistencias_JOV *FInconsistencia_JOV = nullptr;    //!< where formula errors go (not owned)
    TVerbasCalc *FVerbasCalc = nullptr;                     //!< the items under calculation (the calculation's FVerbas)
    TVerbasCalc *FVerbasEspeciais = nullptr;                //!< the special items
    TVerbasCalc *FVerbasOutras = nullptr;                   //!< other items evaluated on request
    TVerbaCalc *FVerbaAtu = nullptr;                        //!< the item whose formulas are being evaluated
    std::vector<int> FProcCalc;                             //!< codes under evaluation (a finished slot is 0)
    TIntCalc *FIntCalc = nullptr;                           //!< the nested interpreter while it exists
    bool FAninhado = false;   //!< this is a nested interpreter (evaluating for another item)
    TIntCalc *FPai = nullptr; //!< the interpreter that created this nested one
    bool FIntegral = false;   //!< evaluate integral values
    bool FCalculandoPensoes = false, FCalcRefFerias = false, FSelectAux = false;
    Currency FAliqIRN, FAliqIR13, FAliqIRFe, FAliqIRPFe;
    Currency FDiasFerias, FDiasAbono, FDiasFeriasDob, FDiasAbonoDob;
    //! The acquisition period of the vacation under calculation (the vacation kind sets it for each month).
    TDateTime FPerAquiIniFer, FPerAquiFimFer;
    void SetPerAquiIni(TDateTime prData) { FPerAquiIniFer = prData; }
    void SetPerAquiFim(TDateTime prData) { FPerAquiFimFer = prData; }
    //! Makes prValor the month's cached value of a formula name, replacing what was cached.
    void FixaValorNoCache(int prRef, const std::string &prNome, Currency prValor);
    Currency FTotalProporc, FValorProporc; //!< service-taker proportion (both 1 when no split)
    int FMesCalc = 0, FAnoCalc = 0;        //!< month and year of calculation
    int FTipoAdSal = 0;                    //!< salary-advance kind: 0 percentage, 1 fixed value, 2 proportional
    std::array<bool, 12> FMesesDireito13PBM{}, FMesesDireito13PBMSalvo{};
    //! The order in which the items' formulas were evaluated (codes), for the demo and the explanations.
    std::vector<int> FOrdemAvaliacao;
    //! Formula errors recorded for the current employee (entries of the inconsistency list).
    int FErrosFormula = 0;

private:
    // alimony per dependant (src/engine/uIntCalcPensoes*.cpp)
    //! How an alimony item's income-tax rate is settled: the item on the total (A), a beneficiary whose
    //! formula does not correct the rate (B1) or does (B2).
    enum class TVariantePensao : uint8_t { vpTotal, vpDependente, vpDependenteCorrecao };
    //! A pass of the common-rate method: the first, a later one, or the closing one for the simplified deduction.
    enum class TPassagemPensao : uint8_t { ppInicial, ppSeguinte, ppFinal };
    //! The rows of the item that serve this calculation.
    std::vector<TBeneficiarioPensao> LinhasPensaoAplicaveis(int prVerba);
    //! The three alimony class flags from the item's classification (nullptr clears them).
    void MarcaClassePensao(const TVerbaCalc *prVerba);
    //! Evaluates the item until the income-tax rate it assumes is the rate found with it deducted (at
    //! most 11 evaluations), for the calculation's kind of income tax.
    void FixaAliquotaPensao(TVerbaCalc *&prVerba, TVariantePensao prVariante);
    //! Method A: each item once on the beneficiaries' total percentage, then shared among them.
    void CalculaPensoesPeloTotal(const std::vector<TBeneficiarioPensao> &prLinhas);
    //! Method B: each beneficiary apart, each with its own rate.
    void CalculaPensoesPorDependente(bool prTemINSS, bool prTemFGTS);
    //! One pass of the common-rate method over every beneficiary of the items of prPensoes.
    void PassagemTaxaComum(TVerbasCalc &prPensoes, TPassagemPensao prPassagem);
    //! Records a beneficiary's amounts in the calculation's alimony list; a share above the employee's
    //! earnings is limited to them with an inconsistency entry.
    void RegistraDependentePensao(const TVerbaCalc &prVerba, const TBeneficiarioPensao &prLinha, Currency prRef,
                                  Currency prValor, const TVerbaCalc *prExplicacao);
    //! A beneficiary's share limited to the employee's earnings, with an inconsistency entry when above.
    Currency LimitaParcelaPensao(const TVerbaCalc &prVerba, int prDependente, Currency prValor);
    //! Copies an evaluated item into the calculated items (replacing the item of its code).
    void DevolveVerbaCalculada(const TVerbaCalc &prVerba);
    //! Removes from the special items those already among the calculated items.
    void RetiraEspeciaisCalculadas();
    //! Reports an unusable alimony row once per employee, item, dependant and kind of fault.
    bool PrimeiroAvisoPensao(int prVerba, int prDependente, int prFalha);
    std::vector<std::array<int, 5>> FAvisosPensao;
    //! What DadosMes reads: the month, the mode, the employee and the readers with their rows' generations.
    struct TChaveDadosMes {
        int Referencia = 0, Emp = 0, Col = 0;
        bool Integral = false;
        TTipoCalculoRH Tipo = TTipoCalculoRH::tcalcTodos;
        const void *ColCon = nullptr, *Contrato = nullptr, *Sit = nullptr, *Fer = nullptr;
        uint64_t GerContrato = 0, GerSit = 0, GerFer = 0;
        bool operator==(const TChaveDadosMes &) const = default;
    };
    TChaveDadosMes ChaveDadosMes() const;
    //! The items of an employee's month ask DadosMes item after item: during a walk of the items
    //! (FEscopoDadosMes > 0) the last answer serves while nothing it reads changed.
    int FEscopoDadosMes = 0;
    std::optional<std::pair<TChaveDadosMes, proporcionalidade::TDadosMes>> FDadosMesGuardados;
    proporcionalidade::TDadosMes CalculaDadosMes();

protected:
    //! Reports a formula error of a part of the item.
    void ErroFormula(const TVerbaCalc &prVerba, const std::string &prParte, const std::string &prFormula,
                     const std::string &prMensagem);
    //! Reports an item without any formula and without a typed amount.
    void SemFormula(const TVerbaCalc &prVerba);
    //! Runs a part's formula into a Currency rounded to 2 decimals; on a data error records it and answers 0.
    Currency RunParte(TVerbaCalc &prVerba, const std::string &prParte, const std::string &prFormula, bool &prOk);
    //! An overtime item evaluated for the averages: its value formula for one hour, kept (4 decimals) in
    //! wSalHoraHERelMedias while the item stays as it was; false when the formula failed.
    bool CalculaSalarioHoraHE(TVerbaCalc &prVerba);
    //! The registered integral formula of the item run (2 decimals); nullopt when it has none or it failed.
    std::optional<Currency> IntegralRegistrada(TVerbaCalc &prVerba);
    //! The item of a code under calculation (items, special items, other items); nullptr when none.
    TVerbaCalc *ProcuraVerba(int prCodigo) const;
};

} // namespace folha
