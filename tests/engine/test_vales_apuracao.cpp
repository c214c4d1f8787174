// The monthly count of transport and meal vouchers on the demo company (employee 1 takes route 1 twice a
// day; 2 takes routes 1 and 2; 4 route 2; 14 works Mondays, Wednesdays and Fridays; 1, 2 and 4 get one
// meal voucher a working day). March 2026 has 22 weekdays and no holiday in the demo calendar.
#include "engine/uFeriasVerbasDBMGR.h"
#include "platform/Exceptions.h"
#include "platform/Referencia.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/ombrel/uRHCOLAB_CONTR.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace folha::test {
namespace vales_apuracao {

// Works through the database: a test changes rows with SQL, a helper runs the count for a
// condition on the employees and a month, and the stored rows are read back as text. The counting
// helpers share one list of messages, which a test reads afterwards to learn why nothing was
// counted.
class ValesApuracaoTest : public DemoDatabaseTest {
protected:
    // The demo's vacations, leaves and absences stay out of the month counted here.
    ValesApuracaoTest() {
        Exec("delete from QRH_EMP_TFERIAS");
        Exec("delete from QRH_EMP_TSITCOL");
        Exec("delete from QRH_EMP_TFALTAS_ITENS");
    }

    //! Counts and stores the transport vouchers of the month for the employees of the condition.
    int ApuraTransporte(const std::string &prCol, int prRef = 202603) {
        // Declared before the manager, which is handed its address, so it is destroyed after it.
        // The contracts are selected by the calendar month even when the closing day moves the
        // voucher period into the month before.
        TRHCOLAB_CONTR contratos(nullptr);
        contratos.Select_Sp_ColCon("BDCODEMP = 1", prCol, TParCalculo{}, PrimeiroDiaMes(prRef), UltimoDiaMes(prRef));
        std::unique_ptr<TQRHF_EMP_TAPVALTRANSMGR> m(TQRHF_EMP_TAPVALTRANSMGR::CreateMgr(nullptr, false));
        m->SetDAOColaboradores(&contratos);
        m->FIncosistencia = &lista;
        // Takes the same conditions and month as the count that follows it; the three must agree
        // in both calls.
        m->CriaDAOAuxApValeTrans(nullptr, "BDCODEMP = 1", prCol, prRef);
        m->SetApuracaoValeTransporte(nullptr, "BDCODEMP = 1", prCol, prRef);
        // Counts rows of employee and route, not employees: the whole demo company gives 5 for
        // four employees. It is 0 when the company is locked or the database refuses the batch.
        return m->FApurados;
    }
    // The meal count has no auxiliary step as the transport count has; here the contracts are
    // placed on their first row before they are handed over.
    int ApuraRefeicao(const std::string &prCol, int prRef = 202603) {
        TRHCOLAB_CONTR contratos(nullptr);
        contratos.Select_Sp_ColCon("BDCODEMP = 1", prCol, TParCalculo{}, PrimeiroDiaMes(prRef), UltimoDiaMes(prRef));
        contratos.First();
        std::unique_ptr<TQRHF_EMP_TAPVALREFMGR> m(TQRHF_EMP_TAPVALREFMGR::CreateMgr(nullptr, false));
        m->SetDAOColaboradores(&contratos);
        m->FIncosistencia = &lista;
        m->SetApuracaoValeRefeicao(nullptr, "BDCODEMP = 1", prCol, prRef);
        return m->FApurados;
    }
    // A row reads employee|route|quantity|kind, where kind 0 is a counted row and 1 one typed by
    // hand. The order by employee and route lets tests compare whole lists.
    static std::vector<std::string> Transporte(int prRef = 202603) {
        return LinhasDe("select BDCODCOL, BDCODITI, BDQUANTIDADE, BDTPAPURACAO from QRHF_EMP_TAPVALTRANS where "
                        "BDCOMPETENCIA = " +
                        std::to_string(prRef) + " order by 1, 2");
    }
    // Puts a line break after each message, the last included, so expected texts end in one. An
    // empty result means that nothing was reported.
    std::string Textos() const {
        std::string t;
        for (const TInconsistencia &i : lista.Itens())
            t += i.Texto + "\n";
        return t;
    }
    // Keeps growing over the counts of one test; clear it before comparing the messages of a
    // second count.
    TInconsistencias_JOV lista;
};

// One change to the demo data and the row it must lead to. The statements run in order, after the
// vacations, leaves and absences were deleted.
struct CasoTransporte {
    const char *nome;
    std::vector<std::string> preparo;
    const char *esperado; //!< employee 1's row, or "" for none
};

TEST_F(ValesApuracaoTest, DiasDoValeTransporteDoMes) {
    // The quantity is working days times two trips. Vacation from Monday the 16th to Wednesday the
    // 25th takes 8 weekdays: (22 - 8) × 2 = 28. The admission day and the termination day both
    // count: from the 16th there are 12 weekdays, 24 trips, and up to the 13th there are 10, 20
    // trips. The four Saturdays make 26 days, 52 trips. From 16/02 to 15/03 there are four full
    // weeks, 20 days, 40 trips.
    const std::vector<CasoTransporte> casos = {
        {"22 weekdays, two trips", {}, "1|1|44|0"},
        {"a whole-day absence",
         {"insert into QRH_EMP_TFALTAS_ITENS (BDCODEMP, BDCODCOL, BDDATAFAL, BDTIPOFAL, BDREFFAL) values (1, 1, "
          "'2026-03-10', 1, 202603)"},
         "1|1|42|0"},
        {"an absence of the month before is not of this period",
         {"insert into QRH_EMP_TFALTAS_ITENS (BDCODEMP, BDCODCOL, BDDATAFAL, BDTIPOFAL, BDREFFAL) values (1, 1, "
          "'2026-02-27', 1, 202602)"},
         "1|1|44|0"},
        {"vacation from the 16th to the 25th",
         {"insert into QRH_EMP_TFERIAS (BDCODEMP, BDCODCOL, BDINIPERAQUISFE, BDCODFE, BDINIPERGOZOFE, BDFIMPERGOZOFE) "
          "values (1, 1, '2025-01-01', 1, '2026-03-16', '2026-03-25')"},
         "1|1|28|0"},
        {"a leave still open from the 23rd",
         {"insert into QRH_EMP_TSITCOL (BDCODEMP, BDCODCOL, BDCODSIT, BDDATAINISIT) values (1, 1, 2, '2026-03-23')"},
         "1|1|30|0"},
        {"admitted on the 16th",
         {"update QRH_EMP_TCOLCON set BDDATAADMCOL = '2026-03-16' where BDCODCOL = 1"},
         "1|1|24|0"},
        {"terminated on the 13th",
         {"insert into QRH_EMP_TRESCISAO (BDCODEMP, BDCODCOL, BDDATARESCISAO, BDREFRESCISAO) values (1, 1, "
          "'2026-03-13', 202603)"},
         "1|1|20|0"},
        {"closing day 15: 16/02 to 15/03", {"update QRHF_BASE_TEMPCALC set BDFECHAVTEMP = 15"}, "1|1|40|0"},
        {"closing day 29 counts the calendar month", {"update QRHF_BASE_TEMPCALC set BDFECHAVTEMP = 29"}, "1|1|44|0"},
        {"a holiday on the 19th",
         {"insert into QRH_BASE_TFERIADOS (BDCODFER, BDDATAFER, BDDESCFER) values (900, '2026-03-19', 'Feriado')"},
         "1|1|42|0"},
        {"working Saturdays too",
         {"insert into QRH_EMP_TQHDIAS (BDCODEMP, BDCODCOL, BDREFQH, BDSABADO) values (1, 1, 202601, 'TRUE')"},
         "1|1|52|0"},
        {"route ended from March",
         {"insert into QRHF_EMP_TITICOL (BDCODEMP, BDCODCOL, BDCODITI, BDREFITF, BDQTDDIA) values (1, 1, 1, 202603, "
          "0)"},
         ""},
        {"no transport voucher", {"update QRH_EMP_TCOLCON set BDCALCVALETRANSP = 'FALSE' where BDCODCOL = 1"}, ""},
    };
    for (const CasoTransporte &caso : casos) {
        // A new demo database for each case, so that one case's changes do not reach the next. The
        // fixture's constructor cleaned only its own database, hence the same three deletes again.
        TestDatabase copia(Conteudo::Demo);
        Exec("delete from QRH_EMP_TFERIAS");
        Exec("delete from QRH_EMP_TSITCOL");
        Exec("delete from QRH_EMP_TFALTAS_ITENS");
        // Must come after the deletes, which would otherwise remove the absence, vacation or leave
        // that the case inserts.
        for (const std::string &sql : caso.preparo)
            Exec(sql);
        ApuraTransporte("BDCODCOL = 1");
        const auto linhas = Transporte();
        // An empty expected text stands for no row at all, not for a list holding one empty text.
        EXPECT_EQ(linhas, caso.esperado[0] ? std::vector<std::string>{caso.esperado} : std::vector<std::string>{})
            << caso.nome;
    }
}

TEST_F(ValesApuracaoTest, CadaColaboradorComSeusItinerariosESuaSemana) {
    EXPECT_EQ(ApuraTransporte(""), 5);
    // Employee 2 has one row for each of his two routes. Employee 14 works 5 Mondays, 4 Wednesdays
    // and 4 Fridays of the month: 13 days × 2 trips = 26.
    EXPECT_EQ(Transporte(), (std::vector<std::string>{"1|1|44|0", "2|1|44|0", "2|2|44|0", "4|2|44|0", "14|1|26|0"}));
    EXPECT_EQ(Textos(), "");
}

TEST_F(ValesApuracaoTest, ValeRefeicaoDoMesComAChaveDoPeriodo) {
    EXPECT_EQ(ApuraRefeicao(""), 3);
    // The period key is the first and the last day of the period joined as YYYYMMDD: 20260301 and
    // 20260331.
    EXPECT_EQ(
        LinhasDe("select BDCODCOL, BDCODCONVREF, BDPERIODO, BDQUANTIDADE from QRHF_EMP_TAPVALREF order by 1"),
        (std::vector<std::string>{"1|1|2026030120260331|22", "2|1|2026030120260331|22", "4|1|2026030120260331|22"}));
    // The report: 22 vouchers of 35.00, 20 % paid by the employee.
    std::unique_ptr<TQRHF_EMP_TAPVALREFMGR> m(TQRHF_EMP_TAPVALREFMGR::CreateMgr(nullptr, false));
    // Runs on a new manager that was given neither contracts nor a message list. The stored row
    // comes out twice, with BDNRVIA 1 and 2, and 22 × 35 = 770 in both.
    m->GetRelatorioValeRefeicao("BDCODEMP = 1", "BDCODCOL = 2", 202603, 2, 1);
    EXPECT_EQ(LinhasDe(*m, {"BDCODCOL", "BDNRVIA", "BDQUANTIDADE", "BDVALUNI", "BDVALTOTAL", "BDPERCDESCCOL"}),
              (std::vector<std::string>{"2|1|22|35|770|20", "2|2|22|35|770|20"}));
}

TEST_F(ValesApuracaoTest, ORecalculoSubstituiOQueApurouEApagaOMesDeQuemNaoTemMais) {
    // Stored before: employee 1's route 1 and a route 2 typed by hand; employee 4's month typed by hand.
    Exec("insert into QRHF_EMP_TAPVALTRANS (BDCODEMP, BDCODCOL, BDCOMPETENCIA, BDCODITI, BDQUANTIDADE, BDTPAPURACAO) "
         "values (1, 1, 202603, 1, 10, 0)");
    // Kind 1 on a route the count does not return for employee 1: this row must survive with its
    // 7.
    Exec("insert into QRHF_EMP_TAPVALTRANS (BDCODEMP, BDCODCOL, BDCOMPETENCIA, BDCODITI, BDQUANTIDADE, BDTPAPURACAO) "
         "values (1, 1, 202603, 2, 7, 1)");
    Exec("insert into QRHF_EMP_TAPVALTRANS (BDCODEMP, BDCODCOL, BDCOMPETENCIA, BDCODITI, BDQUANTIDADE, BDTPAPURACAO) "
         "values (1, 4, 202603, 2, 9, 1)");
    // Employee 4 stays in the condition of the count but is no longer due vouchers, so his row
    // goes although it was typed by hand.
    Exec("update QRH_EMP_TCOLCON set BDCALCVALETRANSP = 'FALSE' where BDCODCOL = 4");
    ApuraTransporte("BDCODCOL in (1, 4)");
    // Route 1 counted again, route 2 (not returned) kept; employee 4 without vouchers loses the month.
    EXPECT_EQ(Transporte(), (std::vector<std::string>{"1|1|44|0", "1|2|7|1"}));
}

TEST_F(ValesApuracaoTest, EmpresaBloqueadaOuSemFechamentoNaoEApurada) {
    Exec("insert into TBLOQUEIO_LANCAMENTOS (BDCODEMP, BDREF, BDFORMULARIO) values (1, 202603, "
         "'frProcessoLancValeTransporte')");
    EXPECT_EQ(ApuraTransporte(""), 0);
    // The whole text is compared, so the lock must give a single message for the company, not one
    // for each employee.
    EXPECT_EQ(Textos(), "Empresa : 1. Usuário, você não tem permissão para fazer apuração de vale transporte para esta "
                        "competência.  Verifique o bloqueio da apuração de vale transporte.\n");
    // The lock is of the transport vouchers: the meal count goes on, but without a closing day it cannot.
    lista.Clear();
    // Zero means that no closing day was given, and the count refuses it, although
    // PeriodoValeTransporte alone would answer 0 with the calendar month.
    Exec("update QRHF_BASE_TEMPCALC set BDFECHAVTEMP = 0");
    EXPECT_EQ(ApuraRefeicao(""), 0);
    EXPECT_EQ(Textos(), "Empresa: 1. Empresa sem o fechamento do vale informado\n");
    EXPECT_TRUE(Transporte().empty());
}

// The count covers all employees while the trigger refuses only the rows of employee 4. One
// refused row must undo the whole batch, including the replacement of rows already stored.
TEST_F(ValesApuracaoTest, UmLoteQueOBancoRecusaNaoApagaOQueEstavaGravadoEEAvisado) {
    Exec("insert into QRHF_EMP_TAPVALTRANS (BDCODEMP, BDCODCOL, BDCOMPETENCIA, BDCODITI, BDQUANTIDADE) "
         "values (1, 1, 202603, 1, 10)");
    // The exception has to exist before the trigger that names it is created.
    Exec("create exception E_VALE_RECUSADO 'vale recusado'");
    Exec("create trigger T_RECUSA_VALE for QRHF_EMP_TAPVALTRANS before insert as begin if (new.BDCODCOL = 4) then "
         "exception E_VALE_RECUSADO; end");
    EXPECT_EQ(ApuraTransporte(""), 0);
    // Still the old 10 and not the counted 44, and no rows of employees 2 or 14, though the
    // database would have accepted theirs.
    EXPECT_EQ(Transporte(), (std::vector<std::string>{"1|1|10|0"}));
    EXPECT_NE(Textos().find("Apuração de vales não gravada"), std::string::npos) << Textos();
}

TEST_F(ValesApuracaoTest, ExclusaoPorFiltroEConsulta) {
    ApuraTransporte("");
    Exec("insert into QRHF_EMP_TAPVALTRANS (BDCODEMP, BDCODCOL, BDCOMPETENCIA, BDCODITI, BDQUANTIDADE, BDTPAPURACAO) "
         "values (1, 1, 202604, 1, 3, 1)");
    std::unique_ptr<TQRHF_EMP_TAPVALTRANSMGR> m(TQRHF_EMP_TAPVALTRANSMGR::CreateMgr(nullptr, false));
    // With true as the last argument the query returns no rows, even though the month has five
    // stored.
    m->CommandText(m->GetSQL_Consulta(0, 0, 0, true));
    EXPECT_TRUE(m->IsEmpty());
    m->Select_Consulta(1, 2, 202603);
    EXPECT_EQ(LinhasDe(*m, {"BDCODITI", "BDNOMCOL", "BDDESCITI"}),
              (std::vector<std::string>{"1|Carlos Eduardo Souza|Ônibus municipal",
                                        "2|Carlos Eduardo Souza|Metrô Linha 1-Azul"}));
    // Zeros for company, employee and month do not filter, so this reaches the manual rows of all
    // months. Only the April row is of that kind; the five counted rows of March stay.
    m->DeleteApuracao(0, 0, 0, TTipoApuracao::taManual);
    EXPECT_EQ(Transporte(202604), std::vector<std::string>{});
    EXPECT_EQ(Transporte().size(), 5u);
    // Employee 2 has two counted rows, one for each route: 5 - 2 = 3.
    m->DeleteApuracao("BDCODEMP = 1", "BDCODCOL = 2", 202603, TTipoApuracao::taAutomatico);
    EXPECT_EQ(Transporte().size(), 3u);
    // With no kind and no filter the call empties the table.
    m->DeleteApuracao(0, 0, 0, TTipoApuracao::taNenhum);
    EXPECT_EQ(LinhasDe("select count(*) from QRHF_EMP_TAPVALTRANS"), std::vector<std::string>{"0"});
    // A condition that is not over the employee's code is refused, never run.
    EXPECT_THROW(m->DeleteApuracao("BDCODEMP = 1", "1 = 1 or BDCODCOL > 0", 0, TTipoApuracao::taNenhum),
                 EDadosInvalidos);
}

// The month is YYYYMM and the two expected dates are YYYYMMDD, all as plain integers.
struct CasoPeriodo {
    int fechamento, competencia, inicio, fim;
};

TEST(PeriodoValeTransporte, DoDiaSeguinteAoFechamentoAteOFechamento) {
    // Closing day 15 for 05/2024 gives 16/04 to 15/05, and day 1 for January starts in December of
    // the year before. Day 28 for March starts on 29/02 because 2024 is a leap year. Closing days
    // 0, 29 and 31 give the calendar month instead, so 29 for February runs from the 1st to the
    // 29th.
    const CasoPeriodo casos[] = {
        {15, 202405, 20240416, 20240515}, {1, 202401, 20231202, 20240101},  {28, 202403, 20240229, 20240328},
        {29, 202402, 20240201, 20240229}, {31, 202404, 20240401, 20240430}, {0, 202402, 20240201, 20240229},
    };
    for (const CasoPeriodo &c : casos) {
        const auto [ini, fim] = PeriodoValeTransporte(c.fechamento, c.competencia);
        EXPECT_EQ(ini.YYYYMMDD(), c.inicio) << c.fechamento << " " << c.competencia;
        EXPECT_EQ(fim.YYYYMMDD(), c.fim) << c.fechamento << " " << c.competencia;
    }
}

} // namespace vales_apuracao
} // namespace folha::test
