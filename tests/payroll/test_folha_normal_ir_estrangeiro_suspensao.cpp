// The IR of a normal payroll of the demo company as the stored headers show it: a non-resident is taxed
// at the foreign rate on the gross pay less the deductions that are not legal deductions; a month of
// suspension keeps its negative base against the income of another employment; the earnings flagged as
// paid by overflow weigh against the net pay with their signs.
#include "JaneiroDemoTeste.h"
#include "engine/uCalculo.h"
#include "payroll/normal/uCalculo_FolhaNormal.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <string>

namespace folha::test {
namespace {

class IRSituacoesTest : public DemoDatabaseTest {
protected:
    void Calcula() {
        lista.Clear();
        CalculaMesDemo(owner, lista, 202601, "BDCODCOL = 1", true);
        ASSERT_EQ(lista.CountErros(), 0) << TextosDaLista(lista);
    }
    //! An item of the launch sheet of the kind (0 earning, 1 deduction), classification and IR incidence
    //! given, launched for Ana Paula (1) in 01/2026.
    static void Lanca(int prCodigo, int prTipo, const std::string &prClasse, int prIR, const std::string &prValor,
                      bool prPagaEstouro = false) {
        const std::string c = std::to_string(prCodigo);
        Exec("insert into QRH_BASE_TVERBAS (BDCODVER, BDDESCVER, BDDESCREDVER, BDCLAVER, BDORDEMVER, BDFORMVALVER, "
             "BDPAGAESTOURO) values (" +
             c + ", 'Verba " + c + "', 'Verba', '" + prClasse + "', 63, 'soplanilha(" + c + ")', '" +
             (prPagaEstouro ? "TRUE" : "FALSE") + "')");
        Exec("insert into QRH_BASE_TVERBAS_REF (BDCODVER, BDREFVER, BDTIPOCODVER, BDTIPOREFVER, BDINSSVER, BDIRVER, "
             "BDFGTSVER, BDPISVER, BDRAISVER, BDBASESFVER) values (" +
             c + ", 201901, " + std::to_string(prTipo) + ", 0, 0, " + std::to_string(prIR) +
             ", 0, 'FALSE', 'FALSE', 0)");
        Exec("insert into QRHF_EMP_TPLANLANC (BDCODEMP, BDCODCOL, BDSEQLANC, BDCODVER, BDCOMPLANC, BDDATALANC, "
             "BDREFLANC, BDVALLANC) values (1, 1, " +
             c + ", " + c + ", 202601, '2026-01-28', 0, " + prValor + ")");
    }
    static std::string Cabecalho(const std::string &prColunas) {
        const auto l = LinhasDe("select " + prColunas +
                                " from QRHF_EMP_TFOLHANORMAL where BDCODEMP = 1 and BDCODCOL = 1 and BDREFFN = 202601");
        return l.empty() ? "" : l.front();
    }
    static std::string Item(int prCodigo) {
        const auto l = LinhasDe("select BDVALVFN from QRHF_EMP_TVERBAFN where BDCODEMP = 1 and BDCODCOL = 1 "
                                "and BDREFFN = 202601 and BDCODVER = " +
                                std::to_string(prCodigo));
        return l.empty() ? "" : l.front();
    }

    TComponent owner;
    TInconsistencias_JOV lista;
};

// Ana Paula (1) as a non-resident (class 11) taxed abroad at 25 %: her gross pay of 4,137.67 is taxed
// without its INSS (385.12) and without a private-pension deduction of 300.00, and without the 2026
// reduction, which serves residents; a deduction that is not a legal deduction (an absence of 500.00)
// still lessens the base.
TEST_F(IRSituacoesTest, ANonResidentIsTaxedAtTheForeignRateWithoutTheLegalDeductions) {
    Exec("update QRH_EMP_TCOLCON set BDCLASSECOL = 11, BDPERCIREXTERIOR = 25 where BDCODEMP = 1 and BDCODCOL = 1");
    Lanca(956, 1, "0.030.1.2", 1, "300.00");
    Calcula();
    EXPECT_EQ(Cabecalho("BDBIRRFFN, BDALIQIRRFFN, BDIRRFFN, BDINSSFN"), "4137.67|25|1034.42|385.12");
    Lanca(955, 1, "0.060.1.0", 1, "500.00");
    Calcula();
    EXPECT_EQ(Cabecalho("BDBIRRFFN, BDALIQIRRFFN, BDIRRFFN"), "3637.67|25|909.42");
}

// Ana Paula (1) has another employment whose IR base is 8,000.00 (nothing withheld there) and a
// deduction of 6,000.00 that makes her own month base negative. Outside a suspension the month base is
// cut to 0 and the other employment's base is taxed whole; in a month touched by a situation that
// suspends the contract the negative base lessens it. A month base below minus 8,000.00 leaves nothing
// to tax, and the base stored is 0, not the other employment's base again.
TEST_F(IRSituacoesTest, AMonthOfSuspensionKeepsItsNegativeBaseAgainstAnotherEmployment) {
    Exec("delete from QRHF_EMP_TFICHAIRRF where BDCODEMP = 1 and BDCODCOL = 1");
    Exec("insert into QRH_BASE_TPREPSIT (BDCODSIT, BDDESCSIT, BDGRUPOSIT, BDSALFAMSIT, BDVERBADESCONTO, BDSUSPENSAO) "
         "values (91, 'Suspensão do contrato', 12, 'FALSE', 0, 'FALSE')");
    Exec("insert into QRH_EMP_TSITCOL (BDCODEMP, BDCODCOL, BDCODSIT, BDDATAINISIT, BDDATAFIMSIT) values (1, 1, 91, "
         "'2026-01-20', '2026-01-21')");
    Exec("update QRH_EMP_TCOLCON set BDBASEIRRFMV = 8000, BDBASEIRRFSEMDESCMV = 8000, BDVALORIRRFMV = 0 "
         "where BDCODEMP = 1 and BDCODCOL = 1");
    Lanca(957, 1, "0.060.1.0", 1, "6000.00");
    Calcula();
    // The month partly away is the commercial month (CLT art. 64): the salary is 4,061.75 / 30 x (30 - 2)
    // = 3,790.97 (3,790.9667), the gross with the month's other items (75.92) 3,866.89. INSS 2026:
    // 121.575 + 115.3656 + (3,866.89 - 2,902.84) x 12 % (115.686) = 352.6266 = 352.63.
    // Gross 3,866.89 - 6,000.00 = -2,133.11 (the reduction's gross: 5,866.89, a reduction of 978.62 -
    // 0.133145 x 5,866.89 = 197.4729 = 197.47); less INSS 352.63 the month base is -2,485.74. The
    // simplified discount of 607.20 replaces the INSS.
    // Cut to 0: 8,000.00 + 352.63 - 607.20 = 7,745.43 x 27.5 % - 908.73 = 1,221.26 - 197.47 = 1,023.79.
    EXPECT_EQ(Cabecalho("BDBIRRFFN, BDIRRFFN, BDBASEIRBRUTARED, BDINSSFN"), "7745.43|1023.79|5866.89|352.63");
    Exec("update QRH_BASE_TPREPSIT set BDSUSPENSAO = 'TRUE' where BDCODSIT = 91");
    Calcula();
    // Kept: 7,745.43 - 2,485.74 = 5,259.69 x 27.5 % - 908.73 = 537.68 - 197.47 = 340.21.
    EXPECT_EQ(Cabecalho("BDBIRRFFN, BDIRRFFN"), "5259.69|340.21");
    Exec("update QRHF_EMP_TPLANLANC set BDVALLANC = 12000 where BDCODVER = 957");
    Calcula();
    EXPECT_EQ(Cabecalho("BDBIRRFFN, BDIRRFFN"), "0|0");
}

// The kind of INSS contribution follows the SEFIP category kept by month with the eSocial one: Ana Paula
// (1), of class 0 in group 2, pays as a contributor (11 %) with category 5; category 24 makes no
// difference to an employee, and makes a contributor pay the fixed rate (20 %).
TEST_F(IRSituacoesTest, TheSefipCategoryChoosesTheKindOfINSSContribution) {
    Calcula();
    EXPECT_EQ(Cabecalho("BDBINSSFN, BDINSSFN, BDALIQINSSFN"), "4137.67|385.12|12");
    Exec("insert into QRH_BASE_TCLASSE (BDCODCLA, BDDESCCLA, BDGRUPOCLA) values (0, 'Empregado', 2)");
    Exec("insert into QRHF_EMP_TCOLCON_FGTSGPS (BDCODEMP, BDCODCOL, BDREFCOL, BDCATEGORIAESOCIAL, BDCATEGORIACOL) "
         "values (1, 1, 202501, 101, 5)");
    Calcula();
    EXPECT_EQ(Cabecalho("BDINSSFN, BDALIQINSSFN"), "455.14|11");
    Exec("update QRHF_EMP_TCOLCON_FGTSGPS set BDCATEGORIACOL = 24");
    Calcula();
    EXPECT_EQ(Cabecalho("BDINSSFN, BDALIQINSSFN"), "385.12|12");
    Exec("update QRH_EMP_TCOLCON set BDCONTRCOL = 1 where BDCODEMP = 1 and BDCODCOL = 1");
    Calcula();
    EXPECT_EQ(Cabecalho("BDINSSFN, BDALIQINSSFN"), "827.53|20");
}

// The company's framing and the classes' groups are read once per run, the SEFIP category per employee:
// Ana Paula (1), of category 5 in a class of group 2, pays by the top bracket (11 %) beside an employee of
// category 24 of the same class, and each pays in a run of both what each pays alone.
TEST_F(IRSituacoesTest, EachEmployeeOfARunKeepsHisOwnKindOfINSSContribution) {
    Exec("insert into QRH_BASE_TCLASSE (BDCODCLA, BDDESCCLA, BDGRUPOCLA) values (0, 'Empregado', 2)");
    Exec("insert into QRHF_EMP_TCOLCON_FGTSGPS (BDCODEMP, BDCODCOL, BDREFCOL, BDCATEGORIAESOCIAL, BDCATEGORIACOL) "
         "values (1, 1, 202501, 101, 5)");
    Exec("insert into QRHF_EMP_TCOLCON_FGTSGPS (BDCODEMP, BDCODCOL, BDREFCOL, BDCATEGORIAESOCIAL, BDCATEGORIACOL) "
         "values (1, 2, 202501, 101, 24)");
    Exec("update QRH_EMP_TCOLCON set BDCLASSECOL = 0 where BDCODEMP = 1 and BDCODCOL in (1, 2)");
    const auto inss = [] {
        return LinhasDe("select BDCODCOL, BDINSSFN, BDALIQINSSFN from QRHF_EMP_TFOLHANORMAL where BDCODEMP = 1 and "
                        "BDCODCOL in (1, 2) and BDREFFN = 202601 order by BDCODCOL");
    };
    CalculaMesDemo(owner, lista, 202601, "BDCODCOL in (1, 2)", true);
    ASSERT_EQ(lista.CountErros(), 0) << TextosDaLista(lista);
    const auto juntos = inss();
    ASSERT_EQ(juntos.size(), 2u);
    EXPECT_EQ(juntos[0], "1|455.14|11");
    for (const char *sozinho : {"BDCODCOL = 2", "BDCODCOL = 1"})
        CalculaMesDemo(owner, lista, 202601, sozinho, true);
    EXPECT_EQ(inss(), juntos);
}

// The directors (class 3) among the contributors of a company whose SEFIP category is 1 pay the fixed
// rate (20 %); Ana Paula (1) as a contributor otherwise pays by the top bracket (11 %).
TEST_F(IRSituacoesTest, ADirectorOfACompanyOfSefipCategoryOnePaysTheFixedRate) {
    Exec("update QRH_EMP_TCOLCON set BDCONTRCOL = 1, BDCLASSECOL = 3 where BDCODEMP = 1 and BDCODCOL = 1");
    Calcula();
    EXPECT_EQ(Cabecalho("BDINSSFN, BDALIQINSSFN"), "455.14|11");
    Exec("insert into QRHF_BASE_TEMPSEFIP (BDCODEMP, BDREFEMP, BDCATSEFIPEMP) values (1, 202501, 1)");
    Calcula();
    EXPECT_EQ(Cabecalho("BDINSSFN, BDALIQINSSFN"), "827.53|20");
    Exec("update QRH_EMP_TCOLCON set BDCLASSECOL = 0 where BDCODEMP = 1 and BDCODCOL = 1");
    Calcula();
    EXPECT_EQ(Cabecalho("BDINSSFN, BDALIQINSSFN"), "455.14|11") << "not a director";
}

// A deduction of 5,000.00 leaves Ana Paula (1) a net pay of -1,247.45: the overflow item (22) brings it
// to 0. An earning of 300.00 paid by overflow is kept in the net pay; a deduction of 100.00 flagged so
// lessens what is kept (its sign counts), it does not raise it.
TEST_F(IRSituacoesTest, TheItemsPaidByOverflowWeighWithTheirSigns) {
    Lanca(958, 1, "0.060.1.0", 0, "5000.00");
    Calcula();
    EXPECT_EQ(Cabecalho("BDLIQUIDO") + " " + Item(22), "0 1247.45");
    Lanca(959, 0, "0.060.0.0", 0, "300.00", true);
    Calcula();
    EXPECT_EQ(Cabecalho("BDLIQUIDO") + " " + Item(22), "300 1247.45");
    Lanca(960, 1, "0.060.1.0", 0, "100.00", true);
    Calcula();
    EXPECT_EQ(Cabecalho("BDLIQUIDO") + " " + Item(22), "200 1247.45");
}

} // namespace
} // namespace folha::test
