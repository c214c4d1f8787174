// The rounding core and its payroll wrappers, on money and on reals, and Divide's zero rule.
#include "platform/Exceptions.h"
#include "platform/Rounding.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

using namespace folha;
using namespace folha::currency_literals;

namespace {
using test::Brl;
} // namespace

// Each row: value, decimals, then Arredonda (= ArredondaJOV) and Corta (= CortaJOV).
struct RoundRow {
    const char *value;
    int decimals;
    const char *arredonda;
    const char *corta;
};

const RoundRow kRows[] = {
    {"2.675", 2, "2.68", "2.67"},
    {"-2.675", 2, "-2.68", "-2.67"},
    {"2.679", 2, "2.68", "2.67"},
    {"-2.679", 2, "-2.68", "-2.67"},
    {"2.674", 2, "2.67", "2.67"},
    {"1.005", 2, "1.01", "1"},
    {"0.285", 2, "0.29", "0.28"},
    {"8.345", 2, "8.35", "8.34"},
    {"0.125", 2, "0.13", "0.12"},
    {"-0.125", 2, "-0.13", "-0.12"},
    {"0.5", 0, "1", "0"},
    {"-0.5", 0, "-1", "0"},
    {"1.4999", 0, "1", "1"},
    {"123456.785", 2, "123456.79", "123456.78"},
    {"100000.005", 2, "100000.01", "100000"},
    {"0.0049", 2, "0", "0"},
    {"0.0050", 2, "0.01", "0"},
    {"1.2345", 3, "1.235", "1.234"},
    {"1.2345", 4, "1.2345", "1.2345"},
    {"0", 2, "0", "0"},
};

TEST(Rounding, WrappersOnMoney) {
    for (const auto &r : kRows) {
        Currency v = Brl(r.value);
        EXPECT_EQ(Arredonda(v, r.decimals), Brl(r.arredonda)) << r.value << " " << r.decimals;
        EXPECT_EQ(ArredondaJOV(v, r.decimals), Brl(r.arredonda)) << r.value << " " << r.decimals;
        EXPECT_EQ(Corta(v, r.decimals), Brl(r.corta)) << r.value << " " << r.decimals;
        EXPECT_EQ(CortaJOV(v, r.decimals), Brl(r.corta)) << r.value << " " << r.decimals;
    }
}

TEST(Rounding, WrappersOnRealsRoundTheWrittenValue) {
    for (const auto &r : kRows) {
        double v = std::stod(r.value);
        EXPECT_EQ(Arredonda(v, r.decimals), std::stod(r.arredonda)) << r.value << " " << r.decimals;
        EXPECT_EQ(ArredondaJOV(v, r.decimals), std::stod(r.arredonda)) << r.value << " " << r.decimals;
        EXPECT_EQ(Corta(v, r.decimals), std::stod(r.corta)) << r.value << " " << r.decimals;
        EXPECT_EQ(CortaJOV(v, r.decimals), std::stod(r.corta)) << r.value << " " << r.decimals;
    }
}

TEST(Rounding, RealsNearAWholeCentAreNotPulledAcrossIt) {
    struct Row {
        double value;
        double arredonda, corta;
    } rows[] = {
        {0.999999999, 1.0, 0.99},                                 // cutting never yields more than the value
        {0.9999999999, 1.0, 0.99},   {1.0049999999999, 1.0, 1.0}, // below the tie: rounds down
        {-0.999999999, -1.0, -0.99}, {0.1 + 0.2, 0.3, 0.3},       // binary noise of a sum is not a digit of the value
        {1.0 / 3.0 * 3.0, 1.0, 1.0}, {2.5e-7, 0.0, 0.0},          {5e-300, 0.0, 0.0},
    };
    for (const auto &r : rows) {
        EXPECT_EQ(Arredonda(r.value, 2), r.arredonda) << r.value;
        EXPECT_EQ(Corta(r.value, 2), r.corta) << r.value;
    }
    EXPECT_EQ(Arredonda(1e300, 2), 1e300);
}

TEST(Rounding, OtherModes) {
    struct Row {
        const char *value;
        RoundingMode mode;
        const char *expected;
    } rows[] = {
        {"2.665", RoundingMode::HalfEven, "2.66"},   {"2.675", RoundingMode::HalfEven, "2.68"},
        {"-2.665", RoundingMode::HalfEven, "-2.66"}, {"2.661", RoundingMode::Ceiling, "2.67"},
        {"-2.661", RoundingMode::Ceiling, "-2.66"},  {"2.669", RoundingMode::Floor, "2.66"},
        {"-2.661", RoundingMode::Floor, "-2.67"},
    };
    for (const auto &r : rows) {
        EXPECT_EQ(RoundTo(Brl(r.value), 2, r.mode), Brl(r.expected)) << r.value;
        EXPECT_EQ(RoundTo(std::stod(r.value), 2, r.mode), std::stod(r.expected)) << r.value;
    }
}

TEST(Rounding, DivideGivesTheThirdArgumentForAZeroDenominator) {
    EXPECT_EQ(Divide(10.0, 0.0, 0.0), 0.0);
    EXPECT_EQ(Divide(10.0, 0.0, -1.0), -1.0);
    EXPECT_EQ(Divide(1.0, 4.0, 0.0), 0.25);
    EXPECT_EQ(Divide(10_brl, Currency(), Currency()), Currency());
    EXPECT_EQ(Divide(10_brl, Currency(), 7_brl), 7_brl);
    EXPECT_EQ(Divide(10_brl, 3_brl, Currency()), 3.3333_brl);
    EXPECT_EQ(Divide(-2_brl, 3_brl, Currency()), -0.6667_brl);
}

// a x b / c is formed exactly and rounded once, straight to the wanted decimals.
TEST(Rounding, MulDivRoundsOnceAtTheEnd) {
    struct Caso {
        const char *a, *b, *c;
        int decimals;
        RoundingMode mode;
        const char *esperado;
    } casos[] = {
        {"1.00", "6", "12", 2, RoundingMode::TowardZero, "0.50"}, // 0.5 exactly; a rounded step would lose it
        {"1000.01", "49.95", "100", 2, RoundingMode::HalfAwayFromZero, "499.50"}, // 499.504995
        {"0.05", "1", "2", 2, RoundingMode::HalfAwayFromZero, "0.03"},            // the tie goes away from zero
        {"-0.05", "1", "2", 2, RoundingMode::HalfAwayFromZero, "-0.03"},
        {"0.05", "1", "-2", 2, RoundingMode::HalfAwayFromZero, "-0.03"}, // a negative divisor
        {"0.05", "1", "2", 2, RoundingMode::TowardZero, "0.02"},
        {"10", "1", "3", 4, RoundingMode::HalfAwayFromZero, "3.3333"},
        {"123.45", "7", "0", 2, RoundingMode::HalfAwayFromZero, "0"}, // zero divisor gives 0
    };
    for (const auto &c : casos)
        EXPECT_EQ(MulDiv(*Currency::Parse(c.a), *Currency::Parse(c.b), *Currency::Parse(c.c), c.decimals, c.mode),
                  *Currency::Parse(c.esperado))
            << c.a << " x " << c.b << " / " << c.c;
    EXPECT_THROW(MulDiv(Currency::FromUnits(900000000000000), Currency::FromUnits(100), Currency::FromUnits(1), 2),
                 EConvertError);
}
