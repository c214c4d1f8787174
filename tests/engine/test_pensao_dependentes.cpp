// Alimony per dependant: which rows apply, which method runs, method A's split and the common-rate
// iteration, against amounts worked out by hand.
#include "engine/uPensaoDependentes.h"
#include "support/TestDatabase.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

#include <memory>

using namespace folha;
using namespace folha::pensao;
using folha::test::Brl;

namespace {

// Each case calls LinhaAplicavel with one row type and one payroll situation. A type 9 row applies
// only when there is a termination that is not a transfer; type 1 rows then drop out, except in
// the complementary payroll of type 8. Type 0 rows pass in payroll 1 but not in payroll 4, which
// takes its own type.
TEST(PensaoDependentes, RowsApplyByTheirCalculationTypeAndTheTermination) {
    struct Caso {
        int tipoLinha, tipoFolha, tipoCalculo;
        bool transferido, rescisao, aplica;
    };
    for (const Caso &c : {
             Caso{1, 1, 1, false, false, true},
             Caso{0, 1, 1, false, false, true},
             Caso{9, 1, 1, false, false, false},
             Caso{1, 1, 1, false, true, false}, // the termination's rows take over in a termination month
             Caso{9, 1, 1, false, true, true},
             Caso{9, 1, 1, true, true, false}, // a transfer is no termination
             Caso{1, 1, 1, true, true, true},
             Caso{1, 8, 8, false, true, true}, // a complementary keeps them
             Caso{4, 4, 4, false, false, true},
             Caso{1, 4, 4, false, false, false},
             Caso{0, 4, 4, false, false, false},
         }) {
        TSituacaoCalculo s{c.tipoFolha, c.tipoCalculo, c.transferido, c.rescisao};
        EXPECT_EQ(LinhaAplicavel(c.tipoLinha, s), c.aplica)
            << c.tipoLinha << " in " << c.tipoFolha << " termination " << c.rescisao << " transfer " << c.transferido;
    }
}

// EscolheMetodo weighs three things here: the contract kind, whether the rows' formulas match once
// blanks and the item code are ignored, and whether the rows carry a total percentage.
TEST(PensaoDependentes, MethodByContractKindAndFormulas) {
    const std::string corrige = "LIQUIDO * CORRECAOALIQPENSAON(40001)";
    // Two rows of 30 and 20 that differ only in formula, so the formulas, the kind and the total
    // decide each case. A total of "0" stands for rows without a total percentage.
    auto linhas = [](std::string f1, std::string f2, const char *total = "50") {
        return std::vector<TLinhaPensao>{{1, 1, Brl("30"), Brl(total), "Ana", "", "", f1},
                                         {2, 1, Brl("20"), Brl(total), "Bia", "", "", f2}};
    };
    using T = TTipoCalcPensaoCol;
    using M = TMetodoPensao;
    struct Caso {
        const char *nome;
        T tipo;
        std::vector<TLinhaPensao> linhas;
        M metodo;
    };
    // The two kinds that never take the common rate still end differently: with a plain BRUTO as
    // second formula the result is per dependant, with BRUTO under the correction function it is
    // the total method.
    const Caso casos[] = {
        {"same formula but for code and blanks", T::tcpenNormal, linhas(corrige, "LIQUIDO*CORRECAOALIQPENSAON()"),
         M::mpTotal},
        {"formulas that differ", T::tcpenNormal, linhas(corrige, "BRUTO * CORRECAOALIQPENSAON(40001)"), M::mpTaxaComum},
        {"RFB kind", T::tcpenRFB, linhas(corrige, corrige), M::mpTaxaComum},
        {"others never take the common rate", T::tcpenOutros, linhas(corrige, "BRUTO"), M::mpPorDep},
        {"undetermined neither", T::tcpenIndet, linhas(corrige, "BRUTO * CORRECAOALIQPENSAON(1)"), M::mpTotal},
        {"a conditional", T::tcpenNormal, linhas("IIF(A, " + corrige + ", 0)", "IIF(A, " + corrige + ", 0)"),
         M::mpPorDep},
        {"no total percentage", T::tcpenNormal, linhas(corrige, corrige, "0"), M::mpPorDep},
        {"no rows", T::tcpenNormal, {}, M::mpPorDep},
    };
    for (const auto &c : casos)
        EXPECT_EQ(EscolheMetodo(c.tipo, c.linhas, 40001), c.metodo) << c.nome;
}

// Each share is the item times the row's percentage over the total of 50, rounded to cents, so 30
// takes 3/5 and 20 takes 2/5.
TEST(PensaoDependentes, MethodASplitsTheItemByPercentageOverTheTotal) {
    // 30% and 20% of a net pay: the item calculated once on 50% came to 333.33.
    const std::vector<TLinhaPensao> linhas{{1, 4, Brl("30"), Brl("50"), "Ana", "", "", ""},
                                           {2, 4, Brl("20"), Brl("50"), "Bia", "", "", ""}};
    auto partes = RateiaPorPercentual(Brl("333.33"), linhas);
    EXPECT_EQ(partes, (std::vector<Currency>{Brl("200.00"), Brl("133.33")})); // 199.998 and 133.332
    // In the 13th salary, less what each received with the advance.
    partes = RateiaPorPercentual(Brl("1000.00"), linhas, {Brl("250.00"), Currency()});
    // 3/5 of 1000.00 is 600.00, less 250.00; 2/5 is 400.00, less nothing. The advances are matched
    // to the rows by position.
    EXPECT_EQ(partes, (std::vector<Currency>{Brl("350.00"), Brl("400.00")}));
}

// The callback receives the rates a pass assumes and returns those it finds. Iteration ends when
// both agree, and the result counts only the passes after the first.
TEST(PensaoDependentes, CommonRateIteratesUntilTheRatesSettle) {
    // The first pass assumes -1 for all three rates, which keeps it distinct from a rate of 0 that
    // was really found.
    const Currency menos1 = -Currency::FromUnits(1);
    struct Caso {
        const char *nome;
        std::vector<TAliquotas> achadas; // the rates each pass finds, the last repeated
        int passes;
        TAliquotas ultimaAssumida;
    };
    const TAliquotas r275{Brl("27.5"), Brl("27.5"), Brl("27.5")}, r225{Brl("22.5"), Brl("27.5"), Brl("27.5")};
    const TAliquotas r0{Currency(), Brl("27.5"), Brl("27.5")};
    // With r225, the first pass finds 22.5 instead of the initial 27.5, so a second one assumes
    // r225, finds it again and stops: one further pass.
    const Caso casos[] = {
        {"the alimony changes no rate", {r275}, 0, {menos1, menos1, menos1}},
        {"the month's bracket drops once", {r225}, 1, r225},
        {"the month's rate becomes 0", {r0}, 1, r0},
    };
    for (const auto &c : casos) {
        size_t pass = 0;
        TAliquotas assumida;
        const int n = IteraTaxaComum(r275, [&](const TAliquotas &a) {
            assumida = a;
            // The index stops at the last entry, so extra passes keep finding the same rates
            // instead of reading past the end.
            return c.achadas[std::min(pass++, c.achadas.size() - 1)];
        });
        EXPECT_EQ(n, c.passes) << c.nome;
        EXPECT_EQ(assumida, c.ultimaAssumida) << c.nome;
    }
    // Rates that never settle: at most 21 further passes.
    int chamadas = 0;
    // Odd calls find r225 and even calls r275, so what a pass finds never equals what it assumed
    // and only the limit ends the loop: the first call plus 21 more make 22.
    const int n = IteraTaxaComum(r275, [&](const TAliquotas &) {
        ++chamadas;
        return chamadas % 2 ? r225 : r275;
    });
    EXPECT_EQ(n, 21);
    EXPECT_EQ(chamadas, 22);
}

class PensaoBancoTest : public test::DatabaseTest {};

// Select_Calc loads the employee's rows first; LinhasDoItem then picks from them by item and
// situation, and gives an empty list for an item without rows.
TEST_F(PensaoBancoTest, RowsOfAnItemFromTheAlimonyDataSet) {
    using test::Exec;
    Exec("insert into QRH_EMP_TCOLCON_BENEF (BDCODEMP, BDCODCOL, BDCODBENEF, BDNOMBENEF) values (1, 5, 1, 'Ana')");
    Exec("insert into QRH_EMP_TCOLCON_BENEF (BDCODEMP, BDCODCOL, BDCODBENEF, BDNOMBENEF) values (1, 5, 2, 'Bia')");
    // The values are company, employee, dependant, item, calculation type and percentage. Bia also
    // has a type 9 row, and the row of item 40002 must stay out of the results for 40001.
    for (auto v : {"1, 5, 1, 40001, 1, 30", "1, 5, 2, 40001, 1, 20", "1, 5, 2, 40001, 9, 20", "1, 5, 1, 40002, 1, 10"})
        Exec(std::string("insert into QRH_EMP_TDEP_PENSAO (BDCODEMP, BDCODCOL, BDCODDPN, BDCODVER, BDCODCTP, "
                         "BDPERCDEPP) values (") +
             v + ")");
    std::unique_ptr<TDepPensaoMGR> dao(TDepPensaoMGR::CreateMgr(nullptr));
    dao->Select_Calc("BDCODEMP = 1", "BDCODCOL = 5", TTiposCalculoRH{}, 202601);
    auto linhas = LinhasDoItem(*dao, 1, 5, 40001, TSituacaoCalculo{});
    // An assertion rather than an expectation, because the lines below index both rows.
    ASSERT_EQ(linhas.size(), 2u);
    EXPECT_EQ(linhas[0].Nome, "Ana");
    EXPECT_EQ(linhas[0].Perc, Brl("30"));
    EXPECT_EQ(linhas[1].CodDep, 2);
    // Payroll 1 with a termination and no transfer: both type 1 rows drop out and only Bia has a
    // type 9 row, so Ana gets none.
    linhas = LinhasDoItem(*dao, 1, 5, 40001, TSituacaoCalculo{1, 1, false, true});
    ASSERT_EQ(linhas.size(), 1u) << "a termination month takes the termination's row";
    EXPECT_EQ(linhas[0].TipoCalculo, 9);
    EXPECT_TRUE(LinhasDoItem(*dao, 1, 5, 49999, TSituacaoCalculo{}).empty());
}

} // namespace
