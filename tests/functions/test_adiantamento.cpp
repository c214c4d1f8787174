// The salary advance an employee is entitled to and the share of an instalment that it discounts, as
// the salary-advance calculation sets them up (kind and percentage of the advance). Luciana (8) of the
// demo earns 5,697.00 a month and repays 450.00 of worker credit (item 40) in every month of 2026.
#include "functions/FuncoesTeste.h"

#include "engine/uCalculoContextoDB.h"

#include <string>

namespace folha::test {
namespace {

class AdiantamentoTest : public FuncoesTest {
protected:
    //! Luciana's advance of January 2026 being calculated, her instalment item the item at hand, and
    //! her salary among the calculation's items.
    void Monta(int prTipoAdSal, const char *prPercValor, const char *prSalarioNaLista = "5697") {
        Prepara("BDCODCOL = 8", 202601, TTipoCalculoRH::tcalcAdiantaSalario);
        p->FColCon->FDAOParc->CommandText(
            TQRH_EMP_TPARCELAMENTOSMGR::GetSelectCalculo("BDCODEMP = 1", "BDCODCOL = 8", 202601));
        p->FTipoAdSal = prTipoAdSal;
        p->FPercValorAdSal = Brl(prPercValor);
        TVerbaCalc *salario = Item(1);
        salario->wValor = Brl(prSalarioNaLista);
        salario->wValorCalculado = true;
        p->FVerbaAtu = Item(40);
    }
};

TEST_F(AdiantamentoTest, TheAdvanceIsAPercentageOfTheSalaryOrAFixedValue) {
    Monta(0, "40");
    EXPECT_EQ(p->GetCalcAdSal(), Brl("2278.80"));
    EXPECT_EQ(Avalia("percvaladiantasalario"), Brl("40"));
    Monta(1, "800");
    EXPECT_EQ(p->GetCalcAdSal(), Brl("800"));
}

TEST_F(AdiantamentoTest, TheInstalmentIsDiscountedInTheProportionOfTheAdvance) {
    struct Caso {
        int tipo;
        const char *percValor, *salarioNaLista;
        const char *parcela;
    };
    const Caso casos[] = {
        {0, "40", "5697", "180"},    // 2,278.80 of 5,697.00 is 40 %: 450.00 x 40 %
        {1, "800", "5697", "63.19"}, // 800.00 of 5,697.00 is 14.0425 %: 63.19125
        {1, "8000", "5697", "450"},  // an advance above the salary applies 100 %
        {0, "40", "100", "100"},     // never more than the calculation's items
        {0, "0", "5697", "0"},       // no advance, no share
        {2, "40", "5697", "180"},    // proportional to a whole month worked: all of it
    };
    for (const Caso &c : casos) {
        Monta(c.tipo, c.percValor, c.salarioNaLista);
        EXPECT_EQ(p->GetCalcParcelaAdSal(), Brl(c.parcela)) << c.tipo << " " << c.percValor;
    }
    Monta(0, "40");
    EXPECT_EQ(Avalia("valorparcelaadsal"), Brl("180"));
    EXPECT_EQ(p->FDescrCalcPropAdSalParcela,
              "[Salário ou Valor proporcional * 100 / Salário mensal = Percentual aplicado]\r"
              "[2.278,80 * 100 / 5.697,00 = 40,0000%]\r"
              "[Valor parcela * Percentual aplicado / 100 = Valor parcela proporcional]\r"
              "[450,00 * 40,0000 / 100 = 180,00]");
    // Another item has no instalment of the month.
    p->FVerbaAtu = Item(1);
    EXPECT_EQ(p->GetCalcParcelaAdSal(), Currency());
}

} // namespace
} // namespace folha::test
