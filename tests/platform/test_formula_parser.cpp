// The formula language: the corpus of formula texts the system and its data rely on, precedence,
// laziness, name resolution, errors and the compile cache.
#include "test_formula_support.h"

#include "platform/StringUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

namespace folha {
namespace {

using formula_test::RunFormula;
using formula_test::TestParser;

// One row of a table: a formula, the text of its result and its type. The parameterised test below
// runs it for three tables (Corpus, Operators, MoneyPowers), so a new rule of the language usually
// needs just a new row.
struct Case {
    const char *text;
    const char *expected; // the result as text (Variant::AsString)
    // Checked apart from the text because equal texts can hide different types: «10 - 4 - 3» gives
    // the integer 3, while «100 / 10 / 5» gives 2 as Money, since dividing two integers yields an
    // amount even when it comes out even.
    VarType type;
};

// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the namespace
// of Case. Without it a failing row would be shown as the raw bytes of the struct, mostly
// pointers.
void PrintTo(const Case &c, std::ostream *os) { *os << "«" << c.text << "»"; }

// Holds no state of its own; it exists to give TEST_P a name that the INSTANTIATE_TEST_SUITE_P
// tables can attach to.
class FormulaCorpus : public ::testing::TestWithParam<Case> {};

// Rows are evaluated exactly as written, so they also fix the order of rounding. In «1 / 3 * 3»
// the quotient becomes 0.3333 and the product 0.9999, while «3 * 1 / 3» multiplies first and gives
// 1. Power groups from the right and binds tighter than the sign: «2 ^ 3 ^ 2» is 2 ^ 9 = 512 and
// «-2 ^ 2» is -4.
TEST_P(FormulaCorpus, EvaluatesToTheExpectedValue) {
    const Case &c = GetParam();
    // A parser per row keeps hooks, recorded names and counters of one row out of the next. The
    // compile cache is not part of the parser and stays shared.
    TestParser p;
    Variant v = RunFormula(p, c.text);
    // EXPECT rather than ASSERT, so that a row with a wrong text still has its type checked and
    // both differences appear in one run.
    EXPECT_EQ(v.AsString(), c.expected) << "formula «" << c.text << "»";
    EXPECT_EQ(v.Type(), c.type) << "formula «" << c.text << "» gave " << Variant::TypeName(v.Type());
}

// Formula texts the payroll and its imports use (after the web-HR mapper replaced its placeholders) and the calls
// its edge cases imply. The import functions echo their call, so the expected text shows the arguments.
INSTANTIATE_TEST_SUITE_P(
    Corpus, FormulaCorpus,
    ::testing::Values(
        Case{"so(100,200) * 2", "300", VarType::Money},                      // C1
        Case{"so(900,200) * 2 ", "150", VarType::Money},                     // C1, rewritten mirror
        Case{"150", "150", VarType::Integer},                                // C2
        Case{"150 + 20.5", "170.5", VarType::Money},                         // C2
        Case{"10 + 5.5", "15.5", VarType::Money},                            // C3
        Case{"150.25", "150.25", VarType::Money},                            // C4
        Case{"100 + 50", "150", VarType::Integer},                           // C5
        Case{"30", "30", VarType::Integer},                                  // C6
        Case{"1.30", "1.3", VarType::Money},                                 // C7
        Case{"0", "0", VarType::Integer},                                    // C8
        Case{"257", "257", VarType::Integer},                                // C8
        Case{"False", "False", VarType::Boolean},                            // C9
        Case{"3 - 1", "2", VarType::Integer},                                // C10
        Case{"03 - 1", "2", VarType::Integer},                               // C10
        Case{" - 1", "-1", VarType::Integer},                                // C10, empty field
        Case{"'SP'", "SP", VarType::Text},                                   // C11
        Case{"''", "", VarType::Text},                                       // empty text
        Case{"GetSiglaUF(GetCodUFPelaSigla('SP')) ", "SP", VarType::Text},   // C12
        Case{"GetCodDepEquivZubra('1', '77', '12', '99', '3')", "GetCodDepEquivZubra('1','77','12','99','3')",
             VarType::Text},                                                 // C13
        Case{"GetChaveCAT('1', '5')", "GetChaveCAT('1','5')", VarType::Text}, // C14, 2 of 3 arguments
        Case{"GetTestemunhaCAT('1', '5', '9')", "GetTestemunhaCAT('1','5','9')", VarType::Text}, // C15
        Case{"GetCodMotivoAumento('PROMOCAO')", "GetCodMotivoAumento('PROMOCAO')", VarType::Text}, // C16
        Case{"GetNomMed('12', 'abc-1')", "GetNomMed('12','abc-1')", VarType::Text},               // C17
        Case{"GetIniPerAquis('1', '12', '01/02/2024', '15/02/2024')",
             "GetIniPerAquis('1','12','01/02/2024','15/02/2024')", VarType::Text},                  // C19
        Case{"GetDataVazia('') ", "GetDataVazia('')", VarType::Text},                              // C21
        Case{"GetCodFuncao('1', '10') ", "GetCodFuncao('1','10')", VarType::Text},                // C22
        Case{"GetCodAso ('1','2','3') ", "GetCodAso('1','2','3')", VarType::Text},                // blank before "("
        Case{"GetDescCabelosCol(ConverteCamposComboBox('2', '3')) ",
             "GetDescCabelosCol('ConverteCamposComboBox(''2'',''3'')')", VarType::Text},            // C23
        Case{"ConverteCamposComboBox(2, '3') ", "ConverteCamposComboBox(2,'3')", VarType::Text}, // C23
        Case{"GetFimPrazo('01/02/2024', '30', '') ", "GetFimPrazo('01/02/2024','30','')", VarType::Text}, // C24
        Case{"GetColCartaoPonto('1','12','01/02/2024','x') ", "GetColCartaoPonto('1','12','01/02/2024','x')",
             VarType::Text},                                                                         // C25
        Case{"GetConverteDatasAlternadas('a1','a2') ", "GetConverteDatasAlternadas('a1','a2')", VarType::Text}, // C26
        Case{"GetDescricaoLonga('d''Ávila')", "GetDescricaoLonga('d''Ávila')", VarType::Text},    // C28
        Case{"GetDescricaoLonga('linha 1\r\nlinha 2')", "GetDescricaoLonga('linha 1\r\nlinha 2')", VarType::Text},
        Case{"FOLHANORMAL", "True", VarType::Boolean},
        Case{"folhanormal", "True", VarType::Boolean},
        Case{"competenciaadmissao", "202103", VarType::Integer},
        Case{"dia('31/12/2024')", "31", VarType::Integer},
        Case{"mes('31/12/2024')", "12", VarType::Integer},
        Case{"ano('31/12/2024')", "2024", VarType::Integer},
        Case{"dia(admissao)", "15", VarType::Integer},
        Case{"correcaoaliqpensaon(800, 27.5)", "22000", VarType::Money},
        Case{"diasestabilidadeRedSusp(50, false)", "diasestabilidadeRedSusp(50,FALSE)", VarType::Text},
        Case{"soclass('0.100', '0.110')", "soclass('0.100','0.110')", VarType::Text},
        Case{"percsindape(' abc ')", "percsindape(' abc ')", VarType::Text},
        Case{"mediaferiasproporc(2, 1)", "mediaferiasproporc(2,1)", VarType::Text},
        Case{"GetDescFuncao('10', '5')", "GetDescFuncao('10','5')", VarType::Text},
        Case{"GetCodPlanoFuncao('07')", "GetCodPlanoFuncao('07')", VarType::Text},
        Case{"getcodcidibge('3550308')", "getcodcidibge('3550308')", VarType::Text},
        Case{"GetRefAtual", "GetRefAtual", VarType::Text},
        Case{"GetTipoDescontoFalta('')", "1", VarType::Integer},
        Case{"150 + -20", "130", VarType::Integer},
        Case{"(so(100,200) * 2) + so(900,200) * 2 ", "450", VarType::Money},  // mirror: "(" + f + ") + " + rewrite
        Case{"salmes / diasmes * diastrab", "1500", VarType::Money},
        Case{"salmes / diasmes * diastrab + so(100,200) * 2", "1800", VarType::Money},
        Case{"salmes\r\n+ 10", "3010", VarType::Money},                         // stored texts may break lines
        Case{"iif(folhanormal, salmes, 0)", "3000", VarType::Money},
        Case{"iif(ferias, 'sim', 'não')", "não", VarType::Text},
        Case{"StrToInt('42') + 1", "43", VarType::Integer},
        Case{"admissao + 1", "16/03/2021", VarType::Date},
        Case{"ferias * 100 + folhanormal * 1", "1", VarType::Integer},
        Case{"", "", VarType::Null},
        Case{"   ", "", VarType::Null}));

// Operators, their precedence and associativity, and the numeric types of the results.
INSTANTIATE_TEST_SUITE_P(
    Operators, FormulaCorpus,
    ::testing::Values(
        Case{"2 + 3 * 4", "14", VarType::Integer}, Case{"(2 + 3) * 4", "20", VarType::Integer},
        Case{"10 - 4 - 3", "3", VarType::Integer}, Case{"100 / 10 / 5", "2", VarType::Money},
        Case{"2 ^ 3 ^ 2", "512", VarType::Integer}, Case{"-2 ^ 2", "-4", VarType::Integer},
        Case{"2 * -3", "-6", VarType::Integer}, Case{"7 div 2", "3", VarType::Integer},
        Case{"-7 div 2", "-3", VarType::Integer}, Case{"7 mod 3", "1", VarType::Integer},
        Case{"10 / 4", "2.5", VarType::Money}, Case{"1 / 3", "0.3333", VarType::Money},
        Case{"1 / 3 * 3", "0.9999", VarType::Money}, Case{"3 * 1 / 3", "1", VarType::Money},
        Case{"1.5 * 1.5", "2.25", VarType::Money}, Case{"1.25 ^ 2", "1.5625", VarType::Money},
        Case{"2e3", "2000", VarType::Real}, Case{"0.12345 * 2", "0.2469", VarType::Real},
        Case{"1 + 2 = 3", "True", VarType::Boolean}, Case{"3 <> 3.0", "False", VarType::Boolean},
        Case{"2.5 >= 2", "True", VarType::Boolean}, Case{"1 < 2 and 3 > 4", "False", VarType::Boolean},
        Case{"1 < 2 or 3 > 4 and false", "True", VarType::Boolean}, Case{"not 1 > 2", "True", VarType::Boolean},
        Case{"not false and false", "False", VarType::Boolean}, Case{"true xor true", "False", VarType::Boolean},
        Case{"TRUE Or False", "True", VarType::Boolean}, Case{"'a' + 'b'", "ab", VarType::Text},
        Case{"'10' + 5", "15", VarType::Integer}, Case{"'abc' = 'ABC'", "False", VarType::Boolean},
        Case{"'abc' < 'abd'", "True", VarType::Boolean}, Case{"admissao = '15/03/2021'", "True", VarType::Boolean},
        Case{"admissao - admissao", "0", VarType::Real},
        Case{"9223372036854775807 + 0", "9223372036854775807", VarType::Integer},
        Case{".5 + 1.", "1.5", VarType::Money},
        // amounts stay exact, also when written with zeros past the fourth decimal
        Case{"1.10 * 3", "3.3", VarType::Money}, Case{"1.100000 * 3", "3.3", VarType::Money},
        Case{"'1.100000' * 3", "3.3", VarType::Money}, Case{"0.123450 * 2", "0.2469", VarType::Real},
        // powers of -1, 0 and 1 with any exponent, and of the others up to the integer range
        Case{"(-1) ^ 3", "-1", VarType::Integer}, Case{"(-1) ^ 4", "1", VarType::Integer},
        Case{"(0 - 2) ^ 3", "-8", VarType::Integer}, Case{"(-1) ^ 9223372036854775807", "-1", VarType::Integer},
        Case{"0 ^ 0", "1", VarType::Integer}, Case{"2 ^ 62", "4611686018427387904", VarType::Integer},
        Case{"2 ^ 64", "18446744073709551616", VarType::Real},
        // past the ranges of integers and amounts the result becomes a real, never wraps
        Case{"9223372036854775807 + 1", "9223372036854775808", VarType::Real},
        Case{"-(0 - 922337203685477.5807 - 0.0001)", "922337203685477.6", VarType::Real}));

// An amount to a whole power is multiplied out exactly, step by step, each product rounded like any other
// (so `x ^ 3` is `x * x * x`), never through a real: 123456.793 ^ 2 is 15241579737.844849, 15241579737.8448
// to four decimals, where the nearest real rounds to ...8449. A negative power divides step by step; a
// power whose steps settle (0.9999 falls to 0.5 and stays) ends there whatever the exponent.
INSTANTIATE_TEST_SUITE_P(
    MoneyPowers, FormulaCorpus,
    ::testing::Values(Case{"123456.793 ^ 2", "15241579737.8448", VarType::Money},
                      Case{"1.01 ^ 3", "1.0303", VarType::Money}, Case{"1.01 * 1.01 * 1.01", "1.0303", VarType::Money},
                      Case{"1.2 ^ 12", "8.9162", VarType::Money}, Case{"(0 - 1.5) ^ 3", "-3.375", VarType::Money},
                      Case{"1.5 ^ 0", "1", VarType::Money}, Case{"2.0 ^ -2", "0.25", VarType::Money},
                      Case{"3.0 ^ -2", "0.1111", VarType::Money}, Case{"0.0 ^ 3", "0", VarType::Money},
                      Case{"0.9999 ^ 9223372036854775807", "0.5", VarType::Money},
                      Case{"(0 - 0.9999) ^ 9223372036854775807", "-0.5", VarType::Money},
                      Case{"(0 - 0.9999) ^ 9223372036854775806", "0.5", VarType::Money}));

// ---- resolution --------------------------------------------------------------------------------------

TEST(FormulaParser, ResolvesArgumentsLeftToRightBeforeTheName) {
    // The resolver is asked while the formula is being evaluated, and p.asked records the names in
    // the order in which they reach it.
    TestParser p;
    p.hooks["f"] = [](TArgs &) { return Variant(1); };
    RunFormula(p, "f(diasmes, diastrab) + salmes");
    // A function's name comes after its arguments because the resolver is handed their values:
    // diasmes and diastrab are settled first, then f. The right operand salmes follows once the
    // left one is complete.
    EXPECT_EQ(p.asked, (std::vector<std::string>{"diasmes", "diastrab", "f", "salmes"}));
}

TEST(FormulaParser, AsksAgainForEveryOccurrenceOfAName) {
    TestParser p;
    // The test resolver gives totpro a new value at each request. If a run kept the first answer
    // for later occurrences, the result would be 1 * 10 + 1 = 11.
    EXPECT_EQ(RunFormula(p, "totpro * 10 + totpro").AsString(), "12"); // 1 * 10 + 2
}

// boom is a name whose resolver counts the request and raises, so reaching an operand that should
// be skipped shows up both as an exception and in boom_calls.
TEST(FormulaParser, IifAndAndOrEvaluateOnlyWhatDecidesTheResult) {
    TestParser p;
    EXPECT_EQ(RunFormula(p, "iif(true, 1, boom)").AsString(), "1");
    EXPECT_EQ(RunFormula(p, "iif(1 > 2, boom, 2)").AsString(), "2");
    EXPECT_EQ(RunFormula(p, "false and boom").AsString(), "False");
    EXPECT_EQ(RunFormula(p, "true or boom").AsString(), "True");
    // The count covers the four formulas above, as they ran on the same parser: two skipped
    // branches of iif, the right side of «false and» and that of «true or».
    EXPECT_EQ(p.boom_calls, 0);
    // The counterpart of the checks above: here boom is the chosen branch, so it must be asked
    // once and its exception must come through. This shows that the zero before was not due to a
    // name that is ignored.
    EXPECT_THROW(RunFormula(p, "iif(false, 1, boom)"), EDadosInvalidos);
    EXPECT_EQ(p.boom_calls, 1);
}

TEST(FormulaParser, ArgumentsCarryTheirSourceTextAndEmptyPositions) {
    TestParser p;
    // src answers with the source texts of its arguments joined by "|". The zeros of 0.100 and the
    // unevaluated 1+2 survive, which the values 0.1 and 3 could not show; blanks around an
    // argument are dropped, while the quotes of a text stay.
    EXPECT_EQ(RunFormula(p, "src(0.100, 1+2 , 'x')").AsString(), "0.100|1+2|'x'");
    // Reports the number of arguments, whether the second one is null and whether the eighth is.
    // Both calls below pass fewer than eight, so a[7] checks that reading past the end yields null
    // instead of failing.
    p.hooks["n"] = [](TArgs &a) {
        return Variant(std::to_string(a.Count()) + (a[1].IsNull() ? " null" : " set") + (a[7].IsNull() ? " null" : ""));
    };
    // An empty position still counts: the list has three entries with a null in the middle, so the
    // 3 remains the third argument instead of moving up to second.
    EXPECT_EQ(RunFormula(p, "n(1,,3)").AsString(), "3 null null");
    // Empty parentheses mean no arguments at all, not one empty argument, hence the count 0.
    EXPECT_EQ(RunFormula(p, "n()").AsString(), "0 null null");
}

TEST(FormulaParser, ResolverMayChangeItsArgumentsInPlace) {
    TestParser p;
    RunFormula(p, "GetTipoDescontoFalta('')");
    // ASSERT stops the test here when the list is empty or has extra entries, so that Args(0)
    // below is not read from a list of the wrong size.
    ASSERT_EQ(p.FFunctionList.Count(), 1);
    // The formula passes an empty text, but the resolver replaces it with 1. The function list
    // must show the changed argument, so resolvers have to receive the list itself and not a
    // throwaway copy.
    EXPECT_EQ(p.FFunctionList.Args(0)[0], Variant(1));
}

TEST(FormulaParser, FunctionListTellsTheNamesOfTheLastRun) {
    TestParser p;
    RunFormula(p, "salmes / diasmes * diastrab + so(100,200) * 2 + diasmes");
    // Entries are separated by "\r" and stand in the order of first use. diasmes occurs twice in
    // the formula but is listed once, literals are left out, and the arguments of so are shown as
    // values with ", " between them.
    EXPECT_EQ(p.FFunctionList.Text(), "salmes = 3000\rdiasmes = 30\rdiastrab = 15\rso(100, 200) = 150");
    RunFormula(p, "GetNomMed('12', 'x')");
    EXPECT_EQ(p.FFunctionList.Text(), "GetNomMed('12', 'x') = 'GetNomMed(''12'',''x'')'"); // texts quoted
    RunFormula(p, "1 + 1");
    // A formula without names must leave the list empty; entries kept from the previous run would
    // be taken for inputs of this one.
    EXPECT_EQ(p.FFunctionList.Text(), "");
}

TEST(FormulaParser, ExecuteAndRunHandTheirContextToTheResolver) {
    TestParser p;
    // The hook reads the context while the run is in progress, which is when CurrentContext points
    // to one. It captures p by reference because the parser it has to ask is the one evaluating
    // it.
    p.hooks["ctx"] = [&p](TArgs &) {
        const TEvalContext *c = p.CurrentContext();
        return Variant(c->Referencia + " " + c->DataIni + " " + std::to_string(c->Opcao) + " " +
                       std::to_string(c->CodEmp) + " " + c->CondicaoEmpresa);
    };
    // Tells apart arguments that are easily swapped: the 7 after the formula arrives as CodEmp,
    // and the 0 after the two dates as Opcao. The condition text is passed on as it stands.
    EXPECT_EQ(p.Execute("ctx", 7, "202402", "01/02/2024", "29/02/2024", 0, "BDCODEMP = 7", nullptr).AsString(),
              "202402 01/02/2024 0 7 BDCODEMP = 7");
    // Execute also leaves its result in FVResult, so callers that read the field and callers that
    // use the return value see the same value.
    EXPECT_EQ(p.FVResult.AsString(), "202402 01/02/2024 0 7 BDCODEMP = 7");
    // RunFormula supplies a fixed context of its own: reference 202401, option 6, company code 1
    // and no condition, which is why the expected text ends in a blank. Nothing of the preceding
    // Execute may remain.
    EXPECT_EQ(RunFormula(p, "ctx").AsString(), "202401 01/01/2024 6 1 ");
    // Once a run is over the pointer is null again, so it must not be kept or read outside a
    // resolver.
    EXPECT_EQ(p.CurrentContext(), nullptr);
}

TEST(FormulaParser, NestedRunsOnTheSameParserLeaveTheOuterRunIntact) {
    TestParser p;
    p.ErrorPrefix = "Verba 101: ";
    // Runs a second formula on the parser that is in the middle of the first one. Source and
    // ErrorPrefix are both overwritten here, but only Source is put back, which lets the checks
    // below tell what a run keeps for itself.
    p.hooks["outra"] = [&p](TArgs &) {
        // as when a formula needs another pay item: the driver saves the source, runs, restores
        std::string saved = p.Source;
        p.ErrorPrefix = "Verba 200: ";
        Variant v = RunFormula(p, "salmes + 1");
        p.Source = saved;
        return v;
    };
    // The nested run gives 3000 + 1 = 3001, then the outer one goes on with its own tree: 3001 * 2
    // + 30 = 6032.
    EXPECT_EQ(RunFormula(p, "outra * 2 + diasmes").AsString(), "6032");
    // salmes was asked for by the nested run, so it must not appear in the outer list; outra
    // appears with the value that the nested run returned.
    EXPECT_EQ(p.FFunctionList.Text(), "outra = 3001\rdiasmes = 30");
    EXPECT_EQ(p.Source, "outra * 2 + diasmes");
    // Needed because the hook left "Verba 200: " behind in the previous run.
    p.ErrorPrefix = "Verba 101: ";
    try {
        RunFormula(p, "outra / 0");
        FAIL() << "division by zero must raise";
    } catch (const EParserError &e) {
        // When the division fails, the hook has already changed p.ErrorPrefix to "Verba 200: ".
        // The message must still name 101, so a run has to take its prefix at the start and not
        // read the field when it raises.
        EXPECT_TRUE(StartsText("Verba 101: Divisão por zero", e.what())) << e.what();
    }
}

TEST(FormulaParser, FormulasThatRunEachOtherWithoutEndAreRefusedBeforeTheStackRunsOut) {
    // As a pay item whose formula needs itself through a nested interpreter that has no guard.
    TestParser p;
    p.ErrorPrefix = "Verba 101: ";
    // depth is the number of hook calls in progress and deepest its highest value. When the
    // refusal unwinds the chain the decrement is skipped, so only deepest means anything
    // afterwards.
    int depth = 0, deepest = 0;
    p.hooks["outra"] = [&](TArgs &) {
        ++depth;
        deepest = std::max(deepest, depth);
        // Each level uses a new parser, so a count kept inside a parser would stay at one and the
        // recursion would go on until the stack overflowed. The limit therefore has to be counted
        // across parsers.
        TestParser nested;
        // Hands the running hook on to the nested parser, so that outra leads one level deeper
        // there too.
        nested.hooks["outra"] = p.hooks["outra"];
        Variant v = nested.Execute("outra + 1", 1, "202401", "", "", 0, "", nullptr);
        --depth;
        return v;
    };
    try {
        RunFormula(p, "outra * 2");
        FAIL() << "an endless chain must raise";
    } catch (const EParserError &e) {
        EXPECT_EQ(e.GetKind(), EParserError::Kind::Nesting);
        // The refused run belongs to a nested parser without a prefix, so the message lacks "Verba
        // 101: " and quotes «outra + 1». The outer runs let the error pass without adding their
        // own prefix or formula.
        EXPECT_EQ(std::string(e.what()), "Fórmulas aninhadas demais (mais de 100 avaliações uma dentro da outra); "
                                         "uma verba ou fórmula depende de si mesma?. Fórmula: outra + 1");
    }
    // The hook is entered once by each run that was admitted, so with a limit of 100 its hundredth
    // call is the one whose Execute is refused.
    EXPECT_EQ(deepest, MaxNestedRuns); // the outer run and 99 nested ones ran; the 101st was refused
    // the count of runs in progress is back to zero: a legitimate chain runs again
    p.hooks["outra"] = [&p](TArgs &) { return p.Execute("salmes + 1", 1, "", "", "", 0, "", nullptr); };
    // 3000 + 1 = 3001, doubled to 6002. Had the unwinding left the count at its limit, even this
    // chain of two runs would be refused.
    EXPECT_EQ(RunFormula(p, "outra * 2").AsString(), "6002");
}

TEST(FormulaParser, GetArgsToStringSqlGivesEqualTextsForEqualLists) {
    // One value for each form the text can take. FromRaw counts ten-thousandths, so 25000 is the
    // amount 2.5; the empty Variant is to become NULL, and the apostrophe in the last text must be
    // doubled.
    TArgs args{Variant(100), Variant("0.100"), Variant(Currency::FromRaw(25000)), Variant(true),
               Variant(TDateTime::EncodeDate(2024, 12, 31)), Variant(), Variant("d'Ávila")};
    // The text '0.100' keeps its zeros and its quotes, and the date is written month first, unlike
    // the day-first dates of the formulas.
    EXPECT_EQ(TParserFormulaJOV::GetArgsToStringSql(args),
              "(100,'0.100',2.5,TRUE,'12/31/2024',NULL,'d''Ávila')");
    // An empty list gives an empty text, not "()".
    EXPECT_EQ(TParserFormulaJOV::GetArgsToStringSql(TArgs{}), "");
    // The number 7 and the text '7' must stay distinct, otherwise two different calls could be
    // taken for the same one.
    EXPECT_NE(TParserFormulaJOV::GetArgsToStringSql(TArgs{Variant(7)}),
              TParserFormulaJOV::GetArgsToStringSql(TArgs{Variant("7")}));
}

// ---- errors ------------------------------------------------------------------------------------------

struct ErrorCase {
    const char *text;
    // Checked separately from the wording, so that callers can tell a division by zero from an
    // unknown name without reading the message.
    EParserError::Kind kind;
    const char *message; // the whole message, with the prefix "Verba 101: "
};

void PrintTo(const ErrorCase &c, std::ostream *os) { *os << "«" << c.text << "»"; }

class FormulaErrors : public ::testing::TestWithParam<ErrorCase> {};

// Compares the complete message, so a change to wording, punctuation or column shows up here.
// Formula() is compared with the bare text, without prefix or place.
TEST_P(FormulaErrors, RaiseAClearMessageNamingTheItemThePlaceAndTheFormula) {
    const ErrorCase &c = GetParam();
    TestParser p;
    p.ErrorPrefix = "Verba 101: ";
    try {
        RunFormula(p, c.text);
        FAIL() << "«" << c.text << "» must raise";
    } catch (const EParserError &e) {
        EXPECT_EQ(std::string(e.what()), c.message);
        EXPECT_EQ(e.GetKind(), c.kind);
        EXPECT_EQ(e.Formula(), c.text);
    }
}

using K = EParserError::Kind;
// Columns start at 1. A failed operation points to its operator («salmes / 0» gives 8), a failed
// call to the function's name, an unclosed text to its opening apostrophe, and a formula that ends
// too soon to the place after its last character («1 +» gives 4). The line is named as well when
// the error lies on a later one. Date errors show the day number reached: admissao is day 44270,
// so subtracting 800000 gives -755730.
INSTANTIATE_TEST_SUITE_P(
    All, FormulaErrors,
    ::testing::Values(
        ErrorCase{"salmez * 2", K::UnknownName, "Verba 101: Nome desconhecido: salmez (coluna 1). Fórmula: salmez * 2"},
        ErrorCase{"StrToInt(1, 2)", K::ArgumentCount,
                  "Verba 101: A função StrToInt espera 1 argumento; recebeu 2 (coluna 1). Fórmula: StrToInt(1, 2)"},
        ErrorCase{"iif(1, 2)", K::ArgumentCount,
                  "Verba 101: A função iif espera 3 argumentos (condição, valor se verdadeiro, valor se falso); "
                  "recebeu 2 (coluna 1). Fórmula: iif(1, 2)"},
        ErrorCase{"StrToInt('1a')", K::Type,
                  "Verba 101: StrToInt: '1a' não é um número inteiro (coluna 1). Fórmula: StrToInt('1a')"},
        ErrorCase{"salmes * 'abc'", K::Type,
                  "Verba 101: O texto 'abc' não é um número (coluna 8). Fórmula: salmes * 'abc'"},
        ErrorCase{"admissao * 2", K::Type,
                  "Verba 101: Operação inválida: data * inteiro (coluna 10). Fórmula: admissao * 2"},
        ErrorCase{"iif('talvez', 1, 2)", K::Type,
                  "Verba 101: O texto 'talvez' não é um valor lógico (true ou false) (coluna 1). Fórmula: "
                  "iif('talvez', 1, 2)"},
        ErrorCase{"salmes / 0", K::DivisionByZero, "Verba 101: Divisão por zero (coluna 8). Fórmula: salmes / 0"},
        ErrorCase{"7 mod (3 - 3)", K::DivisionByZero, "Verba 101: Divisão por zero (coluna 3). Fórmula: 7 mod (3 - 3)"},
        ErrorCase{
            "900000000000000 * 100.5", K::Type,
            "Verba 101: Estouro de valor monetário em multiplicação (900000000000000.0000, 100.5000) (coluna 17). "
            "Fórmula: 900000000000000 * 100.5"},
        ErrorCase{"1000000.0 ^ 3", K::Type,
                  "Verba 101: Estouro de valor monetário em potência (1000000.0000 ^ 3) (coluna 11). "
                  "Fórmula: 1000000.0 ^ 3"},
        ErrorCase{"1.0001 ^ 9223372036854775807", K::Type,
                  "Verba 101: Estouro de valor monetário em potência (1.0001 ^ 9223372036854775807) (coluna 8). "
                  "Fórmula: 1.0001 ^ 9223372036854775807"},
        ErrorCase{"0.0 ^ -2", K::DivisionByZero, "Verba 101: Divisão por zero (coluna 5). Fórmula: 0.0 ^ -2"},
        ErrorCase{"1e400", K::Type, "Verba 101: Número fora do intervalo \"1e400\" (coluna 1). Fórmula: 1e400"},
        ErrorCase{"salmes + -1e309", K::Type,
                  "Verba 101: Número fora do intervalo \"1e309\" (coluna 11). Fórmula: salmes + -1e309"},
        ErrorCase{"admissao + 1e10", K::Type,
                  "Verba 101: Data fora do calendário (anos 1 a 9999): 10000044270 dias desde 30/12/1899 (coluna 10). "
                  "Fórmula: admissao + 1e10"},
        ErrorCase{"1e308 + admissao", K::Type,
                  "Verba 101: Data fora do calendário (anos 1 a 9999): 1e+308 dias desde 30/12/1899 (coluna 7). "
                  "Fórmula: 1e308 + admissao"},
        ErrorCase{"admissao - 800000", K::Type,
                  "Verba 101: Data fora do calendário (anos 1 a 9999): -755730 dias desde 30/12/1899 (coluna 10). "
                  "Fórmula: admissao - 800000"},
        ErrorCase{"StrToInt('+-5')", K::Type,
                  "Verba 101: StrToInt: '+-5' não é um número inteiro (coluna 1). Fórmula: StrToInt('+-5')"},
        ErrorCase{"'+-5' + 1", K::Type, "Verba 101: O texto '+-5' não é um número (coluna 7). Fórmula: '+-5' + 1"},
        ErrorCase{"'+-5,5' * 2", K::Type,
                  "Verba 101: O texto '+-5,5' não é um número (coluna 9). Fórmula: '+-5,5' * 2"},
        ErrorCase{
            "GetNomMed('abc", K::Syntax,
            "Verba 101: Erro de sintaxe: texto sem o apóstrofo de fechamento (coluna 11). Fórmula: GetNomMed('abc"},
        ErrorCase{"so(100,200 * 2", K::Syntax,
                  "Verba 101: Erro de sintaxe: esperado \")\" ou \",\"; encontrado o fim da fórmula (coluna 15). "
                  "Fórmula: so(100,200 * 2"},
        ErrorCase{"1 +", K::Syntax, "Verba 101: Erro de sintaxe: fórmula incompleta (coluna 4). Fórmula: 1 +"},
        ErrorCase{"salmes diasmes", K::Syntax,
                  "Verba 101: Erro de sintaxe: operador esperado; encontrado \"diasmes\" (coluna 8). Fórmula: salmes "
                  "diasmes"},
        ErrorCase{
            "1 < 2 < 3", K::Syntax,
            "Verba 101: Erro de sintaxe: comparações encadeadas; junte-as com and (coluna 7). Fórmula: 1 < 2 < 3"},
        ErrorCase{"salário * 2", K::Syntax,
                  "Verba 101: Erro de sintaxe: caractere inesperado \"á\" (coluna 4). Fórmula: salário * 2"},
        ErrorCase{"\"SP\"", K::Syntax,
                  "Verba 101: Erro de sintaxe: caractere inesperado \"\"\" (coluna 1). Fórmula: \"SP\""},
        ErrorCase{"12abc", K::Syntax, "Verba 101: Erro de sintaxe: número inválido \"12a\" (coluna 1). Fórmula: 12abc"},
        ErrorCase{"salmes +\r\n  * 2", K::Syntax,
                  "Verba 101: Erro de sintaxe: valor esperado; encontrado \"*\" (linha 2, coluna 3). Fórmula: salmes "
                  "+\r\n  * 2"},
        ErrorCase{
            "QuotedStr(<>)", K::Syntax,
            "Verba 101: Erro de sintaxe: valor esperado; encontrado \"<>\" (coluna 11). Fórmula: QuotedStr(<>)"}));

TEST(FormulaParser, NumbersPastTheLargestRealAreRefusedAndTinyOnesAreZero) {
    // A 1 followed by 399 zeros, that is 10^399, far past the largest double of about 1.797e308,
    // and written without an exponent.
    const std::string digits400 = "1" + std::string(399, '0');
    // The same limit approached in different spellings: 1.8e308 is just past it, and 0.001e312
    // amounts to 1e309 although neither of its parts looks wrong alone. The last one puts the
    // number inside a larger formula.
    const std::string beyond[] = {"1e400",   "1E309",          "1.8e308",         "0.001e312",
                                  digits400, digits400 + ".5", "2 * " + digits400};
    for (const std::string &text : beyond) {
        TestParser p;
        try {
            RunFormula(p, text);
            // ADD_FAILURE records the problem and lets the loop go on to the next text, where FAIL
            // would leave the test.
            ADD_FAILURE() << "«" << text.substr(0, 40) << "» must be refused";
        } catch (const EParserError &e) {
            EXPECT_EQ(e.GetKind(), EParserError::Kind::Type);
            EXPECT_TRUE(StartsText("Número fora do intervalo \"", e.Detail())) << e.what();
        }
    }
    // Detail() is the message without place and formula. A long literal is cut to its first 30
    // characters, here the 1 and 29 zeros, followed by "...".
    const std::string shown = "Número fora do intervalo \"" + digits400.substr(0, 30) + "...\"";
    try { // a long literal is shown by its start
        // Compiling alone is enough to raise: the range of a literal is checked before anything is
        // evaluated.
        CompileFormula(digits400);
        FAIL();
    } catch (const EParserError &e) {
        EXPECT_EQ(e.Detail(), shown);
    }

    // Literals at the edge that must be accepted: the largest double itself, two numbers too small
    // for a double, which become 0, and twenty nines, which do not fit 64 bits and are rounded to
    // the real 1e+20.
    struct Within {
        std::string text;
        const char *expected;
    } within[] = {
        {"1.7976931348623157e308 > 1e308", "True"},
        {"1e-400", "0"},
        {"0.0000001e-320", "0"},
        {"99999999999999999999", "1e+20"}, // past the integers: a real
    };
    for (const Within &w : within) {
        TestParser p;
        EXPECT_EQ(RunFormula(p, w.text).AsString(), w.expected) << w.text;
    }
}

TEST(FormulaParser, ErrorsRaisedByResolversPassUnchanged) {
    TestParser p;
    p.ErrorPrefix = "Verba 101: ";
    try {
        // The function needs two arguments, and here its resolver itself raises the complaint, so
        // the error is of the resolver's type and not an argument-count error of the parser.
        RunFormula(p, "correcaoaliqpensaon(800)");
        FAIL();
    } catch (const EParserError &) {
        FAIL() << "a resolver's message must not be rewritten";
    } catch (const EDadosInvalidos &e) {
        // Equality of the whole text shows that neither "Verba 101: " nor a column nor the formula
        // was added.
        EXPECT_STREQ(e.what(), "Falta de parâmetros");
    }
}

TEST(FormulaParser, CompileFormulaRaisesWithoutPrefix) {
    try {
        CompileFormula("(1 + 2");
        FAIL();
    } catch (const EParserError &e) {
        EXPECT_EQ(e.GetKind(), EParserError::Kind::Syntax);
        // The text has six characters, so the missing parenthesis is reported at column 7, just
        // past the end.
        EXPECT_EQ(e.Column(), 7);
        // CompileFormula knows no parser and so no ErrorPrefix; the prefix can only be added by
        // the run that meets the error.
        EXPECT_TRUE(StartsText("Erro de sintaxe", e.what())) << e.what();
    }
}

// ---- compile cache -----------------------------------------------------------------------------------

TEST(FormulaParser, ATextSeenBeforeIsNotCompiledAgain) {
    TestParser p, q;
    // The counter belongs to the whole process and has grown with earlier tests, so only
    // differences mean anything. The 123456 in the texts below keeps them apart from formulas that
    // other tests may already have compiled.
    size_t before = FormulaCompileCount();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(RunFormula(p, "salmes * 2 + 0.5 + 123456").AsString(), "129456.5");
        EXPECT_EQ(RunFormula(q, "salmes * 2 + 0.5 + 123456").AsString(), "129456.5");
        EXPECT_EQ(q.Execute("diasmes - 1 + 123456", 1, "", "", "", 0, "", nullptr).AsString(), "123485");
        EXPECT_THROW(RunFormula(p, "salmes * (2 + 123456"), EParserError); // a bad text is remembered too
    }
    // Three passes make twelve requests on two parsers, through RunFormula and Execute, but there
    // are just three distinct texts. The one with the missing parenthesis counts as one
    // compilation, although it raises on each pass.
    EXPECT_EQ(FormulaCompileCount() - before, 3u);
    // The same pointer, not merely an equal tree: callers share the compiled formula, so none of
    // them may alter it.
    EXPECT_EQ(CompileFormula("salmes * 2 + 0.5 + 123456").get(), CompileFormula("salmes * 2 + 0.5 + 123456").get());
    // Names come in the order of the text, a function before its arguments, unlike the order of
    // evaluation. Case is ignored for repeats and the first spelling is kept, so salmes is dropped
    // after SALMES. Nothing is resolved, so the unknown x does no harm.
    EXPECT_EQ(FormulaNames(*CompileFormula("so(diasmes, x) + SALMES * salmes")),
              (std::vector<std::string>{"so", "diasmes", "x", "SALMES"}));
}

TEST(FormulaParser, ThreadsShareTheCompileCacheAndCompileEachTextOnce) {
    // Read before the first thread starts and again after the last has been joined, so the
    // difference covers exactly their work.
    size_t before = FormulaCompileCount();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([] {
            TestParser p;
            for (int i = 0; i < 200; ++i)
                RunFormula(p, "diastrab * " + std::to_string(i) + " + 987654");
        });
    for (auto &t : threads)
        t.join();
    // Four threads ask for the same 200 texts, 800 runs in all. More than 200 would mean that two
    // threads compiled a text at the same time instead of one using the other's result.
    EXPECT_EQ(FormulaCompileCount() - before, 200u);
}

TEST(FormulaParser, TheCompileCacheForgetsTheLeastRecentlyUsedTextPastItsCapacity) {
    // Three texts with different fates: in_use is requested again and again, idle once at the
    // start, and bad is a syntax error that takes up a place in the cache like the others.
    const std::string in_use = "diastrab * 2 + 424242";
    const std::string idle = "diastrab * 3 + 424242";
    const std::string bad = "diastrab * (3 + 424242";
    TestParser p;
    EXPECT_EQ(RunFormula(p, idle).AsString(), "424287");
    EXPECT_THROW(CompileFormula(bad), EParserError);
    // The fillers alone are as many distinct texts as the cache can hold, enough to push out idle
    // and bad, which were requested before them.
    for (size_t i = 0; i < FormulaCacheCapacity; ++i) {
        if (i % 1000 == 0) {
            // Renews in_use after every thousand fillers, so it is never among the oldest entries
            // as long as the capacity is well above a thousand. CompileFormula is called directly
            // so that the request reaches the cache.
            EXPECT_EQ(p.Evaluate(CompileFormula(in_use)).AsString(), "424272");
        }
        CompileFormula("diasmes + " + std::to_string(i) + " + 434343");
    }
    // More texts than the capacity have been compiled by now, so the cache must be exactly full,
    // neither grown beyond its limit nor emptied in one go.
    EXPECT_EQ(FormulaCacheCount(), FormulaCacheCapacity);

    size_t before = FormulaCompileCount();
    CompileFormula(in_use);
    // The counter must stand still here; this also makes before the right base for the two
    // compilations expected below.
    EXPECT_EQ(FormulaCompileCount(), before) << "a text used all along stays";
    TestParser q; // a parser of its own: p still holds the tree of its last run
    EXPECT_EQ(RunFormula(q, idle).AsString(), "424287");
    EXPECT_THROW(RunFormula(q, bad), EParserError);
    EXPECT_EQ(FormulaCompileCount(), before + 2) << "forgotten texts are compiled again, errors included";
    // Bringing back two texts has to push out two others, so the count stays at the limit.
    EXPECT_EQ(FormulaCacheCount(), FormulaCacheCapacity);
}

TEST(FormulaParser, ThreadsFillingTheCompileCacheGetRightResultsWithinItsCapacity) {
    std::vector<std::thread> threads;
    // One slot per thread: no two threads write the same element, so no lock is needed, and the
    // main thread reads the slots after the joins.
    std::vector<int> wrong(4, 0);
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t, &wrong] {
            TestParser p;
            for (int i = 0; i < 6000; ++i) { // 24000 texts in all, past the capacity
                // i stays below 6000, so the ranges 0, 100000, 200000 and 300000 onwards do not
                // overlap and no thread meets another's text here.
                int64_t n = t * 100000 + i;
                // 15 * 2 + n, so a tree mixed up with that of another text would show as a wrong
                // number.
                if (RunFormula(p, "diastrab * 2 + " + std::to_string(n)).AsInt64() != 30 + n)
                    ++wrong[size_t(t)];
                // Requested between the one-off texts while other threads add and remove entries,
                // so it tests a lookup of a shared tree during eviction: 15 * 2 + 7 = 37.
                if (RunFormula(p, "diastrab * 2 + 7").AsInt64() != 37) // a text shared by all threads
                    ++wrong[size_t(t)];
            }
        });
    for (auto &t : threads)
        t.join();
    EXPECT_EQ(wrong, std::vector<int>(4, 0));
    // The limit must hold however the four threads interleaved their insertions.
    EXPECT_LE(FormulaCacheCount(), FormulaCacheCapacity);
}

} // namespace
} // namespace folha
