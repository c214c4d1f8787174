#include "platform/jovcomp/ParserFormulaValues.h"

#include "platform/Currency.h"
#include "platform/Exceptions.h"
#include "platform/StringUtils.h"

#include <cmath>
#include <limits>

namespace folha::parser_formula_values {

using parser_formula_tree::OpCode;
using Kind = EParserError::Kind;

namespace {

// Integers beyond this do not fit an amount (Currency holds about ±9.2e14 units).
constexpr int64_t MaxMoneyUnits = 900'000'000'000'000LL;

struct Num {
    enum K { Int, Money, Real } k = Int;
    int64_t i = 0;
    Currency m;
    double d = 0;
    double AsDouble() const { return k == Int ? static_cast<double>(i) : k == Money ? m.ToDouble() : d; }
};

Num IntNum(int64_t i) {
    Num n;
    n.i = i;
    return n;
}
Num MoneyNum(Currency m) {
    Num n;
    n.k = Num::Money;
    n.m = m;
    return n;
}
Num RealNum(double d) {
    Num n;
    n.k = Num::Real;
    n.d = d;
    return n;
}

const char *KindName(const Variant &v) {
    switch (v.Type()) {
    case VarType::Null: return "vazio";
    case VarType::Boolean: return "lógico";
    case VarType::Integer: return "inteiro";
    case VarType::Real: return "real";
    case VarType::Money: return "valor";
    case VarType::Text: return "texto";
    case VarType::Date: return "data";
    }
    return "?";
}

[[noreturn]] void TypeFail(const std::string &detail) { throw OpFailure{Kind::Type, detail}; }

[[noreturn]] void OperandsFail(OpCode op, const Variant &a, const Variant &b) {
    TypeFail(std::string("Operação inválida: ") + KindName(a) + " " + OpText(op) + " " + KindName(b));
}

std::string Shown(const std::string &text) {
    return "'" + (text.size() > 40 ? text.substr(0, 40) + "..." : text) + "'";
}

// A text read as a number: an integer, an amount of up to four decimals or a real; "," is accepted as
// the decimal mark when there is no point (texts typed in the Brazilian way).
bool TextToNum(const std::string &raw, Num &out) {
    std::string t = Trim(raw);
    if (t.find('.') == std::string::npos)
        for (char &c : t)
            if (c == ',')
                c = '.';
    int64_t i = 0;
    if (TextToInt64(t, i)) {
        out = IntNum(i);
        return true;
    }
    if (auto m = ExactAmount(WithoutPlusSign(t))) {
        out = MoneyNum(*m);
        return true;
    }
    double d = 0;
    if (TextToDouble(t, d)) {
        out = RealNum(d);
        return true;
    }
    return false;
}

// The number a value stands for in arithmetic; dates are handled by the callers. A null counts as 0
// and a Boolean as 1 or 0 (so that "ferias * 100" reads naturally).
bool ToNum(const Variant &v, Num &out) {
    switch (v.Type()) {
    case VarType::Null: out = IntNum(0); return true;
    case VarType::Boolean: out = IntNum(*v.Get<bool>() ? 1 : 0); return true;
    case VarType::Integer: out = IntNum(*v.Get<int64_t>()); return true;
    case VarType::Money: out = MoneyNum(*v.Get<Currency>()); return true;
    case VarType::Real: out = RealNum(*v.Get<double>()); return true;
    case VarType::Text:
        if (TextToNum(*v.Get<std::string>(), out))
            return true;
        TypeFail("O texto " + Shown(*v.Get<std::string>()) + " não é um número");
    case VarType::Date: return false;
    }
    return false;
}

bool ToMoney(const Num &n, Currency &out) {
    if (n.k == Num::Money) {
        out = n.m;
        return true;
    }
    if (n.k == Num::Int && n.i <= MaxMoneyUnits && n.i >= -MaxMoneyUnits) {
        out = Currency::FromUnits(n.i);
        return true;
    }
    return false;
}

Variant RealResult(double d) {
    if (!std::isfinite(d))
        TypeFail("Resultado numérico fora do intervalo");
    return Variant(d);
}

bool IsZero(const Num &n) { return n.k == Num::Int ? n.i == 0 : n.k == Num::Money ? n.m.IsZero() : n.d == 0; }

int64_t Truncated(const Num &n) {
    if (n.k == Num::Int)
        return n.i;
    if (n.k == Num::Money)
        return n.m.Raw() / Currency::Scale;
    if (!(std::fabs(n.d) < 9.2e18))
        TypeFail("Valor grande demais para div ou mod");
    return static_cast<int64_t>(n.d);
}

Variant IntPower(int64_t base, int64_t exp, bool &ok) {
    ok = true;
    // 0, 1 and -1 never overflow, whatever the exponent; any other base overflows within 63 steps.
    if (base == 0)
        return Variant(int64_t(exp == 0 ? 1 : 0));
    if (base == 1)
        return Variant(int64_t(1));
    if (base == -1)
        return Variant(int64_t(exp % 2 == 0 ? 1 : -1));
    int64_t result = 1;
    for (int64_t k = 0; k < exp; ++k) {
        if (__builtin_mul_overflow(result, base, &result)) {
            ok = false;
            return Variant();
        }
    }
    return Variant(result);
}

// An amount to an integer power by repeated exact multiplication (a negative power by repeated
// division), each step rounded half away from zero to four decimals like every other money product.
// Once a step gives back the amount it started from (or its opposite) the rest is known, so a long
// power of 1.0001 or 0.9999 ends as soon as the steps settle; past the range of an amount it raises.
Currency MoneyPower(Currency base, int64_t exp) {
    const Currency one = Currency::FromUnits(1);
    if (exp < 0 && base.IsZero())
        throw OpFailure{Kind::DivisionByZero, "Divisão por zero"};
    Currency result = one;
    const uint64_t steps = exp < 0 ? 0 - static_cast<uint64_t>(exp) : static_cast<uint64_t>(exp);
    try {
        for (uint64_t k = 0; k < steps; ++k) {
            const Currency next = exp < 0 ? result / base : result * base;
            if (next == result)
                return result;
            if (next == -result) // alternates from here on
                return (steps - k) % 2 == 0 ? result : next;
            result = next;
        }
    } catch (const EConvertError &) {
        TypeFail("Estouro de valor monetário em potência (" + base.ToString(4) + " ^ " + std::to_string(exp) + ")");
    }
    return result;
}

Variant NumArithmetic(OpCode op, const Num &a, const Num &b) {
    if ((op == OpCode::Div || op == OpCode::IntDiv || op == OpCode::Mod) && IsZero(b))
        throw OpFailure{Kind::DivisionByZero, "Divisão por zero"};
    if (op == OpCode::IntDiv || op == OpCode::Mod) {
        int64_t x = Truncated(a), y = Truncated(b);
        if (y == 0)
            throw OpFailure{Kind::DivisionByZero, "Divisão por zero"};
        if (x == std::numeric_limits<int64_t>::min() && y == -1)
            TypeFail("Resultado numérico fora do intervalo");
        return Variant(op == OpCode::IntDiv ? x / y : x % y);
    }
    if (op == OpCode::Pow) {
        if (a.k == Num::Int && b.k == Num::Int && b.i >= 0) {
            bool ok = false;
            Variant v = IntPower(a.i, b.i, ok);
            if (ok)
                return v;
        }
        if (a.k == Num::Money && b.k == Num::Int)
            return Variant(MoneyPower(a.m, b.i));
        return RealResult(std::pow(a.AsDouble(), b.AsDouble()));
    }
    if (a.k == Num::Int && b.k == Num::Int && op != OpCode::Div) {
        int64_t r = 0;
        bool overflow = op == OpCode::Add   ? __builtin_add_overflow(a.i, b.i, &r)
                        : op == OpCode::Sub ? __builtin_sub_overflow(a.i, b.i, &r)
                                            : __builtin_mul_overflow(a.i, b.i, &r);
        if (!overflow)
            return Variant(r);
        // too big for an integer: continue as reals
    } else if (a.k != Num::Real && b.k != Num::Real) {
        Currency x, y;
        if (ToMoney(a, x) && ToMoney(b, y)) {
            try {
                switch (op) {
                case OpCode::Add: return Variant(x + y);
                case OpCode::Sub: return Variant(x - y);
                case OpCode::Mul: return Variant(x * y);   // rounded to four decimals
                case OpCode::Div: return Variant(x / y);   // rounded to four decimals
                default: break;
                }
            } catch (const EConvertError &e) {
                TypeFail(e.what());
            }
        }
    }
    double x = a.AsDouble(), y = b.AsDouble();
    switch (op) {
    case OpCode::Add: return RealResult(x + y);
    case OpCode::Sub: return RealResult(x - y);
    case OpCode::Mul: return RealResult(x * y);
    case OpCode::Div: return RealResult(x / y);
    default: break;
    }
    TypeFail("Operador inválido");
}

int Sign3(double x, double y) { return x < y ? -1 : x > y ? 1 : 0; }

int CompareNum(const Num &a, const Num &b) {
    if (a.k == Num::Int && b.k == Num::Int)
        return a.i < b.i ? -1 : a.i > b.i ? 1 : 0;
    Currency x, y;
    if (a.k != Num::Real && b.k != Num::Real && ToMoney(a, x) && ToMoney(b, y))
        return x < y ? -1 : x > y ? 1 : 0;
    return Sign3(a.AsDouble(), b.AsDouble());
}

bool IsNumberLike(const Variant &v) {
    return v.IsNumeric() || v.Type() == VarType::Boolean || v.Type() == VarType::Null;
}

double DaysOf(const Variant &v, const Variant &other, OpCode op) {
    if (auto d = v.Get<TDateTime>())
        return d->Days();
    if (v.Type() == VarType::Text) {
        if (auto d = ParseDate(*v.Get<std::string>()))
            return d->Days();
        TypeFail("O texto " + Shown(*v.Get<std::string>()) + " não é uma data");
    }
    if (v.Type() == VarType::Boolean)
        OperandsFail(op, v, other);
    Num n;
    ToNum(v, n);
    return n.AsDouble();
}

// -1, 0 or 1; throws when the two values cannot be compared.
int Compare(OpCode op, const Variant &a, const Variant &b) {
    VarType ta = a.Type(), tb = b.Type();
    if (ta == VarType::Null && tb == VarType::Null)
        return 0;
    if (ta == VarType::Date || tb == VarType::Date)
        return Sign3(DaysOf(a, b, op), DaysOf(b, a, op));
    if ((ta == VarType::Text || ta == VarType::Null) && (tb == VarType::Text || tb == VarType::Null)) {
        int c = a.AsString().compare(b.AsString()); // texts by their bytes, letter case counts
        return c < 0 ? -1 : c > 0 ? 1 : 0;
    }
    if ((ta == VarType::Boolean || tb == VarType::Boolean) &&
        (ta == VarType::Boolean || ta == VarType::Null || ta == VarType::Text) &&
        (tb == VarType::Boolean || tb == VarType::Null || tb == VarType::Text)) {
        bool x = Truth(a), y = Truth(b);
        return x == y ? 0 : x ? 1 : -1;
    }
    Num x, y;
    if (!ToNum(a, x) || !ToNum(b, y))
        OperandsFail(op, a, b);
    return CompareNum(x, y);
}

} // namespace

std::optional<Currency> ExactAmount(std::string_view text) {
    // Zeros past the fourth decimal do not change the amount ("2.500000" is 2.5): drop them, so that
    // a text written with more places still computes exactly instead of through a real.
    size_t dot = text.find('.');
    if (dot != std::string_view::npos && text.size() > dot + 5) {
        size_t end = text.size();
        while (end > dot + 5 && text[end - 1] == '0')
            --end;
        text = text.substr(0, end);
    }
    return Currency::Parse(text);
}

const char *OpText(OpCode op) {
    switch (op) {
    case OpCode::Neg: case OpCode::Sub: return "-";
    case OpCode::Pos: case OpCode::Add: return "+";
    case OpCode::Not: return "not";
    case OpCode::Mul: return "*";
    case OpCode::Div: return "/";
    case OpCode::IntDiv: return "div";
    case OpCode::Mod: return "mod";
    case OpCode::Pow: return "^";
    case OpCode::Eq: return "=";
    case OpCode::Ne: return "<>";
    case OpCode::Lt: return "<";
    case OpCode::Le: return "<=";
    case OpCode::Gt: return ">";
    case OpCode::Ge: return ">=";
    case OpCode::And: return "and";
    case OpCode::Or: return "or";
    case OpCode::Xor: return "xor";
    case OpCode::None: break;
    }
    return "?";
}

bool Truth(const Variant &v) {
    switch (v.Type()) {
    case VarType::Null: return false;
    case VarType::Boolean: return *v.Get<bool>();
    case VarType::Integer: return *v.Get<int64_t>() != 0;
    case VarType::Money: return !v.Get<Currency>()->IsZero();
    case VarType::Real: return *v.Get<double>() != 0;
    case VarType::Text: {
        const std::string &s = *v.Get<std::string>();
        std::string t = Trim(s);
        if (SameText(t, "true"))
            return true;
        if (SameText(t, "false"))
            return false;
        Num n;
        if (TextToNum(t, n))
            return !IsZero(n);
        TypeFail("O texto " + Shown(s) + " não é um valor lógico (true ou false)");
    }
    case VarType::Date: TypeFail("Uma data não é um valor lógico (true ou false)");
    }
    return false;
}

Variant Arithmetic(OpCode op, const Variant &a, const Variant &b) {
    VarType ta = a.Type(), tb = b.Type();
    if (op == OpCode::Add && (ta == VarType::Text || tb == VarType::Text) &&
        (ta == VarType::Text || ta == VarType::Null) && (tb == VarType::Text || tb == VarType::Null))
        return Variant(a.AsString() + b.AsString()); // text + text joins them
    if (ta == VarType::Date || tb == VarType::Date) {
        // Dates step by days: date ± days is a date, date - date the days between them.
        if (ta == VarType::Date && tb == VarType::Date && op == OpCode::Sub)
            return Variant(*a.Get<TDateTime>() - *b.Get<TDateTime>());
        Num n;
        try { // a date past the calendar (years 1 to 9999) is refused by TDateTime
            if (op == OpCode::Add || op == OpCode::Sub) {
                if (ta == VarType::Date && IsNumberLike(b) && tb != VarType::Boolean && ToNum(b, n))
                    return Variant(op == OpCode::Add ? *a.Get<TDateTime>() + n.AsDouble()
                                                     : *a.Get<TDateTime>() - n.AsDouble());
                if (op == OpCode::Add && tb == VarType::Date && IsNumberLike(a) && ta != VarType::Boolean &&
                    ToNum(a, n))
                    return Variant(*b.Get<TDateTime>() + n.AsDouble());
            }
        } catch (const EConvertError &e) {
            TypeFail(e.what());
        }
        OperandsFail(op, a, b);
    }
    Num x, y;
    ToNum(a, x);
    ToNum(b, y);
    return NumArithmetic(op, x, y);
}

Variant Comparison(OpCode op, const Variant &a, const Variant &b) {
    int c = Compare(op, a, b);
    switch (op) {
    case OpCode::Eq: return Variant(c == 0);
    case OpCode::Ne: return Variant(c != 0);
    case OpCode::Lt: return Variant(c < 0);
    case OpCode::Le: return Variant(c <= 0);
    case OpCode::Gt: return Variant(c > 0);
    case OpCode::Ge: return Variant(c >= 0);
    default: break;
    }
    TypeFail("Operador inválido");
}

Variant Sign(OpCode op, const Variant &a) {
    Num n;
    if (a.Type() == VarType::Date || !ToNum(a, n))
        TypeFail(std::string("Operação inválida: ") + OpText(op) + " " + KindName(a));
    if (op == OpCode::Pos)
        return n.k == Num::Int ? Variant(n.i) : n.k == Num::Money ? Variant(n.m) : Variant(n.d);
    switch (n.k) {
    case Num::Int:
        if (n.i == std::numeric_limits<int64_t>::min())
            return Variant(-static_cast<double>(n.i));
        return Variant(-n.i);
    case Num::Money:
        if (n.m.Raw() == std::numeric_limits<int64_t>::min()) // its opposite is no amount
            return Variant(-n.m.ToDouble());
        return Variant(-n.m);
    case Num::Real: return Variant(-n.d);
    }
    return Variant();
}

} // namespace folha::parser_formula_values
