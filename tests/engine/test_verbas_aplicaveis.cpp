// Which pay items apply to the demo employees in 01/2026 and why: the level each item came from,
// the exclusion that cancelled one, the proportion of the partial months, and what a level row that
// names no registered item leaves for the clerk.
#include "CalculoTeste.h"
#include "engine/uDiasMesDB.h"
#include "engine/uProporcionalidadeVerba.h"
#include "support/TestHelpers.h"

#include <map>
#include <set>

namespace folha::test {
namespace {

using Itens = std::set<std::pair<int, TOrVerba>>;

//! The employee's items after the levels were gathered and the exclusions applied, and the items the
//! exclusions cancelled (with the origin of the cancelling level).
std::pair<Itens, Itens> Aplicaveis(TCalculoTeste &c, int prCol) {
    EXPECT_TRUE(c.SearchKey("BDCODEMP;BDCODCOL", {Variant(1), Variant(prCol)})) << prCol;
    c.FVerbasNaoCons->Clear();
    c.MontaVerbas();
    c.VerificaVerbasNao(c.FVerbas, false);
    std::pair<Itens, Itens> r;
    for (const auto &v : *c.FVerbas)
        r.first.insert({v->wVerba, v->wOrVerba});
    for (const auto &v : *c.FVerbasNaoCons)
        r.second.insert({v->wVerba, v->wOrVerba});
    return r;
}

TEST_F(CalculoTest, DemoItemsOfJanuary2026ByLevelAndOrigin) {
    auto &c = Seleciona("BDCODCOL in (1, 3, 27, 28, 29, 30)", 202601);
    struct Caso {
        int col;
        const char *porque;
        Itens itens, excluidas;
    };
    const Itens ambos{{24, TOrVerba::tovSind}, {25, TOrVerba::tovFuc}};
    const Caso casos[] = {
        {1, "another union and function: no configured item", {}, {}},
        {3, "another union and function: no configured item", {}, {}},
        {27, "admitted in the month, personnel analyst of the new union: both bonuses", ambos, {}},
        {28, "dismissed in the month, personnel analyst: both bonuses", ambos, {}},
        {29, "on sick leave, storekeeper: the function cancels the union's bonus", {}, {{24, TOrVerba::tovnFuc}}},
        {30,
         "paying alimony, personnel analyst: the alimony item comes from the dependants' alimony rows",
         {{24, TOrVerba::tovSind}, {25, TOrVerba::tovFuc}, {26, TOrVerba::tovDepPensao}},
         {}},
    };
    for (const Caso &caso : casos) {
        const auto [itens, excluidas] = Aplicaveis(c, caso.col);
        EXPECT_EQ(itens, caso.itens) << caso.col << ": " << caso.porque;
        EXPECT_EQ(excluidas, caso.excluidas) << caso.col << ": " << caso.porque;
    }
    EXPECT_TRUE(lista.Itens().empty());
}

// The month salary (integral 3000.00, 3100.00) and the attendance bonus (5 %) of the partial months,
// the demo company counting every event by the calendar (31 days in January):
//   27 admitted on the 12th: 20 days, 3000 / 31 × 20 = 1935.48, bonus 150 / 31 × 20 = 96.77;
//   28 dismissed on the 20th: 20 days, 3100 / 31 × 20 = 2000.00;
//   29 on leave from the 17th: 16 days, 3000 / 31 × 16 = 1548.39, bonus 150 / 31 × 16 = 77.42.
TEST_F(DemoDatabaseTest, ProportionalAmountsOfTheDemoPartialMonths) {
    TComponent owner;
    struct Caso {
        int col;
        const char *integral, *esperado;
        int dias;
    };
    const Caso casos[] = {{27, "3000", "1935.48", 20}, {27, "150", "96.77", 20}, {28, "3100", "2000.00", 20},
                          {29, "3000", "1548.39", 16}, {29, "150", "77.42", 16}, {30, "6000", "6000.00", 30}};
    for (const Caso &caso : casos) {
        const proporcionalidade::TDadosMes dados = proporcionalidade::LeDadosMes(&owner, 1, caso.col, 202601);
        const proporcionalidade::TDiasMes dias = proporcionalidade::ContaDiasMes(dados);
        proporcionalidade::TContagens contagens;
        proporcionalidade::PreencheContagens(dados, dias, contagens);
        proporcionalidade::TItem item;
        item.Classificacao = "0.001.0.0";
        item.ValorInt = item.Valor = Brl(caso.integral);
        const auto r = proporcionalidade::ProporcionalidadeVerba(item, contagens, false);
        EXPECT_EQ(r.Valor, Brl(caso.esperado)) << caso.col;
        EXPECT_EQ(dias.DiasTrab, Currency::FromUnits(caso.dias)) << caso.col;
    }
    // The leave of 29 is of the sickness-benefit group, 15 days of January.
    const auto dias = proporcionalidade::ContaDiasMes(proporcionalidade::LeDadosMes(&owner, 1, 29, 202601));
    EXPECT_EQ(dias.DiasSitGrupo[size_t(TGruPSit::gpsDoenca)], Currency::FromUnits(15));
}

TEST_F(CalculoTest, ALevelRowNamingNoRegisteredItemIsReportedForThatEmployeeOnly) {
    db.Con().ExecuteImmediate("insert into QRHF_BASE_TVSSIND (BDCODSINTRAB, BDCODVER, BDANOINIVSSIND, BDMESINIVSSIND, "
                              "BDDIAINIVSSIND, BDANOFIMVSSIND, BDMESFIMVSSIND, BDDIAFIMVSSIND) "
                              "values (3, 999, 2026, 1, 0, 0, 0, 0)");
    auto &c = Seleciona("BDCODCOL in (1, 27)", 202601);
    EXPECT_EQ(Aplicaveis(c, 1).first, Itens{}); // another union: no entry
    EXPECT_EQ(Aplicaveis(c, 27).first, (Itens{{24, TOrVerba::tovSind}, {25, TOrVerba::tovFuc}}));
    EXPECT_EQ(Textos(TTipoInconsistencia::tiErro),
              (std::vector<std::string>{"Colaborador 1/27: a verba 999 configurada no nível sindicato não existe no "
                                        "cadastro de verbas; a verba não foi calculada."}));
}

} // namespace
} // namespace folha::test
