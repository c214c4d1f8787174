#pragma once
// Dates as the payroll keeps them: days since 1899-12-30, fractions are the time of day.
#include <compare>
#include <string>

namespace folha {

class TDateTime {
public:
    //! The first day of year 1 and the day after 31/12/9999: the calendar of dates (and of Firebird).
    static constexpr double FirstDay = -693593;
    static constexpr double EndDay = 2958466;

    constexpr TDateTime() = default;
    //! Throws EConvertError for a day outside the years 1 to 9999, so that every date can be decoded
    //! (date arithmetic such as a date plus 1e10 days is refused here rather than wrapped).
    constexpr explicit TDateTime(double days) : days_(days) {
        if (!(days >= FirstDay && days < EndDay))
            OutOfCalendar(days);
    }

    //! A calendar date; throws EConvertError for an impossible date.
    static TDateTime EncodeDate(int year, int month, int day);
    //! YYYYMMDD as an integer (20250131); 0 gives the null date.
    static TDateTime FromYYYYMMDD(int value);
    static TDateTime Today();

    constexpr double Days() const { return days_; }
    //! Whole day number (the date without its time).
    int DateNumber() const;
    void DecodeDate(int &year, int &month, int &day) const;
    int Year() const;
    int Month() const;
    int Day() const;
    int YYYYMMDD() const;
    //! YYYYMM of the date.
    int Referencia() const;
    bool IsNull() const { return days_ == 0; }

    TDateTime operator+(double days) const { return TDateTime(days_ + days); }
    TDateTime operator-(double days) const { return TDateTime(days_ - days); }
    double operator-(TDateTime o) const { return days_ - o.days_; }
    constexpr auto operator<=>(const TDateTime &) const = default;

private:
    [[noreturn]] static void OutOfCalendar(double days);

    double days_ = 0;
};

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);

} // namespace folha
