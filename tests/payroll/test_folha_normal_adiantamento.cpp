// The salary advance of the month as the normal payroll's formulas read it: what it paid net, the
// worker-credit loan it discounted, its items one by one, and whether the company pays it with or
// without IR. Calculated on the demo company and read back from the stored items.
#include "JaneiroDemoTeste.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace folha::test {
namespace {

class AdiantamentoFolhaNormalTest : public DemoDatabaseTest {
protected:
    AdiantamentoFolhaNormalTest() {
        // The advance's items: its earning, the worker-credit loan taken without IR, a judicial alimony
        // and another discount.
        Verba(960, "2.001.0.0", 0, "");
        Verba(961, "2.002.2.1", 1, "");
        Verba(962, "2.001.1.0", 1, "");
        Verba(963, "2.003.0.0", 1, "");
        // Ana Paula (1) was advanced 1,624.70 (40 % of her salary) on 20/01/2026.
        Exec("insert into QRHF_EMP_TADSAL (BDCODEMP, BDCODCOL, BDDATAAD, BDREFAD) values (1, 1, '2026-01-20', "
             "202601)");
        const char *itens[] = {"960, 40, 4061.75, 1624.70", "961, 0, 0, 200", "962, 0, 0, 300", "963, 0, 0, 24.70"};
        for (const char *item : itens)
            Exec(std::string("insert into QRHF_EMP_TVERBAAD (BDCODEMP, BDCODCOL, BDDATAAD, BDREFAD, BDCODVER, "
                             "BDREFVAD, BDREFAUXVAD, BDVALVAD) values (1, 1, '2026-01-20', 202601, ") +
                 item + ")");
    }

    //! A register item of a class and kind (0 earning, 1 discount, 2 other earning) with a value formula.
    static void Verba(int prCodigo, const char *prClasse, int prTipo, const std::string &prFormula,
                      const std::string &prFormRef = "", const std::string &prFormRefAux = "") {
        auto texto = [](const std::string &f) { return f.empty() ? std::string("null") : "'" + f + "'"; };
        const std::string c = std::to_string(prCodigo);
        Exec("insert into QRH_BASE_TVERBAS (BDCODVER, BDDESCVER, BDDESCREDVER, BDCLAVER, BDORDEMVER, BDFORMVALVER, "
             "BDFORMREFVER, BDFORMREFAUXVER) values (" +
             c + ", 'Verba " + c + "', 'Verba', '" + prClasse + "', 63, " + texto(prFormula) + ", " + texto(prFormRef) +
             ", " + texto(prFormRefAux) + ")");
        Exec("insert into QRH_BASE_TVERBAS_REF (BDCODVER, BDREFVER, BDTIPOCODVER, BDTIPOREFVER, BDINSSVER, BDIRVER, "
             "BDFGTSVER, BDPISVER, BDRAISVER, BDBASESFVER) values (" +
             c + ", 201901, " + std::to_string(prTipo) + ", 0, 0, 0, 0, 'FALSE', 'FALSE', 0)");
    }
    //! A payroll item of the formulas given, launched for Ana Paula in January 2026.
    static void VerbaLancada(int prCodigo, const std::string &prFormula, const std::string &prFormRef = "",
                             const std::string &prFormRefAux = "") {
        Verba(prCodigo, "0.950.0.0", 2, prFormula, prFormRef, prFormRefAux);
        Exec("insert into QRHF_EMP_TPLANLANC (BDCODEMP, BDCODCOL, BDSEQLANC, BDCODVER, BDCOMPLANC, BDDATALANC, "
             "BDREFLANC, BDVALLANC) values (1, 1, " +
             std::to_string(prCodigo) + ", " + std::to_string(prCodigo) + ", 202601, '2026-01-28', 0, 0)");
    }
    void Calcula() {
        CalculaMesDemo(owner, lista, 202601, "BDCODCOL = 1", true);
        ASSERT_EQ(lista.CountErros(), 0);
    }
    //! The stored item of Ana Paula's January 2026 as "reference auxiliary reference value"; "none" when
    //! it was not stored.
    static std::string Item(int prVerba) {
        const auto l = LinhasDe("select BDREFVFN || ' ' || BDREFAUXVFN || ' ' || BDVALVFN from QRHF_EMP_TVERBAFN "
                                "where BDCODEMP = 1 and BDCODCOL = 1 and BDREFFN = 202601 and BDCODVER = " +
                                std::to_string(prVerba));
        return l.empty() ? "none" : l.front();
    }

    TComponent owner;
    TInconsistencias_JOV lista;
};

// Net, the advance paid 1,624.70 less the loan (200.00) and the other discount (24.70): 1,400.00; its
// alimony (300.00) is not part of it. Item by item, the listed items give their columns.
TEST_F(AdiantamentoFolhaNormalTest, ThePayrollReadsWhatTheAdvanceOfTheMonthPaid) {
    VerbaLancada(970, "valadsalariofolha");
    VerbaLancada(971, "creditotrabalhadoradsal");
    VerbaLancada(972, "valadtosalfolha(960, 963)", "refadtosalfolha(960)", "refauxadtosalfolha(960, 961)");
    VerbaLancada(973, "valadtosalfolha(964)"); // an item the advance did not pay
    Calcula();
    EXPECT_EQ(Item(970), "0.0000 0.0000 1400.0000");
    EXPECT_EQ(Item(971), "0.0000 0.0000 200.0000");
    EXPECT_EQ(Item(972), "40.0000 4061.7500 1649.4000");
    EXPECT_EQ(Item(973), "none");
}

// Whether the advance was paid with IR follows the company's setting for the month (0 with, 1 without);
// the loan taken in the advance without IR is discounted by the payroll unless the setting is 1.
TEST_F(AdiantamentoFolhaNormalTest, TheAdvancesIRFollowsTheCompanysSetting) {
    VerbaLancada(974, "iif(adiantamentocomir, 1, 0) + iif(adiantamentosemir, 2, 0) + iif(adcreditotrabsemir, 4, 0)");
    struct Caso {
        int pagEmp;
        bool comAdiantamento, emprestimoSemIR;
        const char *valor; //!< 1 with IR, 2 without, 4 the loan to include
    };
    const Caso casos[] = {
        {0, true, true, "0.0000 0.0000 5.0000"},
        {1, true, true, "0.0000 0.0000 2.0000"},
        {2, true, true, "0.0000 0.0000 4.0000"},
        {0, true, false, "0.0000 0.0000 1.0000"},
        {0, false, true, "none"},
    };
    for (const Caso &c : casos) {
        Exec("update QRHF_BASE_TEMPCALC set BDPAGEMP = " + std::to_string(c.pagEmp));
        Exec(std::string("update QRH_BASE_TVERBAS_REF set BDIRVER = ") + (c.emprestimoSemIR ? "0" : "1") +
             " where BDCODVER = 961");
        if (!c.comAdiantamento)
            Exec("delete from QRHF_EMP_TADSAL");
        Calcula();
        EXPECT_EQ(Item(974), c.valor) << c.pagEmp << " " << c.comAdiantamento << " " << c.emprestimoSemIR;
    }
}

// The salary-advance launch sheet belongs to the advance: the normal payroll reads nothing of it.
TEST_F(AdiantamentoFolhaNormalTest, TheAdvancesLaunchSheetIsNotThePayrolls) {
    Exec("insert into QRHF_EMP_TPLANLANC_ADSAL (BDCODEMP, BDCODCOL, BDCODVER, BDDATALANC, BDCOMPLANC, BDVALLANC) "
         "values (1, 1, 960, '2026-01-15', 202601, 500)");
    VerbaLancada(975, "soplanilhaadsal(960) + 1");
    Calcula();
    EXPECT_EQ(Item(975), "0.0000 0.0000 1.0000");
}

} // namespace
} // namespace folha::test
