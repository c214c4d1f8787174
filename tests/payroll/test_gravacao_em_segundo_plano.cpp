// Each worker of a payroll run hands a batch to a writer attachment (its own, or one the workers share)
// while it calculates the next one. What is stored, posted, counted and told must be what the worker writing its
// batches itself gives, also when the database refuses a batch: its employees are told once and nothing of them stays.
// The same for the 13th salary's advance, the 13th salary and the complementary payroll.
#include "../../app/CalculoFolha.h"
#include "payroll/complementary/uCalculo_FolhaComplementar.h"
#include "payroll/complementary/uFolhasComplementaresGravadas.h"
#include "payroll/uHoleritesGravados.h"
#include "payroll/uTiposDeFolha.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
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
    std::string lancamentos, totais;
};

//! A run of `tipo` in `mes` on the open copy, in batches of two with two workers (`gravadores` writers:
//! 0, one each), pages of `pagina`.
Rodada RodaTipo(const TestDatabase &banco, const TTipoDeFolha &tipo, int mes, bool segundoPlano,
                std::function<void(TCalculo &)> prepara = {}, int pagina = 1000, int gravadores = 0) {
    app::PedidoCalculo pedido;
    pedido.tipo = &tipo;
    pedido.prepara = std::move(prepara);
    pedido.competencia = mes;
    pedido.empresa = 1;
    pedido.lote = 2;
    pedido.trabalhadores = 2;
    pedido.pagina = pagina;
    pedido.gravaEmSegundoPlano = segundoPlano;
    pedido.gravadores = gravadores;
    app::ProgressoCalculo progresso;
    const app::ResultadoCalculo r = app::CalculaFolha(pedido, banco.Path(), progresso);
    Rodada rodada;
    rodada.calculados = r.calculados;
    rodada.erros = r.erros;
    for (const app::InconsistenciaHost &i : r.inconsistencias)
        rodada.mensagens.push_back(std::to_string(i.colaborador) + ": " + i.mensagem);
    std::sort(rodada.mensagens.begin(), rodada.mensagens.end());
    const TLancamentosGravados l = tipo.Lancamentos(1, mes, mes);
    rodada.lancamentos = l.debito.ToString(2) + "/" + l.credito.ToString(2) + "/" + std::to_string(l.lancamentos);
    const TotaisFolha &t = r.totais;
    rodada.totais = std::to_string(t.colaboradores) + " " + t.proventos.ToString(2) + " " + t.descontos.ToString(2) +
                    " " + t.liquido.ToString(2) + " " + t.inss.ToString(2) + " " + t.irrf.ToString(2) + " " +
                    t.fgts.ToString(2);
    return rodada;
}

//! The demo's month on a fresh copy, items of `Recusado` refused; with `disputado`, another program
//! stores that employee's payroll while the run writes his batch.
Rodada Roda(bool segundoPlano, int pagina, int disputado = 0, int gravadores = 0) {
    TestDatabase banco(Conteudo::Demo);
    Exec("create exception E_TESTE_RECUSA 'item recusado pelo teste'");
    Exec("create trigger T_TESTE_RECUSA for QRHF_EMP_TVERBAFN before insert as begin if (new.BDCODCOL = " +
         std::to_string(Recusado) + ") then exception E_TESTE_RECUSA; end");
    if (disputado)
        Exec("create trigger T_TESTE_OUTRO for QRHF_EMP_TFOLHANORMAL before insert as begin if (new.BDCODCOL = " +
             std::to_string(disputado) +
             " and rdb$get_context('USER_TRANSACTION', 'OUTRO') is null) then in autonomous transaction do begin "
             "rdb$set_context('USER_TRANSACTION', 'OUTRO', 1); insert into QRHF_EMP_TFOLHANORMAL (BDCODEMP, "
             "BDCODCOL, BDREFFN) values (new.BDCODEMP, new.BDCODCOL, new.BDREFFN); end end");
    Rodada rodada = RodaTipo(banco, *TipoDeFolha("normal"), Mes, segundoPlano, {}, pagina, gravadores);
    rodada.itens =
        LinhasDe("select BDCODCOL, BDCODVER, BDVALVFN from QRHF_EMP_TVERBAFN where BDREFFN = " + std::to_string(Mes) +
                 " order by 1, 2");
    return rodada;
}

void EsperaIguais(const Rodada &segundoPlano, const Rodada &noLugar) {
    EXPECT_EQ(segundoPlano.calculados, noLugar.calculados);
    EXPECT_EQ(segundoPlano.erros, noLugar.erros);
    EXPECT_EQ(segundoPlano.mensagens, noLugar.mensagens);
    EXPECT_EQ(segundoPlano.itens, noLugar.itens);
    EXPECT_EQ(segundoPlano.lancamentos, noLugar.lancamentos);
    EXPECT_EQ(segundoPlano.totais, noLugar.totais);
}

//! The refused batch (of `doLote` employees) is told once, with its employees, and none of them is counted.
void EsperaRecusa(const Rodada &r, int doLote = 2) {
    const auto recusa = std::find_if(r.mensagens.begin(), r.mensagens.end(), [](const std::string &m) {
        return m.find("Lote não gravado") != std::string::npos;
    });
    ASSERT_NE(recusa, r.mensagens.end());
    EXPECT_NE(recusa->find(std::to_string(Recusado)), std::string::npos) << *recusa;
    EXPECT_EQ(std::count(r.calculados.begin(), r.calculados.end(), Recusado), 0);
    EXPECT_GE(r.erros, doLote);
    EXPECT_GT(r.calculados.size(), 4u);
}

TEST(GravacaoEmSegundoPlanoTest, StoresPostsAndTellsWhatWritingInPlaceDoesAlsoWhenABatchIsRefused) {
    // Pages of three end on a batch of one, the refused one among them: a page's last batch is received
    // while the next page is calculated.
    for (int pagina : {1000, 3}) {
        SCOPED_TRACE("páginas de " + std::to_string(pagina));
        const Rodada noLugar = Roda(false, pagina);
        // A writer per worker, and one writer both workers share (their batches queued in turn).
        for (int gravadores : {0, 1}) {
            SCOPED_TRACE(std::to_string(gravadores) + " gravadores");
            const Rodada segundoPlano = Roda(true, pagina, 0, gravadores);
            EsperaRecusa(segundoPlano, pagina == 3 ? 1 : 2);
            for (const std::string &item : segundoPlano.itens)
                EXPECT_NE(item.rfind(std::to_string(Recusado) + "|", 0), 0u) << item;
            EsperaIguais(segundoPlano, noLugar);
        }
    }
}

TEST(GravacaoEmSegundoPlanoTest, ABatchCalculatedAgainKeepsTheRefusalOfTheBatchBeforeIt) {
    // Batches of two: {3, 4} is refused; another program stores 5 while {5, 6} is written, so that batch
    // is calculated again (without 5, now stored). The refusal is told all the same.
    const Rodada noLugar = Roda(false, 1000, Recusado + 2);
    for (int gravadores : {0, 1}) {
        SCOPED_TRACE(std::to_string(gravadores) + " gravadores");
        const Rodada segundoPlano = Roda(true, 1000, Recusado + 2, gravadores);
        EsperaRecusa(segundoPlano);
        EXPECT_NE(std::find(segundoPlano.calculados.begin(), segundoPlano.calculados.end(), Recusado + 3),
                  segundoPlano.calculados.end());
        EsperaIguais(segundoPlano, noLugar);
    }
}

TEST(GravacaoEmSegundoPlanoTest, The13thSalaryAndItsAdvanceStoreAndPostWhatWritingInPlaceDoes) {
    // The advance of November, then the 13th salary of December that discounts it; the 13th salary of
    // `Recusado` is refused.
    const auto roda = [](bool segundoPlano) {
        TestDatabase banco(Conteudo::Demo);
        Exec("create exception E_TESTE_RECUSA '13º recusado pelo teste'");
        Exec("create trigger T_TESTE_RECUSA for QRHF_EMP_T13SAL before insert as begin if (new.BDCODCOL = " +
             std::to_string(Recusado) + ") then exception E_TESTE_RECUSA; end");
        std::vector<Rodada> r{RodaTipo(banco, *TipoDeFolha("adiantamento-13"), 202511, segundoPlano),
                              RodaTipo(banco, *TipoDeFolha("13"), 202512, segundoPlano)};
        r[1].itens = LinhasDe("select BDCODCOL, BDCODVER, BDVALV13 from QRHF_EMP_TVERBA13 order by 1, 2");
        return r;
    };
    const std::vector<Rodada> noLugar = roda(false);
    const std::vector<Rodada> segundoPlano = roda(true);
    EXPECT_GT(segundoPlano[0].calculados.size(), 4u);
    EXPECT_EQ(segundoPlano[0].erros, 0);
    EsperaRecusa(segundoPlano[1]);
    for (size_t i = 0; i < noLugar.size(); ++i) {
        SCOPED_TRACE(i == 0 ? "adiantamento-13" : "13");
        EsperaIguais(segundoPlano[i], noLugar[i]);
    }
}

TEST(GravacaoEmSegundoPlanoTest, TheComplementaryPayrollStoresAndPostsWhatWritingInPlaceDoes) {
    // The month stored, then the 5 % raise of agreement 1 paid as differences on 30/03/2026.
    const auto roda = [](bool segundoPlano) {
        TestDatabase banco(Conteudo::Demo);
        RodaTipo(banco, *TipoDeFolha("normal"), Mes, false);
        Exec("update QRH_EMP_THIST_AUM set BDSALBASEHAUM = round(BDSALBASEHAUM * 1.05, 2) where BDCODEMP = 1 and "
             "BDDATAEFEITOHAUM = '2026-01-01'");
        Rodada r = RodaTipo(banco, TipoDeFolhaComplementar(20260330), Mes, segundoPlano, [](TCalculo &prCalculo) {
            if (auto *c = dynamic_cast<TCalculo_FolhaComplementar *>(&prCalculo)) {
                c->SetRefFolhaNormal(Mes);
                c->SetCodigoAcConv(1);
            }
        });
        r.itens = LinhasDe("select BDCODCOL, BDCODVER, BDVALVFC from QRHF_EMP_TVERBAFC order by 1, 2");
        return r;
    };
    const Rodada noLugar = roda(false);
    const Rodada segundoPlano = roda(true);
    EXPECT_GT(segundoPlano.calculados.size(), 4u);
    EXPECT_FALSE(segundoPlano.itens.empty());
    EsperaIguais(segundoPlano, noLugar);
}

} // namespace
} // namespace folha::test
