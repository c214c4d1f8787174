#pragma once
// The formula interpreter of a calculation: created by the calculation (GetParser) as a component
// of the calculation's owner and linked back to it (FColCon). It drives one employee's calculation in
// eight instruction steps (Calcula), evaluates each pay item's formulas (CalculaVerba) with a guard
// against items that need themselves, and answers the names of the formulas through the vocabulary
// registry (uVocabulario.h): a formula's names are bound to their handlers when it is compiled.
//
// A formula error never stops the employee: the part of the item becomes 0 and the error goes to the
// run's inconsistency list naming the employee, the item and the formula.
#include "engine/uVocabulario.h"
#include "foundation/uFolhaTypes.h"
#include "platform/ombrel/uParserFormulaRH.h"
#include "platform/ombrel/uVerbasCalc.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace folha {

class TCalculo;
class TInconsistencias_JOV;

//! What Totaliza adds up.
enum class TSomaCalc { scProvento, scDesconto, scLiquido };

//! An item that needs, through other items' formulas, its own value ("101 -> 102 -> 101").
class ECicloVerbas : public EDadosInvalidos {
public:
    using EDadosInvalidos::EDadosInvalidos;
};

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
    //! Items of the list outside class 9 (false) or of class 9 (true).
    void CalculaSomenteVerbas(bool prSoAutomaticas);
    //! The special items (they are evaluated where their own subsystem says; here in list order).
    void CalculaSomenteVerbasEspeciais();

    //! The value of an item that a formula needs: evaluated now by a nested interpreter when not yet
    //! calculated; raises ECicloVerbas when the item is itself under evaluation (it needs itself).
    Currency ValorDaVerba(int prCodigo);

    // --- recursion guard -----------------------------------------------------------------------------
    bool VerbaEstaSendoCalculada(int prCodigo) const;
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
    //! Resets the per-employee state (step 1, and whenever a caller resets the interpreter).
    virtual void IniciaVariaveis();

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

    // --- mirror items --------------------------------------------------------------------------------
    virtual void AdicionaVerbasEspelho(TVerbasCalc *&prVerbas);
    bool DeveAdicionarEspelho(TVerbaCalc *prVerba, TVerbasCalc *&prVerbasCalc, const std::string &prClassificacao,
                              TOrVerba prOrVerba);
    //! The base item's formula with the base code replaced by the mirror's where it stands as an
    //! argument; each word followed by one blank.
    static std::string GetAlteraFormula(int prVerbaBase, int prVerbaEspelho, const std::string &prFormula);

    // --- kind of calculation -------------------------------------------------------------------------
    virtual void SetTipoFolha(TTipoCalculoRH prTipoFolha) { FTipoFolha = prTipoFolha; }
    //! Days worked in the month, with the situations counted as the flags say.
    virtual Currency DiasTrab(bool, bool, bool, bool, bool, bool, bool) { return Currency(); }
    //! Days of the month in an employer-paid maternity situation.
    virtual Currency DiasSitMatEmp() { return Currency(); }
    //! The admission falls in the month of calculation.
    bool AdmMes();
    //! Divisor days of the month for proportional items (30 until the day counts land).
    virtual Currency ChamaDiasMesCalc();
    //! Days worked for proportional items (30 until the day counts land).
    virtual Currency DiasTrabProp();
    //! The outermost interpreter of a chain of nested ones (itself when not nested).
    TIntCalc *Raiz();
    //! The calculation's inconsistency list (the interpreter's own when set, else the calculation's).
    TInconsistencias_JOV *Inconsistencias() const;

    // --- payroll formula functions --------------------------------------------------------------------
    // One block per family, each defined in its own file of src/functions/ and registering its names in
    // that file (see uVocabulario.h). A family keeps its members and its result fields inside its block.

    // INSS, other contributions, FGTS, PIS, family allowance, maternity (src/functions/uFuncoesINSS*.cpp)
    // -- end of INSS, FGTS, PIS, family allowance --

    // income tax withheld at source (src/functions/uFuncoesIR*.cpp)
    // -- end of income tax --

    // salaries, hourly rates, days, sums, earlier values, totals, advances, additionals
    // (src/functions/uFuncoesSalarios*.cpp, uFuncoesSomas*.cpp)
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
    //! The employee is dismissed in the month or the notice projection falls in it.
    bool RescisaoOuProjecaoNoMes();

    //! A 13th-salary figure by its formula name (months of a group, maternity days, absences).
    int fMeses13(const std::string &prFormula, TArgs &prArgs);
    //! The month walk over [prDataIni, prDataFim]: caches every figure, returns the asked one.
    int fCalcMeses(const std::string &prFormula, TDateTime prDataIni, TDateTime prDataFim, bool pr13, TArgs &prArgs);
    //! Days of a month the employee worked under the contract (admission and termination taken off).
    int DiasContratoNoMes(int prReferencia);
    Currency GetMeses13();
    //! Months of 13th salary worked or on a leave that the 13th salary pays, at most 12.
    Currency GetMeses13ComAfastamento();
    bool GetDireito13PBM(int prMes);
    //! Months of 13th salary added by the projection of an indemnified notice.
    int Meses13Indenizado();
    //! Days of job stability left at the notification (union rules after a leave or after vacation).
    int GetDiasEstabilidade();
    TPreparacaoRescisao FPrepResc;
    // -- end of termination and vacation data --

    TCalculo *FColCon = nullptr;                            //!< the calculation served (not owned)
    TTipoCalculoRH FTipoFolha = TTipoCalculoRH::tcalcTodos; //!< calculation type of the run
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
    Currency FTotalProporc, FValorProporc; //!< service-taker proportion (both 1 when no split)
    int FMesCalc = 0, FAnoCalc = 0;        //!< month and year of calculation
    int FTipoAdSal = 0;                    //!< salary-advance kind
    std::array<bool, 12> FMesesDireito13PBM{}, FMesesDireito13PBMSalvo{};
    //! The order in which the items' formulas were evaluated (codes), for the demo and the explanations.
    std::vector<int> FOrdemAvaliacao;
    //! Formula errors recorded for the current employee (entries of the inconsistency list).
    int FErrosFormula = 0;

protected:
    //! Reports a formula error of a part of the item.
    void ErroFormula(const TVerbaCalc &prVerba, const std::string &prParte, const std::string &prFormula,
                     const std::string &prMensagem);
    //! Reports an item without any formula and without a typed amount.
    void SemFormula(const TVerbaCalc &prVerba);
    //! Runs a part's formula into a Currency rounded to 2 decimals; on a data error records it and answers 0.
    Currency RunParte(TVerbaCalc &prVerba, const std::string &prParte, const std::string &prFormula, bool &prOk);
    //! The item of a code under calculation (items, special items, other items); nullptr when none.
    TVerbaCalc *ProcuraVerba(int prCodigo) const;
};

} // namespace folha
