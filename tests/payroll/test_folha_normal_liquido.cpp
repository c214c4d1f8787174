// The net-pay and contribution-salaries reports over the demo company's stored January 2026.
#include "JaneiroDemoTeste.h"
#include "payroll/normal/uFolhaNormalDBMGR.h"
#include "platform/Exceptions.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace folha::test {
namespace {

// Employees 1 (Ana Paula Ferreira), 2 (Carlos Eduardo Souza) and 3 (Marcos Vinícius Lima, paid by
// cheque: no bank account) of the demo company, January 2026 calculated and stored by the payroll.
class LiquidoFolhaTest : public DemoDatabaseTest {
protected:
    LiquidoFolhaTest() { CalculaJaneiroDemo(owner, lista, "BDCODCOL in (1, 2, 3)"); }

    //! Net pay of kind 0 with every employee (banks or not), ordered by code unless told.
    bool Liquido(int ordem, bool ccBranco, const std::string &banco = "", bool quebraBanco = false) {
        return mgr->GetSQlLiquidoFolha(&owner, ordem, "BDCODEMP = 1", "", 0, 202601, "01/31/2026", banco, quebraBanco,
                                       ccBranco);
    }

    TComponent owner;
    TInconsistencias_JOV lista;
    std::unique_ptr<TFolhaNormalMGR> mgr{TFolhaNormalMGR::CreateMgr(nullptr)};
};

TEST_F(LiquidoFolhaTest, NetPayIsTheStoredEarningsLessDeductions) {
    ASSERT_EQ(lista.CountErros(), 0);
    ASSERT_TRUE(Liquido(0, true));
    // The stored item rows, summed by their kind in January, against the report's lines; the net pay
    // the calculation stored in the header is the same amount.
    const auto somas = LinhasDe(
        "select V.BDCODCOL, sum(iif(R.BDTIPOCODVER = 0, V.BDVALVFN, 0)), sum(iif(R.BDTIPOCODVER = 1, V.BDVALVFN, 0)), "
        "max(F.BDLIQUIDO), max(F.BDSALBASEFN) from QRHF_EMP_TVERBAFN V join QRHF_EMP_TFOLHANORMAL F on "
        "F.BDCODEMP = V.BDCODEMP and F.BDCODCOL = V.BDCODCOL and F.BDREFFN = V.BDREFFN join QRH_BASE_TVERBAS_REF R "
        "on R.BDCODVER = V.BDCODVER and R.BDREFVER = (select max(Q.BDREFVER) from QRH_BASE_TVERBAS_REF Q where "
        "Q.BDCODVER = V.BDCODVER and Q.BDREFVER <= 202601) where V.BDREFFN = 202601 group by V.BDCODCOL "
        "order by V.BDCODCOL");
    ASSERT_EQ(somas.size(), 3u);
    EXPECT_EQ(LinhasDe(*mgr, {"BDCODCOL", "PROVE", "DESCO", "LIQ", "SALBASE"}), somas);
    // 5,697.00 + 5.5 % of the other salaries: the net pays worked out on the payslips.
    EXPECT_EQ(LinhasDe(*mgr, {"BDCODCOL", "bdnomcol", "BDREF", "LIQ"}),
              LinhasDe("select BDCODCOL, (select BDNOMCOL from QRH_EMP_TCOLCON C where C.BDCODEMP = F.BDCODEMP and "
                       "C.BDCODCOL = F.BDCODCOL), BDREFFN, BDLIQUIDO from QRHF_EMP_TFOLHANORMAL F where "
                       "BDREFFN = 202601 order by BDCODCOL"));
}

TEST_F(LiquidoFolhaTest, BankColumnsOrderAndEmployeesWithoutBank) {
    const std::vector<std::string> colunas = {"bdcodemp",   "BDCODCOL",     "bdnomcol",    "bdcodban",      "bdnomban",
                                              "bdcodagban", "bdcodagbandv", "BDCTADEPCOL", "BDDIGCTADEPCOL"};
    ASSERT_TRUE(Liquido(1, true));
    EXPECT_EQ(LinhasDe(*mgr, colunas),
              (std::vector<std::string>{"1|1|Ana Paula Ferreira|2|ITAU UNIBANCO S.A.|321|0|10007|1",
                                        "1|2|Carlos Eduardo Souza|3|CAIXA ECONOMICA FEDERAL|4021|9|10014|2",
                                        "1|3|Marcos Vinícius Lima||||||"}));
    // Without the blank accounts the employee paid by cheque is left out.
    ASSERT_TRUE(Liquido(0, false));
    EXPECT_EQ(LinhasDe(*mgr, {"BDCODCOL"}), (std::vector<std::string>{"1", "2"}));
    // A bank condition, and the order by bank.
    ASSERT_TRUE(Liquido(0, false, "BDCODBAN = 3"));
    EXPECT_EQ(LinhasDe(*mgr, {"BDCODCOL"}), (std::vector<std::string>{"2"}));
    ASSERT_TRUE(Liquido(0, true, "", true));
    EXPECT_EQ(LinhasDe(*mgr, {"BDCODCOL", "bdcodban"}), (std::vector<std::string>{"3|", "1|2", "2|3"}));
    // The job function and the company.
    ASSERT_TRUE(Liquido(0, true));
    EXPECT_EQ(LinhasDe(*mgr, {"bdnomemp", "BDDESCTFUC"}),
              LinhasDe("select E.BDNOMEMP, F.BDDESCTFUC from QRH_EMP_TCOLCON C join TEMPRESAS E on E.BDCODEMP = "
                       "C.BDCODEMP left join QRH_FUNCOES_TFUC F on F.BDCODPLAFUC = C.BDCODPLAFUC and F.BDCODTFUC = "
                       "C.BDCODTFUC where C.BDCODEMP = 1 and C.BDCODCOL in (1, 2, 3) order by C.BDCODCOL"));
}

TEST_F(LiquidoFolhaTest, ConditionsAreCheckedAndKindsWithoutSourceRaise) {
    EXPECT_TRUE(mgr->GetSQlLiquidoFolha(&owner, 0, "BDCODEMP = 1", "BDCODCOL = 2", 0, 202601, "", "", false, true));
    EXPECT_EQ(LinhasDe(*mgr, {"BDCODCOL"}), (std::vector<std::string>{"2"}));
    EXPECT_FALSE(mgr->GetSQlLiquidoFolha(&owner, 0, "BDCODEMP = 1", "", 0, 202502, "", "", false, true));
    for (const char *col : {"BDCODCOL = 1 or 1 = 1", "BDCODCOL = 1) or (1 = 1"})
        EXPECT_THROW(mgr->GetSQlLiquidoFolha(&owner, 0, "BDCODEMP = 1", col, 0, 202601, "", "", false, true),
                     EDadosInvalidos)
            << col;
    EXPECT_THROW(
        mgr->GetSQlLiquidoFolha(&owner, 0, "", "", 0, 202601, "", "BDCODBAN = 1; delete from TBANCOS", false, true),
        EDadosInvalidos);
    // The 13th-salary complement's and the vacation's kinds have no net-pay source.
    for (int tipo : {5, 6})
        EXPECT_THROW(mgr->GetSQlLiquidoFolha(&owner, 0, "BDCODEMP = 1", "", tipo, 202601, "", "", false, true),
                     EDadosInvalidos)
            << tipo;
}

TEST_F(LiquidoFolhaTest, OtherPayrollKinds) {
    for (const char *sql : {
             // A salary advance of employee 1 (item 1 earning, item 17 deduction) and a 13th advance of 2.
             "insert into QRHF_EMP_TADSAL (BDCODEMP, BDCODCOL, BDDATAAD, BDREFAD, BDSALBASEAD) values "
             "(1, 1, '2026-01-20', 202601, 5697)",
             "insert into QRHF_EMP_TVERBAAD (BDCODEMP, BDCODCOL, BDDATAAD, BDCODVER, BDREFAD, BDREFVAD, BDVALVAD) "
             "values (1, 1, '2026-01-20', 1, 202601, 40, 2278.80)",
             "insert into QRHF_EMP_TVERBAAD (BDCODEMP, BDCODCOL, BDDATAAD, BDCODVER, BDREFAD, BDVALVAD) "
             "values (1, 1, '2026-01-20', 17, 202601, 100)",
             "insert into QRHF_EMP_TA13SAL (BDCODEMP, BDCODCOL, BDREFA13, BDCALCFERA13, BDVALA13) values "
             "(1, 2, 202601, 'FALSE', 2437.50)",
             "insert into QRHF_EMP_TA13SAL (BDCODEMP, BDCODCOL, BDREFA13, BDCALCFERA13, BDVALA13) values "
             "(1, 1, 202601, 'TRUE', 999)",
             // A 13th salary of employee 3 (item 1 earning, item 17 deduction) and its complement.
             "insert into QRHF_EMP_T13SAL (BDCODEMP, BDCODCOL, BDREF13) values (1, 3, 202601)",
             "insert into QRHF_EMP_TVERBA13 (BDCODEMP, BDCODCOL, BDREF13, BDCODVER, BDREFV13, BDVALV13) values "
             "(1, 3, 202601, 1, 12, 3000)",
             "insert into QRHF_EMP_TVERBA13 (BDCODEMP, BDCODCOL, BDREF13, BDCODVER, BDVALV13) values "
             "(1, 3, 202601, 17, 250)",
             "insert into QRHF_EMP_TC13SAL (BDCODEMP, BDCODCOL, BDREFC13, BDREF13) values (1, 3, 202601, 202512)",
             "insert into QRHF_EMP_TVERBAC13 (BDCODEMP, BDCODCOL, BDREFC13, BDREF13, BDCODVER, BDVALVC13) values "
             "(1, 3, 202601, 202512, 1, 45.50)",
             // A complementary payroll of December paid on 10 January.
             "insert into QRHF_EMP_TFOLHACOMP (BDCODEMP, BDCODCOL, BDREFFN, BDREFFC) values (1, 2, 202512, 20260110)",
             "insert into QRHF_EMP_TVERBAFC (BDCODEMP, BDCODCOL, BDREFFN, BDREFFC, BDCODVER, BDVALVFC) values "
             "(1, 2, 202512, 20260110, 1, 300)",
         })
        Exec(sql);
    const struct {
        int tipo;
        std::vector<std::string> colunas, linhas;
    } casos[] = {
        {1, {"BDCODCOL", "SALBASE", "PROVE", "DESCO", "LIQ"}, {"1|5697|2278.8|100|2178.8"}},
        {2, {"BDCODCOL", "bdrefa13", "LIQ"}, {"2|202601|2437.5"}},
        {3, {"BDCODCOL", "PROVE", "DESCO", "LIQ"}, {"3|3000|250|2750"}},
        {4, {"BDCODCOL", "PROVE", "DESCO", "LIQ"}, {"3|45.5|0|45.5"}},
        {7, {"BDCODCOL", "BDREF", "PROVE", "DESCO", "LIQ"}, {"2|202601|300|0|300"}},
    };
    for (const auto &c : casos) {
        EXPECT_TRUE(
            mgr->GetSQlLiquidoFolha(&owner, 0, "BDCODEMP = 1", "", c.tipo, 202601, "01/31/2026", "", false, true))
            << c.tipo;
        EXPECT_EQ(LinhasDe(*mgr, c.colunas), c.linhas) << c.tipo;
    }
}

// Contribution salaries: December 2025 and January 2026 of the stored payrolls, a 13th salary of
// 2025, and a record card of another employment of employee 2. The company collects its GPS under
// code 2100 (another tax code of the company is not the main GPS one).
class SalariosContribuicaoTest : public LiquidoFolhaTest {
protected:
    SalariosContribuicaoTest() {
        for (const char *sql : {
                 "insert into TEMPRESAIMPOSTO (BDCODEMP, BDCODIMP, BDREFEMP, BDGPSPRINCIPAL) values "
                 "(1, 22, 201901, 'FALSE')",
                 "insert into TEMPRESAIMPOSTO (BDCODEMP, BDCODIMP, BDREFEMP, BDGPSPRINCIPAL) values "
                 "(1, 2100, 201901, 'TRUE')",
                 "insert into QRHF_EMP_T13SAL (BDCODEMP, BDCODCOL, BDREF13, BDBASEINSS13, BDVALORINSS13) values "
                 "(1, 1, 202512, 5400, 500.12)",
                 "insert into QRHF_EMP_TFICHAINSS (BDCODEMP, BDCODCOL, BDREF_FINSS, BDBINSSN_FINSS, BDINSSN_FINSS, "
                 "BDBINSS13_FINSS, BDINSS13_FINSS) values (1, 2, 202511, 1000, 75, 200, 15)",
                 "insert into QRHF_EMP_TFICHAINSS (BDCODEMP, BDCODCOL, BDREF_FINSS, BDBINSSN_FINSS, BDINSSN_FINSS) "
                 "values (1, 2, 202602, 1000, 75)",
             })
            Exec(sql);
    }
};

TEST_F(SalariosContribuicaoTest, InssPerEmployeeAndMonthWithDueDates) {
    const std::vector<std::string> colunas = {"BDCODCOL", "BDREFINSS", "BDBASEINSS", "BDVALORINSS", "BDDATAINSS"};
    ASSERT_TRUE(mgr->GetImpressaoSalariosContribuicao("FOL.BDCODEMP = 1", "FOL.BDCODCOL in (1, 2)", 0, -1, 0, 0, 0, 0,
                                                      0, 202601));
    // The stored payrolls' INSS, per employee and competence up to the reference.
    const auto inss = LinhasDe("select BDCODCOL, BDREFFN, BDBINSSFN, BDINSSFN from QRHF_EMP_TFOLHANORMAL where "
                               "BDCODEMP = 1 and BDCODCOL in (1, 2) order by BDCODCOL, BDREFFN");
    ASSERT_FALSE(inss.empty());
    std::vector<std::string> esperado;
    for (const auto &l : inss) {
        const bool janeiro = l.find("|202601|") != std::string::npos;
        if (l.rfind("1|", 0) == 0 && janeiro)
            // The 13th salary of 2025, due on 20/12 (a Saturday): the Friday before.
            esperado.push_back("1|202513|5400|500.12|19/12/2025");
        esperado.push_back(l + (janeiro ? "|20/02/2026" : "|20/01/2026"));
    }
    // The record card of the other employment, up to the reference only.
    esperado.push_back("2|202511|1200|90|19/12/2025");
    // The copy is left on its first row; the manager keeps the rows without the due dates.
    EXPECT_EQ(mgr->GetClientDataSet()->GetRecNo(), 1);
    EXPECT_EQ(LinhasDe(*mgr->GetClientDataSet(), colunas), esperado);
    EXPECT_TRUE(mgr->FN("BDDATAINSS").IsNull());
}

TEST_F(SalariosContribuicaoTest, FiltersOrderAndCompanyWithoutGpsCode) {
    const auto linhas = [&](const std::string &emp, const std::string &col, int ordem, int banco) {
        EXPECT_TRUE(mgr->GetImpressaoSalariosContribuicao(emp, col, ordem, -1, 0, 0, 0, banco, 0, 202601));
        return LinhasDe(*mgr, {"BDCODCOL", "BDNOMCOL", "BDREFINSS"});
    };
    // Bank 2 is employee 1's: the record card of employee 2 follows the conditions only.
    EXPECT_EQ(linhas("FOL.BDCODEMP = 1", "FOL.BDCODCOL in (1, 2)", 0, 2),
              (std::vector<std::string>{"1|Ana Paula Ferreira|202513", "1|Ana Paula Ferreira|202601",
                                        "2|Carlos Eduardo Souza|202511"}));
    // By name: Carlos before Marcos (codes 2 and 3), then the card.
    EXPECT_EQ(linhas("", "FOL.BDCODCOL in (3, 2)", 1, 0),
              (std::vector<std::string>{"2|Carlos Eduardo Souza|202601", "3|Marcos Vinícius Lima|202601",
                                        "2|Carlos Eduardo Souza|202511"}));
    // Without any condition every employee's line comes, and the card's.
    const auto todas = linhas("", "", 0, 0);
    EXPECT_GT(todas.size(), 3u);
    EXPECT_EQ(todas.back(), "2|Carlos Eduardo Souza|202511");
    EXPECT_THROW(mgr->GetImpressaoSalariosContribuicao("FOL.BDCODEMP = 1 or 1 = 1", "", 0, -1, 0, 0, 0, 0, 0, 202601),
                 EDadosInvalidos);
    // A company without a main GPS code gets no due date.
    Exec("update TEMPRESAIMPOSTO set BDGPSPRINCIPAL = 'FALSE'");
    ASSERT_TRUE(
        mgr->GetImpressaoSalariosContribuicao("FOL.BDCODEMP = 1", "FOL.BDCODCOL = 1", 0, -1, 0, 0, 0, 0, 0, 202601));
    EXPECT_EQ(LinhasDe(*mgr->GetClientDataSet(), {"BDREFINSS", "BDDATAINSS"}),
              (std::vector<std::string>{"202513|", "202601|"}));
}

} // namespace
} // namespace folha::test
