// Demo section: an intermittent worker's convocation split among service takers. Worker 17 served both
// works of the client company in January 2026 (the first from the 1st, the second from the 15th): his
// time at each site is recorded, his convocations are calculated again and each is stored per taker, the
// shares adding up to the convocation; the split payslip of his second convocation is shown.
#include "CalculoFolha.h"
#include "Command.h"
#include "DemoPassos.h"
#include "FolhaGravada.h"

#include "payroll/intermittent/uFolhasIntermitentesGravadas.h"
#include "platform/jovconn/uConexao.h"

#include <iostream>

namespace folha::app {
namespace demo_intermitente_tomadores {

void ShowIntermitenteTomadores() {
    AplicaPassoDaDemo("74_intermitente_tomadores.sql");
    PedidoCalculo pedido;
    pedido.tipo = &TipoDeFolhaIntermitente();
    pedido.competencia = 202601;
    pedido.empresa = 1;
    pedido.colaboradores = {17};
    pedido.recalcular = true;
    ProgressoCalculo progresso;
    const ResultadoCalculo r = CalculaFolha(pedido, ConexaoAtual()->Database(), progresso);
    std::cout << "  01/2026: " << r.calculados.size() << " intermitente(s) com tempo em tomadores calculado(s) de "
              << "novo, " << r.inconsistencias.size() << " inconsistência(s)\n";
    int convocacoes = 0;
    const TotaisFolha totais =
        pedido.tipo->LeHolerites(SelecaoFolha{202601, 1, false, {17}, true}, [&](const Holerite &h) {
            ++convocacoes;
            if (h.convocacao && h.convocacao->codigo == 2)
                std::cout << "\n" << HoleriteTexto(h, 202601, true);
        });
    std::cout << "  " << convocacoes << " convocação(ões) rateada(s) entre tomadores\n" << ResumoTexto(totais);
    std::cout << "  (folha holerite --competencia 202601 --folha intermitente --por-tomador mostra cada tomador)\n";
}

RegisterDemoSection section{74, "Convocações intermitentes de 01/2026 rateadas entre tomadores de serviço",
                            ShowIntermitenteTomadores};

} // namespace demo_intermitente_tomadores
} // namespace folha::app
