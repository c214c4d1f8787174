// The vacation calculated on the demo company: the items of each payroll month, the taxes computed once
// on the whole vacation and spread back over its months, the month the income tax goes to, and the
// balance of the period.
#include "FeriasTeste.h"

#include "platform/ombrel/uVerbasCalc.h"

namespace folha::test {
namespace {

TEST_F(FeriasTest, OneMonthTakesEveryTaxAndTheSoldDaysCarryNoINSS) {
    // Employee 1 earns 3,850.00: 20 days = 2,566.67, its third 855.56; 10 sold days 1,283.33 and their
    // third 427.78, without INSS or FGTS.
    TCalculo_Ferias &c = Calcula(1, PeriodoFerias(DF(2026, 2, 2), DF(2026, 2, 21), 10, {{202602, 20, 10}}),
                                 DF(2026, 1, 30), false);
    EXPECT_EQ(lista.CountErros(), 0);
    TPerAqui &per = c.PeriodoAquisitivo();
    ASSERT_EQ(per.RefCount(), 1);
    const TRefFerias &mes = per.GetRefFerias(0);
    ASSERT_TRUE(mes.FData);
    EXPECT_EQ(Valor(*c.FVerbas, 900).ToString(2), "2566.67");
    EXPECT_EQ(Valor(*c.FVerbas, 901).ToString(2), "855.56");
    EXPECT_EQ(Valor(*c.FVerbas, 902).ToString(2), "1283.33");
    EXPECT_EQ(Valor(*c.FVerbas, 903).ToString(2), "427.78");
    // INSS of 2026 on 3,422.23 and every tax in the one month.
    EXPECT_EQ(mes.FBaseINSS.ToString(2), "3422.23");
    EXPECT_EQ(mes.FValorINSS, Valor(*c.FVerbas, 910));
    EXPECT_EQ(mes.FValorIR, Valor(*c.FVerbas, 911));
    EXPECT_EQ(mes.FBaseFGTS.ToString(2), "3422.23");
    EXPECT_EQ(Itens(*mes.FData), Itens(*c.FVerbas));
    // The balance: 30 days less 20 enjoyed and 10 sold.
    EXPECT_EQ(per.FSaldoFinal, Currency());
}

} // namespace
} // namespace folha::test
