// Demo section: the collective agreement of 02/03/2026 raises the salaries 5 % from 01/2026; the
// months already paid get their differences in complementary payrolls of 01/2026 and 02/2026 paid on
// 30/03/2026, each item paying what the month's normal payroll did not, and one payslip is shown. The
// employees whose January was split among service takers (section 72) have their complementary payroll
// of 01/2026 split and stored per taker too; one of them is shown with each taker's share.
#include "CalculoFolha.h"
#include "Command.h"
#include "DemoPassos.h"
#include "FolhaGravada.h"

#include "payroll/complementary/uCalculo_FolhaComplementar.h"
#include "payroll/complementary/uFolhasComplementaresGravadas.h"
#include "platform/jovconn/uConexao.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <optional>

namespace folha::app {
namespace demo_complementar {

constexpr int Acordo = 1;                                         //!< the agreement of db/demo 956
constexpr int Pagamento = 20260330;                               //!< the payment date of the complementary payrolls

void Linha(const char *prMes, const ResultadoCalculo &r) {
    std::cout << "  " << prMes << ": " << r.calculados.size() << " colaborador(es) calculado(s) e gravado(s)";
    if (!r.mantidos.empty())
        std::cout << ", " << r.mantidos.size() << " já gravado(s) mantido(s)";
    std::cout << ", " << r.inconsistencias.size() << " inconsistência(s)\n";
}

//! The month's normal payroll as it was paid, before the raise (kept where stored).
void FolhaNormal(int prCompetencia) {
    PedidoCalculo pedido;
    pedido.competencia = prCompetencia;
    pedido.empresa = 1;
    ProgressoCalculo progresso;
    char mes[40];
    std::snprintf(mes, sizeof mes, "folha normal %02d/%04d", prCompetencia % 100, prCompetencia / 100);
    Linha(mes, CalculaFolha(pedido, ConexaoAtual()->Database(), progresso));
}

ResultadoCalculo Complementar(int prCompetencia) {
    PedidoCalculo pedido;
    pedido.tipo = &TipoDeFolhaComplementar(Pagamento);
    pedido.competencia = prCompetencia;
    pedido.empresa = 1;
    pedido.prepara = [prCompetencia](TCalculo &prCalculo) {
        if (auto *c = dynamic_cast<TCalculo_FolhaComplementar *>(&prCalculo)) {
            c->SetRefFolhaNormal(prCompetencia);
            c->SetCodigoAcConv(Acordo);
        }
    };
    ProgressoCalculo progresso;
    return CalculaFolha(pedido, ConexaoAtual()->Database(), progresso);
}

void ShowComplementar() {
    FolhaNormal(202601);
    FolhaNormal(202602);
    AplicaPassoDaDemo("85_aumento_do_acordo.sql");
    std::cout << "  Acordo coletivo de 02/03/2026: aumento de 5 % a partir de 01/2026\n";
    Linha("complementar 01/2026 paga em 30/03/2026", Complementar(202601));
    Linha("complementar 02/2026 paga em 30/03/2026", Complementar(202602));
    const TTipoDeFolha &tipo = TipoDeFolhaComplementar(Pagamento);
    std::optional<Holerite> mostrado;
    const TotaisFolha totais = tipo.LeHolerites(SelecaoFolha{202601, 1, true, {}}, [&](const Holerite &h) {
        // The first with a net to receive and its salary item paid as a difference.
        const bool salario = std::any_of(h.itens.begin(), h.itens.end(), [](const ItemHolerite &i) {
            return i.verba >= 1 && i.verba <= 4 && i.valor > Currency();
        });
        if (!mostrado && h.liquido > Currency() && salario)
            mostrado = h;
    });
    std::cout << "\n  Resumo da folha complementar de 01/2026\n" << ResumoTexto(totais);
    if (mostrado)
        std::cout << "\n" << HoleriteTexto(*mostrado, 202601);
    std::cout << "  (folha holerite --competencia 202601 --folha complementar --pagamento 2026-03-30 mostra todos)\n";

    // The employees with taker time in January: their complementary payroll is stored per taker.
    SelecaoFolha rateados{202601, 1, true, {}};
    rateados.apenas_tomadores = true;
    std::optional<Holerite> rateado;
    const TotaisFolha porTomador = tipo.LeHolerites(rateados, [&](const Holerite &h) {
        if (!rateado)
            rateado = h;
    });
    std::cout << "\n  " << porTomador.colaboradores
              << " colaborador(es) com tempo em tomadores em 01/2026: folha complementar gravada por tomador\n";
    if (rateado)
        std::cout << "\n" << HoleriteTexto(*rateado, 202601, true);
    std::cout << "  (folha holerite --competencia 202601 --folha complementar --pagamento 2026-03-30 --por-tomador "
                 "mostra todos os rateados)\n";
}

RegisterDemoSection section{85, "Folhas complementares de 01/2026 e 02/2026 do acordo coletivo, pagas em 30/03/2026",
                            ShowComplementar};

} // namespace demo_complementar
} // namespace folha::app
