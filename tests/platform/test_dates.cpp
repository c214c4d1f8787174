// Dates, reference months and the date text formats.
#include "platform/Exceptions.h"
#include "platform/Referencia.h"
#include "platform/StringUtils.h"
#include "platform/TDateTime.h"

#include <gtest/gtest.h>

using namespace folha;

namespace {
// Exercises dates held as a count of days, whose whole part is the calendar day and whose fraction
// is the time, and months held as yyyymm integers. D builds the dates in the tables through
// EncodeDate, which raises EConvertError for an impossible day. From there the tests go through
// month steps, first and last days, text formats and parsing. ParseDate answers bad text with an
// empty result instead of an exception.
TDateTime D(int y, int m, int d) { return TDateTime::EncodeDate(y, m, d); }
} // namespace

TEST(Dates, DayNumbersFollowTheDelphiEpoch) {
    struct Row {
        int y, m, d;
        // Day 0 is 30 December 1899. 1 March 1900 is day 61, which leaves 28 days for that
        // February.
        double days;
    } rows[] = {
        {1899, 12, 30, 0}, {1899, 12, 31, 1}, {1900, 1, 1, 2}, {1900, 3, 1, 61},
        {2000, 2, 29, 36585}, {2025, 1, 31, 45688}, {2025, 3, 1, 45717},
    };
    for (const auto &r : rows) {
        TDateTime t = D(r.y, r.m, r.d);
        EXPECT_EQ(t.Days(), r.days) << r.y << "-" << r.m << "-" << r.d;
        int y, m, d;
        t.DecodeDate(y, m, d);
        // Packs year, month and day into one number, 2025, 1, 31 giving 20250131, so one
        // comparison covers all three.
        EXPECT_EQ(y * 10000 + m * 100 + d, r.y * 10000 + r.m * 100 + r.d);
    }
    // Shortly before midnight: the fraction must be cut, as rounding would move the date to 1
    // February.
    TDateTime noite(45688.99);
    EXPECT_EQ(noite.DateNumber(), 45688);
    EXPECT_EQ(noite.Day(), 31);
    EXPECT_EQ(noite.YYYYMMDD(), 20250131);
    EXPECT_EQ(noite.Referencia(), 202501);
    EXPECT_EQ(TDateTime::FromYYYYMMDD(20240229), D(2024, 2, 29));
    // Zero stands for the null date and does not raise, unlike other numbers that form no date.
    EXPECT_TRUE(TDateTime::FromYYYYMMDD(0).IsNull());
    EXPECT_EQ(D(2025, 3, 1) - D(2025, 2, 1), 28.0);
}

TEST(Dates, ImpossibleDatesRaise) {
    struct Row {
        // 1900 is divisible by 100 but not by 400, so it has no 29 February. Zero is refused as
        // year, month or day.
        int y, m, d;
    } rows[] = {{2025, 2, 29}, {1900, 2, 29}, {2025, 4, 31}, {2025, 13, 1}, {2025, 0, 1}, {2025, 1, 0}, {0, 1, 1}};
    for (const auto &r : rows)
        EXPECT_THROW(D(r.y, r.m, r.d), EConvertError) << r.y << "-" << r.m << "-" << r.d;
    EXPECT_THROW(TDateTime::FromYYYYMMDD(20250230), EConvertError);
}

TEST(Dates, LeapYearsAndMonthLengths) {
    struct Row {
        // A month outside the calendar has 0 days here and raises nothing.
        int y, m, days;
    } rows[] = {{2024, 2, 29}, {2025, 2, 28},  {1900, 2, 28}, {2000, 2, 29},
                {2025, 4, 30}, {2025, 12, 31}, {2025, 13, 0}};
    for (const auto &r : rows)
        EXPECT_EQ(DaysInMonth(r.y, r.m), r.days) << r.y << "-" << r.m;
}

// Plain addition fails at a year end, 202512 + 1 being 202513. Going back 13 months from 202601
// takes twelve to reach 202501 and one more to reach 202412.
TEST(Referencia, IncReferenciaAcrossYearsBothWays) {
    struct Row {
        int ref, months, expected;
    } rows[] = {
        {202512, 1, 202601}, {202601, -1, 202512}, {202601, -13, 202412}, {202512, -13, 202411},
        {202501, 12, 202601}, {202506, 0, 202506}, {202512, -12, 202412}, {202501, -24, 202301},
        {202511, 2, 202601}, {202501, 23, 202612},
    };
    for (const auto &r : rows)
        EXPECT_EQ(IncReferencia(r.ref, r.months), r.expected) << r.ref << " " << r.months;
    // Without a second argument the step is one month forward.
    EXPECT_EQ(IncReferencia(202512), 202601);
}

// The day is kept when the target month has it and is otherwise lowered to that month's last day:
// 31 January 2026 minus two months is 30 November 2025. A step forward and back therefore need not
// return to the starting date.
TEST(Referencia, IncMonthClampsTheDay) {
    struct Row {
        TDateTime from;
        int months;
        TDateTime expected;
    } rows[] = {
        {D(2025, 1, 31), 1, D(2025, 2, 28)}, {D(2024, 1, 31), 1, D(2024, 2, 29)},
        {D(2025, 3, 31), -1, D(2025, 2, 28)}, {D(2024, 2, 29), 12, D(2025, 2, 28)},
        {D(2025, 8, 31), 1, D(2025, 9, 30)}, {D(2025, 12, 15), 1, D(2026, 1, 15)},
        {D(2026, 1, 31), -2, D(2025, 11, 30)},
    };
    for (const auto &r : rows)
        EXPECT_EQ(IncMonth(r.from, r.months), r.expected) << r.from.YYYYMMDD() << " " << r.months;
    EXPECT_EQ(IncMonth(TDateTime(D(2025, 1, 31).Days() + 0.5)).Days(), D(2025, 2, 28).Days() + 0.5); // time kept
}

TEST(Referencia, FirstAndLastDayOfTheMonth) {
    struct Row {
        int ref;
        TDateTime first, last;
    } rows[] = {
        {202402, D(2024, 2, 1), D(2024, 2, 29)}, {202502, D(2025, 2, 1), D(2025, 2, 28)},
        {190002, D(1900, 2, 1), D(1900, 2, 28)}, {200002, D(2000, 2, 1), D(2000, 2, 29)},
        {202512, D(2025, 12, 1), D(2025, 12, 31)}, {202504, D(2025, 4, 1), D(2025, 4, 30)},
    };
    for (const auto &r : rows) {
        EXPECT_EQ(PrimeiroDiaMes(r.ref), r.first) << r.ref;
        EXPECT_EQ(UltimoDiaMes(r.ref), r.last) << r.ref;
    }
    // 99912 has a valid month, 12, but the year 999, so checking the month alone is not enough.
    for (int bad : {202513, 202500, 0, 99912})
        EXPECT_THROW(UltimoDiaMes(bad), EConvertError) << bad;
    EXPECT_TRUE(ReferenciaValida(202501));
    EXPECT_FALSE(ReferenciaValida(20251));
}

// The count is signed, second month minus first. Subtracting the integers would be wrong across
// years: 202501 - 202412 is 89, not 1.
TEST(Referencia, MonthsBetween) {
    EXPECT_EQ(MesesEntre(202501, 202503), 2);
    EXPECT_EQ(MesesEntre(202412, 202501), 1);
    EXPECT_EQ(MesesEntre(202503, 202501), -2);
    EXPECT_EQ(MesesEntre(202401, 202501), 12);
}

TEST(Dates, GetParseToStrEveryFormat) {
    TDateTime d = D(2025, 3, 7);
    // Indexed by the ordinal of TTypeFormatoData, so the rows must stay in the order of the enum.
    // The day and month of d differ and have one digit each, which exposes both a swap and a lost
    // leading zero.
    const char *expected[] = {
        "07032025",   // DDMMYYYY
        "20250307",   // YYYYMMDD
        "032025",     // MMYYYY
        "202503",     // YYYYMM
        "07/03/2025", // DDMMYYYY_SEP
        "2025/03/07", // YYYYMMDD_SEP
        "03/2025",    // MMYYYY_SEP
        "2025/03",    // YYYYMM_SEP
        "2025",       // YYYY
        "03",         // MM
        "07",         // DD
        "03072025",   // MMDDYYYY
        "03/07/2025", // MMDDYYYY_SEP, the SQL form
        "0703",       // DDMM
        "07/03",      // DDMM_SEP
        "0307",       // MMDD
        "03/07",      // MMDD_SEP
        "2503",       // YYMM
    };
    // Ties the table to the fixed limit of the loop below, which would otherwise read past the end
    // of a shorter table.
    static_assert(std::size(expected) == 18);
    for (int ordinal = 0; ordinal < 18; ++ordinal)
        EXPECT_EQ(GetParseToStr(d, static_cast<TTypeFormatoData>(ordinal)), expected[ordinal]) << ordinal;
    EXPECT_EQ(SqlDate(d), "'03/07/2025'");
}

TEST(Dates, FormatDateTimeWithTime) {
    double base = D(2025, 1, 31).Days();
    struct Row {
        // Seconds over 86400 give the fraction of the day: 12:34:56 is 12 * 3600 + 34 * 60 + 56 =
        // 45296 seconds.
        double days;
        const char *expected;
    } rows[] = {
        {base, "31/01/2025 00:00:00"},
        {base + 0.5, "31/01/2025 12:00:00"},
        {base + 45296.0 / 86400, "31/01/2025 12:34:56"},
        {base + 43200.6 / 86400, "31/01/2025 12:00:00"}, // fractions of a second are cut
        {base + 86399.6 / 86400, "31/01/2025 23:59:59"}, // never 24:00:00
    };
    // Minutes are written nn because mm already means the month.
    for (const auto &r : rows)
        EXPECT_EQ(FormatDateTime("dd/mm/yyyy hh:nn:ss", TDateTime(r.days)), r.expected);
    EXPECT_EQ(FormatDateTime("yy-mm", D(2005, 9, 1)), "05-09");
}

TEST(Dates, ParseDate) {
    struct Row {
        const char *text;
        // Chooses how the slash form is read. 01/31/2025 is a date only when this is true;
        // otherwise 31 is taken as the month and the text is refused, not swapped.
        bool month_first;
        int expected; // YYYYMMDD, 0 when not a date
    } rows[] = {
        {"31/01/2025", false, 20250131}, {" 1/2/2025 ", false, 20250201}, {"2025-01-31", false, 20250131},
        {"01/31/2025", true, 20250131},  {"31/02/2025", false, 0},        {"29/02/2024", false, 20240229},
        {"31/01/2025x", false, 0},       {"31-01-2025", false, 0},        {"", false, 0},
        {"31/01", false, 0},             {"01/31/2025", false, 0},
    };
    // Blanks around the text are accepted, but trailing characters are not. Dashes go with the
    // year first, so 31-01-2025 is refused.
    for (const auto &r : rows) {
        auto d = ParseDate(r.text, r.month_first);
        // Maps an empty result to 0 so that refused and accepted rows share one comparison.
        EXPECT_EQ(d ? d->YYYYMMDD() : 0, r.expected) << r.text;
    }
}
