// Pay items included and excluded by level: the calculation queries on a small database of one
// month (01/2026), the maintenance of the company and employee levels, and the pieces of condition
// text the queries share.
#include "foundation/uVerbasNaoColDBMGR.h"
#include "foundation/uVerbasNaoCustoDBMGR.h"
#include "foundation/uVerbasNaoEmpDBMGR.h"
#include "foundation/uVerbasNaoFucDBMGR.h"
#include "foundation/uVerbasNaoPResDBMGR.h"
#include "foundation/uVerbasNaoSindDBMGR.h"
#include "foundation/uVerbasNivel.h"
#include "foundation/uVerbasSimCustoDBMGR.h"
#include "foundation/uVerbasSimEmpDBMGR.h"
#include "foundation/uVerbasSimFucDBMGR.h"
#include "foundation/uVerbasSimPResDBMGR.h"
#include "foundation/uVerbasSimSindDBMGR.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

using namespace folha;

namespace {

constexpr int Ini = 20260101, Fim = 20260131;

//! (key, BDCODVER) of every loaded row, the key being the values of the named columns joined by "/".
std::multiset<std::pair<std::string, int>> Linhas(TDAOFactory &m, const std::vector<std::string> &chave) {
    std::multiset<std::pair<std::string, int>> r;
    for (m.First(); !m.Eof(); m.Next()) {
        std::string k;
        for (const auto &c : chave)
            k += (k.empty() ? "" : "/") + m.FieldByName(c).AsString();
        r.insert({k, m.FieldByName("BDCODVER").AsInteger()});
    }
    return r;
}

// Company 1 uses job-function plan 1 since 2020, company 2 too. Employees of company 1: 1 and 2 active
// (1 moved from cost centre 2 to 3 in 01/2026), 3 terminated in 12/2025, 4 terminated in 01/2026
// (termination kind 1); employee 5 has a termination preview in the month (kind 2).
class NiveisTest : public test::DatabaseTest {
protected:
    void SetUp() override {
        using test::Exec;
        Exec("insert into QRH_BASE_TEMPVINC (BDCODEMP, BDREFEMP, BDCODPLAFUC, BDCODCENTRO) values (1, 202001, 1, 1)");
        Exec("insert into QRH_BASE_TEMPVINC (BDCODEMP, BDREFEMP, BDCODPLAFUC, BDCODCENTRO) values (2, 202001, 1, 1)");
        for (auto [col, adm] :
             {std::pair{1, "2015-03-02"}, {2, "2019-07-01"}, {3, "2018-01-02"}, {4, "2020-05-04"}, {5, "2021-09-01"}})
            Exec("insert into QRH_EMP_TCOLCON (BDCODEMP, BDCODCOL, BDNOMCOL, BDDATAADMCOL) values (1, " +
                 std::to_string(col) + ", 'Colaborador', '" + adm + "')");
        Exec("insert into QRH_EMP_TRESCISAO (BDCODEMP, BDCODCOL, BDDATARESCISAO, BDCODPRES) values (1, 3, "
             "'2025-12-15', 1)");
        Exec("insert into QRH_EMP_TRESCISAO (BDCODEMP, BDCODCOL, BDDATARESCISAO, BDCODPRES) values (1, 4, "
             "'2026-01-20', 1)");
        Exec("insert into QRH_EMP_TRESCISAO_PREVIA (BDCODEMP, BDCODCOL, BDDATARESCISAOPREV, BDCODPRES) values (1, 5, "
             "'2026-01-25', 2)");
        for (auto [col, ref, cc] :
             {std::tuple{1, 202001, 2}, {1, 202601, 3}, {2, 202001, 2}, {3, 202001, 2}, {4, 202001, 2}, {5, 202001, 3}})
            Exec("insert into QRHF_EMP_TPREPFN (BDCODEMP, BDCODCOL, BDREFENTRADA, BDORDEM, BDCODCENTRO, BDCODTPCC, "
                 "BDDATAENTRADA) values (1, " +
                 std::to_string(col) + ", " + std::to_string(ref) + ", 1, 1, " + std::to_string(cc) + ", '" +
                 std::to_string(ref / 100) + "-" + (ref % 100 < 10 ? "0" : "") + std::to_string(ref % 100) + "-01')");
    }
};

// --- included ------------------------------------------------------------------------------------------------

TEST_F(NiveisTest, CompanyRowsOverlappingThePeriodWithBothBoundsIncluded) {
    using test::Exec;
    // item, validity (first day, month, year; last day, month, year), company
    for (auto s : {"1, 100, 0, 0, 0, 0, 0, 0", "1, 101, 1, 1, 2020, 31, 12, 2025", "1, 102, 1, 1, 2025, 1, 1, 2026",
                   "1, 103, 31, 1, 2026, 0, 0, 0", "1, 104, 0, 2, 2026, 0, 0, 0", "2, 100, 0, 0, 0, 0, 0, 0",
                   "1, 105, 0, 6, 2025, 0, 1, 2026"})
        Exec(std::string("insert into QRHF_EMP_TVSEMP (BDCODEMP, BDCODVER, BDDIAINIVSEMP, BDMESINIVSEMP, "
                         "BDANOINIVSEMP, BDDIAFIMVSEMP, BDMESFIMVSEMP, BDANOFIMVSEMP) values (") +
             s + ")");
    std::unique_ptr<TVerbasSimEmpMGR> m(TVerbasSimEmpMGR::CreateMgr(nullptr));
    m->SelectCalc("BDCODEMP = 1", Ini, Fim);
    using L = std::multiset<std::pair<std::string, int>>;
    EXPECT_EQ(Linhas(*m, {"BDCODEMP"}), (L{{"1", 100}, {"1", 102}, {"1", 103}, {"1", 105}}));
    m->SelectCalc("", "BDCODCOL = 9", Ini, Fim); // the run's form: every company, no employee test here
    EXPECT_EQ(m->RecordCount(), 5);
    // The view fills the parts not given: open start, end at the month's last possible day.
    m->SelectCalc("bdcodemp = 1 and bdcodver = 105", Ini, Fim);
    EXPECT_EQ(m->FieldByName("BDDATAINI").AsInteger(), 20250601);
    EXPECT_EQ(m->FieldByName("BDDATAFIM").AsInteger(), 20260131);
    EXPECT_EQ(m->FieldByName("BDDIAINI").AsInteger(), 0);
}

TEST_F(NiveisTest, AWindowTakenFromTheLevelReadOnceHasTheRowsItsOwnReadingHas) {
    using test::Exec;
    for (auto s : {"1, 100, 0, 0, 0, 0, 0, 0", "1, 101, 1, 1, 2020, 31, 12, 2025", "1, 102, 1, 1, 2025, 1, 1, 2026",
                   "1, 103, 31, 1, 2026, 0, 0, 0", "1, 104, 0, 2, 2026, 0, 0, 0", "1, 105, 0, 6, 2025, 0, 1, 2026",
                   "1, 106, 1, 1, 2025, 31, 1, 2026"})
        Exec(std::string("insert into QRHF_EMP_TVSEMP (BDCODEMP, BDCODVER, BDDIAINIVSEMP, BDMESINIVSEMP, "
                         "BDANOINIVSEMP, BDDIAFIMVSEMP, BDMESFIMVSEMP, BDANOFIMVSEMP) values (") +
             s + ")");
    std::unique_ptr<TVerbasSimEmpMGR> todas(TVerbasSimEmpMGR::CreateMgr(nullptr));
    todas->SelectCalc("BDCODEMP = 1", 0, std::numeric_limits<int>::max());
    EXPECT_EQ(todas->RecordCount(), 7);
    const auto itens = [](TDAOFactory &m) {
        std::vector<int> r;
        for (m.First(); !m.Eof(); m.Next())
            r.push_back(m.FieldByName("BDCODVER").AsInteger());
        return r;
    };
    // Windows touching the rows' first and last days from either side.
    for (auto [ini, fim] : {std::pair{Ini, Fim},
                            {20260131, 20260131},
                            {20260201, 20261231},
                            {20200101, 20241231},
                            {20251231, 20251231},
                            {20260102, 20260130}}) {
        std::unique_ptr<TVerbasSimEmpMGR> lida(TVerbasSimEmpMGR::CreateMgr(nullptr)),
            tomada(TVerbasSimEmpMGR::CreateMgr(nullptr));
        lida->SelectCalc("BDCODEMP = 1", ini, fim);
        nivel::CarregaValidas(*todas, *tomada, ini, fim);
        tomada->SetIndexFieldNames(lida->IndexFieldNames());
        EXPECT_EQ(itens(*tomada), itens(*lida)) << ini << " a " << fim;
    }
}

TEST_F(NiveisTest, UnionRowsOfEveryUnionLeaveTheManagerOnItsLastRow) {
    using test::Exec;
    for (auto s : {"5, 110, 2020", "5, 111, 2026", "6, 112, 2019", "7, 113, 2027"})
        Exec(std::string("insert into QRHF_BASE_TVSSIND (BDCODSINTRAB, BDCODVER, BDANOINIVSSIND) values (") + s + ")");
    std::unique_ptr<TVerbasSimSindMGR> m(TVerbasSimSindMGR::CreateMgr(nullptr));
    m->SelectCalc("BDCODEMP = 1", "BDCODCOL = 1", Ini, Fim);
    using L = std::multiset<std::pair<std::string, int>>;
    EXPECT_EQ(Linhas(*m, {"BDCODSINTRAB"}), (L{{"5", 110}, {"5", 111}, {"6", 112}}));
    m->SelectCalc("BDCODSINTRAB = 5", Ini, Fim);
    EXPECT_EQ(m->RecordCount(), 2);
    EXPECT_EQ(m->GetRecNo(), 2);
    EXPECT_TRUE(m->SearchKey("BDCODSINTRAB;BDDATAINI", {Variant(5), Variant(20200101)}));
    EXPECT_EQ(m->GetCODVER(), 110);
}

TEST_F(NiveisTest, JobFunctionRowsComeOncePerCompanyUsingThePlan) {
    test::Exec("insert into QRHF_FUNCOES_TVSFUC (BDCODPLAFUC, BDCODTFUC, BDCODVER, BDFORMULAVALFUC) values (1, 3, 200, "
               "'SALARIO * 0.1')");
    test::Exec("insert into QRHF_FUNCOES_TVSFUC (BDCODPLAFUC, BDCODTFUC, BDCODVER) values (2, 3, 201)");
    std::unique_ptr<TVerbasSimFucMGR> m(TVerbasSimFucMGR::CreateMgr(nullptr));
    m->SelectCalc("", Ini, Fim);
    EXPECT_EQ(m->RecordCount(), 2) << "plan 1 is used by companies 1 and 2; plan 2 by none";
    m->SelectCalc("bdcodemp = 1", "BDCODCOL = 1", Ini, Fim);
    ASSERT_EQ(m->RecordCount(), 1);
    EXPECT_EQ(m->FieldByName("BDCODTFUC").AsInteger(), 3);
    EXPECT_EQ(m->FieldByName("BDFORMULAVAL").AsString(), "SALARIO * 0.1");
}

TEST_F(NiveisTest, CostCentreRowsComeForEachActiveEmployeeOfTheCostCentre) {
    test::Exec("insert into QRHF_CUSTOS_TVSCUSTO (BDCODCENTRO, BDCODTPCC, BDCODVER) values (1, 2, 300)");
    test::Exec("insert into QRHF_CUSTOS_TVSCUSTO (BDCODCENTRO, BDCODTPCC, BDCODVER) values (1, 3, 301)");
    std::unique_ptr<TVerbasSimCustoMGR> m(TVerbasSimCustoMGR::CreateMgr(nullptr));
    m->SelectCalc("BDCODEMP = 1", "", Ini, Fim);
    using L = std::multiset<std::pair<std::string, int>>;
    // 1 is in cost centre 3 since 01/2026; 3 left before the month; 4 leaves within it.
    EXPECT_EQ(Linhas(*m, {"BDCODEMP", "BDCODCOL"}), (L{{"1/1", 301}, {"1/2", 300}, {"1/4", 300}, {"1/5", 301}}));
    m->SelectCalc("BDCODEMP = 1", "bdcodcol = 1", 20251201, 20251231);
    EXPECT_EQ(Linhas(*m, {"BDCODEMP", "BDCODCOL"}), (L{{"1/1", 300}})) << "December: still cost centre 2";
    EXPECT_EQ(m->FieldByName("BDDATAENTRADA").AsDateTime().YYYYMMDD(), 20200101);
}

// One employee after another (each as a range of one code, as a simulation selects him), one union after
// another and one period after another run the statements prepared for the first: the procedure's
// conditions and days, the union and the validity's days go bound.
TEST_F(NiveisTest, OneEmployeeAfterAnotherRunsTheStatementsPreparedForTheFirst) {
    using test::Exec;
    Exec("insert into QRHF_CUSTOS_TVSCUSTO (BDCODCENTRO, BDCODTPCC, BDCODVER) values (1, 2, 300)");
    Exec("insert into QRHF_CUSTOS_TVSCUSTO (BDCODCENTRO, BDCODTPCC, BDCODVER) values (1, 3, 301)");
    Exec("insert into QRHF_CUSTOS_TVNCUSTO (BDCODCENTRO, BDCODTPCC, BDCODVER) values (1, 3, 302)");
    for (auto u : {"5, 110, 2020", "5, 111, 2026", "6, 112, 2019", "7, 113, 2027"})
        Exec(std::string("insert into QRHF_BASE_TVSSIND (BDCODSINTRAB, BDCODVER, BDANOINIVSSIND) values (") + u + ")");
    std::unique_ptr<TVerbasSimCustoMGR> sim(TVerbasSimCustoMGR::CreateMgr(nullptr));
    std::unique_ptr<TVerbasNaoCustoMGR> nao(TVerbasNaoCustoMGR::CreateMgr(nullptr));
    std::unique_ptr<TVerbasSimSindMGR> sind(TVerbasSimSindMGR::CreateMgr(nullptr));
    using L = std::multiset<std::pair<std::string, int>>;
    struct Caso {
        int col, sindicato, ini, fim;
        L sim, nao, sind;
    };
    const Caso casos[] = {
        {1, 5, Ini, Fim, {{"1", 301}}, {{"1", 302}}, {{"5", 110}, {"5", 111}}},
        {4, 6, Ini, Fim, {{"4", 300}}, {}, {{"6", 112}}},
        {5, 7, Ini, Fim, {{"5", 301}}, {{"5", 302}}, {}},
        {3, 0, Ini, Fim, {}, {}, {}},
        {1, 5, 20251201, 20251231, {{"1", 300}}, {}, {{"5", 110}}},
    };
    size_t preparados = 0;
    for (const Caso &c : casos) {
        const std::string col = "BDCODCOL between " + std::to_string(c.col) + " and " + std::to_string(c.col);
        sim->SelectCalc("BDCODEMP = 1", col, c.ini, c.fim);
        nao->SelectCalc("BDCODEMP = 1", col, c.ini, c.fim);
        sind->SelectCalcSindicato(c.sindicato, c.ini, c.fim);
        EXPECT_EQ(Linhas(*sim, {"BDCODCOL"}), c.sim) << c.col << " " << c.ini;
        EXPECT_EQ(Linhas(*nao, {"BDCODCOL"}), c.nao) << c.col << " " << c.ini;
        EXPECT_EQ(Linhas(*sind, {"BDCODSINTRAB"}), c.sind) << c.sindicato << " " << c.ini;
        if (&c == casos)
            preparados = db.Con().PreparedCount();
    }
    EXPECT_EQ(db.Con().PreparedCount(), preparados);
}

TEST_F(NiveisTest, TerminationPreparationRowsOfTerminationsAndPreviewsOfThePeriod) {
    using test::Exec;
    // kind 1: one row whose validity ended long ago, one open; kind 2 (preview) open; kind 3 unused.
    Exec("insert into QRHF_BASE_TVSPRES (BDCODPRES, BDCODVER, BDANOINIVSPRES, BDANOFIMVSPRES) values (1, 400, 2010, "
         "2012)");
    Exec("insert into QRHF_BASE_TVSPRES (BDCODPRES, BDCODVER) values (1, 401)");
    Exec("insert into QRHF_BASE_TVSPRES (BDCODPRES, BDCODVER) values (2, 402)");
    Exec("insert into QRHF_BASE_TVSPRES (BDCODPRES, BDCODVER) values (3, 403)");
    std::unique_ptr<TVerbasSimPResMGR> m(TVerbasSimPResMGR::CreateMgr(nullptr));
    using L = std::multiset<std::pair<std::string, int>>;
    struct Caso {
        std::string col;
        int ini, fim;
        L esperado;
    };
    for (const auto &c : {Caso{"", Ini, Fim, {{"1", 401}, {"2", 402}}}, Caso{"BDCODCOL = 4", Ini, Fim, {{"1", 401}}},
                          Caso{"BDCODCOL = 5", Ini, Fim, {{"2", 402}}}, Caso{"", 20251201, 20251231, {{"1", 401}}},
                          Caso{"", 20260201, 20260228, {}}}) {
        m->Select_Calc("BDCODEMP = 1", c.col, c.ini, c.fim);
        EXPECT_EQ(Linhas(*m, {"BDCODPRES"}), c.esperado) << c.col << " " << c.ini;
    }
}

// --- excluded ------------------------------------------------------------------------------------------------

TEST_F(NiveisTest, ExclusionsComeAsIncludedRowsWithTheConditionAsReferenceFormula) {
    std::unique_ptr<TVerbasNaoEmpMGR> emp(TVerbasNaoEmpMGR::CreateMgr(nullptr, true));
    emp->InsertVerbaNaoEmp(1, 0, 0, 0, 0, 0, 0, 100, false, false, "");
    emp->InsertVerbaNaoEmp(1, 1, 1, 2026, 15, 1, 2026, 101, true, false, "SALARIO > 5000 and NOME <> 'X'");
    emp->InsertVerbaNaoEmp(1, 0, 0, 2024, 0, 0, 2025, 102, true, true, "");
    emp->InsertVerbaNaoEmp(2, 0, 0, 0, 0, 0, 0, 100, false, false, "");
    std::unique_ptr<TVerbasNaoColMGR> col(TVerbasNaoColMGR::CreateMgr(nullptr, true));
    EXPECT_EQ(col->DataModule(), "dmRHEmpresaCadastro");
    col->InsertVerbaNaoCol(1, 2, 0, 0, 0, 0, 0, 0, 100, false, true, "");

    std::unique_ptr<TVerbasNaoEmpMGR> m(TVerbasNaoEmpMGR::CreateMgr(nullptr));
    m->SelectCalc("BDCODEMP = 1", "", Ini, Fim);
    using L = std::multiset<std::pair<std::string, int>>;
    EXPECT_EQ(Linhas(*m, {"BDCODEMP"}), (L{{"1", 100}, {"1", 101}}));
    ASSERT_TRUE(m->SearchKey("BDCODEMP;BDDATAINI", {Variant(1), Variant(20260101)}));
    EXPECT_EQ(m->FieldByName("BDFORMULAREF").AsString(), "SALARIO > 5000 and NOME <> 'X'");
    EXPECT_TRUE(m->FieldByName("BDFORMULAVAL").IsNull());
    EXPECT_EQ(m->FieldByName("BDFERIASVN").AsString(), "TRUE");
    EXPECT_EQ(m->FieldByName("BD13VN").AsString(), "FALSE");
    EXPECT_EQ(m->FieldByName("BDDATAFIM").AsInteger(), 20260115);

    // The same item excluded at the employee level stands there too, found by company and employee.
    col->SelectCalc("BDCODEMP = 1", "BDCODCOL = 2", Ini, Fim);
    EXPECT_EQ(Linhas(*col, {"BDCODEMP", "BDCODCOL"}), (L{{"1/2", 100}}));
    EXPECT_EQ(col->FieldByName("BD13VN").AsString(), "TRUE");
    col->SelectCalc("BDCODEMP = 1", "BDCODCOL = 1", Ini, Fim);
    EXPECT_TRUE(col->IsEmpty());
}

TEST_F(NiveisTest, ExclusionsOfUnionJobFunctionCostCentreAndTermination) {
    using test::Exec;
    Exec("insert into QRHF_BASE_TVNSIND (BDCODSINTRAB, BDCODVER, BDFERIASVNSIND) values (5, 110, 'TRUE')");
    Exec("insert into QRHF_FUNCOES_TVNFUC (BDCODPLAFUC, BDCODTFUC, BDCODVER, BDDESCCONDFUC) values (1, 3, 200, "
         "'FALTAS > 2')");
    Exec("insert into QRHF_CUSTOS_TVNCUSTO (BDCODCENTRO, BDCODTPCC, BDCODVER) values (1, 3, 301)");
    Exec("insert into QRHF_BASE_TVNPRES (BDCODPRES, BDCODVER) values (1, 401)");
    Exec("insert into QRHF_BASE_TVNPRES (BDCODPRES, BDCODVER, BDANOFIMVNPRES) values (2, 402, 2020)");
    using L = std::multiset<std::pair<std::string, int>>;

    std::unique_ptr<TVerbasNaoSindMGR> sind(TVerbasNaoSindMGR::CreateMgr(nullptr));
    sind->SelectCalc("", "", Ini, Fim);
    EXPECT_EQ(Linhas(*sind, {"BDCODSINTRAB"}), (L{{"5", 110}}));
    EXPECT_EQ(sind->FieldByName("BDFERIASVN").AsString(), "TRUE");

    std::unique_ptr<TVerbasNaoFucMGR> fuc(TVerbasNaoFucMGR::CreateMgr(nullptr));
    fuc->SelectCalc("BDCODEMP = 2", "", Ini, Fim);
    EXPECT_EQ(Linhas(*fuc, {"BDCODPLAFUC", "BDCODTFUC"}), (L{{"1/3", 200}}));
    EXPECT_EQ(fuc->FieldByName("BDFORMULAREF").AsString(), "FALTAS > 2");

    std::unique_ptr<TVerbasNaoCustoMGR> custo(TVerbasNaoCustoMGR::CreateMgr(nullptr));
    custo->SelectCalc("BDCODEMP = 1", "", Ini, Fim);
    EXPECT_EQ(Linhas(*custo, {"BDCODEMP", "BDCODCOL"}), (L{{"1/1", 301}, {"1/5", 301}}));

    std::unique_ptr<TVerbasNaoPResMGR> pres(TVerbasNaoPResMGR::CreateMgr(nullptr));
    pres->SelectCalc("BDCODEMP = 1", "", Ini, Fim);
    EXPECT_EQ(Linhas(*pres, {"BDCODPRES"}), (L{{"1", 401}})) << "kind 2's exclusion ended in 2020";
}

// --- maintenance ---------------------------------------------------------------------------------------------

TEST_F(NiveisTest, CopyingAKeysItemsReplacesTheTargetsRowsEntirely) {
    std::unique_ptr<TVerbasSimEmpMGR> m(TVerbasSimEmpMGR::CreateMgr(nullptr, true));
    m->pInsert(1, 100, 1, 1, 2026, 0, 0, 0, "AUX", "REF", "VAL");
    m->pInsert(1, 101, 0, 0, 0, 0, 0, 0, "", "", "");
    m->pInsert(2, 900, 0, 0, 0, 0, 0, 0, "", "", "");
    m->pInsert(1, 100, 1, 1, 2026, 31, 12, 2026, "AUX2", "O'Brien", "VAL"); // same key: an update
    m->CopiaVerbas(1, 2);
    m->CopiaVerbas(2, 2); // onto itself: nothing is lost
    ASSERT_TRUE(m->Search(2, 100, 1, 1, 2026));
    EXPECT_EQ(m->GetFORMULAREFAUXEMP(), "AUX2");
    EXPECT_EQ(m->GetFORMULAREFEMP(), "O'Brien");
    EXPECT_EQ(m->GetANOFIMVSEMP(), 2026);
    EXPECT_TRUE(m->Search(2, 101, 0, 0, 0));
    EXPECT_FALSE(m->Search(2, 900, 0, 0, 0));
    m->pDelete(2, 101, 0, 0, 0);
    EXPECT_FALSE(m->Search(2, 101, 0, 0, 0));
    EXPECT_TRUE(m->Search(1, 101, 0, 0, 0));

    std::unique_ptr<TVerbasSimFucMGR> fuc(TVerbasSimFucMGR::CreateMgr(nullptr, true));
    test::Exec("insert into QRHF_FUNCOES_TVSFUC (BDCODPLAFUC, BDCODTFUC, BDCODVER, BDFORMULAREFAUXFUC) values (1, 3, "
               "200, 'AUX')");
    fuc->CopiaVerbas(1, 3, 1, 4);
    fuc->CommandText("select * from QRHF_FUNCOES_TVSFUC where BDCODTFUC = 4");
    ASSERT_EQ(fuc->RecordCount(), 1);
    EXPECT_EQ(fuc->FieldByName("BDFORMULAREFAUXFUC").AsString(), "AUX");
}

TEST_F(NiveisTest, DeletingAnExclusionNeedsAllSixValidityParts) {
    std::unique_ptr<TVerbasNaoEmpMGR> m(TVerbasNaoEmpMGR::CreateMgr(nullptr, true));
    m->InsertVerbaNaoEmp(1, 1, 1, 2026, 31, 1, 2026, 100, false, false, "");
    m->DeleteVerbaNaoEmp(1, 1, 1, 2026, 30, 1, 2026, 100);
    m->SelectCalc("", Ini, Fim);
    EXPECT_EQ(m->RecordCount(), 1);
    m->DeleteVerbaNaoEmp(1, 1, 1, 2026, 31, 1, 2026, 100);
    m->SelectCalc("", Ini, Fim);
    EXPECT_TRUE(m->IsEmpty());
}

// --- condition texts -----------------------------------------------------------------------------------------

TEST(NiveisTexto, ConditionsQualifiedForTheQueriesAliases) {
    struct Caso {
        std::string cond, esperado;
    };
    for (const auto &c :
         {Caso{"BDCODEMP = 1", "COLCON.BDCODEMP = 1"},
          Caso{"BDCODEMP in (1, 2) and X.BDCODEMP > 0", "COLCON.BDCODEMP in (1, 2) and X.BDCODEMP > 0"}, Caso{"", ""}})
        EXPECT_EQ(AnsiReplaceStrEmpresa(c.cond, "COLCON.BDCODEMP"), c.esperado);
    EXPECT_EQ(nivel::CondicaoProcedimento("bdcodemp = 1", "BDCODEMP", "COLCON.BDCODEMP"), "'COLCON.BDCODEMP = 1'");
    EXPECT_EQ(nivel::CondicaoProcedimento("bdcodcol in (1,2)", "BDCODCOL", "COLCON.BDCODCOL"),
              "'COLCON.BDCODCOL IN (1,2)'");
    EXPECT_EQ(nivel::CondicaoProcedimento(" ", "BDCODCOL", "COLCON.BDCODCOL"), "null");
    EXPECT_EQ(nivel::DataMDY(20260107), "'01/07/2026'");
}

} // namespace
