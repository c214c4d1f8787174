// Demo section: the vacation provision of the demo company month by month from 01/2025, its first
// provision month, to 01/2026: every open acquisition period of each employee valued as a whole vacation
// from the first of the month, with the opening balance of what had accrued before the first month, each
// month's twelfth and adjustment and the charges; calculated, stored and posted, then January checked
// against its own lines and December's balances.
#include "CalculoProvisao.h"
#include "CalculoProvisaoFerias.h"
#include "Command.h"

#include "payroll/vacation/uVerificaProvisaoFerias.h"
#include "platform/Referencia.h"
#include "platform/ReferenciaTexto.h"
#include "platform/TComponent.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovconn/uConexao.h"

#include <iostream>

namespace folha::app {
namespace demo_provisao_ferias {

void ShowProvisaoFerias() {
    constexpr int primeiro = 202501, ultimo = 202601;
    for (int competencia = primeiro; competencia <= ultimo; competencia = IncReferencia(competencia)) {
        PedidoCalculo pedido;
        pedido.competencia = competencia;
        pedido.empresa = 1;
        ProgressoCalculo progresso;
        const ResultadoCalculo r = CalculaProvisaoFerias(pedido, ConexaoAtual()->Database(), progresso);
        std::cout << "  " << MesAnoTexto(competencia) << ": " << r.calculados.size()
                  << " colaborador(es) provisionado(s), " << r.inconsistencias.size() << " inconsistência(s)\n";
    }
    std::cout << "\n" << ProvisaoFeriasTexto(LeProvisaoFerias(1, ultimo, {}));
    // January's balances against its own lines and December's.
    TInconsistencias_JOV lista;
    TRecordingDialogs dialogos;
    const DialogsGuard guarda(dialogos);
    TComponent dono(nullptr);
    TVerificaProvisaoFerias v(&dono, &lista);
    v.VerificaDiferencas(ultimo, "BDCODEMP = 1", "");
    std::cout << "  Verificação de " << MesAnoTexto(ultimo) << ": " << lista.CountErros() << " diferença(s)\n";
    std::cout << "  (folha provisao --competencia 202601 --tipo ferias --consulta --json mostra as linhas de cada um)\n";
}

RegisterDemoSection section{76, "Provisão de férias: de 01/2025, o primeiro mês da empresa, a 01/2026",
                            ShowProvisaoFerias};

} // namespace demo_provisao_ferias
} // namespace folha::app
