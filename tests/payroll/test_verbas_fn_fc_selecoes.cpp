// The host's selects of calculated pay items with their payroll's bases (for averages) and of the final
// income-tax record rows, on a database with a few stored payrolls of two employees.
#include "payroll/normal/uVerbasFNFCSelecoes.h"
#include "platform/Exceptions.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <memory>
#include <tuple>

namespace folha::test {
namespace {

class VerbasFNFCTest : public DatabaseTest {
protected:
    // Two employees with two months and two items each give 8 normal items, and the complementary
    // overtime makes 9. The row counts expected below depend on these numbers, so a new row here
    // changes them.
    VerbasFNFCTest() {
        Exec("insert into QRH_BASE_TVERBAS (BDCODVER, BDDESCVER, BDCLAVER) values (1, 'Salário', '1.001.0.0')");
        Exec("insert into QRH_BASE_TVERBAS (BDCODVER, BDDESCVER, BDCLAVER) values (2, 'Horas extras', '1.002.0.0')");
        Exec("insert into QRH_BASE_TVERBAS (BDCODVER, BDDESCVER, BDCLAVER) values (17, 'INSS', '9.010.0.0')");
        for (int ref : {202501, 202502})
            for (int col : {1, 2}) {
                // Company, employee and month are the key shared by the payroll and its items; it
                // must be the same in the three inserts for an item to find its bases.
                const std::string k = "1, " + std::to_string(col) + ", " + std::to_string(ref);
                Exec("insert into QRHF_EMP_TFOLHANORMAL (BDCODEMP, BDCODCOL, BDREFFN, BDBINSSFN, BDINSSFN) values (" +
                     k + ", 3000, 250)");
                Exec("insert into QRHF_EMP_TVERBAFN (BDCODEMP, BDCODCOL, BDREFFN, BDCODVER, BDVALVFN) values (" + k +
                     ", 1, 3000)");
                Exec("insert into QRHF_EMP_TVERBAFN (BDCODEMP, BDCODCOL, BDREFFN, BDCODVER, BDVALVFN) values (" + k +
                     ", 17, -250)");
            }
        // A complementary payroll of March for January's overtime.
        Exec("insert into QRHF_EMP_TFOLHACOMP (BDCODEMP, BDCODCOL, BDREFFN, BDREFFC, BDBINSSFC, BDINSSFC) values "
             "(1, 1, 202501, 202503, 200, 15)");
        // The item repeats both months of its payroll: 202501, the month it refers to, and 202503,
        // the month of the complementary payroll.
        Exec("insert into QRHF_EMP_TVERBAFC (BDCODEMP, BDCODCOL, BDREFFN, BDREFFC, BDCODVER, BDVALVFC) values "
             "(1, 1, 202501, 202503, 2, 200)");
    }
};

TEST_F(VerbasFNFCTest, TheClassificationFilterQuotesEachTrimmedClassification) {
    EXPECT_EQ(TSPVerbas_FN_FCMGR::FiltroClassificacoes({}), "");
    // Blanks around a classification are dropped and the match is by prefix, so a short one takes
    // in all the items below it.
    EXPECT_EQ(TSPVerbas_FN_FCMGR::FiltroClassificacoes({" 1.001 ", "9.010"}),
              "(Y.BDCLAVER like '1.001%') or (Y.BDCLAVER like '9.010%')");
    // The inner quote is doubled, which keeps the whole text inside the SQL literal.
    EXPECT_EQ(TSPVerbas_FN_FCMGR::FiltroClassificacoes({"1') or (1=1"}), "(Y.BDCLAVER like '1'') or (1=1%')");
}

TEST_F(VerbasFNFCTest, ItemsOfNormalAndComplementaryPayrollsWithTheirBases) {
    std::unique_ptr<TSPVerbas_FN_FCMGR> m(TSPVerbas_FN_FCMGR::CreateMgr(nullptr));
    EXPECT_FALSE(m->SearchCalculo(1, 1)); // nothing opened yet
    // A zero competence leaves that end of the range open, and an empty list takes every
    // classification.
    m->SelectCalcMedias("BDCODEMP = 1", "BDCODCOL = 1", 0, 0, {});
    // The overtime comes under 202501, not 202503, and carries the 200 and 15 of its own
    // complementary payroll instead of January's 3000 and 250.
    EXPECT_EQ(LinhasDe(*m, {"BDREF", "BDCODVER", "BDCLAVER", "BDVALV", "BDBINSS", "BDINSS"}),
              (std::vector<std::string>{"202501|1|1.001.0.0|3000|3000|250", "202501|2|1.002.0.0|200|200|15",
                                        "202501|17|9.010.0.0|-250|3000|250", "202502|1|1.001.0.0|3000|3000|250",
                                        "202502|17|9.010.0.0|-250|3000|250"}));
    // Competences, classifications (a quote inside one stays a text) and the second employee.
    const std::vector<std::tuple<int, int, std::vector<std::string>, size_t>> casos{
        {202502, 0, {}, 4}, {0, 202501, {"1."}, 3}, {0, 0, {"1.002", "9.010"}, 5}, {0, 0, {"1') or (1=1"}, 0}};
    // From 202502 on there are 2 employees x 2 items = 4 rows. Up to 202501, "1." takes two
    // salaries and the overtime, 3 in all, because the limit looks at the month referred to and
    // not at 202503. The two classifications together give 1 overtime + 4 INSS rows = 5.
    for (const auto &[ini, fim, classes, linhas] : casos) {
        m->SelectCalcMedias("BDCODEMP = 1", "", ini, fim, classes);
        EXPECT_EQ(size_t(m->RecordCount()), linhas) << ini << " " << fim;
    }
    m->SelectCalcMedias("", "", 0, 0, {});
    EXPECT_EQ(m->RecordCount(), 9);
    // A successful search also moves the current record, which is why the getter then reads
    // employee 2.
    ASSERT_TRUE(m->SearchCalculo(1, 2));
    EXPECT_EQ(m->GetCODCOL(), 2);
    EXPECT_FALSE(m->SearchCalculo(1, 3));
    // A condition with an "or" in it is refused with an exception before any rows are expected
    // from it.
    EXPECT_THROW(m->SelectCalcMedias("BDCODEMP = 1 or 1 = 1", "", 0, 0, {}), EDadosInvalidos);
}

TEST_F(VerbasFNFCTest, IncomeTaxRowsOfTheFinalRecordTypesOnly) {
    // Only code, type and date vary; each record refers to 202501 but has 202502 as its income-tax
    // month, so the tests can tell which of the two a select filters by.
    const auto ficha = [](int cod, int tipo, const char *data) {
        Exec("insert into QRHF_EMP_TFICHAIRRF (BDCODEMP, BDCODCOL, BDCODFIR, BDREFFIR, BDREFIRFIR, BDTIPOCALCFIR, "
             "BDDATAFIR, BDBASEIRFIR) values (1, 1, " +
             std::to_string(cod) + ", 202501, 202502, " + std::to_string(tipo) + ", '" + data + "', 1000)");
    };
    ficha(1, 9996, "2025-02-05");
    ficha(2, 9997, "2025-02-05");
    ficha(3, 9999, "2025-02-20");
    std::unique_ptr<TFichaIRRFFichaMGR> m(TFichaIRRFFichaMGR::CreateFichaMgr(nullptr, false));
    // The month passed is matched with BDREFIRFIR: 202502 finds rows whose BDREFFIR is 202501, and
    // asking for 202501 further down finds none. Type 9996 stays out although its month matches.
    m->Select_CalculoFF("BDCODEMP = 1", "BDCODCOL = 1", 202502);
    EXPECT_EQ(LinhasDe(*m, {"BDTIPOCALCFIR", "BDREFFIR"}), (std::vector<std::string>{"9997|202501", "9999|202501"}));
    // With 10 February as the first date and the second left empty, the record of 5 February stays
    // and that of 20 February drops out.
    m->Select_CalculoFF("BDCODEMP = 1", "", 202502, TDateTime::EncodeDate(2025, 2, 10), TDateTime());
    EXPECT_EQ(LinhasDe(*m, {"BDTIPOCALCFIR"}), (std::vector<std::string>{"9997"}));
    // Both remaining records are dated before 1 March, so the date removes neither.
    m->Select_Calculo_ComplementarFF("", "BDCODCOL = 1", 202502, TDateTime::EncodeDate(2025, 3, 1), false);
    EXPECT_EQ(m->RecordCount(), 2);
    // The same month and date with the last argument true give no rows, yet the dataset is open
    // and its fields can be looked up.
    m->Select_Calculo_ComplementarFF("", "", 202502, TDateTime::EncodeDate(2025, 3, 1), true);
    EXPECT_TRUE(m->IsEmpty());
    EXPECT_GE(m->FindField("BDDESCBASEIRFIR"), 0); // the columns without rows
    m->Select_CalculoFF("", "", 202501);
    EXPECT_TRUE(m->IsEmpty());
    EXPECT_THROW(m->Select_CalculoFF("BDCODCOL = 1; delete", "", 202502), EDadosInvalidos);
}

} // namespace
} // namespace folha::test
