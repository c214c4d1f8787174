// INSS, family allowance and minimum wage by version as published, and the INSS rules on a small
// table: other employments, earlier amounts, kinds of calculation and the split among takers.
#include "foundation/uContrSindDBMGR.h"
#include "foundation/uInssFaixasDBMGR.h"
#include "foundation/uSalFamDBMGR.h"
#include "foundation/uSalMinDBMGR.h"
#include "support/TestDatabase.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace folha;
using namespace folha::currency_literals;

namespace {

using test::Brl;

using test::Exec;

using InssPublicado = test::DemoDatabaseTest;
using InssRegras = test::DatabaseTest;

} // namespace

// Every limit of every version, on the limit, one cent above and one hundred above: the single-rate
// tables jump at the limits, the progressive ones add the next slice; each ceiling gives the published
// maximum contribution (642.34, 671.12, 713.10, 751.99, 828.39, 877.24, 876.97, 908.86, 951.63, 988.09).
TEST_F(InssPublicado, EveryLimitOfEveryVersionOnBothSides) {
    // A case gives the month as yyyymm, the base and the contribution expected to the cent. For
    // 202501 and 1618.00 the slices are 1518.00 x 7.5% = 113.85 and 100.00 x 9% = 9.00, together
    // 122.85. For 201901 one rate takes the whole base, so one cent more at 1751.82 lifts the
    // contribution from 140.14 to 157.66.
    struct Caso {
        int ref;
        // Amounts are kept as text and turned into Currency by Brl, so the table holds no binary
        // floating-point literal. One cent can still show in a progressive result: in 202301 the
        // exact sum at 3856.94 is 366.1641, and the next cent at 14% makes it 366.1655, which
        // rounds to 366.17.
        const char *base, *inss;
    } casos[] = {
        {201901, "1751.81", "140.14"},
        {201901, "1751.82", "157.66"},
        {201901, "1851.81", "166.66"},
        {201901, "2919.72", "262.77"},
        {201901, "2919.73", "321.17"},
        {201901, "3019.72", "332.17"},
        {201901, "5839.45", "642.34"},
        {201901, "5839.46", "642.34"},
        {201901, "5939.45", "642.34"},
        {202001, "1830.29", "146.42"},
        {202001, "1830.30", "164.73"},
        {202001, "1930.29", "173.73"},
        {202001, "3050.52", "274.55"},
        {202001, "3050.53", "335.56"},
        {202001, "3150.52", "346.56"},
        {202001, "6101.06", "671.12"},
        {202001, "6101.07", "671.12"},
        {202001, "6201.06", "671.12"},
        {202003, "1045.00", "78.38"},
        {202003, "1045.01", "78.38"},
        {202003, "1145.00", "87.38"},
        {202003, "2089.60", "172.39"},
        {202003, "2089.61", "172.39"},
        {202003, "2189.60", "184.39"},
        {202003, "3134.40", "297.77"},
        {202003, "3134.41", "297.77"},
        {202003, "3234.40", "311.77"},
        {202003, "6101.06", "713.10"},
        {202003, "6101.07", "713.10"},
        {202003, "6201.06", "713.10"},
        {202101, "1100.00", "82.50"},
        {202101, "1100.01", "82.50"},
        {202101, "1200.00", "91.50"},
        {202101, "2203.48", "181.81"},
        {202101, "2203.49", "181.81"},
        {202101, "2303.48", "193.81"},
        {202101, "3305.22", "314.02"},
        {202101, "3305.23", "314.02"},
        {202101, "3405.22", "328.02"},
        {202101, "6433.57", "751.99"},
        {202101, "6433.58", "751.99"},
        {202101, "6533.57", "751.99"},
        {202201, "1212.00", "90.90"},
        {202201, "1212.01", "90.90"},
        {202201, "1312.00", "99.90"},
        {202201, "2427.35", "200.28"},
        {202201, "2427.36", "200.28"},
        {202201, "2527.35", "212.28"},
        {202201, "3641.03", "345.92"},
        {202201, "3641.04", "345.92"},
        {202201, "3741.03", "359.92"},
        {202201, "7087.22", "828.39"},
        {202201, "7087.23", "828.39"},
        {202201, "7187.22", "828.39"},
        {202301, "1302.00", "97.65"},
        {202301, "1302.01", "97.65"},
        {202301, "1402.00", "106.65"},
        {202301, "2571.29", "211.89"},
        {202301, "2571.30", "211.89"},
        {202301, "2671.29", "223.89"},
        {202301, "3856.94", "366.16"},
        {202301, "3856.95", "366.17"},
        {202301, "3956.94", "380.16"},
        {202301, "7507.49", "877.24"},
        {202301, "7507.50", "877.24"},
        {202301, "7607.49", "877.24"},
        {202305, "1320.00", "99.00"},
        {202305, "1320.01", "99.00"},
        {202305, "1420.00", "108.00"},
        {202305, "2571.29", "211.62"},
        {202305, "2571.30", "211.62"},
        {202305, "2671.29", "223.62"},
        {202305, "3856.94", "365.89"},
        {202305, "3856.95", "365.90"},
        {202305, "3956.94", "379.89"},
        {202305, "7507.49", "876.97"},
        {202305, "7507.50", "876.97"},
        {202305, "7607.49", "876.97"},
        {202401, "1412.00", "105.90"},
        {202401, "1412.01", "105.90"},
        {202401, "1512.00", "114.90"},
        {202401, "2666.68", "218.82"},
        {202401, "2666.69", "218.82"},
        {202401, "2766.68", "230.82"},
        {202401, "4000.03", "378.82"},
        {202401, "4000.04", "378.82"},
        {202401, "4100.03", "392.82"},
        {202401, "7786.02", "908.86"},
        {202401, "7786.03", "908.86"},
        {202401, "7886.02", "908.86"},
        {202501, "1518.00", "113.85"},
        {202501, "1518.01", "113.85"},
        {202501, "1618.00", "122.85"},
        {202501, "2793.88", "228.68"},
        {202501, "2793.89", "228.68"},
        {202501, "2893.88", "240.68"},
        {202501, "4190.83", "396.31"},
        {202501, "4190.84", "396.31"},
        {202501, "4290.83", "410.31"},
        {202501, "8157.41", "951.63"},
        {202501, "8157.42", "951.63"},
        {202501, "8257.41", "951.63"},
        {202601, "1621.00", "121.58"},
        {202601, "1621.01", "121.58"},
        {202601, "1721.00", "130.58"},
        {202601, "2902.84", "236.94"},
        {202601, "2902.85", "236.94"},
        {202601, "3002.84", "248.94"},
        {202601, "4354.27", "411.11"},
        {202601, "4354.28", "411.11"},
        {202601, "4454.27", "425.11"},
        {202601, "8475.55", "988.09"},
        {202601, "8475.56", "988.09"},
        {202601, "8575.55", "988.09"},
        // the last month of each version still takes it
        {201912, "5839.45", "642.34"},
        {202002, "6101.06", "671.12"},
        {202012, "6101.06", "713.10"},
        {202112, "6433.57", "751.99"},
        {202212, "7087.22", "828.39"},
        {202304, "1320.00", "99.27"},
        {202304, "7507.49", "877.24"},
        {202312, "7507.49", "876.97"},
        {202412, "7786.02", "908.86"},
        {202512, "8157.41", "951.63"},
        {203012, "8475.55", "988.09"},
        // a base with more decimals: 66.066 x 7.5% = 4.95495 is 4.95, not 4.96 through 4.9550
        {202501, "66.066", "4.95"},
    };
    for (const auto &c : casos) {
        // A new manager for each case keeps the version selected for one month from reaching the
        // next one.
        std::unique_ptr<TInssFaixasMGR> mgr(TInssFaixasMGR::CreateMgr(nullptr, false));
        // The selection has to come before any calculation. The month need not be the first of a
        // version: 202304 has to find the brackets of 202301, and 203012 those of 202601.
        mgr->SelectCalcTab(1, c.ref);
        TParamInss p;
        p.prBase = Brl(c.base);
        p.prRefCalc = c.ref;
        // Month and base go into the failure message because the loop runs through all the cases
        // with a non-fatal check, and the source line alone would not tell which one failed.
        EXPECT_EQ(mgr->ValorInss(p).ValINSS, Brl(c.inss)) << c.ref << " base " << c.base;
        // The progressive value of proportional vacation is the same sum of slices.
        if (c.ref >= 202003) {
            // This call receives no month, so it depends on the version chosen by SelectCalcTab
            // above. Months before 202003 are left out because their expected amounts come from
            // one rate on the whole base: 2919.73 x 11% = 321.17 in 201901 is no sum of slices.
            EXPECT_EQ(mgr->ValorINSSPropFer(1, Brl(c.base)), Brl(c.inss)) << c.ref << " base " << c.base;
        }
    }
}

// The ceiling lookups of each version: the base ceiling is the last limit; TetoInss and ValorTetoInss
// are the last limit times the last rate, cut (on a progressive table that is not the maximum
// contribution, which the sum of the slices gives).
TEST_F(InssPublicado, CeilingLookupsOfEachVersion) {
    // The last two columns come from one product. For 201901, 5839.45 x 11 = 64233.95 is the
    // valor_teto, with the rate taken as a percentage number and not divided by 100; divided and
    // cut it is 642.33, one cent below the 642.34 that ValorInss rounds to.
    struct Caso {
        int ref;
        const char *base_teto, *teto, *valor_teto;
    } casos[] = {
        {201901, "5839.45", "642.33", "64233.95"},   {202001, "6101.06", "671.11", "67111.66"},
        {202003, "6101.06", "854.14", "85414.84"},   {202101, "6433.57", "900.69", "90069.98"},
        {202201, "7087.22", "992.21", "99221.08"},   {202301, "7507.49", "1051.04", "105104.86"},
        {202305, "7507.49", "1051.04", "105104.86"}, {202401, "7786.02", "1090.04", "109004.28"},
        {202501, "8157.41", "1142.03", "114203.74"}, {202601, "8475.55", "1186.57", "118657.70"},
    };
    for (const auto &c : casos) {
        std::unique_ptr<TInssFaixasMGR> mgr(TInssFaixasMGR::CreateMgr(nullptr, false));
        mgr->SelectCalcTab(1, c.ref);
        EXPECT_EQ(mgr->BaseTetoInss(1), Brl(c.base_teto)) << c.ref;
        // From 202003 on this figure lies above the highest contribution: 6101.06 x 14% is 854.14,
        // while the slices add up to 713.10. The two must not be used in place of each other.
        EXPECT_EQ(mgr->TetoInss(1), Brl(c.teto)) << c.ref;
        EXPECT_EQ(mgr->ValorTetoInss(1), Brl(c.valor_teto)) << c.ref;
        // Asking for a table number that has no brackets has to give the default Currency value
        // and not an error.
        EXPECT_EQ(mgr->BaseTetoInss(2), Currency()) << c.ref << ": a table without brackets";
    }
}

// The family-allowance limit belongs to its bracket (inclusive) in every version; one cent above it
// the allowance ends (2019 had a second, lower quota).
TEST_F(InssPublicado, FamilyAllowanceLimitOfEachVersion) {
    // The expected amount is the quota of the bracket times the dependants, as in 3 x 48.62 =
    // 145.86 for 202012. The last three rows hold the edges: a base of exactly zero pays nothing,
    // no dependants pay nothing, and a negative base still gets the quota of the first bracket.
    struct Caso {
        int ref;
        const char *base;
        int dependentes;
        const char *valor;
    } casos[] = {
        {201901, "907.77", 1, "46.54"},
        {201901, "907.78", 1, "32.80"},
        {201901, "1364.43", 2, "65.60"},
        {201901, "1364.44", 2, "0"},
        {201912, "1364.43", 1, "32.80"},
        {202001, "1425.56", 1, "48.62"},
        {202001, "1425.57", 1, "0"},
        {202012, "1425.56", 3, "145.86"},
        {202101, "1503.25", 1, "51.27"},
        {202101, "1503.26", 1, "0"},
        {202201, "1655.98", 1, "56.47"},
        {202201, "1655.99", 1, "0"},
        {202301, "1754.18", 1, "59.82"},
        {202301, "1754.19", 1, "0"},
        {202305, "1754.18", 2, "119.64"},
        {202401, "1819.26", 1, "62.04"},
        {202401, "1819.27", 1, "0"},
        {202501, "1906.04", 1, "65.00"},
        {202501, "1906.05", 1, "0"},
        {202601, "1980.38", 1, "67.54"},
        {202601, "1980.39", 1, "0"},
        {202612, "1621.00", 2, "135.08"},
        {202601, "0", 2, "0"},
        {202601, "1000.00", 0, "0"},
        {202601, "-10.00", 1, "67.54"},
    };
    for (const auto &c : casos) {
        std::unique_ptr<TSalFamFaixasMGR> sf(TSalFamFaixasMGR::CreateMgr(nullptr, false));
        // ValSf takes only the base and the number of dependants, so the month has to be fixed
        // here first.
        sf->SelectCalc(c.ref);
        EXPECT_EQ(sf->ValSf(Brl(c.base), c.dependentes), Brl(c.valor)) << c.ref << " base " << c.base;
    }
}

// Checks that a month takes the latest value that began in or before it. The months sit on both
// sides of each change, including the two neighbouring changes of 202001 and 202002 and that of
// 202305 in the middle of a year. 201812 lies before the first value and gives zero; 203001 keeps
// the last one.
TEST_F(InssPublicado, MinimumWageOfEachMonth) {
    struct Caso {
        int ref;
        const char *valor;
    } casos[] = {
        {201812, "0"},       {201901, "998.00"},  {201912, "998.00"},  {202001, "1039.00"}, {202002, "1045.00"},
        {202012, "1045.00"}, {202101, "1100.00"}, {202112, "1100.00"}, {202201, "1212.00"}, {202212, "1212.00"},
        {202301, "1302.00"}, {202304, "1302.00"}, {202305, "1320.00"}, {202312, "1320.00"}, {202401, "1412.00"},
        {202412, "1412.00"}, {202501, "1518.00"}, {202512, "1518.00"}, {202601, "1621.00"}, {203001, "1621.00"},
    };
    std::unique_ptr<TSalMinMGR> todas(TSalMinMGR::CreateMgrFirst0(nullptr, false));
    // One manager loaded up to 203001 answers for every case, so GetSalarioMinimo has to search by
    // month among the loaded versions. If it simply took the newest, 201901 would give 1621.00
    // instead of 998.00.
    todas->Select_Calc(203001);
    for (const auto &c : casos) {
        EXPECT_EQ(todas->GetSalarioMinimo(c.ref), Brl(c.valor)) << c.ref;
        // As a run loads it: the versions up to its own month.
        std::unique_ptr<TSalMinMGR> mes(TSalMinMGR::CreateMgrFirst0(nullptr, false));
        // Here nothing later than the month asked for is requested, and the result has to equal
        // that of the long list. This ties the two ways of loading together, also for 201812,
        // which precedes the first value.
        mes->Select_Calc(c.ref);
        EXPECT_EQ(mes->GetSalarioMinimo(c.ref), Brl(c.valor)) << c.ref;
    }
}

// --- the rules on a small table ------------------------------------------------------------------
namespace {

//! One row of the other employments of company 1, person 7, calculation type 1.
struct LinhaMV {
    // The text is pasted into the SQL as a numeric literal, so it needs a decimal point and no
    // thousands separator. It has no default, so each row should give it.
    const char *base;
    // The default equals the category that TabelaPequena records for employee 7; some cases use
    // 701 instead.
    int categoria = 101;
    const char *cnpj = "22.222.222/0001-22"; //!< another employer root
    bool novo = false;                       //!< newer multiple-employment recording
    // Zero means that the company is not given. One row with another value is enough to add the
    // column to the whole result set.
    int emp_vinc = 0;                        //!< company of the row, as the multiple-employment procedure gives it
};

// Builds the other employments as a query of constants, one select for each row, so no table has
// to be filled. Each select reads rdb$database, the Firebird system table with a single row, and
// so yields exactly one record. The list must not be empty, because the command text would then be
// empty too. The caller owns the returned object.
std::unique_ptr<TDAOFactory> OutrosVinculos(const std::vector<LinhaMV> &linhas) {
    bool com_vinc = false;
    // The branches of a union need the same number of columns, so BDCODEMPVINC has to appear in
    // all of them or in none. This pass decides that before any SQL is written. Lists without a
    // company therefore also test a result set that lacks the column.
    for (const auto &l : linhas)
        com_vinc = com_vinc || l.emp_vinc != 0;
    std::string sql;
    for (const auto &l : linhas) {
        // A plain union would merge two equal rows into one and lose an employment; union all
        // keeps both.
        if (!sql.empty())
            sql += " union all ";
        // Company 1, person 7 and calculation type 1 are fixed here, and the tests must pass the
        // same three keys in TParamInss. The casts give the branches equal column types whatever
        // the literals look like: bases get four decimals, and varchar keeps TRUE from being
        // padded to the length of FALSE.
        sql += "select 1 BDCODEMP, 7 BDCODCOL, 1 BDTIPOCALC, cast(" + std::string(l.base) +
               " as numeric(18,4)) BDBASEINSS, cast(0 as numeric(18,4)) BDVALORINSS, cast('" +
               (l.novo ? "TRUE" : "FALSE") + "' as varchar(5)) BDCALCMVNOVO, " + std::to_string(l.categoria) +
               " BDCATEGORIAESOCIAL, cast('" + l.cnpj + "' as varchar(20)) BDCNPJRESP" +
               (com_vinc ? ", " + std::to_string(l.emp_vinc) + " BDCODEMPVINC" : "") + " from rdb$database";
    }
    auto dao = std::make_unique<TDAOFactory>(nullptr, "", "tbMV", "");
    dao->CommandText(sql);
    return dao;
}

//! Brackets 1,000.00 at 7.5%, 2,000.00 at 9%, 3,000.00 at 12%, 7,000.00 at 14% from 2019 on; company 1
//! (root 11.111.111) and its employee 7 of category 101.
void TabelaPequena() {
    // This is the only version in the table, so cases of 201912 and of 202003 read the same
    // brackets and differ only by the rule of their month. A base of 2,500.00 gives 75 + 90 + 60 =
    // 225.00 as slices, but 2,500.00 x 12% = 300.00 under the earlier rule.
    Exec("insert into QRHF_TABELAS_TINSSDADOS values (1, 201901, 10)");
    const char *faixas[] = {"1, 1000, 7.5", "2, 2000, 9", "3, 3000, 12", "4, 7000, 14"};
    // Each text supplies the bracket number, its upper limit and its rate. Limits and rates are
    // round so that expected values can be worked out by hand; changing one alters the results of
    // both tests that use this table.
    for (auto f : faixas)
        Exec("insert into QRHF_TABELAS_TINSSFAIXAS values (1, 201901, " + std::string(f) + ", 0)");
    // The first eight digits of this number are the employer root, which the rows of other
    // employments either share or not.
    Exec("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP) values (1, 'Empresa', '11.111.111/0001-11')");
    Exec("insert into QRHF_EMP_TCOLCON_FGTSGPS (BDCODEMP, BDCODCOL, BDREFCOL, BDCATEGORIAESOCIAL) "
         "values (1, 7, 201901, 101)");
}

//! A calculation whose class name the self-employed rule looks for on the owner of the controller.
struct Dono : TComponent {
    std::string nome;
    explicit Dono(std::string n) : nome(std::move(n)) {}
    // Returning a stored name lets a case pose as any calculation class without creating the real
    // one.
    std::string ClassName() const override { return nome; }
};

// A null field means that the case does not check that result, so a row states only what it is
// about. The text "0" is different: it demands an amount of zero. The order is contribution, base,
// rate and accumulated base, which the short brace lists rely on.
struct Esperado {
    const char *val = nullptr, *base = nullptr, *aliq = nullptr, *base_mv = nullptr;
};

// The checks do not stop at the first difference, so one run shows every field that is off, with
// the name of the case in front.
void Confere(const TResultInss &r, const Esperado &e, const std::string &caso) {
    if (e.val) {
        EXPECT_EQ(r.ValINSS, Brl(e.val)) << caso << ": ValINSS";
    }
    if (e.base) {
        EXPECT_EQ(r.BaseINSS, Brl(e.base)) << caso << ": BaseINSS";
    }
    if (e.aliq) {
        EXPECT_EQ(r.AliqINSS, Brl(e.aliq)) << caso << ": AliqINSS";
    }
    if (e.base_mv) {
        EXPECT_EQ(r.BaseINSSMV, Brl(e.base_mv)) << caso << ": BaseINSSMV";
    }
}

} // namespace

// Without other employments: kinds of calculation, forced rate, percentage of the base, grouped base,
// split among takers, earlier and transferred amounts, under both rules.
TEST_F(InssRegras, KindsEarlierAmountsAndSplit) {
    // The rows must exist before a manager selects its brackets, so this comes ahead of the loop.
    TabelaPequena();
    using T = TTypeCalcINSS;
    // Designated initializers must follow the order in which the fields are declared. A new field
    // therefore has to be placed where the existing rows still compile, and its default must leave
    // them unchanged.
    struct Caso {
        const char *nome;
        // The default month is the first of the progressive rule; 201912 is the last month of the
        // earlier one.
        int ref = 202003;
        // The kind can mean different rates under the two rules: tciUltimaFaixa is expected at 11%
        // in 202003 and at the last bracket's 14% in 201912. With tciUltimaFaixaPercFixo, 2,500.00
        // gives 225.00 from the slices with 20 merely reported, while the earlier rule really
        // charges 20%, 500.00.
        T tipo = T::tciNormal;
        // With a grouped base the contribution is worked out on the group and shared by base:
        // 4,000.00 gives 75 + 90 + 120 + 140 = 425.00, and 1,000.00 of it takes a quarter, 106.25.
        // Under the earlier rule a group of 8,000.00 stops at the ceiling: 7,000.00 x 14% x 1,000
        // / 8,000 = 122.50.
        const char *base = "0", *agrupada = "0", *perc = "0", *faixa = "0";
        bool tomador = false, complementar = false, intermitente = false;
        // Earlier amounts are added to the base and their contribution is taken off the result.
        // 2,000.00 with 165.00 already paid and 500.00 now make 2,500.00, which owes 225.00, so
        // 60.00 remains. The earlier rule gives 300.00 - 165.00 = 135.00 and reports the joined
        // base of 2,500.00.
        const char *base_mv = "0", *val_mv = "0", *transf_base = "0", *transf_val = "0";
        Esperado e;
    } casos[] = {
        {.nome = "brackets", .base = "2500", .e = {"225.00", "2500.00", "12", "2500.00"}},
        {.nome = "grouped base split among takers",
         .base = "1000",
         .agrupada = "4000",
         .tomador = true,
         .e = {"106.25", "1000.00", "14", "1000.00"}},
        {.nome = "complementary",
         .base = "500",
         .complementar = true,
         .base_mv = "2000",
         .val_mv = "165",
         .e = {"60.00", "500.00", "12", "2500.00"}},
        {.nome = "intermittent",
         .base = "500",
         .intermitente = true,
         .base_mv = "2000",
         .val_mv = "165",
         .e = {"60.00", "500.00", "12", "2500.00"}},
        {.nome = "transferred",
         .base = "500",
         .transf_base = "2000",
         .transf_val = "165",
         .e = {"60.00", "500.00", "12", "2500.00"}},
        // 1,000.01 x 49.95% = 499.504995 is 499.50 (not 499.51 through 499.5050)
        {.nome = "percentage of the base",
         .base = "1000.01",
         .perc = "49.95",
         .e = {"37.46", "499.50", "7.5", "1000.01"}},
        {.nome = "brackets shown at 20%",
         .tipo = T::tciUltimaFaixaPercFixo,
         .base = "2500",
         .e = {"225.00", "2500.00", "20"}},
        // a contributor's flat rates are rounded to the cent: 1,000.03 x 20% = 200.006 is 200.01 and
        // 1,000.05 x 11% = 110.0055 is 110.01; the employee's 8% stays cut (5,000.05 x 8% = 400.004)
        {.nome = "fixed 20%", .tipo = T::tciPercFixo, .base = "1000.03", .e = {"200.01", "1000.03", "20", "1000.03"}},
        {.nome = "last bracket at 11%", .tipo = T::tciUltimaFaixa, .base = "1000.05", .e = {"110.01", "1000.05", "11"}},
        {.nome = "forced rate",
         .tipo = T::tciUltimaFaixa,
         .base = "1000",
         .faixa = "5",
         .e = {"50.00", "1000.00", "5"}},
        {.nome = "8% up to the ceiling",
         .tipo = T::tciNormalFaixaPercFixo,
         .base = "8000",
         .e = {"560.00", "7000.00", "8", "8000.00"}},
        {.nome = "8% below the ceiling",
         .tipo = T::tciNormalFaixaPercFixo,
         .base = "5000.05",
         .e = {"400.00", "5000.05", "8"}},
        // Before March 2020: one rate on the whole base; the employee table's rates round to the cent
        // (999.99 x 7.5% = 74.99925, 1,000.19 x 9% = 90.0171), and so do a contributor's flat rates
        // (1,000.03 x 20% = 200.006 is 200.01, 1,000.05 x 14% = 140.007 is 140.01), while the other fixed
        // and forced rates are cut as under the bracket rule (400.0056, 500.006, 50.0095).
        {.nome = "earlier rule rounds", .ref = 201912, .base = "999.99", .e = {"75.00", "999.99", "7.5"}},
        {.nome = "earlier rule, employee table rounds",
         .ref = 201912,
         .base = "1000.19",
         .e = {"90.02", "1000.19", "9"}},
        {.nome = "earlier rule, fixed 20% rounded",
         .ref = 201912,
         .tipo = T::tciPercFixo,
         .base = "1000.03",
         .e = {"200.01", "1000.03", "20"}},
        {.nome = "earlier rule, last bracket's rate rounded",
         .ref = 201912,
         .tipo = T::tciUltimaFaixa,
         .base = "1000.05",
         .e = {"140.01", "1000.05", "14"}},
        {.nome = "earlier rule, 8% cut",
         .ref = 201912,
         .tipo = T::tciNormalFaixaPercFixo,
         .base = "5000.07",
         .e = {"400.00", "5000.07", "8"}},
        {.nome = "earlier rule, brackets at 20% cut",
         .ref = 201912,
         .tipo = T::tciUltimaFaixaPercFixo,
         .base = "2500.03",
         .e = {"500.00", "2500.03", "20"}},
        {.nome = "earlier rule, forced rate cut",
         .ref = 201912,
         .base = "1000.19",
         .faixa = "5",
         .e = {"50.00", "1000.19", "5"}},
        {.nome = "earlier rule, last bracket's own rate",
         .ref = 201912,
         .tipo = T::tciUltimaFaixa,
         .base = "1000",
         .e = {"140.00", "1000.00", "14"}},
        {.nome = "earlier rule, whole base at 20%",
         .ref = 201912,
         .tipo = T::tciUltimaFaixaPercFixo,
         .base = "2500",
         .e = {"500.00", "2500.00", "20"}},
        {.nome = "earlier rule, grouped base chooses the rate",
         .ref = 201912,
         .base = "1000",
         .agrupada = "2500",
         .e = {"120.00", "1000.00", "12"}},
        {.nome = "earlier rule, grouped base above the ceiling shares it",
         .ref = 201912,
         .base = "1000",
         .agrupada = "8000",
         .e = {"122.50", "1000.00", "14", "1000.00"}},
        {.nome = "earlier rule, complementary",
         .ref = 201912,
         .base = "500",
         .complementar = true,
         .base_mv = "2000",
         .val_mv = "165",
         .e = {"135.00", "2500.00", "12", "2500.00"}},
        {.nome = "earlier rule, intermittent counts as complementary",
         .ref = 201912,
         .base = "500",
         .intermitente = true,
         .base_mv = "2000",
         .val_mv = "165",
         .e = {"135.00", "2500.00", "12", "2500.00"}},
    };
    for (const auto &c : casos) {
        std::unique_ptr<TInssFaixasMGR> mgr(TInssFaixasMGR::CreateMgr(nullptr, false));
        mgr->SelectCalcTab(1, c.ref);
        TParamInss p;
        // The month is given twice, to the selection of the brackets and to the calculation; the
        // two should stay equal.
        p.prRefCalc = c.ref;
        p.prTipoCalculoInss = c.tipo;
        p.prBase = Brl(c.base);
        p.prBaseAgrupada = Brl(c.agrupada);
        p.prPercInss = Brl(c.perc);
        p.prFaixaInss = Brl(c.faixa);
        p.prPorTomador = c.tomador;
        p.prComplementar = c.complementar;
        p.prCalculoIntermitente = c.intermitente;
        p.prBaseMV = Brl(c.base_mv);
        p.prValMV = Brl(c.val_mv);
        // Transferred amounts travel in their own pair of fields, apart from prBaseMV and prValMV,
        // yet the case with the same figures has to end in the same 60.00.
        p.prTransfInssBase = Brl(c.transf_base);
        p.prTransfInssValor = Brl(c.transf_val);
        Confere(mgr->ValorInss(p), c.e, c.nome);
    }
}

// Other employments of company 1's employee 7: employer roots, rows of the company itself, the newer
// recording with its indicator, the ceiling of the fixed rates, the self-employed calculation and the
// earlier rule's split among takers.
TEST_F(InssRegras, OtherEmployments) {
    TabelaPequena();
    using T = TTypeCalcINSS;
    // Same first eight digits as company 1 but another branch, so it is the same employer root
    // under a different full number.
    const char *mesma_raiz = "11.111.111/0002-22";
    struct Caso {
        const char *nome;
        // The rows cover the lower slices first. With 1,500.00 elsewhere and 2,500.00 here, this
        // employment pays 500 x 9% + 1,000 x 12% + 1,000 x 14% = 45 + 120 + 140 = 305.00, and the
        // accumulated base is 4,000.00. A row of company 1 itself adds nothing, so the result
        // stays at 225.00.
        std::vector<LinhaMV> linhas;
        int ref = 202003;
        T tipo = T::tciNormal;
        const char *base = "0";
        // The indicator matters for the newer recording at a fixed rate: with 3 nothing is due,
        // with 1 the 20% of 1,000.00 is charged in full. The progressive case with indicator 3
        // still gives 305.00.
        int indicador = 0;
        // An earlier amount larger than the contribution must end at zero and not below: 200.00
        // less 250.00 gives 0.
        const char *transf_val = "0";
        // The whole class name counts, as a longer name with the same beginning does not qualify.
        // Ordinarily the 5,000.00 elsewhere leaves 2,000.00 of the ceiling, so 20% is 400.00; for
        // TCalculo_Autonomo 3,000.00 and 5,000.00 are joined, held at 7,000.00 and charged
        // 1,400.00.
        const char *dono = nullptr; //!< class of the calculation that owns the controller
        bool autonomo = false;      //!< the person is a self-employed contributor
        // Earlier payments of a contributor are taken off after the ceiling is applied. In the
        // first such case the other employment's 500.00 lowers the ceiling to 6,500.00, and
        // 6,500.00 x 11% - 660.00 = 55.00. In the second the only row is the company's own, so
        // 7,000.00 x 11% - 330.00 = 440.00.
        const char *base_mv = "0", *val_mv = "0";
        bool tomador = false;
        Esperado e;
    } casos[] = {
        {.nome = "another root", .linhas = {{"1500"}}, .base = "2500", .e = {"305.00", "2500.00", "14", "4000.00"}},
        {.nome = "same root",
         .linhas = {{.base = "1500", .cnpj = mesma_raiz, .emp_vinc = 2}},
         .base = "2500",
         .e = {"305.00", "2500.00", "14", "4000.00"}},
        {.nome = "the company's own row is counted nowhere",
         .linhas = {{.base = "2500", .cnpj = "11.111.111/0001-11", .emp_vinc = 1}},
         .base = "2500",
         .e = {"225.00", "2500.00", "12", "2500.00"}},
        {.nome = "own row beside another employment",
         .linhas = {{.base = "2500", .cnpj = "11.111.111/0001-11", .emp_vinc = 1}, {.base = "1500", .emp_vinc = 2}},
         .base = "2500",
         .e = {"305.00", "2500.00", "14", "4000.00"}},
        {.nome = "brackets ignore the indicator",
         .linhas = {{.base = "1500", .novo = true}},
         .base = "2500",
         .indicador = 3,
         .e = {"305.00", "2500.00", "14", "4000.00"}},
        {.nome = "newer recording, indicator 3",
         .linhas = {{.base = "1500", .novo = true}},
         .tipo = T::tciPercFixo,
         .base = "1000",
         .indicador = 3,
         .e = {"0", "1000.00", "20", "2500.00"}},
        {.nome = "newer recording, indicator 1",
         .linhas = {{.base = "1500", .novo = true}},
         .tipo = T::tciPercFixo,
         .base = "1000",
         .indicador = 1,
         .e = {"200.00", "1000.00", "20", "2500.00"}},
        {.nome = "newer recording, earlier amounts above the contribution",
         .linhas = {{.base = "1500", .novo = true}},
         .tipo = T::tciPercFixo,
         .base = "1000",
         .indicador = 1,
         .transf_val = "250",
         .e = {"0", "1000.00"}},
        {.nome = "newer recording, other employments at the ceiling",
         .linhas = {{.base = "7000", .novo = true}},
         .tipo = T::tciPercFixo,
         .base = "1000",
         .e = {"0", "1000.00"}},
        {.nome = "fixed rate, ceiling less other employments",
         .linhas = {{"5000"}},
         .tipo = T::tciPercFixo,
         .base = "3000",
         .e = {"400.00", "3000.00", "20", "8000.00"}},
        {.nome = "the self-employed calculation keeps the whole ceiling",
         .linhas = {{"5000"}},
         .tipo = T::tciPercFixo,
         .base = "3000",
         .dono = "TCalculo_Autonomo",
         .e = {"1400.00", "7000.00", "20"}},
        {.nome = "another calculation class does not",
         .linhas = {{"5000"}},
         .tipo = T::tciPercFixo,
         .base = "3000",
         .dono = "TCalculo_AutonomoRPA",
         .e = {"400.00", "3000.00", "20"}},
        {.nome = "contributor, earlier payments and another employment",
         .linhas = {{.base = "500", .categoria = 701}},
         .tipo = T::tciUltimaFaixa,
         .base = "2000",
         .autonomo = true,
         .base_mv = "6500",
         .val_mv = "660",
         .e = {"55.00", "8000.00", "11", "8500.00"}},
        {.nome = "contributor, earlier payments only",
         .linhas = {{.base = "3000", .cnpj = "11.111.111/0001-11", .emp_vinc = 1}},
         .tipo = T::tciUltimaFaixa,
         .base = "5000",
         .autonomo = true,
         .base_mv = "3000",
         .val_mv = "330",
         .e = {"440.00", "7000.00", "11", "8000.00"}},
        // Before March 2020 the other employments are shared among takers (1 of 2): 3,250.00.
        {.nome = "earlier rule, split among takers",
         .linhas = {{.base = "6500", .categoria = 701}},
         .ref = 201912,
         .base = "1000",
         .tomador = true,
         .e = {"75.00", "1000.00", "7.5", "4250.00"}},
        {.nome = "earlier rule, no split",
         .linhas = {{.base = "6500", .categoria = 701}},
         .ref = 201912,
         .base = "1000",
         .e = {"37.50", "1000.00", "7.5", "7500.00"}},
    };
    for (const auto &c : casos) {
        std::unique_ptr<TInssFaixasMGR> mgr(TInssFaixasMGR::CreateMgr(nullptr, false));
        mgr->SelectCalcTab(1, c.ref);
        // TParamInss receives only a raw pointer to this object, so it has to live until ValorInss
        // has returned.
        auto dao = OutrosVinculos(c.linhas);
        // Without a class name there is neither an owner nor a controller, and
        // prMultiplosContratos stays null.
        std::unique_ptr<Dono> dono(c.dono ? new Dono(c.dono) : nullptr);
        // The controller must remain a raw pointer: a second smart pointer here would delete it
        // twice.
        TComponent *controle = dono ? new TComponent(dono.get()) : nullptr; // freed by its owner
        TParamInss p;
        p.prMultiplosContratos = controle;
        p.prIndicadorMV = c.indicador;
        p.prDAOBaseMV = dao.get();
        // These three keys repeat the constants written by OutrosVinculos and, for company and
        // person, the rows of TabelaPequena.
        p.prEmp = 1;
        p.prCol = 7;
        p.prTipoCalc = 1;
        p.prRefCalc = c.ref;
        p.prTipoCalculoInss = c.tipo;
        p.prBase = Brl(c.base);
        p.prTransfInssValor = Brl(c.transf_val);
        p.prCalculo = c.autonomo;
        p.prBaseMV = Brl(c.base_mv);
        p.prValMV = Brl(c.val_mv);
        p.prPorTomador = c.tomador;
        // The proportion of 1 to 2 is set in every case but changes the result only together with
        // prPorTomador. Split, 3,250.00 of the other 6,500.00 counts and the whole 1,000.00 fits
        // under the ceiling, 75.00 at 7.5%. Without the split only 500.00 is left, hence 37.50.
        p.prValorProporc = 1.00_brl;
        p.prTotalProporc = 2.00_brl;
        Confere(mgr->ValorInss(p), c.e, c.nome);
    }
}

// Other employments cover the lower slices; the slices are summed exactly and rounded once:
// 620.99 x 7.5% + 1.23 x 9% = 46.68495 is 46.68 (not 46.69 through 46.5743 + 0.1107).
TEST_F(InssPublicado, CoveredSlicesAreRoundedOnce) {
    std::unique_ptr<TInssFaixasMGR> mgr(TInssFaixasMGR::CreateMgr(nullptr, false));
    mgr->SelectCalcTab(1, 202601);
    // The 1,000.01 elsewhere leaves 1,621.00 - 1,000.01 = 620.99 of the first slice. Of the base
    // of 622.22 the remaining 1.23 falls into the second one, which is why the expected rate is 9.
    auto dao = OutrosVinculos({{"1000.01"}});
    TParamInss p;
    p.prDAOBaseMV = dao.get();
    p.prEmp = 1;
    p.prCol = 7;
    p.prTipoCalc = 1;
    p.prRefCalc = 202601;
    p.prBase = 622.22_brl;
    Confere(mgr->ValorInss(p), {"46.68", "622.22", "9", "1622.23"}, "2026, other employment 1,000.01");
}

// Checks that the union-dues listing has one record for each version of a table, with the number
// of its brackets, and that the brackets of one version come sorted.
TEST_F(InssRegras, UnionDuesVersionsOfOneTable) {
    Exec("insert into QRHF_TABELAS_TCONTRSIND values (1, 'Comércio')");
    Exec("insert into QRHF_TABELAS_TCONTRSIND values (2, 'Indústria')");
    // The upper bracket goes in before the lower one on purpose: only then does the last check of
    // this test tell sorting from the order of insertion.
    Exec("insert into QRHF_TABELAS_TCONTRSINDFAIX values (1, 202501, 1000, 1999.99, 0.8, 0)");
    Exec("insert into QRHF_TABELAS_TCONTRSINDFAIX values (1, 202501, 0, 999.99, 0.5, 0)");
    Exec("insert into QRHF_TABELAS_TCONTRSINDFAIX values (1, 202601, 0, 999.99, 0.5, 0)");
    // A second table shows that the filter works: it must be missing when table 1 is asked for and
    // present when no table is chosen.
    Exec("insert into QRHF_TABELAS_TCONTRSINDFAIX values (2, 202501, 0, 5000, 1, 3)");
    std::unique_ptr<TContrSindMGR> cs(TContrSindMGR::CreateMgr(nullptr, false));
    cs->getConsultaTabContrSindFaixas(1);
    // This check has to be fatal, because the loop below would pass without testing anything if
    // there were no records.
    ASSERT_EQ(cs->RecordCount(), 2);
    // BDCLAINISIND is expected to hold the count of brackets: two for version 202501 and one for
    // 202601.
    for (cs->First(); !cs->Eof(); cs->Next())
        EXPECT_EQ(cs->FN("BDCLAINISIND").AsInteger(), cs->FN("BDREFCONTRSIND").AsInteger() == 202501 ? 2 : 1);
    // Zero selects no particular table, so the two versions of table 1 and the single one of table
    // 2 give three records.
    cs->getConsultaTabContrSindFaixas(0);
    EXPECT_EQ(cs->RecordCount(), 3);
    std::unique_ptr<TContrSindFaixasMGR> fx(TContrSindFaixasMGR::CreateMgr(nullptr, false));
    fx->getConsultaTabContrSindFaixasGridAux(1, 202501);
    ASSERT_EQ(fx->RecordCount(), 2);
    // Read from the first record without moving. The bracket starting at 0 has 0.5; in order of
    // insertion this would be 0.8.
    EXPECT_EQ(fx->GetALIQSIND(), 0.50_brl) << "ordered by the lower bound";
}
