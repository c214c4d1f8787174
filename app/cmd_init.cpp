// folha init FILE: creates an empty database with the whole schema; --refazer creates again one whose
// creation was interrupted (on a server it cannot be deleted as a file).
#include "Command.h"

#include "platform/Exceptions.h"
#include "platform/jovconn/BancoDeDados.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>
#include <vector>

namespace folha::app {
namespace cmd_init {

// Creates the database and returns 0, or 2 when no file was named. Other failures leave as
// exceptions from the calls below, so the success message is printed only after the creation has
// returned.
int RunInit(const std::string &arquivo, bool dado, bool demo, bool refazer) {
    if (!dado) {
        std::cerr << "uso: folha init [--demo] [--refazer] ARQUIVO\n";
        return 2;
    }
    ValidaNomeDoBanco(arquivo);
    // The schema folder goes first and the demo folder after it, because the demo data needs the
    // tables.
    std::vector<std::string> pastas{PastaDoProjeto("db/schema")};
    if (demo)
        pastas.push_back(PastaDoProjeto("db/demo"));
    // Both ways take the same folders, so recreating an interrupted demo database needs --demo
    // again; with --refazer alone it gets the schema only.
    if (refazer)
        RecriarBancoIncompleto(arquivo, pastas);
    else
        CriarBancoDeDados(arquivo, pastas);
    std::cout << (demo ? "Banco de dados criado com a empresa de demonstração: " : "Banco de dados criado: ") << arquivo
              << "\n";
    return 0;
}

CommandRun DefineInit(CLI::App &command) {
    auto arquivo = std::make_shared<std::string>();
    // The option belongs to the command; the pointer is kept just to ask later whether it was
    // given.
    const CLI::Option *opcao =
        command.add_option("ARQUIVO", *arquivo, "o arquivo do novo banco de dados")->type_name("");
    auto demo = std::make_shared<bool>(false);
    command.add_flag("--demo", *demo,
                     "cria-o com a empresa de demonstração e as tabelas legais, sem rodar a demonstração");
    auto refazer = std::make_shared<bool>(false);
    command.add_flag("--refazer", *refazer,
                     "cria de novo um banco cuja criação foi interrompida (também num servidor); recusa um banco "
                     "completo");
    // The count is read when the command runs, after parsing; at definition time it would still be
    // zero. The shared pointers keep the parsed values alive until then.
    return [arquivo, opcao, demo, refazer] { return RunInit(*arquivo, opcao->count() > 0, *demo, *refazer); };
}

RegisterCommand reg{"init",
                    "[--demo] [--refazer] ARQUIVO   cria um banco de dados vazio, ou com a empresa de demonstração "
                    "(--demo); recusa um arquivo existente, salvo um incompleto com --refazer",
                    DefineInit};

} // namespace cmd_init
} // namespace folha::app
