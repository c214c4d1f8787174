// folha init FILE: creates an empty database with the whole schema.
#include "Command.h"

#include "platform/Exceptions.h"
#include "platform/jovconn/BancoDeDados.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>

namespace folha::app {
namespace cmd_init {

int RunInit(const std::string &arquivo, bool dado) {
    if (!dado) {
        std::cerr << "uso: folha init ARQUIVO\n";
        return 2;
    }
    ValidaNomeDoBanco(arquivo);
    CriarBancoDeDados(arquivo, {PastaDoProjeto("db/schema")});
    std::cout << "Banco de dados criado: " << arquivo << "\n";
    return 0;
}

CommandRun DefineInit(CLI::App &command) {
    auto arquivo = std::make_shared<std::string>();
    const CLI::Option *opcao =
        command.add_option("ARQUIVO", *arquivo, "o arquivo do novo banco de dados")->type_name("");
    return [arquivo, opcao] { return RunInit(*arquivo, opcao->count() > 0); };
}

RegisterCommand reg{"init", "ARQUIVO            cria um banco de dados vazio (recusa um arquivo existente)",
                    DefineInit};

} // namespace cmd_init
} // namespace folha::app
