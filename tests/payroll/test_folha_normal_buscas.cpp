// Searches, flags and FGTS corrections of the stored normal payrolls over a real database.
#include "FolhaNormalTeste.h"
#include "payroll/normal/uFolhaNormalDBMGR.h"
#include "platform/Exceptions.h"
#include "platform/jovconn/uUtilGlobal.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace folha::test {
namespace {

// CondicaoCodigos takes a condition, the one column it may speak of and the alias to put before
// it. The accepted cases show the rewriting: "bdcodcol in (1,2, 3)" with alias X becomes
// "X.BDCODCOL in (1,2,3)", so the name takes the column's spelling and the list loses its blanks.
TEST(CondicaoCodigos, RewritesCodeConditionsAndRefusesAnythingElse) {
    // A qualifier already in the text is dropped, so "COLCON.BDCODCOL" with an empty alias comes
    // back as the bare column. Blank text gives an empty condition, not an error. The only
    // arithmetic accepted here is "+ 0" after the column.
    const struct {
        const char *texto, *coluna, *alias, *esperado;
    } validas[] = {
        {"", "BDCODEMP", "FN", ""},
        {"   ", "BDCODEMP", "FN", ""},
        {"BDCODEMP = 1", "BDCODEMP", "FN", "FN.BDCODEMP = 1"},
        {"bdcodcol in (1,2, 3)", "BDCODCOL", "X", "X.BDCODCOL in (1,2,3)"},
        {"(BDCODCOL between 1 and 5 or BDCODCOL in (7, 9))", "BDCODCOL", "FOLN",
         "(FOLN.BDCODCOL between 1 and 5 or FOLN.BDCODCOL in (7,9))"},
        {"COLCON.BDCODCOL <> 4 and not BDCODCOL is null", "BDCODCOL", "", "BDCODCOL <> 4 and not BDCODCOL is null"},
        {"BDCODEMP >= -1", "BDCODEMP", "F", "F.BDCODEMP >= -1"},
        {"(BDCODCOL between 1 and 9 and BDCODCOL + 0 in (1,4, 9))", "BDCODCOL", "C",
         "(C.BDCODCOL between 1 and 9 and C.BDCODCOL + 0 in (1,4,9))"},
    };
    for (const auto &c : validas)
        EXPECT_EQ(TFolhaNormalMGR::CondicaoCodigos(c.texto, c.coluna, c.alias), c.esperado) << c.texto;
    // The texts differ from an accepted condition in one way or another: a second statement, a
    // quoted value, a comparison without the column, another column, a subquery, a comment, a
    // parenthesis too many or too few, an operator outside the grammar, or arithmetic other than
    // column "+ 0". Even "= 1 + 0" is refused, because the sum stands on the value's side.
    for (const char *texto :
         {"BDCODEMP = 1; delete from QRHF_EMP_TFOLHANORMAL", "BDCODEMP = '1'", "BDCODEMP = 1 or 1 = 1", "BDCODCOL = 1",
          "BDCODEMP in (select BDCODEMP from TEMPRESAS)", "BDCODEMP = 1 -- x", "BDCODEMP = 1)", "(BDCODEMP = 1",
          "BDCODEMP like 1", "BDCODEMP + 1 = 2", "BDCODEMP + BDCODEMP = 2", "BDCODEMP = 1 + 0"})
        EXPECT_THROW(TFolhaNormalMGR::CondicaoCodigos(texto, "BDCODEMP", "FN"), EDadosInvalidos) << texto;
    // Deep nesting is refused with the message, not by exhausting the stack.
    const auto aninhada = [](const std::string &abre, const std::string &fecha, int n) {
        // Puts n openings before the condition and n closings after it: "(" and ")" with n = 2
        // give "((BDCODEMP = 1))".
        std::string t;
        for (int i = 0; i < n; ++i)
            t += abre;
        t += "BDCODEMP = 1";
        // "not " has nothing to close, so an empty fecha skips this loop instead of appending
        // nothing 60,000 times.
        for (int i = 0; !fecha.empty() && i < n; ++i)
            t += fecha;
        return t;
    };
    // 150 levels are still accepted and the parentheses are kept: 150 opening and 150 closing make
    // 300 characters, and "F.BDCODEMP = 1" adds 14.
    EXPECT_EQ(TFolhaNormalMGR::CondicaoCodigos(aninhada("(", ")", 150), "BDCODEMP", "F").size(), 300u + 14u);
    for (const std::string &texto : {aninhada("(", ")", 20000), aninhada("not ", "", 60000)})
        EXPECT_THROW(
            {
                try {
                    TFolhaNormalMGR::CondicaoCodigos(texto, "BDCODEMP", "FN");
                } catch (const EDadosInvalidos &e) {
                    // The message is checked in here because EXPECT_THROW sees only the type. The
                    // rethrow hands the exception on to it; without it the outer check would
                    // report that nothing was thrown.
                    EXPECT_NE(std::string(e.what()).find("aninhada demais"), std::string::npos);
                    throw;
                }
            },
            EDadosInvalidos);
}

//! Stored rows of company 1 in January 2025: normal payrolls of employees 1 and 2 (items 1, 6 and 7,
//! employee 2's item 7 with a frozen value), a per-taker payroll of employee 4 in two shares, a
//! per-taker complementary payroll of employee 3 only, and December's bases of employees 1 and 2.
class BuscasTest : public DemoDatabaseTest {
protected:
    // The tests compare whole result lists, so the demo's own rows of these three tables go first.
    // Employee 4's two shares add up to a reference of 18 + 12 = 30 and a value of 1,788 + 1,192 =
    // 2,980, the totals expected further down. Columns left out of an insert matter too: item 6
    // has no reference and is expected to read as 0.
    BuscasTest() {
        for (const char *t : {"QRHF_EMP_TFOLHANORMAL", "QRHF_EMP_TVERBAFN", "TOL_QRHF_EMP_TFGTS_FN"})
            Exec(std::string("delete from ") + t);
        for (const char *sql : {
                 "insert into QRHF_EMP_TFOLHANORMAL (BDCODEMP, BDCODCOL, BDREFFN, BDFGTSFN, BDFGTS13FN, BDFGTSFEFN) "
                 "values (1, 1, 202501, 308, 12, 40)",
                 "insert into QRHF_EMP_TFOLHANORMAL (BDCODEMP, BDCODCOL, BDREFFN, BDFGTSFN) values (1, 2, 202501, 370)",
                 "insert into QRHF_EMP_TFOLHANORMAL (BDCODEMP, BDCODCOL, BDREFFN, BDBINSSFN) values (1, 1, 202412, "
                 "3850)",
                 "insert into QRHF_EMP_TFOLHANORMAL (BDCODEMP, BDCODCOL, BDREFFN, BDBINSSFN) values (1, 2, 202412, "
                 "4620)",
                 "insert into QRHF_EMP_TFOLHACOMP (BDCODEMP, BDCODCOL, BDREFFN, BDREFFC, BDBINSSFC) "
                 "values (1, 2, 202412, 20250110, 230)",
                 "insert into QRHF_EMP_TVERBAFN (BDCODEMP, BDCODCOL, BDREFFN, BDCODVER, BDREFVFN, BDVALVFN) "
                 "values (1, 1, 202501, 1, 30, 3850)",
                 "insert into QRHF_EMP_TVERBAFN (BDCODEMP, BDCODCOL, BDREFFN, BDCODVER, BDVALVFN) "
                 "values (1, 1, 202501, 6, 500)",
                 "insert into QRHF_EMP_TVERBAFN (BDCODEMP, BDCODCOL, BDREFFN, BDCODVER, BDVALVFN, BDIGNVALVFN) "
                 "values (1, 2, 202501, 7, 150, 'TRUE')",
                 "insert into QRHF_EMP_TFOLHATOMADOR (BDCODEMP, BDCODCOL, BDREFTOMADOR, BDORDEM) values (1, 4, 202501, "
                 "1)",
                 "insert into QRHF_EMP_TFOLHATOMADOR (BDCODEMP, BDCODCOL, BDREFTOMADOR, BDORDEM) values (1, 4, 202501, "
                 "2)",
                 "insert into QRHF_EMP_TVERBATOMADOR (BDCODEMP, BDCODCOL, BDREFTOMADOR, BDORDEM, BDCODVER, BDREFVFT, "
                 "BDVALVFT) values (1, 4, 202501, 1, 1, 18, 1788)",
                 "insert into QRHF_EMP_TVERBATOMADOR (BDCODEMP, BDCODCOL, BDREFTOMADOR, BDORDEM, BDCODVER, BDREFVFT, "
                 "BDVALVFT, BDIGNREFAVFT) values (1, 4, 202501, 2, 1, 12, 1192, 'true')",
                 "update QRHF_EMP_TVERBATOMADOR set BDIGNREFAVFT = 'true' where BDCODCOL = 4",
                 "insert into QRHF_EMP_TFOLTOMCOMP (BDCODEMP, BDCODCOL, BDREFTOMADOR, BDREFFC, BDORDEM) "
                 "values (1, 3, 202501, 20250220, 1)",
             })
            Exec(sql);
    }
    // GoogleTest builds a new fixture for each test, so a test starts with a manager that has no
    // rows loaded. That matters because loaded rows change how SearchCalculo answers.
    std::unique_ptr<TFolhaNormalMGR> mgr{TFolhaNormalMGR::CreateMgr(nullptr)};
};

// The searches differ in the kinds of payroll they count. SearchCalculo and SearchProcessoCalculo
// find the normal payroll only, TemFolhaNoMes also the per-taker one, and SearchCalculoTodos the
// per-taker complementary one as well. Employee 3 in 202501 is therefore found by
// SearchCalculoTodos alone.
TEST_F(BuscasTest, ExistenceOfStoredPayrolls) {
    const struct {
        int col, ref;
        bool normal, todos, noMes, processo, congelada;
    } casos[] = {
        {1, 202501, true, true, true, true, false},    // normal payroll
        {2, 202501, true, true, true, true, true},     // with a frozen value
        {4, 202501, false, true, true, false, true},   // per-taker payroll only, a frozen share
        {3, 202501, false, true, false, false, false}, // per-taker complementary payroll only
        {2, 202412, true, true, true, true, false},    // December
        {1, 202502, false, false, false, false, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::to_string(c.col) + "/" + std::to_string(c.ref));
        EXPECT_EQ(mgr->SearchCalculo(1, c.col, c.ref), c.normal);
        EXPECT_EQ(mgr->SearchCalculoTodos(1, c.col, c.ref), c.todos);
        EXPECT_EQ(mgr->TemFolhaNoMes(1, c.col, c.ref), c.noMes);
        EXPECT_EQ(mgr->SearchProcessoCalculo(1, c.col, c.ref), c.processo);
        // Even after a successful search the manager holds no rows, which is what lets the next
        // case reach the database and not be answered from the previous one.
        EXPECT_TRUE(mgr->IsEmpty());
        // One ignored column on one item is enough, and it need not be the value: employee 2 has
        // BDIGNVALVFN as 'TRUE', employee 4 has BDIGNREFAVFT as 'true'. Both spellings count.
        EXPECT_EQ(mgr->TemVerbaCongelada(1, c.col, c.ref), c.congelada);
    }
    // Without a month, any stored month answers.
    EXPECT_TRUE(mgr->SearchProcessoCalculo(1, 1, 0));
    // Item 6 is employee 1's; item 7 is stored in the same month but for employee 2, so the search
    // must go by the employee too.
    EXPECT_TRUE(TFolhaNormalMGR::SearchVerbaCalculo(nullptr, 1, 1, 202501, 6));
    EXPECT_FALSE(TFolhaNormalMGR::SearchVerbaCalculo(nullptr, 1, 1, 202501, 7));
}

TEST_F(BuscasTest, SearchOnLoadedRowsAnswersFromThem) {
    // A month of 0 sets no month filter, so December comes along with January. Employee 4 meets
    // the condition but has only a per-taker payroll, which this selection does not bring.
    mgr->Select_Calc("BDCODEMP = 1", "BDCODCOL in (1, 4)", 0);
    mgr->SetIndexFieldNames("BDCODCOL;BDREFFN");
    EXPECT_EQ(LinhasDe(*mgr, {"BDCODCOL", "BDREFFN"}), (std::vector<std::string>{"1|202412", "1|202501"}));
    // Employee 2 is stored, but not among the loaded rows.
    EXPECT_FALSE(mgr->SearchCalculo(1, 2, 202501));
    EXPECT_TRUE(mgr->SearchCalculo(1, 1, 202501));
    // A search that succeeds on loaded rows also moves to the row found. December sorts first, so
    // reading 202501 here shows that the position changed.
    EXPECT_EQ(mgr->FN("BDREFFN").AsInteger(), 202501);
    // A search of its own makes later searches ask the database again.
    std::unique_ptr<TFolhaNormalMGR> outro(TFolhaNormalMGR::CreateMgr(nullptr));
    // This manager starts without rows. Were employee 2's row kept after the first search,
    // employee 1 would be looked up in it and wrongly reported as missing.
    EXPECT_TRUE(outro->SearchCalculo(1, 2, 202501));
    EXPECT_TRUE(outro->SearchCalculo(1, 1, 202501));
    EXPECT_FALSE(outro->SearchCalculo(1, 3, 202501));
}

// Normal and per-taker items come out of one selection under the same column names. Employee 4's
// item 1 is stored in two shares and must appear once, as 30 and 2,980.
TEST_F(BuscasTest, ItemsOfTheMonthSummedOverTakerShares) {
    const struct {
        const char *emp, *col;
        std::vector<std::string> linhas;
    } casos[] = {
        {"", "", {"1|1|1|30|3850", "1|1|6|0|500", "1|2|7|0|150", "1|4|1|30|2980"}},
        {"BDCODEMP = 1", "BDCODCOL between 2 and 4", {"1|2|7|0|150", "1|4|1|30|2980"}},
        // An employee condition without the company's applies no condition.
        {"", "BDCODCOL = 4", {"1|1|1|30|3850", "1|1|6|0|500", "1|2|7|0|150", "1|4|1|30|2980"}},
        {"BDCODEMP = 2", "", {}},
    };
    for (const auto &c : casos) {
        mgr->Select_CalculoGeralVerbas(c.emp, c.col, 202501);
        // The selection's own order is not relied on: the index fixes it before the rows are
        // compared as a list.
        mgr->SetIndexFieldNames("BDCODEMP;BDCODCOL;BDCODVER");
        EXPECT_EQ(LinhasDe(*mgr, {"BDCODEMP", "BDCODCOL", "BDCODVER", "BDREFVFN", "BDVALVFN"}), c.linhas)
            << c.emp << "/" << c.col;
    }
}

// The month passed is the current one, and the bases read are those of the month before: 202501
// leads to 202412, across the turn of the year, not to 202500.
TEST_F(BuscasTest, PreviousMonthsINSSBases) {
    // The second column is the base of December's complementary payroll. Employee 1 has none and
    // must still be listed, with that column empty; employee 2 has 230 beside the normal 4,620.
    const struct {
        const char *emp, *col;
        std::vector<std::string> linhas;
    } casos[] = {
        {"BDCODEMP = 1", "BDCODCOL between 1 and 2", {"3850||Ana Paula Ferreira", "4620|230|Carlos Eduardo Souza"}},
        {"BDCODEMP = 1", "BDCODCOL = 2", {"4620|230|Carlos Eduardo Souza"}},
        {"", "", {"3850||Ana Paula Ferreira", "4620|230|Carlos Eduardo Souza"}},
    };
    for (const auto &c : casos) {
        mgr->BuscaVerbasFnFcMesAnterior(c.emp, c.col, 202501);
        mgr->SetIndexFieldNames("BDBINSSFN");
        EXPECT_EQ(LinhasDe(*mgr, {"BDBINSSFN", "BDBINSSFC", "BDNOMCOL"}), c.linhas) << c.col;
    }
    // Conditions given to this search are held to the rules of CondicaoCodigos, so a comparison
    // that does not name the column is refused here too.
    EXPECT_THROW(mgr->BuscaVerbasFnFcMesAnterior("BDCODEMP = 1 or 1 = 1", "", 202501), EDadosInvalidos);
}

// The link is followed backwards, from the destination contract to its origin, and only when the
// origin left in the month being read. The row then carries the destination's codes with the
// origin's bases and name.
TEST_F(BuscasTest, TheMonthAfterATransferReadsTheBasesOfTheContractItCameFrom) {
    // Employee 2 of company 1 left on 20/12/2024 by a transfer to contract 7 of company 2; employee 1's
    // transfer to contract 8 of company 2 happened in November.
    for (const char *sql : {
             "insert into QRH_EMP_TRESCISAO (BDCODEMP, BDCODCOL, BDDATARESCISAO, BDREFRESCISAO) values (1, 2, "
             "'2024-12-20', 202412)",
             "insert into QRH_EMP_TTRANSCOL (BDCODTRANS, BDCODEMPORIG, BDCODCOLORIG, BDCODEMPDEST, BDCODCOLDEST, "
             "BDDATATRF) values (1, 1, 2, 2, 7, '2024-12-21')",
             "insert into QRH_EMP_TRESCISAO (BDCODEMP, BDCODCOL, BDDATARESCISAO, BDREFRESCISAO) values (1, 1, "
             "'2024-11-30', 202411)",
             "insert into QRH_EMP_TTRANSCOL (BDCODTRANS, BDCODEMPORIG, BDCODCOLORIG, BDCODEMPDEST, BDCODCOLDEST, "
             "BDDATATRF) values (2, 1, 1, 2, 8, '2024-12-01')",
         })
        Exec(sql);
    // Contract 7 gets employee 2's 4,620 and 230, since that termination belongs to 202412.
    // Contract 8 gets nothing although employee 1 has a December base of 3,850, because that
    // termination belongs to 202411. The origin, asked for directly, still answers with its own
    // row.
    const struct {
        const char *emp, *col;
        std::vector<std::string> linhas;
    } casos[] = {
        {"BDCODEMP = 2", "BDCODCOL = 7", {"2|7|4620|230|Carlos Eduardo Souza"}},
        {"BDCODEMP = 2", "BDCODCOL = 8", {}},
        {"BDCODEMP = 3", "", {}},
        {"BDCODEMP = 1", "BDCODCOL = 2", {"1|2|4620|230|Carlos Eduardo Souza"}},
    };
    for (const auto &c : casos) {
        mgr->BuscaVerbasFnFcMesAnterior(c.emp, c.col, 202501);
        EXPECT_EQ(LinhasDe(*mgr, {"BDCODEMP", "BDCODCOL", "BDBINSSFN", "BDBINSSFC", "BDNOMCOL"}), c.linhas)
            << c.emp << "/" << c.col;
    }
    // A destination with a payroll of its own in the previous month keeps its own.
    Exec("insert into QRHF_EMP_TFOLHANORMAL (BDCODEMP, BDCODCOL, BDREFFN, BDBINSSFN) values (2, 7, 202412, 1000)");
    mgr->BuscaVerbasFnFcMesAnterior("BDCODEMP = 2", "BDCODCOL = 7", 202501);
    // One row is expected, with 1,000: the inherited 4,620 is neither added to it nor listed
    // beside it.
    EXPECT_EQ(LinhasDe(*mgr, {"BDCODCOL", "BDBINSSFN"}), std::vector<std::string>{"7|1000"});
}

TEST_F(BuscasTest, AutomaticPayrollFlagSetAndCleared) {
    // Reads the stored flags directly, ordered by month and then employee, so that a change to a
    // neighbouring row would show. In this order index 2 is employee 1 in 202501.
    const auto flags = [&] {
        return LinhasDe("select BDCODCOL, BDREFFN, BDFOLHAAUTOMATICA from QRHF_EMP_TFOLHANORMAL "
                        "order by BDREFFN, BDCODCOL");
    };
    EXPECT_FALSE(mgr->IsFolhaAutomaticaNoMes(1, 1, 202501));
    mgr->SetFolhaAutomaticaNoMes(1, 1, 202501, true);
    EXPECT_TRUE(mgr->IsFolhaAutomaticaNoMes(1, 1, 202501));
    EXPECT_FALSE(mgr->IsFolhaAutomaticaNoMes(1, 2, 202501));
    EXPECT_FALSE(mgr->IsFolhaAutomaticaNoMes(1, 1, 202412));
    // Only one of the four rows may change: the same employee's December and the other employee's
    // January stay FALSE.
    EXPECT_EQ(flags(),
              (std::vector<std::string>{"1|202412|FALSE", "2|202412|FALSE", "1|202501|TRUE", "2|202501|FALSE"}));
    mgr->SetFolhaAutomaticaNoMes(1, 1, 202501, false);
    EXPECT_FALSE(mgr->IsFolhaAutomaticaNoMes(1, 1, 202501));
    EXPECT_EQ(flags()[2], "1|202501|FALSE");
    // A per-taker payroll flagged by the service counts as well.
    Exec("update QRHF_EMP_TFOLHATOMADOR set BDFOLHAAUTOMATICA = 'TRUE' where BDCODCOL = 4 and BDORDEM = 2");
    // Share 1 is left unflagged, so a single flagged share is enough for the month.
    EXPECT_TRUE(mgr->IsFolhaAutomaticaNoMes(1, 4, 202501));
}

//! FGTS postings of January: keys 801 to 804 linked to employee 1's formulas, 805 to employee 2's.
class CorrecaoFGTSTest : public BuscasTest {
protected:
    CorrecaoFGTSTest() { Insere(); }
    //! The postings, their cost-centre rows and links, and January's FGTS as the fixture stored them.
    void Insere() {
        // The formula name is what ties a posting to one of the three FGTS amounts of the header.
        // Employee 2 has a posting for the month's FGTS only, which is what the case without a
        // 13th salary posting depends on.
        const struct {
            int chave, col;
            const char *formula, *debito, *credito;
            int valor;
        } lancamentos[] = {{801, 1, "FGTSFNGRRF", "3.1.10", "2.1.20", 308},
                           {802, 1, "FGTS13RESCGRRF", "3.1.11", "2.1.20", 12},
                           {803, 1, "FGTSFESEFIP", "3.1.12", "2.1.20", 40},
                           {805, 2, "FGTSFNSEFIP", "3.1.10", "2.1.20", 370}};
        // Insere runs again after each correction case, so it first removes its own keys;
        // otherwise the postings that survived the case would be inserted twice.
        for (const char *t : {"QSUC_EMPRESAS_TLAN", "QSUC_EMPRESAS_TLCC", "TOL_QRHF_EMP_TFGTS_FN"})
            Exec(std::string("delete from ") + t + " where BDCHAVE between 801 and 805");
        // The corrections change the headers as well, so these go back to the starting amounts:
        // 308, 12 and 40 for employee 1, and 370, 0 and 0 for employee 2.
        Exec("update QRHF_EMP_TFOLHANORMAL set BDFGTSFN = 308, BDFGTS13FN = 12, BDFGTSFEFN = 40 where BDCODCOL = 1 "
             "and BDREFFN = 202501");
        Exec("update QRHF_EMP_TFOLHANORMAL set BDFGTSFN = 370, BDFGTS13FN = 0, BDFGTSFEFN = 0 where BDCODCOL = 2 "
             "and BDREFFN = 202501");
        // A posting takes three rows under one key: the entry itself, its share in cost centre 7
        // and the link to the employee, month and formula. The entry has a cost centre on the
        // debit side only, so the credit one reads back empty.
        for (const auto &l : lancamentos) {
            const std::string chave = std::to_string(l.chave), valor = std::to_string(l.valor);
            Exec("insert into QSUC_EMPRESAS_TLAN (BDCHAVE, BDCODEMP, BDCONTADEBITO, BDCONTACREDITO, BDCCDEBITO, "
                 "BDDEBITO, BDCREDITO, BDVALOR) values (" +
                 chave + ", 1, '" + l.debito + "', '" + l.credito + "', 7, " + valor + ", " + valor + ", " + valor +
                 ")");
            Exec("insert into QSUC_EMPRESAS_TLCC (BDCHAVE, BDCODEMP, BDCODCC, BDVALOR) values (" + chave + ", 1, 7, " +
                 valor + ")");
            Exec("insert into TOL_QRHF_EMP_TFGTS_FN (BDCHAVE, BDCODEMP, BDCODCOL, BDREFFN, BDFORMULA) values (" +
                 chave + ", 1, " + std::to_string(l.col) + ", 202501, '" + l.formula + "')");
        }
        vinculos->CommandText("select * from TOL_QRHF_EMP_TFGTS_FN");
    }
    std::vector<std::string> Lancamentos() {
        return LinhasDe("select BDCHAVE, BDCONTADEBITO, BDCONTACREDITO, BDCCDEBITO, BDCCCREDITO, BDDEBITO, "
                        "BDCREDITO, BDVALOR from QSUC_EMPRESAS_TLAN where BDCHAVE between 801 and 805 "
                        "order by BDCHAVE");
    }
    std::vector<std::string> Cabecalhos() {
        return LinhasDe("select BDCODCOL, BDFGTSFN, BDFGTS13FN, BDFGTSFEFN from QRHF_EMP_TFOLHANORMAL "
                        "where BDREFFN = 202501 order by BDCODCOL");
    }
    // Passed to the corrections as their data access. Its initializer runs before the
    // constructor's body, which it must, because Insere already uses it there.
    std::unique_ptr<TSQLMGR> vinculos{TSQLMGR::CreateMgr(nullptr)};
};

// The three corrections share one signature, so a single loop runs them through a function
// pointer. What each one must leave alone is checked as well: the full lists of headers and
// postings are compared, not just the corrected row.
TEST_F(CorrecaoFGTSTest, CorrectionChangesTheHeaderAndItsPostingOnly) {
    using Correcao = void (*)(TListaScript &, int, int, int, double, Currency, TDAOFactory &);
    // For the negative case, 12 becomes -5: the header keeps the sign, while the posting stores 5
    // with accounts 3.1.11 and 2.1.20 exchanged. Cost centre 7 moves along with its account, from
    // the debit to the credit column.
    const struct {
        const char *caso;
        Correcao op;
        int col;
        double novo;
        int anterior;
        std::vector<std::string> cabecalhos, lancamentos;
    } casos[] = {
        {"month's FGTS found under its second formula name",
         TFolhaNormalMGR::UpdateFGTS_Script,
         1,
         350.25,
         308,
         {"1|350.25|12|40", "2|370|0|0"},
         {"801|3.1.10|2.1.20|7||350.25|350.25|350.25", "802|3.1.11|2.1.20|7||12|12|12", "803|3.1.12|2.1.20|7||40|40|40",
          "805|3.1.10|2.1.20|7||370|370|370"}},
        {"13th salary's FGTS turned negative: debit and credit exchanged",
         TFolhaNormalMGR::UpdateFGTS13_Script,
         1,
         -5,
         12,
         {"1|308|-5|40", "2|370|0|0"},
         {"801|3.1.10|2.1.20|7||308|308|308", "802|2.1.20|3.1.11||7|5|5|5", "803|3.1.12|2.1.20|7||40|40|40",
          "805|3.1.10|2.1.20|7||370|370|370"}},
        {"vacation FGTS corrected to 0: the posting leaves with its link",
         TFolhaNormalMGR::UpdateFGTSFE_Script,
         1,
         0,
         40,
         {"1|308|12|0", "2|370|0|0"},
         {"801|3.1.10|2.1.20|7||308|308|308", "802|3.1.11|2.1.20|7||12|12|12", "805|3.1.10|2.1.20|7||370|370|370"}},
        {"no posting of the 13th salary: only the header",
         TFolhaNormalMGR::UpdateFGTS13_Script,
         2,
         30,
         0,
         {"1|308|12|40", "2|370|30|0"},
         {"801|3.1.10|2.1.20|7||308|308|308", "802|3.1.11|2.1.20|7||12|12|12", "803|3.1.12|2.1.20|7||40|40|40",
          "805|3.1.10|2.1.20|7||370|370|370"}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        TListaScript script;
        // The previous amount is passed in as well as the new one; it is the value the header
        // holds at that point, such as 308 for employee 1's month.
        c.op(script, 1, c.col, 202501, c.novo, Currency::FromUnits(c.anterior), *vinculos);
        // The script is the caller's to run: nothing changed yet.
        EXPECT_EQ(Cabecalhos(), (std::vector<std::string>{"1|308|12|40", "2|370|0|0"}));
        // Executa_Script returns the error text, so an empty string means success. A failure stops
        // the test here, since the comparisons below would have nothing to say.
        ASSERT_EQ(TDAOFactory::Executa_Script(script), "");
        EXPECT_EQ(Cabecalhos(), c.cabecalhos);
        EXPECT_EQ(Lancamentos(), c.lancamentos);
        // Puts headers, postings and links back, so that the next case starts from the same
        // amounts and the cases do not depend on their order.
        Insere();
    }
    // The correction to 0 removes the link and the cost-centre rows of that posting only.
    TListaScript zero;
    // Runs on the rows the last Insere restored, where employee 1's vacation FGTS is 40 again
    // under key 803. That key must vanish from both the links and the cost-centre rows.
    TFolhaNormalMGR::UpdateFGTSFE_Script(zero, 1, 1, 202501, 0, Currency::FromUnits(40), *vinculos);
    ASSERT_EQ(TDAOFactory::Executa_Script(zero), "");
    EXPECT_EQ(LinhasDe("select BDCHAVE from TOL_QRHF_EMP_TFGTS_FN order by BDCHAVE"),
              (std::vector<std::string>{"801", "802", "805"}));
    EXPECT_EQ(LinhasDe("select BDCHAVE from QSUC_EMPRESAS_TLCC where BDCHAVE between 801 and 805 "
                       "order by BDCHAVE"),
              (std::vector<std::string>{"801", "802", "805"}));
}

// Unlike the script versions, these write to the database at once and take no previous amount.
TEST_F(CorrecaoFGTSTest, ImmediateCorrectionsOfTheHeader) {
    mgr->UpdateFGTS(1, 2, 202501, 371.1);
    mgr->UpdateFGTS13(1, 1, 202501, 0);
    EXPECT_EQ(Cabecalhos(), (std::vector<std::string>{"1|308|0|40", "2|371.1|0|0"}));
    // The postings come ordered by key, so the last is 805, employee 2's. It stays at 370 while
    // the header has moved to 371.10.
    EXPECT_EQ(Lancamentos().back(), "805|3.1.10|2.1.20|7||370|370|370");
}

TEST_F(BuscasTest, TaskErrorLines) {
    // AdicionaTarefaItemErro takes no task argument: these globals tell it which task item the
    // line belongs to, so they must be set before the call.
    WP_EMPRESA_TAREFA = 1;
    WP_TAREFA = 12;
    WP_ITEM_TAREFA = 3;
    Exec("insert into TAREFA_ITEM (BDCODEMP, BDCODTAREFA, BDCODITEM, BDCODSTATUS) values (1, 12, 3, 1)");
    Exec("insert into TAREFA_ITEM (BDCODEMP, BDCODTAREFA, BDCODITEM, BDCODSTATUS) values (1, 12, 4, 1)");
    // The second argument decides whether the item's status changes. With false the line is
    // recorded and the status stays 1. The apostrophe in the text must reach the table unchanged.
    TFolhaNormalMGR::AdicionaTarefaItemErro("Aviso d'água", false);
    EXPECT_EQ(LinhasDe("select BDCODSTATUS from TAREFA_ITEM order by BDCODITEM"), (std::vector<std::string>{"1", "1"}));
    TFolhaNormalMGR::AdicionaTarefaItemErro("Falhou", true);
    EXPECT_EQ(LinhasDe("select BDCODERRO, BDCODEMP, BDCODTAREFA, BDCODITEM, BDTIPOERRO, BDERRO "
                       "from TAREFA_ITEM_ERRO order by BDCODERRO"),
              (std::vector<std::string>{"1|1|12|3|0|Aviso d'água", "2|1|12|3|0|Falhou"}));
    // With true the current item, 3, goes to status 4; item 4 of the same task keeps 1.
    EXPECT_EQ(LinhasDe("select BDCODSTATUS from TAREFA_ITEM order by BDCODITEM"), (std::vector<std::string>{"4", "1"}));
    // The globals outlive the test, so they return to 0; otherwise later tests in the same process
    // would run as if inside task 12.
    WP_EMPRESA_TAREFA = WP_TAREFA = WP_ITEM_TAREFA = 0;
}

TEST(DadosInconsFolha, ClearedOnCreationAndOnClear) {
    TComponent dono;
    // Created with dono as its owner, which is why the test has no delete for it.
    auto *d = new TDadosInconsFolha(&dono);
    EXPECT_EQ(d->CodEmp() + d->CodCol() + d->RefFN(), 0);
    d->SetCodEmp(1);
    d->SetCodCol(2);
    d->SetRefFN(202501);
    EXPECT_EQ(d->RefFN(), 202501);
    d->Clear();
    EXPECT_EQ(d->CodEmp() + d->CodCol() + d->RefFN(), 0);
}

//! A payroll stored by the calculation's write protocol is what the searches find.
TEST_F(FolhaNormalTest, PayrollStoredByTheCalculationIsFound) {
    std::unique_ptr<TFolhaNormalMGR> m(TFolhaNormalMGR::CreateMgr(nullptr));
    // The same manager searches before and after the calculation. This miss must not be
    // remembered, or the payroll stored by Calcula would not be found.
    EXPECT_FALSE(m->SearchCalculo(1, 1, 202501));
    Calcula();
    for (int col : {1, 2}) {
        EXPECT_TRUE(m->SearchCalculo(1, col, 202501));
        EXPECT_TRUE(m->SearchCalculoTodos(1, col, 202501));
        EXPECT_TRUE(m->TemFolhaNoMes(1, col, 202501));
        EXPECT_FALSE(m->IsFolhaAutomaticaNoMes(1, col, 202501));
    }
    // Item 17 is stored for employee 1 and not for employee 2, though both have a payroll: having
    // a header does not imply having the item.
    EXPECT_TRUE(TFolhaNormalMGR::SearchVerbaCalculo(nullptr, 1, 1, 202501, 17));
    EXPECT_FALSE(TFolhaNormalMGR::SearchVerbaCalculo(nullptr, 1, 2, 202501, 17));
    // The fixture's items are stored with their formulas ignored.
    EXPECT_TRUE(m->TemVerbaCongelada(1, 2, 202501));
    // Employee 3 gets no payroll from this calculation, so the successful searches above are not
    // simply true for whoever is asked about.
    EXPECT_FALSE(m->SearchCalculo(1, 3, 202501));
}

} // namespace
} // namespace folha::test
