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

//! The message of an operation on an amount and another amount (or a plain integer).
std::string Operands(const char *op, int64_t a, const std::string &b) {
    return std::string(op) + " (" + Currency::FromRaw(a).ToString(4) + ", " + b + ")";
}
std::string Operands(const char *op, int64_t a, int64_t b) { return Operands(op, a, Currency::FromRaw(b).ToString(4)); }

} // namespace currency_detail

using namespace currency_detail;

Currency Currency::FromDouble(double value) {
    if (!std::isfinite(value) || std::fabs(value) >= 9.2e14)
        throw EConvertError("Valor inválido para moeda: " + std::to_string(value));
    // Rounded from the decimal text of the double, not value*10000: 1.00005 is stored as
    // 1.000049999... and must still round up to 1.0001.
    return FromRaw(RoundToUnits(value, 4, RoundingMode::HalfAwayFromZero));
}

void Currency::UnitsOverflow(int64_t units) {
    throw EConvertError("Estouro de valor monetário em conversão (" + std::to_string(units) + ")");
}

std::optional<Currency> Currency::Parse(std::string_view text) {
    size_t i = 0;
    bool neg = false;
    while (i < text.size() && text[i] == ' ')
        ++i;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        neg = text[i++] == '-';
    int64_t whole = 0;
    int int_digits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        whole = whole * 10 + (text[i++] - '0');
        if (++int_digits > 15)
            return std::nullopt;
    }
    int64_t frac = 0;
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
    // Fifteen integer digits can exceed the int64 range (about 922 trillion): out of range is malformed.
    // Built with its sign, so that the most negative amount (one more than the most positive) is read too.
    int64_t raw = 0;
    if (__builtin_mul_overflow(neg ? -whole : whole, Scale, &raw) ||
        (neg ? __builtin_sub_overflow(raw, frac, &raw) : __builtin_add_overflow(raw, frac, &raw)))
        return std::nullopt;
    return FromRaw(raw);
}

std::string Currency::ToString(int decimals) const {
    if (decimals < 0)
        decimals = 0;
    if (decimals > 4)
        decimals = 4;
    int64_t div = 1;
    for (int k = decimals; k < 4; ++k)
        div *= 10;
    const int64_t v = ProductSum(raw_, 1).Divide(div, RoundingMode::HalfAwayFromZero, [] { return std::string(); });
    const bool neg = v < 0;
    const uint64_t magnitude = neg ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
    uint64_t unit = 1;
    for (int k = 0; k < decimals; ++k)
        unit *= 10;
    auto whole = static_cast<unsigned long long>(magnitude / unit);
    auto frac = static_cast<unsigned long long>(magnitude % unit);
    std::string out = (neg ? "-" : "") + std::to_string(whole);
    if (decimals > 0) {
        std::string f = std::to_string(frac);
        out += "." + std::string(decimals - f.size(), '0') + f;
    }
    return out;
}

Currency Currency::operator+(Currency o) const {
    int64_t r = 0;
    if (__builtin_add_overflow(raw_, o.raw_, &r))
        MoneyOverflow(Operands("soma", raw_, o.raw_));
    return FromRaw(r);
}
Currency Currency::operator-(Currency o) const {
    int64_t r = 0;
    if (__builtin_sub_overflow(raw_, o.raw_, &r))
        MoneyOverflow(Operands("subtração", raw_, o.raw_));
    return FromRaw(r);
}
Currency Currency::operator*(Currency o) const {
    return FromRaw(ProductSum(raw_, o.raw_).Divide(Scale, RoundingMode::HalfAwayFromZero, [&] {
        return Operands("multiplicação", raw_, o.raw_);
    }));
}
Currency Currency::operator*(int64_t n) const {
    return FromRaw(ProductSum(raw_, n).Divide(1, RoundingMode::HalfAwayFromZero,
                                              [&] { return Operands("multiplicação", raw_, std::to_string(n)); }));
}
Currency Currency::operator/(Currency o) const {
    if (o.raw_ == 0)
        throw EConvertError("Divisão por zero");
    return FromRaw(ProductSum(raw_, Scale).Divide(o.raw_, RoundingMode::HalfAwayFromZero, [&] {
        return Operands("divisão", raw_, o.raw_);
    }));
}
Currency Currency::operator/(int64_t n) const {
    if (n == 0)
        throw EConvertError("Divisão por zero");
    return FromRaw(ProductSum(raw_, 1).Divide(n, RoundingMode::HalfAwayFromZero,
                                              [&] { return Operands("divisão", raw_, std::to_string(n)); }));
}
Currency Currency::MulReal(double factor) const {
    // Exact when the factor has few decimals: its decimal text as a 10-decimal fixed point first.
    if (std::isfinite(factor) && std::fabs(factor) < 9.2e8) {
        const int64_t f = RoundToUnits(factor, 10, RoundingMode::HalfAwayFromZero);
        return FromRaw(ProductSum(raw_, f).Divide(10000000000LL, RoundingMode::HalfAwayFromZero, [&] {
            char buf[32];
            std::snprintf(buf, sizeof buf, "%.15g", factor);
            return Operands("multiplicação", raw_, std::string(buf));
        }));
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
