#include "platform/Rounding.h"

#include "platform/Exceptions.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

namespace folha {

void MoneyOverflow(const std::string &what) { throw EConvertError("Estouro de valor monetário em " + what); }

ProductSum &ProductSum::Add(int64_t a, int64_t b) {
    // One product of two int64 always fits 127 bits; only a long sum of huge products can leave them.
    if (__builtin_add_overflow(total_, __int128(a) * b, &total_))
        MoneyOverflow("soma de produtos (" + std::to_string(a) + " × " + std::to_string(b) + ")");
    return *this;
}

bool ProductSum::TryDivide(int64_t den, int64_t unit, RoundingMode mode, int64_t &result) const {
    __int128 num = total_, d = __int128(den) * unit;
    if (d < 0) {
        if (num == static_cast<__int128>(static_cast<unsigned __int128>(1) << 127)) // the one value without an opposite
            return false;
        num = -num;
        d = -d;
    }
    __int128 q = num / d;
    const __int128 r = num % d;
    if (r != 0) {
        const bool neg = num < 0;
        const __int128 twice = (r < 0 ? -r : r) * 2;
        switch (mode) {
        case RoundingMode::TowardZero:
            break;
        case RoundingMode::Floor:
            if (neg)
                q -= 1;
            break;
        case RoundingMode::Ceiling:
            if (!neg)
                q += 1;
            break;
        case RoundingMode::HalfAwayFromZero:
            if (twice >= d)
                q += neg ? -1 : 1;
            break;
        case RoundingMode::HalfEven:
            if (twice > d || (twice == d && q % 2 != 0))
                q += neg ? -1 : 1;
            break;
        }
    }
    if (q > std::numeric_limits<int64_t>::max() / unit || q < std::numeric_limits<int64_t>::min() / unit)
        return false;
    result = static_cast<int64_t>(q * unit);
    return true;
}

namespace rounding_detail {

//! 10^n for n in 0..18.
int64_t PowerOfTen(int n) {
    int64_t p = 1;
    for (int k = 0; k < n; ++k)
        p *= 10;
    return p;
}

} // namespace rounding_detail

Currency RoundTo(Currency value, int decimals, RoundingMode mode) {
    if (decimals >= 4)
        return value;
    const int64_t unit = rounding_detail::PowerOfTen(4 - std::max(decimals, 0));
    const auto operandos = [&] { return "arredondamento (" + value.ToString(4) + ")"; };
    return Currency::FromRaw(ProductSum(value.Raw(), 1).Divide(1, mode, operandos, unit));
}

Currency MulDiv(Currency a, Currency b, Currency c, int decimals, RoundingMode mode) {
    if (c.IsZero())
        return Currency();
    const int64_t unit = rounding_detail::PowerOfTen(4 - std::clamp(decimals, 0, 4));
    const auto operandos = [&] {
        return "proporção (" + a.ToString(4) + " × " + b.ToString(4) + " ÷ " + c.ToString(4) + ")";
    };
    return Currency::FromRaw(ProductSum(a.Raw(), b.Raw()).Divide(c.Raw(), mode, operandos, unit));
}

namespace rounding_detail {

//! A finite, nonzero double as its 15-digit decimal text: mantissa * 10^exponent, the mantissa a
//! 15-digit integer. What a person typed is what gets rounded (2.675 is the tie it was written as,
//! 0.9999999999 is still below 1, 1.00005 rounds up to 1.0001).
struct TextoDecimal {
    int64_t mantissa; // signed
    int exponent;
};

TextoDecimal Decompoe(double value) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", value);
    bool neg = buf[0] == '-';
    int64_t mantissa = 0;
    const char *p = buf + (neg ? 1 : 0);
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            mantissa = mantissa * 10 + (*p - '0');
    return {neg ? -mantissa : mantissa, std::atoi(p + 1) - 14};
}

double Compoe(int64_t mantissa, int exponent) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%llde%d", static_cast<long long>(mantissa), exponent);
    return std::strtod(buf, nullptr);
}

} // namespace rounding_detail

int64_t RoundToUnits(double value, int decimals, RoundingMode mode) {
    using namespace rounding_detail;
    if (!std::isfinite(value))
        throw EConvertError("Valor inválido para arredondamento");
    if (value == 0)
        return 0;
    TextoDecimal t = Decompoe(value);
    int drop = -decimals - t.exponent; // digits below the wanted precision
    if (drop <= 0) {
        int64_t q = t.mantissa;
        for (int k = 0; k < -drop; ++k)
            if (__builtin_mul_overflow(q, 10, &q))
                throw EConvertError("Valor grande demais: " + std::to_string(value));
        return q;
    }
    // Past 18 dropped digits the 15-digit mantissa is below half a unit: only the direction of a
    // nonzero remainder matters.
    if (drop > 18)
        return (mode == RoundingMode::Floor && t.mantissa < 0)     ? -1
               : (mode == RoundingMode::Ceiling && t.mantissa > 0) ? 1
                                                                   : 0;
    return ProductSum(t.mantissa, 1).Divide(PowerOfTen(drop), mode, [] { return std::string(); });
}

double RoundTo(double value, int decimals, RoundingMode mode) {
    using namespace rounding_detail;
    if (!std::isfinite(value) || value == 0)
        return value;
    TextoDecimal t = Decompoe(value);
    if (-decimals - t.exponent <= 0) // already within the precision
        return Compoe(t.mantissa, t.exponent);
    return Compoe(RoundToUnits(value, decimals, mode), -decimals);
}

} // namespace folha
