// Demo section: the 13th-salary provision of the demo company for every month of 2025, so that the
// advance paid in 11/2025 and the 13th salary of 12/2025 are paid out of what was provided, and for
// 01/2026, which starts the new year (the company's 13th-salary items of 2026 included first);
// calculated, stored and posted month after month, with the movement of 12/2025 and of 01/2026.
#include "CalculoProvisao.h"
#include "Command.h"
#include "DemoPassos.h"

#include "platform/Referencia.h"
#include "platform/jovconn/uConexao.h"

#include <cstdio>
#include <iostream>

namespace folha::app {
namespace demo_provisao {

void ShowProvisao() {
    for (int competencia = 202501; competencia <= 202601; competencia = IncReferencia(competencia)) {
        if (competencia == 202601) {
            AplicaPassoDaDemo("75_13_salario_2026.sql");
            std::cout << "  (13º salário de 2026 e suas médias incluídos na empresa para o ano)\n";
        }
        PedidoCalculo pedido;
        pedido.competencia = competencia;
        pedido.empresa = 1;
        ProgressoCalculo progresso;
        const ResultadoCalculo r = CalculaProvisao13(pedido, ConexaoAtual()->Database(), progresso);
        char linha[200];
        std::snprintf(linha, sizeof linha, "  %02d/%04d: %zu colaborador(es) provisionado(s), %zu inconsistência(s)\n",
                      competencia % 100, competencia / 100, r.calculados.size(), r.inconsistencias.size());
        std::cout << linha;
    }
    for (int competencia : {202512, 202601})
        std::cout << "\n" << ProvisaoTexto(LeProvisao13(1, competencia, {}));
    std::cout << "  (folha provisao --competencia 202601 --tipo 13 --consulta --json mostra as linhas de cada um)\n";
}

RegisterDemoSection section{75, "Provisão de 13º salário: os meses de 2025 e 01/2026", ShowProvisao};

} // namespace demo_provisao
} // namespace folha::app
