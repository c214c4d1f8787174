// The split among service takers run again from a stored payroll keeps the alimony per beneficiary of
// that payroll (employee 30 of the demo pays alimony, item 26, to his two children) and its salary.
#include "JaneiroDemoTeste.h"
#include "payroll/normal/uCalculo_FolhaNormal.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace folha::test {
namespace {

class RateioPensaoTest : public DemoDatabaseTest {
protected:
    RateioPensaoTest() { CalculaJaneiroDemo(owner, lista, "BDCODCOL = 30"); }

    static std::vector<std::string> Pensoes() {
        return LinhasDe("select BDCODVER, BDCODDPN, BDREFPAGPEND, BDVALPEND from QRHF_EMP_TFNPENSAO_DEP where "
                        "BDCODEMP = 1 and BDCODCOL = 30 and BDREFFN = 202601 order by BDCODVER, BDCODDPN");
    }
    //! Runs the split again for employee 30's January.
    bool RefazRateio() {
        std::unique_ptr<TCalculo_FolhaNormal> rerun(TCalculo::Create<TCalculo_FolhaNormal>(&owner));
        rerun->SetInconsistencia(&lista);
        return rerun->ExecuteApenasRateio(&owner, 1, 202601, 30);
    }

    TComponent owner;
    TInconsistencias_JOV lista;
};

TEST_F(RateioPensaoTest, BothBeneficiariesOfTheStoredPayrollReachTheReRun) {
    const auto antes = Pensoes();
    ASSERT_EQ(antes.size(), 2u) << "the calculation stores one row per child";
    ASSERT_TRUE(RefazRateio());
    // Without service takers the payroll is stored again as a normal payroll, with both children.
    EXPECT_EQ(Pensoes(), antes);
}

TEST_F(RateioPensaoTest, TheReRunKeepsTheSalaryThePayrollWasStoredWith) {
    const auto salario = [] {
        return LinhasDe("select BDSALBASEFN from QRHF_EMP_TFOLHANORMAL where BDCODEMP = 1 and BDCODCOL = 30 and "
                        "BDREFFN = 202601");
    };
    const auto antes = salario();
    ASSERT_EQ(antes.size(), 1u);
    // A raise recorded after the payroll was stored.
    Exec("update QRH_EMP_TCOLCON set BDSALCOL = BDSALCOL + 1000 where BDCODEMP = 1 and BDCODCOL = 30");
    ASSERT_TRUE(RefazRateio());
    EXPECT_EQ(salario(), antes);
}

TEST_F(RateioPensaoTest, AReRunOfAPayrollStoredPerTakerKeepsTheSalaryItsSharesWereStoredWith) {
    const auto salario = [] {
        return LinhasDe("select BDSALBASEFN from QRHF_EMP_TFOLHANORMAL where BDCODEMP = 1 and BDCODCOL = 30 and "
                        "BDREFFN = 202601");
    };
    const auto antes = salario();
    ASSERT_EQ(antes.size(), 1u);
    // January stored as two taker shares (a quarter and the rest of each item), each share with the
    // employee's whole salary, and no longer as a payroll of the employee.
    for (const std::string ordem : {"1", "2"})
        Exec("insert into QRHF_EMP_TFOLHATOMADOR (BDCODEMP, BDCODCOL, BDREFTOMADOR, BDORDEM, BDSALBASEFT) select "
             "BDCODEMP, BDCODCOL, BDREFFN, " +
             ordem + ", BDSALBASEFN from QRHF_EMP_TFOLHANORMAL where BDCODCOL = 30 and BDREFFN = 202601");
    const std::string quarto = "cast(BDVALVFN / 4 as numeric(18,4))";
    for (const std::string &parte : {"1, " + quarto, "2, BDVALVFN - " + quarto})
        Exec("insert into QRHF_EMP_TVERBATOMADOR (BDCODEMP, BDCODCOL, BDREFTOMADOR, BDCODVER, BDREFVFT, "
             "BDREFAUXVFT, BDORVERBAFT, BDORDEM, BDVALVFT) select BDCODEMP, BDCODCOL, BDREFFN, BDCODVER, BDREFVFN, "
             "BDREFAUXVFN, BDORVERBAFN, " +
             parte + " from QRHF_EMP_TVERBAFN where BDCODCOL = 30 and BDREFFN = 202601");
    Exec("delete from QRHF_EMP_TFOLHANORMAL where BDCODCOL = 30 and BDREFFN = 202601");
    // A raise recorded after the payroll was stored.
    Exec("update QRH_EMP_TCOLCON set BDSALCOL = BDSALCOL + 1000 where BDCODEMP = 1 and BDCODCOL = 30");
    ASSERT_TRUE(RefazRateio());
    // Without takers now, the month is stored again per employee, with the salary of its shares.
    EXPECT_EQ(salario(), antes);
}

TEST_F(RateioPensaoTest, ABeneficiaryConfiguredForTwoCalculationTypesCountsOnce) {
    const auto antes = Pensoes();
    ASSERT_EQ(antes.size(), 2u);
    // The first child's share also configured for terminations (type 9): the stored amount is the same one.
    Exec("insert into QRH_EMP_TDEP_PENSAO (BDCODEMP, BDCODCOL, BDCODDPN, BDCODVER, BDCODCTP, BDPERCDEPP) values "
         "(1, 30, 1, 26, 9, 20)");
    ASSERT_TRUE(RefazRateio());
    EXPECT_EQ(Pensoes(), antes);
}

TEST_F(RateioPensaoTest, SharesOfAPayrollStoredPerTakerAreSummedPerBeneficiary) {
    const auto antes = Pensoes();
    ASSERT_EQ(antes.size(), 2u);
    // The same alimony stored as two taker shares, a quarter and the rest of each child's amount (the
    // normal payroll's items and header stay: the re-run reads the items of both).
    Exec("insert into QRHF_EMP_TFOLHATOMADOR (BDCODEMP, BDCODCOL, BDREFTOMADOR, BDORDEM) values (1, 30, 202601, 1)");
    Exec("insert into QRHF_EMP_TFOLHATOMADOR (BDCODEMP, BDCODCOL, BDREFTOMADOR, BDORDEM) values (1, 30, 202601, 2)");
    const std::string quarto = "cast(BDVALPEND / 4 as numeric(18,4))";
    for (const std::string &parte : {"1, " + quarto, "2, BDVALPEND - " + quarto})
        Exec("insert into QRHF_EMP_TFTPENSAO_DEP (BDCODEMP, BDCODCOL, BDREFTOMADOR, BDCODVER, BDCODDPN, BDREFPAGPEND, "
             "BDREFPEND, BDREFAUXPEND, BDORDEM, BDVALPEND) select BDCODEMP, BDCODCOL, BDREFFN, BDCODVER, BDCODDPN, "
             "BDREFPAGPEND, BDREFPEND, BDREFAUXPEND, " +
             parte + " from QRHF_EMP_TFNPENSAO_DEP where BDCODCOL = 30 and BDREFFN = 202601");
    Exec("delete from QRHF_EMP_TFNPENSAO_DEP where BDCODCOL = 30");
    ASSERT_TRUE(RefazRateio());
    EXPECT_EQ(Pensoes(), antes);
    // The recalculated month no longer has the taker shares, nor their alimony rows.
    EXPECT_TRUE(LinhasDe("select BDORDEM from QRHF_EMP_TFTPENSAO_DEP where BDCODCOL = 30").empty());
}

} // namespace
} // namespace folha::test
