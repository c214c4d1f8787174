#pragma once
// The commands of the folha host. Each command lives in its own file and registers itself with a
// function that declares its arguments on its CLI11 command (CLI11 is included only by those files)
// and returns what runs it once the command line is parsed:
//   static folha::app::RegisterCommand reg{"init", "ARQUIVO  cria ...", DefineInit};
// Every argument is checked before a command opens or creates a database.
#include "platform/Currency.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace CLI {
class App;
class Option;
} // namespace CLI

namespace folha {
class TConexao;
}

namespace folha::app {

//! Runs a parsed command. Exit codes: 0 success, 1 failure of the run, 2 bad usage or bad input.
using CommandRun = std::function<int()>;
using CommandDefine = std::function<CommandRun(CLI::App &command)>;

struct RegisterCommand {
    RegisterCommand(std::string name, std::string usage, CommandDefine define);
};

//! One subcommand of a command that groups several ("folha exportar rh", "folha importar ponto"), each in
//! its own file; the group's usage lists its subcommands. `define` declares the subcommand's arguments.
//!   static folha::app::RegisterSubcommand reg{"exportar", "rh", "--saida PASTA ...", Define};
struct RegisterSubcommand {
    RegisterSubcommand(std::string command, std::string name, std::string usage, CommandDefine define);
};

//! A section of `folha demo`: runs on the open demo database in the order of `order`.
using DemoFn = std::function<void()>;
struct RegisterDemoSection {
    RegisterDemoSection(int order, std::string title, DemoFn fn);
};

//! The database option of a command: `--banco ARQUIVO`, else the demo database.
class OpcaoBanco {
public:
    //! Declares --banco on the command; `criaDemo` only for the demo, which builds a missing database.
    explicit OpcaoBanco(CLI::App &command, bool criaDemo = false);
    //! Refuses (EDadosInvalidos) a name given empty or too long; touches no file.
    void Valida() const;
    //! The database to open: the one named, else the demo database (created, or rebuilt when its files
    //! changed). A named database that does not exist is refused (EDadosInvalidos), except by the demo,
    //! which creates it with the demo content.
    std::string Caminho() const;
    //! Whether --banco was given.
    bool Informado() const;

private:
    std::string valor_;
    bool criaDemo_ = false;
    const CLI::Option *opcao_ = nullptr;
};

//! A command's database, open and made the current connection until the end of the scope (the
//! previous current connection comes back then).
class BancoAberto {
public:
    explicit BancoAberto(const std::string &caminho);
    ~BancoAberto();
    BancoAberto(const BancoAberto &) = delete;
    BancoAberto &operator=(const BancoAberto &) = delete;

private:
    std::unique_ptr<TConexao> con_;
    TConexao *anterior_ = nullptr;
};

//! A failure on stdout as one JSON object {"erro", "codigo"}, when the command line asked for JSON: a
//! program reading stdout learns of it too. The message itself goes to stderr (see `Recusa`).
void ErroJson(const std::string &texto, int codigo);

//! A command that will not run, told on stderr as "folha COMANDO: TEXTO" (and as JSON on stdout when
//! asked for); returns the exit code, for `return Recusa(...)`.
int Recusa(const std::string &comando, const std::string &texto, int codigo);

//! Asks a yes-or-no question on the terminal (on stdout, or on stderr when `naSaidaDeErro`): "s" or "sim"
//! is yes, anything else (or the end of the input) no.
bool RespostaSim(const std::string &pergunta, bool naSaidaDeErro = false);

//! The whole text as an integer within [minimo, maximo]; else EDadosInvalidos naming the option.
int NumeroOpcao(const std::string &texto, const std::string &nome, int minimo, int maximo);

//! The text as an amount of money not below zero, with a decimal point ("1500.00"); else EDadosInvalidos
//! naming the option.
Currency ValorOpcao(const std::string &texto, const std::string &nome);

//! The text padded with blanks to a width counted in characters (UTF-8), for columns.
std::string Coluna(const std::string &texto, std::size_t largura);

} // namespace folha::app
