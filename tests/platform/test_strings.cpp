// Text helpers: the SQL quoting routine, case rules, replacing, splitting, padding.
#include "platform/StringUtils.h"

#include <gtest/gtest.h>

using namespace folha;

// Each quote inside the text is doubled and one more pair wraps the result, so two quotes come out
// as six: four from the doubling and two around them. An empty text still gives the pair.
TEST(Strings, QuotedStrDoublesEmbeddedQuotes) {
    struct Row {
        const char *in, *out;
    } rows[] = {
        {"O'Brien", "'O''Brien'"},
        {"", "''"},
        {"'", "''''"},
        {"''", "''''''"},
        {"x' or '1'='1", "'x'' or ''1''=''1'"},
        {"São João", "'São João'"},
    };
    for (const auto &r : rows)
        EXPECT_EQ(QuotedStr(r.in), r.out) << r.in;
}

TEST(Strings, CaseRulesAreAscii) {
    EXPECT_EQ(UpperCase("bdcodemp = 1"), "BDCODEMP = 1");
    EXPECT_EQ(LowerCase("BDCODEMP"), "bdcodemp");
    // Only the final o changes; the accented letters take two bytes each in UTF-8, and touching
    // those bytes would corrupt them.
    EXPECT_EQ(UpperCase("ção"), "çãO"); // bytes outside ASCII are left as they are
    EXPECT_TRUE(SameText("BaseINSSCalc", "baseinsscalc"));
    EXPECT_FALSE(SameText("base", "bases"));
    EXPECT_TRUE(StartsText("9.010", "9.010.1.0"));
    // An empty prefix starts any text, while a prefix longer than the text never matches.
    EXPECT_TRUE(StartsText("", "x"));
    EXPECT_FALSE(StartsText("9.010.1", "9.010"));
}

TEST(Strings, Trim) {
    EXPECT_EQ(Trim("  a b \t\r\n"), "a b");
    EXPECT_EQ(Trim("   "), "");
    EXPECT_EQ(Trim(""), "");
}

// Matches are taken left to right without overlap: in "aaa" the first two letters become b and the
// single a left over stays, giving "ba". An empty search text returns the input unchanged.
TEST(Strings, StringReplace) {
    struct Row {
        const char *s, *from, *to;
        bool ignore_case;
        const char *expected;
    } rows[] = {
        {"BDCODEMP = 1 and BDCODEMP = 2", "BDCODEMP", "X.BDCODEMP", false, "X.BDCODEMP = 1 and X.BDCODEMP = 2"},
        {"bdcodemp = 1", "BDCODEMP", "X.BDCODEMP", false, "bdcodemp = 1"},
        {"bdcodemp = 1", "BDCODEMP", "X.BDCODEMP", true, "X.BDCODEMP = 1"},
        {"aaa", "aa", "b", false, "ba"},
        {"abc", "", "x", false, "abc"},
        {"insert <GetChave>;", "<GetChave>", "42", false, "insert 42;"},
        // Adjacent marks, a mark at the very end, and a replacement holding the mark (not scanned again).
        {"*REF*REF", "*REF", "01/2026", false, "01/202601/2026"},
        {"Líquido *REF", "*REF", "*REF *REF", false, "Líquido *REF *REF"},
        {"Líquido *ref", "*REF", "x", true, "Líquido x"},
    };
    for (const auto &r : rows)
        EXPECT_EQ(StringReplace(r.s, r.from, r.to, r.ignore_case), r.expected) << r.s;
}

// The number of fields is the number of separators plus one, so even an empty text yields one
// empty field.
TEST(Strings, SplitKeepsEmptyFields) {
    EXPECT_EQ(SplitString("a;;b", ';'), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(SplitString("a;", ';'), (std::vector<std::string>{"a", ""}));
    EXPECT_EQ(SplitString("", ';'), (std::vector<std::string>{""}));
}

// The width counts digits and leaves the sign out, so -5 at width 3 takes four characters; a
// longer number is not cut.
TEST(Strings, StrZero) {
    struct Row {
        long long n;
        int width;
        const char *expected;
    } rows[] = {{5, 3, "005"}, {-5, 3, "-005"}, {12345, 3, "12345"}, {0, 2, "00"}, {7, 0, "7"}};
    for (const auto &r : rows)
        EXPECT_EQ(StrZero(r.n, r.width), r.expected) << r.n;
}
