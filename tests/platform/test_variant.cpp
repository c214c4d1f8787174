// Values of columns and formulas and their conversions.
#include "platform/Exceptions.h"
#include "platform/Variant.h"

#include <gtest/gtest.h>

#include <functional>

using namespace folha;
using namespace folha::currency_literals;

TEST(Variant, TypesAndNull) {
    EXPECT_TRUE(Variant().IsNull());
    EXPECT_TRUE(Variant(nullptr).IsNull());
    EXPECT_EQ(Variant(5).Type(), VarType::Integer);
    EXPECT_EQ(Variant(1.5).Type(), VarType::Real);
    EXPECT_EQ(Variant(1.5_brl).Type(), VarType::Money);
    EXPECT_EQ(Variant("x").Type(), VarType::Text);
    EXPECT_EQ(Variant(TDateTime(1)).Type(), VarType::Date);
    // The answer depends on the type held, not on the content: the text "1" would convert to a
    // number but is not numeric.
    EXPECT_TRUE(Variant(1.5_brl).IsNumeric());
    EXPECT_FALSE(Variant("1").IsNumeric());
    // A null converts to the empty value of each type.
    Variant n;
    EXPECT_FALSE(n.AsBoolean());
    EXPECT_EQ(n.AsInteger(), 0);
    EXPECT_EQ(n.AsFloat(), 0.0);
    EXPECT_EQ(n.AsCurrency(), Currency());
    EXPECT_EQ(n.AsString(), "");
    EXPECT_TRUE(n.AsDateTime().IsNull());
    EXPECT_EQ(Variant(), Variant());
    // Equality looks at the type as well as the value, so a zero differs from a null even though
    // the null converts to 0.
    EXPECT_FALSE(Variant(0) == Variant());
    EXPECT_FALSE(Variant(1) == Variant(1.0)); // same value, different type
}

// Reals and amounts drop trailing zeros and use a point whatever their type: 170.5000 prints as
// "170.5" and 3.0 as "3". A date without a time prints the day alone.
TEST(Variant, ToString) {
    struct Row {
        Variant v;
        const char *expected;
    } rows[] = {
        {Variant(true), "True"},          {Variant(false), "False"},
        {Variant(-42), "-42"},            {Variant(1.5), "1.5"},
        {Variant(3.0), "3"},              {Variant(170.5_brl), "170.5"},
        {Variant(12_brl), "12"},          {Variant(-0.0001_brl), "-0.0001"},
        {Variant("texto"), "texto"},      {Variant(TDateTime::EncodeDate(2025, 1, 31)), "31/01/2025"},
    };
    for (const auto &r : rows)
        EXPECT_EQ(r.v.AsString(), r.expected);
}

TEST(Variant, NumericConversions) {
    EXPECT_EQ(Variant(" 12 ").AsInteger(), 12);
    EXPECT_EQ(Variant("+7").AsInt64(), 7);
    EXPECT_EQ(Variant("1.5").AsInteger(), 2);   // through the real, rounded to even
    // Ties go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4, for reals and amounts alike.
    // This is not the half-away-from-zero rule of Arredonda.
    EXPECT_EQ(Variant(2.5).AsInteger(), 2);
    EXPECT_EQ(Variant(3.5).AsInteger(), 4);
    EXPECT_EQ(Variant(2.5_brl).AsInteger(), 2);
    EXPECT_EQ(Variant(true).AsInteger(), -1);   // True is -1 as an integer
    // A date gives its day number with the time cut off; rounding 45688.75 would move it to the
    // next day.
    EXPECT_EQ(Variant(TDateTime(45688.75)).AsInteger(), 45688);
    EXPECT_EQ(Variant("2.675").AsFloat(), 2.675);
    EXPECT_EQ(Variant(7).AsCurrency(), 7_brl);
    EXPECT_EQ(Variant("12.3456").AsCurrency(), 12.3456_brl);
    // The value is 10000.5 ten-thousandths and becomes 10001, so a tie in an amount goes up here,
    // where ties to even would give 1.0000.
    EXPECT_EQ(Variant("1.00005").AsCurrency(), 1.0001_brl); // past four decimals: through the real
    EXPECT_EQ(Variant(1.00005).AsCurrency(), 1.0001_brl);
    EXPECT_EQ(Variant(1.5_brl).AsFloat(), 1.5);
    EXPECT_EQ(Variant(int64_t(1) << 40).AsInt64(), int64_t(1) << 40);
}

// Text is matched against the two words without regard to case or outer blanks, and otherwise read
// as a number, where anything but zero is true. The amount 0.0001 must count as true, so it cannot
// pass through an integer first.
TEST(Variant, BooleanConversions) {
    struct Row {
        Variant v;
        bool expected;
    } rows[] = {
        {Variant("TRUE"), true},   {Variant("FALSE"), false}, {Variant(" true "), true},
        {Variant("0"), false},     {Variant("2"), true},      {Variant(0.0), false},
        {Variant(0.0001_brl), true}, {Variant(int64_t(0)), false},
    };
    for (const auto &r : rows)
        EXPECT_EQ(r.v.AsBoolean(), r.expected) << r.v.AsString();
}

TEST(Variant, DateConversions) {
    EXPECT_EQ(Variant("31/01/2025").AsDateTime(), TDateTime::EncodeDate(2025, 1, 31));
    EXPECT_EQ(Variant("2025-01-31").AsDateTime(), TDateTime::EncodeDate(2025, 1, 31));
    // A number is taken as a day count, and 45688 is the same 31/01/2025 as in the texts above.
    EXPECT_EQ(Variant(45688).AsDateTime(), TDateTime(45688));
}

// The target named is the step that failed: "abc" read by AsInteger reports Int64, because text
// goes through the 64-bit reading first, while 2^40 passes that step and fails only on narrowing
// to Integer. A decimal comma is refused, and 31/02 is not rolled over into March.
TEST(Variant, FailingConversionNamesBothTypes) {
    struct Row {
        std::function<void()> convert;
        const char *message;
    } rows[] = {
        {[] { Variant("abc").AsInteger(); }, "Could not convert variant of type (String) into type (Int64)"},
        {[] { Variant("abc").AsFloat(); }, "Could not convert variant of type (String) into type (Double)"},
        {[] { Variant("1,5").AsCurrency(); }, "Could not convert variant of type (String) into type (Currency)"},
        {[] { Variant("talvez").AsBoolean(); }, "Could not convert variant of type (String) into type (Boolean)"},
        {[] { Variant("31/02/2025").AsDateTime(); }, "Could not convert variant of type (String) into type (Date)"},
        {[] { Variant(int64_t(1) << 40).AsInteger(); },
         "Could not convert variant of type (Int64) into type (Integer)"},
        {[] { Variant(1e30).AsInt64(); }, "Could not convert variant of type (Double) into type (Int64)"},
    };
    for (const auto &r : rows) {
        try {
            // The conversions are held as functions so that they run here, inside the try, and not
            // while the table is being built.
            r.convert();
            ADD_FAILURE() << "no exception: " << r.message;
        } catch (const EConvertError &e) {
            EXPECT_EQ(std::string(e.what()), r.message);
        }
    }
}
