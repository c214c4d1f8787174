/*
 * Converts between the payroll's day count and calendar dates, with std::chrono doing the calendar
 * arithmetic. Encoding adds a fixed offset to the chrono day and decoding subtracts it; the year,
 * month and combined-number readers all go through DecodeDate. Values pass the constructor's range
 * check, which ends in OutOfCalendar, and decoding relies on that.
 */
#include "platform/TDateTime.h"

#include "platform/Exceptions.h"

#include <chrono>
#include <cmath>
#include <cstdio>

namespace folha {

namespace tdatetime_detail {
// Day 0 of TDateTime is 1899-12-30; std::chrono::sys_days counts from 1970-01-01.
constexpr int EpochOffset = 25569;
} // namespace tdatetime_detail

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // A result of 0 makes every day of a bad month fail the callers' day check, and the table is
    // not read out of range.
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

void TDateTime::OutOfCalendar(double days) {
    char shown[32];
    std::snprintf(shown, sizeof shown, "%.15g", days);
    throw EConvertError(std::string("Data fora do calendário (anos 1 a 9999): ") + shown + " dias desde 30/12/1899");
}

TDateTime TDateTime::EncodeDate(int year, int month, int day) {
    // year_month_day accepts impossible dates silently, so they must be refused first.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        throw EConvertError("Data inválida: " + std::to_string(day) + "/" + std::to_string(month) + "/" +
                            std::to_string(year));
    using namespace std::chrono;
    sys_days d =
        year_month_day{std::chrono::year{year}, std::chrono::month{unsigned(month)}, std::chrono::day{unsigned(day)}};
    // 31/01/2025 is chrono day 20119, plus 25569 gives 45688.
    return TDateTime(d.time_since_epoch().count() + tdatetime_detail::EpochOffset);
}

TDateTime TDateTime::FromYYYYMMDD(int value) {
    if (value == 0)
        return TDateTime();
    // 20250131 splits into 2025, 1 and 31; EncodeDate refuses numbers that form no date.
    return EncodeDate(value / 10000, value / 100 % 100, value % 100);
}

TDateTime TDateTime::Today() {
    using namespace std::chrono;
    auto today = floor<days>(system_clock::now());
    return TDateTime(today.time_since_epoch().count() + tdatetime_detail::EpochOffset);
}

// The constructor keeps days_ within the calendar, so the day always fits an int.
int TDateTime::DateNumber() const { return static_cast<int>(std::floor(days_ + 1e-9)); }

void TDateTime::DecodeDate(int &year, int &month, int &day) const {
    using namespace std::chrono;
    // The day number is floored, so the time of day drops out before day 0 too: -0.25 decodes as
    // 29/12/1899.
    sys_days d{days{DateNumber() - tdatetime_detail::EpochOffset}};
    year_month_day ymd{d};
    year = int(ymd.year());
    month = int(unsigned(ymd.month()));
    day = int(unsigned(ymd.day()));
}

int TDateTime::Year() const {
    int y, m, d;
    DecodeDate(y, m, d);
    return y;
}
int TDateTime::Month() const {
    int y, m, d;
    DecodeDate(y, m, d);
    return m;
}
int TDateTime::Day() const {
    int y, m, d;
    DecodeDate(y, m, d);
    return d;
}
int TDateTime::YYYYMMDD() const {
    int y, m, d;
    DecodeDate(y, m, d);
    return y * 10000 + m * 100 + d;
}
// 31/01/2025 gives 202501, so references compare in date order.
int TDateTime::Referencia() const {
    int y, m, d;
    DecodeDate(y, m, d);
    return y * 100 + m;
}

} // namespace folha
