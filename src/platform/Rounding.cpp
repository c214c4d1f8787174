#include "platform/Rounding.h"

#include "platform/Exceptions.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

namespace folha {

namespace rounding_detail {

// Integer quotient of num/den (den > 0) under a rounding mode.
int64_t DivMode(__int128 num, __int128 den, RoundingMode mode) {
    __int128 q = num / den, r = num % den;
    if (r == 0)
        return static_cast<int64_t>(q);
    bool neg = num < 0;
    __int128 twice = (r < 0 ? -r : r) * 2;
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
        if (twice >= den)
            q += neg ? -1 : 1;
        break;
    case RoundingMode::HalfEven:
        if (twice > den || (twice == den && (q % 2 != 0)))
            q += neg ? -1 : 1;
        break;
    }
    return static_cast<int64_t>(q);
}

} // namespace rounding_detail

Currency RoundTo(Currency value, int decimals, RoundingMode mode) {
    if (decimals >= 4)
        return value;
    if (decimals < 0)
        decimals = 0;
    int64_t unit = 1;
    for (int k = decimals; k < 4; ++k)
        unit *= 10;
    return Currency::FromRaw(rounding_detail::DivMode(value.Raw(), unit, mode) * unit);
}

Currency MulDiv(Currency a, Currency b, Currency c, int decimals, RoundingMode mode) {
    if (c.IsZero())
        return Currency();
    if (decimals < 0)
        decimals = 0;
    __int128 num = __int128(a.Raw()) * b.Raw();
    __int128 den = c.Raw();
    if (den < 0) {
        num = -num;
        den = -den;
    }
    int64_t unit = 1;
    for (int k = decimals; k < 4; ++k)
        unit *= 10;
    den *= unit;
    // The quotient (before rounding moves it by one) must leave room in an int64 of ten-thousandths.
    const __int128 limite = std::numeric_limits<int64_t>::max() / unit - 1;
    if (num / den > limite || num / den < -limite)
        throw EConvertError("Estouro de valor monetário em proporção (" + a.ToString(4) + " × " + b.ToString(4) +
                            " ÷ " + c.ToString(4) + ")");
    const __int128 raw = __int128(rounding_detail::DivMode(num, den, mode)) * unit;
    return Currency::FromRaw(static_cast<int64_t>(raw));
}

namespace rounding_detail {

//! A finite, nonzero double as its 15-digit decimal text: mantissa * 10^exponent, the mantissa a
//! 15-digit integer. What a person typed is what gets rounded (2.675 is the tie it was written as,
//! 0.9999999999 is still below 1, 1.00005 rounds up to 1.0001).
struct TextoDecimal {
    __int128 mantissa; // signed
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
    return {neg ? -__int128(mantissa) : __int128(mantissa), std::atoi(p + 1) - 14};
}

double Compoe(__int128 mantissa, int exponent) {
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
        __int128 q = t.mantissa;
        for (int k = 0; k < -drop; ++k) {
            q *= 10;
            if (q > std::numeric_limits<int64_t>::max() || q < std::numeric_limits<int64_t>::min())
                throw EConvertError("Valor grande demais: " + std::to_string(value));
        }
        return static_cast<int64_t>(q);
    }
    if (drop > 30) // far below the precision: only the direction of a nonzero remainder matters
        return (mode == RoundingMode::Floor && t.mantissa < 0)     ? -1
               : (mode == RoundingMode::Ceiling && t.mantissa > 0) ? 1
                                                                   : 0;
    __int128 den = 1;
    for (int k = 0; k < drop; ++k)
        den *= 10;
    return DivMode(t.mantissa, den, mode);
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
