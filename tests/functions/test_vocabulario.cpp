// The registry of formula names: every name the demo's pay items use is registered, no name answers
// twice at one precedence, and a name called with a count of arguments it does not take is refused
// when the formula is bound to the interpreter, before anything is evaluated.
#include "functions/FuncoesTeste.h"

#include "engine/uVocabulario.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/ParserFormulaTree.h"

#include <map>
#include <set>

namespace folha::test {
namespace {

TEST(Vocabulario, NoNameAnswersTwiceAtOnePrecedence) {
    // Two families with one name at one precedence would answer in the order of static initialisation.
    std::map<std::pair<std::string, int>, std::string> familias;
    for (const TEntradaVocabulario &e : TVocabulario::Instancia().Entradas()) {
        auto [it, nova] = familias.try_emplace({LowerCase(e.Nome), static_cast<int>(e.Precedencia)}, *e.Familia);
        EXPECT_TRUE(nova) << e.Nome << ": " << it->second << " e " << *e.Familia;
    }
}

TEST(Vocabulario, EveryDescriptionNamesARegisteredName) {
    const TVocabulario &v = TVocabulario::Instancia();
    for (const TDescricaoNome &d : v.Descricoes()) {
        EXPECT_NE(v.Procura(d.Nome), nullptr) << d.Nome;
        EXPECT_NE(std::string(d.Significado), "") << d.Nome;
    }
}

class VocabularioDemo : public DemoDatabaseTest {};

TEST_F(VocabularioDemo, EveryDemoPayItemFormulaCompilesWithRegisteredNames) {
    const TVocabulario &v = TVocabulario::Instancia();
    auto r = ConexaoAtual()->Query("select BDCODVER, BDFORMREFAUXVER, BDFORMREFVER, BDFORMVALVER, BDFORMINTVER "
                                   "from QRH_BASE_TVERBAS order by BDCODVER");
    ASSERT_FALSE(r.rows.empty());
    int formulas = 0;
    for (const auto &linha : r.rows) {
        for (size_t coluna = 1; coluna < linha.size(); ++coluna) {
            if (linha[coluna].IsNull() || Trim(linha[coluna].AsString()).empty())
                continue;
            const std::string texto = linha[coluna].AsString();
            const std::string onde = "verba " + linha[0].AsString() + " (" + r.columns[coluna].name + "): " + texto;
            CompiledFormulaPtr f;
            ASSERT_NO_THROW(f = CompileFormula(texto)) << onde;
            ++formulas;
            for (const parser_formula_tree::NameRef &n : f->names) {
                EXPECT_NE(v.Procura(n.written), nullptr) << n.written << " em " << onde;
                if (const TDescricaoNome *d = v.Descricao(n.written)) {
                    EXPECT_TRUE(d->AceitaArgs(static_cast<int>(n.arg_count))) << n.written << " em " << onde;
                }
            }
        }
    }
    EXPECT_GT(formulas, 20);
}

struct CasoAridade {
    const char *formula;
    const char *erro; //!< the message; empty when the formula is accepted
};

class VocabularioAridade : public FuncoesTest, public ::testing::WithParamInterface<CasoAridade> {};

TEST_P(VocabularioAridade, AWrongArgumentCountFailsBeforeEvaluation) {
    Prepara("BDCODCOL = 1", 202601);
    const CasoAridade &c = GetParam();
    std::string erro;
    try {
        Avalia(c.formula);
    } catch (const std::exception &e) {
        erro = e.what();
    }
    if (std::string(c.erro).empty()) {
        EXPECT_EQ(erro, "") << c.formula;
        return;
    }
    EXPECT_NE(erro.find(c.erro), std::string::npos) << c.formula << ": " << erro;
    if (std::string(c.erro).starts_with("A função")) { // refused before anything was evaluated
        EXPECT_EQ(p->FFunctionList.Count(), 0) << c.formula;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Casos, VocabularioAridade,
    ::testing::Values(CasoAridade{"salmes(202601, 1)", "A função salmes espera 0 a 1 argumentos; recebeu 2"},
                      CasoAridade{"salmescad(1) + salmes", "A função salmescad espera 0 argumentos; recebeu 1"},
                      CasoAridade{"arredonda(1.234)", "A função arredonda espera 2 argumentos; recebeu 1"},
                      // refused even in a branch that would not run
                      CasoAridade{"iif(folhanormal, 1, DIA())", "A função DIA espera 1 argumento; recebeu 0"},
                      CasoAridade{"salmes(202601) + salmes + arredonda(1.234, 2) + so(1, 2, 3)", ""},
                      // a name of no declared count keeps its own rule
                      CasoAridade{"correcaoaliqpensaon(800)", "Falta de parâmetros"}));

} // namespace
} // namespace folha::test
