// folha formula "TEXT" [--var NAME=VALUE ...]: parses and evaluates one formula and prints its result.
// It answers the framework's built-ins and the names given with --var; the payroll vocabulary joins
// through ResolveCliName. Exit code 2 for a formula that does not parse or evaluate.
// folha formula --nomes [--json]: the payroll vocabulary for whoever writes formulas: every registered
// name with its family, kind, arguments and meaning, then the names still waiting for their function.
#include "Command.h"
#include "vocabulario_tsv.h"

#include "engine/uVocabulario.h"

#include "platform/StringUtils.h"
#include "platform/jovcomp/ParserFormulaJOV.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>
#include <sstream>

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
    bool nomes = false;
    bool json = false;
};

//! One line of the listing of names.
struct LinhaNome {
    std::string nome, familia, tipo, aridade, argumentos, significado;
    bool aguardando = false; //!< a name of the vocabulary that no family answers yet
};

//! The registered names by precedence and name, then the vocabulary's names that none registers.
std::vector<LinhaNome> ListaNomes() {
    const TVocabulario &vocabulario = TVocabulario::Instancia();
    std::vector<const TEntradaVocabulario *> entradas;
    for (const TEntradaVocabulario &e : vocabulario.Entradas())
        entradas.push_back(&e);
    std::stable_sort(entradas.begin(), entradas.end(), [](auto *a, auto *b) {
        if (a->Precedencia != b->Precedencia)
            return static_cast<int>(a->Precedencia) < static_cast<int>(b->Precedencia);
        return LowerCase(a->Nome) < LowerCase(b->Nome);
    });
    std::vector<LinhaNome> linhas;
    std::set<std::string> registrados;
    for (const TEntradaVocabulario *e : entradas) {
        LinhaNome l;
        l.nome = e->Nome;
        l.familia = *e->Familia;
        if (const TDescricaoNome *d = vocabulario.Descricao(e->Id)) {
            l.tipo = NomeTipo(d->Tipo);
            l.aridade = d->Aridade();
            l.argumentos = d->Argumentos;
            l.significado = d->Significado;
        }
        registrados.insert(LowerCase(e->Nome));
        linhas.push_back(std::move(l));
    }
    std::istringstream tsv(VocabularioTsv);
    std::string linha;
    std::getline(tsv, linha); // the header
    while (std::getline(tsv, linha)) {
        std::vector<std::string> campos;
        std::istringstream campo(linha);
        for (std::string c; std::getline(campo, c, '\t');)
            campos.push_back(c);
        campos.resize(4);
        if (campos[0].empty() || registrados.count(LowerCase(campos[0])))
            continue;
        LinhaNome l;
        l.nome = campos[0];
        l.familia = campos[1];
        l.tipo = campos[2];
        l.argumentos = campos[3];
        l.aguardando = true;
        linhas.push_back(std::move(l));
    }
    return linhas;
}

int RunListaNomes(bool prJson) {
    const std::vector<LinhaNome> linhas = ListaNomes();
    if (prJson) {
        nlohmann::ordered_json lista = nlohmann::ordered_json::array();
        for (const LinhaNome &l : linhas)
            lista.push_back({{"nome", l.nome},
                             {"familia", l.familia},
                             {"tipo", l.tipo},
                             {"quantidade_argumentos", l.aridade},
                             {"argumentos", l.argumentos},
                             {"significado", l.significado},
                             {"situacao", l.aguardando ? "aguardando" : "registrado"}});
        std::cout << lista.dump() << "\n"; // one line, as every command's JSON
        return 0;
    }
    std::cout << "nome\tfamília\ttipo\targumentos\tsignificado\n";
    for (const LinhaNome &l : linhas) {
        std::string argumentos = l.aridade;
        if (!l.argumentos.empty())
            argumentos += (argumentos.empty() ? "" : " ") + ("(" + l.argumentos + ")");
        std::cout << l.nome << "\t" << l.familia << "\t" << l.tipo << "\t" << argumentos << "\t"
                  << (l.aguardando ? "aguardando" : l.significado) << "\n";
    }
    return 0;
}

int RunFormulaCommand(const FormulaArgs &a) {
    if (a.nomes) {
        if (!a.texts.empty() || !a.vars.empty())
            return Recusa("formula", "--nomes não aceita fórmula nem --var", 2);
        return RunListaNomes(a.json);
    }
    if (a.json)
        return Recusa("formula", "--json só vale com --nomes", 2);
    if (a.texts.size() > 1)
        return Recusa("formula", "argumento a mais: \"" + a.texts[1] + "\"", 2);
    if (a.texts.empty()) {
        std::cerr << "uso: folha formula \"TEXTO\" [--var NOME=VALOR ...]\n";
        return 2;
    }
    for (const std::string &def : a.vars) {
        size_t eq = def.find('=');
        if (eq == std::string::npos || Trim(def.substr(0, eq)).empty())
            return Recusa("formula", "--var espera NOME=VALOR, recebeu \"" + def + "\"", 2);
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
    command.add_flag("--nomes", a->nomes, "lista os nomes do vocabulário das fórmulas");
    command.add_flag("--json", a->json, "com --nomes: a lista em JSON");
    // A formula may start with a minus sign ("-salario + 1"), which reads like an unknown option.
    command.allow_extras();
    CLI::App *cmd = &command;
    return [a, cmd] {
        for (const std::string &extra : cmd->remaining())
            a->texts.push_back(extra);
        return RunFormulaCommand(*a);
    };
}

RegisterCommand reg{"formula",
                    "\"TEXTO\" [--var NOME=VALOR ...] [--explica] | --nomes [--json]  avalia uma fórmula ou lista "
                    "os nomes",
                    DefineFormula};

} // namespace cmd_formula
} // namespace folha::app
