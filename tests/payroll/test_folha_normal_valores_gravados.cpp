// What a normal payroll run stores for the taxes, bases and deductions of its employees, calculated on
// the demo company and read back from the stored headers and items.
#include "JaneiroDemoTeste.h"
#include "engine/uCalculo.h"
#include "payroll/normal/uCalculo_FolhaNormal.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace folha::test {
namespace {

class ValoresGravadosTest : public DemoDatabaseTest {
protected:
    //! Calculates and stores the month for the demo employees of the condition.
    void Calcula(int prRef, const std::string &prCondColaborador) {
        CalculaMesDemo(owner, lista, prRef, prCondColaborador);
        ASSERT_EQ(lista.CountErros(), 0);
    }
    //! Columns of the stored headers of the month, one line per employee in code order.
    static std::vector<std::string> Cabecalhos(int prRef, const std::string &prColunas) {
        return LinhasDe("select " + prColunas + " from QRHF_EMP_TFOLHANORMAL where BDCODEMP = 1 and BDREFFN = " +
                        std::to_string(prRef) + " order by BDCODCOL");
    }
    //! The stored value of one item of an employee, "" when it was not stored.
    static std::string Item(int prRef, int prCol, int prVerba) {
        const auto l = LinhasDe("select BDVALVFN from QRHF_EMP_TVERBAFN where BDCODEMP = 1 and "
                                "BDCODCOL = " +
                                std::to_string(prCol) + " and BDREFFN = " + std::to_string(prRef) +
                                " and BDCODVER = " + std::to_string(prVerba));
        return l.empty() ? "" : l.front();
    }
    //! A company item whose value is what the month's launch sheet gives it.
    static void VerbaDaPlanilha(int prCodigo, const std::string &prDescricao, const std::string &prClasse, int prTipo) {
        const std::string c = std::to_string(prCodigo);
        Exec("insert into QRH_BASE_TVERBAS (BDCODVER, BDDESCVER, BDDESCREDVER, BDCLAVER, BDORDEMVER, BDFORMVALVER) "
             "values (" +
             c + ", '" + prDescricao + "', '" + prDescricao + "', '" + prClasse + "', 63, 'soplanilha(" + c + ")')");
        Exec("insert into QRH_BASE_TVERBAS_REF (BDCODVER, BDREFVER, BDTIPOCODVER, BDTIPOREFVER, BDINSSVER, BDIRVER, "
             "BDFGTSVER, BDPISVER, BDRAISVER, BDBASESFVER) values (" +
             c + ", 201901, " + std::to_string(prTipo) + ", 0, 0, 0, 0, 'FALSE', 'FALSE', 0)");
    }
    static void Lanca(int prCol, int prSeq, int prVerba, int prRef, const std::string &prValor) {
        Exec("insert into QRHF_EMP_TPLANLANC (BDCODEMP, BDCODCOL, BDSEQLANC, BDCODVER, BDCOMPLANC, BDDATALANC, "
             "BDREFLANC, BDVALLANC) values (1, " +
             std::to_string(prCol) + ", " + std::to_string(prSeq) + ", " + std::to_string(prVerba) + ", " +
             std::to_string(prRef) + ", '" + std::to_string(prRef / 100) + "-" + std::to_string(prRef % 100) +
             "-28', 0, " + prValor + ")");
    }

    TComponent owner;
    TInconsistencias_JOV lista;
};

const char *const ColunasIR = "BDCODCOL, BDIRRFFN, BDTIPODEDUCAOFOLHA, BDVALORIRBRUTARED, BDVALORRED";

// Luciana (8) is paid 5,697.00 with legal deductions of 599.00: the simplified discount of 607.20 is
// larger and replaces them, 5,089.80 x 27.5 % - 908.73 = 490.97, less the reduction of 2026
// (978.62 - 0.133145 x 5,697.00 = 220.09): 270.88.
TEST_F(ValoresGravadosTest, TheSimplifiedDiscountIsAppliedWhenItIsLarger) {
    Calcula(202601, "BDCODCOL = 8");
    // col | IR withheld | deduction used | IR before the reduction | reduction taken off
    EXPECT_EQ(Cabecalhos(202601, ColunasIR), (std::vector<std::string>{"8|270.88|1|490.97|220.09"}));
}

// Set apart, she keeps the legal deductions: 5,098.00 x 27.5 % - 908.73 = 493.20 - 220.09 = 273.11.
TEST_F(ValoresGravadosTest, AnEmployeeSetApartKeepsTheLegalDeductions) {
    Exec("update QRH_EMP_TCOLCON set BDUTILIZADESCSIMPLIFICADO = 'FALSE' where BDCODEMP = 1 and BDCODCOL = 8");
    Calcula(202601, "BDCODCOL = 8");
    EXPECT_EQ(Cabecalhos(202601, ColunasIR), (std::vector<std::string>{"8|273.11|0|493.2|220.09"}));
}

// The reduction of 2026 (312.89 up to an income of 5,000.00) is at most the tax it reduces: nothing for
// Juliana (4), whose tax is below the minimum withheld, and all of Eliane's (16) 25.50
// (3,376.00 - 607.20 = 2,768.80 x 7.5 % - 182.16).
TEST_F(ValoresGravadosTest, TheStoredReductionIsWhatWasTakenOffTheTax) {
    Calcula(202601, "BDCODCOL in (4, 16)");
    EXPECT_EQ(Cabecalhos(202601, ColunasIR), (std::vector<std::string>{"4|0|1|0|0", "16|0|1|25.5|25.5"}));
}

// The RAIS base is the sum of the items flagged for RAIS; the emergency-benefit items of the month are
// stored apart.
TEST_F(ValoresGravadosTest, TheRaisBaseAndTheEmergencyBenefitAreStored) {
    VerbaDaPlanilha(950, "Benefício emergencial", "9.050.1.0", 0);
    Lanca(1, 201, 950, 202601, "1000.00");
    Calcula(202601, "BDCODCOL in (1, 2)");
    EXPECT_EQ(Cabecalhos(202601, "BDCODCOL, BDBRAISFN, BDCOVID19FN"),
              (std::vector<std::string>{"1|4061.75|1000", "2|4874.1|0"}));
    // The base is the stored items flagged for RAIS.
    EXPECT_EQ(Cabecalhos(202601, "BDCODCOL, BDBRAISFN"),
              LinhasDe("select V.BDCODCOL, sum(iif(R.BDTIPOCODVER = 0, 1, -1) * V.BDVALVFN) "
                       "from QRHF_EMP_TVERBAFN V join QRH_BASE_TVERBAS_REF R on R.BDCODVER = V.BDCODVER and "
                       "R.BDREFVER = (select max(Q.BDREFVER) from QRH_BASE_TVERBAS_REF Q where Q.BDCODVER = "
                       "V.BDCODVER and Q.BDREFVER <= 202601) where V.BDREFFN = 202601 and R.BDRAISVER = 'TRUE' "
                       "group by V.BDCODCOL order by V.BDCODCOL"));
}

// Juliana (4), admitted on 10/04/2026 with a salary of 1,500.00 and a child, is away six days within
// the employer's first fifteen days of a leave: the family allowance of 67.54 counts them as worked,
// 67.54 / 30 x (15 + 6).
TEST_F(ValoresGravadosTest, TheFamilyAllowanceOfTheAdmissionMonthCountsTheEmployersFirstFifteenDays) {
    Exec("update QRH_EMP_TCOLCON set BDSALCOL = 1500, BDDATAADMCOL = '2026-04-10', BDREFADMCOL = 202604 where "
         "BDCODEMP = 1 and BDCODCOL = 4");
    Exec("insert into QRH_EMP_TDEP (BDCODEMP, BDCODCOL, BDCODDPN, BDNOMEDPN, BDDATANASCDPN, BDPARENESCODPN, "
         "BDDEPIRDPN, BDSALFAMDPN, BDREFDPN, BDREFIRDPN) values (1, 4, 1, 'Lia Almeida', '2020-03-01', 3, 'FALSE', "
         "'TRUE', 202604, 202604)");
    Exec("insert into QRH_BASE_TPREPSIT (BDCODSIT, BDDESCSIT, BDGRUPOSIT, BDSALFAMSIT, BDVERBADESCONTO) values (4, "
         "'Acidente do trabalho (primeiros 15 dias)', 5, 'TRUE', 0)");
    for (const char *situacao : {"1", "4"}) {
        Exec("delete from QRH_EMP_TSITCOL where BDCODEMP = 1 and BDCODCOL = 4");
        Exec(std::string("insert into QRH_EMP_TSITCOL (BDCODEMP, BDCODCOL, BDCODSIT, BDDATAINISIT, BDDATAFIMSIT) "
                         "values (1, 4, ") +
             situacao + ", '2026-04-13', '2026-04-18')");
        Calcula(202604, "BDCODCOL = 4");
        EXPECT_EQ(Cabecalhos(202604, "BDCODCOL, BDSALFAMFN"), (std::vector<std::string>{"4|47.28"})) << situacao;
        EXPECT_EQ(Item(202604, 4, 16), "47.28") << situacao;
    }
}

// Ana Paula (1) repays two payroll loans of 800.00 each; her margin of 35 % is less than both together.
// The second is cut to what the first leaves; the first is never raised to the margin.
TEST_F(ValoresGravadosTest, LoansAreCutDownToTheMarginNeverRaised) {
    Exec("update QRH_BASE_TVERBAS set BDFORMVALVER = 'soplanilha(410)' where BDCODVER = 410");
    VerbaDaPlanilha(411, "Empréstimo consignado (2)", "0.070.1.1", 1);
    Lanca(1, 201, 410, 202601, "800.00");
    Lanca(1, 202, 411, 202601, "800.00");
    Calcula(202601, "BDCODCOL = 1");
    EXPECT_EQ(Item(202601, 1, 410), "800");
    EXPECT_EQ(Item(202601, 1, 411), "513.39");
}

} // namespace
} // namespace folha::test
