// Demo section: the services of February 2026 that a client sent as a CSV file
// (db/demo/servicos_rpa_202602.csv): ten services of the three self-employed workers stored and
// calculated, and two lines refused with their numbers (a 31st of February, a value of -1). Marcos's
// four services share the month's INSS ceiling and IRRF table as one calculation of the month would.
// Run again, the stored services are left alone and shown.
#include "Autonomo.h"
#include "Command.h"

#include "platform/jovconn/BancoDeDados.h"

#include <iostream>

namespace folha::app {
namespace demo_importacao_autonomos {

void ShowImportacao() {
    MostraImportacaoAutonomos(PastaDoProjeto("db/demo/servicos_rpa_202602.csv"));
    std::cout << "  (folha autonomo --importar --arquivo db/demo/servicos_rpa_202602.csv --json dá o mesmo em JSON; "
                 "folha autonomo --layout mostra o layout do arquivo)\n";
}

RegisterDemoSection section{96, "Serviços de autônomos (RPA) de 02/2026 importados de um arquivo CSV", ShowImportacao};

} // namespace demo_importacao_autonomos
} // namespace folha::app
