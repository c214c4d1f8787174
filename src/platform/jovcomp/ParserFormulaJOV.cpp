/*
 * Evaluates compiled formula trees and turns their failures into messages with prefix, position
 * and formula text. Run and Execute fill a context, fetch the tree through Compiled and hand both
 * to RunCompiled, which binds the names, limits nesting and starts a FormulaEvaluator; Evaluate
 * enters at RunCompiled with a ready tree. The evaluator walks the nodes and asks the parser's
 * virtual GetValueById for each name it reaches. The active_ pointer links the two sides:
 * resolvers called during a run read its context and raise errors at its current name, and it is
 * restored when the run ends.
 */
#include "platform/jovcomp/ParserFormulaJOV.h"

#include "platform/StringUtils.h"
#include "platform/jovcomp/ParserFormulaTree.h"
#include "platform/jovcomp/ParserFormulaValues.h"

namespace folha {

using namespace parser_formula_tree;
using parser_formula_values::OpFailure;

namespace parser_formula_jov {

std::string ComposeMessage(const std::string &prefix, const std::string &detail, const std::string &formula, int line,
                           int column) {
    std::string msg = prefix + detail;
    if (column > 0) {
        // Tested on the untrimmed text, because positions count in it. A one-line formula gets "
        // (coluna 8)", one with a line break " (linha 2, coluna 5)", and a column of 0 adds no
        // position at all.
        bool multi_line = formula.find_first_of("\r\n") != std::string::npos;
        msg += multi_line ? " (linha " + std::to_string(line) + ", coluna " + std::to_string(column) + ")"
                          : " (coluna " + std::to_string(column) + ")";
    }
    std::string shown = Trim(formula);
    if (!shown.empty())
        msg += ". Fórmula: " + shown;
    return msg;
}

// Evaluations in progress on this thread, across every parser (a nested interpreter is another object).
thread_local int nested_runs = 0;

std::string ShownArg(const Variant &v) {
    // Quoting texts keeps the text '3' distinguishable from the number 3 in the list.
    if (v.Type() == VarType::Text)
        return QuotedStr(*v.Get<std::string>());
    return v.AsString();
}

} // namespace parser_formula_jov

EParserError::EParserError(Kind kind, const std::string &prefix, const std::string &detail, const std::string &formula,
                           int line, int column)
    : EDadosInvalidos(parser_formula_jov::ComposeMessage(prefix, detail, formula, line, column)), kind_(kind),
      detail_(detail), formula_(formula), line_(line), column_(column) {}

// ---- function list ----------------------------------------------------------------------------------

std::string TFunctionList::Text() const {
    std::vector<std::string> lines;
    for (const Entry &e : entries_) {
        std::string line = *e.name;
        if (e.args.Count() > 0) {
            line += '(';
            for (int i = 0; i < e.args.Count(); ++i)
                line += (i ? ", " : "") + parser_formula_jov::ShownArg(e.args[i]);
            line += ')';
        }
        line += " = " + parser_formula_jov::ShownArg(e.value);
        // Duplicates are judged on the finished line, so salmes read twice as 3000 gives one line,
        // while the same call with two different values keeps both.
        bool seen = false;
        for (const auto &l : lines)
            seen = seen || l == line;
        if (!seen)
            lines.push_back(std::move(line));
    }
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i)
        out += (i ? "\r" : "") + lines[i];
    return out;
}

void TFunctionList::Clear() {
    // The entries go first because their name pointers lead into the formula released next.
    entries_.clear();
    formula_.reset();
}

// ---- evaluator --------------------------------------------------------------------------------------

struct TParserFormulaJOV::ActiveRun {
    // Neither pointer owns its target: both must outlive the run, and RunCompiled keeps the
    // formula alive through its Scope.
    const TEvalContext *ctx;
    const CompiledFormula *formula;
    std::string prefix; // taken when the run starts: a nested run may change ErrorPrefix meanwhile
    uint32_t pos = 0;   // the name being resolved
};

// Walks a compiled tree. All its state is on the C++ stack, so a resolver may run other formulas on the
// same parser (a pay item that needs another item) without disturbing this evaluation.
class FormulaEvaluator {
public:
    FormulaEvaluator(TParserFormulaJOV &parser, const CompiledFormula &f, TParserFormulaJOV::ActiveRun &run,
                     std::vector<TFunctionList::Entry> *trace)
        : parser_(parser), f_(f), run_(run), trace_(trace) {}

    // Recurses over node indexes. NoNode is not a valid index here, so callers with an optional
    // node (a blank root, an omitted argument) test for it first.
    Variant Eval(uint32_t index) {
        const Node &n = f_.nodes[index];
        switch (n.kind) {
        case NodeKind::Literal: return f_.literals[n.a];
        case NodeKind::Name: return EvalName(f_.names[n.a]);
        case NodeKind::Iif: return Eval(Truth(Eval(n.a), n.pos) ? n.b : n.c); // only the chosen branch runs
        case NodeKind::Unary: {
            Variant v = Eval(n.a);
            try {
                if (n.op == OpCode::Not)
                    return Variant(!parser_formula_values::Truth(v));
                return parser_formula_values::Sign(n.op, v);
            } catch (const OpFailure &e) {
                Raise(e.kind, e.detail, n.pos);
            }
        }
        case NodeKind::Binary: {
            // Operands are evaluated outside the try, so an error inside one keeps its own
            // position; only a failure of this operator is reported at n.pos.
            Variant a = Eval(n.a);
            Variant b = Eval(n.b);
            try {
                if (n.op == OpCode::Pow)
                    return parser_formula_values::Arithmetic(n.op, a, b);
                return parser_formula_values::Comparison(n.op, a, b);
            } catch (const OpFailure &e) {
                Raise(e.kind, e.detail, n.pos);
            }
        }
        case NodeKind::Chain: return EvalChain(n);
        }
        // Each case above returns or throws (Raise does not return), so only a kind without a case
        // gets here.
        return Variant();
    }

private:
    // Gives a failed conversion the position of the operator that needed it. This member hides the
    // function of the same name, hence the qualified call inside.
    bool Truth(const Variant &v, uint32_t pos) {
        try {
            return parser_formula_values::Truth(v);
        } catch (const OpFailure &e) {
            Raise(e.kind, e.detail, pos);
        }
    }

    // Folds the chain from left to right in a loop, so its length adds no recursion. n.a is the
    // first operand, n.b the index of the first item and n.c their number: with n.b = 4 and n.c =
    // 2, items 4 and 5 are applied. If they subtract 3 and then add 2, a first value of 10 becomes
    // 7 and then 9.
    Variant EvalChain(const Node &n) {
        Variant acc = Eval(n.a);
        for (uint32_t k = n.b; k < n.b + n.c; ++k) {
            const ChainItem &item = f_.chain[k];
            switch (item.op) {
            case OpCode::And: // and/or stop as soon as the answer is known
                // A skipped operand is not evaluated at all: its names are not resolved or traced
                // and its type is not checked. The continue moves on to the next item, which still
                // applies to the false stored here.
                if (!Truth(acc, item.pos)) {
                    acc = Variant(false);
                    continue;
                }
                acc = Variant(Truth(Eval(item.node), item.pos));
                continue;
            case OpCode::Or:
                if (Truth(acc, item.pos)) {
                    acc = Variant(true);
                    continue;
                }
                acc = Variant(Truth(Eval(item.node), item.pos));
                continue;
            case OpCode::Xor: {
                // Xor needs both sides. Reading the left one first reports its type error before
                // the right side asks for any name.
                bool left = Truth(acc, item.pos);
                acc = Variant(left != Truth(Eval(item.node), item.pos));
                continue;
            }
            default: {
                Variant right = Eval(item.node);
                try {
                    acc = parser_formula_values::Arithmetic(item.op, acc, right);
                } catch (const OpFailure &e) {
                    Raise(e.kind, e.detail, item.pos);
                }
            }
            }
        }
        return acc;
    }

    Variant EvalName(const NameRef &name) {
        TArgs args;
        if (name.arg_count > 0) {
            args.Reserve(static_cast<int>(name.arg_count));
            for (uint32_t k = 0; k < name.arg_count; ++k) { // left to right, before the name itself
                // An omitted argument still takes its place as a null value, so the later ones
                // keep their index and Count() includes it.
                uint32_t node = f_.arg_nodes[name.first_arg + k];
                args.Add(node == NoNode ? Variant() : Eval(node));
            }
            args.SetSource(&f_.text, &f_.arg_spans[name.first_arg]);
        }
        // Set after the arguments, since names inside them store their own positions here. In
        // f(x), x writes first and f then overwrites it, so RaiseFormulaError points at f while f
        // is being resolved.
        run_.pos = name.pos;
        Variant value;
        if (!parser_.GetValueById(name.id, name.written, value, args))
            Raise(EParserError::Kind::UnknownName, "Nome desconhecido: " + name.written, name.pos);
        // Only answered names are recorded, and those inside arguments come before the call that
        // uses them. The arguments are moved after the call, so changes made by the resolver show
        // in the list.
        if (trace_)
            trace_->push_back({&name.written, std::move(args), value});
        return value;
    }

    [[noreturn]] void Raise(EParserError::Kind kind, const std::string &detail, uint32_t pos) {
        int line = 0, column = 0;
        PositionToLineColumn(f_.text, pos, line, column);
        throw EParserError(kind, run_.prefix, detail, f_.text, line, column);
    }

    TParserFormulaJOV &parser_;
    const CompiledFormula &f_;
    TParserFormulaJOV::ActiveRun &run_;
    std::vector<TFunctionList::Entry> *trace_;
};

// ---- the parser ---------------------------------------------------------------------------------------

TParserFormulaJOV::TParserFormulaJOV(TComponent *owner) : TComponent(owner) {}
TParserFormulaJOV::~TParserFormulaJOV() = default;

// Returning false passes the name on as unknown, which the evaluator turns into an error. The
// count is checked before args[0] is read; a text ' 42 ' is trimmed and answers the integer 42.
bool TParserFormulaJOV::GetValue(const std::string &name, Variant &value, TArgs &args) {
    if (SameText(name, "StrToInt")) {
        if (args.Count() != 1)
            RaiseFormulaError(EParserError::Kind::ArgumentCount,
                              "A função StrToInt espera 1 argumento; recebeu " + std::to_string(args.Count()));
        std::string text = Trim(args[0].AsString());
        int64_t v = 0;
        if (!TextToInt64(text, v))
            RaiseFormulaError(EParserError::Kind::Type, "StrToInt: '" + text + "' não é um número inteiro");
        value = Variant(v);
        return true;
    }
    return false;
}

const TEvalContext *TParserFormulaJOV::CurrentContext() const { return active_ ? active_->ctx : nullptr; }

// Outside a run there is no name to point at, so the error carries the current ErrorPrefix, no
// position and no formula. Inside one, the innermost run supplies all three.
void TParserFormulaJOV::RaiseFormulaError(EParserError::Kind kind, const std::string &detail) const {
    if (!active_)
        throw EParserError(kind, ErrorPrefix, detail, "", 0, 0);
    int line = 0, column = 0;
    PositionToLineColumn(active_->formula->text, active_->pos, line, column);
    throw EParserError(kind, active_->prefix, detail, active_->formula->text, line, column);
}

// Takes the formula as a parameter because binding happens before the new run becomes active;
// active_ may still be null or belong to an outer formula.
void TParserFormulaJOV::RaiseCompiledError(const CompiledFormula &formula, uint32_t pos, EParserError::Kind kind,
                                           const std::string &detail) const {
    int line = 0, column = 0;
    PositionToLineColumn(formula.text, pos, line, column);
    throw EParserError(kind, ErrorPrefix, detail, formula.text, line, column);
}

CompiledFormulaPtr TParserFormulaJOV::Compiled(const std::string &text) {
    // Formulas repeat item after item and employee after employee: remember the last one here and go to
    // the shared cache (behind its lock) only when the text changes.
    if (last_formula_ && text == last_text_)
        return last_formula_;
    CompiledFormulaPtr f = CompileCached(text);
    last_text_ = text;
    last_formula_ = f;
    return f;
}

Variant TParserFormulaJOV::RunCompiled(const CompiledFormulaPtr &formula, const TEvalContext &ctx, bool record) {
    // A syntax error is stored in the shared tree without a prefix and raised here with this
    // parser's own. A recording run also empties the list, so it cannot show names of an earlier
    // formula.
    if (formula->failed) {
        int line = 0, column = 0;
        PositionToLineColumn(formula->text, formula->error_pos, line, column);
        if (record)
            FFunctionList.Clear();
        throw EParserError(formula->error_kind, ErrorPrefix, formula->error_detail, formula->text, line, column);
    }
    // Compares pointers, and holding the shared pointer prevents another formula from reusing that
    // address. Only the last one is remembered, so running A, B, A binds three times; a formula
    // whose binding raises is checked again on its next run.
    if (formula != bound_formula_) {
        try {
            BindNames(*formula); // raises before anything is evaluated
        } catch (...) {
            if (record)
                FFunctionList.Clear();
            throw;
        }
        bound_formula_ = formula;
    }
    // Checked before Scope exists, so a refused run does not touch the counter. With 100 runs in
    // progress, the 101st is refused.
    if (parser_formula_jov::nested_runs >= MaxNestedRuns) {
        if (record)
            FFunctionList.Clear();
        throw EParserError(EParserError::Kind::Nesting, ErrorPrefix,
                           "Fórmulas aninhadas demais (mais de " + std::to_string(MaxNestedRuns) +
                               " avaliações uma dentro da outra); uma verba ou fórmula depende de si mesma?",
                           formula->text, 0, 0);
    }
    ActiveRun run{&ctx, formula.get(), ErrorPrefix};
    // Its destructor undoes the run on return and on exception alike. It must be declared after
    // run, so that active_ is restored before run is destroyed.
    struct Scope {
        TParserFormulaJOV &parser;
        ActiveRun *saved;
        bool record;
        std::vector<TFunctionList::Entry> entries;
        CompiledFormulaPtr formula;
        ~Scope() {
            --parser_formula_jov::nested_runs;
            parser.active_ = saved;
            if (record) { // also after an error: the names resolved so far explain it
                parser.FFunctionList.entries_ = std::move(entries);
                parser.FFunctionList.formula_ = std::move(formula);
            }
        }
    } scope{*this, active_, record, {}, formula};
    ++parser_formula_jov::nested_runs;
    if (record) {
        // Collecting in Scope keeps this trace apart from nested recording runs on the same
        // parser: they publish their own list, and this one replaces it when the outer run ends.
        scope.entries.swap(FFunctionList.entries_); // reuse the list's storage from run to run
        scope.entries.clear();
    }
    active_ = &run;
    if (formula->root == NoNode)
        return Variant(); // a blank formula has no value
    FormulaEvaluator evaluator(*this, *formula, run, record ? &scope.entries : nullptr);
    return evaluator.Eval(formula->root);
}

void TParserFormulaJOV::Run(int prCodEmp, const std::string &prReferencia, const std::string &prDataIni,
                            const std::string &prDataFim, int prOpcao) {
    TEvalContext ctx;
    ctx.CodEmp = prCodEmp;
    ctx.Referencia = prReferencia;
    ctx.DataIni = prDataIni;
    ctx.DataFim = prDataFim;
    ctx.Opcao = prOpcao;
    // Reset first, so a run that fails leaves a null result instead of the previous one.
    FVResult = Variant();
    CompiledFormulaPtr f = Compiled(Source);
    Variant result = RunCompiled(f, ctx, true);
    FVResult = std::move(result);
}

Variant TParserFormulaJOV::Execute(const std::string &prFormula, int prCodEmp, const std::string &prReferencia,
                                   const std::string &prDataIni, const std::string &prDataFim, int prTipoPerApuracao,
                                   const std::string &prCondicaoEmpresa, void *prDocumento) {
    // The context lives in this frame, so what CurrentContext returns is valid only while the run
    // lasts. Opcao keeps its default 0 here.
    TEvalContext ctx;
    ctx.CodEmp = prCodEmp;
    ctx.Referencia = prReferencia;
    ctx.DataIni = prDataIni;
    ctx.DataFim = prDataFim;
    ctx.TipoPerApuracao = prTipoPerApuracao;
    ctx.CondicaoEmpresa = prCondicaoEmpresa;
    ctx.Documento = prDocumento;
    FVResult = Variant();
    CompiledFormulaPtr f = Compiled(prFormula);
    FVResult = RunCompiled(f, ctx, true);
    return FVResult;
}

Variant TParserFormulaJOV::Evaluate(const CompiledFormulaPtr &formula) {
    // Static because the run keeps only a pointer to its context; it serves evaluations started
    // outside any run.
    static const TEvalContext no_run;
    return RunCompiled(formula, active_ ? *active_->ctx : no_run, false);
}

// The compiled and bound formulas are kept, so running the same text again needs neither compiling
// nor binding.
void TParserFormulaJOV::Clear() {
    FListaForm.Clear();
    FVResult = Variant();
    FFunctionList.Clear();
}

} // namespace folha
