// Malformed formula texts must end in a folha exception, never in a crash, a hang or another exception
// type: the texts come from clerks and from other systems.
#include "test_formula_support.h"

#include <gtest/gtest.h>

#include <random>

namespace folha {
namespace {

using formula_test::TestParser;

// Runs a text and reports whether it ended normally or with a folha exception.
void RunSafely(TestParser &p, const std::string &text) {
    try {
        p.Source = text;
        p.Run(1, "202401", "01/01/2024", "31/01/2024", 6);
        (void)p.FFunctionList.Text();
    } catch (const folha::Exception &) {
        // expected for most inputs
    }
}

TEST(FormulaRobustness, MalformedTextsRaiseParserErrors) {
    const char *texts[] = {
        "(", ")", "((", "(()", "())", ",", "1,2", "f(", "f(,", "f(1,", "f(1,2", "f)", "iif(", "iif(1,2,3,4)",
        "iif()", "'", "'''", "'a''", "1 +", "+", "-", "*", "* 1", "1 **", "1 ^", "^ 2", "1 2", "a b",
        "1..2", "1.2.3", "1e", "1e+", "1e-x", ".", "..5", "and", "or 1", "1 and", "not", "not not", "div 2",
        "1 div", "mod", "<", "<>", "1 <", "= 1", "1 == 2", "1 <= >= 2", "true false", "f(1)(2)", "f 1",
        "\"abc\"", "@", "#", "$", "{", "[1]", "a.b", "a:=1", "a;b", "\x01", "\xff\xfe", "sal\xc3\xa1rio",
        "\xc3", "salmes +\r\n\r\n", "'\r\n", "iif(true, 1", "so(100,,", "so(100 200)",
    };
    std::vector<std::string> all(std::begin(texts), std::end(texts));
    all.push_back(std::string("1\0" "2", 3)); // a NUL inside the text
    TestParser p;
    for (const std::string &t : all) {
        try {
            p.Source = t;
            p.Run(1, "202401", "", "", 6);
            ADD_FAILURE() << "«" << t << "» should not evaluate";
        } catch (const EParserError &e) {
            EXPECT_FALSE(std::string(e.what()).empty());
        }
    }
}

TEST(FormulaRobustness, DeepNestingIsRefusedAndLongChainsEvaluate) {
    TestParser p;
    std::string deep = std::string(100000, '(') + "1" + std::string(100000, ')');
    try {
        p.Source = deep;
        p.Run(1, "", "", "", 6);
        ADD_FAILURE() << "a nesting of 100000 levels must be refused";
    } catch (const EParserError &e) {
        EXPECT_NE(std::string(e.Detail()).find("aninhada demais"), std::string::npos);
    }
    for (const std::string &t : {std::string(100000, '-') + "1", std::string(50000, '^'), [] {
             std::string s;
             for (int i = 0; i < 20000; ++i)
                 s += "not ";
             return s + "true";
         }()}) {
        p.Source = t;
        EXPECT_THROW(p.Run(1, "", "", "", 6), EParserError);
    }
    std::string chain = "1";
    for (int i = 1; i < 100000; ++i)
        chain += " + 1";
    p.Source = chain;
    p.Run(1, "", "", "", 6);
    EXPECT_EQ(p.FVResult.AsString(), "100000");
    // a short nesting, as real formulas have, is fine
    std::string ok = std::string(150, '(') + "2" + std::string(150, ')') + " * 3";
    p.Source = ok;
    p.Run(1, "", "", "", 6);
    EXPECT_EQ(p.FVResult.AsString(), "6");
}

// A small mutation loop over the corpus: deletions, insertions of characters that matter to the scanner,
// duplications and truncations. Each mutant must finish with a value or a folha exception.
TEST(FormulaRobustness, RandomMutationsOfTheCorpusNeverCrash) {
    const std::vector<std::string> seeds = {
        "so(100,200) * 2",
        "salmes / diasmes * diastrab + so(100,200) * 2",
        "iif(folhanormal and not ferias, salmes * 1.5, 0) ",
        "GetSiglaUF(GetCodUFPelaSigla('SP')) ",
        "GetDescCabelosCol(ConverteCamposComboBox('2', '3')) ",
        "GetDescricaoLonga('d''Ávila\r\nlinha')",
        "dia('31/12/2024') + mes(admissao) * ano(admissao) mod 7 div 2",
        "150 + -20.5 ^ 2 <> 3e2 or 'a' < 'b' xor true",
        "StrToInt('42') + correcaoaliqpensaon(800, 27.5) - GetTipoDescontoFalta('')",
        "src(0.100, 1+2 , 'x', , )",
    };
    const std::string alphabet = "()',+-*/^<>= .0123456789eEabcsoiIfFnNtTdDmM_\r\n\t\"@\xc3\xa1\x01";
    std::mt19937 rng(20240131);
    TestParser p;
    for (int round = 0; round < 20000; ++round) {
        std::string t = seeds[rng() % seeds.size()];
        int edits = 1 + static_cast<int>(rng() % 4);
        for (int e = 0; e < edits; ++e) {
            size_t at = t.empty() ? 0 : rng() % (t.size() + 1);
            switch (rng() % 5) {
            case 0:
                if (!t.empty() && at < t.size())
                    t.erase(at, 1 + rng() % 3);
                break;
            case 1: t.insert(at, 1, alphabet[rng() % alphabet.size()]); break;
            case 2:
                if (!t.empty()) {
                    size_t from = rng() % t.size();
                    t.insert(at, t.substr(from, 1 + rng() % 6));
                }
                break;
            case 3: t.resize(at); break;
            default:
                if (!t.empty() && at < t.size())
                    t[at] = alphabet[rng() % alphabet.size()];
            }
        }
        SCOPED_TRACE("mutant «" + t + "»");
        RunSafely(p, t);
    }
}

} // namespace
} // namespace folha
