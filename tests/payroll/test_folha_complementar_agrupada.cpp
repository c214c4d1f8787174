// The grouped complementary run on the demo company: an agreement raising the salaries from 11/2025
// paid on 15/04/2026 over 11/2025 to 01/2026. Each month is stored as a complementary payroll of its
// own, the agreement payment is finished once (one write-off row for the whole payment), the stored
// months' postings balance, and the 2025 months are taxed apart as accumulated income.
#include "engine/uCalculo.h"
#include "engine/uFeriasVerbasDBMGR.h"
#include "payroll/JaneiroDemoTeste.h"
#include "payroll/complementary/uCalculo_FolhaComplementarAgrupado.h"
#include "payroll/complementary/uClasses_ComplementarAgrupado.h"
#include "platform/jovcomp/uContabilizacao.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovcomp/uLogEvent.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace folha::test {
namespace {

constexpr int AcordoAgrupado = 2;

class ComplementarAgrupadaTest : public DemoDatabaseTest {
protected:
    //! The months as paid (normal payrolls of the employees), then the agreement and its 3 % raise from
    //! 11/2025 in the salary history.
    void MesesPagos(const std::string &prCond) {
        for (int m : {202511, 202512, 202601})
            CalculaMesDemo(owner, lista, m, prCond);
        Exec("insert into QRH_EMP_TACCONV (BDCODEMP, BDCODACCONV, BDDTACCONV, BDDTEFACCONV, BDDTEFACCONVFIM, "
             "BDPAGAMENTO, BDCODTPACCONV, BDDTPGTOBRICONV) values (1, 2, '2026-02-10', '2025-11-01', '2026-01-31', "
             "1, 1, '2026-02-10')");
        Exec("update QRH_EMP_THIST_AUM set BDSALBASEHAUM = round(BDSALBASEHAUM * 1.03, 2) where BDCODEMP = 1 and "
             "BDDATAEFEITOHAUM >= '2025-11-01'");
        Exec("insert into QRH_EMP_THIST_AUM (BDCODEMP, BDCODCOL, BDDATAHAUM, BDDATAEFEITOHAUM, BDSALBASEHAUM, "
             "BDCODMAS) select H.BDCODEMP, H.BDCODCOL, DATE '2026-02-10', DATE '2025-11-01', round(H.BDSALBASEHAUM "
             "* 1.03, 2), 2 from QRH_EMP_THIST_AUM H where H.BDCODEMP = 1 and H.BDDATAEFEITOHAUM < '2025-11-01' and "
             "not exists (select 1 from QRH_EMP_THIST_AUM L where L.BDCODEMP = H.BDCODEMP and L.BDCODCOL = "
             "H.BDCODCOL and L.BDDATAEFEITOHAUM > H.BDDATAEFEITOHAUM and L.BDDATAEFEITOHAUM <= '2025-11-01')");
    }
    std::unique_ptr<TCalculo_FolhaComplementarAgrupado> Agrupada(int prAcordo = AcordoAgrupado) {
        std::unique_ptr<TCalculo_FolhaComplementarAgrupado> c(
            TCalculo::Create<TCalculo_FolhaComplementarAgrupado>(&owner));
        c->SetInconsistencia(&lista);
        c->FCalculoGeral = true;
        c->FLogEventCalc = &log;
        c->FRefFNIniTela = 202511;
        c->FRefFNFimTela = 202601;
        c->SetDataPagFolhaComp(TDateTime::EncodeDate(2026, 4, 15));
        c->SetRefFolhaComplementar(20260415);
        c->SetCodigoAcConv(prAcordo);
        c->SetTipoFolhaComp(prAcordo > 0 ? 3 : 0);
        c->CreateParser();
        return c;
    }
    int Conta(const std::string &sql) { return db.Con().Query(sql).rows.at(0).at(0).AsInteger(); }
    Currency Valor(const std::string &sql) { return db.Con().Query(sql).rows.at(0).at(0).AsCurrency(); }

    TComponent owner;
    TInconsistencias_JOV lista;
    TLogEvent log;
    TRecordingDialogs dialogs;
    DialogsGuard guard{dialogs};
};

TEST_F(ComplementarAgrupadaTest, StoresEachMonthAndFinishesTheAgreementPaymentOnce) {
    MesesPagos("BDCODCOL in (1, 2)");
    auto c = Agrupada();
    for (int col : {1, 2})
        c->ExecuteCalculoTodasCompentencias(1, col, 202511, 202601, false, nullptr);
    c->FazLogCalculoGeral(true);
    c->FreeCalc();
    EXPECT_EQ(lista.CountErros(), 0) << TextosDaLista(lista);

    // One complementary payroll per employee and month, under the payment date and the agreement.
    EXPECT_EQ(Conta("select count(*) from QRHF_EMP_TFOLHACOMP where BDREFFC = 20260415 and BDCODACCONV = 2"), 6)
        << TextosDaLista(lista);
    for (int m : {202511, 202512, 202601})
        EXPECT_EQ(Conta("select count(*) from QRHF_EMP_TFOLHACOMP where BDREFFC = 20260415 and BDREFFN = " +
                        std::to_string(m)),
                  2)
            << m;
    // The raise is paid: each month pays a positive difference of the salary item.
    EXPECT_GT(Valor("select coalesce(sum(BDVALVFC), 0) from QRHF_EMP_TVERBAFC where BDREFFC = 20260415 and BDCODVER "
                    "= 1 and BDREFFN = 202511"),
              Currency());

    // The agreement payment is written off once per employee, over the screen's months, with its net.
    EXPECT_EQ(Conta("select count(*) from QRHF_EMP_TDADOSCALC_BAIXA where BDREFCOMP = 20260415"), 2);
    for (int col : {1, 2}) {
        const std::string cond = " where BDCODEMP = 1 and BDCODCOL = " + std::to_string(col) + " and BDREFCOMP = 20260415";
        const auto b = db.Con().Query("select BDTIPOCALC, BDREFERENCIA, BDREFERENCIAFIM, BDCODACCONV, BDLIQUIDO from "
                                      "QRHF_EMP_TDADOSCALC_BAIXA" +
                                      cond);
        ASSERT_EQ(b.rows.size(), 1u) << col;
        EXPECT_EQ(b.rows[0][0].AsInteger(), 16);
        EXPECT_EQ(b.rows[0][1].AsInteger(), 202511);
        EXPECT_EQ(b.rows[0][2].AsInteger(), 202601);
        EXPECT_EQ(b.rows[0][3].AsInteger(), AcordoAgrupado);
        EXPECT_EQ(b.rows[0][4].AsCurrency(),
                  Valor("select sum(BDLIQUIDO) from QRHF_EMP_TFOLHACOMP where BDCODEMP = 1 and BDCODCOL = " +
                        std::to_string(col) + " and BDREFFC = 20260415"))
            << col;
    }

    // Every stored month carries its own batch's debit and credit, which balance, and so does the ledger.
    EXPECT_EQ(Conta("select count(*) from QRHF_EMP_TFOLHACOMP where BDREFFC = 20260415 and (BDDEBITOFC <> "
                    "BDCREDITOFC or BDDEBITOFC <= 0)"),
              0);
    const auto l = db.Con().Query(
        "select coalesce(sum(L.BDDEBITO), 0), coalesce(sum(L.BDCREDITO), 0) from QSUC_EMPRESAS_TLAN L where "
        "L.BDCHAVE in (select BDCHAVE from TOL_QRHF_EMP_TCALC_FN_FC where BDREFFC = 20260415 union select BDCHAVE "
        "from TOL_QRHF_EMP_TVERBA_FN_FC where BDREFFC = 20260415 union select BDCHAVE from TOL_QRHF_EMP_TFGTS_FC "
        "where BDREFFC = 20260415)");
    EXPECT_GT(l.rows[0][0].AsCurrency(), Currency());
    EXPECT_EQ(l.rows[0][0].AsCurrency(), l.rows[0][1].AsCurrency());
    // The ledger holds what the headers say.
    EXPECT_EQ(l.rows[0][0].AsCurrency(),
              Valor("select sum(BDDEBITOFC) from QRHF_EMP_TFOLHACOMP where BDREFFC = 20260415"));

    // The audit log names both employees in one entry of the agreement.
    ASSERT_EQ(log.Entradas().size(), 1u);
    EXPECT_NE(log.Entradas()[0].Acao.find("Colaborador(es): 1,2"), std::string::npos) << log.Entradas()[0].Acao;
}

TEST_F(ComplementarAgrupadaTest, ASplitMonthIsPostedFromItsSharesAfterThePaymentsTaxIsApportioned) {
    // Employee 1 worked January 2026 for three takers: that month was paid per taker, and its complement is
    // stored per taker too, beside the plain complements of 11/2025 and 12/2025.
    IncluiImpostosNaEmpresaDemo();
    const char *entradas[] = {"2026-01-01", "2026-01-11", "2026-01-21"};
    for (int o = 1; o <= 3; ++o)
        Exec("insert into QRHF_EMP_TPREPFN (BDCODEMP, BDCODCOL, BDREFENTRADA, BDORDEM, BDDATAENTRADA) values (1, 1, "
             "202601, " +
             std::to_string(o) + ", '" + entradas[o - 1] + "')");
    MesesPagos("BDCODCOL = 1");
    ASSERT_EQ(Conta("select count(*) from QRHF_EMP_TFOLHATOMADOR where BDCODCOL = 1 and BDREFTOMADOR = 202601"), 3);
    auto c = Agrupada();
    c->ExecuteCalculoTodasCompentencias(1, 1, 202511, 202601, false, nullptr);
    c->FreeCalc();
    ASSERT_EQ(lista.CountErros(), 0) << TextosDaLista(lista);
    ASSERT_EQ(Conta("select count(*) from QRHF_EMP_TFOLTOMCOMP where BDREFFC = 20260415 and BDREFTOMADOR = 202601"), 3);

    // Each share's entries balance, make what its header says, and post as net pay what it stores (the
    // payment's income tax apportioned to it included).
    Currency debitos;
    for (int o = 1; o <= 3; ++o) {
        SCOPED_TRACE("share " + std::to_string(o));
        const std::string k = " where BDCODEMP = 1 and BDCODCOL = 1 and BDREFTOMADOR = 202601 and BDREFFC = 20260415 "
                              "and BDORDEM = " +
                              std::to_string(o);
        const std::string kk = " where K.BDCODEMP = 1 and K.BDCODCOL = 1 and K.BDREFTOMADOR = 202601 and K.BDREFFC = "
                               "20260415 and K.BDORDEM = " +
                               std::to_string(o);
        const auto l = db.Con().Query(
            "select coalesce(sum(L.BDDEBITO), 0), coalesce(sum(L.BDCREDITO), 0) from QSUC_EMPRESAS_TLAN L where "
            "L.BDCHAVE in (select BDCHAVE from TOL_QRHF_EMP_TCALC_FT_FC" +
            k + " union select BDCHAVE from TOL_QRHF_EMP_TVERBA_FT_FC" + k +
            " union select BDCHAVE from TOL_QRHF_EMP_TFGTS_FT_FC" + k + ")");
        const auto h = db.Con().Query("select BDDEBITOFC, BDCREDITOFC, BDLIQUIDO, coalesce(BDIRRFFC, 0) from "
                                      "QRHF_EMP_TFOLTOMCOMP" +
                                      k);
        ASSERT_EQ(h.rows.size(), 1u);
        EXPECT_GT(l.rows[0][0].AsCurrency(), Currency());
        EXPECT_EQ(l.rows[0][0].AsCurrency(), l.rows[0][1].AsCurrency());
        EXPECT_EQ(h.rows[0][0].AsCurrency(), l.rows[0][0].AsCurrency());
        EXPECT_EQ(h.rows[0][1].AsCurrency(), l.rows[0][1].AsCurrency());
        debitos += l.rows[0][0].AsCurrency();
        EXPECT_EQ(Valor("select coalesce(sum(L.BDVALOR), 0) from QSUC_EMPRESAS_TLAN L join TOL_QRHF_EMP_TCALC_FT_FC K "
                        "on (K.BDCHAVE = L.BDCHAVE)" +
                        kk),
                  h.rows[0][2].AsCurrency());
        // The share's IR item as posted is the IR its header stores.
        const std::string ir = " and K.BDCODVER = 18";
        EXPECT_EQ(Valor("select coalesce(sum(L.BDVALOR), 0) from QSUC_EMPRESAS_TLAN L join TOL_QRHF_EMP_TVERBA_FT_FC K "
                        "on (K.BDCHAVE = L.BDCHAVE)" +
                        kk + ir),
                  Valor("select coalesce(sum(BDVALVFC), 0) from QRHF_EMP_TVERBAFCTOMADOR" + k + " and BDCODVER = 18"));
    }
    // The split month's entries are posted once.
    EXPECT_EQ(debitos, Valor("select sum(BDDEBITOFC) from QRHF_EMP_TFOLTOMCOMP where BDREFFC = 20260415"));
    EXPECT_EQ(Conta("select count(*) from TOL_QRHF_EMP_TCALC_FT_FC where BDREFFC = 20260415"), 3);
}

TEST_F(ComplementarAgrupadaTest, TheEarlierYearsMonthsAreAccumulatedIncome) {
    MesesPagos("BDCODCOL = 1");
    auto c = Agrupada();
    c->ExecuteCalculoTodasCompentencias(1, 1, 202511, 202601, false, nullptr);
    c->FreeCalc();
    EXPECT_EQ(lista.CountErros(), 0) << TextosDaLista(lista);
    const auto r = db.Con().Query("select BDREFFN, coalesce(BDVERCALCRRA, 0) from QRHF_EMP_TFOLHACOMP where BDREFFC "
                                  "= 20260415 order by BDREFFN");
    ASSERT_EQ(r.rows.size(), 3u);
    EXPECT_EQ(r.rows[0][1].AsInteger(), 1); // 11/2025
    EXPECT_EQ(r.rows[1][1].AsInteger(), 1); // 12/2025
    EXPECT_EQ(r.rows[2][1].AsInteger(), 0); // 01/2026: income of the payment's year
}

TEST_F(ComplementarAgrupadaTest, TheAccountingCopyHoldsTheLinesThePaymentPosted) {
    MesesPagos("BDCODCOL = 1");
    auto c = Agrupada();
    c->ExecuteCalculoTodasCompentencias(1, 1, 202511, 202601, false, nullptr);
    EXPECT_EQ(lista.CountErros(), 0) << TextosDaLista(lista);

    // The copy taken when the payment's last batch was closed: the lines the ledger received, with their
    // debit and credit.
    ASSERT_NE(c->FClientDataSetContabilizacao, nullptr);
    Currency debito, credito;
    for (const TLancamentoContabil &l : *c->FClientDataSetContabilizacao) {
        if (!l.ContaDebito.IsNull() && !l.ContaDebito.AsString().empty())
            debito += l.Valor;
        if (!l.ContaCredito.IsNull() && !l.ContaCredito.AsString().empty())
            credito += l.Valor;
    }
    const std::string chaves = " from QSUC_EMPRESAS_TLAN L where L.BDCHAVE in (select BDCHAVE from "
                               "TOL_QRHF_EMP_TCALC_FN_FC where BDREFFC = 20260415 union select BDCHAVE from "
                               "TOL_QRHF_EMP_TVERBA_FN_FC where BDREFFC = 20260415 union select BDCHAVE from "
                               "TOL_QRHF_EMP_TFGTS_FC where BDREFFC = 20260415)";
    const auto l =
        db.Con().Query("select coalesce(sum(L.BDDEBITO), 0), coalesce(sum(L.BDCREDITO), 0), count(*)" + chaves);
    EXPECT_GT(debito, Currency());
    EXPECT_EQ(debito, l.rows[0][0].AsCurrency());
    EXPECT_EQ(credito, l.rows[0][1].AsCurrency());
    EXPECT_EQ(static_cast<int>(c->FClientDataSetContabilizacao->size()), l.rows[0][2].AsInteger());
    // The run's release frees the copy too.
    c->FreeCalc();
    EXPECT_EQ(c->FClientDataSetContabilizacao, nullptr);
}

TEST_F(ComplementarAgrupadaTest, AMonthWithoutANormalPayrollIsToldAndSkipped) {
    // Only 12/2025 and 01/2026 were paid for employee 1: November has nothing to complement.
    for (int m : {202512, 202601})
        CalculaMesDemo(owner, lista, m, "BDCODCOL = 1");
    lista.Clear();
    auto c = Agrupada(0);
    c->ExecuteCalculoTodasCompentencias(1, 1, 202511, 202601, false, nullptr);
    c->FreeCalc();
    bool avisou = false;
    for (const TInconsistencia &i : lista.Itens())
        avisou = avisou || i.Texto == "Empresa: 00001. Colaborador: 000001 - " +
                                          db.Con()
                                              .Query("select BDNOMCOL from VW_QRH_EMP_TCOLCON_CAD where BDCODEMP = 1 "
                                                     "and BDCODCOL = 1")
                                              .rows.at(0)
                                              .at(0)
                                              .AsString() +
                                          ". Referência: 11/2025. Não há folha normal cálculada nessa referência.";
    EXPECT_TRUE(avisou) << TextosDaLista(lista);
    EXPECT_EQ(Conta("select count(*) from QRHF_EMP_TFOLHACOMP where BDREFFC = 20260415 and BDREFFN = 202511"), 0);
}

TEST_F(ComplementarAgrupadaTest, AnotherPayrollUnderThePaymentDateStopsTheAgreementPayment) {
    MesesPagos("BDCODCOL = 1");
    // A plain complementary payroll of 12/2025 already stored under the same payment date.
    Exec("insert into QRHF_EMP_TFOLHACOMP (BDCODEMP, BDCODCOL, BDREFFN, BDREFFC, BDDATAPAGFC, BDCODTIPOFC) values "
         "(1, 1, 202512, 20260415, '2026-04-15', 0)");
    auto c = Agrupada();
    c->ExecuteCalculoTodasCompentencias(1, 1, 202511, 202601, false, nullptr);
    c->FreeCalc();
    int avisos = 0;
    for (const TInconsistencia &i : lista.Itens())
        avisos += i.Texto.find(". Referência: 12/2025. Existe uma folha de complementar normal ou de versão antiga") !=
                  std::string::npos;
    EXPECT_EQ(avisos, 1) << TextosDaLista(lista);
    EXPECT_EQ(Conta("select count(*) from QRHF_EMP_TFOLHACOMP where BDREFFC = 20260415 and BDCODACCONV = 2"), 0);
    EXPECT_EQ(Conta("select count(*) from QRHF_EMP_TDADOSCALC_BAIXA where BDREFCOMP = 20260415"), 0);
}

TEST_F(ComplementarAgrupadaTest, AMonthAfterTheTerminationIsToldAndSkipped) {
    MesesPagos("BDCODCOL = 2");
    // Employee 2 leaves on 20/12/2025, after his months were paid.
    Exec("insert into QRH_EMP_TRESCISAO (BDCODEMP, BDCODCOL, BDDATARESCISAO, BDREFRESCISAO) values (1, 2, "
         "'2025-12-20', 202512)");
    lista.Clear();
    auto c = Agrupada();
    c->ExecuteCalculoTodasCompentencias(1, 2, 202511, 202601, false, nullptr);
    c->FreeCalc();
    EXPECT_EQ(lista.CountErros(), 0) << TextosDaLista(lista);
    int avisos = 0;
    for (const TInconsistencia &i : lista.Itens())
        avisos += i.Texto.rfind("Empresa: 00001. Colaborador: 000002", 0) == 0 &&
                  i.Texto.find(". Referência: 01/2026. Esse colaborador/contribuinte já foi desligado da empresa "
                               "(20/12/2025)") != std::string::npos;
    EXPECT_EQ(avisos, 1) << TextosDaLista(lista);
    EXPECT_EQ(Conta("select count(*) from QRHF_EMP_TFOLHACOMP where BDREFFC = 20260415 and BDCODCOL = 2 and BDREFFN "
                    "= 202601"),
              0);
    // The month before the termination is stored, though the months after it store nothing: the agreement's
    // 3 % on the salary, less its INSS.
    EXPECT_EQ(Conta("select count(*) from QRHF_EMP_TFOLHACOMP where BDREFFC = 20260415 and BDCODCOL = 2 and BDREFFN "
                    "= 202511"),
              1)
        << TextosDaLista(lista);
    EXPECT_EQ(
        Valor("select coalesce(sum(BDVALVFC), 0) from QRHF_EMP_TVERBAFC where BDREFFC = 20260415 and BDCODCOL = 2 "
              "and BDREFFN = 202511 and BDCODVER = 1"),
        Currency::Parse("138.60").value());
    EXPECT_EQ(
        Valor("select coalesce(sum(BDVALVFC), 0) from QRHF_EMP_TVERBAFC where BDREFFC = 20260415 and BDCODCOL = 2 "
              "and BDREFFN = 202511 and BDCODVER = 17"),
        Currency::Parse("19.40").value());
    EXPECT_EQ(
        Valor("select coalesce(sum(BDLIQUIDO), 0) from QRHF_EMP_TFOLHACOMP where BDREFFC = 20260415 and BDCODCOL = "
              "2 and BDREFFN = 202511"),
        Currency::Parse("119.20").value());

    // The termination month is still worked: it is calculated (not skipped as inactive) and told when it
    // has nothing to store.
    int mesDaRescisao = 0;
    for (const TInconsistencia &i : lista.Itens())
        mesDaRescisao += i.Texto.find("Colaborador: 2 - ") != std::string::npos &&
                         i.Texto.find("nenhuma verba com valor no cálculo") != std::string::npos;
    EXPECT_EQ(mesDaRescisao, 1) << TextosDaLista(lista);
}

TEST_F(ComplementarAgrupadaTest, AMonthOfAClosedESocialPeriodIsToldAndSkipped) {
    MesesPagos("BDCODCOL = 1");
    lista.Clear();
    auto c = Agrupada(0);
    c->FOnVerificaFechamentoEsocial = [](TDateTime prData) { return prData.Referencia() == 202512; };
    c->ExecuteCalculoTodasCompentencias(1, 1, 202511, 202601, false, nullptr);
    c->FreeCalc();
    EXPECT_EQ(lista.CountErros(), 0) << TextosDaLista(lista);
    int avisos = 0;
    for (const TInconsistencia &i : lista.Itens())
        avisos +=
            i.Texto.rfind("Empresa: 00001. Colaborador: 000001 - ", 0) == 0 &&
            i.Texto.find(". Referência: 12/2025. O período do eSocial de 12/2025 está fechado") != std::string::npos;
    EXPECT_EQ(avisos, 1) << TextosDaLista(lista);
    EXPECT_EQ(Conta("select count(*) from QRHF_EMP_TFOLHACOMP where BDREFFC = 20260415 and BDREFFN = 202512"), 0);
    EXPECT_EQ(Conta("select count(*) from QRHF_EMP_TFOLHACOMP where BDREFFC = 20260415 and BDREFFN in (202511, "
                    "202601)"),
              2)
        << TextosDaLista(lista);
}

TEST_F(ComplementarAgrupadaTest, TheFinishingContextIsTheEmployeesInThePaymentMonth) {
    MesesPagos("BDCODCOL = 1");
    // An annulled termination of 06/2025 and two acquisition periods: one begun before the payment, one
    // after it.
    Exec("insert into QRH_EMP_TRESCISAO_REINT (BDCODEMP, BDCODCOL, BDDATARESCISAO, BDREFRESCISAO) values (1, 1, "
         "'2025-06-30', 202506)");
    Exec("insert into QRH_EMP_TFERIAS (BDCODEMP, BDCODCOL, BDINIPERAQUISFE, BDCODFE) values (1, 1, '2026-03-02', 7)");
    Exec("insert into QRH_EMP_TFERIAS (BDCODEMP, BDCODCOL, BDINIPERAQUISFE, BDCODFE) values (1, 1, '2026-05-04', 7)");
    auto c = Agrupada();
    c->ExecuteCalculoTodasCompentencias(1, 1, 202511, 202601, false, nullptr);
    EXPECT_EQ(lista.CountErros(), 0) << TextosDaLista(lista);

    // The reinstatement's annulled termination, for the employee only.
    ASSERT_NE(c->DAORescReintegracao(), nullptr);
    TDAOFactory &reint = *c->DAORescReintegracao();
    int linhas = 0;
    for (reint.First(); !reint.Eof(); reint.Next()) {
        ++linhas;
        EXPECT_EQ(reint.FN("BDCODCOL").AsInteger(), 1);
        EXPECT_EQ(reint.FN("BDREFRESCISAO").AsInteger(), 202506);
    }
    EXPECT_EQ(linhas, 1);
    // The acquisition periods begun by the payment month (04/2026), not the later one.
    ASSERT_NE(c->FDAOFerias, nullptr);
    TFeriasMGR &ferias = *c->FDAOFerias;
    int periodos = 0;
    bool marco = false;
    for (ferias.First(); !ferias.Eof(); ferias.Next()) {
        ++periodos;
        EXPECT_EQ(ferias.FN("BDCODCOL").AsInteger(), 1);
        EXPECT_LE(ferias.FN("BDINIPERAQUISFE").AsDateTime(), TDateTime::EncodeDate(2026, 4, 30));
        marco = marco || ferias.FN("BDINIPERAQUISFE").AsDateTime() == TDateTime::EncodeDate(2026, 3, 2);
    }
    EXPECT_TRUE(marco);
    EXPECT_EQ(periodos, Conta("select count(*) from QRH_EMP_TFERIAS where BDCODEMP = 1 and BDCODCOL = 1 and "
                              "BDINIPERAQUISFE <= '2026-04-30'"));
    // The months were still paid.
    EXPECT_EQ(Conta("select count(*) from QRHF_EMP_TFOLHACOMP where BDREFFC = 20260415 and BDCODCOL = 1"), 3);
    c->FreeCalc();
}

} // namespace
} // namespace folha::test
