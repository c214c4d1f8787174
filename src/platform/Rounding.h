#pragma once
// One rounding core and the payroll's named wrappers around it.
#include "platform/Currency.h"

#include <cstdint>

namespace folha {

enum class RoundingMode { HalfAwayFromZero, HalfEven, TowardZero, Floor, Ceiling };

//! Money rounded straight to `decimals` (0..4), exact.
Currency RoundTo(Currency value, int decimals, RoundingMode mode);
//! A real rounded to `decimals` through its decimal text, so 2.675 rounds as written, to 2.68.
double RoundTo(double value, int decimals, RoundingMode mode);
//! The same rounding, as a whole number of units of 10^-decimals (raw ten-thousandths for 4 decimals);
//! throws EConvertError when the result does not fit an int64.
int64_t RoundToUnits(double value, int decimals, RoundingMode mode);

//! a × b ÷ c at full precision, rounded once straight to `decimals` (0..4); 0 when c is 0.
//! Throws EConvertError, naming the three amounts, when the result does not fit.
Currency MulDiv(Currency a, Currency b, Currency c, int decimals, RoundingMode mode = RoundingMode::HalfAwayFromZero);
//! base × rate ÷ 100 at full precision, rounded half away from zero to four decimals (INSS and IR).
inline Currency Percentual(Currency base, Currency taxa) { return MulDiv(base, taxa, Currency::FromUnits(100), 4); }

//! Rounds half away from zero (the HR package's rounding).
inline Currency Arredonda(Currency value, int decimals) {
    return RoundTo(value, decimals, RoundingMode::HalfAwayFromZero);
}
inline double Arredonda(double value, int decimals) { return RoundTo(value, decimals, RoundingMode::HalfAwayFromZero); }
//! Cuts toward zero (the HR package's cut).
inline Currency Corta(Currency value, int decimals) { return RoundTo(value, decimals, RoundingMode::TowardZero); }
inline double Corta(double value, int decimals) { return RoundTo(value, decimals, RoundingMode::TowardZero); }
//! Rounds half away from zero (the components package's rounding; same rule as Arredonda).
inline Currency ArredondaJOV(Currency value, int decimals) {
    return RoundTo(value, decimals, RoundingMode::HalfAwayFromZero);
}
inline double ArredondaJOV(double value, int decimals) {
    return RoundTo(value, decimals, RoundingMode::HalfAwayFromZero);
}
//! Cuts toward zero (the components package's cut).
inline Currency CortaJOV(Currency value, int decimals) { return RoundTo(value, decimals, RoundingMode::TowardZero); }
inline double CortaJOV(double value, int decimals) { return RoundTo(value, decimals, RoundingMode::TowardZero); }

//! numerator / denominator; `when_zero` when the denominator is 0.
inline double Divide(double numerator, double denominator, double when_zero) {
    return denominator == 0 ? when_zero : numerator / denominator;
}
inline Currency Divide(Currency numerator, Currency denominator, Currency when_zero) {
    return denominator.IsZero() ? when_zero : numerator / denominator;
}

} // namespace folha
