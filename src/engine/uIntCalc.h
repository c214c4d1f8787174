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
    void CalcArred();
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
    //! The outermost interpreter of a chain of nested ones (itself when not nested).
    TIntCalc *Raiz();
    //! The interpreter serves the configurable annual consultation (itself or the interpreter it is nested in).
    bool EhConsultaAnualConfiguravel();
    //! The calculation's inconsistency list (the interpreter's own when set, else the calculation's).
    TInconsistencias_JOV *Inconsistencias() const;

    // --- payroll formula functions --------------------------------------------------------------------
    // One block per family, each defined in its own file of src/functions/ and registering its names in
    // that file (see uVocabulario.h). A family keeps its members and its result fields inside its block.

    // INSS, other contributions, FGTS, PIS, family allowance, maternity (src/functions/uFuncoesINSS*.cpp)
    //! The INSS of the calculation into 28 slots (20 published, see pCalcINSS).
    void INSS(TArrayCurrency &prArrayCurr);
    //! Runs INSS and publishes its twenty results into the formula cache under their fixed names.
    void pCalcINSS();
    //! An INSS result by its name, from the cache (INSS runs once when absent); 0 when unknown.
    Currency fValorInssFormula(const std::string &prFormula);
    Currency BaseINSSNFormula() { return fValorInssFormula("baseinss"); }
    // Final INSS figures read through the statutory items (their formulas name the result).
    Currency GetValINSS();
    Currency GetValINSS13();
    Currency GetValINSSFe();
    Currency GetValINSSFeFol();
    Currency GetValINSSOutrasEntidades();
    Currency GetAliqINSS();
    Currency GetAliqINSS13();
    Currency GetAliqINSSFe();
    Currency GetAliqINSSFeFol();
    Currency GetBaseINSS();
    Currency GetBaseINSS13();
    Currency GetBaseINSSFe();
    Currency GetBaseINSSFeFol();
    Currency GetBaseINSSAP() { return fValorInssFormula("baseinssap"); }
    Currency GetBaseINSS13AP() { return fValorInssFormula("baseinss13ap"); }
    Currency GetValorINSSAP() { return fValorInssFormula("valorinssap"); }
    Currency GetValorINSS13AP() { return fValorInssFormula("valorinss13ap"); }
    //! Other employments as the last INSS run of the employee left them (0 before any run).
    Currency GetBaseMV() { return ValorNoCache("baseinsscalcMV"); }
    Currency GetbaseMV13() { return ValorNoCache("baseinsscalcMV13"); }
    Currency GetValorMV() { return ValorNoCache("valorinsscalcMV"); }
    Currency GetValorMV13() { return ValorNoCache("valorinsscalcMV13"); }
    Currency GetBaseMVIntegral() { return GetBaseInssNMultVinc(); }
    Currency TetoInss();
    Currency GetBaseTetoINSS();
    Currency GetValorTetoINSS();
    Currency GetValorINSSPropFer(Currency prBase);
    Currency getValorSest() { return SomaValorClasse("9.010.0.9"); }
    Currency getValorSenat() { return SomaValorClasse("9.010.0.A"); }
    Currency GetPercISS();
    Currency GetPercINSSAut();
    //! The employee's private-pension launches in force in the month: the monthly amount or the 13th's
    //! of one nature (0 complementary pension, 1 FAPI); each argument is a plan, counted once per
    //! argument that names it; no argument takes every plan.
    Currency GetValorLancPrevComp(const TArgs &prArgs) { return SomaLancPrev(prArgs, 0, "BDVALMENSAL"); }
    Currency GetValorLancPrevComp13(const TArgs &prArgs) { return SomaLancPrev(prArgs, 0, "BDVAL13SAL"); }
    Currency GetValorLancPrevFAPI(const TArgs &prArgs) { return SomaLancPrev(prArgs, 1, "BDVALMENSAL"); }
    Currency GetValorLancPrevFAPI13(const TArgs &prArgs) { return SomaLancPrev(prArgs, 1, "BDVAL13SAL"); }
    //! The private pension the IR base deducts: every launch in force, of both natures; a contract without
    //! launches keeps the amount declared on it. The calculation may answer it itself (a complementary
    //! payroll: the pension of its payment).
    Currency GetValorPrevidenciaPrivada();
    Currency GetValorPrevidenciaPrivada13();
    //! Bases and INSS the person's other employments declared for the month (0 month, 1 13th salary).
    //! The calculation may answer the month's ones itself (a complementary payroll: those of the month it
    //! complements).
    Currency GetBaseInssNMultVinc();
    Currency GetBaseInss13MultVinc() { return SomaOutrosVinculos(1, "BDBASEINSS"); }
    Currency GetValorInssNMultVinc();
    Currency GetValorInss13MultVinc() { return SomaOutrosVinculos(1, "BDVALORINSS"); }
    //! Multiple-employment indicator of the month (0 without other employments).
    int GetIndicadorMV();

    //! Computes every FGTS figure (classic or digital-FGTS method), publishes them and answers prFormula's.
    Currency CalcFGTS(const std::string &prFormula);
    //! The reference that decides the FGTS method is not before the digital-FGTS start.
    bool fRefCalcFGTS(int prRefCalc, int prRefFaseamento);
    //! The company's digital-FGTS start (BDDATAFGTSDIGITAL) as YYYYMM; 0 when it has none. Read once per company.
    int GetRefFGTSDigital();
    //! An FGTS figure by its name: the cache, else CalcFGTS.
    Currency ValorFGTS(const std::string &prNome);
    Currency GetBaseFGTS() { return ValorFGTS("basefgts"); }
    Currency GetValFGTS() { return ValorFGTS("valorfgts"); }
    Currency GetBaseFGTS13() { return ValorFGTS("basefgts13"); }
    Currency GetValFGTS13() { return ValorFGTS("valorfgts13"); }
    Currency GetBaseFGTS13Ind() { return ValorFGTS("basefgts13Ind"); }
    Currency GetValFGTS13Ind() { return ValorFGTS("valorfgts13Ind"); }
    Currency GetBaseFGTSFe() { return ValorFGTS("basefgtsFe"); }
    Currency GetValFGTSFe() { return ValorFGTS("valorfgtsFe"); }
    Currency GetBaseFGTSFeFol() { return ValorFGTS("basefgtsfefol"); }
    Currency GetValFGTSFeFol() { return ValorFGTS("valorfgtsfefol"); }
    Currency GetBaseFGTSFeInd() { return ValorFGTS("basefgtsFeInd"); }
    Currency GetValFGTSFeInd() { return ValorFGTS("valorfgtsFeInd"); }
    Currency GetBaseFGTSMensal_eSocial() { return ValorFGTS("cbasefgtsmensal_esocial"); }
    Currency GetValorFGTSMensal_eSocial() { return ValorFGTS("cvalorfgtsmensal_esocial"); }
    Currency GetBASEFGTS13_eSocial() { return ValorFGTS("cbasefgts13_esocial"); }
    Currency GetValorFGTS13_eSocial() { return ValorFGTS("cvalorfgts13_esocial"); }
    Currency GetBaseFGTSIndenizado_eSocial() { return ValorFGTS("cbasefgtsind_esocial"); }
    Currency GetValorFGTSIndenizado_eSocial() { return ValorFGTS("cvalorfgtsind_esocial"); }
    Currency GetValFGTSCS() { return ValorFGTS("valorfgtscs"); }
    Currency GetValFGTSCS13() { return ValorFGTS("valorfgtscs13"); }
    Currency GetValFGTSCSFeFol() { return ValorFGTS("valorfgtsCSfefol"); }

    //! PIS bases: 0 month, 1 vacation, 2 13th salary.
    void PIS(TArrayCurrency &prArrayDoub);
    Currency GetBaseFNPIS() { return ValorPIS(0); }
    Currency GetBaseFEPIS() { return ValorPIS(1); }
    Currency GetBase13PIS() { return ValorPIS(2); }
    Currency GetBasePIS() { return ValorPIS(3); }
    //! Family allowance: 0 base, 1 value; a zero prBaseSF takes the items' family-allowance base.
    void SF(Currency prBaseSF, TArrayCurrency &prArrayDoub);
    Currency GetBaseSF();
    Currency GetValSF();
    Currency GetValorSFVerba();
    bool fDevePagarSF();
    int GetDepSF() { return Dependentes("depsf"); }
    int GetDepSaude() { return Dependentes("depsaude"); }
    //! Maternity bases recovered through the GPS.
    Currency BaseMaternidade();
    Currency BaseMaternidadeFN();
    Currency BaseMaternidade13FN();

    Currency FB13Integral, FBINSSNMVNovo, FBINSS13MVNovo, FBINSS13Pago, FVINSS13Pago;
    //! Getters without a statutory item answer the computed INSS.
    bool FPodeCalcularINSSSeNaoEncontrarVerba = true;
    //! Earlier FGTS base and value of the month and of the 13th (set by the complementary payroll).
    Currency FBFGTSManual, FVFGTSManual, FBFGTS13Manual, FVFGTS13Manual;
    //! The 13th salary's FGTS base and deposit already paid with the year's advances (set by the 13th
    //! salary for each employee): the deposit of the whole 13th less what the advances deposited.
    Currency FBFGTS13Adiantado, FVFGTS13Adiantado;
    Currency FBaseFGTSMensal_eSocial, FBASEFGTS13_eSocial, FBaseFGTSIndenizado_eSocial;
    Currency FValorFGTSMensal_eSocial, FValorFGTS13_eSocial, FValorFGTSIndenizado_eSocial;

    //! The result of a role item for a name (the part whose formula names it); false without the item.
    bool ResultadoVerbaPapel(int prVerba, const std::string &prNome, Currency &prValor) const;

private:
    Currency ValorNoCache(const std::string &prNome);
    Currency SomaValorClasse(const std::string &prClasse) const;
    Currency SomaOutrosVinculos(int prTipoCalc, const char *prColuna);
    //! The other-employment rows of the employee for the reference (loaded once per employee).
    TDAOFactory *OutrosVinculos();
    //! Items with an incidence code outside 0..3 are reported once, naming the item.
    bool IncidenciaValida(const TVerbaCalc &prVerba, int prIncidencia, const char *prTributo);
    Currency ValorPIS(int prSlot);
    //! The contract is flagged for the termination FGTS return (no cent carried to the 13th salary).
    bool GRRFNaRescisao();
    int Dependentes(const std::string &prNome);
    Currency SomaLancPrev(const TArgs &prArgs, int prNatureza, const char *prColuna);
    //! The private-pension launches of the employee in force in the reference (read once per employee).
    TDAOFactory *LancamentosPrevComp();
    std::shared_ptr<TDAOFactory> FDAOLancPrevComp;
    std::string FChaveLancPrevComp;
    //! The employee's situations of integral INSS or suspension that touch the reference (read once per employee).
    TDAOFactory *SituacoesImpostos();
    //! A contributor's situation of integral INSS in the month: its GPS-base items without INSS incidence
    //! join the base; true when the situation leaves the month without INSS.
    bool SituacaoINSSIntegral(Currency &prBase);
    //! Some situation of the employee that touches the month suspends the contract.
    bool TeveSuspensaoMes();
    std::shared_ptr<TDAOFactory> FDAOSitImpostos;
    std::string FChaveSitImpostos;
    std::shared_ptr<class TSalFamFaixasMGR> FDAOSalFamProprio; //!< brackets when the calculation loaded none
    int FRefSalFamProprio = 0;                                 //!< the month those brackets are of
    int FCodEmpFGTSDigital = 0, FRefFGTSDigital = 0;           //!< the company's digital-FGTS start, read once per run
    //! The kind of INSS contribution of the calculation's person in the month (see uFuncoesINSS.cpp).
    TTypeCalcINSS TipoCalculoInss(bool prAutonomo);
    //! What the kind of contribution reads beyond the employee's own category, once per run: the company's
    //! FPAS, tax classification and SEFIP category of a month, and the group of each contract class.
    struct TEnquadramentoInss {
        int emp = -1, ref = 0, fpas = 0, clatri = 0, catSefipEmp = 0;
        std::map<int, int> grupoDaClasse;
    };
    TEnquadramentoInss FEnquadramentoInss;
    std::vector<std::string> FIncidenciasReportadas;

public:
    // -- end of INSS, FGTS, PIS, family allowance --

    // income tax withheld at source (src/functions/uFuncoesIR*.cpp)
    //! Resets the IR state of the employee (rates kept and found, results, deductions, alimony flags).
    void IniciaVariaveisIR();
    //! Runs IniciaVariaveisIR once per employee: the first IR use after the formula cache was emptied.
    void GaranteVariaveisIR();
    //! The IRRF of the employee in its three passes (month, 13th salary, vacation) into the 25 slots.
    void IR(TArrayCurrency &prArrayCurr);
    //! Runs IR and publishes its results in the formula cache under their fixed names.
    void pCalcIR();
    //! The cached IR result of a name, computing the IR once on a miss; 0 while alimony stops the IR.
    Currency fValorIRFormula(const std::string &prFormula);
    //! Drops the tax names of GetListaFormulasImpostos from the cache: the next read computes them again.
    void LimpaFormulasImpostos();
    //! The cached tax names that a new computation of the taxes replaces.
    std::vector<std::string> GetListaFormulasImpostos() const;
    bool FCalculandoAgrupado = false; //!< a taker's share of a grouped calculation is being computed
    //! IR base, IR and INSS of the other calculations of the same competence (nine slots).
    void IRMesmaCompentencia(TArrayCurrency &prArrayDoub);
    //! Alimony grossed up by the IR rate of the month, the 13th salary and vacation.
    Currency CorrecaoAliquotaPensaoFN(Currency prValorPensao, Currency prPercentual);
    Currency CorrecaoAliquotaPensao13(Currency prValorPensao, Currency prPercentual);
    Currency CorrecaoAliquotaPensaoFE(Currency prValorPensao, Currency prPercentual);
    //! Sum of the alimony items of an IR incidence.
    Currency GetValPensoes(TVerbaIncidencia prIncidencia);
    //! Judicial ("pensaojudadsalariofol") or maintenance alimony discounted in the salary advances.
    Currency GetValorPensaoAdSalFolha(const std::string &prFormula);
    //! IR, family-allowance and health-plan dependants of the employee at a reference (0: the calculation's).
    void NroDep(int &prDepIR, int &prDepSF, int &prDepSaude, int prRef = 0);
    //! IR dependants of the employee (cached "depir").
    int GetDepIR();
    // IR result getters read after the calculation by the record managers.
    Currency GetValIR();
    Currency GetValIR13();
    Currency GetValIRFe();
    Currency GetValIRFeFol();
    Currency GetAliqIR();
    Currency GetAliqIR13();
    Currency GetAliqIRFe();
    Currency GetAliqIRFeFol();
    Currency GetBaseBrutaIR();
    Currency GetBaseBrutaIR13();
    Currency GetBaseBrutaIRFe();
    Currency GetBaseIR();
    Currency GetBaseIR13();
    Currency GetBaseIRFe();
    Currency GetBaseIRFeFol();
    Currency GetBaseIRIntegralTA();
    Currency GetDepIrCalc();
    Currency GetDepIrCalc13();
    Currency GetDepIrCalcFe();
    Currency GetDepIrCalcN();
    Currency GetParcelaDeduzirIR();
    Currency GetBaseIROutros();
    Currency GetValorIROutros();
    Currency GetDepIrFer();
    //! The vacation figures a calculation kind reports as paid outside it ("baseirferout", ...).
    Currency IrOutros(const std::string &prFormula);
    Currency GetBaseIrAdiantamentoFolha();
    Currency GetPercIrAdiantamentoFolha();
    Currency GetValorIrAdiantamentoFolha();
    Currency GetPercIRAut();
    //! The IR base of the month from other employments (contract's declared figures).
    Currency GetBaseIrrfNMultVinc();

    TResultIr FValoreIRCalculadosFN, FValoreIRCalculados13, FValoreIRCalculadosFER; //!< each pass's result
    TRDadosIRConsulta FRDadosIRDetalhado; //!< gross figures of the reduction (month plus vacation, 13th)
    Currency FValorDescontoSimplificado;  //!< simplified discount of the last pass
    std::optional<Currency> FDescontoSimplificadoTabela;              //!< the IR tables' simplified discount, once read
    int FTipoDeducaoUtilizada = -1, FTipoDeducaoUtilizadaDecimo = -1; //!< -1 undecided, 0 legal, 1 simplified
    Currency FDiferencaDeducoes, FDiferencaDeducoesDecimo;
    Currency FBaseIrComDS, FBaseIRBrutoRedutor, FBaseIRBrutoRedutor13, FBaseIRBrutoRedutorFe;
    Currency FAliqIRPN, FAliqIRP13; //!< kept rates (with FAliqIRPFe): -1 looks the rate up during alimony
    Currency FBIR13Pago, FVIR13Pago, FDepIR13Pago; //!< 13th already paid, at termination (its INSS: FVINSS13Pago)
    Currency FINSSBaesAnteriores, FPensaoBasesAnteriores, FINSSBasesAnteriores13, FPensaoBasesAnteriores13;
    Currency FDeducoesLegais, FDeducoesLegaisDecimo; //!< earlier legal deductions of the competence
    Currency FValPensaoSemCorrecaoN, FValPensaoSemCorrecao13, FValPensaoSemCorrecaoFe;
    Currency ValorDedPensaoFN, ValorDedPensao13, ValorDedPensaoFe;
    Currency FBIRFeriasColetivas, FVIRFeriasColetivas;
    bool FEstrangeiroNaoResidente = false, FUsaDescSimpl = true, FUsaDescontoSimplificado = false;
    bool FCalcPensaoJudicial = false, FCalcPensaoAlimenticia = false, FCalcPensoesNovo = false;
    bool FCalculoValorIRPensao13 = false, FCalculandoRRA = false, FCalculaIRComplementar = true;
    bool FNaoCalculaIRPensao = false, FPensaoNova = false;
    bool FCalculandoEspeciais = false; //!< the special items are being evaluated
    int FVerbaAtualPensao = 0, FMesesRRA = 1, FOrdemCC = -1;
    std::vector<int> FLContratos; //!< intermittent contracts whose IRRF rows were counted
    //! Vacation rows per reference month of the run (BDCODEMP, BDCODCOL, BDREFFE, BDBASEIRRFE, BDALIQIRRFE,
    //! BDVALORIRRFE); set by the kind, not owned.
    TDAOFactory *FDAOFerRef = nullptr;
    //! Salary-advance item rows of the run (BDCODEMP, BDCODCOL, BDCODVER, BDDATAAD, BDBASEIRAD, BDPERCIRAD,
    //! BDVALORIRAD, BDVALVAD); set by the normal payroll, not owned.
    TDAOFactory *FDAOVerbaAdSal = nullptr;
    // -- end of income tax --

    // salaries, hourly rates, days, sums, earlier values, totals, advances, additionals
    // (src/functions/uFuncoesSalarios*.cpp, uFuncoesSomas*.cpp)
    //! Monthly salary of a reference (0: the calculation's), rounded to 2; kept in the cache by reference.
    Currency SalMes(int prRef);
    //! Monthly salary under a working-hours reduction agreement (the contract's salary without one).
    Currency SalMesCovid_19(int prRef);
    //! The "salmes" of a formula: the reduction version where the month and the item allow it.
    Currency SalMesFormula(int prRef);
    Currency SalMesCad();
    Currency SalMesFerFol() { return SalMesCad(); }
    Currency SalMensal() { return SalMes(0); }
    //! Base salary of the contract valid in a reference month (the salary history, else the register).
    Currency SalBaseRef(int prRef);
    Currency SB();
    Currency SalMin(int prRef);
    Currency SalDia();
    Currency SalHora();
    Currency SalHoraHe(bool prSeparaHE, Currency prBaseMediasHE);
    //! A special hourly rate of the employee: its special-hour code, its pay item and the rate.
    struct TSalHorEsp {
        int CodSHE = 0, CodVer = 0;
        Currency Valor;
    };
    //! The special hourly rates in force in the reference month (read once per employee and month).
    const std::vector<TSalHorEsp> &SalariosHoraEspeciais();
    //! Sum of every special hourly rate of the employee.
    Currency SalHoraEspHe();
    Currency SalHorEspMedias() { return SalHoraEspHe(); }
    //! Sum of the rates of a special-hour code or of a pay item (0: every rate).
    Currency SomaSalHorEsp(int prCodigo, bool prPorVerba);
    //! "salhoresp": the rates of the codes given, of a pay item after "RM", else of the current item.
    Currency SalHorEsp(const TArgs &prArgs);
    Currency SalHorista(bool prEspecial);
    Currency SalHoristaEsp() { return SalHorista(true); }
    //! The special hourly rates turned into a month: by the monthly hours, else by 30 daily hours.
    Currency SalBaseHorEspMedias();
    Currency HorasTrabMes();
    //! Daily hours of the contract: its weekly hours over a six-day week.
    Currency HorasDiarias();
    //! Pay of the contract's daily hours over prDias days at an hourly rate, unrounded.
    Currency ValorHorasDosDias(Currency prValorHora, int prDias);
    //! Daily and monthly hours, reduced by the agreements of the month where they apply.
    Currency HorasDiariasCovid_19();
    Currency HorasMensaisCovid_19();
    //! Hours hh.mm to decimal hours, and back, only where the company keeps references in hours.
    Currency HD2(Currency prValor);
    Currency DH2(Currency prValor);
    //! Overtime base: the integral values of the items flagged as its base.
    Currency GetBaseHE();
    Currency FBaseHEParaMedias; //!< overtime base fixed by the averages (0: none)
    std::vector<TSalHorEsp> FSalHorEsp;   //!< special hourly rates of FSalHorEspChave
    std::array<int, 3> FSalHorEspChave{}; //!< company, employee and reference of FSalHorEsp
    bool FSalHorEspCarregado = false;

    // days of the month (src/functions/uFuncoesDias*.cpp)
    int DiaAdm();
    int DiaRes();
    int DiaProj();
    bool Fevereiro() const { return FMesCalc == 2; }
    //! Divisor of proportional items: 30 or the calendar days, by the company's proportion settings.
    int DiasMesCalc(bool prSit, bool prFer, bool prFal, bool prMeses13, bool prTomTodos);
    //! Days worked of the divisor.
    Currency DiasMesTrab(bool prSit, bool prFer, bool prFal, bool prAdm, bool prResc, bool prTran, bool prMeses13);
    //! Divisor of the vacation averages and vacation items: 30, or the calendar days for a daily or monthly
    //! contract of a company that does not count vacation on 30 days.
    int fDiasMesCalcFer();
    //! The divisor over the month's service takers.
    int DiasMesCalcTom(bool prSit, bool prFer, bool prFal, bool prMeses13) {
        return DiasMesCalc(prSit, prFer, prFal, prMeses13, true);
    }
    //! Days worked under a reduction agreement: the employer-paid first fifteen days of sickness and of
    //! work-accident leave count as worked.
    Currency DiasMesTrabCovid(bool prSit, bool prFer, bool prFal, bool prAdm, bool prResc, bool prTran, bool prMeses13);
    //! Projected end of the notice (null date when none).
    TDateTime GetDataProjecaoAvisoPrevio();
    //! Day of the employee's transfer into the company in the reference month (0 when none).
    int DiaTransEnt();
    bool TransEntMes() { return DiaTransEnt() != 0; }
    //! Vacation days of the reference month before the transfer-in day.
    int DiasFerMesAntTrans();
    //! Unjustified whole-day absences of the reference month, and of the calculation's period.
    Currency DiasFalNaoJust();
    Currency DiasFaltasNJPeriodo();
    //! A working-hours reduction agreement of the employee touches the reference month.
    bool GetReducaoMes();
    //! The working-hours reduction agreements and the transfers into a company, read once per company
    //! (the 13th salary's averages ask them for every month of the year): dates as YYYYMMDD, an open
    //! agreement ending at 99999999.
    struct TPeriodosDaEmpresa {
        std::map<int, std::vector<std::pair<int, int>>> Reducoes; //!< by employee: start and end
        std::map<int, std::vector<int>> Transferencias;           //!< by employee: transfer-in dates
    };
    const TPeriodosDaEmpresa &PeriodosDaEmpresa(int prCodEmp);
    std::map<int, TPeriodosDaEmpresa> FPeriodosDaEmpresa;
    //! The calendar of the reference month for the weekly rest: working days (Monday to Saturday) and
    //! Sundays and holidays, with the holidays of the company's state and city and the employee's union.
    struct TDiasSemanaMes {
        int Uteis = 0, DomingosFeriados = 0;
    };
    TDiasSemanaMes DiasSemanaMes();
    std::map<std::array<int, 3>, TDiasSemanaMes> FDiasSemanaMes; //!< by reference, company and union
    //! A cached Boolean of the month, computed once per employee and reference.
    bool FlagDoMes(const char *prNome, bool (TIntCalc::*prCalcula)());
    bool AdmMesCache() { return FlagDoMes("admmes", &TIntCalc::AdmMes); }

    // additionals and union values
    Currency PercAdicIns();
    Currency PercAdicPer();
    Currency PercAdicNoturno();
    //! Base of an additional by its incidence (0 none, 1 base salary, 2 minimum wage, 3 union floor).
    Currency BaseAdic(int prIncAdic);
    Currency BaseAdicIns();
    Currency BaseAdicPer();
    Currency BaseAdicNot();
    //! The contract's incidence of an additional by its column (the flag stands for the usual one).
    int IncidenciaAdicional(const char *prColuna, int prUsual);
    Currency GetPisoSalSind();
    //! The union's floor in force at a reference (0: the calculation's).
    Currency PisoSalarial(int prRef);
    Currency GetSalMinGarSind();
    Currency BaseAdicSt();
    //! The union's night percentage in force.
    Currency GetPerAdicNotSind();
    //! The contract's union positioned on its row in force at the reference (0: the calculation's).
    TSindTrabMGR &GetDAOSind(int prRef = 0);
    Currency PercSind(const TArgs &prArgs, bool prPorCodigo);
    Currency PercSindApe(const TArgs &prArgs) { return PercSind(prArgs, false); }
    Currency PercSindCod(const TArgs &prArgs) { return PercSind(prArgs, true); }

    // working-hours reduction and suspension agreements (src/functions/uFuncoesReducaoJornada.cpp)
    //! The agreements of the employee read by the salary and hours functions and the stability.
    TQRH_EMP_TREDUCAOCOLMGR &ReducaoSalario();
    //! The agreements touch this calculation: contract class other than 3 (and 11 where prSem11), a
    //! normal, advance or complementary payroll, a monthly (or, where prHorista, hourly) employee.
    bool ReducaoSeAplica(bool prHorista, bool prSem11);
    //! A figure of the month proportioned by the agreements; 0 when none applies.
    Currency FiguraReduzida(int prFigura, Currency prCheio);
    Currency GetHorasDiariasReducao();
    Currency GetHorasMensaisReducao();
    Currency GetHorasSemanaisReducao();
    Currency GetPercReducao();
    Currency GetSalReducao();
    //! Guarantee days of the 2020 and 2021 reduction and suspension agreements of a rate (50, 75, 100).
    int GetDiasEstabRedSusp(int prRed, bool prSusp);
    std::unique_ptr<TQRH_EMP_TREDUCAOCOLMGR> FDAOReducaoSalario;
    std::unique_ptr<TSindTrabMGR> FDAOSind;
    std::array<int, 2> FDAOSindChave{}; //!< union and reference of FDAOSind

    // sums of pay items
    //! Evaluates an item not yet calculated in a nested interpreter (prTipo as CalculaVerba).
    void CalculaSobDemanda(TVerbaCalc *prVerba, int prTipo, bool prIntegral = false);
    //! Sum of a field of the listed items (0 value, 1 integral value, 2 reference, 3 auxiliary reference).
    Currency SomaCodigos(const TArgs &prArgs, int prCampo);
    Currency SOVerbasClasse(const std::vector<std::string> &prClasses, bool prIntegralFC);
    //! Overflow earnings: the items of class "9.002.0".
    Currency GetEstouroProvento() { return SOVerbasClasse({"9.002.0"}, true); }
    //! Time-bank hours of the month: "bancohorascredito", "bancohorasdebito", "bancohorassaldocredito",
    //! any other name the debit balance; the four are cached together.
    Currency GetBancoHoras(const std::string &prFormula);
    //! Per prefix SOVerbasClasse, each part rounded.
    Currency SOClass(const TArgs &prArgs);
    Currency SO(const TArgs &prArgs) { return SomaCodigos(prArgs, 0); }
    Currency SOIntegral(const TArgs &prArgs) { return SomaCodigos(prArgs, 1); }
    Currency RF(const TArgs &prArgs) { return SomaCodigos(prArgs, 2); }
    Currency RFA(const TArgs &prArgs) { return SomaCodigos(prArgs, 3); }
    //! Per prefix SOVerbasClasse with the complemented month's values, only in a complementary payroll.
    Currency SOClassInt(const TArgs &prArgs);
    //! Signed values of the items carrying a register flag, evaluated on demand; 2 decimals.
    Currency SomaVerbasFlag(bool (TVerbaCalc::*prFlag)() const);
    //! The paid-weekly-rest bases: overtime, night hours, other items, variable pay.
    Currency SODsrHE() { return SomaVerbasFlag(&TVerbaCalc::GetBaseDSRHeVer); }
    Currency SODsrHN() { return SomaVerbasFlag(&TVerbaCalc::GetBaseDSRHnVer); }
    Currency SODsrOU() { return SomaVerbasFlag(&TVerbaCalc::GetBaseDSROuVer); }
    Currency SODsrRV() { return SomaVerbasFlag(&TVerbaCalc::GetBaseDSRRvVer); }
    Currency SomaVerbasDsrHE() { return SODsrHE(); }
    Currency SomaVerbasDsrHN() { return SODsrHN(); }
    Currency SomaVerbasDsrOutros() { return SODsrOU(); }
    //! The variable-pay base without the items excluded from averages, and those items alone.
    Currency SomaVerbasDsrRV() { return SomaVerbasDsrRVParam(false); }
    Currency SomaVerbasDsrRVExc() { return SomaVerbasDsrRVParam(true); }
    Currency SomaVerbasDsrRVParam(bool prExc);
    //! Stored rows of the employee by class, level by level (each row once per prefix it falls under),
    //! 2 decimals: the 13th salary and the 13th advance of the year up to the reference, and the vacation,
    //! allowance, double-vacation and double-vacation allowance items the calculation loaded.
    Currency SOVerbasClasse13(const std::vector<std::string> &prClasses);
    Currency SOVerbasClasseAd13(const std::vector<std::string> &prClasses);
    Currency SOVerbasClasseFe(const std::vector<std::string> &prClasses);
    Currency SOVerbasClasseAbono(const std::vector<std::string> &prClasses);
    Currency SOVerbasClasseFerDobro(const std::vector<std::string> &prClasses);
    Currency SOVerbasClasseAbonoFerDobro(const std::vector<std::string> &prClasses);
    //! The same per prefix of the arguments, each part rounded.
    Currency SOClass13(const TArgs &prArgs);
    Currency SOClassAd13(const TArgs &prArgs);
    Currency SOClassFer(const TArgs &prArgs);
    Currency SOClassAbono(const TArgs &prArgs);
    Currency SOClassFerDobro(const TArgs &prArgs);
    Currency SOClassAbonoFerDobro(const TArgs &prArgs);
    bool GetEhVerbaParaExcluirMedias(int prCodVer);
    Currency BaseVT();
    //! The listed items as launched in the employee's launch sheet of the month, evaluated.
    Currency SOPlanilha(const TArgs &prArgs);
    //! The listed items as launched in the salary-advance launch sheet of the month, evaluated; only in a
    //! salary advance.
    Currency SOPlanilhaAdSal(const TArgs &prArgs);
    //! The launches a select gives (BDCODVER, BDREFLANC, BDVALLANC), each evaluated as its item.
    Currency SomaLancamentos(const std::string &prSelect);
    //! What the listed items are worth as the inclusion rules associate them with the employee.
    Currency SOVerbasAssociadas(const TArgs &prArgs);
    // earlier values of pay items (src/functions/uFuncoesValoresAnteriores.cpp); prCampo is "bdvalvfn",
    // "bdrefv" or "bdrefaux"
    //! Sum of a field of the listed items in the stored calculations before this one: the month
    //! FQTDMesesAnt back in the stored payrolls and imported records, the 13th advances of the year in the
    //! 13th salary, the 13th salary of the year in its complement.
    Currency getValorAnt(const TArgs &prArgs, const std::string &prCampo);
    //! The same over earlier convocations of the month of an intermittent contract (0 elsewhere).
    Currency getValorAntNoMesInt(const TArgs &prArgs, const std::string &prCampo);
    //! The same over the normal and complementary payrolls of every other month since 2020-03.
    Currency getValorAntUmTercoFeriasCovid19(const TArgs &prArgs, const std::string &prCampo);
    //! In a complementary payroll, a field of the listed items in the normal payroll of its month
    //! (0 auxiliary reference, 1 reference, 2 value); 0 in any other calculation.
    Currency GetFNValorAnt(const TArgs &prArgs, int prCampo);
    Currency SOAnt(const TArgs &prArgs) { return getValorAnt(prArgs, "bdvalvfn"); }
    Currency RFant(const TArgs &prArgs) { return getValorAnt(prArgs, "bdrefv"); }
    Currency RFAant(const TArgs &prArgs) { return getValorAnt(prArgs, "bdrefaux"); }
    Currency SOAntInt(const TArgs &prArgs) { return getValorAntNoMesInt(prArgs, "bdvalvfn"); }
    Currency SOANT_UMTERCOFERIASCOVID19(const TArgs &prArgs) {
        return getValorAntUmTercoFeriasCovid19(prArgs, "bdvalvfn");
    }
    //! Runs the union of stored rows that prSQL builds for the code list (none: zeros) and caches its
    //! three sums under the function's mark prMarca, the months back, the field and the codes.
    Currency ValorAntConsulta(const TArgs &prArgs, const std::string &prCampo, const char *prMarca,
                              const std::function<std::string(const std::string &)> &prSQL);
    int FQTDMesesAnt = 1; //!< months back of the earlier values
    Currency GetProventos() { return Totaliza(TSomaCalc::scProvento, {}); }
    Currency GetDescontos() { return Totaliza(TSomaCalc::scDesconto, {}); }
    Currency GetLiquidoAd13Salario();
    //! "maiorrem" (highest remuneration base) or "baserais"; both cached together.
    Currency fCalcOutrasTotalizacoes(const std::string &prFormula);
    Currency BaseGarMin();
    Currency GetValMaiorRem() { return fCalcOutrasTotalizacoes("maiorrem"); }
    //! The RAIS base of the items, never negative.
    Currency GetValRais();
    //! The emergency-benefit items of the month (classes "9.050.1"), whatever their kind.
    Currency GetValorCovid19Verba() const;
    //! The company's revenue under the simplified tax regime in the reference (0 when none declared).
    Currency GetValFaturSimples();
    //! Code of the item being calculated, as text ("0" when none) and as an integer (0).
    std::string GetCodVerbaAtu() const;
    int GetCodVerbaAtuInt() const;
    //! Absence days of each month of the year (January first), as the 13th-salary names count them.
    std::array<Currency, 12> GetListaFaltasDiasAno();
    //! Health-plan reimbursements of the month by formula name: of the holder or of the dependants, of
    //! this year's expenses or ("ANOSANT") of earlier years' (any letter case); 0 for another name.
    Currency getReembolso(const std::string &prFormula);
    //! The employee's normal payroll of the month is split per service taker (prTodos: over all takers).
    bool CalcTomadorMesParam(bool prTodos);
    bool CalcTomadorMes() { return CalcTomadorMesParam(false); }
    bool CalcTomadorMesTodos() { return CalcTomadorMesParam(true); }
    //! The grouped complementary calculation that the interpreter reports to (nil outside a grouped run).
    void setCalcAgrupado(TCalculo *prCalc) { FCalcAgrupado = prCalc; }
    TCalculo *getCalcAgrupado() const { return FCalcAgrupado; }
    TCalculo *FCalcAgrupado = nullptr; //!< not owned

    // salary advance (src/functions/uFuncoesAdiantamento.cpp)
    Currency FPercValorAdSal; //!< percentage of the advance (its value when the kind is a fixed value)
    //! How the last instalment discounted in the advance was made proportional (kept with its details).
    std::string FDescrCalcPropAdSalParcela;
    //! The employee's salary advance: the fixed advance, the fixed value or the percentage of the salary.
    Currency GetCalcAdSal();
    //! The instalment of the month of the item being calculated, in the proportion the advance bears to
    //! the salary, never more than the calculation's items.
    Currency GetCalcParcelaAdSal();
    //! Net salary advance already paid in the month (alimony of the advance left out).
    Currency GetValorAdiantamentoFolha();
    //! Worker-credit loan discounted in the month's advance.
    Currency GetValorAdiantamentoFolhaCredTrab();
    //! An advance was paid in the month and the company pays it with IR (setting 0) / without (1).
    bool GetAdiantamentoComIR();
    bool GetAdiantamentoSemIR();
    //! Sum over the listed items of the month's advance: auxiliary reference ("refauxadtosalfolha"),
    //! reference ("refadtosalfolha") or value ("valadtosalfolha").
    Currency fValoresAdtoSalFolha(const std::string &prNome, const TArgs &prArgs);
    //! The payroll must include the discount of a worker-credit loan taken without IR in the advance.
    bool DeveIncluirVerbaDescontoAdCreditroTrab();
    // -- end of salaries, days and sums --

    // termination data, stability, 13th-salary months, vacation days, unemployment insurance, worker credit
    // (src/functions/uFuncoesRescisao*.cpp)
    //! The termination preparation of the contract under calculation, read once per employee.
    struct TPreparacaoRescisao {
        int CodEmp = -1, CodCol = -1;
        bool Existe = false;                     //!< the contract has a preparation
        int TipoAviso = -1;                      //!< 0 indemnified, 1 worked, 2 discounted, 3 waived, 4 no date
        int DiasAvisoInd = 0, DiasAvisoTrab = 0; //!< notice days indemnified and worked
        int Iniciativa = -1;                     //!< 0 employee, 1 employer, 2 third initiative
        int GRRF = -1;                           //!< 0 SEFIP export, 1 issue the GRRF, 2 SEFIP issued in GRRF
        bool JustaCausa = false, Estabilidade = false, DescansoInd = false, TrabalhaSabado = false;
        TDateTime FimPrazo01, FimPrazo02; //!< ends of the first and of the extended experience term
    };
    const TPreparacaoRescisao &PreparacaoRescisao();
    //! The preparation's notice kind, initiative and stability flag.
    int GetTipoAvisoPrevioPResc() { return PreparacaoRescisao().TipoAviso; }
    int GetIniciativaPResc() { return PreparacaoRescisao().Iniciativa; }
    bool GetEstabilidadePResc() { return PreparacaoRescisao().Estabilidade; }
    //! The preparation's GRRF mode (-1 without a preparation).
    int GetGRRFPResc() { return PreparacaoRescisao().GRRF; }
    bool GetAvisoPrevioIndenizado();
    bool GetAvisoPrevioTrabalhado();
    bool GetAvisoPrevioDescontado();
    bool GetAvisoPrevioDispensado();
    bool GetAvisoPrevioSemData();
    int GetDiasAvisoIndenizado();
    int GetDiasAvisoTrabalhado();
    bool GetIniciativaColaborador();
    bool GetIniciativaEmpresa();
    bool GetJustaCausa();
    bool GetIndenizacaoContratoExp();
    bool GetGRRFExpSEFIP();
    bool GetGRRFEmitirGRRF();
    bool GetGRRFExSEFIP_EmGRRF();
    bool GetEstabilidade();
    bool GetPagaDescansoIndenizado();
    //! Rest days paid with the termination: 2 on a Friday without Saturday work, 1 on a Saturday, else 0.
    int GetDiasDescansoIndenizado();
    //! Whole days left of the experience term at the termination (0 when none is running).
    int PrazoExp();
    //! Ends of the first and of the extended experience term (null date when the contract had none).
    TDateTime GetDataFimPrazo01() { return PreparacaoRescisao().FimPrazo01; }
    TDateTime GetDataFimPrazo02() { return PreparacaoRescisao().FimPrazo02; }
    //! The employee is dismissed in the month or the notice projection falls in it.
    bool RescisaoOuProjecaoNoMes();

    //! A 13th-salary figure by its formula name (months of a group, maternity days, absences).
    int fMeses13(const std::string &prFormula, TArgs &prArgs);
    //! The month walk over [prDataIni, prDataFim]: caches every figure, returns the asked one.
    int fCalcMeses(const std::string &prFormula, TDateTime prDataIni, TDateTime prDataFim, bool pr13, TArgs &prArgs);
    //! Days of a month the employee worked under the contract (admission and termination taken off).
    int DiasContratoNoMes(int prReferencia);
    Currency GetMeses13();
    //! Months of the year worked for the 13th salary up to the interpreter's reference (employer-paid
    //! maternity months apart), months on work-accident leave and months of employer-paid maternity
    //! leave: the counters of the month walk, as the 13th-salary provision reads them.
    int fMesesTrab();
    int fMesesTrabACTrab();
    int fMesesTrabMatEmp();
    //! Months of the year's 13th salary on a leave the 13th salary pays: maternity paid by the employer, work
    //! accident, work-related sickness and military service.
    Currency GetMesesMatEmp13();
    Currency GetMesesAciTrab13();
    Currency GetMesesDoeRelTrab13();
    Currency GetMesesServMilitar13();
    //! Months of 13th salary worked or on a leave that the 13th salary pays, at most 12.
    Currency GetMeses13ComAfastamento();
    bool GetDireito13PBM(int prMes);
    //! Months of 13th salary added by the projection of an indemnified notice.
    int Meses13Indenizado();
    //! Days of job stability left at the notification (union rules after a leave or after vacation).
    int GetDiasEstabilidade();
    TPreparacaoRescisao FPrepResc;
    //! Vacation days at termination by kind ("diasferrescvenc", "diasferrescdob", "diasferrescprop",
    //! "diasferrescpagperant"): one pass over the acquisition periods caches the four.
    Currency GetDiasFeriasResc(const std::string &prNome);
    Currency GetDiasFeriasResc_Venc() { return GetDiasFeriasResc("diasferrescvenc"); }
    Currency GetDiasFeriasResc_Dobr() { return GetDiasFeriasResc("diasferrescdob"); }
    Currency GetDiasFeriasResc_Prop() { return GetDiasFeriasResc("diasferrescprop"); }
    Currency GetDiasFeriasResc_PagPerAnt() { return GetDiasFeriasResc("diasferrescpagperant"); }
    //! Vacation days the projected notice adds to the acquisition periods, and the same in twelfths.
    Currency DiasFeriasIndenizado();
    Currency MesesFeriasIndenizado();
    // -- end of termination and vacation data --

    // worker credit, vacation and vouchers in the payroll, vacation days to complement, unemployment
    // insurance (src/functions/uFuncoesCredito.cpp, uFuncoesFerias.cpp, uFuncoesSeguroDesemprego.cpp)
    //! What a worker-credit margin starts from; Compulsorio is signed (a discount is negative).
    struct TBaseCreditoTrabalhador {
        Currency Base, INSS, IR, Pensao, Compulsorio;
    };
    //! 35 % of base - INSS - IR - alimony + compulsory discounts (0 when not positive), with its lines.
    static Currency MargemCreditoTrabalhador(const TBaseCreditoTrabalhador &prBase, std::string &prDescricaoCalculo);
    //! 35 % of advance - IR - alimony (0 when not positive), with its lines.
    static Currency MargemCreditoTrabalhadorAdSal(const TBaseCreditoTrabalhador &prBase,
                                                  std::string &prDescricaoCalculo);
    //! The margin of the month from the items and tax results of the calculation.
    Currency GetValorPossivelCreditoTrabalhador(std::string &prDescricaoCalculo);
    //! The margin of the salary advance.
    Currency GetValorPossivelCreditoTrabalhadorAdSal(std::string &prDescricaoCalculo);
    //! The employee has a worker-credit instalment of the reference.
    bool GetCreditoTrabalhadorMes();
    //! The items and special items outside class 9 (the items evaluated on demand).
    void ParaCadaVerbaDoCredito(const std::function<void(const TVerbaCalc &)> &prFaz);

    //! The vacation paid in the month must be complemented; its periods go to FLPAquCompFerias.
    bool GetTemComplementoFerias();
    //! The same, adding the period found to the list given ("DD/MM/YYYY;code").
    bool GetTemComplementoFerias(std::vector<std::string> &prLista);
    //! Sums of the vacation-reference items of the reference ("totrefauxverbaferias", "totrefverbaferias",
    //! else values) of the listed codes.
    Currency fTotValVerbaFerias(const std::string &prNome, const TArgs &prArgs);
    //! Vacation paid in the payroll of the reference ("refauxferiasfolha", "refferiasfolha", else values).
    Currency fValoresFeriasFolha(const std::string &prNome, const TArgs &prArgs);
    //! Value of the listed items in the vacation to complement.
    Currency fValoresFeriasFolhaCompl(const TArgs &prArgs);
    //! Meal-voucher (agreement codes) and transport-voucher (route codes) launches of the competence.
    int fQtdValRef(const TArgs &prArgs);
    int fQtdValTrans(const TArgs &prArgs);
    bool fTemValTrans();
    //! A figure of the vacation to complement by its name ("diasfermescompl" ... "diasabmesrvcompl").
    Currency DiasFeriasCompl(const std::string &prNome);
    Currency GetDiasFerMesCompl() { return DiasFeriasCompl("diasfermescompl"); }
    Currency GetDiasAboMesCompl() { return DiasFeriasCompl("diasabmescompl"); }
    Currency GetDiasFerMesHeCompl() { return DiasFeriasCompl("diasfermeshecompl"); }
    Currency GetDiasFerMesRvCompl() { return DiasFeriasCompl("diasfermesrvcompl"); }
    Currency GetDiasAboMesHeCompl() { return DiasFeriasCompl("diasabmeshecompl"); }
    Currency GetDiasAboMesRvCompl() { return DiasFeriasCompl("diasabmesrvcompl"); }
    std::vector<std::string> FLPAquCompFerias; //!< vacation periods to complement ("DD/MM/YYYY;code")
    //! Readers of this block given to the interpreter itself; the calculation's are used when nil.
    TDAOFactory *FDAOVerbaRFeProprio = nullptr, *FDAOApValRefProprio = nullptr, *FDAOApValTransProprio = nullptr;
    TDAOFactory *LeitorVerbaRFe();

    //! Computes and caches every unemployment-insurance figure; answers the named one.
    Currency GetValoresSeguroDesemprego(const std::string &prNome);
    Currency GetSgd_Mes_Ult() { return GetValoresSeguroDesemprego("mesult"); }
    Currency GetSgd_Sal_Ult() { return GetValoresSeguroDesemprego("salult"); }
    Currency GetSgd_Mes_Penul() { return GetValoresSeguroDesemprego("mespenul"); }
    Currency GetSgd_Sal_Penul() { return GetValoresSeguroDesemprego("salpenul"); }
    Currency GetSgd_Mes_AntPenul() { return GetValoresSeguroDesemprego("mesantpenul"); }
    Currency GetSgd_Sal_AntPenul() { return GetValoresSeguroDesemprego("salantpenul"); }
    Currency GetSgd_Soma_3_Ult() { return GetValoresSeguroDesemprego("soma3ult"); }
    Currency GetSgd_Qtd_Meses_Trab() { return GetValoresSeguroDesemprego("qtdmesestrabsg"); }
    //! Highest remuneration per month of the employee (BDREFFN, BDMAIORREMUNERACAO); the manager of the
    //! stored payrolls is read when nil (not owned).
    TDAOFactory *FDAOMaiorRemuneracao = nullptr;

    //! The employee's situations for a walk over several months ([prIni, prFim], the 13th-salary months,
    //! the unemployment-insurance window). A reader lent by a caller is used as it is; the calculation's
    //! holds the calculation's month only, so the employee's rows of the window are read instead (once
    //! per interpreter and employee, widened when a later walk reaches further).
    TDAOFactory *SituacoesDoPeriodo(TDateTime prIni, TDateTime prFim);
    //! Absence days of the employee in a month: one per absence entry of a whole day (kinds 1 and 2).
    int FaltasNoMes(int prReferencia);
    //! Reads the employee's situations and absences of [prIni, prFim] (YYYYMMDD) unless already read.
    void SelecionaAuxiliares(int prIni, int prFim);
    std::unique_ptr<TDAOFactory> FDAOSitAux, FDAOFalAux;    //!< the window's rows (see SituacoesDoPeriodo)
    int FAuxEmp = 0, FAuxCol = 0, FAuxIni = 0, FAuxFim = 0; //!< whose rows and which window (YYYYMMDD)
    // -- end of worker credit, vacation values and unemployment insurance --

    TCalculo *FColCon = nullptr;                            //!< the calculation served (not owned)
    bool FVinculado = false; //!< noted by the calculation (TCalculo::VinculaIntCalc), which unlinks it when it goes
    //! Forgets the calculation and what belongs to it (its row, item lists, inconsistency list).
    void DesvinculaCalculo();
    TTipoCalculoRH FTipoFolha = TTipoCalculoRH::tcalcTodos; //!< calculation type of the run
    //! Kind of income-tax table of the calculation served (the calculation's GetTipoCalcIR when linked).
    uint8_t FTipoCalcIR = 0;
    bool FNaoCalculaIRMesmaCompetencia = false;             //!< IR of the same competence is not calculated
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
