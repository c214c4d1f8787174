#include "Command.h"

#include "platform/Exceptions.h"

#include <algorithm>
#include <iostream>
#include <map>

namespace folha::app {

namespace {
struct CommandEntry {
    std::string usage;
    CommandFn fn;
};
std::map<std::string, CommandEntry> &Commands() {
    static std::map<std::string, CommandEntry> commands;
    return commands;
}
} // namespace

RegisterCommand::RegisterCommand(std::string name, std::string usage, CommandFn fn) {
    Commands()[std::move(name)] = {std::move(usage), std::move(fn)};
}

std::string Option(const std::vector<std::string> &args, const std::string &name, const std::string &fallback) {
    auto it = std::find(args.begin(), args.end(), name);
    if (it != args.end() && it + 1 != args.end())
        return *(it + 1);
    return fallback;
}

bool HasFlag(const std::vector<std::string> &args, const std::string &name) {
    return std::find(args.begin(), args.end(), name) != args.end();
}

int Usage(std::ostream &os) {
    os << "folha: the payroll engine\n\nusage: folha COMMAND [ARGS]\n\ncommands:\n";
    for (const auto &[name, entry] : Commands())
        os << "  " << name << " " << entry.usage << "\n";
    return 2;
}

} // namespace folha::app

int main(int argc, char **argv) {
    using namespace folha::app;
    if (argc < 2)
        return Usage(std::cerr);
    std::string name = argv[1];
    if (name == "help" || name == "--help" || name == "-h") {
        Usage(std::cout);
        return 0;
    }
    auto it = Commands().find(name);
    if (it == Commands().end()) {
        std::cerr << "folha: comando desconhecido: " << name << "\n";
        return Usage(std::cerr);
    }
    std::vector<std::string> args(argv + 2, argv + argc);
    try {
        return it->second.fn(args);
    } catch (const folha::EDadosInvalidos &e) {
        std::cerr << "folha: " << e.what() << "\n";
        return 2;
    } catch (const std::exception &e) {
        std::cerr << "folha: " << e.what() << "\n";
        return 1;
    }
}
