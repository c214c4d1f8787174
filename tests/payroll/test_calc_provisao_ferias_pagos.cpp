// What the vacation provision finds paid out of an acquisition period: a vacation calculated and stored by
// the real vacation calculation on the demo company (its payroll months with their FGTS and INSS bases, its
// items per month), split into paid in total, in earlier months, in the provisioned month and before the
// company's first provision month, with the employer charges declared in the GPS or computed at each
// month's rates and the PIS; and the vacation and one third paid at a termination, each item once.
#include "FeriasTeste.h"

#include "engine/uFeriasVerbasDBMGR.h"
#include "payroll/vacation/uCalcProvisaoFer.h"
#include "payroll/vacation/uProvisaoFeriasDBMGR.h"
#include "platform/ombrel/uEmpCalc.h"
#include "platform/ombrel/uRescisaoMGR.h"

namespace folha::test::calc_provisao_ferias_pagos {

using T = TTipoProvisaoFerias;
using uCalcProvisaoFer::wArrayProperty;

std::string Le(const TLinhaProvisaoFerias *l) {
    if (!l)
        return "-";
    std::string r;
    for (const char *p : wArrayProperty)
        r += (r.empty() ? "" : "|") + ValorProvisaoFerias(l, p).ToString(2);
    return r;
}

const std::string Zeros = "0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00";

//! A calculator of employee prCol's period 02/04/2025 to 01/04/2026 for month prRef, with the paid lines
//! the calculation adds before the loaders run.
struct Calculadora {
    TDadosProvisaoFerias d{nullptr};
    TCalcProvisaoFer w;
    TPerAqui per;
    TLinhaProvisaoFerias antesPrimeira{T::tpFerPago};
    Calculadora(int prCol, int prRef) {
        per.FPerAquiIni = DF(2025, 4, 2);
        per.FPerAquiFim = DF(2026, 4, 1);
        per.FDiasDireitoFerPeriodoPropSP = Dias(30);
        d.SetIniPerAquis(per.FPerAquiIni);
        d.FEmpresa = 1;
        d.FColaborador = prCol;
        w.FDadosProvisao = &d;
        w.FPeriodoAquisitivo = &per;
        w.FCodEmp = 1;
        w.FCodCol = prCol;
        w.FReferencia = prRef;
        w.FRefPrimeiraProvisao = prRef;
        w.FLFerPrinc = d.Add(T::tpFerPrincipal);
        w.FLFerPago = d.Add(T::tpFerPago);
        w.FLFerPagoAnt = d.Add(T::tpFerPagoMesesAnteriores);
        w.FLFerPagoMes = d.Add(T::tpFerPagoMes);
        w.FLFerAcertoPagto = d.Add(T::tpFerAcertoPagto);
        w.FLFerAcTransf = d.Add(T::tpFerAcertoTransf);
        w.FLFerAcPgTransf = d.Add(T::tpFerAcertoPagtoTransf);
        w.FLFerPagoAntesPrimeiraProvisao = &antesPrimeira;
    }
};

class CalcProvisaoFeriasPagosTest : public FeriasTest {
protected:
    //! Wires the paid-vacation readers of employee prCol up to the calculator's month, the GPS rows given,
    //! no PIS rows, a company PIS rate of 1 % and other entities 5.8 %; the rates of earlier months: INSS
    //! 20 % with a quarter of the revenue relieved in 01/2026, 20 % without relief in 02/2026.
    void Carrega(Calculadora &c, std::vector<std::vector<Variant>> prGPS) {
        const std::string col = "BDCODCOL = " + std::to_string(c.w.FCodCol);
        const int ref = c.w.FReferencia;
        refs.reset(TFeriasRefMGR::CreateMgr_Provisao(&owner));
        refs->Select_Provisao("BDCODEMP = 1", col, ref);
        verbas.reset(TVerbaRFEMGR::CreateMgr_Provisao(&owner));
        verbas->Select_Provisao("BDCODEMP = 1", col, ref);
        gps.reset(TSQLMGR::CreateMgr(&owner));
        gps->CarregaLinhas({{"bdcodemp", VarType::Integer},
                            {"bdcodcol", VarType::Integer},
                            {"bdreferencia", VarType::Integer},
                            {"bdinssFN", VarType::Money, 0, 4},
                            {"bdinsspbmFN", VarType::Money, 0, 4},
                            {"bdinssreoneracaoFN", VarType::Money, 0, 4},
                            {"BDVALPBMFERFN", VarType::Money, 0, 4},
                            {"bdtercFN", VarType::Money, 0, 4},
                            {"bdratFN", VarType::Money, 0, 4},
                            {"bdratapoFN", VarType::Money, 0, 4}},
                           std::move(prGPS));
        pis.reset(TSQLMGR::CreateMgr(&owner));
        pis->CarregaLinhas({{"bdcodemp", VarType::Integer},
                            {"bdcodcol", VarType::Integer},
                            {"bdreferencia", VarType::Integer},
                            {"bdvalorfe", VarType::Money, 0, 4}},
                           {});
        emp.reset(TEmpCalc::CreateMgr(&owner));
        emp->CarregaLinhas({{"BDCODEMP", VarType::Integer},
                            {"BDPERCPIS", VarType::Money, 0, 4},
                            {"BDPERCTERCEIROS", VarType::Money, 0, 4},
                            {"BDSIMPLESGPS", VarType::Integer}},
                           {{Variant(1), Variant(Currency::FromUnits(1)), Variant(*Currency::Parse("5.8")), Variant(0)}});
        c.w.FDAOFeriasRefPagas = refs.get();
        c.w.FDAOVerbasRFePagas = verbas.get();
        c.w.FDAOGPSIND = gps.get();
        c.w.FDAOPISIND = pis.get();
        c.w.FDAOEmp = emp.get();
        c.w.FPINSSEmpSemDesoneracao = Currency::FromUnits(20);
        c.w.FPCNAEEmp = Currency::FromUnits(3);
        c.w.FCarregaPercentualImpRef = [this](int prRef, Currency &prPercINSS, Currency &prPercCNAE,
                                              Currency &prPercTerc, Currency &prSemDes, Currency &prPBM,
                                              Currency &prReoneracao) {
            prSemDes = Currency::FromUnits(20);
            prPercINSS = prRef == 202601 ? Currency::FromUnits(15) : Currency::FromUnits(20);
            prPBM = prRef == 202601 ? Currency::FromUnits(25) : Currency();
            prReoneracao = Currency();
            prPercCNAE = Currency::FromUnits(3);
            prPercTerc = *Currency::Parse("5.8");
        };
    }

    //! The vacation of employee 8: 22/01 to 20/02/2026, 10 days in January (base 2,532.00, FGTS 202.56)
    //! and 20 in February (5,064.00, FGTS 405.12), paid on 20/01.
    void FeriasDoColaborador8() {
        Calcula(8, PeriodoFerias(DF(2026, 1, 22), DF(2026, 2, 20), 0, {{202601, 10, 0}, {202602, 20, 0}}),
                DF(2026, 1, 20));
        ASSERT_EQ(lista.CountErros(), 0) << lista.Count();
        Libera();
        ASSERT_EQ(LinhasDe("select BDREFFE, BDBASEINSSRFE, BDVALORFGTSRFE from QRH_EMP_TFERIASREF where BDCODCOL = 8 "
                           "order by BDREFFE"),
                  (std::vector<std::string>{"202601|2532|202.56", "202602|5064|405.12"}));
    }

    std::unique_ptr<TFeriasRefMGR> refs;
    std::unique_ptr<TVerbaRFEMGR> verbas;
    std::unique_ptr<TSQLMGR> gps, pis;
    std::unique_ptr<TEmpCalc> emp;
};

TEST_F(CalcProvisaoFeriasPagosTest, AStoredVacationIsPaidInTotalEarlierInTheMonthAndBeforeTheFirstProvision) {
    FeriasDoColaborador8();
    // January's charges were declared (INSS 500.00 without relief details: brought to January's relief,
    // 500 × 15 / 20); February's are computed at February's rates on its 5,064.00.
    const Currency declarado = Currency::FromUnits(500);
    Calculadora c(8, 202602);
    Carrega(c, {{Variant(1), Variant(8), Variant(202601), Variant(declarado), Variant(), Variant(), Variant(),
                 Variant(Currency::FromUnits(140)), Variant(Currency::FromUnits(70)), Variant(Currency())}});
    c.w.pCarregaFeriasPagasBases();
    c.w.pCarregaVerbasPagas();
    // Vacation 1,899.00 + 633.00 in January and 3,798.00 + 1,266.00 in February; January's PIS at 1 % of
    // 2,532.00, February's of 5,064.00; February's INSS 1,012.80, other entities 293.71 (cut), RAT 151.92.
    EXPECT_EQ("5697.00|1899.00|607.68|1387.80|433.71|221.92|0.00|75.96", Le(c.w.FLFerPago));
    EXPECT_EQ("1899.00|633.00|202.56|375.00|140.00|70.00|0.00|25.32", Le(c.w.FLFerPagoAnt));
    EXPECT_EQ("3798.00|1266.00|405.12|1012.80|293.71|151.92|0.00|50.64", Le(c.w.FLFerPagoMes));
    EXPECT_EQ("1899.00|633.00|202.56|375.00|140.00|70.00|0.00|25.32", Le(&c.antesPrimeira));
    EXPECT_EQ(Dias(30), c.d.FProporc);
}

TEST_F(CalcProvisaoFeriasPagosTest, PaymentsOfLaterMonthsAreLeftOutAndDaysNeverExceedTheProportionalEntitlement) {
    FeriasDoColaborador8();
    Calculadora c(8, 202601);
    c.w.FRefPrimeiraProvisao = 202512;
    c.per.FDiasDireitoFerPeriodoPropSP = Dias(7);
    Carrega(c, {});
    c.w.pCarregaFeriasPagasBases();
    c.w.pCarregaVerbasPagas();
    // Only January; its charges computed at January's relief: 2,532 × 75 % × 20 % = 379.80.
    EXPECT_EQ("1899.00|633.00|202.56|379.80|146.85|75.96|0.00|25.32", Le(c.w.FLFerPago));
    EXPECT_EQ(Zeros, Le(c.w.FLFerPagoAnt));
    EXPECT_EQ(Zeros, Le(&c.antesPrimeira));
    // The month's own line uses the calculator's rates of the month (no relief given to it).
    EXPECT_EQ("1899.00|633.00|202.56|506.40|146.85|75.96|0.00|25.32", Le(c.w.FLFerPagoMes));
    EXPECT_EQ(Dias(7), c.d.FProporc);
}

TEST_F(CalcProvisaoFeriasPagosTest, TwoVacationsInAMonthComputeItsChargesInsteadOfTakingTheDeclaredOnes) {
    FeriasDoColaborador8();
    // A second vacation of the employee ending in January.
    Exec("insert into QRH_EMP_TFERIAS (BDCODEMP, BDCODCOL, BDINIPERAQUISFE, BDCODFE, BDINIPERGOZOFE, BDFIMPERGOZOFE) "
         "values (1, 8, '2024-04-02', 1, '2025-12-20', '2026-01-08')");
    Calculadora c(8, 202602);
    Carrega(c, {{Variant(1), Variant(8), Variant(202601), Variant(Currency::FromUnits(500)),
                 Variant(Currency::FromUnits(100)), Variant(Currency::FromUnits(7)), Variant(Currency::FromUnits(1)),
                 Variant(Currency::FromUnits(140)), Variant(Currency::FromUnits(70)), Variant(Currency())}});
    c.w.pCarregaFeriasPagasBases();
    // January computed at its relief: 379.80, 146.85, 75.96.
    EXPECT_EQ("0.00|0.00|202.56|379.80|146.85|75.96|0.00|25.32", Le(c.w.FLFerPagoAnt));
    // With one vacation in the month, declared relief details are taken net: 500 − 100 + 7.
    Exec("delete from QRH_EMP_TFERIAS where BDINIPERAQUISFE = '2024-04-02'");
    Calculadora d(8, 202602);
    Carrega(d, {{Variant(1), Variant(8), Variant(202601), Variant(Currency::FromUnits(500)),
                 Variant(Currency::FromUnits(100)), Variant(Currency::FromUnits(7)), Variant(Currency::FromUnits(1)),
                 Variant(Currency::FromUnits(140)), Variant(Currency::FromUnits(70)), Variant(Currency())}});
    d.w.pCarregaFeriasPagasBases();
    EXPECT_EQ("0.00|0.00|202.56|407.00|140.00|70.00|0.00|25.32", Le(d.w.FLFerPagoAnt));
}

// --- termination ----------------------------------------------------------------------------------

class CalcProvisaoFeriasRescisaoTest : public DemoDatabaseTest {
protected:
    //! The termination items of employee 1 as the provision's termination select gives them.
    void Rescisao(std::vector<std::vector<Variant>> prLinhas) {
        resc.reset(TRescisaoMGR::CreateMgr(&owner));
        resc->CarregaLinhas({{"BDCODEMP", VarType::Integer},
                             {"BDCODCOL", VarType::Integer},
                             {"BDCLAVER", VarType::Text, 20},
                             {"BDTIPOCODVER", VarType::Integer},
                             {"BDVALVFN", VarType::Money, 0, 4},
                             {"BDREFFN", VarType::Integer},
                             {"BDREFPGTO", VarType::Integer},
                             {"BDCODVER", VarType::Integer},
                             {"BDORDEMDETALHE", VarType::Integer}},
                            std::move(prLinhas));
    }
    static std::vector<Variant> Item(const char *prClasse, int prTipo, const char *prValor, int prRef, int prVerba,
                                     Variant prOrdem = Variant(20250402)) {
        return {Variant(1),      Variant(1),          Variant(std::string(prClasse)), Variant(prTipo),
                Variant(*Currency::Parse(prValor)), Variant(prRef), Variant(prRef), Variant(prVerba), prOrdem};
    }
    TComponent owner;
    std::unique_ptr<TRescisaoMGR> resc;
};

TEST_F(CalcProvisaoFeriasRescisaoTest, OnlyThisPeriodsVacationAndThirdCountEachItemOnce) {
    Rescisao({
        Item("7.010.0.0", 0, "1000", 202605, 500),
        Item("7.010.0.0", 0, "1000", 202605, 500), // the same item again (a second detail line): once
        Item("7.012.0.0", 0, "333.33", 202605, 501),
        Item("7.030.0.0", 0, "500", 202605, 502, Variant(20240402)), // another period's
        Item("7.012.0.0", 1, "33.33", 202604, 503),                  // a deduction of the third
        Item("7.032.0.0", 0, "200", 202604, 504),
        Item("7.010.0.0", 2, "77", 202605, 505), // neither earning nor deduction
        Item("8.010.0.0", 0, "99", 202605, 506), // not vacation
        Item("7.010.0.0", 0, "55", 202605, 507, Variant()),
    });
    for (bool transferido : {false, true}) {
        Calculadora c(1, 202605);
        for (TLinhaProvisaoFerias *l : {c.w.FLFerPago, c.w.FLFerPagoMes})
            l->FFGTS = l->FINSS = l->FPIS = Currency::FromUnits(9);
        c.w.FDAORescisao = resc.get();
        if (transferido)
            c.w.FDtTrans = DF(2026, 5, 10);
        c.w.pPagoRescisao(DF(2026, 5, 10));
        // In total: 1,000 + 200 vacation, 333.33 − 33.33 third; the charges do not count at a termination.
        EXPECT_EQ("1200.00|300.00|0.00|0.00|0.00|0.00|0.00|0.00", Le(c.w.FLFerPago));
        EXPECT_EQ("1000.00|333.33|9.00|9.00|0.00|0.00|0.00|9.00", Le(c.w.FLFerPagoMes));
        EXPECT_EQ("1000.00|333.33|0.00|0.00|0.00|0.00|0.00|0.00", Le(c.w.FLFerPagoMesRescisao));
        // Paid at the termination before the month; the same less what the month's line holds adjusts.
        EXPECT_EQ("200.00|-33.33|0.00|0.00|0.00|0.00|0.00|0.00", Le(c.w.FLFerPagoRescisao));
        const std::string acerto = "200.00|-33.33|-9.00|-9.00|0.00|0.00|0.00|-9.00";
        EXPECT_EQ(transferido ? Zeros : acerto, Le(c.w.FLFerAcertoPagto));
        EXPECT_EQ(transferido ? acerto : Zeros, Le(c.w.FLFerAcPgTransf));
        EXPECT_EQ(c.w.FLFerPagoRescisao, c.d.GetLinhaProvisaoFerias(T::tpFerPagoRescisao));
        EXPECT_EQ(c.w.FLFerPagoMesRescisao, c.d.GetLinhaProvisaoFerias(T::tpFerPagoMesRescisao));
    }
}

TEST_F(CalcProvisaoFeriasRescisaoTest, AfterATerminationStoredEarlierThePaymentAdjustmentsLeftArePaid) {
    Rescisao({});
    Exec("insert into QRH_EMP_TRESCISAO (BDCODEMP, BDCODCOL, BDDATARESCISAO, BDREFRESCISAO) values (1, 1, "
         "'2026-04-20', 202604)");
    Exec("insert into QRHF_EMP_TPROVISAOFERIAS (BDCODEMP, BDCODCOL, BDLINHAPFER, BDINIPERAQUISPFER, BDREFPFER, "
         "BDFERIASPFER, BDUMTERCOPFER, BDFGTSPFER, BDINSSPFER, BDTERCFPASPFER, BDCNAERATPFER, BDRATAPOPFER, BDPISPFER) "
         "values (1, 1, 8, '2025-04-02', 202604, 900, 300, 96, 240, 69.6, 27, 0, 12)");
    std::unique_ptr<TProvisaoFeriasMGR> acertos(TProvisaoFeriasMGR::CreateMgr(&owner));
    for (int anoMesAtual : {0, 202605}) {
        Calculadora c(1, 202605);
        c.w.FAnoMesAtual = anoMesAtual;
        c.w.FDAORescisao = resc.get();
        c.w.FDAOFeriasAcPgtoAntes = acertos.get();
        c.d.FProporc = Dias(10);
        for (size_t i = 0; i < wArrayProperty.size(); ++i)
            ValorProvisaoFerias(*c.w.FLFerPrinc, wArrayProperty[i]) =
                *Currency::Parse(std::array{"3000", "1000", "320", "800", "232", "90", "0", "40"}[i]);
        c.w.pPagoRescisao(DF(2026, 4, 20));
        if (anoMesAtual == 0) {
            // Only a run for a set current month looks back at a termination stored earlier.
            EXPECT_EQ(nullptr, c.w.FLFerPagoRescisao);
            continue;
        }
        // 10 of 30 days of the principal, rounded; what April's adjustment did not pay is paid now.
        EXPECT_EQ("1000.00|333.33|106.67|266.67|77.33|30.00|0.00|13.33", Le(c.w.FLFerPagoRescisao));
        EXPECT_EQ("1000.00|333.33|106.67|266.67|77.33|30.00|0.00|13.33", Le(c.w.FLFerPago));
        EXPECT_EQ("100.00|33.33|10.67|26.67|7.73|3.00|0.00|1.33", Le(c.w.FLFerPagoMesRescisao));
        EXPECT_EQ("100.00|33.33|10.67|26.67|7.73|3.00|0.00|1.33", Le(c.w.FLFerPagoMes));
    }
}

} // namespace folha::test::calc_provisao_ferias_pagos
