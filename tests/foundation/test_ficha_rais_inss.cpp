// The RAIS and INSS records on a real database.
#include "foundation/uFichaInssMGR.h"
#include "foundation/uFichaRaisMGR.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uCondicaoCodigos.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

using namespace folha;
using namespace folha::currency_literals;

namespace {

class FichaRaisTest : public test::DatabaseTest {
protected:
    // The spelled-out std::tuple fixes the type of the list, and the braced rows convert to it;
    // its amounts must be written as doubles. Each row has either an advance or a 13th salary, so
    // a select that confused the two columns would return the wrong months.
    void SetUp() override {
        // (employee, month, 13th advance, 13th salary)
        for (auto [col, ref, a13, d13] : {std::tuple{1, 202406, 800.0, 0.0},
                                          {1, 202411, 0.0, 1600.0},
                                          {1, 202412, 0.0, 150.0},
                                          {2, 202407, 500.0, 0.0},
                                          {2, 202512, 0.0, 900.0},
                                          {3, 202406, 300.0, 0.0}})
            test::Exec("insert into QRHF_EMP_TFICHARAIS (BDCODEMP, BDCODCOL, BDREFFRAIS, BDA13FRAIS, BD13FRAIS) "
                       "values (1, " +
                       std::to_string(col) + ", " + std::to_string(ref) + ", " + std::to_string(a13) + ", " +
                       std::to_string(d13) + ")");
        // Created after the inserts, and with false, which for this manager selects the
        // consultation data module.
        m.reset(TFichaRaisMGR::CreateMgr(nullptr, false));
    }
    //! (employee, month) of the rows loaded.
    std::vector<std::pair<int, int>> Linhas() {
        // Not sorted, because the order of the rows is part of what these tests check. The month
        // is read as BDREF, a name given by the selects; the table's own column is BDREFFRAIS.
        std::vector<std::pair<int, int>> v;
        for (m->First(); !m->Eof(); m->Next())
            v.push_back({m->FieldByName("BDCODCOL").AsInteger(), m->FieldByName("BDREF").AsInteger()});
        return v;
    }
    std::unique_ptr<TFichaRaisMGR> m;
};

using Pares = std::vector<std::pair<int, int>>;

// The flag of CreateMgr selects the data module: the RAIS manager created with false is bound to
// the consultation module, the INSS manager created with true to the registration module. The data
// set name belongs to the record type.
TEST_F(FichaRaisTest, CreationBindsModuleDataSetAndTable) {
    EXPECT_EQ(m->DataSetName(), "tbFichaRAIS");
    EXPECT_EQ(m->DataModule(), "dmFolhaEmpresaConsulta");
    std::unique_ptr<TFichaInssMGR> inss(TFichaInssMGR::CreateMgr(nullptr, true));
    EXPECT_EQ(inss->DataSetName(), "tbFichaINSS");
    EXPECT_EQ(inss->DataModule(), "dmFolhaEmpresaCadastro");
}

// The year is given apart from the last month, and 0 as last month means up to December. June 2024
// has an advance and no 13th salary, so it is not listed.
TEST_F(FichaRaisTest, ThirteenthSalaryOfTheYearUpToAMonth) {
    m->Select_Calculo13AnoFicha("bdcodemp = 1", "bdcodcol = 1", 2024, 0);
    EXPECT_EQ(Linhas(), (Pares{{1, 202411}, {1, 202412}})) << "January to December";
    m->Select_Calculo13AnoFicha("bdcodemp = 1", "bdcodcol = 1", 2024, 202406);
    EXPECT_TRUE(m->IsEmpty()) << "stops at June";
    // An empty employee condition takes in the whole company; the year alone leaves the December
    // row of employee 2.
    m->Select_Calculo13AnoFicha("bdcodemp = 1", "", 2025, 0);
    EXPECT_EQ(Linhas(), (Pares{{2, 202512}}));
    EXPECT_DOUBLE_EQ(m->FieldByName("bdb13").AsFloat(), 900.0);
}

// The condition is split at its outermost OR and each part becomes a select of its own, which
// shows in the row order. An OR inside the parentheses of a part must stay untouched.
TEST_F(FichaRaisTest, AdvanceWithAnEmployeeConditionOfOrPartsMakesOneSelectPerPart) {
    // The outer pair of parentheses is removed, the text is turned to upper case, and each part
    // keeps its own parentheses.
    EXPECT_EQ(TFichaRaisMGR::PartesOr("((bdcodcol = 3) or (bdcodcol = 1))"),
              (std::vector<std::string>{"(BDCODCOL = 3)", "(BDCODCOL = 1)"}));
    // Without an OR the whole condition comes back as one part, so callers need no special case.
    EXPECT_EQ(TFichaRaisMGR::PartesOr("bdcodcol = 3"), (std::vector<std::string>{"BDCODCOL = 3"}));
    m->Select_CalculoAdiantamento13AnoFicha("bdcodemp = 1", "((bdcodcol = 3) or (bdcodcol = 1))", 2024, 202412);
    EXPECT_EQ(Linhas(), (Pares{{3, 202406}, {1, 202406}})) << "in the order of the parts";
    // A code list has no OR to split, so one select runs and the rows follow the employee code.
    // The company condition is empty, and employee 1 brings just June because his other 2024
    // months have no advance.
    m->Select_CalculoAdiantamento13AnoFicha("", "bdcodcol in (1, 2)", 2024, 0);
    EXPECT_EQ(Linhas(), (Pares{{1, 202406}, {2, 202407}}));
    // A list of scattered codes holds its OR inside parentheses: one select, not two broken halves.
    const std::string lista = CondicaoDosCodigos({1, 3, 8, 9, 10, 20});
    // Guards the test itself: if the list were written without an OR, the check below would pass
    // without proving anything about the split.
    ASSERT_NE(UpperCase(lista).find(" OR "), std::string::npos) << lista;
    m->Select_CalculoAdiantamento13AnoFicha("bdcodemp = 1", lista, 2024, 0);
    // In code order, as from one select. The other codes of the list have no rows and are simply
    // missing from the result.
    EXPECT_EQ(Linhas(), (Pares{{1, 202406}, {3, 202406}}));
}

TEST_F(FichaRaisTest, ThirteenthInTheRecordOfAMonthOrAYear) {
    EXPECT_TRUE(m->Tem13NaFicha(1, 1, 202411));
    // June has 800.00 of advance, which does not count as a 13th salary.
    EXPECT_FALSE(m->Tem13NaFicha(1, 1, 202406));
    // The month passed serves to give the year: 202403 has no row, yet the two 13th amounts of
    // November and December 2024 are found. In the same way 202501 below finds December 2025.
    m->Select_CalculoGeral13("BDCODEMP = 1", "BDCODCOL = 1", 202403);
    EXPECT_EQ(m->RecordCount(), 2);
    m->Select_CalculoGeral13("", "", 202501);
    ASSERT_EQ(m->RecordCount(), 1);
    EXPECT_EQ(m->GetCODCOL(), 2);
}

// One manager writes and another reads. The rows are committed in between, and the consultation
// then adds the company name to them.
TEST_F(FichaRaisTest, InssRecordConsultationNamesCompanyAndEmployee) {
    // The name is registered with a starting month, 201901, well before the INSS records of
    // 202503, so it is the one that applies to them.
    test::Exec("insert into TEMPRESAS_REF (BDCODEMP, BDREFEMP, BDNOMEMP) values (1, 201901, 'Boa Vista')");
    std::unique_ptr<TFichaInssMGR> w(TFichaInssMGR::CreateMgr(nullptr, true));
    // Must come before the first Append: it prepares the manager for writing.
    w->PrepareGravacao();
    for (int col : {1, 2}) {
        w->Append();
        w->SetCODEMP(1);
        w->SetCODCOL(col);
        w->SetREF_FINSS(202503);
        // 3,000 for employee 1 and 6,000 for employee 2, so the amount alone tells which record
        // was read.
        w->SetBINSSN_FINSS(Currency::FromUnits(3000 * col));
        w->Post();
    }
    w->CommitRetanning();
    std::unique_ptr<TFichaInssMGR> m2(TFichaInssMGR::CreateMgr(nullptr, false));
    m2->SelectConsulta(1, 2);
    ASSERT_EQ(m2->RecordCount(), 1);
    EXPECT_EQ(m2->GetBINSSN_FINSS(), 6000_brl);
    EXPECT_EQ(m2->FieldByName("BDNOMEMP").AsString(), "Boa Vista");
    // Zero for company and employee lifts both restrictions.
    m2->SelectConsulta(0, 0);
    EXPECT_EQ(m2->RecordCount(), 2);
}

//! Pay items: a salary in the RAIS, a discount in the family-allowance base, a transport voucher in
//! neither, and an item of classification 9.050.0.
class FichaRaisBasesTest : public test::DatabaseTest {
protected:
    // Four pay items, one for each way of being chosen or refused: 10 enters by the RAIS mark, 20
    // by the family-allowance base and with negative sign, 40 by its classification although both
    // marks are off, and 30 by none of these. The termination supplies an earlier month whose
    // payroll also counts.
    void SetUp() override {
        for (auto [ver, cla, tipo, rais, sf] : {std::tuple{10, "0.001.0.0", 0, "true", 0},
                                                {20, "0.200.0.0", 1, "FALSE", 1},
                                                {30, "0.100.0.0", 0, "FALSE", 0},
                                                {40, "9.050.0.1", 0, "FALSE", 0}}) {
            test::Exec("insert into QRH_BASE_TVERBAS (BDCODVER, BDDESCVER, BDCLAVER) values (" + std::to_string(ver) +
                       ", 'Item " + std::to_string(ver) + "', '" + cla + "')");
            // The marks are kept by month, from 202401 on, so they are in force in all the months
            // the tests use.
            test::Exec("insert into QRH_BASE_TVERBAS_REF (BDCODVER, BDREFVER, BDTIPOCODVER, BDRAISVER, BDBASESFVER) "
                       "values (" +
                       std::to_string(ver) + ", 202401, " + std::to_string(tipo) + ", '" + rais + "', " +
                       std::to_string(sf) + ")");
        }
        // Employee 1 terminated in April with the notice projected into May.
        test::Exec("insert into QRH_EMP_TRESCISAO (BDCODEMP, BDCODCOL, BDDATARESCISAO, BDREFRESCISAO, "
                   "BDREFPROJECAOAVISO) values (1, 1, '2024-04-20', 202404, 202405)");
        m.reset(TFichaRaisMGR::CreateMgr(nullptr, false));
    }
    //! Inserts rows of (employee, month, pay item, value, integral value) into a table of pay items.
    static void Verbas(const std::string &tabela, const std::string &colunas, const std::string &extra,
                       std::initializer_list<std::tuple<int, int, int, double, double>> linhas) {
        // `extra` closes the value list and supplies fixed values for the columns named last in
        // `colunas`. The two must match in number: with BDORDEM at the end of the columns, the
        // call passes ", 1".
        for (auto [col, ref, ver, val, vali] : linhas)
            test::Exec("insert into " + tabela + " (BDCODEMP, BDCODCOL, " + colunas + ") values (1, " +
                       std::to_string(col) + ", " + std::to_string(ref) + ", " + std::to_string(ver) + ", " +
                       std::to_string(val) + ", " + std::to_string(vali) + extra + ")");
    }
    //! (month, pay item, value, integral value) of the rows loaded, sorted.
    std::vector<std::tuple<int, int, double, double>> Linhas() {
        // Sorted, so the tests compare contents and not the order in which payroll and service
        // taker rows arrive. Both sources are read under the payroll's column names, although the
        // taker table calls its value BDVALVFT.
        std::vector<std::tuple<int, int, double, double>> v;
        for (m->First(); !m->Eof(); m->Next())
            v.push_back({m->FieldByName("BDREFFN").AsInteger(), m->FieldByName("BDCODVER").AsInteger(),
                         m->FieldByName("BDVALVFN").AsFloat(), m->FieldByName("BDVALVIFN").AsFloat()});
        std::sort(v.begin(), v.end());
        return v;
    }
    std::unique_ptr<TFichaRaisMGR> m;
};

using Bases = std::vector<std::tuple<int, int, double, double>>;

// Two months qualify for 202405: the month itself, and 202404, because the termination of April
// projects its notice into May. Both the payroll and the service taker tables are searched in
// those months.
TEST_F(FichaRaisBasesTest, ComplementaryPayrollBasesOfTheMonthAndOfTheProjectedNotice) {
    // Rows that must stay out are mixed in: item 30 for its marks, March for its month, and the
    // last row for its employee. June enters when the end month is moved.
    Verbas("QRHF_EMP_TVERBAFN", "BDREFFN, BDCODVER, BDVALVFN, BDVALVIFN", "",
           {{1, 202405, 10, 3000, 3100},
            {1, 202405, 20, 50, 50},
            {1, 202405, 30, 200, 200},
            {1, 202406, 10, 3200, 3200},
            {1, 202404, 40, 120, 120},
            {1, 202403, 10, 999, 999},
            {2, 202405, 10, 1, 1}});
    Verbas("QRHF_EMP_TVERBATOMADOR", "BDREFTOMADOR, BDCODVER, BDVALVFT, BDVALVIFT, BDORDEM", ", 1",
           {{1, 202405, 10, 1000, 1000}, {1, 202404, 20, 10, 10}, {1, 202402, 10, 7, 7}});
    const TDateTime pagamento = TDateTime::EncodeDate(2024, 7, 5);

    // An end month of 0 stops at the month calculated. The expected rows show the values from the
    // two tables listed side by side, 3,000 and 1,000 for item 10, and not added together.
    m->Select_CalculoFolhaComplementar(1, 1, 202405, pagamento, 0);
    EXPECT_EQ(Linhas(), (Bases{{202404, 20, -10, -10},
                               {202404, 40, 120, 120},
                               {202405, 10, 1000, 1000},
                               {202405, 10, 3000, 3100},
                               {202405, 20, -50, -50}}))
        << "the discount negated, the transport voucher and the months outside left out";
    // The June payroll row of item 10 joins the five rows above.
    m->Select_CalculoFolhaComplementar(1, 1, 202405, pagamento, 202406);
    EXPECT_EQ(m->RecordCount(), 6) << "up to June";

    // The key is unique for item 20 in May, so the amount can be checked too. Its value was stored
    // as 50 and comes back negative because the item is a discount.
    ASSERT_TRUE(m->SearchKey("BDCODVER;BDREFFN", {Variant(20), Variant(202405)}));
    EXPECT_EQ(m->FieldByName("BDBASESFVER").AsInteger(), 1);
    EXPECT_DOUBLE_EQ(m->FieldByName("BDVALVFN").AsFloat(), -50.0);
    EXPECT_EQ(m->FieldByName("BDRAISVER").AsString(), "FALSE");
    EXPECT_EQ(m->FieldByName("BDTIPO").AsInteger(), 0);
    // The rows were inserted without a payment date, and the payment date passed to the method is
    // not used to fill the gap.
    EXPECT_TRUE(m->FieldByName("BDDATAPAG").IsNull());
    // Item 10 has two rows in May, from payroll and service taker, and the search may stop on
    // either. For that reason just the attributes of the item are checked here, not the amount.
    ASSERT_TRUE(m->SearchKey("BDCODVER;BDREFFN", {Variant(10), Variant(202405)}));
    // Stored as "true" in the table; the result gives it in upper case, so readers can compare
    // with "TRUE".
    EXPECT_EQ(m->FieldByName("BDRAISVER").AsString(), "TRUE");
    EXPECT_EQ(m->FieldByName("BDCLAVER").AsString(), "0.001.0.0");
}

TEST_F(FichaRaisBasesTest, IntermittentBasesOfOneConvocation) {
    // In this table the integral value is called BDVALIFN, not BDVALVIFN, and the fixed value ",
    // 2" at the end is the convocation.
    Verbas("QRHF_EMP_TVERBAINT", "BDREFFN, BDCODVER, BDVALVFN, BDVALIFN, BDCODCONTTI", ", 2",
           {{1, 202405, 10, 500, 520}, {1, 202404, 20, 30, 30}, {1, 202405, 30, 80, 80}});
    // Same month and item but convocation 3: if the select forgot the convocation, a row of 700
    // would appear.
    Verbas("QRHF_EMP_TVERBAINT", "BDREFFN, BDCODVER, BDVALVFN, BDVALIFN, BDCODCONTTI", ", 3",
           {{1, 202405, 10, 700, 700}});
    // The fixed values are convocation 2 and service taker order 1. The June row lies past the
    // month calculated and must not appear.
    Verbas("QRHF_EMP_TVERBATOMINT", "BDREFTOMADOR, BDCODVER, BDVALVFT, BDVALIFT, BDCODCONTTI, BDORDEM", ", 2, 1",
           {{1, 202405, 40, 15, 15}, {1, 202406, 10, 9, 9}});

    m->Select_CalculoFolhaComplementarInt(1, 1, 2, 202405, TDateTime::EncodeDate(2024, 7, 5));
    // One row per source survives: the April discount by the projected notice, negated; the May
    // salary; and item 40 of the service taker by its classification. Item 30 is refused as in the
    // normal payroll.
    EXPECT_EQ(Linhas(), (Bases{{202404, 20, -30, -30}, {202405, 10, 500, 520}, {202405, 40, 15, 15}}));
}

// A convocation needs the INSS bases already used in the month by those before it. Convocation 3
// is being calculated, so its own 999 must stay out, as must the 555 of April.
TEST_F(FichaRaisTest, InssBasesOfTheEarlierConvocationsOfTheMonth) {
    // (month, convocation, base, 13th base) of the intermittent payroll
    for (auto [ref, cont, base, base13] : {std::tuple{202405, 1, 1000.0, 100.0},
                                           {202405, 2, 800.0, 0.0},
                                           {202405, 3, 999.0, 0.0},
                                           {202404, 1, 555.0, 0.0}})
        test::Exec("insert into QRHF_EMP_TFOLHAINT (BDCODEMP, BDCODCOL, BDREFFN, BDCODCONTTI, BDBINSSFN, "
                   "BDBINSS13FN) values (1, 1, " +
                   std::to_string(ref) + ", " + std::to_string(cont) + ", " + std::to_string(base) + ", " +
                   std::to_string(base13) + ")");
    // The first convocation split between two service takers.
    for (auto [ordem, base, base13] : {std::tuple{1, 300.0, 30.0}, {2, 200.0, 0.0}})
        test::Exec("insert into QRHF_EMP_TFOLHATOMINT (BDCODEMP, BDCODCOL, BDREFTOMADOR, BDCODCONTTI, BDORDEM, "
                   "BDBINSSFT, BDBINSS13FT) values (1, 1, 202405, 1, " +
                   std::to_string(ordem) + ", " + std::to_string(base) + ", " + std::to_string(base13) + ")");
    std::unique_ptr<TFichaInssMGR> inss(TFichaInssMGR::CreateMgr(nullptr, false));
    inss->SelectCalculosFolhaIntermitente(1, 1, 202405, 3);
    std::vector<std::tuple<int, double, double>> v;
    for (inss->First(); !inss->Eof(); inss->Next())
        v.push_back({inss->FieldByName("BDCODCONTTI").AsInteger(), inss->FieldByName("BINSSFN").AsFloat(),
                     inss->FieldByName("BINSS13").AsFloat()});
    // The vector is not sorted, so the order is checked as well. The two taker rows of convocation
    // 1 are added into one: 300 + 200 = 500 and 30 + 0 = 30. The convocation therefore appears
    // twice, once from each source.
    EXPECT_EQ(v, (std::vector<std::tuple<int, double, double>>{{1, 1000, 100}, {2, 800, 0}, {1, 500, 30}}))
        << "the payroll's convocations, then the takers'";
}

//! The INSS already calculated that a complementary payroll reads, over the stored payrolls.
class FichaInssComplementarTest : public test::DatabaseTest {
protected:
    // Gives each source of earlier INSS its own recognizable amounts. The vacation part sits in
    // separate columns, and the dates and keys of the complements fall on both sides of the limits
    // used by the tests.
    void SetUp() override {
        // This company setting admits the 13th salary parts to the result. One test turns it off
        // and expects them to disappear.
        test::Exec("insert into QRHF_BASE_TEMPCALC (BDCODEMP, BDREFEMP, BDCALCC13NAFNEMP) values (1, 202001, 'TRUE')");
        // Normal payroll of June to August: (month, base, INSS, vacation base, vacation INSS)
        for (auto [ref, base, inss, fe, inssfe] :
             {std::tuple{202406, 3000, 300, 1000, 100}, {202407, 3100, 310, 0, 0}, {202408, 3200, 320, 0, 0}})
            test::Exec("insert into QRHF_EMP_TFOLHANORMAL (BDCODEMP, BDCODCOL, BDREFFN, BDBINSSFN, BDINSSFN, "
                       "BDBINSSFEFOLFN, BDINSSFEFOLFN) values (1, 1, " +
                       S(ref) + ", " + S(base) + ", " + S(inss) + ", " + S(fe) + ", " + S(inssfe) + ")");
        // Another employment in June: month and 13th bases.
        test::Exec("insert into QRHF_EMP_TCOLCON_MVINC (BDCODEMP, BDCODCOL, BDREFMV, BDTIPOCALC, BDCNPJRESP, "
                   "BDBASEINSS, BDVALORINSS) values (1, 1, 202406, 0, '11222333000181', 1500, 120)");
        test::Exec("insert into QRHF_EMP_TCOLCON_MVINC (BDCODEMP, BDCODCOL, BDREFMV, BDTIPOCALC, BDCNPJRESP, "
                   "BDBASEINSS, BDVALORINSS) values (1, 1, 202406, 1, '11222333000181', 400, 0)");
        // Complementary payrolls of June made on 1 August and on 15 September.
        for (auto [reffc, base] : {std::pair{20240801, 200}, {20240915, 900}})
            test::Exec("insert into QRHF_EMP_TFOLHACOMP (BDCODEMP, BDCODCOL, BDREFFN, BDREFFC, BDDATAPAGFC, "
                       "BDBINSSFC, BDINSSFC, BDBINSSFEFOLFC) values (1, 1, 202406, " +
                       S(reffc) + ", '2024-08-10', " + S(base) + ", 20, 50)");
        // 13th salaries of 2024 and 2025 and complements of December and January.
        test::Exec("insert into QRHF_EMP_T13SAL (BDCODEMP, BDCODCOL, BDREF13, BDDATAPGTO13, BDBASEINSS13, "
                   "BDVALORINSS13) values (1, 1, 202412, '2024-12-20', 3500, 380)");
        // Dated November 2025, later than the last month any test asks for, to show that the 13th
        // is fetched by year and not by month.
        test::Exec("insert into QRHF_EMP_T13SAL (BDCODEMP, BDCODCOL, BDREF13, BDDATAPGTO13, BDBASEINSS13, "
                   "BDVALORINSS13) values (1, 1, 202511, '2025-11-28', 3700, 400)");
        test::Exec("insert into QRHF_EMP_TC13SAL (BDCODEMP, BDCODCOL, BDREFC13, BDDATAPGTOC13, BDBASEINSSC13, "
                   "BDVALORINSSC13) values (1, 1, 202412, '2024-12-28', 100, 8)");
        // Paid on 30 January 2025, after the key 20250110 of the December tests, so it must stay
        // out even when January is in the range.
        test::Exec("insert into QRHF_EMP_TC13SAL (BDCODEMP, BDCODCOL, BDREFC13, BDDATAPGTOC13, BDBASEINSSC13, "
                   "BDVALORINSSC13) values (1, 1, 202501, '2025-01-30', 60, 5)");
        m.reset(TFichaInssMGR::CreateMgr(nullptr, false));
    }
    static std::string S(int v) { return std::to_string(v); }
    //! (type, month, base, 13th base, INSS, 13th INSS) of the rows loaded, sorted.
    using Linha = std::tuple<int, int, double, double, double, double>;
    // The first field is the source: 0 for payroll and other employments, 1 for earlier
    // complementary payrolls, 2 for the 13th salary and 3 for its complement. Sorting makes the
    // comparison independent of the order of the selects.
    std::vector<Linha> Linhas() {
        std::vector<Linha> v;
        for (m->First(); !m->Eof(); m->Next())
            v.push_back({m->FieldByName("bdtipofolha").AsInteger(), m->FieldByName("bdreffn").AsInteger(),
                         m->FieldByName("binssfn").AsFloat(), m->FieldByName("binss13").AsFloat(),
                         m->FieldByName("vinss").AsFloat(), m->FieldByName("vinss13").AsFloat()});
        std::sort(v.begin(), v.end());
        return v;
    }
    //! Positions on the row of that type and month with that base.
    bool Posiciona(int tipo, int ref, double base) {
        // Starts from the first row because Linhas leaves the manager at the end. Comparing
        // doubles with == works here since the bases are whole numbers. On false the manager
        // stands past the last row.
        for (m->First(); !m->Eof(); m->Next())
            if (m->FieldByName("bdtipofolha").AsInteger() == tipo && m->FieldByName("bdreffn").AsInteger() == ref &&
                m->FieldByName("binssfn").AsFloat() == base)
                return true;
        return false;
    }
    std::unique_ptr<TFichaInssMGR> m;
};

TEST_F(FichaInssComplementarTest, MonthsOfOneYearWithoutDecemberHaveNoThirteenth) {
    // The arguments are company, employee, month complemented, key of the complementary payroll
    // being calculated, and end month.
    m->SelectCalculosFolhaComplementar(1, 1, 202406, 20240901, 202408);
    // June is 3,000 + 1,000 of vacation = 4,000, with INSS of 300 alone. The two rows of the other
    // employment become one with negative bases, -1,500 and -400, and no INSS, although 120 was
    // stored. The complementary of key 20240801 gives 200 + 50 = 250; key 20240915 is later than
    // 20240901.
    EXPECT_EQ(Linhas(), (std::vector<Linha>{{0, 202406, -1500, -400, 0, 0},
                                            {0, 202406, 4000, 0, 300, 0},
                                            {0, 202407, 3100, 0, 310, 0},
                                            {0, 202408, 3200, 0, 320, 0},
                                            {1, 202406, 250, 0, 20, 0}}))
        << "vacation base in the month's base, other employments taken off, the September complementary left out";
    ASSERT_TRUE(Posiciona(0, 202406, 4000));
    // The vacation part stays readable in its own columns even though its base is already inside
    // the 4,000. Whoever adds the two would count the vacation twice.
    EXPECT_DOUBLE_EQ(m->FieldByName("binssfe").AsFloat(), 1000.0);
    EXPECT_DOUBLE_EQ(m->FieldByName("vinssfe").AsFloat(), 100.0);
}

TEST_F(FichaInssComplementarTest, NoEndMonthIsTheCalculatedMonth) {
    m->SelectCalculosFolhaComplementar(1, 1, 202406, 20240901, 0);
    // Kept as a copy before the manager is loaded again, so that both results can be compared.
    const auto semFim = Linhas();
    m->SelectCalculosFolhaComplementar(1, 1, 202406, 20240901, 202406);
    EXPECT_EQ(semFim, Linhas());
    // Makes sure that two empty results do not pass as equal: June has the payroll, the other
    // employment and one earlier complementary.
    EXPECT_EQ(semFim.size(), 3u);
}

TEST_F(FichaInssComplementarTest, DecemberOrAYearBoundaryBringsTheThirteenth) {
    using Tipo13 = std::vector<std::pair<int, int>>;
    // Keeps types 2 and 3, the 13th salary and its complement, and reduces them to source and
    // month. Linhas has already sorted them.
    const auto decimos = [&] {
        Tipo13 v;
        for (auto [tipo, ref, b, b13, i, i13] : Linhas())
            if (tipo >= 2)
                v.push_back({tipo, ref});
        return v;
    };
    m->SelectCalculosFolhaComplementar(1, 1, 202411, 20250110, 202412);
    EXPECT_EQ(decimos(), (Tipo13{{2, 202412}, {3, 202412}}));
    // The 13th goes into its own columns, so the monthly base of this row is 0 and serves as the
    // search value.
    ASSERT_TRUE(Posiciona(2, 202412, 0));
    EXPECT_DOUBLE_EQ(m->FieldByName("binss13").AsFloat(), 3500.0);
    EXPECT_DOUBLE_EQ(m->FieldByName("vinss13").AsFloat(), 380.0);

    // The range touches 2024 and 2025, so the 13th of each year is brought in whole, including
    // November 2025, which lies after the end month.
    m->SelectCalculosFolhaComplementar(1, 1, 202412, 20250110, 202501);
    EXPECT_EQ(decimos(), (Tipo13{{2, 202412}, {2, 202511}, {3, 202412}}))
        << "both years' 13th; the January complement was paid after the payment date";

    // Changes just the setting and repeats the first call of this test, so the missing rows can be
    // due to nothing else.
    test::Exec("update QRHF_BASE_TEMPCALC set BDCALCC13NAFNEMP = 'FALSE'");
    m->SelectCalculosFolhaComplementar(1, 1, 202411, 20250110, 202412);
    EXPECT_TRUE(decimos().empty()) << "the company does not calculate the 13th complement in the payroll";
}

// The month complemented is June, but the payroll rows belong to May. They are found through the
// termination, whose notice reaches June.
TEST_F(FichaInssComplementarTest, TerminationMonthsWhoseNoticeProjectsIntoTheMonth) {
    // Employee 2 terminated in May with the notice projected into June; his May payroll also split
    // between two service takers.
    test::Exec("insert into QRH_EMP_TRESCISAO (BDCODEMP, BDCODCOL, BDDATARESCISAO, BDREFRESCISAO, "
               "BDREFPROJECAOAVISO) values (1, 2, '2024-05-20', 202405, 202406)");
    // The payment date is stored in this row, unlike in the fixture, so that the test can follow
    // it into bddatapag.
    test::Exec("insert into QRHF_EMP_TFOLHANORMAL (BDCODEMP, BDCODCOL, BDREFFN, BDDATAPGTOFN, BDBINSSFN, BDINSSFN, "
               "BDBINSSFEFOLFN, BDINSSFEFOLFN) values (1, 2, 202405, '2024-05-30', 2000, 200, 500, 40)");
    for (auto [ordem, base, inss] : {std::tuple{1, 700, 70}, {2, 300, 30}})
        test::Exec("insert into QRHF_EMP_TFOLHATOMADOR (BDCODEMP, BDCODCOL, BDREFTOMADOR, BDORDEM, BDDATAPGTOFT, "
                   "BDBINSSFT, BDINSSFT) values (1, 2, 202405, " +
                   S(ordem) + ", '2024-05-30', " + S(base) + ", " + S(inss) + ")");
    m->SelectCalculosFolhaComplementar(1, 2, 202406, 20240901, 0);
    // Payroll: 2,000 + 500 of vacation = 2,500, while the INSS stays at 200 without the 40. The
    // two service takers are added into one row, 700 + 300 = 1,000 and 70 + 30 = 100.
    EXPECT_EQ(Linhas(), (std::vector<Linha>{{0, 202405, 1000, 0, 100, 0}, {0, 202405, 2500, 0, 200, 0}}))
        << "the vacation base in the base, not in the INSS";
    ASSERT_TRUE(Posiciona(0, 202405, 2500));
    EXPECT_EQ(m->FieldByName("bddatapag").AsDateTime(), TDateTime::EncodeDate(2024, 5, 30));
    // Moving the month by one breaks the link to the termination, and with no payroll of his own
    // in July nothing is left.
    m->SelectCalculosFolhaComplementar(1, 2, 202407, 20240901, 0);
    EXPECT_TRUE(m->IsEmpty()) << "the notice does not project into July";
}

} // namespace

namespace {

//! The INSS already calculated that the complementary payroll of an intermittent worker's convocation
//! reads: convocation 2 of June 2024, complementary key 1 September 2024.
class FichaInssComplementarIntTest : public test::DatabaseTest {
protected:
    // Convocation 2 is the one complemented, so there is one before it and one after it. The four
    // complementary payrolls cross the key and the convocation, to show how both limits work
    // together.
    void SetUp() override {
        // Three convocations of June, paid on the 10th, 20th and 30th; the intermittent payroll of each.
        for (auto [conv, dia, base, inss] : {std::tuple{1, 10, 800, 64}, {2, 20, 600, 48}, {3, 30, 400, 32}}) {
            // The payment day is stored with the convocation. The payroll rows below carry no
            // payment date, so the date in the result has to come from here.
            test::Exec("insert into QRH_EMP_TINTERMITENTE (BDCODEMP, BDCODCOL, BDCODCONTTI, BDDATAINISERVTI, "
                       "BDDATAPAGTI) values (1, 1, " +
                       S(conv) + ", '2024-06-01', '2024-06-" + S(dia) + "')");
            test::Exec("insert into QRHF_EMP_TFOLHAINT (BDCODEMP, BDCODCOL, BDREFFN, BDCODCONTTI, BDBINSSFN, "
                       "BDINSSFN) values (1, 1, 202406, " +
                       S(conv) + ", " + S(base) + ", " + S(inss) + ")");
        }
        test::Exec("insert into QRHF_EMP_TCOLCON_MVINC (BDCODEMP, BDCODCOL, BDREFMV, BDTIPOCALC, BDCNPJRESP, "
                   "BDBASEINSS, BDVALORINSS) values (1, 1, 202406, 0, '11222333000181', 1500, 120)");
        // Intermittent complementary payrolls of June: (key, convocation, base)
        for (auto [reffc, conv, base] :
             {std::tuple{20240801, 3, 50}, {20240901, 1, 70}, {20240901, 3, 90}, {20240915, 1, 110}})
            test::Exec("insert into QRHF_EMP_TFOLHACOMPINT (BDCODEMP, BDCODCOL, BDREFFN, BDCODCONTTI, BDREFFC, "
                       "BDDATAPAGFC, BDBINSSFC, BDINSSFC) values (1, 1, 202406, " +
                       S(conv) + ", " + S(reffc) + ", '2024-08-05', " + S(base) + ", 5)");
        m.reset(TFichaInssMGR::CreateMgr(nullptr, false));
    }
    static std::string S(int v) { return std::to_string(v); }
    //! (type, month, convocation, base, INSS) of the rows loaded, sorted.
    using Linha = std::tuple<int, int, int, double, double>;
    // Includes the convocation, since the same month appears once for each; 0 marks a row that
    // belongs to no convocation.
    std::vector<Linha> Linhas() {
        std::vector<Linha> v;
        for (m->First(); !m->Eof(); m->Next())
            v.push_back({m->FieldByName("bdtipofolha").AsInteger(), m->FieldByName("bdreffn").AsInteger(),
                         m->FieldByName("bdcodcontti").AsInteger(), m->FieldByName("binssfn").AsFloat(),
                         m->FieldByName("vinss").AsFloat()});
        std::sort(v.begin(), v.end());
        return v;
    }
    std::unique_ptr<TFichaInssMGR> m;
};

TEST_F(FichaInssComplementarIntTest, ConvocationsOtherEmploymentsAndEarlierComplementaries) {
    m->SelectCalculosFolhaComplementarInt(1, 1, 2, 202406, 20240901);
    // All three convocations of June count, even the third. The other employment has a positive
    // base here, 1,500, where the ordinary complementary shows it negative. Key 20240801 enters
    // although its convocation is 3. With key 20240901, convocation 1 enters and 3 does not, and
    // 20240915 is later.
    EXPECT_EQ(Linhas(), (std::vector<Linha>{{0, 202406, 0, 1500, 0},
                                            {0, 202406, 1, 800, 64},
                                            {0, 202406, 2, 600, 48},
                                            {0, 202406, 3, 400, 32},
                                            {1, 202406, 1, 70, 5},
                                            {1, 202406, 3, 50, 5}}))
        << "the other employment counts as paid; of the complementaries, the earlier key and the same key of an "
           "earlier convocation";
    // The convocation's payment date, and the convocation column after the date.
    for (m->First(); !m->Eof() && m->FieldByName("bdcodcontti").AsInteger() != 2; m->Next()) {
    }
    // The loop before it has an empty body and just looks for convocation 2; without this check
    // the next reads would be made past the last row.
    ASSERT_FALSE(m->Eof());
    EXPECT_EQ(m->FieldByName("bddatapag").AsDateTime(), TDateTime::EncodeDate(2024, 6, 20));
    // Fixes the column position as well as the name, for the benefit of readers that go by index.
    EXPECT_EQ(m->FindField("bdcodcontti"), m->FindField("bddatapag") + 1);
}

TEST_F(FichaInssComplementarIntTest, TerminationMonthsUpToTheConvocation) {
    // Employee 2 left in May with the notice projected into June: his May convocations 1 and 3, the
    // first also split between two service takers.
    test::Exec("insert into QRH_EMP_TRESCISAO (BDCODEMP, BDCODCOL, BDDATARESCISAO, BDREFRESCISAO, "
               "BDREFPROJECAOAVISO) values (1, 2, '2024-05-20', 202405, 202406)");
    // Each convocation has 200 of vacation base besides its own, so the base and the vacation can
    // be told apart in the sum.
    for (auto [conv, base] : {std::pair{1, 1000}, {3, 300}})
        test::Exec("insert into QRHF_EMP_TFOLHAINT (BDCODEMP, BDCODCOL, BDREFFN, BDCODCONTTI, BDDATAPGTOFN, "
                   "BDBINSSFN, BDINSSFN, BDBINSSFEFOLFN) values (1, 2, 202405, " +
                   S(conv) + ", '2024-05-30', " + S(base) + ", 80, 200)");
    for (auto [ordem, base] : {std::pair{1, 700}, {2, 300}})
        test::Exec("insert into QRHF_EMP_TFOLHATOMINT (BDCODEMP, BDCODCOL, BDREFTOMADOR, BDCODCONTTI, BDORDEM, "
                   "BDDATAPGTOFT, BDBINSSFT, BDINSSFT) values (1, 2, 202405, 1, " +
                   S(ordem) + ", '2024-05-30', " + S(base) + ", 35)");
    m->SelectCalculosFolhaComplementarInt(1, 2, 2, 202406, 20240901);
    // Payroll: 1,000 + 200 of vacation = 1,200, with 80 of INSS. Service takers: 700 + 300 =
    // 1,000, and 35 + 35 = 70. Unlike in the month complemented, where convocation 3 was counted,
    // the termination month stops at the convocation complemented.
    EXPECT_EQ(Linhas(), (std::vector<Linha>{{0, 202405, 1, 1000, 70}, {0, 202405, 1, 1200, 80}}))
        << "the vacation base in the base; convocation 3 comes after the one complemented";
    m->SelectCalculosFolhaComplementarInt(1, 2, 2, 202407, 20240901);
    EXPECT_TRUE(m->IsEmpty()) << "the notice does not project into July";
}

} // namespace
