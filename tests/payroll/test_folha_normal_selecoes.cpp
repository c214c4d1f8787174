// Report selections of the stored payrolls over rows of a real database.
#include "JaneiroDemoTeste.h"
#include "engine/uCalculo.h"
#include "payroll/normal/uCalculo_FolhaNormal.h"
#include "payroll/normal/uFolhaNormalDBMGR.h"
#include "payroll/normal/uFolhaNormalDetalhadaDBMGR.h"
#include "platform/Exceptions.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovcomp/uSalvaTexto.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace folha::test {
namespace {

//! Demo items 1 salary, 5 pro-labore (no FGTS), 6 commissions, 7 overtime; 91 health plan
//! (0.030.1.0) and 93 co-payment (0.420.0.2) added here. Company 1 in January and February 2025:
//! normal, per-taker, intermittent and complementary payrolls of employees 1 to 4.
class SelecoesTest : public DemoDatabaseTest {
protected:
    // Stores a small set of payrolls whose rows the tests list in full, so a row added here can
    // change the expected lines of several tests.
    SelecoesTest() {
        // The demo's own normal payrolls are removed first; otherwise their items would mix with
        // the rows below in the exact comparisons.
        for (const char *t : {"QRHF_EMP_TFOLHANORMAL", "QRHF_EMP_TVERBAFN"})
            Exec(std::string("delete from ") + t);
        // The statements run in the order written, so items 91 and 93 exist before any payroll row
        // refers to them.
        for (const char *sql : {
                 "insert into QRH_BASE_TVERBAS (BDCODVER, BDDESCVER, BDDESCREDVER, BDCLAVER, BDORDEMVER) values "
                 "(91, 'Plano de saúde', 'Plano saúde', '0.030.1.0', 910)",
                 "insert into QRH_BASE_TVERBAS (BDCODVER, BDDESCVER, BDDESCREDVER, BDCLAVER, BDORDEMVER) values "
                 "(93, 'Coparticipação', 'Copart.', '0.420.0.2', 930)",
                 // Normal payrolls with their payment dates.
                 "insert into QRHF_EMP_TFOLHANORMAL (BDCODEMP, BDCODCOL, BDREFFN, BDDATAPGTOFN) values "
                 "(1, 1, 202501, '2025-02-05')",
                 "insert into QRHF_EMP_TFOLHANORMAL (BDCODEMP, BDCODCOL, BDREFFN, BDDATAPGTOFN) values "
                 "(1, 1, 202502, '2025-03-05')",
                 "insert into QRHF_EMP_TFOLHANORMAL (BDCODEMP, BDCODCOL, BDREFFN, BDDATAPGTOFN) values "
                 "(1, 2, 202501, '2025-02-05')",
                 "insert into QRHF_EMP_TVERBAFN (BDCODEMP, BDCODCOL, BDREFFN, BDCODVER, BDREFVFN, BDVALVFN) values "
                 "(1, 1, 202501, 1, 30, 3850)",
                 "insert into QRHF_EMP_TVERBAFN (BDCODEMP, BDCODCOL, BDREFFN, BDCODVER, BDVALVFN) values "
                 "(1, 1, 202501, 5, 1000)",
                 "insert into QRHF_EMP_TVERBAFN (BDCODEMP, BDCODCOL, BDREFFN, BDCODVER, BDVALVFN) values "
                 "(1, 1, 202501, 7, 200)",
                 "insert into QRHF_EMP_TVERBAFN (BDCODEMP, BDCODCOL, BDREFFN, BDCODVER, BDVALVFN) values "
                 "(1, 1, 202501, 91, -120)",
                 "insert into QRHF_EMP_TVERBAFN (BDCODEMP, BDCODCOL, BDREFFN, BDCODVER, BDVALVFN) values "
                 "(1, 1, 202502, 1, 3850)",
                 "insert into QRHF_EMP_TVERBAFN (BDCODEMP, BDCODCOL, BDREFFN, BDCODVER, BDVALVFN) values "
                 "(1, 1, 202502, 93, -35)",
                 "insert into QRHF_EMP_TVERBAFN (BDCODEMP, BDCODCOL, BDREFFN, BDCODVER, BDVALVFN) values "
                 "(1, 2, 202501, 1, 4620)",
                 "insert into QRHF_EMP_TVERBAFN (BDCODEMP, BDCODCOL, BDREFFN, BDCODVER, BDVALVFN) values "
                 "(1, 2, 202412, 91, -99)",
                 // Per-taker payroll of employee 4 in two shares.
                 "insert into QRHF_EMP_TFOLHATOMADOR (BDCODEMP, BDCODCOL, BDREFTOMADOR, BDORDEM, BDDATAPGTOFT) "
                 "values (1, 1, 202502, 1, '2025-03-06')",
                 "insert into QRHF_EMP_TVERBATOMADOR (BDCODEMP, BDCODCOL, BDREFTOMADOR, BDORDEM, BDCODVER, BDVALVFT) "
                 "values (1, 1, 202502, 1, 7, 80)",
                 "insert into QRHF_EMP_TVERBATOMADOR (BDCODEMP, BDCODCOL, BDREFTOMADOR, BDORDEM, BDCODVER, BDVALVFT) "
                 "values (1, 4, 202501, 2, 91, -60)",
                 // Intermittent convocation 5 of employee 3, and its split among takers.
                 "insert into QRHF_EMP_TVERBAINT (BDCODEMP, BDCODCOL, BDREFFN, BDCODCONTTI, BDCODVER, BDVALVFN) "
                 "values (1, 3, 202501, 5, 4, 640)",
                 "insert into QRHF_EMP_TVERBAINT (BDCODEMP, BDCODCOL, BDREFFN, BDCODCONTTI, BDCODVER, BDVALVFN) "
                 "values (1, 3, 202501, 5, 91, -40)",
                 "insert into QRHF_EMP_TVERBATOMINT (BDCODEMP, BDCODCOL, BDREFTOMADOR, BDCODCONTTI, BDORDEM, "
                 "BDCODVER, BDVALVFT) values (1, 3, 202502, 5, 1, 93, -15)",
                 // Complementary payrolls of December paid on 10 February (its guide date 12 February), and a
                 // per-taker one of January paid on 20 February in two shares.
                 "insert into QRHF_EMP_TFOLHACOMP (BDCODEMP, BDCODCOL, BDREFFN, BDREFFC, BDDATAPAGFC, BDDATAGRRFFC, "
                 "BDREFVINCFN) values (1, 1, 202412, 20250210, '2025-02-10', '2025-02-12', 202502)",
                 "insert into QRHF_EMP_TVERBAFC (BDCODEMP, BDCODCOL, BDREFFN, BDREFFC, BDCODVER, BDREFVFC, BDVALVFC) "
                 "values (1, 1, 202412, 20250210, 1, 30, 115.5)",
                 "insert into QRHF_EMP_TVERBAFC (BDCODEMP, BDCODCOL, BDREFFN, BDREFFC, BDCODVER, BDVALVFC) "
                 "values (1, 1, 202412, 20250210, 7, 12)",
                 "insert into QRHF_EMP_TFOLTOMCOMP (BDCODEMP, BDCODCOL, BDREFTOMADOR, BDREFFC, BDORDEM, BDDATAPAGFC, "
                 "BDDATAGRRFFC) values (1, 1, 202501, 20250220, 1, '2025-02-20', '2025-02-21')",
                 "insert into QRHF_EMP_TFOLTOMCOMP (BDCODEMP, BDCODCOL, BDREFTOMADOR, BDREFFC, BDORDEM, BDDATAPAGFC, "
                 "BDDATAGRRFFC) values (1, 1, 202501, 20250220, 2, '2025-02-20', '2025-02-21')",
                 "insert into QRHF_EMP_TVERBAFCTOMADOR (BDCODEMP, BDCODCOL, BDREFTOMADOR, BDREFFC, BDORDEM, BDCODVER, "
                 "BDREFVFC, BDVALVFC) values (1, 1, 202501, 20250220, 1, 1, 10, 40)",
                 "insert into QRHF_EMP_TVERBAFCTOMADOR (BDCODEMP, BDCODCOL, BDREFTOMADOR, BDREFFC, BDORDEM, BDCODVER, "
                 "BDREFVFC, BDVALVFC) values (1, 1, 202501, 20250220, 2, 1, 20, 60)",
                 // The one-third-of-vacation report counts items 1 (kind 0) and 7 (kind 1); item 5 is another
                 // report's.
                 "insert into QRH_BASE_TPREPVERBAS_REL (BDCODREL, BDCAMPOREL, BDCODVER, BDTIPOCODVERREL) "
                 "values (17, 0, 1, 0)",
                 "insert into QRH_BASE_TPREPVERBAS_REL (BDCODREL, BDCAMPOREL, BDCODVER, BDTIPOCODVERREL) "
                 "values (17, 0, 7, 1)",
                 "insert into QRH_BASE_TPREPVERBAS_REL (BDCODREL, BDCAMPOREL, BDCODVER, BDTIPOCODVERREL) "
                 "values (18, 0, 5, 0)",
             })
            Exec(sql);
    }
    // This initializer runs before the constructor's body, so the manager exists before the rows
    // are stored. It holds none of them until a test calls one of its selections.
    std::unique_ptr<TFolhaNormalMGR> mgr{TFolhaNormalMGR::CreateMgr(nullptr)};
};

// Four tables feed one list, told apart by the first column: 0 for normal items, 1 for per-taker,
// 2 for intermittent and 3 for intermittent split among takers. Only items 91 and 93 come back,
// although salary and overtime are stored in the same months.
TEST_F(SelecoesTest, HealthPlanItemsFromTheMonthOn) {
    // The month is a lower bound without an upper one: 202412 adds employee 2's -99 to the rows of
    // 202501, while 202502 keeps just the two February rows. An empty company condition does not
    // restrict the selection. A line reads kind, employee, month, share, convocation, item, value,
    // and a column its table lacks is blank.
    const struct {
        const char *emp;
        int ref;
        std::vector<std::string> linhas;
    } casos[] = {
        {"BDCODEMP = 1",
         202501,
         {"0|1|202501|||91|-120", "0|1|202502|||93|-35", "1|4|202501|2||91|-60", "2|3|202501||5|91|-40",
          "3|3|202502|1|5|93|-15"}},
        {"",
         202412,
         {"0|1|202501|||91|-120", "0|1|202502|||93|-35", "0|2|202412|||91|-99", "1|4|202501|2||91|-60",
          "2|3|202501||5|91|-40", "3|3|202502|1|5|93|-15"}},
        {"BDCODEMP = 1", 202502, {"0|1|202502|||93|-35", "3|3|202502|1|5|93|-15"}},
        {"BDCODEMP in (2, 3)", 202501, {}},
    };
    for (const auto &c : casos) {
        // No index is set here, so the lines are compared in the selection's own order: by kind
        // first, which is why employee 4 (kind 1) precedes employee 3 (kind 2).
        mgr->Select_ProcessoPlanoSaude(c.emp, c.ref);
        EXPECT_EQ(LinhasDe(*mgr, {"BDTIPO", "BDCODCOL", "BDREFFN", "BDORDEM", "BDCODCONTTI", "BDCODVER", "BDVALVFN"}),
                  c.linhas)
            << c.emp << " " << c.ref;
    }
}

TEST_F(SelecoesTest, HealthPlanStatementIsSavedUnderItsName) {
    const std::string pasta = TestDatabase::ScratchPath("salva_plano");
    std::filesystem::create_directories(pasta);
    // The folder has to be redirected before the selection runs, since the statement is written
    // during that call.
    PastaSalvaTextoGuard guarda(pasta);
    mgr->Select_ProcessoPlanoSaude("BDCODEMP = 1", 202501);
    std::ifstream f(std::filesystem::path(pasta) / "ProcessoPlanoSaude.sql");
    // Stops here when the file was not written, as the text search below would then only report a
    // missing condition.
    ASSERT_TRUE(f.good());
    std::stringstream texto;
    texto << f.rdbuf();
    // The caller passes the condition without an alias; finding it with the F. prefix shows that
    // the selection qualified the column before saving the statement.
    EXPECT_NE(texto.str().find("F.BDCODEMP = 1"), std::string::npos);
}

// A line reads payroll kind, item, item kind, reference, payment date, value. Normal and per-taker
// payrolls are kind 1 and are taken by their month; complementary ones are kind 2 and show their
// eight-digit payment reference instead. Item 5 stays out because it is registered for report 18
// and not for 17.
TEST_F(SelecoesTest, OneThirdOfVacationItemsOfTheRange) {
    // Complementary payrolls enter the range by when they are paid, not by the month they correct.
    // Those of December and January, paid on 10 and 20 February, are absent from 202501 to 202501
    // and appear once the range reaches 202502. The two taker shares give 40 + 60 = 100. Employee
    // 4 has only a health-plan item, hence no line.
    const struct {
        int col, de, ate;
        std::vector<std::string> linhas;
    } casos[] = {
        // January: the normal payroll's items 1 and 7, the taker complementary shares of item 1 summed.
        {1, 202501, 202501, {"1|1|0|202501|05/02/2025|3850", "1|7|1|202501|05/02/2025|200"}},
        {1,
         202501,
         202502,
         {"1|1|0|202501|05/02/2025|3850", "1|1|0|202502|05/03/2025|3850", "1|7|1|202501|05/02/2025|200",
          "1|7|1|202502|06/03/2025|80", "2|1|0|20250210|10/02/2025|115.5", "2|1|0|20250220|20/02/2025|100",
          "2|7|1|20250210|10/02/2025|12"}},
        {2, 202501, 202502, {"1|1|0|202501|05/02/2025|4620"}},
        {4, 202501, 202502, {}},
    };
    for (const auto &c : casos) {
        mgr->Select_Rel_1_3_Ferias(1, c.col, c.de, c.ate);
        // Sorting by kind, item and reference makes the order predictable: item 1 of February
        // comes before item 7 of January.
        mgr->SetIndexFieldNames("BDTIPOFOLHA;BDCODVER;BDREFFN");
        EXPECT_EQ(LinhasDe(*mgr, {"BDTIPOFOLHA", "BDCODVER", "BDTIPOCODVERREL", "BDREFFN", "BDDATAPGTOFN", "BDVALVFN"}),
                  c.linhas)
            << c.col << " " << c.de << "-" << c.ate;
    }
}

// A line reads employee, item, value, item key, FGTS percentage. Type 0 takes the normal and
// intermittent items of the month, type 1 the complementary ones. Unlike the vacation report, a
// complementary payroll is found here by the month it belongs to: the one paid in February 2025
// answers to 202412.
TEST_F(SelecoesTest, GRRFItemsWithFGTSIncidence) {
    // An empty date means any guide date. With a date, it is compared with the guide date and not
    // with the payment date: the December payroll was paid on 10 February but matches 12 February,
    // and 13 February finds nothing. The January taker shares of employee 1 are again added, 40 +
    // 60 = 100.
    const struct {
        const char *emp, *col;
        int tipo, ref;
        TDateTime data;
        std::vector<std::string> linhas;
    } casos[] = {
        // Normal and intermittent items of January; the pro-labore (no FGTS) and the health plan stay out.
        {"BDCODEMP = 1",
         "",
         0,
         202501,
         {},
         {"1|1|3850|0.001.0.0|8", "1|7|200|0.006.0.0|8", "2|1|4620|0.001.0.0|8", "3|4|640|0.001.0.0|8"}},
        {"BDCODEMP = 1", "BDCODCOL = 2", 0, 202501, {}, {"2|1|4620|0.001.0.0|8"}},
        // Complementary payrolls of the month, of any guide date or of one.
        {"BDCODEMP = 1", "BDCODCOL = 1", 1, 202501, {}, {"1|1|100|0.001.0.0|8"}},
        {"", "", 1, 202412, TDateTime::EncodeDate(2025, 2, 12), {"1|1|115.5|0.001.0.0|8", "1|7|12|0.006.0.0|8"}},
        {"", "", 1, 202412, TDateTime::EncodeDate(2025, 2, 13), {}},
    };
    for (const auto &c : casos) {
        mgr->Select_RelatorioGRRF(c.emp, c.col, c.tipo, c.ref, c.data);
        // The index is set after the selection, so the rows compare by employee and item whichever
        // payroll table they came from.
        mgr->SetIndexFieldNames("BDCODCOL;BDCODVER");
        EXPECT_EQ(LinhasDe(*mgr, {"BDCODCOL", "BDCODVER", "BDVALVFN", "BDCLAVER", "BDPERCFGTSCOL"}), c.linhas)
            << c.tipo << " " << c.ref << " " << c.col;
    }
    // The stray parentheses would close the condition early and add one that is true for every
    // row. Such a text must end in an exception instead of reaching the database.
    EXPECT_THROW(mgr->Select_RelatorioGRRF("BDCODEMP = 1) or (1 = 1", "", 0, 202501, {}), EDadosInvalidos);
}

//! January 2026 of the demo company calculated and stored by the normal payroll (salary, INSS, IRRF
//! and FGTS included at the company level); the expectations are read from the stored rows.
class SelecoesMesCalculadoTest : public DemoDatabaseTest {
protected:
    // The taxes are added to the company before the calculation, because the stored INSS, IRRF and
    // FGTS amounts depend on them. Only employees 1 and 2 are calculated, and the tests below rely
    // on employee 3 having no normal payroll in January 2026.
    SelecoesMesCalculadoTest() {
        IncluiImpostosNaEmpresaDemo();
        CalculaJaneiroDemo(owner, lista, "BDCODCOL in (1, 2)");
        // EXPECT records a failure without stopping, so a test still runs after a calculation with
        // errors and its own failures may only be a consequence.
        EXPECT_EQ(lista.CountErros(), 0);
    }
    //! The rows of a select as "a|b|..." lines.
    std::vector<std::string> Consulta(const std::string &sql) { return LinhasDe(sql); }
    // The constructor's body already uses the owner and the list; as members they are initialized
    // before it starts.
    TComponent owner;
    TInconsistencias_JOV lista;
    std::unique_ptr<TFolhaNormalMGR> mgr{TFolhaNormalMGR::CreateMgr(nullptr)};
};

// The rerun reads a stored payroll back under the field names of the per-taker table, whether it
// was stored whole or in shares. The first part compares it with the calculated rows themselves,
// so the test does not depend on the amounts the calculation yields.
TEST_F(SelecoesMesCalculadoTest, CostSharingRerunReadsTheStoredItemsOfThePayroll) {
    for (int col : {1, 2}) {
        const std::string chave = " where V.BDCODEMP = 1 and V.BDCODCOL = " + std::to_string(col) +
                                  " and V.BDREFFN = 202601 order by V.BDCODVER";
        // The columns stand in the order of the fields listed from the manager below. Reference
        // and auxiliary reference are selected twice, since for a payroll stored whole the summed
        // and the greatest reference are the same number. The coalesce calls give 0 where a stored
        // null would otherwise read as a blank.
        const auto esperado =
            Consulta("select V.BDCODVER, coalesce(V.BDREFVFN, 0), coalesce(V.BDREFAUXVFN, 0), V.BDVALVFN, "
                     "coalesce(V.BDREFVFN, 0), coalesce(V.BDREFAUXVFN, 0), coalesce(V.BDORVERBAFN, 0), "
                     "coalesce(H.BDSALBASEFN, 0) from QRHF_EMP_TVERBAFN V join QRHF_EMP_TFOLHANORMAL H "
                     "on H.BDCODEMP = V.BDCODEMP and H.BDCODCOL = V.BDCODCOL and H.BDREFFN = V.BDREFFN" +
                     chave);
        // Two empty lists would compare as equal, so the stored payroll must have items before the
        // comparison means anything.
        ASSERT_FALSE(esperado.empty());
        mgr->Select_CalcSomenteRateio(1, col, 202601);
        EXPECT_EQ(LinhasDe(*mgr, {"BDCODVER", "BDREFVFT", "BDREFAUXVFT", "BDVALVFT", "BDREFVFTMAX", "BDREFAUXVFTMAX",
                                  "BDORIGEMVERBA", "BDSALBASEFT"}),
                  esperado)
            << col;
    }
    // A payroll stored per taker comes back as one: the shares of an item summed, references at their greatest.
    for (const char *sql : {
             "insert into QRHF_EMP_TVERBATOMADOR (BDCODEMP, BDCODCOL, BDREFTOMADOR, BDORDEM, BDCODVER, BDREFVFT, "
             "BDVALVFT, BDORVERBAFT) values (1, 3, 202602, 1, 1, 10, 1000, 4)",
             "insert into QRHF_EMP_TVERBATOMADOR (BDCODEMP, BDCODCOL, BDREFTOMADOR, BDORDEM, BDCODVER, BDREFVFT, "
             "BDVALVFT, BDORVERBAFT) values (1, 3, 202602, 2, 1, 20, 2000.5, 4)",
             "insert into QRHF_EMP_TVERBATOMADOR (BDCODEMP, BDCODCOL, BDREFTOMADOR, BDORDEM, BDCODVER, BDREFVFT, "
             "BDVALVFT) values (1, 3, 202602, 2, 7, 2, 80)",
         })
        Exec(sql);
    // The reference comes back both ways: for item 1 the sum is 10 + 20 = 30 and the greatest
    // share is 20, while the value is 1,000 + 2,000.50 = 3,000.50. Item 7 has a single share, so
    // both are 2, and its unset origin reads as 0.
    mgr->Select_CalcSomenteRateio(1, 3, 202602);
    EXPECT_EQ(LinhasDe(*mgr, {"BDCODVER", "BDREFVFT", "BDVALVFT", "BDREFVFTMAX", "BDORIGEMVERBA"}),
              (std::vector<std::string>{"1|30|3000.5|20|4", "7|2|80|2|0"}));
    // Employee 3 has shares in February only and was not calculated for January, so the selection
    // must replace the rows of the previous call with an empty result.
    mgr->Select_CalcSomenteRateio(1, 3, 202601);
    EXPECT_TRUE(mgr->IsEmpty());
}

// A line reads employee, month, kind and three FGTS amounts, with kind 0 for normal payrolls and 1
// for complementary ones. The normal lines are taken from the stored headers, so only the
// complementary amount is fixed in the test.
TEST_F(SelecoesMesCalculadoTest, FGTSOfTheStoredPayrollsPerKind) {
    // Gives employee 2 a complementary payroll stored per taker, with an FGTS of 20.00 for January
    // 2026 though its payment reference is in February. It must be listed under January.
    Exec("insert into QRHF_EMP_TFOLTOMCOMP (BDCODEMP, BDCODCOL, BDREFTOMADOR, BDREFFC, BDORDEM, BDBFGTSFC, "
         "BDFGTSFC) values (1, 2, 202601, 20260220, 1, 250, 20)");
    // The constant 0 in third place stands for the kind, so these lines match those read from the
    // manager.
    const auto normal =
        Consulta("select BDCODCOL, BDREFFN, 0, BDFGTSFN, BDFGTSFEFN, BDFGTS13FN "
                 "from QRHF_EMP_TFOLHANORMAL where BDCODEMP = 1 and BDREFFN = 202601 order by BDCODCOL");
    // The cases index normal[0] and normal[1], so the test must stop if either header is missing.
    // The order by employee makes index 0 employee 1 and index 1 employee 2.
    ASSERT_EQ(normal.size(), 2u);
    // Month 0 still brings January 2026, so it works without naming a month. Employee 3 is asked
    // for together with 1 there and adds no line, having no payroll of January, and company 2
    // gives none at all.
    const struct {
        const char *emp, *col;
        int ref;
        std::vector<std::string> linhas;
    } casos[] = {
        {"BDCODEMP = 1", "", 202601, {normal[0], normal[1], "2|202601|1|20|0|0"}},
        {"", "BDCODCOL = 2", 202601, {normal[1], "2|202601|1|20|0|0"}},
        {"BDCODEMP = 1", "BDCODCOL in (1, 3)", 0, {normal[0]}},
        {"BDCODEMP = 2", "", 0, {}},
    };
    for (const auto &c : casos) {
        // The previous case's rows are replaced by this call, so the same manager serves all the
        // cases.
        mgr->Select_Calc_FGTS_Ant(c.emp, c.col, c.ref);
        auto linhas = LinhasDe(*mgr, {"BDCODCOL", "BDREFFN", "BDTIPO", "BDFGTS", "BDFGTSFE", "BDFGTS13"});
        // Earlier months of the demo stay out of the comparison.
        std::erase_if(linhas, [](const std::string &l) { return l.find("|202601|") == std::string::npos; });
        EXPECT_EQ(linhas, c.linhas) << c.emp << " " << c.col;
    }
    // An "or" that is true for every row must be refused with an exception, even when its syntax
    // is valid SQL.
    EXPECT_THROW(mgr->Select_Calc_FGTS_Ant("BDCODEMP = 1 or 1 = 1", "", 0), EDadosInvalidos);
}

//! Termination previews of employees 1 and 2 requested for March 2026 and of employee 3 for April.
class GRRFPreviaTest : public DemoDatabaseTest {
protected:
    // The month of a preview is stored only with its request; the preview header and the items
    // carry none. Employee 3's request for April therefore decides where the 2,100 appears.
    GRRFPreviaTest() {
        for (const char *sql : {
                 "insert into QRH_EMP_TRESCISAO_PREVIA (BDCODEMP, BDCODCOL, BDREFRESCISAOPREV) values (1, 1, 202603)",
                 "insert into QRH_EMP_TRESCISAO_PREVIA (BDCODEMP, BDCODCOL, BDREFRESCISAOPREV) values (1, 2, 202603)",
                 "insert into QRH_EMP_TRESCISAO_PREVIA (BDCODEMP, BDCODCOL, BDREFRESCISAOPREV) values (1, 3, 202604)",
                 // Preview items belong to a stored preview header.
                 "insert into QRHF_EMP_TFOLHANORMAL_PREV_RESC (BDCODEMP, BDCODCOL) values (1, 1)",
                 "insert into QRHF_EMP_TFOLHANORMAL_PREV_RESC (BDCODEMP, BDCODCOL) values (1, 2)",
                 "insert into QRHF_EMP_TFOLHANORMAL_PREV_RESC (BDCODEMP, BDCODCOL) values (1, 3)",
                 "insert into QRHF_EMP_TVERBAFN_PREV_RESC (BDCODEMP, BDCODCOL, BDCODVER, BDREFVFNPR, BDVALVFNPR) "
                 "values (1, 1, 1, 30, 3850)",
                 "insert into QRHF_EMP_TVERBAFN_PREV_RESC (BDCODEMP, BDCODCOL, BDCODVER, BDVALVFNPR) "
                 "values (1, 1, 5, 1000)",
                 "insert into QRHF_EMP_TVERBAFN_PREV_RESC (BDCODEMP, BDCODCOL, BDCODVER, BDVALVFNPR) "
                 "values (1, 1, 7, 200.25)",
                 "insert into QRHF_EMP_TVERBAFN_PREV_RESC (BDCODEMP, BDCODCOL, BDCODVER, BDVALVFNPR) "
                 "values (1, 2, 1, 4620)",
                 "insert into QRHF_EMP_TVERBAFN_PREV_RESC (BDCODEMP, BDCODCOL, BDCODVER, BDVALVFNPR) "
                 "values (1, 3, 1, 2100)",
             })
            Exec(sql);
    }
    std::unique_ptr<TFolhaNormalMGR> mgr{TFolhaNormalMGR::CreateMgr(nullptr)};
};

// A line reads employee, item, month, value, item key, FGTS percentage. The month shown is that of
// the request, as the items have no month of their own.
TEST_F(GRRFPreviaTest, FGTSItemsOfThePreviewsOfTheMonth) {
    // The month must match exactly: April brings employee 3 alone even with no company or employee
    // condition, and 202605, for which nothing was requested, brings no rows although previews of
    // earlier months exist.
    const struct {
        const char *emp, *col;
        int ref;
        std::vector<std::string> linhas;
    } casos[] = {
        // The pro-labore (no FGTS) stays out.
        {"BDCODEMP = 1",
         "",
         202603,
         {"1|1|202603|3850|0.001.0.0|8", "1|7|202603|200.25|0.006.0.0|8", "2|1|202603|4620|0.001.0.0|8"}},
        {"", "BDCODCOL = 2", 202603, {"2|1|202603|4620|0.001.0.0|8"}},
        {"", "", 202604, {"3|1|202604|2100|0.001.0.0|8"}},
        {"BDCODEMP = 1", "", 202605, {}},
    };
    for (const auto &c : casos) {
        mgr->Select_RelatorioGRRFPrevia(c.emp, c.col, c.ref);
        mgr->SetIndexFieldNames("BDCODCOL;BDCODVER");
        EXPECT_EQ(LinhasDe(*mgr, {"BDCODCOL", "BDCODVER", "BDREFFN", "BDVALVFN", "BDCLAVER", "BDPERCFGTSCOL"}),
                  c.linhas)
            << c.emp << " " << c.col << " " << c.ref;
    }
    // A condition that carries a second statement after a semicolon must be refused as a whole,
    // before anything is run.
    EXPECT_THROW(mgr->Select_RelatorioGRRFPrevia("", "BDCODCOL = 1; delete from QRHF_EMP_TFOLHANORMAL", 202603),
                 EDadosInvalidos);
}

//! Complementary payrolls linked to February 2025: employee 3 (Marcos) paid on 10 and 25 February, employee
//! 4 (Juliana) a per-taker one in two shares; one of employee 3 linked to January. Items 94 to 96 are a
//! deduction, an informative earning and an informative deduction.
class DetalhadaTest : public DemoDatabaseTest {
protected:
    // Stores payrolls whose own month differs from the month they are linked to: those linked to
    // 202502 belong to 202412 or 202501. A selection by the wrong month would thus give different
    // rows, and the 999 of the payroll linked to January would stand out in any February list.
    DetalhadaTest() {
        // The kind decides the list an item lands in: 1 and 3 go to the deductions, 2 to the
        // earnings, and kinds 2 and 3 are also marked as informative.
        const struct { int codigo, tipo; } verbas[] = {{94, 1}, {95, 2}, {96, 3}};
        for (const auto &v : verbas) {
            const std::string c = std::to_string(v.codigo);
            Exec("insert into QRH_BASE_TVERBAS (BDCODVER, BDDESCVER, BDDESCREDVER, BDCLAVER, BDORDEMVER) values (" + c +
                 ", 'Verba " + c + "', 'V" + c + "', '0.900." + c + "', " + c + ")");
            // The kind is stored with a starting month, 201901, well before the payrolls used
            // here, so it is in force for all of them.
            Exec("insert into QRH_BASE_TVERBAS_REF (BDCODVER, BDREFVER, BDTIPOCODVER) values (" + c + ", 201901, " +
                 std::to_string(v.tipo) + ")");
        }
        for (const char *sql : {
                 "insert into QRHF_EMP_TFOLHACOMP (BDCODEMP, BDCODCOL, BDREFFN, BDREFFC, BDREFVINCFN) "
                 "values (1, 3, 202412, 20250210, 202502)",
                 "insert into QRHF_EMP_TFOLHACOMP (BDCODEMP, BDCODCOL, BDREFFN, BDREFFC, BDREFVINCFN) "
                 "values (1, 3, 202501, 20250225, 202502)",
                 "insert into QRHF_EMP_TFOLHACOMP (BDCODEMP, BDCODCOL, BDREFFN, BDREFFC, BDREFVINCFN) "
                 "values (1, 3, 202411, 20250115, 202501)",
                 "insert into QRHF_EMP_TVERBAFC (BDCODEMP, BDCODCOL, BDREFFN, BDREFFC, BDCODVER, BDREFVFC, BDVALVFC) "
                 "values (1, 3, 202412, 20250210, 1, 30, 100)",
                 "insert into QRHF_EMP_TVERBAFC (BDCODEMP, BDCODCOL, BDREFFN, BDREFFC, BDCODVER, BDVALVFC) "
                 "values (1, 3, 202412, 20250210, 94, 8)",
                 "insert into QRHF_EMP_TVERBAFC (BDCODEMP, BDCODCOL, BDREFFN, BDREFFC, BDCODVER, BDVALVFC) "
                 "values (1, 3, 202501, 20250225, 1, 50)",
                 "insert into QRHF_EMP_TVERBAFC (BDCODEMP, BDCODCOL, BDREFFN, BDREFFC, BDCODVER, BDVALVFC) "
                 "values (1, 3, 202501, 20250225, 95, 3)",
                 "insert into QRHF_EMP_TVERBAFC (BDCODEMP, BDCODCOL, BDREFFN, BDREFFC, BDCODVER, BDVALVFC) "
                 "values (1, 3, 202501, 20250225, 96, 2)",
                 "insert into QRHF_EMP_TVERBAFC (BDCODEMP, BDCODCOL, BDREFFN, BDREFFC, BDCODVER, BDVALVFC) "
                 "values (1, 3, 202411, 20250115, 1, 999)",
                 "insert into QRHF_EMP_TFOLTOMCOMP (BDCODEMP, BDCODCOL, BDREFTOMADOR, BDREFFC, BDORDEM, BDREFVINCFN) "
                 "values (1, 4, 202501, 20250220, 1, 202502)",
                 "insert into QRHF_EMP_TFOLTOMCOMP (BDCODEMP, BDCODCOL, BDREFTOMADOR, BDREFFC, BDORDEM, BDREFVINCFN) "
                 "values (1, 4, 202501, 20250220, 2, 202502)",
                 "insert into QRHF_EMP_TVERBAFCTOMADOR (BDCODEMP, BDCODCOL, BDREFTOMADOR, BDREFFC, BDORDEM, BDCODVER, "
                 "BDREFVFC, BDVALVFC) values (1, 4, 202501, 20250220, 1, 1, 10, 40)",
                 "insert into QRHF_EMP_TVERBAFCTOMADOR (BDCODEMP, BDCODCOL, BDREFTOMADOR, BDREFFC, BDORDEM, BDCODVER, "
                 "BDREFVFC, BDVALVFC) values (1, 4, 202501, 20250220, 2, 1, 20, 60)",
             })
            Exec(sql);
    }
    // One selection fills four datasets of this manager: employees, their payrolls, and the
    // earnings and deductions of a payroll. Tests hold references to them across selections, so a
    // new selection has to refill the same objects.
    std::unique_ptr<TFolhaNormalDetalhadaMGR> mgr{TFolhaNormalDetalhadaMGR::CreateMgr(nullptr)};
};

TEST_F(DetalhadaTest, EmployeesPayrollsAndItemsOfTheLinkedMonth) {
    // The return value tells whether there are employees to report; without any, the walk below
    // would have nothing to visit.
    ASSERT_TRUE(mgr->GetRelatorioDetalhadoFolhaComp("BDCODEMP = 1", "", 202502, TTipoComboOrdenacao::coCodigo,
                                                    TSituacaoFuncionario::tcTodosFuncionarios, "", "", "", ""));
    // The upper-case name changes only the unaccented letters: the í of Vinícius stays as it is.
    // Each employee is listed once, although employee 3 has two payrolls in the month.
    EXPECT_EQ(LinhasDe(*mgr->DataSetDetalhado(), {"BDCODCOL", "BDNOMCOL", "BDNOMCOLUPPER", "BDCPFCOL"}),
              (std::vector<std::string>{"3|Marcos Vinícius Lima|MARCOS VINíCIUS LIMA|100.023.757-53",
                                        "4|Juliana Costa Almeida|JULIANA COSTA ALMEIDA|100.031.676-90"}));
    // Walked as the report walks them, master and details: each employee's payrolls, each payroll's
    // earnings and deductions.
    std::vector<std::string> pagamentos, proventos, descontos;
    TDAOFactory &colaboradores = *mgr->DataSetDetalhado(), &folhas = *mgr->DataSetPagamentos();
    // Moving the employee restricts the payrolls to that employee, so the inner loop must restart
    // with First for every one; moving the payroll restricts the two item datasets in the same
    // way. Reading the items does not move either master.
    for (colaboradores.First(); !colaboradores.Eof(); colaboradores.Next())
        for (folhas.First(); !folhas.Eof(); folhas.Next()) {
            // The lines are gathered across the whole walk, so a payroll shown under the wrong
            // employee would appear as an extra or repeated line.
            pagamentos.push_back(LinhaDe(folhas, {"BDCODCOL", "BDTIPOFOL", "BDORDEM", "BDREFFN", "BDREFFC"}));
            for (const auto &l : LinhasDe(*mgr->DataSetProventos(),
                                          {"BDCODCOL", "BDREFFC", "BDCODVER", "BDREFV", "BDVALV", "BDINFORM"}))
                proventos.push_back(l);
            for (const auto &l : LinhasDe(*mgr->DataSetDescontos(),
                                          {"BDCODCOL", "BDREFFC", "BDCODVER", "BDDESCVER", "BDVALV", "BDINFORM"}))
                descontos.push_back(l);
        }
    // Two payment dates give two payrolls; the taker shares one.
    EXPECT_EQ(pagamentos,
              (std::vector<std::string>{"3|1|0|202412|20250210", "3|1|0|202501|20250225", "4|1|2|202501|20250220"}));
    // For the two taker shares the values are added, 40 + 60 = 100, but the reference is the
    // greatest, 20, and not the sum of 30. A reference that was not stored reads as 0, and the
    // informative item 95 is listed with its mark set to True.
    EXPECT_EQ(proventos, (std::vector<std::string>{"3|20250210|1|30|100|False", "3|20250225|1|0|50|False",
                                                   "3|20250225|95|0|3|True", "4|20250220|1|20|100|False"}));
    // Item 96 is listed among the deductions though it is only informative; its mark tells it from
    // item 94, which really deducts.
    EXPECT_EQ(descontos, (std::vector<std::string>{"3|20250210|94|Verba 94|8|False", "3|20250225|96|Verba 96|2|True"}));
}

// Nothing is filtered by hand here: each expectation moves a master and then reads the details,
// which must already show the rows of the new position.
TEST_F(DetalhadaTest, DetailsFollowTheirMastersRow) {
    ASSERT_TRUE(mgr->GetRelatorioDetalhadoFolhaComp("BDCODEMP = 1", "", 202502, TTipoComboOrdenacao::coAlfabetica,
                                                    TSituacaoFuncionario::tcTodosFuncionarios, "", "", "", ""));
    TDAOFactory &colaboradores = *mgr->DataSetDetalhado(), &folhas = *mgr->DataSetPagamentos();
    // Alphabetical: Juliana (4) first, with her one taker payroll.
    EXPECT_EQ(colaboradores.FN("BDCODCOL").AsInteger(), 4);
    EXPECT_EQ(LinhasDe(folhas, {"BDCODCOL", "BDREFFC"}), (std::vector<std::string>{"4|20250220"}));
    // Juliana's payroll holds only item 1, an earning, so the deductions are empty rather than
    // showing those of employee 3.
    EXPECT_EQ(LinhasDe(*mgr->DataSetDescontos(), {"BDCODVER"}), (std::vector<std::string>{}));
    // The search moves the employee cursor from Juliana to Marcos. It must succeed, since all the
    // following rows depend on that position.
    ASSERT_TRUE(colaboradores.SearchKey("BDCODEMP;BDCODCOL", {Variant(1), Variant(3)}));
    EXPECT_EQ(LinhasDe(folhas, {"BDCODCOL", "BDREFFC"}), (std::vector<std::string>{"3|20250210", "3|20250225"}));
    // The last payroll is that of 25 February, with item 1 at 50 and the informative 95 at 3; its
    // deduction 96 is not among the earnings.
    folhas.Last();
    EXPECT_EQ(LinhasDe(*mgr->DataSetProventos(), {"BDCODVER", "BDVALV"}), (std::vector<std::string>{"1|50", "95|3"}));
    // Going back must widen the items again from the stored rows, giving the single earning of 10
    // February.
    folhas.First();
    EXPECT_EQ(LinhasDe(*mgr->DataSetProventos(), {"BDCODVER", "BDVALV"}), (std::vector<std::string>{"1|100"}));
    // A new selection starts from the whole month again.
    EXPECT_TRUE(mgr->GetRelatorioDetalhadoFolhaComp("BDCODEMP = 1", "BDCODCOL = 3", 202502,
                                                    TTipoComboOrdenacao::coCodigo, TSituacaoFuncionario::tcTodosFuncionarios, "",
                                                    "", "", ""));
    // The reference taken before the second selection still serves, and the payrolls are complete
    // again although the cursor had been moved among them.
    EXPECT_EQ(LinhasDe(folhas, {"BDCODCOL", "BDREFFC"}), (std::vector<std::string>{"3|20250210", "3|20250225"}));
}

// For every dated record, the one in force is the latest that starts no later than the reported
// month. A change inside the month already counts, as with the job function of 10 February, while
// the March name, function and hours must not show.
TEST_F(DetalhadaTest, TheEmployeesRegisterAsItStoodInTheMonth) {
    // Employee 3: a name of January and one of March (not yet in force in February), documents of
    // December, job function 2 from 10/02 and 1 from 01/03, monthly hours of January and of March;
    // employee 4 keeps the contract's own.
    for (const char *sql : {
             "update QRH_EMP_TCOLCON set BDPISCOL = '111.11111.11-1', BDCTPSCOL = '7777' where BDCODEMP = 1",
             "insert into QRH_EMP_TCOLCON_CAD (BDCODEMP, BDCODCOL, BDREFCOL, BDNOMCOL) values (1, 3, 202501, "
             "'Marcos Vinícius Lima Neto')",
             "insert into QRH_EMP_TCOLCON_CAD (BDCODEMP, BDCODCOL, BDREFCOL, BDNOMCOL) values (1, 3, 202503, 'Outro')",
             "insert into QRH_EMP_TCOLCON_DOCREF (BDCODEMP, BDCODCOL, BDREFCOL, BDPISCOL, BDCTPSCOL, BDSERIECTPSCOL, "
             "BDDSERIECTPSCOL) values (1, 3, 202412, '120.12345.67-8', '123456', '0012', '3')",
             "insert into QRH_EMP_TCOL_VINCDIA (BDCODEMP, BDCODCOL, BDDATACOL, BDCODTFUC) values (1, 3, '2025-02-10', "
             "2)",
             "insert into QRH_EMP_TCOL_VINCDIA (BDCODEMP, BDCODCOL, BDDATACOL, BDCODTFUC) values (1, 3, '2025-03-01', "
             "1)",
             "insert into QRHF_EMP_TCOL_CALC (BDCODEMP, BDCODCOL, BDREFCOL, BDHORASMENSAISCOL) values (1, 3, 202501, "
             "180)",
             "insert into QRHF_EMP_TCOL_CALC (BDCODEMP, BDCODCOL, BDREFCOL, BDHORASMENSAISCOL) values (1, 3, 202503, "
             "150)",
         })
        Exec(sql);
    ASSERT_TRUE(mgr->GetRelatorioDetalhadoFolhaComp("BDCODEMP = 1", "", 202502, TTipoComboOrdenacao::coCodigo,
                                                    TSituacaoFuncionario::tcTodosFuncionarios, "", "", "", ""));
    // The contract values set above tell the two sources apart: employee 3 shows the dated
    // documents of December, whereas employee 4, who has no dated record, shows 7777 with blank
    // series and the contract's 220 hours. The job title and its occupation code follow the
    // function in force.
    EXPECT_EQ(LinhasDe(*mgr->DataSetDetalhado(),
                       {"BDCODCOL", "BDNOMCOL", "BDPISCOL", "BDCTPSCOL", "BDSERIECTPSCOL", "BDDSERIECTPSCOL",
                        "BDCODTFUC", "BDDESCTFUC", "BDCODCBO", "BDHORASMENSAIS"}),
              (std::vector<std::string>{
                  "3|Marcos Vinícius Lima Neto|120.12345.67-8|123456|0012|3|2|Soldador|724315|180",
                  "4|Juliana Costa Almeida|111.11111.11-1|7777|||5|Assistente administrativo|411010|220"}));
}

// The links are placed around February so that each wrong reading gives another answer: ignoring
// the dates would bring employee 3 into class 3, and taking the newest link would put employee 4
// into class 9.
TEST_F(DetalhadaTest, TheClassIsTheClassLinkInForceInTheMonth) {
    Exec("insert into QRH_EMP_TCOLCON_VINC (BDCODEMP, BDCODCOL, BDREFCOL, BDCODCLA) values (1, 4, 202501, 3)");
    Exec("insert into QRH_EMP_TCOLCON_VINC (BDCODEMP, BDCODCOL, BDREFCOL, BDCODCLA) values (1, 4, 202503, 9)");
    Exec("insert into QRH_EMP_TCOLCON_VINC (BDCODEMP, BDCODCOL, BDREFCOL, BDCODCLA) values (1, 3, 202503, 3)");
    // The result of the call is left aside because an empty list is a valid outcome here; the rows
    // alone decide.
    const auto colaboradores = [&](const char *classe) {
        mgr->GetRelatorioDetalhadoFolhaComp("BDCODEMP = 1", "", 202502, TTipoComboOrdenacao::coCodigo,
                                            TSituacaoFuncionario::tcTodosFuncionarios, "", "", classe, "");
        return LinhasDe(*mgr->DataSetDetalhado(), {"BDCODCOL"});
    };
    EXPECT_EQ(colaboradores("BDCODCLA = 3"), std::vector<std::string>{"4"});
    // Class 9 begins in March for employee 4, so nobody has it in February.
    EXPECT_EQ(colaboradores("BDCODCLA = 9"), std::vector<std::string>{});
    // The kind of worker of the contract (0, employee) is not the class.
    EXPECT_EQ(colaboradores("BDCODCLA = 0"), std::vector<std::string>{});
}

TEST_F(DetalhadaTest, OrderFiltersAndAnEmptyMonth) {
    // By name Juliana (4) comes before Marcos (3), and by CPF 100.023 comes before 100.031, so the
    // two orders differ. Neither employee was dismissed in February, which leaves the filter for
    // dismissals of the month empty while the one for active employees keeps both.
    const struct {
        const char *col;
        TTipoComboOrdenacao ordem;
        TSituacaoFuncionario situacao;
        std::vector<std::string> colaboradores;
    } casos[] = {
        {"", TTipoComboOrdenacao::coAlfabetica, TSituacaoFuncionario::tcTodosFuncionarios, {"4", "3"}},
        {"", TTipoComboOrdenacao::coCPF, TSituacaoFuncionario::tcTodosFuncionarios, {"3", "4"}},
        {"BDCODCOL = 4", TTipoComboOrdenacao::coCodigo, TSituacaoFuncionario::tcTodosFuncionarios, {"4"}},
        {"", TTipoComboOrdenacao::coCodigo, TSituacaoFuncionario::tcSomenteDemMes, {}},
        {"", TTipoComboOrdenacao::coCodigo, TSituacaoFuncionario::tcSomenteAtivos, {"3", "4"}},
    };
    for (const auto &c : casos) {
        // The return value must agree with the rows: true with at least one employee, false with
        // none.
        EXPECT_EQ(
            mgr->GetRelatorioDetalhadoFolhaComp("BDCODEMP = 1", c.col, 202502, c.ordem, c.situacao, "", "", "", ""),
            !c.colaboradores.empty());
        EXPECT_EQ(LinhasDe(*mgr->DataSetDetalhado(), {"BDCODCOL"}), c.colaboradores) << c.col;
    }
    // No payroll is linked to March. The selection just before this one found employees, so the
    // checks below also show that their rows are cleared from the masters and the details alike.
    EXPECT_FALSE(mgr->GetRelatorioDetalhadoFolhaComp("", "", 202503, TTipoComboOrdenacao::coCodigo,
                                                     TSituacaoFuncionario::tcTodosFuncionarios, "", "", "", ""));
    for (TDAOFactory *d :
         {mgr->DataSetDetalhado(), mgr->DataSetPagamentos(), mgr->DataSetProventos(), mgr->DataSetDescontos()})
        EXPECT_TRUE(d->IsEmpty());
    // The condition compares a code with a bare word instead of a number and must be refused with
    // an exception, as malformed conditions are in the other selections.
    EXPECT_THROW(mgr->GetRelatorioDetalhadoFolhaComp("", "", 202502, TTipoComboOrdenacao::coCodigo,
                                                     TSituacaoFuncionario::tcTodosFuncionarios, "", "BDCODSINTRAB = x", "", ""),
                 EDadosInvalidos);
    // Union 1 takes employee 4 only.
    EXPECT_TRUE(mgr->GetRelatorioDetalhadoFolhaComp("", "", 202502, TTipoComboOrdenacao::coCodigo,
                                                    TSituacaoFuncionario::tcTodosFuncionarios, "", "BDCODSINTRAB = 2", "", ""));
    // The union condition narrows the employees without any company or employee condition, leaving
    // employee 4 alone.
    EXPECT_EQ(LinhasDe(*mgr->DataSetDetalhado(), {"BDCODCOL"}), (std::vector<std::string>{"4"}));
}

} // namespace
} // namespace folha::test
