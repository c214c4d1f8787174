// folha formula "TEXT" [--var NAME=VALUE ...]: parses and evaluates one formula and prints its result.
// It answers the framework's built-ins and the names given with --var; the payroll vocabulary joins
// through ResolveCliName. Exit code 2 for a formula that does not parse or evaluate.
#include "Command.h"

#include "platform/StringUtils.h"
#include "platform/jovcomp/ParserFormulaJOV.h"

#include <iostream>
#include <map>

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

int RunFormulaCommand(const std::vector<std::string> &args) {
    CliParser parser;
    std::string text;
    bool have_text = false;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--var" && i + 1 < args.size()) {
            const std::string &def = args[++i];
            size_t eq = def.find('=');
            if (eq == std::string::npos || Trim(def.substr(0, eq)).empty()) {
                std::cerr << "folha formula: --var espera NOME=VALOR, recebeu \"" << def << "\"\n";
                return 2;
            }
            // The value is itself a formula ("3000.00", "'SP'", "true"), evaluated with the names so far.
            std::string name = LowerCase(Trim(def.substr(0, eq)));
            parser.vars[name] = parser.Execute(def.substr(eq + 1), 0, "", "", "", 0, "", nullptr);
        } else if (args[i] == "--explica") {
            continue;
        } else if (!have_text) {
            text = args[i];
            have_text = true;
        } else {
            std::cerr << "folha formula: argumento a mais: \"" << args[i] << "\"\n";
            return 2;
        }
    }
    if (!have_text) {
        std::cerr << "uso: folha formula \"TEXTO\" [--var NOME=VALOR ...]\n";
        return 2;
    }
    try {
        parser.Source = text;
        parser.Run(0, "", "", "", 6);
    } catch (const EParserError &e) {
        std::cerr << "folha: " << e.what() << "\n";
        return 2;
    }
    std::cout << parser.FVResult.AsString() << "\n";
    if (HasFlag(args, "--explica") && parser.FFunctionList.Count() > 0)
        std::cout << StringReplace(parser.FFunctionList.Text(), "\r", "\n") << "\n";
    return 0;
}

} // namespace cmd_formula

static RegisterCommand reg_formula{"formula", "\"TEXTO\" [--var NOME=VALOR ...] [--explica]  avalia uma fórmula",
                                   cmd_formula::RunFormulaCommand};

} // namespace folha::app
