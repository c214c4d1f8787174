// The net-pay listing: the demo's stored January 2026 listed per bank against the net of its payslips,
// the statements of the other payroll kinds on rows of known net pay (with their own exclusions), the
// vacation receipts, the self-employed workers after the employees, and the refusal of a condition that
// is not one of codes.
#include "payroll/JaneiroDemoTeste.h"
#include "platform/Exceptions.h"
#include "platform/StringUtils.h"
#include "reports/uRelLiqFolDBMGR.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace folha::test {
namespace {

using T = TTipoComboCalc;

//! The listing's rows as "codcol|banco|liquido".
std::vector<std::string> Linhas(TRelLiqFolMgr &m) { return LinhasDe(m, {"BDCODCOL", "BDCODBAN", "LIQ"}); }

//! One insert per row (Firebird takes one row per statement).
void Insere(const std::string &prCabecalho, const std::vector<std::string> &prLinhas) {
    for (const std::string &l : prLinhas)
        Exec(prCabecalho + " values (" + l + ")");
}

bool Folha(TRelLiqFolMgr &m, T tipo, int ref, bool semBanco = false, const std::string &banco = "",
           const std::string &dataPgto = "", bool autonomos = false, bool quebraBanco = true) {
    return m.GetSQlLiquidoFolha(nullptr, TTipoComboOrdenacao::coCodigo, "BDCODEMP = 1", "", "", tipo, ref, "", banco,
                                quebraBanco, semBanco, false, TSituacaoFuncionario::tcTodosFuncionarios, "", "", "",
                                dataPgto, "", "", true, autonomos, "0", dataPgto, dataPgto, false, false);
}

class LiquidosTest : public DemoDatabaseTest {
protected:
    std::unique_ptr<TRelLiqFolMgr> m{TRelLiqFolMgr::CreateMgr(nullptr)};
};

TEST_F(LiquidosTest, TheTotalPerBankIsTheNetOfTheMonthsPayslips) {
    TComponent owner;
    TInconsistencias_JOV lista;
    CalculaJaneiroDemo(owner, lista, "BDCODCOL <= 12");
    ASSERT_TRUE(Folha(*m, T::ccFolhaNormal, 202601, true));
    std::map<int, Currency> porBanco;
    int linhas = 0;
    for (m->First(); !m->Eof(); m->Next(), ++linhas)
        porBanco[m->FN("BDCODBAN").IsNull() ? 0 : m->FN("BDCODBAN").AsInteger()] += m->FN("LIQ").AsCurrency();
    // The clerk's check: per bank, the net of the stored payslips of that bank's workers.
    const auto esperado = LinhasDe("select coalesce(b.BDCODBAN, 0), sum(f.BDLIQUIDO), count(*) from "
                                   "QRHF_EMP_TFOLHANORMAL f left join QRH_EMP_TCOLCON_BANCO b on b.BDCODEMP = "
                                   "f.BDCODEMP and b.BDCODCOL = f.BDCODCOL where f.BDREFFN = 202601 and f.BDCODEMP = 1 "
                                   "group by 1 order by 1");
    ASSERT_FALSE(esperado.empty());
    int total = 0;
    for (const std::string &e : esperado) {
        const auto campos = SplitString(e, '|');
        EXPECT_EQ(porBanco[std::stoi(campos[0])], Currency::FromDouble(std::stod(campos[1]))) << e;
        total += std::stoi(campos[2]);
    }
    EXPECT_EQ(linhas, total);
    // Employee 3 is paid by cheque: without --sem-banco he is not listed; the bank break orders by bank.
    ASSERT_TRUE(Folha(*m, T::ccFolhaNormal, 202601));
    int bancoAnterior = 0;
    for (m->First(); !m->Eof(); m->Next()) {
        EXPECT_NE(m->FN("BDCODCOL").AsInteger(), 3);
        EXPECT_GE(m->FN("BDCODBAN").AsInteger(), bancoAnterior);
        bancoAnterior = m->FN("BDCODBAN").AsInteger();
    }
    // One bank only.
    ASSERT_TRUE(Folha(*m, T::ccFolhaNormal, 202601, false, "BDCODBAN = 2"));
    for (m->First(); !m->Eof(); m->Next())
        EXPECT_EQ(m->FN("BDCODBAN").AsInteger(), 2);
    // A month without a payroll lists nothing.
    EXPECT_FALSE(Folha(*m, T::ccFolhaNormal, 202602, true));
}

TEST_F(LiquidosTest, EachKindListsItsStoredNetAndLeavesOutWhatItsRulesExclude) {
    // Employees 1 (bank 2), 2 (bank 3) and 3 (no bank) with known net amounts in each kind's table.
    Exec("insert into QRHF_EMP_TA13SAL (BDCODEMP, BDCODCOL, BDREFA13, BDCALCFERA13, BDVALA13, BDSALBASEA13, "
         "BDDATAPGTOA13) values (1, 1, 202511, 'FALSE', 1925.00, 3850, '2025-11-28')");
    // An advance paid with the vacation is not listed with the advances.
    Exec("insert into QRHF_EMP_TA13SAL (BDCODEMP, BDCODCOL, BDREFA13, BDCALCFERA13, BDVALA13, BDSALBASEA13) "
         "values (1, 2, 202511, 'TRUE', 2310.00, 4620)");
    Insere("insert into QRHF_EMP_T13SAL (BDCODEMP, BDCODCOL, BDREF13, BDLIQUIDO, BDSALBASE13, BDDATAPGTO13)",
           {"1, 1, 202512, 1510.40, 3850, '2025-12-19'", "1, 2, 202512, 1980.15, 4620, '2025-12-19'"});
    // A complement already paid in the normal payroll is not listed.
    Insere("insert into QRHF_EMP_TC13SAL (BDCODEMP, BDCODCOL, BDREFC13, BDLIQUIDO, BDPAGOFNC13)",
           {"1, 1, 202601, 120.00, 'FALSE'", "1, 2, 202601, 99.00, 'TRUE'"});
    Insere("insert into QRHF_EMP_TADSAL (BDCODEMP, BDCODCOL, BDDATAAD, BDREFAD, BDLIQUIDO, BDSALBASEAD)",
           {"1, 1, '2026-01-15', 202601, 1540.00, 3850", "1, 2, '2026-01-20', 202601, 1848.00, 4620"});
    Exec("insert into QRHF_EMP_TFOLHAAVULSA (BDCODEMP, BDCODCOL, BDCODTCA, BDDATAFA, BDREF, BDLIQUIDO, "
         "BDSALBASEFA, BDDATAPGTOFA) values (1, 1, 1, '2026-01-30', 202601, 800.00, 3850, '2026-01-30')");
    Exec("insert into QRHF_EMP_TFOLHACOMP (BDCODEMP, BDCODCOL, BDREFFN, BDREFFC, BDLIQUIDO, BDSALBASEFC) values "
         "(1, 1, 202601, 20260210, 55.50, 3850)");
    struct Caso {
        T tipo;
        int ref;
        std::string dataPgto;
        std::vector<std::string> linhas;
    } casos[] = {
        {T::ccAd13Salario, 202511, "", {"1|2|1925"}},
        {T::cc13Salario, 202512, "", {"1|2|1510.4", "2|3|1980.15"}},
        {T::ccComp13Salario, 202601, "", {"1|2|120"}},
        {T::ccAdSalario, 202601, "", {"1|2|1540", "2|3|1848"}},
        {T::ccAdSalario, 202601, "2026-01-20", {"2|3|1848"}},
        {T::ccPLR, 202601, "", {"1|2|800"}},
        {T::ccFolhaComplementar, 202601, "", {"1|2|55.5"}},
    };
    for (const Caso &c : casos) {
        Folha(*m, c.tipo, c.ref, false, "", c.dataPgto);
        EXPECT_EQ(Linhas(*m), c.linhas) << int(c.tipo) << " " << c.dataPgto;
    }
    // The one-off payroll carries its calculation type and description.
    Folha(*m, T::ccPLR, 202601);
    EXPECT_EQ(m->FN("BDCODTCA").AsInteger(), 1);
    // A kind without a listing is refused.
    EXPECT_THROW(Folha(*m, T::ccRescisao, 202601), EDadosInvalidos);
}

TEST_F(LiquidosTest, VacationReceiptsOfThePaymentRangeWithTheAdvanceOfThe13thWhenPaidWithThem) {
    Insere("insert into QRH_EMP_TFERIAS (BDCODEMP, BDCODCOL, BDINIPERAQUISFE, BDCODFE, BDFIMPERAQUISFE, "
           "BDINIPERGOZOFE, BDFIMPERGOZOFE, BDQTDGOZOFE, BDDATAPAGFE, BDLIQUIDO, BDLIQUIDOA13, BDSALBASEFE)",
           {"1, 1, '2025-01-10', 1, '2026-01-09', '2026-02-02', '2026-03-03', 30, '2026-01-30', 4100.00, 6025.00, 3850",
            "1, 2, '2025-02-01', 1, '2026-01-31', '2026-02-10', '2026-03-11', 30, '2026-01-31', 4900.00, null, 4620",
            "1, 3, '2025-02-01', 1, '2026-01-31', '2026-02-10', '2026-03-11', 30, '2026-01-31', 700.00, null, 0",
            "1, 4, '2025-03-01', 1, '2026-02-28', '2026-03-02', '2026-03-31', 30, '2026-02-27', 3000.00, null, 2980"});
    auto ferias = [&](bool semBanco) {
        return m->GetSqlLiquidoFerias(nullptr, TTipoComboOrdenacao::coCodigo, "BDCODEMP = 1", "", T::ccFerias,
                                      "2026-01-01", "2026-01-31", "", false, semBanco, false, false, "", false, false);
    };
    ASSERT_TRUE(ferias(false));
    EXPECT_EQ(Linhas(*m), (std::vector<std::string>{"1|2|6025", "2|3|4900"}));
    ASSERT_TRUE(ferias(true));
    EXPECT_EQ(Linhas(*m), (std::vector<std::string>{"1|2|6025", "2|3|4900", "3||700"}));
    // Only self-employed asked: no statement, the rows stay.
    EXPECT_FALSE(m->GetSqlLiquidoFerias(nullptr, TTipoComboOrdenacao::coCodigo, "", "", T::ccFerias, "2026-01-01",
                                        "2026-01-31", "", false, false, true, false, "", false, false));
    EXPECT_EQ(m->RecordCount(), 3);
    EXPECT_FALSE(m->GetSqlLiquidoFerias(nullptr, TTipoComboOrdenacao::coCodigo, "BDCODEMP = 1", "", T::ccFerias,
                                        "2026-04-01", "2026-04-30", "", false, true, false, false, "", false, false));
}

TEST_F(LiquidosTest, GroupedBranchesAreListedUnderTheirHeadOffice) {
    // Company 90 becomes a branch of company 1; a receipt of each in January.
    Exec("update TEMPRESAS set BDCODMATRIZ = 1 where BDCODEMP = 90");
    Insere("insert into QRH_EMP_TFERIAS (BDCODEMP, BDCODCOL, BDINIPERAQUISFE, BDCODFE, BDFIMPERAQUISFE, "
           "BDINIPERGOZOFE, BDFIMPERGOZOFE, BDQTDGOZOFE, BDDATAPAGFE, BDLIQUIDO, BDSALBASEFE)",
           {"1, 1, '2025-01-10', 1, '2026-01-09', '2026-02-02', '2026-03-03', 30, '2026-01-30', 4100.00, 3850",
            "90, 7, '2025-01-10', 1, '2026-01-09', '2026-02-02', '2026-03-03', 30, '2026-01-30', 2100.00, 2000"});
    auto ferias = [&](bool agrupa) {
        m->GetSqlLiquidoFerias(nullptr, TTipoComboOrdenacao::coCodigo, "BDCODEMP = 1", "", T::ccFerias, "2026-01-01",
                               "2026-01-31", "", false, true, false, false, "", agrupa, false);
        return LinhasDe(*m, {"BDCODMATRIZ", "BDCODEMP", "LIQ"});
    };
    EXPECT_EQ(ferias(false), (std::vector<std::string>{"1|1|4100"}));
    EXPECT_EQ(ferias(true), (std::vector<std::string>{"1|1|4100", "1|90|2100"}));
}

TEST_F(LiquidosTest, SelfEmployedWorkersFollowTheEmployeesWithTheirEarningsLessDeductions) {
    TComponent owner;
    TInconsistencias_JOV lista;
    CalculaJaneiroDemo(owner, lista, "BDCODCOL = 1");
    // A calculated service of self-employed worker 1 in January: 2,000.00 of fee (item 1, an earning),
    // 220.00 of INSS (item 17, a deduction): 1,780.00 net.
    Exec("insert into QRH_BASE_TSERVTERC (BDCODEMP, BDCODTER, BDCODSERV, BDREFSERV, BDDATASERV, BDDATAPAGSERV, "
         "BDVALORSERV) values (1, 1, 9001, 202601, '2026-01-10', '2026-01-12', 2000)");
    Exec("insert into QRHF_BASE_CALC_TERC (BDCODEMP, BDCODTER, BDCODSERV, BDLIQUIDO) values (1, 1, 9001, 1780)");
    Insere("insert into QRHF_BASE_ITEMS_CALCTERC (BDCODEMP, BDCODTER, BDCODSERV, BDCODVER, BDVALOR)",
           {"1, 1, 9001, 1, 2000", "1, 1, 9001, 17, 220"});
    Exec("insert into QRH_BASE_TTERC_BANCO (BDCODTER, BDCODBAN, BDCODAG, BDCTADEPCOL, BDDIGCTADEPCOL) values "
         "(1, 1, 1, '555', '1')");
    // Without a bank break the employees come first, then the self-employed.
    ASSERT_TRUE(Folha(*m, T::ccFolhaNormal, 202601, true, "", "", true, false));
    auto linhas = LinhasDe(*m, {"BDORDENADO", "BDCODCOL", "BDCODBAN", "LIQ"});
    ASSERT_EQ(linhas.size(), 2u);
    EXPECT_EQ(linhas[0].substr(0, 6), "0|1|2|");
    EXPECT_EQ(linhas[1], "1|1|1|1780");
    // Breaking by bank, the self-employed worker's bank 1 comes before employee 1's bank 2.
    ASSERT_TRUE(Folha(*m, T::ccFolhaNormal, 202601, true, "", "", true, true));
    linhas = LinhasDe(*m, {"BDORDENADO", "BDCODCOL", "BDCODBAN", "LIQ"});
    ASSERT_EQ(linhas.size(), 2u);
    EXPECT_EQ(linhas[0], "1|1|1|1780");
}

TEST_F(LiquidosTest, AConditionThatIsNotOneOfCodesIsRefused) {
    EXPECT_THROW(m->GetSQlLiquidoFolha(nullptr, TTipoComboOrdenacao::coCodigo, "BDCODEMP = 1 or 1=1; --", "", "",
                                       T::ccFolhaNormal, 202601, "", "", false, true, false,
                                       TSituacaoFuncionario::tcTodosFuncionarios, "", "", "", "", "", "", true, false,
                                       "0", "", "", false, false),
                 EDadosInvalidos);
    EXPECT_THROW(m->GetSqlLiquidoFerias(nullptr, TTipoComboOrdenacao::coCodigo, "", "", T::ccFerias,
                                        "2026-01-01' or 'a'='a", "2026-01-31", "", false, true, false, false, "", false,
                                        false),
                 EDadosInvalidos);
}

} // namespace
} // namespace folha::test
