// The terminations and transfers as the 13th-salary provision reads them: the stored pay items of the
// terminations of the year up to the provision's month (with the item's incidences of the payroll month,
// the month paid, the transfer kind and the GRRF mode), the terminations not calculated yet, and the
// employees who arrived by transfer in the month.
#include "platform/ombrel/uRescisaoMGR.h"
#include "platform/ombrel/uTransColMGR.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace folha::test {
namespace {

// Builds small termination, payroll and transfer cases by inserting rows directly, then runs a
// manager's selection and compares the rows it returns. The static helpers write for company 1 and
// differ only in the contract, month and value given. A stored item needs three rows that agree on
// contract and month: the termination, the payroll header and the item itself. The managers are
// locals of the tests, so they are destroyed before the fixture's owner.
class RescisaoProvisaoMgrTest : public DemoDatabaseTest {
protected:
    // Runs for each test, since the framework builds a new fixture object every time. The codes
    // 90, 9001 and 9002 are then at hand for the helpers and the expected rows.
    RescisaoProvisaoMgrTest() {
        // A transfer kind and two items: a 13th-salary item whose incidences change in 03/2026 and a
        // termination item with FGTS of the month.
        Exec("insert into QRH_BASE_TPREPRESC (BDCODPRES, BDDESCPRES, BDTIPOMOV) values (90, 'Transferência', 1)");
        Exec("insert into QRH_BASE_TVERBAS (BDCODVER, BDDESCVER, BDCLAVER) values (9001, '13º indenizado', "
             "'7.050.0.0')");
        Exec("insert into QRH_BASE_TVERBAS (BDCODVER, BDDESCVER, BDCLAVER) values (9002, 'Saldo de salário', "
             "'7.001.0.0')");
        // The item has one incidence entry from 202401 and another from 202603. A payroll of
        // 202602 has to read the first (0, 0, FALSE) and one of 202603 the second (3, 3, TRUE),
        // which shows that the payroll's month decides and not the month of the provision.
        Exec("insert into QRH_BASE_TVERBAS_REF (BDCODVER, BDREFVER, BDTIPOCODVER, BDINSSVER, BDFGTSVER, BDPISVER) "
             "values (9001, 202401, 0, 0, 0, 'FALSE')");
        Exec("insert into QRH_BASE_TVERBAS_REF (BDCODVER, BDREFVER, BDTIPOCODVER, BDINSSVER, BDFGTSVER, BDPISVER) "
             "values (9001, 202603, 0, 3, 3, 'TRUE')");
        Exec("insert into QRH_BASE_TVERBAS_REF (BDCODVER, BDREFVER, BDTIPOCODVER, BDINSSVER, BDFGTSVER, BDPISVER) "
             "values (9002, 202501, 0, 1, 1, 'TRUE')");
    }

    // The date is quoted here, but the month goes into the statement as written, so a caller can
    // pass "null" for a termination without a month. The default kind is one that the selections
    // report with BDTIPOMOV 0; kind 90 gives 1.
    static void Rescisao(int prCol, const char *prData, const char *prRef, int prCodPres = 1) {
        Exec("insert into QRH_EMP_TRESCISAO (BDCODEMP, BDCODCOL, BDDATARESCISAO, BDREFRESCISAO, BDCODPRES) values "
             "(1, " + std::to_string(prCol) + ", '" + prData + "', " + prRef + ", " + std::to_string(prCodPres) + ")");
    }
    // The payment date is inserted as written: the caller supplies the SQL quotes, which leaves
    // room for a plain null.
    static void Folha(int prCol, int prRef, const char *prPagto) {
        Exec("insert into QRHF_EMP_TFOLHANORMAL (BDCODEMP, BDCODCOL, BDREFFN, BDDATAPGTOFN) values (1, " +
             std::to_string(prCol) + ", " + std::to_string(prRef) + ", " + prPagto + ")");
    }
    static void Verba(int prCol, int prRef, int prVer, const char *prValor) {
        Exec("insert into QRHF_EMP_TVERBAFN (BDCODEMP, BDCODCOL, BDREFFN, BDCODVER, BDVALVFN) values (1, " +
             std::to_string(prCol) + ", " + std::to_string(prRef) + ", " + std::to_string(prVer) + ", " + prValor +
             ")");
    }

    TComponent owner{nullptr};
};

// The order matters: each expected row joins its values with "|" in this sequence, so a column
// moved or added here changes every string compared with it.
const std::vector<std::string> kColunasRescisaoProv = {"BDCODCOL",   "BDTIPOMOV", "BDCLAVER",  "BDTIPOCODVER",  "BDREFFN",
                                           "BDREFPGTO",  "BDCODVER",  "BDVALVFN",  "BDINSSVER",     "BDPISVER",
                                           "BDFGTSVER",  "BDREFRESCISAO", "BDGRRFPRES"};

TEST_F(RescisaoProvisaoMgrTest, TerminationItemsOfTheYearUpToTheMonthWithTheirIncidencesAndKind) {
    // 2: a transfer in 03/2026 paid in April, GRRF issued; 3: a termination of 11/2024; 4: one of 05/2026
    // (after the month); 5: a termination without a month of its own (the day's month counts).
    Rescisao(2, "2026-03-15", "202603", 90);
    // This row is what turns BDGRRFPRES into 1 for contract 2. Contract 5 gets none and reads 0.
    Exec("insert into QRH_EMP_TRESCISAO_PREP (BDCODEMP, BDCODCOL, BDGRRF) values (1, 2, 1)");
    // Payroll month and payment month differ on purpose: BDREFFN stays 202603 while BDREFPGTO
    // becomes 202604.
    Folha(2, 202603, "'2026-04-05'");
    Verba(2, 202603, 9001, "1250.5");
    Verba(2, 202603, 9002, "1800");
    Rescisao(3, "2024-11-10", "202411");
    Folha(3, 202411, "'2024-11-30'");
    Verba(3, 202411, 9001, "700");
    Rescisao(4, "2026-05-04", "202605");
    Folha(4, 202605, "'2026-05-10'");
    Verba(4, 202605, 9001, "300");
    // With the month null, BDREFRESCISAO is expected as 202602, taken from the date 2026-02-10.
    Rescisao(5, "2026-02-10", "null");
    // Without a payment date, BDREFPGTO is still expected to be filled, with 202602.
    Folha(5, 202602, "null");
    Verba(5, 202602, 9001, "100");

    std::unique_ptr<TRescisaoMGR> r(TRescisaoMGR::CreateMgr(&owner));
    // The fifth argument limits the terminations to the provision's year and the sixth asks for
    // the detail lines of the items. Here 202604 admits contracts 2 and 5, while 3 falls to the
    // year limit and 4 to the month.
    r->Select_Provisao("BDCODEMP = 1", "BDCODCOL in (2, 3, 4, 5)", 202604, 202604, true, false);
    EXPECT_EQ(LinhasDe(*r, kColunasRescisaoProv),
              (std::vector<std::string>{"2|1|7.050.0.0|0|202603|202604|9001|1250.5|3|TRUE|3|202603|1",
                                        "2|1|7.001.0.0|0|202603|202604|9002|1800|1|TRUE|1|202603|1",
                                        "5|0|7.050.0.0|0|202602|202602|9001|100|0|FALSE|0|202602|0"}));
    // The search also moves to the row found, and the value below is read from there. It is an
    // assertion because a failed search would leave FN reading some other row.
    ASSERT_TRUE(r->SearchCol(1, 5));
    EXPECT_EQ(r->FN("BDVALVFN").AsCurrency(), *Currency::Parse("100"));
    EXPECT_FALSE(r->SearchCol(1, 4));

    // Without the year bound the termination of 2024 comes too.
    r->Select_Provisao("BDCODEMP = 1", "BDCODCOL in (2, 3, 4, 5)", 202604, 202604, false, false);
    // Dropping the year limit leaves the upper one in place: 202411 comes in, but contract 4 of
    // 202605 stays out of the list below.
    EXPECT_TRUE(r->SearchCol(1, 3));
    EXPECT_EQ(LinhasDe(*r, {"BDCODCOL", "BDREFFN", "BDCODVER"}),
              (std::vector<std::string>{"2|202603|9001", "2|202603|9002", "3|202411|9001", "5|202602|9001"}));
}

TEST_F(RescisaoProvisaoMgrTest, DetailLinesOfATerminationItemComeOneRowEach) {
    Rescisao(2, "2026-03-15", "202603");
    Folha(2, 202603, "'2026-03-31'");
    Verba(2, 202603, 9001, "900");
    Verba(2, 202603, 9002, "1800");
    // The two details, 600 and 300, add up to the 900 stored for the item.
    Exec("insert into QRHF_EMP_TVERBAFN_DET (BDCODEMP, BDCODCOL, BDREFFN, BDCODVER, BDITEMFND, BDORDEMDETALHE, "
         "BDVALVFND) values (1, 2, 202603, 9001, 1, 20240301, 600)");
    Exec("insert into QRHF_EMP_TVERBAFN_DET (BDCODEMP, BDCODCOL, BDREFFN, BDCODVER, BDITEMFND, BDORDEMDETALHE, "
         "BDVALVFND) values (1, 2, 202603, 9001, 2, 20250301, 300)");
    std::unique_ptr<TRescisaoMGR> r(TRescisaoMGR::CreateMgr(&owner));
    r->Select_Provisao("BDCODEMP = 1", "BDCODCOL = 2", 202603, 202603, true, true);
    // The details take the place of the item's total, so 9001 still sums to 900 and is not counted
    // twice. An item without details, 9002, keeps its one row with the stored value and
    // BDORDEMDETALHE 0.
    EXPECT_EQ(LinhasDe(*r, {"BDCODVER", "BDVALVFN", "BDORDEMDETALHE"}),
              (std::vector<std::string>{"9001|600|20240301", "9001|300|20250301", "9002|1800|0"}));
}

TEST_F(RescisaoProvisaoMgrTest, TerminationsOfTheMonthWithoutAStoredPayroll) {
    Rescisao(2, "2026-03-15", "202603");
    // The payroll header alone, with no items, is enough to count the termination as calculated
    // and to keep contract 2 out.
    Folha(2, 202603, "'2026-03-31'");
    Rescisao(3, "2026-03-20", "202603");
    Rescisao(4, "2026-04-02", "202604");
    std::unique_ptr<TRescisaoMGR> r(TRescisaoMGR::CreateMgr(&owner));
    // An empty employee condition sets no limit. Contract 3 remains: 2 has its payroll stored and
    // 4 ends in 202604.
    r->Select_ProvisaoSemCalculo("BDCODEMP = 1", "", 202603);
    EXPECT_EQ(LinhasDe(*r, {"BDCODEMP", "BDCODCOL", "REFRESCISAO"}), (std::vector<std::string>{"1|3|202603"}));
    EXPECT_TRUE(r->SearchCol(1, 3));
    EXPECT_FALSE(r->SearchCol(1, 2));

    // The contract's termination with its kind, up to the end of a month or all of them.
    r->Select_Calculo("BDCODEMP = 1", "BDCODCOL in (2, 3, 4)", 202603, true);
    // The month's end bounds this selection, so contracts 2 and 3 come and 4 does not. A stored
    // payroll plays no part here, unlike in the selection above.
    EXPECT_EQ(r->RecordCount(), 2);
    r->Select_Calculo("BDCODEMP = 1", "BDCODCOL in (2, 3, 4)", 202603, false);
    ASSERT_TRUE(r->SearchCol(1, 4));
    EXPECT_EQ(r->GetREFRESCISAO(), 202604);
    EXPECT_EQ(r->GetTIPOMOV(), 0);
}

TEST_F(RescisaoProvisaoMgrTest, EmployeesWhoArrivedByTransferInTheMonth) {
    // The three transfers test the edges: this one arrives on the first day of April, the next
    // leaves company 1 on the last day, and the third arrives one day before the month begins.
    Exec("insert into QRH_EMP_TTRANSCOL (BDCODTRANS, BDCODEMPORIG, BDCODCOLORIG, BDCODEMPDEST, BDCODCOLDEST, "
         "BDDATATRF) values (1, 2, 40, 1, 6, '2026-04-01')");
    Exec("insert into QRH_EMP_TTRANSCOL (BDCODTRANS, BDCODEMPORIG, BDCODCOLORIG, BDCODEMPDEST, BDCODCOLDEST, "
         "BDDATATRF) values (2, 1, 7, 2, 41, '2026-04-30')");
    Exec("insert into QRH_EMP_TTRANSCOL (BDCODTRANS, BDCODEMPORIG, BDCODCOLORIG, BDCODEMPDEST, BDCODCOLDEST, "
         "BDDATATRF) values (3, 2, 42, 1, 8, '2026-03-31')");
    std::unique_ptr<TTransColMGR> t(TTransColMGR::CreateMgr(&owner));
    t->Select_Provisao("BDCODEMP = 1", "", 202604);
    EXPECT_EQ(LinhasDe(*t, {"BDCODEMPDEST", "BDCODCOLDEST", "BDCODEMPORIG", "BDCODCOLORIG"}),
              (std::vector<std::string>{"1|6|2|40"}));
    EXPECT_TRUE(t->SearchDestino(1, 6));
    EXPECT_FALSE(t->SearchDestino(1, 8));
    // The conditions read the destination: the origin contract 1/7 is not "employee 7 of company 1".
    t->Select_Provisao("BDCODEMP = 1", "BDCODCOL = 7", 202604);
    EXPECT_TRUE(t->IsEmpty());
    // With no conditions the month alone decides, and the transfer of 31/03 shows that the last
    // day belongs to it.
    t->Select_Provisao("", "", 202603);
    EXPECT_EQ(LinhasDe(*t, {"BDCODEMPDEST", "BDCODCOLDEST"}), (std::vector<std::string>{"1|8"}));
}

TEST_F(RescisaoProvisaoMgrTest, AReportsEmployeeFilterNarrowsTerminationsAndTransfers) {
    Rescisao(2, "2026-03-15", "202603");
    Rescisao(3, "2026-03-20", "202603");
    Exec("insert into QRH_EMP_TTRANSCOL (BDCODTRANS, BDCODEMPORIG, BDCODCOLORIG, BDCODEMPDEST, BDCODCOLDEST, "
         "BDDATATRF) values (1, 2, 40, 1, 3, '2026-03-01')");
    Exec("insert into QRH_EMP_TTRANSCOL (BDCODTRANS, BDCODEMPORIG, BDCODCOLORIG, BDCODEMPDEST, BDCODCOLDEST, "
         "BDDATATRF) values (2, 2, 41, 1, 2, '2026-03-01')");
    Exec("insert into TEMP_FILTRO_COLCON_REL (BDCODEMP, BDCODCOL) values (1, 3)");
    // BDCODCOL appears twice, and for the transfers only the outer one may stand for the
    // destination contract. An inner name changed to BDCODCOLDEST would refer to the outer row by
    // SQL's scoping rules, so the filter would match each transfer and contract 2 would come as
    // well.
    const std::string filtro = "BDCODCOL in (select BDCODCOL from TEMP_FILTRO_COLCON_REL)";
    std::unique_ptr<TRescisaoMGR> r(TRescisaoMGR::CreateMgr(&owner));
    r->Select_ProvisaoSemCalculo("BDCODEMP = 1", filtro, 202603);
    EXPECT_EQ(LinhasDe(*r, {"BDCODCOL"}), (std::vector<std::string>{"3"}));
    std::unique_ptr<TTransColMGR> t(TTransColMGR::CreateMgr(&owner));
    t->Select_Provisao("BDCODEMP = 1", filtro, 202603);
    EXPECT_EQ(LinhasDe(*t, {"BDCODCOLDEST", "BDCODCOLORIG"}), (std::vector<std::string>{"3|40"}));
}

} // namespace
} // namespace folha::test
