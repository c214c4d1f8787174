// The monthly vacation provision calculated on the demo company: each open acquisition period valued as a
// whole vacation from the first of the month and turned into its stored lines (principal, accrual,
// opening balance, balance), the same month calculated again, the zeroed row, the charge rates under
// payroll-tax relief, re-levy and exemption, and the cost-centre sharing adding up to each line.
#include "engine/uCalculo.h"
#include "payroll/vacation/uCalcProvisaoFer.h"
#include "payroll/vacation/uCalculo_ProvisaoFerias.h"
#include "payroll/vacation/uEncargosProvisaoFerias.h"
#include "payroll/vacation/uProvisaoFeriasDBMGR.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovcomp/uSalvaTexto.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace folha::test {
namespace {

class CalculoProvisaoFeriasTest : public DemoDatabaseTest {
protected:
    ~CalculoProvisaoFeriasTest() override {
        if (calc)
            calc->FreeCalc();
    }
    //! Calculates and stores the provision of the month for the demo employees of the condition.
    //! prRecarrega: the posting configuration is read again (it changed).
    TCalculo_ProvisaoFerias &Provisiona(int prRef, const std::string &prCol, bool prRecarrega = false) {
        if (calc)
            calc->FreeCalc();
        calc.reset(TCalculo::Create<TCalculo_ProvisaoFerias>(&owner));
        calc->SetInconsistencia(&lista);
        calc->SetRecarregaContabilizacao(prRecarrega);
        calc->Select_Calc(&owner, prRef, "BDCODEMP = 1", prCol, nullptr, TParCalculo(), TDateTime(), TDateTime());
        ExecutaCalculoGeral(*calc, 50);
        return *calc;
    }
    //! The stored lines of an employee's month: "period start|type|vacation|third|FGTS|INSS|other
    //! entities|CNAE/RAT|RAT apo|PIS".
    static std::vector<std::string> Linhas(int prCol, int prRef, const std::string &prFiltro = "") {
        return LinhasDe("select BDINIPERAQUISPFER, BDLINHAPFER, cast(BDFERIASPFER as numeric(18,2)), "
                        "cast(BDUMTERCOPFER as numeric(18,2)), cast(BDFGTSPFER as numeric(18,2)), "
                        "cast(BDINSSPFER as numeric(18,2)), cast(BDTERCFPASPFER as numeric(18,2)), "
                        "cast(BDCNAERATPFER as numeric(18,2)), cast(BDRATAPOPFER as numeric(18,2)), "
                        "cast(BDPISPFER as numeric(18,2)) from QRHF_EMP_TPROVISAOFERIAS where BDCODEMP = 1 and "
                        "BDCODCOL = " +
                        std::to_string(prCol) + " and BDREFPFER = " + std::to_string(prRef) + prFiltro +
                        " order by BDINIPERAQUISPFER, BDLINHAPFER");
    }
    std::string Texto() const {
        std::string t;
        for (const TInconsistencia &i : lista.Itens())
            t += i.Texto + "\n";
        return t;
    }

    TComponent owner{nullptr};
    TInconsistencias_JOV lista;
    std::unique_ptr<TCalculo_ProvisaoFerias> calc;
    TRecordingDialogs dialogs;
    DialogsGuard guard{dialogs};
};

// January 2026, the company's first provision month. Employee 1 (admitted 02/04/2012) owes the period of
// 2024 whole and has ten twelfths of the period of 2025. The simulated vacation of 30 days gives 4,142.41
// of vacation and averages and 1,380.80 of one third; the charges on 5,523.21 are cut to the cent: FGTS
// 8 % 441.85, INSS 20 % 1,104.64, other entities 5.8 % 320.34, CNAE/RAT 3 % 165.69.
TEST_F(CalculoProvisaoFeriasTest, TheFirstMonthStoresPrincipalAccrualAndOpeningBalance) {
    Provisiona(202601, "BDCODCOL = 1");
    const auto linhas = Linhas(1, 202601, " and BDLINHAPFER in (0, 3, 4, 5, 12)");
    ASSERT_FALSE(linhas.empty()) << Texto();
    // Nothing was provisioned before January: the adjustment is the principal's growth since the vacation
    // simulated on 01/12/2025, and the opening balance what stood before the month (the balance less the
    // twelfth and the adjustment). December's vacation of 30 days was 3,850.00 of salary and 100.84 of
    // averages, 3,950.84, and 1,316.95 of one third (charges on 5,267.79: FGTS 421.42, INSS 1,053.55,
    // other entities 305.53, CNAE/RAT 158.03); January's averages add 191.57 and 63.85.
    const std::vector<std::string> esperado{
        // The expired period: the whole vacation is due; nothing accrues any more.
        "02/04/2024|0|4142.41|1380.8|441.85|1104.64|320.34|165.69|0|0",
        "02/04/2024|3|4142.41|1380.8|441.85|1104.64|320.34|165.69|0|0", "02/04/2024|4|0|0|0|0|0|0|0|0",
        "02/04/2024|5|191.57|63.85|20.43|51.09|14.81|7.66|0|0",
        "02/04/2024|12|3950.84|1316.95|421.42|1053.55|305.53|158.03|0|0",
        // The running period at 25 of 30 days (ten twelfths); the month's twelfth 345.20 / 115.07. Both
        // December's vacation and January's are taken at December's 22.5 days (3/4): 3,106.81 - 2,963.13,
        // 1,035.60 - 987.71, FGTS on the two sums 331.39 - 316.06, INSS 828.48 - 790.16, other entities
        // 240.25 - 229.14, CNAE/RAT 124.26 - 118.52 (the charges cut).
        "02/04/2025|0|3452.01|1150.67|368.21|920.53|266.95|138.07|0|0",
        "02/04/2025|3|3452.01|1150.67|368.21|920.53|266.95|138.07|0|0",
        "02/04/2025|4|345.2|115.07|36.82|92.05|26.69|13.8|0|0", "02/04/2025|5|143.68|47.89|15.33|38.32|11.11|5.74|0|0",
        "02/04/2025|12|2963.13|987.71|316.06|790.16|229.15|118.53|0|0"};
    EXPECT_EQ(esperado, linhas);
    // The rate-change line stays empty in the first provision month.
    EXPECT_EQ((std::vector<std::string>{"02/04/2024|14|0|0|0|0|0|0|0|0", "02/04/2025|14|0|0|0|0|0|0|0|0"}),
              Linhas(1, 202601, " and BDLINHAPFER = 14"));
    // The simulation leaves no trace: no message of its own, and January calculated again is the same.
    EXPECT_EQ("", Texto().find("Erro") == std::string::npos ? "" : Texto());
    Provisiona(202601, "BDCODCOL = 1");
    EXPECT_EQ(linhas, Linhas(1, 202601, " and BDLINHAPFER in (0, 3, 4, 5, 12)"));
}

// With a folder for saved texts the batch's script is saved as it runs: the month's deletion, then every
// row and cost-centre row stored, each an insert of its own.
TEST_F(CalculoProvisaoFeriasTest, TheBatchScriptIsSavedWithEveryRowItStores) {
    const std::string pasta = TestDatabase::ScratchPath("salva_provisao_ferias");
    std::filesystem::create_directories(pasta);
    PastaSalvaTextoGuard guarda(pasta);
    Provisiona(202601, "BDCODCOL in (1, 2)");
    std::ifstream f(std::filesystem::path(pasta) / "ContabProvisaoFerias_0_.sql");
    ASSERT_TRUE(f.good());
    std::stringstream texto;
    texto << f.rdbuf();
    const std::string script = texto.str();
    const auto conta = [&](const std::string &prTrecho) {
        size_t n = 0;
        for (size_t p = script.find(prTrecho); p != std::string::npos; p = script.find(prTrecho, p + 1))
            ++n;
        return n;
    };
    const auto gravadas = [](const std::string &prTabela) {
        return std::stoul(LinhasDe("select count(*) from " + prTabela +
                                   " where BDCODEMP = 1 and BDCODCOL in (1, 2) and BDREFPFER = 202601")
                              .at(0));
    };
    EXPECT_EQ(0u, script.find("delete from QRHF_EMP_TPROVISAOFERIAS where")) << script.substr(0, 200);
    EXPECT_EQ(2u, conta("delete from QRHF_EMP_TPROVISAOFERIAS where"));
    EXPECT_LT(0u, gravadas("QRHF_EMP_TPROVISAOFERIAS"));
    EXPECT_EQ(gravadas("QRHF_EMP_TPROVISAOFERIAS"), conta("insert into QRHF_EMP_TPROVISAOFERIAS ("));
    EXPECT_EQ(gravadas("QRHF_EMP_TPROVISAOFERIAS_DET"), conta("insert into QRHF_EMP_TPROVISAOFERIAS_DET ("));
}

// Employee 27 was admitted on 12/01/2026, after the vacation December would have simulated ends: there is
// no growth, the adjustment stays empty and his first month opens nothing (all of it is the twelfth).
TEST_F(CalculoProvisaoFeriasTest, TheFirstMonthOfAnEmployeeAdmittedInItHasNoGrowth) {
    Provisiona(202601, "BDCODCOL = 27");
    EXPECT_EQ((std::vector<std::string>{"12/01/2026|0|250|83.33|26.66|66.66|19.33|10|0|0",
                                        "12/01/2026|4|250|83.33|26.66|66.66|19.33|10|0|0",
                                        "12/01/2026|5|0|0|0|0|0|0|0|0", "12/01/2026|12|0|0|0|0|0|0|0|0"}),
              Linhas(27, 202601, " and BDLINHAPFER in (0, 4, 5, 12)"))
        << Texto();
}

// Fernanda (6) is paid on commission: her vacation is the average of the commissions. December is
// simulated with the provision's own averages, so her expired period, whose averages did not change, has
// no growth and opens whole in January (not as an adjustment of the whole 2,075.83).
TEST_F(CalculoProvisaoFeriasTest, TheFirstMonthOfACommissionedEmployeeKeepsHerExpiredPeriodInTheOpeningBalance) {
    Provisiona(202601, "BDCODCOL = 6");
    const auto linhas = Linhas(6, 202601, " and BDINIPERAQUISPFER = '2024-03-13' and BDLINHAPFER in (0, 5, 12)");
    ASSERT_EQ(3u, linhas.size()) << Texto();
    EXPECT_EQ("13/03/2024|5|0|0|0|0|0|0|0|0", linhas[1]);
    EXPECT_EQ(linhas[0].substr(linhas[0].find("|0|") + 3), linhas[2].substr(linhas[2].find("|12|") + 4));
    EXPECT_NE(std::string::npos, linhas[0].find("|2075.83|")) << linhas[0];
}

// The company's first provision month simulates December once per page for each length of vacation the
// periods give: employee 2, who missed ten days of his running period, has 24 days of it, simulated apart
// from the 30 days of the others. Employee 1 has two open periods, employee 4 a raise in force from the
// middle of the month, employee 27 was admitted in it (not simulated). Each employee of the page gets the
// rows he gets calculated alone.
TEST_F(CalculoProvisaoFeriasTest, TheFirstMonthSimulatesLastMonthOncePerPageAndVacationLength) {
    for (int dia = 1; dia <= 10; ++dia)
        Exec("insert into QRH_EMP_TFALTAS_ITENS (BDCODEMP, BDCODCOL, BDDATAFAL, BDTIPOFAL) values (1, 2, '2025-10-" +
             std::string(dia < 10 ? "0" : "") + std::to_string(dia) + "', 1)");
    Exec("insert into QRH_EMP_THIST_AUM (BDCODEMP, BDCODCOL, BDDATAHAUM, BDDATAEFEITOHAUM, BDSALBASEHAUM, BDCODMAS) "
         "select BDCODEMP, BDCODCOL, date '2026-01-10', date '2026-01-10', BDSALCOL * 1.2, 2 from QRH_EMP_TCOLCON "
         "where BDCODEMP = 1 and BDCODCOL = 4");
    const std::vector<int> cols{1, 2, 3, 4, 6, 27};
    Provisiona(202601, "BDCODCOL in (1, 2, 3, 4, 6, 27)");
    std::vector<std::vector<std::string>> naPagina;
    for (int col : cols) {
        naPagina.push_back(Linhas(col, 202601));
        ASSERT_FALSE(naPagina.back().empty()) << col << "\n" << Texto();
    }
    ASSERT_EQ(2u, calc->SimulacoesDaPagina()) << "30 days and employee 2's 24";
    for (size_t i = 0; i < cols.size(); ++i) {
        Provisiona(202601, "BDCODCOL = " + std::to_string(cols[i]));
        EXPECT_EQ(naPagina[i], Linhas(cols[i], 202601)) << cols[i];
    }
}

// A vacation paid in a later month does not close its period early: employee 1's expired period of 2024,
// whose vacation is scheduled and paid on 16/01/2026, still owes its whole vacation in 12/2025, the
// company's first provision month; in January, the month it is paid, the period closes.
TEST_F(CalculoProvisaoFeriasTest, AVacationPaidInALaterMonthLeavesItsPeriodOwedUntilThen) {
    Exec("insert into QRH_EMP_TFERIAS (BDCODEMP, BDCODCOL, BDINIPERAQUISFE, BDCODFE, BDFIMPERAQUISFE, BDINIPERGOZOFE, "
         "BDFIMPERGOZOFE, BDQTDGOZOFE, BDQTDABONOFE, BDREFPAGABOFE, BDDATAPAGFE) values (1, 1, '2024-04-02', 1, "
         "'2025-04-01', '2026-01-19', '2026-02-17', 30, 0, 0, '2026-01-16')");
    Provisiona(202512, "BDCODCOL = 1");
    const auto dezembro = Linhas(1, 202512, " and BDINIPERAQUISPFER = '2024-04-02' and BDLINHAPFER in (0, 3)");
    ASSERT_EQ(2u, dezembro.size()) << Texto();
    EXPECT_EQ("02/04/2024|0|3950.84|1316.95|421.42|1053.55|305.53|158.03|0|0", dezembro[0]);
    EXPECT_EQ(dezembro[0].substr(dezembro[0].find("|0|") + 3), dezembro[1].substr(dezembro[1].find("|3|") + 3));
    Provisiona(202601, "BDCODCOL = 1");
    const auto janeiro = Linhas(1, 202601, " and BDINIPERAQUISPFER = '2024-04-02' and BDLINHAPFER = 3");
    ASSERT_EQ(1u, janeiro.size()) << Texto();
    EXPECT_EQ("02/04/2024|3|0|0|0|0|0|0|0|0", janeiro[0]);
    lista.Clear();
    calc->VerificaDiferencas(202601, "BDCODEMP = 1", "BDCODCOL = 1");
    EXPECT_EQ(0, lista.CountErros()) << Texto();
}

// Employee 1 has nothing to provision in 12/2025 (here the company's monthly salary item starts only in
// 2026, so nothing values her vacation in December), the company's first provision month: December stores
// her zeroed row only. Her expired period of 2024, first valued in January, is not an opening balance (the
// company was provisioned before), so its whole value goes to the month's adjustment, which is what gets
// posted; the balance then adds up to its movements.
TEST_F(CalculoProvisaoFeriasTest, AnEmployeeFirstValuedAfterAZeroedMonthPostsHerBalanceAsAnAdjustment) {
    Exec("update QRHF_EMP_TVSEMP set BDANOINIVSEMP = 2026 where BDCODEMP = 1 and BDCODVER = 1");
    Exec("update QRHF_EMP_TVNEMP set BDANOINIVNEMP = 2026 where BDCODEMP = 1 and BDCODVER = 1");
    Provisiona(202512, "BDCODCOL = 1");
    ASSERT_EQ((std::vector<std::string>{"01/12/2025|15|0|0|0|0|0|0|0|0"}), Linhas(1, 202512)) << Texto();
    Provisiona(202601, "BDCODCOL = 1");
    const auto saldo = Linhas(1, 202601, " and BDINIPERAQUISPFER = '2024-04-02' and BDLINHAPFER = 3");
    const auto acerto = Linhas(1, 202601, " and BDINIPERAQUISPFER = '2024-04-02' and BDLINHAPFER = 5");
    ASSERT_EQ(1u, saldo.size()) << Texto();
    ASSERT_EQ(1u, acerto.size());
    EXPECT_EQ(std::string::npos, saldo[0].find("|3|0|0|")) << saldo[0];
    EXPECT_EQ(saldo[0].substr(saldo[0].find("|3|") + 3), acerto[0].substr(acerto[0].find("|5|") + 3));
    EXPECT_TRUE(Linhas(1, 202601, " and BDLINHAPFER = 12").empty());
    lista.Clear();
    calc->VerificaDiferencas(202601, "BDCODEMP = 1", "BDCODCOL = 1");
    EXPECT_EQ(0, lista.CountErros()) << Texto();
}

// The union's agreement may grant more than the constitutional third of vacation pay: the period records
// the union's percentage in force in the month (employee 1's union 2), the third (33.3333) when it has none.
TEST_F(CalculoProvisaoFeriasTest, ThePeriodRecordsTheUnionsThirdOfVacationPay) {
    Provisiona(202601, "BDCODCOL = 1");
    ASSERT_NE(nullptr, calc->GetDadosProvisaoFerias());
    EXPECT_EQ("33.3333", calc->GetDadosProvisaoFerias()->FPercUmTercoSind.ToString(4));
    Exec("insert into QRH_BASE_TSINDTREF (BDCODSINTRAB, BDREFST, BDPERABFERST) values (2, 202601, 40)");
    Provisiona(202601, "BDCODCOL = 1");
    EXPECT_EQ("40.0000", calc->GetDadosProvisaoFerias()->FPercUmTercoSind.ToString(4));
}

// February accrues one more twelfth (11 of 12: 3,797.21 / 1,265.73) and opens from January's balance; the
// month is replaced whole when calculated again, with the same lines and postings.
TEST_F(CalculoProvisaoFeriasTest, TheNextMonthAccruesAndARecalculationIsIdentical) {
    Provisiona(202601, "BDCODCOL = 1");
    Provisiona(202602, "BDCODCOL = 1");
    const auto principal = Linhas(1, 202602, " and BDLINHAPFER = 0");
    ASSERT_EQ(2u, principal.size()) << Texto();
    EXPECT_EQ("02/04/2025|0|3797.21|1265.73|405.03|1012.58|293.64|151.88|0|0", principal.back());
    // The rates are January's: the rate-change lines stay empty.
    EXPECT_EQ((std::vector<std::string>{"02/04/2024|14|0|0|0|0|0|0|0|0", "02/04/2025|14|0|0|0|0|0|0|0|0"}),
              Linhas(1, 202602, " and BDLINHAPFER = 14"));
    const auto lancamentos = [] {
        return LinhasDe("select count(*), sum(BDDEBITO), sum(BDCREDITO) from QSUC_EMPRESAS_TLAN");
    };
    const auto antes = Linhas(1, 202602);
    const auto lancAntes = lancamentos();
    Provisiona(202602, "BDCODCOL = 1");
    EXPECT_EQ(antes, Linhas(1, 202602));
    EXPECT_EQ(lancAntes, lancamentos());
    EXPECT_EQ("", Texto().find("Erro") == std::string::npos ? "" : Texto());
}

// A month whose last month was not provisioned is refused for the employee; an employee whose vacation
// values to nothing gets the month's zeroed row with the informative; a period whose posting finds no
// account leaves the zeroed row instead of its lines.
TEST_F(CalculoProvisaoFeriasTest, RefusedAndZeroedMonths) {
    Provisiona(202601, "BDCODCOL = 1");
    Provisiona(202603, "BDCODCOL = 1");
    EXPECT_NE(std::string::npos,
              Texto().find("A apuração da provisão de férias da competência anterior não foi realizada. Empresa: 1. "
                           "Colaborador: 1"))
        << Texto();
    EXPECT_TRUE(Linhas(1, 202603).empty());

    lista.Clear();
    Provisiona(202601, "BDCODCOL = 10");
    EXPECT_NE(std::string::npos,
              Texto().find("Colaborador sem médias para o cálculo de provisão de férias. Empresa: 1. Colaborador: 10"))
        << Texto();
    const auto zerado = Linhas(10, 202601);
    ASSERT_EQ(1u, zerado.size()) << ::testing::PrintToString(zerado) << Texto();
    EXPECT_NE(std::string::npos, zerado.front().find("|15|0|0|0|0|0|0|0|0"));

    Exec("update TCONF_CONTAS_ONLINE_CHAVES set BDCONTACREDITO = 0 where BDCHAVECONFIG = 'PROVFER'");
    Provisiona(202601, "BDCODCOL = 2", true);
    // Both periods post (the running one its twelfth, both their growth since December) and find no
    // credit account: their lines give way to the zeroed row.
    EXPECT_EQ(1u, Linhas(2, 202601, " and BDLINHAPFER = 15").size()) << Texto();
    EXPECT_TRUE(Linhas(2, 202601, " and BDINIPERAQUISPFER = '2025-08-17'").empty());
    EXPECT_TRUE(Linhas(2, 202601, " and BDINIPERAQUISPFER = '2024-08-17'").empty());
}

// A page answers for each of its employees whether last month was provisioned: February was provisioned for
// employee 1 alone, so March refuses employee 2 (January his latest month) and values employee 1.
TEST_F(CalculoProvisaoFeriasTest, InAPageOnlyTheEmployeeWithoutLastMonthIsRefused) {
    Provisiona(202601, "BDCODCOL between 1 and 2");
    Provisiona(202602, "BDCODCOL = 1");
    lista.Clear();
    Provisiona(202603, "BDCODCOL between 1 and 2");
    const std::string recusa = "A apuração da provisão de férias da competência anterior não foi realizada. Empresa: "
                               "1. Colaborador: ";
    EXPECT_NE(std::string::npos, Texto().find(recusa + "2")) << Texto();
    EXPECT_EQ(std::string::npos, Texto().find(recusa + "1\n")) << Texto();
    EXPECT_TRUE(Linhas(2, 202603).empty());
    EXPECT_FALSE(Linhas(1, 202603).empty()) << Texto();
}

// Employee 3's dismissal on 27/02/2026 is entered without a termination calculation after February was
// provisioned, so February left him balances. March still selects him for them, values his periods as of
// the dismissal and sends each balance to the payment adjustment; the check finds him in the month and
// April no longer selects him.
TEST_F(CalculoProvisaoFeriasTest, AnEmployeeDismissedWithABalanceClosesItTheNextMonth) {
    Provisiona(202601, "BDCODCOL = 3");
    Provisiona(202602, "BDCODCOL = 3");
    ASSERT_FALSE(Linhas(3, 202602, " and BDLINHAPFER = 3 and BDFERIASPFER > 0").empty()) << Texto();
    Exec("insert into QRH_EMP_TRESCISAO (BDCODEMP, BDCODCOL, BDDATARESCISAO, BDREFRESCISAO) values (1, 3, "
         "'2026-02-27', 202602)");
    lista.Clear();
    Provisiona(202603, "BDCODCOL = 3");
    const auto saldos = Linhas(3, 202603, " and BDLINHAPFER = 3");
    ASSERT_EQ(3u, saldos.size()) << Texto();
    for (const std::string &l : saldos)
        EXPECT_NE(std::string::npos, l.find("|3|0|0|0|0|0|0|0|0")) << l;
    // Each period's principal went whole to the payment adjustment.
    const auto principal = Linhas(3, 202603, " and BDLINHAPFER = 0");
    const auto acerto = Linhas(3, 202603, " and BDLINHAPFER = 8");
    ASSERT_EQ(principal.size(), acerto.size());
    for (size_t i = 0; i < principal.size(); ++i)
        EXPECT_EQ(principal[i].substr(principal[i].find("|0|") + 3), acerto[i].substr(acerto[i].find("|8|") + 3));
    EXPECT_EQ(std::string::npos, Texto().find("não encontrado")) << Texto();
    lista.Clear();
    calc->VerificaDiferencas(202603, "BDCODEMP = 1", "BDCODCOL = 3");
    EXPECT_EQ(0, lista.CountErros()) << Texto();
    Provisiona(202604, "BDCODCOL = 3");
    EXPECT_TRUE(Linhas(3, 202604).empty()) << ::testing::PrintToString(Linhas(3, 202604));
}

// With allocations to two cost centres in the month (15 and 16 days) every line is split in proportion,
// the last share taking what is left, so that the split rows of every line add up to it exactly.
TEST_F(CalculoProvisaoFeriasTest, TheSharesOfEveryLineAddUpToIt) {
    Exec("insert into CENTROS_TPCC (BDCODCENTRO, BDCODTPCC, BDCTALON, BDNOMCTA) values (1, 10, '1.01', "
         "'Administração')");
    Exec("insert into CENTROS_TPCC (BDCODCENTRO, BDCODTPCC, BDCTALON, BDNOMCTA) values (1, 20, '1.02', 'Produção')");
    Exec("insert into QRHF_EMP_TPREPFN (BDCODEMP, BDCODCOL, BDREFENTRADA, BDORDEM, BDCODTPCC, BDCODCENTRO, "
         "BDDATAENTRADA) values (1, 1, 202512, 0, 10, 1, '2025-12-02')");
    Exec("insert into QRHF_EMP_TPREPFN (BDCODEMP, BDCODCOL, BDREFENTRADA, BDORDEM, BDCODTPCC, BDCODCENTRO, "
         "BDDATAENTRADA) values (1, 1, 202601, 1, 20, 1, '2026-01-16')");
    Provisiona(202601, "BDCODCOL = 1");
    // 4,142.41 × 15 / 31 = 2,004.39 in the first; 2,138.02 left to the second.
    EXPECT_EQ((std::vector<std::string>{"0|2004.39", "1|2138.02"}),
              LinhasDe("select BDORDEM, cast(BDFERIAS as numeric(18,2)) from QRHF_EMP_TPROVISAOFERIAS_DET where "
                       "BDCODCOL = 1 and BDREFPFER = 202601 and BDLINHAPFER = 0 and BDINIPERAQUISPFER = '2024-04-02' "
                       "order by BDORDEM"));
    // No line differs from the sum of its split rows in any amount.
    EXPECT_TRUE(LinhasDe("select P.BDLINHAPFER, P.BDINIPERAQUISPFER from QRHF_EMP_TPROVISAOFERIAS P where "
                         "P.BDCODCOL = 1 and P.BDREFPFER = 202601 and (select count(*) from "
                         "QRHF_EMP_TPROVISAOFERIAS_DET D where D.BDCODEMP = P.BDCODEMP and D.BDCODCOL = P.BDCODCOL "
                         "and D.BDREFPFER = P.BDREFPFER and D.BDINIPERAQUISPFER = P.BDINIPERAQUISPFER and "
                         "D.BDLINHAPFER = P.BDLINHAPFER) <> 2 or exists (select 1 from (select sum(D.BDFERIAS) F, "
                         "sum(D.BDUMTERCO) U, sum(D.BDFGTS) G, sum(D.BDINSS) I, sum(D.BDFPAS) T, sum(D.BDCNAE) C, "
                         "sum(D.BDRATAPO) R, sum(D.BDPIS) S from QRHF_EMP_TPROVISAOFERIAS_DET D where D.BDCODEMP = "
                         "P.BDCODEMP and D.BDCODCOL = P.BDCODCOL and D.BDREFPFER = P.BDREFPFER and "
                         "D.BDINIPERAQUISPFER = P.BDINIPERAQUISPFER and D.BDLINHAPFER = P.BDLINHAPFER) X where X.F <> "
                         "P.BDFERIASPFER or X.U <> P.BDUMTERCOPFER or X.G <> P.BDFGTSPFER or X.I <> P.BDINSSPFER or "
                         "X.T <> P.BDTERCFPASPFER or X.C <> P.BDCNAERATPFER or X.R <> P.BDRATAPOPFER or X.S <> "
                         "P.BDPISPFER)")
                    .empty());
}

// A run prepares its statements for its first employee: the next ones (their levels over the acquisition
// period included) run them with their own codes, union and days bound. The stored months are those the
// statements with the codes written in them gave.
TEST_F(CalculoProvisaoFeriasTest, EveryEmployeeRunsTheStatementsPreparedForTheFirst) {
    const std::string soma =
        "select BDCODCOL, count(*), cast(sum(BDFERIASPFER) as numeric(18,2)), cast(sum(BDUMTERCOPFER) as "
        "numeric(18,2)), cast(sum(BDFGTSPFER) as numeric(18,2)), cast(sum(BDINSSPFER) as numeric(18,2)), "
        "cast(sum(BDTERCFPASPFER) as numeric(18,2)), cast(sum(BDCNAERATPFER) as numeric(18,2)) from "
        "QRHF_EMP_TPROVISAOFERIAS where BDREFPFER = 202601 group by BDCODCOL order by BDCODCOL";
    Provisiona(202601, "BDCODCOL between 1 and 2");
    const size_t dois = db.Con().PreparedCount();
    Provisiona(202601, "BDCODCOL between 1 and 8");
    const size_t oito = db.Con().PreparedCount();
    ASSERT_LT(oito, 200u) << "the cache keeps every statement of the run";
    // Six more employees (hourly, daily, commissioned...) prepare only what their own kinds read (about a
    // dozen); with the codes and days written in the statements they prepared over ten each.
    EXPECT_LE(oito, dois + 15) << "six more employees prepare next to nothing";
    // Each employee's lines of January (the periods' lines summed), as the statements with the codes and
    // days written in them stored them. José (7) has a period past its concession year: its doubling
    // bears no charges (Lei 8.212/1991 art. 28 §9 "d", Lei 8.036/1990 art. 15 §6), only the 30 days at
    // 3,006.90 and their third 1,002.30 do: its lines 0 and 3 (5,412.42 + 1,804.14) bear FGTS 8 % x
    // 4,009.20 = 320.73 and INSS 20 % = 801.84 instead of 577.32 and 1,443.31, the month's line 5 16.73 and
    // 41.84 instead of 273.32 and 683.31: FGTS 2,774.31 - 2 x 256.59 - 256.59 = 2,004.54, INSS 6,935.91 -
    // 2 x 641.47 - 641.47 = 5,011.50, and the other charges likewise.
    EXPECT_EQ((std::vector<std::string>{"1|24|22783.26|7594.41|2430.18|6075.51|1761.87|911.28",
                                        "2|24|22597.2|7532.43|2410.32|6025.89|1747.47|903.87",
                                        "3|24|26813.16|8937.72|2860.02|7150.14|2073.54|1072.5",
                                        "4|24|11789.64|3929.88|1257.51|3143.88|911.7|471.54",
                                        "5|24|25245|8415|2692.8|6732|1952.25|1009.8",
                                        "6|24|11936.01|3978.66|1273.14|3182.91|923.04|477.42",
                                        "7|36|26009.7|8669.91|2004.54|5011.5|1453.29|751.68",
                                        "8|24|22788|7596|2430.72|6076.8|1762.23|911.52"}),
              LinhasDe(soma))
        << Texto();
}

// The month after the first reads the page's accumulated provision and last month's balances once, and
// looks each employee's periods up in them: each employee of a page gets what a run of his own gives him.
TEST_F(CalculoProvisaoFeriasTest, EachEmployeeOfAPageGetsTheNextMonthARunOfHisOwnGives) {
    Provisiona(202601, "BDCODCOL between 1 and 8");
    Provisiona(202602, "BDCODCOL between 1 and 8");
    std::vector<std::vector<std::string>> naPagina;
    for (int col = 1; col <= 8; ++col) {
        naPagina.push_back(Linhas(col, 202602));
        ASSERT_FALSE(naPagina.back().empty()) << "employee " << col << "\n" << Texto();
    }
    for (int col = 8; col >= 1; --col) {
        Provisiona(202602, "BDCODCOL = " + std::to_string(col));
        EXPECT_EQ(naPagina[size_t(col - 1)], Linhas(col, 202602)) << "employee " << col << "\n" << Texto();
    }
}

// The accumulated provision of a month takes each period's line of its latest month before it, looked up by
// the period and line: the records it reads follow the rows it sums, not their square, so that a company's
// provision does not grow slower with every month it has stored.
TEST_F(CalculoProvisaoFeriasTest, TheAccumulatedProvisionReadsAboutTheRowsItSums) {
    for (int mes = 1; mes <= 6; ++mes)
        Provisiona(202600 + mes, "BDCODCOL = 1");
    const long long linhas = std::stoll(
        LinhasDe("select count(*) from QRHF_EMP_TPROVISAOFERIAS where BDCODEMP = 1 and BDCODCOL = 1").front());
    ASSERT_GT(linhas, 50) << Texto();
    std::unique_ptr<TProvisaoFeriasMGR> soma(TProvisaoFeriasMGR::CreateMgrSoma(nullptr));
    const long long lidas =
        db.RegistrosLidosPor([&] { soma->Select_SomaProvisoes("BDCODEMP = 1", "BDCODCOL = 1", 202607); });
    EXPECT_FALSE(soma->IsEmpty());
    EXPECT_LT(lidas, 10 * linhas) << linhas << " rows stored, " << lidas << " records read";
}

// The balance checks read a group of employees named by their codes through those employees' own rows:
// not through the month of every employee of the company, which made a company's check grow with the
// square of its size.
TEST_F(CalculoProvisaoFeriasTest, TheBalancesOfNamedEmployeesAreReadFromTheirOwnRows) {
    for (int mes = 1; mes <= 3; ++mes)
        Provisiona(202600 + mes, "BDCODCOL between 1 and 8");
    const auto conta = [](const std::string &prOnde) {
        return std::stoll(
            LinhasDe("select count(*) from QRHF_EMP_TPROVISAOFERIAS where BDCODEMP = 1" + prOnde).front());
    };
    const long long deles = conta(" and BDCODCOL between 1 and 2"), todos = conta("");
    ASSERT_GT(todos, 3 * deles) << Texto();
    std::unique_ptr<TProvisaoFeriasMGR> m(TProvisaoFeriasMGR::CreateMgr(nullptr));
    // Every earlier month's lines, this month's opening balances, this month's lines.
    const std::pair<int, bool> leituras[] = {{-1, false}, {3, true}, {-1, true}};
    for (const auto &[linha, mensal] : leituras) {
        const long long lidas = db.RegistrosLidosPor(
            [&] { m->Select_SaldoProvisoes("BDCODEMP = 1", "BDCODCOL between 1 and 2", 202603, linha, mensal); });
        EXPECT_FALSE(m->IsEmpty()) << "line " << linha << ", month " << mensal;
        EXPECT_LT(lidas, 2 * deles) << "line " << linha << ", month " << mensal << ": " << deles << " rows of the two, "
                                    << todos << " of the company, " << lidas << " records read";
    }
}

// --- the charge rates --------------------------------------------------------------------------------------

struct TaxasFer {
    Currency inss, cnae, terc, semDesoneracao, pbm, reoneracao;
    bool operator==(const TaxasFer &) const = default;
};
std::ostream &operator<<(std::ostream &os, const TaxasFer &t) {
    return os << "INSS " << t.inss << ", CNAE " << t.cnae << ", terceiros " << t.terc << ", sem desoneracao "
              << t.semDesoneracao << ", PBM " << t.pbm << ", reoneracao " << t.reoneracao;
}
TaxasFer TF(const char *inss, const char *cnae, const char *terc, const char *semDes, const char *pbm,
            const char *reon) {
    return {*Currency::Parse(inss),   *Currency::Parse(cnae), *Currency::Parse(terc),
            *Currency::Parse(semDes), *Currency::Parse(pbm),  *Currency::Parse(reon)};
}

class EncargosProvisaoFeriasTest : public CalculoProvisaoFeriasTest {
protected:
    TaxasFer Le(int prRef, int prEmpresa = 1) {
        if (!calc) {
            calc.reset(TCalculo::Create<TCalculo_ProvisaoFerias>(&owner));
            calc->SetInconsistencia(&lista);
            calc->Select_Calc(&owner, 202603, "BDCODEMP = " + std::to_string(prEmpresa), "BDCODCOL = 1", nullptr,
                              TParCalculo(), TDateTime(), TDateTime());
            calc->First();
        }
        TaxasFer t;
        calc->CarregaPercentualImpRef(prRef, t.inss, t.cnae, t.terc, t.semDesoneracao, t.pbm, t.reoneracao);
        return t;
    }
};

// Employer INSS under relief is R × (1 − P) + P × L; a company under relief without the month's revenue
// counts as fully relieved; an exempt company pays no other entities nor CNAE/RAT.
TEST_F(EncargosProvisaoFeriasTest, RatesUnderReliefReLevyAndExemption) {
    struct Caso {
        const char *nome;
        bool blocoP;          // the company is under the relief regime
        const char *relevado; // relieved revenue of 100,000 (nullptr: no revenue row)
        const char *reonera;  // re-levy rate of the month (nullptr: none)
        const char *simples;  // Simples code of the company (nullptr: none)
        TaxasFer esperado;
    };
    const Caso casos[] = {
        {"sem desoneração", false, nullptr, nullptr, nullptr, TF("20", "3", "5.8", "20", "0", "0")},
        {"25 % desonerado", true, "25000", nullptr, nullptr, TF("15", "3", "5.8", "20", "25", "0")},
        {"25 % desonerado, reoneração 5 %", true, "25000", "5", nullptr, TF("16.25", "3", "5.8", "20", "25", "5")},
        {"sem faturamento", true, nullptr, nullptr, nullptr, TF("0", "3", "5.8", "20", "100", "0")},
        {"sem faturamento, reoneração 5 %", true, nullptr, "5", nullptr, TF("5", "3", "5.8", "20", "100", "5")},
        {"Simples 5", false, nullptr, nullptr, "5", TF("20", "0", "0", "20", "0", "0")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Exec("delete from QEF_BASE_TEMPPARGER");
        Exec("delete from QRH_EMP_TPBM_REC");
        Exec("delete from QRH_EMP_TPBM");
        Exec("delete from QRH_BASE_TREONERACAO");
        Exec("delete from QRHF_BASE_TEMPGPS where BDREFEMP = 202603");
        if (c.blocoP)
            Exec("insert into QEF_BASE_TEMPPARGER (BDCODEMP, BDREFEMP, BDCODCONFBLOCOP) values (1, 202601, 1)");
        if (c.relevado) {
            Exec("insert into QRH_EMP_TPBM (BDCODEMP, BDREF, BDBASEFAT) values (1, 202603, 100000)");
            Exec(std::string("insert into QRH_EMP_TPBM_REC (BDCODEMP, BDREF, BDCHAVE, BDBASE) values (1, 202603, 1, ") +
                 c.relevado + ")");
        }
        if (c.reonera)
            Exec(std::string("insert into QRH_BASE_TREONERACAO (BDREF, BDPERCREONERACAO, BDPERCDESONERACAO13) values "
                             "(202601, ") +
                 c.reonera + ", 0)");
        if (c.simples)
            Exec(std::string("insert into QRHF_BASE_TEMPGPS (BDCODEMP, BDREFEMP, BDSIMPLESGPS) values (1, 202603, '") +
                 c.simples + "')");
        if (calc)
            calc->FreeCalc();
        calc.reset();
        EXPECT_EQ(c.esperado, Le(202603));
    }
}

// The provision loads its companies' parameters of the month with their relief configuration, and the
// month's relief revenue into both relief managers: the employer rate of the month the simulated vacation
// takes is 20 % on the 75 % not relieved.
TEST_F(EncargosProvisaoFeriasTest, TheMonthsParametersAndReliefRevenueAreLoadedWithTheCompanies) {
    Exec("delete from QEF_BASE_TEMPPARGER");
    Exec("insert into QEF_BASE_TEMPPARGER (BDCODEMP, BDREFEMP, BDCODCONFBLOCOP) values (1, 202601, 1)");
    Exec("insert into QRH_EMP_TPBM (BDCODEMP, BDREF, BDBASEFAT) values (1, 202603, 100000)");
    Exec("insert into QRH_EMP_TPBM_REC (BDCODEMP, BDREF, BDCHAVE, BDBASE) values (1, 202603, 1, 25000)");
    Le(202603);
    ASSERT_TRUE(calc->FDAOEMP->SearchKeyRefEmp(1));
    EXPECT_EQ(1, calc->FDAOEMP->GetCodConfBlocoP());
    for (TQRH_EMP_TPBM_RECMGR *bases : {calc->FDAOPBM.get(), calc->FDAOPBMResc.get()}) {
        ASSERT_TRUE(bases->SearchKey("BDCODEMP", {Variant(1)}));
        EXPECT_EQ(*Currency::Parse("25000"), bases->FN("bdbase").AsCurrency());
    }
    Currency pbm, reoneracao, semDesoneracao;
    EXPECT_EQ(*Currency::Parse("15"), calc->CalcPercInssPBM(1, *Currency::Parse("20"), false, false, true, false, pbm,
                                                            reoneracao, semDesoneracao));
    EXPECT_EQ(*Currency::Parse("25"), pbm);
}

//! Copies the demo company's rows of a table (those of the condition too) to company 2.
void CopiaParaEmpresa2(const std::string &prTabela, const std::string &prCondicao = "") {
    std::string colunas, valores;
    for (const std::string &coluna :
         LinhasDe("select trim(R.RDB$FIELD_NAME) from RDB$RELATION_FIELDS R join RDB$FIELDS F on F.RDB$FIELD_NAME = "
                  "R.RDB$FIELD_SOURCE where R.RDB$RELATION_NAME = '" +
                  prTabela + "' and F.RDB$COMPUTED_BLR is null order by R.RDB$FIELD_POSITION")) {
        colunas += (colunas.empty() ? "" : ", ") + coluna;
        valores += (valores.empty() ? "" : ", ") + (coluna == "BDCODEMP" ? std::string("2") : coluna);
    }
    Exec("insert into " + prTabela + " (" + colunas + ") select " + valores + " from " + prTabela +
         " where BDCODEMP = 1" + prCondicao);
}

// A branch records no revenue of its own: its relieved share is its head office's. The demo company, the
// head office, has 25,000 relieved of 100,000 in March; its branch, under relief too, pays 20 % on the
// 75 % not relieved instead of counting as wholly relieved (0 %).
TEST_F(EncargosProvisaoFeriasTest, ABranchTakesTheReliefShareOfItsHeadOffice) {
    Exec("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODMATRIZ, BDCODFPAS) values (2, 'Boa Vista filial', 1, 507)");
    for (const char *tabela : {"QRHF_BASE_TEMPCALC", "QRHF_BASE_TEMPVINC"})
        CopiaParaEmpresa2(tabela);
    CopiaParaEmpresa2("QRH_EMP_TCOLCON", " and BDCODCOL = 1");
    Exec("delete from QEF_BASE_TEMPPARGER");
    Exec("delete from QRH_EMP_TPBM_REC");
    Exec("delete from QRH_EMP_TPBM");
    Exec("delete from QRH_BASE_TREONERACAO");
    Exec("insert into QEF_BASE_TEMPPARGER (BDCODEMP, BDREFEMP, BDCODCONFBLOCOP) values (2, 202601, 1)");
    Exec("insert into QRH_EMP_TPBM (BDCODEMP, BDREF, BDBASEFAT) values (1, 202603, 100000)");
    Exec("insert into QRH_EMP_TPBM_REC (BDCODEMP, BDREF, BDCHAVE, BDBASE) values (1, 202603, 1, 25000)");
    EXPECT_EQ(TF("15", "3", "5.8", "20", "25", "0"), Le(202603, 2));
    ASSERT_FALSE(calc->Eof()) << "the branch's employee is selected";
    EXPECT_EQ(2, calc->GetCODEMP());
}

// A month without company parameters is kept with every rate 0 until ZeraDados; the relieved INSS of a
// base follows the share and the re-levy rate, cut to the cent.
TEST_F(EncargosProvisaoFeriasTest, AMonthWithoutParametersIsCachedAtZeroAndTheInssOfARelievedBase) {
    EXPECT_EQ(TF("0", "0", "0", "0", "0", "0"), Le(190001));
    EXPECT_EQ(TF("0", "0", "0", "0", "0", "0"), Le(190001));
    const TaxasFer marco = Le(202603);
    Exec("update QRHF_BASE_TEMPCALC set BDFUNEMP = 25 where BDCODEMP = 1");
    EXPECT_EQ(marco, Le(202603));
    calc->ZeraDados();
    EXPECT_EQ(*Currency::Parse("25"), Le(202603).inss);

    // A self-employed contract (contribution kind 1) takes the company's rate for the self-employed and
    // keeps it apart: the employees asked after it keep theirs.
    Exec("update QRHF_BASE_TEMPCALC set BDAUTEMP = 21 where BDCODEMP = 1");
    Exec("update QRH_EMP_TCOLCON set BDCONTRCOL = 1 where BDCODEMP = 1 and BDCODCOL = 2");
    calc->FreeCalc();
    calc.reset(TCalculo::Create<TCalculo_ProvisaoFerias>(&owner));
    calc->SetInconsistencia(&lista);
    calc->Select_Calc(&owner, 202603, "BDCODEMP = 1", "BDCODCOL in (1, 2)", nullptr, TParCalculo(), TDateTime(),
                      TDateTime());
    std::vector<std::string> porContrato;
    for (calc->First(); !calc->Eof(); calc->Next()) {
        TaxasFer t;
        calc->CarregaPercentualImpRef(202603, t.inss, t.cnae, t.terc, t.semDesoneracao, t.pbm, t.reoneracao);
        porContrato.push_back(std::to_string(calc->GetCODCOL()) + "|" + t.inss.ToString(2));
    }
    EXPECT_EQ((std::vector<std::string>{"1|25.00", "2|21.00"}), porContrato);

    struct Caso {
        const char *valor, *taxa, *pbm, *reon, *esperado;
    };
    const Caso casos[] = {
        {"1000", "20", "0", "0", "200"},    {"1000", "20", "100", "0", "0"},     {"1000", "20", "100", "5", "50"},
        {"1000", "20", "25", "5", "162.5"}, {"333.33", "20", "0", "0", "66.66"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(*Currency::Parse(c.esperado), CalculaINSS(*Currency::Parse(c.valor), *Currency::Parse(c.taxa),
                                                            *Currency::Parse(c.pbm), *Currency::Parse(c.reon)))
            << c.valor << " " << c.taxa << " " << c.pbm << " " << c.reon;
}

} // namespace
} // namespace folha::test
