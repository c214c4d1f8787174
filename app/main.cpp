// The folha host: the command line is parsed by CLI11 into the command it names, whose arguments
// are all checked before it runs. Bad usage ends with exit code 2 and a message saying what is wrong.
#include "Command.h"

#include "platform/Exceptions.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <cctype>
#include <cstring>
#include <iostream>
#include <map>

namespace folha::app {

namespace app_main {

struct CommandEntry {
    std::string usage;
    CommandDefine define;
};
std::map<std::string, CommandEntry> &Commands() {
    static std::map<std::string, CommandEntry> commands;
    return commands;
}
//! The commands that group subcommands: command -> subcommand -> entry.
std::map<std::string, std::map<std::string, CommandEntry>> &Groups() {
    static std::map<std::string, std::map<std::string, CommandEntry>> groups;
    return groups;
}

//! The usage line of a command (or a group: its subcommands' usages joined by " | ").
std::string UsageOf(const std::string &name) {
    if (const auto command = Commands().find(name); command != Commands().end())
        return command->second.usage;
    std::string text;
    for (const auto &[sub, entry] : Groups().at(name))
        text += (text.empty() ? "" : " | ") + sub + " " + entry.usage;
    return text;
}

std::string Usage() {
    std::string text =
        "folha: o motor de cálculo da folha de pagamento\n\nuso: folha COMANDO [ARGUMENTOS]\n\ncomandos:\n";
    std::map<std::string, std::string> lines;
    for (const auto &[name, entry] : Commands())
        lines[name] = UsageOf(name);
    for (const auto &[name, subs] : Groups())
        lines[name] = UsageOf(name);
    for (const auto &[name, usage] : lines)
        text += "  " + name + " " + usage + "\n";
    return text;
}

//! Whether the command line asks for JSON: a program reading stdout then learns of a failure too.
bool pedeJson = false;

//! CLI11's labels in the system's language for the help of a command.
void Localize(CLI::App &app) {
    app.option_defaults()->group("opções");
    app.set_help_flag("-h,--help", "mostra esta ajuda");
    auto formatter = app.get_formatter();
    formatter->label("Usage", "uso");
    formatter->label("Positionals", "argumentos");
    formatter->label("OPTIONS", "OPÇÕES");
    formatter->label("REQUIRED", "obrigatório");
}

//! A bad command line told in the system's language (CLI11's own texts are in English).
std::string Message(const CLI::ParseError &e) {
    const std::string text = e.what();
    const std::string name = text.substr(0, text.find(':'));
    if (dynamic_cast<const CLI::ArgumentMismatch *>(&e))
        return text.find(" missing") != std::string::npos ? "falta o valor de " + name
                                                          : "a opção " + name + " foi dada mais de uma vez";
    if (text.find("subcommand is required") != std::string::npos)
        return "falta o subcomando";
    if (dynamic_cast<const CLI::ExtrasError *>(&e))
        return "argumento não esperado: " + text.substr(text.find(": ") + 2);
    return text;
}

//! A value that is itself an option ("--banco --json"): the option's own value was left out.
//! A negative number ("--base -5") is a value, refused later for what it is.
void CheckValues(const CLI::App &command) {
    for (const CLI::Option *option : command.get_options()) {
        if (option->get_positional())
            continue;
        for (const std::string &value : option->results()) {
            // An empty value is a script whose variable came out empty, never "all" (the database
            // path says so in its own words).
            if (value.empty() && option->get_type_size_max() > 0 && option->get_name() != "--banco")
                throw CLI::ValidationError(option->get_name() + ": o valor está vazio");
            if (value.size() > 1 && value[0] == '-' && !std::isdigit(static_cast<unsigned char>(value[1])) &&
                value[1] != '.')
                throw CLI::ArgumentMismatch(option->get_name() + ": 1 required value missing");
        }
    }
}

int Run(int argc, char **argv) {
    if (argc < 2) {
        std::cerr << Usage();
        return 2;
    }
    for (int i = 2; i < argc; ++i)
        pedeJson = pedeJson || std::strcmp(argv[i], "--json") == 0;
    CLI::App app{"folha: o motor de cálculo da folha de pagamento", "folha"};
    Localize(app);
    app.require_subcommand(1);
    CLI::App *help = app.add_subcommand("help", "mostra os comandos");
    std::map<const CLI::App *, CommandRun> runs;
    for (const auto &[name, entry] : Commands()) {
        CLI::App *command = app.add_subcommand(name, entry.usage);
        Localize(*command);
        runs[command] = entry.define(*command);
    }
    for (const auto &[name, subs] : Groups()) {
        CLI::App *group = app.add_subcommand(name, UsageOf(name));
        Localize(*group);
        group->require_subcommand(1);
        for (const auto &[sub, entry] : subs) {
            CLI::App *command = group->add_subcommand(sub, entry.usage);
            Localize(*command);
            runs[command] = entry.define(*command);
        }
    }
    try {
        app.parse(argc, argv);
        const CLI::App *command = app.get_subcommands().at(0);
        if (command == help) {
            std::cout << Usage();
            return 0;
        }
        if (Groups().count(command->get_name()))
            command = command->get_subcommands().at(0);
        CheckValues(*command);
        return runs.at(command)();
    } catch (const CLI::CallForHelp &) {
        std::cout << (app.get_subcommands().empty() ? Usage() : app.help());
        return 0;
    } catch (const CLI::ParseError &e) {
        if (app.get_subcommands().empty()) {
            const std::string texto =
                (argv[1][0] == '-' ? "opção desconhecida: " : "comando desconhecido: ") + std::string(argv[1]);
            std::cerr << "folha: " << texto << "\n" << Usage();
            ErroJson(texto, 2);
            return 2;
        }
        const std::string name = app.get_subcommands().at(0)->get_name();
        std::cerr << "folha " << name << ": " << Message(e) << "\n";
        if (!Commands().count(name) && !Groups().count(name)) // help takes no arguments
            std::cerr << Usage();
        else
            std::cerr << "uso: folha " << name << " " << UsageOf(name) << "\n";
        ErroJson(Message(e), 2);
        return 2;
    }
}

} // namespace app_main

RegisterCommand::RegisterCommand(std::string name, std::string usage, CommandDefine define) {
    app_main::Commands()[std::move(name)] = {std::move(usage), std::move(define)};
}

RegisterSubcommand::RegisterSubcommand(std::string command, std::string name, std::string usage, CommandDefine define) {
    app_main::Groups()[std::move(command)][std::move(name)] = {std::move(usage), std::move(define)};
}

bool RespostaSim(const std::string &pergunta, bool naSaidaDeErro) {
    (naSaidaDeErro ? std::cerr : std::cout) << pergunta << " [s/N] " << std::flush;
    std::string resposta;
    if (!std::getline(std::cin, resposta))
        return false;
    return resposta == "s" || resposta == "S" || resposta == "sim" || resposta == "Sim";
}

void ErroJson(const std::string &texto, int codigo) {
    if (!app_main::pedeJson)
        return;
    const nlohmann::ordered_json erro{{"erro", texto}, {"codigo", codigo}};
    std::cout << erro.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << std::endl;
}

int Recusa(const std::string &comando, const std::string &texto, int codigo) {
    std::cerr << "folha " << comando << ": " << texto << "\n";
    ErroJson(texto, codigo);
    return codigo;
}

} // namespace folha::app

int main(int argc, char **argv) {
    try {
        return folha::app::app_main::Run(argc, argv);
    } catch (const folha::EDadosInvalidos &e) {
        std::cerr << "folha: " << e.what() << "\n";
        folha::app::ErroJson(e.what(), 2);
        return 2;
    } catch (const std::exception &e) {
        std::cerr << "folha: " << e.what() << "\n";
        folha::app::ErroJson(e.what(), 1);
        return 1;
    }
}
