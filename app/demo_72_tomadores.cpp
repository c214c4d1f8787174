// Demo section: January 2026's payroll split among service takers. Four employees worked at the two
// works of the client company (and one of them also at the company's own production) in January: their
// time at each site is recorded, their payroll is calculated again, stored per taker, and one split
// payslip is shown with each taker's share.
#include "CalculoFolha.h"
#include "Command.h"
#include "DemoPassos.h"
#include "FolhaGravada.h"

#include "platform/jovconn/uConexao.h"

#include <cstdio>
#include <iostream>

namespace folha::app {
namespace demo_tomadores {

//! January's taker time: employee, order, entry date, cost centre of the site.
struct Entrada {
    int colaborador, ordem;
    const char *data;
    int centro;
};
// Employee 1 (overtime, an absence and the rest days of the overtime) at three sites; 2 (overtime and
// its rest days) and 3 at both works; 21 at one work and then the company's production.
const Entrada Entradas[] = {{1, 1, "2026-01-01", 41}, {1, 2, "2026-01-12", 42},  {1, 3, "2026-01-26", 2},
                            {2, 1, "2026-01-01", 41}, {2, 2, "2026-01-19", 42},  {3, 1, "2026-01-01", 42},
                            {3, 2, "2026-01-15", 41}, {21, 1, "2026-01-01", 41}, {21, 2, "2026-01-21", 2}};

void ShowTomadores() {
    AplicaPassoDaDemo("72_tomadores.sql");
    PedidoCalculo pedido;
    pedido.competencia = 202601;
    pedido.empresa = 1;
    pedido.colaboradores = {1, 2, 3, 21};
    pedido.recalcular = true;
    ProgressoCalculo progresso;
    const ResultadoCalculo r = CalculaFolha(pedido, ConexaoAtual()->Database(), progresso);
    std::cout << "  " << r.calculados.size() << " colaborador(es) com tempo em tomadores calculado(s) de novo e "
              << "gravado(s) por tomador\n";
    const TotaisFolha totais = LeFolhaGravada(SelecaoFolha{202601, 1, false, {1}, true}, [](const Holerite &h) {
        std::cout << "\n" << HoleriteTexto(h, 202601, true);
    });
    if (totais.colaboradores == 0)
        std::cout << "  (nenhum holerite rateado gravado)\n";
    std::cout << "  (folha holerite --competencia 202601 --por-tomador mostra todos os rateados)\n";
}

RegisterDemoSection section{72, "Folha de 01/2026 rateada entre tomadores de serviço", ShowTomadores};

} // namespace demo_tomadores
} // namespace folha::app
