// Salaries and hourly rates of the demo contracts, with the salary valid in the month taken from the
// salary history (2025 salaries, the 5.5% raise of January 2026).
#include "functions/FuncoesTeste.h"

namespace folha::test {
namespace {

struct CasoSalario {
    int colaborador, ref;
    TTipoCalculoRH tipo;
    const char *formula, *esperado, *como;
};

TEST_F(FuncoesTest, SalariesAndHourlyRatesFollowThePayTypeOfTheContract) {
    using T = TTipoCalculoRH;
    const CasoSalario casos[] = {
        // monthly 3,850.00 in 2025, raised to 3,850.00 x 1.055 = 4,061.75 from January 2026
        {1, 202512, T::tcalcFolhaNormal, "salmes", "3850.00", "the 2025 salary"},
        {1, 202601, T::tcalcFolhaNormal, "salmes", "4061.75", "after the raise"},
        {1, 202601, T::tcalcFolhaNormal, "salmes(202512)", "3850.00", "another month asked for"},
        {1, 202601, T::tcalcFolhaNormal, "saldia", "135.39", "4,061.75 / 30"},
        {1, 202601, T::tcalcFolhaNormal, "salhora", "18.4625", "4,061.75 / 220"},
        {1, 202601, T::tcalcFolhaNormal, "sb", "4061.75", "base salary"},
        {1, 202601, T::tcalcFolhaNormal, "hormes", "220", "monthly hours"},
        // daily 95.00, raised to 100.23 (95 x 1.055 = 100.225)
        {7, 202601, T::tcalcFolhaNormal, "salmes", "3006.90", "30 x 100.23"},
        {7, 202601, T::tcalcFolhaNormal, "saldia", "100.23", "the base"},
        {7, 202601, T::tcalcFolhaNormal, "salhora", "13.6677", "30 x 100.23 / 220"},
        // hourly 18.40, raised to 19.41: the month of the normal payroll has its calendar days
        {3, 202601, T::tcalcFolhaNormal, "salmes", "4412.54", "220 x 19.41 / 30 x 31"},
        {3, 202602, T::tcalcFolhaNormal, "salmes", "3985.52", "220 x 19.41 / 30 x 28"},
        {3, 202601, T::tcalc13Salario, "salmes", "4270.20", "the 13th takes 220 hours"},
        {3, 202601, T::tcalcFolhaNormal, "salhora", "19.41", "the base"},
        {3, 202601, T::tcalcFolhaNormal, "saldia", "142.34", "19.41 x 220 / 30"},
        {3, 202601, T::tcalcFolhaNormal, "hormes", "227.33", "220 / 30 x 31"},
        // commissioned 1,800.00 (1,899.00 in 2026): no fixed salary, but an hourly rate for overtime
        {6, 202601, T::tcalcFolhaNormal, "salmes", "0", "no fixed salary"},
        {6, 202601, T::tcalcFolhaNormal, "salhora", "0", "no hourly rate"},
        {6, 202601, T::tcalcFolhaNormal, "salhorahe", "8.6318", "1,899.00 / 220"},
        // the minimum wage of the month
        {1, 202512, T::tcalcFolhaNormal, "salmin", "1518.00", "2025"},
        {1, 202601, T::tcalcFolhaNormal, "salmin", "1621.00", "2026"},
        // hours in clock form and in decimal form
        {1, 202601, T::tcalcFolhaNormal, "hd(7.30)", "7.5", "7h30 is 7.5 hours"},
        {1, 202601, T::tcalcFolhaNormal, "dh(7.5)", "7.30", "and back"},
    };
    for (const CasoSalario &c : casos) {
        Prepara("BDCODCOL = " + std::to_string(c.colaborador), c.ref, c.tipo);
        EXPECT_EQ(Avalia(c.formula), Brl(c.esperado))
            << c.formula << " of employee " << c.colaborador << " in " << c.ref << ": " << c.como;
        calc->FreeCalc();
        calc.reset();
    }
}

TEST_F(FuncoesTest, ARaiseInTheMiddleOfTheMonthIsTheSalaryOfThatMonth) {
    Exec("insert into QRH_EMP_THIST_AUM (BDCODEMP, BDCODCOL, BDDATAHAUM, BDDATAEFEITOHAUM, BDSALBASEHAUM, "
         "BDCODMAS) values (1, 1, '2026-03-10', '2026-03-16', 4300, 3)");
    Prepara("BDCODCOL = 1", 202602);
    EXPECT_EQ(Avalia("salmes"), Brl("4061.75"));
    calc->FreeCalc();
    calc.reset();
    Prepara("BDCODCOL = 1", 202603);
    EXPECT_EQ(Avalia("salmes"), Brl("4300.00"));
    EXPECT_EQ(Avalia("saldia"), Brl("143.33")); // 4,300.00 / 30
}

TEST_F(FuncoesTest, OutsideTheNormalPayrollACommissionedSalaryComesFromItsCommissions) {
    // A vacation of the commissioned employee: the commission items of the month, scaled from the 30 days
    // worked to the 31 days of January, make the monthly salary.
    Prepara("BDCODCOL = 6", 202601, TTipoCalculoRH::tcalcFerias);
    TVerbaCalc *comissao = Item(6);
    comissao->wValor = Brl("1500.00");
    EXPECT_EQ(Avalia("salmes"), Brl("1550.00")); // 1,500.00 x 31 / 30
}

TEST_F(FuncoesTest, TheInsalubrityAdditionalTakesTheMinimumWageAndTheContractsRate) {
    // Employee 5 (hourly) has insalubrity at 20% of the minimum wage.
    Prepara("BDCODCOL = 5", 202601);
    Item(11);
    EXPECT_EQ(Calcula(11), Brl("324.20")); // 1,621.00 x 0.20
    EXPECT_EQ(p->FVerbasCalc->GetVerba(11)->wRef, Brl("20"));
    EXPECT_EQ(Avalia("pisosalsind"), Brl("2300.00")); // the floor of the union of employee 5
}

TEST_F(FuncoesTest, NoDemoContractIsPaidBelowThe2026MinimumWageOrItsUnionsFloor) {
    // Monthly amounts of 2026 for a full-time month: minimum wage 1,621.00 for 220 hours, union floors
    // likewise proportional to the contract's hours.
    const auto linhas = db.Con()
                            .Query("select C.BDCODEMP, C.BDCODCOL, H.BDSALBASEHAUM * case C.BDTIPOCOL when 1 then 30 "
                                   "when 2 then C.BDHORASMESCOL when 4 then C.BDHORASMESCOL else 1 end, "
                                   "coalesce(C.BDHORASMESCOL, 220), coalesce(S.BDPISOSALARIAL, 0) "
                                   "from QRH_EMP_TCOLCON C join QRH_EMP_THIST_AUM H on (H.BDCODEMP = C.BDCODEMP and "
                                   "H.BDCODCOL = C.BDCODCOL and H.BDDATAEFEITOHAUM = '2026-01-01') "
                                   "left join QRH_BASE_TSINDTRAB S on (S.BDCODSINTRAB = C.BDCODSINTRAB) "
                                   "where C.BDTIPOCOL <> 3 and C.BDINTERMITENTE = 'FALSE'")
                            .rows;
    ASSERT_FALSE(linhas.empty());
    for (const auto &l : linhas) {
        const Currency mensal = l.at(2).AsCurrency(), horas = l.at(3).AsCurrency();
        if (horas.IsZero())
            continue;
        const Currency minimo = Brl("1621.00") * horas / int64_t(220),
                       piso = l.at(4).AsCurrency() * horas / int64_t(220);
        EXPECT_GE(mensal, minimo) << "company " << l.at(0).AsInteger() << " employee " << l.at(1).AsInteger();
        EXPECT_GE(mensal, piso) << "company " << l.at(0).AsInteger() << " employee " << l.at(1).AsInteger();
    }
}

} // namespace
} // namespace folha::test
