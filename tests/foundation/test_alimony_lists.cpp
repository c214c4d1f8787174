// Alimony lists: one entry per beneficiary and pay item, accumulated over the evaluations.
#include "foundation/uClasseDependentePensaoFolha.h"

#include "platform/Exceptions.h"
#include "platform/ombrel/uVerbasCalc.h"

#include <gtest/gtest.h>

using namespace folha;
using namespace folha::currency_literals;

namespace {

constexpr auto Normal = TTipoCalculoRH::tcalcFolhaNormal;
constexpr auto Complementar = TTipoCalculoRH::tcalcFolhaComplementar;

int Add(TListaVerbasDependentesPensao &l, int dpn, int verba, Currency valor, TTipoCalculoRH tipo, bool soma,
        const TVerbaCalc *calc = nullptr, bool prop = false) {
    return l.Add(1, 25, dpn, verba, valor / 10, valor / 2, valor, "Maria", tipo, "F1", "F2", "F3", soma, true, prop,
                 calc);
}

} // namespace

TEST(AlimonyLists, ComplementaryPayrollReplacesTheNormalPayrollAmounts) {
    for (bool soma : {true, false}) {
        TListaVerbasDependentesPensao l(500);
        EXPECT_EQ(Add(l, 1, 500, 100_brl, Normal, soma), 0);
        EXPECT_EQ(Add(l, 1, 500, 30_brl, Complementar, soma), 0);
        ASSERT_EQ(l.Count(), 1);
        const TDependentesPensao &d = *l.GetItem(0);
        EXPECT_EQ(d.FValor, 30_brl) << soma;
        EXPECT_EQ(d.FRefer, 15_brl);
        EXPECT_EQ(d.FRefAux, 3_brl);
        EXPECT_EQ(d.FTipoCalc, Complementar);
    }
}

TEST(AlimonyLists, SumOrReplaceWhenPresent) {
    TListaVerbasDependentesPensao l(500);
    Add(l, 1, 500, 100_brl, Normal, true);
    l.Add(1, 25, 1, 500, 1_brl, 2_brl, 40_brl, "Outro nome", Complementar, "G1", "G2", "G3", true, false, true,
          nullptr); // first met as normal payroll: replaced, type becomes 8
    l.Add(1, 25, 1, 500, 1_brl, 2_brl, 40_brl, "Outro nome", Normal, "G1", "G2", "G3", true, false, true, nullptr);
    const TDependentesPensao &d = *l.GetItem(0);
    EXPECT_EQ(d.FValor, 80_brl);
    EXPECT_EQ(d.FRefer, 4_brl);
    EXPECT_EQ(d.FRefAux, 2_brl);
    EXPECT_EQ(d.FTipoCalc, Complementar); // the type of a summed entry stays
    EXPECT_EQ(d.FNomeDep, "Maria");
    EXPECT_EQ(d.FFormVal, "F3");
    EXPECT_FALSE(d.FDefiniuPropVer);
    EXPECT_TRUE(d.FPropVer);

    Add(l, 1, 500, 7_brl, Normal, false);
    EXPECT_EQ(l.GetItem(0)->FValor, 7_brl);
    EXPECT_EQ(l.GetItem(0)->FRefer, 3.5_brl);
}

TEST(AlimonyLists, BeneficiariesAndItemsAreKeptApart) {
    TListaDependentesPensao lista;
    int p500 = lista.Add(500);
    int p501 = lista.Add(501);
    EXPECT_EQ(lista.Add(500), p500);
    EXPECT_EQ(lista.Count(), 2);
    auto &l500 = *lista.GetItem(p500);
    auto &l501 = *lista.GetItem(p501);
    EXPECT_EQ(Add(l500, 1, 500, 10_brl, Normal, true), 0);
    EXPECT_EQ(Add(l500, 2, 500, 20_brl, Normal, true), 1);
    EXPECT_EQ(Add(l501, 1, 501, 30_brl, Normal, true), 0);
    EXPECT_EQ(l500.Count(), 2);
    int pos = 9;
    // Company and employee are not compared: the list serves one employee.
    TDependentesPensao *d = l500.GetItemPeloCodigo(99, 99, 2, 500, pos);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(pos, 1);
    EXPECT_EQ(l500.GetItemPeloCodigo(1, 25, 1, 501, pos), nullptr);
    EXPECT_EQ(pos, -1);
    EXPECT_EQ(lista.GetItemPeloCodigo(501, pos), &l501);
    EXPECT_EQ(pos, 1);
    EXPECT_EQ(lista.GetItemPeloCodigo(502, pos), nullptr);
    EXPECT_EQ(pos, -1);
    lista.Clear();
    EXPECT_EQ(lista.Count(), 0);
}

TEST(AlimonyLists, ExplanationsAccumulateOneLinePerEvaluation) {
    TListaVerbasDependentesPensao l(500);
    TVerbaCalc calc;
    calc.wDescFormVal = "SALARIO*30% = 300,00";
    calc.wDescFormRef = "30";
    Add(l, 1, 500, 10_brl, Normal, true, &calc);
    calc.wDescFormVal = "SALARIO*30% = 310,00";
    calc.wDescFormRef = "";
    Add(l, 1, 500, 10_brl, Normal, true, &calc);
    const TDependentesPensao &d = *l.GetItem(0);
    EXPECT_EQ(d.FDescFormVal, "SALARIO*30% = 300,00\rSALARIO*30% = 310,00");
    EXPECT_EQ(d.FDescFormRef, "30");
    EXPECT_EQ(d.FDescFormRefA, "");
}

TEST(AlimonyLists, NewEntryIsClear) {
    TDependentesPensao d;
    EXPECT_EQ(d.FValor, Currency());
    EXPECT_EQ(d.FTipoCalc, TTipoCalculoRH::tcalcTodos);
    d.FCodDpn = 3;
    d.FDescFormVal = "x";
    d.FPropVer = true;
    d.Clear();
    EXPECT_EQ(d.FCodDpn, 0);
    EXPECT_EQ(d.FDescFormVal, "");
    EXPECT_FALSE(d.FPropVer);
}

TEST(AlimonyLists, IndexErrorsNameListAndOperation) {
    TListaDependentesPensao lista;
    TListaVerbasDependentesPensao itens;
    auto texto = [](auto &&f) {
        try {
            f();
        } catch (const EInternalError &e) {
            return std::string(e.what());
        }
        return std::string("no exception");
    };
    EXPECT_EQ(texto([&] { lista.GetItem(0); }), "Index is out ou bound: TListaDependentesPensao.GetItem");
    EXPECT_EQ(texto([&] { lista.SetItem(-1, nullptr); }), "Index is out ou bound: TListaDependentesPensao.SetItem");
    EXPECT_EQ(texto([&] { itens.GetItem(0); }), "Index is out ou bound: TListaVerbasDependentesPensao.GetItem");
    EXPECT_EQ(texto([&] { itens.SetItem(1, nullptr); }),
              "Index is out ou bound: TListaVerbasDependentesPensao.SetItem");
}
