// Every pay item of the demo evaluated for every demo employee: the formulas of salaries, days, sums and
// additionals find their names; only the statutory taxes may still be missing from this interpreter.
#include "functions/FuncoesTeste.h"

#include <regex>
#include <set>

namespace folha::test {
namespace {

TEST_F(FuncoesTest, EveryDemoPayItemEvaluatesForEveryDemoEmployee) {
    auto &c = Seleciona("BDCODCOL > 0", 202601);
    c.Interpretar = true;
    for (int codigo = 1; codigo <= 23; ++codigo)
        c.Itens.push_back({codigo, Currency()});
    ExecutaCalculoGeral(c, 10);

    // The names the tax functions answer (INSS, income tax, FGTS, family allowance).
    const std::set<std::string> impostos{"aliqinssn", "valorinssn", "aliqirn", "valorirn", "baseir",
                                         "basefgts",  "valorfgts",  "depsf",   "valorsf",  "basesf"};
    const std::regex desconhecido("Nome desconhecido: ([A-Za-z_0-9]+)");
    for (const std::string &texto : Textos(TTipoInconsistencia::tiErro)) {
        std::smatch m;
        ASSERT_TRUE(std::regex_search(texto, m, desconhecido)) << texto;
        EXPECT_TRUE(impostos.count(m[1].str())) << texto;
    }
    // 24 contracts: all but the 3 intermittent workers without convoked hours and the 3 commissioned
    // employees without launched commissions have an amount and are stored.
    EXPECT_EQ(LinhasGravadas(), 18);
}

} // namespace
} // namespace folha::test
