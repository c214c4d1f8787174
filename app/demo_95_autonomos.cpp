// Demo section: the services of three self-employed workers in January 2026, paid by RPA: a consultant
// with an employment link elsewhere (two services sharing the month's INSS ceiling with it), a road
// carrier (SEST and SENAT, the second freight's corrected to the month's base) and a foreigner under a
// social security agreement (no INSS, IR at his own rate). Run again, the stored services are shown.
#include "Autonomo.h"
#include "Command.h"

#include <iostream>

namespace folha::app {
namespace demo_autonomos {

void ShowAutonomos() {
    MostraServicosAutonomos(1, 202601);
    std::cout << "  (folha autonomo --competencia 202601 --consulta --json mostra um objeto por serviço)\n";
}

RegisterDemoSection section{95, "Serviços de autônomos (RPA) de 01/2026: INSS, IRRF, SEST/SENAT e ISS do mês",
                            ShowAutonomos};

} // namespace demo_autonomos
} // namespace folha::app
