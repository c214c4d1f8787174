// The complementary payroll of employees whose month is split among service takers: on the demo company,
// the raise of January 2026 paid on 30/03/2026 first as a plain complementary payroll, then again with the
// employees' taker rows, stored per taker; the shares add up to the plain payroll to the cent, and each
// share's postings balance.
#include "JaneiroDemoTeste.h"
#include "engine/uCalculo.h"
#include "payroll/complementary/uCalculo_FolhaComplementar.h"
#include "payroll/complementary/uFolhaComplementarDBMGR.h"
#include "payroll/complementary/uFolhasComplementaresGravadas.h"
#include "payroll/complementary/uRateioFolhaTomadorComplementar.h"
#include "platform/Rounding.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/ombrel/uDadosVerba.h"
#include "platform/ombrel/uVerbasCalc.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace folha::test {
namespace {

class FolhaComplementarTomadorTest : public DemoDatabaseTest {
protected:
    //! The complementary payroll of 01/2026 paid on 30/03/2026 for the employees of the condition, stored.
    void CalculaComplementar(const std::string &prCondColaborador, int prDia = 30, int prMes = 3) {
        std::unique_ptr<TCalculo_FolhaComplementar> c(TCalculo::Create<TCalculo_FolhaComplementar>(&owner));
        c->SetInconsistencia(&lista);
        c->pGravaCalculo(true);
        c->SetRefFolhaNormal(202601);
        c->SetDataPagFolhaComp(TDateTime::EncodeDate(2026, prMes, prDia));
        c->SetRefFolhaComplementar(20260000 + prMes * 100 + prDia);
        c->Select_Calc(&owner, 202601, "BDCODEMP = 1", prCondColaborador, nullptr, TParCalculo{}, TDateTime(),
                       TDateTime());
        ExecutaCalculoGeral(*c, 50);
        c->FreeCalc();
    }
    //! Per employee: net pay, bases and taxes of the header(s), then each item's value, summed over the
    //! shares when prPorTomador.
    std::map<int, std::string> Figuras(bool prPorTomador, const std::string &prColaboradores,
                                       int prPagamento = 20260330) {
        const std::string cab = prPorTomador ? "QRHF_EMP_TFOLTOMCOMP" : "QRHF_EMP_TFOLHACOMP",
                          itens = prPorTomador ? "QRHF_EMP_TVERBAFCTOMADOR" : "QRHF_EMP_TVERBAFC",
                          mes = prPorTomador ? "BDREFTOMADOR" : "BDREFFN";
        const std::string onde = " where BDCODEMP = 1 and " + mes +
                                 " = 202601 and BDREFFC = " + std::to_string(prPagamento) + " and BDCODCOL in (" +
                                 prColaboradores + ")";
        std::map<int, std::string> r;
        for (const std::string &l :
             LinhasDe("select BDCODCOL, sum(BDLIQUIDO), sum(BDBINSSFC), sum(BDINSSFC), sum(BDBIRRFFC), sum(BDIRRFFC), "
                      "sum(BDBFGTSFC), sum(BDFGTSFC), sum(BDBINSS13FC), sum(BDINSS13FC), sum(BDBFGTS13FC), "
                      "sum(BDFGTS13FC), sum(BDBRAISFC), sum(BDBASEPISFC) from " +
                      cab + onde + " group by BDCODCOL order by BDCODCOL"))
            r[std::stoi(l.substr(0, l.find('|')))] = l.substr(l.find('|') + 1);
        for (const std::string &l : LinhasDe("select BDCODCOL, BDCODVER, sum(BDVALVFC) from " + itens + onde +
                                             " group by BDCODCOL, BDCODVER having sum(BDVALVFC) <> 0 order by "
                                             "BDCODCOL, BDCODVER"))
            r[std::stoi(l.substr(0, l.find('|')))] += " " + l.substr(l.find('|') + 1);
        return r;
    }
    //! Debits and credits of the entries linked to the share.
    std::pair<Currency, Currency> Lancamentos(int prCol, int prOrdem) {
        const std::string k =
            " where BDCODEMP = 1 and BDCODCOL = " + std::to_string(prCol) +
            " and BDREFTOMADOR = 202601 and BDREFFC = 20260330 and BDORDEM = " + std::to_string(prOrdem);
        const auto q = ConexaoAtual()->Query(
            "select coalesce(sum(L.BDDEBITO), 0), coalesce(sum(L.BDCREDITO), 0) from QSUC_EMPRESAS_TLAN L where "
            "L.BDCHAVE in (select BDCHAVE from TOL_QRHF_EMP_TCALC_FT_FC" +
            k + " union select BDCHAVE from TOL_QRHF_EMP_TVERBA_FT_FC" + k +
            " union select BDCHAVE from TOL_QRHF_EMP_TFGTS_FT_FC" + k + ")");
        return {q.rows.at(0).at(0).AsCurrency(), q.rows.at(0).at(1).AsCurrency()};
    }

    TComponent owner;
    TInconsistencias_JOV lista;
};

TEST_F(FolhaComplementarTomadorTest, ASplitEmployeesComplementaryPayrollIsStoredPerTakerAndAddsUpToTheWhole) {
    struct Caso {
        int colaborador;
        std::vector<const char *> entradas; //!< entry dates of the taker rows of 01/2026
    };
    const std::vector<Caso> casos = {
        {1, {"2026-01-01", "2026-01-11", "2026-01-21"}}, // three takers, cents left over
        {2, {"2026-01-01", "2026-01-16"}},               // two takers
        {30, {"2026-01-01", "2026-01-17"}},              // alimony to two children
        {3, {"2026-01-01", "2026-01-15"}},               // no normal payroll: the taxes by the items' sums
    };
    const std::string todos = "1, 2, 3, 30";
    IncluiImpostosNaEmpresaDemo();
    // Employee 30 pays a share of his salary to each of his two children: the raise pays them more.
    Exec("update QRH_EMP_TDEP_PENSAO set BDFORMVALDEPP = 'salmes * rf(26) / 100', BDDEDVALDEPP = 'TRUE' where "
         "BDCODEMP = 1 and BDCODCOL = 30");
    CalculaJaneiroDemo(owner, lista, "BDCODCOL in (" + todos + ")");
    ASSERT_EQ(lista.CountErros(), 0) << TextosDaLista(lista);
    Exec("delete from QRHF_EMP_TFOLHANORMAL where BDCODEMP = 1 and BDCODCOL = 3 and BDREFFN = 202601");
    // A raise of 5 % from January, paid by the complementary payroll.
    Exec("update QRH_EMP_THIST_AUM set BDSALBASEHAUM = round(BDSALBASEHAUM * 1.05, 2) where BDCODEMP = 1 and "
         "BDCODCOL in (" +
         todos + ") and BDDATAEFEITOHAUM <= '2026-01-31'");
    Exec("update QRH_EMP_TCOLCON set BDSALCOL = round(BDSALCOL * 1.05, 2) where BDCODEMP = 1 and BDCODCOL in (" +
         todos + ")");

    // Without taker rows: the plain complementary payroll, the whole to be shared.
    CalculaComplementar("BDCODCOL in (" + todos + ")");
    ASSERT_EQ(lista.CountErros(), 0) << TextosDaLista(lista);
    const std::map<int, std::string> inteiros = Figuras(false, todos);
    ASSERT_EQ(inteiros.size(), casos.size());
    const auto pensoes = LinhasDe("select BDCODVER, BDCODBENEF, sum(BDVALPEND) from QRHF_EMP_TFCPENSAO_DEP where "
                                  "BDCODEMP = 1 and BDCODCOL = 30 and BDREFFN = 202601 and BDREFFC = 20260330 group by "
                                  "BDCODVER, BDCODBENEF having sum(BDVALPEND) <> 0 order by BDCODVER, BDCODBENEF");
    ASSERT_EQ(pensoes.size(), 2u) << "both children are paid a difference";

    for (const Caso &c : casos)
        for (size_t o = 0; o < c.entradas.size(); ++o)
            Exec("insert into QRHF_EMP_TPREPFN (BDCODEMP, BDCODCOL, BDREFENTRADA, BDORDEM, BDDATAENTRADA) values (1, " +
                 std::to_string(c.colaborador) + ", 202601, " + std::to_string(o + 1) + ", '" + c.entradas[o] + "')");
    CalculaComplementar("BDCODCOL in (" + todos + ")");
    ASSERT_EQ(lista.CountErros(), 0) << TextosDaLista(lista);

    // The plain payroll of the date gave way to the shares, which add up to it figure by figure and item by
    // item, to the cent.
    EXPECT_TRUE(Figuras(false, todos).empty());
    EXPECT_EQ(Figuras(true, todos), inteiros);
    EXPECT_EQ(LinhasDe("select BDCODVER, BDCODBENEF, sum(BDVALPEND) from QRHF_EMP_TFCTPENSAO_DEP where BDCODEMP = 1 "
                       "and BDCODCOL = 30 and BDREFTOMADOR = 202601 and BDREFFC = 20260330 group by BDCODVER, "
                       "BDCODBENEF having sum(BDVALPEND) <> 0 order by BDCODVER, BDCODBENEF"),
              pensoes);
    for (const Caso &c : casos) {
        const std::string col = std::to_string(c.colaborador);
        SCOPED_TRACE("employee " + col);
        const auto ordens =
            LinhasDe("select BDORDEM from QRHF_EMP_TFOLTOMCOMP where BDCODEMP = 1 and BDCODCOL = " + col +
                     " and BDREFTOMADOR = 202601 and BDREFFC = 20260330 order by BDORDEM");
        ASSERT_EQ(ordens.size(), c.entradas.size());
        // Each share posted on its own, balanced, with the batch's totals in its header; its key row stands in
        // the month's taker payroll.
        for (size_t o = 1; o <= c.entradas.size(); ++o) {
            const auto [debito, credito] = Lancamentos(c.colaborador, int(o));
            EXPECT_GT(debito, Currency()) << "share " << o;
            EXPECT_EQ(debito, credito) << "share " << o;
            const auto cabecalho = ConexaoAtual()->Query(
                "select BDDEBITOFC, BDCREDITOFC from QRHF_EMP_TFOLTOMCOMP where BDCODEMP = 1 and BDCODCOL = " + col +
                " and BDREFFC = 20260330 and BDORDEM = " + std::to_string(o));
            ASSERT_EQ(cabecalho.rows.size(), 1u);
            EXPECT_EQ(cabecalho.rows[0][0].AsCurrency(), debito) << "share " << o;
            EXPECT_EQ(cabecalho.rows[0][1].AsCurrency(), credito) << "share " << o;
        }
        EXPECT_EQ(LinhasDe("select count(*) from QRHF_EMP_TFOLHATOMADOR where BDCODEMP = 1 and BDCODCOL = " + col +
                           " and BDREFTOMADOR = 202601"),
                  std::vector<std::string>{std::to_string(c.entradas.size())});
        // Every item detail line belongs to one share of the employee.
        EXPECT_EQ(LinhasDe("select count(*) from QRHF_EMP_TVERBAFCT_DET D where BDCODCOL = " + col +
                           " and not exists (select 1 from QRHF_EMP_TFOLTOMCOMP F where F.BDCODEMP = D.BDCODEMP and "
                           "F.BDCODCOL = D.BDCODCOL and F.BDREFTOMADOR = D.BDREFTOMADOR and F.BDREFFC = D.BDREFFC and "
                           "F.BDORDEM = D.BDORDEM)"),
                  std::vector<std::string>{"0"});
    }

    // Calculated again, the shares replace themselves and their entries.
    const auto antes = LinhasDe("select BDCODCOL, BDORDEM, BDLIQUIDO, BDDEBITOFC from QRHF_EMP_TFOLTOMCOMP order by "
                                "BDCODCOL, BDORDEM");
    const auto lancamentos = LinhasDe("select count(*) from TOL_QRHF_EMP_TCALC_FT_FC");
    CalculaComplementar("BDCODCOL in (" + todos + ")");
    EXPECT_EQ(lista.CountErros(), 0) << TextosDaLista(lista);
    EXPECT_EQ(LinhasDe("select BDCODCOL, BDORDEM, BDLIQUIDO, BDDEBITOFC from QRHF_EMP_TFOLTOMCOMP order by BDCODCOL, "
                       "BDORDEM"),
              antes);
    EXPECT_EQ(LinhasDe("select count(*) from TOL_QRHF_EMP_TCALC_FT_FC"), lancamentos);
    EXPECT_EQ(Figuras(true, todos), inteiros);
}

TEST_F(FolhaComplementarTomadorTest, ASecondComplementOfAMonthPaidPerTakerAddsUpToTheCent) {
    // Employees 1 and 2 worked January for three and two takers: the month was paid per taker, then
    // complemented per taker on 30/03/2026, and a second raise is complemented on 20/04/2026. Each share's
    // taxes are its part of the employee's, the cents left going to shares that hold the tax item.
    const std::string todos = "1, 2";
    IncluiImpostosNaEmpresaDemo();
    const std::vector<std::pair<int, const char *>> linhas = {
        {1, "2026-01-01"}, {1, "2026-01-11"}, {1, "2026-01-21"}, {2, "2026-01-01"}, {2, "2026-01-16"}};
    const auto insereTomadores = [&] {
        int ordem = 0, anterior = 0;
        for (const auto &[col, entrada] : linhas) {
            ordem = col == anterior ? ordem + 1 : 1;
            anterior = col;
            Exec("insert into QRHF_EMP_TPREPFN (BDCODEMP, BDCODCOL, BDREFENTRADA, BDORDEM, BDDATAENTRADA) values "
                 "(1, " +
                 std::to_string(col) + ", 202601, " + std::to_string(ordem) + ", '" + entrada + "')");
        }
    };
    insereTomadores();
    CalculaJaneiroDemo(owner, lista, "BDCODCOL in (" + todos + ")");
    ASSERT_EQ(lista.CountErros(), 0) << TextosDaLista(lista);
    ASSERT_EQ(LinhasDe("select count(*) from QRHF_EMP_TFOLHATOMADOR where BDREFTOMADOR = 202601 and BDCODCOL in (" +
                       todos + ")"),
              std::vector<std::string>{"5"});
    const auto aumento = [&](const char *prFator) {
        Exec(std::string("update QRH_EMP_THIST_AUM set BDSALBASEHAUM = round(BDSALBASEHAUM * ") + prFator +
             ", 2) where BDCODEMP = 1 and BDCODCOL in (" + todos + ") and BDDATAEFEITOHAUM <= '2026-01-31'");
        Exec(std::string("update QRH_EMP_TCOLCON set BDSALCOL = round(BDSALCOL * ") + prFator +
             ", 2) where BDCODEMP = 1 and BDCODCOL in (" + todos + ")");
    };
    aumento("1.05");
    CalculaComplementar("BDCODCOL in (" + todos + ")");
    ASSERT_EQ(lista.CountErros(), 0) << TextosDaLista(lista);
    ASSERT_EQ(LinhasDe("select count(*) from QRHF_EMP_TFOLTOMCOMP where BDREFFC = 20260330"),
              std::vector<std::string>{"5"});
    aumento("1.0137");

    // The whole, with the taker rows out of sight: the employees' plain complement of 20/04/2026.
    Exec("delete from QRHF_EMP_TPREPFN where BDCODEMP = 1 and BDCODCOL in (" + todos + ")");
    CalculaComplementar("BDCODCOL in (" + todos + ")", 20, 4);
    ASSERT_EQ(lista.CountErros(), 0) << TextosDaLista(lista);
    const std::map<int, std::string> inteiros = Figuras(false, todos, 20260420);
    ASSERT_EQ(inteiros.size(), 2u)
        << TextosDaLista(lista) << LinhasDe("select count(*) from QRHF_EMP_TFOLTOMCOMP where BDREFFC = 20260420").at(0);

    // Split again: the shares replace it and add up to it figure by figure and item by item.
    insereTomadores();
    CalculaComplementar("BDCODCOL in (" + todos + ")", 20, 4);
    ASSERT_EQ(lista.CountErros(), 0) << TextosDaLista(lista);
    EXPECT_TRUE(Figuras(false, todos, 20260420).empty());
    EXPECT_EQ(Figuras(true, todos, 20260420), inteiros);
    EXPECT_EQ(LinhasDe("select count(*) from QRHF_EMP_TFOLTOMCOMP where BDREFFC = 20260420"),
              std::vector<std::string>{"5"});
}

TEST_F(FolhaComplementarTomadorTest, RepostingTheSplitComplementaryPayrollGivesTheSameLedger) {
    const std::string todos = "1, 2, 30";
    IncluiImpostosNaEmpresaDemo();
    Exec("update QRH_EMP_TDEP_PENSAO set BDFORMVALDEPP = 'salmes * rf(26) / 100', BDDEDVALDEPP = 'TRUE' where "
         "BDCODEMP = 1 and BDCODCOL = 30");
    CalculaJaneiroDemo(owner, lista, "BDCODCOL in (" + todos + ")");
    ASSERT_EQ(lista.CountErros(), 0) << TextosDaLista(lista);
    Exec("update QRH_EMP_THIST_AUM set BDSALBASEHAUM = round(BDSALBASEHAUM * 1.05, 2) where BDCODEMP = 1 and "
         "BDCODCOL in (" +
         todos + ") and BDDATAEFEITOHAUM <= '2026-01-31'");
    Exec("update QRH_EMP_TCOLCON set BDSALCOL = round(BDSALCOL * 1.05, 2) where BDCODEMP = 1 and BDCODCOL in (" +
         todos + ")");
    // Employees 1 and 2 at two and three takers; employee 30 is not split (a plain payroll beside them).
    const std::vector<std::pair<int, const char *>> linhas = {
        {1, "2026-01-01"}, {1, "2026-01-11"}, {1, "2026-01-21"}, {2, "2026-01-01"}, {2, "2026-01-16"}};
    int ordem = 0, anterior = 0;
    for (const auto &[col, entrada] : linhas) {
        ordem = col == anterior ? ordem + 1 : 1;
        anterior = col;
        Exec("insert into QRHF_EMP_TPREPFN (BDCODEMP, BDCODCOL, BDREFENTRADA, BDORDEM, BDDATAENTRADA) values (1, " +
             std::to_string(col) + ", 202601, " + std::to_string(ordem) + ", '" + entrada + "')");
    }
    CalculaComplementar("BDCODCOL in (" + todos + ")");
    ASSERT_EQ(lista.CountErros(), 0) << TextosDaLista(lista);
    ASSERT_EQ(LinhasDe("select count(*) from QRHF_EMP_TFOLTOMCOMP where BDREFFC = 20260330"),
              std::vector<std::string>{"5"});

    // Every entry of the payments of 03/2026 with what its link says it belongs to (the keys change). Items
    // are stored with a value only, so the entries of 0.00 that the calculation posts for the others'
    // accounts have nothing to come back from: the ledger is compared on the entries with an amount.
    const auto razao = [] {
        std::vector<std::string> r;
        const std::string lancamento = " L.BDDATA, L.BDCHAVECONFIG, L.BDCONTADEBITO, L.BDCONTACREDITO, L.BDCCDEBITO, "
                                       "L.BDCCCREDITO, L.BDDEBITO, L.BDCREDITO, L.BDVALOR, L.BDCOMPLEMENTO, "
                                       "L.BDAGRUPAMENTO from ";
        for (const std::string &q :
             {"select 'calc', K.BDCODCOL, K.BDORDEM, K.BDREFTOMADOR, K.BDREFFC, K.BDCODEMPSUC, 0," + lancamento +
                  "TOL_QRHF_EMP_TCALC_FT_FC K",
              "select 'verba', K.BDCODCOL, K.BDORDEM, K.BDREFTOMADOR, K.BDREFFC, K.BDCODEMPSUC, K.BDCODVER," +
                  lancamento + "TOL_QRHF_EMP_TVERBA_FT_FC K",
              "select 'fgts', K.BDCODCOL, K.BDORDEM, K.BDREFTOMADOR, K.BDREFFC, K.BDCODEMPSUC, K.BDFORMULA," +
                  lancamento + "TOL_QRHF_EMP_TFGTS_FT_FC K",
              "select 'fn_fc', K.BDCODCOL, 0, K.BDREFFN, K.BDREFFC, 0, 0," + lancamento + "TOL_QRHF_EMP_TCALC_FN_FC K",
              "select 'vfn_fc', K.BDCODCOL, 0, K.BDREFFN, K.BDREFFC, 0, K.BDCODVER," + lancamento +
                  "TOL_QRHF_EMP_TVERBA_FN_FC K",
              "select 'ffc', K.BDCODCOL, 0, K.BDREFFN, K.BDREFFC, 0, K.BDFORMULA," + lancamento +
                  "TOL_QRHF_EMP_TFGTS_FC K"})
            for (const std::string &l :
                 LinhasDe(q + " join QSUC_EMPRESAS_TLAN L on (L.BDCHAVE = K.BDCHAVE) where L.BDVALOR <> 0"))
                r.push_back(l);
        std::sort(r.begin(), r.end());
        return r;
    };
    const auto antes = razao();
    const auto entradas = LinhasDe("select count(*) from QSUC_EMPRESAS_TLAN where BDVALOR <> 0");
    ASSERT_GT(antes.size(), 10u);
    ASSERT_TRUE(std::any_of(antes.begin(), antes.end(), [](const std::string &l) { return l.rfind("fgts", 0) == 0; }));

    // The payments of 03/2026 posted again: the plain payroll and the five shares, each as it was posted.
    TInconsistencias_JOV recontabilizacao;
    EXPECT_EQ(TipoDeFolhaComplementar().Recontabiliza(1, 202603, 202603, recontabilizacao), 6)
        << TextosDaLista(recontabilizacao);
    EXPECT_EQ(recontabilizacao.CountErros(), 0) << TextosDaLista(recontabilizacao);
    EXPECT_EQ(razao(), antes);
    EXPECT_EQ(LinhasDe("select count(*) from QSUC_EMPRESAS_TLAN where BDVALOR <> 0"), entradas)
        << "the old entries left";
}

//! The complementary payroll with its split in sight.
class CalculoComplementarComRateio : public TCalculo_FolhaComplementar {
public:
    using TCalculo_FolhaComplementar::TCalculo_FolhaComplementar;
    TRateioFolhaTomadorComplementar *Rateio() { return dynamic_cast<TRateioFolhaTomadorComplementar *>(FRateio.get()); }
};

TEST_F(FolhaComplementarTomadorTest, EachShareTakesTheNoticeInssItsOwnTakerPayrollPaid) {
    // Employee 2's January is stored per taker (two rows) before the raise; each taker payroll paid its own
    // notice-projection INSS.
    IncluiImpostosNaEmpresaDemo();
    Exec("insert into QRHF_EMP_TPREPFN (BDCODEMP, BDCODCOL, BDREFENTRADA, BDORDEM, BDDATAENTRADA) values (1, 2, "
         "202601, 1, '2026-01-01')");
    Exec("insert into QRHF_EMP_TPREPFN (BDCODEMP, BDCODCOL, BDREFENTRADA, BDORDEM, BDDATAENTRADA) values (1, 2, "
         "202601, 2, '2026-01-16')");
    CalculaJaneiroDemo(owner, lista, "BDCODCOL = 2");
    ASSERT_EQ(lista.CountErros(), 0) << TextosDaLista(lista);
    ASSERT_EQ(LinhasDe("select count(*) from QRHF_EMP_TFOLHATOMADOR where BDCODCOL = 2 and BDREFTOMADOR = 202601"),
              std::vector<std::string>{"2"});
    Exec("update QRHF_EMP_TFOLHATOMADOR set BDINSSAPFT = 101.37 * BDORDEM, BDINSS13APFT = 7.05 * BDORDEM where "
         "BDCODEMP = 1 and BDCODCOL = 2 and BDREFTOMADOR = 202601");
    Exec("update QRH_EMP_THIST_AUM set BDSALBASEHAUM = round(BDSALBASEHAUM * 1.05, 2) where BDCODEMP = 1 and "
         "BDCODCOL = 2 and BDDATAEFEITOHAUM <= '2026-01-31'");
    Exec("update QRH_EMP_TCOLCON set BDSALCOL = round(BDSALCOL * 1.05, 2) where BDCODEMP = 1 and BDCODCOL = 2");

    std::unique_ptr<CalculoComplementarComRateio> c(TCalculo::Create<CalculoComplementarComRateio>(&owner));
    c->SetInconsistencia(&lista);
    c->pGravaCalculo(true);
    c->SetRefFolhaNormal(202601);
    c->SetDataPagFolhaComp(TDateTime::EncodeDate(2026, 3, 30));
    c->SetRefFolhaComplementar(20260330);
    c->Select_Calc(&owner, 202601, "BDCODEMP = 1", "BDCODCOL = 2", nullptr, TParCalculo{}, TDateTime(), TDateTime());
    ExecutaCalculoGeral(*c, 50);
    ASSERT_EQ(lista.CountErros(), 0) << TextosDaLista(lista);
    ASSERT_EQ(LinhasDe("select BDORDEM from QRHF_EMP_TFOLTOMCOMP where BDCODCOL = 2 and BDREFFC = 20260330 order by "
                       "BDORDEM"),
              (std::vector<std::string>{"1", "2"}));

    // Each stored share took as already paid what its own taker payroll stored, not the employee's sum.
    ASSERT_NE(c->Rateio(), nullptr);
    const auto &pagos = c->Rateio()->INSSAvisoPagoPorParcela();
    ASSERT_EQ(pagos.size(), 2u);
    for (const auto &p : pagos) {
        SCOPED_TRACE("share " + std::to_string(p.Ordem));
        const auto armazenado = ConexaoAtual()->Query(
            "select BDINSSAPFT, BDINSS13APFT from QRHF_EMP_TFOLHATOMADOR where BDCODEMP = 1 and BDCODCOL = 2 and "
            "BDREFTOMADOR = 202601 and BDORDEM = " +
            std::to_string(p.Ordem));
        ASSERT_EQ(armazenado.rows.size(), 1u);
        EXPECT_EQ(p.ValorINSSAP, armazenado.rows[0][0].AsCurrency());
        EXPECT_EQ(p.ValorINSS13AP, armazenado.rows[0][1].AsCurrency());
    }
    EXPECT_EQ(pagos[0].ValorINSSAP, Currency::Parse("101.37").value());
    EXPECT_EQ(pagos[1].ValorINSS13AP, Currency::Parse("14.10").value());
    // A share whose taker payroll is not stored has nothing paid.
    const auto nenhum = c->Rateio()->INSSAvisoPagoDaParcela(1, 2, 202601, 9);
    EXPECT_TRUE(nenhum.ValorINSSAP.IsZero() && nenhum.ValorINSS13AP.IsZero());
    c->FreeCalc();
}

TEST_F(FolhaComplementarTomadorTest, AMonthStoredOnlyPerTakerHasItsNormalPayroll) {
    // Employee 2's January stored per taker only (no whole normal payroll), then complemented per taker:
    // the complementary payroll knows the month has its normal payroll, and does not share the taxes as
    // for an employee without one.
    IncluiImpostosNaEmpresaDemo();
    Exec("insert into QRHF_EMP_TPREPFN (BDCODEMP, BDCODCOL, BDREFENTRADA, BDORDEM, BDDATAENTRADA) values (1, 2, "
         "202601, 1, '2026-01-01')");
    Exec("insert into QRHF_EMP_TPREPFN (BDCODEMP, BDCODCOL, BDREFENTRADA, BDORDEM, BDDATAENTRADA) values (1, 2, "
         "202601, 2, '2026-01-16')");
    CalculaJaneiroDemo(owner, lista, "BDCODCOL = 2");
    ASSERT_EQ(lista.CountErros(), 0) << TextosDaLista(lista);
    ASSERT_EQ(LinhasDe("select count(*) from QRHF_EMP_TFOLHANORMAL where BDCODCOL = 2 and BDREFFN = 202601"),
              std::vector<std::string>{"0"});
    ASSERT_EQ(LinhasDe("select count(*) from QRHF_EMP_TFOLHATOMADOR where BDCODCOL = 2 and BDREFTOMADOR = 202601"),
              std::vector<std::string>{"2"});
    Exec("update QRH_EMP_THIST_AUM set BDSALBASEHAUM = round(BDSALBASEHAUM * 1.05, 2) where BDCODEMP = 1 and "
         "BDCODCOL = 2 and BDDATAEFEITOHAUM <= '2026-01-31'");
    Exec("update QRH_EMP_TCOLCON set BDSALCOL = round(BDSALCOL * 1.05, 2) where BDCODEMP = 1 and BDCODCOL = 2");

    std::unique_ptr<CalculoComplementarComRateio> c(TCalculo::Create<CalculoComplementarComRateio>(&owner));
    c->SetInconsistencia(&lista);
    c->pGravaCalculo(true);
    c->SetRefFolhaNormal(202601);
    c->SetDataPagFolhaComp(TDateTime::EncodeDate(2026, 3, 30));
    c->SetRefFolhaComplementar(20260330);
    c->Select_Calc(&owner, 202601, "BDCODEMP = 1", "BDCODCOL = 2", nullptr, TParCalculo{}, TDateTime(), TDateTime());
    ExecutaCalculoGeral(*c, 50);
    ASSERT_EQ(lista.CountErros(), 0) << TextosDaLista(lista);
    ASSERT_EQ(LinhasDe("select BDORDEM from QRHF_EMP_TFOLTOMCOMP where BDCODCOL = 2 and BDREFFC = 20260330 order by "
                       "BDORDEM"),
              (std::vector<std::string>{"1", "2"}));
    // Stored per taker only, the month's complementary payroll has its FGTS record all the same.
    ASSERT_EQ(LinhasDe("select count(*) from QRHF_EMP_TFOLHACOMP where BDCODCOL = 2 and BDREFFN = 202601"),
              std::vector<std::string>{"0"});
    std::unique_ptr<TFolhaComplementarMGR> fgts(TFolhaComplementarMGR::CreateMgr(nullptr, false));
    EXPECT_TRUE(fgts->Search_FichaFGTS(1, 2, 202601));
    EXPECT_FALSE(fgts->Search_FichaFGTS(1, 2, 202602)) << "no complementary payroll of 02/2026";
    EXPECT_FALSE(fgts->Search_FichaFGTS(1, 3, 202601)) << "none of employee 3";
    ASSERT_TRUE(c->SearchKey("BDCODEMP;BDCODCOL", {Variant(1), Variant(2)}));
    EXPECT_FALSE(c->ComplementarSemFN());
    // The marker a complementary payroll leaves on a taker share is no normal payroll; without the shares
    // the month has none.
    Exec("update QRHF_EMP_TFOLHATOMADOR set BDTAGFT = 20260330 where BDCODEMP = 1 and BDCODCOL = 2 and "
         "BDREFTOMADOR = 202601");
    EXPECT_TRUE(c->ComplementarSemFN());
    Exec("update QRHF_EMP_TFOLHATOMADOR set BDTAGFT = null where BDCODEMP = 1 and BDCODCOL = 2 and BDREFTOMADOR = "
         "202601 and BDORDEM = 2");
    EXPECT_FALSE(c->ComplementarSemFN());
    c->FreeCalc();
}

TEST_F(FolhaComplementarTomadorTest, AStoredComplementaryPayrollIsSplitAgainWithoutBeingCalculatedAgain) {
    // Employee 2's complementary payroll of 01/2026 stored plainly; the clerk then records his takers of
    // January (from 01/01 and from 16/01) and has the stored payroll split among them.
    IncluiImpostosNaEmpresaDemo();
    CalculaJaneiroDemo(owner, lista, "BDCODCOL = 2");
    Exec("update QRH_EMP_THIST_AUM set BDSALBASEHAUM = round(BDSALBASEHAUM * 1.05, 2) where BDCODEMP = 1 and "
         "BDCODCOL = 2 and BDDATAEFEITOHAUM <= '2026-01-31'");
    CalculaComplementar("BDCODCOL = 2");
    ASSERT_EQ(lista.CountErros(), 0) << TextosDaLista(lista);
    const std::string itens = "select BDCODVER, sum(BDVALVFC) from %s where BDCODCOL = 2 and %s = 202601 and BDREFFC = "
                              "20260330 group by BDCODVER having sum(BDVALVFC) <> 0 order by BDCODVER";
    const auto consulta = [&](const char *tabela, const char *mes) {
        std::string q = itens;
        q.replace(q.find("%s"), 2, tabela);
        q.replace(q.find("%s"), 2, mes);
        return LinhasDe(q);
    };
    const std::vector<std::string> inteiros = consulta("QRHF_EMP_TVERBAFC", "BDREFFN");
    ASSERT_FALSE(inteiros.empty());
    // The salary raised after the payment: the split does not calculate the payroll again.
    Exec("update QRH_EMP_THIST_AUM set BDSALBASEHAUM = BDSALBASEHAUM * 2 where BDCODEMP = 1 and BDCODCOL = 2 and "
         "BDDATAEFEITOHAUM <= '2026-01-31'");
    Exec("insert into QRHF_EMP_TPREPFN (BDCODEMP, BDCODCOL, BDREFENTRADA, BDORDEM, BDDATAENTRADA) values (1, 2, "
         "202601, 1, '2026-01-01')");
    Exec("insert into QRHF_EMP_TPREPFN (BDCODEMP, BDCODCOL, BDREFENTRADA, BDORDEM, BDDATAENTRADA) values (1, 2, "
         "202601, 2, '2026-01-16')");

    // The payment was the collective agreement's (agreement 1 of the demo): the shares stay its.
    Exec("update QRHF_EMP_TFOLHACOMP set BDCODACCONV = 1 where BDCODCOL = 2 and BDREFFN = 202601");
    std::unique_ptr<TFolhaComplementarMGR> linhas(TFolhaComplementarMGR::CreateMgr(nullptr, false));
    linhas->Select_CalcSomenteRateio(1, 2, 202601);
    std::unique_ptr<TCalculo_FolhaComplementar> c(TCalculo::Create<TCalculo_FolhaComplementar>(&owner));
    c->SetInconsistencia(&lista);
    c->pGravaCalculo(true);
    EXPECT_TRUE(c->ExecuteApenasRateio(&owner, *linhas)) << TextosDaLista(lista);
    EXPECT_EQ(lista.CountErros(), 0) << TextosDaLista(lista);
    // Stored per taker in place of the plain payroll, its items adding up to what was stored, to the cent.
    EXPECT_EQ(LinhasDe("select count(*) from QRHF_EMP_TFOLHACOMP where BDCODCOL = 2 and BDREFFN = 202601"),
              std::vector<std::string>{"0"});
    EXPECT_EQ(LinhasDe("select BDORDEM from QRHF_EMP_TFOLTOMCOMP where BDCODCOL = 2 and BDREFTOMADOR = 202601 and "
                       "BDREFFC = 20260330 order by BDORDEM"),
              (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(consulta("QRHF_EMP_TVERBAFCTOMADOR", "BDREFTOMADOR"), inteiros);
    EXPECT_EQ(
        LinhasDe("select distinct BDCODACCONV from QRHF_EMP_TFOLTOMCOMP where BDCODCOL = 2 and BDREFFC = 20260330"),
        std::vector<std::string>{"1"});
    // Each share posted, its debits equal to its credits.
    for (int ordem : {1, 2}) {
        const auto [debito, credito] = Lancamentos(2, ordem);
        EXPECT_GT(debito, Currency()) << "share " << ordem;
        EXPECT_EQ(debito, credito) << "share " << ordem;
    }
}

// Employee 4, dismissed without cause on 20/01/2026 with a 40 % fine and his FGTS to the guide (GRRF 1 and 2),
// worked January for two takers (from the 1st and from the 11th); a raise of 5 % from January is then paid by
// the complementary payroll of 30/03/2026, split between them. Each share deposits its own FGTS to the guide;
// the fine on the complement's deposits is due once (Law 8,036/1990, art. 18, § 1: 40 % of the deposits),
// with the first share, on what both shares deposit; posted again from the stored shares, the same entries.
TEST_F(FolhaComplementarTomadorTest, ASplitComplementOfATerminationMonthPostsTheFineOnceWithTheFirstShare) {
    IncluiImpostosNaEmpresaDemo();
    Exec("insert into QRH_EMP_TRESCISAO (BDCODEMP, BDCODCOL, BDDATARESCISAO, BDREFRESCISAO, BDCODPRES, BDDATANOTIF, "
         "BDDATAPAGRESCISAO, BDREFPAGRESCISAO, BDPROJECAOAVISO, BDREFPROJECAOAVISO, BDSALDOFGTS, BDPERFGTSRESC) "
         "values (1, 4, '2026-01-20', 202601, 11, '2026-01-20', '2026-01-30', 202601, '2026-03-12', 202603, 5000, "
         "40)");
    Exec("insert into QRH_EMP_TRESCISAO_PREP (BDCODEMP, BDCODCOL, BDTIPOAVISOPREVIO, BDDIASAVISOIND, BDINICIATIVA, "
         "BDJUSTACAUSA) select 1, 4, 0, 51, BDINICIATIVA, BDJUSTACAUSA from QRH_BASE_TPREPRESC where BDCODPRES = 11");
    Exec("insert into QRHF_EMP_TPREPFN (BDCODEMP, BDCODCOL, BDREFENTRADA, BDORDEM, BDDATAENTRADA) values (1, 4, "
         "202601, 1, '2026-01-01')");
    Exec("insert into QRHF_EMP_TPREPFN (BDCODEMP, BDCODCOL, BDREFENTRADA, BDORDEM, BDDATAENTRADA) values (1, 4, "
         "202601, 2, '2026-01-11')");
    Exec("update QRH_EMP_TRESCISAO_PREP set BDGRRF = 1 where BDCODCOL = 4");
    CalculaJaneiroDemo(owner, lista, "BDCODCOL = 4");
    ASSERT_EQ(lista.CountErros(), 0) << TextosDaLista(lista);
    Exec("update QRH_EMP_THIST_AUM set BDSALBASEHAUM = round(BDSALBASEHAUM * 1.05, 2) where BDCODEMP = 1 and "
         "BDCODCOL = 4 and BDDATAEFEITOHAUM <= '2026-01-31'");
    Exec("update QRH_EMP_TCOLCON set BDSALCOL = round(BDSALCOL * 1.05, 2) where BDCODEMP = 1 and BDCODCOL = 4");
    for (int grrf : {1, 2}) {
        SCOPED_TRACE("GRRF " + std::to_string(grrf));
        Exec("update QRH_EMP_TRESCISAO_PREP set BDGRRF = " + std::to_string(grrf) + " where BDCODCOL = 4");
        CalculaComplementar("BDCODCOL = 4");
        ASSERT_EQ(lista.CountErros(), 0) << TextosDaLista(lista);
        ASSERT_EQ(LinhasDe("select BDORDEM from QRHF_EMP_TFOLTOMCOMP where BDCODCOL = 4 and BDREFTOMADOR = 202601 "
                           "and BDREFFC = 20260330 order by BDORDEM"),
                  (std::vector<std::string>{"1", "2"}));
        const auto fgts = [](const std::string &prFormula) {
            return LinhasDe("select K.BDORDEM, L.BDVALOR, L.BDCOMPLEMENTO from TOL_QRHF_EMP_TFGTS_FT_FC K join "
                            "QSUC_EMPRESAS_TLAN L on (L.BDCHAVE = K.BDCHAVE) where K.BDCODCOL = 4 and K.BDREFTOMADOR "
                            "= 202601 and K.BDREFFC = 20260330 and K.BDFORMULA = '" +
                            prFormula + "' order by K.BDORDEM");
        };
        const auto valor = [](const std::string &prLinha) {
            const size_t a = prLinha.find('|') + 1;
            return *Currency::Parse(prLinha.substr(a, prLinha.find('|', a) - a));
        };
        // Each share's deposits to the guide: 8 % of its FGTS base (art. 15), as stored with it; the employee
        // deposits 8 % of his whole base, so the last share takes that less what the shares before it took
        // (two halves of 363.43 are 181.72 and 181.71: 8 % of them 14.54 each, 29.08, where the employee's
        // 8 % of 363.43 is 29.07, and the second share deposits 29.07 - 14.54 = 14.53).
        const auto depositos = fgts("FGTSFNGRRF");
        ASSERT_EQ(depositos.size(), 2u);
        Currency total, base, pagos;
        const auto linhas = ConexaoAtual()
                                ->Query("select BDORDEM, BDBFGTSFC, BDFGTSFC, BDFGTS13FC from QRHF_EMP_TFOLTOMCOMP "
                                        "where BDCODCOL = 4 and BDREFTOMADOR = 202601 and BDREFFC = 20260330 order "
                                        "by BDORDEM")
                                .rows;
        for (const auto &l : linhas) {
            const size_t i = size_t(l[0].AsInteger() - 1);
            base += l[1].AsCurrency();
            const Currency devido = i + 1 < linhas.size() ? Arredonda(l[1].AsCurrency() * 8 / 100, 2)
                                                          : Arredonda(base * 8 / 100, 2) - pagos;
            EXPECT_EQ(l[2].AsCurrency(), devido) << "share " << i + 1 << ", base " << l[1].AsCurrency().ToString(2);
            pagos += l[2].AsCurrency();
            EXPECT_EQ(valor(depositos[i]), l[2].AsCurrency()) << depositos[i];
            EXPECT_NE(depositos[i].find("folha complementar (GRRF)"), std::string::npos) << depositos[i];
            total += l[2].AsCurrency() + l[3].AsCurrency();
        }
        ASSERT_GT(total, Currency());
        // The fine, once, with the first share: 40 % of what both shares deposit, to the cent.
        const auto multa = fgts("MULTA40");
        ASSERT_EQ(multa.size(), 1u);
        EXPECT_EQ(multa[0].substr(0, 2), "1|");
        EXPECT_EQ(valor(multa[0]), Arredonda(total * 40 / 100, 2)) << multa[0] << ", deposits " << total.ToString(2);
        EXPECT_NE(multa[0].find("multa rescisória 40.00% (complementar)"), std::string::npos) << multa[0];
        // The balance, the 13th salary's and the month before's deposits went with the termination's payroll.
        for (const char *f : {"MULTA10", "FGTSMESANTGRRF", "FGTSAD13SEFIP", "FGTSFERGRRF"})
            EXPECT_TRUE(fgts(f).empty()) << f;
        for (int ordem : {1, 2}) {
            const auto [debito, credito] = Lancamentos(4, ordem);
            EXPECT_EQ(debito, credito) << "share " << ordem;
        }
        // Posted again: the same fine and deposits.
        const auto todos = [] {
            return LinhasDe("select K.BDORDEM, K.BDFORMULA, L.BDVALOR, L.BDCOMPLEMENTO from TOL_QRHF_EMP_TFGTS_FT_FC "
                            "K join QSUC_EMPRESAS_TLAN L on (L.BDCHAVE = K.BDCHAVE) where K.BDCODCOL = 4 and "
                            "L.BDVALOR <> 0 order by 1, 2, 3");
        };
        const auto antes = todos();
        TInconsistencias_JOV recontabilizacao;
        TipoDeFolhaComplementar().Recontabiliza(1, 202603, 202603, recontabilizacao);
        EXPECT_EQ(recontabilizacao.CountErros(), 0) << TextosDaLista(recontabilizacao);
        EXPECT_EQ(todos(), antes);
    }
}

TEST(RateioFolhaTomadorComplementar, OnlyRoundingAndOverflowIsNothingToStore) {
    struct Caso {
        std::vector<std::pair<const char *, const char *>> itens; //!< classification, value
        bool grava;
    } casos[] = {
        {{{"9.001.0.01", "0.37"}, {"9.002.0.01", "1.00"}}, false},
        {{{"9.001.0.01", "0.37"}, {"1.001.0.01", "0.01"}}, true},
        {{{"1.001.0.01", "-5.00"}}, false},
        {{{"2.010.0.01", "12.00"}}, true},
    };
    for (const Caso &c : casos) {
        TVerbasCalc lista(nullptr, nullptr);
        int codigo = 0;
        for (const auto &[classe, valor] : c.itens) {
            auto dados = std::make_shared<TDadosVerba>();
            dados->ClaVer = classe;
            auto *v = new TVerbaCalc(++codigo, dados);
            v->wValor = Currency::Parse(valor).value();
            lista.Add(v);
        }
        EXPECT_EQ(TRateioFolhaTomadorComplementar::fGravaProventosDescontos(lista), c.grava) << c.itens[0].first;
    }
}

} // namespace
} // namespace folha::test
