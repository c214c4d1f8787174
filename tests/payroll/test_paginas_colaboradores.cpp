// A batch of employees given by code is selected a page at a time, each page named in a condition text
// the contract selection holds (2,000 characters with the table's alias written before each column): a
// long run of scattered codes is cut into more pages instead of failing the whole batch. Whatever the
// shape of a list, its condition selects exactly its codes, and a run over it calculates exactly them.
#include "../../app/CalculoFolha.h"
#include "payroll/uTiposDeFolha.h"
#include "platform/jovcomp/uCondicaoCodigos.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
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
            const std::string condicao = app::CondicaoColaboradores(p);
            EXPECT_LE(TamanhoNaSelecao(condicao), 2000u);
            // As the procedures receive it: checked and written again with the longest alias (8 characters
            // with its dot) before each column.
            EXPECT_LE(CondicaoCodigos(condicao, "BDCODCOL", "ABCDEFG").size(), 2000u);
            juntas.insert(juntas.end(), p.begin(), p.end());
        }
        EXPECT_EQ(juntas, caso.codigos);
    }
    // Consecutive codes fill whole pages.
    EXPECT_EQ(app::PaginasDeColaboradores(Codigos(1, 3000, 1), 1000).size(), 3u);
    EXPECT_TRUE(app::PaginasDeColaboradores({}, 1000).empty());
}

std::vector<int> CodigosDaConsulta(const std::string &sql) {
    std::vector<int> c;
    for (const auto &r : ConexaoAtual()->Query(sql).rows)
        c.push_back(r[0].AsInteger());
    return c;
}

std::vector<int> Comuns(std::vector<int> a, std::vector<int> b) {
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    std::vector<int> r;
    std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(r));
    return r;
}

TEST(PaginasDeColaboradoresTest, TheConditionOfAListSelectsExactlyItsCodesAndARunCalculatesExactlyThem) {
    TestDatabase banco(Conteudo::Demo);
    const std::vector<int> empresa =
        CodigosDaConsulta("select BDCODCOL from QRH_EMP_TCOLCON where BDCODEMP = 1 order by BDCODCOL");
    ASSERT_GE(empresa.size(), 25u);
    struct Caso {
        const char *nome;
        std::vector<int> codigos;
        bool calcula; //!< also run the payroll over it
    };
    const std::vector<Caso> casos = {
        {"scattered", {1, 3, 6, 9, 14, 20, 27, 500}, true},
        {"consecutive runs", {2, 3, 4, 5, 8, 9, 10, 15, 16, 17, 18}, false},
        {"runs and scattered codes mixed", {2, 4, 5, 6, 7, 11, 13, 19, 20, 21, 25}, true},
        {"one code", {5}, false},
        {"two consecutive codes", {5, 6}, false},
        {"a whole range", {3, 4, 5, 6, 7, 8}, false},
        {"more scattered codes than Firebird takes in one list", Codigos(1, 1600, 2), false},
    };
    // Every company code a run of the month calculates.
    app::PedidoCalculo pedido;
    pedido.tipo = TipoDeFolha("normal");
    pedido.competencia = 202601;
    pedido.empresa = 1;
    pedido.recalcular = true;
    app::ProgressoCalculo progresso;
    const std::vector<int> daEmpresa = app::CalculaFolha(pedido, banco.Path(), progresso).calculados;
    ASSERT_FALSE(daEmpresa.empty());
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        const std::string condicao = app::CondicaoColaboradores(caso.codigos);
        // As a data set names it: checked and written again with the table's alias.
        EXPECT_EQ(CodigosDaConsulta("select C.BDCODCOL from QRH_EMP_TCOLCON C where C.BDCODEMP = 1 and " +
                                    CondicaoCodigos(condicao, "BDCODCOL", "C") + " order by 1"),
                  Comuns(caso.codigos, empresa))
            << condicao;
        if (!caso.calcula)
            continue;
        for (int trabalhadores : {1, 2}) {
            pedido.colaboradores = caso.codigos;
            pedido.trabalhadores = trabalhadores;
            std::vector<int> calculados = app::CalculaFolha(pedido, banco.Path(), progresso).calculados;
            std::sort(calculados.begin(), calculados.end());
            EXPECT_EQ(calculados, Comuns(caso.codigos, daEmpresa)) << trabalhadores << " trabalhadores";
        }
    }
}

} // namespace
} // namespace folha::test
