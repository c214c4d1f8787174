#include "platform/Rounding.h"

#include <cmath>
#include <cstdlib>

namespace folha {

namespace rounding_detail {

// Integer quotient of num/den (den > 0) under a rounding mode.
int64_t DivMode(__int128 num, int64_t den, RoundingMode mode) {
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
    if (!std::isfinite(value))
        return value;
    // Work on the 15-digit decimal text of the value: what a person typed is what gets rounded.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", value);
    double exact = std::strtod(buf, nullptr);
    double scale = std::pow(10.0, decimals);
    long double scaled = static_cast<long double>(exact) * scale;
    // Snap to the nearest 1e-9 of a unit so that 2.675*100 = 267.49999.. counts as the tie it was written as.
    long double snapped = std::round(scaled * 1e6L) / 1e6L;
    long double r;
    switch (mode) {
    case RoundingMode::TowardZero: r = std::trunc(snapped); break;
    case RoundingMode::Floor: r = std::floor(snapped); break;
    case RoundingMode::Ceiling: r = std::ceil(snapped); break;
    case RoundingMode::HalfEven: {
        long double fl = std::floor(snapped), diff = snapped - fl;
        r = diff > 0.5L ? fl + 1 : diff < 0.5L ? fl : (std::fmod(fl, 2.0L) == 0 ? fl : fl + 1);
        break;
    }
    default: r = std::round(snapped); break; // half away from zero
    }
    return static_cast<double>(r / scale);
}

} // namespace folha
