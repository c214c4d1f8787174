// The configurable annual consultation of a plan: formula lines, the item keywords with their header,
// item lines and total, the net pay, per employee and as the company's total, stored and read back; a
// second run replaces the first; a line that does not parse is refused before anything is written.
#include "payroll/JaneiroDemoTeste.h"
#include "payroll/normal/uValesMes.h"
#include "platform/Exceptions.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "reports/uApuracao_Consulta_Anual_Configuravel_MGR.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <memory>

namespace folha::test {
namespace {

void Plano(int plano, const std::vector<std::tuple<int, std::string, std::string>> &linhas) {
    Exec("insert into TPLANOCONSCONF (BDCODSIS, BDCODPLACONSCONF, BDDESCPLACONSCONF) values (1, " +
         std::to_string(plano) + ", 'Plano')");
    Exec("insert into TPLANOCONSCONF_Q (BDCODSIS, BDCODPLACONSCONF, BDCODQPLACONSCONF) values (1, " +
         std::to_string(plano) + ", 1)");
    for (const auto &[ordem, descricao, formula] : linhas)
        Exec("insert into TCONFCONSFORM (BDCODSIS, BDCODPLACONSCONF, BDCODQPLACONSCONF, BDORDEM, BDFORMULA, "
             "BDDESCRICAO) values (1, " +
             std::to_string(plano) + ", 1, " + std::to_string(ordem) + ", '" + formula + "', '" + descricao + "')");
}

std::unique_ptr<TQRHF_REL_CONS_ANUAL_CONFMGR> Consulta(int plano, int totalizador, int colaborador = 0) {
    std::unique_ptr<TQRHF_REL_CONS_ANUAL_CONFMGR> c(TQRHF_REL_CONS_ANUAL_CONFMGR::CreateMgr(nullptr));
    c->FPlanoConfiguracao = plano;
    c->FEmpresa = {1};
    c->FRefInicial = 202601;
    c->FRefFinal = 202601;
    c->FTotalizador = totalizador;
    c->FColaborador = colaborador;
    return c;
}

class ConsultaAnualPlanoTest : public DemoDatabaseTest {
protected:
    void SetUp() override {
        TComponent owner;
        TInconsistencias_JOV lista;
        CalculaJaneiroDemo(owner, lista, "BDCODCOL in (1, 2)");
        Plano(7, {{1, "Salário", "salmes"},
                  {2, "Proventos", "PROVENTOS"},
                  {3, "Líquido", "liquido"},
                  {4, "Item 1", "so(1)"}});
    }
};

TEST_F(ConsultaAnualPlanoTest, PerEmployeeLinesAreStoredAndReadBack) {
    auto c = Consulta(7, 1, 1);
    c->Execute(nullptr);
    // The salary line is the monthly salary in force in January: employee 1's 3,850.00 with the collective
    // raise of 5.5% paid from January 2026, 3,850.00 x 1.055 = 4,061.75.
    EXPECT_EQ(LinhasDe("select BDORDEMAUX, BDVALOR, BDDESCRICAO from QRHF_REL_CONS_ANUAL_CONF where BDCODCOL = 1 "
                       "and BDORDEM = 1"),
              (std::vector<std::string>{"0|4061.75|Salário"}));
    // A formula over the month's items reads the stored payroll: item 1, the monthly salary paid in January.
    EXPECT_EQ(LinhasDe("select BDVALOR from QRHF_REL_CONS_ANUAL_CONF where BDCODCOL = 1 and BDORDEM = 4"),
              LinhasDe("select BDVALVFN from QRHF_EMP_TVERBAFN where BDCODEMP = 1 and BDCODCOL = 1 and BDREFFN = "
                       "202601 and BDCODVER = 1"));
    // Earnings: a header (-1), one line per earning (1 upward), their total (999999) equal to their sum.
    const auto proventos = LinhasDe("select BDORDEMAUX, BDVALOR from QRHF_REL_CONS_ANUAL_CONF where BDCODCOL = 1 "
                                    "and BDORDEM = 2 order by BDORDEMAUX");
    ASSERT_GE(proventos.size(), 3u);
    EXPECT_EQ(proventos.front(), "-1|0");
    EXPECT_EQ(proventos.back().substr(0, 7), "999999|");
    EXPECT_EQ(LinhasDe("select sum(BDVALOR) from QRHF_REL_CONS_ANUAL_CONF where BDCODCOL = 1 and BDORDEM = 2 and "
                       "BDORDEMAUX between 1 and 999998"),
              LinhasDe("select BDVALOR from QRHF_REL_CONS_ANUAL_CONF where BDCODCOL = 1 and BDORDEM = 2 and "
                       "BDORDEMAUX = 999999"));
    // Net pay: the earnings less the deductions of the payslip, which is the stored net.
    EXPECT_EQ(LinhasDe("select BDVALOR from QRHF_REL_CONS_ANUAL_CONF where BDCODCOL = 1 and BDORDEM = 3"),
              LinhasDe("select BDLIQUIDO from QRHF_EMP_TFOLHANORMAL where BDCODEMP = 1 and BDCODCOL = 1 and "
                       "BDREFFN = 202601"));
    // Run again: the same rows, not twice.
    const auto antes = LinhasDe("select count(*) from QRHF_REL_CONS_ANUAL_CONF");
    Consulta(7, 1, 1)->Execute(nullptr);
    EXPECT_EQ(LinhasDe("select count(*) from QRHF_REL_CONS_ANUAL_CONF"), antes);
}

TEST_F(ConsultaAnualPlanoTest, TheCompanyTotalSumsTheFormulaOverItsEmployees) {
    auto c = Consulta(7, 0);
    c->Execute(nullptr);
    // One row for the company (employee 0): the salaries of every employee with a contract in January.
    const auto linha = LinhasDe("select BDCODCOL, BDVALOR from QRHF_REL_CONS_ANUAL_CONF where BDORDEM = 1 and "
                                "BDTOTALIZADOR = 0 and BDTIPOCOLAB = 0");
    ASSERT_EQ(linha.size(), 1u);
    EXPECT_EQ(linha[0].substr(0, 2), "0|");
    // The month's self-employed workers have their own company row, member 0 too, beside the employees'.
    EXPECT_EQ(LinhasDe("select count(*) from QRHF_REL_CONS_ANUAL_CONF where BDORDEM = 1 and BDTOTALIZADOR = 0 and "
                       "BDTIPOCOLAB = 1 and BDCODCOL = 0"),
              LinhasDe("select count(*) from RDB$DATABASE where exists (select 1 from QRH_BASE_TSERVTERC where "
                       "BDCODEMP = 1 and BDREFSERV = 202601)"));
    // The net-pay line of the company: the two stored payslips' net.
    EXPECT_EQ(LinhasDe("select BDVALOR from QRHF_REL_CONS_ANUAL_CONF where BDORDEM = 3 and BDTOTALIZADOR = 0"),
              LinhasDe("select sum(BDLIQUIDO) from QRHF_EMP_TFOLHANORMAL where BDCODEMP = 1 and BDREFFN = 202601"));
}

TEST_F(ConsultaAnualPlanoTest, AFormulaReadsTheThirteenthSalaryPaidInTheYear) {
    // A 13th salary of 1,234.56 stored for employee 1 in January: the plan's line val13s, the 13th salary
    // paid in the year up to the month, reads it from the month's 13th-salary records.
    Exec("insert into QRHF_EMP_T13SAL (BDCODEMP, BDCODCOL, BDREF13, BDANO13, BDVAL13) values (1, 1, 202601, 2026, "
         "1234.56)");
    Plano(10, {{1, "13º pago no ano", "val13s"}});
    Consulta(10, 1, 1)->Execute(nullptr);
    EXPECT_EQ(LinhasDe("select BDVALOR from QRHF_REL_CONS_ANUAL_CONF where BDCODCOL = 1 and BDCODPLACONSCONF = 10"),
              (std::vector<std::string>{"1234.56"}));
}

TEST_F(ConsultaAnualPlanoTest, ALineThatDoesNotParseIsRefusedAndNothingIsWritten) {
    Plano(8, {{1, "Ruim", "salmes +"}});
    auto c = Consulta(8, 1);
    c->SetCarregaFormulas();
    EXPECT_THROW(c->ConfereFormulas(), EDadosInvalidos);
    Plano(9, {});
    auto vazio = Consulta(9, 1);
    vazio->SetCarregaFormulas();
    EXPECT_THROW(vazio->ConfereFormulas(), EDadosInvalidos);
    EXPECT_EQ(LinhasDe("select count(*) from QRHF_REL_CONS_ANUAL_CONF"), (std::vector<std::string>{"0"}));
}

class ConsultaAnualValesTest : public DemoDatabaseTest {};

TEST_F(ConsultaAnualValesTest, AFormulaReadsTheMonthsCountedTransportVouchers) {
    // January 2026's vouchers counted and stored for employees 1 and 2; the plan's line qtdvaltrans reads
    // them through the month's contracts that the line's interpreter takes over.
    TInconsistencias_JOV lista;
    ApuraValesDoMes(1, 202601, {1, 2}, lista);
    Plano(11, {{1, "Vales-transporte", "qtdvaltrans"}, {2, "Vales-refeição", "qtdvalref"}});
    Consulta(11, 1)->Execute(nullptr);
    // 22 weekdays in January 2026 less New Year's Day: 21 working days, two trips a day: 21 x 2 = 42 for
    // employee 1; employee 2 rides two routes: 2 x 42 = 84. Both have the meal agreement of one meal a
    // working day: 21 x 1 = 21 meal vouchers each.
    EXPECT_EQ(LinhasDe("select BDCODCOL, BDORDEM, BDVALOR from QRHF_REL_CONS_ANUAL_CONF where BDCODPLACONSCONF = 11 "
                       "and BDCODCOL in (1, 2) order by BDCODCOL, BDORDEM"),
              (std::vector<std::string>{"1|1|42", "1|2|21", "2|1|84", "2|2|21"}));
    // The company's total of the line: 42 + 84 = 126 (nobody else has counted vouchers).
    Consulta(11, 0)->Execute(nullptr);
    EXPECT_EQ(LinhasDe("select BDCODCOL, BDVALOR from QRHF_REL_CONS_ANUAL_CONF where BDCODPLACONSCONF = 11 and "
                       "BDTOTALIZADOR = 0 and BDTIPOCOLAB = 0 and BDORDEM = 1"),
              (std::vector<std::string>{"0|126"}));
}

TEST(OrdemAuxConsulta, NumbersFollowTheFirstAppearanceOfEachDescription) {
    TOrdemAux o;
    EXPECT_EQ(o.getOrdem("Salario mensal"), 1);
    EXPECT_EQ(o.getOrdem("Horas extras"), 2);
    EXPECT_EQ(o.getOrdem("SALARIO MENSAL"), 1);
}

} // namespace
} // namespace folha::test
