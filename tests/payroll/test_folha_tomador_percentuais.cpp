// Fixed percentages of pay items per service taker: what a run loads (its exact month only), what the
// consultation lists (every month up to the reference, with names), and the summed percentage.
#include "payroll/taker/uRateioVerbasTomDBMGR.h"
#include "platform/Exceptions.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace folha::test {
namespace {

class RateioVerbasTomTest : public DemoDatabaseTest {
protected:
    // Employee 1 bears item 1 of 01/2026 60/40 between his takers 1 and 2, and item 7 of 12/2025 wholly
    // on taker 1; employee 2 bears item 1 of 01/2026 wholly on his taker 1.
    RateioVerbasTomTest() {
        for (const char *prep : {"1, 1, 1, 7", "1, 1, 2, 8", "1, 2, 1, 7"})
            Exec(std::string("insert into QRHF_EMP_TPREPFN (BDCODEMP, BDCODCOL, BDORDEM, BDCODTPCC, BDREFENTRADA) "
                             "values (") +
                 prep + ", 202512)");
        for (const char *r : {"1, 1, 1, 1, 1, 202601, 60", "2, 1, 1, 2, 1, 202601, 40", "3, 1, 1, 1, 7, 202512, 100",
                              "4, 1, 2, 1, 1, 202601, 100"})
            Exec(std::string("insert into QRHF_EMP_TRATEIO_VERBAS (BDCODRTV, BDCODEMP, BDCODCOL, BDORDEM, BDCODVER, "
                             "BDREFRTV, BDPERCRTV) values (") +
                 r + ")");
    }
    std::vector<std::string> Codigos() { return LinhasDe(*m, {"BDCODRTV"}); }
    std::unique_ptr<TRateioVerbasTomMGR> m{TRateioVerbasTomMGR::CreateMgr(nullptr)};
};

TEST_F(RateioVerbasTomTest, ARunLoadsItsExactMonthOnly) {
    m->Select_Calculo("BDCODEMP = 1", "", 202601);
    m->SetIndexFieldNames("BDCODRTV");
    EXPECT_EQ(Codigos(), (std::vector<std::string>{"1", "2", "4"}));
    m->Select_Calculo("", "", 202601);
    EXPECT_EQ(m->RecordCount(), 3);
    m->Select_Calculo("BDCODEMP = 1", "BDCODCOL = 1", 202512);
    EXPECT_EQ(Codigos(), (std::vector<std::string>{"3"}));
    // What the item sharing finds per employee and item.
    m->Select_Calculo("BDCODEMP = 1", "", 202601);
    const auto p = m->Percentuais(1, 1, 1);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].Ordem + p[1].Ordem, 3);
    EXPECT_DOUBLE_EQ(p[0].Percentual + p[1].Percentual, 100.0);
    EXPECT_TRUE(m->Percentuais(1, 1, 7).empty());
    // A condition that says more than codes is refused before it reaches the statement.
    EXPECT_THROW(m->Select_Calculo("BDCODEMP = 1 or 1 = 1", "", 202601), EDadosInvalidos);
}

TEST_F(RateioVerbasTomTest, TheConsultationListsEveryMonthUpToTheReferenceWithNames) {
    m->Select_Consulta(1, 1, 202601);
    m->SetIndexFieldNames("BDCODRTV");
    EXPECT_EQ(Codigos(), (std::vector<std::string>{"1", "2", "3"}));
    m->First();
    EXPECT_FALSE(m->FN("BDNOMCOL").AsString().empty());
    EXPECT_FALSE(m->FN("BDNOMEMP").AsString().empty());
    EXPECT_EQ(m->FN("BDCODTPCC").AsInteger(), 7);
    m->Select_Consulta(1, 1, 202512);
    EXPECT_EQ(Codigos(), (std::vector<std::string>{"3"}));
    m->Select_Consulta(0, 0, 0);
    EXPECT_EQ(m->RecordCount(), 4);
    m->Select_Edit(2);
    EXPECT_EQ(LinhasDe(*m, {"BDCODCOL", "BDORDEM", "BDPERCRTV"}), std::vector<std::string>{"1|2|40"});
}

TEST_F(RateioVerbasTomTest, TheSummedPercentageOfAnItem) {
    EXPECT_EQ(m->GetPercentualAgrupado(1, 1, 202601, 1), Currency::FromUnits(100));
    EXPECT_EQ(m->GetPercentualAgrupado(1, 2, 202601, 1), Currency::FromUnits(100));
    EXPECT_EQ(m->GetPercentualAgrupado(1, 1, 202601, 7), Currency());
    EXPECT_EQ(m->GetPercentualAgrupado(1, 1, 202512, 7), Currency::FromUnits(100));
}

} // namespace
} // namespace folha::test
