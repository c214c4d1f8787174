// The 13th salary calculated and stored by its own kind over the demo company: the months of the
// year, the INSS and IRRF of the 13th salary apart from the month's, the advance deducted from the net
// pay, the payment date, the items kept and dropped, and the breakdown of the items by allocation and
// beneficiary.
#include "engine/uCalculo.h"
#include "foundation/uClasseDependentePensaoFolha.h"
#include "payroll/normal/uHist_FolhaDetalheDBMGR.h"
#include "payroll/thirteenth/u13SalarioDBMGR.h"
#include "payroll/thirteenth/uCalculo_13Salario.h"
#include "payroll/thirteenth/uCalculo_Ad13Salario.h"
#include "payroll/thirteenth/uFolhas13Gravadas.h"
#include "payroll/uHoleritesGravados.h"
#include "platform/Rounding.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovconn/uErroContabilizacao.h"
#include "platform/ombrel/uVerificaEspelhosVerba.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace folha::test {
namespace {

class Calculo13SalarioTest : public DemoDatabaseTest {
protected:
    ~Calculo13SalarioTest() override {
        if (calc)
            calc->FreeCalc();
    }
    //! Calculates and stores the 13th salary of the reference for the demo employees of the condition;
    //! the calculation stays open (its items are those of the last employee) until the next run.
    TCalculo_13Salario &Calcula(int prRef, const std::string &prCol, bool prRecalcula = false) {
        if (calc)
            calc->FreeCalc();
        calc.reset(TCalculo::Create<TCalculo_13Salario>(&owner));
        calc->SetInconsistencia(&lista);
        calc->pGravaCalculo(true);
        TParCalculo filtro;
        filtro.wRecalcula = prRecalcula;
        calc->Select_Calc(&owner, prRef, "BDCODEMP = 1", prCol, nullptr, filtro, TDateTime(), TDateTime());
        ExecutaCalculoGeral(*calc, 50);
        return *calc;
    }
    //! The employee's stored 13th-salary items of the reference, "code|reference|value".
    static std::vector<std::string> Itens(int prCol, int prRef = 202512) {
        return LinhasDe(
            "select BDCODVER, BDREFV13, BDVALV13 from QRHF_EMP_TVERBA13 where BDCODEMP = 1 and BDCODCOL = " +
            std::to_string(prCol) + " and BDREF13 = " + std::to_string(prRef) + " order by BDCODVER");
    }
    //! A stored advance of the employee (as the advance's own kind leaves it): its FGTS base is the
    //! advance without its rounding, its deposit 8 % of that base.
    static void Adiantamento(int prCol, int prRef, double prValor, double prArredProv = 0, double prEstouro = 0) {
        const Currency base = Currency::FromDouble(prValor - prArredProv);
        Exec("insert into QRHF_EMP_TA13SAL (BDCODEMP, BDCODCOL, BDREFA13, BDANOA13, BDCALCFERA13, BDPERCA13, BDVALA13, "
             "BDLIQUIDO, BDARREPROVA13, BDARREDESCA13, BDESTPROVA13, BDBASEFGTSA13, BDFGTSA13) values (1, " +
             std::to_string(prCol) + ", " + std::to_string(prRef) + ", " + std::to_string(prRef / 100) +
             ", 'FALSE', 50, " + std::to_string(prValor) + ", " + std::to_string(prValor) + ", " +
             std::to_string(prArredProv) + ", 0, " + std::to_string(prEstouro) + ", " + base.ToString(2) + ", " +
             Corta(base * int64_t(8) / int64_t(100), 2).ToString(2) + ")");
    }
    //! A 13th-salary item of the register worth 1,200.00 a year, paid in twelfths of its months.
    static void Verba(int prCodigo, const std::string &prClasse, const std::string &prFormula = "1200") {
        Exec("insert into QRH_BASE_TVERBAS (BDCODVER, BDDESCVER, BDDESCREDVER, BDCLAVER, BDORDEMVER, BDFORMVALVER, "
             "BDFORMINTVER, BDPROPVER, BDNATRUBRICA) values (" +
             std::to_string(prCodigo) + ", 'Verba " + prClasse + "', 'Verba', '" + prClasse + "', 305, '" + prFormula +
             "', '" + prFormula + "', 'TRUE', 5001)");
        Exec("insert into QRH_BASE_TVERBAS_REF (BDCODVER, BDREFVER, BDTIPOCODVER, BDTIPOREFVER, BDINSSVER, BDIRVER, "
             "BDFGTSVER) values (" +
             std::to_string(prCodigo) + ", 201901, 0, 0, 3, 3, 3)");
    }
    //! The item configured for the employee from one day to another of 2025 (0: the layer's default).
    static void VerbaDoColaborador(int prCol, int prCodigo, int prDiaIni, int prMesIni, int prDiaFim, int prMesFim) {
        Exec("insert into QRHF_EMP_TVSCOL (BDCODEMP, BDCODCOL, BDCODVER, BDANOINIVSCOL, BDMESINIVSCOL, BDDIAINIVSCOL, "
             "BDANOFIMVSCOL, BDMESFIMVSCOL, BDDIAFIMVSCOL) values (1, " +
             std::to_string(prCol) + ", " + std::to_string(prCodigo) + ", 2025, " + std::to_string(prMesIni) + ", " +
             std::to_string(prDiaIni) + ", 2025, " + std::to_string(prMesFim) + ", " + std::to_string(prDiaFim) + ")");
    }

    //! A maternity leave of the employee from 05/05 to 01/09/2025 (May keeps 4 days worked, September 29),
    //! of a situation of the group given: 0 paid by the social security, 4 paid by the employer.
    static void LicencaMaternidade(int prCol, int prGrupo) {
        Exec("insert into QRH_BASE_TPREPSIT (BDCODSIT, BDDESCSIT, BDGRUPOSIT) values (50, 'Licença-maternidade', " +
             std::to_string(prGrupo) + ")");
        Exec("insert into QRH_EMP_TSITCOL (BDCODEMP, BDCODCOL, BDCODSIT, BDDATAINISIT, BDDATAFIMSIT) values (1, " +
             std::to_string(prCol) + ", 50, '2025-05-05', '2025-09-01')");
    }

    TComponent owner{nullptr};
    TInconsistencias_JOV lista;
    std::unique_ptr<TCalculo_13Salario> calc;
};

// Employee 8 earns 5,400.00 a month all year, without dependants or variable pay: 13th salary
// 5,400.00; INSS on December's table 7.5 % of 1,518.00 + 9 % of 1,275.88 + 12 % of 1,396.95 + 14 % of
// 1,209.17 = 565.60; IRRF with the simplified discount (607.20 beats the 565.60 of INSS): 27.5 % of
// 4,792.80 - 908.73 = 409.29. Employee 29, admitted on 10/03/2025 (22 days of March) at 3,000.00: 10
// months, 2,500.00; INSS 113.85 + 9 % of 982.00 = 202.23; IRRF: 2,500.00 - 607.20 is exempt.
TEST_F(Calculo13SalarioTest, DecemberThirteenthOfTheDemoCompanyWithItsOwnInssAndIrrf) {
    Calcula(202512, "");
    EXPECT_EQ(lista.CountErros(), 0) << lista.Count();
    EXPECT_GE(std::stoi(LinhasDe("select count(*) from QRHF_EMP_T13SAL where BDREF13 = 202512").at(0)), 20);
    EXPECT_EQ(LinhasDe("select BDCODCOL, BDANO13, BDMESESPROP13, BDVAL13, BDBASEINSS13, BDVALORINSS13, BDBASEIR13, "
                       "BDVALORIR13, BDLIQUIDO, BDBASEFGTS13, BDFGTS13, BDDATAPGTO13 from QRHF_EMP_T13SAL where "
                       "BDCODCOL in (8, 29) order by BDCODCOL"),
              (std::vector<std::string>{"8|2025|12|5400|5400|565.6|4792.8|409.29|4425.11|5400|432|19/12/2025",
                                        "29|2025|10|2500|2500|202.23|1892.8|0|2297.77|2500|200|19/12/2025"}));
    EXPECT_EQ(Itens(8), (std::vector<std::string>{"310|12|5400", "312|14|565.6", "313|27.5|409.29"}));
    EXPECT_EQ(Itens(29), (std::vector<std::string>{"310|10|2500", "312|9|202.23"}));
    // The employees with variable pay are paid its average, the others no averages item. Employee 1: her
    // overtime of 2025 (550.00) by its six highest months, 91.67, above the 11 months' 50.00, and its paid
    // rest (110.00) over the 11 months, 10.00. Employee 6, commissioned: her commissions of March to
    // November 2025 (22,430.00) over the 11 months, 2,039.09.
    EXPECT_EQ(LinhasDe("select BDCODCOL, BDREFV13, BDVALV13 from QRHF_EMP_TVERBA13 where BDCODVER = 311 order by 1"),
              (std::vector<std::string>{"1|12|101.67", "2|12|151.82", "3|12|242.6", "6|12|2039.09"}));
    // The FGTS of the 13th salary is posted with its link, on the payment date.
    EXPECT_EQ(LinhasDe("select T.BDVALOR, T.BDDATA from TOL_QRHF_EMP_TFGTS_13 L join QSUC_EMPRESAS_TLAN T on "
                       "T.BDCHAVE = L.BDCHAVE where L.BDCODCOL = 8"),
              (std::vector<std::string>{"432|20/12/2025"}));
    // A write-off row per stored 13th salary, of its net pay.
    EXPECT_EQ(
        LinhasDe("select BDTIPOCALC, BDLIQUIDO from QRHF_EMP_TDADOSCALC_BAIXA where BDCODCOL = 8 and BDREFERENCIA = "
                 "202512"),
        (std::vector<std::string>{"2|4425.11"}));
}

TEST_F(Calculo13SalarioTest, TheAdvanceOfNovemberIsDeductedFromTheNetPayAndFromNoBase) {
    // The advance paid 2,700.40 with a rounding of 0.40: the 13th salary takes back the advance
    // (2,700.00 without its rounding) and the rounding apart: 4,425.11 - 2,700.40. Its INSS and IRRF
    // bases stay the whole 13th. The FGTS is due once on the whole 13th: 8 % of 5,400.00 = 432.00, of
    // which the advance deposited 8 % of 2,700.00 = 216.00 in November; December deposits 432.00 -
    // 216.00 = 216.00, on the 5,400.00 - 2,700.00 = 2,700.00 the advance had not borne.
    Adiantamento(8, 202511, 2700.40, 0.40);
    Calcula(202512, "BDCODCOL = 8");
    EXPECT_EQ(LinhasDe("select BDBASEINSS13, BDVALORINSS13, BDBASEIR13, BDVALORIR13, BDLIQUIDO, BDBASEFGTS13, "
                       "BDFGTS13 from QRHF_EMP_T13SAL where BDCODCOL = 8"),
              (std::vector<std::string>{"5400|565.6|4792.8|409.29|1724.71|2700|216"}));
    EXPECT_EQ(Itens(8),
              (std::vector<std::string>{"310|12|5400", "312|14|565.6", "313|27.5|409.29", "314|0|2700", "315|0|0.4"}));
}

// The advance's own kind in November, then the 13th salary in December, on the demo company: the FGTS
// of the 13th is 8 % of the whole 13th (Lei 8.036/90, art. 15), and what the advance deposited counts
// toward it. Employee 1: advance 3,850.00 / 2 = 1,925.00, FGTS 8 % = 154.00; 13th 3,850.00 + averages
// 101.67 = 3,951.67, FGTS of the whole 8 % = 316.1336 -> 316.13, December deposits 316.13 - 154.00 =
// 162.13 on 3,951.67 - 1,925.00 = 2,026.67. Employee 29 (10 months of 3,000.00): advance 1,250.00, FGTS
// 100.00; 13th 2,500.00, FGTS 200.00 in all, 100.00 in December on 1,250.00. Employee 8 had no advance:
// December deposits the whole 8 % of 5,400.00 = 432.00. The same under the digital-FGTS method.
class Calculo13SalarioFGTSTest : public Calculo13SalarioTest, public ::testing::WithParamInterface<bool> {};

TEST_P(Calculo13SalarioFGTSTest, TheFGTSOfTheAdvanceCountsTowardTheFGTSOfTheWhole13th) {
    Exec("delete from QRH_ESOCIAL_TFASEAMENTO where BDCODEMP = 1");
    if (GetParam())
        Exec("insert into QRH_ESOCIAL_TFASEAMENTO (BDCODEMP, BDDATAFGTSDIGITAL) values (1, '2024-03-01')");
    {
        std::unique_ptr<TCalculo_Ad13Salario> ad(TCalculo::Create<TCalculo_Ad13Salario>(&owner));
        ad->SetInconsistencia(&lista);
        ad->pGravaCalculo(true);
        TParCalculo filtro;
        ad->Select_Calc(&owner, 202511, "BDCODEMP = 1", "BDCODCOL in (1, 29)", nullptr, filtro, TDateTime(),
                        TDateTime());
        ExecutaCalculoGeral(*ad, 50);
        ad->FreeCalc();
    }
    ASSERT_EQ(LinhasDe("select BDCODCOL, BDBASEFGTSA13, BDFGTSA13 from QRHF_EMP_TA13SAL order by BDCODCOL"),
              (std::vector<std::string>{"1|1925|154", "29|1250|100"}))
        << lista.Count();
    Calcula(202512, "BDCODCOL in (1, 8, 29)");
    EXPECT_EQ(lista.CountErros(), 0) << lista.Count();
    EXPECT_EQ(LinhasDe("select BDCODCOL, BDVAL13, BDBASEINSS13, BDBASEFGTS13, BDFGTS13 from QRHF_EMP_T13SAL order by "
                       "BDCODCOL"),
              (std::vector<std::string>{"1|3951.67|3951.67|2026.67|162.13", "8|5400|5400|5400|432",
                                        "29|2500|2500|1250|100"}));
    // Posted once: the advance's deposit in November and the rest in December add up to 8 % of the 13th.
    EXPECT_EQ(LinhasDe("select L.BDCODCOL, sum(T.BDVALOR) from (select BDCODCOL, BDCHAVE from TOL_QRHF_EMP_TFGTS_A13 "
                       "union all select BDCODCOL, BDCHAVE from TOL_QRHF_EMP_TFGTS_13) L join QSUC_EMPRESAS_TLAN T on "
                       "T.BDCHAVE = L.BDCHAVE group by L.BDCODCOL order by 1"),
              (std::vector<std::string>{"1|316.13", "8|432", "29|200"}));
}

INSTANTIATE_TEST_SUITE_P(ClassicAndDigital, Calculo13SalarioFGTSTest, ::testing::Bool());

TEST_F(Calculo13SalarioTest, AnAdvanceAfterTheReferenceCarriesNothing) {
    Adiantamento(8, 202512, 2700.40, 0.40, 15.00);
    Calcula(202511, "BDCODCOL = 8");
    const std::vector<std::string> itens = Itens(8, 202511);
    for (const std::string &i : itens)
        for (const char *codigo : {"314|", "315|", "317|"})
            EXPECT_NE(i.rfind(codigo, 0), 0u) << i;
    // 30/11/2025 is a Sunday: paid on Friday the 28th.
    EXPECT_EQ(LinhasDe("select BDDATAPGTO13, BDLIQUIDO from QRHF_EMP_T13SAL where BDCODCOL = 8"),
              (std::vector<std::string>{"28/11/2025|4425.11"}));
}

TEST_F(Calculo13SalarioTest, TheOverflowOfAnAdvanceIsDiscounted) {
    Adiantamento(8, 202511, 2700.00, 0, 15.00);
    Calcula(202512, "BDCODCOL = 8");
    EXPECT_EQ(LinhasDe("select BDVALV13 from QRHF_EMP_TVERBA13 where BDCODCOL = 8 and BDCODVER = 317"),
              (std::vector<std::string>{"15"}));
    EXPECT_EQ(LinhasDe("select BDLIQUIDO from QRHF_EMP_T13SAL where BDCODCOL = 8"),
              (std::vector<std::string>{"1710.11"}));
}

// --- pay that is not a monthly salary, and the months of a leave ----------------------------------------------

// The 13th salary of hourly pay is the month's hours at the hourly rate of December (a twelfth of December's
// pay per month of service, Lei 4.090/1962). Igor (19), special hourly, 36 hours a week, 180 a month, at the
// welding rate in force in 2025, 22.00 (23.50 only from 2026): 180 x 22.00 x 12/12 = 3,960.00. INSS: 7.5 % of
// 1,518.00 + 9 % of 1,275.88 + 12 % of 1,166.12 = 113.85 + 114.83 + 139.93 = 368.61; IRRF with the simplified
// discount (607.20 beats the INSS): 15 % of 3,352.80 - 394.16 = 108.76; net 3,482.63; FGTS 8 % = 316.80.
TEST_F(Calculo13SalarioTest, ASpecialHourlyEmployeeIsPaidTheMonthsHoursAtHisSpecialRate) {
    Calcula(202512, "BDCODCOL = 19");
    EXPECT_EQ(LinhasDe("select BDMESESPROP13, BDVAL13, BDVALORINSS13, BDVALORIR13, BDLIQUIDO, BDBASEFGTS13, BDFGTS13 "
                       "from QRHF_EMP_T13SAL where BDCODCOL = 19"),
              (std::vector<std::string>{"12|3960|368.61|108.76|3482.63|3960|316.8"}));
    EXPECT_EQ(Itens(19), (std::vector<std::string>{"310|12|3960", "312|12|368.61", "313|15|108.76"}));
    // The advance paid in November (half: 1,980.00) comes off the net pay: 3,482.63 - 1,980.00.
    Adiantamento(19, 202511, 1980.00);
    Calcula(202512, "BDCODCOL = 19", true);
    EXPECT_EQ(LinhasDe("select BDVAL13, BDLIQUIDO from QRHF_EMP_T13SAL where BDCODCOL = 19"),
              (std::vector<std::string>{"3960|1502.63"}));
}

// The months of a maternity leave count for the 13th salary, which the employer pays whole; the part of
// those months is borne by the social security (recovered through the GPS) and the record keeps it. Luciana
// (8), 5,400.00, on leave from 05/05 to 01/09/2025: May to August are maternity months, 5,400.00 x 4/12 =
// 1,800.00; the 8 months worked 5,400.00 x 8/12 = 3,600.00; 12/12 in all, taxed as 5,400.00 (INSS 565.60,
// IRRF 409.29, FGTS 8 % = 432.00), whichever pays the leave.
TEST_F(Calculo13SalarioTest, TheMonthsOfAMaternityLeaveArePaidAndTheirPartIsKeptApart) {
    for (int grupo : {0, 4}) {
        Exec("delete from QRH_EMP_TSITCOL where BDCODCOL = 8");
        Exec("delete from QRH_BASE_TPREPSIT where BDCODSIT = 50");
        LicencaMaternidade(8, grupo);
        Calcula(202512, "BDCODCOL = 8", true);
        EXPECT_EQ(LinhasDe("select BDVAL13, BDSALMATEMP13, BDBSALMATEMP13, BDBASEINSS13, BDVALORINSS13, BDVALORIR13, "
                           "BDBASEFGTS13, BDFGTS13, BDLIQUIDO from QRHF_EMP_T13SAL where BDCODCOL = 8"),
                  (std::vector<std::string>{"5400|1800|1800|5400|565.6|409.29|5400|432|4425.11"}))
            << "group " << grupo;
        EXPECT_EQ(Itens(8), (std::vector<std::string>{"310|8|3600", "312|14|565.6", "313|27.5|409.29", "319|4|1800"}))
            << "group " << grupo;
        // The record keeps the 8 months worked; the payslip read back reports the 8 + 4 = 12 twelfths paid.
        EXPECT_EQ(LinhasDe("select BDMESESPROP13 from QRHF_EMP_T13SAL where BDCODCOL = 8"),
                  (std::vector<std::string>{"8"}));
        SelecaoFolha selecao;
        selecao.competencia = 202512, selecao.empresa = 1, selecao.todos = false, selecao.colaboradores = {8};
        std::vector<int> avos;
        LeFolhaGravada(TabelasFolha13(TTipoFolha13::Salario), selecao,
                       [&](const Holerite &h) { avos.push_back(h.avos.value_or(-1)); });
        EXPECT_EQ(avos, (std::vector<int>{12})) << "group " << grupo;
    }
}

// Jéssica (20) was away after a work accident from 04/08 to 19/12/2025: the employer pays the 7 months
// worked, 2,450.00 x 7/12 = 1,429.17 (INSS 7.5 % = 107.19, net 1,321.98), the social security the 13th
// salary of the 5 months of the leave (its annual bonus); the FGTS stays due on the whole 13th salary
// during such a leave (Lei 8.036/1990, art. 15, par. 5): the leave's part, 2,450.00 x 5/12 = 1,020.83, is kept
// as an item that pays nothing, and the deposit is 8 % of 2,450.00 = 196.00.
TEST_F(Calculo13SalarioTest, AWorkAccidentLeaveKeepsTheFgtsOfTheWholeThirteenth) {
    Calcula(202512, "BDCODCOL = 20");
    EXPECT_EQ(LinhasDe("select BDMESESPROP13, BDVAL13, BDBASEINSS13, BDVALORINSS13, BDBASEFGTS13, BDFGTS13, "
                       "BDLIQUIDO from QRHF_EMP_T13SAL where BDCODCOL = 20"),
              (std::vector<std::string>{"7|1429.17|1429.17|107.19|2450|196|1321.98"}));
    EXPECT_EQ(Itens(20), (std::vector<std::string>{"310|7|1429.17", "312|7.5|107.19", "323|5|1020.83"}));
}

TEST_F(Calculo13SalarioTest, AConfiguredItemCountsTheMonthsOfItsPeriodByTheFifteenDayRule) {
    Verba(321, "5.001.1.0");
    struct Caso {
        int diaIni, mesIni, diaFim, mesFim;
        const char *valor;
        const char *porque;
    };
    const Caso casos[] = {
        {17, 4, 31, 12, "321|0|800", "from 17 April: 14 days of April do not count"},
        {16, 4, 31, 12, "321|0|900", "from 16 April: 15 days of April count"},
        {1, 1, 14, 5, "321|0|400", "until 14 May: May does not count"},
        {1, 1, 15, 5, "321|0|500", "until 15 May: May counts"},
    };
    for (const Caso &c : casos) {
        Exec("delete from QRHF_EMP_TVSCOL where BDCODVER = 321");
        VerbaDoColaborador(8, 321, c.diaIni, c.mesIni, c.diaFim, c.mesFim);
        Calcula(202512, "BDCODCOL = 8", true);
        EXPECT_EQ(LinhasDe("select BDCODVER, BDREFV13, BDVALV13 from QRHF_EMP_TVERBA13 where BDCODCOL = 8 and "
                           "BDCODVER = 321"),
                  (std::vector<std::string>{c.valor}))
            << c.porque;
    }
}

TEST_F(Calculo13SalarioTest, TwoRowsOfOneItemAddTheirMonthsUpToTwelve) {
    Verba(321, "5.001.1.0");
    VerbaDoColaborador(8, 321, 1, 1, 30, 6);  // 6 months
    VerbaDoColaborador(8, 321, 1, 4, 31, 12); // 9 months
    Calcula(202512, "BDCODCOL = 8");
    EXPECT_EQ(LinhasDe("select BDVALV13 from QRHF_EMP_TVERBA13 where BDCODCOL = 8 and BDCODVER = 321"),
              (std::vector<std::string>{"1200"}));
}

TEST_F(Calculo13SalarioTest, AZeroAverageIsDroppedAndAZeroItemOfAnotherClassStays) {
    Verba(322, "5.002.0.0", "0");
    VerbaDoColaborador(8, 322, 1, 1, 31, 12);
    Calcula(202512, "BDCODCOL = 8");
    // Employee 8 has no variable pay: the averages item (5.001.2) is worth nothing and leaves.
    EXPECT_EQ(calc->FVerbas->GetVerba(311), nullptr);
    ASSERT_NE(calc->FVerbas->GetVerba(322), nullptr);
    EXPECT_TRUE(calc->FVerbas->GetVerba(322)->wValor.IsZero());
    // The employee's monthly items are not the 13th salary's.
    EXPECT_EQ(calc->FVerbas->GetVerba(1), nullptr);
}

TEST_F(Calculo13SalarioTest, PaymentDateOfAMonthBeforeDecemberIsItsLastWorkingDay) {
    Calcula(202506, "BDCODCOL = 8");
    Calcula(202508, "BDCODCOL = 29");
    // 30/06/2025 is a Monday; 31/08/2025 a Sunday.
    EXPECT_EQ(LinhasDe("select BDCODCOL, BDDATAPGTO13 from QRHF_EMP_T13SAL order by BDCODCOL"),
              (std::vector<std::string>{"8|30/06/2025", "29|29/08/2025"}));
}

TEST_F(Calculo13SalarioTest, AStoredThirteenthIsCalculatedAgainOnlyWhenAsked) {
    Calcula(202512, "BDCODCOL = 8");
    Exec("update QRHF_EMP_T13SAL set BDLIQUIDO = 1 where BDCODCOL = 8");
    Calcula(202512, "BDCODCOL = 8");
    EXPECT_EQ(LinhasDe("select BDLIQUIDO from QRHF_EMP_T13SAL where BDCODCOL = 8"), (std::vector<std::string>{"1"}));
    Calcula(202512, "BDCODCOL = 8", true);
    EXPECT_EQ(LinhasDe("select BDLIQUIDO from QRHF_EMP_T13SAL where BDCODCOL = 8"),
              (std::vector<std::string>{"4425.11"}));
}

// From 2026 on the 13th salary's IRRF gets the reduction of Lei 15.270/2025, keyed on the gross 13th
// salary: a 13th salary of 4,500.00 paid in December 2026 is taxed at nothing.
TEST_F(Calculo13SalarioTest, TheThirteenthPaidIn2026GetsTheReductionOnItsGrossValue) {
    Exec("update QRH_EMP_THIST_AUM set BDSALBASEHAUM = 4500 where BDCODEMP = 1 and BDCODCOL = 8 and BDDATAEFEITOHAUM "
         ">= '2026-01-01'");
    Exec("insert into QRH_EMP_THIST_AUM (BDCODEMP, BDCODCOL, BDDATAHAUM, BDDATAEFEITOHAUM, BDSALBASEHAUM) select 1, 8, "
         "'2026-01-01', '2026-01-01', 4500 from RDB$DATABASE where not exists (select 1 from QRH_EMP_THIST_AUM where "
         "BDCODEMP = 1 and BDCODCOL = 8 and BDDATAEFEITOHAUM = '2026-01-01')");
    Exec("insert into QRHF_EMP_TVSEMP (BDCODEMP, BDCODVER, BDANOINIVSEMP, BDMESINIVSEMP, BDANOFIMVSEMP, "
         "BDMESFIMVSEMP) values (1, 310, 2026, 1, 2026, 12)");
    Calcula(202612, "BDCODCOL = 8");
    const std::vector<std::string> r = LinhasDe(
        "select BDVAL13, BDVALORIR13, BDBASEIR13BRUTARED, BDVALOR13RED from QRHF_EMP_T13SAL where BDCODCOL = 8");
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].substr(0, r[0].find('|')), "4500");
    EXPECT_EQ(r[0].substr(r[0].find('|') + 1, r[0].find('|', r[0].find('|') + 1) - r[0].find('|') - 1), "0") << r[0];
}

// Income taxed exclusively at source has no 10.00 waiver: a 13th salary of 3,110.00 (INSS 266.61, less
// than the simplified 607.20) is taxed 7.5 % of 2,502.80 - 182.16 = 5.55, and that is withheld.
TEST_F(Calculo13SalarioTest, AnIrrfBelowTenReaisIsWithheldFromTheThirteenth) {
    Exec("update QRH_EMP_THIST_AUM set BDSALBASEHAUM = 3110 where BDCODEMP = 1 and BDCODCOL = 8 and BDDATAEFEITOHAUM "
         "<= '2025-12-31'");
    Calcula(202512, "BDCODCOL = 8");
    EXPECT_EQ(LinhasDe("select BDVAL13, BDVALORINSS13, BDBASEIR13, BDVALORIR13, BDLIQUIDO from QRHF_EMP_T13SAL where "
                       "BDCODCOL = 8"),
              (std::vector<std::string>{"3110|266.61|2502.8|5.55|2837.84"}));
}

// --- item details --------------------------------------------------------------------------------------

//! Three allocations of employee 29 from her admission, each a third of her time.
void TresAlocacoes() {
    for (int ordem : {1, 2, 3})
        Exec("insert into QRHF_EMP_TPREPFN (BDCODEMP, BDCODCOL, BDREFENTRADA, BDORDEM, BDCODTPCC, BDCODCENTRO, "
             "BDDATAENTRADA) values (1, 29, 202503, " +
             std::to_string(ordem) + ", " + std::to_string(ordem) + ", 1, '2025-03-10')");
}

TEST_F(Calculo13SalarioTest, ThreeEqualAllocationsShareAnItemAndTheLastTakesTheRounding) {
    TresAlocacoes();
    Calcula(202512, "BDCODCOL = 29");
    EXPECT_EQ(LinhasDe("select BDITEM13D, BDORDEM, BDVALV13D, BDTIPODET13D, BDNIVELDET13D, BDORDEMDETALHE, BDDETALHE "
                       "from QRHF_EMP_TVERBA13_DET where BDCODCOL = 29 and BDCODVER = 310 order by BDITEM13D"),
              (std::vector<std::string>{
                  "1|1|833.33|2|1|1000| Alocação iniciada em 10/03/2025 no Centro/tomador: Empresa",
                  "2|2|833.33|2|1|2000| Alocação iniciada em 10/03/2025 no Centro/tomador: Produção",
                  "3|3|833.34|2|1|3000| Alocação iniciada em 10/03/2025 no Centro/tomador: Administração"}));
    // The cost sharing keeps the same shares, and the FGTS of each allocation (200.00 in thirds).
    EXPECT_EQ(
        LinhasDe("select R.BDORDEM, R.BDFGTS13, V.BDVALV13 from QRHF_EMP_T13SAL_RAT R join QRHF_EMP_TVERBA_13_RAT "
                 "V on V.BDCHAVE = R.BDCHAVE where R.BDCODCOL = 29 and V.BDCODVER = 310 order by R.BDORDEM"),
        (std::vector<std::string>{"1|66.67|833.33", "2|66.67|833.33", "3|66.66|833.34"}));
    // The stored sharing read back as detail lines.
    std::unique_ptr<THist_FolhaDetalheMGR> h(THist_FolhaDetalheMGR::CreateMgr(nullptr));
    h->Select_ProcessoCalculo13(1, 29, 202512);
    EXPECT_EQ(LinhasDe(*h, {"BDCODVER", "BDORDEM", "BDVALV", "BDTIPODET", "BDORDEMDETALHE"}).size(), 6u);
    // Calculated again, the employee's details and shares are replaced, not added.
    Calcula(202512, "BDCODCOL = 29", true);
    EXPECT_EQ(LinhasDe("select count(*) from QRHF_EMP_TVERBA13_DET where BDCODCOL = 29").at(0), "6");
    EXPECT_EQ(LinhasDe("select count(*) from QRHF_EMP_T13SAL_RAT where BDCODCOL = 29").at(0), "3");
}

TEST_F(Calculo13SalarioTest, EveryEmployeeOfABatchKeepsHisOwnDetails) {
    TresAlocacoes();
    for (int ordem : {1, 2})
        Exec("insert into QRHF_EMP_TPREPFN (BDCODEMP, BDCODCOL, BDREFENTRADA, BDORDEM, BDCODTPCC, BDCODCENTRO, "
             "BDDATAENTRADA) values (1, 8, 202501, " +
             std::to_string(ordem) + ", " + std::to_string(ordem + 1) + ", 1, '2025-01-01')");
    Calcula(202512, "BDCODCOL in (8, 29)");
    EXPECT_EQ(LinhasDe("select BDCODCOL, count(*) from QRHF_EMP_TVERBA13_DET group by BDCODCOL order by 1"),
              (std::vector<std::string>{"8|6", "29|6"}));
    EXPECT_EQ(LinhasDe("select BDCODCOL, count(*) from QRHF_EMP_T13SAL_RAT group by BDCODCOL order by 1"),
              (std::vector<std::string>{"8|2", "29|3"}));
}

//! The detail lines of the calculation's set, "kind|level|order detail|value|text".
std::vector<std::string> LinhasDoDetalhe(TCalculo_13Salario &c) {
    return LinhasDe(*c.FDAODetalhe, {"BDTIPODET", "BDNIVELDET", "BDORDEMDETALHE", "BDVALV", "BDDETALHE"});
}

class Detalhe13Test : public Calculo13SalarioTest {
protected:
    //! The calculation positioned on employee 29 with one alimony item of 300.00 for two beneficiaries.
    void Prepara() {
        calc.reset(TCalculo::Create<TCalculo_13Salario>(&owner));
        calc->SetInconsistencia(&lista);
        calc->Select_Calc(&owner, 202512, "BDCODEMP = 1", "BDCODCOL = 29", nullptr, TParCalculo(), TDateTime(),
                          TDateTime());
        calc->First();
        calc->FVerbas->Clear();
        calc->FVerbas->AddVerba(26, Currency(), Currency::FromUnits(300), Currency(), Currency::FromUnits(300),
                                Currency(), TOrVerba::tovDepPensao, "");
        const int pos = calc->FListaDepPensao->Add(26);
        for (auto [dep, nome, valor] : {std::tuple{3, "Ana", 100}, std::tuple{4, "Bia", 200}})
            calc->FListaDepPensao->Items(pos)->Add(1, 29, dep, 26, {}, {}, Currency::FromUnits(valor), nome,
                                                   TTipoCalculoRH::tcalc13Salario, "", "", "", false, false, false,
                                                   nullptr);
    }
};

TEST_F(Detalhe13Test, WithoutAllocationTheBeneficiariesHangUnderTheItem) {
    Prepara();
    calc->CalcularRateio();
    EXPECT_EQ(LinhasDoDetalhe(*calc),
              (std::vector<std::string>{"6|1|3|100|Dependente: Ana", "6|1|4|200|Dependente: Bia"}));
}

TEST_F(Detalhe13Test, UnderEachAllocationTheBeneficiariesAddUpToTheAllocationLine) {
    TresAlocacoes();
    Prepara();
    calc->CalcularRateio();
    const std::vector<std::string> l = LinhasDoDetalhe(*calc);
    ASSERT_EQ(l.size(), 9u);
    EXPECT_EQ(l[0], "2|1|1000|100| Alocação iniciada em 10/03/2025 no Centro/tomador: Empresa");
    EXPECT_EQ(l[1], "6|2|1003|33.33|Dependente: Ana");
    EXPECT_EQ(l[2], "6|2|1004|66.67|Dependente: Bia");
}

TEST_F(Detalhe13Test, AnAllocationWithoutTimeCarriesTheWholeItem) {
    Prepara();
    calc->FRateio->FDaoProporc->CarregaLinhas(
        {{"BDCODEMP", VarType::Integer},
         {"BDCODCOL", VarType::Integer},
         {"BDORDEM", VarType::Integer},
         {"BDTEMPO", VarType::Integer},
         {"BDDATAENTRADA", VarType::Date},
         {"BDNOMCTA", VarType::Text}},
        {{Variant(1), Variant(29), Variant(1), Variant(0), Variant(TDateTime::EncodeDate(2025, 3, 10)),
          Variant(std::string("Produção"))}});
    calc->CalcularRateioDet(calc->FRateio.get(), 0, 0);
    EXPECT_EQ(LinhasDoDetalhe(*calc).at(0),
              "2|1|1000|300| Alocação iniciada em 10/03/2025 no Centro/tomador: Produção");
}

TEST_F(Detalhe13Test, AStoredThirteenthIsDetailedAgainFromItsStoredItemsAndSharing) {
    TresAlocacoes();
    Calcula(202512, "BDCODCOL = 29");
    Exec("delete from QRHF_EMP_TVERBA13_DET");
    calc->FreeCalc();
    Prepara();
    calc->FVerbas->Clear();
    TRateioCalculo13 rateio;
    rateio.SelectProporc(202512, 1);
    rateio.SelectVerbasCalc(1, 29, 202512);
    rateio.SelectVerbasRat(1, 29, 202512);
    calc->CalcularRateioDet(&rateio, 1, 29);
    EXPECT_EQ(LinhasDe("select BDCODVER, BDORDEM, BDVALV13D from QRHF_EMP_TVERBA13_DET where BDCODCOL = 29 order by "
                       "BDITEM13D"),
              (std::vector<std::string>{"310|1|833.33", "310|2|833.33", "310|3|833.34", "312|1|67.41", "312|2|67.41",
                                        "312|3|67.41"}));
}

//! The attentions of the list that name a mirror item.
std::vector<std::string> AvisosDeEspelho(const TInconsistencias_JOV &prLista) {
    std::vector<std::string> avisos;
    for (const TInconsistencia &i : prLista.Itens())
        if (i.Texto.find("é verba espelho") != std::string::npos)
            avisos.push_back((i.Tipo == TTipoInconsistencia::tiAtencao ? "atenção|" : "erro|") +
                             (i.Categoria.empty() ? std::string() : i.Categoria.front() + "|") + i.Texto);
    return avisos;
}

// Item 310 is what a termination row mirrors into (type 9): the complement must map it in turn.
TEST_F(Calculo13SalarioTest, AMirrorItemWithoutTheComplementsMirrorIsReportedOnceForTheCompany) {
    Exec("insert into QRH_BASE_TCALCVESP (BDCODCTP, BDCODVER, BDCODVERCVE) values (9, 1, 310)");
    Calcula(202512, "BDCODCOL in (8, 29)");
    EXPECT_EQ(
        AvisosDeEspelho(lista),
        (std::vector<std::string>{"atenção|Empresa: 1|A verba 310 - " + calc->FVerbas->GetVerba(310)->GetDescVer() +
                                  " é verba espelho e não tem espelho configurado para o tipo de cálculo 5 - "
                                  "Complemento do 13º Salário: o cálculo desse tipo não a levará."}));
    // An attention stops nothing: both employees are stored as without the check.
    EXPECT_EQ(lista.CountErros(), 0);
    EXPECT_EQ(Itens(8), (std::vector<std::string>{"310|12|5400", "312|14|565.6", "313|27.5|409.29"}));
    EXPECT_EQ(Itens(29), (std::vector<std::string>{"310|10|2500", "312|9|202.23"}));
}

TEST_F(Calculo13SalarioTest, AMirrorItemMirroredIntoTheComplementOrIntoEveryTypeIsNotReported) {
    const struct {
        const char *linhas, *porque;
        size_t avisos;
    } casos[] = {
        {"(9, 1, 310), (5, 310, 330)", "the complement maps it", 0},
        {"(9, 1, 310), (0, 310, 330)", "a row of type 0 serves every type", 0},
        {"(9, 1, 310), (8, 310, 330)", "the complementary payroll's mirror is not the complement's", 1},
        {"(5, 310, 330)", "310 is no mirror: nothing to check", 0},
    };
    for (const auto &c : casos) {
        Exec("delete from QRH_BASE_TCALCVESP");
        std::string linhas = c.linhas;
        for (size_t ini = 0; (ini = linhas.find('(', ini)) != std::string::npos; ++ini)
            Exec("insert into QRH_BASE_TCALCVESP (BDCODCTP, BDCODVER, BDCODVERCVE) values " +
                 linhas.substr(ini, linhas.find(')', ini) - ini + 1));
        lista.Clear();
        Calcula(202512, "BDCODCOL = 8", true);
        EXPECT_EQ(AvisosDeEspelho(lista).size(), c.avisos) << c.linhas << ": " << c.porque;
    }
}

TEST_F(Calculo13SalarioTest, AnEmployeePassedOverIsNotChecked) {
    Calcula(202512, "BDCODCOL = 8");
    Exec("insert into QRH_BASE_TCALCVESP (BDCODCTP, BDCODVER, BDCODVERCVE) values (9, 1, 310)");
    lista.Clear();
    Calcula(202512, "BDCODCOL = 8");
    EXPECT_TRUE(AvisosDeEspelho(lista).empty());
}

//! A component of a class name of its own (as the host's screens are).
class TTelaDoHost13 : public TComponent {
public:
    TTelaDoHost13(TComponent *prOwner, std::string prClasse) : TComponent(prOwner), FClasse(std::move(prClasse)) {}
    std::string ClassName() const override { return FClasse; }

private:
    std::string FClasse;
};

TEST_F(Calculo13SalarioTest, TheCheckRunsForTheThirteenthsScreenOrElseForTheOwnersOwner) {
    TComponent host(nullptr);
    for (const char *classe :
         {"TfrCalculoIndividual13Salario", "TfrCalculoGeral13Salario", "TfrCalculoGeralComp13Salario",
          "TfrCalculoIndividualComp13Salario", "TfrProcessoProvisao13Salario", "TfrOutraTela"}) {
        TTelaDoHost13 tela(&host, classe);
        std::unique_ptr<TCalculo_13Salario> c(TCalculo::Create<TCalculo_13Salario>(&tela));
        c->pVerificaConfVerEspelho(&tela, nullptr, TTiposCalculoRH{TTipoCalculoRH::tcalcComplemento13});
        ASSERT_TRUE(c->FVerEspVer) << classe;
        EXPECT_EQ(c->FVerEspVer->GetComponente(), std::string(classe) == "TfrOutraTela" ? &host : &tela) << classe;
    }
}

TEST_F(Calculo13SalarioTest, AMirrorItemOfAnotherClassStaysOnlyWhenChangedByHand) {
    Calcula(202512, "BDCODCOL = 8");
    calc->FVerbas->Clear();
    calc->FVerbas->AddVerba(310, {}, {}, {}, {}, {}, TOrVerba::tovEmp, "");
    calc->FVerbas->AddVerba(7, {}, {}, {}, {}, {}, TOrVerba::tovEspelho, "");
    // Each of the three parts frozen counts as changed by hand.
    calc->FVerbas->AddVerba(8, {}, {}, {}, {}, {}, TOrVerba::tovEspelho, "")->wIgFormVal = true;
    calc->FVerbas->AddVerba(9, {}, {}, {}, {}, {}, TOrVerba::tovEspelho, "")->wIgFormRef = true;
    calc->FVerbas->AddVerba(10, {}, {}, {}, {}, {}, TOrVerba::tovEspelho, "")->wIgFormRefAux = true;
    calc->FVerbas->AddVerba(1, {}, {}, {}, {}, {}, TOrVerba::tovEmp, "");
    calc->AfterAddVerbasEspelho(calc->FVerbas);
    std::vector<int> codigos;
    for (const auto &v : *calc->FVerbas)
        codigos.push_back(v->wVerba);
    EXPECT_EQ(codigos, (std::vector<int>{310, 8, 9, 10}));
}

// The payment date steps back over the holidays of the company's calendar and of the employee's union.
TEST_F(Calculo13SalarioTest, ThePaymentDateStepsBackOverTheHolidaysOfTheCompanyAndTheUnion) {
    Calcula(202512, "BDCODCOL = 8");
    calc->First();
    const int sindicato = calc->GetCodSindicato();
    const struct {
        std::string feriado, porque, pagamento;
    } casos[] = {
        {"(9901, '2025-12-19', 'Nacional', null)", "a national holiday on Friday 19", "18/12/2025"},
        {"(9901, '2025-12-19', 'Sindicato', " + std::to_string(sindicato) + ")", "the employee's union's",
         "18/12/2025"},
        {"(9901, '2025-12-19', 'Outro', " + std::to_string(sindicato + 1000) + ")", "another union's holiday",
         "19/12/2025"},
    };
    for (const auto &c : casos) {
        Exec("delete from QRH_BASE_TFERIADOS where BDCODFER = 9901");
        Exec("insert into QRH_BASE_TFERIADOS (BDCODFER, BDDATAFER, BDDESCFER, BDCODSINTRAB) values " + c.feriado);
        Calcula(202512, "BDCODCOL = 8", true);
        EXPECT_EQ(LinhasDe("select BDDATAPGTO13 from QRHF_EMP_T13SAL where BDCODCOL = 8"),
                  std::vector<std::string>{c.pagamento})
            << c.porque;
    }
}

TEST_F(Calculo13SalarioTest, APostingThatFailsNamesThePayrollItWasFor) {
    Exec("create exception E_TESTE 'item recusado'");
    db.Con().ExecuteImmediate("create trigger TR_TESTE for QRHF_EMP_TVERBA13 before insert as begin "
                              "if (new.BDCODVER = 312) then exception E_TESTE; end");
    try {
        Calcula(202512, "BDCODCOL = 8");
        ADD_FAILURE() << "the batch was written";
    } catch (const TErroContabilizacao &e) {
        EXPECT_EQ(std::string(e.what()).rfind("Erro na contabilização (QRHF_EMP_T13SAL): ", 0), 0u) << e.what();
    }
    EXPECT_EQ(LinhasDe("select count(*) from QRHF_EMP_T13SAL where BDCODCOL = 8"), std::vector<std::string>{"0"});
}

// The host's display of a stored 13th salary: the stored sharing read into the detail set, with the
// columns of the reading, and the stored detail rows left in the database until lines replace them.
TEST_F(Calculo13SalarioTest, TheStoredSharingIsLoadedIntoTheDetailSetWithoutLosingTheStoredDetails) {
    TresAlocacoes();
    Calcula(202512, "BDCODCOL = 29");
    calc->First();
    calc->CarregaDetalhe();
    TDAOFactory &d = *calc->FDAODetalhe;
    EXPECT_GE(d.FindField("BDDATAENTRADA"), 0);
    EXPECT_GE(d.FindField("BDREF13"), 0);
    std::vector<std::string> de310;
    for (const std::string &l : LinhasDe(d, {"BDCODVER", "BDORDEM", "BDVALV", "BDTIPODET"}))
        if (l.rfind("310|", 0) == 0)
            de310.push_back(l);
    std::sort(de310.begin(), de310.end());
    EXPECT_EQ(d.RecordCount(), 6);
    EXPECT_EQ(de310, (std::vector<std::string>{"310|1|833.33|2", "310|2|833.33|2", "310|3|833.34|2"}));
    EXPECT_EQ(LinhasDe("select count(*) from QRHF_EMP_TVERBA13_DET where BDCODCOL = 29").at(0), "6");
}

} // namespace
} // namespace folha::test
