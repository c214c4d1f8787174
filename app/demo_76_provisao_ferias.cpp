// Demo section: the vacation provision of the demo company in 01/2026, its first provision month:
// every open acquisition period of each employee valued as a whole vacation from the first of the month,
// with the opening balance of what had accrued before, the month's twelfth and the charges; calculated,
// stored and posted, then checked against its own lines. The months of 2025 stay out: the demo's 2025
// is stored history whose pay items for vacation start in 01/2026, so a vacation valued in a 2025 month
// would not be the one the payroll pays.
#include "CalculoProvisao.h"
#include "CalculoProvisaoFerias.h"
#include "Command.h"

#include "payroll/vacation/uVerificaProvisaoFerias.h"
#include "platform/TComponent.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovconn/uConexao.h"

#include <cstdio>
#include <iostream>

namespace folha::app {
namespace demo_provisao_ferias {

void ShowProvisaoFerias() {
    constexpr int competencia = 202601;
    PedidoCalculo pedido;
    pedido.competencia = competencia;
    pedido.empresa = 1;
    ProgressoCalculo progresso;
    const ResultadoCalculo r = CalculaProvisaoFerias(pedido, ConexaoAtual()->Database(), progresso);
    char linha[200];
    std::snprintf(linha, sizeof linha, "  %02d/%04d: %zu colaborador(es) provisionado(s), %zu inconsistência(s)\n",
                  competencia % 100, competencia / 100, r.calculados.size(), r.inconsistencias.size());
    std::cout << linha << "\n" << ProvisaoFeriasTexto(LeProvisaoFerias(1, competencia, {}));
    // The month's balances against its own lines.
    TInconsistencias_JOV lista;
    TRecordingDialogs dialogos;
    const DialogsGuard guarda(dialogos);
    TComponent dono(nullptr);
    TVerificaProvisaoFerias v(&dono, &lista);
    v.VerificaDiferencas(competencia, "BDCODEMP = 1", "");
    std::cout << "  Verificação: " << lista.CountErros() << " diferença(s)\n";
    std::cout << "  (folha provisao --competencia 202601 --tipo ferias --consulta --json mostra as linhas de cada um)\n";
}

RegisterDemoSection section{76, "Provisão de férias: 01/2026, o primeiro mês da empresa", ShowProvisaoFerias};

} // namespace demo_provisao_ferias
} // namespace folha::app
