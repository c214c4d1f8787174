// The interpreter without a database: names resolved through the vocabulary registry, the evaluation
// of pay items with their errors, items that need each other, and the small operations of the steps.
#include "engine/uIntCalc.h"
#include "engine/uVocabulario.h"
#include "platform/jovcomp/uInconsistencias.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace folha {
namespace {

// Shared by the two counting handlers below, so the value a formula returns tells how often a
// handler ran. It outlives a test, which is why the fixture sets it back to 0.
int contador_teste = 0;

// Names for these tests only: an item's value by code (what the sums of items build on), a counter
// without cache and one kept in the employee's cache, and one name registered by two families.
const bool familia_teste = TVocabulario::Instancia().RegistraFamilia(
    TPrecedenciaVocabulario::pvSomas, "teste",
    {
        {"valorverbateste", [](TIntCalc &p, TArgs &a) { return Variant(p.ValorDaVerba(a[0].AsInteger())); }},
        {"contadorteste", [](TIntCalc &, TArgs &) { return Variant(++contador_teste); }},
        {"contadorguardadoteste", [](TIntCalc &, TArgs &) { return Variant(++contador_teste); },
         TCacheNome::cnCalculado, VarType::Integer},
        {"duplicadoteste", [](TIntCalc &, TArgs &) { return Variant("somas"); }},
    });
// Registered after, but answering first: the precedence decides, not the order of registration.
const bool familia_teste_geral = TVocabulario::Instancia().RegistraFamilia(
    TPrecedenciaVocabulario::pvGeral, "teste geral",
    {{"duplicadoteste", [](TIntCalc &, TArgs &) { return Variant("geral"); }}});

// Fixture that joins an interpreter to an item list and an error list held in memory. Tests either
// evaluate a bare formula with Avalia, or store items with Item and run a calculation step, then
// read the amounts from verbas and the messages from Textos.
class IntCalcTest : public ::testing::Test {
protected:
    // The expected values depend on this setup: company 1 and employee 25 appear in the entries'
    // categories and give codemp * 100 + codcol = 125, while month 202601 gives mescalculo +
    // anocalculo = 1 + 2026 = 2027.
    IntCalcTest() : verbas(nullptr, nullptr), interpretador(nullptr) {
        interpretador.FVerbasCalc = &verbas;
        interpretador.FInconsistencia_JOV = &lista;
        interpretador.SetColaborador(1, 25);
        interpretador.SetReferencia(202601);
        interpretador.IniciaVariaveis();
        contador_teste = 0;
    }

    // Evaluates a formula that belongs to no item. The qualified call runs the parser's own Run,
    // whatever TIntCalc declares under that name, and the result is picked up from FVResult. A
    // parser error leaves as an exception here, whereas the item steps turn it into an entry of
    // the list.
    Variant Avalia(const std::string &formula) {
        interpretador.Source = formula;
        interpretador.TParserFormulaJOV::Run(1, "202601", "01/01/2026", "31/01/2026", 6);
        return interpretador.FVResult;
    }

    // Adds an item whose amounts start at zero, so a nonzero result must come from its formulas.
    // The formulas are set afterwards; an empty reference formula means the item has a value part
    // alone.
    TVerbaCalc *Item(int codigo, const std::string &valor, const std::string &referencia = "") {
        TVerbaCalc *v =
            verbas.AddVerba(codigo, Currency(), Currency(), Currency(), Currency(), Currency(), TOrVerba::tovEmp, "");
        v->SetwFormVal(valor);
        v->wFormRef = referencia;
        return v;
    }

    // Keeps the order in which the entries were recorded, because several tests compare them by
    // position.
    std::vector<std::string> Textos() const {
        std::vector<std::string> t;
        for (const auto &i : lista.Itens())
            t.push_back(i.Texto);
        return t;
    }

    // The interpreter holds raw pointers to the two members above it. Members are destroyed in
    // reverse order of declaration, so it goes first, while both lists still exist; keep it last.
    TVerbasCalc verbas;
    TInconsistencias_JOV lista;
    TIntCalc interpretador;
};

TEST_F(IntCalcTest, NamesAnswerInAnyLetterCaseByTheKindOfCalculation) {
    struct Caso {
        TTipoCalculoRH tipo;
        const char *formula;
        bool esperado;
    };
    // A termination still answers true to folhanormal, so that name does not tell a plain monthly
    // payroll apart; the complementary payroll answers false to it.
    const Caso casos[] = {
        {TTipoCalculoRH::tcalcFolhaNormal, "FOLHANORMAL", true},
        {TTipoCalculoRH::tcalcFolhaNormal, "folhanormal", true},
        {TTipoCalculoRH::tcalcRescisao, "FolhaNormal", true},
        {TTipoCalculoRH::tcalcRescisao, "ferias", false},
        {TTipoCalculoRH::tcalcFerias, "Ferias", true},
        {TTipoCalculoRH::tcalc13Salario, "d13salario", true},
        {TTipoCalculoRH::tcalcFolhaComplementar, "folhacomplementar and not folhanormal", true},
    };
    for (const Caso &c : casos) {
        // The kind changes on the same interpreter without IniciaVariaveis in between. The names
        // must therefore follow the current kind: folhanormal is true in the first three cases and
        // false in the last.
        interpretador.SetTipoFolha(c.tipo);
        EXPECT_EQ(Avalia(c.formula).AsBoolean(), c.esperado) << c.formula;
    }
}

TEST_F(IntCalcTest, GeneralFunctionsOfDatesAndNumbers) {
    // The near-miss pairs separate similar functions: 2.345 rounds up to 2.35 while 2.349 is cut
    // to 2.34. hd turns 1 h 30 min, written 1.30, into 1.5 decimal hours, and dh goes back. The
    // two amounts given to menorvalor differ in the fourth decimal, which a double cannot hold at
    // that size (its step there is 0.125), so the comparison has to be made in exact decimals.
    const std::pair<const char *, const char *> casos[] = {
        {"dia('31/12/2024')", "31"},
        {"mes('31/12/2024')", "12"},
        {"ano('31/12/2024')", "2024"},
        {"inteiro(2.7)", "2"},
        {"arredonda(2.345, 2)", "2.35"},
        {"corta(2.349, 2)", "2.34"},
        {"hd(1.30)", "1.5"},
        {"dh(1.5)", "1.3"},
        {"maiorvalor(3, 4.5)", "4.5"},
        {"menorvalor(900000000000000.0003, 900000000000000.0002)", "900000000000000.0002"},
        {"codemp * 100 + codcol", "125"},
        {"mescalculo + anocalculo", "2027"},
    };
    for (const auto &[formula, esperado] : casos)
        EXPECT_EQ(Avalia(formula).AsString(), esperado) << formula;
}

TEST_F(IntCalcTest, TheFamilyOfLowerPrecedenceAnswersAndUnknownNamesAreReported) {
    EXPECT_EQ(Avalia("DuplicadoTeste").AsString(), "geral");
    try {
        // The evaluation has to throw; coming back with any value reaches FAIL. The column in the
        // message counts from 1 and points at the unknown name.
        Avalia("salmez * 2");
        FAIL() << "an unknown name must not evaluate";
    } catch (const EParserError &e) {
        EXPECT_EQ(e.GetKind(), EParserError::Kind::UnknownName);
        EXPECT_EQ(std::string(e.what()), "Nome desconhecido: salmez (coluna 1). Fórmula: salmez * 2");
    }
    // A name reaches its handler by the number its formula was compiled with, as by its text.
    Variant v;
    TArgs nenhum;
    // The number is taken from upper-case text although the vocabulary was compared in other
    // letter cases elsewhere, so the case must not matter here either. An unknown name makes this
    // call return false, not throw as a whole formula does.
    ASSERT_TRUE(interpretador.GetValueById(FormulaNameId("CODCOL"), "CODCOL", v, nenhum));
    EXPECT_EQ(v.AsInteger(), 25);
    EXPECT_FALSE(interpretador.GetValueById(FormulaNameId("naoexisteteste"), "naoexisteteste", v, nenhum));
}

TEST_F(IntCalcTest, UncachedNamesAreAskedAtEveryOccurrenceCachedOnesOncePerEmployee) {
    // The handler runs for both occurrences, left one first: 1 * 10 + 2 = 12.
    EXPECT_EQ(Avalia("contadorteste * 10 + contadorteste").AsInteger(), 12);
    // Needed for the next figure: with the counter left at 2 the cached name would start at 3 and
    // give 33.
    contador_teste = 0;
    // The second occurrence reads the cache: 1 * 10 + 1 = 11. The following formula still finds 1,
    // as the cache lasts beyond a single evaluation.
    EXPECT_EQ(Avalia("contadorguardadoteste * 10 + contadorguardadoteste").AsInteger(), 11);
    EXPECT_EQ(Avalia("contadorguardadoteste").AsInteger(), 1);
    interpretador.IniciaVariaveis(); // the next employee
    // IniciaVariaveis drops the cached value but does not touch the counter, so the handler runs a
    // second time and returns 2.
    EXPECT_EQ(Avalia("contadorguardadoteste").AsInteger(), 2);
}

TEST_F(IntCalcTest, ACachedNameMeetsTheEntryAPayrollFunctionStoredUnderItsText) {
    // A function stores the name by its text (in another letter case): the formula's name finds it.
    interpretador.FListaForm.Add(202601, "ContadorGuardadoTeste", Variant(41));
    // 41 comes from the stored entry, giving 42; the counter still at 0 proves that the handler
    // was not called.
    EXPECT_EQ(Avalia("contadorguardadoteste + 1").AsInteger(), 42);
    EXPECT_EQ(contador_teste, 0);
    // Stored by the vocabulary, the entry answers a lookup by text.
    interpretador.IniciaVariaveis();
    // The stored 41 went away with IniciaVariaveis, so the handler runs and its result, 1, is what
    // gets cached.
    EXPECT_EQ(Avalia("contadorguardadoteste").AsInteger(), 1);
    int indice = -1;
    // The key is the month together with the name in any letter case. On a hit the index of the
    // entry comes back through the last argument, for GetFormulaCalc.
    ASSERT_TRUE(interpretador.FListaForm.FormulaCalculada(202601, "CONTADORGUARDADOTESTE", indice));
    EXPECT_EQ(interpretador.FListaForm.GetFormulaCalc(indice).Value().AsInteger(), 1);
    // Another month's entry is another key.
    EXPECT_FALSE(interpretador.FListaForm.FormulaCalculada(202602, "contadorguardadoteste", indice));
}

TEST_F(IntCalcTest, AnItemsPartsAreEvaluatedAndAFailingPartBecomesZeroWithAnEntry) {
    TVerbaCalc *v = Item(101, "1000 / 3", "salmez * 2");
    // The reference fails and the value does not: the two parts are evaluated independently, so
    // 1000 / 3 still gives 333.33.
    interpretador.CalculaVerba(v, 0, false, false);
    EXPECT_EQ(v->wRef, Currency());
    EXPECT_EQ(v->wValor.ToString(4), "333.3300"); // rounded to 2 decimals
    // A part that failed also counts as calculated, with zero as its amount.
    EXPECT_TRUE(v->wValorCalculado && v->wReferenciaCalculada);
    ASSERT_EQ(lista.CountErros(), 1);
    // The code is followed by a bare hyphen because this item has no description.
    EXPECT_EQ(Textos()[0], "Erro na fórmula referência da verba. Verba: 101-. Fórmula referência: salmez * 2. "
                           "Erro: Verba 101: Nome desconhecido: salmez (coluna 1). Fórmula: salmez * 2");
    EXPECT_EQ(lista.Itens()[0].Categoria, (TCategoriaInconsistencia{"Empresa: 1", "Colaborador: 25"}));
    // The list of items in progress must be empty again after a failure too; a code left behind
    // would make a later evaluation of that item look like a circular reference.
    EXPECT_TRUE(interpretador.FProcCalc.empty());
}

TEST_F(IntCalcTest, BadFormulasOfOneItemLeaveTheOthersCalculated) {
    Item(101, "100 / (2 - 2)");
    Item(102, "");
    Item(103, "50 + 1");
    interpretador.Instruction_03_CalculaVerbasSemAutomaticas(false);
    EXPECT_EQ(verbas.GetVerba(101)->wValor, Currency());
    EXPECT_EQ(verbas.GetVerba(103)->wValor, Currency::FromUnits(51));
    // Two entries but a single error: the division by zero is an error, while the item without
    // formulas gets an entry of a milder kind and also stays at 0.
    ASSERT_EQ(lista.Count(), 2);
    EXPECT_EQ(Textos()[0], "Erro na fórmula valor da verba. Verba: 101-. Fórmula valor: 100 / (2 - 2). Erro: Verba "
                           "101: Divisão por zero (coluna 5). Fórmula: 100 / (2 - 2)");
    EXPECT_EQ(Textos()[1], "Verba sem fórmula de valor nem de referência; valor 0. Verba: 102-.");
    EXPECT_EQ(lista.CountErros(), 1);
}

TEST_F(IntCalcTest, EachKindOfBadFormulaGivesOneEntryNamingEmployeeItemAndFormula) {
    struct Caso {
        const char *formula, *erro;
    };
    const Caso casos[] = {
        {"salmez * 2", "Nome desconhecido: salmez"},
        {"valorverbateste(101) + 1", "Referência circular entre verbas: 101 -> 101"},
        {"100 / (2 - 2)", "Divisão por zero"},
        {"", "Verba sem fórmula de valor nem de referência"},
    };
    for (const Caso &c : casos) {
        // The cases share one fixture, so items, entries and cached values of the previous case
        // are cleared first; otherwise the check for exactly one entry would count old ones.
        verbas.Clear();
        lista.Clear();
        interpretador.IniciaVariaveis();
        Item(101, c.formula);
        Item(102, "7");
        interpretador.Instruction_03_CalculaVerbasSemAutomaticas(false);
        ASSERT_EQ(lista.Count(), 1) << c.formula;
        const auto &entrada = lista.Itens()[0];
        EXPECT_EQ(entrada.Categoria, (TCategoriaInconsistencia{"Empresa: 1", "Colaborador: 25"}));
        EXPECT_NE(entrada.Texto.find("Verba: 101-"), std::string::npos) << entrada.Texto;
        EXPECT_NE(entrada.Texto.find(c.erro), std::string::npos) << entrada.Texto;
        // The entry for an item without formulas quotes none, so there is no formula text to look
        // for.
        if (*c.formula) {
            EXPECT_NE(entrada.Texto.find(std::string("Fórmula valor: ") + c.formula), std::string::npos);
        }
        EXPECT_EQ(verbas.GetVerba(101)->wValor, Currency());
        EXPECT_EQ(verbas.GetVerba(102)->wValor, Currency::FromUnits(7)); // the other items go on
    }
}

TEST_F(IntCalcTest, AnItemNeededByAnotherIsEvaluatedFirstByTheNestedInterpreter) {
    // Item 101 comes first in the list but needs 102: the counter gives 1, so 102 is 1 + 49 = 50
    // and 101 is 50 * 2 = 100. Had the cached name been asked again in 102's own turn, 102 would
    // end at 51.
    Item(101, "valorverbateste(102) * 2");
    Item(102, "contadorguardadoteste + 49");
    interpretador.Instruction_03_CalculaVerbasSemAutomaticas(false);
    EXPECT_EQ(verbas.GetVerba(101)->wValor, Currency::FromUnits(100));
    EXPECT_EQ(verbas.GetVerba(102)->wValor, Currency::FromUnits(50));
    // 102 first (inside 101), then 101, then 102 again in its own turn; the nested interpreter handed
    // its cache back, so the second evaluation of 102 finds the cached name (the counter ran once).
    EXPECT_EQ(interpretador.FOrdemAvaliacao, (std::vector<int>{102, 101, 102}));
    EXPECT_EQ(contador_teste, 1);
    EXPECT_EQ(lista.Count(), 0);
}

TEST_F(IntCalcTest, ItemsThatNeedEachOtherAreReportedAsACycle) {
    Item(101, "valorverbateste(102) + 1");
    Item(102, "valorverbateste(101) + 1");
    Item(103, "valorverbateste(103)");
    Item(104, "7");
    interpretador.Instruction_03_CalculaVerbasSemAutomaticas(false);
    const std::vector<std::string> t = Textos();
    // A lower bound, since items of a cycle are also evaluated in their own turn and may add
    // further entries. For the same reason the entry of 103 is searched for below, not read by
    // position.
    ASSERT_GE(t.size(), 3u);
    // The innermost item is reported first: 101 asks for 102, which asks for 101 and fails there.
    // The failure then passes up to 101, whose entry carries the same chain.
    EXPECT_EQ(t[0], "Erro na fórmula valor da verba. Verba: 102-. Fórmula valor: valorverbateste(101) + 1. Erro: "
                    "Referência circular entre verbas: 101 -> 102 -> 101");
    EXPECT_EQ(t[1], "Erro na fórmula valor da verba. Verba: 101-. Fórmula valor: valorverbateste(102) + 1. Erro: "
                    "Referência circular entre verbas: 101 -> 102 -> 101");
    EXPECT_NE(std::find(t.begin(), t.end(),
                        "Erro na fórmula valor da verba. Verba: 103-. Fórmula valor: valorverbateste(103). Erro: "
                        "Referência circular entre verbas: 103 -> 103"),
              t.end());
    // Zero and not 1: the failure of 102 makes the whole formula of 101 fail, instead of counting
    // as 0 in the sum 102 + 1.
    EXPECT_EQ(verbas.GetVerba(101)->wValor, Currency());
    EXPECT_EQ(verbas.GetVerba(103)->wValor, Currency());
    EXPECT_EQ(verbas.GetVerba(104)->wValor, Currency::FromUnits(7));
    EXPECT_TRUE(interpretador.FProcCalc.empty());
}

TEST_F(IntCalcTest, FrozenPartsKeepTheirAmounts) {
    TVerbaCalc *v = Item(101, "999", "888");
    v->wRef = Currency::FromUnits(8);
    v->wValor = Currency::FromUnits(40);
    // These flags freeze the two parts, so the formulas 999 and 888 must leave no trace in the
    // amounts.
    v->wIgFormRef = v->wIgFormVal = true;
    interpretador.CalculaVerba(v, 0, false, false);
    EXPECT_EQ(v->wRef, Currency::FromUnits(8));
    EXPECT_EQ(v->wValor, Currency::FromUnits(40));
    // The integral value is filled from the frozen amount, though no formula was evaluated.
    EXPECT_EQ(v->wValorInt, Currency::FromUnits(40));
    EXPECT_EQ(v->wDescFormVal, "Valor *CONGELADO*\r\r40.00");
}

TEST_F(IntCalcTest, RecursionGuardAndSavedContext) {
    interpretador.AddVerbaEmCalculo(101);
    interpretador.AddVerbaEmCalculo(102);
    EXPECT_TRUE(interpretador.VerbaEstaSendoCalculada(101));
    // Removal goes by code, not by position: 101 leaves although 102 was added after it, and 102
    // stays marked.
    interpretador.DelVerbaEmCalculo(101);
    EXPECT_FALSE(interpretador.VerbaEstaSendoCalculada(101));
    EXPECT_TRUE(interpretador.VerbaEstaSendoCalculada(102));
    interpretador.FMesesDireito13PBM[3] = true;
    // The saved context must be a copy of the months' flags: the change made after saving is
    // undone by the restore.
    interpretador.SalvaContexto();
    interpretador.FMesesDireito13PBM[3] = false;
    interpretador.RestauraContexto();
    EXPECT_TRUE(interpretador.FMesesDireito13PBM[3]);
}

//! An interpreter of a company that keeps hour references as hh.mm.
class TIntCalcHoras : public TIntCalc {
public:
    using TIntCalc::TIntCalc;
    // This override alone switches on the conversion between hh.mm and decimal hours that the test
    // below follows.
    bool ReferenciasEmHoras() const override { return true; }
};

TEST(IntCalcHoras, HourReferencesAreEvaluatedInDecimalHoursAndGivenBackAsHoursAndMinutes) {
    auto dados = std::make_shared<TDadosVerba>();
    dados->TipoRefVer = static_cast<int>(TVerbaTipoRef::vtfHora); // no value formula: the value is the reference
    struct Caso {
        TOrVerba origem;
        const char *formRef;
        int64_t refDigitada; // raw, 0 when not typed
        const char *valor, *ref;
    };
    // Typed 1.30 is read as 1 h 30 min, evaluated as 1.50 and given back as 1.30; likewise 2.45
    // becomes 2 + 45/60 = 2.75. The last case comes from a formula of another origin, so 7.5 is
    // already decimal and is converted on the way out only, to 7.30.
    const Caso casos[] = {
        {TOrVerba::tovPlanLanc, "", 13000, "1.50", "1.30"},    // typed 1:30 on a launch sheet
        {TOrVerba::tovPlanLanc, "2.45", 0, "2.75", "2.45"},    // the launch sheet's figure in the formula
        {TOrVerba::tovCartaoPonto, "", 83000, "8.50", "8.30"}, // time card
        {TOrVerba::tovEmp, "7.5", 0, "7.50", "7.30"},          // a formula's decimal hours, kept as hh.mm
    };
    for (const Caso &c : casos) {
        TVerbasCalc verbas(nullptr, nullptr);
        TIntCalcHoras p(nullptr);
        p.FVerbasCalc = &verbas;
        p.SetReferencia(202601);
        TVerbaCalc *v = verbas.Add(new TVerbaCalc(7, dados));
        v->wOrVerba = c.origem;
        v->wFormRef = c.formRef;
        v->wRef = Currency::FromRaw(c.refDigitada);
        // A typed reference is frozen so that it is kept as entered; the case with a formula
        // leaves the flag off and has its reference evaluated.
        v->wIgFormRef = c.refDigitada != 0;
        p.CalculaVerba(v, 0, false, false);
        EXPECT_EQ(v->wValor.ToString(2), c.valor) << c.formRef;
        EXPECT_EQ(v->wRef.ToString(2), c.ref) << c.formRef;
        // The conversion must leave no trace on the item: its formula text is unchanged and the
        // decimal-hours flag is off again, so the item can be evaluated once more from the same
        // state.
        EXPECT_EQ(v->wFormRef, c.formRef);
        EXPECT_FALSE(v->FAltHoraDecimal);
    }
}

//! An interpreter whose employee worked 15 of the month's 30 days.
class TIntCalcMeioMes : public TIntCalc {
public:
    using TIntCalc::TIntCalc;
    // Together the two overrides fix the proportion at 15/30, so no employee record is needed and
    // a scaled item comes out at half its integral value.
    Currency ChamaDiasMesCalc() override { return Currency::FromUnits(30); }
    Currency DiasTrabProp() override { return Currency::FromUnits(15); }
};

TEST(IntCalcProporcionalidade, AProportionalItemIsScaledFromItsIntegralValueByTheDaysWorked) {
    struct Caso {
        bool proporcional, integral;
        const char *formVal, *formRef, *valor;
        bool linha;
    };
    // 3000 / 30 * 15 gives 1500, and the reference 8 used as value gives 4. Scaling needs both the
    // item's proportional mark and a calculation that is not integral; the last two cases switch
    // off one condition at a time.
    const Caso casos[] = {
        {true, false, "3000", "", "1500.00", true},   // value formula, then the month's rule
        {true, false, "", "8", "4.00", true},         // the reference taken as value, scaled
        {false, false, "3000", "", "3000.00", false}, // not proportional
        {true, true, "3000", "", "3000.00", false},   // an integral calculation
    };
    for (const Caso &c : casos) {
        auto dados = std::make_shared<TDadosVerba>();
        dados->ClaVer = "0.001.0.0";
        dados->PropVer = c.proporcional;
        TVerbasCalc verbas(nullptr, nullptr);
        TIntCalcMeioMes p(nullptr);
        p.FVerbasCalc = &verbas;
        p.SetReferencia(202601);
        TVerbaCalc *v = verbas.Add(new TVerbaCalc(1, dados));
        v->wOrVerba = TOrVerba::tovCol;
        v->wProp = 30;
        v->SetwFormVal(c.formVal);
        v->wFormRef = c.formRef;
        p.CalculaVerba(v, 0, c.integral, false);
        EXPECT_EQ(v->wValor.ToString(2), c.valor) << c.formVal << c.formRef;
        // The description gains this line exactly when the amount was scaled, so the text
        // explaining the value agrees with the value itself.
        EXPECT_EQ(v->wDescFormVal.find("\rProporcionalidade: dividido por 30, multiplicado por 15") !=
                      std::string::npos,
                  c.linha)
            << v->wDescFormVal;
    }
}

// The reference of the item being evaluated, for the overtime hour of the averages.
const bool familia_referencia_teste = TVocabulario::Instancia().RegistraFamilia(
    TPrecedenciaVocabulario::pvSomas, "teste referencia",
    {{"refatualteste", [](TIntCalc &p, TArgs &) { return Variant(p.FVerbaAtu ? p.FVerbaAtu->wRef : Currency()); }}});

// The averages evaluate an overtime item once more for one hour: the hour's value is kept with the item,
// which otherwise stays as evaluated; a formula that fails leaves the item at 0 with its entry.
TEST(IntCalcMedias, TheOvertimeHourOfAnItemIsKeptForTheAveragesReport) {
    struct Caso {
        const char *classe, *formVal, *valor, *hora;
        int erros;
    };
    // With a reference of 2 the item is worth 2 * 12.345 = 24.69, and the extra evaluation for one
    // hour gives 12.345, which keeps its third decimal instead of being rounded to cents. The
    // classification decides whether that hour is calculated.
    const Caso casos[] = {
        {"0.006.0.1", "refatualteste * 12.345", "24.69", "12.345", 0},
        {"0.001.0.0", "refatualteste * 12.345", "24.69", "0", 0}, // not overtime: no hour
        {"0.006.0.1", "refatualteste * horasdesconhecidas", "0.00", "0", 1},
    };
    for (const Caso &c : casos) {
        auto dados = std::make_shared<TDadosVerba>();
        dados->ClaVer = c.classe;
        TVerbasCalc verbas(nullptr, nullptr);
        TInconsistencias_JOV lista;
        TIntCalc p(nullptr);
        p.FVerbasCalc = &verbas;
        p.FInconsistencia_JOV = &lista;
        p.SetReferencia(202601);
        TVerbaCalc *v = verbas.Add(new TVerbaCalc(1, dados));
        v->wRef = Currency::FromUnits(2);
        v->SetwFormVal(c.formVal);
        p.CalculaVerba(v, 0, true, true);
        EXPECT_EQ(v->wValor.ToString(2), c.valor) << c.classe << " " << c.formVal;
        EXPECT_EQ(v->wSalHoraHERelMedias, *Currency::Parse(c.hora)) << c.classe << " " << c.formVal;
        // The hour is evaluated with the item's own reference replaced, so the original 2 has to
        // be back afterwards.
        EXPECT_EQ(v->wRef, Currency::FromUnits(2)) << c.classe;
        // A formula that fails is reported once; the evaluation for one hour must not add a second
        // entry.
        EXPECT_EQ(lista.CountErros(), c.erros) << c.formVal;
    }
}

TEST(IntCalcOperacoes, MirrorFormulaReplacesTheBaseCodeWhereItIsAnArgument) {
    // A code counts as an argument by its place inside a call: in the second formula the leading
    // 100 is a plain number and stays. The rebuilt formula ends with a blank, which the expected
    // texts must include.
    EXPECT_EQ(TIntCalc::GetAlteraFormula(100, 900, "so(100,200) * 2"), "so(900,200) * 2 ");
    EXPECT_EQ(TIntCalc::GetAlteraFormula(100, 900, "100 + so(200,100)"), "100 + so(200,900) ");
    EXPECT_EQ(TIntCalc::GetAlteraFormula(100, 900, "rf(100)"), "rf(900) ");
}

TEST(IntCalcOperacoes, ServiceTakerShare) {
    TIntCalc p(nullptr);
    // Before a share is set the amount passes through whole.
    EXPECT_EQ(p.CalcProporcTomador(Currency::FromUnits(1000)), Currency::FromUnits(1000));
    // The first figure is the total and the second the taker's part: 1000 * 10 / 30 = 333.3333,
    // kept to four decimals.
    p.setProporcTomador(Currency::FromUnits(30), Currency::FromUnits(10));
    EXPECT_EQ(p.CalcProporcTomador(Currency::FromUnits(1000)).ToString(4), "333.3333");
    // A total of zero gives a share of zero, with no division attempted.
    p.setProporcTomador(Currency(), Currency::FromUnits(10));
    EXPECT_EQ(p.CalcProporcTomador(Currency::FromUnits(1000)), Currency());
}

} // namespace
} // namespace folha
