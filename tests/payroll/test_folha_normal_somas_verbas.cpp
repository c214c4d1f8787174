// Sums that a pay item's formula takes of other items, of the inclusion rules, of earlier payrolls and of
// the health-plan reimbursements of the month, read back from the items a normal payroll run stored for
// the demo company.
#include "JaneiroDemoTeste.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace folha::test {
namespace {

class SomasVerbasTest : public DemoDatabaseTest {
protected:
    void Calcula(const std::string &prCondColaborador) {
        CalculaJaneiroDemo(owner, lista, prCondColaborador);
        ASSERT_EQ(lista.CountErros(), 0);
    }
    //! The stored values of 01/2026 of one item, "col|value" per employee in code order.
    static std::vector<std::string> Valores(int prVerba) {
        return LinhasDe("select BDCODCOL, BDVALVFN from QRHF_EMP_TVERBAFN where BDCODEMP = 1 and BDREFFN = 202601 "
                        "and BDCODVER = " +
                        std::to_string(prVerba) + " order by BDCODCOL");
    }
    //! A pay item of the company: kind 0 earning, 2 neither earning nor discount; no tax incidence.
    static void Verba(int prCodigo, int prTipo, const std::string &prFormula) {
        const std::string c = std::to_string(prCodigo);
        Exec("insert into QRH_BASE_TVERBAS (BDCODVER, BDDESCVER, BDDESCREDVER, BDCLAVER, BDORDEMVER, BDFORMVALVER) "
             "values (" +
             c + ", 'Verba " + c + "', 'Verba " + c + "', '0.900', 63, '" + prFormula + "')");
        Exec("insert into QRH_BASE_TVERBAS_REF (BDCODVER, BDREFVER, BDTIPOCODVER, BDTIPOREFVER, BDINSSVER, BDIRVER, "
             "BDFGTSVER, BDPISVER, BDRAISVER, BDBASESFVER) values (" +
             c + ", 201901, " + std::to_string(prTipo) + ", 0, 0, 0, 0, 'FALSE', 'FALSE', 0)");
    }
    //! Includes an item for an employee, with a value formula that replaces the item's own ("" keeps it).
    static void IncluiParaColaborador(int prCol, int prVerba, const std::string &prFormula = "") {
        Exec("insert into QRHF_EMP_TVSCOL (BDCODEMP, BDCODCOL, BDCODVER, BDFORMULAVALCOL) values (1, " +
             std::to_string(prCol) + ", " + std::to_string(prVerba) + ", " +
             (prFormula.empty() ? "null" : "'" + prFormula + "'") + ")");
    }

    TComponent owner;
    TInconsistencias_JOV lista;
};

// Item 971 asks what item 970 is worth as the inclusion rules give it: the company's rule (100.00) for
// Juliana (4), the employee's own rule (250.00) in its place for Ana Paula (1), nothing for Carlos (2), for
// whom an exclusion rule takes item 970 away. One is added so that a zero is stored too.
TEST_F(SomasVerbasTest, AssociatedItemsAreWorthWhatTheirInclusionRulesGive) {
    Verba(970, 2, "0");
    Verba(971, 2, "soverbasassociadas(970) + 1");
    Exec("insert into QRHF_EMP_TVSEMP (BDCODEMP, BDCODVER, BDFORMULAVALEMP) values (1, 970, '100')");
    IncluiParaColaborador(1, 970, "250");
    Exec("insert into QRHF_EMP_TVNCOL (BDCODEMP, BDCODCOL, BDCODVER) values (1, 2, 970)");
    for (int col : {1, 2, 4})
        IncluiParaColaborador(col, 971);
    Calcula("BDCODCOL in (1, 2, 4)");
    EXPECT_EQ(Valores(971), (std::vector<std::string>{"1|251", "2|1", "4|101"}));
    // The items themselves as the month pays them: the excluded employee has none.
    EXPECT_EQ(Valores(970), (std::vector<std::string>{"1|250", "4|100"}));
}

// The health-plan reimbursements of the month: the holder's row (dependant 0) and the dependants' rows
// apart, this year's expenses and earlier years' apart; the company's reimbursement items join the
// payroll of a reimbursed employee. The names are read in any letter case.
TEST_F(SomasVerbasTest, HealthPlanReimbursementsOfTheMonthAreReadByHolderAndDependants) {
    Verba(972, 0, "valorreembolsotitular");
    Verba(973, 0, "VALORREEMBOLSOANOSANTTITULAR");
    Verba(974, 0, "VALORREEMBOLSODEPENDENTE");
    Verba(975, 0, "ValorReembolsoAnosAntDep");
    Exec("insert into QRHF_EMP_TCONFVERBAS_REEMBOLSO (BDCODEMP, BDVERBAREEMBOLSOTITULAR, BDVERBAREEMBOLSOTITULARRRA, "
         "BDVERBAREEMBOLSODEPENDENTE, BDVERBAREEMBOLSODEPENDENTERRA) values (1, 972, 973, 974, 975)");
    for (const char *linha : {"0, 120.50, 30.00", "1, 45.25, 10.00", "2, 4.75, 0"})
        Exec(std::string("insert into QRHF_EMP_TREEMBOLSO_SAUDE (BDCODEMP, BDCODCOL, BDREF, BDCODDEP, BDREEMBOLSO, "
                         "BDREEMBOLSORRA) values (1, 1, 202601, ") +
             linha + ")");
    Calcula("BDCODCOL in (1, 2)");
    // Carlos (2) was not reimbursed: none of the items is his.
    EXPECT_EQ(Valores(972), (std::vector<std::string>{"1|120.5"}));
    EXPECT_EQ(Valores(973), (std::vector<std::string>{"1|30"}));
    EXPECT_EQ(Valores(974), (std::vector<std::string>{"1|50"}));
    EXPECT_EQ(Valores(975), (std::vector<std::string>{"1|10"}));
}

// January reads the stored payroll of December 2025: Juliana (4) was paid 2,980.00 of salary (1) and
// 178.80 of weekly rest (14, reference 6), Jéssica (20) 2,450.00 and 147.00. Two months back nothing was
// stored; earlier convocations of the month exist only for intermittent contracts; no payroll of the demo
// company is split per service taker.
TEST_F(SomasVerbasTest, EarlierValuesComeFromTheStoredPayrollOfTheMonthBefore) {
    const std::vector<std::pair<int, const char *>> verbas = {
        {976, "soant(1, 14)"},
        {977, "rfant(1, 14)"},
        {978, "soantint(1, 14) + qtdmesesant(2, ''soant(1, 14)'') + 7"},
        {979, "iif(calctomadormes, 1, 0) + iif(calctomadormestodos, 2, 0) + 3"}};
    for (const auto &[codigo, formula] : verbas) {
        Verba(codigo, 2, formula);
        for (int col : {4, 20})
            IncluiParaColaborador(col, codigo);
    }
    Calcula("BDCODCOL in (4, 20)");
    EXPECT_EQ(Valores(976), (std::vector<std::string>{"4|3158.8", "20|2597"}));
    EXPECT_EQ(Valores(977), (std::vector<std::string>{"4|36", "20|36"}));
    EXPECT_EQ(Valores(978), (std::vector<std::string>{"4|7", "20|7"}));
    EXPECT_EQ(Valores(979), (std::vector<std::string>{"4|3", "20|3"}));
}

} // namespace
} // namespace folha::test
