// The amounts paid in the year reach the stored 13th-salary provision: the month's provision calculated on
// the demo company stores the advance paid in the month in the year's and the month's paid lines.
#include "engine/uIntCalc.h"
#include "payroll/vacation/uCalculo_Provisao13.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace folha::test {
namespace {

class Provisao13PagosCalculoTest : public DemoDatabaseTest {
protected:
    ~Provisao13PagosCalculoTest() override {
        if (calc)
            calc->FreeCalc();
    }
    void ProvisionaMes(int prRef) {
        if (calc)
            calc->FreeCalc();
        calc.reset(TCalculo::Create<TCalculo_Provisao13>(&owner));
        calc->SetInconsistencia(&lista);
        TParCalculo filtro;
        calc->Select_Calc(&owner, prRef, "BDCODEMP = 1", "BDCODCOL = 1", nullptr, filtro, TDateTime(), TDateTime());
        ExecutaCalculoGeral(*calc, 50);
    }

    TComponent owner;
    TInconsistencias_JOV lista;
    std::unique_ptr<TCalculo_Provisao13> calc;
    TRecordingDialogs dialogs;
    DialogsGuard guard{dialogs};
};

TEST_F(Provisao13PagosCalculoTest, TheAdvancePaidInTheMonthIsStoredInThePaidLines) {
    ProvisionaMes(202501);
    Exec("insert into QRHF_EMP_TA13SAL (BDCODEMP, BDCODCOL, BDREFA13, BDCALCFERA13, BDANOA13, BDVALA13, BDFGTSA13) "
         "values (1, 1, 202502, 'FALSE', 2025, 1500, 120)");
    ProvisionaMes(202502);
    const std::vector<std::string> pagos = LinhasDe(
        "select BDLINHAP13, cast(BDVLR13SALP13 as numeric(18,2)), cast(BDFGTSP13 as numeric(18,2)), "
        "cast(BDINSSP13 as numeric(18,2)), cast(BDPISP13 as numeric(18,2)) from QRHF_EMP_TPROVISAO13 where "
        "BDCODEMP = 1 and BDCODCOL = 1 and BDREFP13 = 202502 and BDLINHAP13 in (2, 13, 15) order by BDLINHAP13");
    EXPECT_EQ(pagos, (std::vector<std::string>{"2|1500|120|0|0", "13|1500|120|0|0", "15|1500|120|0|0"}));
}

} // namespace
} // namespace folha::test
