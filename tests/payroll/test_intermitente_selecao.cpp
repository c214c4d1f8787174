// The rows of the intermittent payroll on the demo company (workers 10 and 17, three convocations each in
// January 2026, the third crossing into February): which convocations a run selects under each filter,
// what the rows carry, and the month's stored convocation payrolls item by item, plain and per taker.
#include "JaneiroDemoTeste.h"
#include "engine/uCalculo.h"
#include "payroll/intermittent/uCalculo_Intermitente.h"
#include "payroll/intermittent/uQRHF_EMP_TVERBAINTDBMGR.h"
#include "payroll/intermittent/uQRHF_EMP_TVERBAINT_DETDBMGR.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace folha::test {
namespace {

class SelecaoIntermitenteTest : public DemoDatabaseTest {
protected:
    SelecaoIntermitenteTest() { IncluiImpostosNaEmpresaDemo(); }

    //! "employee:convocation" of the rows a run of prRef selects, in the run's order.
    std::vector<std::string> Selecionadas(const std::function<void(TCalculo_Intermitente &, TParCalculo &)> &prAjusta,
                                          int prRef = 202601, const std::string &prColaboradores = "") {
        std::unique_ptr<TCalculo_Intermitente> c(TCalculo::Create<TCalculo_Intermitente>(&owner));
        c->SetInconsistencia(&lista);
        TParCalculo filtro;
        prAjusta(*c, filtro);
        c->Select_Calc(&owner, prRef, "BDCODEMP = 1", prColaboradores, nullptr, filtro, TDateTime(), TDateTime());
        std::vector<std::string> linhas;
        for (c->First(); !c->Eof(); c->Next())
            linhas.push_back(std::to_string(c->GetCODCOL()) + ":" + std::to_string(c->Convocacao().Codigo));
        c->FreeCalc();
        return linhas;
    }

    TComponent owner;
    TInconsistencias_JOV lista;
    TRecordingDialogs dialogs;
    DialogsGuard guard{dialogs};
};

TEST_F(SelecaoIntermitenteTest, TheConvocationsOfEachFilter) {
    const std::string sindicato = LinhasDe("select BDCODSINTRAB from VW_COLABORADORES_REF_ATUAL where BDCODEMP = 1 "
                                           "and BDCODCOL = 10")
                                      .front();
    struct Caso {
        const char *nome;
        std::function<void(TCalculo_Intermitente &, TParCalculo &)> ajusta;
        std::vector<std::string> preparo; // statements run before the selection
        int ref;
        std::vector<std::string> esperadas;
    };
    const auto nada = [](TCalculo_Intermitente &, TParCalculo &) {};
    const std::vector<Caso> casos = {
        {"every answered convocation overlapping the month, in payment order", nada, {}, 202601,
         {"10:1", "10:2", "10:3", "17:1", "17:2", "17:3"}},
        {"a convocation nobody answered is not called", nada,
         {"delete from QRH_EMP_TINTERMITENTE_ACEI where BDCODCOL = 10 and BDCODCONTTI = 2"}, 202601,
         {"10:1", "10:3", "17:1", "17:2", "17:3"}},
        {"an answer not yet accepted still counts by default", nada,
         {"update QRH_EMP_TINTERMITENTE_ACEI set BDSTATUSACEITETI = 1 where BDCODCOL = 17 and BDCODCONTTI = 1"},
         202601, {"10:1", "10:2", "10:3", "17:1", "17:2", "17:3"}},
        {"only the accepted ones when asked", [](TCalculo_Intermitente &c, TParCalculo &) { c.FSomenteAceitas = true; },
         {"update QRH_EMP_TINTERMITENTE_ACEI set BDSTATUSACEITETI = 1 where BDCODCOL = 17 and BDCODCONTTI = 1"},
         202601, {"10:1", "10:2", "10:3", "17:2", "17:3"}},
        {"the month of the payment date does not matter: service in February", nada, {}, 202602, {"10:3", "17:3"}},
        {"a service ending on the month's first day is in it", nada,
         {"update QRH_EMP_TINTERMITENTE set BDDATAINISERVTI = '2025-12-29', BDDATAFIMSERVTI = '2026-01-01', "
          "BDDATAPAGTI = '2026-01-02' where BDCODCOL = 17 and BDCODCONTTI = 1"},
         202601, {"10:1", "10:2", "10:3", "17:1", "17:2", "17:3"}},
        {"a service of the month before is not", nada,
         {"update QRH_EMP_TINTERMITENTE set BDDATAINISERVTI = '2025-12-22', BDDATAFIMSERVTI = '2025-12-31', "
          "BDDATAPAGTI = '2026-01-02' where BDCODCOL = 17 and BDCODCONTTI = 1"},
         202601, {"10:1", "10:2", "10:3", "17:2", "17:3"}},
        {"one convocation code for every employee",
         [](TCalculo_Intermitente &c, TParCalculo &) { c.SetFiltroCodigoContrato(2); }, {}, 202601, {"10:2", "17:2"}},
        {"the workers of the union", [&](TCalculo_Intermitente &, TParCalculo &f) {
             f.wSindicato = "BDCODSINTRAB = " + sindicato;
         },
         {"update QRH_EMP_TCOLCON set BDCODSINTRAB = null where BDCODEMP = 1 and BDCODCOL = 17",
          "delete from QRH_EMP_TCOL_VINC where BDCODEMP = 1 and BDCODCOL = 17"},
         202601,
         {"10:1", "10:2", "10:3"}},
        {"only employees: a contributor is left out",
         [](TCalculo_Intermitente &c, TParCalculo &) { c.FApenasColaboradores = true; },
         {"update QRH_EMP_TCOLCON set BDCONTRCOL = 1 where BDCODEMP = 1 and BDCODCOL = 17"}, 202601,
         {"10:1", "10:2", "10:3"}},
        {"a contributor is in without that filter", nada,
         {"update QRH_EMP_TCOLCON set BDCONTRCOL = 1 where BDCODEMP = 1 and BDCODCOL = 17"}, 202601,
         {"10:1", "10:2", "10:3", "17:1", "17:2", "17:3"}},
    };
    for (const Caso &caso : casos) {
        TestDatabase banco(Conteudo::Demo);
        IncluiImpostosNaEmpresaDemo();
        for (const std::string &sql : caso.preparo)
            Exec(sql);
        EXPECT_EQ(Selecionadas(caso.ajusta, caso.ref), caso.esperadas) << caso.nome;
    }
}

TEST_F(SelecaoIntermitenteTest, TheRowCarriesItsConvocationAndTheExperienceTermAsLeavesUpToTheMonthMoveIt) {
    // Worker 17 on an experience term ending 14/01/2026, on leave 05/01 to 07/01 and 10/01 to 11/01: the
    // term moves by the 5 days away.
    Exec("update or insert into QRH_EMP_TCOL_ADM (BDCODEMP, BDCODCOL, BDDIASPRAZO1COL, BDDATAFIMPRAZO1COL) values "
         "(1, 17, 45, '2026-01-14') matching (BDCODEMP, BDCODCOL)");
    Exec("insert into QRH_EMP_TSITCOL (BDCODEMP, BDCODCOL, BDCODSIT, BDDATAINISIT, BDDATAFIMSIT) values (1, 17, 1, '2026-01-05', "
         "'2026-01-07')");
    Exec("insert into QRH_EMP_TSITCOL (BDCODEMP, BDCODCOL, BDCODSIT, BDDATAINISIT, BDDATAFIMSIT) values (1, 17, 1, '2026-01-10', "
         "'2026-01-11')");
    Exec("update QRH_EMP_TINTERMITENTE_ACEI set BDSTATUSACEITETI = 1 where BDCODCOL = 17 and BDCODCONTTI = 2");
    std::unique_ptr<TCalculo_Intermitente> c(TCalculo::Create<TCalculo_Intermitente>(&owner));
    c->SetInconsistencia(&lista);
    c->SetFiltroCodigoContrato(2);
    TParCalculo filtro;
    c->Select_Calc(&owner, 202601, "BDCODEMP = 1", "BDCODCOL = 17", nullptr, filtro, TDateTime(), TDateTime());
    ASSERT_EQ(c->RecordCount(), 1);
    EXPECT_EQ(c->StatusAceite(), 1);
    EXPECT_EQ(c->DataInicio(), TDateTime::EncodeDate(2026, 1, 13));
    EXPECT_EQ(c->DataFinal(), TDateTime::EncodeDate(2026, 1, 17));
    c->CalculaDataPgto();
    EXPECT_EQ(c->DataPgtoContrato(), TDateTime::EncodeDate(2026, 1, 20));
    // Both leaves fall in the term; the later one (10-11/01) too: 5 days in all.
    EXPECT_EQ(c->FieldByName("BDDATAFIMPRAZO1COL").AsDateTime(), TDateTime::EncodeDate(2026, 1, 19));
    c->FreeCalc();
    // The procedure as the other selections call it (four arguments) and with the day the leaves are seen
    // up to: a leave begun after that day does not move the term.
    EXPECT_EQ(LinhasDe("select BDDATAFIMPRAZO1COL from SP_PRAZO_EXPERIENCIA_SITUACAO(1, 17, null, null)"),
              (std::vector<std::string>{"19/01/2026"}));
    EXPECT_EQ(LinhasDe("select BDDATAFIMPRAZO1COL from SP_PRAZO_EXPERIENCIA_SITUACAO(1, 17, null, null, "
                       "'2026-01-08')"),
              (std::vector<std::string>{"17/01/2026"}));
}

//! The month's stored convocation payrolls item by item: worker 10's convocations calculated whole, and
//! a convocation of worker 17 stored as two taker shares.
class UniaoFolhasIntermitentesTest : public SelecaoIntermitenteTest {
protected:
    void Calcula(const std::string &prColaboradores) {
        std::unique_ptr<TCalculo_Intermitente> c(TCalculo::Create<TCalculo_Intermitente>(&owner));
        c->SetInconsistencia(&lista);
        c->pGravaCalculo(true);
        TParCalculo filtro;
        filtro.wRecalcula = true;
        c->Select_Calc(&owner, 202601, "BDCODEMP = 1", prColaboradores, nullptr, filtro, TDateTime(), TDateTime());
        ExecutaCalculoGeral(*c, 50);
        c->FreeCalc();
    }
};

TEST_F(UniaoFolhasIntermitentesTest, TheProcedureGivesThePlainRowsAndTheTakerSharesSummed) {
    Exec("insert into QRHF_EMP_TPREPFN (BDCODEMP, BDCODCOL, BDREFENTRADA, BDORDEM, BDDATAENTRADA, BDCODCENTRO, "
         "BDCODTPCC) values (1, 17, 202601, 1, '2026-01-01', 1, 41)");
    Exec("insert into QRHF_EMP_TPREPFN (BDCODEMP, BDCODCOL, BDREFENTRADA, BDORDEM, BDDATAENTRADA, BDCODCENTRO, "
         "BDCODTPCC) values (1, 17, 202601, 2, '2026-01-15', 1, 42)");
    Calcula("BDCODCOL in (10, 17)");
    ASSERT_EQ(lista.CountErros(), 0) << TextosDaLista(lista);
    // Worker 10's first convocation as stored: 40 hours at 14.98.
    const auto hora10 = LinhasDe("select BDCODCONTTI, BDREFVFN_SUM, BDREFVFN_MAX, BDVALVFN, BDORVERBA from "
                                 "SP_QRHF_UNION_INT_INTTOM_MES(1, 10, 1, 202601) where BDCODVER = 4");
    EXPECT_EQ(hora10, (std::vector<std::string>{"1|40|40|599.2|" +
                                                LinhasDe("select BDORVERBAFN from QRHF_EMP_TVERBAINT where BDCODCOL "
                                                         "= 10 and BDCODCONTTI = 1 and BDCODVER = 4")
                                                    .front()}));
    // Worker 17's convocations are stored per taker: one row per item, the shares summed, the largest share's
    // reference beside the sum; the same as the shares' own sums.
    const auto somas = LinhasDe("select BDCODCONTTI, sum(BDREFVFT), max(BDREFVFT), sum(BDVALVFT) from "
                                "QRHF_EMP_TVERBATOMINT where BDCODCOL = 17 and BDREFTOMADOR = 202601 and BDCODVER = 4 "
                                "group by BDCODCONTTI order by BDCODCONTTI");
    ASSERT_FALSE(somas.empty());
    EXPECT_EQ(LinhasDe("select BDCODCONTTI, BDREFVFN_SUM, BDREFVFN_MAX, BDVALVFN from SP_QRHF_UNION_INT_INTTOM_MES(1, "
                       "17, 0, 202601) where BDCODVER = 4 order by BDCODCONTTI"),
              somas);
    EXPECT_EQ(LinhasDe("select count(*) from QRHF_EMP_TVERBAINT where BDCODCOL = 17"),
              (std::vector<std::string>{"0"}));
    // Company or employee 0 names nobody.
    EXPECT_EQ(LinhasDe("select count(*) from SP_QRHF_UNION_INT_INTTOM_MES(0, 0, 0, 202601)"),
              (std::vector<std::string>{"0"}));

    // The individual calculation's list: each item with its payroll's totals, plain and per taker alike.
    std::unique_ptr<TQRHF_EMP_TVERBAINTMGR> m(TQRHF_EMP_TVERBAINTMGR::CreateMgr(nullptr, false));
    m->Select_Verbas_CalcInd(1, 10, 2, 202601);
    const auto inss10 = LinhasDe("select BDBINSSFN, BDINSSFN, BDLIQUIDO from QRHF_EMP_TFOLHAINT where BDCODCOL = 10 "
                                 "and BDCODCONTTI = 2")
                            .front();
    bool achou = false;
    for (m->First(); !m->Eof(); m->Next()) {
        EXPECT_EQ(m->FieldByName("BDCODCONTTI").AsInteger(), 2);
        if (m->FieldByName("BDCODVER").AsInteger() == 4) {
            achou = true;
            EXPECT_EQ(LinhaDe(*m, {"BDBINSS", "BDINSS"}) + "|", inss10.substr(0, inss10.rfind('|') + 1));
        }
    }
    EXPECT_TRUE(achou);
    m->Select_Verbas_CalcInd(1, 17, 0, 202601);
    const auto inss17 = LinhasDe("select BDCODCONTTI, sum(BDBINSSFT), sum(BDINSSFT) from QRHF_EMP_TFOLHATOMINT where "
                                 "BDCODCOL = 17 and BDREFTOMADOR = 202601 group by BDCODCONTTI order by BDCODCONTTI");
    std::vector<std::string> lidas;
    for (m->First(); !m->Eof(); m->Next())
        if (m->FieldByName("BDCODVER").AsInteger() == 4)
            lidas.push_back(LinhaDe(*m, {"BDCODCONTTI", "BDBINSS", "BDINSS"}));
    std::sort(lidas.begin(), lidas.end());
    EXPECT_EQ(lidas, inss17);
}

TEST_F(UniaoFolhasIntermitentesTest, TheNoticeProjectedIntoTheNextMonthBringsTheTerminationMonthsItems) {
    Exec("insert into QRHF_EMP_TPREPFN (BDCODEMP, BDCODCOL, BDREFENTRADA, BDORDEM, BDDATAENTRADA, BDCODCENTRO, "
         "BDCODTPCC) values (1, 17, 202601, 1, '2026-01-01', 1, 41)");
    Exec("insert into QRHF_EMP_TPREPFN (BDCODEMP, BDCODCOL, BDREFENTRADA, BDORDEM, BDDATAENTRADA, BDCODCENTRO, "
         "BDCODTPCC) values (1, 17, 202601, 2, '2026-01-15', 1, 42)");
    Calcula("BDCODCOL in (10, 17)");
    ASSERT_EQ(lista.CountErros(), 0) << TextosDaLista(lista);
    // Both dismissed in 01/2026, the notice projected to 14/02/2026 (after the month's payrolls were stored).
    for (int col : {10, 17})
        Exec("insert into QRH_EMP_TRESCISAO (BDCODEMP, BDCODCOL, BDDATARESCISAO, BDREFRESCISAO, BDPROJECAOAVISO) "
             "values (1, " +
             std::to_string(col) + ", '2026-01-31', 202601, '2026-02-14')");
    // The hours item (4) per employee, convocation and month as read, the shares of a convocation summed.
    std::unique_ptr<TQRHF_EMP_TVERBAINTMGR> m(TQRHF_EMP_TVERBAINTMGR::CreateMgr(nullptr, false));
    const auto horas = [&](int prRef) {
        std::map<std::string, Currency> soma;
        m->Select_Calc_Folha_Norma_Comp("BDCODEMP = 1", "", prRef, 20260310, 0, 0, 0, true, false);
        for (m->First(); !m->Eof(); m->Next())
            if (m->FieldByName("BDCODVER").AsInteger() == 4)
                soma[LinhaDe(*m, {"BDCODCOL", "BDCODCONTTI", "BDREFFN"})] += m->FieldByName("BDVALV").AsCurrency();
        std::vector<std::string> r;
        for (const auto &[chave, valor] : soma)
            r.push_back(chave + "|" + valor.ToString(2));
        return r;
    };
    // Worker 10 (stored whole): 40 h x 14.98 = 599.20 twice and 48 h x 14.98 = 719.04; worker 17 (stored per
    // taker): 30 h x 15.83 = 474.90 twice and 24 h x 15.83 = 379.92.
    const auto mes = [](const std::string &prRef) {
        return std::vector<std::string>{"10|1|" + prRef + "|599.20", "10|2|" + prRef + "|599.20",
                                        "10|3|" + prRef + "|719.04", "17|1|" + prRef + "|474.90",
                                        "17|2|" + prRef + "|474.90", "17|3|" + prRef + "|379.92"};
    };
    // The month of the notice's end reads the termination month's payrolls under its own month; the
    // termination month reads them once, as its own.
    EXPECT_EQ(horas(202602), mes("202602"));
    EXPECT_EQ(horas(202601), mes("202601"));
    // A notice ending in another month brings nothing into February.
    Exec("update QRH_EMP_TRESCISAO set BDPROJECAOAVISO = '2026-03-05' where BDCODCOL in (10, 17)");
    EXPECT_EQ(horas(202602), std::vector<std::string>{});
}

TEST_F(UniaoFolhasIntermitentesTest, TheDetailLinesOfTheMonthPlainAndPerTaker) {
    Exec("insert into QRHF_EMP_TPREPFN (BDCODEMP, BDCODCOL, BDREFENTRADA, BDORDEM, BDDATAENTRADA, BDCODCENTRO, "
         "BDCODTPCC) values (1, 17, 202601, 1, '2026-01-01', 1, 41)");
    Exec("insert into QRHF_EMP_TPREPFN (BDCODEMP, BDCODCOL, BDREFENTRADA, BDORDEM, BDDATAENTRADA, BDCODCENTRO, "
         "BDCODTPCC) values (1, 17, 202601, 2, '2026-01-15', 1, 42)");
    Calcula("BDCODCOL in (10, 17)");
    ASSERT_EQ(lista.CountErros(), 0) << TextosDaLista(lista);
    // A stored line of each kind, as the individual calculation reads it back.
    Exec("insert into QRHF_EMP_TVERBAINT_DET (BDCODEMP, BDCODCOL, BDCODCONTTI, BDREFFN, BDCODVER, BDITEMFND, "
         "BDVALVFND, BDTIPODETFND, BDDETALHEFND, BDORDEMDETALHE) values (1, 10, 1, 202601, 4, 1, 10, 6, 'linha 10', "
         "1)");
    const auto verba17 = LinhasDe("select first 1 BDCODCONTTI, BDORDEM, BDCODVER from QRHF_EMP_TVERBATOMINT where "
                                  "BDCODCOL = 17 and BDREFTOMADOR = 202601 and BDCODCONTTI = 1 order by BDORDEM");
    ASSERT_EQ(verba17.size(), 1u);
    const std::string ordem = verba17.front().substr(2, verba17.front().find('|', 2) - 2);
    const std::string verba = verba17.front().substr(verba17.front().rfind('|') + 1);
    Exec("insert into QRHF_EMP_TVERBATOMINT_DET (BDCODEMP, BDCODCOL, BDCODCONTTI, BDORDEM, BDREFTOMADOR, BDCODVER, "
         "BDITEMFTD, BDVALVFTD, BDTIPODETFTD, BDDETALHEFTD, BDORDEMDETALHE) values (1, 17, 1, " +
         ordem + ", 202601, " + verba + ", 3, 20, 6, 'linha 17', 1)");
    std::unique_ptr<TQRHF_EMP_TVERBAINT_DETMGR> d(TQRHF_EMP_TVERBAINT_DETMGR::CreateMgr(nullptr, false));
    d->Select_CalculoIndividual(1, 10, 202601, 1);
    EXPECT_EQ(LinhasDe(*d, {"BDCODCOL", "BDCODVER", "BDVALV", "BDTIPODET", "BDDETALHE"}),
              (std::vector<std::string>{"10|4|10|4|linha 10"}));
    // Worker 17's shares come with their own lines (the taker of each share), each share's line number
    // where the kind goes; a convocation's lines only.
    const auto linhasTomador = [](int prConv) {
        return LinhasDe("select count(*) from QRHF_EMP_TVERBATOMINT_DET where BDCODCOL = 17 and BDREFTOMADOR = "
                        "202601 and BDCODCONTTI = " +
                        std::to_string(prConv))
            .front();
    };
    d->Select_CalculoIndividual(1, 17, 202601, 1);
    auto lidas = LinhasDe(*d, {"BDCODCOL", "BDCODVER", "BDVALV", "BDTIPODET", "BDDETALHE"});
    EXPECT_EQ(std::to_string(lidas.size()), linhasTomador(1));
    EXPECT_NE(std::find(lidas.begin(), lidas.end(), "17|" + verba + "|20|3|linha 17"), lidas.end());
    d->Select_CalculoIndividual(1, 17, 202601, 2);
    lidas = LinhasDe(*d, {"BDCODCOL", "BDCODVER", "BDVALV", "BDTIPODET", "BDDETALHE"});
    EXPECT_EQ(std::to_string(lidas.size()), linhasTomador(2));
    EXPECT_EQ(std::find(lidas.begin(), lidas.end(), "17|" + verba + "|20|3|linha 17"), lidas.end());
}

} // namespace
} // namespace folha::test
