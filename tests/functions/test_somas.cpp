// Sums of pay items, totals and earlier values for employee 1 of the demo in January 2026 (monthly
// salary 4,061.75, 220 hours).
#include "functions/FuncoesTeste.h"

namespace folha::test {
namespace {

class SomasTest : public FuncoesTest {
protected:
    void SetUp() override {
        // A commission of 500.00 launched for January, two days of absence, 10h30 of overtime at 50%.
        Exec("insert into QRHF_EMP_TPLANLANC (BDCODEMP, BDCODCOL, BDSEQLANC, BDCODVER, BDCOMPLANC, BDDATALANC, "
             "BDREFLANC, BDVALLANC) values (1, 1, 1, 6, 202601, '2026-01-15', 0, 500)");
        Prepara("BDCODCOL = 1", 202601);
        Item(1);
        Item(6);
        Item(12, "2");
        Item(7, "10.50"); // 10h30, in decimal hours as the launch sheet's hours reach the formulas
        Item(9);
    }
};

TEST_F(SomasTest, SumsByCodeCalculateTheItemsTheyNeed) {
    EXPECT_EQ(Avalia("so(1)"), Brl("4061.75"));
    EXPECT_TRUE(p->FVerbasCalc->GetVerba(1)->wValorCalculado); // calculated on demand
    EXPECT_EQ(Avalia("so(1, 6)"), Brl("4561.75"));
    EXPECT_EQ(Avalia("rf(12)"), Brl("2"));
    EXPECT_EQ(Avalia("rfa(7)"), Brl("50"));
    EXPECT_EQ(Avalia("soplanilha(6)"), Brl("500"));
    EXPECT_EQ(Avalia("so(99)"), Currency()); // not in the list
}

TEST_F(SomasTest, SumsByClassAndByFlag) {
    // Overtime: 4,061.75 / 220 = 18.4625 an hour, x 1.5, x 10.5 hours = 290.78.
    EXPECT_EQ(Calcula(7), Brl("290.78"));
    // Paid weekly rest on it over January's 26 working days and 5 Sundays and holidays: 290.78 / 26 x 5.
    EXPECT_EQ(Calcula(9), Brl("55.92"));
    EXPECT_EQ(Avalia("sodsrhe"), Brl("290.78"));
    // Class 0.001: salary and commission; a numeric prefix is read as written.
    EXPECT_EQ(Avalia("soclass(0.001)"), Brl("4561.75"));
    // Class 0.00 as a plain prefix also takes 0.005 (rest) and 0.006 (overtime) and 0.007 (absences,
    // a discount added without sign): 4,561.75 + 55.92 + 290.78 + 270.78.
    EXPECT_EQ(Avalia("soclass(0.00)"), Brl("5179.23"));
}

TEST_F(SomasTest, TheTotalOfEarningsBeforeAndAfterAnEarningItemDiffers) {
    EXPECT_EQ(Avalia("totpro"), Currency()); // nothing calculated yet
    Calcula(1);
    EXPECT_EQ(Avalia("totpro"), Brl("4061.75"));
    Calcula(6);
    EXPECT_EQ(Avalia("totpro"), Brl("4561.75"));
    // Absences: 4,061.75 / 30 x 2 = 270.78.
    EXPECT_EQ(Calcula(12), Brl("270.78"));
    EXPECT_EQ(Avalia("totdes"), Brl("270.78"));
    EXPECT_EQ(p->GetLiquido(), Brl("4290.97")); // 4,561.75 - 270.78
}

TEST_F(SomasTest, EarlierValuesComeFromTheStoredPayrollsOfTheMonthsBefore) {
    for (const char *sql : {"insert into QRHF_EMP_TVERBAFN (BDCODEMP, BDCODCOL, BDREFFN, BDCODVER, BDREFVFN, BDVALVFN) "
                            "values (1, 1, 202512, 1, 30, 3850)",
                            "insert into QRHF_EMP_TVERBAFN (BDCODEMP, BDCODCOL, BDREFFN, BDCODVER, BDREFVFN, BDVALVFN) "
                            "values (1, 1, 202512, 6, 0, 420)",
                            "insert into QRHF_EMP_TVERBAFN (BDCODEMP, BDCODCOL, BDREFFN, BDCODVER, BDREFVFN, BDVALVFN) "
                            "values (1, 1, 202511, 1, 30, 3700)"})
        Exec(sql);
    EXPECT_EQ(Avalia("soant(1)"), Brl("3850"));
    EXPECT_EQ(Avalia("soant(1, 6)"), Brl("4270"));
    EXPECT_EQ(Avalia("rfant(1)"), Brl("30"));
    EXPECT_EQ(Avalia("qtdmesesant(2, 'soant(1)')"), Brl("3700"));
    EXPECT_EQ(Avalia("soant(1)"), Brl("3850")); // back to one month
    EXPECT_THROW(Avalia("qtdmesesant(2, 'soant(1)', 3)"), Exception);
}

TEST_F(SomasTest, TheDeferredVacationThirdSumsOtherMonthsSinceMarch2020) {
    for (const char *linha : {"202002, 100", "202003, 200", "202512, 300", "202601, 999"})
        Exec(std::string("insert into QRHF_EMP_TVERBAFN (BDCODEMP, BDCODCOL, BDCODVER, BDREFFN, BDVALVFN) values "
                         "(1, 1, 1, ") +
             linha + ")");
    EXPECT_EQ(Avalia("soant_umtercoferiascovid19(1)"), Brl("500")); // 2020-03 and 2025-12
    EXPECT_EQ(Avalia("sofnfc(1)"), Currency());                     // not a complementary payroll
    EXPECT_EQ(Avalia("soclass13(0.001)"), Currency());              // no 13th salary loaded
}

} // namespace
} // namespace folha::test
