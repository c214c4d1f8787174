#pragma once
// Money: an exact fixed-point amount with four decimals (int64 of ten-thousandths).
#include <compare>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace folha {

class Currency {
public:
    static constexpr int64_t Scale = 10000;

    constexpr Currency() = default;
    //! The largest whole number of units an amount holds (922337203685477).
    static constexpr int64_t MaxUnits = INT64_MAX / Scale;

    //! Whole units (reais); throws EConvertError past the range of amounts (the integer would wrap).
    static constexpr Currency FromUnits(int64_t units) {
        if (units > MaxUnits || units < -MaxUnits)
            UnitsOverflow(units);
        return FromRaw(units * Scale);
    }
    //! Raw ten-thousandths, as NUMERIC(18,4) arrives from the database.
    static constexpr Currency FromRaw(int64_t raw) {
        Currency c;
        c.raw_ = raw;
        return c;
    }
    //! A double rounded half away from zero to four decimals; throws EConvertError when out of range.
    static Currency FromDouble(double value);
    //! Exact text with a decimal point ("-1234.5", "10", "0.0001"); nullopt when malformed or past 4 decimals.
    static std::optional<Currency> Parse(std::string_view text);

    constexpr int64_t Raw() const { return raw_; }
    double ToDouble() const { return static_cast<double>(raw_) / Scale; }
    //! Fixed decimals with a point and no grouping ("1234.50" for 2); rounds half away from zero.
    std::string ToString(int decimals = 2) const;

    constexpr Currency operator-() const { return FromRaw(-raw_); }
    Currency operator+(Currency o) const;
    Currency operator-(Currency o) const;
    //! Product at full precision, rounded half away from zero to four decimals.
    Currency operator*(Currency o) const;
    Currency operator*(int64_t n) const;
    //! Quotient at full precision, rounded half away from zero; throws on a zero divisor.
    Currency operator/(Currency o) const;
    Currency operator/(int64_t n) const;
    //! Multiplication by a real factor (rates with more than four decimals), rounded half away from zero.
    Currency MulReal(double factor) const;

    Currency &operator+=(Currency o) { return *this = *this + o; }
    Currency &operator-=(Currency o) { return *this = *this - o; }

    constexpr auto operator<=>(const Currency &) const = default;
    constexpr bool operator==(const Currency &) const = default;

    constexpr bool IsZero() const { return raw_ == 0; }

private:
    [[noreturn]] static void UnitsOverflow(int64_t units);

    int64_t raw_ = 0;
};

std::ostream &operator<<(std::ostream &os, Currency c);

namespace currency_literals {
//! 12.34_brl: exact from the literal text.
Currency operator""_brl(const char *text);
//! "12.34"_brl: the same from a string literal.
Currency operator""_brl(const char *text, size_t length);
} // namespace currency_literals

} // namespace folha
