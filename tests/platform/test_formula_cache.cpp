// The cache of evaluated names (TListaFormulaCalc): keyed by month, name (any letter case), argument
// values when stored with them, and company/employee; the first value stored answers later lookups.
#include "platform/Exceptions.h"
#include "platform/jovcomp/ParserFormulaJOV.h"
#include "platform/jovcomp/uListaFormulaCalc.h"

#include <gtest/gtest.h>

namespace folha {
namespace {

Currency Brl(int64_t units) { return Currency::FromUnits(units); }

int AddCurrency(TListaFormulaCalc &l, int ref, const std::string &name, Currency v, const TArgs *args = nullptr,
                int emp = 0, int col = 0) {
    return l.Add(ref, name, v, 0, 0, 0, 0, false, TDateTime(), "", 0, args, emp, col);
}

Currency Lookup(const TListaFormulaCalc &l, int ref, const std::string &name, const TArgs *args = nullptr, int emp = 0,
                int col = 0) {
    int index = -1;
    if (!l.FormulaCalculada(ref, name, index, args, emp, col))
        return Currency::FromUnits(-1);
    return l.GetFormulaCalc(index).ValorCurrency;
}

TEST(ListaFormulaCalc, KeysByMonthNameArgumentsCompanyAndEmployee) {
    TListaFormulaCalc l;
    AddCurrency(l, 202401, "baseinsscalcMV", Brl(1000));
    TArgs fifty{Variant(50)}, fifty_false{Variant(50), Variant(false)}, sixty{Variant(60)};
    AddCurrency(l, 202401, "diasestabilidadeRedSusp", Brl(10), &fifty);
    AddCurrency(l, 202401, "diasestabilidadeRedSusp", Brl(20), &fifty_false);
    AddCurrency(l, 202401, "tipoadtosalarial", Brl(3), nullptr, 7, 42);

    struct Row {
        int ref;
        const char *name;
        const TArgs *args;
        int emp, col;
        int64_t expected; // -1: not cached
    } rows[] = {
        {202401, "baseinsscalcMV", nullptr, 0, 0, 1000},
        {202401, "BASEINSSCALCMV", nullptr, 0, 0, 1000}, // names in any letter case
        {202402, "baseinsscalcMV", nullptr, 0, 0, -1},   // another month is never found
        {202401, "diasestabilidadeRedSusp", &fifty, 0, 0, 10},
        {202401, "diasestabilidadeRedSusp", &fifty_false, 0, 0, 20},
        {202401, "diasestabilidadeRedSusp", &sixty, 0, 0, -1},
        {202401, "diasestabilidadeRedSusp", nullptr, 0, 0, 10}, // without arguments: the first of the name
        {202401, "tipoadtosalarial", nullptr, 7, 42, 3},
        {202401, "tipoadtosalarial", nullptr, 0, 0, -1},
        {202401, "tipoadtosalarial", nullptr, 7, 43, -1},
    };
    for (const Row &r : rows)
        EXPECT_EQ(Lookup(l, r.ref, r.name, r.args, r.emp, r.col), Brl(r.expected)) << r.name << " " << r.ref;
}

TEST(ListaFormulaCalc, ACallWithoutArgumentsIsASetOfArgumentValuesOfItsOwn) {
    // "GetCodPlanoFuncao" cached under its argument values, called once with 7 and once with none.
    TListaFormulaCalc l;
    TArgs seven{Variant(7)}, none;
    AddCurrency(l, 202401, "GetCodPlanoFuncao", Brl(70), &seven);
    EXPECT_EQ(Lookup(l, 202401, "GetCodPlanoFuncao", &none), Brl(-1));
    AddCurrency(l, 202401, "GetCodPlanoFuncao", Brl(1), &none);
    EXPECT_EQ(Lookup(l, 202401, "GetCodPlanoFuncao", &none), Brl(1));
    EXPECT_EQ(Lookup(l, 202401, "GetCodPlanoFuncao", &seven), Brl(70));
    EXPECT_EQ(Lookup(l, 202401, "GetCodPlanoFuncao"), Brl(70)); // no arguments given: the first of the name
    AddCurrency(l, 202401, "GetRefAtual", Brl(2)); // stored plainly: not an entry for an empty argument set
    EXPECT_EQ(Lookup(l, 202401, "GetRefAtual", &none), Brl(-1));
}

TEST(ListaFormulaCalc, TheFirstValueStoredAnswersEveryLaterLookup) {
    TListaFormulaCalc l;
    AddCurrency(l, 202401, "diastrab", Brl(15));
    AddCurrency(l, 202401, "DIASTRAB", Brl(30)); // stored by another function with other options
    EXPECT_EQ(Lookup(l, 202401, "diastrab"), Brl(15));
    EXPECT_EQ(l.Count(), 2);
}

TEST(ListaFormulaCalc, DeleteFormulaForgetsTheNameSoTheNextStoreAnswers) {
    TListaFormulaCalc l;
    TArgs a{Variant(1)};
    AddCurrency(l, 202401, "valorirn", Brl(100));
    AddCurrency(l, 202401, "valorirn", Brl(150), &a);
    AddCurrency(l, 202401, "baseir", Brl(900));
    AddCurrency(l, 202312, "valorirn", Brl(80));
    l.DeleteFormula(202401, "VALORIRN");
    EXPECT_EQ(Lookup(l, 202401, "valorirn"), Brl(-1));
    EXPECT_EQ(Lookup(l, 202401, "valorirn", &a), Brl(-1));
    EXPECT_EQ(Lookup(l, 202401, "baseir"), Brl(900)); // indices of the others stay right
    EXPECT_EQ(Lookup(l, 202312, "valorirn"), Brl(80));
    AddCurrency(l, 202401, "valorirn", Brl(120));
    EXPECT_EQ(Lookup(l, 202401, "valorirn"), Brl(120));
}

// A name replaced in the middle of the list: the names stored before and after it keep their first
// values, by text and by number, and the employee's entries are still told apart.
TEST(ListaFormulaCalc, DeletingANameInTheMiddleKeepsTheFirstValueOfEveryOtherName) {
    TListaFormulaCalc l;
    const uint32_t salmes = FormulaNameId("salmes");
    AddCurrency(l, 202401, "diastrab", Brl(30));
    l.AddPorId(202401, salmes, "salmes", Variant(Brl(3000)));
    AddCurrency(l, 202401, "maiorrem", Brl(1));
    AddCurrency(l, 202401, "diastrab", Brl(15)); // a later value: the first answers
    AddCurrency(l, 202401, "baserais", Brl(500));
    AddCurrency(l, 202401, "tipoadtosalarial", Brl(3), nullptr, 7, 42);
    l.AddPorId(202401, salmes, "salmes", Variant(Brl(2000)));
    AddCurrency(l, 202401, "baserais", Brl(600));
    l.DeleteFormula(202401, "maiorrem");
    l.DeleteFormula(202401, "baserais");
    EXPECT_EQ(l.Count(), 5);
    EXPECT_EQ(Lookup(l, 202401, "maiorrem"), Brl(-1));
    EXPECT_EQ(Lookup(l, 202401, "baserais"), Brl(-1));
    EXPECT_EQ(Lookup(l, 202401, "diastrab"), Brl(30));
    EXPECT_EQ(Lookup(l, 202401, "salmes"), Brl(3000));
    int index = -1;
    ASSERT_TRUE(l.FormulaCalculadaPorId(202401, salmes, index));
    EXPECT_EQ(l.GetFormulaCalc(index).ValorCurrency, Brl(3000));
    EXPECT_EQ(Lookup(l, 202401, "tipoadtosalarial", nullptr, 7, 42), Brl(3));
    l.DeleteFormula(202401, "tipoadtosalarial"); // the employee's entries go through the list
    EXPECT_EQ(Lookup(l, 202401, "tipoadtosalarial", nullptr, 7, 42), Brl(-1));
    AddCurrency(l, 202401, "baserais", Brl(700));
    EXPECT_EQ(Lookup(l, 202401, "baserais"), Brl(700));
}

// Substitui leaves one value of the name in the month, whatever was stored before: a new name, a name stored
// in another letter case or with arguments, and (with an employee's entry in the list) an employee's name.
TEST(ListaFormulaCalc, ReplacingANameLeavesOnlyTheNewValueOfTheMonth) {
    TListaFormulaCalc l;
    TArgs a{Variant(1)};
    AddCurrency(l, 202401, "BaseIR", Brl(900));
    AddCurrency(l, 202401, "valorirn", Brl(100));
    AddCurrency(l, 202401, "valorirn", Brl(150), &a);
    AddCurrency(l, 202312, "aliqirn", Brl(7));
    l.Substitui(202401, "aliqirn", Variant(Brl(15))); // new in the month; December's stays
    l.Substitui(202401, "baseir", Variant(Brl(950)));
    l.Substitui(202401, "valorirn", Variant(Brl(120)));
    EXPECT_EQ(Lookup(l, 202401, "aliqirn"), Brl(15));
    EXPECT_EQ(Lookup(l, 202312, "aliqirn"), Brl(7));
    EXPECT_EQ(Lookup(l, 202401, "BASEIR"), Brl(950));
    EXPECT_EQ(Lookup(l, 202401, "valorirn"), Brl(120));
    EXPECT_EQ(Lookup(l, 202401, "valorirn", &a), Brl(-1));
    EXPECT_EQ(l.Count(), 4);
    AddCurrency(l, 202401, "tipoadtosalarial", Brl(3), nullptr, 7, 42);
    l.Substitui(202401, "tipoadtosalarial", Variant(Brl(4)));
    EXPECT_EQ(Lookup(l, 202401, "tipoadtosalarial", nullptr, 7, 42), Brl(-1));
    EXPECT_EQ(Lookup(l, 202401, "tipoadtosalarial"), Brl(4));
    l.Substitui(202401, "aliqirn", Variant(Brl(16)));
    EXPECT_EQ(Lookup(l, 202401, "aliqirn"), Brl(16));
    EXPECT_EQ(l.Count(), 5);
}

TEST(ListaFormulaCalc, AssignHandsACopyToANestedInterpreterAndBack) {
    TListaFormulaCalc outer, nested;
    AddCurrency(outer, 202401, "salmes", Brl(3000));
    nested.Assign(outer);
    AddCurrency(nested, 202401, "totpro", Brl(4500));
    EXPECT_EQ(Lookup(outer, 202401, "totpro"), Brl(-1));
    outer.Assign(nested);
    EXPECT_EQ(Lookup(outer, 202401, "totpro"), Brl(4500));
    EXPECT_EQ(Lookup(outer, 202401, "salmes"), Brl(3000));
    outer.Clear();
    EXPECT_EQ(outer.Count(), 0);
    EXPECT_EQ(Lookup(outer, 202401, "salmes"), Brl(-1));
}

TEST(ListaFormulaCalc, ValuesKeepTheirKindAndCanBeChangedInPlace) {
    TListaFormulaCalc l;
    int i = l.Add(202401, "admissao", Variant(TDateTime::EncodeDate(2021, 3, 15)));
    int b = l.Add(202401, "admmes", Variant(true));
    int n = l.Add(0, "competenciaadmissao", Variant(202103));
    EXPECT_EQ(l.GetFormulaCalc(i).Value(), Variant(TDateTime::EncodeDate(2021, 3, 15)));
    EXPECT_EQ(l.GetFormulaCalc(b).Value(), Variant(true));
    EXPECT_EQ(l.GetFormulaCalc(n).ValorInteger, 202103);
    TFormulaCalc *e = l.GetFormulaCalcV(0, "CompetenciaAdmissao");
    ASSERT_NE(e, nullptr);
    e->ValorInteger = 202104;
    EXPECT_EQ(l.GetFormulaCalc(n).Value(), Variant(202104));
    EXPECT_EQ(l.GetFormulaCalcV(202401, "competenciaadmissao"), nullptr);
}

TEST(ListaFormulaCalc, IndexOutsideTheListRaisesNamingTheList) {
    TListaFormulaCalc l;
    AddCurrency(l, 202401, "x", Brl(1));
    try {
        l.GetFormulaCalc(1);
        FAIL();
    } catch (const EInternalError &e) {
        EXPECT_NE(std::string(e.what()).find("TListaFormulaCalc.GetFormulaCalc"), std::string::npos);
    }
}

TEST(ListaFormulaCalc, ManyNamesStayFastToFind) {
    TListaFormulaCalc l;
    for (int k = 0; k < 20000; ++k)
        AddCurrency(l, 202401, "nome" + std::to_string(k), Brl(k));
    for (int k = 0; k < 20000; k += 997)
        EXPECT_EQ(Lookup(l, 202401, "NOME" + std::to_string(k)), Brl(k));
}

} // namespace
} // namespace folha
