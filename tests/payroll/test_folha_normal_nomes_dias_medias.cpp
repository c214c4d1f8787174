// Names of the month's days, of the kind of calculation, of the experience terms and of the 13th
// salary's averages, read back from the demo company's stored payroll of January 2026 through pay items
// whose formulas use them.
#include "JaneiroDemoTeste.h"
#include "engine/uCalculo.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovconn/uConexao.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <string>

namespace folha::test {
namespace {

class NomesDiasMediasTest : public DemoDatabaseTest {
protected:
    //! Calculates and stores a month for the employees of the condition, replacing what is stored.
    void Calcula(const std::string &prCondColaborador, int prReferencia = 202601) {
        TInconsistencias_JOV lista;
        CalculaMesDemo(owner, lista, prReferencia, prCondColaborador, true);
        ASSERT_EQ(lista.CountErros(), 0) << TextosDaLista(lista);
    }
    //! A pay item not proportional to the days, with a value formula, included for the employees given.
    static void IncluiVerba(int prCodigo, const std::string &prValor, std::initializer_list<int> prColaboradores) {
        Exec("insert into QRH_BASE_TVERBAS (BDCODVER, BDDESCVER, BDDESCREDVER, BDCLAVER, BDORDEMVER, BDFORMVALVER, "
             "BDPROPVER) values (" +
             std::to_string(prCodigo) + ", 'Verba " + std::to_string(prCodigo) + "', 'Verba', '0.014.0.0', 45, '" +
             prValor + "', 'FALSE')");
        Exec("insert into QRH_BASE_TVERBAS_REF (BDCODVER, BDREFVER, BDTIPOCODVER, BDTIPOREFVER, BDINSSVER, BDIRVER, "
             "BDFGTSVER, BDPISVER, BDRAISVER, BDBASESFVER) values (" +
             std::to_string(prCodigo) + ", 202601, 0, 0, 0, 0, 0, 'FALSE', 'FALSE', 0)");
        for (int col : prColaboradores)
            Exec("insert into QRHF_EMP_TVSCOL (BDCODEMP, BDCODCOL, BDCODVER) values (1, " + std::to_string(col) + ", " +
                 std::to_string(prCodigo) + ")");
    }
    //! The stored value of an employee's item in a month ("none" when the item is not stored).
    static std::string Item(int prColaborador, int prVerba, int prReferencia = 202601) {
        const auto r = ConexaoAtual()->Query("select BDVALVFN from QRHF_EMP_TVERBAFN where BDCODEMP = 1 and "
                                             "BDREFFN = ? and BDCODCOL = ? and BDCODVER = ?",
                                             {Variant(prReferencia), Variant(prColaborador), Variant(prVerba)});
        return r.rows.empty() ? "none" : r.rows.at(0).at(0).AsCurrency().ToString(2);
    }

    TComponent owner{nullptr};
};

// A normal payroll is neither a one-off payroll nor a self-employed service, and has no service value;
// the advance of the 13th salary is the calculation's half.
TEST_F(NomesDiasMediasTest, KindOfCalculationNamesOfANormalPayroll) {
    IncluiVerba(701, "10 + iif(folhaavulsa, 1, 0) + iif(folhaautonomo, 2, 0) + totalservico", {1});
    IncluiVerba(702, "percad13", {1});
    Calcula("BDCODCOL = 1");
    EXPECT_EQ("10.00", Item(1, 701));
    EXPECT_EQ("50.00", Item(1, 702));
}

// The experience terms come from the termination preparation of the contract.
TEST_F(NomesDiasMediasTest, ExperienceTermEndsComeFromTheTerminationPreparation) {
    Exec("insert into QRH_EMP_TRESCISAO_PREP (BDCODEMP, BDCODCOL, BDDATAFIMPRAZO01, BDDATAFIMPRAZO02) values (1, 1, "
         "'2026-02-14', '2026-04-15')");
    IncluiVerba(703, "dia(prazoexp1) * 100 + mes(prazoexp2)", {1});
    Calcula("BDCODCOL = 1");
    EXPECT_EQ("1404.00", Item(1, 703));
}

// The vacation divisor of January: the calendar days for a monthly employee (1) of a company that does
// not count vacation on 30 days, 30 for an hourly one (3) and for every contract once the company does.
TEST_F(NomesDiasMediasTest, VacationDivisorFollowsTheCompanySettingAndThePayType) {
    Exec("update QRHF_BASE_TEMPCALC set BDPROPFEREMP = 0");
    IncluiVerba(704, "diasmescalcfer", {1, 3});
    Calcula("BDCODCOL in (1, 3)");
    EXPECT_EQ("31.00", Item(1, 704));
    EXPECT_EQ("30.00", Item(3, 704));

    Exec("update QRHF_BASE_TEMPCALC set BDPROPFEREMP = 1");
    Calcula("BDCODCOL in (1, 3)");
    EXPECT_EQ("30.00", Item(1, 704));
    EXPECT_EQ("30.00", Item(3, 704));
}

// Employee 28 leaves on 20/01/2026 with 10 overtime hours in January, the only overtime of her
// contract: the 13th salary's average of the termination holds it; the plan's excluded items leave it
// out of the average with exclusion, and the yearly average is not computed by the normal payroll.
TEST_F(NomesDiasMediasTest, TerminationAveragesOfThe13thSalary) {
    Exec("insert into QRHF_EMP_TPLANLANC (BDCODEMP, BDCODCOL, BDSEQLANC, BDCODVER, BDCOMPLANC, BDDATALANC, "
         "BDREFLANC, BDVALLANC) values (1, 28, 101, 7, 202601, '2026-01-20', 10, 0)");
    Exec("insert into QRH_BASE_ITEMS_MEDIASSIND (BDCODPMS, BDCODIMS, BDTIPOIMS, BDTIPOCOLIMS, BDCODSIT, BDCODTMS, "
         "BDMESESIMS, BDRANGEIMS, BDTIPORANGEIMS, BDMEDFERIMS) values (1, 11, 1, -1, 0, 1, 12, 0, 0, 0)");
    Exec("insert into QRH_BASE_VERBA_EXC_MEDIAS (BDCODPMS, BDCODVER) values (1, 7)");
    IncluiVerba(705, "media13salarioresc(1)", {28});
    IncluiVerba(706, "1 + media13salariorescexc(1)", {28});
    IncluiVerba(707, "1 + media13salario(1)", {28});
    Calcula("BDCODCOL = 28");
    ASSERT_NE("none", Item(28, 7));
    EXPECT_NE("none", Item(28, 705)) << "January's overtime averaged";
    // Her only month: the average is January's overtime itself (10 hours, 222.99), counted once.
    EXPECT_EQ("222.99", Item(28, 7));
    EXPECT_EQ("222.99", Item(28, 705));
    EXPECT_EQ("1.00", Item(28, 706));
    EXPECT_EQ("1.00", Item(28, 707)) << "the normal payroll computes no yearly 13th-salary average";
}

// A working-hours reduction agreement that touches January counts the month by the calendar (the
// company counts neither admissions nor terminations on 30 days); one that ended before leaves the
// commercial month.
TEST_F(NomesDiasMediasTest, AReductionAgreementCountsTheMonthByTheCalendar) {
    IncluiVerba(708, "diasmescalc * 100 + diastrab", {1});
    Calcula("BDCODCOL = 1");
    EXPECT_EQ("3030.00", Item(1, 708)) << "no agreement";

    Exec("insert into QRH_EMP_TREDUCAOCOL (BDCODEMP, BDCODCOL, BDDATAINIREDSAL, BDDATAFIMREDSAL, BDPERCREDSAL) "
         "values (1, 1, '2025-11-01', '2025-12-31', 25)");
    Calcula("BDCODCOL = 1");
    EXPECT_EQ("3030.00", Item(1, 708)) << "an agreement that ended in December";

    Exec("insert into QRH_EMP_TREDUCAOCOL (BDCODEMP, BDCODCOL, BDDATAINIREDSAL, BDDATAFIMREDSAL, BDPERCREDSAL) "
         "values (1, 1, '2026-01-10', null, 25)");
    Calcula("BDCODCOL = 1");
    EXPECT_EQ("3131.00", Item(1, 708));
}

// Ana Paula (1) comes to the company by a transfer on 16/01/2026: the first fifteen days were worked at
// her other contract, so January pays fifteen of thirty days of her 4,061.75 (2,030.875, to 2,030.88). A
// transfer of another month changes nothing.
TEST_F(NomesDiasMediasTest, ATransferIntoTheCompanyPaysTheMonthFromTheTransferDay) {
    IncluiVerba(709, "diasmescalc * 100 + diastrab", {1});
    Exec("insert into QRH_EMP_TTRANSCOL (BDCODTRANS, BDCODEMPORIG, BDCODCOLORIG, BDCODEMPDEST, BDCODCOLDEST, "
         "BDDATATRF) values (1, 2, 5, 1, 1, '2025-12-16')");
    Calcula("BDCODCOL = 1");
    EXPECT_EQ("3030.00", Item(1, 709));
    EXPECT_EQ("4061.75", Item(1, 1));

    Exec("update QRH_EMP_TTRANSCOL set BDDATATRF = '2026-01-16'");
    Calcula("BDCODCOL = 1");
    EXPECT_EQ("3015.00", Item(1, 709));
    EXPECT_EQ("2030.88", Item(1, 1));
}

// A suspension of the contract (Lei 14.020/2020) over the whole of January: the 13th salary's months of
// the year (January to December in the normal payroll) leave it aside unless the company follows the
// agreements' 13th-salary rule, which counts January as a month of unpaid leave; the rule does not touch
// a leave that is not a suspension.
TEST_F(NomesDiasMediasTest, ASuspensionCountsIn13thSalaryMonthsOnlyUnderTheCompanysRule) {
    IncluiVerba(710, "meses13 * 100 + meseslicen13", {1});
    Exec("insert into QRH_BASE_TPREPSIT (BDCODSIT, BDDESCSIT, BDGRUPOSIT, BDSALFAMSIT, BDVERBADESCONTO, BDSUSPENSAO) "
         "values (92, 'Suspensão do contrato', 7, 'FALSE', 0, 'TRUE')");
    Exec("insert into QRH_EMP_TSITCOL (BDCODEMP, BDCODCOL, BDCODSIT, BDDATAINISIT, BDDATAFIMSIT) values (1, 1, 92, "
         "'2026-01-01', '2026-01-31')");
    Calcula("BDCODCOL = 1");
    EXPECT_EQ("1200.00", Item(1, 710)) << "without the rule the suspended month counts as worked";

    Exec("update or insert into QRHF_BASE_TEMPPAR (BDCODEMP, BDREFEMP, BDCALC13MP936) values (1, 202601, 'TRUE') "
         "matching (BDCODEMP, BDREFEMP)");
    Calcula("BDCODCOL = 1");
    EXPECT_EQ("1101.00", Item(1, 710)) << "under the rule it is a month of unpaid leave";

    Exec("update QRH_BASE_TPREPSIT set BDSUSPENSAO = 'FALSE' where BDCODSIT = 92");
    Exec("update QRHF_BASE_TEMPPAR set BDCALC13MP936 = 'FALSE'");
    Calcula("BDCODCOL = 1");
    EXPECT_EQ("1101.00", Item(1, 710)) << "an unpaid leave counts whatever the rule";
}

} // namespace
} // namespace folha::test
