// The relation of the items a union, a job function or a company includes and excludes, on the demo
// rows of 01/2026: union 3 includes item 24, the personnel analysts' function (11) includes item 25,
// the storekeepers' function (12) excludes item 24 and the director's function (8) pays the pro-labore
// (5) instead of the monthly salary (1); the company includes the salary of each pay type (1, 2, 3),
// each excluded with a condition from the other pay types, the weekly rest on overtime of January (9)
// and the FGTS (19).
#include "foundation/uVerbasNaoColDBMGR.h"
#include "foundation/uVerbasNaoCustoDBMGR.h"
#include "foundation/uVerbasNaoEmpDBMGR.h"
#include "foundation/uVerbasNaoFucDBMGR.h"
#include "foundation/uVerbasNaoPResDBMGR.h"
#include "foundation/uVerbasNaoSindDBMGR.h"
#include "foundation/uVerbasSimCustoDBMGR.h"
#include "foundation/uVerbasSimEmpDBMGR.h"
#include "foundation/uVerbasSimFucDBMGR.h"
#include "foundation/uVerbasSimPResDBMGR.h"
#include "foundation/uVerbasSimSindDBMGR.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <tuple>

using namespace folha;
using folha::test::DemoDatabaseTest;

namespace {

//! (key, item, BDSIMNAO) of every row loaded.
std::set<std::tuple<std::string, int, int>> Linhas(TDAOFactory &m, const std::string &chave) {
    std::set<std::tuple<std::string, int, int>> r;
    for (m.First(); !m.Eof(); m.Next())
        r.insert({m.FieldByName(chave).AsString(), m.FieldByName("BDCODVER").AsInteger(),
                  m.FieldByName("BDSIMNAO").AsInteger()});
    return r;
}

//! Positions the manager on the row of the item; false when it has none.
bool VaiParaVerba(TDAOFactory &m, int verba) {
    for (m.First(); !m.Eof(); m.Next())
        if (m.FieldByName("BDCODVER").AsInteger() == verba)
            return true;
    return false;
}

TEST_F(DemoDatabaseTest, RelationOfTheItemsALevelIncludesAndExcludes) {
    std::unique_ptr<TVerbasSimFucMGR> fuc(TVerbasSimFucMGR::CreateMgr(nullptr));
    using L = std::set<std::tuple<std::string, int, int>>;
    struct Caso {
        int tipo;
        L esperado;
    };
    const Caso casos[] = {{0, {{"11", 25, 0}, {"12", 24, 1}, {"8", 5, 0}, {"8", 1, 1}}},
                          {1, {{"11", 25, 0}, {"8", 5, 0}}},
                          {2, {{"12", 24, 1}, {"8", 1, 1}}}};
    for (const Caso &c : casos) {
        fuc->Select_RelacaoVerbasAssociadas("", c.tipo, 202601);
        EXPECT_EQ(Linhas(*fuc, "BDCODTFUC"), c.esperado) << c.tipo;
    }
    // Restricted to one function of the plan, and to rows still holding in a later month.
    fuc->Select_RelacaoVerbasAssociadas("bdcodtfuc = 12", 0, 202612);
    EXPECT_EQ(Linhas(*fuc, "BDCODTFUC"), (L{{"12", 24, 1}}));
    EXPECT_EQ(fuc->FieldByName("BDDESCTFUC").AsString(), "Almoxarife");

    std::unique_ptr<TVerbasSimSindMGR> sind(TVerbasSimSindMGR::CreateMgr(nullptr));
    sind->Select_RelacaoVerbasAssociadas("BDCODSINTRAB = 3", 0, 202601);
    EXPECT_EQ(Linhas(*sind, "BDCODSINTRAB"), (L{{"3", 24, 0}}));
    sind->First();
    EXPECT_EQ(sind->FieldByName("BDDESCSINTRAB").AsString(),
              "Sindicato dos Trabalhadores nas Indústrias Químicas de Paulínia");

    std::unique_ptr<TVerbasSimEmpMGR> emp(TVerbasSimEmpMGR::CreateMgr(nullptr));
    db.Con().ExecuteImmediate(
        "insert into QRHF_EMP_TVNEMP (BDCODEMP, BDCODVER, BDANOINIVNEMP, BDMESINIVNEMP, "
        "BDANOFIMVNEMP, BDMESFIMVNEMP, BDDESCCONDEMP) values (1, 15, 2026, 1, 2026, 3, 'horista')");
    emp->Select_RelacaoVerbasAssociadas("BDCODEMP = 1", 0, 202601);
    // The salaries of the pay types, the FGTS and the salary advance's discount (125, excluded by its
    // condition in a month without an advance).
    const L salarios{{"1", 1, 0}, {"1", 1, 1},  {"1", 2, 0},   {"1", 2, 1},  {"1", 3, 0},
                     {"1", 3, 1}, {"1", 19, 0}, {"1", 125, 0}, {"1", 125, 1}};
    L janeiro = salarios;
    janeiro.insert({{"1", 9, 0}, {"1", 15, 1}});
    EXPECT_EQ(Linhas(*emp, "BDCODEMP"), janeiro);
    ASSERT_TRUE(VaiParaVerba(*emp, 15));
    EXPECT_EQ(emp->FieldByName("BDDESCCOND").AsString(), "horista");
    // The exclusion ended in March, the weekly rest with January.
    emp->Select_RelacaoVerbasAssociadas("BDCODEMP = 1", 0, 202604);
    EXPECT_EQ(Linhas(*emp, "BDCODEMP"), salarios);
}

TEST_F(DemoDatabaseTest, UnionExclusionsAreWrittenAndDeletedByTheirValidity) {
    std::unique_ptr<TVerbasNaoSindMGR> nao(TVerbasNaoSindMGR::CreateMgr(nullptr));
    std::unique_ptr<TVerbasSimSindMGR> sind(TVerbasSimSindMGR::CreateMgr(nullptr));
    nao->InsertVerbaNaoSind(2, 0, 1, 2026, 0, 6, 2026, 14, true, false, "salmes > 5000");
    sind->Select_RelacaoVerbasAssociadas("BDCODSINTRAB = 2", 2, 202601);
    using L = std::set<std::tuple<std::string, int, int>>;
    EXPECT_EQ(Linhas(*sind, "BDCODSINTRAB"), (L{{"2", 14, 1}}));
    sind->First();
    EXPECT_EQ(sind->FieldByName("BDDESCCOND").AsString(), "salmes > 5000");
    nao->DeleteVerbaNaoSind(2, 0, 1, 2026, 0, 5, 2026, 14); // another validity: nothing deleted
    sind->Select_RelacaoVerbasAssociadas("BDCODSINTRAB = 2", 2, 202601);
    EXPECT_FALSE(sind->IsEmpty());
    nao->DeleteVerbaNaoSind(2, 0, 1, 2026, 0, 6, 2026, 14);
    sind->Select_RelacaoVerbasAssociadas("BDCODSINTRAB = 2", 2, 202601);
    EXPECT_TRUE(sind->IsEmpty());
}

TEST_F(DemoDatabaseTest, ConsultationsOfTheIncludedItemsWithTheirNames) {
    std::unique_ptr<TVerbasSimSindMGR> sind(TVerbasSimSindMGR::CreateMgr(nullptr));
    sind->SelectConsulta(0);
    ASSERT_EQ(sind->RecordCount(), 1);
    EXPECT_EQ(sind->FieldByName("BDDESCVER").AsString(), "Adicional de assiduidade");
    EXPECT_EQ(sind->FieldByName("BDDESCSINTRAB").AsString(),
              "Sindicato dos Trabalhadores nas Indústrias Químicas de Paulínia");
    sind->SelectConsulta(1);
    EXPECT_TRUE(sind->IsEmpty());

    std::unique_ptr<TVerbasSimFucMGR> fuc(TVerbasSimFucMGR::CreateMgr(nullptr));
    fuc->SelectConsulta(1, 11);
    ASSERT_EQ(fuc->RecordCount(), 1);
    EXPECT_EQ(fuc->FieldByName("BDDESCVER").AsString(), "Gratificação de função");
    EXPECT_EQ(fuc->FieldByName("BDNOMPLAFUC").AsString(), "Plano de cargos 2019");
    EXPECT_EQ(fuc->FieldByName("BDDESCTFUC").AsString(), "Analista de departamento pessoal");
    fuc->SelectConsulta(1, 12); // the storekeepers only exclude
    EXPECT_TRUE(fuc->IsEmpty());

    // A row whose item is not in the register still shows, without a description.
    db.Con().ExecuteImmediate("insert into QRHF_BASE_TVSPRES (BDCODPRES, BDCODVER) values (7, 999)");
    std::unique_ptr<TVerbasSimPResMGR> pres(TVerbasSimPResMGR::CreateMgr(nullptr));
    pres->SelectConsulta(7);
    ASSERT_EQ(pres->RecordCount(), 1);
    EXPECT_EQ(pres->FieldByName("BDCODVER").AsInteger(), 999);
    EXPECT_TRUE(pres->FieldByName("BDDESCVER").IsNull());
}

TEST_F(DemoDatabaseTest, ConsultationsOfTheCompanyAndCostCentreItems) {
    db.Con().ExecuteImmediate(
        "insert into QRHF_EMP_TVSEMP (BDCODEMP, BDCODVER, BDFORMULAREFAUXEMP) values (1, 14, 'x')");
    std::unique_ptr<TVerbasSimEmpMGR> emp(TVerbasSimEmpMGR::CreateMgr(nullptr));
    emp->SelectConsulta(1);
    // The demo company's own items (1, 2, 3, 9 and 19), its 13th-salary advance's (300, the commissioned
    // employees' averages 307 and the maternity months' 309), its 13th-salary items (310, 311, 314, the
    // maternity months' 319 and the work-accident leave's 323), the salary advance's discount (125) and the
    // one written here.
    EXPECT_EQ(emp->RecordCount(), 15);
    ASSERT_TRUE(VaiParaVerba(*emp, 14));
    EXPECT_EQ(emp->FieldByName("BDDESCVER").AsString(), "Vale-transporte");
    EXPECT_EQ(emp->FieldByName("BDNOMEMP").AsString(), "Metalúrgica Boa Vista Ltda");
    EXPECT_EQ(emp->FieldByName("BDFORMULAREFAUXEMP").AsString(), "x");
    emp->SelectConsulta(2);
    EXPECT_TRUE(emp->IsEmpty());

    db.Con().ExecuteImmediate("insert into TCENTROS (BDCODCENTRO, BDNOME) values (1, 'Plano da fábrica')");
    db.Con().ExecuteImmediate("insert into QRHF_CUSTOS_TVSCUSTO (BDCODCENTRO, BDCODTPCC, BDCODVER) values (1, 4, 25)");
    db.Con().ExecuteImmediate("insert into QRHF_CUSTOS_TVSCUSTO (BDCODCENTRO, BDCODTPCC, BDCODVER) values (1, 5, 24)");
    std::unique_ptr<TVerbasSimCustoMGR> custo(TVerbasSimCustoMGR::CreateMgr(nullptr));
    custo->SelectConsulta(1, 0);
    EXPECT_EQ(custo->RecordCount(), 2);
    custo->SelectConsulta(1, 4);
    ASSERT_EQ(custo->RecordCount(), 1);
    EXPECT_EQ(custo->FieldByName("BDDESCVER").AsString(), "Gratificação de função");
    EXPECT_EQ(custo->FieldByName("BDNOME").AsString(), "Plano da fábrica");
    EXPECT_EQ(custo->FieldByName("BDNOMCTA").AsString(), "Comercial"); // the demo plan's cost centre 4
}

// The exclusions of the salary items (items 1, 2 and 3, class 0.001.0.0) go; the others stay, at every
// level, and so do the demo's exclusions of the hourly salary for its intermittent workers (10, 17, 25),
// of the 13th-salary advance for its director (11) and of the advance's averages (307) for all but the
// commissioned employees, and of the salary advance's discount (125) in a month without an advance.
TEST_F(DemoDatabaseTest, TheExclusionsOfTheSalaryItemsAreDeletedByLevel) {
    for (const char *sql : {"insert into QRHF_EMP_TVNEMP (BDCODEMP, BDCODVER) values (1, 1)",
                            "insert into QRHF_EMP_TVNEMP (BDCODEMP, BDCODVER) values (1, 15)",
                            "insert into QRHF_EMP_TVNEMP (BDCODEMP, BDCODVER) values (2, 1)",
                            "insert into QRHF_EMP_TVNCOL (BDCODEMP, BDCODCOL, BDCODVER) values (1, 5, 1)",
                            "insert into QRHF_EMP_TVNCOL (BDCODEMP, BDCODCOL, BDCODVER) values (1, 6, 1)",
                            "insert into QRHF_BASE_TVNSIND (BDCODSINTRAB, BDCODVER) values (3, 1)",
                            "insert into QRHF_BASE_TVNSIND (BDCODSINTRAB, BDCODVER) values (3, 14)"})
        db.Con().ExecuteImmediate(sql);
    std::unique_ptr<TVerbasNaoEmpMGR>(TVerbasNaoEmpMGR::CreateMgr(nullptr))->DeleteVerbasSal(1);
    std::unique_ptr<TVerbasNaoColMGR>(TVerbasNaoColMGR::CreateMgr(nullptr))->DeleteVerbasSal(1, 5);
    std::unique_ptr<TVerbasNaoSindMGR>(TVerbasNaoSindMGR::CreateMgr(nullptr))->DeleteVerbasSal(3);
    auto restam = [&](const std::string &sql) {
        std::set<std::string> r;
        for (const auto &linha : db.Con().Query(sql).rows)
            r.insert(linha.at(0).AsString() + "/" + linha.at(1).AsString());
        return r;
    };
    using S = std::set<std::string>;
    EXPECT_EQ(restam("select BDCODEMP, BDCODVER from QRHF_EMP_TVNEMP"), (S{"1/125", "1/15", "1/307", "2/1"}));
    EXPECT_EQ(restam("select BDCODCOL, BDCODVER from QRHF_EMP_TVNCOL"), (S{"6/1", "10/2", "11/300", "17/2", "25/2"}));
    EXPECT_EQ(restam("select BDCODSINTRAB, BDCODVER from QRHF_BASE_TVNSIND"), (S{"3/14"}));
}

// The host's lists of exclusions: each level's rows with the item's description and the level's names,
// filtered by the key given (0: all; the second key part only with the first).
TEST_F(DemoDatabaseTest, ConsultationsOfTheExcludedItemsWithTheirNames) {
    for (const char *sql :
         {"insert into QRHF_BASE_TVNSIND (BDCODSINTRAB, BDCODVER, BDDESCCONDSIND) values (3, 14, 'horista')",
          "insert into TCENTROS (BDCODCENTRO, BDNOME) values (1, 'Plano da fábrica')",
          "insert into QRHF_CUSTOS_TVNCUSTO (BDCODCENTRO, BDCODTPCC, BDCODVER) values (1, 4, 25)",
          "insert into QRHF_CUSTOS_TVNCUSTO (BDCODCENTRO, BDCODTPCC, BDCODVER) values (1, 5, 24)",
          "insert into QRHF_BASE_TVNPRES (BDCODPRES, BDCODVER, BD13VNPRES) values (7, 999, 'TRUE')"})
        db.Con().ExecuteImmediate(sql);
    std::unique_ptr<TVerbasNaoEmpMGR> emp(TVerbasNaoEmpMGR::CreateMgr(nullptr));
    emp->SelectConsulta(1);
    // the salary of each pay type, the advance's averages and the salary advance's discount, by condition
    ASSERT_EQ(emp->RecordCount(), 5);
    EXPECT_EQ(emp->FieldByName("BDCODVER").AsInteger(), 1);
    EXPECT_EQ(emp->FieldByName("BDDESCCONDEMP").AsString(), "not mensalista");
    EXPECT_EQ(emp->FieldByName("BDNOMEMP").AsString(), "Metalúrgica Boa Vista Ltda");
    EXPECT_FALSE(emp->FieldByName("BDDESCVER").AsString().empty());
    emp->SelectConsulta(2);
    EXPECT_TRUE(emp->IsEmpty());

    std::unique_ptr<TVerbasNaoColMGR> col(TVerbasNaoColMGR::CreateMgr(nullptr));
    col->SelectConsulta(1, 0);
    EXPECT_EQ(col->RecordCount(), 4);
    col->SelectConsulta(1, 17);
    ASSERT_EQ(col->RecordCount(), 1);
    EXPECT_EQ(col->FieldByName("BDCODVER").AsInteger(), 2);
    EXPECT_FALSE(col->FieldByName("BDNOMCOL").AsString().empty());
    col->SelectConsulta(0, 17); // the employee alone filters nothing
    EXPECT_EQ(col->RecordCount(), 4);

    std::unique_ptr<TVerbasNaoSindMGR> sind(TVerbasNaoSindMGR::CreateMgr(nullptr));
    sind->SelectConsulta(3);
    ASSERT_EQ(sind->RecordCount(), 1);
    EXPECT_EQ(sind->FieldByName("BDDESCVER").AsString(), "Vale-transporte");
    EXPECT_EQ(sind->FieldByName("BDDESCCONDSIND").AsString(), "horista");
    EXPECT_EQ(sind->FieldByName("BDDESCSINTRAB").AsString(),
              "Sindicato dos Trabalhadores nas Indústrias Químicas de Paulínia");

    std::unique_ptr<TVerbasNaoFucMGR> fuc(TVerbasNaoFucMGR::CreateMgr(nullptr));
    fuc->SelectConsulta(1, 12);
    ASSERT_EQ(fuc->RecordCount(), 1);
    EXPECT_EQ(fuc->FieldByName("BDCODVER").AsInteger(), 24);
    EXPECT_EQ(fuc->FieldByName("BDNOMPLAFUC").AsString(), "Plano de cargos 2019");
    fuc->SelectConsulta(1, 0);
    EXPECT_EQ(fuc->RecordCount(), 2); // the storekeepers' and the director's

    std::unique_ptr<TVerbasNaoCustoMGR> custo(TVerbasNaoCustoMGR::CreateMgr(nullptr));
    custo->SelectConsulta(1, 0);
    EXPECT_EQ(custo->RecordCount(), 2);
    custo->SelectConsulta(1, 4);
    ASSERT_EQ(custo->RecordCount(), 1);
    EXPECT_EQ(custo->FieldByName("BDNOME").AsString(), "Plano da fábrica");
    EXPECT_EQ(custo->FieldByName("BDNOMCTA").AsString(), "Comercial");

    // A row whose item is not in the register still shows, without a description.
    std::unique_ptr<TVerbasNaoPResMGR> pres(TVerbasNaoPResMGR::CreateMgr(nullptr));
    pres->SelectConsulta(7);
    ASSERT_EQ(pres->RecordCount(), 1);
    EXPECT_TRUE(pres->FieldByName("BDDESCVER").IsNull());
    EXPECT_EQ(pres->FieldByName("BD13VNPRES").AsString(), "TRUE");
}

} // namespace
