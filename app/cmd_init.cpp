// folha init FILE: creates an empty database with the whole schema.
#include "Command.h"

#include "platform/Exceptions.h"
#include "platform/jovconn/BancoDeDados.h"
#include "platform/jovconn/uConexao.h"

#include <iostream>

namespace folha::app {
namespace {

int RunInit(const std::vector<std::string> &args) {
    if (args.size() != 1 || args[0].empty() || args[0][0] == '-') {
        std::cerr << "uso: folha init ARQUIVO\n";
        return 2;
    }
    CriarBancoDeDados(args[0], {PastaDoProjeto("db/schema")});
    std::cout << "Banco de dados criado: " << args[0] << "\n";
    return 0;
}

RegisterCommand reg{"init", "ARQUIVO            cria um banco de dados vazio (recusa um arquivo existente)", RunInit};

} // namespace
} // namespace folha::app
