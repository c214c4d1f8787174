// folha formula "TEXT" [--var NAME=VALUE ...]: parses and evaluates one formula and prints its result.
// It answers the framework's built-ins and the names given with --var; the payroll vocabulary joins
// through ResolveCliName. Exit code 2 for a formula that does not parse or evaluate.
#include "Command.h"

#include "platform/StringUtils.h"
#include "platform/jovcomp/ParserFormulaJOV.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <map>
#include <memory>

namespace folha::app {
namespace cmd_formula {

//! Names the command answers before the framework's built-ins; extend here to reach more vocabulary.
bool ResolveCliName(const std::map<std::string, Variant> &vars, const std::string &name, Variant &value,
                    TArgs & /*args*/) {
    if (auto it = vars.find(LowerCase(name)); it != vars.end()) {
        value = it->second;
        return true;
    }
    return false;
}

class CliParser : public TParserFormulaJOV {
public:
    bool GetValue(const std::string &name, Variant &value, TArgs &args) override {
        if (ResolveCliName(vars, name, value, args))
            return true;
        return TParserFormulaJOV::GetValue(name, value, args);
    }
    std::map<std::string, Variant> vars; //!< lower-cased name -> value, from --var
};

struct FormulaArgs {
    std::vector<std::string> texts; //!< the formula; more than one is refused
    std::vector<std::string> vars;  //!< NAME=VALUE, in the order given
    bool explica = false;
};

int RunFormulaCommand(const FormulaArgs &a) {
    if (a.texts.size() > 1) {
        std::cerr << "folha formula: argumento a mais: \"" << a.texts[1] << "\"\n";
        return 2;
    }
    if (a.texts.empty()) {
        std::cerr << "uso: folha formula \"TEXTO\" [--var NOME=VALOR ...]\n";
        return 2;
    }
    for (const std::string &def : a.vars) {
        size_t eq = def.find('=');
        if (eq == std::string::npos || Trim(def.substr(0, eq)).empty()) {
            std::cerr << "folha formula: --var espera NOME=VALOR, recebeu \"" << def << "\"\n";
            return 2;
        }
    }
    CliParser parser;
    for (const std::string &def : a.vars) {
        // The value is itself a formula ("3000.00", "'SP'", "true"), evaluated with the names so far.
        size_t eq = def.find('=');
        std::string name = LowerCase(Trim(def.substr(0, eq)));
        parser.vars[name] = parser.Execute(def.substr(eq + 1), 0, "", "", "", 0, "", nullptr);
    }
    try {
        parser.Source = a.texts[0];
        parser.Run(0, "", "", "", 6);
    } catch (const EParserError &e) {
        std::cerr << "folha: " << e.what() << "\n";
        return 2;
    }
    std::cout << parser.FVResult.AsString() << "\n";
    if (a.explica && parser.FFunctionList.Count() > 0)
        std::cout << StringReplace(parser.FFunctionList.Text(), "\r", "\n") << "\n";
    return 0;
}

CommandRun DefineFormula(CLI::App &command) {
    auto a = std::make_shared<FormulaArgs>();
    command.add_option("TEXTO", a->texts, "a fórmula")->type_name("");
    // One NAME=VALUE per --var, so that the formula may follow it.
    command.add_option("--var", a->vars, "um nome e o seu valor (ele mesmo uma fórmula)")
        ->type_name("NOME=VALOR")
        ->allow_extra_args(false);
    command.add_flag("--explica", a->explica, "mostra as funções que a fórmula chamou");
    // A formula may start with a minus sign ("-salario + 1"), which reads like an unknown option.
    command.allow_extras();
    CLI::App *cmd = &command;
    return [a, cmd] {
        for (const std::string &extra : cmd->remaining())
            a->texts.push_back(extra);
        return RunFormulaCommand(*a);
    };
}

RegisterCommand reg{"formula", "\"TEXTO\" [--var NOME=VALOR ...] [--explica]  avalia uma fórmula", DefineFormula};

} // namespace cmd_formula
} // namespace folha::app
