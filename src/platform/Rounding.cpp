#include "platform/Rounding.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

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
    case RoundingMode::TowardZero: break;
    case RoundingMode::Floor: if (neg) q -= 1; break;
    case RoundingMode::Ceiling: if (!neg) q += 1; break;
    case RoundingMode::HalfAwayFromZero:
        if (twice >= den) q += neg ? -1 : 1;
        break;
    case RoundingMode::HalfEven:
        if (twice > den || (twice == den && (q % 2 != 0))) q += neg ? -1 : 1;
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

double RoundTo(double value, int decimals, RoundingMode mode) {
    if (!std::isfinite(value) || value == 0)
        return value;
    // Work on the 15-digit decimal text of the value: what a person typed is what gets rounded
    // (2.675 is the tie it was written as, 0.9999999999 is still below 1). The text is
    // mantissa * 10^exponent with a 15-digit integer mantissa; the division below is exact.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", value);
    bool neg = buf[0] == '-';
    int64_t mantissa = 0;
    const char *p = buf + (neg ? 1 : 0);
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            mantissa = mantissa * 10 + (*p - '0');
    int exponent = std::atoi(p + 1) - 14;
    int drop = -decimals - exponent; // digits below the wanted precision
    if (drop <= 0)
        return std::strtod(buf, nullptr);
    __int128 num = neg ? -__int128(mantissa) : __int128(mantissa);
    int64_t q;
    if (drop > 30) {
        // Far below the precision: only the direction of a nonzero remainder matters.
        q = (mode == RoundingMode::Floor && neg) ? -1 : (mode == RoundingMode::Ceiling && !neg) ? 1 : 0;
    } else {
        __int128 den = 1;
        for (int k = 0; k < drop; ++k)
            den *= 10;
        q = rounding_detail::DivMode(num, den, mode);
    }
    std::snprintf(buf, sizeof buf, "%llde%d", static_cast<long long>(q), -decimals);
    return std::strtod(buf, nullptr);
}

} // namespace folha
