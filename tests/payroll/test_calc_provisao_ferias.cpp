// The vacation-provision line calculator's arithmetic: the employer INSS under relief, the month's accrual
// (rounded vacation and third, FGTS from them, the other charges cut), the balance (a closing period pays it
// out, a period lost in the month writes it off), the adjustment against the provision accumulated until
// last month (with the part of new rates shown apart, a transfer in, the company's first month), the
// revaluation of the paid amounts at the current pay, and the opening balance of an employee who enters the
// provision. The accumulated provision comes from rows stored in the provision's table and read by the
// provision's own selects.
#include "foundation/uCalcPeriodos.h"
#include "payroll/vacation/uCalcProvisaoFer.h"
#include "payroll/vacation/uProvisaoFeriasDBMGR.h"
#include "platform/TComponent.h"
#include "platform/ombrel/uRescisaoMGR.h"
#include "platform/ombrel/uTransColMGR.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace folha::test::calc_provisao_ferias {

using T = TTipoProvisaoFerias;
using Valores = std::array<const char *, 8>;
using uCalcProvisaoFer::wArrayProperty;

Currency C(const char *v) { return *Currency::Parse(v); }

void Poe(TLinhaProvisaoFerias &l, const Valores &v) {
    for (size_t i = 0; i < v.size(); ++i)
        ValorProvisaoFerias(l, wArrayProperty[i]) = C(v[i]);
}

//! The eight amounts of a line as "a|b|...|h" in cents; "-" for a line that does not exist.
std::string Le(const TLinhaProvisaoFerias *l) {
    if (!l)
        return "-";
    std::string r;
    for (const char *p : wArrayProperty)
        r += (r.empty() ? "" : "|") + ValorProvisaoFerias(l, p).ToString(2);
    return r;
}

const std::string Zeros = "0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00";

// --- pure routines ------------------------------------------------------------------------------

TEST(CalculaINSSFeriasTest, TheRelievedShareOfTheBasePaysTheReLevyRateAndTheSumIsCut) {
    struct Caso {
        const char *base, *taxa, *parte, *reoneracao, *esperado;
    } const casos[] = {
        {"1000.00", "20", "0", "0", "200.00"},
        {"1000.04", "20", "0", "0", "200.00"},   // 200.008: cut, not rounded
        {"1000.00", "20", "100", "0", "0.00"},   // fully relieved, no re-levy
        {"1000.00", "20", "100", "1", "10.00"},  // fully relieved, the re-levy on the whole base
        {"1000.00", "20", "25", "1", "152.50"},  // 750 × 20 % + 250 × 1 %
        {"999.99", "20", "33.3333", "1.5", "138.33"}, // 666.6603 × 20 % + 333.3297 × 1.5 %
        {"1000.00", "20", "-5", "3", "200.00"},  // a share not above zero relieves nothing
        {"0", "20", "10", "1", "0.00"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(C(c.esperado), CalculaINSS(C(c.base), C(c.taxa), C(c.parte), C(c.reoneracao)))
            << c.base << " " << c.taxa << " " << c.parte << " " << c.reoneracao;
}

TEST(ValorProvisaoFeriasTest, AmountsAreNamedWithoutRegardToCaseAndAnUnknownNameIsAnError) {
    TLinhaProvisaoFerias l(T::tpFerPrincipal);
    ValorProvisaoFerias(l, "ferias") = C("1");
    ValorProvisaoFerias(l, "UMTERCO") = C("2");
    ValorProvisaoFerias(l, "cnae_rat") = C("3");
    EXPECT_EQ("1.00|2.00|0.00|0.00|0.00|3.00|0.00|0.00", Le(&l));
    EXPECT_THROW(ValorProvisaoFerias(l, "DTSalario"), EInternalError);
    EXPECT_EQ(Currency(), ValorProvisaoFerias(nullptr, "FERIAS"));
}

//! A calculator with the lines the calculation adds before the arithmetic runs.
struct Linhas {
    TDadosProvisaoFerias d{nullptr};
    TCalcProvisaoFer w;
    TPerAqui per;
    TLinhaProvisaoFerias antesPrimeira{T::tpFerPago};
    explicit Linhas(int prCol = 1, int prRef = 202605) {
        per.FPerAquiIni = TDateTime::EncodeDate(2025, 4, 2);
        per.FPerAquiFim = TDateTime::EncodeDate(2026, 4, 1);
        d.SetIniPerAquis(per.FPerAquiIni);
        d.SetFimPerAquis(per.FPerAquiFim);
        d.FEmpresa = 1;
        d.FColaborador = prCol;
        d.FReferencia = prRef;
        w.FDadosProvisao = &d;
        w.FPeriodoAquisitivo = &per;
        w.FCodEmp = 1;
        w.FCodCol = prCol;
        w.FReferencia = prRef;
        w.FRefPrimeiraProvisao = 202601;
        w.FLFerPrinc = d.Add(T::tpFerPrincipal);
        w.FLFerPago = d.Add(T::tpFerPago);
        w.FLFerPagoAnt = d.Add(T::tpFerPagoMesesAnteriores);
        w.FLFerPagoMes = d.Add(T::tpFerPagoMes);
        w.FLFerAcertoPagto = d.Add(T::tpFerAcertoPagto);
        w.FLFerAcTransf = d.Add(T::tpFerAcertoTransf);
        w.FLFerAcPgTransf = d.Add(T::tpFerAcertoPagtoTransf);
        w.FLFerPagoAntesPrimeiraProvisao = &antesPrimeira;
        w.FLFer112 = d.Add(T::tpFer_1_12Avos);
        w.FLFerAcerto = d.Add(T::tpFerAcerto);
        w.FLFerAcertoDesoneracao = d.Add(T::tpFerAcertoTributacao);
        w.FLFerSaldo = d.Add(T::tpFerSaldo);
    }
};

const Valores Principal = {"3000", "1000", "320", "800", "232", "90", "0", "40"};

TEST(Acumulo112AvosFeriasTest, VacationAndThirdRoundedFGTSFromThemTheOtherChargesCut) {
    struct Caso {
        Valores principal;
        double dias, direito;
        bool zerar, perdeu;
        std::string esperado;
    } const casos[] = {
        // 2.5 of 30 days: the FGTS is 8 % of 250.00 + 83.33, cut (26.66), not a share of the principal's 320.
        {Principal, 30, 2.5, false, false, "250.00|83.33|26.66|66.66|19.33|7.50|0.00|3.33"},
        // Half a cent: the vacation and the third round up, the charges are cut.
        {{"0.05", "0.05", "0.05", "0.05", "0.05", "0.05", "0.05", "0.05"},
         2,
         1,
         false,
         false,
         "0.03|0.03|0.00|0.02|0.02|0.02|0.02|0.02"},
        // No entitled days to the period's end: nothing to divide by, nothing accrues.
        {Principal, 0, 2.5, false, false, Zeros},
        // Asked to zero, or the period lost in the month: nothing accrues whatever the days.
        {Principal, 30, 2.5, true, false, Zeros},
        {Principal, 30, 2.5, false, true, Zeros},
        // A fractional divisor: one rounding of 3000 × 2.5 ÷ 27.5 (272.727...).
        {Principal, 27.5, 2.5, false, false, "272.73|90.91|29.09|72.72|21.09|8.18|0.00|3.63"},
    };
    for (const Caso &c : casos) {
        Linhas l;
        Poe(*l.w.FLFerPrinc, c.principal);
        l.per.FPerdeuPeriodoMes = c.perdeu;
        l.w.pCalcula112Avos(c.zerar, Currency::FromDouble(c.dias), Currency::FromDouble(c.direito), C("8"));
        EXPECT_EQ(c.esperado, Le(l.w.FLFer112)) << c.dias << " " << c.direito << " " << c.zerar << " " << c.perdeu;
    }
}

TEST(SaldoProvisaoFeriasTest, AClosingPeriodPaysItsBalanceOutAndALostOneWritesItOff) {
    const Valores pago = {"1000", "333.33", "106.67", "266.67", "77.33", "30", "0", "13.33"};
    const std::string saldo = "2000.00|666.67|213.33|533.33|154.67|60.00|0.00|26.67";
    struct Caso {
        bool fecha, perdeuDias, perdeuMes;
        std::string saldo, acerto, acertoPagto;
    } const casos[] = {
        {false, false, false, saldo, "5.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00", "1.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00"},
        // The period closes: the balance becomes a payment adjustment.
        {true, false, false, Zeros, "5.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00",
         "2001.00|666.67|213.33|533.33|154.67|60.00|0.00|26.67"},
        // It closes having lost its remaining days for absences: the month's payment is the adjustment.
        {true, true, false, Zeros, "7.00|2.00|0.00|0.00|0.00|0.00|0.00|0.00", Zeros},
        // Lost in the month without closing: the balance leaves through the adjustment.
        {false, false, true, Zeros, "-1995.00|-666.67|-213.33|-533.33|-154.67|-60.00|0.00|-26.67",
         "1.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00"},
    };
    for (const Caso &c : casos) {
        Linhas l;
        Poe(*l.w.FLFerPrinc, Principal);
        Poe(*l.w.FLFerPago, pago);
        Poe(*l.w.FLFerPagoMes, {"7", "2", "0", "0", "0", "0", "0", "0"});
        Poe(*l.w.FLFerAcerto, {"5", "0", "0", "0", "0", "0", "0", "0"});
        Poe(*l.w.FLFerAcertoPagto, {"1", "0", "0", "0", "0", "0", "0", "0"});
        l.per.FCalculaAcPgto = c.fecha;
        l.per.FPerdeuDiasRestantesPorFalta = c.perdeuDias;
        l.per.FPerdeuPeriodoMes = c.perdeuMes;
        l.w.pCalculaSaldo();
        EXPECT_EQ(c.saldo, Le(l.w.FLFerSaldo)) << c.fecha << c.perdeuDias << c.perdeuMes;
        EXPECT_EQ(c.acerto, Le(l.w.FLFerAcerto)) << c.fecha << c.perdeuDias << c.perdeuMes;
        EXPECT_EQ(c.acertoPagto, Le(l.w.FLFerAcertoPagto)) << c.fecha << c.perdeuDias << c.perdeuMes;
    }
}

TEST(SaldoProvisaoFeriasTest, TheOpeningValueIsTheBalanceBeforeTheMonthsMovements) {
    Linhas l;
    Poe(*l.w.FLFerSaldo, {"2000", "666.67", "213.33", "533.33", "154.67", "60", "0", "26.67"});
    Poe(*l.w.FLFerPagoMes, {"100", "33.33", "10.67", "0", "0", "0", "0", "1.33"});
    Poe(*l.w.FLFerAcertoPagto, {"10", "1", "0", "0", "0", "0", "0", "0"});
    Poe(*l.w.FLFerAcPgTransf, {"1", "0", "0", "0", "0", "0", "0", "0"});
    Poe(*l.w.FLFer112, {"250", "83.33", "26.66", "66.66", "19.33", "7.5", "0", "3.33"});
    Poe(*l.w.FLFerAcerto, {"30", "10", "3.2", "8", "2.32", "0.9", "0", "0.4"});
    Poe(*l.w.FLFerAcTransf, {"4", "0", "0", "0", "0", "0", "0", "0"});
    Poe(*l.w.FLFerAcertoDesoneracao, {"99", "99", "99", "99", "99", "99", "99", "99"}); // not a movement
    std::string r;
    for (const char *p : wArrayProperty)
        r += (r.empty() ? "" : "|") + l.w.fValorSaldoInicial(p).ToString(2);
    // 2000 + (100 + 10 + 1) − (250 + 30 + 4) for the vacation; the same amount by amount.
    EXPECT_EQ("1827.00|607.67|194.14|458.67|133.02|51.60|0.00|24.27", r);
}

// --- on a database ------------------------------------------------------------------------------

class CalcProvisaoFeriasTest : public DatabaseTest {
protected:
    //! One stored line of employee prCol's period starting 02/04/2025 in month prRef.
    void Grava(int prCol, int prRef, T prLinha, const Valores &v, const char *prIni = "2025-04-02") {
        std::string sql = "insert into QRHF_EMP_TPROVISAOFERIAS (BDCODEMP, BDCODCOL, BDLINHAPFER, BDINIPERAQUISPFER, "
                          "BDREFPFER, BDFERIASPFER, BDUMTERCOPFER, BDFGTSPFER, BDINSSPFER, BDTERCFPASPFER, "
                          "BDCNAERATPFER, BDRATAPOPFER, BDPISPFER) values (1, " +
                          std::to_string(prCol) + ", " + std::to_string(Ord(prLinha)) + ", '" + prIni + "', " +
                          std::to_string(prRef);
        for (const char *x : v)
            sql += std::string(", ") + x;
        Exec(sql + ")");
    }
    //! The calculation's data sets of the month, as it loads them, handed to the calculator.
    void Carrega(Linhas &l) {
        const int ref = l.w.FReferencia;
        soma.reset(TProvisaoFeriasMGR::CreateMgrSoma(&owner));
        soma->Select_SomaProvisoes("BDCODEMP = 1", "", ref);
        pagoMes.reset(TProvisaoFeriasMGR::CreateMgr(&owner));
        pagoMes->SelectTotalPagoProvisoes("pf.BDCODEMP = 1", "", "", ref, l.w.FAnoMesAtual);
        transf.reset(TTransColMGR::CreateMgr(&owner));
        transf->Select_Provisao("BDCODEMP = 1", "", ref);
        semcalc.reset(TRescisaoMGR::CreateMgr(&owner));
        semcalc->Select_ProvisaoSemCalculo("BDCODEMP = 1", "", ref);
        resc.reset(TRescisaoMGR::CreateMgr(&owner));
        resc->CarregaLinhas({{"BDCODEMP", VarType::Integer}, {"BDCODCOL", VarType::Integer}}, rescisoes);
        l.w.FDAOFeriasSoma = soma.get();
        l.w.FDaoPagoMesProvisao = pagoMes.get();
        l.w.FDAOTransEntrada = transf.get();
        l.w.FDAORescisaoSemCalc = semcalc.get();
        l.w.FDAORescisao = resc.get();
        l.w.FListaEmpresaSemProvisao = &cache;
    }

    TComponent owner{nullptr};
    std::unique_ptr<TProvisaoFeriasMGR> soma, pagoMes;
    std::unique_ptr<TTransColMGR> transf;
    std::unique_ptr<TRescisaoMGR> semcalc, resc;
    std::vector<std::vector<Variant>> rescisoes;
    TListaEmpresaSemProvisao cache;
};

TEST_F(CalcProvisaoFeriasTest, TheAdjustmentIsThePrincipalsGrowthNotExplainedByTheAccrual) {
    // April's principal was 2,400 + 800; May's is 3,000 + 1,000 after a raise. April's accrual (line 4)
    // is a movement, summed; the principal is a stock, the latest month's.
    Grava(1, 202603, T::tpFerPrincipal, {"2000", "666.67", "213.33", "533.33", "154.67", "60", "0", "26.67"});
    Grava(1, 202604, T::tpFerPrincipal, {"2400", "800", "256", "640", "185.6", "72", "0", "32"});
    Grava(1, 202604, T::tpFer_1_12Avos, {"200", "66.67", "21.33", "53.33", "15.46", "6", "0", "2.66"});
    Linhas l;
    Carrega(l);
    Poe(*l.w.FLFerPrinc, Principal);
    l.w.pCalcula112Avos(false, C("30"), C("2.5"), C("8"));
    l.w.pCalculaAcerto(nullptr, nullptr);
    // 3000 − 2400 − 250 = 350; 800 − 640 − 66.66 = 93.34 ...
    EXPECT_EQ("350.00|116.67|37.34|93.34|27.07|10.50|0.00|4.67", Le(l.w.FLFerAcerto));
    EXPECT_EQ(Zeros, Le(l.w.FLFerAcTransf));
    // The rates did not change: nothing is split off.
    EXPECT_EQ(Zeros, Le(l.w.FLFerAcertoDesoneracao));
}

TEST_F(CalcProvisaoFeriasTest, ThePartOfTheAdjustmentNewRatesCauseGoesToTheRateLine) {
    // April charged INSS at 16 % (640 on 4,000); May charges 20 % (800). The rate line holds May's base at
    // April's rate (640); the accrual at April's rate is 53.33.
    Grava(1, 202604, T::tpFerPrincipal, {"2400", "800", "256", "512", "185.6", "72", "0", "32"});
    for (bool comAnterior : {true, false}) {
        Linhas l;
        Carrega(l);
        Poe(*l.w.FLFerPrinc, Principal);
        l.w.pCalcula112Avos(false, C("30"), C("2.5"), C("8"));
        Poe(*l.w.FLFerAcertoDesoneracao, {"0", "0", "0", "640", "0", "0", "0", "0"});
        l.w.FLFerAcertoDesoneracao->FAcertoTributacaoINSS = true;
        TLinhaProvisaoFerias anterior(T::tpFer_1_12Avos);
        Poe(anterior, {"250", "83.33", "26.66", "53.33", "19.33", "7.5", "0", "3.33"});
        l.w.pCalculaAcerto(comAnterior ? &anterior : nullptr, nullptr);
        // Whole INSS adjustment: 800 − 512 − 66.66 = 221.34. Explained by April's rate: 640 − 512 − 53.33 =
        // 74.67 (or − 66.66, this month's accrual, without the old one: 61.34); the rest is the new rate.
        EXPECT_EQ(comAnterior ? "350.00|116.67|37.34|74.67|27.07|10.50|0.00|4.67"
                              : "350.00|116.67|37.34|61.34|27.07|10.50|0.00|4.67",
                  Le(l.w.FLFerAcerto));
        EXPECT_EQ(comAnterior ? "0.00|0.00|0.00|146.67|0.00|0.00|0.00|0.00" : "0.00|0.00|0.00|160.00|0.00|0.00|0.00|0.00",
                  Le(l.w.FLFerAcertoDesoneracao));
    }
}

TEST_F(CalcProvisaoFeriasTest, WithoutAccumulatedProvisionOnlyAZeroedMonthATransferOrTheFirstMonthAdjust) {
    TLinhaProvisaoFerias dobro(T::tpFerPrincipal);
    Poe(dobro, {"100", "33.33", "10.67", "20", "5.8", "3", "0", "1"});
    struct Caso {
        const char *cenario;
        int refPrimeira;
        bool comDobro;
        std::string acerto, transf;
    } const casos[] = {
        {"nada", 202601, true, Zeros, Zeros},
        {"zerada", 202601, false, "2750.00|916.67|293.34|733.34|212.67|82.50|0.00|36.67", Zeros},
        {"transferido", 202601, false, Zeros, "2750.00|916.67|293.34|733.34|212.67|82.50|0.00|36.67"},
        // The company's first provision month: the principal's growth over the simulated last month.
        {"primeiro", 202605, true, "100.00|33.33|10.67|20.00|5.80|3.00|0.00|1.00", Zeros},
        {"primeiro", 202605, false, Zeros, Zeros},
    };
    for (const Caso &c : casos) {
        Exec("delete from QRHF_EMP_TPROVISAOFERIAS");
        Exec("delete from QRH_EMP_TTRANSCOL");
        if (std::string(c.cenario) == "zerada")
            Grava(1, 202604, T::tpFerZerado, {"0", "0", "0", "0", "0", "0", "0", "0"});
        if (std::string(c.cenario) == "transferido")
            Exec("insert into QRH_EMP_TTRANSCOL (BDCODTRANS, BDCODEMPORIG, BDCODCOLORIG, BDCODEMPDEST, BDCODCOLDEST, "
                 "BDCODPTRAN, BDDATATRF) values (1, 2, 7, 1, 1, 1, '2026-05-04')");
        Grava(2, 202604, T::tpFerPrincipal, Principal); // another employee's
        Linhas l;
        l.w.FRefPrimeiraProvisao = c.refPrimeira;
        Carrega(l);
        Poe(*l.w.FLFerPrinc, Principal);
        l.w.pCalcula112Avos(false, C("30"), C("2.5"), C("8"));
        l.w.pCalculaAcerto(nullptr, c.comDobro ? &dobro : nullptr);
        EXPECT_EQ(c.acerto, Le(l.w.FLFerAcerto)) << c.cenario << " " << c.comDobro;
        EXPECT_EQ(c.transf, Le(l.w.FLFerAcTransf)) << c.cenario << " " << c.comDobro;
    }
}

TEST_F(CalcProvisaoFeriasTest, PaidAmountsAreRevaluedAtTheCurrentPrincipal) {
    // 10 of 30 days paid in April at the old pay (1,000 + 333.33); May's principal is 3,000 + 1,000.
    // Stored: last month's paid line (1) and the payment in April (11).
    const Valores pagoAbril = {"1000", "333.33", "106.67", "200", "58", "22.5", "0", "13.33"};
    Grava(1, 202604, T::tpFerPago, pagoAbril);
    Grava(1, 202604, T::tpFerPagoMes, pagoAbril);
    Linhas l;
    Carrega(l);
    Poe(*l.w.FLFerPrinc, Principal);
    Poe(*l.w.FLFerPago, pagoAbril); // what the loaders found paid in all
    l.w._SetDiasSaldo(C("30"));
    l.w._SetDiasPago(C("10"));
    l.w.pCalculaPagoNovoSalario();
    // Nothing new was paid: B = paid − paid in the month − paid before the first provision − paid already
    // provisioned = 0. The paid amounts are worth 10/30 of May's principal; the difference is the payment
    // adjustment (charges cut, the others rounded).
    EXPECT_EQ(Zeros, Le(l.w.FLFerPagoMes));
    EXPECT_EQ("1000.00|333.33|106.67|266.66|77.33|30.00|0.00|13.33", Le(l.w.FLFerPago));
    EXPECT_EQ("0.00|0.00|0.00|66.66|19.33|7.50|0.00|0.00", Le(l.w.FLFerAcertoPagto));
    EXPECT_EQ(nullptr, l.w.FLFerPagoNovoSal);
}

TEST_F(CalcProvisaoFeriasTest, APaymentFoundThisMonthIsWrittenOffAndATerminationCountsTheWholeEntitlement) {
    Grava(1, 202604, T::tpFerPago, {"0", "0", "0", "0", "0", "0", "0", "0"});
    for (bool rescisao : {false, true}) {
        rescisoes.clear();
        if (rescisao)
            rescisoes.push_back({Variant(1), Variant(1)});
        Linhas l;
        Carrega(l);
        Poe(*l.w.FLFerPrinc, Principal);
        // 600 + 200 paid in May that the loaders saw as paid in total, not yet in the month.
        Poe(*l.w.FLFerPago, {"600", "200", "64", "0", "0", "0", "0", "0"});
        l.w._SetDiasSaldo(C("30"));
        l.w._SetDiasPago(C("6"));
        l.per.FTipoFerias = TTipoFerias::tfProporcionais;
        l.per.FDiasDireitoFerPeriodoSP = C("12.5");
        l.w.pCalculaPagoNovoSalario();
        EXPECT_EQ("600.00|200.00|64.00|0.00|0.00|0.00|0.00|0.00", Le(l.w.FLFerPagoMes)) << rescisao;
        // Paid days: 6; at a termination the proportional period's 12.5 days.
        EXPECT_EQ(rescisao ? "1250.00|416.67|133.33|333.33|96.66|37.50|0.00|16.67"
                           : "600.00|200.00|64.00|160.00|46.40|18.00|0.00|8.00",
                  Le(l.w.FLFerPago))
            << rescisao;
        // Q = last month's paid line (0) + this month's payment.
        EXPECT_EQ(rescisao ? "650.00|216.67|69.33|333.33|96.66|37.50|0.00|16.67"
                           : "0.00|0.00|0.00|160.00|46.40|18.00|0.00|8.00",
                  Le(l.w.FLFerAcertoPagto))
            << rescisao;
    }
}

TEST_F(CalcProvisaoFeriasTest, TheFirstProvisionMonthOpensABalanceLaterMonthsFoldTheDifferenceIntoTheAdjustment) {
    auto Prepara = [&](Linhas &l) {
        Carrega(l);
        Poe(*l.w.FLFerSaldo, {"2000", "666.67", "213.33", "533.33", "154.67", "60", "0", "26.67"});
        Poe(*l.w.FLFer112, {"250", "83.33", "26.66", "66.66", "19.33", "7.5", "0", "3.33"});
    };
    {
        // No row of the company before May: an opening-balance line, the balance before the month.
        Linhas l;
        Prepara(l);
        l.w.pCalculaSaldoInicial();
        ASSERT_NE(nullptr, l.w.FLFerSaldoInicial);
        EXPECT_EQ(l.w.FLFerSaldoInicial, l.d.GetLinhaProvisaoFerias(T::tpFerSaldoInicial));
        EXPECT_EQ("1750.00|583.34|186.67|466.67|135.34|52.50|0.00|23.34", Le(l.w.FLFerSaldoInicial));
        EXPECT_EQ(Zeros, Le(l.w.FLFerAcerto));
    }
    // The company was provisioned in April (another employee).
    Grava(2, 202604, T::tpFerSaldo, Principal);
    {
        // The employee has no earlier row: the whole opening value is an adjustment.
        Linhas l;
        Prepara(l);
        cache.clear();
        l.w.pCalculaSaldoInicial();
        EXPECT_EQ(nullptr, l.w.FLFerSaldoInicial);
        EXPECT_EQ("1750.00|583.34|186.67|466.67|135.34|52.50|0.00|23.34", Le(l.w.FLFerAcerto));
    }
    // His latest balance is March's, read from the table whatever the accumulated provision loaded.
    Grava(1, 202603, T::tpFerSaldo, {"1700", "583.34", "186.67", "466.67", "135.34", "52.5", "0", "23.335"});
    {
        Linhas l;
        Prepara(l);
        soma->Select_SomaProvisoes("BDCODEMP = 1", "BDCODCOL = 2", 202605);
        cache["1.202605"] = {1, 202605, false};
        // The answer for the company and month was kept: read again now, it would say "provisioned".
        EXPECT_FALSE(l.w.GetExisteProvisaoAnteriores(1, 202605));
        cache.clear();
        l.w.pCalculaSaldoInicial();
        EXPECT_EQ(nullptr, l.w.FLFerSaldoInicial);
        // 1750 − 1700 = 50; the PIS difference 0.005 cuts to 0.00 and is ignored.
        EXPECT_EQ("50.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00", Le(l.w.FLFerAcerto));
        ASSERT_EQ(1u, cache.size());
        EXPECT_TRUE(cache.at("1.202605").wExiste);
    }
    {
        // An employee who has accumulated provision: nothing is opened nor adjusted.
        Grava(1, 202604, T::tpFerPrincipal, Principal);
        Linhas l;
        Prepara(l);
        l.w.pCalculaSaldoInicial();
        EXPECT_EQ(nullptr, l.w.FLFerSaldoInicial);
        EXPECT_EQ(Zeros, Le(l.w.FLFerAcerto));
    }
}

} // namespace folha::test::calc_provisao_ferias
