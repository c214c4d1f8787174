// The vacation calculated on the demo company: the items of each payroll month, the taxes computed once
// on the whole vacation and spread back over its months, the month the income tax goes to, the
// payroll-loan cap and the balance of the period.
#include "FeriasTeste.h"

#include "platform/Rounding.h"
#include "platform/StringUtils.h"
#include "platform/ombrel/uVerbasCalc.h"

namespace folha::test {
namespace {

//! 30 days from 22/01/2026: 10 in January, 20 in February.
TPerAqui DuasCompetencias() {
    return PeriodoFerias(DF(2026, 1, 22), DF(2026, 2, 20), 0, {{202601, 10, 0}, {202602, 20, 0}});
}

TEST_F(FeriasTest, OneMonthTakesEveryTaxAndTheSoldDaysCarryNoINSS) {
    // Employee 1 earns 4,061.75 in 2026: 20 days = 2,707.83, its third 902.61; 10 sold days 1,353.92 and
    // their third 451.31, without INSS or FGTS.
    TCalculo_Ferias &c = Calcula(1, PeriodoFerias(DF(2026, 2, 2), DF(2026, 2, 21), 10, {{202602, 20, 10}}),
                                 DF(2026, 1, 30), false);
    EXPECT_EQ(lista.CountErros(), 0);
    TPerAqui &per = c.PeriodoAquisitivo();
    ASSERT_EQ(per.RefCount(), 1);
    const TRefFerias &mes = per.GetRefFerias(0);
    ASSERT_TRUE(mes.FData);
    EXPECT_EQ(Itens(*c.FVerbas), (std::vector<std::string>{"900|2707.83", "901|902.61", "902|1353.92", "903|451.31",
                                                           "910|321.85", "911|0.00"}));
    // INSS of 2026 on 3,610.44 (7.5 %, 9 %, 12 % brackets: 321.85); the income tax is computed apart
    // from the month's salary: the simplified discount (607.20) beats the INSS and gives a base of
    // 3,003.24 at 15 %, which the 2026 reduction brings to 0 on a vacation income below 5,000.00.
    EXPECT_EQ(mes.FBaseINSS.ToString(2), "3610.44");
    EXPECT_EQ(mes.FAliqINSS.ToString(2), "12.00");
    EXPECT_EQ(mes.FValorINSS.ToString(2), "321.85");
    EXPECT_EQ(mes.FBaseIR.ToString(2), "3003.24");
    EXPECT_EQ(mes.FValorIR.ToString(2), "0.00");
    EXPECT_EQ(mes.FBaseFGTS.ToString(2), "3610.44");
    EXPECT_EQ(mes.FValorFGTS.ToString(2), "288.83"); // 8 %, cut to the cent
    // One month: nothing apportioned, the month's items are the vacation's.
    EXPECT_EQ(Itens(*mes.FData), Itens(*c.FVerbas));
    // The balance: 30 days less 20 enjoyed and 10 sold.
    EXPECT_EQ(per.FSaldoFinal, Currency());
    EXPECT_EQ(c.FPrimeiraCompetencia, 202602);
}

TEST_F(FeriasTest, WholeVacationItemsAreApportionedByDaysWithTheRemainderInTheLastMonth) {
    // Under the company's vacation-proportion setting 1 each month evaluates the items with the days of
    // the whole vacation; a bonus of 1,000.00 for the vacation then falls 10/30 in January (333.33) and
    // the rest in February (666.67).
    Exec("UPDATE QRHF_BASE_TEMPCALC SET BDPROPFEREMP = 1 WHERE BDCODEMP = 1");
    Exec("INSERT INTO QRH_BASE_TVERBAS (BDCODVER, BDDESCVER, BDDESCREDVER, BDCLAVER, BDORDEMVER, BDFORMVALVER) "
         "VALUES (904, 'Gratificação de férias', 'Grat. férias', '3.001.0.5', 904, '1000')");
    Exec("INSERT INTO QRH_BASE_TVERBAS_REF (BDCODVER, BDREFVER, BDTIPOCODVER, BDTIPOREFVER, BDINSSVER, BDIRVER, "
         "BDFGTSVER, BDPISVER, BDRAISVER, BDBASESFVER) VALUES (904, 202501, 0, 0, 0, 0, 0, 'FALSE', 'FALSE', 0)");
    Exec("INSERT INTO QRHF_EMP_TVSEMP (BDCODEMP, BDCODVER, BDANOINIVSEMP, BDMESINIVSEMP, BDANOFIMVSEMP, "
         "BDMESFIMVSEMP) VALUES (1, 904, 2025, 1, 2030, 12)");
    TCalculo_Ferias &c = Calcula(1, DuasCompetencias(), DF(2026, 1, 20), false);
    EXPECT_EQ(lista.CountErros(), 0);
    TPerAqui &per = c.PeriodoAquisitivo();
    ASSERT_EQ(per.RefCount(), 2);
    const TVerbasCalc &jan = *per.GetRefFerias(0).FData, &fev = *per.GetRefFerias(1).FData;
    EXPECT_EQ(Valor(jan, 904).ToString(2), "333.33");
    EXPECT_EQ(Valor(fev, 904).ToString(2), "666.67");
    EXPECT_EQ(Valor(*c.FVerbas, 904).ToString(2), "1000.00");
    // The whole month's salary for 30 days, 10/30 of it in January.
    EXPECT_EQ(Valor(jan, 900).ToString(2), "1353.92");
    EXPECT_EQ(Valor(fev, 900).ToString(2), "2707.83");
    EXPECT_EQ(Valor(*c.FVerbas, 900).ToString(2), "4061.75");
    // The INSS on the totals (5,415.67 below the ceiling): January's share is the table's INSS on its own
    // base (1,805.23: 121.58 + 16.58), February takes the rest, so the months add up to it exactly.
    const Currency inss = Valor(*c.FVerbas, 910);
    EXPECT_EQ(per.GetRefFerias(0).FBaseINSS.ToString(2), "1805.23");
    EXPECT_EQ(per.GetRefFerias(0).FBaseINSS + per.GetRefFerias(1).FBaseINSS, Currency::FromDouble(5415.67));
    EXPECT_EQ(per.GetRefFerias(0).FValorINSS.ToString(2), "138.16");
    EXPECT_EQ(per.GetRefFerias(0).FValorINSS + per.GetRefFerias(1).FValorINSS, inss);
    EXPECT_EQ(Valor(jan, 910), per.GetRefFerias(0).FValorINSS);
    EXPECT_EQ(Valor(fev, 910), per.GetRefFerias(1).FValorINSS);
}

TEST_F(FeriasTest, TheIncomeTaxGoesToThePaymentMonthOrTheNearestMonthOfTheVacation) {
    // Employee 8 earns 5,697.00 in 2026: 30 days and their third, 7,596.00, above the 2026 reduction.
    struct Caso {
        TDateTime Pagamento;
        int Mes; //!< index of the month that takes the tax
    };
    for (const Caso &k : {Caso{DF(2025, 12, 30), 0}, Caso{DF(2026, 1, 20), 0}, Caso{DF(2026, 2, 3), 1},
                          Caso{DF(2026, 3, 2), 1}}) {
        SCOPED_TRACE(FormatDateTime("dd/mm/yyyy", k.Pagamento));
        TCalculo_Ferias &c = Calcula(8, DuasCompetencias(), k.Pagamento, false);
        TPerAqui &per = c.PeriodoAquisitivo();
        ASSERT_EQ(per.RefCount(), 2);
        const Currency ir = Valor(*c.FVerbas, 911);
        EXPECT_GT(ir, Currency());
        EXPECT_EQ(per.GetRefFerias(k.Mes).FValorIR, ir);
        EXPECT_EQ(per.GetRefFerias(1 - k.Mes).FValorIR, Currency());
        EXPECT_EQ(Valor(*per.GetRefFerias(k.Mes).FData, 911), ir);
        EXPECT_EQ(per.GetRefFerias(1 - k.Mes).FData->GetVerba(911), nullptr);
        EXPECT_EQ(c.GetRefIRRF(), k.Pagamento.Year() * 100 + k.Pagamento.Month());
    }
}

TEST_F(FeriasTest, MonthsEvaluateTheirOwnDaysAndAddUpToTheWholeVacation) {
    // Under setting 0 each month evaluates its own days: 10 and 20 days of 5,697.00.
    TCalculo_Ferias &c = Calcula(8, DuasCompetencias(), DF(2026, 1, 20), false);
    TPerAqui &per = c.PeriodoAquisitivo();
    const TVerbasCalc &jan = *per.GetRefFerias(0).FData, &fev = *per.GetRefFerias(1).FData;
    EXPECT_EQ(Valor(jan, 900).ToString(2), "1899.00");
    EXPECT_EQ(Valor(fev, 900).ToString(2), "3798.00");
    EXPECT_EQ(Valor(*c.FVerbas, 900).ToString(2), "5697.00");
    EXPECT_EQ(Valor(*c.FVerbas, 901).ToString(2), "1899.00");
    // INSS of the whole vacation on 7,596.00, each month's share by its base, the last the rest.
    const Currency inss = Valor(*c.FVerbas, 910);
    EXPECT_EQ(inss.ToString(2), Arredonda(Currency::FromDouble(7596.00) * Currency::FromDouble(0.14) -
                                              Currency::FromDouble(198.49), 2)
                                    .ToString(2));
    EXPECT_EQ(per.GetRefFerias(0).FValorINSS + per.GetRefFerias(1).FValorINSS, inss);
    EXPECT_EQ(per.GetRefFerias(0).FBaseINSS.ToString(2), "2532.00");
    EXPECT_EQ(per.GetRefFerias(1).FBaseINSS.ToString(2), "5064.00");
    // FGTS of each month on its own base.
    EXPECT_EQ(per.GetRefFerias(0).FValorFGTS.ToString(2), "202.56");
    EXPECT_EQ(per.GetRefFerias(1).FValorFGTS.ToString(2), "405.12");
}

TEST_F(FeriasTest, PayrollLoanIsCappedAtThirtyFivePercentOfWhatIsLeft) {
    // A payroll loan of 5,000.00 against employee 1's vacation of 3,610.44 with INSS 321.85 and no income
    // tax: the margin is (3,610.44 - 321.85) x 0.35 = 1,151.01.
    Exec("INSERT INTO QRH_BASE_TVERBAS (BDCODVER, BDDESCVER, BDDESCREDVER, BDCLAVER, BDORDEMVER, BDFORMVALVER) "
         "VALUES (905, 'Empréstimo consignado', 'Consignado', '3.001.4.0', 905, '5000')");
    Exec("INSERT INTO QRH_BASE_TVERBAS_REF (BDCODVER, BDREFVER, BDTIPOCODVER, BDTIPOREFVER, BDINSSVER, BDIRVER, "
         "BDFGTSVER, BDPISVER, BDRAISVER, BDBASESFVER) VALUES (905, 202501, 1, 0, 0, 0, 0, 'FALSE', 'FALSE', 0)");
    Exec("INSERT INTO QRHF_EMP_TVSEMP (BDCODEMP, BDCODVER, BDANOINIVSEMP, BDMESINIVSEMP, BDANOFIMVSEMP, "
         "BDMESFIMVSEMP) VALUES (1, 905, 2025, 1, 2030, 12)");
    TCalculo_Ferias &c = Calcula(1, PeriodoFerias(DF(2026, 2, 2), DF(2026, 2, 21), 10, {{202602, 20, 10}}),
                                 DF(2026, 1, 30), false);
    const TVerbaCalc *t = c.FVerbas->GetVerba(905);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->wValor.ToString(2), "1151.01");
    EXPECT_EQ(Valor(*c.PeriodoAquisitivo().GetRefFerias(0).FData, 905).ToString(2), "1151.01");
    EXPECT_TRUE(t->FAlteracaoInterna);
    EXPECT_NE(t->wDescFormVal.find("\r\r* O valor da verba foi alterado de "), std::string::npos) << t->wDescFormVal;
    EXPECT_NE(t->wDescFormVal.find(", por causa do valor limite de desconto de 35%"), std::string::npos);
    // The first month's margin takes the vacation's income tax off; a later month's does not.
    const TVerbasCalc &mes = *c.PeriodoAquisitivo().GetRefFerias(0).FData;
    EXPECT_EQ(c.GetValorPossivelCredTrabFerias(mes, 1).ToString(2), "1151.01");
}

TEST_F(FeriasTest, StoredVacationStopsTheEmployeeUnlessRecalculated) {
    const TPerAqui per = PeriodoFerias(DF(2026, 2, 2), DF(2026, 2, 21), 10, {{202602, 20, 10}});
    Calcula(1, per, DF(2026, 1, 30));
    ASSERT_EQ(LinhasDe("select count(*) from QRH_EMP_TFERIAS where BDCODCOL = 1 and BDDATAPAGFE is not null"),
              (std::vector<std::string>{"1"}));
    TCalculo_Ferias &c = Calcula(1, per, DF(2026, 1, 30));
    EXPECT_FALSE(c.FExecutoCalculo);
    TCalculo_Ferias &r = Calcula(1, per, DF(2026, 1, 29), true, true);
    EXPECT_TRUE(r.FExecutoCalculo);
    EXPECT_EQ(LinhasDe("select BDDATAPAGFE from QRH_EMP_TFERIAS where BDCODCOL = 1"),
              (std::vector<std::string>{"29/01/2026"}));
}

} // namespace
} // namespace folha::test
