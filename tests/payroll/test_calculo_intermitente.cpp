// The intermittent payroll on the demo company: the convocations of employee 10 in January 2026 are
// calculated, each a payroll of its own, taxed with the convocations of the month paid before it, and
// stored per convocation with balanced entries.
#include "JaneiroDemoTeste.h"
#include "engine/uCalculo.h"
#include "engine/uFolhaIntDBMGR.h"
#include "payroll/intermittent/uCalculo_Intermitente.h"
#include "payroll/intermittent/uFolhasIntermitentesGravadas.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <cmath>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace folha::test {
namespace {

class CalculoIntermitenteTest : public DemoDatabaseTest {
protected:
    CalculoIntermitenteTest() { IncluiImpostosNaEmpresaDemo(); }

    //! Runs the month's intermittent payroll for the employees of the condition.
    void Calcula(const std::string &prColaboradores, int prLote = 50, int prConvocacao = 0, bool prRecalcula = true,
                 int prCompetencia = 202601) {
        std::unique_ptr<TCalculo_Intermitente> c(TCalculo::Create<TCalculo_Intermitente>(&owner));
        c->SetInconsistencia(&lista);
        c->pGravaCalculo(true);
        c->FFiltroContrato = prConvocacao;
        TParCalculo filtro;
        filtro.wRecalcula = prRecalcula;
        c->Select_Calc(&owner, prCompetencia, "BDCODEMP = 1", prColaboradores, nullptr, filtro, TDateTime(),
                       TDateTime());
        selecionadas = c->RecordCount();
        ExecutaCalculoGeral(*c, prLote);
        c->FreeCalc();
    }
    //! "item|reference|value" of a stored convocation's items of value, in item order.
    std::vector<std::string> Itens(int prCol, int prConv) {
        return LinhasDe("select BDCODVER, BDREFVFN, BDVALVFN from QRHF_EMP_TVERBAINT where BDCODEMP = 1 and "
                        "BDCODCOL = " +
                        std::to_string(prCol) + " and BDREFFN = 202601 and BDCODCONTTI = " + std::to_string(prConv) +
                        " and BDVALVFN <> 0 order by BDCODVER");
    }
    std::vector<std::string> Cabecalhos(int prCol) {
        return LinhasDe("select BDCODCONTTI, BDDATAPGTOFN, BDBINSSFN, BDINSSFN, BDBINSS13FN, BDINSS13FN, BDBIRRFFN, "
                        "BDIRRFFN, BDLIQUIDO from QRHF_EMP_TFOLHAINT where BDCODEMP = 1 and BDCODCOL = " +
                        std::to_string(prCol) + " and BDREFFN = 202601 order by BDCODCONTTI");
    }

    TComponent owner;
    TInconsistencias_JOV lista;
    int selecionadas = 0;
    TRecordingDialogs dialogs;
    DialogsGuard guard{dialogs};
};

TEST_F(CalculoIntermitenteTest, AConvocationPaysItsHoursRestProportionalVacationWithAThirdAnd13th) {
    Calcula("BDCODCOL = 10");
    EXPECT_EQ(selecionadas, 3); // the third convocation crosses into February and is paid then
    EXPECT_EQ(lista.CountErros(), 0) << TextosDaLista(lista);
    // 40 hours at 14.98; rest 1/6 of them; vacation and 13th 1/12 of hours and rest; the third of vacation.
    // INSS 7.5 % of 776.75; the 13th's INSS 7.5 % of 58.26; FGTS 8 % (informative).
    EXPECT_EQ(Itens(10, 1), (std::vector<std::string>{"4|40|599.2", "17|7.5|58.26", "19|776.75|62.14", "861|0|99.87",
                                                      "862|0|58.26", "863|0|19.42", "864|0|58.26", "865|7.5|4.37"}));
    // Each convocation stored on its own, paid on its own date; the February one with its 48 hours.
    const auto cab = Cabecalhos(10);
    ASSERT_EQ(cab.size(), 3u);
    EXPECT_EQ(cab[0].substr(0, 13), "1|12/01/2026|");
    EXPECT_EQ(cab[2].substr(0, 13), "3|05/02/2026|");
    EXPECT_EQ(Itens(10, 3).front(), "4|48|719.04");
    // Each convocation's entries balance.
    EXPECT_EQ(LinhasDe("select count(*) from (select T.BDCODCONTTI from TOL_QRHF_EMP_TCALC_INT T join "
                       "QSUC_EMPRESAS_TLAN L on (L.BDCHAVE = T.BDCHAVE) where T.BDCODCOL = 10 group by "
                       "T.BDCODCONTTI having sum(L.BDDEBITO) = sum(L.BDCREDITO))"),
              std::vector<std::string>{"3"});
}

TEST_F(CalculoIntermitenteTest, TheSecondConvocationIsTaxedWithTheFirst) {
    Calcula("BDCODCOL = 10");
    // 7.5 % of both bases (1,553.50) is 116.51, of which the first paid 58.26; the 13th alike.
    EXPECT_EQ(LinhasDe("select BDCODCONTTI, BDBINSSFN, BDINSSFN, BDINSS13FN from QRHF_EMP_TFOLHAINT where "
                       "BDCODCOL = 10 and BDCODCONTTI < 3 order by BDCODCONTTI"),
              (std::vector<std::string>{"1|776.75|58.26|4.37", "2|776.75|58.25|4.37"}));
}

//! The month's taxes of the stored convocations of employee 10: INSS base, INSS, IRRF, per convocation.
struct Impostos {
    Currency BaseInss, Inss, Irrf, Inss13;
};

TEST_F(CalculoIntermitenteTest, TwoConvocationsOfTheMonthAreTaxedAsOnePayroll) {
    // 200 hours each: together they reach the higher INSS brackets and the IRRF.
    Exec("update QRH_BASE_TPLA_TCONTRATO set BDREFERENCIA = 200 where BDCODCOL = 10 and BDCODCONTTI in (1, 2)");
    Exec("delete from QRH_EMP_TINTERMITENTE_ACEI where BDCODCOL = 10 and BDCODCONTTI = 3");
    const auto impostos = [&] {
        std::vector<Impostos> r;
        for (const auto &l :
             db.Con()
                 .Query("select BDBINSSFN, BDINSSFN, BDIRRFFN, BDINSS13FN from QRHF_EMP_TFOLHAINT where "
                        "BDCODCOL = 10 and BDREFFN = 202601 order by BDCODCONTTI")
                 .rows)
            r.push_back({l[0].AsCurrency(), l[1].AsCurrency(), l[2].AsCurrency(), l[3].AsCurrency()});
        return r;
    };
    // Both in one batch (the second taxed with the first still unwritten), then each in a batch of its own.
    Calcula("BDCODCOL = 10", 50);
    const std::vector<Impostos> lote = impostos();
    Calcula("BDCODCOL = 10", 1);
    const std::vector<Impostos> separados = impostos();
    ASSERT_EQ(lote.size(), 2u) << TextosDaLista(lista);
    ASSERT_EQ(separados.size(), 2u);
    for (size_t k = 0; k < 2; ++k) {
        EXPECT_EQ(lote[k].Inss, separados[k].Inss) << k;
        EXPECT_EQ(lote[k].Irrf, separados[k].Irrf) << k;
        EXPECT_EQ(lote[k].Inss13, separados[k].Inss13) << k;
    }
    // The same hours in one convocation alone: the two convocations' taxes add up to its own.
    Exec("delete from QRHF_EMP_TFOLHAINT where BDCODCOL = 10");
    Exec("delete from QRH_EMP_TINTERMITENTE_ACEI where BDCODCOL = 10 and BDCODCONTTI = 2");
    Exec("update QRH_BASE_TPLA_TCONTRATO set BDREFERENCIA = 400 where BDCODCOL = 10 and BDCODCONTTI = 1");
    Calcula("BDCODCOL = 10");
    const std::vector<Impostos> uma = impostos();
    ASSERT_EQ(uma.size(), 1u);
    // (Each convocation's items are rounded to the cent on their own: a cent or two apart at most.)
    const auto perto = [](Currency a, Currency b) { return std::abs(a.ToDouble() - b.ToDouble()) <= 0.025; };
    EXPECT_TRUE(perto(lote[0].BaseInss + lote[1].BaseInss, uma[0].BaseInss));
    EXPECT_TRUE(perto(lote[0].Inss + lote[1].Inss, uma[0].Inss))
        << lote[0].Inss.ToString(2) << " + " << lote[1].Inss.ToString(2) << " / " << uma[0].Inss.ToString(2);
    EXPECT_TRUE(perto(lote[0].Irrf + lote[1].Irrf, uma[0].Irrf))
        << lote[0].Irrf.ToString(2) << " + " << lote[1].Irrf.ToString(2) << " / " << uma[0].Irrf.ToString(2);
    EXPECT_TRUE(perto(lote[0].Inss13 + lote[1].Inss13, uma[0].Inss13));
    // The second convocation pays the higher brackets: more INSS on the same base.
    EXPECT_GT(lote[1].Inss, lote[0].Inss);
    EXPECT_GT(lote[1].Irrf, lote[0].Irrf);
}

TEST_F(CalculoIntermitenteTest, StoredConvocationsReadBackAsOnePayslipEach) {
    Calcula("BDCODCOL in (10, 17)");
    std::vector<std::string> lidos;
    const TotaisFolha totais =
        TipoDeFolhaIntermitente().LeHolerites(SelecaoFolha{202601, 1, true, {}}, [&](const Holerite &h) {
            ASSERT_TRUE(h.convocacao);
            lidos.push_back(std::to_string(h.codcol) + "|" + std::to_string(h.convocacao->codigo) + "|" +
                            FormatDateTime("dd/mm/yyyy", h.convocacao->pagamento) + "|" +
                            h.convocacao->horas.ToString(2) + "|" + h.liquido.ToString(2));
        });
    // Employee and convocation order; the hours of each convocation's sheet.
    EXPECT_EQ(lidos, (std::vector<std::string>{"10|1|12/01/2026|40.00|772.38", "10|2|26/01/2026|40.00|772.39",
                                               "10|3|05/02/2026|48.00|913.88", "17|1|13/01/2026|30.00|612.15",
                                               "17|2|20/01/2026|30.00|612.14", "17|3|06/02/2026|24.00|488.18"}));
    EXPECT_EQ(totais.debito, totais.credito);
    EXPECT_GT(totais.debito, Currency());
    EXPECT_EQ(TipoDeFolhaIntermitente().ContaHolerites(SelecaoFolha{202601, 1, true, {}}), 6);
}

TEST_F(CalculoIntermitenteTest, AConvocationCrossingIntoTheNextMonthIsPaidOnce) {
    // January pays the third convocation (its service runs into February); February's run leaves it.
    Calcula("BDCODCOL = 10");
    Calcula("BDCODCOL = 10", 50, 0, true, 202602);
    EXPECT_EQ(selecionadas, 0);
    EXPECT_EQ(LinhasDe("select count(*) from QRHF_EMP_TFOLHAINT where BDREFFN = 202602"),
              std::vector<std::string>{"0"});
    // A recalculation of January still finds it.
    Calcula("BDCODCOL = 10", 50, 3);
    EXPECT_EQ(selecionadas, 1);
}

// The third convocations of employee 10 (28/01-03/02, 48 hours) and of employee 17 (29/01-04/02, 24 hours, split
// among his service takers) cross into February; employee 17 also has a fourth, in February only (09/02-13/02,
// 10 hours). Whichever of the two months is calculated first pays a crossing convocation's launch sheet whole;
// the other month's run leaves it: each hour is paid once, and February still pays its own convocation.
TEST_F(CalculoIntermitenteTest, AConvocationCrossingTwoMonthsPaysItsHoursOnceInEitherOrder) {
    Exec("insert into QRH_EMP_TINTERMITENTE (BDCODEMP, BDCODCOL, BDCODCONTTI, BDDATACONVTI, BDDATAINISERVTI, "
         "BDDATAFIMSERVTI, BDDATAPAGTI) values (1, 17, 4, '2026-02-02', '2026-02-09', '2026-02-13', '2026-02-16')");
    Exec("insert into QRH_EMP_TINTERMITENTE_ACEI (BDCODEMP, BDCODCOL, BDCODCONTTI, BDCODACEITETI, BDSTATUSACEITETI, "
         "BDDATAACEITETI) values (1, 17, 4, 1099, 2, '2026-02-03')");
    Exec("insert into QRH_BASE_TPLA_TCONTRATO (BDCODEMP, BDCODCOL, BDCODCONTTI, BDCODVER, BDREFERENCIA) values (1, "
         "17, 4, 4, 10)");
    // Employee 17 works for a taker from 01/01 and for another from 15/01: his convocations are stored per taker.
    Exec("insert into QRHF_EMP_TPREPFN (BDCODEMP, BDCODCOL, BDREFENTRADA, BDORDEM, BDDATAENTRADA, BDCODCENTRO, "
         "BDCODTPCC) values (1, 17, 202601, 1, '2026-01-01', 1, 41)");
    Exec("insert into QRHF_EMP_TPREPFN (BDCODEMP, BDCODCOL, BDREFENTRADA, BDORDEM, BDDATAENTRADA, BDCODCENTRO, "
         "BDCODTPCC) values (1, 17, 202601, 2, '2026-01-15', 1, 42)");
    struct Caso {
        int colaborador;
        std::vector<int> meses; //!< the months in the order they are calculated
        //! "month|convocation|hours" of the hours item (4) as stored over both months, whole or per taker
        std::vector<std::string> horas;
    };
    const std::vector<Caso> casos = {
        // January first: its three convocations, 30 + 30 + 24 hours; February its own 10 hours only.
        {17, {202601, 202602}, {"202601|1|30", "202601|2|30", "202601|3|24", "202602|4|10"}},
        // February first: it pays the crossing convocation's 48 hours; January its first two, 40 + 40.
        {10, {202602, 202601}, {"202601|1|40", "202601|2|40", "202602|3|48"}},
    };
    for (const Caso &c : casos) {
        const std::string col = std::to_string(c.colaborador);
        SCOPED_TRACE("employee " + col);
        for (int mes : c.meses) {
            Calcula("BDCODCOL = " + col, 50, 0, true, mes);
            ASSERT_EQ(lista.CountErros(), 0) << TextosDaLista(lista);
        }
        EXPECT_EQ(LinhasDe("select BDREFFN, BDCODCONTTI, sum(BDREFVFN) from (select BDREFFN, BDCODCONTTI, BDREFVFN "
                           "from QRHF_EMP_TVERBAINT where BDCODCOL = " +
                           col +
                           " and BDCODVER = 4 union all select BDREFTOMADOR, BDCODCONTTI, BDREFVFT from "
                           "QRHF_EMP_TVERBATOMINT where BDCODCOL = " +
                           col + " and BDCODVER = 4) group by 1, 2 order by 1, 2"),
                  c.horas);
    }
    // Employee 17's shares: the crossing convocation, all at his second taker, 24 hours at the 15.83 an hour
    // his first convocation's 30 hours were paid (474.90 / 30), 379.92, in January only.
    EXPECT_EQ(LinhasDe("select BDREFTOMADOR, BDORDEM, BDREFVFT, BDVALVFT from QRHF_EMP_TVERBATOMINT where BDCODCOL = "
                       "17 and BDCODCONTTI = 3 and BDCODVER = 4"),
              std::vector<std::string>{"202601|2|24|379.92"});
    EXPECT_EQ(LinhasDe("select BDVALVFT from QRHF_EMP_TVERBATOMINT where BDCODCOL = 17 and BDCODCONTTI = 1 and "
                       "BDCODVER = 4"),
              std::vector<std::string>{"474.9"});
}

// An intermittent worker is of GPS category 4 and eSocial category 111. The register keeps the eSocial
// category in its own column and both by month in the GPS table; employee 10 of the demo records his eSocial
// category (111) and no GPS category. His three convocations of January are taken only as an intermittent
// worker's.
TEST_F(CalculoIntermitenteTest, AnIntermittentWorkerIsOfGpsCategory4AndESocialCategory111) {
    struct Caso {
        const char *descricao;
        int categoriaCadastro;     //!< the register's (eSocial) category
        const char *gps, *esocial; //!< the GPS table's row of 12/2025 (none when gps is null)
        int convocacoes;
    };
    const std::vector<Caso> casos = {
        {"111, no GPS row", 111, nullptr, nullptr, 3},
        {"GPS 4, eSocial 111", 111, "4", "111", 3},
        {"the month's row says 111 over the register's 101", 101, "4", "111", 3},
        {"GPS 1 (an employee)", 111, "1", "111", 0},
        {"eSocial 101, the intermittent flag alone", 101, nullptr, nullptr, 0},
        {"GPS 4, eSocial 101", 111, "4", "101", 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.descricao);
        Exec("delete from QRHF_EMP_TCOLCON_FGTSGPS where BDCODCOL = 10");
        Exec("update QRH_EMP_TCOLCON set BDCATEGORIACOL = " + std::to_string(c.categoriaCadastro) +
             " where BDCODEMP = 1 and BDCODCOL = 10");
        if (c.gps)
            Exec(std::string("insert into QRHF_EMP_TCOLCON_FGTSGPS (BDCODEMP, BDCODCOL, BDREFCOL, BDCATEGORIACOL, "
                             "BDCATEGORIAESOCIAL) values (1, 10, 202512, ") +
                 c.gps + ", " + c.esocial + ")");
        Calcula("BDCODCOL = 10");
        EXPECT_EQ(selecionadas, c.convocacoes);
    }
}

TEST_F(CalculoIntermitenteTest, AWorkerIsStoredWholeOnlyWithEveryConvocationOfTheMonth) {
    // A run stopped after his first convocation leaves the worker to the next run, which stores the rest.
    Calcula("BDCODCOL = 10", 50, 1);
    EXPECT_EQ(TipoDeFolhaIntermitente().Gravados(1, 202601, 0, 999), std::set<int>{10});
    EXPECT_EQ(TipoDeFolhaIntermitente().GravadosPorInteiro(1, 202601, 0, 999), std::set<int>{});
    Calcula("BDCODCOL = 10", 50, 0, false);
    EXPECT_EQ(Cabecalhos(10).size(), 3u);
    EXPECT_EQ(TipoDeFolhaIntermitente().GravadosPorInteiro(1, 202601, 0, 999), std::set<int>{10});
}

TEST_F(CalculoIntermitenteTest, TheDeletionIsRefusedWithNothingStoredOrALaterMonthStored) {
    EXPECT_EQ(VerificaExclusaoIntermitente(1, {}, 202601),
              "Não há folha intermitente gravada em 01/2026 para excluir.");
    Calcula("BDCODCOL = 10");
    EXPECT_EQ(VerificaExclusaoIntermitente(1, {10}, 202601), "");
    EXPECT_EQ(VerificaExclusaoIntermitente(1, {17}, 202601),
              "Não há folha intermitente gravada em 01/2026 para excluir.");
    // A February convocation stored: its notice average read January, which must stay.
    Exec("insert into QRHF_EMP_TFOLHAINT (BDCODEMP, BDCODCOL, BDREFFN, BDCODCONTTI, BDDATAPGTOFN) values (1, 10, "
         "202602, 4, '2026-02-20')");
    EXPECT_EQ(
        VerificaExclusaoIntermitente(1, {10}, 202601),
        "Há folha intermitente gravada em 02/2026, posterior a 01/2026: exclua antes as competências posteriores.");
    // The deletion takes the month's convocations with their items and entries' links.
    Exec("delete from QRHF_EMP_TFOLHAINT where BDREFFN = 202602");
    TipoDeFolhaIntermitente().Exclui(1, {10}, 202601);
    EXPECT_EQ(LinhasDe("select count(*) from QRHF_EMP_TFOLHAINT"), std::vector<std::string>{"0"});
    EXPECT_EQ(LinhasDe("select count(*) from QRHF_EMP_TVERBAINT"), std::vector<std::string>{"0"});
    EXPECT_EQ(LinhasDe("select count(*) from TOL_QRHF_EMP_TCALC_INT"), std::vector<std::string>{"0"});
}

TEST_F(CalculoIntermitenteTest, RecalculatingOneConvocationReplacesOnlyThatConvocation) {
    Calcula("BDCODCOL = 10");
    const auto antes = Cabecalhos(10);
    // The first convocation's sheet changes; only the second is calculated again.
    Exec("update QRH_BASE_TPLA_TCONTRATO set BDREFERENCIA = 10 where BDCODCOL = 10 and BDCODCONTTI = 1");
    Calcula("BDCODCOL = 10", 50, 2);
    EXPECT_EQ(selecionadas, 1);
    EXPECT_EQ(Cabecalhos(10), antes);
    EXPECT_EQ(Itens(10, 1).front(), "4|40|599.2");
    EXPECT_EQ(LinhasDe("select count(*) from QRHF_EMP_TVERBAINT where BDCODCOL = 10 and BDCODCONTTI = 2 and "
                       "BDCODVER = 4"),
              std::vector<std::string>{"1"});
    // The third convocation was taxed with the second's former result: the clerk is told.
    EXPECT_NE(TextosDaLista(lista).find("convocação 2: as convocações gravadas 3 foram tributadas com o cálculo "
                                        "anterior desta; calcule-as de novo."),
              std::string::npos)
        << TextosDaLista(lista);
}

TEST_F(CalculoIntermitenteTest, OneConvocationIsDeletedOnlyAfterTheLaterOnesTaxedWithIt) {
    EXPECT_EQ(VerificaExclusaoConvocacao(1, {10}, 202601, 1), "Não há convocação 1 gravada em 01/2026 para excluir.");
    Calcula("BDCODCOL in (10, 17)");
    // Convocations 2 (paid on 26/01) and 3 (05/02) were taxed with convocation 1 (12/01).
    const struct {
        std::vector<int> cols;
        int convocacao;
        std::string recusa;
    } casos[] = {
        {{10}, 1, "A convocação 2 do colaborador 10 em 01/2026 foi tributada com a convocação 1: exclua-a antes."},
        {{}, 2, "A convocação 3 do colaborador 10 em 01/2026 foi tributada com a convocação 2: exclua-a antes."},
        {{17}, 2, "A convocação 3 do colaborador 17 em 01/2026 foi tributada com a convocação 2: exclua-a antes."},
        {{10}, 4, "Não há convocação 4 gravada em 01/2026 para excluir."},
        {{}, 3, ""},
    };
    for (const auto &c : casos)
        EXPECT_EQ(VerificaExclusaoConvocacao(1, c.cols, 202601, c.convocacao), c.recusa) << c.convocacao;
    // A reported payroll leaves with the exclusion of its remuneration event.
    Exec("update QRHF_EMP_TFOLHAINT set BDIDDEMONSTRATIVO = 'ID-10-3' where BDCODCOL = 10 and BDCODCONTTI = 3");
    EXPECT_EQ(ExcluiConvocacao(1, {}, 202601, 3), 2);
    EXPECT_EQ(LinhasDe("select BDCODCOL, BDCODCONTTI from QRHF_EMP_TFOLHAINT order by BDCODCOL, BDCODCONTTI"),
              (std::vector<std::string>{"10|1", "10|2", "17|1", "17|2"}));
    EXPECT_EQ(LinhasDe("select count(*) from QRHF_EMP_TVERBAINT where BDCODCONTTI = 3"), std::vector<std::string>{"0"});
    EXPECT_EQ(LinhasDe("select BDCODCOL, BDEVENTO, BDIDDEMONSTRATIVO, BDTIPOCALCULO, BDREF from "
                       "QRH_ESOCIAL_EXCLUSOES"),
              std::vector<std::string>{"10|S-1200|ID-10-3|1|202601"});
    // Now the second goes, then the first.
    EXPECT_EQ(VerificaExclusaoConvocacao(1, {10}, 202601, 2), "");
    EXPECT_EQ(ExcluiConvocacao(1, {10}, 202601, 2), 1);
    EXPECT_EQ(VerificaExclusaoConvocacao(1, {10}, 202601, 1), "");
}

TEST_F(CalculoIntermitenteTest, AMonthlyHealthPlanChargeIsChargedOnceAcrossTheConvocations) {
    Exec("insert into QRH_BASE_TVERBAS (BDCODVER, BDDESCVER, BDDESCREDVER, BDCLAVER, BDORDEMVER) values (95, "
         "'Plano de saúde', 'Plano saúde', '0.030.1.0', 75)");
    Exec("insert into QRH_BASE_TVERBAS_REF (BDCODVER, BDREFVER, BDTIPOCODVER) values (95, 200001, 1)");
    Exec("delete from QRH_EMP_TINTERMITENTE_ACEI where BDCODCOL = 10 and BDCODCONTTI = 3");
    // The first convocation's charge, the second's, what the second keeps: the month's charge less what
    // the first charged, never below 0; in one batch and in batches of one convocation.
    const struct {
        const char *primeira, *segunda;
        std::vector<std::string> fica;
    } casos[] = {
        {"150", "150", {}},
        {"100", "150", {"95|0|50"}},
        {"200", "150", {}},
    };
    for (const auto &c : casos) {
        Exec("delete from QRH_BASE_TPLA_TCONTRATO where BDCODVER = 95");
        Exec(std::string("insert into QRH_BASE_TPLA_TCONTRATO (BDCODEMP, BDCODCOL, BDCODCONTTI, BDCODVER, "
                         "BDREFERENCIA, BDVALOR) values (1, 10, 1, 95, 0, ") +
             c.primeira + ")");
        Exec(std::string("insert into QRH_BASE_TPLA_TCONTRATO (BDCODEMP, BDCODCOL, BDCODCONTTI, BDCODVER, "
                         "BDREFERENCIA, BDVALOR) values (1, 10, 2, 95, 0, ") +
             c.segunda + ")");
        for (int lote : {50, 1}) {
            Calcula("BDCODCOL = 10", lote);
            ASSERT_EQ(lista.CountErros(), 0) << TextosDaLista(lista);
            EXPECT_EQ(LinhasDe("select BDCODVER, BDREFVFN, BDVALVFN from QRHF_EMP_TVERBAINT where BDCODCOL = 10 "
                               "and BDCODCONTTI = 1 and BDCODVER = 95"),
                      std::vector<std::string>{std::string("95|0|") + c.primeira})
                << c.primeira << " " << lote;
            EXPECT_EQ(LinhasDe("select BDCODVER, BDREFVFN, BDVALVFN from QRHF_EMP_TVERBAINT where BDCODCOL = 10 "
                               "and BDCODCONTTI = 2 and BDCODVER = 95"),
                      c.fica)
                << c.primeira << " " << lote;
        }
    }
}

TEST_F(CalculoIntermitenteTest, TheFamilyAllowanceIsPaidOnceOnTheBaseOfTheMonthsConvocations) {
    Exec("insert into QRH_EMP_TDEP (BDCODEMP, BDCODCOL, BDCODDPN, BDNOMEDPN, BDDATANASCDPN, BDPARENESCODPN, "
         "BDDEPIRDPN, BDSALFAMDPN, BDREFDPN, BDREFIRDPN) values (1, 10, 1, 'Caio Santos', '2019-05-02', 3, "
         "'FALSE', 'TRUE', 202001, 202001)");
    for (int lote : {50, 1}) {
        Calcula("BDCODCOL = 10", lote);
        ASSERT_EQ(lista.CountErros(), 0) << TextosDaLista(lista);
        // The first convocation pays the month's quota on its base; the second's base with the first's
        // (1,398.14) gives the same quota, already paid; the third's (48 hours) takes the month past the
        // bracket. Each header keeps its own base, so that each counts once for the next.
        EXPECT_EQ(LinhasDe("select BDCODCONTTI, BDBSALFAMFN, BDSALFAMFN from QRHF_EMP_TFOLHAINT where BDCODCOL = 10 "
                           "order by BDCODCONTTI"),
                  (std::vector<std::string>{"1|699.07|67.54", "2|699.07|0", "3|838.88|0"}))
            << lote;
    }
}

TEST_F(CalculoIntermitenteTest, TheEarlierConvocationsFgtsAddsUpTheStoredHeaders) {
    Calcula("BDCODCOL = 10");
    std::unique_ptr<TCalculo_Intermitente> c(TCalculo::Create<TCalculo_Intermitente>(&owner));
    const auto fgts = [&](int prContrato, TDateTime prPagamento, std::vector<int> prFora) {
        TArrayCurrency a;
        c->FgtsMesAnterior(1, 10, prContrato, 202601, prPagamento, a, 0, prFora);
        EXPECT_EQ(a.size(), 10u);
        return a[0].ToString(2) + "|" + a[1].ToString(2) + "|" + a[2].ToString(2) + "|" + a[3].ToString(2);
    };
    const TDateTime fev5 = TDateTime::EncodeDate(2026, 2, 5), jan26 = TDateTime::EncodeDate(2026, 1, 26);
    // 776.75 and 62.14 per convocation, the 13th's 58.26 and 4.66.
    EXPECT_EQ(fgts(3, fev5, {}), "1553.50|124.28|116.52|9.32");
    EXPECT_EQ(fgts(3, fev5, {1}), "776.75|62.14|58.26|4.66");
    EXPECT_EQ(fgts(2, jan26, {}), "776.75|62.14|58.26|4.66");
    EXPECT_EQ(fgts(1, jan26, {}), "0.00|0.00|0.00|0.00");
    // Paid before the first: none counts.
    EXPECT_EQ(fgts(0, TDateTime::EncodeDate(2026, 1, 10), {}), "0.00|0.00|0.00|0.00");
}

TEST_F(CalculoIntermitenteTest, EachStoredConvocationLeavesOneWriteOffRowWithItsCode) {
    Calcula("BDCODCOL = 10");
    Calcula("BDCODCOL = 10", 50, 2);
    // One row per convocation with its net pay, also after the second was calculated again.
    EXPECT_EQ(LinhasDe("select B.BDCODCONTTI, B.BDTIPOCALC, B.BDREFERENCIA, B.BDLIQUIDO - F.BDLIQUIDO from "
                       "QRHF_EMP_TDADOSCALC_BAIXA B join QRHF_EMP_TFOLHAINT F on (F.BDCODEMP = B.BDCODEMP and "
                       "F.BDCODCOL = B.BDCODCOL and F.BDREFFN = B.BDREFERENCIA and F.BDCODCONTTI = B.BDCODCONTTI) "
                       "where B.BDCODCOL = 10 order by B.BDCODCONTTI"),
              (std::vector<std::string>{"1|6|202601|0", "2|6|202601|0", "3|6|202601|0"}));
    ExcluiConvocacao(1, {10}, 202601, 3);
    EXPECT_EQ(LinhasDe("select count(*) from QRHF_EMP_TDADOSCALC_BAIXA where BDCODCOL = 10"),
              std::vector<std::string>{"2"});
}

TEST_F(CalculoIntermitenteTest, DeletingAConvocationOfAWorkerTerminatedInTheMonthExcludesTheTerminationEvent) {
    Calcula("BDCODCOL in (10, 17)");
    Exec("insert into QRH_EMP_TRESCISAO (BDCODEMP, BDCODCOL, BDDATARESCISAO, BDREFRESCISAO) values (1, 17, "
         "'2026-01-31', 202601)");
    EXPECT_EQ(ExcluiConvocacao(1, {}, 202601, 3), 2);
    // Only employee 17 was terminated in the month; neither payroll was reported.
    EXPECT_EQ(LinhasDe("select BDCODCOL, BDEVENTO, BDREF from QRH_ESOCIAL_EXCLUSOES order by BDCODCOL"),
              std::vector<std::string>{"17|S-2299|202601"});
}

} // namespace
} // namespace folha::test
