// Values past the range of their type are refused with a clear error, never wrapped or read as
// something else: integers as amounts, days as dates, signs of numbers written as text.
#include "platform/Exceptions.h"
#include "platform/StringUtils.h"
#include "platform/Variant.h"
#include "platform/jovcomp/uDAOFactory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace folha;
using namespace folha::currency_literals;

namespace {

// ---- integers as amounts ------------------------------------------------------------------------------

TEST(ValueRanges, AnIntegerPastTheAmountsRaisesTheMoneyOverflowNamingIt) {
    // An amount is an int64 count of ten-thousandths, so MaxUnits is 922337203685477. One unit
    // more would need 9223372036854780000, past the int64 maximum of 9223372036854775807. The
    // int64 minimum is listed because it has no positive counterpart to negate.
    const int64_t beyond[] = {1'000'000'000'000'000LL,
                              -1'000'000'000'000'000LL,
                              Currency::MaxUnits + 1,
                              -Currency::MaxUnits - 1,
                              std::numeric_limits<int64_t>::max(),
                              std::numeric_limits<int64_t>::min()};
    for (int64_t n : beyond) {
        try {
            Currency c = Variant(n).AsCurrency();
            ADD_FAILURE() << n << " became " << c;
        } catch (const EConvertError &e) {
            // The message must carry the integer as it was given, not an amount derived from it.
            EXPECT_EQ(std::string(e.what()), "Estouro de valor monetário em conversão (" + std::to_string(n) + ")");
        }
    }
    EXPECT_EQ(Variant(Currency::MaxUnits).AsCurrency(), 922337203685477_brl);
    EXPECT_EQ(Variant(-Currency::MaxUnits).AsCurrency(), -922337203685477_brl);
}

// GoogleTest builds a new fixture for each test, so a record added by one test never shows up in
// the other.
class MoneyColumn : public ::testing::Test {
protected:
    // The middle row holds what 1e15 becomes on wrapping: 1e19 ten-thousandths less 2^64 is
    // -8446744073709551616, or -844674407370955.1616. A search that wrapped its key would match
    // that row, so it has to exist for the searches below to prove anything.
    void SetUp() override {
        dao.AddFieldDef("BDVALOR", VarType::Money);
        // What an integer of 1e15 used to become as an amount: the ten-thousandths wrapped past int64.
        for (Currency v : {Currency(), Currency::FromRaw(static_cast<int64_t>(uint64_t(1e15) * 10000)), 5_brl}) {
            dao.Append();
            dao.FN("BDVALOR") = Variant(v);
            dao.Post();
        }
    }
    TDAOFactory dao{nullptr, "", "tbValores", "", TDataBaseType::dtFireBird, TPostType::tpMemory};
};

TEST_F(MoneyColumn, RefusesAnIntegerPastTheAmounts) {
    dao.Append();
    // The conversion must fail before anything is stored: the field keeps the null it had after
    // Append, and the same record then still accepts the largest amount.
    EXPECT_THROW(dao.FN("BDVALOR") = Variant(int64_t(1e15)), EConvertError);
    EXPECT_TRUE(dao.FN("BDVALOR").IsNull());
    dao.FN("BDVALOR") = Variant(Currency::MaxUnits);
    EXPECT_EQ(dao.FN("BDVALOR").AsCurrency(), 922337203685477_brl);
}

TEST_F(MoneyColumn, SearchesWeighIntegerKeysExactly) {
    const Variant huge(int64_t(1e15));
    // Both search paths must give the same answers, so every check runs once without an index and
    // once with the rows ordered by the column.
    for (const char *index : {"", "BDVALOR"}) { // scanned and by binary search
        dao.SetIndexFieldNames(index);
        EXPECT_FALSE(dao.SearchKey("BDVALOR", {huge})) << "index «" << index << "»";
        // The int64 minimum times 10000 is a multiple of 2^64 and wraps to exactly 0, so a wrapped
        // key would find the zero row.
        EXPECT_FALSE(dao.SearchKey("BDVALOR", {Variant(std::numeric_limits<int64_t>::min())}));
        ASSERT_TRUE(dao.SearchKey("BDVALOR", {Variant(5)}));
        EXPECT_EQ(dao.FN("BDVALOR").AsCurrency(), 5_brl);
    }
    // The index on BDVALOR set by the last pass of the loop is still active here. For the key 1
    // the nearest row is 5, since the negative amount and the zero both sort before it.
    EXPECT_FALSE(dao.SearchNearest("BDVALOR", {huge})) << "no amount is at or past 1e15";
    ASSERT_TRUE(dao.SearchNearest("BDVALOR", {Variant(1)}));
    EXPECT_EQ(dao.FN("BDVALOR").AsCurrency(), 5_brl);
}

// ---- days as dates ------------------------------------------------------------------------------------

TEST(ValueRanges, DatesOutsideTheYears1To9999AreRefusedNamingTheDay) {
    // EndDay is the first value refused, while FirstDay itself is accepted. NaN compares false
    // with both limits, so only a check that the day lies inside the range can refuse it.
    const double outside[] = {TDateTime::EndDay,
                              TDateTime::FirstDay - 0.5,
                              1e10 + 44270,
                              -1e10,
                              1e308,
                              -1e308,
                              std::numeric_limits<double>::infinity(),
                              std::nan("")};
    for (double days : outside)
        EXPECT_THROW(TDateTime{days}, EConvertError) << days;
    try {
        // 15/03/2021 is day 44270, so the sum is 10000044270, and the message prints it in full
        // rather than in exponent form.
        TDateTime::EncodeDate(2021, 3, 15) + 1e10;
        FAIL();
    } catch (const EConvertError &e) {
        EXPECT_STREQ(e.what(), "Data fora do calendário (anos 1 a 9999): 10000044270 dias desde 30/12/1899");
    }
    EXPECT_THROW(Variant(1e10).AsDateTime(), EConvertError);
    // Day 3000000 falls after 31/12/9999, which is day 2958465, so integers meet the same limit as
    // reals.
    EXPECT_THROW(Variant(int64_t(3'000'000)).AsDateTime(), EConvertError);

    // The first and the last moment of the calendar.
    EXPECT_EQ(TDateTime(TDateTime::FirstDay), TDateTime::EncodeDate(1, 1, 1));
    // One second is 1/86400 of a day, which a double this large holds only approximately; the
    // formatting still has to show second 59.
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy hh:nn:ss", TDateTime(TDateTime::EndDay - 1.0 / 86400)), "31/12/9999 23:59:59");
    EXPECT_EQ(Variant(TDateTime::EncodeDate(9999, 12, 31) - 1).AsString(), "30/12/9999");
}

// ---- signs of numbers written as text -----------------------------------------------------------------

TEST(ValueRanges, ANumberTextTakesOneSignAtMost) {
    // A point or an exponent makes a text real only, even when its value is whole, as in "-2e3".
    // "1e400" exceeds the range of a double and is refused instead of becoming infinity.
    struct Row {
        const char *text;
        bool integer, real; // read as an integer, as a real
    } rows[] = {
        {"+5", true, true},      {"-5", true, true},    {"5", true, true},     {"+5.5", false, true},
        {"-2e3", false, true},   {"+-5", false, false}, {"-+5", false, false}, {"++5", false, false},
        {"--5", false, false},   {"+", false, false},   {"-", false, false},   {"+-5.5", false, false},
        {"+ 5", false, false},   {"", false, false},    {"inf", false, false}, {"nan", false, false},
        {"1e400", false, false},
    };
    for (const Row &r : rows) {
        int64_t i = 0;
        double d = 0;
        EXPECT_EQ(TextToInt64(r.text, i), r.integer) << "«" << r.text << "»";
        EXPECT_EQ(TextToDouble(r.text, d), r.real) << "«" << r.text << "»";
        // AsInt64 is included because text that is no integer gets a second reading as a real, and
        // that must fail too. An empty text raises here, unlike a null, which converts to zero.
        if (!r.real) { // nor does a variant read it as a number of any kind
            EXPECT_THROW(Variant(r.text).AsInt64(), EConvertError) << "«" << r.text << "»";
            EXPECT_THROW(Variant(r.text).AsFloat(), EConvertError) << "«" << r.text << "»";
            EXPECT_THROW(Variant(r.text).AsCurrency(), EConvertError) << "«" << r.text << "»";
        }
    }
    int64_t i = 0;
    // The minimum has a magnitude one greater than the maximum, so its digits are valid only
    // together with the minus sign; without it the same text is refused.
    ASSERT_TRUE(TextToInt64("-9223372036854775808", i));
    EXPECT_EQ(i, std::numeric_limits<int64_t>::min());
    EXPECT_FALSE(TextToInt64("9223372036854775808", i));
}

} // namespace
