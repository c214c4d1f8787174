// The monthly pay-item records, the alimony paid per dependant and the RRA periods on a real database.
#include "foundation/uFichaIRRFTercMGR.h"
#include "foundation/uFichasMensaisMGR.h"
#include "foundation/uQRHF_BASE_TPERIODORRAMGR.h"
#include "foundation/uQRHF_EMP_TFIPENSAO_DEPMGR.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

using namespace folha;
using namespace folha::currency_literals;

namespace {

using FichasMensaisTest = test::DatabaseTest;

// The second argument decides the binding: in these cases the managers created with true expect a
// Cadastro module and those created without it a Consulta module. CreateTreeviewMgr gives the same
// TFichaRVMGR class a second data set, tbConsFichaRV, so the class alone does not determine the
// data set.
TEST_F(FichasMensaisTest, ManagersBindTheirDataSets) {
    struct Caso {
        TDAOFactory *m;
        const char *dataSet, *modulo;
    };
    // Managers created with &dono are held as plain pointers and never deleted by the test,
    // whereas those created with nullptr elsewhere go into a unique_ptr.
    TComponent dono;
    for (const auto &c :
         {Caso{TFichaHEMGR::CreateMgr(&dono, true), "tbFichaHE", "dmFolhaEmpresaCadastro"},
          Caso{TFichaRVMGR::CreateMgr(&dono), "tbFichaRV", "dmFolhaEmpresaConsulta"},
          Caso{TFichaRVMGR::CreateTreeviewMgr(&dono), "tbConsFichaRV", "dmFolhaEmpresaConsulta"},
          Caso{TFichaHNMGR::CreateMgr(&dono), "tbFichaHN", "dmFolhaEmpresaConsulta"},
          Caso{TFichaOTMGR::CreateMgr(&dono), "tbFichaOT", "dmFolhaEmpresaConsulta"},
          Caso{TFichaIRRFTercMGR::CreateMgr(&dono), "tbQRHF_EMP_TFICHAIRRF_TERC", "dmFolhaEmpresaConsulta"},
          Caso{TQRHF_EMP_TFIPENSAO_DEPMGR::CreateMgr(&dono), "tbQRHF_EMP_TFIPENSAO_DEP", "dmFolhaEmpresaConsulta"},
          Caso{TQRHF_BASE_TPERIODORRAMGR::CreateMgrFirst0(&dono, true), "tbQRHF_BASE_TPERIODORRA", "dmFolhaCadastro"},
          Caso{TQRHF_BASE_TPERIODORRA_ADVMGR::CreateMgrFirst0(&dono), "tbQRHF_BASE_TPERIODORRA_ADV",
               "dmFolhaConsulta"}}) {
        EXPECT_EQ(c.m->DataSetName(), c.dataSet);
        // Several cases share a module name, so the data set name is added to tell which case
        // failed.
        EXPECT_EQ(c.m->DataModule(), c.modulo) << c.dataSet;
    }
}

// Quantity (12.5) and value (87.40) are deliberately different numbers, so writing or reading one
// through the other's column fails the test.
TEST_F(FichasMensaisTest, NightHoursQuantityIsStoredInItsOwnColumn) {
    std::unique_ptr<TFichaHNMGR> w(TFichaHNMGR::CreateMgr(nullptr, true));
    // The write runs in a fixed order: PrepareGravacao, Append, the setters, Post, then
    // CommitRetanning, and only after that does a second manager query the table.
    w->PrepareGravacao();
    w->Append();
    w->SetCODEMP(1);
    w->SetCODCOL(1);
    w->SetREFFHN(202503);
    w->SetCODVER(120);
    w->SetTIPOFHN(9999);
    w->SetCCFHN(0);
    w->SetVREFFHN(12.5);
    w->SetVVALFHN(87.40_brl);
    w->Post();
    w->CommitRetanning();
    // A separate manager reads the row back, so the values come from the query and not from what w
    // still holds in memory.
    std::unique_ptr<TFichaHNMGR> r(TFichaHNMGR::CreateMgr(nullptr));
    // Only these four columns are selected, so the checks below are limited to the getters of
    // these fields.
    r->CommandText("select BDVREFFHN, BDVVALFHN, BDTIPOFHN, BDCCFHN from QRHF_EMP_TFICHAHN");
    ASSERT_EQ(r->RecordCount(), 1);
    EXPECT_DOUBLE_EQ(r->GetVREFFHN(), 12.5);
    EXPECT_EQ(r->GetVVALFHN(), 87.40_brl);
    EXPECT_EQ(r->GetTIPOFHN(), 9999);
    EXPECT_EQ(r->GetCCFHN(), 0);
}

// Company 1 gets two versions, 201901 and 202401. A join on the company code alone would turn the
// two pay records into 2 x 2 = 4 rows, and the test demands 2 rows that carry the newer name.
TEST_F(FichasMensaisTest, RecordConsultationsNameCompanyEmployeeAndPayItemOncePerRow) {
    test::Exec("insert into TEMPRESAS_REF (BDCODEMP, BDREFEMP, BDNOMEMP) values (1, 201901, 'Boa Vista Ltda')");
    test::Exec("insert into TEMPRESAS_REF (BDCODEMP, BDREFEMP, BDNOMEMP) values (1, 202401, 'Boa Vista S.A.')");
    test::Exec(
        "insert into QRH_BASE_TVERBAS (BDCODVER, BDDESCVER, BDCLAVER) values (150, 'Horas extras 50%', '1.001.0')");
    // Each string holds a table with its column list. The columns stand in the same order in all
    // three, which lets one VALUES clause serve every table.
    for (const char *t : {"QRHF_EMP_TFICHAHE (BDCODEMP, BDCODCOL, BDCODVER, BDREFFHE, BDVREFFHE, BDVVALFHE)",
                          "QRHF_EMP_TFICHAOUTRAS (BDCODEMP, BDCODCOL, BDCODVER, BDREFFOT, BDVREFFOT, BDVVALFOT)",
                          "QRHF_EMP_TFICHARV (BDCODEMP, BDCODCOL, BDCODVER, BDREFFRV, BDVREFFRV, BDVVALFRV)"}) {
        // The later month goes in first, so finding 202502 on the first row below proves sorting
        // by reference and not by insertion.
        test::Exec(std::string("insert into ") + t + " values (1, 7, 150, 202503, 10, 250)");
        test::Exec(std::string("insert into ") + t + " values (1, 7, 150, 202502, 4, 100)");
    }
    TComponent dono;
    auto *he = TFichaHEMGR::CreateMgr(&dono);
    he->getConsultaFichaHoraExtra();
    ASSERT_EQ(he->RecordCount(), 2) << "one row per record row, whatever the company's versions";
    EXPECT_EQ(he->GetREFFHE(), 202502);
    EXPECT_EQ(he->FieldByName("BDNOMEMP").AsString(), "Boa Vista S.A.");
    EXPECT_EQ(he->FieldByName("BDDESCVER").AsString(), "Horas extras 50%");
    // 4 is the quantity inserted for 202502, the row that is current right after the query opens.
    EXPECT_DOUBLE_EQ(he->GetVRELFHE(), 4);
    auto *ot = TFichaOTMGR::CreateMgr(&dono);
    ot->getConsultaFichaHoraExtra();
    // Moves from the 202502 row to the 202503 row, whose quantity is 10.
    ot->Last();
    EXPECT_DOUBLE_EQ(ot->GetVRELFOT(), 10);
    auto *rv = TFichaRVMGR::CreateMgr(&dono);
    rv->getConsultaFichaRendVariaveis();
    EXPECT_EQ(rv->GetVVALFRV(), 100_brl);
    // A negative index from FindField means the result has no such column.
    EXPECT_LT(rv->FindField("BDVREFFRV"), 0) << "variable pay shows the value instead of the quantity";
}

// Zero switches a filter off. The arguments run company, employee, competence, IRRF record, which
// the last call shows: (1, 1, 202503, 0) must find three rows, two for beneficiary 1 and one for
// beneficiary 2. Were the second argument the beneficiary, only two would match.
TEST_F(FichasMensaisTest, AlimonyPaidPerDependantFilteredByEachGivenArgument) {
    // (employee, beneficiary, competence, IRRF record)
    for (auto [col, benef, comp, fir] :
         {std::tuple{2, 1, 202503, 11}, {1, 2, 202503, 10}, {1, 1, 202503, 10}, {1, 1, 202502, 9}, {1, 1, 202503, 12}})
        test::Exec("insert into QRHF_EMP_TFIPENSAO_DEP (BDCODEMP, BDCODCOL, BDCODBENEF, BDCOMPPEND, BDREFPAGPEND, "
                   "BDVALPEND, BDCODFIR) values (1, " +
                   std::to_string(col) + ", " + std::to_string(benef) + ", " + std::to_string(comp) + ", " +
                   std::to_string(comp) + ", 350.25, " + std::to_string(fir) + ")");
    std::unique_ptr<TQRHF_EMP_TFIPENSAO_DEPMGR> m(TQRHF_EMP_TFIPENSAO_DEPMGR::CreateMgr(nullptr));
    // First rewinds the cursor, so the lambda can run repeatedly on one selection. Each run leaves
    // the cursor at the end.
    auto linhas = [&] {
        std::vector<std::tuple<int, int, int, int>> v;
        for (m->First(); !m->Eof(); m->Next())
            v.push_back({m->GetCODCOL(), m->GetCOMPPEND(), m->GetCODBENEF(), m->FieldByName("BDCODFIR").AsInteger()});
        return v;
    };
    using L = std::vector<std::tuple<int, int, int, int>>;
    m->Select_Consulta(0, 0, 0, 0);
    EXPECT_EQ(linhas().size(), 5u);
    EXPECT_EQ(std::get<0>(linhas().front()), 1) << "ordered by employee, competence, beneficiary";
    m->Select_Consulta(0, 0, 0, 10);
    // Beneficiary 2 was inserted before beneficiary 1 for record 10, so this sequence depends on
    // the third sort key.
    EXPECT_EQ(linhas(), (L{{1, 202503, 1, 10}, {1, 202503, 2, 10}}));
    m->Select_Consulta(1, 1, 202503, 0);
    EXPECT_EQ(linhas().size(), 3u);
    // Every row holds 350.25, so the check does not depend on where linhas left the cursor.
    EXPECT_EQ(m->GetVALPEND(), Currency::Parse("350.25").value());
}

// Periods and fees are inserted out of order, 2 before 1, so the sequences expected below must
// come from the queries' own sorting.
TEST_F(FichasMensaisTest, RraPeriodsAndTheirFees) {
    test::Exec("insert into QRHF_BASE_TPERIODORRA (BDCODPERRRA, BDREFINI, BDREFFIM, BDQTDMESESRRA, BDDESCRRA) "
               "values (2, 202301, 202312, 12, 'Acordo 2023')");
    // This row omits BDDESCRRA, so the listing also has to cope with a period that was given no
    // description.
    test::Exec("insert into QRHF_BASE_TPERIODORRA (BDCODPERRRA, BDREFINI, BDREFFIM, BDQTDMESESRRA) "
               "values (1, 202206, 202211, 6)");
    for (auto [per, adv] : {std::pair{2, 2}, {1, 1}, {2, 1}})
        test::Exec("insert into QRHF_BASE_TPERIODORRA_ADV (BDCODADV, BDCODPERRRA, BDNOMEADV, BDVALORPAGO) values (" +
                   std::to_string(adv) + ", " + std::to_string(per) + ", 'Advogado', 1500)");
    std::unique_ptr<TQRHF_BASE_TPERIODORRAMGR> m(TQRHF_BASE_TPERIODORRAMGR::CreateMgr(nullptr));
    // Select_Edit narrows the set to the one period with the given code, while Select_Consulta
    // below takes no argument and starts at period 1.
    m->Select_Edit(2);
    ASSERT_EQ(m->RecordCount(), 1);
    EXPECT_EQ(m->GetREFINI(), 202301);
    EXPECT_EQ(m->GetREFFIM(), 202312);
    m->Select_Consulta();
    EXPECT_EQ(m->GetCODPERRRA(), 1);
    // Neither insert supplies BDPGTOFOLCOMP, yet it must read as the text FALSE and not as an
    // empty string.
    EXPECT_EQ(m->FieldByName("BDPGTOFOLCOMP").AsString(), "FALSE");
    std::unique_ptr<TQRHF_BASE_TPERIODORRA_ADVMGR> a(TQRHF_BASE_TPERIODORRA_ADVMGR::CreateMgr(nullptr));
    // Zero lists the fees of all periods, sorted by period and then by BDCODADV. Passing 2 further
    // down keeps just the two fees of that period.
    a->Select_Consulta(0);
    std::vector<std::pair<int, int>> v;
    for (a->First(); !a->Eof(); a->Next())
        v.push_back({a->GetCODPERRRA(), a->GetCODADV()});
    EXPECT_EQ(v, (std::vector<std::pair<int, int>>{{1, 1}, {2, 1}, {2, 2}}));
    a->Select_Consulta(2);
    EXPECT_EQ(a->RecordCount(), 2);
    EXPECT_EQ(a->GetVALORPAGO(), Currency::Parse("1500").value());
}

} // namespace
