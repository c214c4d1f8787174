// What a stored normal payroll records of the payroll-loan instalments it discounted: the instalment
// row's discount, limit and split (QRH_EMP_TPARCELAMENTOS_ITENS) and the calculation's instalment
// detail (QRHF_EMP_TPARCDETCALC), on the demo company's January 2026.
#include "JaneiroDemoTeste.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace folha::test {
namespace {

//! The columns of a line of LinhasDe.
std::vector<std::string> Campos(const std::string &prLinha) {
    // Empty fields are kept, and the text after the last '|' is pushed once the loop ends, so
    // "7||300" gives three fields and a line without '|' gives one.
    std::vector<std::string> r;
    size_t inicio = 0;
    for (size_t fim; (fim = prLinha.find('|', inicio)) != std::string::npos; inicio = fim + 1)
        r.push_back(prLinha.substr(inicio, fim - inicio));
    r.push_back(prLinha.substr(inicio));
    return r;
}

// The constructor stores the same loan plan before each test, so every test starts from a plan
// whose January has not been calculated yet.
class FolhaNormalParcelasTest : public DemoDatabaseTest {
protected:
    FolhaNormalParcelasTest() {
        // Employee 1 repays a payroll loan (item 410) of 10 instalments of 300.00 from 12/2025:
        // January 2026 is instalment 2.
        Exec("update QRH_BASE_TVERBAS set BDFORMVALVER = 'valorparcela' where BDCODVER = 410");
        // Only the plan itself is inserted here; its instalment rows must come from the database,
        // which the first test checks.
        Exec("insert into QRH_EMP_TPARCELAMENTOS (BDCODEMP, BDCODCOL, BDCODPARC, BDCODVER, BDREFPI, BDQTDMESESPAR, "
             "BDVALORPI, BDPROVDESCPAR, BDECONSIGNADO) values (1, 1, 7, 410, 202512, 10, 300.00, 1, 'TRUE')");
    }
    // A failed assertion here returns from this helper only; the calling test goes on to its own
    // checks.
    void Calcula(bool prRecalcula = false) {
        CalculaMesDemo(owner, lista, 202601, "BDCODCOL = 1", prRecalcula);
        ASSERT_EQ(lista.CountErros(), 0) << TextosDaLista(lista);
    }
    // Instalments 1 to 3 are December, January and February, so a change to a neighbour of
    // January's row shows up. The column order matters: the test picks the three limits by
    // position, 7 to 9.
    static std::vector<std::string> Itens() {
        return LinhasDe("select BDPARCELAPI, BDREFPI, BDVALORPI, BDVALORDESC, BDVALORDESC_NOR, BDVALORDESC_FER, "
                        "BDVALORDESC_ADS, BDMAXIMOPAR, BDMAXIMOPAR_FER, BDMAXIMOPAR_ADS "
                        "from QRH_EMP_TPARCELAMENTOS_ITENS where BDCODEMP = 1 and BDCODCOL = 1 and BDCODPARC = 7 "
                        "and BDPARCELAPI <= 3 order by BDPARCELAPI");
    }
    // There is no filter on month or plan, so a duplicate or stray detail row of employee 1 breaks
    // the comparison with a single line.
    static std::vector<std::string> Detalhe() {
        return LinhasDe("select BDCODPARC, BDPARCELAPI, BDREFCALC, BDTIPOCALC, BDORDEM, BDCODVER, BDDESCFER, "
                        "BDDESCADS, BDDESCFN from QRHF_EMP_TPARCDETCALC where BDCODEMP = 1 and BDCODCOL = 1");
    }
    TComponent owner;
    TInconsistencias_JOV lista;
};

TEST_F(FolhaNormalParcelasTest, APlanGetsOneInstalmentRowPerMonth) {
    // Ten months from 202512 run over the year end to 202609.
    EXPECT_EQ(LinhasDe("select count(*), min(BDREFPI), max(BDREFPI) from QRH_EMP_TPARCELAMENTOS_ITENS "
                       "where BDCODEMP = 1 and BDCODCOL = 1 and BDCODPARC = 7"),
              std::vector<std::string>{"10|202512|202609"});
    // Only the plan is deleted; its instalment rows have to go with it.
    Exec("delete from QRH_EMP_TPARCELAMENTOS where BDCODEMP = 1 and BDCODCOL = 1 and BDCODPARC = 7");
    EXPECT_EQ(LinhasDe("select count(*) from QRH_EMP_TPARCELAMENTOS_ITENS where BDCODEMP = 1 and BDCODCOL = 1"),
              std::vector<std::string>{"0"});
}

TEST_F(FolhaNormalParcelasTest, TheMonthsInstalmentRecordsItsDiscountAndTheCalculationsDetail) {
    Calcula();
    EXPECT_EQ(LinhasDe("select BDVALVFN from QRHF_EMP_TVERBAFN where BDCODEMP = 1 and BDCODCOL = 1 and "
                       "BDREFFN = 202601 and BDCODVER = 410"),
              std::vector<std::string>{"300"});
    const std::vector<std::string> itens = Itens();
    // Stops the test before the indexing below if a row is missing.
    ASSERT_EQ(itens.size(), 3u);
    // Only January's instalment is touched: wholly discounted in the normal payroll.
    EXPECT_EQ(itens[0], "1|202512|300|0|0|0|0|0|0|0");
    // The limit is a calculated amount, so the row is split: the first seven fields are compared
    // exactly and the limits only against the discount and each other.
    const std::vector<std::string> c = Campos(itens[1]);
    EXPECT_EQ(std::vector<std::string>(c.begin(), c.begin() + 7),
              (std::vector<std::string>{"2", "202601", "300", "300", "300", "0", "0"}));
    // The limit is the same in the three records and at least the instalment discounted.
    EXPECT_GE(std::stod(c[7]), 300.0);
    EXPECT_EQ(c[8], c[7]);
    EXPECT_EQ(c[9], c[7]);
    EXPECT_EQ(itens[2], "3|202602|300|0|0|0|0|0|0|0");
    EXPECT_EQ(LinhasDe("select BDDESCCALCPAR from QRH_EMP_TPARCELAMENTOS_ITENS where BDCODEMP = 1 and "
                       "BDCODCOL = 1 and BDCODPARC = 7 and BDPARCELAPI = 2 and BDDESCCALCPAR <> ''")
                  .size(),
              1u);
    // Plan 7, instalment 2 of 202601, item 410, with the whole 300 in BDDESCFN and nothing in the
    // other two discounts.
    EXPECT_EQ(Detalhe(), std::vector<std::string>{"7|2|202601|1|0|410|0|0|300"});
}

TEST_F(FolhaNormalParcelasTest, ARecalculatedMonthKeepsOneDetailRowAndADeletedOneNone) {
    Calcula();
    // Runs over the month just stored; a detail row added instead of replaced would give two
    // lines.
    Calcula(true);
    EXPECT_EQ(Detalhe(), std::vector<std::string>{"7|2|202601|1|0|410|0|0|300"});
    // Only the payroll row is deleted, so the detail must disappear as a consequence.
    Exec("delete from QRHF_EMP_TFOLHANORMAL where BDCODEMP = 1 and BDCODCOL = 1 and BDREFFN = 202601");
    EXPECT_TRUE(Detalhe().empty());
}

} // namespace
} // namespace folha::test
