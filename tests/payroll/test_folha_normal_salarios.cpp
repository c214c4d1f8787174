// The salaries of the demo company's stored payroll of January 2026 by pay type: the salary of a month
// the employee joined, the hourly pay over the month's days, the special hourly rates, and the overtime
// with its weekly rest over the month's calendar.
#include "JaneiroDemoTeste.h"
#include "payroll/normal/uFolhaNormalDBMGR.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovconn/uConexao.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace folha::test {
namespace {

class SalariosFolhaNormalTest : public DemoDatabaseTest {
protected:
    //! Deletes the employee's stored January 2026, to calculate it again.
    static void Exclui(int col) {
        std::unique_ptr<TFolhaNormalMGR> m(TFolhaNormalMGR::CreateMgr(nullptr));
        m->ExcluiCalc(1, col, 202601, true);
    }

    //! Calculates and stores January 2026 of the employees of the condition.
    void Calcula(const std::string &prCondColaborador) {
        CalculaJaneiroDemo(owner, lista, prCondColaborador);
        EXPECT_EQ(0, lista.CountErros());
    }

    //! A stored item of January 2026 as "reference:value"; "none" when it was not stored.
    static std::string Item(int col, int verba) {
        const auto r = ConexaoAtual()->Query("select BDREFVFN, BDVALVFN from QRHF_EMP_TVERBAFN where BDCODEMP = 1 "
                                             "and BDCODCOL = ? and BDREFFN = 202601 and BDCODVER = ?",
                                             {Variant(col), Variant(verba)});
        if (r.rows.empty())
            return "none";
        return r.rows.at(0).at(0).AsCurrency().ToString(2) + ":" + r.rows.at(0).at(1).AsCurrency().ToString(2);
    }

    //! The stored header's FGTS base of January 2026; "none" without a header.
    static std::string BaseFGTS(int col) {
        const auto r = ConexaoAtual()->Query(
            "select BDBFGTSFN from QRHF_EMP_TFOLHANORMAL where BDCODEMP = 1 and BDCODCOL = ? and BDREFFN = 202601",
            {Variant(col)});
        return r.rows.empty() ? "none" : r.rows.at(0).at(0).AsCurrency().ToString(2);
    }

    TComponent owner;
    TInconsistencias_JOV lista;
    TRecordingDialogs dialogs;
    DialogsGuard guard{dialogs};
};

// Tiago (27), taken as joining on Monday 19/01 at 3,300.00 a month: 13 of the 31 days of January. The
// admission setting chooses the divisor and how the days are counted, never whether the days count.
TEST_F(SalariosFolhaNormalTest, SalaryOfTheAdmissionMonthFollowsTheDaysWorked) {
    db.Con().ExecuteImmediate(
        "update QRH_EMP_TCOLCON set BDDATAADMCOL = '2026-01-19', BDSALCOL = 3300 where BDCODCOL = 27");
    struct Caso {
        int propAdm;
        const char *salario;
    } casos[] = {
        {0, "13.00:1383.87"}, // calendar days: 3,300.00 / 31 x 13
        {1, "13.00:1430.00"}, // the days worked over 30: 3,300.00 / 30 x 13
        {2, "12.00:1320.00"}, // a commercial month: 30 less the 18 days before the admission
    };
    for (const Caso &c : casos) {
        db.Con().ExecuteImmediate("update QRHF_BASE_TEMPCALC set BDPROPADMEMP = " + std::to_string(c.propAdm));
        Exclui(27);
        Calcula("BDCODCOL = 27");
        EXPECT_EQ(c.salario, Item(27, 1)) << "setting " << c.propAdm;
    }
}

// Hours of the month are the weekly hours over six days for each calendar day (44 / 6 x 31 = 227h20),
// paid whole: 19.41 x 227.3333 = 4,412.54 (Paulo, 3); 20.99 x 227.3333 = 4,771.73 (Diego, 15).
TEST_F(SalariosFolhaNormalTest, HourlyPayCountsTheMonthsHoursWhole) {
    Calcula("BDCODCOL in (3, 15)");
    EXPECT_EQ("227.20:4412.54", Item(3, 2));
    EXPECT_EQ("227.20:4771.73", Item(15, 2));
}

// Igor (19) is a special hourly worker: 6 hours a day (36 a week) for the 31 days of January at his
// welding rate of 2026, 23.50: 4,371.00.
TEST_F(SalariosFolhaNormalTest, SpecialHourlyWorkerIsPaidByHisRateOfTheMonth) {
    Calcula("BDCODCOL = 19");
    EXPECT_EQ("186.00:4371.00", Item(19, 2));
    EXPECT_NE("none", BaseFGTS(19));
}

// Carlos (2), 4,874.10 a month: 22.155 an hour. Overtime 6h at 50 % = 199.40 and 4h at 100 % = 177.24,
// neither part of the other's base. The weekly rest spreads them over the month's working days and
// adds its Sundays and holidays: January 2026 has 26 working days (Monday to Saturday but 1 January)
// and 5 of rest; a state holiday of the company on Tuesday 20/01 makes them 25 and 6.
TEST_F(SalariosFolhaNormalTest, WeeklyRestFollowsTheCalendarOfTheMonth) {
    Calcula("BDCODCOL = 2");
    EXPECT_EQ("6.00:199.40", Item(2, 7));
    EXPECT_EQ("4.00:177.24", Item(2, 8));
    EXPECT_EQ("0.00:72.43", Item(2, 9)); // 376.64 / 26 x 5

    db.Con().ExecuteImmediate("update TEMPRESAS set BDUFEMP = 'SP' where BDCODEMP = 1");
    db.Con().ExecuteImmediate("insert into QRH_BASE_TFERIADOS (BDCODFER, BDDATAFER, BDDESCFER, BDUF) values (90, "
                              "'2026-01-20', 'Aniversário da capital', 'SP')");
    Exclui(2);
    Calcula("BDCODCOL = 2");
    EXPECT_EQ("0.00:90.39", Item(2, 9)); // 376.64 / 25 x 6
}

} // namespace
} // namespace folha::test
