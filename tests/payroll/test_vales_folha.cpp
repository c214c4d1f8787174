// The vouchers and the time bank reach the stored payslip: the month's vouchers counted for the demo
// company, then the real normal payroll of 01/2026 whose transport-voucher item (the company's item of
// the voucher classification, given to the two employees) discounts the lesser of
// 6 % of the salary and the vouchers' cost, and whose time-bank item pays the month's credit.
#include "JaneiroDemoTeste.h"

#include "payroll/normal/uValesMes.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace folha::test {
namespace vales_folha {

class ValesFolhaTest : public DemoDatabaseTest {
protected:
    ValesFolhaTest() {
        IncluiImpostosNaEmpresaDemo();
        // The company's transport-voucher item: quantity and cost of the month's counted vouchers (5.00 a trip).
        Exec("insert into QRH_BASE_TVERBAS (BDCODVER, BDDESCVER, BDDESCREDVER, BDCLAVER, BDORDEMVER, BDFORMREFVER, "
             "BDFORMVALVER) values (900, 'Vale-transporte apurado', 'VT apurado', '0.008.0.0', 62, 'qtdvaltrans', "
             "'iif(temvaltrans, menorvalor(salmes * 6 / 100, qtdvaltrans * 5), 0)')");
        Exec("insert into QRH_BASE_TVERBAS_REF (BDCODVER, BDREFVER, BDTIPOCODVER, BDTIPOREFVER, BDINSSVER, BDIRVER, "
             "BDFGTSVER, BDPISVER, BDRAISVER, BDBASESFVER) values (900, 201901, 1, 4, 0, 0, 0, 'FALSE', 'FALSE', 0)");
    }
    TComponent owner;
    TInconsistencias_JOV lista;
    TRecordingDialogs dialogs;
    DialogsGuard guard{dialogs};
};

TEST_F(ValesFolhaTest, OValeTransporteApuradoChegaAoHoleriteGravado) {
    const TValesDoMes vales = ApuraValesDoMes(1, 202601, {1, 2}, lista);
    EXPECT_EQ(TextosDaLista(lista), "");
    // January 2026: 22 weekdays less New Year's Day, two trips a day.
    ASSERT_EQ(vales.colaboradores.size(), 2u);
    EXPECT_EQ(vales.colaboradores[0].transporte[0].quantidade, 42);
    EXPECT_EQ(vales.colaboradores[0].transporte[0].dias, 21);
    EXPECT_EQ(vales.colaboradores[0].total_transporte, Currency::FromUnits(210));
    // 6 % of 4,061.75 (3,850.00 after January's 5.5 % raise) is 243.71, more than the vouchers cost: the
    // employee pays their cost.
    EXPECT_EQ(vales.colaboradores[0].transporte_colaborador, Currency::FromUnits(210));
    // Employee 2 takes two routes: 84 vouchers, 5.00 and 5.20: 428.40; he pays 6 % of the salary in force in
    // the month, 4,874.10 after January's 5.5 % raise (not the contract's 4,620.00): 292.45.
    EXPECT_EQ(vales.colaboradores[1].total_transporte, Currency::FromRaw(4284000));
    EXPECT_EQ(vales.colaboradores[1].salario_base, Currency::FromRaw(48741000));
    EXPECT_EQ(vales.colaboradores[1].transporte_colaborador, Currency::FromRaw(2924500));
    EXPECT_EQ(vales.colaboradores[1].transporte_empresa, Currency::FromRaw(1359500));
    // Meal: 21 vouchers of 35.00 = 735.00, 20 % by the employee.
    EXPECT_EQ(vales.colaboradores[0].refeicao_colaborador, Currency::FromUnits(147));
    EXPECT_EQ(vales.colaboradores[0].refeicao_empresa, Currency::FromUnits(588));

    for (int col : {1, 2})
        Exec("insert into QRHF_EMP_TVSCOL (BDCODEMP, BDCODCOL, BDCODVER, BDANOINIVSCOL, BDMESINIVSCOL) values (1, " +
             std::to_string(col) + ", 900, 2026, 1)");
    // The payroll takes the same 6 % of the month's salary as the count above (4,874.10 → 292.45).
    CalculaJaneiroDemo(owner, lista, "BDCODCOL in (1, 2)");
    EXPECT_EQ(LinhasDe("select BDCODCOL, BDREFVFN, BDVALVFN from QRHF_EMP_TVERBAFN where BDREFFN = 202601 and "
                       "BDCODVER = 900 order by BDCODCOL"),
              (std::vector<std::string>{"1|42|210", "2|84|292.45"}));
}

TEST_F(ValesFolhaTest, AsFormulasDoBancoDeHorasLeemOSaldoDoMes) {
    // Employee 3 is paid the month's credit (2:00) as hours of his rate; his opening 5:45 is informative.
    Exec("insert into QRH_BASE_TVERBAS (BDCODVER, BDDESCVER, BDDESCREDVER, BDCLAVER, BDORDEMVER, BDFORMREFVER, "
         "BDFORMVALVER) values (901, 'Banco de horas', 'Banco horas', '0.001.9.0', 63, 'bancohorassaldocredito', "
         "'salhora * hd(bancohorascredito)')");
    Exec("insert into QRH_BASE_TVERBAS_REF (BDCODVER, BDREFVER, BDTIPOCODVER, BDTIPOREFVER, BDINSSVER, BDIRVER, "
         "BDFGTSVER, BDPISVER, BDRAISVER, BDBASESFVER) values (901, 201901, 0, 4, 1, 1, 1, 'TRUE', 'TRUE', 2)");
    Exec("insert into QRHF_EMP_TVSCOL (BDCODEMP, BDCODCOL, BDCODVER, BDANOINIVSCOL, BDMESINIVSCOL) values (1, 3, 901, "
         "2026, 1)");
    CalculaJaneiroDemo(owner, lista, "BDCODCOL = 3");
    // 19.41 an hour (18.40 raised 5.5 % in January) x 2 hours.
    EXPECT_EQ(LinhasDe("select BDREFVFN, BDVALVFN from QRHF_EMP_TVERBAFN where BDREFFN = 202601 and BDCODCOL = 3 and "
                       "BDCODVER = 901"),
              std::vector<std::string>{"5.45|38.82"});
}

} // namespace vales_folha
} // namespace folha::test
