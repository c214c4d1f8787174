#include "platform/Currency.h"

#include "platform/Exceptions.h"
#include "platform/Rounding.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <ostream>

namespace folha {

namespace currency_detail {

using Wide = __int128;

[[noreturn]] void Overflow(const char *op, int64_t a, int64_t b) {
    throw EConvertError("Estouro de valor monetário em " + std::string(op) + " (" + Currency::FromRaw(a).ToString(4) +
                        ", " + Currency::FromRaw(b).ToString(4) + ")");
}

int64_t Narrow(Wide v, const char *op, int64_t a, int64_t b) {
    if (v > std::numeric_limits<int64_t>::max() || v < std::numeric_limits<int64_t>::min())
        Overflow(op, a, b);
    return static_cast<int64_t>(v);
}

// Same, for an amount and an integer factor or divisor (shown as the integer it is).
int64_t NarrowInt(Wide v, const char *op, int64_t a, int64_t n) {
    if (v > std::numeric_limits<int64_t>::max() || v < std::numeric_limits<int64_t>::min())
        throw EConvertError("Estouro de valor monetário em " + std::string(op) + " (" +
                            Currency::FromRaw(a).ToString(4) + ", " + std::to_string(n) + ")");
    return static_cast<int64_t>(v);
}

// Division rounded half away from zero.
Wide DivRound(Wide num, Wide den) {
    Wide q = num / den;
    Wide r = num % den;
    if (r < 0)
        r = -r;
    Wide d = den < 0 ? -den : den;
    if (2 * r >= d)
        q += ((num < 0) != (den < 0)) ? -1 : 1;
    return q;
}

} // namespace currency_detail

using namespace currency_detail;

Currency Currency::FromDouble(double value) {
    if (!std::isfinite(value) || std::fabs(value) >= 9.2e14)
        throw EConvertError("Valor inválido para moeda: " + std::to_string(value));
    // Rounded from the decimal text of the double, not value*10000: 1.00005 is stored as
    // 1.000049999... and must still round up to 1.0001.
    return FromRaw(RoundToUnits(value, 4, RoundingMode::HalfAwayFromZero));
}

std::optional<Currency> Currency::Parse(std::string_view text) {
    size_t i = 0;
    bool neg = false;
    while (i < text.size() && text[i] == ' ')
        ++i;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        neg = text[i++] == '-';
    Wide whole = 0;
    int int_digits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        whole = whole * 10 + (text[i++] - '0');
        if (++int_digits > 15)
            return std::nullopt;
    }
    Wide frac = 0;
    int frac_digits = 0;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            if (++frac_digits > 4)
                return std::nullopt;
            frac = frac * 10 + (text[i++] - '0');
        }
    }
    while (i < text.size() && text[i] == ' ')
        ++i;
    if (i != text.size() || (int_digits == 0 && frac_digits == 0))
        return std::nullopt;
    for (int k = frac_digits; k < 4; ++k)
        frac *= 10;
    Wide raw = whole * Scale + frac;
    if (neg)
        raw = -raw;
    // Fifteen integer digits can exceed the int64 range (about 922 trillion): out of range is malformed.
    if (raw > std::numeric_limits<int64_t>::max() || raw < std::numeric_limits<int64_t>::min())
        return std::nullopt;
    return FromRaw(static_cast<int64_t>(raw));
}

std::string Currency::ToString(int decimals) const {
    if (decimals < 0)
        decimals = 0;
    if (decimals > 4)
        decimals = 4;
    Wide div = 1;
    for (int k = decimals; k < 4; ++k)
        div *= 10;
    Wide v = DivRound(raw_, div);
    bool neg = v < 0;
    if (neg)
        v = -v;
    Wide unit = 1;
    for (int k = 0; k < decimals; ++k)
        unit *= 10;
    auto whole = static_cast<unsigned long long>(v / unit);
    auto frac = static_cast<unsigned long long>(v % unit);
    std::string out = (neg ? "-" : "") + std::to_string(whole);
    if (decimals > 0) {
        std::string f = std::to_string(frac);
        out += "." + std::string(decimals - f.size(), '0') + f;
    }
    return out;
}

Currency Currency::operator+(Currency o) const {
    return FromRaw(Narrow(Wide(raw_) + o.raw_, "soma", raw_, o.raw_));
}
Currency Currency::operator-(Currency o) const {
    return FromRaw(Narrow(Wide(raw_) - o.raw_, "subtração", raw_, o.raw_));
}
Currency Currency::operator*(Currency o) const {
    return FromRaw(Narrow(DivRound(Wide(raw_) * o.raw_, Scale), "multiplicação", raw_, o.raw_));
}
Currency Currency::operator*(int64_t n) const {
    return FromRaw(NarrowInt(Wide(raw_) * n, "multiplicação", raw_, n));
}
Currency Currency::operator/(Currency o) const {
    if (o.raw_ == 0)
        throw EConvertError("Divisão por zero");
    return FromRaw(Narrow(DivRound(Wide(raw_) * Scale, o.raw_), "divisão", raw_, o.raw_));
}
Currency Currency::operator/(int64_t n) const {
    if (n == 0)
        throw EConvertError("Divisão por zero");
    return FromRaw(NarrowInt(DivRound(Wide(raw_), n), "divisão", raw_, n));
}
Currency Currency::MulReal(double factor) const {
    // Exact when the factor has few decimals: its decimal text as a 10-decimal fixed point first.
    if (std::isfinite(factor) && std::fabs(factor) < 9.2e8) {
        Wide f = RoundToUnits(factor, 10, RoundingMode::HalfAwayFromZero);
        Wide v = DivRound(Wide(raw_) * f, Wide(10000000000LL));
        if (v > std::numeric_limits<int64_t>::max() || v < std::numeric_limits<int64_t>::min()) {
            char buf[32];
            std::snprintf(buf, sizeof buf, "%.15g", factor);
            throw EConvertError("Estouro de valor monetário em multiplicação (" + ToString(4) + ", " + buf + ")");
        }
        return FromRaw(static_cast<int64_t>(v));
    }
    return FromDouble(ToDouble() * factor);
}

std::ostream &operator<<(std::ostream &os, Currency c) { return os << c.ToString(4); }

namespace currency_literals {
Currency operator""_brl(const char *text) {
    auto c = Currency::Parse(text);
    if (!c)
        throw EConvertError(std::string("Valor monetário inválido: ") + text);
    return *c;
}
Currency operator""_brl(const char *text, size_t length) { return operator""_brl(std::string(text, length).c_str()); }
} // namespace currency_literals

} // namespace folha
