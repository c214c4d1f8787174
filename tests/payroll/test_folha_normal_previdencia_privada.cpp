// The employee's private-pension launches in a normal payroll of the demo company: the plans' items
// read them by formula, and the IR base of the month deducts the launches in force.
#include "JaneiroDemoTeste.h"
#include "engine/uCalculo.h"
#include "payroll/normal/uCalculo_FolhaNormal.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace folha::test {
namespace {

class PrevidenciaPrivadaTest : public DemoDatabaseTest {
protected:
    void Calcula(const std::string &prCondColaborador) {
        CalculaMesDemo(owner, lista, 202601, prCondColaborador, true);
        ASSERT_EQ(lista.CountErros(), 0) << TextosDaLista(lista);
    }
    //! A deduction item without incidences whose value is the formula, included for the employee.
    static void Verba(int prCodigo, int prColaborador, const std::string &prFormula) {
        const std::string c = std::to_string(prCodigo);
        Exec("insert into QRH_BASE_TVERBAS (BDCODVER, BDDESCVER, BDDESCREDVER, BDCLAVER, BDORDEMVER, BDFORMVALVER) "
             "values (" +
             c + ", 'Previdência " + c + "', 'Previdência', '0.060.1.0', 63, '" + prFormula + "')");
        Exec("insert into QRH_BASE_TVERBAS_REF (BDCODVER, BDREFVER, BDTIPOCODVER, BDTIPOREFVER, BDINSSVER, BDIRVER, "
             "BDFGTSVER, BDPISVER, BDRAISVER, BDBASESFVER) values (" +
             c + ", 201901, 1, 0, 0, 0, 0, 'FALSE', 'FALSE', 0)");
        Exec("insert into QRHF_EMP_TVSCOL (BDCODEMP, BDCODCOL, BDCODVER) values (1, " + std::to_string(prColaborador) +
             ", " + c + ")");
    }
    //! A launch: sequence, plan, nature (0 complementary, 1 FAPI), months in force, month and 13th amounts.
    static void Lancamento(int prCol, int prSeq, int prPlano, int prNatureza, int prRefIni, const std::string &prRefFim,
                           const std::string &prMensal, const std::string &pr13) {
        Exec("insert into QRH_EMP_TLANCPREVCOMP (BDCODEMP, BDCODCOL, BDSEQLANCPREV, BDCODCADPREV, BDNATPREV, "
             "BDREFINI, BDREFFIN, BDVALMENSAL, BDVAL13SAL) values (1, " +
             std::to_string(prCol) + ", " + std::to_string(prSeq) + ", " + std::to_string(prPlano) + ", " +
             std::to_string(prNatureza) + ", " + std::to_string(prRefIni) + ", " + prRefFim + ", " + prMensal + ", " +
             pr13 + ")");
    }
    static std::string Item(int prCol, int prVerba) {
        const auto l = LinhasDe("select BDVALVFN from QRHF_EMP_TVERBAFN where BDCODEMP = 1 and BDREFFN = 202601 and "
                                "BDCODCOL = " +
                                std::to_string(prCol) + " and BDCODVER = " + std::to_string(prVerba));
        return l.empty() ? "" : l.front();
    }

    TComponent owner;
    TInconsistencias_JOV lista;
};

// Luciana (8): plans 5 and 6 of complementary pension and plan 7 of FAPI are in force in 01/2026; a
// launch that ended in 12/2025 and one that starts in 02/2026 count nowhere.
TEST_F(PrevidenciaPrivadaTest, ThePlansItemsReadTheLaunchesInForce) {
    Lancamento(8, 1, 5, 0, 202501, "null", "300.00", "300.00");
    Lancamento(8, 2, 6, 0, 202512, "0", "50.00", "40.00");
    Lancamento(8, 3, 7, 1, 202601, "202601", "100.00", "90.00");
    Lancamento(8, 4, 5, 0, 202401, "202512", "1000.00", "1000.00");
    Lancamento(8, 5, 7, 1, 202602, "null", "2000.00", "2000.00");
    const std::vector<std::pair<std::string, std::string>> casos = {
        {"VALLANCPREVCOMP", "350"},       // every complementary plan
        {"VALLANCPREVCOMP(6)", "50"},     // one plan
        {"VALLANCPREVCOMP(5, 5)", "600"}, // a plan named twice counts twice
        {"VALLANCPREVCOMP(7)", ""},       // a FAPI plan is not complementary pension: 0, not stored
        {"VALLANCPREVFAPI", "100"},       // the FAPI plans
        {"VALLANCPREVCOMP13", "340"},     // the 13th's amounts
        {"VALLANCPREVFAPI13(7)", "90"},
    };
    int codigo = 960;
    for (const auto &[formula, esperado] : casos)
        Verba(codigo++, 8, formula);
    Calcula("BDCODCOL = 8");
    codigo = 960;
    for (const auto &[formula, esperado] : casos)
        EXPECT_EQ(Item(8, codigo++), esperado) << formula;
}

// Luciana (8) is paid 5,697.00 with an INSS of 599.09; the simplified discount of 607.20 was larger.
// With 450.00 of private pension in force the legal deductions (1,049.09) win: 4,647.91 x 22.5 %
// - 675.49 = 370.29, less the reduction of 2026 (220.09): 150.20.
TEST_F(PrevidenciaPrivadaTest, TheIRBaseDeductsThePrivatePensionInForce) {
    Lancamento(8, 1, 5, 0, 202501, "null", "350.00", "0");
    Lancamento(8, 2, 7, 1, 202601, "null", "100.00", "0");
    Lancamento(8, 3, 5, 0, 202401, "202512", "1000.00", "0");
    Calcula("BDCODCOL = 8");
    EXPECT_EQ(LinhasDe("select BDCODCOL, BDIRRFFN, BDTIPODEDUCAOFOLHA, BDBIRRFFN from QRHF_EMP_TFOLHANORMAL where "
                       "BDCODEMP = 1 and BDREFFN = 202601 and BDCODCOL = 8"),
              (std::vector<std::string>{"8|150.2|0|4647.91"}));
}

} // namespace
} // namespace folha::test
