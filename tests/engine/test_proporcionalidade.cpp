// Proportionality of a pay item in a calculation that is not integral, worked out by hand.
#include "engine/uProporcionalidadeVerba.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace folha;
using namespace folha::proporcionalidade;
using folha::test::Brl;

namespace {

Currency N(int n) { return Currency::FromUnits(n); }

TEST(Proporcionalidade, RulesByClassification) {
    struct Caso {
        const char *nome, *classe, *integral;
        std::function<void(TItem &, TContagens &)> ajusta;
        bool aplicada;
        const char *valor, *linha;
    };
    const Caso casos[] = {
        {"admitted on the 11th", "1.001.1.0", "3000", [](TItem &, TContagens &d) { d.DiasTrabProp = N(20); }, true,
         "2000.00", "\rProporcionalidade: dividido por 30, multiplicado por 20"},
        {"sick leave of 12 days", "8.010.1.0", "3000", [](TItem &, TContagens &d) { d.DiasSitAuxDoe = N(12); }, true,
         "1200.00", "\rProporcionalidade: dividido por 30, multiplicado por 12"},
        {"13th of the termination", "7.050.1.0", "1200", [](TItem &, TContagens &d) { d.Meses13 = N(7); }, true,
         "700.00", "\rProporcionalidade: dividido por 12, multiplicado por 7"},
        {"indemnified notice", "7.001.3.0", "3000", [](TItem &, TContagens &d) { d.DiasAvisoIndenizado = N(36); }, true,
         "3600.00", "\rProporcionalidade: dividido por 30, multiplicado por 36"},
        {"13th advance in maternity leave", "4.010.1.0", "1200", [](TItem &, TContagens &d) { d.MesesMatEmp13 = N(4); },
         true, "200.00",
         "\rProporcionalidade: dividido por 12, multiplicado por 4,00, multiplicato por 50,00, dividido por 100"},
        {"13th salary by its months", "5.001.1.0", "1200", [](TItem &, TContagens &d) { d.Meses13 = N(8); }, true,
         "800.00", "\rProporcionalidade: dividido por 12, multiplicado por 8,00"},
        {"vacation month", "3.001.1.0", "3000",
         [](TItem &, TContagens &d) {
             d.CalcRefFerias = true;
             d.DiasFerias = N(20);
         },
         true, "2000.00", "\rProporcionalidade: dividido por 30, multiplicado por 20"},
        // A company-level item of the whole month (30 days) in a month counted on its 31 calendar days,
        // 2 days of leave: the 29 days worked, not 30 less 2.
        {"level item in a 31-day month", "1.010.1.0", "3100",
         [](TItem &v, TContagens &d) {
             v.ConfiguradaEmNivel = true;
             v.Prop = 30;
             d.DiasMesCalc = N(31);
             d.DiasSitProp = N(2);
             d.DiasTrabProp = N(29);
         },
         true, "2900.00", "\rProporcionalidade: dividido por 31, multiplicado por 29"},
        {"days below 0 become 0", "1.010.1.0", "3000",
         [](TItem &v, TContagens &d) {
             v.ConfiguradaEmNivel = true;
             v.Prop = 10;
             d.DiasMesTrab = N(5);
             d.DiasSitProp = N(10);
         },
         true, "0.00", "\rProporcionalidade: dividido por 30, multiplicado por 0"},
        {"rounded half away once", "1.001.1.0", "0.15", [](TItem &, TContagens &d) { d.DiasTrabProp = N(1); }, true,
         "0.01", "\rProporcionalidade: dividido por 30, multiplicado por 1"},
        {"a third of a cent less", "1.001.1.0", "100", [](TItem &, TContagens &d) { d.DiasTrabProp = N(1); }, true,
         "3.33", "\rProporcionalidade: dividido por 30, multiplicado por 1"},
        {"family allowance has its own rule", "9.050.0.0", "100", [](TItem &, TContagens &) {}, false, "0", ""},
    };
    for (const auto &c : casos) {
        TItem item;
        item.Classificacao = c.classe;
        item.ValorInt = Brl(c.integral);
        TContagens dias;
        c.ajusta(item, dias);
        const TResultado r = Proporcionaliza(item, dias);
        EXPECT_EQ(r.Aplicada, c.aplicada) << c.nome;
        EXPECT_EQ(r.Valor, Brl(c.valor)) << c.nome;
        EXPECT_EQ(r.Linhas, c.linha) << c.nome;
    }
}

// A vacation month proportions the vacation items by their days: an item without an integral value from
// its value, and under the company's vacation proportion the item is marked for a new service-taker split.
TEST(Proporcionalidade, VacationMonthItemsWithoutIntegralValueAndTheTakerSplit) {
    struct Caso {
        const char *nome, *classe, *valor, *integral;
        bool propFerEmp;
        const char *esperado;
        bool rateio;
    };
    const Caso casos[] = {
        {"integral value 0: the value", "3.002.1.0", "900", "0", false, "600.00", false},
        {"integral value given", "3.002.1.0", "900", "1500", false, "1000.00", false},
        {"company proportions vacation", "3.001.1.0", "0", "1500", true, "1000.00", true},
        {"not a vacation item", "1.001.1.0", "0", "1500", true, "1500.00", false},
    };
    for (const auto &c : casos) {
        TItem item;
        item.Classificacao = c.classe;
        item.Valor = Brl(c.valor);
        item.ValorInt = Brl(c.integral);
        TContagens d;
        d.CalcRefFerias = true;
        d.DiasFerias = N(20);
        d.PropFerEmp = c.propFerEmp;
        const TResultado r = Proporcionaliza(item, d);
        EXPECT_TRUE(r.Aplicada) << c.nome;
        EXPECT_EQ(r.Valor, Brl(c.esperado)) << c.nome;
        EXPECT_EQ(r.RecalcularRateio, c.rateio) << c.nome;
    }
}

TEST(Proporcionalidade, TwelfthsOfAnAssociatedItemRewriteTheFormulaCountingThem) {
    TItem item;
    item.Classificacao = "5.001.1.0";
    item.ValorInt = Brl("1200");
    item.PropAno = N(5);
    item.FormRef = "meses13";
    TContagens dias;
    dias.Meses13 = N(8);
    const TResultado r = Proporcionaliza(item, dias);
    EXPECT_EQ(r.Valor, Brl("500.00"));
    EXPECT_TRUE(r.AlterouRef);
    EXPECT_FALSE(r.AlterouRefAux);
    EXPECT_EQ(r.NovaRef, N(5));
    EXPECT_EQ(r.Linhas, "\rProporcionalidade da verba associada: dividido por 12, multiplicado por 5"
                        "\r* O resultado da fórmula referência da verba foi alterado para 5");
    dias.Meses13 = N(4); // fewer months than the item covers: the 13th salary's own months
    EXPECT_EQ(Proporcionaliza(item, dias).Valor, Brl("400.00"));
}

TEST(Proporcionalidade, CountsWrittenWithoutTrailingZeros) {
    EXPECT_EQ(CurrToStr(N(7)), "7");
    EXPECT_EQ(CurrToStr(Brl("7.5")), "7,5");
    EXPECT_EQ(CurrToStr(Brl("0.25")), "0,25");
}

TEST(Proporcionalidade, FamilyAllowanceAdditionalsAndTheMonthsAdvance) {
    struct Caso {
        const char *nome, *classe, *integral, *valor;
        std::function<void(TItem &, TContagens &)> ajusta;
        bool aplicada;
        const char *esperado, *linhas;
    };
    const Caso casos[] = {
        // 31 days in situations, 16 of them in one that keeps the family allowance: 65 / 31 × 16.
        {"family allowance of a month in situations", "9.050.0.0", "65", "65",
         [](TItem &, TContagens &d) {
             d.DiasMesCalc = d.DiasSitMes = N(31);
             d.DiasSitSalFam = N(16);
         },
         true, "33.55", "\rProporcionalidade: dividido por 31, multiplicado por 16"},
        {"family allowance of a month partly in situations keeps its value", "9.050.0.0", "65", "65",
         [](TItem &, TContagens &d) { d.DiasSitMes = N(15); }, false, "65", ""},
        // February with 28 days worked of 28, proportioned by 30: the whole month, then 40 %.
        {"proportional advance in February", "2.001.0.0", "3000", "3000",
         [](TItem &, TContagens &d) {
             d.TipoAdSal = 2, d.PercValorAdSal = N(40), d.PropSitEmp = true, d.Fevereiro = true;
             d.DiasTrab = d.DiasDoMes = N(28);
         },
         true, "1200.00",
         "\rProporcionalidade: dividido por 30, multiplicado por 30\rProporcionalidade: multiplicado por 40, dividido "
         "por 100"},
        // 16 days worked in January, a leave of 15 days that an item deducts, calendar days: 3000 / 31 × 16
        // = 1548.39, then 40 % = 619.36.
        {"proportional advance with a deducted leave", "2.001.0.0", "3000", "3000",
         [](TItem &, TContagens &d) {
             d.TipoAdSal = 2, d.PercValorAdSal = N(40);
             d.DiasTrab = N(16), d.DiasSitMes = N(15), d.DiasDoMes = N(31);
         },
         true, "619.36",
         "\rProporcionalidade: dividido por 31, multiplicado por 16\rProporcionalidade: multiplicado por 40, dividido "
         "por 100"},
        {"advance by percentage", "2.001.0.0", "3000", "3000",
         [](TItem &, TContagens &d) { d.TipoAdSal = 0, d.PercValorAdSal = N(40); }, false, "1200.00",
         "\rProporcionalidade: multiplicado por 40, dividido por 100"},
        // Unhealthy-work additional on the minimum wage of an hourly employee with 10 vacation days.
        {"additional of an hourly employee on vacation", "0.002.0.0.01", "303.60", "303.60",
         [](TItem &, TContagens &d) { d.TipoColaborador = 2, d.IncidInsalub = 2, d.DiasFerMes = N(10); }, true,
         "202.40", "\rProporcionalidade: dividido por 30, multiplicado por 20"},
    };
    for (const auto &c : casos) {
        TItem item;
        item.Classificacao = c.classe;
        item.ValorInt = Brl(c.integral);
        item.Valor = Brl(c.valor);
        TContagens dias;
        c.ajusta(item, dias);
        const TResultado r = Proporcionaliza(item, dias);
        EXPECT_EQ(r.Aplicada, c.aplicada) << c.nome;
        EXPECT_EQ(r.Valor, Brl(c.esperado)) << c.nome;
        EXPECT_EQ(r.Linhas, c.linhas) << c.nome;
    }
}

TEST(Proporcionalidade, AssociatedItemsAndIntegralCalculations) {
    struct Caso {
        const char *nome, *classe, *integral, *valor;
        bool integralCalc;
        std::function<void(TItem &, TContagens &)> ajusta;
        const char *esperado, *linhas;
    };
    const Caso casos[] = {
        {"vacation item of 7 months of rights", "3.001.1.0", "1200", "1200", false,
         [](TItem &v, TContagens &d) {
             v.PropAno = N(7), v.Proporcional = false;
             d.DiasFerias = N(20), d.DiasAbono = N(10); // 30 days stand for 12 months
         },
         "700.00", "Proporcionalidade da verba associada: dividido por 12, multiplicado por 7"},
        {"the same in a provision", "3.001.1.0", "1200", "1200", false,
         [](TItem &v, TContagens &d) {
             v.PropAno = N(7), v.Proporcional = false;
             d.DiasFerias = N(20), d.DiasAbono = N(10), d.Provisao = true;
         },
         "1200", ""},
        {"termination vacation after an explanation", "7.030.1.0", "1200", "1200", true,
         [](TItem &v, TContagens &) { v.PropAno = N(7), v.DescFormVal = "Valor"; }, "700.00",
         "\rProporcionalidade da verba associada: dividido por 12, multiplicado por 7"},
        {"13th salary of the termination, integral", "7.050.1.0", "1200", "0", true,
         [](TItem &v, TContagens &d) {
             v.PropAno = N(5), v.FormRef = "meses13";
             d.Meses13 = d.Meses13ComAfastamento = N(8);
         },
         "500.00",
         "Proporcionalidade da verba associada: dividido por 12, multiplicado por 5"
         "\r* O resultado da fórmula referência da verba foi alterado para 5"},
        {"13th advance, integral", "4.001.1.0", "1200", "0", true,
         [](TItem &v, TContagens &d) {
             v.PropAno = N(6);
             d.Meses13 = d.Meses13ComAfastamento = N(4);
         },
         "200.00",
         "Proporcionalidade da verba associada: dividido por 12, multiplicado por 4, multiplicato por 50,00, "
         "dividido por 100"},
        {"vacation alimony registered as days", "3.001.8.0", "900", "900", true,
         [](TItem &v, TContagens &d) { v.FormValRegistrada = "30", d.DiasFerias = N(20); }, "600.00",
         "\rProporcionalidade: dividido por 30, multiplicado por 20"},
        {"vacation alimony with a formula", "3.001.8.0", "900", "900", true,
         [](TItem &v, TContagens &d) { v.FormValRegistrada = "salmes * 0.3", d.DiasFerias = N(20); }, "900", ""},
        // Advance in an integral run: admitted on the 12th, 20 days, the company counting admissions by
        // the calendar: 1200 / 31 × 20; counting them as 30 days: 1200 / 30 × 20.
        {"integral advance, calendar admission", "2.001.0.0", "1200", "1200", true,
         [](TItem &, TContagens &d) { d.TipoAdSal = 2, d.DiasTrab = N(20), d.DiasDoMes = N(31), d.AdmMes = true; },
         "774.19", ""},
        {"integral advance, thirty-day admission", "2.001.0.0", "1200", "1200", true,
         [](TItem &, TContagens &d) {
             d.TipoAdSal = 2, d.DiasTrab = N(20), d.DiasDoMes = N(31), d.AdmMes = true, d.PropAdmEmp = 1;
         },
         "800.00", ""},
        {"integral advance of a fixed amount", "2.002.2.1", "1200", "1200", true,
         [](TItem &, TContagens &d) { d.TipoAdSal = 2, d.DiasTrab = N(20), d.AdmMes = true; }, "1200", ""},
        // A proportional item in a normal run goes on to the month's rules after its months.
        {"proportional termination vacation", "7.010.1.0", "1500", "1500", false,
         [](TItem &v, TContagens &d) { v.PropAno = N(4), d.DiasFeriasRescProp = N(10); }, "500.00",
         "Proporcionalidade da verba associada: dividido por 12, multiplicado por 4"
         "\rProporcionalidade: dividido por 30, multiplicado por 10"},
    };
    for (const auto &c : casos) {
        TItem item;
        item.Classificacao = c.classe;
        item.ValorInt = Brl(c.integral);
        item.Valor = Brl(c.valor);
        TContagens dias;
        c.ajusta(item, dias);
        const TResultado r = ProporcionalidadeVerba(item, dias, c.integralCalc);
        EXPECT_EQ(r.Valor, Brl(c.esperado)) << c.nome;
        EXPECT_EQ(r.Linhas, c.linhas) << c.nome;
    }
}

} // namespace
