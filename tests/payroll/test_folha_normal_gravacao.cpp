// The write protocol of the stored normal payroll on a real database: an employee's result is
// written with the batch's accounting, a recalculation replaces it (and only it), a batch whose
// statement fails or whose accounting does not balance leaves the stored results as they were.
#include "FolhaNormalTeste.h"

#include "payroll/normal/uFolhaNormalResultadoMes.h"
#include "platform/Exceptions.h"
#include "platform/jovconn/uErroContabilizacao.h"

#include <set>
#include <string>
#include <vector>

namespace folha::test {
namespace {

// Takes whole reais, so Brl(3450) is 3,450.00. Negative amounts in these tests put the sign
// outside, as in -Brl(400).
Currency Brl(long long reais) { return Currency::FromUnits(reais); }

// The default items of the fixture give employee 1 3,850 - 400 = 3,450 and employee 2 4,620 + 150
// = 4,770. The debit and credit columns carry these sums, while the net comes from the shared
// resultado, so both headers show the same 3,450 whatever their items add up to.
TEST_F(FolhaNormalTest, WritesHeaderItemsAndPostingsOfEachEmployee) {
    resultado.Liquido = Brl(3450);
    Calcula();
    EXPECT_EQ(Linhas("select BDCODCOL, BDREFFN, BDDATAPGTOFN, BDLIQUIDO, BDDEBITOFN, BDCREDITOFN, BDFOLHAAUTOMATICA "
                     "from QRHF_EMP_TFOLHANORMAL order by BDCODCOL"),
              (std::vector<std::string>{"1|202501|05/02/2025|3450|3450|3450|FALSE",
                                        "2|202501|05/02/2025|3450|4770|4770|FALSE"}));
    // Deductions are stored with their negative sign, in the value column and in BDVALVIFN alike,
    // so a reader of the table adds the items and does not need to know which ones are deductions.
    EXPECT_EQ(Linhas("select BDCODCOL, BDCODVER, BDREFVFN, BDVALVFN, BDVALVIFN, BDIGNVALVFN, BDORVERBAFN, BDCOMPESP "
                     "from QRHF_EMP_TVERBAFN where BDREFFN = 202501 order by BDCODCOL, BDCODVER"),
              (std::vector<std::string>{"1|1|1|3850|3850|TRUE|4|Empresa", "1|17|1|-400|-400|TRUE|4|",
                                        "2|1|1|4620|4620|TRUE|4|", "2|7|1|150|150|TRUE|4|"}));
    // Two postings per employee, written in the same transaction as the rows.
    EXPECT_EQ(Conta("select count(*) from QSUC_EMPRESAS_TLAN"), 4);
}

// Both employees are stored first and then only employee 1 is calculated again with other items.
// Employee 2's rows act as the control: a deletion that lost its employee condition would empty
// them as well.
TEST_F(FolhaNormalTest, RecalculationReplacesTheEmployeesResultOnly) {
    Calcula();
    // What the recalculation clears for the employee besides the payroll: its taker payroll and
    // complementary history of the month, its write-off data, and every averages-paid row.
    for (int col : {1, 2}) {
        const std::string c = std::to_string(col);
        Exec("insert into QRHF_EMP_TFOLHATOMADOR (BDCODEMP, BDCODCOL, BDREFTOMADOR, BDORDEM) values (1, " + c +
             ", 202501, 1)");
        // The row carries 202412 in BDREFFN and 202501 in BDREFFC. Its disappearance therefore
        // cannot come from a match of BDREFFN with the month calculated.
        Exec("insert into QRHF_EMP_THIST_FOLHACOMP (BDCODEMP, BDCODCOL, BDCODVER, BDREFFN, BDREFFC) values (1, " + c +
             ", 7, 202412, 202501)");
        // The insert names no columns, so it depends on the column order of the table. None of the
        // values is a month, and the recalculation of any month clears the employee's rows here.
        Exec("insert into QRHF_EMP_TMEDIASPAGAS values (1, " + c + ", 1, 5)");
        Exec("insert into QRHF_EMP_TDADOSCALC_BAIXA (BDCODEMP, BDCODCOL, BDREFERENCIA, BDTIPOCALC) values (1, " + c +
             ", 202501, 6)");
    }
    // Item 17 is missing from the new items on purpose: if the recalculation only updated or added
    // rows, the old 17 of -400 would survive. The new total is 4,000 - 100 = 3,900.
    itens[1] = {{1, Brl(4000), ""}, {12, -Brl(100), ""}};
    Calcula(202501, "BDCODCOL = 1");
    EXPECT_EQ(Linhas("select BDCODCOL, BDCODVER, BDVALVFN from QRHF_EMP_TVERBAFN order by BDCODCOL, BDCODVER"),
              (std::vector<std::string>{"1|1|4000", "1|12|-100", "2|1|4620", "2|7|150"}));
    EXPECT_EQ(Linhas("select BDCODCOL, BDDEBITOFN from QRHF_EMP_TFOLHANORMAL order by BDCODCOL"),
              (std::vector<std::string>{"1|3900", "2|4770"}));
    // One row per employee was inserted into each table, so a result of just "2" shows both that
    // employee 1's row went and that employee 2's stayed.
    for (const char *t :
         {"QRHF_EMP_TFOLHATOMADOR", "QRHF_EMP_THIST_FOLHACOMP", "QRHF_EMP_TMEDIASPAGAS", "QRHF_EMP_TDADOSCALC_BAIXA"})
        EXPECT_EQ(Linhas(std::string("select BDCODCOL from ") + t), std::vector<std::string>{"2"}) << t;
}

//! Notes each deletion of an employee's earlier result that runs (the deletion ends with the removal of
//! the pay statement's inconformities): the keys of the pay statements it ran for are ExclusoesFeitas().
void NotaExclusoes() {
    // The log table has to exist before the procedure is altered, since the new body inserts into
    // it. A test calls this once, before the calculation whose deletions it wants to see.
    ConexaoAtual()->ExecuteImmediate("create table TESTE_EXCLUSOES (BDCHAVE varchar(60))");
    // The new body adds the log entry but still deletes the inconformities, because one test
    // counts them afterwards. The six parameters stay declared, although three are not used in
    // this body, so that existing calls of the procedure keep matching.
    ConexaoAtual()->ExecuteImmediate(
        "alter procedure SP_QRH_EXCLUI_INCONFORMIDADE (PEMP integer, PEVENTO varchar(10), PCADASTRO integer, "
        "PCHAVE varchar(60), PREF integer, PORIGEM varchar(20)) as begin "
        "insert into TESTE_EXCLUSOES values (:PCHAVE); "
        "delete from QRH_ESOCIAL_INCONFORMIDADES where BDCODEMP = :PEMP and BDEVENTOCURTO = :PEVENTO and "
        "BDCHAVE = :PCHAVE; end");
}
// Reading also empties the log, so each call reports only the deletions made since the call
// before. Without that, the last expectation of the next test would list employee 1 twice.
std::vector<std::string> ExclusoesFeitas() {
    std::vector<std::string> r = LinhasDe("select BDCHAVE from TESTE_EXCLUSOES order by BDCHAVE");
    Exec("delete from TESTE_EXCLUSOES");
    return r;
}

// Three runs follow each other: nothing stored, one of two employees stored, both stored. The
// stored rows are checked as well, since skipping the deletion must not change what ends up in the
// tables.
TEST_F(FolhaNormalTest, TheDeletionOfAnEarlierResultRunsOnlyForEmployeesTheMonthHoldsSomethingOf) {
    // A first calculation deletes nothing; a recalculation of both, one of them stored, deletes that one's.
    NotaExclusoes();
    Calcula(202501, "BDCODCOL = 1");
    EXPECT_EQ(ExclusoesFeitas(), std::vector<std::string>{});
    itens[1] = {{1, Brl(4000), ""}};
    Calcula();
    // The key is company, employee and month joined by dots. Employee 2 is also calculated in this
    // run, but has nothing stored yet, so "1.2.202501" must be absent.
    EXPECT_EQ(ExclusoesFeitas(), std::vector<std::string>{"1.1.202501"});
    EXPECT_EQ(Linhas("select BDCODCOL, BDCODVER, BDVALVFN from QRHF_EMP_TVERBAFN order by BDCODCOL, BDCODVER"),
              (std::vector<std::string>{"1|1|4000", "2|1|4620", "2|7|150"}));
    EXPECT_EQ(Linhas("select BDCODCOL, BDDEBITOFN from QRHF_EMP_TFOLHANORMAL order by BDCODCOL"),
              (std::vector<std::string>{"1|4000", "2|4770"}));
    // Now both employees have a payroll from the run before, so the same call that logged one key
    // logs two.
    Calcula();
    EXPECT_EQ(ExclusoesFeitas(), (std::vector<std::string>{"1.1.202501", "1.2.202501"}));
}

// ColaboradoresComResultado decides for whom the deletion runs, so it has to recognise every kind
// of row the deletion removes. A kind it overlooked would leave old rows behind in a
// recalculation. When the deletion reaches a new table, a case belongs here too.
TEST_F(FolhaNormalTest, EachKindOfStoredRowOfTheMonthCallsForTheDeletion) {
    // Employee 777 of company 1 has one kind of row each time; what the deletion does not reach (another
    // month, another company, another kind of settlement, another event's or month's inconformity) does not count.
    const struct {
        // One statement that inserts a single row. The key '1.777.2025011' merely begins with the
        // wanted '1.777.202501' and must not count, which rules out a comparison by prefix.
        const char *sql;
        // True when the row alone must bring employee 777 into the set; false when the set must
        // stay empty.
        bool conta;
    } casos[] = {
        {"insert into QRHF_EMP_TFOLHANORMAL (BDCODEMP, BDCODCOL, BDREFFN) values (1, 777, 202501)", true},
        {"insert into QRHF_EMP_TFOLHANORMAL (BDCODEMP, BDCODCOL, BDREFFN) values (1, 777, 202502)", false},
        {"insert into QRHF_EMP_TFOLHANORMAL (BDCODEMP, BDCODCOL, BDREFFN) values (2, 777, 202501)", false},
        {"insert into TOL_QRHF_EMP_TCALC_FN (BDCHAVE, BDCODEMP, BDCODCOL, BDREFFN) values (91, 1, 777, 202501)", true},
        {"insert into TOL_QRHF_EMP_TVERBA_FN (BDCHAVE, BDCODVER, BDCODEMP, BDCODCOL, BDREFFN) "
         "values (92, 1, 1, 777, 202501)",
         true},
        {"insert into TOL_QRHF_EMP_TFGTS_FN (BDCHAVE, BDCODEMP, BDCODCOL, BDREFFN) values (93, 1, 777, 202501)", true},
        {"insert into QRHF_EMP_TDADOSCALC_BAIXA (BDCODEMP, BDCODCOL, BDREFERENCIA, BDTIPOCALC) values (1, 777, 202501, "
         "6)",
         true},
        {"insert into QRHF_EMP_TDADOSCALC_BAIXA (BDCODEMP, BDCODCOL, BDREFERENCIA, BDTIPOCALC) values (1, 777, 202501, "
         "7)",
         false},
        {"insert into QRHF_EMP_TFOLHATOMADOR (BDCODEMP, BDCODCOL, BDREFTOMADOR, BDORDEM) values (1, 777, 202501, 1)",
         true},
        {"insert into QRHF_EMP_THIST_FOLHACOMP (BDCODEMP, BDCODCOL, BDCODVER, BDREFFN, BDREFFC) "
         "values (1, 777, 7, 202412, 202501)",
         true},
        {"insert into QRHF_EMP_TMEDIASPAGAS values (1, 777, 1, 5)", true},
        {"insert into QRH_ESOCIAL_INCONFORMIDADES (BDEVENTO, BDEVENTOCURTO, BDCHAVE, BDCODEMP) "
         "values ('taesS1200', 'S-1200', '1.777.202501', 1)",
         true},
        {"insert into QRH_ESOCIAL_INCONFORMIDADES (BDEVENTO, BDEVENTOCURTO, BDCHAVE, BDCODEMP) "
         "values ('taesS1200', 'S-1200', '1.777.2025011', 1)",
         false},
        {"insert into QRH_ESOCIAL_INCONFORMIDADES (BDEVENTO, BDEVENTOCURTO, BDCHAVE, BDCODEMP) "
         "values ('taesS1210', 'S-1210', '1.777.202501', 1)",
         false},
    };
    for (const auto &caso : casos) {
        // Each case runs in its own transaction that is rolled back at the end, so the next one
        // starts without the row. Otherwise the first row that counts would make all later cases
        // return 777.
        db.Con().StartTransaction();
        Exec(caso.sql);
        // The last two arguments bound the employee codes searched: 777 lies within 770 to 780.
        EXPECT_EQ(ColaboradoresComResultado(1, 202501, 770, 780), caso.conta ? std::set<int>{777} : std::set<int>{})
            << caso.sql;
        // The same row must not be found from 778 on, so the lower bound has to hold in the search
        // of each kind of row, not just in that of the header.
        EXPECT_TRUE(ColaboradoresComResultado(1, 202501, 778, 780).empty()) << caso.sql;
        db.Con().Rollback();
    }
}

// Employee 2 has no payroll, only an inconformity left for the month, and that alone must trigger
// the deletion. Employee 1 has nothing and must not appear in the log.
TEST_F(FolhaNormalTest, ARecalculationDeletesTheInconformitiesOfAnEmployeeWithNothingElseStored) {
    Exec("insert into QRH_ESOCIAL_INCONFORMIDADES (BDEVENTO, BDEVENTOCURTO, BDCHAVE, BDCODEMP) "
         "values ('taesS1200', 'S-1200', '1.2.202501', 1)");
    // This has to precede the calculation, as deletions made earlier are not logged.
    NotaExclusoes();
    Calcula();
    EXPECT_EQ(ExclusoesFeitas(), std::vector<std::string>{"1.2.202501"});
    EXPECT_EQ(Conta("select count(*) from QRH_ESOCIAL_INCONFORMIDADES where BDCHAVE = '1.2.202501'"), 0);
    EXPECT_EQ(Linhas("select BDCODCOL from QRHF_EMP_TFOLHANORMAL order by BDCODCOL"),
              (std::vector<std::string>{"1", "2"}));
}

// The third argument of Calcula says whether stored results may be replaced. With false no
// deletion clears the way, and the key of the header table is what protects the stored payroll.
TEST_F(FolhaNormalTest, AWriteNotAskedToRecalculateNeverReplacesAStoredPayroll) {
    Calcula(202501, "BDCODCOL = 1");
    // Another program stored employee 1 after this run found him not stored: the batch fails on the
    // header's key and both employees' new rows and postings go with it.
    itens[1] = {{1, Brl(4000), ""}};
    // The key violation reaches the caller as TErroContabilizacao, because the rows are written
    // inside the batch's accounting.
    EXPECT_THROW(Calcula(202501, "BDCODCOL in (1, 2)", false), TErroContabilizacao);
    EXPECT_EQ(Linhas("select BDCODCOL, BDCODVER, BDVALVFN from QRHF_EMP_TVERBAFN order by BDCODCOL, BDCODVER"),
              (std::vector<std::string>{"1|1|3850", "1|17|-400"}));
    EXPECT_EQ(Linhas("select BDCODCOL, BDDEBITOFN from QRHF_EMP_TFOLHANORMAL"), std::vector<std::string>{"1|3450"});
    // The two postings are those of employee 1's first calculation. Four would mean that employee
    // 2's were kept although his payroll was not.
    EXPECT_EQ(Conta("select count(*) from QSUC_EMPRESAS_TLAN"), 2);
}

// Only employee 2 has the refused item 12, yet employee 1 must also keep his old 3,850 instead of
// the new 4,000: the batch stands or falls as a whole.
TEST_F(FolhaNormalTest, ABatchWhoseStatementFailsKeepsThePreviousResults) {
    Calcula();
    // The database refuses one item of the new batch, after the deletions and other inserts ran.
    Exec("create exception E_TESTE 'item recusado'");
    // The trigger names E_TESTE, so the exception must be created first. It lets all other items
    // through, which is why the batch gets some way before it fails.
    db.Con().ExecuteImmediate("create trigger TR_TESTE for QRHF_EMP_TVERBAFN before insert as begin "
                              "if (new.BDCODVER = 12) then exception E_TESTE; end");
    itens[1] = {{1, Brl(4000), ""}};
    itens[2] = {{1, Brl(5000), ""}, {12, -Brl(50), ""}};
    EXPECT_THROW(Calcula(), TErroContabilizacao);
    EXPECT_EQ(Linhas("select BDCODCOL, BDCODVER, BDVALVFN from QRHF_EMP_TVERBAFN order by BDCODCOL, BDCODVER"),
              (std::vector<std::string>{"1|1|3850", "1|17|-400", "2|1|4620", "2|7|150"}));
    EXPECT_EQ(Conta("select count(*) from QRHF_EMP_TFOLHANORMAL"), 2);
    EXPECT_EQ(Conta("select count(*) from QSUC_EMPRESAS_TLAN"), 4);
}

// This drives the manager by hand, without the calculation or its accounting: prepare the write
// set, queue the deletion, post the header, post the items, commit. The commit must undo its own
// deletions when a later insert fails.
TEST_F(FolhaNormalTest, TheDirectCommitWritesAllOrNothing) {
    Calcula(202501, "BDCODCOL = 1");
    // The factory returns a raw pointer, and the unique_ptr takes ownership of it at once, so the
    // manager is freed on every way out of the test.
    std::unique_ptr<TFolhaNormalMGR> m(TFolhaNormalMGR::CreateMgrGravacao(nullptr));
    m->PrepareGravacao();
    // Employee 1 is already stored. Without this queued deletion the header would collide with the
    // stored one, and the test would no longer reach the repeated item it is about.
    m->FListaExclusao.AddAll(TFolhaNormalMGR::ExclusaoCalculo(1, 1, 202501));
    m->Append();
    m->SetCODEMP(1);
    m->SetCODCOL(1);
    m->SetREFFN(202501);
    m->Post();
    // The same item twice: the database refuses the second insert, after the deletions ran.
    for (int i = 0; i < 2; ++i) {
        m->FVerbasGravacao->Append();
        m->FVerbasGravacao->SetCODEMP(1);
        m->FVerbasGravacao->SetCODCOL(1);
        m->FVerbasGravacao->SetREFFN(202501);
        m->FVerbasGravacao->SetCODVER(1);
        m->FVerbasGravacao->SetVALVFN(Brl(1));
        m->FVerbasGravacao->Post();
    }
    // Here the failure arrives as EDadosInvalidos, not as the TErroContabilizacao that the batch
    // path throws.
    EXPECT_THROW(m->CommitFolhaNormal(), EDadosInvalidos);
    // The items of the first calculation are back, so the deletion was undone together with the
    // inserts. The posted value of 1 must not show.
    EXPECT_EQ(Linhas("select BDCODVER, BDVALVFN from QRHF_EMP_TVERBAFN order by BDCODVER"),
              (std::vector<std::string>{"1|3850", "17|-400"}));
    EXPECT_EQ(Conta("select count(*) from QRHF_EMP_TFOLHANORMAL"), 1);
}

// Unlike a failing statement, these two cases do not throw: the run ends normally and reports the
// employees as not posted. Payroll and postings have to be absent together.
TEST_F(FolhaNormalTest, AnEmployeeWhosePostingFailsIsNotStored) {
    const struct {
        const char *caso;
        // The amount by which the credits are made to differ. It is zero in the second case, so
        // there the batch balances and only the reported error can stop the write.
        Currency diferenca;
        bool erro;
    } casos[] = {{"unbalanced batch", Brl(1), false}, {"error added to the run's list", Currency(), true}};
    for (const auto &caso : casos) {
        diferencaCredito = caso.diferenca;
        erroContabilizacao = caso.erro;
        // Nothing is stored for 202502 or for any other month in this test, so the counts that
        // follow must be zero and not merely unchanged.
        auto &c = Calcula(202502);
        EXPECT_EQ(c.Postados, (std::vector<bool>{false, false})) << caso.caso;
        EXPECT_EQ(Conta("select count(*) from QRHF_EMP_TFOLHANORMAL"), 0) << caso.caso;
        EXPECT_EQ(Conta("select count(*) from QRHF_EMP_TVERBAFN where BDREFFN = 202502"), 0) << caso.caso;
        EXPECT_EQ(Conta("select count(*) from QSUC_EMPRESAS_TLAN"), 0) << caso.caso;
    }
}

TEST_F(FolhaNormalTest, ZeroItemsAreStoredOnlyInClass0855) {
    Exec("insert into QRH_BASE_TVERBAS (BDCODVER, BDDESCVER, BDDESCREDVER, BDCLAVER, BDORDEMVER) values "
         "(90, 'Base informativa', 'Base inf.', '0.855.0.1', 900)");
    Exec("insert into QRH_BASE_TVERBAS_REF (BDCODVER, BDREFVER) values (90, 200001)");
    // The assignment replaces the items of all employees, so employee 2 has none left. The filter
    // on the next line keeps him out of the run.
    itens = {{1, {{1, Brl(3850), ""}, {7, Currency(), ""}, {90, Currency(), ""}}}};
    Calcula(202501, "BDCODCOL = 1");
    EXPECT_EQ(Linhas("select BDCODVER from QRHF_EMP_TVERBAFN order by BDCODVER"),
              (std::vector<std::string>{"1", "90"}));
}

// The text is refused, not cut, and the check comes before anything is written. The message has to
// name the column so that the user can find the text to shorten.
TEST_F(FolhaNormalTest, ATextLongerThanItsColumnRefusesTheEmployeeNamingTheColumn) {
    Calcula(202501, "BDCODCOL = 1");
    itens[1] = {{1, Brl(4000), std::string(301, 'x')}};
    // A try block is used in place of EXPECT_THROW because the message itself is examined. Without
    // the FAIL after the call, a run that threw nothing would pass.
    try {
        Calcula(202501, "BDCODCOL = 1");
        FAIL() << "a text of 301 characters was stored in BDCOMPESP";
    } catch (const EDadosInvalidos &e) {
        EXPECT_NE(std::string(e.what()).find("BDCOMPESP"), std::string::npos) << e.what();
    }
    // Nothing of the refused employee was queued: the stored result is the earlier one.
    EXPECT_EQ(Linhas("select BDCODVER, BDVALVFN from QRHF_EMP_TVERBAFN order by BDCODVER"),
              (std::vector<std::string>{"1|3850", "17|-400"}));
}

// Employee 1 gets two pensions, 300 + 150 = 450, matching his item 15 of -450. Employee 2 has none
// and shows that the deletion stays with one employee.
TEST_F(FolhaNormalTest, DeletingAHeaderDeletesItsCompanions) {
    pensoes[1] = {{1, Brl(300)}, {2, Brl(150)}};
    itens[1].push_back({15, -Brl(450), ""});
    Calcula();
    Exec("insert into QRHF_EMP_TVERBAFN_DET (BDCODEMP, BDCODCOL, BDREFFN, BDCODVER, BDITEMFND) values (1, 1, 202501, "
         "15, 1)");
    // The keys of pensoes become the dependant codes. The payment month is 202502 for a payroll of
    // 202501, in line with its payment date of 05/02/2025.
    EXPECT_EQ(Linhas("select BDCODCOL, BDCODVER, BDCODDPN, BDREFPAGPEND, BDVALPEND from QRHF_EMP_TFNPENSAO_DEP "
                     "order by BDCODDPN"),
              (std::vector<std::string>{"1|15|1|202502|300", "1|15|2|202502|150"}));
    // A plain delete on the header table, with no program code involved, so the removal of the
    // companions has to come from the database itself.
    Exec("delete from QRHF_EMP_TFOLHANORMAL where BDCODCOL = 1");
    for (const char *t : {"QRHF_EMP_TVERBAFN", "QRHF_EMP_TVERBAFN_DET", "QRHF_EMP_TFNPENSAO_DEP"})
        EXPECT_EQ(Conta(std::string("select count(*) from ") + t + " where BDCODCOL = 1"), 0) << t;
    // Employee 2's two items, 1 and 7, must remain.
    EXPECT_EQ(Conta("select count(*) from QRHF_EMP_TVERBAFN where BDCODCOL = 2"), 2);
}

TEST_F(FolhaNormalTest, DetailRowsOfStoredKindsWithItemsOfValueAreKept) {
    // The calculation's detail rows: kinds 3 and 6 to 10 are stored, and only for items that
    // ended with a value.
    TDAOFactory detalhe(nullptr, "", "tbDetalhe", "");
    // The fields are defined before the first Append, because the rows below are filled by field
    // name.
    for (const char *c :
         {"BDCODEMP", "BDCODCOL", "BDCODVER", "BDREFFN", "BDITEM", "BDTIPODET", "BDNIVELDET", "BDORDEMDETALHE"})
        detalhe.AddFieldDef(c, VarType::Integer);
    for (const char *c : {"BDREFV", "BDREFAUXV", "BDVALV"})
        detalhe.AddFieldDef(c, VarType::Money);
    for (const char *c : {"BDIGNREFAV", "BDIGNREFV", "BDIGNVALV", "BDDETALHE", "BDINFAUX"})
        detalhe.AddFieldDef(c, VarType::Text);
    // Three of the six rows are to survive: kind 3 and kind 10 of employee 1 and kind 9 of
    // employee 2. Kinds 4 and 5 fall by their kind, and the row of item 7 has an accepted kind, 6,
    // but falls because employee 1 has no such item.
    const struct {
        int col, verba, item, tipo;
    } linhas[] = {{1, 1, 1, 3}, {1, 1, 2, 4}, {1, 17, 1, 10}, {1, 7, 1, 6}, {2, 1, 1, 9}, {1, 1, 3, 5}};
    for (const auto &l : linhas) {
        detalhe.Append();
        detalhe.FN("BDCODEMP") = Variant(1);
        detalhe.FN("BDCODCOL") = Variant(l.col);
        detalhe.FN("BDCODVER") = Variant(l.verba);
        detalhe.FN("BDITEM") = Variant(l.item);
        detalhe.FN("BDTIPODET") = Variant(l.tipo);
        detalhe.FN("BDVALV") = Variant(Brl(10));
        detalhe.FN("BDIGNVALV") = Variant(std::string("FALSE"));
        detalhe.FN("BDDETALHE") = Variant("Linha " + std::to_string(l.item));
        detalhe.FN("BDINFAUX") = Variant(std::string("12.3"));
        detalhe.Post();
    }
    // Only the address is handed over, so the local dataset must live until Calcula returns. Both
    // employees read the same dataset, and each must take only the rows with his own code.
    resultado.Detalhe = &detalhe;
    Calcula();
    // Item 7 is not among employee 1's items; kinds 4 and 5 are never stored.
    EXPECT_EQ(
        Linhas("select BDCODCOL, BDCODVER, BDITEMFND, BDTIPODETFND, BDVALVFND, BDDETALHEFND, BDINFAUXFND "
               "from QRHF_EMP_TVERBAFN_DET order by BDCODCOL, BDCODVER, BDITEMFND"),
        (std::vector<std::string>{"1|1|1|3|10|Linha 1|12.3", "1|17|1|10|10|Linha 1|12.3", "2|1|1|9|10|Linha 1|12.3"}));
}

//! The storage rules of the header, on the write set of a manager.
class CabecalhoTest : public DatabaseTest {
protected:
    // The record is opened with Append and is neither posted nor committed. GravaBases fills it,
    // and the tests read the fields straight from the manager.
    CabecalhoTest() : mgr(TFolhaNormalMGR::CreateMgrGravacao(nullptr)) {
        mgr->PrepareGravacao();
        mgr->Append();
    }
    std::unique_ptr<TFolhaNormalMGR> mgr;
};

// The stored base is the full one less the part already paid: 2,000 - 500 = 1,500, of which 9 % is
// the 135 given as INSS. For category 101 without termination all four fields stay zero, although
// the result carries values for them.
TEST_F(CabecalhoTest, ThirteenthSalaryINSSOnlyAtTerminationOrForCategories107And108) {
    TResultadoFolhaNormal r;
    r.BaseINSS13 = Brl(2000);
    r.BINSS13Pago = Brl(500);
    r.AliqINSS13 = Brl(9);
    r.ValINSS13 = Brl(135);
    r.BaseINSSCalcMV13 = Brl(800);
    const struct {
        bool demitido;
        int categoria;
        Currency base, aliq, valor, mv;
    } casos[] = {{false, 101, {}, {}, {}, {}},
                 {true, 101, Brl(1500), Brl(9), Brl(135), Brl(800)},
                 {false, 107, Brl(1500), Brl(9), Brl(135), Brl(800)},
                 {false, 108, Brl(1500), Brl(9), Brl(135), Brl(800)}};
    for (const auto &c : casos) {
        r.DemitidoNoMes = c.demitido;
        mgr->GravaBases(r, {}, {}, c.categoria, {});
        EXPECT_EQ(mgr->GetBINSS13FN(), c.base) << c.categoria << c.demitido;
        EXPECT_EQ(mgr->GetALIQINSS13FN(), c.aliq) << c.categoria << c.demitido;
        EXPECT_EQ(mgr->GetINSS13FN(), c.valor) << c.categoria << c.demitido;
        EXPECT_EQ(mgr->FN("BDBINSSMV13FN").AsCurrency(), c.mv) << c.categoria << c.demitido;
    }
    // A negative base stores 0 base and rate; a negative INSS stores 0.
    r.DemitidoNoMes = true;
    r.BaseINSS13 = -Brl(10);
    r.ValINSS13 = -Brl(1);
    // The base is now -10 - 500 = -510. The call overwrites the record filled by the loop, so the
    // zeros also show that the earlier 1,500, 9 and 135 do not linger.
    mgr->GravaBases(r, {}, {}, 101, {});
    EXPECT_EQ(mgr->GetBINSS13FN(), Currency());
    EXPECT_EQ(mgr->GetALIQINSS13FN(), Currency());
    EXPECT_EQ(mgr->GetINSS13FN(), Currency());
    // BaseINSSCalcMV13 is still 800 in the result. The field is zero because it follows the 13th
    // salary's base, not its own amount.
    EXPECT_EQ(mgr->FN("BDBINSSMV13FN").AsCurrency(), Currency());
}

// With no INSS item in the month, the negative amounts are moved to the vacation columns: base
// 2,000 - 300 = 1,700 and INSS 180 - 27 = 153, while the month's own columns become zero.
TEST_F(CabecalhoTest, NegativeMonthBaseGoesToTheVacationPaidInThePayroll) {
    TResultadoFolhaNormal r;
    r.BaseINSS = -Brl(300);
    r.ValINSS = -Brl(27);
    r.BaseINSSFeFol = Brl(2000);
    r.ValINSSFeFol = Brl(180);
    mgr->GravaBases(r, Currency(), Brl(153), 101, {});
    EXPECT_EQ(mgr->GetBINSSFN(), Currency());
    EXPECT_EQ(mgr->GetINSSFN(), Currency());
    EXPECT_EQ(mgr->GetBINSSFEFOLFN(), Brl(1700));
    EXPECT_EQ(mgr->GetINSSFEFOLFN(), Brl(153));
    // This field keeps the month's base as calculated, with its sign, even when the amount has
    // been moved to the vacation.
    EXPECT_EQ(mgr->FN("BDBASEINSSRODAPE").AsCurrency(), -Brl(300));
    // With an INSS item of the month the values stay where they are.
    mgr->GravaBases(r, Brl(1), Brl(153), 101, {});
    // The base remains negative here: a month with an INSS item neither moves it nor raises it to
    // zero.
    EXPECT_EQ(mgr->GetBINSSFN(), -Brl(300));
    EXPECT_EQ(mgr->GetBINSSFEFOLFN(), Brl(2000));
}

// The last argument of GravaBases is what turns the risk bases on. With 2 they are the INSS bases:
// 3,000 + 500 = 3,500 for the month including the vacation, 500 for the vacation alone and 1,000
// for the 13th salary.
TEST_F(CabecalhoTest, RiskBasesIRClampMaternityAndMonths) {
    TResultadoFolhaNormal r;
    r.BaseINSS = Brl(3000);
    r.BaseINSSFeFol = Brl(500);
    r.BaseINSS13 = Brl(1000);
    r.BaseIR13 = Brl(800);
    r.BIR13Pago = Brl(900);
    r.BaseMaternidade = Brl(1200);
    r.BaseMaternidadeFN = Brl(1100);
    r.BaseMaternidade13FN = Brl(100);
    // The array counts months from 0, so index 0 is January and 11 is December. June is left unset
    // to check that it is stored as the text "FALSE".
    r.Direito13PBM[0] = r.Direito13PBM[11] = true;
    mgr->GravaBases(r, {}, {}, 101, Brl(2));
    EXPECT_EQ(mgr->GetBRATAPOFN(), Brl(3500));
    EXPECT_EQ(mgr->GetBRATAPOFEFN(), Brl(500));
    EXPECT_EQ(mgr->GetBRATAPO13FN(), Brl(1000));
    // 800 - 900 already paid gives -100, and a negative IRRF base of the 13th salary is stored as
    // zero.
    EXPECT_EQ(mgr->GetBIRRF13FN(), Currency());
    EXPECT_EQ(mgr->GetBSALMATEMPFN(), mgr->GetSALMATEMPFN());
    EXPECT_EQ(mgr->FN("BDVSALMATEMPFNFN").AsCurrency(), Brl(1100));
    EXPECT_EQ(mgr->FN("BDVSALMATEMP13FN").AsCurrency(), Brl(100));
    EXPECT_EQ(mgr->GetJAN(), "TRUE");
    EXPECT_EQ(mgr->GetJUN(), "FALSE");
    EXPECT_EQ(mgr->GetDEZ(), "TRUE");
    // The same result with a last argument of zero: the three risk bases must return to zero
    // although the INSS bases behind them have not changed.
    mgr->GravaBases(r, {}, {}, 101, Currency());
    EXPECT_EQ(mgr->GetBRATAPOFN(), Currency());
    EXPECT_EQ(mgr->GetBRATAPOFEFN(), Currency());
    EXPECT_EQ(mgr->GetBRATAPO13FN(), Currency());
}

} // namespace
} // namespace folha::test
