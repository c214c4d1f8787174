// Demo section: two vacations of 2026 scheduled on the employees' open acquisition periods, calculated,
// stored and posted before the January advance and payroll that read them: Carlos's 20 days from 12/01 with 10
// sold, Ana's 30 days from 19/01 over January and February; the receipt of the first. (The demo company
// configures no advance of the 13th salary for 2026: `folha ferias --adiantamento-13` pays it where an
// employee's or the company's advance item applies.)
#include "CalculoFerias.h"
#include "Command.h"
#include "FolhaGravada.h"

#include "payroll/vacation/uFeriasGravadas.h"
#include "platform/Exceptions.h"

#include <iostream>

namespace folha::app {
namespace demo_ferias {

bool Calcula(int colaborador, TDateTime inicio, int dias, int abono, bool adiantamento13) {
    TPedidoFerias pedido{1, colaborador, inicio, dias, abono};
    // The demo run again on its database calculates its vacations again.
    pedido.Recalcula = LeFeriasGravada(1, colaborador, inicio).has_value();
    try {
        const ResultadoFerias r = ProgramaECalculaFerias(pedido, adiantamento13);
        std::cout << "  colaborador " << colaborador << ": férias " << (r.gravadas ? "gravadas" : "não gravadas")
                  << ", " << r.inconsistencias.size() << " inconsistência(s)\n";
        for (const InconsistenciaHost &i : r.inconsistencias)
            std::cout << "    " << i.mensagem << "\n";
        return r.gravadas;
    } catch (const Exception &e) {
        std::cout << "  colaborador " << colaborador << ": " << e.what() << "\n";
        return false;
    }
}

void ShowFerias() {
    const TDateTime carlos = TDateTime::EncodeDate(2026, 1, 12);
    const bool gravadas = Calcula(2, carlos, 20, 10, false);
    Calcula(1, TDateTime::EncodeDate(2026, 1, 19), 30, 0, false);
    if (gravadas)
        if (const std::optional<Holerite> h = LeFeriasGravada(1, 2, carlos))
            std::cout << "\n" << HoleriteTexto(*h, carlos.Referencia());
    std::cout << "  (folha holerite --competencia 202601 --folha ferias mostra os recibos das férias do mês)\n";
}

RegisterDemoSection section{66, "Férias de 2026, programadas, calculadas e gravadas antes da folha de janeiro",
                            ShowFerias};

} // namespace demo_ferias
} // namespace folha::app
