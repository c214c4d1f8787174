#pragma once
// The formula parser framework (`TParserFormulaJOV`): compiles a formula text once into a tree
// (cached for the whole process by its exact text) and evaluates the tree as often as needed,
// asking the virtual `GetValue` for every name it meets. The HR parser and the payroll interpreter
// derive from it and answer their vocabulary in `GetValue`, calling the inherited one last.
// The language is described for users in docs/formulas.md.
#include "platform/Exceptions.h"
#include "platform/TComponent.h"
#include "platform/Variant.h"
#include "platform/jovcomp/ParserFormulaArgs.h"
#include "platform/jovcomp/uListaFormulaCalc.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace folha {

//! An error of a formula itself: its syntax, an unknown name, a wrong argument count to a built-in,
//! a value of the wrong type, a division by zero or formulas that call each other without end. The message carries the
//! error prefix (the pay item), the position where it applies and the formula text, e.g. "Verba 101: Divisão por zero
//! (coluna 8). Fórmula: salmes / 0". It is bad input for the clerk to correct, hence an EDadosInvalidos.
class EParserError : public EDadosInvalidos {
public:
    enum class Kind { Syntax, UnknownName, ArgumentCount, Type, DivisionByZero, Nesting };

    EParserError(Kind kind, const std::string &prefix, const std::string &detail, const std::string &formula, int line,
                 int column);

    Kind GetKind() const { return kind_; }
    //! The message without prefix, position and formula ("Nome desconhecido: salmez").
    const std::string &Detail() const { return detail_; }
    const std::string &Formula() const { return formula_; }
    //! 1-based line and column (in characters) where the error applies; 0 when it has no position.
    int Line() const { return line_; }
    int Column() const { return column_; }

private:
    Kind kind_;
    std::string detail_;
    std::string formula_;
    int line_;
    int column_;
};

class CompiledFormula; // the tree, see ParserFormulaTree.h
using CompiledFormulaPtr = std::shared_ptr<const CompiledFormula>;

//! How many compiled texts the process-wide cache keeps: every formula of a company (a few hundred pay
//! items of four formulas, conditions, import layouts) many times over. Past it, the least recently
//! used text is forgotten and compiled again when next met.
constexpr size_t FormulaCacheCapacity = 16384;

//! The tree of a formula text from the process-wide cache; a text is compiled the first time it is
//! seen only (a text with an error is remembered as such), unless the cache has forgotten it since.
//! Thread-safe. Throws EParserError without prefix when the text is not a valid formula.
CompiledFormulaPtr CompileFormula(std::string_view text);
//! The names a compiled formula asks for, as first written, in order of first appearance.
std::vector<std::string> FormulaNames(const CompiledFormula &formula);
//! How many texts the process has compiled so far (each distinct text once while the cache keeps it).
size_t FormulaCompileCount();
//! The process-wide number of a name, ASCII letter case ignored: the same name gets the same number in
//! every formula and every resolver (numbers start at 1 and are never reused). Compiling a formula numbers
//! its names, so that a resolver finds a name's handler by index instead of comparing texts. Thread-safe.
uint32_t FormulaNameId(std::string_view name);
//! The number of a name already numbered (compiled in a formula or registered by a resolver); 0 when the
//! name has none, without numbering it. Thread-safe.
uint32_t FormulaNameIdKnown(std::string_view name);
//! How many compiled texts the cache holds now (at most FormulaCacheCapacity).
size_t FormulaCacheCount();

//! How many evaluations may run one inside another on a thread (a formula whose name makes an
//! interpreter evaluate another formula, and so on). Real chains of pay items stay far below it;
//! beyond it the chain is taken as endless and refused before it exhausts the stack.
constexpr int MaxNestedRuns = 100;

//! What a run was given, readable by the resolvers while the formula is evaluated.
struct TEvalContext {
    int CodEmp = 0;                 //!< company
    std::string Referencia;         //!< the reference month as text
    std::string DataIni, DataFim;   //!< first and last day of the period, dd/mm/yyyy
    int Opcao = 0;                  //!< `Run`'s option (6 from the payroll interpreter)
    int TipoPerApuracao = 0;        //!< `Execute`'s period kind
    std::string CondicaoEmpresa;    //!< `Execute`'s company condition (SQL text)
    void *Documento = nullptr;      //!< `Execute`'s document
};

//! The names a run resolved, in order, with their arguments and values: the text that ends each
//! explanation of a calculated pay item.
class TFunctionList {
public:
    //! One line per distinct call, "salmes = 3000", "so(100, 200) = 150", separated by carriage returns.
    std::string Text() const;
    int Count() const { return static_cast<int>(entries_.size()); }
    //! The name of entry i as written in the formula.
    const std::string &Name(int i) const { return *entries_.at(static_cast<size_t>(i)).name; }
    const Variant &Value(int i) const { return entries_.at(static_cast<size_t>(i)).value; }
    const TArgs &Args(int i) const { return entries_.at(static_cast<size_t>(i)).args; }
    void Clear();

private:
    friend class TParserFormulaJOV;
    friend class FormulaEvaluator;
    struct Entry {
        const std::string *name;
        TArgs args;
        Variant value;
    };
    std::vector<Entry> entries_;
    CompiledFormulaPtr formula_; //!< owns the names the entries point to
};

class TParserFormulaJOV : public TComponent {
public:
    explicit TParserFormulaJOV(TComponent *owner = nullptr);
    ~TParserFormulaJOV() override;
    std::string ClassName() const override { return "TParserFormulaJOV"; }

    //! Answers one name of a formula: true when known, with `value` set (it arrives null). The arguments
    //! come evaluated, in order; an override may change them. Overrides answer their own names and call
    //! the inherited one last; this base answers the framework's built-ins (StrToInt).
    virtual bool GetValue(const std::string &name, Variant &value, TArgs &args);
    //! The evaluator's entry for one name: its number (FormulaNameId) and its text. This base asks GetValue
    //! with the text; a resolver with a registry of names overrides it to find the handler by number.
    virtual bool GetValueById(uint32_t id, const std::string &name, Variant &value, TArgs &args) {
        (void)id;
        return GetValue(name, value, args);
    }

    //! Evaluates `Source` for the company, the reference as text, the period dates (dd/mm/yyyy) and the
    //! option; the result goes to `FVResult`, the names used to `FFunctionList`. Errors of the formula
    //! raise EParserError with `ErrorPrefix`; errors raised by resolvers pass unchanged.
    void Run(int prCodEmp, const std::string &prReferencia, const std::string &prDataIni, const std::string &prDataFim,
             int prOpcao);
    //! Evaluates `prFormula` (not `Source`) and returns the result, also left in `FVResult`.
    virtual Variant Execute(const std::string &prFormula, int prCodEmp, const std::string &prReferencia,
                            const std::string &prDataIni, const std::string &prDataFim, int prTipoPerApuracao,
                            const std::string &prCondicaoEmpresa, void *prDocumento);
    //! Evaluates an already compiled formula under the context of the run in progress (an empty one
    //! outside a run), without touching `FVResult` or `FFunctionList`.
    Variant Evaluate(const CompiledFormulaPtr &formula);

    //! Forgets the formula cache, the last result and the last function list.
    virtual void Clear();
    virtual void SetReferencia(int prReferencia) { FReferencia = prReferencia; }

    //! The arguments as one text of SQL literals ("(100,'0.100')"); the vocabulary keys its cache with it.
    static std::string GetArgsToStringSql(const TArgs &args) { return ArgsToStringSql(args); }

    std::string Source;        //!< the formula that `Run` evaluates; callers save and restore it around nested work
    std::string ErrorPrefix;   //!< put before the parser's own error messages ("Verba 101: ")
    Variant FVResult;          //!< the result of the last run
    TFunctionList FFunctionList; //!< the names used by the last run
    TListaFormulaCalc FListaForm; //!< the cache of evaluated names of the employee under calculation
    int FReferencia = 0;       //!< the reference month YYYYMM

protected:
    //! The context of the run in progress, or nullptr outside a run.
    const TEvalContext *CurrentContext() const;
    //! Raises an EParserError about the name being resolved, with the run's prefix, position and formula
    //! (for built-ins and resolvers that reject their arguments as the parser would).
    [[noreturn]] void RaiseFormulaError(EParserError::Kind kind, const std::string &detail) const;
    //! Binds a compiled formula to this resolver before its first evaluation here: an override checks the
    //! names it answers (their argument counts) and raises with RaiseCompiledError. This base accepts all.
    virtual void BindNames(const CompiledFormula &formula) { (void)formula; }
    //! Raises an EParserError at a position of a compiled formula, with the parser's prefix.
    [[noreturn]] void RaiseCompiledError(const CompiledFormula &formula, uint32_t pos, EParserError::Kind kind,
                                         const std::string &detail) const;

private:
    friend class FormulaEvaluator;
    struct ActiveRun;
    Variant RunCompiled(const CompiledFormulaPtr &formula, const TEvalContext &ctx, bool trace);
    CompiledFormulaPtr Compiled(const std::string &text);

    ActiveRun *active_ = nullptr;   //!< the innermost run in progress (runs nest through resolvers)
    std::string last_text_;         //!< the last text compiled here, to skip the shared cache on repeats
    CompiledFormulaPtr last_formula_;
    CompiledFormulaPtr bound_formula_; //!< the last formula bound here (BindNames), checked once in a row
};

} // namespace folha
