// The company-level questions of the 13th-salary provision's charges: relief and Simples months, the
// employee's months of 13th right in relief months, the exemption from third parties and CNAE/RAT,
// DCTFWeb, the charge rates of a month, and the statements of the individual GPS and PIS values.
#include "payroll/thirteenth/uCalculo_13Salario.h"
#include "payroll/vacation/uEncargosProvisao13.h"
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/ombrel/uEmpCalc.h"
#include "platform/ombrel/uQRH_EMP_TPBM_RECMGR.h"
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

//! The charge rates of the month as the provision asks for them.
struct Taxas {
    Currency inss, cnae, terc, semDesoneracao, pbm;
    bool operator==(const Taxas &) const = default;
};
std::ostream &operator<<(std::ostream &os, const Taxas &t) {
    return os << "INSS " << t.inss << ", CNAE " << t.cnae << ", terceiros " << t.terc << ", sem desoneracao "
              << t.semDesoneracao << ", PBM " << t.pbm;
}
Taxas T(const char *inss, const char *cnae, const char *terc, const char *semDesoneracao, const char *pbm) {
    return {*Currency::Parse(inss), *Currency::Parse(cnae), *Currency::Parse(terc), *Currency::Parse(semDesoneracao),
            *Currency::Parse(pbm)};
}

//! A calculation of the demo company standing on one employee, and the rates unit made with it.
class PercentuaisProvisao13Test : public EncargosProvisao13Test {
protected:
    ~PercentuaisProvisao13Test() override {
        if (calc)
            calc->FreeCalc();
    }
    TEncargosProvisao13 &Encargos(int prCol, int prRef = 202603) {
        return Encargos("BDCODCOL = " + std::to_string(prCol), prRef);
    }
    TEncargosProvisao13 &Encargos(const std::string &prCondCol, int prRef = 202603) {
        if (calc)
            calc->FreeCalc();
        calc.reset(TCalculo::Create<TCalculo_13Salario>(&owner));
        calc->SetInconsistencia(&lista);
        calc->Select_Calc(&owner, prRef, "BDCODEMP = 1", prCondCol, nullptr, TParCalculo(),
                          TDateTime(), TDateTime());
        encargos = std::make_unique<TEncargosProvisao13>(prRef, calc.get());
        return *encargos;
    }
    Taxas Le(int prRef) {
        Taxas t;
        encargos->CarregaPercentualImpRef(prRef, t.inss, t.cnae, t.terc, t.semDesoneracao, t.pbm);
        return t;
    }
    //! Gross revenue of a month and the part of it under the relief.
    static void Faturamento(int prRef, const char *prBruto, const char *prDesonerado) {
        Exec("insert into QRH_EMP_TPBM (BDCODEMP, BDREF, BDBASEFAT) values (1, " + std::to_string(prRef) + ", " +
             prBruto + ")");
        Exec("insert into QRH_EMP_TPBM_REC (BDCODEMP, BDREF, BDCHAVE, BDBASE) values (1, " + std::to_string(prRef) +
             ", 1, " + prDesonerado + ")");
    }
    //! The 13th salary's relief percentage from a month on.
    static void Desoneracao13(int prRef, const char *prPerc) {
        Exec("delete from QRH_BASE_TREONERACAO");
        Exec("insert into QRH_BASE_TREONERACAO (BDREF, BDPERCREONERACAO, BDPERCDESONERACAO13) values (" +
             std::to_string(prRef) + ", 25, " + prPerc + ")");
    }
    TComponent owner{nullptr};
    TInconsistencias_JOV lista;
    std::unique_ptr<TCalculo_13Salario> calc;
    std::unique_ptr<TEncargosProvisao13> encargos;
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

TEST_F(PercentuaisProvisao13Test, ANormalMonthTakesTheRatesOfTheMonthsParameters) {
    Exec("update QRHF_BASE_TEMPCALC set BDPERCFAP = 1.2345 where BDCODEMP = 1");
    Exec("delete from QRH_BASE_TREONERACAO");
    Encargos(1);
    // CNAE/RAT 3 % adjusted by the FAP: 3 × 1.2345 = 3.7035; no relief configured: nothing relieved.
    EXPECT_EQ(T("20", "3.7035", "5.8", "20", "0"), Le(202602));
}

TEST_F(PercentuaisProvisao13Test, AReliefMonthTakesTheRelievedShareOfTheYearsRevenueOutOfTheEmployerRate) {
    BlocoP(202601, 1);
    Exec("delete from QRH_BASE_TREONERACAO");
    Faturamento(202412, "900000", "900000"); // another year's 13th salary: not counted
    Faturamento(202512, "100000", "20000");
    Faturamento(202601, "100000", "30000");
    Faturamento(202602, "100000", "25000");
    Faturamento(202603, "100000", "100000"); // after the month asked
    Encargos(1);
    // December to February: 75,000 of 300,000 relieved, a quarter: 20 × 0.75.
    EXPECT_EQ(T("15", "3", "5.8", "20", "25"), Le(202602));
    // The month's bases read for the 13th salary are the same sums.
    std::unique_ptr<TQRH_EMP_TPBM_RECMGR> bases(TQRH_EMP_TPBM_RECMGR::CreateMgr(nullptr));
    bases->SelectBasesPBM13Sal("BDCODEMP = 1", 202602);
    EXPECT_EQ((std::vector<std::string>{"1|75000|300000"}), LinhasDe(*bases, {"BDCODEMP", "bdbase", "bdbasefat"}));
    // A December provision takes the twelve months before December: December 2025 to November 2026.
    bases->SelectBasesPBM13Sal("BDCODEMP = 1", 202612);
    EXPECT_EQ((std::vector<std::string>{"1|175000|400000"}), LinhasDe(*bases, {"BDCODEMP", "bdbase", "bdbasefat"}));
    // At a termination, up to the termination's month.
    bases->SelectBasesPBM13SalResc("BDCODEMP = 1", 202601);
    EXPECT_EQ((std::vector<std::string>{"1|50000|200000"}), LinhasDe(*bases, {"BDCODEMP", "bdbase", "bdbasefat"}));
}

TEST_F(PercentuaisProvisao13Test, TheThirteenthsOwnReliefPercentageWhenTheTableHasOne) {
    BlocoP(202601, 1);
    Faturamento(202601, "100000", "25000");
    struct Caso {
        const char *percentual; // of the 13th salary in the re-burden table; nullptr: no row
        bool faturamento;       // the revenue of the months is registered
        Taxas esperado;
    };
    const Caso casos[] = {
        {"80", true, T("4", "3", "5.8", "20", "80")},      // 20 × (1 − 0.80)
        {"0", true, T("20", "3", "5.8", "20", "0")},       // no relief on the 13th salary
        {nullptr, true, T("15", "3", "5.8", "20", "25")},  // the revenue's share
        {"80", false, T("4", "3", "5.8", "20", "80")},     // no revenue: the percentage still applies
        {"0", false, T("20", "3", "5.8", "20", "0")},      // nothing relieved: the full rate on the whole base
        {nullptr, false, T("0", "3", "5.8", "20", "100")}, // no revenue and no percentage: all relieved
    };
    for (const Caso &c : casos) {
        Exec("delete from QRH_BASE_TREONERACAO");
        if (c.percentual)
            Desoneracao13(202501, c.percentual);
        if (!c.faturamento)
            Exec("delete from QRH_EMP_TPBM");
        else if (LinhasDe("select 1 from QRH_EMP_TPBM").empty())
            Faturamento(202601, "100000", "25000");
        Encargos(1);
        EXPECT_EQ(c.esperado, Le(202602)) << (c.percentual ? c.percentual : "sem linha") << " " << c.faturamento;
    }
}

TEST_F(PercentuaisProvisao13Test, AnExemptCompanyPaysNoThirdPartiesNorCnaeRatFromTheMonthItIsExempt) {
    Exec("delete from QRH_BASE_TREONERACAO");
    Exec("insert into QRHF_BASE_TEMPGPS (BDCODEMP, BDREFEMP, BDSIMPLESGPS) values (1, 202603, '5')");
    Encargos(1);
    EXPECT_EQ(T("20", "3", "5.8", "20", "0"), Le(202602));
    EXPECT_EQ(T("20", "0", "0", "20", "0"), Le(202603));
    // The company's parameters of each month carry its Simples option.
    std::unique_ptr<TEmpCalc> emp(TEmpCalc::CreateMgr(nullptr));
    emp->SelectProvisoes("BDCODEMP = 1", 202602);
    EXPECT_EQ(0, emp->GetSimplesGPS());
    EXPECT_EQ(1, emp->GetCodMatriz());
    emp->SelectCalcResumo("BDCODEMP = 1", 202603);
    EXPECT_EQ(5, emp->GetSimplesGPS());
}

TEST_F(PercentuaisProvisao13Test, TheEmployerRateFollowsTheEmployeesClassAndIsKeptPerClass) {
    Exec("delete from QRH_BASE_TREONERACAO");
    Exec("update QRHF_BASE_TEMPCALC set BDEMPEMP = 22.5, BDAUTEMP = 21 where BDCODEMP = 1");
    Encargos("BDCODCOL in (1, 9)"); // standing on employee 1 (class 0), then on 9 (class 2)
    EXPECT_EQ(T("20", "3", "5.8", "20", "0"), Le(202602));
    calc->Next();
    ASSERT_EQ(9, calc->GetCODCOL());
    EXPECT_EQ(T("22.5", "3", "5.8", "22.5", "0"), Le(202602));
    calc->First();
    EXPECT_EQ(T("20", "3", "5.8", "20", "0"), Le(202602));
    std::unique_ptr<TEmpCalc> emp(TEmpCalc::CreateMgr(nullptr));
    emp->SelectProvisoes("BDCODEMP = 1", 202602);
    EXPECT_EQ(Currency::FromUnits(21), TEncargosProvisao13::GetPercINSSClasse(*emp, 3));
    EXPECT_EQ(Currency::FromUnits(21), TEncargosProvisao13::GetPercINSSClasse(*emp, 11));
    EXPECT_EQ(Currency::FromUnits(20), TEncargosProvisao13::GetPercINSSClasse(*emp, 7));
}

TEST_F(PercentuaisProvisao13Test, TheRatesOfAMonthAreReadOnceUntilZeraDados) {
    Exec("delete from QRH_BASE_TREONERACAO");
    Encargos(1);
    EXPECT_EQ(T("20", "3", "5.8", "20", "0"), Le(202602));
    Exec("update QRHF_BASE_TEMPCALC set BDFUNEMP = 25, BDPERCTERCEIROS = 0 where BDCODEMP = 1");
    EXPECT_EQ(T("20", "3", "5.8", "20", "0"), Le(202602)); // kept for the run
    EXPECT_EQ(1u, encargos->FListaPercentuais.size());
    encargos->ZeraDados();
    EXPECT_TRUE(encargos->FListaPercentuais.empty());
    EXPECT_EQ(T("25", "3", "0", "25", "0"), Le(202602));
    // A month before the company's first parameters: every rate 0, and that is kept too.
    EXPECT_EQ(T("0", "0", "0", "0", "0"), Le(201812));
    EXPECT_EQ(2u, encargos->FListaPercentuais.size());
}

TEST_F(PercentuaisProvisao13Test, TheMonthsOfThirteenthRightStoredWithThePayrolls) {
    Exec("update QRHF_EMP_TFOLHANORMAL set BDJAN = 'TRUE', BDMAR = 'TRUE' where BDCODEMP = 1 and BDCODCOL = 4 and "
         "BDREFFN = 202512");
    Exec("insert into QRHF_EMP_TFOLHATOMADOR (BDCODEMP, BDCODCOL, BDREFTOMADOR, BDORDEM, BDFEV) values (1, 4, 202512, 1, "
         "'TRUE')");
    Encargos(4, 202512).CarregaMesesPBM13();
    EXPECT_EQ((std::vector<std::string>{"1|4|TRUE|FALSE|TRUE|FALSE", "1|4|FALSE|TRUE|FALSE|FALSE"}),
              LinhasDe(*encargos->wSqlMesesPBM, {"BDCODEMP", "BDCODCOL", "BDJAN", "BDFEV", "BDMAR", "BDDEZ"}));
}

TEST_F(EncargosProvisao13Test, SimplesMonthsFollowTheGpsOptionInForceInEachMonth) {
    // Out of Simples until February, in it from March.
    Exec("insert into QRHF_BASE_TEMPGPS (BDCODEMP, BDREFEMP, BDSIMPLESGPS) values (1, 202603, 'TRUE')");
    TEncargosProvisao13 e(202604);
    EXPECT_FALSE(e.ParticipaSimples(1, 202602));
    EXPECT_TRUE(e.ParticipaSimples(1, 202603));
    EXPECT_EQ(2, e.GetQtdMesesSimples(1));
}

} // namespace
} // namespace folha::test
