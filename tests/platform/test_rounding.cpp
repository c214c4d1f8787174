// The rounding core and its payroll wrappers, on money and on reals, and Divide's zero rule.
#include "platform/Exceptions.h"
#include "platform/Rounding.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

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

// The one integer division with rounding: a sum of products divided once, by every mode, to a
// multiple of a unit, with a divisor of either sign.
TEST(Rounding, ProductSumDividesOnceByItsMode) {
    using M = RoundingMode;
    struct Caso {
        int64_t a, b, c, d; // a x b + c x d
        int64_t den, unit;
        M mode;
        int64_t esperado;
    } casos[] = {
        {7, 1, 0, 0, 2, 1, M::HalfAwayFromZero, 4},
        {-7, 1, 0, 0, 2, 1, M::HalfAwayFromZero, -4},
        {7, 1, 0, 0, -2, 1, M::HalfAwayFromZero, -4},
        {-7, 1, 0, 0, -2, 1, M::HalfAwayFromZero, 4},
        {5, 1, 0, 0, 2, 1, M::HalfEven, 2},
        {7, 1, 0, 0, 2, 1, M::HalfEven, 4},
        {-5, 1, 0, 0, 2, 1, M::HalfEven, -2},
        {7, 1, 0, 0, 2, 1, M::TowardZero, 3},
        {-7, 1, 0, 0, 2, 1, M::TowardZero, -3},
        {-7, 1, 0, 0, 2, 1, M::Floor, -4},
        {7, 1, 0, 0, 2, 1, M::Floor, 3},
        {7, 1, 0, 0, 2, 1, M::Ceiling, 4},
        {-7, 1, 0, 0, 2, 1, M::Ceiling, -3},
        {6, 1, 0, 0, 2, 1, M::Ceiling, 3},                    // exact: no mode moves it
        {12345, 1, 0, 0, 1, 100, M::HalfAwayFromZero, 12300}, // to a multiple of the unit
        {12350, 1, 0, 0, 1, 100, M::HalfAwayFromZero, 12400},
        {-12350, 1, 0, 0, 1, 100, M::TowardZero, -12300},
        // 620.99 x 7.5% + 1.23 x 9% = 46.68495: summed exactly, then to the cent
        {6209900, 75000, 12300, 90000, 1000000, 100, M::HalfAwayFromZero, 466800},
        // products past 64 bits are exact: (2^62 x 4 - 2^62 x 4 + 3) / 2
        {int64_t(1) << 62, 4, -(int64_t(1) << 62), 4, 2, 1, M::HalfAwayFromZero, 0},
        {int64_t(1) << 62, 4, 0, 0, 8, 1, M::TowardZero, int64_t(1) << 61},
    };
    for (const auto &c : casos) {
        ProductSum s(c.a, c.b);
        s.Add(c.c, c.d);
        EXPECT_EQ(s.Divide(
                      c.den, c.mode, [] { return std::string(); }, c.unit),
                  c.esperado)
            << c.a << " x " << c.b << " + " << c.c << " x " << c.d << " / " << c.den << " unit " << c.unit;
    }
}

// Every money operation that leaves the range raises, naming the operation and its operands; none wraps.
TEST(Rounding, OverflowRaisesNamingTheOperands) {
    const Currency max = Currency::FromRaw(std::numeric_limits<int64_t>::max());
    const Currency grande = Currency::FromUnits(900000000000000);
    struct Caso {
        std::function<Currency()> conta;
        const char *texto;
    } casos[] = {
        {[&] { return grande * Currency::FromUnits(11); },
         "Estouro de valor monetário em multiplicação (900000000000000.0000, 11.0000)"},
        {[&] { return grande * int64_t(11); },
         "Estouro de valor monetário em multiplicação (900000000000000.0000, 11)"},
        {[&] { return grande / 0.5_brl; }, "Estouro de valor monetário em divisão (900000000000000.0000, 0.5000)"},
        {[&] { return -max - 2_brl; }, "Estouro de valor monetário em subtração (-922337203685477.5807, 2.0000)"},
        {[&] { return grande + grande; },
         "Estouro de valor monetário em soma (900000000000000.0000, 900000000000000.0000)"},
        {[&] { return grande.MulReal(2.5); },
         "Estouro de valor monetário em multiplicação (900000000000000.0000, 2.5)"},
        {[&] { return MulDiv(grande, 3_brl, 2_brl, 2); },
         "Estouro de valor monetário em proporção (900000000000000.0000 × 3.0000 ÷ 2.0000)"},
        {[&] { return RoundTo(max, 2, RoundingMode::Ceiling); },
         "Estouro de valor monetário em arredondamento (922337203685477.5807)"},
    };
    for (const auto &c : casos) {
        try {
            c.conta();
            ADD_FAILURE() << c.texto;
        } catch (const EConvertError &e) {
            EXPECT_EQ(std::string(e.what()), c.texto);
        }
    }
    // At the very edge of the range the operations are still exact.
    EXPECT_EQ(max - max, Currency());
    EXPECT_EQ(RoundTo(max, 2, RoundingMode::TowardZero),
              Currency::FromRaw(std::numeric_limits<int64_t>::max() / 100 * 100));
    EXPECT_EQ(-max / int64_t(1), -max);
}
