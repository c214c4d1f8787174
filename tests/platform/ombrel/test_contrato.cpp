// The contract data set, the pay-item register, the company parameters and the HR parser on the demo company.
#include "../../support/TestDatabase.h"
#include "platform/ombrel/uEmpCalc.h"
#include "platform/ombrel/uParserFormulaRH.h"
#include "platform/ombrel/uRHCOLAB_CONTR.h"
#include "platform/ombrel/uUtil_RH.h"
#include "platform/ombrel/uVerbasEmpresaMGR.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace folha {
namespace {

using test::Brl;

// Checks contract selection, item lookup, company parameters and formula evaluation against the
// rows of the demo database. Seleciona builds a contract data set for a YYYYMM reference, fixed to
// company 1 and narrowed by an SQL condition or a filter. Tests read the current contract through
// its getters, move it with SearchCol, or collect the employee codes with Codigos. The item
// register, the item list and the parser work from that same contract, so it has to stay alive and
// on the right row while they are used. The expected figures are those of the demo rows and change
// with them.
class ContratoTest : public test::DemoDatabaseTest {
protected:
    // The condition is SQL on the contract columns and is added to the one for company 1; an empty
    // text and a default filter take all contracts of the reference month.
    std::unique_ptr<TRHCOLAB_CONTR> Seleciona(int ref, const std::string &cond_col = "", TParCalculo filtro = {}) {
        auto c = std::make_unique<TRHCOLAB_CONTR>(nullptr);
        c->Select_Calc(nullptr, ref, "BDCODEMP = 1", cond_col, nullptr, filtro, TDateTime(), TDateTime());
        return c;
    }
    // A set compares membership without regard to the order of the select. The walk ends at Eof,
    // so the data set has no current contract afterwards.
    static std::set<int> Codigos(TRHCOLAB_CONTR &c) {
        std::set<int> s;
        for (c.First(); !c.Eof(); c.Next())
            s.insert(c.GetCODCOL());
        return s;
    }
};

TEST_F(ContratoTest, SelectsContractsActiveInThePeriod) {
    auto marco = Seleciona(201903);
    auto cods = Codigos(*marco);
    EXPECT_TRUE(cods.count(24)) << "terminated in the month";
    EXPECT_FALSE(cods.count(26)) << "terminated before the month";
    EXPECT_TRUE(cods.count(22)) << "admitted in January";
    auto dez = Seleciona(201812);
    EXPECT_TRUE(Codigos(*dez).count(26));
    EXPECT_FALSE(Codigos(*dez).count(22)) << "not yet admitted";

    TParCalculo so_rescisoes;
    so_rescisoes.wFiltraRescisoes = 1;
    // Contract 26 also ended, but before March, so the filter keeps terminations of the reference
    // month and not every ended contract.
    EXPECT_EQ(Codigos(*Seleciona(201903, "", so_rescisoes)), std::set<int>{24});
    TParCalculo intermitentes;
    intermitentes.wIntermitentes = true;
    EXPECT_EQ(Codigos(*Seleciona(201903, "", intermitentes)), (std::set<int>{10, 17, 25}));
    EXPECT_EQ(Codigos(*Seleciona(201903, "BDCODCOL in (2, 3)")), (std::set<int>{2, 3}));
}

TEST_F(ContratoTest, GettersReadTheCurrentContract) {
    auto c = Seleciona(201903, "BDCODCOL = 3");
    ASSERT_FALSE(c->Eof());
    EXPECT_EQ(c->GetCODEMP(), 1);
    EXPECT_EQ(c->GetNOMCOL(), "Marcos Vinícius Lima");
    EXPECT_EQ(c->GetTipoColaborador(), 2);
    EXPECT_EQ(c->GetSalario(), Brl("18.40"));
    // The base is an hourly 18.40, and the monthly figure is 220 times that: 4048. The day base
    // below stays at 18.40, so the two getters are not interchangeable.
    EXPECT_EQ(c->GetSalarioMensal(), Brl("4048"));
    EXPECT_EQ(c->GetSalBaseDia(), Brl("18.40")) << "the base stays in the unit of the pay type";
    EXPECT_EQ(c->GetSalBaseDiaFolha_HoristaEsp(true), Brl("18.40"));
    // The flag is stored as the text TRUE or FALSE, so it is compared as a string.
    EXPECT_EQ(c->FN("BDSINDICALIZADOCOL").AsString(), "FALSE");
    EXPECT_EQ(c->GetPercFGTS(), Brl("8"));
    EXPECT_EQ(c->GetDescFuncao(), "Auxiliar de produção");
    EXPECT_EQ(c->GetCodCentroCusto(), 2);
    EXPECT_FALSE(c->GetDemitidoNoMes());
    EXPECT_TRUE(c->GetDataRescisao().IsNull());
    EXPECT_EQ(c->GetReferenciaStr(), "03/2019");

    auto r = Seleciona(201903, "BDCODCOL = 24");
    EXPECT_TRUE(r->GetDemitidoNoMes());
    EXPECT_EQ(r->GetDataRescisao_AAAAMM(), 201903);
    EXPECT_FALSE(r->GetProjecaoAvisoNoMes()) << "the notice runs into April";
    EXPECT_EQ(r->GetSaldoFgts(), Brl("9250.40"));

    auto a = Seleciona(201903, "BDCODCOL = 9");
    EXPECT_EQ(a->GetClasse(), 2);
    EXPECT_EQ(a->GetPercFGTS(), Brl("2"));
    auto l = Seleciona(201903, "BDCODCOL = 21");
    EXPECT_EQ(l->GetCodCentroCusto(), 2) << "the allocation in force at the end of the period";
    EXPECT_EQ(l->GetSalBaseDia(), Brl("5150"));
    EXPECT_EQ(l->FN("BDSINDICALIZADOCOL").AsString(), "TRUE");
    auto d = Seleciona(201903, "BDCODCOL = 7");
    EXPECT_EQ(d->GetSalBaseDia(), Brl("95")) << "a daily rate";
    // 30 times the daily 95 gives 2850, while the base getter keeps the daily rate.
    EXPECT_EQ(d->GetSalarioMensal(), Brl("2850"));
}

TEST_F(ContratoTest, DemoRoleItemsCarryTheirClassification) {
    // Each statutory role is played by an item registered under the role's classification.
    struct Caso {
        const char *classificacao;
        int verba;
    } casos[] = {{"9.010.0.0", 17}, {"9.010.1.0", 18}, {"9.050.0.0", 16}, {"9.001.0.0", 20}, {"9.001.1.0", 21},
                 {"9.002.0.0", 22}, {"9.002.1.0", 23}, {"0.005.0.2", 9},  {"0.001.0.0", 1}};
    // The lookup starts from the current contract, so the row must exist before the loop asks for
    // items.
    auto c = Seleciona(202501, "BDCODCOL = 1");
    ASSERT_FALSE(c->Eof());
    for (const auto &caso : casos) {
        // Checked in both directions: the classification has to lead to the item, and the item's
        // register entry has to carry that same classification.
        EXPECT_EQ(c->GetVerbaPorClassificacao(caso.classificacao), caso.verba) << caso.classificacao;
        auto dados = c->GetDAOVerbaEmp()->GetDadosVerba(caso.verba);
        // The entry is dereferenced on the next line, so an unknown item must stop the test here.
        ASSERT_TRUE(dados) << caso.verba;
        EXPECT_EQ(dados->ClaVer, caso.classificacao) << caso.verba;
    }
    // The additionals, overtime and absences sit under the classes the calculation tests.
    struct Classe {
        // The class is a leading part of the classification, matched level by level, so an item
        // may sit deeper than the class given.
        int verba;
        const char *classe;
    } classes[] = {{7, "0.006"}, {8, "0.006"}, {10, "0.002.0.2"}, {11, "0.002.0.0"}, {12, "0.007.0.0"},
                   {13, "0.007.0.1"}, {6, "0.001.3"}, {2, "0.001.0.0"}, {3, "0.001.0.0"}, {4, "0.001.0.0"}};
    for (const auto &k : classes)
        EXPECT_TRUE(ComparaClassificacoes(c->GetDAOVerbaEmp()->GetDadosVerba(k.verba)->ClaVer, k.classe)) << k.verba;
}

TEST_F(ContratoTest, CompanyItemByClassification) {
    struct Caso {
        int col;
        const char *classificacao;
        int verba;
    } casos[] = {
        {1, "0.001.0.0", 1},  // monthly
        {3, "0.001.0.0", 2},  // hourly
        {19, "0.001.0.0", 2}, // special hourly
        {7, "0.001.0.0", 3},  // daily
        {10, "0.001.0.0", 4}, // intermittent (hourly)
        {11, "0.001.0.0", 5}, // director
        {1, "9.010.0.0", 17}, {1, "9.010.1.0", 18}, {1, "9.001.1.0", 21},
        {1, "0.030.0.0", 0},  // the company has no alimony item
    };
    auto c = Seleciona(201903);
    for (const auto &caso : casos) {
        // The lookup reads the pay type from the current contract, so the cursor has to be moved
        // first; without the move each case would be answered for whichever contract was current.
        ASSERT_TRUE(c->SearchCol(1, caso.col));
        EXPECT_EQ(c->GetVerbaPorClassificacao(caso.classificacao), caso.verba) << caso.col << " " << caso.classificacao;
    }
    // A company without choices answers 0.
    EXPECT_EQ(c->GetDAOVerbaEmp()->GetVerbaEmpresaPorClassificacao(2, 0, 0, false, "9.010.0.0", 0, false, false), 0);
}

TEST_F(ContratoTest, ItemListsReadTheRegister) {
    auto c = Seleciona(201903);
    // The amounts are left empty because this test reads register attributes, which the list looks
    // up by item code.
    TVerbaCalc *inss = c->FVerbas->AddVerba(17, {}, {}, {}, {}, {}, TOrVerba::tovVerbEmp, "");
    EXPECT_EQ(inss->GetDescVer(), "INSS");
    EXPECT_EQ(inss->ClaVerNivel(4), "9.010.0.0");
    EXPECT_EQ(inss->GetTipoCodVer(), 1);
    EXPECT_EQ(inss->GetFormValVer(), "valorinssn");
    TVerbaCalc *sal = c->FVerbas->AddVerba(1, {}, {}, {}, {}, {}, TOrVerba::tovEmp, "");
    EXPECT_EQ(sal->GetIRVer(), TVerbaIncidencia::viFolha_Normal);
    EXPECT_EQ(sal->GetBaseSFVer(), 2);
    EXPECT_TRUE(sal->GetPropVer());
    // Empties the item list and lets go of the register, so inss and sal must not be used after
    // this call.
    c->FreeCalc();
    EXPECT_EQ(c->FVerbas->Count(), 0);
    EXPECT_EQ(c->GetDAOVerbaEmp(), nullptr);
}

TEST_F(ContratoTest, CompanyParameters) {
    std::unique_ptr<TEmpCalc> emp(TEmpCalc::CreateMgr(nullptr));
    // The parameters are chosen by company and reference month: 201903 finds a row, and 201812
    // leaves the data set at Eof.
    emp->Select_EmpCalc(1, 201903);
    ASSERT_FALSE(emp->Eof());
    EXPECT_EQ(emp->GetCodInss(), 1);
    EXPECT_EQ(emp->GetCodIr(), 1);
    EXPECT_TRUE(emp->GetRefHorEmp());
    EXPECT_EQ(emp->GetArrEmp(), 1);
    EXPECT_EQ(emp->GetPercRAT(), Brl("3"));
    emp->Select_EmpCalc(1, 201812);
    EXPECT_TRUE(emp->Eof()) << "no parameters before 2019";
}

TEST_F(ContratoTest, ParserAnswersCodesAndDayCounts) {
    auto c = Seleciona(201902, "BDCODCOL = 2");
    TParserFormulaRH parser;
    // The parser is given a plain pointer; c is declared before it and therefore destroyed after
    // it.
    parser.SetContrato(c.get());
    parser.SetReferencia(201902);
    // Employee 2 of company 1: 2 * 100 + 1 = 201.
    EXPECT_EQ(parser.Execute("codcol * 100 + codemp", 1, "201902", "", "", 0, "", nullptr).AsInteger(), 201);
    EXPECT_EQ(parser.DiasDoMes(), 28);
    parser.SetReferencia(202002);
    // The day count follows the reference set last, leap years included, so the reference is put
    // back before the situations are counted.
    EXPECT_EQ(parser.DiasDoMes(), 29);
    parser.SetReferencia(201902);

    // Situations overlapping and crossing the month: each day counts once.
    TDAOFactory sit(nullptr, "", "", "", TDataBaseType::dtFireBird, TPostType::tpMemory);
    // The memory data set has no table behind it, so its columns must be defined before the first
    // Append.
    for (const char *col : {"BDCODEMP", "BDCODCOL"})
        sit.AddFieldDef(col, VarType::Integer);
    for (const char *col : {"BDDATAINISIT", "BDDATAFIMSIT"})
        sit.AddFieldDef(col, VarType::Date);
    // A null end date is stored as an empty Variant, which the parser reads as a situation still
    // open.
    auto add = [&](int col, TDateTime ini, TDateTime fim) {
        sit.Append();
        sit.FN("BDCODEMP") = Variant(1);
        sit.FN("BDCODCOL") = Variant(col);
        sit.FN("BDDATAINISIT") = Variant(ini);
        sit.FN("BDDATAFIMSIT") = fim.IsNull() ? Variant() : Variant(fim);
        sit.Post();
    };
    add(2, TDateTime::EncodeDate(2019, 1, 20), TDateTime::EncodeDate(2019, 2, 5));
    add(2, TDateTime::EncodeDate(2019, 2, 3), TDateTime::EncodeDate(2019, 2, 10));
    add(3, TDateTime::EncodeDate(2019, 2, 1), TDateTime::EncodeDate(2019, 2, 28));
    parser.SetDaoSit(&sit);
    // The first span gives 1 to 5 February and the second 3 to 10, together days 1 to 10. Adding
    // the lengths would give 5 + 8 = 13. The full month belongs to employee 3 and does not count
    // for the contract of employee 2.
    EXPECT_EQ(parser.DiasSitMes(), 10);
    add(2, TDateTime::EncodeDate(2019, 2, 25), TDateTime()); // open end
    // The open span is cut at the end of the month: 25 to 28 February adds 4 days to the 10.
    EXPECT_EQ(parser.DiasSitMes(), 14);
    EXPECT_EQ(parser.DiasFerMes(), 0) << "no vacation reader";
}

} // namespace
} // namespace folha

namespace folha {
namespace {

TEST_F(ContratoTest, DemoFormulasParse) {
    std::unique_ptr<TVerbasEmpresaMGR> verbas(TVerbasEmpresaMGR::CreateMgr(nullptr));
    verbas->Select_Cadastro();
    // An empty register would let the loop pass without compiling anything, so a minimum number of
    // items is required first.
    ASSERT_GE(verbas->RecordCount(), 20);
    for (verbas->First(); !verbas->Eof(); verbas->Next())
        for (const std::string &f : {verbas->GetFORMREFAUXVER(), verbas->GetFORMREFVER(), verbas->GetFORMVALVER(),
                                     verbas->GetFORMINTVER()}) {
            // An empty text means the item has no formula of that kind, so it is not compiled.
            if (!f.empty()) {
                EXPECT_NO_THROW(CompileFormula(f)) << verbas->GetCODVER() << ": " << f;
            }
        }
}

} // namespace
} // namespace folha
