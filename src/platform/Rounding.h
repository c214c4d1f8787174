#pragma once
// One rounding core and the payroll's named wrappers around it.
#include "platform/Currency.h"

#include <cstdint>
#include <string>

namespace folha {

enum class RoundingMode { HalfAwayFromZero, HalfEven, TowardZero, Floor, Ceiling };

//! Throws EConvertError "Estouro de valor monetário em " + what (what names the operation and its operands).
[[noreturn]] void MoneyOverflow(const std::string &what);

//! The system's one integer division with rounding: an exact sum of products of 64-bit integers
//! (amounts in ten-thousandths, rates, factors in fixed point), held at 128 bits and divided once.
//! Money products and quotients, proportions, tax slices and rate factors all end here, so that
//! every one of them rounds by a named mode and raises on overflow instead of wrapping.
class ProductSum {
public:
    ProductSum() = default;
    ProductSum(int64_t a, int64_t b) { Add(a, b); }
    //! Adds a x b; raises when the sum leaves 128 bits.
    ProductSum &Add(int64_t a, int64_t b);
    //! The sum / (den x unit) rounded by `mode`, times `unit` (a power of ten: the result keeps the
    //! sum's scale, rounded to fewer digits). den must not be 0. When the result does not fit an
    //! int64 it raises MoneyOverflow(describe()): describe names the operation and its operands
    //! and is called only then.
    template <class Describe>
    int64_t Divide(int64_t den, RoundingMode mode, Describe &&describe, int64_t unit = 1) const {
        int64_t result = 0;
        if (!TryDivide(den, unit, mode, result))
            MoneyOverflow(describe());
        return result;
    }

private:
    bool TryDivide(int64_t den, int64_t unit, RoundingMode mode, int64_t &result) const;
    __int128 total_ = 0;
};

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
