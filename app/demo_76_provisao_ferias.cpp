// Demo section: the vacation provision of the demo company month by month from 01/2025, its first
// provision month, to 01/2026 (each month opens from the balances of the one before): every open
// acquisition period of each employee valued as a whole vacation from the first of the month, with the
// opening balance of what had accrued before the first month, each month's twelfth and adjustment, the
// vacations paid out of it and the charges; calculated, stored and posted, and each month checked against
// its own lines and the balances of the month before.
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

//! The differences the verification finds in the company's month.
int Diferencas(int prCompetencia) {
    TInconsistencias_JOV lista;
    TRecordingDialogs dialogos;
    const DialogsGuard guarda(dialogos);
    TComponent dono(nullptr);
    TVerificaProvisaoFerias v(&dono, &lista);
    v.VerificaDiferencas(prCompetencia, "BDCODEMP = 1", "");
    return lista.CountErros();
}

void ShowProvisaoFerias() {
    constexpr int primeiro = 202501, ultimo = 202601;
    int diferencas = 0;
    for (int competencia = primeiro; competencia <= ultimo; competencia = IncReferencia(competencia)) {
        PedidoCalculo pedido;
        pedido.competencia = competencia;
        pedido.empresa = 1;
        ProgressoCalculo progresso;
        const ResultadoCalculo r = CalculaProvisaoFerias(pedido, ConexaoAtual()->Database(), progresso);
        const int doMes = Diferencas(competencia);
        diferencas += doMes;
        std::cout << "  " << MesAnoTexto(competencia) << ": " << r.calculados.size()
                  << " colaborador(es) provisionado(s), " << r.inconsistencias.size() << " inconsistência(s), " << doMes
                  << " diferença(s)\n";
    }
    std::cout << "\n" << ProvisaoFeriasTexto(LeProvisaoFerias(1, ultimo, {}));
    std::cout << "  Verificação: " << diferencas << " diferença(s)\n";
    std::cout << "  (folha provisao --competencia 202601 --tipo ferias --consulta --json mostra as linhas de cada um)\n";
}

RegisterDemoSection section{76, "Provisão de férias: de 01/2025, o primeiro mês da empresa, a 01/2026",
                            ShowProvisaoFerias};

} // namespace demo_provisao_ferias
} // namespace folha::app
