// The complementary intermittent payroll split among service takers, on the demo company: worker 10
// served both works of the client company in January 2026 and his convocations were stored per taker;
// after a raise, each convocation's complementary payroll is stored as one share per taker that adds up
// to the payroll calculated whole, each share posted in balance on its taker's cost centre; the shares
// are posted again from the stored rows and deleted with their items and entries.
#include "JaneiroDemoTeste.h"
#include "engine/uCalculo.h"
#include "payroll/intermittent/uCalculo_FolhaComplementarIntermitente.h"
#include "payroll/intermittent/uCalculo_Intermitente.h"
#include "payroll/intermittent/uFolhasComplementaresIntermitentesGravadas.h"
#include "payroll/intermittent/uQRHF_EMP_TFOLTOMCOMPINTDBMGR.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace folha::test {
namespace {

constexpr int kPagamentoRateado = 20260330;

class FolhaComplementarIntermitenteTomadorTest : public DemoDatabaseTest {
protected:
    FolhaComplementarIntermitenteTomadorTest() { IncluiImpostosNaEmpresaDemo(); }

    void CalculaIntermitente() {
        std::unique_ptr<TCalculo_Intermitente> c(TCalculo::Create<TCalculo_Intermitente>(&owner));
        c->SetInconsistencia(&lista);
        c->pGravaCalculo(true);
        TParCalculo filtro;
        filtro.wRecalcula = true;
        c->Select_Calc(&owner, 202601, "BDCODEMP = 1", "BDCODCOL = 10", nullptr, filtro, TDateTime(), TDateTime());
        ExecutaCalculoGeral(*c, 50);
        c->FreeCalc();
    }
    void CalculaComplementar() {
        std::unique_ptr<TCalculo_FolhaComplementarIntermitente> c(
            TCalculo::Create<TCalculo_FolhaComplementarIntermitente>(&owner));
        c->SetInconsistencia(&lista);
        c->pGravaCalculo(true);
        c->FRefFolhaNormal = 202601;
        c->FDataPagFolhaComp = TDateTime::EncodeDate(2026, 3, 30);
        c->FRefFolhaComp = kPagamentoRateado;
        TParCalculo filtro;
        filtro.wRecalcula = true;
        c->Select_Calc(&owner, 202601, "BDCODEMP = 1", "BDCODCOL = 10", nullptr, filtro, TDateTime(), TDateTime());
        ExecutaCalculoGeral(*c, 50);
        c->FreeCalc();
    }
    //! Worker 10 at the first work from the 1st and at the second from the 7th of January: his first
    //! convocation (05-09/01) is served at both works, the others (19-23/01, 28/01-03/02) at the second.
    void DoisTomadores() {
        Exec("insert into QRHF_EMP_TPREPFN (BDCODEMP, BDCODCOL, BDREFENTRADA, BDORDEM, BDDATAENTRADA, BDCODCENTRO, "
             "BDCODTPCC) values (1, 10, 202601, 1, '2026-01-01', 1, 41)");
        Exec("insert into QRHF_EMP_TPREPFN (BDCODEMP, BDCODCOL, BDREFENTRADA, BDORDEM, BDDATAENTRADA, BDCODCENTRO, "
             "BDCODTPCC) values (1, 10, 202601, 2, '2026-01-07', 1, 42)");
    }
    //! The convocations stored per taker, then the raise of the hourly rate they are complemented by.
    void IntermitenteRateadoEAumento() {
        DoisTomadores();
        CalculaIntermitente();
        ASSERT_EQ(lista.CountErros(), 0) << TextosDaLista(lista);
        ASSERT_EQ(LinhasDe("select count(*) from QRHF_EMP_TFOLHATOMINT where BDCODCOL = 10 and BDTAGFT is null"),
                  std::vector<std::string>{"4"});
        Exec("update QRH_EMP_THIST_AUM set BDSALBASEHAUM = round(BDSALBASEHAUM * 1.05, 2) where BDCODEMP = 1 and "
             "BDCODCOL = 10 and BDDATAEFEITOHAUM = '2026-01-01'");
    }
    std::vector<std::string> Contagem(const std::string &prTabela) {
        return LinhasDe("select count(*) from " + prTabela +
                        " where BDCODCOL = 10 and BDREFFC = " + std::to_string(kPagamentoRateado));
    }

    TComponent owner;
    TInconsistencias_JOV lista;
    TRecordingDialogs dialogs;
    DialogsGuard guard{dialogs};
};

TEST_F(FolhaComplementarIntermitenteTomadorTest, TheSharesAddUpToTheComplementaryPayrollToTheCent) {
    IntermitenteRateadoEAumento();
    // The complementary payrolls calculated whole first (without the taker rows nothing is split).
    Exec("delete from QRHF_EMP_TPREPFN where BDCODCOL = 10");
    CalculaComplementar();
    ASSERT_EQ(lista.CountErros(), 0) << TextosDaLista(lista);
    const auto inteiras = LinhasDe("select BDCODCONTTI, BDCODVER, BDVALVFC from QRHF_EMP_TVERBAFCINT where BDCODCOL = "
                                   "10 and BDREFFC = 20260330 and BDVALVFC <> 0 order by BDCODCONTTI, BDCODVER");
    const auto figuras = LinhasDe("select BDCODCONTTI, BDLIQUIDO, BDBINSSFC, BDINSSFC, BDFGTSFC from "
                                  "QRHF_EMP_TFOLHACOMPINT where BDCODCOL = 10 and BDREFFC = 20260330 order by 1");
    ASSERT_EQ(figuras.size(), 3u);
    // The raise changes the rate, not the hours: the hours item (4) of the convocations, stored per taker
    // in hours and minutes, is complemented with no hours of its own.
    EXPECT_EQ(LinhasDe("select BDCODCONTTI, sum(BDREFVFC) from QRHF_EMP_TVERBAFCINT where BDCODCOL = 10 and "
                       "BDREFFC = 20260330 and BDCODVER = 4 group by BDCODCONTTI order by 1"),
              (std::vector<std::string>{"1|0", "2|0", "3|0"}));
    DoisTomadores();
    CalculaComplementar();
    EXPECT_EQ(lista.CountErros(), 0) << TextosDaLista(lista);
    // Nor do its shares.
    EXPECT_EQ(LinhasDe("select BDCODCONTTI, BDORDEM, BDREFVFC from QRHF_EMP_TVERBAFCTOMINT where BDCODCOL = 10 and "
                       "BDREFFC = 20260330 and BDCODVER = 4 order by 1, 2"),
              (std::vector<std::string>{"1|1|0", "1|2|0", "2|2|0", "3|2|0"}));
    // The split payrolls replace the whole ones, each with the takers of its convocation's days of
    // service (the first at both works, the others at the second), nothing left per employee.
    EXPECT_EQ(Contagem("QRHF_EMP_TFOLHACOMPINT"), std::vector<std::string>{"0"});
    EXPECT_EQ(LinhasDe("select BDCODCONTTI, count(*), min(BDREFTOMADOR), max(BDCODTIPOFC) from "
                       "QRHF_EMP_TFOLTOMCOMPINT where BDCODCOL = 10 and BDREFFC = 20260330 group by BDCODCONTTI"),
              (std::vector<std::string>{"1|2|202601|0", "2|1|202601|0", "3|1|202601|0"}));
    // Item by item and figure by figure, the shares add up to the whole payroll exactly.
    EXPECT_EQ(LinhasDe("select BDCODCONTTI, BDCODVER, sum(BDVALVFC) from QRHF_EMP_TVERBAFCTOMINT where BDCODCOL = 10 "
                       "and BDREFFC = 20260330 group by BDCODCONTTI, BDCODVER having sum(BDVALVFC) <> 0 order by 1, 2"),
              inteiras);
    EXPECT_EQ(LinhasDe("select BDCODCONTTI, sum(BDLIQUIDO), sum(BDBINSSFC), sum(BDINSSFC), sum(BDFGTSFC) from "
                       "QRHF_EMP_TFOLTOMCOMPINT where BDCODCOL = 10 and BDREFFC = 20260330 group by BDCODCONTTI order "
                       "by 1"),
              figuras);
    // The intermittent shares the payroll complements stay, with no bare row added beside them.
    EXPECT_EQ(LinhasDe("select count(*), sum(iif(BDTAGFT is null, 0, 1)) from QRHF_EMP_TFOLHATOMINT where BDCODCOL = "
                       "10"),
              std::vector<std::string>{"4|0"});
    // One write-off row per convocation, of the per-taker kind, with the payroll's net pay.
    EXPECT_EQ(LinhasDe("select B.BDCODCONTTI, B.BDLIQUIDO - (select sum(F.BDLIQUIDO) from QRHF_EMP_TFOLTOMCOMPINT F "
                       "where F.BDCODCOL = B.BDCODCOL and F.BDREFFC = 20260330 and F.BDCODCONTTI = B.BDCODCONTTI) from "
                       "QRHF_EMP_TDADOSCALC_BAIXA B where B.BDCODCOL = 10 and B.BDTIPOCALC = 9 order by 1"),
              (std::vector<std::string>{"1|0", "2|0", "3|0"}));
}

TEST_F(FolhaComplementarIntermitenteTomadorTest, EachSharePostsInBalanceOnItsTakersCostCentre) {
    IntermitenteRateadoEAumento();
    CalculaComplementar();
    ASSERT_EQ(lista.CountErros(), 0) << TextosDaLista(lista);
    ASSERT_EQ(Contagem("QRHF_EMP_TFOLTOMCOMPINT"), std::vector<std::string>{"4"});
    // The entries of each share, found through its links, balance and are the share's stored totals.
    const std::string vinculos =
        "select BDCHAVE, BDCODCONTTI, BDORDEM from TOL_QRHF_EMP_TCALC_FT_FC_INT where BDCODCOL = 10 union select "
        "BDCHAVE, BDCODCONTTI, BDORDEM from TOL_QRHF_EMP_TVERBA_FT_FC_INT where BDCODCOL = 10 union select BDCHAVE, "
        "BDCODCONTTI, BDORDEM from TOL_QRHF_EMP_TFGTS_FT_FC_INT where BDCODCOL = 10";
    const std::string porParcela =
        "select K.BDCODCONTTI, K.BDORDEM, iif(sum(L.BDDEBITO) = sum(L.BDCREDITO), 'ok', 'no'), iif(sum(L.BDDEBITO) = "
        "(select F.BDDEBITOFC from QRHF_EMP_TFOLTOMCOMPINT F where F.BDCODCOL = 10 and F.BDCODCONTTI = K.BDCODCONTTI "
        "and F.BDORDEM = K.BDORDEM), 'ok', 'no') from (" +
        vinculos +
        ") K join QSUC_EMPRESAS_TLAN L on (L.BDCHAVE = K.BDCHAVE) group by K.BDCODCONTTI, K.BDORDEM order by 1, 2";
    const std::vector<std::string> balanceadas{"1|1|ok|ok", "1|2|ok|ok", "2|2|ok|ok", "3|2|ok|ok"};
    EXPECT_EQ(LinhasDe(porParcela), balanceadas);
    // The entries of the second share go to the second work's cost centre.
    EXPECT_EQ(LinhasDe("select distinct coalesce(L.BDCCDEBITO, L.BDCCCREDITO) from TOL_QRHF_EMP_TCALC_FT_FC_INT K "
                       "join QSUC_EMPRESAS_TLAN L on (L.BDCHAVE = K.BDCHAVE) where K.BDCODCOL = 10 and K.BDORDEM = 2"),
              std::vector<std::string>{"42"});

    // Posted again from the stored shares: the same entries, still in balance share by share.
    const auto antes = LinhasDe("select count(*), sum(L.BDDEBITO) from (" + vinculos +
                                ") K join QSUC_EMPRESAS_TLAN L on (L.BDCHAVE = K.BDCHAVE)");
    std::unique_ptr<TQRHF_EMP_TFOLTOMCOMPINTMGR> m(TQRHF_EMP_TFOLTOMCOMPINTMGR::CreateMgr(nullptr));
    TInconsistencias_JOV recontabilizacao;
    EXPECT_EQ(m->ReContabiliza(TDateTime::EncodeDate(2026, 3, 1), TDateTime::EncodeDate(2026, 3, 31), 1, 0,
                               &recontabilizacao),
              4)
        << TextosDaLista(recontabilizacao);
    EXPECT_EQ(LinhasDe("select count(*), sum(L.BDDEBITO) from (" + vinculos +
                       ") K join QSUC_EMPRESAS_TLAN L on (L.BDCHAVE = K.BDCHAVE)"),
              antes);
    EXPECT_EQ(LinhasDe(porParcela), balanceadas);
}

TEST_F(FolhaComplementarIntermitenteTomadorTest, PostingThePaymentMonthAgainGivesTheSameLedgerShareByShare) {
    IntermitenteRateadoEAumento();
    CalculaComplementar();
    ASSERT_EQ(lista.CountErros(), 0) << TextosDaLista(lista);
    ASSERT_EQ(Contagem("QRHF_EMP_TFOLTOMCOMPINT"), std::vector<std::string>{"4"});
    // Every entry of the payments of 03/2026 with what its link says it belongs to (the keys change).
    const auto razao = [] {
        std::vector<std::string> r;
        const std::string lancamento = " L.BDDATA, L.BDCHAVECONFIG, L.BDCONTADEBITO, L.BDCONTACREDITO, L.BDCCDEBITO, "
                                       "L.BDCCCREDITO, L.BDDEBITO, L.BDCREDITO, L.BDVALOR, L.BDCOMPLEMENTO, "
                                       "L.BDAGRUPAMENTO from ";
        for (const std::string &q :
             {"select 'calc', K.BDCODCOL, K.BDCODCONTTI, K.BDORDEM, K.BDREFTOMADOR, K.BDREFFC, K.BDCODEMPSUC, 0," +
                  lancamento + "TOL_QRHF_EMP_TCALC_FT_FC_INT K",
              "select 'verba', K.BDCODCOL, K.BDCODCONTTI, K.BDORDEM, K.BDREFTOMADOR, K.BDREFFC, K.BDCODEMPSUC, "
              "K.BDCODVER," +
                  lancamento + "TOL_QRHF_EMP_TVERBA_FT_FC_INT K",
              "select 'fgts', K.BDCODCOL, K.BDCODCONTTI, K.BDORDEM, K.BDREFTOMADOR, K.BDREFFC, K.BDCODEMPSUC, "
              "K.BDFORMULA," +
                  lancamento + "TOL_QRHF_EMP_TFGTS_FT_FC_INT K"})
            for (const std::string &l :
                 LinhasDe(q + " join QSUC_EMPRESAS_TLAN L on (L.BDCHAVE = K.BDCHAVE) where L.BDVALOR <> 0"))
                r.push_back(l);
        std::sort(r.begin(), r.end());
        return r;
    };
    const auto antes = razao();
    const auto entradas = LinhasDe("select count(*) from QSUC_EMPRESAS_TLAN where BDVALOR <> 0");
    ASSERT_GT(antes.size(), 6u);
    ASSERT_TRUE(std::any_of(antes.begin(), antes.end(), [](const std::string &l) { return l.rfind("fgts", 0) == 0; }));
    const TLancamentosGravados totais = TipoDeFolhaComplementarIntermitente().Lancamentos(1, 202603, 202603);
    ASSERT_GT(totais.debito, Currency());
    // What the command counts and posts again: the four shares paid in 03/2026.
    EXPECT_EQ(TipoDeFolhaComplementarIntermitente().ContaPeriodo(1, 202603, 202603), 4);
    TInconsistencias_JOV recontabilizacao;
    EXPECT_EQ(TipoDeFolhaComplementarIntermitente().Recontabiliza(1, 202603, 202603, recontabilizacao), 4)
        << TextosDaLista(recontabilizacao);
    EXPECT_EQ(recontabilizacao.CountErros(), 0) << TextosDaLista(recontabilizacao);
    EXPECT_EQ(razao(), antes);
    EXPECT_EQ(LinhasDe("select count(*) from QSUC_EMPRESAS_TLAN where BDVALOR <> 0"), entradas)
        << "the old entries left";
    const TLancamentosGravados depois = TipoDeFolhaComplementarIntermitente().Lancamentos(1, 202603, 202603);
    EXPECT_EQ(depois.debito, totais.debito);
    EXPECT_EQ(depois.credito, depois.debito);
}

TEST_F(FolhaComplementarIntermitenteTomadorTest, DeletingRemovesTheSharesWithTheirItemsAndEntries) {
    IntermitenteRateadoEAumento();
    CalculaComplementar();
    ASSERT_EQ(Contagem("QRHF_EMP_TFOLTOMCOMPINT"), std::vector<std::string>{"4"});
    ASSERT_NE(Contagem("TOL_QRHF_EMP_TCALC_FT_FC_INT"), std::vector<std::string>{"0"});
    EXPECT_EQ(ContaComplementaresIntermitentes(1, {10}, 202601, kPagamentoRateado), 1);
    EXPECT_EQ(VerificaExclusaoComplementarIntermitente(1, {10}, 202601, kPagamentoRateado), "");
    ExcluiComplementaresIntermitentes(1, {10}, 202601, kPagamentoRateado);
    for (const char *tabela : {"QRHF_EMP_TFOLTOMCOMPINT", "QRHF_EMP_TVERBAFCTOMINT", "QRHF_EMP_TVERBAFCTINT_DET",
                               "QRHF_EMP_TFCTINTPENSAO_DEP", "TOL_QRHF_EMP_TCALC_FT_FC_INT",
                               "TOL_QRHF_EMP_TVERBA_FT_FC_INT", "TOL_QRHF_EMP_TFGTS_FT_FC_INT"})
        EXPECT_EQ(Contagem(tabela), std::vector<std::string>{"0"}) << tabela;
    // The convocations' intermittent shares stay.
    EXPECT_EQ(LinhasDe("select count(*) from QRHF_EMP_TFOLHATOMINT where BDCODCOL = 10 and BDTAGFT is null"),
              std::vector<std::string>{"4"});
}

TEST_F(FolhaComplementarIntermitenteTomadorTest, APayrollNotStoredPerTakerIsNotSplit) {
    // The convocations stored whole: their complementary payroll is stored whole too, taker rows or not.
    CalculaIntermitente();
    Exec("update QRH_EMP_THIST_AUM set BDSALBASEHAUM = round(BDSALBASEHAUM * 1.05, 2) where BDCODEMP = 1 and "
         "BDCODCOL = 10 and BDDATAEFEITOHAUM = '2026-01-01'");
    DoisTomadores();
    CalculaComplementar();
    EXPECT_EQ(lista.CountErros(), 0) << TextosDaLista(lista);
    EXPECT_EQ(Contagem("QRHF_EMP_TFOLTOMCOMPINT"), std::vector<std::string>{"0"});
    EXPECT_EQ(Contagem("QRHF_EMP_TFOLHACOMPINT"), std::vector<std::string>{"3"});
}

} // namespace
} // namespace folha::test
