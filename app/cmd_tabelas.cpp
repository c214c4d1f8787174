// `folha tabelas`: what the legal tables give for an amount in a month (INSS, IRRF, minimum wage,
// family allowance), computed by the engine's own routines on the demo database or --banco FILE.
#include "Command.h"

#include "foundation/uInssFaixasDBMGR.h"
#include "foundation/uIrFaixasDBMGR.h"
#include "foundation/uSalFamDBMGR.h"
#include "foundation/uSalMinDBMGR.h"
#include "platform/Referencia.h"
#include "platform/Rounding.h"
#include "platform/jovconn/uConexao.h"

#include <iostream>
#include <memory>
#include <sstream>
#include <stdexcept>

namespace folha::app {
namespace {

//! Bad input: the message is shown and the command ends with code 2.
struct Uso : std::runtime_error {
    using std::runtime_error::runtime_error;
};

int Competencia(const std::vector<std::string> &args) {
    std::string texto = Option(args, "--competencia");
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
    if (texto.size() != 6 || !ReferenciaValida(ref))
        throw Uso("Competência inválida: \"" + texto + "\" (use AAAAMM, por exemplo 202501)");
    return ref;
}

Currency Valor(const std::vector<std::string> &args, const std::string &nome, bool obrigatorio) {
    std::string texto = Option(args, nome);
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

int Inteiro(const std::vector<std::string> &args, const std::string &nome) {
    std::string texto = Option(args, nome, "0");
    try {
        size_t usados = 0;
        int n = std::stoi(texto, &usados);
        if (usados == texto.size() && n >= 0 && n <= 99)
            return n;
    } catch (const std::exception &) {
    }
    throw Uso("Número inválido em " + nome + ": \"" + texto + "\"");
}

//! Money with two decimals, for people and for JSON alike.
std::string M(Currency c) { return c.ToString(2); }

void Campo(std::ostream &o, bool &primeiro, const std::string &nome, const std::string &valor) {
    o << (primeiro ? "" : ", ") << "\"" << nome << "\": " << valor;
    primeiro = false;
}

int Inss(const std::vector<std::string> &args) {
    const int ref = Competencia(args);
    const Currency base = Valor(args, "--base", true);
    std::unique_ptr<TInssFaixasMGR> mgr(TInssFaixasMGR::CreateMgr(nullptr, false));
    mgr->SelectCalcTab(1, ref);
    if (mgr->IsEmpty())
        throw Uso("Não há tabela de INSS vigente na competência " + std::to_string(ref));
    const int versao = mgr->GetREFINSS();
    TParamInss p;
    p.prCodInss = 1;
    p.prBase = base;
    p.prRefCalc = ref;
    TResultInss r = mgr->ValorInss(p);
    if (HasFlag(args, "--json")) {
        bool primeiro = true;
        std::cout << "{";
        Campo(std::cout, primeiro, "Competencia", std::to_string(ref));
        Campo(std::cout, primeiro, "Tabela", std::to_string(versao));
        Campo(std::cout, primeiro, "BaseINSS", M(r.BaseINSS));
        Campo(std::cout, primeiro, "ValINSS", M(r.ValINSS));
        Campo(std::cout, primeiro, "AliqINSS", M(r.AliqINSS));
        Campo(std::cout, primeiro, "BaseINSSMV", M(r.BaseINSSMV));
        Campo(std::cout, primeiro, "TetoINSS", M(mgr->BaseTetoInss(1)));
        std::cout << "}\n";
        return 0;
    }
    std::cout << "INSS da competência " << ref << " (tabela de " << versao << ")\n"
              << "  BaseINSS    " << M(r.BaseINSS) << "\n"
              << "  ValINSS     " << M(r.ValINSS) << "\n"
              << "  AliqINSS    " << M(r.AliqINSS) << "\n"
              << "  BaseINSSMV  " << M(r.BaseINSSMV) << "\n"
              << "  Teto        " << M(mgr->BaseTetoInss(1)) << "\n";
    return 0;
}

int Irrf(const std::vector<std::string> &args) {
    const int ref = Competencia(args);
    const Currency bruto = Valor(args, "--base", true);
    const Currency inss = Valor(args, "--inss", false);
    const int dependentes = Inteiro(args, "--dependentes");
    if (inss > bruto)
        throw Uso("O INSS (--inss) é maior que o rendimento bruto (--base)");
    std::unique_ptr<TIrFaixasMGR> mgr(TIrFaixasMGR::CreateMgr(nullptr, false, true));
    // Income tax follows the month of payment: the competence given is the payment month.
    mgr->SelectCalc(1, 0, ref);
    if (!mgr->SearchCalc(1, 1, 0, false))
        throw Uso("Não há tabela de IRRF vigente no mês de pagamento " + std::to_string(ref));
    TControlaDesSimplificadoIR controle;
    controle.FParametroColaborador = HasFlag(args, "--simplificado");
    controle.FBaseIRBruta = bruto;
    controle.FValorPrevidencia = inss;
    TParamIr p;
    p.prObjSimplificado = &controle;
    p.prCodIr = 1;
    p.prTipoCalcIR = 1;
    p.prNroDep = dependentes;
    p.prBase = bruto - inss;
    p.prBaseSemDescontos = bruto;
    TResultIr r = mgr->ValorIr(p);
    struct Linha {
        const char *nome;
        std::string valor;
    };
    const Linha linhas[] = {
        {"BaseIR", M(r.BaseIR)},
        {"ValIR", M(r.ValIR)},
        {"AliqIR", M(r.AliqIR)},
        {"ValDepIR", M(r.ValDepIR)},
        {"ValDSimpl", M(r.ValDSimpl)},
        {"ValDifDed", M(r.ValDifDed)},
        {"BaseIrBruta", M(r.BaseIrBruta)},
        {"ValDed", M(r.ValDed)},
        {"ParcelaDeduzir", M(r.ParcelaDeduzir)},
        {"TipoDed", std::to_string(r.TipoDed)},
        {"ValPorDep", M(r.ValPorDep)},
        {"FaixaRedutor", M(r.FaixaRedutor)},
        {"BaseBrutaRedutor", M(r.BaseBrutaRedutor)},
        {"IndiceRedutor",
         [&] {
             std::ostringstream o;
             o << r.IndiceRedutor;
             return o.str();
         }()},
        {"LimiteRedutor", M(r.LimiteRedutor)},
        {"DescontoRedutor", M(r.DescontoRedutor)},
        {"ValorIrAntesRedutor", M(r.ValorIrAntesRedutor)},
        {"IRSemSimplificado", M(controle.FIRSEMSIMPLIFICADO)},
        {"IRComSimplificado", M(controle.FIRCOMSIMPLIFICADO)},
    };
    if (HasFlag(args, "--json")) {
        bool primeiro = true;
        std::cout << "{";
        Campo(std::cout, primeiro, "Competencia", std::to_string(ref));
        for (const auto &l : linhas)
            Campo(std::cout, primeiro, l.nome, l.valor);
        std::cout << "}\n";
        return 0;
    }
    std::cout << "IRRF do mês de pagamento " << ref << " ("
              << (r.TipoDed == 1 ? "desconto simplificado" : "deduções legais") << ")\n";
    for (const auto &l : linhas)
        std::cout << "  " << l.nome << std::string(22 - std::string(l.nome).size(), ' ') << l.valor << "\n";
    return 0;
}

int SalMin(const std::vector<std::string> &args) {
    const int ref = Competencia(args);
    std::unique_ptr<TSalMinMGR> mgr(TSalMinMGR::CreateMgrFirst0(nullptr, false));
    mgr->Select_Calc(ref);
    if (mgr->IsEmpty())
        throw Uso("Não há salário mínimo vigente na competência " + std::to_string(ref));
    Currency valor = mgr->GetSalarioMinimo(ref);
    if (HasFlag(args, "--json"))
        std::cout << "{\"Competencia\": " << ref << ", \"Vigencia\": " << mgr->GetREFSM()
                  << ", \"SalarioMinimo\": " << M(valor) << "}\n";
    else
        std::cout << "Salário mínimo da competência " << ref << " (vigente desde " << mgr->GetREFSM()
                  << "): " << M(valor) << "\n";
    return 0;
}

int SalFam(const std::vector<std::string> &args) {
    const int ref = Competencia(args);
    const Currency base = Valor(args, "--base", true);
    const int dependentes = Inteiro(args, "--dependentes");
    std::unique_ptr<TSalFamFaixasMGR> mgr(TSalFamFaixasMGR::CreateMgr(nullptr, false));
    mgr->SelectCalc(ref);
    if (mgr->IsEmpty())
        throw Uso("Não há tabela de salário-família vigente na competência " + std::to_string(ref));
    const int versao = mgr->GetREFSF();
    // The interpreter's family-allowance function rounds the allowance to the cent.
    Currency valor = Arredonda(mgr->ValSf(base, dependentes), 2);
    if (HasFlag(args, "--json"))
        std::cout << "{\"Competencia\": " << ref << ", \"Tabela\": " << versao << ", \"Base\": " << M(base)
                  << ", \"Dependentes\": " << dependentes << ", \"ValSf\": " << M(valor) << "}\n";
    else
        std::cout << "Salário-família da competência " << ref << " (tabela de " << versao << "), base " << M(base)
                  << ", " << dependentes << " dependente(s): " << M(valor) << "\n";
    return 0;
}

int RunTabelas(const std::vector<std::string> &args) {
    const std::string uso = "uso: folha tabelas inss|irrf|salmin|salfam --competencia AAAAMM [--base VALOR] "
                            "[--inss VALOR] [--dependentes N] [--simplificado] [--json] [--banco ARQUIVO]";
    if (args.empty()) {
        std::cerr << uso << "\n";
        return 2;
    }
    const std::string qual = args[0];
    int (*fn)(const std::vector<std::string> &) = qual == "inss"     ? Inss
                                                  : qual == "irrf"   ? Irrf
                                                  : qual == "salmin" ? SalMin
                                                  : qual == "salfam" ? SalFam
                                                                     : nullptr;
    if (!fn) {
        std::cerr << "Tabela desconhecida: \"" << qual << "\"\n" << uso << "\n";
        return 2;
    }
    try {
        // Inputs are checked before the database is opened.
        Competencia(args);
        std::string path = DemoDatabasePath(args);
        auto con = TConexao::Abrir(path);
        TConexao *anterior = SetConexaoAtual(con.get());
        struct Restaura {
            TConexao *c;
            ~Restaura() { SetConexaoAtual(c); }
        } restaura{anterior};
        return fn(args);
    } catch (const Uso &e) {
        std::cerr << e.what() << "\n";
        return 2;
    } catch (const std::exception &e) {
        std::cerr << "Erro: " << e.what() << "\n";
        return 1;
    }
}

RegisterCommand reg{"tabelas",
                    "inss|irrf|salmin|salfam --competencia AAAAMM ...   INSS, IRRF, salário mínimo e salário-família "
                    "das tabelas legais",
                    RunTabelas};

} // namespace
} // namespace folha::app
