// Deletion of stored normal payrolls on a real database: one employee's month with everything that
// hangs on it, the deletion process of a month group by group with its eSocial exclusions, the
// checks that refuse a deletion, and a deletion that fails half-way leaving the month as it was.
#include "FolhaNormalTeste.h"
#include "JaneiroDemoTeste.h"

#include "payroll/normal/uCalculo_FolhaNormal.h"

#include "platform/Exceptions.h"
#include "platform/jovcomp2/uEventosESocial.h"

#include <set>

namespace folha::test {
namespace {

// Fixture of the deletion tests. Most tests build a stored month from bare rows (Cabecalho,
// Rescisao, MesComSituacoes), run the deletion through Processo or a manager of their own, and
// then compare which employees are left (Colaboradores) and which eSocial exclusions were recorded
// (Exclusoes).
class FolhaNormalExclusaoTest : public FolhaNormalTest {
protected:
    // Reads the whole table without company or month, so a comparison holds only while the table
    // has no rows besides the test's own. The set removes order and repetition from the result.
    std::set<int> Colaboradores(const std::string &tabela = "QRHF_EMP_TFOLHANORMAL") {
        std::set<int> r;
        for (const auto &row : db.Con().Query("select distinct BDCODCOL from " + tabela).rows)
            r.insert(row.at(0).AsInteger());
        return r;
    }
    //! A stored header of 01/2025 (and a per-taker share), reported to eSocial when id is given.
    void Cabecalho(int col, const std::string &id = "") {
        // An empty id is stored as null rather than as an empty text. In the expected results
        // below, a header with an id brings an S-1200 exclusion when it is deleted and one with
        // null does not.
        const std::string c = std::to_string(col);
        Exec("insert into QRHF_EMP_TFOLHANORMAL (BDCODEMP, BDCODCOL, BDREFFN, BDIDDEMONSTRATIVO, BDTIPOEVT) values "
             "(1, " +
             c + ", 202501, " + (id.empty() ? "null" : "'" + id + "'") + ", 1)");
        // The per-taker row goes with the header under the same employee and month, so that a test
        // can check that both tables lose the same employees.
        Exec("insert into QRHF_EMP_TFOLHATOMADOR (BDCODEMP, BDCODCOL, BDREFTOMADOR, BDORDEM) values (1, " + c +
             ", 202501, 1)");
    }
    // pres is a code of QRH_BASE_TPREPRESC. The movement type of that row, not the termination
    // itself, tells a dismissal from a transfer, so the row has to be there for the code used.
    void Rescisao(int col, const char *data, int ref, int pres) {
        Exec("insert into QRH_EMP_TRESCISAO (BDCODEMP, BDCODCOL, BDDATARESCISAO, BDREFRESCISAO, BDCODPRES) values "
             "(1, " +
             std::to_string(col) + ", '" + data + "', " + std::to_string(ref) + ", " + std::to_string(pres) + ")");
    }
    //! Employees 901 to 906 in 01/2025: plain (reported), terminated, transferred, away the whole
    //! month, on vacation (reported), on a leave that started in the month.
    void MesComSituacoes() {
        // These 901 and 902 are termination reasons, not the employees of the same numbers:
        // employee 902 gets reason 901 (dismissal, type 0) and employee 903 gets reason 902
        // (transfer, type 1).
        Exec("insert into QRH_BASE_TPREPRESC (BDCODPRES, BDDESCPRES, BDTIPOMOV) values (901, 'Demissão', 0)");
        Exec("insert into QRH_BASE_TPREPRESC (BDCODPRES, BDDESCPRES, BDTIPOMOV) values (902, 'Transferência', 1)");
        for (int c = 901; c <= 906; ++c)
            Cabecalho(c, c == 901 || c == 905 ? "ID" + std::to_string(c) : "");
        Rescisao(902, "2025-01-20", 202501, 901);
        Rescisao(903, "2025-01-31", 202501, 902);
        // Begins in December and has no end date, so it covers all of January. Employee 906's
        // leave begins on 10 January, and the situation filter is expected to hold back 904 but
        // not 906.
        Exec("insert into QRH_EMP_TSITCOL (BDCODEMP, BDCODCOL, BDCODSIT, BDDATAINISIT) values (1, 904, 1, "
             "'2024-12-01')");
        Exec("insert into QRH_EMP_TFERIASREF (BDCODEMP, BDCODCOL, BDINIPERAQUISFE, BDCODFE, BDREFFE) values (1, 905, "
             "'2024-01-01', 1, 202501)");
        Exec("insert into QRH_EMP_TSITCOL (BDCODEMP, BDCODCOL, BDCODSIT, BDDATAINISIT) values (1, 906, 1, "
             "'2025-01-10')");
    }
    // One text per recorded exclusion, in a fixed order. The coalesces give missing values a
    // visible form: a termination event without statement id or calculation type reads
    // S-2299|902|202501||-1.
    std::vector<std::string> Exclusoes() {
        return Linhas("select BDEVENTO, BDCODCOL, BDREF, coalesce(BDIDDEMONSTRATIVO, ''), coalesce(BDTIPOCALCULO, "
                      "-1) from QRH_ESOCIAL_EXCLUSOES order by BDEVENTO, BDCODCOL");
    }
    // Counts by the word eSocial in the text, so other messages shown during the process do not
    // disturb the count.
    int MensagensESocial() {
        int n = 0;
        for (const auto &m : dialogs.Mensagens)
            n += m.Texto.find("eSocial") != std::string::npos;
        return n;
    }
    // Runs the process for company 1 in 01/2025 with a new manager each time. An empty col leaves
    // the employees unrestricted.
    void Processo(const TParCalculo &filtro, bool mensagemJaApresentada = false, const std::string &col = "") {
        std::unique_ptr<TFolhaNormalMGR> m(TFolhaNormalMGR::CreateMgr(nullptr));
        m->ProcessoExclusao("BDCODEMP = 1", col, 202501, filtro, "", "", "", "", mensagemJaApresentada);
    }
};

TEST_F(FolhaNormalExclusaoTest, OneEmployeesMonthLeavesWithEverythingThatHangsOnIt) {
    // Gives alimony to employee 1 alone, so its table holds rows of a single employee and must end
    // up empty, while the other tables keep employee 2.
    pensoes[1] = {{1, Currency::FromUnits(100)}};
    Calcula();
    // Both employees get the same extra rows. Employee 2's must survive, which shows that the
    // deletion is limited to the employee asked for and not just to the month.
    for (int col : {1, 2}) {
        const std::string c = std::to_string(col);
        Exec("insert into QRHF_EMP_TFOLHATOMADOR (BDCODEMP, BDCODCOL, BDREFTOMADOR, BDORDEM) values (1, " + c +
             ", 202501, 1)");
        // The month being deleted is in BDREFFC here, while BDREFFN is 202412. The row is still
        // expected to leave with 01/2025.
        Exec("insert into QRHF_EMP_THIST_FOLHACOMP (BDCODEMP, BDCODCOL, BDCODVER, BDREFFN, BDREFFC) values (1, " + c +
             ", 7, 202412, 202501)");
        Exec("insert into QRH_ESOCIAL_INCONFORMIDADES (BDEVENTO, BDEVENTOCURTO, BDCHAVE, BDCODCOL, BDCODEMP, "
             "BDCODINCONF) values ('taesS1200', 'S-1200', '1." +
             c + ".202501', " + c + ", 1, 1)");
    }
    // The fixture's postings carry no links: each employee's two entries are linked here, in key order.
    Exec("insert into TOL_QRHF_EMP_TCALC_FN select first 2 BDCHAVE, 1, 1, 202501 from QSUC_EMPRESAS_TLAN order by "
         "BDCHAVE");
    // Skips the two entries linked to employee 1 and takes the next two, so no entry is shared.
    // Deleting one employee must then leave exactly two of the four entries.
    Exec("insert into TOL_QRHF_EMP_TCALC_FN select first 2 skip 2 BDCHAVE, 1, 2, 202501 from QSUC_EMPRESAS_TLAN "
         "order by BDCHAVE");
    ASSERT_EQ(Colaboradores("QRHF_EMP_TFNPENSAO_DEP"), std::set<int>{1});
    std::unique_ptr<TFolhaNormalMGR> m(TFolhaNormalMGR::CreateMgr(nullptr));
    m->ExcluiCalc(1, 1, 202501, true);
    EXPECT_TRUE(Colaboradores("QRHF_EMP_TFNPENSAO_DEP").empty());
    for (const char *t : {"QRHF_EMP_TFOLHANORMAL", "QRHF_EMP_TVERBAFN", "QRHF_EMP_THIST_FOLHACOMP",
                          "QRHF_EMP_TFOLHATOMADOR", "QRH_ESOCIAL_INCONFORMIDADES", "TOL_QRHF_EMP_TCALC_FN"})
        EXPECT_EQ(Colaboradores(t), std::set<int>{2}) << t;
    // Its accounting entries leave with their links: what is left are employee 2's.
    EXPECT_EQ(Conta("select count(*) from QSUC_EMPRESAS_TLAN"), 2);
    // The count alone would also be 2 if the wrong entries had been deleted. This checks that each
    // remaining entry still has its link.
    EXPECT_EQ(Conta("select count(*) from QSUC_EMPRESAS_TLAN L where not exists (select 1 from "
                    "TOL_QRHF_EMP_TCALC_FN C where C.BDCHAVE = L.BDCHAVE)"),
              0);
}

// Two inconformities of the same employee and event differ only in the month at the end of the
// key. Calculating 01/2025 must remove that month's and leave the one of 12/2024.
TEST_F(FolhaNormalExclusaoTest, ARecalculationClearsTheInconformitiesOfThePayStatement) {
    Exec("insert into QRH_ESOCIAL_INCONFORMIDADES (BDEVENTO, BDEVENTOCURTO, BDCHAVE, BDCODCOL, BDCODEMP, BDCODINCONF) "
         "values ('taesS1200', 'S-1200', '1.1.202501', 1, 1, 1)");
    Exec("insert into QRH_ESOCIAL_INCONFORMIDADES (BDEVENTO, BDEVENTOCURTO, BDCHAVE, BDCODCOL, BDCODEMP, BDCODINCONF) "
         "values ('taesS1200', 'S-1200', '1.1.202412', 1, 1, 1)");
    Calcula(202501, "BDCODCOL = 1");
    EXPECT_EQ(Linhas("select BDCHAVE from QRH_ESOCIAL_INCONFORMIDADES"), std::vector<std::string>{"1.1.202412"});
}

TEST_F(FolhaNormalExclusaoTest, AnEmployeesDeletionThatFailsHalfWayKeepsTheMonth) {
    Calcula();
    // The trigger below fires for each row deleted, so it needs a row of employee 1 to act on.
    // Without this one the deletion would go through and nothing would fail.
    Exec("insert into QRHF_EMP_THIST_FOLHACOMP (BDCODEMP, BDCODCOL, BDCODVER, BDREFFN, BDREFFC) values (1, 1, 7, "
         "202412, 202501)");
    Exec("create exception E_TESTE 'exclusão recusada'");
    db.Con().ExecuteImmediate("create trigger TR_TESTE for QRHF_EMP_THIST_FOLHACOMP before delete as begin "
                              "exception E_TESTE; end");
    std::unique_ptr<TFolhaNormalMGR> m(TFolhaNormalMGR::CreateMgr(nullptr));
    // The test opens no transaction of its own, so it is ExcluiCalc that has to undo what it had
    // already deleted before the refusal. The checks below look at the headers, the items and all
    // four accounting entries.
    EXPECT_THROW(m->ExcluiCalc(1, 1, 202501, true), EDadosInvalidos);
    EXPECT_EQ(Colaboradores(), (std::set<int>{1, 2}));
    EXPECT_EQ(Colaboradores("QRHF_EMP_TVERBAFN"), (std::set<int>{1, 2}));
    EXPECT_EQ(Conta("select count(*) from QSUC_EMPRESAS_TLAN"), 4);
}

// Each case rebuilds the six employees and runs the process with another filter. Employee 906 is
// deleted in all of them, because a leave that starts during the month does not hold the payroll
// back.
TEST_F(FolhaNormalExclusaoTest, TheProcessDeletesTheMonthGroupByGroupAsTheFilterSays) {
    const struct {
        const char *caso;
        // Works the other way round from the flags below: with 0 the dismissed employee 902 stays,
        // with 2 he is deleted.
        uint8_t rescisoes;
        // True keeps that group out of the deletion. Transfers have their own flag, so in the
        // first case 903 is deleted although terminations are held back, and in the third 903
        // stays while 902 goes.
        bool transferencias, situacoes, ferias;
        std::set<int> ficam;
        // S-1200 lines come from the deleted headers with an id, 901 and 905. S-2299 lines appear
        // only in the second case; the third deletes 902 without one.
        std::vector<std::string> exclusoes;
        // The message comes in the two cases that delete 905. Employee 901 is reported and deleted
        // in all four, so a recorded exclusion does not by itself bring the message.
        int mensagens; //!< closing messages: only the last row of a group's read asks for it, once
    } casos[] = {
        {"nothing filtered out",
         0,
         false,
         false,
         false,
         {902},
         {"S-1200|901|202501|ID901|1", "S-1200|905|202501|ID905|1"},
         1},
        {"terminations with their events",
         2,
         false,
         false,
         false,
         {},
         {"S-1200|901|202501|ID901|1", "S-1200|905|202501|ID905|1", "S-2299|902|202501||-1", "S-2299|903|202501||-1"},
         1},
        {"terminations without transfers", 2, true, true, true, {903, 904, 905}, {"S-1200|901|202501|ID901|1"}, 0},
        {"everything filtered out", 0, true, true, true, {902, 903, 904, 905}, {"S-1200|901|202501|ID901|1"}, 0},
    };
    for (const auto &caso : casos) {
        // The cases share one database, and MesComSituacoes inserts the same rows again, so what
        // the previous case left goes first. The limit of 900 spares the rows that the fixture's
        // own data may have.
        Exec("delete from QRHF_EMP_TFOLHANORMAL");
        Exec("delete from QRHF_EMP_TFOLHATOMADOR");
        Exec("delete from QRH_ESOCIAL_EXCLUSOES");
        Exec("delete from QRH_EMP_TRESCISAO where BDCODCOL > 900");
        Exec("delete from QRH_EMP_TSITCOL where BDCODCOL > 900");
        Exec("delete from QRH_EMP_TFERIASREF");
        Exec("delete from QRH_BASE_TPREPRESC where BDCODPRES > 900");
        MesComSituacoes();
        // The recorded messages pile up over the cases, and the count below must see just those of
        // this run.
        dialogs.Mensagens.clear();
        TParCalculo filtro;
        filtro.wFiltraRescisoes = caso.rescisoes;
        filtro.wFiltraTransferencias = caso.transferencias;
        filtro.wFiltraSituacoes = caso.situacoes;
        filtro.wFiltraFerias = caso.ferias;
        Processo(filtro);
        EXPECT_EQ(Colaboradores(), caso.ficam) << caso.caso;
        EXPECT_EQ(Colaboradores("QRHF_EMP_TFOLHATOMADOR"), caso.ficam) << caso.caso;
        EXPECT_EQ(Exclusoes(), caso.exclusoes) << caso.caso;
        EXPECT_EQ(MensagensESocial(), caso.mensagens) << caso.caso;
    }
}

// The same two exclusions are recorded as in the first case of the test above, but no message is
// shown: the flag silences the message and leaves the deletion and its records alone.
TEST_F(FolhaNormalExclusaoTest, AClosingMessageAlreadyShownIsNotAskedForAgain) {
    MesComSituacoes();
    Processo(TParCalculo{}, true);
    EXPECT_EQ(Exclusoes().size(), 2u);
    EXPECT_EQ(MensagensESocial(), 0);
}

TEST_F(FolhaNormalExclusaoTest, LinkConditionsUseTheLinkInForceAtTheReference) {
    for (int c : {901, 902})
        Cabecalho(c);
    // Union 5 until 01/2025 for both; employee 902 moves to union 7 in 01/2025 itself.
    Exec("insert into QRH_EMP_TCOL_VINC (BDCODEMP, BDCODCOL, BDREFCOL, BDCODSINTRAB) values (1, 901, 202401, 5)");
    // Starts after the reference, so it must be ignored: in 01/2025 employee 901 is still under
    // the row of 202401, with union 5.
    Exec("insert into QRH_EMP_TCOL_VINC (BDCODEMP, BDCODCOL, BDREFCOL, BDCODSINTRAB) values (1, 901, 202502, 7)");
    Exec("insert into QRH_EMP_TCOL_VINC (BDCODEMP, BDCODCOL, BDREFCOL, BDCODSINTRAB) values (1, 902, 202401, 5)");
    Exec("insert into QRH_EMP_TCOL_VINC (BDCODEMP, BDCODCOL, BDREFCOL, BDCODSINTRAB) values (1, 902, 202501, 7)");
    // Job function 3 on the first day for 901 only (902 takes it on the second day).
    Exec(
        "insert into QRH_EMP_TCOL_VINCDIA (BDCODEMP, BDCODCOL, BDDATACOL, BDCODTFUC) values (1, 901, '2025-01-01', 3)");
    // On 1 January this is the latest row of employee 902, so his function at the reference is 4.
    // The 3 he takes a day later does not count.
    Exec(
        "insert into QRH_EMP_TCOL_VINCDIA (BDCODEMP, BDCODCOL, BDDATACOL, BDCODTFUC) values (1, 902, '2024-12-01', 4)");
    Exec(
        "insert into QRH_EMP_TCOL_VINCDIA (BDCODEMP, BDCODCOL, BDDATACOL, BDCODTFUC) values (1, 902, '2025-01-02', 3)");
    // ficam lists who stays, that is, who did not match. Union 5 matches 901 and leaves 902; union
    // 7 matches 902, whose new row starts in the reference month itself; function 3 matches 901
    // alone.
    const struct {
        const char *sindicato, *funcao;
        std::set<int> ficam;
    } casos[] = {{"BDCODSINTRAB = 5", "", {902}}, {"BDCODSINTRAB = 7", "", {901}}, {"", "BDCODTFUC = 3", {902}}};
    for (const auto &caso : casos) {
        // Only the headers and per-taker rows are renewed for each case; the links inserted above
        // serve all three.
        Exec("delete from QRHF_EMP_TFOLHANORMAL");
        Exec("delete from QRHF_EMP_TFOLHATOMADOR");
        for (int c : {901, 902})
            Cabecalho(c);
        TParCalculo filtro;
        filtro.wSindicato = caso.sindicato;
        filtro.wFuncao = caso.funcao;
        Processo(filtro);
        EXPECT_EQ(Colaboradores(), caso.ficam) << caso.sindicato << caso.funcao;
    }
}

TEST_F(FolhaNormalExclusaoTest, AProcessThatFailsHalfWayIsUndoneByItsTransaction) {
    MesComSituacoes();
    // The per-taker payroll, deleted after every group of the normal one, refuses.
    Exec("create exception E_TESTE 'exclusão recusada'");
    db.Con().ExecuteImmediate("create trigger TR_TESTE for QRHF_EMP_TFOLHATOMADOR before delete as begin "
                              "exception E_TESTE; end");
    // Here the caller owns the transaction, unlike the deletion of a single employee above. The
    // process runs inside it, and the rollback has to bring back the groups already deleted.
    TDAOFactory::ExecutaScriptTrans_StartTransaction();
    try {
        TParCalculo filtro;
        // With terminations included the process reaches all six employees and also records S-2299
        // exclusions, so there is as much as possible to undo when the per-taker table refuses.
        filtro.wFiltraRescisoes = 2;
        Processo(filtro);
        TDAOFactory::ExecutaScriptTrans_Commit();
        ADD_FAILURE() << "the deletion should have failed";
    } catch (const std::exception &) {
        TDAOFactory::ExecutaScriptTrans_Rollback();
    }
    EXPECT_EQ(Colaboradores(), (std::set<int>{901, 902, 903, 904, 905, 906}));
    // The exclusions are recorded in the same transaction. Left behind, they would announce to
    // eSocial the removal of payrolls that still exist.
    EXPECT_TRUE(Exclusoes().empty());
}

// An empty company condition with reference 0 must be refused and not read as no restriction,
// which would reach every stored payroll.
TEST_F(FolhaNormalExclusaoTest, AnEmptyScopeDeletesNothing) {
    Cabecalho(901);
    std::unique_ptr<TFolhaNormalMGR> m(TFolhaNormalMGR::CreateMgr(nullptr));
    EXPECT_THROW(m->ProcessoExclusao("", "", 0, TParCalculo{}, "", "", "", "", false), EDadosInvalidos);
    EXPECT_EQ(Colaboradores(), std::set<int>{901});
}

TEST_F(FolhaNormalExclusaoTest, AConditionThatSaysMoreThanItsCodesDeletesNothing) {
    for (int c : {901, 902})
        Cabecalho(c);
    std::unique_ptr<TFolhaNormalMGR> m(TFolhaNormalMGR::CreateMgr(nullptr));
    // Each row breaks the rule that a condition is its own column compared with codes: an added
    // or, a parenthesis closed early, the company's column in the employee's place, an or in the
    // union's condition, and a second statement after the cost centre.
    const struct {
        const char *empresa, *colaborador, *sindicato, *centro;
    } casos[] = {{"BDCODEMP = 2 or 1 = 1", "", "", ""},
                 {"BDCODEMP = 1", "BDCODCOL = 901) or (BDCODCOL > 0", "", ""},
                 {"BDCODEMP = 1", "BDCODEMP = 1", "", ""},
                 {"BDCODEMP = 1", "", "BDCODSINTRAB = 5 or 1 = 1", ""},
                 {"BDCODEMP = 1", "", "", "BDCODTPCC = 1; delete from QRH_EMP_TCOLCON"}};
    for (const auto &caso : casos) {
        TParCalculo filtro;
        filtro.wSindicato = caso.sindicato;
        filtro.wCentrodeCusto = caso.centro;
        EXPECT_THROW(m->ProcessoExclusao(caso.empresa, caso.colaborador, 202501, filtro, "", "", "", "", false),
                     EDadosInvalidos)
            << caso.empresa << caso.colaborador << caso.sindicato << caso.centro;
        // Checked after each case, since an exception alone does not show that nothing was deleted
        // before it was raised.
        EXPECT_EQ(Colaboradores(), (std::set<int>{901, 902}));
    }
    // A list of codes is a condition of its own column.
    m->ProcessoExclusao("bdcodemp in (1, 2)", "BDCODCOL = 901", 202501, TParCalculo{}, "", "", "", "", false);
    // The accepted call writes the column in lower case and uses a list of codes. The employee
    // condition still narrows it, so 902 stays.
    EXPECT_EQ(Colaboradores(), std::set<int>{902});
}

TEST_F(FolhaNormalExclusaoTest, TheChecksRefuseAClosedMonthAnEmptyOneAndOneWithLaterMonths) {
    Calcula(202501);
    // Only employee 1 gets a February payroll, so a later month exists for the company and for
    // him.
    Calcula(202502, "BDCODCOL = 1");
    const struct {
        const char *caso;
        // An empty list stands for the whole company.
        std::vector<int> colaboradores;
        int ref;
        std::string inicio; //!< of the refusal; empty when the deletion may go on
    } casos[] = {
        {"later month stored", {}, 202501, "Há folha normal gravada em 02/2025, posterior a 01/2025"},
        {"later month of that employee", {1}, 202501, "Há folha normal gravada em 02/2025"},
        {"no later month for employee 2", {2}, 202501, ""},
        {"the last month", {}, 202502, ""},
        {"nothing stored", {}, 202503, "Não há folha normal gravada em 03/2025"},
    };
    for (const auto &caso : casos)
        EXPECT_EQ(TFolhaNormalMGR::VerificaExclusao(1, caso.colaboradores, caso.ref).substr(0, caso.inicio.size()),
                  caso.inicio)
            << caso.caso;
    // 02/2025 is stored and has no later month, so the closing is the reason left for a refusal.
    // The message is compared in full here, not just by its beginning.
    Exec("insert into QRH_ESOCIAL_FECHAMENTO (BDCODEMP, BDREF) values (1, 202502)");
    EXPECT_EQ(TFolhaNormalMGR::VerificaExclusao(1, {}, 202502),
              "Este período encontra-se fechado no eSocial, para retificar/excluir o cálculo é necessário realizar o "
              "processo de reabertura do eSocial.");
}

//! The demo company's payroll of 01/2026, calculated by the normal payroll itself.
class FolhaNormalExclusaoDemoTest : public DemoDatabaseTest {
protected:
    // The INSS and IRRF included at the company level besides the demo company's salary items and FGTS,
    // as in the posting's tests.
    FolhaNormalExclusaoDemoTest() { IncluiImpostosNaEmpresaDemo(); }
    void Calcula(const std::string &condColaborador) { CalculaJaneiroDemo(owner, lista, condColaborador); }
    //! The stored month: every row of its tables, and its entries with their links but without keys.
    std::vector<std::string> Mes() {
        // The joins go from the links to the entries, so an entry left without a link would not
        // show up in them. The last query, with the count and totals of all entries, reveals it.
        // Each list is sorted by its data and not by the order of insertion, so rows written again
        // later fall in the same place.
        std::vector<std::string> r;
        for (const char *sql :
             {"select * from QRHF_EMP_TFOLHANORMAL where BDREFFN = 202601 order by BDCODCOL",
              "select * from QRHF_EMP_TVERBAFN where BDREFFN = 202601 order by BDCODCOL, BDCODVER",
              "select * from QRHF_EMP_TVERBAFN_DET where BDREFFN = 202601 order by BDCODCOL, BDCODVER, BDITEMFND",
              "select * from QRHF_EMP_TFNPENSAO_DEP where BDREFFN = 202601 order by BDCODCOL, BDCODVER, BDCODDPN",
              "select V.BDCODCOL, V.BDCODVER, T.BDCHAVECONFIG, T.BDCONTADEBITO, T.BDCONTACREDITO, T.BDVALOR, "
              "T.BDCOMPLEMENTO from TOL_QRHF_EMP_TVERBA_FN V join QSUC_EMPRESAS_TLAN T on T.BDCHAVE = V.BDCHAVE "
              "order by 1, 2, 3",
              "select V.BDCODCOL, T.BDCHAVECONFIG, T.BDVALOR, T.BDCOMPLEMENTO from TOL_QRHF_EMP_TCALC_FN V join "
              "QSUC_EMPRESAS_TLAN T on T.BDCHAVE = V.BDCHAVE order by 1, 2",
              "select V.BDCODCOL, V.BDFORMULA, T.BDVALOR, T.BDCOMPLEMENTO from TOL_QRHF_EMP_TFGTS_FN V join "
              "QSUC_EMPRESAS_TLAN T on T.BDCHAVE = V.BDCHAVE order by 1, 2, 3",
              "select count(*), sum(BDDEBITO), sum(BDCREDITO) from QSUC_EMPRESAS_TLAN"})
            for (const std::string &linha : LinhasDe(sql))
                r.push_back(linha);
        return r;
    }
    int Conta(const std::string &sql) { return db.Con().Query(sql).rows.at(0).at(0).AsInteger(); }

    TComponent owner;
    TInconsistencias_JOV lista;
    TRecordingDialogs dialogs;
    // Declared after dialogs because it refers to it: members are built in this order and
    // destroyed in reverse, so the guard ends before the object it uses.
    DialogsGuard guard{dialogs};
};

// Employees 1 and 3 are in the snapshot too, so the final comparison also shows that neither the
// deletion nor the new calculation of employee 2 touched them.
TEST_F(FolhaNormalExclusaoDemoTest, DeletingOneEmployeeAndCalculatingHimAgainGivesTheSameMonth) {
    Calcula("BDCODCOL in (1, 2, 3)");
    const auto antes = Mes();
    ASSERT_EQ(Conta("select count(*) from QRHF_EMP_TFOLHANORMAL where BDREFFN = 202601 and BDCODCOL = 2"), 1);
    std::unique_ptr<TFolhaNormalMGR> m(TFolhaNormalMGR::CreateMgr(nullptr));
    m->ExcluiCalc(1, 2, 202601, true);
    EXPECT_EQ(Conta("select count(*) from QRHF_EMP_TVERBAFN where BDREFFN = 202601 and BDCODCOL = 2"), 0);
    EXPECT_EQ(Conta("select count(*) from TOL_QRHF_EMP_TVERBA_FN where BDCODCOL = 2"), 0);
    // Shows that the snapshot does notice the deletion. Without this, the equality at the end
    // could hold even if nothing had been deleted.
    EXPECT_NE(Mes(), antes);
    Calcula("BDCODCOL = 2");
    EXPECT_EQ(Mes(), antes);
}

} // namespace
} // namespace folha::test
