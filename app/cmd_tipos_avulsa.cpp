// `folha tipos-avulsa [--json]`: the one-off payroll types of the database (profit sharing, bonuses and
// the other payments of a date of their own): code, description, the calculation type each behaves as,
// the classification of its pay items and whether it is profit sharing.
#include "Command.h"

#include "payroll/other/oneoff/uFolhasAvulsasGravadas.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <iostream>
#include <memory>

namespace folha::app {
namespace cmd_tipos_avulsa {

struct Args {
    bool json = false;
    std::unique_ptr<OpcaoBanco> banco;
};

int Run(const Args &a) {
    a.banco->Valida();
    const BancoAberto aberto(a.banco->Caminho());
    const std::vector<TTipoFolhaAvulsa> tipos = TiposDeFolhaAvulsa();
    if (a.json) {
        nlohmann::ordered_json j;
        auto &lista = j["tipos"] = nlohmann::ordered_json::array();
        for (const TTipoFolhaAvulsa &t : tipos)
            lista.push_back({{"codigo", t.codigo},
                             {"descricao", t.descricao},
                             {"tipo_calculo", t.tipo_calculo},
                             {"classificacao", t.classificacao},
                             {"plr", t.plr}});
        std::cout << j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << "\n";
        return 0;
    }
    std::cout << "Tipos de folha avulsa (" << tipos.size() << "):\n";
    for (const TTipoFolhaAvulsa &t : tipos)
        std::cout << "  " << Coluna(std::to_string(t.codigo), 6) << Coluna(t.descricao, 42) << "cálculo "
                  << Coluna(std::to_string(t.tipo_calculo), 4) << "verbas " << Coluna(t.classificacao, 12)
                  << (t.plr ? "PLR (tributação exclusiva)" : "") << "\n";
    return 0;
}

CommandRun Define(CLI::App &command) {
    auto a = std::make_shared<Args>();
    command.add_flag("--json", a->json, "a resposta em JSON");
    a->banco = std::make_unique<OpcaoBanco>(command);
    return [a] { return Run(*a); };
}

RegisterCommand reg{"tipos-avulsa", "[--json]   os tipos de folha avulsa (PLR, gratificações ...) do banco", Define};

} // namespace cmd_tipos_avulsa
} // namespace folha::app
