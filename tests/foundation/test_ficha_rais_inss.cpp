// The RAIS and INSS records on a real database.
#include "foundation/uFichaInssMGR.h"
#include "foundation/uFichaRaisMGR.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

using namespace folha;
using namespace folha::currency_literals;

namespace {

class FichaRaisTest : public test::DatabaseTest {
protected:
    void SetUp() override {
        // (employee, month, 13th advance, 13th salary)
        for (auto [col, ref, a13, d13] : {std::tuple{1, 202406, 800.0, 0.0},
                                          {1, 202411, 0.0, 1600.0},
                                          {1, 202412, 0.0, 150.0},
                                          {2, 202407, 500.0, 0.0},
                                          {2, 202512, 0.0, 900.0},
                                          {3, 202406, 300.0, 0.0}})
            test::Exec("insert into QRHF_EMP_TFICHARAIS (BDCODEMP, BDCODCOL, BDREFFRAIS, BDA13FRAIS, BD13FRAIS) "
                       "values (1, " +
                       std::to_string(col) + ", " + std::to_string(ref) + ", " + std::to_string(a13) + ", " +
                       std::to_string(d13) + ")");
        m.reset(TFichaRaisMGR::CreateMgr(nullptr, false));
    }
    //! (employee, month) of the rows loaded.
    std::vector<std::pair<int, int>> Linhas() {
        std::vector<std::pair<int, int>> v;
        for (m->First(); !m->Eof(); m->Next())
            v.push_back({m->FieldByName("BDCODCOL").AsInteger(), m->FieldByName("BDREF").AsInteger()});
        return v;
    }
    std::unique_ptr<TFichaRaisMGR> m;
};

using Pares = std::vector<std::pair<int, int>>;

TEST_F(FichaRaisTest, CreationBindsModuleDataSetAndTable) {
    EXPECT_EQ(m->DataSetName(), "tbFichaRAIS");
    EXPECT_EQ(m->DataModule(), "dmFolhaEmpresaConsulta");
    std::unique_ptr<TFichaInssMGR> inss(TFichaInssMGR::CreateMgr(nullptr, true));
    EXPECT_EQ(inss->DataSetName(), "tbFichaINSS");
    EXPECT_EQ(inss->DataModule(), "dmFolhaEmpresaCadastro");
}

TEST_F(FichaRaisTest, ThirteenthSalaryOfTheYearUpToAMonth) {
    m->Select_Calculo13AnoFicha("bdcodemp = 1", "bdcodcol = 1", 2024, 0);
    EXPECT_EQ(Linhas(), (Pares{{1, 202411}, {1, 202412}})) << "January to December";
    m->Select_Calculo13AnoFicha("bdcodemp = 1", "bdcodcol = 1", 2024, 202406);
    EXPECT_TRUE(m->IsEmpty()) << "stops at June";
    m->Select_Calculo13AnoFicha("bdcodemp = 1", "", 2025, 0);
    EXPECT_EQ(Linhas(), (Pares{{2, 202512}}));
    EXPECT_DOUBLE_EQ(m->FieldByName("bdb13").AsFloat(), 900.0);
}

TEST_F(FichaRaisTest, AdvanceWithAnEmployeeConditionOfOrPartsMakesOneSelectPerPart) {
    EXPECT_EQ(TFichaRaisMGR::PartesOr("((bdcodcol = 3) or (bdcodcol = 1))"),
              (std::vector<std::string>{"(BDCODCOL = 3)", "(BDCODCOL = 1)"}));
    EXPECT_EQ(TFichaRaisMGR::PartesOr("bdcodcol = 3"), (std::vector<std::string>{"BDCODCOL = 3"}));
    m->Select_CalculoAdiantamento13AnoFicha("bdcodemp = 1", "((bdcodcol = 3) or (bdcodcol = 1))", 2024, 202412);
    EXPECT_EQ(Linhas(), (Pares{{3, 202406}, {1, 202406}})) << "in the order of the parts";
    m->Select_CalculoAdiantamento13AnoFicha("", "bdcodcol in (1, 2)", 2024, 0);
    EXPECT_EQ(Linhas(), (Pares{{1, 202406}, {2, 202407}}));
}

TEST_F(FichaRaisTest, ThirteenthInTheRecordOfAMonthOrAYear) {
    EXPECT_TRUE(m->Tem13NaFicha(1, 1, 202411));
    EXPECT_FALSE(m->Tem13NaFicha(1, 1, 202406));
    m->Select_CalculoGeral13("BDCODEMP = 1", "BDCODCOL = 1", 202403);
    EXPECT_EQ(m->RecordCount(), 2);
    m->Select_CalculoGeral13("", "", 202501);
    ASSERT_EQ(m->RecordCount(), 1);
    EXPECT_EQ(m->GetCODCOL(), 2);
}

TEST_F(FichaRaisTest, InssRecordConsultationNamesCompanyAndEmployee) {
    test::Exec("insert into TEMPRESAS_REF (BDCODEMP, BDREFEMP, BDNOMEMP) values (1, 201901, 'Boa Vista')");
    std::unique_ptr<TFichaInssMGR> w(TFichaInssMGR::CreateMgr(nullptr, true));
    w->PrepareGravacao();
    for (int col : {1, 2}) {
        w->Append();
        w->SetCODEMP(1);
        w->SetCODCOL(col);
        w->SetREF_FINSS(202503);
        w->SetBINSSN_FINSS(Currency::FromUnits(3000 * col));
        w->Post();
    }
    w->CommitRetanning();
    std::unique_ptr<TFichaInssMGR> m2(TFichaInssMGR::CreateMgr(nullptr, false));
    m2->SelectConsulta(1, 2);
    ASSERT_EQ(m2->RecordCount(), 1);
    EXPECT_EQ(m2->GetBINSSN_FINSS(), 6000_brl);
    EXPECT_EQ(m2->FieldByName("BDNOMEMP").AsString(), "Boa Vista");
    m2->SelectConsulta(0, 0);
    EXPECT_EQ(m2->RecordCount(), 2);
}

} // namespace
