/*
 * Checks the minimum-wage table manager against two stored versions, 1000.00 from 202201 and
 * 1100.00 from 202301. The fixture writes them through one manager and hands the tests a second
 * one, which has run no query yet, so each test selects or prepares what it needs.
 */
#include "foundation/uSalMinDBMGR.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <memory>

using namespace folha;
using namespace folha::currency_literals;

namespace {

class SalMinTest : public test::DatabaseTest {
protected:
    void SetUp() override {
        std::unique_ptr<TSalMinMGR> w(TSalMinMGR::CreateMgr(nullptr, true));
        w->PrepareGravacao();
        for (auto [ref, valor] : {std::pair{202201, 1000.00_brl}, {202301, 1100.00_brl}}) {
            w->Append();
            w->SetREFSM(ref);
            w->SetSALMIM(valor);
            w->Post();
        }
        // Writes both posted rows before the separate reading manager is created; that writer is
        // discarded when SetUp returns.
        w->CommitSalMin();
        mgr.reset(TSalMinMGR::CreateMgrFirst0(nullptr, false));
    }
    std::unique_ptr<TSalMinMGR> mgr;
};

TEST_F(SalMinTest, CreationBindsModuleDataSetAndTable) {
    std::unique_ptr<TSalMinMGR> cad(TSalMinMGR::CreateMgr(nullptr, true));
    EXPECT_EQ(cad->DataModule(), "dmFolhaCadastro");
    EXPECT_EQ(mgr->DataModule(), "dmFolhaConsulta");
    EXPECT_EQ(mgr->DataSetName(), "tbSalMin");
    EXPECT_EQ(mgr->TableName(), "QRHF_TABELAS_TSALMIN");
    EXPECT_EQ(mgr->PostType(), TPostType::tpFirst0);
}

TEST_F(SalMinTest, MinimumWageOfAMonthIsTheNewestVersionNotAfterIt) {
    mgr->Select_Calc(202312);
    struct Case {
        int ref;
        Currency expected;
    };
    // For 202212 the 202301 version is still in the future, so 202201 applies; 202412 keeps the
    // last version, and 202112 precedes both and gives zero.
    for (auto c : {Case{202212, 1000.00_brl}, Case{202301, 1100.00_brl}, Case{202412, 1100.00_brl},
                   Case{202112, Currency()}})
        EXPECT_EQ(mgr->GetSalarioMinimo(c.ref), c.expected) << c.ref;
}

TEST_F(SalMinTest, SingleVersionQueries) {
    mgr->SelectSalMinRef(202306);
    ASSERT_EQ(mgr->RecordCount(), 1);
    EXPECT_EQ(mgr->GetREFSM(), 202301);
    mgr->Select_Calculo_Individual(202212);
    EXPECT_EQ(mgr->GetSALMIM(), 1000.00_brl);
    mgr->GetConsultaSalMin();
    EXPECT_EQ(mgr->GetREFSM(), 202201) << "consultation is oldest first";
}

TEST_F(SalMinTest, GetterReadsTheRowNotTheField) {
    mgr->PrepareGravacao();
    mgr->Append();
    mgr->SetSALMIM(1.00_brl);
    mgr->Cancel();
    // Cancel drops the appended row but leaves the member set by SetSALMIM, so the two reads
    // differ.
    EXPECT_EQ(mgr->FSALMIM, 1.00_brl);
    EXPECT_EQ(mgr->GetSALMIM(), Currency()) << "an empty data set reads as zero";
}

TEST_F(SalMinTest, CommitAndRollbackRespectTheStateByte) {
    mgr->PrepareGravacao();
    mgr->Append();
    mgr->SetREFSM(202401);
    mgr->SetSALMIM(1412.00_brl);
    mgr->Post();
    // Set after Post, so an insert is pending that either call could have consumed.
    mgr->FState = 2;
    mgr->RollbackSalMin();
    mgr->CommitSalMin();
    EXPECT_TRUE(mgr->HasPendingChanges()) << "neither acts at state 2";
    // The script still holds the insert, with the amount written to four decimals.
    auto script = mgr->CommitSalMinScript();
    ASSERT_EQ(script->Count(), 1);
    EXPECT_EQ((*script)[0].Text(), "insert into QRHF_TABELAS_TSALMIN (BDREFSM, BDSALMIN) values (202401, 1412.0000)");
}

} // namespace
