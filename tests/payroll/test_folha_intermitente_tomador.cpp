// The intermittent payroll split among service takers, on the demo company: worker 10 served both works
// of the client company in January 2026, so each of his convocations is stored as two taker shares that
// add up to the convocation calculated whole, each share posted in balance; the payslips read the
// shares back and the deletions take them away with their items and entries.
#include "JaneiroDemoTeste.h"
#include "engine/uCalculo.h"
#include "payroll/intermittent/uCalculo_Intermitente.h"
#include "payroll/intermittent/uFolhasIntermitentesGravadas.h"
#include "payroll/intermittent/uQRHF_EMP_TFOLHATOMINTDBMGR.h"
#include "payroll/intermittent/uQRHF_EMP_TFOLTOMCOMPINTDB.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovcomp/uTabela.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace folha::test {
namespace {

class FolhaIntermitenteTomadorTest : public DemoDatabaseTest {
protected:
    FolhaIntermitenteTomadorTest() { IncluiImpostosNaEmpresaDemo(); }

    void Calcula(const std::string &prColaboradores, int prConvocacao = 0) {
        std::unique_ptr<TCalculo_Intermitente> c(TCalculo::Create<TCalculo_Intermitente>(&owner));
        c->SetInconsistencia(&lista);
        c->pGravaCalculo(true);
        c->FFiltroContrato = prConvocacao;
        TParCalculo filtro;
        filtro.wRecalcula = true;
        c->Select_Calc(&owner, 202601, "BDCODEMP = 1", prColaboradores, nullptr, filtro, TDateTime(), TDateTime());
        ExecutaCalculoGeral(*c, 50);
        c->FreeCalc();
    }
    //! Worker 10 at the first work from the 1st and at the second from the 7th of January: his first
    //! convocation (05-09/01) is served two days at the first work and three at the second; the others
    //! (19-23/01, 28/01-03/02) all at the second.
    void DoisTomadores() {
        Exec("insert into QRHF_EMP_TPREPFN (BDCODEMP, BDCODCOL, BDREFENTRADA, BDORDEM, BDDATAENTRADA, BDCODCENTRO, "
             "BDCODTPCC) values (1, 10, 202601, 1, '2026-01-01', 1, 41)");
        Exec("insert into QRHF_EMP_TPREPFN (BDCODEMP, BDCODCOL, BDREFENTRADA, BDORDEM, BDDATAENTRADA, BDCODCENTRO, "
             "BDCODTPCC) values (1, 10, 202601, 2, '2026-01-07', 1, 42)");
    }
    std::vector<std::string> Contagem(const std::string &prTabela, const std::string &prMes) {
        return LinhasDe("select count(*) from " + prTabela + " where BDCODCOL = 10 and " + prMes + " = 202601");
    }

    TComponent owner;
    TInconsistencias_JOV lista;
    TRecordingDialogs dialogs;
    DialogsGuard guard{dialogs};
};

TEST_F(FolhaIntermitenteTomadorTest, TheSharesAddUpToTheConvocationToTheCent) {
    // The convocations calculated whole first: their items, net pay and taxes.
    Calcula("BDCODCOL = 10");
    const auto inteiras = LinhasDe("select BDCODCONTTI, BDCODVER, BDVALVFN from QRHF_EMP_TVERBAINT where BDCODCOL = "
                                   "10 and BDREFFN = 202601 and BDVALVFN <> 0 order by BDCODCONTTI, BDCODVER");
    const auto figuras = LinhasDe("select BDCODCONTTI, BDLIQUIDO, BDBINSSFN, BDINSSFN, BDFGTSFN from "
                                  "QRHF_EMP_TFOLHAINT where BDCODCOL = 10 and BDREFFN = 202601 order by BDCODCONTTI");
    ASSERT_EQ(figuras.size(), 3u);
    DoisTomadores();
    Calcula("BDCODCOL = 10");
    EXPECT_EQ(lista.CountErros(), 0) << TextosDaLista(lista);
    // The split convocations replace the whole ones, nothing left per employee. Each goes to the takers
    // of its own days of service: the first to both works, the other two only to the second.
    EXPECT_EQ(Contagem("QRHF_EMP_TFOLHAINT", "BDREFFN"), std::vector<std::string>{"0"});
    EXPECT_EQ(LinhasDe("select BDCODCONTTI, count(*) from QRHF_EMP_TFOLHATOMINT where BDCODCOL = 10 and "
                       "BDREFTOMADOR = 202601 group by BDCODCONTTI"),
              (std::vector<std::string>{"1|2", "2|1", "3|1"}));
    // The first convocation's 40 hours at R$ 14.98 (599.20) by its 5 days of service: the first work
    // had 05 and 06/01, 2/5: 16 h and 599.20 x 2 / 5 = 239.68; the second 07 to 09/01, 3/5: 24 h and
    // the rest, 599.20 - 239.68 = 359.52.
    EXPECT_EQ(LinhasDe("select BDORDEM, BDREFVFT, BDVALVFT from QRHF_EMP_TVERBATOMINT where BDCODCOL = 10 and "
                       "BDCODCONTTI = 1 and BDCODVER = 4 order by BDORDEM"),
              (std::vector<std::string>{"1|16|239.68", "2|24|359.52"}));
    // Item by item and figure by figure, the shares add up to the whole convocation exactly.
    EXPECT_EQ(LinhasDe("select BDCODCONTTI, BDCODVER, sum(BDVALVFT) from QRHF_EMP_TVERBATOMINT where BDCODCOL = 10 "
                       "and BDREFTOMADOR = 202601 group by BDCODCONTTI, BDCODVER having sum(BDVALVFT) <> 0 order by "
                       "BDCODCONTTI, BDCODVER"),
              inteiras);
    EXPECT_EQ(LinhasDe("select BDCODCONTTI, sum(BDLIQUIDO), sum(BDBINSSFT), sum(BDINSSFT), sum(BDFGTSFT) from "
                       "QRHF_EMP_TFOLHATOMINT where BDCODCOL = 10 and BDREFTOMADOR = 202601 group by BDCODCONTTI "
                       "order by BDCODCONTTI"),
              figuras);
    // Each share is paid on its convocation's date, with a part of each item of the convocation.
    EXPECT_EQ(LinhasDe("select BDCODCONTTI, BDORDEM, BDDATAPGTOFT from QRHF_EMP_TFOLHATOMINT where BDCODCOL = 10 "
                       "and BDCODCONTTI = 1 order by BDORDEM"),
              (std::vector<std::string>{"1|1|12/01/2026", "1|2|12/01/2026"}));
    EXPECT_EQ(LinhasDe("select count(*) from QRHF_EMP_TVERBATOMINT where BDCODCOL = 10 and BDCODCONTTI = 1 and "
                       "BDORDEM = 2 and BDCODVER = 4 and BDVALVFT > 0"),
              std::vector<std::string>{"1"});
    // One write-off row per convocation, of the per-taker kind, with the convocation's net pay.
    EXPECT_EQ(LinhasDe("select B.BDCODCONTTI, B.BDTIPOCALC, B.BDLIQUIDO - (select sum(F.BDLIQUIDO) from "
                       "QRHF_EMP_TFOLHATOMINT F where F.BDCODCOL = B.BDCODCOL and F.BDREFTOMADOR = B.BDREFERENCIA "
                       "and F.BDCODCONTTI = B.BDCODCONTTI) from QRHF_EMP_TDADOSCALC_BAIXA B where B.BDCODCOL = 10 "
                       "order by B.BDCODCONTTI"),
              (std::vector<std::string>{"1|7|0", "2|7|0", "3|7|0"}));
}

TEST_F(FolhaIntermitenteTomadorTest, EachSharePostsInBalanceOnItsTakersCostCentre) {
    DoisTomadores();
    Calcula("BDCODCOL = 10");
    ASSERT_EQ(lista.CountErros(), 0) << TextosDaLista(lista);
    // The entries of each share, found through its links, balance and are the share's stored totals.
    const std::string vinculos =
        "select BDCHAVE, BDCODCONTTI, BDORDEM from TOL_QRHF_EMP_TCALC_TOMINT where BDCODCOL = 10 union select "
        "BDCHAVE, BDCODCONTTI, BDORDEM from TOL_QRHF_EMP_TVERBA_TOMINT where BDCODCOL = 10 union select BDCHAVE, "
        "BDCODCONTTI, BDORDEM from TOL_QRHF_EMP_TFGTS_TOMINT where BDCODCOL = 10";
    EXPECT_EQ(LinhasDe("select K.BDCODCONTTI, K.BDORDEM, iif(sum(L.BDDEBITO) = sum(L.BDCREDITO), 'ok', 'no'), "
                       "iif(sum(L.BDDEBITO) = (select F.BDDEBITOFT from QRHF_EMP_TFOLHATOMINT F where F.BDCODCOL = 10 "
                       "and F.BDCODCONTTI = K.BDCODCONTTI and F.BDORDEM = K.BDORDEM), 'ok', 'no') from (" +
                       vinculos +
                       ") K join QSUC_EMPRESAS_TLAN L on (L.BDCHAVE = K.BDCHAVE) group by K.BDCODCONTTI, K.BDORDEM "
                       "order by K.BDCODCONTTI, K.BDORDEM"),
              (std::vector<std::string>{"1|1|ok|ok", "1|2|ok|ok", "2|2|ok|ok", "3|2|ok|ok"}));
    // The entries of the second share go to the second work's cost centre.
    EXPECT_EQ(LinhasDe("select distinct coalesce(L.BDCCDEBITO, L.BDCCCREDITO) from TOL_QRHF_EMP_TCALC_TOMINT K "
                       "join QSUC_EMPRESAS_TLAN L on (L.BDCHAVE = K.BDCHAVE) where K.BDCODCOL = 10 and K.BDORDEM = 2"),
              std::vector<std::string>{"42"});
}

TEST_F(FolhaIntermitenteTomadorTest, PostingTheMonthAgainGivesTheSameLedgerShareByShare) {
    // Worker 10's convocations split, worker 17's whole.
    DoisTomadores();
    Calcula("BDCODCOL in (10, 17)");
    ASSERT_EQ(lista.CountErros(), 0) << TextosDaLista(lista);
    // Every entry of the month with what its link says it belongs to (the keys change).
    const auto razao = [] {
        std::vector<std::string> r;
        const std::string lancamento = " L.BDDATA, L.BDCHAVECONFIG, L.BDCONTADEBITO, L.BDCONTACREDITO, L.BDCCDEBITO, "
                                       "L.BDCCCREDITO, L.BDDEBITO, L.BDCREDITO, L.BDVALOR, L.BDCOMPLEMENTO, "
                                       "L.BDAGRUPAMENTO from ";
        for (const std::string &q :
             {"select 'calc', K.BDCODCOL, K.BDCODCONTTI, K.BDORDEM, K.BDREFTOMADOR, K.BDCODEMPSUC, 0," + lancamento +
                  "TOL_QRHF_EMP_TCALC_TOMINT K",
              "select 'verba', K.BDCODCOL, K.BDCODCONTTI, K.BDORDEM, K.BDREFTOMADOR, K.BDCODEMPSUC, K.BDCODVER," +
                  lancamento + "TOL_QRHF_EMP_TVERBA_TOMINT K",
              "select 'fgts', K.BDCODCOL, K.BDCODCONTTI, K.BDORDEM, K.BDREFTOMADOR, K.BDCODEMPSUC, K.BDFORMULA," +
                  lancamento + "TOL_QRHF_EMP_TFGTS_TOMINT K",
              "select 'calc_int', K.BDCODCOL, K.BDCODCONTTI, 0, K.BDREFFN, K.BDCODEMPSUC, 0," + lancamento +
                  "TOL_QRHF_EMP_TCALC_INT K",
              "select 'verba_int', K.BDCODCOL, K.BDCODCONTTI, 0, K.BDREFFN, K.BDCODEMPSUC, K.BDCODVER," + lancamento +
                  "TOL_QRHF_EMP_TVERBA_INT K",
              "select 'fgts_int', K.BDCODCOL, K.BDCODCONTTI, 0, K.BDREFFN, K.BDCODEMPSUC, K.BDFORMULA," + lancamento +
                  "TOL_QRHF_EMP_TFGTS_INT K"})
            for (const std::string &l :
                 LinhasDe(q + " join QSUC_EMPRESAS_TLAN L on (L.BDCHAVE = K.BDCHAVE) where L.BDVALOR <> 0"))
                r.push_back(l);
        std::sort(r.begin(), r.end());
        return r;
    };
    const auto porParcela = [] {
        return LinhasDe("select K.BDCODCONTTI, K.BDORDEM, iif(sum(L.BDDEBITO) = sum(L.BDCREDITO), 'ok', 'no') from "
                        "(select BDCHAVE, BDCODCONTTI, BDORDEM from TOL_QRHF_EMP_TCALC_TOMINT union select BDCHAVE, "
                        "BDCODCONTTI, BDORDEM from TOL_QRHF_EMP_TVERBA_TOMINT union select BDCHAVE, BDCODCONTTI, "
                        "BDORDEM from TOL_QRHF_EMP_TFGTS_TOMINT) K join QSUC_EMPRESAS_TLAN L on (L.BDCHAVE = "
                        "K.BDCHAVE) group by 1, 2 order by 1, 2");
    };
    const auto antes = razao();
    const auto entradas = LinhasDe("select count(*) from QSUC_EMPRESAS_TLAN where BDVALOR <> 0");
    ASSERT_TRUE(std::any_of(antes.begin(), antes.end(), [](const std::string &l) { return l.rfind("fgts|", 0) == 0; }));
    ASSERT_TRUE(
        std::any_of(antes.begin(), antes.end(), [](const std::string &l) { return l.rfind("calc_int", 0) == 0; }));
    const TLancamentosGravados totais = TipoDeFolhaIntermitente().Lancamentos(1, 202601, 202601);
    // What the command counts: worker 17's three convocations and worker 10's four shares.
    EXPECT_EQ(TipoDeFolhaIntermitente().ContaPeriodo(1, 202601, 202601), 7);

    TInconsistencias_JOV recontabilizacao;
    EXPECT_EQ(TipoDeFolhaIntermitente().Recontabiliza(1, 202601, 202601, recontabilizacao), 7)
        << TextosDaLista(recontabilizacao);
    EXPECT_EQ(recontabilizacao.CountErros(), 0) << TextosDaLista(recontabilizacao);
    EXPECT_EQ(razao(), antes);
    EXPECT_EQ(LinhasDe("select count(*) from QSUC_EMPRESAS_TLAN where BDVALOR <> 0"), entradas)
        << "the old entries left";
    EXPECT_EQ(porParcela(), (std::vector<std::string>{"1|1|ok", "1|2|ok", "2|2|ok", "3|2|ok"}));
    // The totals the command prints take in the shares' entries too.
    const TLancamentosGravados depois = TipoDeFolhaIntermitente().Lancamentos(1, 202601, 202601);
    EXPECT_EQ(depois.debito, totais.debito);
    EXPECT_EQ(depois.credito, depois.debito);
    EXPECT_EQ(
        depois.debito.ToString(2),
        LinhasDe("select cast(sum(L.BDDEBITO) as numeric(18, 2)) from (select BDCHAVE from "
                 "TOL_QRHF_EMP_TCALC_TOMINT union select BDCHAVE from TOL_QRHF_EMP_TVERBA_TOMINT union select "
                 "BDCHAVE from TOL_QRHF_EMP_TFGTS_TOMINT union select BDCHAVE from TOL_QRHF_EMP_TCALC_INT union "
                 "select BDCHAVE from TOL_QRHF_EMP_TVERBA_INT union select BDCHAVE from TOL_QRHF_EMP_TFGTS_INT) K "
                 "join QSUC_EMPRESAS_TLAN L on (L.BDCHAVE = K.BDCHAVE)")
            .at(0));
}

TEST_F(FolhaIntermitenteTomadorTest, ATerminationPostsTheFineOnceOnTheWholeConvocationsDeposits) {
    // Worker 10 leaves on 23 January 2026 with an FGTS balance of 5,000.00 and a 40 % fine, the guide
    // issued (GRRF 1); his first convocation is split between the two works.
    Exec("insert into QRH_EMP_TRESCISAO (BDCODEMP, BDCODCOL, BDDATARESCISAO, BDREFRESCISAO, BDCODPRES, BDDATANOTIF, "
         "BDDATAPAGRESCISAO, BDREFPAGRESCISAO, BDSALDOFGTS, BDPERFGTSRESC) values (1, 10, '2026-01-23', 202601, 1, "
         "'2026-01-23', '2026-01-30', 202601, 5000, 40)");
    Exec("insert into QRH_EMP_TRESCISAO_PREP (BDCODEMP, BDCODCOL, BDTIPOAVISOPREVIO, BDDIASAVISOIND, "
         "BDDIASAVISOTRAB, BDINICIATIVA, BDJUSTACAUSA, BDGRRF) values (1, 10, 0, 0, 0, 1, 'FALSE', 1)");
    DoisTomadores();
    Calcula("BDCODCOL = 10", 1);
    ASSERT_EQ(lista.CountErros(), 0) << TextosDaLista(lista);
    ASSERT_EQ(LinhasDe("select count(*) from QRHF_EMP_TFOLHATOMINT where BDCODCOL = 10 and BDCODCONTTI = 1"),
              std::vector<std::string>{"2"});
    const auto fgts = [](const std::string &prFormula) {
        return LinhasDe("select K.BDORDEM, L.BDVALOR from TOL_QRHF_EMP_TFGTS_TOMINT K join QSUC_EMPRESAS_TLAN L on "
                        "(L.BDCHAVE = K.BDCHAVE) where K.BDCODCOL = 10 and K.BDCODCONTTI = 1 and K.BDFORMULA = '" +
                        prFormula + "' order by K.BDORDEM");
    };
    const auto valor = [](const std::string &prLinha) {
        return *Currency::Parse(prLinha.substr(prLinha.find('|') + 1));
    };
    // Each share deposits its own FGTS to the guide.
    const auto depositos = fgts("FGTSFNGRRF");
    ASSERT_EQ(depositos.size(), 2u);
    EXPECT_EQ(depositos[0].substr(0, 2), "1|");
    EXPECT_EQ(depositos[1].substr(0, 2), "2|");
    Currency total = valor(depositos[0]) + valor(depositos[1]);
    for (const std::string &l : fgts("FGTSFERGRRF"))
        total += valor(l);
    EXPECT_GT(total, Currency());
    // The fine is due once: with the first share, 40 % of the balance and of the whole convocation's
    // deposits, cut to the cent (not a fine per share, which could differ by cents).
    const auto multa = fgts("MULTA40");
    ASSERT_EQ(multa.size(), 1u);
    EXPECT_EQ(multa[0].substr(0, 2), "1|");
    EXPECT_EQ(valor(multa[0]).Raw(), (500000 + total.Raw() / 100) * 40 / 100 * 100) << multa[0];
    EXPECT_EQ(LinhasDe("select count(*) from QSUC_EMPRESAS_TLAN L where L.BDDEBITO <> L.BDCREDITO"),
              std::vector<std::string>{"0"});

    // Posting the month again gives the same fine and deposits.
    const auto todos = [] {
        return LinhasDe("select K.BDORDEM, K.BDFORMULA, L.BDVALOR, L.BDCOMPLEMENTO, L.BDCCDEBITO, L.BDCCCREDITO from "
                        "TOL_QRHF_EMP_TFGTS_TOMINT K join QSUC_EMPRESAS_TLAN L on (L.BDCHAVE = K.BDCHAVE) where "
                        "K.BDCODCOL = 10 order by 1, 2, 3");
    };
    const auto antes = todos();
    TInconsistencias_JOV recontabilizacao;
    EXPECT_EQ(TipoDeFolhaIntermitente().Recontabiliza(1, 202601, 202601, recontabilizacao), 2)
        << TextosDaLista(recontabilizacao);
    EXPECT_EQ(recontabilizacao.CountErros(), 0) << TextosDaLista(recontabilizacao);
    EXPECT_EQ(todos(), antes);
    EXPECT_EQ(fgts("MULTA40"), multa);
}

TEST_F(FolhaIntermitenteTomadorTest, ThePayslipOfASplitConvocationIsTheSumOfItsShares) {
    DoisTomadores();
    Calcula("BDCODCOL in (10, 17)");
    std::vector<std::string> lidos;
    const SelecaoFolha rateados{202601, 1, true, {}, true};
    TipoDeFolhaIntermitente().LeHolerites(rateados, [&](const Holerite &h) {
        ASSERT_TRUE(h.convocacao);
        // The first convocation at both works, the others at the second only.
        ASSERT_EQ(h.tomadores.size(), h.convocacao->codigo == 1 ? 2u : 1u);
        Currency soma;
        for (const auto &t : h.tomadores)
            soma += t.liquido;
        EXPECT_EQ(soma, h.liquido);
        EXPECT_EQ(h.tomadores.back().tomador, "Construtora Horizonte S.A. - Obra Galpão Norte");
        // The company keeps references in hours (hh.mm): each share's hours of item 4 are hours and
        // minutes, and they add up, as hours, to the hours of the convocation.
        const auto horas = [](const std::vector<ItemHolerite> &prItens) {
            const auto i = std::find_if(prItens.begin(), prItens.end(), [](const auto &x) { return x.verba == 4; });
            return i == prItens.end() ? Currency() : i->referencia;
        };
        for (const auto &t : h.tomadores)
            EXPECT_LT(horas(t.itens).Raw() / 100 % 100, 60) << horas(t.itens).ToString(2);
        EXPECT_EQ(horas(h.itens).ToString(2), h.convocacao->codigo == 3 ? "48.00" : "40.00")
            << horas(h.tomadores.front().itens).ToString(2) << " + " << horas(h.tomadores.back().itens).ToString(2);
        EXPECT_EQ(h.convocacao->horas, horas(h.itens));
        lidos.push_back(std::to_string(h.codcol) + "|" + std::to_string(h.convocacao->codigo) + "|" +
                        h.liquido.ToString(2));
    });
    // Only worker 10 is split; his net pay per convocation is that of the whole convocation.
    EXPECT_EQ(lidos, (std::vector<std::string>{"10|1|772.38", "10|2|772.39", "10|3|913.88"}));
    EXPECT_EQ(TipoDeFolhaIntermitente().ContaHolerites(rateados), 3);
    EXPECT_EQ(TipoDeFolhaIntermitente().ContaHolerites(SelecaoFolha{202601, 1, true, {}}), 6);
    EXPECT_EQ(TipoDeFolhaIntermitente().GravadosPorInteiro(1, 202601, 0, 999), (std::set<int>{10, 17}));
}

TEST_F(FolhaIntermitenteTomadorTest, AConvocationsHoursAddUpAsHoursWhenTheCompanyKeepsHoursWithoutHourItems) {
    DoisTomadores();
    Calcula("BDCODCOL = 10");
    ASSERT_EQ(lista.CountErros(), 0) << TextosDaLista(lista);
    // The company keeps references in hours (a flag written in lower case, with spaces), but no pay item
    // is of the hours kind any more; the worked hours of convocation 1 are 20h30 and 19h30.
    Exec("update QRHF_BASE_TEMPCALC set BDREFHOREMP = ' true ' where BDCODEMP = 1");
    Exec("update QRH_BASE_TVERBAS_REF set BDTIPOREFVER = 0 where BDTIPOREFVER = 1");
    Exec("update QRHF_EMP_TVERBATOMINT V set V.BDREFVFT = case V.BDORDEM when 1 then 20.30 else 19.30 end where "
         "V.BDCODCOL = 10 and V.BDCODCONTTI = 1 and V.BDREFTOMADOR = 202601 and V.BDCODVER = 4");
    EXPECT_TRUE(EmpresaComReferenciaEmHoras(1, 202601));
    EXPECT_TRUE(VerbasComReferenciaEmHoras(1, 202601).empty());
    std::string horas;
    TipoDeFolhaIntermitente().LeHolerites(SelecaoFolha{202601, 1, false, {10}, true}, [&](const Holerite &h) {
        ASSERT_TRUE(h.convocacao);
        if (h.convocacao->codigo == 1)
            horas = h.convocacao->horas.ToString(2);
    });
    EXPECT_EQ(horas, "40.00");
    // Flags that do not say so keep plain numbers.
    for (const char *flag : {"FALSE", "", "T"}) {
        Exec(std::string("update QRHF_BASE_TEMPCALC set BDREFHOREMP = '") + flag + "' where BDCODEMP = 1");
        EXPECT_FALSE(EmpresaComReferenciaEmHoras(1, 202601)) << flag;
    }
}

TEST_F(FolhaIntermitenteTomadorTest, DeletingRemovesTheSharesWithTheirItemsAndEntries) {
    DoisTomadores();
    Calcula("BDCODCOL = 10");
    ASSERT_EQ(LinhasDe("select count(*) from QRHF_EMP_TFOLHATOMINT where BDCODCOL = 10"),
              std::vector<std::string>{"4"});
    const auto lancamentos = [] {
        return LinhasDe("select count(*) from QSUC_EMPRESAS_TLAN L where exists (select 1 from "
                        "TOL_QRHF_EMP_TCALC_TOMINT K where K.BDCHAVE = L.BDCHAVE and K.BDCODCOL = 10)");
    };
    ASSERT_NE(lancamentos(), std::vector<std::string>{"0"});
    // One convocation first: only its shares go.
    EXPECT_EQ(VerificaExclusaoConvocacao(1, {10}, 202601, 3), "");
    EXPECT_EQ(ExcluiConvocacao(1, {10}, 202601, 3), 1);
    EXPECT_EQ(LinhasDe("select BDCODCONTTI, count(*) from QRHF_EMP_TFOLHATOMINT where BDCODCOL = 10 group by "
                       "BDCODCONTTI"),
              (std::vector<std::string>{"1|2", "2|1"}));
    EXPECT_EQ(LinhasDe("select count(*) from QRHF_EMP_TVERBATOMINT where BDCODCOL = 10 and BDCODCONTTI = 3"),
              std::vector<std::string>{"0"});
    // Then the month: no share, item, detail, alimony row, link or entry is left.
    EXPECT_EQ(TipoDeFolhaIntermitente().VerificaExclusao(1, {10}, 202601), "");
    TipoDeFolhaIntermitente().Exclui(1, {10}, 202601);
    for (const char *tabela :
         {"QRHF_EMP_TFOLHATOMINT", "QRHF_EMP_TVERBATOMINT", "QRHF_EMP_TVERBATOMINT_DET", "QRHF_EMP_TTOMINTPENSAO_DEP",
          "TOL_QRHF_EMP_TCALC_TOMINT", "TOL_QRHF_EMP_TVERBA_TOMINT", "TOL_QRHF_EMP_TFGTS_TOMINT"})
        EXPECT_EQ(Contagem(tabela, "BDREFTOMADOR"), std::vector<std::string>{"0"}) << tabela;
    EXPECT_EQ(lancamentos(), std::vector<std::string>{"0"});
    EXPECT_EQ(TipoDeFolhaIntermitente().Gravados(1, 202601, 0, 999), std::set<int>{});
}

TEST_F(FolhaIntermitenteTomadorTest, TheManagerFindsAndDeletesStoredSharesByFilter) {
    DoisTomadores();
    Calcula("BDCODCOL = 10");
    std::unique_ptr<TQRHF_EMP_TFOLHATOMINTMGR> m(TQRHF_EMP_TFOLHATOMINTMGR::CreateMgr(nullptr));
    EXPECT_TRUE(m->SearchCalculo(1, 10, 202601, 2, 2));
    EXPECT_FALSE(m->SearchCalculo(1, 10, 202601, 2, 3));
    m->Select_Calc("BDCODEMP = 1", "BDCODCOL = 10", 202601, 1);
    EXPECT_EQ(m->RecordCount(), 1); // only the first convocation has days at the first work
    // Refused: an employee condition that is not a list of codes changes no statement.
    EXPECT_THROW(m->Select_Calc("BDCODEMP = 1", "BDCODCOL = 10 or 1 = 1", 202601, 0), std::exception);
    // A worker still in service in the month (his dismissal comes in March): the first group of the
    // deletion takes his shares of order 2.
    Exec("insert into QRH_EMP_TRESCISAO (BDCODEMP, BDCODCOL, BDDATARESCISAO, BDREFRESCISAO) values (1, 10, "
         "'2026-03-10', 202603)");
    TParCalculo filtro;
    EXPECT_EQ(m->ProcessoExclusao("BDCODEMP = 1", "BDCODCOL = 10", 0, 202601, 2, filtro), 3);
    EXPECT_EQ(LinhasDe("select distinct BDORDEM from QRHF_EMP_TFOLHATOMINT where BDCODCOL = 10"),
              std::vector<std::string>{"1"});
}

TEST_F(FolhaIntermitenteTomadorTest, EveryPerTakerIntermittentTableClassReadsItsTable) {
    // Each declared column is selected from the table: a column missing from the schema fails the select.
    for (const char *classe :
         {"TQRHF_EMP_TFOLHATOMINTMGR", "TQRHF_EMP_TVERBATOMINTMGR", "TQRHF_EMP_TVERBATOMINT_DETMGR",
          "TQRHF_EMP_TTOMINTPENSAO_DEPMGR", "TQRHF_EMP_TVERBAFCTOMINTMGR", "TQRHF_EMP_TFCTINTPENSAO_DEPMGR",
          "TQRHF_EMP_TVERBAFCTINT_DETMGR"}) {
        const tabela::TClasseTabela *c = tabela::ClasseTabela(classe);
        ASSERT_NE(c, nullptr) << classe;
        std::string colunas;
        for (size_t i = 0; i < c->NColunas; ++i)
            colunas += std::string(i ? ", " : "") + c->Colunas[i].Campo;
        EXPECT_NO_THROW(db.Con().Query("select first 0 " + colunas + " from " + c->Tabela)) << classe;
    }
    // The headers as their managers' bases declare them.
    std::string colunas;
    for (const auto &col : TQRHF_EMP_TFOLTOMCOMPINT::Colunas)
        colunas += std::string(colunas.empty() ? "" : ", ") + col.Campo;
    EXPECT_NO_THROW(db.Con().Query("select first 0 " + colunas + " from QRHF_EMP_TFOLTOMCOMPINT"));
    EXPECT_EQ(TQRHF_EMP_TFOLHATOMINT::Colunas.size(), 95u);
}

} // namespace
} // namespace folha::test
