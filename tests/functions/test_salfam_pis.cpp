// Family allowance at and above its limit, by the dependants of the month, and the PIS bases with
// their step-by-step rounding, and the maternity bases, on the demo database.
#include "functions/ImpostosTeste.h"

namespace folha::test {
namespace {

TEST_F(ImpostosTest, TheFamilyAllowanceIsPaidUpToTheLimitPerChild) {
    struct Caso {
        const char *nome;
        int col, ref, verba;
        const char *base;
        int dependentes;
        const char *valor;
    };
    const Caso casos[] = {
        // 2025: 65.00 per child up to 1,906.04 of remuneration.
        {"one child, at the limit", 20, 202501, 1, "1906.04", 1, "65.00"},
        {"one child, a cent above the limit", 20, 202501, 1, "1906.05", 1, "0"},
        {"two children, hourly salary", 3, 202501, 2, "1800", 2, "130.00"},
        {"no child", 1, 202501, 1, "1500", 0, "0"},
        // 2026: 67.54 up to 1,980.38; the child born in July 2012 counts up to July 2026.
        {"the month the child turns 14", 7, 202607, 3, "1900", 1, "67.54"},
        {"the month after", 7, 202608, 3, "1900", 0, "0"},
    };
    for (const Caso &c : casos) {
        auto &k = Calcula(c.col, c.ref, {{c.verba, Brl(c.base)}});
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(k.Resultado("basesf"), Brl(c.base));
        EXPECT_EQ(k.Resultado("valorsf"), Brl(c.valor));
        // The company's family-allowance item: reference "depsf", value "valorsf(basesf)".
        const TVerbaCalc *sf = k.FVerbas->GetVerba(16);
        ASSERT_NE(sf, nullptr);
        EXPECT_EQ(sf->wRef, Currency::FromUnits(c.dependentes));
        EXPECT_EQ(sf->wValor, Brl(c.valor));
        EXPECT_EQ(k.Interpretador().GetValSF(), Brl(c.valor));
    }
}

TEST_F(ImpostosTest, PISBasesRoundEachStepToTheCent) {
    Exec("update QRH_BASE_TVERBAS_REF set BDPISVER = 'TRUE' where BDCODVER in (101, 102)");
    // Two items of 10.006 make 10.01 + 10.01 = 20.02 (not the 20.01 of their exact sum).
    auto &k = Calcula(1, 202501, {{1, Brl("10.006")}, {6, Brl("10.006")}, {101, Brl("300")}, {102, Brl("200")}});
    TIntCalc &p = k.Interpretador();
    EXPECT_EQ(p.GetBaseFNPIS(), Brl("20.02"));
    EXPECT_EQ(p.GetBaseFEPIS(), Brl("200"));
    EXPECT_EQ(p.GetBase13PIS(), Brl("300"));
    EXPECT_EQ(p.GetBasePIS(), Brl("520.02"));
    EXPECT_EQ(k.Resultado("basepis"), Brl("520.02"));
}

TEST_F(ImpostosTest, MaternityBasesTakeTheItemsRecoveredThroughTheGPS) {
    Item(110, "Salário-maternidade", "8.005.0.0", 0, 1, 1);
    Item(111, "13º salário-maternidade", "7.070.0.0", 0, 3, 3);
    Item(112, "Salário-maternidade 13º pago", "4.010.0.0", 0, 3, 3);
    Exec("update QRH_BASE_TVERBAS set BDREEMBGPSVER = 'TRUE' where BDCODVER in (110, 111, 112)");
    // Each step rounds the sum and the item to the cent: 1,500.005 counts 1,500.01.
    auto &k = Calcula(1, 202501, {{6, Brl("900")}, {110, Brl("1500.005")}, {111, Brl("250")}, {112, Brl("125")}});
    TIntCalc &p = k.Interpretador();
    EXPECT_EQ(p.BaseMaternidadeFN(), Brl("1500.01"));
    EXPECT_EQ(p.BaseMaternidade13FN(), Brl("250"));
    EXPECT_EQ(p.BaseMaternidade(), Brl("1625.01"));
}

} // namespace
} // namespace folha::test
