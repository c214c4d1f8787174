// `folha tabelas`: what the legal tables give for an amount in a month (INSS, IRRF, minimum wage,
// family allowance), computed by the engine's own routines on the demo database or --banco FILE.
// Every argument is checked before the database is opened or created.
#include "Command.h"

#include "foundation/uInssFaixasDBMGR.h"
#include "foundation/uIrFaixasDBMGR.h"
#include "foundation/uSalFamDBMGR.h"
#include "foundation/uSalMinDBMGR.h"
#include "platform/Referencia.h"
#include "platform/Rounding.h"
#include "platform/jovconn/BancoDeDados.h"
#include "platform/jovconn/uConexao.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>

namespace folha::app {
namespace cmd_tabelas {

using Json = nlohmann::ordered_json; // fields in the order they are written

//! Bad input: the message is shown and the command ends with code 2.
struct Uso : std::runtime_error {
    using std::runtime_error::runtime_error;
};

//! The command line of `tabelas`, as given.
struct Args {
    // Kept as text so that an empty string can mean "not given"; Valida turns each into its
    // checked form in Pedido.
    std::string tabela, competencia, base, inss, dependentes;
    bool simplificado = false, json = false;
    std::map<std::string, const CLI::Option *> opcoes; //!< by name, to refuse those a table does not take
    // Held by pointer because OpcaoBanco is built from the CLI command, which is at hand only in
    // DefineTabelas.
    std::unique_ptr<OpcaoBanco> banco;
};

//! The same, checked.
struct Pedido {
    // The month as one integer, year times 100 plus month: January 2025 is 202501.
    int ref = 0;
    // Neither is negative once Valida has run; both stay zero for a table that does not take the
    // option.
    Currency base, inss;
    int dependentes = 0;
    bool simplificado = false, json = false;
};

// Turns AAAAMM into an integer reference or throws Uso. The whole text must be consumed: "2025ab"
// stops after 4 of its 6 characters, so ref goes back to 0 and is left to the validity check
// below.
int Competencia(const std::string &texto) {
    if (texto.empty())
        throw Uso("Informe a competência: --competencia AAAAMM");
    int ref = 0;
    try {
        size_t usados = 0;
        ref = std::stoi(texto, &usados);
        if (usados != texto.size())
            ref = 0;
    } catch (const std::exception &) {
        ref = 0;
    }
    // The length is tested on the text because the number alone loses it: "0202501" also reads as
    // 202501, but has seven characters and is refused.
    if (texto.size() != 6 || !ReferenciaValida(ref))
        throw Uso("Competência inválida: \"" + texto + "\" (use AAAAMM, por exemplo 202501)");
    return ref;
}

// Reads a non-negative amount. Empty text is an error when obrigatorio is set and zero otherwise;
// text that Currency::Parse cannot read and negative amounts throw Uso. The option's name serves
// the messages alone.
Currency Valor(const std::string &texto, const std::string &nome, bool obrigatorio) {
    if (texto.empty()) {
        if (obrigatorio)
            throw Uso("Informe o valor: " + nome + " 0000.00");
        return {};
    }
    auto v = Currency::Parse(texto);
    if (!v)
        throw Uso("Valor inválido em " + nome + ": \"" + texto + "\" (use ponto decimal, por exemplo 3500.00)");
    if (*v < Currency())
        throw Uso("Valor negativo em " + nome + ": \"" + texto + "\"");
    return *v;
}

// Reads a whole number from 0 to 99. Each way of failing ends at the single throw at the bottom:
// "3x" leaves a character unread, 100 is out of range, and empty or overflowing text makes
// std::stoi throw. Empty text is therefore refused, which is why DefineTabelas presets the
// dependants to "0".
int Inteiro(const std::string &texto, const std::string &nome) {
    try {
        size_t usados = 0;
        int n = std::stoi(texto, &usados);
        if (usados == texto.size() && n >= 0 && n <= 99)
            return n;
    } catch (const std::exception &) {
    }
    throw Uso("Número inválido em " + nome + ": \"" + texto + "\"");
}

//! The options each table takes besides --competencia, --json and --banco.
const std::map<std::string, std::vector<std::string>> &OpcoesPorTabela() {
    // The keys must match those of the dispatch map in RunTabelas: Valida looks the table up with
    // at(), so a table added there and not here would throw std::out_of_range instead of a usage
    // message.
    static const std::map<std::string, std::vector<std::string>> opcoes{
        {"inss", {"--base"}},
        {"irrf", {"--base", "--inss", "--dependentes", "--simplificado"}},
        {"salmin", {}},
        {"salfam", {"--base", "--dependentes"}},
    };
    return opcoes;
}

//! Checks the whole command line, touching no database.
Pedido Valida(const Args &a) {
    // Safe to index directly because RunTabelas has already refused an empty or unknown table
    // name.
    const auto &aceitas = OpcoesPorTabela().at(a.tabela);
    // count() tells what was typed from what was preset, so the default "0" of --dependentes does
    // not make salmin refuse it. Options absent from a.opcoes, such as --competencia and --json,
    // are not looked at here.
    for (const auto &[nome, opcao] : a.opcoes)
        if (opcao->count() > 0 && std::find(aceitas.begin(), aceitas.end(), nome) == aceitas.end())
            throw Uso("A opção " + nome + " não se aplica à tabela " + a.tabela);
    Pedido p;
    p.ref = Competencia(a.competencia);
    // A table that takes --base also requires it; for salmin the base stays zero.
    const bool com_base = std::find(aceitas.begin(), aceitas.end(), "--base") != aceitas.end();
    if (com_base)
        p.base = Valor(a.base, "--base", true);
    // For a table without --inss the loop above has refused the option, so the text is empty here
    // and gives zero.
    p.inss = Valor(a.inss, "--inss", false);
    p.dependentes = Inteiro(a.dependentes, "--dependentes");
    // Irrf subtracts the INSS from the base, and this keeps the result from going below zero.
    // Equal amounts pass: 3000.00 less 3000.00 is a base of zero.
    if (p.inss > p.base && a.tabela == "irrf")
        throw Uso("O INSS (--inss) é maior que o rendimento bruto (--base)");
    p.simplificado = a.simplificado;
    p.json = a.json;
    a.banco->Valida();
    return p;
}

//! Money with two decimals, for people.
std::string M(Currency c) { return c.ToString(2); }
//! Money with two decimals as a JSON number (a double that prints as those decimals).
double J(Currency c) { return static_cast<double>(Arredonda(c, 2).Raw()) / static_cast<double>(Currency::Scale); }

// Selects the table for the month, stops with Uso if nothing was found, and lets ValorInss do the
// calculation; the code here just shows the result. The selection has to come first, since the
// version, the amounts and the ceiling are all read from the same manager.
int Inss(const Pedido &p) {
    std::unique_ptr<TInssFaixasMGR> mgr(TInssFaixasMGR::CreateMgr(nullptr, false));
    mgr->SelectCalcTab(1, p.ref);
    if (mgr->IsEmpty())
        throw Uso("Não há tabela de INSS vigente na competência " + std::to_string(p.ref));
    // The table's own reference, shown beside the month asked for so that the reader can see which
    // table answered.
    const int versao = mgr->GetREFINSS();
    TParamInss param;
    param.prCodInss = 1;
    param.prBase = p.base;
    param.prRefCalc = p.ref;
    TResultInss r = mgr->ValorInss(param);
    if (p.json) {
        Json j;
        j["Competencia"] = p.ref;
        j["Tabela"] = versao;
        j["BaseINSS"] = J(r.BaseINSS);
        j["ValINSS"] = J(r.ValINSS);
        // The rate goes through the same two-decimal rounding as the money: 11.688 is shown as
        // 11.69.
        j["AliqINSS"] = J(r.AliqINSS);
        j["BaseINSSMV"] = J(r.BaseINSSMV);
        j["TetoINSS"] = J(mgr->BaseTetoInss(1));
        std::cout << j.dump() << "\n";
        return 0;
    }
    std::cout << "INSS da competência " << p.ref << " (tabela de " << versao << ")\n"
              << "  BaseINSS    " << M(r.BaseINSS) << "\n"
              << "  ValINSS     " << M(r.ValINSS) << "\n"
              << "  AliqINSS    " << M(r.AliqINSS) << "\n"
              << "  BaseINSSMV  " << M(r.BaseINSSMV) << "\n"
              << "  Teto        " << M(mgr->BaseTetoInss(1)) << "\n";
    return 0;
}

// Prepares the two inputs of ValorIr, the parameters and the simplified-deduction control, and
// shows the fields of both afterwards. A month for which SearchCalc finds no table ends in Uso
// before anything is calculated.
int Irrf(const Pedido &p) {
    std::unique_ptr<TIrFaixasMGR> mgr(TIrFaixasMGR::CreateMgr(nullptr, false, true));
    // Income tax follows the month of payment: the competence given is the payment month.
    mgr->SelectCalc(1, 0, p.ref);
    if (!mgr->SearchCalc(1, 1, 0, false))
        throw Uso("Não há tabela de IRRF vigente no mês de pagamento " + std::to_string(p.ref));
    // Works in both directions: the flag, the gross amount and the INSS are set before ValorIr,
    // and the tax with and without the simplified deduction is read back after it. The parameters
    // hold just its address, so it must outlive that call.
    TControlaDesSimplificadoIR controle;
    controle.FParametroColaborador = p.simplificado;
    controle.FBaseIRBruta = p.base;
    controle.FValorPrevidencia = p.inss;
    TParamIr param;
    param.prObjSimplificado = &controle;
    param.prCodIr = 1;
    param.prTipoCalcIR = 1;
    param.prNroDep = p.dependentes;
    // Gross 5000.00 with INSS 500.00 gives a base of 4500.00, while prBaseSemDescontos keeps
    // 5000.00. Dependants are passed as a count and not deducted here.
    param.prBase = p.base - p.inss;
    param.prBaseSemDescontos = p.base;
    TResultIr r = mgr->ValorIr(param);
    // The three arrays give JSON and text the same names in the same order. They are split where
    // TipoDed and IndiceRedutor go, which are not Currency. The names are the JSON keys too, so
    // renaming one changes the output that programs read.
    const std::pair<const char *, Currency> valores[] = {
        {"BaseIR", r.BaseIR},           {"ValIR", r.ValIR},         {"AliqIR", r.AliqIR},
        {"ValDepIR", r.ValDepIR},       {"ValDSimpl", r.ValDSimpl}, {"ValDifDed", r.ValDifDed},
        {"BaseIrBruta", r.BaseIrBruta}, {"ValDed", r.ValDed},       {"ParcelaDeduzir", r.ParcelaDeduzir},
    };
    const std::pair<const char *, Currency> redutor[] = {
        {"ValPorDep", r.ValPorDep},
        {"FaixaRedutor", r.FaixaRedutor},
        {"BaseBrutaRedutor", r.BaseBrutaRedutor},
    };
    const std::pair<const char *, Currency> finais[] = {
        {"LimiteRedutor", r.LimiteRedutor},
        {"DescontoRedutor", r.DescontoRedutor},
        {"ValorIrAntesRedutor", r.ValorIrAntesRedutor},
        {"IRSemSimplificado", controle.FIRSEMSIMPLIFICADO},
        {"IRComSimplificado", controle.FIRCOMSIMPLIFICADO},
    };
    if (p.json) {
        Json j;
        j["Competencia"] = p.ref;
        for (const auto &[nome, valor] : valores)
            j[nome] = J(valor);
        j["TipoDed"] = r.TipoDed;
        for (const auto &[nome, valor] : redutor)
            j[nome] = J(valor);
        // Written as it comes, without the rounding to two decimals that J gives the amounts.
        j["IndiceRedutor"] = r.IndiceRedutor;
        for (const auto &[nome, valor] : finais)
            j[nome] = J(valor);
        std::cout << j.dump() << "\n";
        return 0;
    }
    // Pads the names to a column of 22. A longer name would make the unsigned subtraction wrap
    // round and std::string throw; the longest now, ValorIrAntesRedutor, has 19 characters and
    // gets 3 spaces.
    auto linha = [](const std::string &nome, const std::string &valor) {
        std::cout << "  " << nome << std::string(22 - nome.size(), ' ') << valor << "\n";
    };
    // The title follows the deduction the result reports, not the --simplificado flag, so it can
    // say legal deductions even when the flag was given.
    std::cout << "IRRF do mês de pagamento " << p.ref << " ("
              << (r.TipoDed == 1 ? "desconto simplificado" : "deduções legais") << ")\n";
    for (const auto &[nome, valor] : valores)
        linha(nome, M(valor));
    linha("TipoDed", std::to_string(r.TipoDed));
    for (const auto &[nome, valor] : redutor)
        linha(nome, M(valor));
    // linha takes text, and a stream's default format leaves out the trailing zeros that
    // std::to_string gives a floating-point number.
    std::ostringstream indice;
    indice << r.IndiceRedutor;
    linha("IndiceRedutor", indice.str());
    for (const auto &[nome, valor] : finais)
        linha(nome, M(valor));
    return 0;
}

// Needs the month alone; Valida has refused the other amounts. The emptiness test must stand
// before the reads, which would otherwise have no selected row behind them.
int SalMin(const Pedido &p) {
    std::unique_ptr<TSalMinMGR> mgr(TSalMinMGR::CreateMgrFirst0(nullptr, false));
    mgr->Select_Calc(p.ref);
    if (mgr->IsEmpty())
        throw Uso("Não há salário mínimo vigente na competência " + std::to_string(p.ref));
    Currency valor = mgr->GetSalarioMinimo(p.ref);
    if (p.json) {
        Json j;
        j["Competencia"] = p.ref;
        // The month the wage took effect, which can be earlier than the month asked for.
        j["Vigencia"] = mgr->GetREFSM();
        j["SalarioMinimo"] = J(valor);
        std::cout << j.dump() << "\n";
    } else {
        std::cout << "Salário mínimo da competência " << p.ref << " (vigente desde " << mgr->GetREFSM()
                  << "): " << M(valor) << "\n";
    }
    return 0;
}

// Takes the allowance from the table selected for the month, by base and number of dependants.
// Without --dependentes the calculation is made for 0 dependants.
int SalFam(const Pedido &p) {
    std::unique_ptr<TSalFamFaixasMGR> mgr(TSalFamFaixasMGR::CreateMgr(nullptr, false));
    mgr->SelectCalc(p.ref);
    if (mgr->IsEmpty())
        throw Uso("Não há tabela de salário-família vigente na competência " + std::to_string(p.ref));
    const int versao = mgr->GetREFSF();
    // The interpreter's family-allowance function rounds the allowance to the cent.
    Currency valor = Arredonda(mgr->ValSf(p.base, p.dependentes), 2);
    if (p.json) {
        Json j;
        j["Competencia"] = p.ref;
        j["Tabela"] = versao;
        j["Base"] = J(p.base);
        j["Dependentes"] = p.dependentes;
        j["ValSf"] = J(valor);
        std::cout << j.dump() << "\n";
    } else {
        std::cout << "Salário-família da competência " << p.ref << " (tabela de " << versao << "), base " << M(p.base)
                  << ", " << p.dependentes << " dependente(s): " << M(valor) << "\n";
    }
    return 0;
}

// Printed just when the table name is missing or unknown; the other usage errors show their own
// message alone.
const char *const UsoTabelas = "uso: folha tabelas inss|irrf|salmin|salfam --competencia AAAAMM [--base VALOR] "
                               "[--inss VALOR] [--dependentes N] [--simplificado] [--json] [--banco ARQUIVO]";

// Finds the function for the table, validates, opens the database and runs it. Bad usage returns
// 2, be it found in the arguments or, as with a month without a table, by the function itself.
// Exceptions other than Uso pass on to the caller.
int RunTabelas(const Args &a) {
    const std::map<std::string, int (*)(const Pedido &)> tabelas{
        {"inss", Inss}, {"irrf", Irrf}, {"salmin", SalMin}, {"salfam", SalFam}};
    if (a.tabela.empty()) {
        std::cerr << UsoTabelas << "\n";
        ErroJson("Informe a tabela: inss, irrf, salmin ou salfam.", 2);
        return 2;
    }
    auto fn = tabelas.find(a.tabela);
    if (fn == tabelas.end()) {
        std::cerr << "Tabela desconhecida: \"" << a.tabela << "\"\n" << UsoTabelas << "\n";
        ErroJson("Tabela desconhecida: \"" + a.tabela + "\"", 2);
        return 2;
    }
    try {
        // Validation stands before the opening, so a mistyped argument touches no database. The
        // table functions destroy their managers on returning, while aberto still exists.
        const Pedido pedido = Valida(a);
        const BancoAberto aberto(a.banco->Caminho());
        return fn->second(pedido);
    } catch (const Uso &e) {
        std::cerr << e.what() << "\n";
        ErroJson(e.what(), 2);
        return 2;
    }
}

// Declares the options and returns the action to run after parsing. CLI11 keeps references to the
// fields of Args and writes them later, so Args lives in a shared_ptr that the returned lambda
// keeps alive.
CommandRun DefineTabelas(CLI::App &command) {
    auto a = std::make_shared<Args>();
    command.add_option("TABELA", a->tabela, "inss, irrf, salmin ou salfam")->type_name("");
    // Declares a text option and records it in opcoes, which is what lets Valida refuse it for the
    // wrong table. A new table-specific option must be recorded there as well.
    auto texto = [&](const std::string &nome, std::string &valor, const std::string &tipo, const std::string &ajuda) {
        a->opcoes[nome] = command.add_option(nome, valor, ajuda)->type_name(tipo);
    };
    command.add_option("--competencia", a->competencia, "a competência (o mês de pagamento, para o IRRF)")
        ->type_name("AAAAMM");
    texto("--base", a->base, "VALOR", "o valor da base, com ponto decimal");
    texto("--inss", a->inss, "VALOR", "o INSS descontado, para o IRRF");
    texto("--dependentes", a->dependentes, "N", "o número de dependentes");
    // Stays in force when the option is not typed; Inteiro would refuse an empty text.
    a->dependentes = "0";
    a->opcoes["--simplificado"] =
        command.add_flag("--simplificado", a->simplificado, "o IRRF com o desconto simplificado, se for melhor");
    command.add_flag("--json", a->json, "a resposta em JSON");
    a->banco = std::make_unique<OpcaoBanco>(command);
    return [a] { return RunTabelas(*a); };
}

// Built during static initialisation, so the command is registered without an explicit call here.
RegisterCommand reg{"tabelas",
                    "inss|irrf|salmin|salfam --competencia AAAAMM ...   INSS, IRRF, salário mínimo e salário-família "
                    "das tabelas legais",
                    DefineTabelas};

} // namespace cmd_tabelas
} // namespace folha::app
