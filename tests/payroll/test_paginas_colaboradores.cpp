// A batch of employees given by code is selected a page at a time, each page named in a condition text
// the contract selection holds (2,000 characters with the table's alias written before each column): a
// long run of scattered codes is cut into more pages instead of failing the whole batch.
#include "../../app/CalculoFolha.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace folha::test {
namespace {

size_t TamanhoNaSelecao(const std::string &condicao) {
    size_t colunas = 0;
    for (size_t i = condicao.find("BDCODCOL"); i != std::string::npos; i = condicao.find("BDCODCOL", i + 8))
        ++colunas;
    return condicao.size() + 8 * colunas;
}

std::vector<int> Codigos(int de, int quantos, int passo) {
    std::vector<int> c;
    for (int i = 0; i < quantos; ++i)
        c.push_back(de + i * passo);
    return c;
}

TEST(PaginasDeColaboradoresTest, EveryPageFitsTheSelectionAndTogetherTheyAreTheList) {
    struct Caso {
        const char *nome;
        std::vector<int> codigos;
        size_t maximo;
        size_t paginasAoMenos;
    };
    const std::vector<Caso> casos = {
        {"scattered six-digit codes", Codigos(100001, 1000, 2), 1000, 4},
        {"consecutive codes go as ranges: pages by size only", Codigos(1, 3000, 1), 1000, 3},
        {"runs of three with gaps", [] {
             std::vector<int> c;
             for (int i = 0; i < 900; ++i)
                 c.push_back(10 * (i / 3) + i % 3);
             return c;
         }(), 1000, 2},
        {"a short list in one page", {3, 7, 9}, 1000, 1},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        const auto paginas = app::PaginasDeColaboradores(caso.codigos, caso.maximo);
        EXPECT_GE(paginas.size(), caso.paginasAoMenos);
        std::vector<int> juntas;
        for (const auto &p : paginas) {
            ASSERT_FALSE(p.empty());
            EXPECT_LE(p.size(), caso.maximo);
            EXPECT_LE(TamanhoNaSelecao(app::CondicaoColaboradores(p)), 2000u);
            juntas.insert(juntas.end(), p.begin(), p.end());
        }
        EXPECT_EQ(juntas, caso.codigos);
    }
    // Consecutive codes fill whole pages.
    EXPECT_EQ(app::PaginasDeColaboradores(Codigos(1, 3000, 1), 1000).size(), 3u);
    EXPECT_TRUE(app::PaginasDeColaboradores({}, 1000).empty());
}

} // namespace
} // namespace folha::test
