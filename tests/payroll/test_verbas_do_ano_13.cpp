// The months of the year a configured 13th-salary item counts: the 15-day rule at both ends.
#include "payroll/thirteenth/uVerbasDoAno13.h"

#include <gtest/gtest.h>

namespace folha::test {
namespace {

// Shortens the table below to year, month and day; both ends of a period are given as plain dates
// without a time.
TDateTime D(int ano, int mes, int dia) { return TDateTime::EncodeDate(ano, mes, dia); }

TEST(MesesDoAno13Test, FirstAndLastMonthCountWithFifteenDays) {
    struct Caso {
        TDateTime ini, fim;
        int meses;
        const char *porque;
    };
    // Days are counted with both ends included: 14 to 28 February is 28 - 14 + 1 = 15, so the
    // month counts. In a period within one month only the start decides: 10 to 20 June spans 11
    // days but counts, since 10 to 30 June is 21 days, while 20 to 30 June is 11 and gives 0.
    const Caso casos[] = {
        {D(2025, 1, 1), D(2025, 12, 31), 12, "the whole year"},
        {D(2025, 4, 17), D(2025, 12, 31), 8, "from 17 April: 14 days of April"},
        {D(2025, 4, 16), D(2025, 12, 31), 9, "from 16 April: 15 days of April"},
        {D(2025, 1, 1), D(2025, 5, 14), 4, "until 14 May"},
        {D(2025, 1, 1), D(2025, 5, 15), 5, "until 15 May"},
        {D(2025, 3, 20), D(2025, 12, 31), 9, "admitted on 20 March: 12 days of March"},
        {D(2025, 3, 10), D(2025, 12, 31), 10, "admitted on 10 March: 22 days of March"},
        {D(2025, 2, 14), D(2025, 12, 31), 11, "15 days of a 28-day February"},
        {D(2025, 2, 15), D(2025, 12, 31), 10, "14 days of February"},
        {D(2025, 6, 10), D(2025, 6, 20), 1, "one month: the first month's rule alone"},
        {D(2025, 6, 20), D(2025, 6, 30), 0, "one month, 11 days"},
        {D(2025, 7, 1), D(2025, 6, 30), 0, "an empty period"},
    };
    // A failing row does not stop the loop, and its text in the failure message tells which period
    // broke.
    for (const Caso &c : casos)
        EXPECT_EQ(MesesDoAno13(c.ini, c.fim), c.meses) << c.porque;
}

} // namespace
} // namespace folha::test
