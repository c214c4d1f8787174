// Each worker of a payroll run writes a batch on an attachment of its own while it calculates the next
// one. What is stored, posted, counted and told must be what the worker writing its batches itself
// gives, also when the database refuses a batch: its employees are told once and nothing of them stays.
#include "../../app/CalculoFolha.h"
#include "payroll/uHoleritesGravados.h"
#include "payroll/uTiposDeFolha.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace folha::test {
namespace {

constexpr int Mes = 202601;
constexpr int Recusado = 3; // the employee whose items the database refuses

struct Rodada {
    std::vector<int> calculados;
    int erros = 0;
    std::vector<std::string> mensagens, itens;
    std::string lancamentos;
};

//! The demo's month on a fresh copy, in batches of two with two workers, items of `Recusado` refused.
Rodada Roda(bool segundoPlano) {
    TestDatabase banco(Conteudo::Demo);
    Exec("create exception E_TESTE_RECUSA 'item recusado pelo teste'");
    Exec("create trigger T_TESTE_RECUSA for QRHF_EMP_TVERBAFN before insert as begin if (new.BDCODCOL = " +
         std::to_string(Recusado) + ") then exception E_TESTE_RECUSA; end");
    app::PedidoCalculo pedido;
    pedido.competencia = Mes;
    pedido.empresa = 1;
    pedido.lote = 2;
    pedido.trabalhadores = 2;
    pedido.gravaEmSegundoPlano = segundoPlano;
    app::ProgressoCalculo progresso;
    const app::ResultadoCalculo r = app::CalculaFolha(pedido, banco.Path(), progresso);
    Rodada rodada;
    rodada.calculados = r.calculados;
    rodada.erros = r.erros;
    for (const app::InconsistenciaHost &i : r.inconsistencias)
        rodada.mensagens.push_back(std::to_string(i.colaborador) + ": " + i.mensagem);
    std::sort(rodada.mensagens.begin(), rodada.mensagens.end());
    rodada.itens = LinhasDe("select BDCODCOL, BDCODVER, BDVALVFN from QRHF_EMP_TVERBAFN where BDREFFN = " +
                            std::to_string(Mes) + " order by 1, 2");
    const TLancamentosGravados l = TipoDeFolha("normal")->Lancamentos(1, Mes, Mes);
    rodada.lancamentos = l.debito.ToString(2) + "/" + l.credito.ToString(2) + "/" + std::to_string(l.lancamentos);
    return rodada;
}

TEST(GravacaoEmSegundoPlanoTest, StoresPostsAndTellsWhatWritingInPlaceDoesAlsoWhenABatchIsRefused) {
    const Rodada noLugar = Roda(false);
    const Rodada segundoPlano = Roda(true);

    // The refused batch is told once, with its employees, and none of them is stored or counted.
    const auto recusa = std::find_if(segundoPlano.mensagens.begin(), segundoPlano.mensagens.end(),
                                     [](const std::string &m) { return m.find("Lote não gravado") != std::string::npos; });
    ASSERT_NE(recusa, segundoPlano.mensagens.end());
    EXPECT_NE(recusa->find(std::to_string(Recusado)), std::string::npos) << *recusa;
    EXPECT_EQ(std::count(segundoPlano.calculados.begin(), segundoPlano.calculados.end(), Recusado), 0);
    EXPECT_GE(segundoPlano.erros, 2);
    EXPECT_GT(segundoPlano.calculados.size(), 4u);
    for (const std::string &item : segundoPlano.itens)
        EXPECT_NE(item.rfind(std::to_string(Recusado) + "|", 0), 0u) << item;

    EXPECT_EQ(segundoPlano.calculados, noLugar.calculados);
    EXPECT_EQ(segundoPlano.erros, noLugar.erros);
    EXPECT_EQ(segundoPlano.mensagens, noLugar.mensagens);
    EXPECT_EQ(segundoPlano.itens, noLugar.itens);
    EXPECT_EQ(segundoPlano.lancamentos, noLugar.lancamentos);
}

} // namespace
} // namespace folha::test
