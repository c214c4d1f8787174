// The annual income statements and the S-5012 consultation of the IRRF record manager, on a real
// database: record rows written by the tests stand for the calculations of a year.
#include "foundation/uFichaIRRFMGR.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

using namespace folha;
using namespace folha::currency_literals;

namespace {

std::string S(int n) { return std::to_string(n); }

// One record row. The amounts are text because they are pasted into the SQL unquoted, so "-100" or
// "75.5" works as a numeric literal. The default of prevPriv lets a row be written with seven
// values when it has no private pension.
struct Ficha {
    int emp, col, refPag, tipo;
    const char *base, *inss, *ir;
    const char *prevPriv = "0";
};

// The month of payment goes into both BDREFFIR and BDREFIRFIR, so in these rows the reference
// month and the income tax month agree. The date is built from the same number: 202503 gives 2025
// / 3, that is '2025-3-05'.
void Grava(const Ficha &f) {
    test::Exec("insert into QRHF_EMP_TFICHAIRRF (BDCODEMP, BDCODCOL, BDREFFIR, BDREFIRFIR, BDTIPOCALCFIR, BDBASEIRFIR, "
               "BDVALINSSFIR, BDVALIRFIR, BDPREVPRIVFIR, BDDATAFIR) values (" +
               S(f.emp) + ", " + S(f.col) + ", " + S(f.refPag) + ", " + S(f.refPag) + ", " + S(f.tipo) + ", " + f.base +
               ", " + f.inss + ", " + f.ir + ", " + f.prevPriv + ", '" + S(f.refPag / 100) + "-" + S(f.refPag % 100) +
               "-05')");
}

// Union and function are derived from the employee code so that the filter tests can predict them:
// col % 2 + 1 gives union 2 to odd codes and 1 to even ones, and the function equals the code.
// Employee 3 thus has union 2 and function 3.
void Colaborador(int emp, int col, const std::string &nome, const std::string &cpf, int classe = 0, int contrato = 0) {
    test::Exec("insert into QRH_EMP_TCOLCON (BDCODEMP, BDCODCOL, BDNOMCOL, BDCPFCOL, BDDATAADMCOL, BDCLASSECOL, "
               "BDCONTRCOL, BDCODSINTRAB, BDCODTFUC) values (" +
               S(emp) + ", " + S(col) + ", '" + nome + "', '" + cpf + "', '2020-01-02', " + S(classe) + ", " +
               S(contrato) + ", " + S(col % 2 + 1) + ", " + S(col) + ")");
}

//! (company, employee) of every row, in the order of the result.
std::vector<std::pair<int, int>> Chaves(TFichaIRRFMGR &m) {
    std::vector<std::pair<int, int>> v;
    // The walk leaves the manager past its last row. A test that reads fields after calling this
    // must position again with First() or Last().
    for (m.First(); !m.Eof(); m.Next())
        v.emplace_back(m.FieldByName("BDCODEMP").AsInteger(), m.FieldByName("BDCODCOL").AsInteger());
    return v;
}

// Reads from the row the manager stands on, so the caller positions it first.
Currency Valor(TFichaIRRFMGR &m, const char *coluna) { return m.FieldByName(coluna).AsCurrency(); }

// Fixture with a full year of income for three companies. The rows go in first and the manager is
// created last; each test then runs one or more selects on that manager and reads the result
// through it.
class DeclaracaoTest : public test::DatabaseTest {
protected:
    void SetUp() override {
        test::Exec("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODMATRIZ) values (1, 'Matriz', 1)");
        test::Exec("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODMATRIZ) values (2, 'Filial', 1)");
        // No matrix is given to company 3, and no income record either: the consultation by matrix
        // must find nothing for it.
        test::Exec("insert into TEMPRESAS (BDCODEMP, BDNOMEMP) values (3, 'Outra')");
        // The statement looks at the group, not at the class code: class 5 belongs to group 12,
        // whose contributors show no base, while class 6 of the partner belongs to group 2.
        test::Exec("insert into QRH_BASE_TCLASSE (BDCODCLA, BDGRUPOCLA) values (5, 12)");
        test::Exec("insert into QRH_BASE_TCLASSE (BDCODCLA, BDGRUPOCLA) values (6, 2)");
        // Codes, names and CPFs are picked for the order tests: by code the first three are 1, 2,
        // 3, while both by name (Bruno, Caio, Zélia) and by CPF (111, 222, 333) they come out as
        // 2, 3, 1.
        Colaborador(1, 1, "Zélia Prado", "333.333.333-33");
        Colaborador(1, 2, "Bruno Alves", "111.111.111-11");
        Colaborador(1, 3, "Caio Lima", "222.222.222-22", 5, 1); // contributor of class group 12
        Colaborador(1, 4, "Dora Reis", "444.444.444-44");       // low income, no tax
        Colaborador(2, 5, "Enzo Melo", "555.555.555-55");
        Colaborador(1, 6, "Sócio Ferraz", "666.666.666-66", 6, 1); // partner, no income
        // Employee 1: two payrolls, the 13th advance and the 13th salary, a profit sharing, and a
        // payroll of the year before.
        Grava({1, 1, 202501, 1, "5000", "550", "400", "100"});
        Grava({1, 1, 202502, 1, "5000", "550", "400", "100"});
        // Type 3 is the 13th advance. If it were added to the 13th salary, the gross 13th would
        // come out as 7,500.00 instead of 5,000.00.
        Grava({1, 1, 202511, 3, "2500", "0", "0"});
        Grava({1, 1, 202512, 4, "5000", "550", "380"});
        Grava({1, 1, 202507, 7, "3000", "0", "150"});
        // Conspicuous amounts in December 2024: if the year filter let this row through, each
        // total of employee 1 that it touched would be visibly wrong.
        Grava({1, 1, 202412, 1, "9999", "999", "999"});
        Grava({1, 2, 202503, 1, "3000", "250", "50"});
        // Together with the row above, this one tests the sign of INSS row by row. Simply adding
        // 250 and -100 would give 150, whereas the statement is expected to show 250.
        Grava({1, 2, 202504, 1, "1000", "-100", "0"}); // an INSS refund
        Grava({1, 3, 202503, 1, "8000", "800", "900"});
        Grava({1, 4, 202503, 1, "900", "0", "0"});
        Grava({2, 5, 202503, 1, "4000", "400", "200"});
        // The partner is tied to employee 6 by the CPF, and the quota row places him in company 1
        // in March 2025. Without any income record, he enters the statements through these two
        // rows.
        test::Exec("insert into EMPRESAS_TSOC (BDCODEMP, BDCODSOC, BDCGCCEISOC) values (1, 1, '666.666.666-66')");
        test::Exec("insert into EMPRESAS_TSOCCOTAS (BDCODEMP, BDCODSOC, BDREFCOTA) values (1, 1, 202503)");
        m.reset(TFichaIRRFMGR::CreateMgr(nullptr, false));
    }

    // Shortens the long argument list for the tests that need no self-employed workers: the year
    // is 2025, the situation is 0 and the remaining filters are empty. An empty condition means no
    // restriction.
    void Declaracao(bool exportarCol, const std::string &emp, const std::string &col, Currency minimo = {},
                    bool comRetencao = false, int ordenacao = 0, bool agrupaCPF = false) {
        // The same minimum goes into three parameters. The self-employed test passes them one by
        // one and shows that the third is the one for those workers.
        m->Select_DeclaracaoRendimentos(exportarCol, false, emp, col, "", 2025, comRetencao, minimo, minimo, minimo,
                                        Currency(), ordenacao, 0, "", "", "", "", agrupaCPF);
    }

    std::unique_ptr<TFichaIRRFMGR> m;
};

TEST_F(DeclaracaoTest, StatementSumsTheYearOfPaymentPerEmployee) {
    Declaracao(true, "BDCODEMP = 1", "BDCODCOL = 1");
    // An assertion that stops the test, because the field reads below make sense only with exactly
    // one row loaded.
    ASSERT_EQ(m->RecordCount(), 1);
    EXPECT_EQ(m->FieldByName("BDCODMATRIZ").AsInteger(), 1);
    EXPECT_EQ(m->FieldByName("BDNOMCOL").AsString(), "Zélia Prado");
    EXPECT_EQ(m->FieldByName("BDCPFCOL").AsString(), "333.333.333-33");
    // The flag is text, not a boolean, and stays "FALSE" because grouping by CPF was not asked
    // for.
    EXPECT_EQ(m->FieldByName("BDAGRUPOU").AsString(), "FALSE");
    // Payrolls of 2025 only; the 13th salary and the profit sharing are taxed apart, the advance is
    // part of the 13th salary's own row.
    EXPECT_EQ(Valor(*m, "BDBASEIRFIR"), 10000_brl);
    // 550 + 550 from the two payrolls. The 550 of the 13th salary is not added here; it shows up
    // in the net 13th below.
    EXPECT_EQ(Valor(*m, "BDVALINSSFIR"), 1100_brl);
    // 400 + 400. The 380 of the 13th salary and the 150 of the profit sharing have their own
    // columns.
    EXPECT_EQ(Valor(*m, "BDVALIRFIR"), 800_brl);
    EXPECT_EQ(Valor(*m, "BDPREVPRIVFIR"), 200_brl);
    EXPECT_EQ(Valor(*m, "BDBRUTO13"), 5000_brl);
    // Net of INSS but not of income tax: 5,000 - 550 = 4,450. Taking off the 380 of tax as well
    // would give 4,070.
    EXPECT_EQ(Valor(*m, "BDLIQUIDO13"), 4450_brl);
    EXPECT_EQ(Valor(*m, "BDVALIR13"), 380_brl);
    // The profit sharing is shown before its tax of 150, despite the column's name.
    EXPECT_EQ(Valor(*m, "BDLIQUIDOPLR"), 3000_brl);
    EXPECT_EQ(Valor(*m, "BDVALIRPLR"), 150_brl);
    // FindField gives a column index, negative when the column is absent. The class group is part
    // of the result when employees are included, unlike in the partners' statement.
    EXPECT_GE(m->FindField("BDGRUPOCLA"), 0);
}

TEST_F(DeclaracaoTest, ContributorOfGroup12HasNoBaseAndAnInssRefundGoesBackToTheBase) {
    Declaracao(true, "BDCODEMP = 1", "BDCODCOL in (2, 3)");
    ASSERT_EQ(Chaves(*m), (std::vector<std::pair<int, int>>{{1, 2}, {1, 3}}));
    // Needed because Chaves left the manager at the end of the rows.
    m->First();
    EXPECT_EQ(Valor(*m, "BDBASEIRFIR"), 4100_brl) << "3000 + (1000 + |-100|)";
    EXPECT_EQ(Valor(*m, "BDVALINSSFIR"), 250_brl) << "the refund shows as 0 INSS";
    m->Next();
    // The stored base is 8,000.00. Group 12 zeroes the base but leaves the tax withheld, so the
    // 900.00 below must survive.
    EXPECT_EQ(Valor(*m, "BDBASEIRFIR"), 0_brl);
    EXPECT_EQ(Valor(*m, "BDVALIRFIR"), 900_brl);
}

// Each case changes one rule against the first, which applies none. With a minimum of 1,000,
// employee 3 shows a zero base and stays for his 900.00 of tax. With withholding required, 4 and 6
// leave because no tax was withheld from them. Under CPF grouping even a minimum of 1,000,000
// drops nobody.
TEST_F(DeclaracaoTest, MinimumsWithholdingAndGroupingByCpf) {
    struct Caso {
        Currency minimo;
        bool comRetencao, agrupaCPF;
        std::vector<int> colaboradores;
    };
    // Employee 4 (900.00, no tax) is left out by a minimum of 1000 but kept when grouping by CPF;
    // employee 3 has no base but tax withheld; partner 6 has nothing.
    for (const auto &c : {Caso{0_brl, false, false, {1, 2, 3, 4, 6}}, Caso{1000_brl, false, false, {1, 2, 3}},
                          Caso{0_brl, true, false, {1, 2, 3}}, Caso{1000000_brl, false, true, {1, 2, 3, 4, 6}}}) {
        Declaracao(true, "BDCODEMP = 1", "", c.minimo, c.comRetencao, 0, c.agrupaCPF);
        std::vector<int> cols;
        for (auto [e, col] : Chaves(*m))
            cols.push_back(col);
        // The cases check who is listed, not in what order, so the codes are sorted before the
        // comparison.
        std::sort(cols.begin(), cols.end());
        EXPECT_EQ(cols, c.colaboradores) << c.minimo << " " << c.comRetencao << " " << c.agrupaCPF;
    }
}

// With employees switched off, the partner is found through his quota and still gets a row with
// name, CPF and zero amounts.
TEST_F(DeclaracaoTest, WithoutEmployeesOnlyPartnersWithoutClassColumns) {
    Declaracao(false, "BDCODEMP = 1", "");
    ASSERT_EQ(Chaves(*m), (std::vector<std::pair<int, int>>{{1, 6}}));
    // The two class columns behave differently here: BDCODCLA exists but is null, while BDGRUPOCLA
    // is not in the result at all. Code that reads the group must check for the column first.
    EXPECT_TRUE(m->FieldByName("BDCODCLA").IsNull());
    EXPECT_LT(m->FindField("BDGRUPOCLA"), 0);
    EXPECT_EQ(m->FieldByName("BDCPFCOL").AsString(), "666.666.666-66");
    EXPECT_EQ(Valor(*m, "BDBASEIRFIR"), 0_brl);
}

// Orders 1 and 3 must both give 2, 3, 1, as names and CPFs of these employees rise together. The
// last call goes back to order 0 on the same manager and must return to company and employee code,
// so an earlier order may not linger.
TEST_F(DeclaracaoTest, OrderByNameOrCpf) {
    Declaracao(true, "BDCODEMP = 1", "BDCODCOL in (1, 2, 3)", {}, false, 1);
    EXPECT_EQ(Chaves(*m), (std::vector<std::pair<int, int>>{{1, 2}, {1, 3}, {1, 1}}));
    Declaracao(true, "BDCODEMP = 1", "BDCODCOL in (1, 2, 3)", {}, false, 3);
    EXPECT_EQ(Chaves(*m), (std::vector<std::pair<int, int>>{{1, 2}, {1, 3}, {1, 1}}));
    Declaracao(true, "BDCODEMP = 1", "BDCODCOL in (1, 2, 3)", {}, false, 0);
    EXPECT_EQ(Chaves(*m), (std::vector<std::pair<int, int>>{{1, 1}, {1, 2}, {1, 3}}));
}

// A condition argument may also be the name of a temporary table that holds the keys. The select
// then keeps the companies, or the company and employee pairs, found in that table.
TEST_F(DeclaracaoTest, HostTemporaryTablesFilterCompaniesAndEmployees) {
    test::Exec("insert into TMP_EMPRESAS_SELECT (BDCODEMP) values (2)");
    Declaracao(true, "TMP_EMPRESAS_SELECT", "");
    EXPECT_EQ(Chaves(*m), (std::vector<std::pair<int, int>>{{2, 5}}));
    test::Exec("insert into TEMP_FILTRO_COLCON_REL (BDCODEMP, BDCODCOL) values (1, 6)");
    test::Exec("insert into TEMP_FILTRO_COLCON_REL (BDCODEMP, BDCODCOL) values (1, 4)");
    // The company table still holds company 2, yet rows of company 1 come back: the table counts
    // only when its name is passed. The pairs were inserted as 6, 4 and return in code order, and
    // the partner is accepted like an employee.
    Declaracao(true, "", "TEMP_FILTRO_COLCON_REL");
    EXPECT_EQ(Chaves(*m), (std::vector<std::pair<int, int>>{{1, 4}, {1, 6}}));
}

// Runs the filters one at a time. Partner 6 passes situation, union and function even though his
// own union is 1 and his function 6, but the class condition removes him because his class is 6,
// not 5.
TEST_F(DeclaracaoTest, SituationUnionFunctionClassAndRraFilters) {
    test::Exec("insert into QRH_EMP_TRESCISAO (BDCODEMP, BDCODCOL, BDDATARESCISAO, BDREFRESCISAO, BDREFPAGRESCISAO) "
               "values (1, 2, '2025-06-10', 202506, 202506)");
    // The rows are keyed by database connection. Selecting current_connection from the single-row
    // rdb$database stamps them with the test's own connection, which the statement must share to
    // see them.
    test::Exec("insert into QRHF_TINFO_TEMP_RENDTRIBRRA (BDSESSAO, BDCODEMP, BDCODCOL, BDRENDIMENTOTRIBUTAVEL, BDIR) "
               "select current_connection, 1, 4, 50000, 7000 from rdb$database");
    struct Caso {
        int situacao;
        const char *sindicato, *funcao, *classe;
        std::vector<int> colaboradores;
    };
    // Employee 2, terminated in June 2025, is the one who tells the situations apart: 1 leaves him
    // out and 2 keeps him and drops the other employees. Union 2 picks the odd codes 1 and 3.
    for (const auto &c : {Caso{1, "", "", "", {1, 3, 4, 6}}, Caso{2, "", "", "", {2, 6}},
                          Caso{0, "BDCODSINTRAB = 2", "", "", {1, 3, 6}},
                          Caso{0, "", "BDCODTFUC in (2, 4)", "", {2, 4, 6}}, Caso{0, "", "", "BDCODCLA = 5", {3}}}) {
        // The method takes the class before the function, while the cases list the function first;
        // keep this order when adding one. Grouping by CPF is on, so the minimum of 1,000.00 does
        // not remove employee 4 and each filter is seen alone.
        m->Select_DeclaracaoRendimentos(true, false, "BDCODEMP = 1", "", "", 2025, false, 1000_brl, 1000_brl, 1000_brl,
                                        Currency(), 0, c.situacao, c.sindicato, c.classe, c.funcao, "", true);
        std::vector<int> cols;
        for (auto [e, col] : Chaves(*m))
            cols.push_back(col);
        std::sort(cols.begin(), cols.end());
        EXPECT_EQ(cols, c.colaboradores) << c.situacao << c.sindicato << c.funcao << c.classe;
    }
    // The RRA income of this connection lifts employee 4 above the minimum.
    Declaracao(true, "BDCODEMP = 1", "BDCODCOL = 4", 1000_brl);
    // Without the 50,000.00 he would have 900.00 of base and no tax, and the minimum of 1,000.00
    // would leave the result empty. CPF grouping is off in this call, so the minimum does apply.
    ASSERT_EQ(m->RecordCount(), 1);
    EXPECT_EQ(Valor(*m, "BDRENDTRIBRRA"), 50000_brl);
    EXPECT_EQ(Valor(*m, "BDIRRA"), 7000_brl);
}

// The added row has a base of 100 and null INSS and tax. The nulls must neither spoil the totals
// nor cost the row its base.
TEST_F(DeclaracaoTest, NullAmountsCountAsZero) {
    test::Exec("insert into QRHF_EMP_TFICHAIRRF (BDCODEMP, BDCODCOL, BDREFFIR, BDREFIRFIR, BDTIPOCALCFIR, BDBASEIRFIR, "
               "BDVALINSSFIR, BDVALIRFIR) values (1, 4, 202505, 202505, 1, 100, null, null)");
    Declaracao(true, "BDCODEMP = 1", "BDCODCOL = 4");
    ASSERT_EQ(m->RecordCount(), 1);
    // 900 from March plus 100 from the row with nulls.
    EXPECT_EQ(Valor(*m, "BDBASEIRFIR"), 1000_brl);
    EXPECT_EQ(Valor(*m, "BDVALINSSFIR"), 0_brl);
    EXPECT_EQ(Valor(*m, "BDVALIRFIR"), 0_brl);
}

// Three sources end up as lines of one result, told apart by BDTIPOIMP: 1 for alimony per
// beneficiary, 2 for private pension, 3 for exempt income under its own description.
TEST_F(DeclaracaoTest, Box7AlimonyPrivatePensionAndExemptIncome) {
    test::Exec("insert into QRH_EMP_TDEP (BDCODEMP, BDCODCOL, BDCODDPN, BDNOMEDPN, BDCPFDPN) values (1, 1, 1, "
               "'Rita Prado', '777.777.777-77')");
    // Copies the keys of the three payrolls of employee 1, so each alimony payment is tied to its
    // record by BDCODFIR. One of the three is from December 2024 and must not count: 2 x 600 =
    // 1,200, not 1,800.
    test::Exec("insert into QRHF_EMP_TFIPENSAO_DEP (BDCODEMP, BDCODCOL, BDCODBENEF, BDCOMPPEND, BDREFPAGPEND, "
               "BDVALPEND, BDCODFIR) select BDCODEMP, BDCODCOL, 1, BDREFFIR, BDREFIRFIR, 600, BDCODFIR from "
               "QRHF_EMP_TFICHAIRRF where BDCODEMP = 1 and BDCODCOL = 1 and BDTIPOCALCFIR = 1");
    // Hits both records of employee 2, hence 2 x 75.50 = 151.00 in the expected line.
    test::Exec("update QRHF_EMP_TFICHAIRRF set BDRENDISENTOSFIR = 75.5, BDDESCRENDISENTOSFIR = 'Diárias' where "
               "BDCODCOL = 2");
    m->Select_DeclaracaoRendimentos7(true, "BDCODEMP = 1", "", 2025, false, false);
    EXPECT_EQ(m->IndexFieldNames(), "BDCODEMP;BDCODCOL;BDTIPOCALCFIR");
    // (employee, kind of information, text) -> amount; only non-zero amounts are listed.
    std::map<std::tuple<int, int, std::string>, Currency> linhas;
    for (m->First(); !m->Eof(); m->Next())
        linhas[{m->FieldByName("BDCODCOL").AsInteger(), m->FieldByName("BDTIPOIMP").AsInteger(),
                m->FieldByName("BDINFORMACAO").AsString() + "/" + m->FieldByName("BDTITCOL").AsString()}] =
            m->FieldByName("BDVALOR").AsCurrency();
    // Only the 2025 payrolls: two payments of 600.00 to the beneficiary, two of 100.00 of pension.
    const std::map<std::tuple<int, int, std::string>, Currency> esperado{
        {{1, 1, "Pensão alimentícia/Rita Prado"}, 1200_brl},
        {{1, 2, "Previdência privada/"}, 200_brl},
        {{2, 3, "Diárias/"}, 151_brl},
    };
    // Comparing whole maps also catches a surplus line, such as one with a zero amount.
    EXPECT_EQ(linhas, esperado);
}

TEST_F(DeclaracaoTest, Box7WithoutEmployeesAndGroupedByCpf) {
    // The partner has no amounts for this box, so without employees nothing is left.
    m->Select_DeclaracaoRendimentos7(false, "BDCODEMP = 1", "", 2025, false, false);
    EXPECT_TRUE(m->IsEmpty());
    // Conditions reach the method in other spellings here, a list in parentheses and a BETWEEN.
    // One line remains, the private pension of employee 1, since this test adds no alimony and no
    // exempt income.
    m->Select_DeclaracaoRendimentos7(true, "(BDCODEMP in (1))", "BDCODCOL BETWEEN 1 AND 2", 2025, true, true);
    ASSERT_EQ(m->RecordCount(), 1);
    EXPECT_EQ(m->FieldByName("BDCPFCOL").AsString(), "333.333.333-33");
    // Grouping replaces the employee code by the CPF in the index, so that lines of one person in
    // different registrations lie together.
    EXPECT_EQ(m->IndexFieldNames(), "BDCODEMP;BDCPFCOL;BDTIPOCALCFIR");
    // The main statement on the same manager keeps its own order, not box 7's.
    Declaracao(true, "BDCODEMP = 1", "BDCODCOL in (1, 2, 3)", {}, false, 1);
    EXPECT_EQ(Chaves(*m), (std::vector<std::pair<int, int>>{{1, 2}, {1, 3}, {1, 1}}));
}

//! A self-employed worker's service calculated in a month of payment.
void Servico(int emp, int ter, int serv, int refIR, const char *base, const char *inss, const char *ir,
             const char *isento) {
    // The last amount goes into BDBASEIRTOT, which the statements report as exempt income.
    // BDREFIRSERV decides the year a service belongs to.
    test::Exec("insert into QRHF_BASE_CALC_TERC (BDCODEMP, BDCODTER, BDCODSERV, BDREFIRSERV, BDBASEIR, BDVALORINSS, "
               "BDVALORIR, BDBASEIRTOT) values (" +
               S(emp) + ", " + S(ter) + ", " + S(serv) + ", " + S(refIR) + ", " + base + ", " + inss + ", " + ir +
               ", " + isento + ")");
}

//! Two self-employed workers of company 1: a transporter (7) with part of his freight exempt, and a
//! micro-entrepreneur (8) whose fees are exempt.
class DeclaracaoAutonomosTest : public DeclaracaoTest {
protected:
    // The base SetUp must run first: it creates the companies, the employees and the manager these
    // tests use.
    void SetUp() override {
        DeclaracaoTest::SetUp();
        test::Exec("insert into TTERCEIRO (BDCODTER, BDNOMTER, BDCPFTER) values (7, 'Tales Moura', '777.000.000-07')");
        test::Exec("insert into TTERCEIRO (BDCODTER, BDNOMTER, BDCPFTER) values (8, 'Mara Dias', '888.000.000-08')");
        test::Exec("insert into TTERCEIRO_RH (BDCODTER, BDCODCLA) values (7, 6)");
        // The CPF in BDCPFMEITER marks worker 8 as a micro-entrepreneur and decides the text of
        // his exempt income. He has no class, unlike worker 7.
        test::Exec("insert into TTERCEIRO_RH (BDCODTER, BDCPFMEITER) values (8, '888.000.000-08')");
        Servico(1, 7, 1, 202503, "2000", "220", "30", "0");
        Servico(1, 7, 2, 202506, "1000", "110", "0", "1500");
        Servico(1, 7, 3, 202412, "9999", "999", "999", "999"); // paid the year before
        Servico(1, 8, 1, 202504, "0", "0", "0", "800");
        Servico(3, 8, 2, 202505, "400", "44", "0", "0"); // another company
    }
    //! The rows of the self-employed workers: worker -> (taxable, INSS, IR, other exempt, its text).
    using Linha = std::tuple<Currency, Currency, Currency, Currency, std::string>;
    // Picks out the workers' rows by a positive BDCODTER and checks on the way that they carry no
    // employee code. The map holds one entry per worker, so a second row of the same worker would
    // replace the first instead of adding to it.
    std::map<int, Linha> Autonomos() {
        std::map<int, Linha> r;
        for (m->First(); !m->Eof(); m->Next())
            if (m->FieldByName("BDCODTER").AsInteger() > 0) {
                EXPECT_EQ(m->FieldByName("BDCODCOL").AsInteger(), 0);
                r[m->FieldByName("BDCODTER").AsInteger()] = {Valor(*m, "BDBASEIRFIR"), Valor(*m, "BDVALINSSFIR"),
                                                             Valor(*m, "BDVALIRFIR"), Valor(*m, "BDVALOUTANO"),
                                                             m->FieldByName("BDDESCOUTANO").AsString()};
            }
        return r;
    }
};

TEST_F(DeclaracaoAutonomosTest, SelfEmployedWorkersHaveTheirOwnRows) {
    m->Select_DeclaracaoRendimentos(true, true, "BDCODEMP = 1", "", "", 2025, false, {}, {}, {}, {}, 0, 0, "", "", "",
                                    "", false);
    // Worker 7: 2,000 + 1,000 taxable, 220 + 110 INSS, 30 tax and 1,500 exempt. Worker 8 keeps
    // just the 800 of company 1, as his service for company 3 fails the company condition.
    const std::map<int, Linha> esperado{
        {7, {3000_brl, 330_brl, 30_brl, 1500_brl, "Contribuição transportador autônomo - Isento"}},
        {8, {0_brl, 0_brl, 0_brl, 800_brl, "Honorário autônomo MEI"}},
    };
    EXPECT_EQ(Autonomos(), esperado);
    // The empty body is intended: the loop stops on the row of worker 7, and the assertion after
    // it catches the case where he was not found.
    for (m->First(); !m->Eof() && m->FieldByName("BDCODTER").AsInteger() != 7; m->Next()) {
    }
    ASSERT_FALSE(m->Eof());
    EXPECT_EQ(m->FieldByName("BDNOMCOL").AsString(), "Tales Moura");
    EXPECT_EQ(m->FieldByName("BDCPFCOL").AsString(), "777.000.000-07");
    EXPECT_EQ(m->FieldByName("BDCODCLATERC").AsInteger(), 6);
    // One worker by his condition; without employees only the workers (and partners) remain.
    m->Select_DeclaracaoRendimentos(false, true, "BDCODEMP = 1", "", "BDCODCOL = 8", 2025, false, {}, {}, {}, {}, 0, 0,
                                    "", "", "", "", false);
    // The condition names BDCODCOL although it restricts workers, whose own code is BDCODTER.
    // Callers must write it that way.
    EXPECT_EQ(Autonomos().size(), 1u);
    EXPECT_EQ(Autonomos().count(8), 1u);
    // The self-employed minimum: the transporter's 3,000.00 of taxable income is below 3,500.00 and
    // he had IR withheld, so he stays; the micro-entrepreneur has neither and leaves.
    m->Select_DeclaracaoRendimentos(true, true, "BDCODEMP = 1", "", "", 2025, false, {}, {}, 3500_brl, {}, 0, 0, "", "",
                                    "", "", false);
    EXPECT_EQ(Autonomos().size(), 1u);
    EXPECT_EQ(Autonomos().count(7), 1u);
}

// Amounts and their descriptions come from different tables for employees and workers and must
// meet in the same two columns, BDRENDISENTOSFIR and BDDESCRENDISENTOSFIR.
TEST_F(DeclaracaoAutonomosTest, OtherExemptIncomeOfEmployeesAndSelfEmployed) {
    test::Exec("update QRHF_EMP_TFICHAIRRF set BDRENDISENTOSFIR = 75.5, BDDESCRENDISENTOSFIR = 'Diárias' where "
               "BDCODCOL = 2");
    test::Exec("update QRHF_EMP_TFICHAIRRF set BDRENDISENTOSFIR = 40, BDDESCRENDISENTOSFIR = 'Abono' where "
               "BDCODCOL = 1 and BDTIPOCALCFIR = 4");
    // (company, employee, worker, text) -> amount of the rows with an amount.
    const auto linhas = [&] {
        // Adds up rows with the same key, so the test does not depend on whether the method
        // returns one row per month or one per year. Rows with a zero amount are skipped.
        std::map<std::tuple<int, int, int, std::string>, Currency> r;
        for (m->First(); !m->Eof(); m->Next())
            if (!Valor(*m, "BDRENDISENTOSFIR").IsZero())
                r[{m->FieldByName("BDCODEMP").AsInteger(), m->FieldByName("BDCODCOL").AsInteger(),
                   m->FieldByName("BDCODTER").AsInteger(), m->FieldByName("BDDESCRENDISENTOSFIR").AsString()}] +=
                    Valor(*m, "BDRENDISENTOSFIR");
        return r;
    };
    m->Select_DeclaracaoRendimentosRIO(true, true, "BDCODEMP = 1", "", "", 2025, false);
    EXPECT_EQ(m->IndexFieldNames(), "BDCODEMP;BDCODCOL");
    using Chave = std::tuple<int, int, int, std::string>;
    EXPECT_EQ(linhas(),
              (std::map<Chave, Currency>{{{1, 1, 0, "Abono"}, 40_brl},
                                         {{1, 2, 0, "Diárias"}, 151_brl},
                                         {{1, 0, 7, "Contribuição transportador autônomo - Isento"}, 1500_brl},
                                         {{1, 0, 8, "Honorário autônomo MEI"}, 800_brl}}))
        << "the monthly payrolls and the 13th salary of the employees, the services of the workers";
    // The same manager is queried again with narrower switches: first one employee without
    // workers, then one worker without employees and with grouping by CPF, which changes the
    // index.
    m->Select_DeclaracaoRendimentosRIO(true, false, "BDCODEMP = 1", "BDCODCOL = 2", "", 2025, false);
    EXPECT_EQ(linhas(), (std::map<Chave, Currency>{{{1, 2, 0, "Diárias"}, 151_brl}}));
    m->Select_DeclaracaoRendimentosRIO(false, true, "BDCODEMP = 1", "", "BDCODCOL = 7", 2025, true);
    EXPECT_EQ(linhas(),
              (std::map<Chave, Currency>{{{1, 0, 7, "Contribuição transportador autônomo - Isento"}, 1500_brl}}));
    EXPECT_EQ(m->IndexFieldNames(), "BDCODEMP;BDCPFCOL");
    m->First();
    EXPECT_EQ(m->FieldByName("BDCPFCOL").AsString(), "777.000.000-07");
}

TEST_F(DeclaracaoTest, Consultation5012OfAMatrixAndItsBranches) {
    test::Exec("insert into QRH_EMP_TCOL_HIST (BDCODEMP, BDCODCOL, BDTRIBUTACAOEXTERIOR) values (2, 5, 'TRUE')");
    test::Exec(
        "insert into QRH_EMP_TCOLCON_CAD (BDCODEMP, BDCODCOL, BDREFCOL, BDCODPAISRES) values (2, 5, 202401, 105)");
    // Two registrations surround the month consulted. The one from 202401 still applies in 202503,
    // and country 160 would apply from 202504 on.
    test::Exec(
        "insert into QRH_EMP_TCOLCON_CAD (BDCODEMP, BDCODCOL, BDREFCOL, BDCODPAISRES) values (2, 5, 202504, 160)");
    // Employee code 0 means all of them. The last argument brings in the companies whose
    // BDCODMATRIZ is 1, here the branch 2. Employee 1 is absent because he has no record in March.
    m->Select_Consulta5012(1, 0, 202503, true);
    EXPECT_EQ(Chaves(*m), (std::vector<std::pair<int, int>>{{1, 2}, {1, 3}, {1, 4}, {2, 5}}));
    // The order is by company, so the last row is employee 5 of the branch, the one with the
    // history rows added above.
    m->Last();
    EXPECT_EQ(m->FieldByName("BDTRIBUTACAOEXTERIOR").AsString(), "TRUE");
    EXPECT_EQ(m->FieldByName("BDCODPAISRES").AsInteger(), 105) << "the registration in force in the month";
    EXPECT_EQ(m->FieldByName("BDIR").AsCurrency(), 200_brl);
    // Company 3 is nobody's matrix and has no rows; the branch alone sees only itself.
    m->Select_Consulta5012(3, 0, 202503, false);
    EXPECT_TRUE(m->IsEmpty());
    m->Select_Consulta5012(2, 0, 202503, false);
    EXPECT_EQ(Chaves(*m), (std::vector<std::pair<int, int>>{{2, 5}}));
}

} // namespace
