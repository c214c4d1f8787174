// The 13th-provision worker's own lines: the employer INSS routine, the month's twelfth, the complementary
// run, the balance (a terminated employee keeps none), the initial balance, and the adjustments of the
// accrual (a raise spread over the months already provided for, the part of new charge rates shown apart,
// transfers) and of the payment (terminations, transfers, the year's paid line). The stored sums and the
// paid totals come from months stored through the provision's own manager on the demo database.
#include "payroll/vacation/uCalcProvisao13.h"
#include "payroll/vacation/uEncargosProvisao13.h"
#include "payroll/vacation/uProvisao13DBMGR.h"
#include "platform/Exceptions.h"
#include "platform/Rounding.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/ombrel/uRescisaoMGR.h"
#include "platform/ombrel/uTransColMGR.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace folha::test::calc_provisao13 {

using T = TTipoProvisao13;
using Valores = std::array<const char *, 7>;

Currency C(const char *v) { return *Currency::Parse(v); }

void Poe(TLinhaProvisao13 &l, const Valores &v) {
    for (size_t i = 0; i < v.size(); ++i)
        ValorProvisao13(l, wArrayProperty[i]) = C(v[i]);
}

//! The seven amounts of a line as "a|b|c|d|e|f|g" in cents; "-" for a line that does not exist.
std::string Le(const TLinhaProvisao13 *l) {
    if (!l)
        return "-";
    std::string r;
    for (const char *p : wArrayProperty)
        r += (r.empty() ? "" : "|") + ValorProvisao13(l, p).ToString(2);
    return r;
}

// --- pure routines ------------------------------------------------------------------------------

TEST(CalculaINSSTest, TheReliefShareLowersTheBaseAndTheValueIsCut) {
    struct Caso {
        const char *base, *taxa, *parte, *esperado;
    } const casos[] = {
        {"1000.00", "20", "0", "200.00"},       {"1000.00", "20", "40", "120.00"},
        {"1000.04", "20", "0", "200.00"},  // 200.008: cut, not rounded
        {"1000.00", "20", "100", "0.00"},  // all the revenue under the relief
        {"1000.00", "20", "-5", "200.00"}, // a share not above zero leaves the base whole
        {"1000.01", "20", "33.3333", "133.33"}, {"0", "20", "10", "0.00"},
        {"2500.00", "27.8", "0", "695.00"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(C(c.esperado), CalculaINSS(C(c.base), C(c.taxa), C(c.parte)))
            << c.base << " " << c.taxa << " " << c.parte;
}

//! A worker with the lines the calculation gives it before the twelfth.
struct Linhas {
    TDadosProvisao13 d;
    TCalcProvisao13 w;
    Linhas() {
        w.FDadosProvisao13 = &d;
        w.FL13Princ = d.Add(T::tp13Principal);
        w.FL13Pago = d.Add(T::tp13Pago);
        w.FL13PagoMes = d.Add(T::tp13PagoMes);
        w.FL13AcertoPagto = d.Add(T::tp13AcertoPagto);
        w.FL13AcTransf = d.Add(T::tp13AcertoTransf);
        w.FL13AcPgTransf = d.Add(T::tp13AcertoPagtoTransf);
        w.FL13AcTransfEmp = d.Add(T::tp13AcertoTransfEmp);
        w.FL13AcPgTransfEmp = d.Add(T::tp13AcertoPagtoTransfEmp);
        w.FL13112 = d.Add(T::tp13_1_12Avos);
        w.FL13Acerto = d.Add(T::tp13Acerto);
        w.FL13AcertoTributacao = d.Add(T::tp13AcertoTributacao);
    }
    void Saldo() {
        w.FL13Saldo = d.Add(T::tp13Saldo);
        w.pCalculaSaldo();
    }
};

TEST(Calculo112AvosTest, TheSalaryIsRoundedTheChargesCutEachByItsOwnMonthCount) {
    struct Caso {
        Valores principal;
        int sal, inss, fgts, pis;
        const char *esperado;
    } const casos[] = {
        {{"200", "200", "200", "200", "200", "200", "200"}, 3, 3, 3, 3, "66.67|66.66|66.66|66.66|66.66|66.66|66.66"},
        // Each amount by the count that governs it: INSS and its fellows by the INSS months.
        {{"200", "200", "200", "200", "200", "200", "200"},
         3,
         2,
         4,
         5,
         "66.67|50.00|100.00|100.00|100.00|100.00|40.00"},
        // A zero count gives zero, not a division error.
        {{"1250", "100", "250", "58", "25", "10", "12.5"}, 0, 0, 0, 0, "0.00|0.00|0.00|0.00|0.00|0.00|0.00"},
        {{"1250", "100", "250", "58", "25", "10", "12.5"}, 5, 0, 5, 0, "250.00|20.00|0.00|0.00|0.00|0.00|0.00"},
        // Half a cent: the salary rounds up, a charge is cut.
        {{"0.05", "0.05", "0.05", "0.05", "0.05", "0.05", "0.05"}, 2, 2, 2, 2, "0.03|0.02|0.02|0.02|0.02|0.02|0.02"},
        {{"3000", "240", "600", "174", "60", "0", "30"}, 12, 12, 12, 12, "250.00|20.00|50.00|14.50|5.00|0.00|2.50"},
    };
    for (const Caso &c : casos) {
        Linhas l;
        Poe(*l.w.FL13Princ, c.principal);
        l.w.pCalculo112Avos(c.sal, c.inss, c.fgts, c.pis);
        EXPECT_EQ(c.esperado, Le(l.w.FL13112)) << c.sal << " " << c.inss << " " << c.fgts << " " << c.pis;
    }
}

TEST(Calculo112AvosTest, WithoutTheLinesItIsTheCallersFault) {
    TCalcProvisao13 w;
    EXPECT_THROW(w.pCalculo112Avos(1, 1, 1, 1), EInternalError);
}

TEST(SaldoProvisao13Test, AComplementaryRunPaysThePrincipalAndLeavesNoBalance) {
    for (bool complementar : {true, false}) {
        Linhas l;
        Poe(*l.w.FL13Princ, {"1250", "100", "250", "58", "25", "10", "12.5"});
        Poe(*l.w.FL13Pago, {"500", "40", "0", "0", "0", "0", "5"});
        l.w.AjustaPagoNaComplementar(complementar);
        l.Saldo();
        if (complementar) {
            EXPECT_EQ("1250.00|100.00|250.00|58.00|25.00|10.00|12.50", Le(l.w.FL13Pago));
            EXPECT_EQ("0.00|0.00|0.00|0.00|0.00|0.00|0.00", Le(l.w.FL13Saldo));
        } else {
            EXPECT_EQ("500.00|40.00|0.00|0.00|0.00|0.00|5.00", Le(l.w.FL13Pago));
            EXPECT_EQ("750.00|60.00|250.00|58.00|25.00|10.00|7.50", Le(l.w.FL13Saldo));
        }
    }
}

TEST(SaldoProvisao13Test, TheInitialBalanceTakesTheMonthsMovementsBackFromTheBalance) {
    // No stored sums (January): balance + payments and payment adjustments − twelfth and accrual adjustments.
    Linhas l;
    Poe(*l.w.FL13Princ, {"1000", "80", "200", "58", "20", "0", "10"});
    Poe(*l.w.FL13Pago, {"300", "24", "0", "0", "0", "0", "3"});
    Poe(*l.w.FL13PagoMes, {"100", "8", "0", "0", "0", "0", "1"});
    Poe(*l.w.FL13AcertoPagto, {"10", "1", "0", "0", "0", "0", "0"});
    Poe(*l.w.FL13AcPgTransf, {"1", "0", "0", "0", "0", "0", "0"});
    Poe(*l.w.FL13AcPgTransfEmp, {"2", "0", "0", "0", "0", "0", "0"});
    Poe(*l.w.FL13112, {"250", "20", "50", "14.5", "5", "0", "2.5"});
    Poe(*l.w.FL13Acerto, {"30", "3", "6", "0", "0", "0", "0"});
    Poe(*l.w.FL13AcTransf, {"4", "0", "0", "0", "0", "0", "0"});
    Poe(*l.w.FL13AcTransfEmp, {"5", "0", "0", "0", "0", "0", "0"});
    Poe(*l.w.FL13AcertoTributacao, {"99", "99", "99", "99", "99", "99", "99"}); // not a movement
    l.Saldo();
    EXPECT_EQ("700.00|56.00|200.00|58.00|20.00|0.00|7.00", Le(l.w.FL13Saldo));
    ASSERT_NE(nullptr, l.w.FL13SaldoInicial);
    EXPECT_EQ(l.w.FL13SaldoInicial, l.d.GetLinhaProvisao13(T::tp13SaldoInicial));
    // 700 + (100 + 10 + 1 + 2) − (250 + 30 + 4 + 5)
    EXPECT_EQ("524.00|42.00|144.00|43.50|15.00|0.00|5.50", Le(l.w.FL13SaldoInicial));
}

// --- on the demo database -----------------------------------------------------------------------

class CalcProvisao13Test : public DemoDatabaseTest {
protected:
    //! Stores through the provision's manager one month of an employee: each line with one cost-centre share.
    void Grava(int prCol, int prRef, const std::vector<std::pair<T, Valores>> &prLinhas, int prPlanoCC = 0,
               int prCodTPCC = 0) {
        std::unique_ptr<TProvisao13MGR> m(TProvisao13MGR::CreateMgr(&owner, true));
        m->FInconsistencias = &lista;
        m->PrepareGravacao();
        TDadosProvisao13 d;
        d.FEmpresa = 1;
        d.FColaborador = prCol;
        d.FReferencia = prRef;
        d.FNomeCol = "Colaborador " + std::to_string(prCol);
        d.FPlanoCC = prPlanoCC;
        d.FCodTPCC = prCodTPCC;
        for (const auto &[tipo, valores] : prLinhas) {
            Poe(*d.Add(tipo), valores);
            Poe(*d.AddRateio(tipo), valores);
        }
        m->DeleteProvisao(1, prCol, prRef);
        m->PostProvisao(d);
        m->CommitProvisao();
        ASSERT_TRUE(lista.Itens().empty()) << lista.Itens().front().Texto;
    }
    void GravaZerada(int prCol, int prRef) {
        std::unique_ptr<TProvisao13MGR> m(TProvisao13MGR::CreateMgr(&owner, true));
        m->FInconsistencias = &lista;
        m->PrepareGravacao();
        m->PostProvisaoZerada(1, prCol, prRef);
        m->CommitProvisao();
    }

    //! The calculation's data sets for the month, as it loads them, handed to the worker.
    void Carrega(Linhas &l, int prCol, int prRef) {
        l.w.FCodEmp = 1;
        l.w.FCodCol = prCol;
        l.w.FReferencia = prRef;
        l.w.FAnoCalc = prRef / 100;
        soma.reset(TProvisao13MGR::CreateMgrSoma(&owner));
        if (prRef % 100 == 1)
            soma->CommandText("select first 0 * from QRHF_EMP_TPROVISAO13");
        else
            soma->Select_SomaProvisoes("BDCODEMP = 1", "", prRef);
        pago.reset(TProvisao13MGR::CreateMgr(&owner));
        pago->SelectTotalPago("BDCODEMP = 1", "", prRef, prRef, true);
        transf.reset(TTransColMGR::CreateMgr(&owner));
        transf->Select_Provisao("BDCODEMP = 1", "", prRef);
        semcalc.reset(TRescisaoMGR::CreateMgr(&owner));
        semcalc->Select_ProvisaoSemCalculo("BDCODEMP = 1", "", prRef);
        resc.reset(TRescisaoMGR::CreateMgr(&owner));
        resc->CarregaLinhas(
            {{"BDCODEMP", VarType::Integer}, {"BDCODCOL", VarType::Integer}, {"BDREFFN", VarType::Integer}}, rescisoes);
        l.w.FDAO13Soma = soma.get();
        l.w.FDAO13Pago = pago.get();
        l.w.FDAOTransEntrada = transf.get();
        l.w.FDAORescisaoSemCalc = semcalc.get();
        l.w.FDAORescisaoProv = resc.get();
    }

    //! A termination whose payroll month is prRefFN, as the termination items give it.
    void Rescisao(int prCol, int prRefFN) { rescisoes.push_back({Variant(1), Variant(prCol), Variant(prRefFN)}); }

    TComponent owner{nullptr};
    TInconsistencias_JOV lista;
    std::unique_ptr<TProvisao13MGR> soma, pago;
    std::unique_ptr<TTransColMGR> transf;
    std::unique_ptr<TRescisaoMGR> semcalc, resc;
    std::vector<std::vector<Variant>> rescisoes;
};

TEST_F(CalcProvisao13Test, ARaiseInTheFifthMonthSpreadsOverTheMonthsAlreadyProvided) {
    // Yearly 13th of 2,400.00 up to April; 3,000.00 from May. Last year's rows and March's are not what
    // April left.
    Grava(1, 202512, {{T::tp13Principal, {"2400", "192", "480", "139.2", "48", "0", "24"}}});
    Grava(1, 202603, {{T::tp13Principal, {"600", "48", "120", "34.8", "12", "0", "6"}}});
    Grava(1, 202604,
          {{T::tp13Principal, {"800", "64", "160", "46.4", "16", "0", "8"}},
           {T::tp13_1_12Avos, {"200", "16", "40", "11.6", "4", "0", "2"}}});
    Linhas l;
    Carrega(l, 1, 202605);
    Poe(*l.w.FL13Princ, {"1250", "100", "250", "72.5", "25", "0", "12.5"});
    l.w.pCalculo112Avos(5, 5, 5, 5);
    EXPECT_EQ("250.00|20.00|50.00|14.50|5.00|0.00|2.50", Le(l.w.FL13112));
    l.w.pCalculoAcerto(false, false, nullptr, nullptr);
    EXPECT_EQ("200.00|16.00|40.00|11.60|4.00|0.00|2.00", Le(l.w.FL13Acerto));
    EXPECT_EQ("0.00|0.00|0.00|0.00|0.00|0.00|0.00", Le(l.w.FL13AcTransf));
    // The rates did not change: the rate line is zero.
    EXPECT_EQ("0.00|0.00|0.00|0.00|0.00|0.00|0.00", Le(l.w.FL13AcertoTributacao));
    // An earlier-principal difference is added on top.
    Linhas pp;
    Carrega(pp, 1, 202605);
    Poe(*pp.w.FL13Princ, {"1250", "100", "250", "72.5", "25", "0", "12.5"});
    pp.w.pCalculo112Avos(5, 5, 5, 5);
    TLinhaProvisao13 dif(T::tp13Acerto);
    Poe(dif, {"1", "2", "3", "4", "5", "6", "7"});
    pp.w.pCalculoAcerto(false, false, nullptr, &dif);
    EXPECT_EQ("201.00|18.00|43.00|15.60|9.00|6.00|9.00", Le(pp.w.FL13Acerto));
}

TEST_F(CalcProvisao13Test, TheNewRatesPartOfTheAdjustmentGoesToTheRateLine) {
    // April stored INSS at 16 %; May charges 20 %. The rate line holds the principal at the old rate.
    Grava(1, 202604, {{T::tp13Principal, {"800", "64", "128", "46.4", "16", "0", "8"}}});
    for (bool com_anterior : {true, false}) {
        Linhas l;
        Carrega(l, 1, 202605);
        Poe(*l.w.FL13Princ, {"1250", "100", "250", "72.5", "25", "0", "12.5"});
        l.w.pCalculo112Avos(5, 5, 5, 5);
        Poe(*l.w.FL13AcertoTributacao, {"0", "0", "200", "72.5", "7", "0", "0"});
        l.w.FL13AcertoTributacao->FAcertoTributacaoINSS = true;
        TLinhaProvisao13 anterior(T::tp13_1_12Avos); // the twelfth at the old rate
        Poe(anterior, {"250", "20", "40", "14.5", "5", "0", "2.5"});
        l.w.pCalculoAcerto(false, false, com_anterior ? &anterior : nullptr, nullptr);
        if (com_anterior) {
            // 250 − 128 − 50 = 72: 32 at the old rate (16 % of the 200.00 raise), 40 more at the new one.
            EXPECT_EQ("200.00|16.00|32.00|11.60|4.00|0.00|2.00", Le(l.w.FL13Acerto));
            EXPECT_EQ("0.00|0.00|40.00|0.00|0.00|0.00|0.00", Le(l.w.FL13AcertoTributacao));
        } else {
            // Without the old twelfth the month's own twelfth is taken: w = 200 − 128 − 50.
            EXPECT_EQ("200.00|16.00|22.00|11.60|4.00|0.00|2.00", Le(l.w.FL13Acerto));
            EXPECT_EQ("0.00|0.00|50.00|0.00|0.00|0.00|0.00", Le(l.w.FL13AcertoTributacao));
        }
    }
}

TEST_F(CalcProvisao13Test, WithoutStoredProvisionsOnlyTheEarlierPrincipalDifferenceIsAnAdjustment) {
    Grava(2, 202604, {{T::tp13Principal, {"800", "64", "160", "46.4", "16", "0", "8"}}}); // another employee
    for (bool com_dif : {false, true}) {
        Linhas l;
        Carrega(l, 1, 202605);
        Poe(*l.w.FL13Princ, {"1250", "100", "250", "72.5", "25", "0", "12.5"});
        l.w.pCalculo112Avos(5, 5, 5, 5);
        // The rate line would hold the whole principal at the old rate: with nothing stored there is
        // nothing accrued at that rate, so nothing of it is an adjustment.
        Poe(*l.w.FL13AcertoTributacao, {"0", "0", "200", "60", "7", "0", "0"});
        l.w.FL13AcertoTributacao->FAcertoTributacaoINSS = true;
        TLinhaProvisao13 dif(T::tp13Acerto);
        Poe(dif, {"50", "4", "10", "0", "1", "0", "0.5"});
        l.w.pCalculoAcerto(false, false, nullptr, com_dif ? &dif : nullptr);
        EXPECT_EQ(com_dif ? "50.00|4.00|10.00|0.00|1.00|0.00|0.50" : "0.00|0.00|0.00|0.00|0.00|0.00|0.00",
                  Le(l.w.FL13Acerto));
        EXPECT_EQ("0.00|0.00|0.00|0.00|0.00|0.00|0.00", Le(l.w.FL13AcertoTributacao));
    }
}

TEST_F(CalcProvisao13Test, AnEmployeeWhoseLastMonthWasZeroedAdjustsFromZero) {
    GravaZerada(1, 202604);
    Linhas l;
    Carrega(l, 1, 202605);
    Poe(*l.w.FL13Princ, {"1250", "100", "250", "72.5", "25", "0", "12.5"});
    l.w.pCalculo112Avos(5, 5, 5, 5);
    l.w.pCalculoAcerto(false, false, nullptr, nullptr);
    EXPECT_EQ("1000.00|80.00|200.00|58.00|20.00|0.00|10.00", Le(l.w.FL13Acerto));
}

TEST_F(CalcProvisao13Test, AnEmployeeWhoArrivedByTransferBringsTheWholePrincipalLessTheTwelfth) {
    Exec("insert into QRH_EMP_TTRANSCOL (BDCODTRANS, BDCODEMPORIG, BDCODCOLORIG, BDCODEMPDEST, BDCODCOLDEST, "
         "BDCODPTRAN, BDDATATRF) values (1, 2, 7, 1, 3, 1, '2026-05-04')");
    Linhas l;
    Carrega(l, 3, 202605);
    Poe(*l.w.FL13Princ, {"1250", "100", "250", "72.5", "25", "0", "12.5"});
    l.w.pCalculo112Avos(5, 5, 5, 5);
    l.w.pCalculoAcerto(false, false, nullptr, nullptr);
    EXPECT_EQ("1000.00|80.00|200.00|58.00|20.00|0.00|10.00", Le(l.w.FL13AcTransf));
    EXPECT_EQ("0.00|0.00|0.00|0.00|0.00|0.00|0.00", Le(l.w.FL13Acerto));
}

TEST_F(CalcProvisao13Test, AComplementaryRunLeavesTheAdjustmentsAndThePaidLineAsTheyWere) {
    Grava(1, 202604,
          {{T::tp13Principal, {"800", "64", "160", "46.4", "16", "0", "8"}},
           {T::tp13Saldo, {"800", "64", "160", "46.4", "16", "0", "8"}},
           {T::tp13PagoMes, {"100", "0", "0", "0", "0", "0", "0"}}});
    Linhas l;
    Carrega(l, 1, 202605);
    Poe(*l.w.FL13Princ, {"1250", "100", "250", "72.5", "25", "0", "12.5"});
    Poe(*l.w.FL13AcertoTributacao, {"0", "0", "7", "0", "0", "0", "0"});
    l.w.FCalcAcertoPagamento = true;
    l.w.AjustaPagoNaComplementar(true);
    l.w.pCalculo112Avos(5, 5, 5, 5);
    l.w.pCalculoAcerto(false, true, nullptr, nullptr);
    l.w.pCalculoAcertoPagamento(false, true);
    l.Saldo();
    EXPECT_EQ("0.00|0.00|0.00|0.00|0.00|0.00|0.00", Le(l.w.FL13Acerto));
    EXPECT_EQ("0.00|0.00|7.00|0.00|0.00|0.00|0.00", Le(l.w.FL13AcertoTributacao));
    EXPECT_EQ("1250.00|100.00|250.00|72.50|25.00|0.00|12.50", Le(l.w.FL13Pago));
    EXPECT_EQ("0.00|0.00|0.00|0.00|0.00|0.00|0.00", Le(l.w.FL13Saldo));
    EXPECT_EQ(nullptr, l.w.FL13SaldoInicial); // April is stored
}

TEST_F(CalcProvisao13Test, WithoutAPaymentFlagThePaidLineIsTheStoredTotalPlusTheMonthsPayment) {
    Grava(1, 202512, {{T::tp13PagoMes, {"999", "80", "0", "0", "0", "0", "0"}}}); // last year
    Grava(1, 202603, {{T::tp13PagoMes, {"100", "8", "20", "5.8", "2", "0", "1"}}});
    Grava(1, 202604,
          {{T::tp13AcertoPagto, {"-20", "-1.6", "0", "0", "0", "0", "0"}},
           {T::tp13_1_12Avos, {"200", "16", "40", "11.6", "4", "0", "2"}}}); // not a payment
    Linhas l;
    Carrega(l, 1, 202605);
    Poe(*l.w.FL13Princ, {"1000", "80", "200", "58", "20", "0", "10"});
    Poe(*l.w.FL13PagoMes, {"50", "4", "10", "2.9", "1", "0", "0.5"});
    Poe(*l.w.FL13Pago, {"1", "1", "1", "1", "1", "1", "1"}); // rebuilt whole
    l.w.pCalculo112Avos(5, 5, 5, 5);
    l.w.pCalculoAcertoPagamento(false, false);
    EXPECT_EQ("0.00|0.00|0.00|0.00|0.00|0.00|0.00", Le(l.w.FL13AcertoPagto));
    EXPECT_EQ("130.00|10.40|30.00|8.70|3.00|0.00|1.50", Le(l.w.FL13Pago));
    // Another employee's stored payments are not his.
    Linhas outro;
    Carrega(outro, 2, 202605);
    Poe(*outro.w.FL13PagoMes, {"50", "4", "10", "2.9", "1", "0", "0.5"});
    outro.w.pCalculoAcertoPagamento(false, false);
    EXPECT_EQ("50.00|4.00|10.00|2.90|1.00|0.00|0.50", Le(outro.w.FL13Pago));
}

TEST_F(CalcProvisao13Test, ATerminationWritesOffTheBalanceHeldAndLeavesNoBalance) {
    // Up to April: 800.00 provided, 100.00 paid in March.
    Grava(1, 202603, {{T::tp13PagoMes, {"100", "8", "0", "0", "0", "0", "0"}}});
    Grava(1, 202604,
          {{T::tp13Principal, {"800", "64", "160", "46.4", "16", "0", "8"}},
           {T::tp13Saldo, {"700", "56", "160", "46.4", "16", "0", "8"}}});
    Rescisao(1, 202605);
    Linhas l;
    Carrega(l, 1, 202605);
    Poe(*l.w.FL13Princ, {"1000", "80", "200", "58", "20", "0", "10"});
    // The termination paid 850.00 of 13th in May, with its INSS; no FGTS nor PIS.
    Poe(*l.w.FL13PagoMes, {"850", "0", "170", "49.3", "17", "0", "0"});
    Poe(*l.w.FL13Pago, {"950", "8", "170", "49.3", "17", "0", "0"});
    l.w.FCalcAcertoPagamento = true;
    l.w.pCalculo112Avos(5, 5, 5, 5);
    l.w.pCalculoAcerto(false, false, nullptr, nullptr);
    EXPECT_EQ("0.00|0.00|0.00|0.00|0.00|0.00|0.00", Le(l.w.FL13Acerto));
    l.w.pCalculoAcertoPagamento(false, false);
    // Twelfth − paid in the month + balance held: 200 − 850 + 700. The RAT of special retirement and the PIS
    // had nothing paid in the year: no adjustment by the payment.
    EXPECT_EQ("50.00|72.00|30.00|8.70|3.00|0.00|0.00", Le(l.w.FL13AcertoPagto));
    EXPECT_EQ("1000.00|80.00|200.00|58.00|20.00|0.00|0.00", Le(l.w.FL13Pago));
    l.Saldo();
    // What is left (the PIS) moves into the payment adjustment, amount by amount; the amounts already at
    // zero are not touched.
    EXPECT_EQ("0.00|0.00|0.00|0.00|0.00|0.00|0.00", Le(l.w.FL13Saldo));
    EXPECT_EQ("50.00|72.00|30.00|8.70|3.00|0.00|10.00", Le(l.w.FL13AcertoPagto));
    EXPECT_EQ(nullptr, l.w.FL13SaldoInicial);
}

TEST_F(CalcProvisao13Test, ATerminationInALaterMonthKeepsTheBalance) {
    Rescisao(1, 202606);
    Linhas l;
    Carrega(l, 1, 202605);
    Poe(*l.w.FL13Princ, {"1000", "80", "200", "58", "20", "0", "10"});
    Poe(*l.w.FL13Pago, {"100", "8", "0", "0", "0", "0", "0"});
    l.Saldo();
    EXPECT_EQ("900.00|72.00|200.00|58.00|20.00|0.00|10.00", Le(l.w.FL13Saldo));
    EXPECT_EQ("0.00|0.00|0.00|0.00|0.00|0.00|0.00", Le(l.w.FL13AcertoPagto));
}

TEST_F(CalcProvisao13Test, ATerminationWithoutCalculationWritesOffWhatWasAccruedBeforeTheMonth) {
    Exec("insert into QRH_EMP_TRESCISAO (BDCODEMP, BDCODCOL, BDDATARESCISAO, BDREFRESCISAO) values (1, 4, "
         "'2026-05-12', 202605)");
    Linhas l;
    Carrega(l, 4, 202605);
    Poe(*l.w.FL13Princ, {"1000", "80", "200", "58", "20", "0", "10"});
    l.w.FCalcAcPgtoSemCalcResc = true;
    l.w.pCalculo112Avos(5, 5, 5, 5);
    l.w.pCalculoAcerto(false, false, nullptr, nullptr);
    l.w.pCalculoAcertoPagamento(false, false);
    // No stored balance: V is the principal less the twelfth; the adjustment writes off the whole principal.
    EXPECT_EQ("1000.00|80.00|200.00|58.00|20.00|0.00|10.00", Le(l.w.FL13AcertoPagto));
    l.Saldo();
    EXPECT_EQ("0.00|0.00|0.00|0.00|0.00|0.00|0.00", Le(l.w.FL13Saldo));
}

TEST_F(CalcProvisao13Test, ATransferOutTakesTheProvisionAndAnAdvancePaidInTheMonth) {
    Grava(1, 202604,
          {{T::tp13Principal, {"800", "64", "160", "46.4", "16", "0", "8"}},
           {T::tp13Saldo, {"800", "64", "160", "46.4", "16", "0", "8"}}});
    Linhas l;
    Carrega(l, 1, 202605);
    l.w.FDtTrans = TDateTime::EncodeDate(2026, 5, 10);
    l.w.FCalcAcertoPagamento = true;
    Poe(*l.w.FL13Princ, {"1000", "80", "200", "58", "20", "0", "10"});
    // Only the advance of May was paid.
    l.w.FL13PagoAd13 = l.d.Add(T::tp13PagoAd13);
    Poe(*l.w.FL13PagoAd13, {"300", "24", "0", "0", "0", "0", "0"});
    Poe(*l.w.FL13PagoMes, {"300", "24", "0", "0", "0", "0", "0"});
    Poe(*l.w.FL13Pago, {"300", "24", "0", "0", "0", "0", "0"});
    l.w.pCalculo112Avos(5, 5, 5, 5);
    l.w.pCalculoAcerto(false, false, nullptr, nullptr);
    l.w.pCalculoAcertoPagamento(false, false);
    // 200 − 300 + 800 of the salary; the charges with nothing paid are not written off here.
    EXPECT_EQ("700.00|56.00|0.00|0.00|0.00|0.00|0.00", Le(l.w.FL13AcPgTransf));
    EXPECT_EQ("300.00|0.00|0.00|0.00|0.00|0.00|0.00", Le(l.w.FL13AcertoPagto));
    EXPECT_EQ("0.00|24.00|0.00|0.00|0.00|0.00|0.00", Le(l.w.FL13PagoMes));
    EXPECT_EQ("1000.00|80.00|0.00|0.00|0.00|0.00|0.00", Le(l.w.FL13Pago));
}

TEST_F(CalcProvisao13Test, TheAdvanceThatCameWithATransferInIsTakenOffThePaymentAdjustment) {
    Exec("insert into QRH_EMP_TTRANSCOL (BDCODTRANS, BDCODEMPORIG, BDCODCOLORIG, BDCODEMPDEST, BDCODCOLDEST, "
         "BDCODPTRAN, BDDATATRF) values (1, 2, 7, 1, 3, 1, '2026-05-04')");
    Linhas l;
    Carrega(l, 3, 202605);
    l.w.FCalcAcertoPagamento = true;
    Poe(*l.w.FL13Princ, {"1000", "80", "200", "58", "20", "0", "10"});
    l.w.FL13PagoAd13 = l.d.Add(T::tp13PagoAd13);
    l.w.FL13PagoAd13->FTransferido = 1;
    Poe(*l.w.FL13PagoAd13, {"300", "24", "0", "0", "0", "0", "0"});
    Poe(*l.w.FL13PagoMes, {"300", "24", "0", "0", "0", "0", "0"});
    Poe(*l.w.FL13Pago, {"300", "24", "0", "0", "0", "0", "0"});
    l.w.pCalculo112Avos(5, 5, 5, 5);
    l.w.pCalculoAcerto(false, false, nullptr, nullptr);
    EXPECT_EQ("800.00|64.00|160.00|46.40|16.00|0.00|8.00", Le(l.w.FL13AcTransf));
    l.w.pCalculoAcertoPagamento(false, false);
    // 200 + 800 − 300 − 300 (the advance came with him), less the advance again while positive.
    EXPECT_EQ("100.00|8.00|0.00|0.00|0.00|0.00|0.00", Le(l.w.FL13AcertoPagto));
    EXPECT_EQ("600.00|24.00|0.00|0.00|0.00|0.00|0.00", Le(l.w.FL13PagoMes));
    EXPECT_EQ("0.00|24.00|0.00|0.00|0.00|0.00|0.00", Le(l.w.FL13AcPgTransf));
    EXPECT_EQ("700.00|56.00|0.00|0.00|0.00|0.00|0.00", Le(l.w.FL13Pago));
}

TEST_F(CalcProvisao13Test, OnlyAnEmployeeWithoutStoredProvisionsInTheYearGetsAnInitialBalance) {
    Grava(1, 202604, {{T::tp13Principal, {"800", "64", "160", "46.4", "16", "0", "8"}}});
    Grava(2, 202512, {{T::tp13Principal, {"2400", "192", "480", "139.2", "48", "0", "24"}}});
    struct Caso {
        int col, ref;
        bool inicial;
    } const casos[] = {
        {1, 202605, false}, // April is stored
        {2, 202605, true},  // only last year's rows
        {3, 202605, true},  // nothing stored
        {1, 202601, true},  // January: nothing of the year before the month
    };
    for (const Caso &c : casos) {
        Linhas l;
        Carrega(l, c.col, c.ref);
        Poe(*l.w.FL13Princ, {"1000", "80", "200", "58", "20", "0", "10"});
        Poe(*l.w.FL13112, {"200", "16", "40", "11.6", "4", "0", "2"});
        l.Saldo();
        EXPECT_EQ(c.inicial, l.w.FL13SaldoInicial != nullptr) << c.col << " " << c.ref;
        if (c.inicial) {
            EXPECT_EQ("800.00|64.00|160.00|46.40|16.00|0.00|8.00", Le(l.w.FL13SaldoInicial)) << c.col;
        }
    }
}

TEST_F(CalcProvisao13Test, MonthAfterMonthTheStoredProvisionAddsUpAndATerminationWritesItAllOff) {
    // Employee 5: yearly 13th of 2,400.00 up to April, 3,000.00 from May; FGTS 8 %, INSS 20 %, third
    // parties 5.8 %, RAT 2 %, PIS 1 %. Each month is computed in the calculation's order from what the
    // earlier months stored, and stored through the provision's manager.
    const auto Mes = [&](int prMes, const char *prAnual, bool prRescindido) {
        const int ref = 202600 + prMes;
        Linhas l;
        Carrega(l, 5, ref);
        const Currency anual = C(prAnual);
        l.w.FL13Princ->FDTSalario = anual;
        l.w.FL13Princ->FFGTS = MulDiv(anual, C("8"), C("100"), 2);
        l.w.FL13Princ->FINSS = MulDiv(anual, C("20"), C("100"), 2);
        l.w.FL13Princ->FTERC_FPAS = MulDiv(anual, C("5.8"), C("100"), 2);
        l.w.FL13Princ->FCNAE_RAT = MulDiv(anual, C("2"), C("100"), 2);
        l.w.FL13Princ->FPIS = MulDiv(anual, C("1"), C("100"), 2);
        l.w.FL13Princ->Proporcionalidade(12, prMes, prMes, prMes, prMes);
        l.w.FCalcAcPgtoSemCalcResc = prRescindido;
        l.w.AjustaPagoNaComplementar(false);
        l.w.pCalculo112Avos(prMes, prMes, prMes, prMes);
        l.w.pCalculoAcerto(false, false, nullptr, nullptr);
        l.w.pCalculoAcertoPagamento(false, false);
        l.Saldo();
        std::unique_ptr<TProvisao13MGR> m(TProvisao13MGR::CreateMgr(&owner, true));
        m->FInconsistencias = &lista;
        m->PrepareGravacao();
        l.d.FEmpresa = 1;
        l.d.FColaborador = 5;
        l.d.FReferencia = ref;
        for (int i = 0; i < l.d.Count(); ++i)
            l.d.GetItem(i)->Assign(*l.d.AddRateio(l.d.GetItem(i)->FTipoLinha));
        m->DeleteProvisao(1, 5, ref);
        m->PostProvisao(l.d);
        m->CommitProvisao();
        ASSERT_TRUE(lista.Itens().empty()) << lista.Itens().front().Texto;
    };
    for (int mes = 1; mes <= 4; ++mes)
        Mes(mes, "2400", false);
    Mes(5, "3000", false);
    const auto Linha = [](int ref, int tipo) {
        const std::vector<std::string> r =
            LinhasDe("select BDVLR13SALP13, BDFGTSP13, BDINSSP13, BDTERCFPASP13, BDCNAERATP13, BDRATAPOP13, BDPISP13 "
                     "from QRHF_EMP_TPROVISAO13 where BDCODCOL = 5 and BDREFP13 = " +
                     std::to_string(ref) + " and BDLINHAP13 = " + std::to_string(tipo));
        return r.empty() ? std::string("-") : r.at(0);
    };
    // May: the raise spreads over the four months already provided for.
    EXPECT_EQ("1250|100|250|72.5|25|0|12.5", Linha(202605, 0));
    EXPECT_EQ("250|20|50|14.5|5|0|2.5", Linha(202605, 6));
    EXPECT_EQ("200|16|40|11.6|4|0|2", Linha(202605, 7));
    EXPECT_EQ("1250|100|250|72.5|25|0|12.5", Linha(202605, 5));
    // Only January opens with an initial balance (nothing before it): the balance less the twelfth.
    EXPECT_EQ("0|0|0|0|0|0|0", Linha(202601, 14));
    EXPECT_EQ(1, std::stoi(LinhasDe("select count(*) from QRHF_EMP_TPROVISAO13 where BDLINHAP13 = 14").at(0)));
    // What the months accrued (twelfths and adjustments) is the principal, to the cent.
    EXPECT_EQ((std::vector<std::string>{"1250|100|250|72.5|25|12.5"}),
              LinhasDe("select sum(BDVLR13SALP13), sum(BDFGTSP13), sum(BDINSSP13), sum(BDTERCFPASP13), "
                       "sum(BDCNAERATP13), sum(BDPISP13) from QRHF_EMP_TPROVISAO13 where BDCODCOL = 5 and "
                       "BDLINHAP13 in (6, 7, 19)"));

    // June: the employee left without a termination calculation; the provision held is written off whole.
    Exec("insert into QRH_EMP_TRESCISAO (BDCODEMP, BDCODCOL, BDDATARESCISAO, BDREFRESCISAO) values (1, 5, "
         "'2026-06-10', 202606)");
    Mes(6, "3000", true);
    EXPECT_EQ("1500|120|300|87|30|0|15", Linha(202606, 10));
    EXPECT_EQ("1500|120|300|87|30|0|15", Linha(202606, 1));
    EXPECT_EQ("0|0|0|0|0|0|0", Linha(202606, 5));
}

TEST_F(CalcProvisao13Test, BySingleCostCentreOnlyThatCentresStoredRowsCount) {
    Grava(6, 202604, {{T::tp13Principal, {"800", "64", "160", "46.4", "16", "0", "8"}}}, 1, 5);
    struct Caso {
        bool cc;
        int ordem;
        const char *acerto;
    } const casos[] = {
        {true, 5, "200.00|16.00|40.00|11.60|4.00|0.00|2.00"},
        {true, 4, "0.00|0.00|0.00|0.00|0.00|0.00|0.00"}, // another cost centre stored nothing
        {false, 4, "200.00|16.00|40.00|11.60|4.00|0.00|2.00"},
    };
    for (const Caso &c : casos) {
        Linhas l;
        Carrega(l, 6, 202605);
        l.d.FPlanoCC = 1;
        l.d.FCodTPCC = c.ordem;
        Poe(*l.w.FL13Princ, {"1250", "100", "250", "72.5", "25", "0", "12.5"});
        l.w.pCalculo112Avos(5, 5, 5, 5);
        EXPECT_EQ(!c.cc || c.ordem == 5, l.w.fPesquisaAcerto(c.cc)) << c.cc << c.ordem;
        l.w.pCalculoAcerto(c.cc, false, nullptr, nullptr);
        EXPECT_EQ(c.acerto, Le(l.w.FL13Acerto)) << c.cc << c.ordem;
    }
}

TEST_F(CalcProvisao13Test, TheWorkersExemptionAnswerIsTheCalculations) {
    TCalcProvisao13 w;
    for (int simples : {0, 1, 2, 3, 5})
        EXPECT_EQ(TEncargosProvisao13::GetIsIsentoFap(1, simples), w.GetIsIsentoFap(1, simples)) << simples;
    EXPECT_TRUE(w.GetIsIsentoFap(1, 1));
}

} // namespace folha::test::calc_provisao13
