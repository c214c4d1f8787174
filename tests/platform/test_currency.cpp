// Money: exact text in and out, one rounding half away from zero, overflow named with its operands.
#include "platform/Currency.h"
#include "platform/Exceptions.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

using namespace folha;
using namespace folha::currency_literals;

namespace {
using test::Brl;
} // namespace

// Pins down Currency as an int64 count of ten-thousandths, from decimal text to raw value, through
// arithmetic and back to text. Most tests run a table of rows whose amounts are written as text,
// so that no binary fraction enters the expected values. A result finer than four decimals is
// rounded once, with ties going away from zero. Parse reports bad text with an empty result, while
// arithmetic and FromDouble raise EConvertError.
TEST(Currency, ParseAndPrintExactly) {
    struct Row {
        const char *text;
        // Counts ten-thousandths of a unit: "-1234.5" is held as -12345000.
        int64_t raw;
        // Affects printing only: 1.005 keeps its raw 10050 even when two decimals show it as 1.01.
        int decimals;
        const char *printed;
    } rows[] = {
        {"0", 0, 4, "0.0000"},
        {"10", 100000, 2, "10.00"},
        {"-1234.5", -12345000, 2, "-1234.50"},
        {"0.0001", 1, 4, "0.0001"},
        {"+7", 70000, 0, "7"},
        {" 12.5 ", 125000, 1, "12.5"},
        {".5", 5000, 2, "0.50"},
        {"1.005", 10050, 2, "1.01"},     // printing rounds half away from zero
        {"-1.005", -10050, 2, "-1.01"},
        {"-0.004", -40, 2, "0.00"},      // no negative zero
        {"2.5", 25000, 0, "3"},
        {"-2.5", -25000, 0, "-3"},
        {"922337203685477.5807", std::numeric_limits<int64_t>::max(), 4, "922337203685477.5807"},
        {"-922337203685477.5808", std::numeric_limits<int64_t>::min(), 4, "-922337203685477.5808"},
    };
    for (const auto &r : rows) {
        auto c = Currency::Parse(r.text);
        // Stops the test here on a refused text, since the lines below dereference c.
        ASSERT_TRUE(c.has_value()) << r.text;
        EXPECT_EQ(c->Raw(), r.raw) << r.text;
        EXPECT_EQ(c->ToString(r.decimals), r.printed) << r.text;
    }
}

TEST(Currency, MalformedTextIsRefused) {
    // A fifth decimal is refused, not rounded, so 1.23456 fails. The int64 range reaches one raw
    // unit further below zero than above it, so 922337203685477.5808 is refused although the same
    // digits with a minus sign are accepted.
    for (const char *text : {"", "-", "abc", "1,5", "1.23456", "1e5", "12a", "1 2", "--1",
                             // past the int64 range: must not wrap into a negative amount
                             "999999999999999", "922337203685477.5808", "-922337203685477.5809",
                             "1234567890123456"})
        EXPECT_FALSE(Currency::Parse(text).has_value()) << text;
}

TEST(Currency, LiteralIsExact) {
    EXPECT_EQ(12.34_brl, Brl("12.34"));
    EXPECT_EQ(0.0001_brl, Currency::FromRaw(1));
    EXPECT_EQ(1518_brl, Currency::FromUnits(1518));
}

TEST(Currency, AddSubtractExact) {
    EXPECT_EQ(0.1_brl + 0.2_brl, 0.3_brl);
    EXPECT_EQ(0.1_brl - 0.3_brl, -0.2_brl);
    Currency total;
    // Adds one raw unit a thousand times and must end on raw 1000 exactly, with no drift.
    for (int i = 0; i < 1000; ++i)
        total += 0.0001_brl;
    EXPECT_EQ(total, 0.1_brl);
}

TEST(Currency, MultiplyRoundsOnceHalfAwayFromZero) {
    struct Row {
        const char *a, *b, *expected;
    } rows[] = {
        {"0.0001", "0.5", "0.0001"},     // 0.00005: the tie goes up
        {"-0.0001", "0.5", "-0.0001"},   // and away from zero when negative
        {"0.0001", "-0.5", "-0.0001"},
        {"0.0001", "0.4999", "0"},
        {"1.2345", "1.0001", "1.2346"},  // 1.23462345
        {"-1.2345", "1.0001", "-1.2346"},
        {"3", "0.3333", "0.9999"},
        {"1518.00", "0.075", "113.85"},
        {"-2.5", "-2.5", "6.25"},
    };
    for (const auto &r : rows)
        EXPECT_EQ(Brl(r.a) * Brl(r.b), Brl(r.expected)) << r.a << " * " << r.b;
    EXPECT_EQ(1.5_brl * int64_t(3), 4.5_brl);
    // An integer factor multiplies the raw value directly, -1 * -7 = 7, so nothing is left to
    // round.
    EXPECT_EQ(-0.0001_brl * int64_t(-7), 0.0007_brl);
}

TEST(Currency, DivideRoundsOnceHalfAwayFromZero) {
    struct Row {
        const char *a, *b, *expected;
    } rows[] = {
        {"1", "3", "0.3333"},   {"2", "3", "0.6667"},       {"-2", "3", "-0.6667"},
        {"2", "-3", "-0.6667"}, {"-2", "-3", "0.6667"},     {"0.0001", "2", "0.0001"},
        {"-0.0001", "2", "-0.0001"}, {"1518", "220", "6.9"}, {"100", "0.0003", "333333.3333"},
    };
    for (const auto &r : rows)
        EXPECT_EQ(Brl(r.a) / Brl(r.b), Brl(r.expected)) << r.a << " / " << r.b;
    EXPECT_EQ(1_brl / int64_t(8), 0.125_brl);
    // Raw 5 divided by 10 is 0.5, the same tie as above but reached through the integer divisor.
    EXPECT_EQ(0.0005_brl / int64_t(10), 0.0001_brl);
    EXPECT_EQ(-0.0005_brl / int64_t(10), -0.0001_brl);
    // A zero divisor raises the same exception type as an overflow, for an amount and for an
    // integer alike.
    EXPECT_THROW(1_brl / Currency(), EConvertError);
    EXPECT_THROW(1_brl / int64_t(0), EConvertError);
}

TEST(Currency, OverflowNamesBothOperands) {
    struct Row {
        // Held as a callable so that the exception is raised inside the try block and not while
        // the table is being built.
        std::function<Currency()> op;
        // Texts expected in the message: amounts appear with four decimals, integer and real
        // factors as plain numbers such as 100 and 1000.5.
        const char *first, *second;
    } rows[] = {
        {[] { return Currency::FromUnits(900000000000000) + Currency::FromUnits(900000000000000); },
         "900000000000000.0000", "900000000000000.0000"},
        {[] { return Currency::FromUnits(-900000000000000) - Currency::FromUnits(900000000000000); },
         "-900000000000000.0000", "900000000000000.0000"},
        {[] { return Currency::FromUnits(1000000000) * Currency::FromUnits(1000000000); }, "1000000000.0000",
         "1000000000.0000"},
        {[] { return Currency::FromUnits(900000000000000) / 0.5_brl; }, "900000000000000.0000", "0.5000"},
        {[] { return Currency::FromUnits(100000000000000) * int64_t(100); }, "100000000000000.0000", "100"},
        {[] { return Currency::FromUnits(100000000000000).MulReal(1000.5); }, "100000000000000.0000", "1000.5"},
    };
    for (const auto &r : rows) {
        try {
            r.op();
            // Reached only when nothing was thrown; it records the failure and lets the remaining
            // rows run.
            ADD_FAILURE() << "no overflow for " << r.first << ", " << r.second;
        } catch (const EConvertError &e) {
            std::string msg = e.what();
            EXPECT_NE(msg.find(r.first), std::string::npos) << msg;
            EXPECT_NE(msg.find(r.second), std::string::npos) << msg;
        }
    }
    // A large integer factor with a small amount is no overflow.
    EXPECT_EQ(Currency::FromRaw(1) * int64_t(1000000000000000), Currency::FromUnits(100000000000));
    // Raw 50000 over 10^18 is far below half a raw unit and gives zero. The divisor must not be
    // scaled to ten-thousandths in int64 first, as 10^22 does not fit there.
    EXPECT_EQ(Currency::FromUnits(5) / int64_t(1000000000000000000), Currency());
}

// A tie such as 1.00005 has no exact binary form, so the rounding follows the decimal text of the
// double. The same rule turns 0.1 + 0.2, slightly above 0.3 in binary, into exactly 0.3.
TEST(Currency, FromDoubleRoundsTheDecimalText) {
    struct Row {
        double value;
        const char *expected;
    } rows[] = {
        {1.00005, "1.0001"},  {-1.00005, "-1.0001"}, {2.675, "2.675"}, {0.1 + 0.2, "0.3"},
        {1.00004999, "1"},    {5e-5, "0.0001"},      {1e-5, "0"},       {-5e-5, "-0.0001"},
        {123456789.12345, "123456789.1235"},         {0, "0"},
    };
    for (const auto &r : rows)
        EXPECT_EQ(Currency::FromDouble(r.value), Brl(r.expected)) << r.value;
    // NaN and infinity have no amount, and 1e15 units would need raw 1e19, above the int64 maximum
    // of about 9.22e18.
    for (double bad : {std::nan(""), double(INFINITY), 1e15, -1e15})
        EXPECT_THROW(Currency::FromDouble(bad), EConvertError) << bad;
    EXPECT_DOUBLE_EQ((-1234.5678_brl).ToDouble(), -1234.5678);
}

TEST(Currency, MulRealKeepsFewDecimalFactorsExact) {
    // The blank before the dot is required: without it the compiler reads 1000_brl.MulReal as one
    // malformed number.
    EXPECT_EQ(1000_brl .MulReal(0.075), 75_brl);
    EXPECT_EQ(1234.56_brl .MulReal(0.11), 135.8016_brl);
    EXPECT_EQ(100_brl .MulReal(1.0 / 3.0), 33.3333_brl);
    // The parentheses make the factor apply to the negative amount; without them the minus would
    // negate the result of MulReal.
    EXPECT_EQ((-0.0001_brl).MulReal(0.5), -0.0001_brl);
}

TEST(Currency, Ordering) {
    EXPECT_LT(-0.0001_brl, Currency());
    EXPECT_GT(1.0001_brl, 1_brl);
    EXPECT_TRUE(Currency().IsZero());
    EXPECT_EQ(-(2.5_brl), Brl("-2.5"));
}
