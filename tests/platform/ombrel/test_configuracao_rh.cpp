// What the HR module configures for the calculation, read by the selects the calculation runs: the
// items included for an employee, alimony per dependant and the unions' percentages, each on a
// small fixture of its own.
#include "platform/ombrel/uDepPensaoMGR.h"
#include "platform/ombrel/uQRH_BASE_TSINDTRAB_PERC.h"
#include "platform/ombrel/uVerbasSimColMGR.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace folha {
namespace {

// Runs the period selects of three data managers on rows inserted for the purpose and compares the
// result, in order, with a written list. The common base sends SQL to the test connection, and
// each derived fixture fills its own tables in its constructor, so the rows exist before a test
// body creates its manager. A test then calls a select with condition texts and a period or
// reference month, and the fixture's Linhas walks the result from First to Eof into plain values.
// That walk leaves the cursor at the end, so checks on single columns search for a row first.
class ConfiguracaoRHTest : public test::DatabaseTest {
protected:
    // Each string goes to the server as a statement of its own, so several inserts are passed as a
    // list and not as one joined script.
    void Executa(const std::vector<std::string> &comandos) {
        for (const auto &sql : comandos)
            db.Con().ExecuteImmediate(sql);
    }
};

// --- items included for the employee --------------------------------------------------------------

class VerbasSimColTest : public ConfiguracaoRHTest {
protected:
    // The constructor runs before SetUp, so db must already be usable once the base class is
    // built. Item 12 gets a row below but no register entry here, and SelectCalc is still expected
    // to return it: an unregistered item must not drop out of the result.
    VerbasSimColTest() {
        Executa(
            {"insert into QRH_BASE_TVERBAS (BDCODVER, BDDESCVER, BDCLAVER) values (10, 'Gratificação', '0.001.2.0')",
             "insert into QRH_BASE_TVERBAS (BDCODVER, BDDESCVER, BDCLAVER) values (11, 'Ajuda de custo', "
             "'0.002.0.0.001')",
             "insert into QRH_BASE_TVERBAS (BDCODVER, BDDESCVER, BDCLAVER) values (13, 'Prêmio', '0.003.0.0')",
             "insert into QRH_BASE_TVERBAS (BDCODVER, BDDESCVER, BDCLAVER) values (14, 'Abono de março', "
             "'0.004.0.0')"});
        // company, employee, item, start year/month/day, end year/month/day, formulas
        Insere(1, 1, 10, {2025, 1, 10}, {2025, 1, 20}, "'diastrab'", "'salmes * 0.1'");
        // Day 0 in the start counts as day 1, so the first day comes out as 20240301. The end
        // equals the first day asked, 20250101, and the row is still taken: the end is inclusive.
        Insere(1, 1, 11, {2024, 3, 0}, {2025, 1, 1}, "null", "null");   // ends on the period's first day
        // An end of three zeros means no end, which is why this row is still found for January
        // 2026.
        Insere(1, 1, 12, {2025, 1, 31}, {0, 0, 0}, "null", "null");     // starts on its last day, open end
        Insere(1, 1, 13, {2024, 6, 1}, {2024, 12, 31}, "null", "null"); // ended before the period
        // A start without a year is read as 1900, giving 19000301. The row is returned for January
        // too, so the select does not narrow it to March.
        Insere(1, 1, 14, {0, 3, 0}, {0, 3, 0}, "null", "'100'");        // every March
        // With all parts zero the first day becomes 19000101, the earliest start in these results.
        Insere(1, 2, 10, {0, 0, 0}, {0, 0, 0}, "null", "null");         // always
        Insere(2, 1, 10, {0, 0, 0}, {0, 0, 0}, "null", "null");         // another company
    }
    // A date in parts as the table stores it; a zero part means that part is not set, so this
    // cannot be replaced by a real date type.
    struct Data {
        int ano, mes, dia;
    };
    // ref and val are pasted into the SQL as they are: a formula brings its own single quotes, and
    // a bare null stores no formula.
    void Insere(int emp, int col, int ver, Data ini, Data fim, const std::string &ref, const std::string &val) {
        auto n = [](int v) { return std::to_string(v); };
        Executa({"insert into QRHF_EMP_TVSCOL (BDCODEMP, BDCODCOL, BDCODVER, BDANOINIVSCOL, BDMESINIVSCOL, "
                 "BDDIAINIVSCOL, BDANOFIMVSCOL, BDMESFIMVSCOL, BDDIAFIMVSCOL, BDFORMULAREFCOL, BDFORMULAVALCOL) "
                 "values (" +
                 n(emp) + ", " + n(col) + ", " + n(ver) + ", " + n(ini.ano) + ", " + n(ini.mes) + ", " + n(ini.dia) +
                 ", " + n(fim.ano) + ", " + n(fim.mes) + ", " + n(fim.dia) + ", " + ref + ", " + val + ")"});
    }
    //! (company, employee, item, first day) of every row, in order.
    static std::vector<std::tuple<int, int, int, int>> Linhas(TVerbasSimColMGR &m) {
        std::vector<std::tuple<int, int, int, int>> linhas;
        // BDDATAINI is not among the inserted columns; the select derives it from the year, month
        // and day as one YYYYMMDD integer.
        for (m.First(); !m.Eof(); m.Next())
            linhas.emplace_back(m.GetCODEMP(), m.GetCODCOL(), m.GetCODVER(), m.FN("BDDATAINI").AsInteger());
        return linhas;
    }
};

// A row is valid when its span touches the period at all, both limits included, and the conditions
// are SQL texts where an empty one does not filter.
TEST_F(VerbasSimColTest, SelectCalcTakesTheRowsValidInThePeriodByEmployeeAndFirstDay) {
    std::unique_ptr<TVerbasSimColMGR> m(TVerbasSimColMGR::CreateMgr(nullptr));
    m->SelectCalc("BDCODEMP = 1", "", 20250101, 20250131);
    using L = std::tuple<int, int, int, int>;
    // The order is company, employee, first day, so item 14 with its 1900 start precedes item 11.
    // Item 13 ended on 20241231, one day too early, and company 2 is cut by the condition.
    EXPECT_EQ(Linhas(*m), (std::vector<L>{{1, 1, 14, 19000301},
                                          {1, 1, 11, 20240301},
                                          {1, 1, 10, 20250110},
                                          {1, 1, 12, 20250131},
                                          {1, 2, 10, 19000101}}));

    // The columns every level shares: validity as YYYYMMDD and parts, formulas under level-free names.
    ASSERT_TRUE(m->SearchNearest("BDCODEMP;BDCODCOL;BDDATAINI", {Variant(1), Variant(1), Variant(20250101)}));
    // No row of employee 1 starts on 20250101. Its first days are 19000301, 20240301, 20250110 and
    // 20250131, so the nearest search stops at the next one up, 20250110, which belongs to item
    // 10.
    EXPECT_EQ(m->GetCODVER(), 10);
    EXPECT_EQ(m->FN("BDDATAFIM").AsInteger(), 20250120);
    EXPECT_EQ(m->FN("BDDIAINI").AsInteger(), 10);
    EXPECT_EQ(m->FN("BDFORMULAREF").AsString(), "diastrab");
    EXPECT_EQ(m->FN("BDFORMULAVAL").AsString(), "salmes * 0.1");
    // Insere does not fill an auxiliary formula, and the column has to stay null instead of
    // turning into an empty text.
    EXPECT_TRUE(m->FN("BDFORMULAREFAUX").IsNull());
    ASSERT_TRUE(m->SearchKey("BDCODEMP;BDCODCOL;BDDATAINI", {Variant(1), Variant(1), Variant(20240301)}));
    EXPECT_EQ(m->FN("BDDATAFIM").AsInteger(), 20250101);

    m->SelectCalc2("bdcodemp = 1", "bdcodcol = 2", 20250101, 20251231);
    EXPECT_EQ(Linhas(*m), (std::vector<L>{{1, 2, 10, 19000101}}));
    // By January 2026 item 10 of employee 1 (ended 20250120) and item 11 (ended 20250101) are
    // over, while the rows without an end remain.
    m->SelectCalc("", "", 20260101, 20260131); // every company: open rows and the March row
    EXPECT_EQ(Linhas(*m),
              (std::vector<L>{{1, 1, 14, 19000301}, {1, 1, 12, 20250131}, {1, 2, 10, 19000101}, {2, 1, 10, 19000101}}));
}

TEST_F(VerbasSimColTest, SelectCalcPropRescGivesOneEmployeesRowsWithTheirClassification) {
    std::unique_ptr<TVerbasSimColMGR> m(TVerbasSimColMGR::CreateMgr(nullptr));
    m->SelectCalcPropResc(1, 1, 20240101, 20241231);
    std::vector<std::pair<int, std::string>> linhas;
    for (m->First(); !m->Eof(); m->Next())
        linhas.emplace_back(m->GetCODVER(), m->FN("BDCLAVER").AsString());
    // Sorted by first day: 19000301, 20240301, 20240601. Items 10 and 12 start in 2025, after the
    // last day asked, and item 13 is back because it ran from June to December 2024. The
    // classification is read from the item register.
    EXPECT_EQ(linhas,
              (std::vector<std::pair<int, std::string>>{{14, "0.004.0.0"}, {11, "0.002.0.0.001"}, {13, "0.003.0.0"}}));
}

// --- alimony per dependant ------------------------------------------------------------------------

//! (company, item, calculation type, dependant, beneficiary, total of the item's percentages) of a row.
struct Linha {
    // Company, item, calculation type and dependant identify a row within the one employee used
    // per company; the type is part of it because item 500 occurs under several types.
    int emp, ver, ctp, dpn;
    std::string nome;
    Currency total;
    // Comparison runs member by member, so a wrong total or name fails the test even when the
    // codes agree.
    bool operator==(const Linha &) const = default;
};

// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the namespace
// of Linha; without it a failure would show raw bytes.
void PrintTo(const Linha &l, std::ostream *os) {
    *os << "{" << l.emp << ", " << l.ver << ", " << l.ctp << ", " << l.dpn << ", " << l.nome << ", "
        << l.total.ToString(2) << "}";
}

class DepPensaoTest : public ConfiguracaoRHTest {
protected:
    DepPensaoTest() {
        // Names exist for codes 1 and 2 of employee 1 in company 1. Dependant 3 and the row of
        // company 2 find no beneficiary, and the select must return them with an empty name.
        Executa({"insert into QRH_EMP_TCOLCON_BENEF (BDCODEMP, BDCODCOL, BDCODBENEF, BDNOMBENEF) values (1, 1, 1, "
                 "'Ana Souza')",
                 "insert into QRH_EMP_TCOLCON_BENEF (BDCODEMP, BDCODCOL, BDCODBENEF, BDNOMBENEF) values (1, 1, 2, "
                 "'Bruno Souza')"});
        // company, employee, dependant, item, calculation type, percentage, months paid
        Insere(1, 1, 1, 500, 1, "20", "null", "null");
        // Together with the 20 above this makes the total of 30 that both rows of item 500, type
        // 1, report.
        Insere(1, 1, 2, 500, 1, "10", "null", "null");
        // The total is kept per calculation type: this 30 stands alone and does not join the 20 +
        // 10 of type 1, which would give 60.
        Insere(1, 1, 1, 500, 9, "30", "null", "null");    // termination
        Insere(1, 1, 1, 501, 4, "15", "null", "null");    // 13th salary
        Insere(1, 1, 2, 500, 0, "5", "202401", "202412"); // every type, paid in 2024 only
        Insere(1, 1, 3, 502, 0, "8", "202501", "null");   // a dependant without a beneficiary register
        Insere(2, 5, 1, 500, 1, "50", "null", "null");    // another company
        // Just one row gets a value formula and the deduct flag, so the getters can be told apart
        // from rows where these columns were left unset.
        Executa({"update QRH_EMP_TDEP_PENSAO set BDFORMVALDEPP = 'CORRECAOALIQ(salmes)', BDDEDVALDEPP = 'TRUE' "
                 "where BDCODEMP = 1 and BDCODDPN = 1 and BDCODVER = 500 and BDCODCTP = 1"});
    }
    // The percentage and the two YYYYMM limits are pasted without quotes; null leaves that side of
    // the payment span open.
    void Insere(int emp, int col, int dpn, int ver, int ctp, const std::string &perc, const std::string &ini,
                const std::string &fim) {
        auto n = [](int v) { return std::to_string(v); };
        Executa({"insert into QRH_EMP_TDEP_PENSAO (BDCODEMP, BDCODCOL, BDCODDPN, BDCODVER, BDCODCTP, BDPERCDEPP, "
                 "BDREFINIDEPP, BDREFFIMDEPP) values (" +
                 n(emp) + ", " + n(col) + ", " + n(dpn) + ", " + n(ver) + ", " + n(ctp) + ", " + perc + ", " + ini +
                 ", " + fim + ")"});
    }
    static std::vector<Linha> Linhas(TDepPensaoMGR &m) {
        std::vector<Linha> linhas;
        for (m.First(); !m.Eof(); m.Next())
            linhas.push_back(
                {m.GetCODEMP(), m.GetCODVER(), m.GetCODCTP(), m.GetCODDPN(), m.GetNOMBENEF(), m.GetPERCDEPPTOT()});
        return linhas;
    }
};

TEST_F(DepPensaoTest, SelectCalcTakesTheRowsOfTheMonthAndOfTheCalculationTypes) {
    std::unique_ptr<TDepPensaoMGR> m(TDepPensaoMGR::CreateMgr(nullptr));
    // The parse result is dereferenced without a test, so the argument must be a well-formed
    // number.
    const auto C = [](const char *t) { return *Currency::Parse(t); };
    using Ls = std::vector<Linha>;

    // The normal payroll's set: its type and the termination, and the rows of every type.
    m->Select_Calc("BDCODEMP = 1", "bdcodcol = 1",
                   TTiposCalculoRH{TTipoCalculoRH::tcalcFolhaNormal, TTipoCalculoRH::tcalcRescisao}, 202501);
    // Rows come by item, type and dependant. The type 0 row of item 500 is out because its last
    // month, 202412, lies before 202501, and item 501 is out because type 4 was not asked for.
    EXPECT_EQ(Linhas(*m), (Ls{{1, 500, 1, 1, "Ana Souza", C("30")},
                              {1, 500, 1, 2, "Bruno Souza", C("30")},
                              {1, 500, 9, 1, "Ana Souza", C("30")},
                              {1, 502, 0, 3, "", C("8")}}));
    // The key names no type or dependant, so the search stops at the first row of item 500: type
    // 1, dependant 1. Its own percentage is 20, although its total is 30.
    ASSERT_TRUE(m->SearchKey("BDCODEMP;BDCODCOL;BDCODVER", {Variant(1), Variant(1), Variant(500)}));
    EXPECT_EQ(m->GetFORMVALDEPP(), "CORRECAOALIQ(salmes)");
    EXPECT_TRUE(m->GetDEDVALDEPP_Bool());
    EXPECT_FALSE(m->GetDEDREFDEPP_Bool());
    EXPECT_EQ(m->GetPERCDEPP(), C("20"));

    m->Select_Calc("BDCODEMP = 1", "", TTiposCalculoRH{TTipoCalculoRH::tcalc13Salario}, 202501);
    EXPECT_EQ(Linhas(*m), (Ls{{1, 501, 4, 1, "Ana Souza", C("15")}, {1, 502, 0, 3, "", C("8")}}));

    // The base's set (every type) in a month of 2024: the row paid in 2024 counts in its item's total.
    m->Select_Calc("", "", TTiposCalculoRH{TTipoCalculoRH::tcalcTodos}, 202406);
    // Item 502 starts in 202501 and is not there yet. The type 0 row totals 5 by itself, apart
    // from the 30 of type 1.
    EXPECT_EQ(Linhas(*m), (Ls{{1, 500, 0, 2, "Bruno Souza", C("5")},
                              {1, 500, 1, 1, "Ana Souza", C("30")},
                              {1, 500, 1, 2, "Bruno Souza", C("30")},
                              {1, 500, 9, 1, "Ana Souza", C("30")},
                              {1, 501, 4, 1, "Ana Souza", C("15")},
                              {2, 500, 1, 1, "", C("50")}}));
}

// --- union percentages ----------------------------------------------------------------------------

class SindTrabPercTest : public ConfiguracaoRHTest {
protected:
    // The inserts name no columns, so the values depend on the table's column order: union, code,
    // first reference month, short name, percentage.
    SindTrabPercTest() {
        Executa({"insert into QRH_BASE_TSINDTRAB_PERC values (1, 1, 202301, 'ASSIST', 1.5)",
                 "insert into QRH_BASE_TSINDTRAB_PERC values (1, 1, 202405, 'ASSIST', 2)",
                 "insert into QRH_BASE_TSINDTRAB_PERC values (1, 2, 202501, 'CONF', 1)",
                 "insert into QRH_BASE_TSINDTRAB_PERC values (1, 3, 202502, 'NOVA', 3)",
                 "insert into QRH_BASE_TSINDTRAB_PERC values (2, 1, 202001, 'ASSIST', 0.5)"});
    }
    //! (union, code, short name, value) of every row, in order.
    static std::vector<std::tuple<int, int, std::string, std::string>> Linhas(TQRH_BASE_TSINDTRAB_PERCMGR &m) {
        std::vector<std::tuple<int, int, std::string, std::string>> linhas;
        for (m.First(); !m.Eof(); m.Next())
            linhas.emplace_back(m.GetCODSINTRAB(), m.GetCODSIN_P(), m.GetAPESIN_P(), m.GetVALSIN_P().ToString(2));
        return linhas;
    }
};

// For each union and code the row with the latest start not after the reference wins, and older
// rows of the same code are left out.
TEST_F(SindTrabPercTest, SelectCalculoTakesEachPercentageInForceInTheReference) {
    std::unique_ptr<TQRH_BASE_TSINDTRAB_PERCMGR> m(TQRH_BASE_TSINDTRAB_PERCMGR::CreateMgr(nullptr));
    using L = std::tuple<int, int, std::string, std::string>;
    m->Select_Calculo("", 202501);
    // Code 1 of union 1 has starts 202301 and 202405, so the later one gives 2.00. CONF starts in
    // the very month asked and counts; NOVA starts one month later and does not.
    EXPECT_EQ(Linhas(*m), (std::vector<L>{{1, 1, "ASSIST", "2.00"}, {1, 2, "CONF", "1.00"}, {2, 1, "ASSIST", "0.50"}}));
    m->Select_Calculo("", 202404);
    // One month before the 202405 row takes effect the older 1.5 still applies.
    EXPECT_EQ(Linhas(*m), (std::vector<L>{{1, 1, "ASSIST", "1.50"}, {2, 1, "ASSIST", "0.50"}}));
    m->Select_Calculo("bdcodsintrab = 2", 202501);
    EXPECT_EQ(Linhas(*m), (std::vector<L>{{2, 1, "ASSIST", "0.50"}}));

    // A union's rows are found together from a search on the union.
    m->Select_Calculo("", 202502);
    // The search stops on the first row of the union, and the loop counts on the result being
    // ordered by union so that its rows are adjacent.
    ASSERT_TRUE(m->SearchKey("BDCODSINTRAB", {Variant(1)}));
    int linhas_do_sindicato = 0;
    for (; !m->Eof() && m->GetCODSINTRAB() == 1; m->Next())
        ++linhas_do_sindicato;
    // ASSIST, CONF and NOVA, which starts in 202502; the replaced 1.5 row of ASSIST would make it
    // four.
    EXPECT_EQ(linhas_do_sindicato, 3);
}

} // namespace
} // namespace folha
