// `folha holerite`: the stored payroll of a month read back as payslips (items with reference and
// value, earnings, discounts, net, the bases), in text or in the JSON object of `folha calcular`: the
// normal payroll, or with --folha the kind named (the advance of the 13th salary, the 13th salary, its
// complement). With --por-tomador: the employees whose normal or complementary payroll (or intermittent
// convocation, or its complementary payroll) is split among service takers, each with the share of every
// taker.
#include "Command.h"
#include "FolhaGravada.h"
#include "ValidaFolha.h"

#include "payroll/other/advance/uAdiantamentosGravados.h"

#include "platform/Exceptions.h"
#include "platform/ReferenciaTexto.h"
#include "platform/StringUtils.h"
#include "platform/jovconn/BancoDeDados.h"
#include "platform/jovconn/uConexao.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

namespace folha::app {
namespace cmd_holerite {

// Shows stored payrolls through a TTipoDeFolha, the object that names the kind asked for, tells
// whether it is split by taker, and counts and reads its payslips. RunHolerite has Valida settle
// month, kind and options before the database is opened, then Holerites settles company and
// employees and takes one of three ways out: the worker-credit list, the JSON object, or the text
// with its summary. A selection without payslips ends in SemFolha, whereas an empty credit list is
// a normal answer.
struct Args {
    std::string competencia, empresa, colaborador, folha = "normal", pagamento, tipo;
    bool json = false, por_tomador = false, credito_trabalhador = false;
    std::unique_ptr<OpcaoBanco> banco;
};

// Args after checking. Until Holerites settles it, `empresa` is 0 when no company was named; an
// empty `colaboradores` means everyone. `tipo` is a plain pointer that nothing here frees, and
// Valida fills it before its first use.
struct Pedido {
    int competencia = 0, empresa = 0;
    std::vector<int> colaboradores;
    bool json = false, por_tomador = false, credito_trabalhador = false;
    const TTipoDeFolha *tipo = nullptr;
};

// The order matters: the month comes before TipoComPagamento, which takes it, and the kind before
// the two option checks that question it.
Pedido Valida(const Args &a) {
    Pedido p;
    // This kind is picked by its number and payment date. A typed month is refused, so
    // p.competencia is still 0 when it is handed to TipoAvulsaDoPedido, the one call on this path
    // that can fill it.
    if (a.folha == "avulsa") {
        if (!a.competencia.empty())
            throw EDadosInvalidos(
                "--competencia não se usa com --folha avulsa: informe --tipo N --pagamento AAAA-MM-DD");
        p.tipo = TipoAvulsaDoPedido(a.tipo, a.pagamento, p.competencia);
    } else if (!a.tipo.empty())
        throw EDadosInvalidos("--tipo só se usa com --folha avulsa");
    else
        p.competencia = CompetenciaDoTexto(a.competencia);
    // Left at 0 when not given; EmpresaDoPedido receives that 0 later, once the database is open.
    if (!a.empresa.empty())
        p.empresa = NumeroDoTexto(a.empresa, "--empresa", 1, 999999999);
    if (!a.colaborador.empty())
        p.colaboradores = ListaDeColaboradores(a.colaborador);
    p.json = a.json;
    // Skipped for avulsa, whose kind is already chosen above. For the others the name gives the
    // kind, and the payment date, possibly empty, is applied to it.
    if (!p.tipo)
        p.tipo = TipoComPagamento(TipoDeFolhaDoTexto(a.folha, "que se leia aqui"), a.pagamento, p.competencia, false);
    p.por_tomador = a.por_tomador;
    p.credito_trabalhador = a.credito_trabalhador;
    if (p.credito_trabalhador && p.tipo->Nome() != "adiantamento-salarial")
        throw EDadosInvalidos("--credito-trabalhador mostra as parcelas de crédito do trabalhador descontadas no "
                              "adiantamento salarial: use --folha adiantamento-salarial");
    // The kind itself answers whether it can be split, so a new kind needs no change here.
    if (p.por_tomador && !p.tipo->RateadaPorTomador())
        throw EDadosInvalidos("--por-tomador mostra o rateio da folha normal, complementar ou intermitente entre "
                              "tomadores de serviço; a folha " +
                              a.folha + " não é rateada por tomador.");
    // Last, so that a mistake in the command's own options is reported first.
    a.banco->Valida();
    return p;
}

// Throws on every path, which is what lets the callers go on without a return after it. The
// branches run from the most specific message to the general one, and each adds the note on the
// employees when some were named.
[[noreturn]] void SemFolha(const Pedido &p) {
    const std::string mes = MesAnoTexto(p.competencia);
    // Must stay ahead of the plain por_tomador test, which would also catch this case but does not
    // mention the payment date.
    if (p.por_tomador && p.tipo->Nome() == "complementar") {
        // A null payment date means that none was asked for, and the phrase disappears; otherwise
        // it reads like " paga em 05/03/2026".
        const std::string paga =
            p.tipo->Pagamento().IsNull() ? "" : " paga em " + FormatDateTime("dd/mm/yyyy", p.tipo->Pagamento());
        throw EDadosInvalidos("Não há folha complementar rateada entre tomadores de serviço gravada" + paga + " em " +
                              mes + " na empresa " + std::to_string(p.empresa) +
                              (p.colaboradores.empty() ? "" : " para o(s) colaborador(es) pedido(s)") +
                              " (os colaboradores com tomadores no mês são rateados por folha calcular)");
    }
    if (p.por_tomador)
        throw EDadosInvalidos("Não há " + p.tipo->Descricao() + " rateada entre tomadores de serviço gravada em " +
                              mes + " na empresa " + std::to_string(p.empresa) +
                              (p.colaboradores.empty() ? "" : " para o(s) colaborador(es) pedido(s)") +
                              " (os colaboradores com tomadores no mês são rateados por folha calcular)");
    // Vacations are looked up by the month they start in and calculated by another command, so the
    // general sentence would mislead.
    if (p.tipo->Nome() == "ferias")
        throw EDadosInvalidos(
            "Não há férias gravadas começando em " + mes + " na empresa " + std::to_string(p.empresa) +
            (p.colaboradores.empty() ? "" : " para o(s) colaborador(es) pedido(s)") + " (calcule-as com folha ferias)");
    // Grammatical gender of the description: true gives "gravada" and "calcule-a", false gives
    // "gravado" and "calcule-o".
    const bool a = p.tipo->Feminino();
    const std::string paga =
        p.tipo->Pagamento().IsNull() ? "" : " paga em " + FormatDateTime("dd/mm/yyyy", p.tipo->Pagamento());
    throw EDadosInvalidos("Não há " + p.tipo->Descricao() + (a ? " gravada" : " gravado") + paga + " em " + mes +
                          " na empresa " + std::to_string(p.empresa) +
                          (p.colaboradores.empty() ? "" : " para o(s) colaborador(es) pedido(s)") + " (calcule-" +
                          (a ? "a" : "o") + " com folha calcular)");
}

//! The worker-credit instalments the month's advances discounted.
int CreditoTrabalhador(const Pedido &p) {
    // Holerites has already settled company and employees, and Valida has refused any kind but the
    // salary advance.
    const auto linhas = CreditoTrabalhadorDosAdiantamentos(p.empresa, p.colaboradores, p.competencia);
    if (p.json) {
        nlohmann::ordered_json lista = nlohmann::ordered_json::array();
        // SemMarca is applied to the name and the description for the JSON alone; the text listing
        // prints them as read.
        for (const TCreditoTrabalhadorAdto &c : linhas)
            lista.push_back({{"data", FormatDateTime("yyyy-mm-dd", c.data)},
                             {"colaborador", c.colaborador},
                             {"nome", folha_gravada::SemMarca(c.nome)},
                             {"cpf", c.cpf},
                             {"verba", c.verba},
                             {"descricao", folha_gravada::SemMarca(c.descricao)},
                             {"valor", folha_gravada::Dinheiro(c.valor)}});
        nlohmann::ordered_json j{{"folha", "adiantamento-salarial"},
                                 {"competencia", p.competencia},
                                 {"empresa", p.empresa},
                                 {"credito_trabalhador", lista}};
        // The amounts entered with Dinheiro go together with this pass over the dumped text: keep
        // both when adding a field with money.
        std::cout << folha_gravada::NumerosDeDinheiro(j.dump()) << "\n";
        return 0;
    }
    std::cout << "Crédito do trabalhador descontado nos adiantamentos de " << MesAnoTexto(p.competencia) << "\n";
    for (const TCreditoTrabalhadorAdto &c : linhas)
        std::cout << "  " << FormatDateTime("dd/mm/yyyy", c.data) << "  colaborador " << c.colaborador << " " << c.nome
                  << "  verba " << c.verba << " " << c.descricao << "  " << c.valor.ToString(2) << "\n";
    // No instalment in the month is an answer, not a failure: the exit code stays 0, and the JSON
    // has an empty list.
    if (linhas.empty())
        std::cout << "  nenhuma parcela descontada\n";
    return 0;
}

// Takes its own copy of the Pedido because it replaces the company in it.
int Holerites(Pedido p) {
    // The company has to be final before the next line, which checks the employees within it.
    p.empresa = EmpresaDoPedido(p.empresa);
    ConfereColaboradores(p.empresa, p.colaboradores);
    if (p.credito_trabalhador)
        return CreditoTrabalhador(p);
    // The third value tells that all employees are wanted: --colaborador 12,15 gives false and the
    // list 12, 15; without the option it is true and the list is empty.
    SelecaoFolha selecao{p.competencia, p.empresa, p.colaboradores.empty(), p.colaboradores};
    // Set before the selection is used, since the count and the reading must see the same
    // employees.
    selecao.apenas_tomadores = p.por_tomador;
    if (p.json) {
        // The object names how many it shows before showing them.
        const int n = p.tipo->ContaHolerites(selecao);
        // Tested before the first character is written, so a refusal does not leave half an object
        // on the standard output.
        if (n == 0)
            SemFolha(p);
        EscreveFolhaJson(std::cout, *p.tipo, selecao, n, {});
        return 0;
    }
    // Each payslip is printed as it is read, without holding the month in memory. The count is
    // known at the end, from the totals.
    const TotaisFolha totais = p.tipo->LeHolerites(
        selecao, [&](const Holerite &h) { std::cout << HoleriteTexto(h, p.competencia, p.por_tomador) << "\n"; });
    // Still in time to refuse: with no payslip the callback has printed nothing.
    if (totais.colaboradores == 0)
        SemFolha(p);
    std::cout << "Resumo d" << (p.tipo->Feminino() ? "a " : "o ") << p.tipo->Descricao() << "\n" << ResumoTexto(totais);
    return 0;
}

int RunHolerite(const Args &a) {
    const Pedido pedido = Valida(a);
    // Not used by name, but it has to live until Holerites returns, as the reading happens inside
    // that call.
    const BancoAberto aberto(a.banco->Caminho());
    return Holerites(pedido);
}

CommandRun DefineHolerite(CLI::App &command) {
    auto a = std::make_shared<Args>();
    command.add_option("--competencia", a->competencia, "o mês da folha")->type_name("AAAAMM");
    command
        .add_option("--empresa", a->empresa,
                    "a empresa (sem ela, a única aberta do banco ou a empresa padrão do banco, QRH_EMPRESA_PADRAO)")
        ->type_name("N");
    command.add_option("--colaborador", a->colaborador, "só estes colaboradores")->type_name("N,...");
    // CLI11 does not check the name against this list, which is just help: Valida recognises
    // avulsa, and TipoDeFolhaDoTexto takes the rest.
    command
        .add_option("--folha", a->folha,
                    "a folha: normal (sem ela), adiantamento-13, 13, complemento-13, ferias (as que começam no mês), "
                    "complementar, intermitente, complementar-intermitente, avulsa, adiantamento-salarial")
        ->type_name("NOME");
    // Accepted here with any kind; what the date means is settled in Valida, by the helper that
    // the kind leads to.
    command
        .add_option("--pagamento", a->pagamento,
                    "com --folha complementar ou complementar-intermitente: só a paga nesta data; com --folha "
                    "avulsa: a data de pagamento")
        ->type_name("AAAA-MM-DD");
    command.add_option("--tipo", a->tipo, "com --folha avulsa: o tipo da folha avulsa")->type_name("N");
    command.add_flag("--json", a->json, "a resposta em JSON");
    command.add_flag("--por-tomador", a->por_tomador,
                     "só os colaboradores rateados entre tomadores de serviço, com a parte de cada tomador (folha "
                     "normal, complementar, intermitente ou complementar intermitente)");
    command.add_flag("--credito-trabalhador", a->credito_trabalhador,
                     "com --folha adiantamento-salarial: as parcelas de crédito do trabalhador descontadas nos "
                     "adiantamentos do mês");
    a->banco = std::make_unique<OpcaoBanco>(command);
    // The closure shares ownership of the Args that the options above write into, so they outlive
    // this function.
    return [a] { return RunHolerite(*a); };
}

RegisterCommand reg{
    "holerite",
    "--competencia AAAAMM [--folha normal|adiantamento-13|13|complemento-13|ferias|complementar] "
    "[--pagamento AAAA-MM-DD] [--empresa N] [--colaborador N,...] [--por-tomador] [--credito-trabalhador] "
    "[--json]   os "
    "holerites da folha gravada no mês",
    DefineHolerite};

} // namespace cmd_holerite
} // namespace folha::app
