// Days of the month and days worked of the demo contracts: 30-day and calendar months, admission,
// termination and leave in the month, February, and the salary item paid in proportion.
#include "functions/FuncoesTeste.h"

#include "engine/uDiasMesDB.h"
#include "platform/jovcomp/uDAOFactory.h"

#include <memory>
#include <string>
#include <vector>

namespace folha::test {
namespace {

struct CasoDias {
    const char *como;
    int colaborador, ref;
    const char *ajuste; // company proportion setting changed (nullptr: none)
    int valor;
    const char *sql; // event of the month (nullptr: none)
    int divisor, trabalhados;
};

TEST_F(FuncoesTest, TheDivisorAndTheDaysWorkedFollowTheMonthsEventsAndTheCompanysSettings) {
    const CasoDias casos[] = {
        {"a monthly employee without events", 1, 202601, nullptr, 0, nullptr, 30, 30},
        {"also in February", 1, 202602, nullptr, 0, nullptr, 30, 30},
        {"an hourly employee has the calendar days", 3, 202601, nullptr, 0, nullptr, 31, 31},
        {"hourly in February", 3, 202602, nullptr, 0, nullptr, 28, 28},
        {"admitted on the 11th, calendar days", 1, 202601, "BDPROPADMEMP", 0,
         "update QRH_EMP_TCOLCON set BDDATAADMCOL = '2026-01-11' where BDCODCOL = 1", 31, 21},
        {"admitted on the 11th, calendar days over 30", 1, 202601, "BDPROPADMEMP", 1,
         "update QRH_EMP_TCOLCON set BDDATAADMCOL = '2026-01-11' where BDCODCOL = 1", 30, 21},
        {"admitted on the 11th, commercial month", 1, 202601, "BDPROPADMEMP", 2,
         "update QRH_EMP_TCOLCON set BDDATAADMCOL = '2026-01-11' where BDCODCOL = 1", 30, 20},
        {"admitted on 1 February, commercial month", 1, 202602, "BDPROPADMEMP", 2,
         "update QRH_EMP_TCOLCON set BDDATAADMCOL = '2026-02-01' where BDCODCOL = 1", 30, 30},
        {"admitted on 10 February, commercial month", 1, 202602, "BDPROPADMEMP", 2,
         "update QRH_EMP_TCOLCON set BDDATAADMCOL = '2026-02-10' where BDCODCOL = 1", 30, 21},
        {"terminated on the 31st, terminations on 30 days", 1, 202601, "BDPROPRESEMP", 1,
         "insert into QRH_EMP_TRESCISAO (BDCODEMP, BDCODCOL, BDDATARESCISAO) values (1, 1, '2026-01-31')", 30, 30},
        {"terminated on the 20th, terminations on 30 days", 1, 202601, "BDPROPRESEMP", 1,
         "insert into QRH_EMP_TRESCISAO (BDCODEMP, BDCODCOL, BDDATARESCISAO) values (1, 1, '2026-01-20')", 30, 20},
        {"terminated on the 20th, calendar days", 1, 202601, "BDPROPRESEMP", 0,
         "insert into QRH_EMP_TRESCISAO (BDCODEMP, BDCODCOL, BDDATARESCISAO) values (1, 1, '2026-01-20')", 31, 20},
    };
    for (const CasoDias &c : casos) {
        {
            TestDatabase copia(Conteudo::Demo); // each case on its own copy of the demo
            if (c.ajuste)
                AjustaEmpresa(c.ajuste, c.valor);
            if (c.sql)
                Exec(c.sql);
            Prepara("BDCODCOL = " + std::to_string(c.colaborador), c.ref);
            EXPECT_EQ(Avalia("diasmescalc"), Currency::FromUnits(c.divisor)) << c.como;
            EXPECT_EQ(Avalia("diastrab"), Currency::FromUnits(c.trabalhados)) << c.como;
            calc->FreeCalc();
            calc.reset();
        }
    }
}

//! Situations of the employees for the interpreter (the register of leaves, kept here as a table).
class DiasSituacaoTest : public FuncoesTest {
protected:
    DiasSituacaoTest() {
        db.Con().ExecuteImmediate("create table SIT_TESTE (BDCODEMP integer, BDCODCOL integer, BDDATAINISIT date, "
                                  "BDDATAFIMSIT date)");
    }
    void Situacoes() {
        sit.reset(TSQLMGR::CreateMgr(nullptr));
        sit->CommandText("select * from SIT_TESTE");
        p->SetDaoSit(sit.get());
    }
    std::unique_ptr<TSQLMGR> sit;
};

TEST_F(DiasSituacaoTest, LeaveDaysAreNotWorkedAndSetTheDivisor) {
    struct Caso {
        const char *como, *ini, *fim;
        int propSit, divisor, trabalhados;
    } casos[] = {
        {"ten days of leave, situations on 30 days", "2026-01-10", "2026-01-19", 1, 30, 20},
        {"ten days of leave, calendar days", "2026-01-10", "2026-01-19", 0, 31, 21},
        {"leave the whole month", "2025-12-20", "2026-02-10", 1, 31, 0},
    };
    for (const Caso &c : casos) {
        Exec("delete from SIT_TESTE");
        Exec(std::string("insert into SIT_TESTE values (1, 1, '") + c.ini + "', '" + c.fim + "')");
        AjustaEmpresa("BDPROPSITEMP", c.propSit);
        Prepara("BDCODCOL = 1", 202601);
        Situacoes();
        EXPECT_EQ(Avalia("diasmescalc"), Currency::FromUnits(c.divisor)) << c.como;
        EXPECT_EQ(Avalia("diastrab"), Currency::FromUnits(c.trabalhados)) << c.como;
        p->SetDaoSit(nullptr);
        calc->FreeCalc();
        calc.reset();
    }
}

TEST_F(FuncoesTest, TheSalaryItemIsPaidForTheDaysWorked) {
    struct Caso {
        const char *como, *admissao;
        int propAdm;
        const char *valor;
    } casos[] = {
        {"whole month", "2012-04-02", 0, "4061.75"},
        // 4,061.75 / 31 = 131.0242, x 21 days
        {"admitted on the 11th, calendar days", "2026-01-11", 0, "2751.51"},
        // 4,061.75 / 30 = 135.3917, x 20 days
        {"admitted on the 11th, commercial month", "2026-01-11", 2, "2707.83"},
    };
    for (const Caso &c : casos) {
        Exec(std::string("update QRH_EMP_TCOLCON set BDDATAADMCOL = '") + c.admissao + "' where BDCODCOL = 1");
        AjustaEmpresa("BDPROPADMEMP", c.propAdm);
        // The salary history starts at the admission: the raise stands for a contract admitted in 2026.
        Exec("update QRH_EMP_THIST_AUM set BDSALBASEHAUM = 4061.75 where BDCODCOL = 1 and BDCODEMP = 1");
        Prepara("BDCODCOL = 1", 202601);
        Item(1);
        EXPECT_EQ(Calcula(1), Brl(c.valor)) << c.como;
        calc->FreeCalc();
        calc.reset();
    }
}

// The interpreter's day names and the month's counts of the proportionality are one computation: for
// the demo's partial months of 01/2026 (31 days, the admission and the termination by the calendar, a
// month partly away on the commercial month's 30 days) they agree, the leave of 29 (from the 17th, 15
// days away: 30 - 15 = 15 days) coming from the run's own situations.
TEST_F(FuncoesTest, TheDayNamesAnswerTheMonthsCountsOfTheRunsEmployees) {
    struct Caso {
        int col, divisor, trab, mesTrab;
    } casos[] = {{1, 30, 30, 30}, {27, 31, 20, 20}, {28, 31, 20, 20}, {29, 30, 15, 15}};
    TComponent owner;
    for (const Caso &c : casos) {
        Prepara("BDCODCOL = " + std::to_string(c.col), 202601);
        EXPECT_EQ(Avalia("diasmescalc"), Currency::FromUnits(c.divisor)) << c.col;
        EXPECT_EQ(Avalia("diastrab"), Currency::FromUnits(c.trab)) << c.col;
        EXPECT_EQ(Avalia("diasmestrab"), Currency::FromUnits(c.mesTrab)) << c.col;
        const proporcionalidade::TDiasMes mes =
            proporcionalidade::ContaDiasMes(proporcionalidade::LeDadosMes(&owner, 1, c.col, 202601));
        EXPECT_EQ(p->ChamaDiasMesCalc(), mes.DiasMesCalc) << c.col;
        EXPECT_EQ(p->DiasTrabProp(), mes.DiasTrab) << c.col;
        calc->FreeCalc();
        calc.reset();
    }
}

// A termination on the 31st of a month counted as 30 days: 30 days of the month worked, not 31.
TEST_F(FuncoesTest, ATerminationOnTheLastDayWorksNoMoreThanTheDivisor) {
    AjustaEmpresa("BDPROPRESEMP", 1);
    Exec("insert into QRH_EMP_TRESCISAO (BDCODEMP, BDCODCOL, BDDATARESCISAO) values (1, 1, '2026-01-31')");
    Prepara("BDCODCOL = 1", 202601);
    EXPECT_EQ(Avalia("diasmescalc"), Currency::FromUnits(30));
    EXPECT_EQ(Avalia("diasmestrab"), Currency::FromUnits(30));
    EXPECT_EQ(Avalia("diastrab"), Currency::FromUnits(30));
}

// The absence register's unjustified days of the month, and the weekly paid rests they take away: one for
// each week (closed by its Sunday) holding one (Lei 605/1949 art. 6). Carlos (2) in February 2026.
TEST_F(FuncoesTest, TheRegisteredAbsencesAndTheWeeklyRestsTheyTakeAway) {
    struct Caso {
        const char *como;
        std::vector<std::pair<const char *, int>> faltas; // date, kind (1 unjustified, 0 late arrival)
        int dias, repousos;
    } casos[] = {
        {"none", {}, 0, 0},
        {"two Thursdays", {{"2026-02-05", 1}, {"2026-02-12", 1}}, 2, 2},
        {"Monday and Friday of one week", {{"2026-02-02", 1}, {"2026-02-06", 1}}, 2, 1},
        {"Saturday and the Monday after", {{"2026-02-07", 1}, {"2026-02-09", 1}}, 2, 2},
        {"the last Saturday of the month", {{"2026-02-28", 1}}, 1, 1},
        {"a late arrival is hours, not a day", {{"2026-02-10", 0}}, 0, 0},
        {"the month before does not count", {{"2026-01-30", 1}}, 0, 0},
    };
    for (const Caso &c : casos) {
        Exec("delete from QRH_EMP_TFALTAS_ITENS where BDCODEMP = 1 and BDCODCOL = 2");
        for (const auto &[data, tipo] : c.faltas)
            Exec(std::string("insert into QRH_EMP_TFALTAS_ITENS (BDCODEMP, BDCODCOL, BDDATAFAL, BDTIPOFAL, BDREFFAL) "
                             "values (1, 2, '") +
                 data + "', " + std::to_string(tipo) + ", " + std::string(data).substr(0, 4) +
                 std::string(data).substr(5, 2) + ")");
        Prepara("BDCODCOL = 2", 202602);
        EXPECT_EQ(Avalia("diasfalnaojust"), Currency::FromUnits(c.dias)) << c.como;
        EXPECT_EQ(Avalia("dsrfalnaojust"), Currency::FromUnits(c.repousos)) << c.como;
    }
}

} // namespace
} // namespace folha::test
