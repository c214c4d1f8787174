// What was paid against an employee's 13th-salary provision: the advances and the 13th payroll stored for
// the year, read through the selects the provision calculation loads, and the 13th paid at a termination
// (its stored termination payroll), each with the FGTS, INSS, third parties, RAT, special-retirement RAT
// and PIS that go with it; what was paid in the provision's month apart.
#include "DecimoTerceiroTeste.h"
#include "foundation/uFichaRaisMGR.h"
#include "payroll/thirteenth/u13SalarioDBMGR.h"
#include "payroll/thirteenth/uAd13SalarioDBMGR.h"
#include "payroll/vacation/uCalcProvisao13.h"
#include "platform/ombrel/uEmpCalc.h"
#include "platform/ombrel/uRescisaoMGR.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace folha::test {
namespace {

Currency Reais(const char *v) { return *Currency::Parse(v); }

//! The seven amounts of a line as "13º|FGTS|INSS|terceiros|RAT|RAT apos.|PIS"; "-" when there is no line.
std::string Valores(const TLinhaProvisao13 *l) {
    if (!l)
        return "-";
    std::string t;
    for (const char *p : wArrayProperty)
        t += (t.empty() ? "" : "|") + ValorProvisao13(l, p).ToString(2);
    return t;
}

class Provisao13PagosTest : public DemoDatabaseTest {
protected:
    //! The worker of employee 1 for the month, its paid lines made, its data sets selected as the
    //! provision calculation selects them; the company's PIS rate and the contract's FGTS rate given.
    void Prepara(int prRef, const char *prPercPIS = "1", const char *prPercFGTS = "8") {
        const std::string emp = "BDCODEMP = 1", col = "BDCODCOL = 1";
        const int ano = prRef / 100;
        ad.reset(TAd13SalarioMGR::CreateMgr(&owner));
        ad->Select_Calculo13Salario(emp, col, prRef, true);
        s13.reset(T13SalarioMGR::CreateMgr(&owner));
        s13->SelectCalculo_Ano13C13(emp, col, ano, prRef);
        sit.reset(T13SalarioMGR::CreateMgr(&owner));
        sit->SelectCalculo_Ano_Sit_Prov(emp, col, ano);
        rais.reset(TFichaRaisMGR::CreateMgr(&owner));
        rais->Select_CalculoAdiantamento13AnoFicha(emp, col, ano, prRef);
        resc.reset(TRescisaoMGR::CreateMgr(&owner));
        resc->Select_Provisao(emp, col, prRef, prRef, true, false);
        semCalc.reset(TRescisaoMGR::CreateMgr(&owner));
        semCalc->Select_ProvisaoSemCalculo(emp, col, prRef);
        gps.reset(TSQLMGR::CreateMgr(&owner));
        empresa.reset(TEmpCalc::CreateMgr(&owner));
        empresa->CarregaLinhas({{"BDCODEMP", VarType::Integer}, {"BDPERCPIS", VarType::Money, 0, 4}},
                               {{Variant(1), Variant(Reais(prPercPIS))}});
        calc = std::make_unique<TCalculo13Teste>(&owner);
        calc->CarregaLinhas({{"BDCODEMP", VarType::Integer}, {"BDCODCOL", VarType::Integer},
                             {"BDPERCFGTSCOL", VarType::Money, 0, 4}},
                            {{Variant(1), Variant(1), Variant(Reais(prPercFGTS))}});

        w.FDadosProvisao13 = &dados;
        w.FCodEmp = 1;
        w.FCodCol = 1;
        w.FAnoCalc = ano;
        w.FReferencia = prRef;
        w.FL13Pago = dados.Add(TTipoProvisao13::tp13Pago);
        w.FL13PagoMes = dados.Add(TTipoProvisao13::tp13PagoMes);
        w.FDAOAd13Salario = ad.get();
        w.FDAO13Salario = s13.get();
        w.FDAO13SalarioSit = sit.get();
        w.FDAOAd13FichaRais = rais.get();
        w.FDAORescisaoProv = resc.get();
        w.FDAORescisaoSemCalc = semCalc.get();
        w.FDAOGPS = gps.get();
        w.FDAOEmp = empresa.get();
        w.FDaoCalculoProvisao = calc.get();
        w.FGPSVerbaMaternidade = true;
        w.FPINSSE = w.FPINSSEmp = w.FPINSSEmpOriginal = 20;
        w.FPTercEmp = 5.8;
        w.FPCNAEEmp = 3;
    }

    //! Both 13th payments in the calculation's order, with the advance counter starting at zero.
    Currency PagaAdiantamentoE13() {
        Currency contador;
        w.pPagoMesAd13(false, Currency(), contador);
        w.pPagoMes13(false, Currency(), contador);
        return contador;
    }

    static void Adiantamento(int prRef, const char *prValor, const char *prFGTS, const char *prBasePIS = "0",
                             const char *prFerias = "FALSE", const char *prArredProv = "0") {
        Exec("insert into QRHF_EMP_TA13SAL (BDCODEMP, BDCODCOL, BDREFA13, BDCALCFERA13, BDANOA13, BDVALA13, BDFGTSA13, "
             "BDBASEPISA13, BDARREPROVA13) values (1, 1, " +
             std::to_string(prRef) + ", '" + prFerias + "', " + std::to_string(prRef / 100) + ", " + prValor + ", " +
             prFGTS + ", " + prBasePIS + ", " + prArredProv + ")");
    }
    //! A stored 13th; its FGTS base is the whole 13th unless given.
    static void Decimo(int prRef, const char *prValor, const char *prFGTS, const char *prBaseINSS,
                       const char *prBasePIS, const char *prBaseFGTS = nullptr) {
        Exec("insert into QRHF_EMP_T13SAL (BDCODEMP, BDCODCOL, BDREF13, BDANO13, BDVAL13, BDFGTS13, BDBASEINSS13, "
             "BDBASEPIS13, BDBASEFGTS13) values (1, 1, " +
             std::to_string(prRef) + ", " + std::to_string(prRef / 100) + ", " + prValor + ", " + prFGTS + ", " +
             prBaseINSS + ", " + prBasePIS + ", " + (prBaseFGTS ? prBaseFGTS : prValor) + ")");
    }

    TComponent owner{nullptr};
    TDadosProvisao13 dados;
    TCalcProvisao13 w;
    std::unique_ptr<TAd13SalarioMGR> ad;
    std::unique_ptr<T13SalarioMGR> s13, sit;
    std::unique_ptr<TFichaRaisMGR> rais;
    std::unique_ptr<TRescisaoMGR> resc, semCalc;
    std::unique_ptr<TSQLMGR> gps, gpsInd;
    std::unique_ptr<TEmpCalc> empresa;
    std::unique_ptr<TCalculo13Teste> calc;
};

// --- advance ------------------------------------------------------------------------------------------------

TEST_F(Provisao13PagosTest, AnAdvanceCountsOnceInTheYearAndInItsOwnMonth) {
    // The same advance of March stored twice (the regular one and one with a vacation), 0.40 of rounding
    // given back: 1,499.60 paid, FGTS 120.00, PIS 1 % of its base.
    Adiantamento(202603, "1500", "120", "1500", "FALSE", "0.40");
    Adiantamento(202603, "1500", "120", "1500", "TRUE", "0.40");
    struct Caso {
        int ref;
        const char *percPIS;
        const char *pago, *pagoAd13, *pagoMes, *pagoMesAd13, *contador;
    } casos[] = {
        {202603, "1", "1499.60|120.00|0.00|0.00|0.00|0.00|15.00", "1499.60|120.00|0.00|0.00|0.00|0.00|15.00",
         "1499.60|120.00|0.00|0.00|0.00|0.00|15.00", "1499.60|120.00|0.00|0.00|0.00|0.00|15.00", "1499.60"},
        // Paid the month before: only the year's lines.
        {202604, "1", "1499.60|120.00|0.00|0.00|0.00|0.00|15.00", "1499.60|120.00|0.00|0.00|0.00|0.00|15.00",
         "0.00|0.00|0.00|0.00|0.00|0.00|0.00", "-", "1499.60"},
        // Paid after the month: nothing yet.
        {202602, "1", "0.00|0.00|0.00|0.00|0.00|0.00|0.00", "-", "0.00|0.00|0.00|0.00|0.00|0.00|0.00", "-", "0.00"},
        // A company without PIS on the payroll pays no PIS on the advance.
        {202603, "0", "1499.60|120.00|0.00|0.00|0.00|0.00|0.00", "1499.60|120.00|0.00|0.00|0.00|0.00|0.00",
         "1499.60|120.00|0.00|0.00|0.00|0.00|0.00", "1499.60|120.00|0.00|0.00|0.00|0.00|0.00", "1499.60"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.ref);
        dados.Clear();
        w = TCalcProvisao13();
        Prepara(c.ref, c.percPIS);
        Currency contador;
        w.pPagoMesAd13(false, Currency(), contador);
        EXPECT_EQ(Valores(w.FL13Pago), c.pago);
        EXPECT_EQ(Valores(w.FL13PagoAd13), c.pagoAd13);
        EXPECT_EQ(Valores(w.FL13PagoMes), c.pagoMes);
        EXPECT_EQ(Valores(w.FL13PagoMesAd13), c.pagoMesAd13);
        EXPECT_EQ(contador.ToString(2), c.contador);
    }
}

TEST_F(Provisao13PagosTest, WithoutAnAdvanceRecordTheRaisAdvanceCountsWithItsFGTSOnTheWholeAmount) {
    // Two advances of 100.07 in the RAIS record: 8 % of each is 8.0056, of both 16.0112.
    Exec("insert into QRHF_EMP_TFICHARAIS (BDCODEMP, BDCODCOL, BDREFFRAIS, BDA13FRAIS) values (1, 1, 202602, 100.07)");
    Exec("insert into QRHF_EMP_TFICHARAIS (BDCODEMP, BDCODCOL, BDREFFRAIS, BDA13FRAIS) values (1, 1, 202603, 100.07)");
    Prepara(202603);
    Currency contador;
    w.pPagoMesAd13(false, Currency(), contador);
    EXPECT_EQ(Valores(w.FL13PagoAd13), "200.14|16.01|0.00|0.00|0.00|0.00|0.00");
    EXPECT_EQ(Valores(w.FL13Pago), "200.14|16.01|0.00|0.00|0.00|0.00|0.00");
    EXPECT_EQ(Valores(w.FL13PagoMesAd13), "100.07|8.00|0.00|0.00|0.00|0.00|0.00");
    EXPECT_EQ(Valores(w.FL13PagoMes), "100.07|8.00|0.00|0.00|0.00|0.00|0.00");
    EXPECT_EQ(contador.ToString(2), "200.14");

    // A stored advance of the year takes the RAIS record's place.
    Adiantamento(202602, "500", "40");
    dados.Clear();
    w = TCalcProvisao13();
    Prepara(202603);
    contador = Currency();
    w.pPagoMesAd13(false, Currency(), contador);
    EXPECT_EQ(Valores(w.FL13PagoAd13), "500.00|40.00|0.00|0.00|0.00|0.00|0.00");
    EXPECT_EQ(Valores(w.FL13PagoMesAd13), "-");
}

// --- 13th payroll -----------------------------------------------------------------------------------------

TEST_F(Provisao13PagosTest, The13thPaidInDecemberCountsNetOfTheAdvanceWithItsCharges) {
    // Advance of 1,500.00 in November, known from the RAIS record alone (the 13th did not deduct its FGTS),
    // 13th salary of 3,000.00 in December.
    Exec("insert into QRHF_EMP_TFICHARAIS (BDCODEMP, BDCODCOL, BDREFFRAIS, BDA13FRAIS) values (1, 1, 202611, 1500)");
    Decimo(202612, "3000", "240", "3000", "3000");
    Prepara(202612);
    w.FBaseINSSN = Reais("3000");
    EXPECT_EQ(PagaAdiantamentoE13().ToString(2), "1500.00");
    // 13th: 3,000.00 − 1,500.00; its FGTS of 240.00 is the whole 13th's, of which the advance deposited
    // 8 % of 1,500.00 = 120.00 in November: December deposits 120.00. INSS 20 %, third parties 5.8 %, RAT 3 %,
    // PIS 1 %.
    EXPECT_EQ(Valores(w.FL13Pago13Sal), "1500.00|120.00|600.00|174.00|90.00|0.00|30.00");
    EXPECT_EQ(Valores(w.FL13PagoMes13Sal), "1500.00|120.00|600.00|174.00|90.00|0.00|30.00");
    EXPECT_EQ(Valores(w.FL13PagoMes), "1500.00|120.00|600.00|174.00|90.00|0.00|30.00");
    // The year's paid FGTS is what was deposited: 8 % of the 13th, once.
    EXPECT_EQ(Valores(w.FL13Pago), "3000.00|240.00|600.00|174.00|90.00|0.00|30.00");
    EXPECT_TRUE(w.FCalcAcertoPagamento);
    // The run's totals carry this employee's bases and charges to the next one.
    EXPECT_EQ(w.FBaseINSSNTotal.ToString(2), "3000.00");
    EXPECT_EQ(w.FValINSSTotal.ToString(2), "600.00");
    EXPECT_EQ(w.FBaseTercTotal.ToString(2), "3000.00");
    EXPECT_EQ(w.FValTercTotal.ToString(2), "174.00");
    EXPECT_EQ(w.FValRATTotal.ToString(2), "90.00");
}

TEST_F(Provisao13PagosTest, The13thsFGTSPaidIsWhatItDepositedBesideTheAdvance) {
    struct Caso {
        const char *adiantamento; // FGTS of the November advance of 1,500.00; nullptr: no advance
        bool rais;                // the advance is known from the RAIS record alone (its FGTS 8 %: 120.00)
        const char *fgts13, *baseFGTS13;
        const char *pagoMes, *pagoAno; // FGTS of the month's and the year's paid lines
    } casos[] = {
        // The 13th's FGTS on the whole 13th beside an advance it did not know: the advance's part leaves it.
        {"120", true, "240", "3000", "120.00", "240.00"},
        // A 13th whose FGTS base left the stored advance out deposits its own FGTS as it stands.
        {"120", false, "120", "1500", "120.00", "240.00"},
        // The same with the months of a work-accident leave in the 13th's FGTS base (paid nothing, so the
        // base passes the 13th's value): 8 % of 3,000.00 + 1,000.00 = 320.00 in all, 200.00 in December.
        {"120", false, "200", "2500", "200.00", "320.00"},
        // No advance: the whole FGTS is December's.
        {nullptr, false, "240", "3000", "240.00", "240.00"},
        // An advance's FGTS larger than the 13th's (a reduced 13th) leaves nothing, never a negative deposit.
        {"120", true, "80", "3000", "0.00", "120.00"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.fgts13) + " / " + c.baseFGTS13);
        Exec("delete from QRHF_EMP_TA13SAL where BDCODEMP = 1 and BDCODCOL = 1");
        Exec("delete from QRHF_EMP_T13SAL where BDCODEMP = 1 and BDCODCOL = 1");
        Exec("delete from QRHF_EMP_TFICHARAIS where BDCODEMP = 1 and BDCODCOL = 1");
        if (c.adiantamento && c.rais)
            Exec("insert into QRHF_EMP_TFICHARAIS (BDCODEMP, BDCODCOL, BDREFFRAIS, BDA13FRAIS) values (1, 1, 202611, "
                 "1500)");
        else if (c.adiantamento)
            Adiantamento(202611, "1500", c.adiantamento);
        Decimo(202612, "3000", c.fgts13, "3000", "0", c.baseFGTS13);
        dados.Clear();
        w = TCalcProvisao13();
        Prepara(202612);
        PagaAdiantamentoE13();
        EXPECT_EQ(w.FL13PagoMes->FFGTS.ToString(2), c.pagoMes);
        EXPECT_EQ(w.FL13Pago->FFGTS.ToString(2), c.pagoAno);
    }
}

TEST_F(Provisao13PagosTest, TheDecemberProvisionTurnsThePaymentAdjustmentOnWhenThe13thWasPaidInTheYear) {
    struct Caso {
        int refProvisao;
        int ref13; // 0: no 13th stored
        bool acerto;
    } casos[] = {{202612, 202612, true}, {202612, 202611, true}, {202611, 202612, false}, {202612, 0, false}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::to_string(c.refProvisao) + " " + std::to_string(c.ref13));
        Exec("delete from QRHF_EMP_T13SAL where BDCODEMP = 1 and BDCODCOL = 1");
        if (c.ref13)
            Decimo(c.ref13, "3000", "240", "3000", "0");
        dados.Clear();
        w = TCalcProvisao13();
        Prepara(c.refProvisao);
        PagaAdiantamentoE13();
        EXPECT_EQ(w.FCalcAcertoPagamento, c.acerto);
    }
}

TEST_F(Provisao13PagosTest, A13thWithoutItsSituationRowStillCountsWhatWasPaid) {
    Decimo(202612, "3000", "240", "3000", "0");
    Prepara(202612);
    w.FBaseINSSN = Reais("3000");
    sit->EsvaziaLinhas();
    PagaAdiantamentoE13();
    EXPECT_EQ(Valores(w.FL13Pago13Sal), "3000.00|240.00|600.00|174.00|90.00|0.00|0.00");
}

TEST_F(Provisao13PagosTest, TheIndividualGPSValuesOfThe13thReplaceTheComputedChargesButNotThePIS) {
    Decimo(202612, "3000", "240", "3000", "3000");
    Prepara(202612);
    w.FBaseINSSN = Reais("3000");
    gpsInd.reset(TSQLMGR::CreateMgr(&owner));
    gpsInd->CarregaLinhas({{"bdcodemp", VarType::Integer},
                           {"bdcodcol", VarType::Integer},
                           {"bdreferencia", VarType::Integer},
                           {"bdinss13", VarType::Money, 0, 4},
                           {"bdinsspbm13", VarType::Money, 0, 4},
                           {"bdterc13", VarType::Money, 0, 4},
                           {"bdrat13", VarType::Money, 0, 4},
                           {"bdratapo13", VarType::Money, 0, 4}},
                          {{Variant(1), Variant(1), Variant(202612), Variant(Reais("650")), Variant(Reais("50")),
                            Variant(Reais("180")), Variant(Reais("95")), Variant(Reais("10"))}});
    w.FDAOGPSIND = gpsInd.get();
    PagaAdiantamentoE13();
    EXPECT_EQ(Valores(w.FL13Pago13Sal), "3000.00|240.00|600.00|180.00|95.00|10.00|30.00");
    EXPECT_EQ(Valores(w.FL13PagoMes), "3000.00|240.00|600.00|180.00|95.00|10.00|30.00");
}

TEST_F(Provisao13PagosTest, TheEmployerINSSOfThePaid13thSplitsTheRelievedBaseAndKeepsTheRunWhole) {
    struct Caso {
        const char *nome;
        bool dctf;
        const char *baseN, *basePBM, *baseNTotal;
        double pinssEmp;
        const char *percPBMAnt;
        const char *inss;
    } casos[] = {
        // 2,000.07 at 20 % (400.014) and 999.93 at 20 % (199.986) less the relief cut(999.93 × 5 %) = 49.99.
        {"relieved part at the relieved rate", false, "2000.07", "999.93", "0", 15, "0", "550.01"},
        // The run so far: bases of 0.03 whose charge was cut away; 3,000.00 + 0.03 gives 600.006.
        {"no relief, a cent the run fell behind", false, "3000", "0", "0.03", 20, "0", "600.00"},
        {"no relief, the run's cent", false, "3000.04", "0", "0.03", 20, "0", "600.01"},
        // Under DCTFWeb the previous month's relief share takes its part out of the base: 3,000 × 60 % × 20 %.
        {"DCTFWeb", true, "3000", "0", "0", 20, "40", "360.00"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const Currency base = Reais(c.baseN) + Reais(c.basePBM);
        Exec("delete from QRHF_EMP_T13SAL where BDCODEMP = 1 and BDCODCOL = 1");
        Decimo(202612, "3000", "240", base.ToString(2).c_str(), "0");
        dados.Clear();
        w = TCalcProvisao13();
        Prepara(202612);
        w.FDCTFWEB = c.dctf;
        w.FBaseINSSN = Reais(c.baseN);
        w.FBaseINSSPBM = Reais(c.basePBM);
        w.FBaseINSSNTotal = Reais(c.baseNTotal);
        w.FPINSSEmp = c.pinssEmp;
        w.FPercPBMAnt = Reais(c.percPBMAnt);
        PagaAdiantamentoE13();
        EXPECT_EQ(ValorProvisao13(w.FL13Pago13Sal, "INSS").ToString(2), c.inss);
        EXPECT_EQ(ValorProvisao13(w.FL13PagoMes13Sal, "INSS").ToString(2), c.inss);
    }
}

// --- termination ------------------------------------------------------------------------------------------

class Provisao13RescisaoTest : public Provisao13PagosTest {
protected:
    Provisao13RescisaoTest() {
        const char *verbas[][4] = {
            // code, classification, kind, INSS / FGTS incidence and PIS
            {"9101", "7.050.0.0", "0", "3|3|TRUE"},  // proportional 13th salary
            {"9102", "7.061.1.0", "1", "3|3|TRUE"},  // a discount of the 13th
            {"9103", "7.001.0.0", "0", "1|1|TRUE"},  // salary balance: FGTS of the month
            {"9104", "7.070.0.0", "0", "0|3|FALSE"}, // a situation's pay: FGTS of the termination
            {"9105", "7.020.0.0", "0", "0|3|FALSE"}, // notice paid as indemnity
        };
        for (const auto &v : verbas) {
            const std::string inc = v[3];
            Exec(std::string("insert into QRH_BASE_TVERBAS (BDCODVER, BDDESCVER, BDCLAVER) values (") + v[0] +
                 ", 'Verba " + v[0] + "', '" + v[1] + "')");
            Exec(std::string("insert into QRH_BASE_TVERBAS_REF (BDCODVER, BDREFVER, BDTIPOCODVER, BDINSSVER, "
                             "BDFGTSVER, BDPISVER) values (") +
                 v[0] + ", 202001, " + v[2] + ", " + inc.substr(0, 1) + ", " + inc.substr(2, 1) + ", '" +
                 inc.substr(4) + "')");
        }
        Exec("insert into QRH_EMP_TRESCISAO (BDCODEMP, BDCODCOL, BDDATARESCISAO, BDREFRESCISAO, BDCODPRES) values "
             "(1, 1, '2026-03-10', 202603, 1)");
        Exec("insert into QRHF_EMP_TFOLHANORMAL (BDCODEMP, BDCODCOL, BDREFFN, BDDATAPGTOFN) values (1, 1, 202603, "
             "'2026-03-20')");
        const char *valores[][2] = {{"9101", "750.07"}, {"9102", "50"}, {"9103", "1000"}, {"9104", "200.07"},
                                    {"9105", "300"}};
        for (const auto &v : valores)
            Exec(std::string("insert into QRHF_EMP_TVERBAFN (BDCODEMP, BDCODCOL, BDREFFN, BDCODVER, BDVALVFN) "
                             "values (1, 1, 202603, ") +
                 v[0] + ", " + v[1] + ")");
    }
    void PagaRescisao() {
        int meses = 0;
        w.pPagoRescisao(meses, TDateTime::EncodeDate(2026, 3, 10));
    }
};

TEST_F(Provisao13RescisaoTest, The13thPaidAtTheTerminationInTheMonthWithItsChargesAndFGTS) {
    // 13th 750.07 − 50.00 = 700.07, INSS base the same; FGTS: 8 % of 13th + situation + indemnity + normal
    // (2,200.14: 176.01) less the normal and indemnity FGTS deposited apart (80.00 + 24.00).
    struct Caso {
        int grrf;
        const char *mes;
    } casos[] = {{0, "700.07|72.01|140.01|40.60|21.00|0.00|7.00"},
                 // The GRRF issued in the month: the 13th and the other bases cut apart (56.00 + 120.00).
                 {1, "700.07|72.00|140.01|40.60|21.00|0.00|7.00"},
                 {2, "700.07|72.00|140.01|40.60|21.00|0.00|7.00"}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.grrf);
        Exec("delete from QRH_EMP_TRESCISAO_PREP where BDCODEMP = 1 and BDCODCOL = 1");
        Exec("insert into QRH_EMP_TRESCISAO_PREP (BDCODEMP, BDCODCOL, BDGRRF) values (1, 1, " +
             std::to_string(c.grrf) + ")");
        dados.Clear();
        w = TCalcProvisao13();
        Prepara(202603);
        PagaRescisao();
        EXPECT_EQ(Valores(w.FL13PagoMes), c.mes);
        EXPECT_EQ(Valores(w.FL13PagoMesRescisao), c.mes);
        // Paid in the month: nothing of it before.
        EXPECT_EQ(Valores(w.FL13Pago), "0.00|0.00|0.00|0.00|0.00|0.00|0.00");
        EXPECT_EQ(Valores(w.FL13PagoRescisao), "0.00|0.00|0.00|0.00|0.00|0.00|0.00");
        EXPECT_TRUE(w.FCalcAcertoPagamento);
        EXPECT_TRUE(w.FCalcAcPgtoSemCalcResc);
        EXPECT_TRUE(w.FDtTrans.IsNull()); // not a transfer
    }
}

TEST_F(Provisao13RescisaoTest, ATerminationOfAnEarlierMonthStaysInTheYearsLinesOnly) {
    Prepara(202605);
    PagaRescisao();
    EXPECT_EQ(Valores(w.FL13Pago), "700.07|72.01|140.01|40.60|21.00|0.00|7.00");
    EXPECT_EQ(Valores(w.FL13PagoRescisao), "700.07|72.01|140.01|40.60|21.00|0.00|7.00");
    EXPECT_EQ(Valores(w.FL13PagoMes), "0.00|0.00|0.00|0.00|0.00|0.00|0.00");
    EXPECT_EQ(Valores(w.FL13PagoMesRescisao), "0.00|0.00|0.00|0.00|0.00|0.00|0.00");
}

TEST_F(Provisao13RescisaoTest, ARaisAdvanceAddsItsFGTSWithoutRecomputingTheTerminations) {
    // The termination of March left 700.07 with FGTS 72.01 on the year's paid line; a RAIS advance of
    // 100.07 adds 8.00 to it (8 % of the whole 800.14 would have dropped the termination's own FGTS rule).
    Exec("insert into QRHF_EMP_TFICHARAIS (BDCODEMP, BDCODCOL, BDREFFRAIS, BDA13FRAIS) values (1, 1, 202602, 100.07)");
    Prepara(202605);
    PagaRescisao();
    Currency contador;
    w.pPagoMesAd13(false, Currency(), contador);
    EXPECT_EQ(ValorProvisao13(w.FL13Pago, "DTSalario").ToString(2), "800.14");
    EXPECT_EQ(ValorProvisao13(w.FL13Pago, "FGTS").ToString(2), "80.01");
    EXPECT_EQ(Valores(w.FL13PagoAd13), "100.07|8.00|0.00|0.00|0.00|0.00|0.00");
}

TEST_F(Provisao13RescisaoTest, TheMonthsGPSAlreadyIssuedRaisesAChargeButNeverLowersIt) {
    Exec("insert into TIMPOSTO (BDCODIMP, BDDESCIMP, BDDOCARRECADACAO) values (5, 'INSS', 12)");
    Exec("insert into TEMPRESAIMPOSTO (BDCODEMP, BDCODIMP, BDREFEMP) values (1, 5, 202001)");
    Exec("insert into TDARFPADRAO (BDCODEMP, BDCHAVEDARF, BDREFERENCIA, BDCODIMP) values (1, 77, 202603, 5)");
    // INSS 150.00 of which 5.00 relieved (above 140.01: 145.00); third parties 30.00 (below 40.60: kept);
    // RAT 25.00 (above 21.00); special-retirement RAT 1.00 (above 0.00).
    Exec("insert into QRHF_EMP_GPS_IND (BDCODEMP, BDCHAVEDARF, BDCODCOL, BDVALFUNEMP13FN, BDVALPBM13FN, "
         "BDVALFPASEMP13FN, BDVALRATEMP13FN, BDVALRATAPOEMP13FN) values (1, 77, 1, 150, 5, 30, 25, 1)");
    Prepara(202603);
    PagaRescisao();
    EXPECT_EQ(Valores(w.FL13PagoMes), "700.07|72.01|145.00|40.60|25.00|1.00|7.00");
    EXPECT_EQ(Valores(w.FL13PagoMesRescisao), "700.07|72.01|145.00|40.60|25.00|1.00|7.00");

    // Third parties issued per entity: their sum less the individualised part, above the computed 40.60.
    Exec("update QRHF_EMP_GPS_IND set BDVALFPASEMP13FN = 0, BDVALSALEDUEMP13FN = 20, BDVALINCRAEMP13FN = 25, "
         "BDVALSENAIEMP13INDFN = 2");
    dados.Clear();
    w = TCalcProvisao13();
    Prepara(202603);
    PagaRescisao();
    EXPECT_EQ(ValorProvisao13(w.FL13PagoMes, "TERC_FPAS").ToString(2), "43.00");
}

TEST_F(Provisao13RescisaoTest, TerminationItemsCountOnceByMonthsCodeAndValue) {
    Prepara(202603);
    // The items as the termination select gives them, one repeated with the same key and one differing
    // only in value.
    resc->CarregaLinhas(
        {{"BDCODEMP", VarType::Integer}, {"BDCODCOL", VarType::Integer}, {"BDTIPOMOV", VarType::Integer},
         {"BDCLAVER", VarType::Text, 20}, {"BDTIPOCODVER", VarType::Integer}, {"BDREFFN", VarType::Integer},
         {"BDREFPGTO", VarType::Integer}, {"BDCODVER", VarType::Integer}, {"BDVALVFN", VarType::Money, 0, 4},
         {"BDINSSVER", VarType::Integer}, {"BDPISVER", VarType::Text, 5}, {"BDFGTSVER", VarType::Integer},
         {"BDREFRESCISAO", VarType::Integer}, {"BDGRRFPRES", VarType::Integer}},
        {
            {Variant(1), Variant(1), Variant(1), Variant("7.050.0.0"), Variant(0), Variant(202603), Variant(202603),
             Variant(9101), Variant(Reais("500")), Variant(3), Variant("FALSE"), Variant(3), Variant(202603),
             Variant(0)},
            {Variant(1), Variant(1), Variant(1), Variant("7.050.0.0"), Variant(0), Variant(202603), Variant(202603),
             Variant(9101), Variant(Reais("500")), Variant(3), Variant("FALSE"), Variant(3), Variant(202603),
             Variant(0)},
            {Variant(1), Variant(1), Variant(1), Variant("7.061.0.1"), Variant(0), Variant(202603), Variant(202603),
             Variant(9106), Variant(Reais("100")), Variant(0), Variant("FALSE"), Variant(3), Variant(202603),
             Variant(0)},
            {Variant(1), Variant(1), Variant(1), Variant("7.061.0.1"), Variant(0), Variant(202603), Variant(202603),
             Variant(9106), Variant(Reais("100.50")), Variant(0), Variant("FALSE"), Variant(3), Variant(202603),
             Variant(0)},
            // A 13th discount lowers the 13th and, with incidence 3, its INSS base.
            {Variant(1), Variant(1), Variant(1), Variant("7.061.1.0"), Variant(1), Variant(202603), Variant(202603),
             Variant(9102), Variant(Reais("20")), Variant(3), Variant("FALSE"), Variant(3), Variant(202603),
             Variant(0)},
        });
    resc->SetIndexFieldNames("BDCODEMP;BDCODCOL");
    PagaRescisao();
    // 13th: 500 + 100 + 100.50 − 20 = 680.50; INSS base 500 − 20 = 480 (96.00); FGTS 8 % of 680.50.
    EXPECT_EQ(Valores(w.FL13PagoMesRescisao), "680.50|54.44|96.00|27.84|14.40|0.00|0.00");
    // A transfer: the termination date becomes the transfer date.
    EXPECT_EQ(w.FDtTrans, TDateTime::EncodeDate(2026, 3, 10));
}

TEST_F(Provisao13RescisaoTest, ATerminationNotCalculatedInTheMonthOnlyTurnsOnItsPaymentAdjustment) {
    Exec("delete from QRHF_EMP_TVERBAFN where BDCODEMP = 1 and BDCODCOL = 1 and BDREFFN = 202603");
    Exec("delete from QRHF_EMP_TFOLHANORMAL where BDCODEMP = 1 and BDCODCOL = 1 and BDREFFN = 202603");
    struct Caso {
        int ref;
        bool semCalc;
    } casos[] = {{202603, true}, {202604, false}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.ref);
        dados.Clear();
        w = TCalcProvisao13();
        Prepara(c.ref);
        PagaRescisao();
        EXPECT_EQ(w.FCalcAcPgtoSemCalcResc, c.semCalc);
        EXPECT_FALSE(w.FCalcAcertoPagamento);
        EXPECT_EQ(w.FL13PagoRescisao, nullptr);
        EXPECT_EQ(dados.Count(), 2); // only the two paid lines the calculation made
    }
}

} // namespace
} // namespace folha::test
