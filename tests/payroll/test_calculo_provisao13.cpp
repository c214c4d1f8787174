// The monthly 13th-salary provision calculated on the demo company: the whole 13th salary simulated per
// employee and turned into its stored lines (the principal scaled to the months of right, the twelfth,
// the balance), the header with its bases and observation, the zero provision, the refusal of a month
// whose previous month was not provisioned, the bases brought to a year, the cost-centre sharing and the
// postings of each employee balancing.
#include "engine/uIntCalc.h"
#include "payroll/vacation/uCalculo_Provisao13.h"
#include "payroll/vacation/uProvisao13DBMGR.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace folha::test {
namespace {

class CalculoProvisao13Test : public DemoDatabaseTest {
protected:
    ~CalculoProvisao13Test() override {
        if (calc)
            calc->FreeCalc();
    }
    //! Calculates and stores the provision of the month for the demo employees of the condition.
    TCalculo_Provisao13 &Provisiona(int prRef, const std::string &prCol, int prAnoMesAtual = 0) {
        if (calc)
            calc->FreeCalc();
        calc.reset(TCalculo::Create<TCalculo_Provisao13>(&owner));
        calc->SetInconsistencia(&lista);
        calc->SetAnoMesAtual(prAnoMesAtual);
        TParCalculo filtro;
        calc->Select_Calc(&owner, prRef, "BDCODEMP = 1", prCol, nullptr, filtro, TDateTime(), TDateTime());
        ExecutaCalculoGeral(*calc, 50);
        return *calc;
    }
    //! The stored lines of an employee's month, "type|13th|FGTS|INSS|third parties|CNAE/RAT|RAT apo|PIS".
    static std::vector<std::string> Linhas(int prCol, int prRef) {
        return LinhasDe("select BDLINHAP13, cast(BDVLR13SALP13 as numeric(18,2)), cast(BDFGTSP13 as numeric(18,2)), "
                        "cast(BDINSSP13 as numeric(18,2)), cast(BDTERCFPASP13 as numeric(18,2)), "
                        "cast(BDCNAERATP13 as numeric(18,2)), cast(BDRATAPOP13 as numeric(18,2)), "
                        "cast(BDPISP13 as numeric(18,2)) from QRHF_EMP_TPROVISAO13 where BDCODEMP = 1 and BDCODCOL = " +
                        std::to_string(prCol) + " and BDREFP13 = " + std::to_string(prRef) + " order by BDLINHAP13");
    }
    //! The header of the employee's month as its principal row keeps it: "months|salary|averages|INSS base|
    //! FGTS base|PIS base|dismissed|observation".
    static std::string Cabecalho(int prCol, int prRef) {
        const auto l = LinhasDe("select BDPROPP13, BDSALBASEP13, BDMEDIASP13, BDBASEINSSP13, BDBASEFGTSP13, "
                                "BDBASEPISP13, BDRESCISAOP13, coalesce(BDOBSERVACAO, '') from QRHF_EMP_TPROVISAO13 "
                                "where BDCODEMP = 1 and BDCODCOL = " +
                                std::to_string(prCol) + " and BDREFP13 = " + std::to_string(prRef) +
                                " and BDLINHAP13 = 0");
        return l.empty() ? "" : l.front();
    }
    std::string Texto() const {
        std::string t;
        for (const TInconsistencia &i : lista.Itens())
            t += i.Texto + "\n";
        return t;
    }

    TComponent owner;
    TInconsistencias_JOV lista;
    std::unique_ptr<TCalculo_Provisao13> calc;
    TRecordingDialogs dialogs;
    DialogsGuard guard{dialogs};
};

// January: the whole 13th salary of the year (3,850.00 + 132.00 of averages) with its charges, scaled to one
// month of twelve; nothing paid or adjusted yet, no rate adjustment; the header keeps the year's bases.
TEST_F(CalculoProvisao13Test, JanuaryStoresThePrincipalScaledToTheMonthsOfRight) {
    Provisiona(202501, "BDCODCOL = 1");
    const std::vector<std::string> linhas = Linhas(1, 202501);
    ASSERT_FALSE(linhas.empty()) << Texto();
    // 3,982.00 / 12; FGTS 8 % = 318.56 / 12 rounded; INSS 20 % = 796.40 / 12 cut; third parties 5.8 %
    // = 230.95 / 12 rounded; RAT 3 % × FAP 1 = 119.46 / 12 rounded; no special-retirement RAT, no PIS.
    EXPECT_EQ("0|331.83|26.55|66.36|19.25|9.96|0|0", linhas.front());
    EXPECT_EQ("1|3850|132|3982|3982|0|FALSE|", Cabecalho(1, 202501));
    // No rate adjustment in January; the other lines are there, empty until something is paid or adjusted.
    EXPECT_EQ("19|0|0|0|0|0|0|0", linhas.back());
}

} // namespace
} // namespace folha::test
