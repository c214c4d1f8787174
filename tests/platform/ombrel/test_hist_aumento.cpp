// The raise in force in a month, read one employee at a time and for a whole selection at once.
#include "platform/ombrel/uHistAumentoMGR.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <memory>

namespace folha {
namespace {

using namespace currency_literals;

class HistAumentoTest : public test::DatabaseTest {
protected:
    void SetUp() override {
        // Employee 1: raised in March, again from December (decided in November); employee 2: never.
        for (const char *sql :
             {"insert into QRH_EMP_THIST_AUM (BDCODEMP, BDCODCOL, BDDATAHAUM, BDDATAEFEITOHAUM, BDSALBASEHAUM) "
              "values (1, 1, '2025-02-20', '2025-03-01', 3000)",
              "insert into QRH_EMP_THIST_AUM (BDCODEMP, BDCODCOL, BDDATAHAUM, BDDATAEFEITOHAUM, BDSALBASEHAUM) "
              "values (1, 1, '2025-11-20', '2025-12-01', 3300)",
              "insert into QRH_EMP_THIST_AUM (BDCODEMP, BDCODCOL, BDDATAHAUM, BDDATAEFEITOHAUM, BDSALBASEHAUM) "
              "values (1, 3, '2025-01-10', '2025-01-10', 1800)"})
            db.Con().ExecuteImmediate(sql);
    }
    std::unique_ptr<THistAumentoMGR> hist{THistAumentoMGR::CreateMgr(nullptr)};
};

TEST_F(HistAumentoTest, TheRaiseInForceAtTheEndOfTheMonthOrOnTheDayAsked) {
    struct Caso {
        int col, ref;
        TDateTime dia;
        bool acha;
        Currency salario;
    };
    const Caso casos[] = {
        {1, 202502, {}, false, {}},                                  // before the first raise takes effect
        {1, 202511, {}, true, 3000.00_brl},                          // decided in November, paid from December
        {1, 202512, {}, true, 3300.00_brl},                          // the latest effect by the month's end
        {1, 202512, TDateTime::EncodeDate(2025, 11, 30), true, 3000.00_brl}, // a day asked
        {2, 202512, {}, false, {}},                                  // no raise at all
    };
    for (const Caso &c : casos) {
        ASSERT_EQ(hist->Search_AumentoSalarial(1, c.col, c.ref, c.dia), c.acha) << c.col << " " << c.ref;
        if (c.acha) {
            EXPECT_EQ(hist->GetSALBASEHAUM(), c.salario) << c.col << " " << c.ref;
        }
    }
}

TEST_F(HistAumentoTest, ASelectionLoadedForTheMonthAnswersEachEmployeeWithItsRaiseInForce) {
    hist->Select_Calc("BDCODEMP = 1", "BDCODCOL in (1, 2, 3)", 202511);
    EXPECT_EQ(hist->RecordCount(), 2) << "one row per employee with a raise";
    ASSERT_TRUE(hist->Search_AumentoSalarial(1, 1, 202511, {}));
    EXPECT_EQ(hist->GetSALBASEHAUM(), 3000.00_brl);
    ASSERT_TRUE(hist->Search_AumentoSalarial(1, 3, 202511, {}));
    EXPECT_EQ(hist->GetSALBASEHAUM(), 1800.00_brl);
    EXPECT_FALSE(hist->Search_AumentoSalarial(1, 2, 202511, {}));
    // Another month is read from the table.
    ASSERT_TRUE(hist->Search_AumentoSalarial(1, 1, 202512, {}));
    EXPECT_EQ(hist->GetSALBASEHAUM(), 3300.00_brl);
}

} // namespace
} // namespace folha
