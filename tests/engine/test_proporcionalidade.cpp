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
        // A company-level item covering 30 days of a 31-day month, 2 days of leave since its launch.
        {"level item in a 31-day month", "1.010.1.0", "3100",
         [](TItem &v, TContagens &d) {
             v.ConfiguradaEmNivel = true;
             v.Prop = 30;
             d.DiasMesCalc = N(31);
             d.DiasSitProp = N(2);
         },
         true, "2800.00", "\rProporcionalidade: dividido por 31, multiplicado por 28"},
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

} // namespace
