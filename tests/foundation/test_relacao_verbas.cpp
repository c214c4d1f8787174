// The relation of the items a union, a job function or a company includes and excludes, on the demo
// rows of 01/2026: union 3 includes item 24, the personnel analysts' function (11) includes item 25 and
// the storekeepers' function (12) excludes item 24.
#include "foundation/uVerbasNaoSindDBMGR.h"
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

TEST_F(DemoDatabaseTest, RelationOfTheItemsALevelIncludesAndExcludes) {
    std::unique_ptr<TVerbasSimFucMGR> fuc(TVerbasSimFucMGR::CreateMgr(nullptr));
    using L = std::set<std::tuple<std::string, int, int>>;
    struct Caso {
        int tipo;
        L esperado;
    };
    const Caso casos[] = {{0, {{"11", 25, 0}, {"12", 24, 1}}}, {1, {{"11", 25, 0}}}, {2, {{"12", 24, 1}}}};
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
    EXPECT_EQ(Linhas(*emp, "BDCODEMP"), (L{{"1", 15, 1}}));
    EXPECT_EQ(emp->FieldByName("BDDESCCOND").AsString(), "horista");
    emp->Select_RelacaoVerbasAssociadas("BDCODEMP = 1", 0, 202604); // the exclusion ended in March
    EXPECT_TRUE(emp->IsEmpty());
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

} // namespace
