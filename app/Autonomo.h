#pragma once
// What `folha autonomo` prints of stored self-employed services, for the demo too.
#include <nlohmann/json.hpp>

#include <string>

namespace folha {
struct TServicoCalculado;
}

namespace folha::app {

class OpcaoBanco;

//! Calculates and stores the company's services of the month not yet stored, then prints every stored
//! service of the month with the month's sums per person.
void MostraServicosAutonomos(int prEmpresa, int prCompetencia);

//! `folha autonomo --importar --arquivo FILE [--layout] [--recalcular] [--json]`: the services of a
//! client's CSV file stored and calculated; exit code 0 with no entry in the list, 1 with entries.
struct PedidoImportacaoAutonomos {
    std::string arquivo;
    bool layout = false, recalcular = false, json = false;
};
int RunImportacaoAutonomos(const PedidoImportacaoAutonomos &prPedido, const OpcaoBanco &prBanco);
//! The import of a file on the current connection, printed for the demo.
void MostraImportacaoAutonomos(const std::string &prArquivo);

namespace cmd_autonomo {
//! A stored or calculated service as `folha autonomo` prints it.
nlohmann::ordered_json ServicoJson(const TServicoCalculado &s);
void ServicoTexto(const TServicoCalculado &s);
void Imprime(const nlohmann::ordered_json &j);
} // namespace cmd_autonomo

} // namespace folha::app
