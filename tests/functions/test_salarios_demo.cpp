// Every pay item of the demo evaluated for every demo employee: the formulas of salaries, days, sums and
// additionals find their names; only the statutory taxes may still be missing from this interpreter.
#include "functions/FuncoesTeste.h"

#include <cctype>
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
    const std::string desconhecido = "Nome desconhecido: ";
    for (const std::string &texto : Textos(TTipoInconsistencia::tiErro)) {
        const size_t pos = texto.find(desconhecido);
        ASSERT_NE(pos, std::string::npos) << texto;
        size_t fim = pos + desconhecido.size();
        while (fim < texto.size() && (std::isalnum(static_cast<unsigned char>(texto[fim])) || texto[fim] == '_'))
            ++fim;
        const std::string nome = texto.substr(pos + desconhecido.size(), fim - pos - desconhecido.size());
        EXPECT_TRUE(impostos.count(nome)) << texto;
    }
    // 28 contracts: all but the 3 intermittent workers without convoked hours and the 2 commissioned
    // employees without launched commissions (January's launch sheet has the third one's) have an
    // amount and are stored.
    EXPECT_EQ(LinhasGravadas(), 23);
}

} // namespace
} // namespace folha::test
