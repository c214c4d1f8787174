// Demo sections: the salary advances of 01/2026 and 02/2026, paid on the 15th, calculated, stored and
// posted before the month's normal payroll, which discounts them. The company's 40 % to everybody; Tiago
// (27), admitted on 12/01/2026, gets in January 40 % proportional to the days he works; Helena (18) her
// fixed advance, Jéssica (20) a discount launched on February's advance, Ricardo (30) his children's
// alimony. The vacations of January (Carlos, Ana) are paid before the 15th, so the advance knows them
// and, as for Vítor's leave, advances only the days the month pays as salary. February's advance comes after the
// termination of 13/02/2026 (section 80), which leaves Eliane out, and the section calculates February's normal payroll
// with the advance discounted.
#include "CalculoFolha.h"
#include "Command.h"
#include "DemoPassos.h"
#include "FolhaGravada.h"
#include "ValidaFolha.h"

#include "payroll/other/advance/uCalculo_AdiantamentoSalario.h"
#include "platform/jovconn/uConexao.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

namespace folha::app {
namespace demo_adiantamento_salarial {

constexpr int Percentual = 40;

void Linha(const std::string &prOque, const ResultadoCalculo &r) {
    std::cout << "  " << prOque << ": " << r.calculados.size() << " colaborador(es) calculado(s) e gravado(s)";
    if (!r.mantidos.empty())
        std::cout << ", " << r.mantidos.size() << " já gravado(s) mantido(s)";
    std::cout << ", " << r.inconsistencias.size() << " inconsistência(s)\n";
    for (const InconsistenciaHost &i : r.inconsistencias)
        if (i.mensagem.rfind("Informativo", 0) != 0)
            std::cout << "    " << i.mensagem << "\n";
}

//! The advance of the month paid on prPagamento (AAAA-MM-DD) in the form asked for, of the employees given
//! (none: the whole company); an advance already stored is kept.
ResultadoCalculo Adiantamento(int prCompetencia, const std::string &prPagamento, TTipoAdSal prForma,
                              std::vector<int> prColaboradores = {}) {
    PedidoCalculo pedido;
    pedido.tipo = TipoComPagamento(TipoDeFolhaDoTexto("adiantamento-salarial", "que se calcule aqui"), prPagamento,
                                   prCompetencia, true);
    pedido.competencia = prCompetencia;
    pedido.empresa = 1;
    pedido.colaboradores = std::move(prColaboradores);
    pedido.prepara = [prForma](TCalculo &prCalculo) {
        if (auto *c = dynamic_cast<TCalculo_AdiantamentoSalario *>(&prCalculo)) {
            c->SetFormaAd(prForma);
            c->SetValorAd(Currency::FromUnits(Percentual));
        }
    };
    ProgressoCalculo progresso;
    return CalculaFolha(pedido, ConexaoAtual()->Database(), progresso);
}

//! The summary of the month's stored advances and the slips of the employees named.
void Mostra(int prCompetencia, const std::string &prPagamento, const std::vector<int> &prMostrados) {
    const TTipoDeFolha &tipo =
        *TipoComPagamento(TipoDeFolhaDoTexto("adiantamento-salarial", "que se calcule aqui"), prPagamento,
                          prCompetencia, true);
    std::vector<Holerite> holerites;
    const TotaisFolha totais = tipo.LeHolerites(SelecaoFolha{prCompetencia, 1, true, {}}, [&](const Holerite &h) {
        if (std::find(prMostrados.begin(), prMostrados.end(), h.codcol) != prMostrados.end())
            holerites.push_back(h);
    });
    std::cout << "\n  Resumo do adiantamento salarial pago em " << prPagamento.substr(8, 2) << "/"
              << prPagamento.substr(5, 2) << "/" << prPagamento.substr(0, 4) << "\n"
              << ResumoTexto(totais);
    for (const Holerite &h : holerites)
        std::cout << "\n" << HoleriteTexto(h, prCompetencia);
}

void ShowJaneiro() {
    AplicaPassoDaDemo("67_adiantamento_salarial.sql");
    // The newcomer first, so that the company's run keeps his proportional advance.
    Linha("Tiago (27), admitido em 12/01/2026: 40 % proporcional aos dias",
          Adiantamento(202601, "2026-01-15", TTipoAdSal::tas_Proporcial, {27}));
    Linha("adiantamento de 15/01/2026, 40 % do salário", Adiantamento(202601, "2026-01-15", TTipoAdSal::tas_Percentual));
    Mostra(202601, "2026-01-15", {18, 27, 30});
    std::cout << "  (folha holerite --folha adiantamento-salarial --competencia 202601 mostra todos; a folha normal "
                 "de 01/2026 desconta o adiantamento na verba 125)\n";
}

void ShowFevereiro() {
    Linha("adiantamento de 15/02/2026, 40 % do salário", Adiantamento(202602, "2026-02-15", TTipoAdSal::tas_Percentual));
    Mostra(202602, "2026-02-15", {20});
    // February's normal payroll, as it was paid before the collective agreement's raise (section 85).
    PedidoCalculo pedido;
    pedido.competencia = 202602;
    pedido.empresa = 1;
    ProgressoCalculo progresso;
    Linha("folha normal de 02/2026", CalculaFolha(pedido, ConexaoAtual()->Database(), progresso));
    LeFolhaGravada(SelecaoFolha{202602, 1, false, {20, 30}},
                   [&](const Holerite &h) { std::cout << "\n" << HoleriteTexto(h, 202602); });
    std::cout << "  (folha calcular --folha adiantamento-salarial --competencia 202602 --pagamento 2026-02-15 --json "
                 "mantém os adiantamentos gravados e os mostra; folha holerite --competencia 202602 a folha)\n";
}

RegisterDemoSection janeiro{67, "Adiantamento salarial de 01/2026, pago em 15/01/2026 antes da folha de janeiro",
                            ShowJaneiro};
RegisterDemoSection fevereiro{
    81, "Adiantamento salarial de 02/2026, pago em 15/02/2026, e a folha normal de 02/2026 que o desconta",
    ShowFevereiro};

} // namespace demo_adiantamento_salarial
} // namespace folha::app
