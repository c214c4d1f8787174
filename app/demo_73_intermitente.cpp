// Demo section: the intermittent payroll of 01/2026: each accepted convocation of the intermittent
// workers is calculated, stored and posted as a payroll of its own, and one convocation's payslip is shown.
#include "CalculoFolha.h"
#include "Command.h"
#include "FolhaGravada.h"

#include "payroll/intermittent/uFolhasIntermitentesGravadas.h"
#include "platform/jovconn/uConexao.h"

#include <iostream>
#include <optional>

namespace folha::app {
namespace demo_intermitente {

void ShowIntermitente() {
    PedidoCalculo pedido;
    pedido.tipo = &TipoDeFolhaIntermitente();
    pedido.competencia = 202601;
    pedido.empresa = 1;
    ProgressoCalculo progresso;
    const ResultadoCalculo r = CalculaFolha(pedido, ConexaoAtual()->Database(), progresso);
    std::cout << "  01/2026: " << r.calculados.size() << " intermitente(s) calculado(s) e gravado(s), "
              << r.inconsistencias.size() << " inconsistência(s)\n";
    // The second convocation of the first worker: taxed together with the first, paid before it.
    std::optional<Holerite> mostrado;
    int convocacoes = 0;
    const TotaisFolha totais = pedido.tipo->LeHolerites(SelecaoFolha{202601, 1, true, {}}, [&](const Holerite &h) {
        ++convocacoes;
        if (!mostrado || (mostrado->codcol == h.codcol && mostrado->convocacao->codigo < 2))
            mostrado = h;
    });
    std::cout << "  " << convocacoes << " convocação(ões) paga(s)\n" << ResumoTexto(totais);
    if (mostrado)
        std::cout << "\n" << HoleriteTexto(*mostrado, 202601);
    std::cout << "  (folha holerite --competencia 202601 --folha intermitente mostra todas as convocações)\n";
}

RegisterDemoSection section{73, "Folha intermitente de 01/2026, uma folha por convocação", ShowIntermitente};

} // namespace demo_intermitente
} // namespace folha::app
