// Compiler of the formula language: a hand-written scanner and recursive-descent parser that turn a
// text into the flat tree of ParserFormulaTree.h, and the process-wide cache of compiled texts.
#include "platform/jovcomp/ParserFormulaTree.h"
#include "platform/jovcomp/ParserFormulaValues.h"

#include "platform/Currency.h"
#include "platform/StringUtils.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <list>
#include <mutex>
#include <shared_mutex>
#include <unordered_map>

namespace folha {

namespace parser_formula_compile {

using namespace parser_formula_tree;

// Deeper nesting than this (parentheses, signs, not, powers, calls) is refused: no real formula comes
// near it, and it keeps malformed texts from exhausting the stack of the parser or of the evaluator.
constexpr int MaxNesting = 200;

enum class Tok : uint8_t {
    End, Number, String, Ident, Plus, Minus, Star, Slash, Caret, Eq, Ne, Lt, Le, Gt, Ge, LParen, RParen, Comma,
    And, Or, Xor, Not, Div, Mod, True, False
};

struct Token {
    Tok kind = Tok::End;
    uint32_t pos = 0;
    uint32_t len = 0;
    std::string str; // the value of a string literal
};

struct CompileError {
    EParserError::Kind kind;
    std::string detail;
    uint32_t pos;
};

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsIdentStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool IsIdentChar(char c) { return IsIdentStart(c) || IsDigit(c); }

class Compiler {
public:
    explicit Compiler(CompiledFormula &out) : f_(out), text_(out.text) {}

    void Compile() {
        Next();
        if (tok_.kind == Tok::End)
            return; // blank formula: no tree, evaluates to null
        f_.root = Expression();
        if (tok_.kind != Tok::End)
            Fail("Erro de sintaxe: operador esperado; encontrado " + Shown(tok_), tok_.pos);
    }

private:
    [[noreturn]] void Fail(std::string detail, uint32_t pos, EParserError::Kind kind = EParserError::Kind::Syntax) {
        throw CompileError{kind, std::move(detail), pos};
    }

    std::string Shown(const Token &t) const {
        if (t.kind == Tok::End)
            return "o fim da fórmula";
        std::string s = text_.substr(t.pos, std::min<uint32_t>(t.len, 30));
        return "\"" + s + (t.len > 30 ? "...\"" : "\"");
    }

    // ---- scanner ------------------------------------------------------------------------------
    void Next() {
        while (p_ < text_.size() && IsSpace(text_[p_]))
            ++p_;
        tok_.pos = static_cast<uint32_t>(p_);
        tok_.str.clear();
        if (p_ >= text_.size()) {
            tok_.kind = Tok::End;
            tok_.len = 0;
            return;
        }
        char c = text_[p_];
        size_t start = p_;
        if (IsDigit(c) || (c == '.' && p_ + 1 < text_.size() && IsDigit(text_[p_ + 1]))) {
            ScanNumber();
        } else if (IsIdentStart(c)) {
            while (p_ < text_.size() && IsIdentChar(text_[p_]))
                ++p_;
            tok_.kind = Keyword(std::string_view(text_).substr(start, p_ - start));
        } else if (c == '\'') {
            ScanString();
        } else {
            ++p_;
            switch (c) {
            case '+': tok_.kind = Tok::Plus; break;
            case '-': tok_.kind = Tok::Minus; break;
            case '*': tok_.kind = Tok::Star; break;
            case '/': tok_.kind = Tok::Slash; break;
            case '^': tok_.kind = Tok::Caret; break;
            case '=': tok_.kind = Tok::Eq; break;
            case '(': tok_.kind = Tok::LParen; break;
            case ')': tok_.kind = Tok::RParen; break;
            case ',': tok_.kind = Tok::Comma; break;
            case '<':
                tok_.kind = Tok::Lt;
                if (p_ < text_.size() && text_[p_] == '>')
                    tok_.kind = Tok::Ne, ++p_;
                else if (p_ < text_.size() && text_[p_] == '=')
                    tok_.kind = Tok::Le, ++p_;
                break;
            case '>':
                tok_.kind = Tok::Gt;
                if (p_ < text_.size() && text_[p_] == '=')
                    tok_.kind = Tok::Ge, ++p_;
                break;
            default: {
                // Show the whole character, also when it is a multi-byte UTF-8 sequence.
                size_t end = p_;
                while (end < text_.size() && (static_cast<unsigned char>(text_[end]) & 0xC0) == 0x80)
                    ++end;
                Fail("Erro de sintaxe: caractere inesperado \"" + text_.substr(start, end - start) + "\"",
                     static_cast<uint32_t>(start));
            }
            }
        }
        tok_.len = static_cast<uint32_t>(p_ - start);
    }

    static Tok Keyword(std::string_view w) {
        if (w.size() > 5)
            return Tok::Ident;
        if (SameText(w, "and")) return Tok::And;
        if (SameText(w, "or")) return Tok::Or;
        if (SameText(w, "xor")) return Tok::Xor;
        if (SameText(w, "not")) return Tok::Not;
        if (SameText(w, "div")) return Tok::Div;
        if (SameText(w, "mod")) return Tok::Mod;
        if (SameText(w, "true")) return Tok::True;
        if (SameText(w, "false")) return Tok::False;
        return Tok::Ident;
    }

    void ScanNumber() {
        size_t start = p_;
        while (p_ < text_.size() && IsDigit(text_[p_]))
            ++p_;
        if (p_ < text_.size() && text_[p_] == '.') {
            ++p_;
            while (p_ < text_.size() && IsDigit(text_[p_]))
                ++p_;
        }
        if (p_ < text_.size() && (text_[p_] == 'e' || text_[p_] == 'E')) {
            size_t q = p_ + 1;
            if (q < text_.size() && (text_[q] == '+' || text_[q] == '-'))
                ++q;
            if (q >= text_.size() || !IsDigit(text_[q]))
                Fail("Erro de sintaxe: número inválido \"" + text_.substr(start, q - start) + "\"",
                     static_cast<uint32_t>(start));
            p_ = q;
            while (p_ < text_.size() && IsDigit(text_[p_]))
                ++p_;
        }
        if (p_ < text_.size() && (IsIdentChar(text_[p_]) || text_[p_] == '.'))
            Fail("Erro de sintaxe: número inválido \"" + text_.substr(start, p_ + 1 - start) + "\"",
                 static_cast<uint32_t>(start));
        tok_.kind = Tok::Number;
    }

    void ScanString() {
        size_t start = p_++;
        while (true) {
            if (p_ >= text_.size())
                Fail("Erro de sintaxe: texto sem o apóstrofo de fechamento", static_cast<uint32_t>(start));
            char c = text_[p_++];
            if (c == '\'') {
                if (p_ < text_.size() && text_[p_] == '\'') { // '' is one quote inside the text
                    tok_.str += '\'';
                    ++p_;
                    continue;
                }
                break;
            }
            tok_.str += c;
        }
        tok_.kind = Tok::String;
    }

    // ---- tree building ------------------------------------------------------------------------
    uint32_t AddNode(Node n) {
        f_.nodes.push_back(n);
        return static_cast<uint32_t>(f_.nodes.size() - 1);
    }
    // Built in place: GCC 12 warns (falsely) about a temporary Variant moved into the list.
    template <class T> uint32_t AddLiteral(T &&v, uint32_t pos) {
        f_.literals.emplace_back(std::forward<T>(v));
        return AddNode({NodeKind::Literal, OpCode::None, pos, static_cast<uint32_t>(f_.literals.size() - 1)});
    }

    uint32_t AddNullLiteral(uint32_t pos) {
        f_.literals.emplace_back();
        return AddNode({NodeKind::Literal, OpCode::None, pos, static_cast<uint32_t>(f_.literals.size() - 1)});
    }

    struct DepthGuard {
        Compiler &c;
        DepthGuard(Compiler &compiler, uint32_t pos) : c(compiler) {
            if (++c.depth_ > MaxNesting)
                c.Fail("Erro de sintaxe: fórmula aninhada demais (mais de " + std::to_string(MaxNesting) + " níveis)",
                       pos);
        }
        ~DepthGuard() { --c.depth_; }
    };

    uint32_t Expression() {
        DepthGuard guard(*this, tok_.pos);
        return Chain(&Compiler::AndExpr, [](Tok t) {
            return t == Tok::Or ? OpCode::Or : t == Tok::Xor ? OpCode::Xor : OpCode::None;
        });
    }
    uint32_t AndExpr() {
        return Chain(&Compiler::NotExpr, [](Tok t) { return t == Tok::And ? OpCode::And : OpCode::None; });
    }
    uint32_t NotExpr() {
        if (tok_.kind != Tok::Not)
            return Comparison();
        uint32_t pos = tok_.pos;
        DepthGuard guard(*this, pos);
        Next();
        uint32_t operand = NotExpr();
        return AddNode({NodeKind::Unary, OpCode::Not, pos, operand});
    }
    static OpCode RelOp(Tok t) {
        switch (t) {
        case Tok::Eq: return OpCode::Eq;
        case Tok::Ne: return OpCode::Ne;
        case Tok::Lt: return OpCode::Lt;
        case Tok::Le: return OpCode::Le;
        case Tok::Gt: return OpCode::Gt;
        case Tok::Ge: return OpCode::Ge;
        default: return OpCode::None;
        }
    }
    uint32_t Comparison() {
        uint32_t left = Additive();
        OpCode op = RelOp(tok_.kind);
        if (op == OpCode::None)
            return left;
        uint32_t pos = tok_.pos;
        Next();
        uint32_t right = Additive();
        if (RelOp(tok_.kind) != OpCode::None)
            Fail("Erro de sintaxe: comparações encadeadas; junte-as com and", tok_.pos);
        return AddNode({NodeKind::Binary, op, pos, left, right});
    }
    uint32_t Additive() {
        return Chain(&Compiler::Term, [](Tok t) {
            return t == Tok::Plus ? OpCode::Add : t == Tok::Minus ? OpCode::Sub : OpCode::None;
        });
    }
    uint32_t Term() {
        return Chain(&Compiler::Signed, [](Tok t) {
            switch (t) {
            case Tok::Star: return OpCode::Mul;
            case Tok::Slash: return OpCode::Div;
            case Tok::Div: return OpCode::IntDiv;
            case Tok::Mod: return OpCode::Mod;
            default: return OpCode::None;
            }
        });
    }

    // A left-associative run of operators of one level is one chain node, so a long sum such as the
    // amounts of a launch sheet joined by " + " does not deepen the tree.
    template <class OpOf> uint32_t Chain(uint32_t (Compiler::*operand)(), OpOf op_of) {
        uint32_t first = (this->*operand)();
        OpCode op = op_of(tok_.kind);
        if (op == OpCode::None)
            return first;
        std::vector<ChainItem> items;
        while (op != OpCode::None) {
            uint32_t pos = tok_.pos;
            Next();
            items.push_back({op, pos, (this->*operand)()});
            op = op_of(tok_.kind);
        }
        uint32_t begin = static_cast<uint32_t>(f_.chain.size());
        f_.chain.insert(f_.chain.end(), items.begin(), items.end());
        return AddNode({NodeKind::Chain, OpCode::None, items.front().pos, first, begin,
                        static_cast<uint32_t>(items.size())});
    }

    uint32_t Signed() {
        if (tok_.kind != Tok::Minus && tok_.kind != Tok::Plus)
            return Power();
        uint32_t pos = tok_.pos;
        OpCode op = tok_.kind == Tok::Minus ? OpCode::Neg : OpCode::Pos;
        DepthGuard guard(*this, pos);
        Next();
        uint32_t operand = Signed();
        const Node &n = f_.nodes[operand];
        if (op == OpCode::Neg && n.kind == NodeKind::Literal) { // fold "-1" into the literal
            Variant &lit = f_.literals[n.a];
            if (auto i = lit.Get<int64_t>()) {
                lit = Variant(-*i); // literals are never negative, so this cannot overflow
                return operand;
            }
            if (auto m = lit.Get<Currency>()) {
                lit = Variant(-*m);
                return operand;
            }
            if (auto d = lit.Get<double>()) {
                lit = Variant(-*d);
                return operand;
            }
        }
        return AddNode({NodeKind::Unary, op, pos, operand});
    }

    uint32_t Power() {
        uint32_t base = Primary();
        if (tok_.kind != Tok::Caret)
            return base;
        uint32_t pos = tok_.pos;
        DepthGuard guard(*this, pos);
        Next();
        uint32_t exponent = Signed(); // right-associative: 2^3^2 = 2^9
        return AddNode({NodeKind::Binary, OpCode::Pow, pos, base, exponent});
    }

    uint32_t Primary() {
        Token t = tok_;
        switch (t.kind) {
        case Tok::Number: {
            Next();
            return AddLiteral(NumberLiteral(t), t.pos);
        }
        case Tok::String: {
            Next();
            return AddLiteral(std::move(t.str), t.pos);
        }
        case Tok::True:
        case Tok::False: Next(); return AddLiteral(t.kind == Tok::True, t.pos);
        case Tok::LParen: {
            Next();
            uint32_t inner = Expression();
            Expect(Tok::RParen, "\")\"");
            return inner;
        }
        case Tok::Ident: return NameReference();
        case Tok::End: Fail("Erro de sintaxe: fórmula incompleta", t.pos);
        default: Fail("Erro de sintaxe: valor esperado; encontrado " + Shown(t), t.pos);
        }
    }

    void Expect(Tok kind, const char *shown) {
        if (tok_.kind != kind)
            Fail(std::string("Erro de sintaxe: esperado ") + shown + "; encontrado " + Shown(tok_), tok_.pos);
        Next();
    }

    // Integers stay integers; a decimal of up to four places (zeros beyond them aside) is an exact amount;
    // anything else is a real. A number beyond the largest real is refused rather than read as 0; one
    // below the smallest real is 0, as close as a real gets to it.
    Variant NumberLiteral(const Token &t) {
        std::string_view s = std::string_view(text_).substr(t.pos, t.len);
        bool plain_integer = s.find_first_of(".eE") == std::string_view::npos;
        if (plain_integer) {
            int64_t v = 0;
            auto r = std::from_chars(s.data(), s.data() + s.size(), v);
            if (r.ec == std::errc() && r.ptr == s.data() + s.size())
                return Variant(v);
        } else if (s.find_first_of("eE") == std::string_view::npos) {
            if (auto c = parser_formula_values::ExactAmount(s))
                return Variant(*c);
        }
        double d = 0;
        auto r = std::from_chars(s.data(), s.data() + s.size(), d);
        if (r.ec == std::errc::result_out_of_range) {
            if (DecimalOrder(s) > 0)
                Fail("Número fora do intervalo " + Shown(t), t.pos, EParserError::Kind::Type);
            d = 0;
        }
        return Variant(d);
    }

    // The power of ten of the first significant digit of a number text ("1e400": 400, "0.05e1": -1);
    // 0 for a zero. Enough to tell a number too big for a real from one too small.
    static int64_t DecimalOrder(std::string_view s) {
        size_t e = s.find_first_of("eE");
        std::string_view mantissa = s.substr(0, e);
        int64_t exponent = 0;
        if (e != std::string_view::npos) {
            std::string_view x = s.substr(e + 1);
            bool negative = !x.empty() && x[0] == '-';
            if (!x.empty() && (x[0] == '-' || x[0] == '+'))
                x.remove_prefix(1);
            for (char c : x) // capped: past a few thousand the answer is the same
                exponent = std::min<int64_t>(exponent * 10 + (c - '0'), 1'000'000);
            if (negative)
                exponent = -exponent;
        }
        size_t first = mantissa.find_first_of("123456789");
        if (first == std::string_view::npos)
            return 0;
        size_t dot = std::min(mantissa.find('.'), mantissa.size());
        int64_t order = first < dot ? static_cast<int64_t>(dot - first - 1) : -static_cast<int64_t>(first - dot);
        return order + exponent;
    }

    uint32_t NameReference() {
        Token name_tok = tok_;
        Next();
        std::vector<uint32_t> args;
        std::vector<ArgSpan> spans;
        if (tok_.kind == Tok::LParen) {
            DepthGuard guard(*this, tok_.pos);
            Next();
            if (tok_.kind != Tok::RParen) {
                while (true) {
                    uint32_t start = tok_.pos;
                    if (tok_.kind == Tok::Comma || tok_.kind == Tok::RParen) {
                        args.push_back(NoNode); // empty position: f(1,,3)
                        spans.push_back({start, 0});
                    } else {
                        args.push_back(Expression());
                        uint32_t end = static_cast<uint32_t>(LastTokenEnd());
                        spans.push_back({start, end - start});
                    }
                    if (tok_.kind == Tok::Comma) {
                        Next();
                        continue;
                    }
                    Expect(Tok::RParen, "\")\" ou \",\"");
                    break;
                }
            } else {
                Next();
            }
        }
        std::string written = text_.substr(name_tok.pos, name_tok.len);
        if (SameText(written, "iif")) {
            // iif is a node of its own so that only the chosen branch is evaluated.
            if (args.size() != 3)
                Fail("A função iif espera 3 argumentos (condição, valor se verdadeiro, valor se falso); recebeu " +
                         std::to_string(args.size()),
                     name_tok.pos, EParserError::Kind::ArgumentCount);
            for (uint32_t &a : args)
                if (a == NoNode)
                    a = AddNullLiteral(name_tok.pos);
            return AddNode({NodeKind::Iif, OpCode::None, name_tok.pos, args[0], args[1], args[2]});
        }
        NameRef ref;
        ref.id = FormulaNameId(written);
        ref.written = std::move(written);
        ref.pos = name_tok.pos;
        ref.first_arg = static_cast<uint32_t>(f_.arg_nodes.size());
        ref.arg_count = static_cast<uint32_t>(args.size());
        f_.arg_nodes.insert(f_.arg_nodes.end(), args.begin(), args.end());
        f_.arg_spans.insert(f_.arg_spans.end(), spans.begin(), spans.end());
        f_.names.push_back(std::move(ref));
        return AddNode({NodeKind::Name, OpCode::None, name_tok.pos, static_cast<uint32_t>(f_.names.size() - 1)});
    }

    // End of the text consumed so far, without the blanks before the current token.
    size_t LastTokenEnd() const {
        size_t end = tok_.pos;
        while (end > 0 && IsSpace(text_[end - 1]))
            --end;
        return end;
    }

    CompiledFormula &f_;
    const std::string &text_;
    size_t p_ = 0;
    Token tok_;
    int depth_ = 0;

    friend struct DepthGuard;
};

// Looked up by string_view, so that a hit does not copy the text.
struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
};

// The compiled texts, most recently used first. Past its capacity the least recently used tree is
// dropped (a run still holding it keeps it alive): a company's formulas fit many times over, while a
// long run that meets ever new texts (imports, generated formulas) stays within bounds.
struct CompileCache {
    std::mutex mutex;
    std::list<CompiledFormulaPtr> by_use;
    // Keyed by the text inside the compiled formula, which lives as long as its entry.
    std::unordered_map<std::string_view, std::list<CompiledFormulaPtr>::iterator, TextHash> by_text;
};

CompileCache &Cache() {
    static CompileCache cache;
    return cache;
}

std::atomic<size_t> compile_count{0};

} // namespace parser_formula_compile

namespace parser_formula_tree {

void PositionToLineColumn(const std::string &text, uint32_t pos, int &line, int &column) {
    line = 1;
    column = 1;
    size_t end = std::min<size_t>(pos, text.size());
    for (size_t i = 0; i < end; ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\n' || (c == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'))) {
            ++line;
            column = 1;
        } else if (c != '\r' && (c & 0xC0) != 0x80) { // count characters, not UTF-8 continuation bytes
            ++column;
        }
    }
}

CompiledFormulaPtr CompileUncached(std::string_view text) {
    using namespace parser_formula_compile;
    auto f = std::make_shared<CompiledFormula>();
    f->text.assign(text);
    if (f->text.size() >= 0xFFFFFFF0u) {
        f->failed = true;
        f->error_detail = "Erro de sintaxe: fórmula longa demais";
        return f;
    }
    try {
        Compiler(*f).Compile();
    } catch (const CompileError &e) {
        f->nodes.clear();
        f->literals.clear();
        f->names.clear();
        f->arg_nodes.clear();
        f->arg_spans.clear();
        f->chain.clear();
        f->root = NoNode;
        f->failed = true;
        f->error_kind = e.kind;
        f->error_detail = e.detail;
        f->error_pos = e.pos;
    }
    ++compile_count;
    return f;
}

} // namespace parser_formula_tree

namespace parser_formula_tree {
CompiledFormulaPtr CompileCached(std::string_view text) {
    using namespace parser_formula_compile;
    // Each thread keeps the last trees it met: the workers of a parallel run do not queue on the
    // shared cache's lock for every item of every employee. It holds a company's formulas and is
    // emptied when full, so that the shared cache still decides which texts stay.
    constexpr size_t kDaThread = 256;
    thread_local std::unordered_map<std::string_view, CompiledFormulaPtr, TextHash> da_thread;
    if (auto proprio = da_thread.find(text); proprio != da_thread.end())
        return proprio->second;
    const auto guarda = [&](CompiledFormulaPtr f) {
        if (da_thread.size() >= kDaThread)
            da_thread.clear();
        da_thread.emplace(f->text, f); // the key views the text the tree keeps
        return f;
    };
    CompileCache &cache = Cache();
    std::lock_guard lock(cache.mutex);
    auto it = cache.by_text.find(text);
    if (it != cache.by_text.end()) {
        cache.by_use.splice(cache.by_use.begin(), cache.by_use, it->second);
        return guarda(*it->second);
    }
    // Compiled under the lock: a text is compiled once even when two threads meet it together,
    // and compiling is short next to everything a payroll run does.
    CompiledFormulaPtr f = CompileUncached(text);
    cache.by_use.push_front(f);
    cache.by_text.emplace(f->text, cache.by_use.begin());
    if (cache.by_use.size() > FormulaCacheCapacity) {
        cache.by_text.erase(cache.by_use.back()->text);
        cache.by_use.pop_back();
    }
    return guarda(f);
}
} // namespace parser_formula_tree

namespace {
//! The process's name numbers, lower-cased name -> number. Every item of every employee asks for
//! numbers and only compilations add them: the workers of a run read side by side.
struct NumerosDeNomes {
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>()(s); }
    };
    std::shared_mutex mutex;
    std::unordered_map<std::string, uint32_t, Hash, std::equal_to<>> ids;
};
NumerosDeNomes &Numeros() {
    static NumerosDeNomes numeros;
    return numeros;
}
std::string ChaveDeNome(std::string_view name) {
    std::string key(name);
    for (char &c : key)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return key;
}
} // namespace

uint32_t FormulaNameIdKnown(std::string_view name) {
    // A name in lower case is its own key: no copy is made to look it up.
    const bool minusculo = std::none_of(name.begin(), name.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
    std::string copia;
    const std::string_view key = minusculo ? name : std::string_view(copia = ChaveDeNome(name));
    NumerosDeNomes &n = Numeros();
    std::shared_lock<std::shared_mutex> lock(n.mutex);
    auto it = n.ids.find(key);
    return it == n.ids.end() ? 0 : it->second;
}

uint32_t FormulaNameId(std::string_view name) {
    if (const uint32_t id = FormulaNameIdKnown(name))
        return id;
    std::string key = ChaveDeNome(name);
    NumerosDeNomes &n = Numeros();
    std::unique_lock<std::shared_mutex> lock(n.mutex);
    auto [it, added] = n.ids.try_emplace(std::move(key), static_cast<uint32_t>(n.ids.size() + 1));
    (void)added;
    return it->second;
}

CompiledFormulaPtr CompileFormula(std::string_view text) {
    CompiledFormulaPtr f = parser_formula_tree::CompileCached(text);
    if (f->failed) {
        int line = 0, column = 0;
        parser_formula_tree::PositionToLineColumn(f->text, f->error_pos, line, column);
        throw EParserError(f->error_kind, "", f->error_detail, f->text, line, column);
    }
    return f;
}

std::vector<std::string> FormulaNames(const CompiledFormula &formula) {
    // Names are stored as their calls close (arguments first); list them as the text shows them.
    std::vector<const parser_formula_tree::NameRef *> by_pos;
    for (const auto &n : formula.names)
        by_pos.push_back(&n);
    std::sort(by_pos.begin(), by_pos.end(), [](auto *a, auto *b) { return a->pos < b->pos; });
    std::vector<std::string> out;
    for (const auto *np : by_pos) {
        const auto &n = *np;
        bool seen = false;
        for (const auto &o : out)
            seen = seen || SameText(o, n.written);
        if (!seen)
            out.push_back(n.written);
    }
    return out;
}

size_t FormulaCompileCount() { return parser_formula_compile::compile_count.load(); }

size_t FormulaCacheCount() {
    parser_formula_compile::CompileCache &cache = parser_formula_compile::Cache();
    std::lock_guard lock(cache.mutex);
    return cache.by_use.size();
}

} // namespace folha
