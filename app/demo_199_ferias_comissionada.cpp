// Demo section: the vacation of a commissioned employee, paid on the average of her commissions (CLT
// art. 142 §3). Patrícia (12) sold on commission all of 2025 (a step of the demo's data gives her
// commissions item and what it paid); her 30 days from 02/03/2026 average the commissions of March 2025
// to February 2026: 22,930.00 / 12 = 1,910.83, with its third of 636.94. Run again, the vacation is
// calculated again.
#include "CalculoFerias.h"
#include "Command.h"
#include "DemoPassos.h"
#include "FolhaGravada.h"

#include "payroll/vacation/uFeriasGravadas.h"
#include "platform/Exceptions.h"

#include <iostream>

namespace folha::app {
namespace demo_ferias_comissionada {

constexpr int Colaboradora = 12;

void ShowFeriasComissionada() {
    AplicaPassoDaDemo("199_comissoes_comissionada.sql");
    const TDateTime inicio = TDateTime::EncodeDate(2026, 3, 2);
    TPedidoFerias pedido{1, Colaboradora, inicio, 30, 0};
    pedido.Recalcula = LeFeriasGravada(1, Colaboradora, inicio).has_value();
    try {
        const ResultadoFerias r = ProgramaECalculaFerias(pedido, false);
        std::cout << "  colaboradora " << Colaboradora << ": férias " << (r.gravadas ? "gravadas" : "não gravadas")
                  << ", " << r.inconsistencias.size() << " inconsistência(s)\n";
        for (const InconsistenciaHost &i : r.inconsistencias)
            std::cout << "    " << i.mensagem << "\n";
        if (r.gravadas)
            if (const std::optional<Holerite> h = LeFeriasGravada(1, Colaboradora, inicio))
                std::cout << "\n" << HoleriteTexto(*h, inicio.Referencia());
    } catch (const Exception &e) {
        std::cout << "  colaboradora " << Colaboradora << ": " << e.what() << "\n";
    }
    std::cout << "  (folha ferias --colaborador 12 --inicio 2026-03-02 --dias 30 --recalcular as calcula de novo)\n";
}

RegisterDemoSection section{199, "Férias de uma comissionada pela média das comissões (CLT art. 142 §3º)",
                            ShowFeriasComissionada};

} // namespace demo_ferias_comissionada
} // namespace folha::app
