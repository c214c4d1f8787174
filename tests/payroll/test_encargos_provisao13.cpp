// The company-level questions of the 13th-salary provision's charges: relief and Simples months, the
// employee's months of 13th right in relief months, the exemption from third parties and CNAE/RAT,
// DCTFWeb, and the statements of the individual GPS and PIS values.
#include "payroll/vacation/uEncargosProvisao13.h"
#include "platform/jovcomp/uDAOFactory.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace folha::test {
namespace {

class EncargosProvisao13Test : public DemoDatabaseTest {
protected:
    //! The company in the relief regime from the month on (0: out of it).
    static void BlocoP(int prRef, int prCodigo) {
        Exec("insert into QEF_BASE_TEMPPARGER (BDCODEMP, BDREFEMP, BDCODCONFBLOCOP) values (1, " +
             std::to_string(prRef) + ", " + std::to_string(prCodigo) + ")");
    }
};

TEST_F(EncargosProvisao13Test, ReliefMonthsOfTheYearLeaveOutTheSimplesMonthsAndAreReadOnce) {
    BlocoP(202602, 1); // relief from February on
    TEncargosProvisao13 e(202604);
    EXPECT_FALSE(e.ParticipaPBM(1, 202601));
    EXPECT_TRUE(e.ParticipaPBM(1, 202603));
    EXPECT_EQ(3, e.GetQtdMesesPBM(1));
    EXPECT_EQ(0, e.GetQtdMesesSimples(1));
    EXPECT_EQ((std::array<bool, 12>{false, true, true, true}), e.FArrayMesPBMEmp);
    // Kept for the run: a change in the database is not seen.
    Exec("delete from QEF_BASE_TEMPPARGER");
    EXPECT_TRUE(e.ParticipaPBM(1, 202603));
    EXPECT_EQ(3, e.GetQtdMesesPBM(1));

    // Employee admitted in March with 13th right from March: two relief months of right; no Simples, so
    // the divisor is the months worked.
    const TPropMesesPBMCol c = e.GetQtdMesesPBMColaborador(1, 2, [](int m) { return m >= 3; }, 202603);
    EXPECT_EQ(2, c.FTotal);
    EXPECT_EQ(2, c.FPBM);
}

TEST_F(EncargosProvisao13Test, ACompanyUnderSimplesInEveryReliefMonthHasNone) {
    BlocoP(202601, 1);
    Exec("update QRHF_BASE_TEMPGPS set BDSIMPLESGPS = 'TRUE' where BDCODEMP = 1");
    TEncargosProvisao13 e(202603);
    EXPECT_EQ(3, e.GetQtdMesesSimples(1));
    EXPECT_EQ(0, e.GetQtdMesesPBM(1));
    const TPropMesesPBMCol c = e.GetQtdMesesPBMColaborador(1, 3, [](int) { return true; }, 202001);
    EXPECT_EQ(0, c.FTotal);
    EXPECT_EQ(0, c.FPBM);
}

TEST_F(EncargosProvisao13Test, ExemptionFromThirdPartiesAndCnaeRat) {
    std::unique_ptr<TSQLMGR> q(TSQLMGR::CreateMgr(nullptr));
    q->SetCompentencia(202603);
    EXPECT_TRUE(TEncargosProvisao13::GetIsIsentoFap(1, 5));
    EXPECT_TRUE(TEncargosProvisao13::GetIsIsentoFap(999, 1));
    EXPECT_FALSE(TEncargosProvisao13::GetIsIsentoFap(1, 3));
    // A federal framework of code 4 in force in the month.
    Exec("insert into TENQFED (BDCODEMP, BDREFEMP, BDCODENQFED) values (1, 202604, 4)");
    EXPECT_FALSE(TEncargosProvisao13::GetIsIsentoFap(1, 3)); // not yet in force
    Exec("insert into TENQFED (BDCODEMP, BDREFEMP, BDCODENQFED) values (1, 202601, 4)");
    EXPECT_TRUE(TEncargosProvisao13::GetIsIsentoFap(1, 3));
    Exec("delete from TENQFED");
    // A philanthropic entity with full exemption.
    Exec("delete from QRHF_BASE_TEMPSEFIP where BDCODEMP = 1");
    Exec("insert into QRHF_BASE_TEMPSEFIP (BDCODEMP, BDREFEMP, BDCATSEFIPEMP, BDISENFILEMP) values (1, 202001, 1, 99)");
    EXPECT_FALSE(TEncargosProvisao13::GetIsIsentoFap(1, 3));
    Exec("update QRHF_BASE_TEMPSEFIP set BDISENFILEMP = 100 where BDCODEMP = 1");
    EXPECT_TRUE(TEncargosProvisao13::GetIsIsentoFap(1, 3));
}

TEST_F(EncargosProvisao13Test, DctfWebFromItsFirstMonth) {
    Exec("delete from QRH_ESOCIAL_TFASEAMENTO where BDCODEMP = 1");
    EXPECT_FALSE(TEncargosProvisao13(202603).EhDCTF(1));
    Exec("insert into QRH_ESOCIAL_TFASEAMENTO (BDCODEMP, BDREFINIDCTFWEB) values (1, 202603)");
    EXPECT_TRUE(TEncargosProvisao13(202603).EhDCTF(1));
    EXPECT_FALSE(TEncargosProvisao13(202602).EhDCTF(1));
}

TEST_F(EncargosProvisao13Test, TheStatementsOfTheIndividualValues) {
    TEncargosProvisao13 e(202603);
    EXPECT_EQ("select * from SP_VAL_GPS_PROV_13(202603,'x.BDCODEMP = 1',null)", e.getSQLGPSIND("bdcodemp = 1", ""));
    const std::string pis = e.getSQLPISIND("BDCODEMP = 1", "BDCODCOL in (select BDCODCOL from TEMP_FILTRO_COLCON_REL)");
    EXPECT_NE(std::string::npos, pis.find(" where x.BDCODEMP = 1 and X.BDCODCOL in (select BDCODCOL from "
                                          "TEMP_FILTRO_COLCON_REL) and  y.bdreferencia = 202603 group by"));
    // The PIS of the 13th salary of each employee and cost centre of the month's DARF.
    Exec("insert into TDARFPADRAO (BDCODEMP, BDCHAVEDARF, BDREFERENCIA) values (1, 7, 202603)");
    Exec("insert into QRHF_EMP_DARF_PIS_IND (BDCODEMP, BDCHAVEDARF, BDCODCOL, BDCODTPCC, BDVALOR13) values (1, 7, 1, "
         "0, 12.5)");
    EXPECT_EQ((std::vector<std::string>{"1|1|0|202603|0|0|12.5"}),
              LinhasDe(e.getSQLPISIND("BDCODEMP = 1", "BDCODCOL = 1") + " order by 1"));
    EXPECT_TRUE(LinhasDe(e.getSQLGPSIND("BDCODEMP = 1", "")).empty());
}

} // namespace
} // namespace folha::test
