// `folha espelho`: the payroll mirror of a stored month: for each employee (and each taker or cost centre
// when the emission groups so) a header with the company, taker, cost centre, bases and taxes, then lines
// with an earning on the left and a deduction on the right, then the block's sums; in text or, with
// --json, one object per block and a last object with the totals. It only reads the database.
#include "Command.h"
#include "EspelhoTexto.h"
#include "FolhaGravada.h"
#include "ValidaFolha.h"

#include "platform/Exceptions.h"
#include "platform/Referencia.h"
#include "platform/ReferenciaTexto.h"
#include "platform/StringUtils.h"
#include "platform/jovconn/BancoDeDados.h"
#include "reports/uEspelhoFolha.h"

#include <CLI/CLI.hpp>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <unistd.h>

namespace folha::app {
namespace cmd_espelho {

// DefineEspelho binds the options to a shared Args, and RunEspelho carries them through the whole
// command. Valida first turns the texts into a PedidoEspelho without opening the database; then
// the database is opened, the company settled and the employees checked. LeEspelho hands over one
// block at a time, which is printed at once as text or JSON, and returns the totals for the
// closing line. Ctrl-C only sets a flag that the reading polls, so an interrupted run still prints
// the totals it was given.
struct Args {
    std::string competencia, folha = "normal", pagamento, empresa, colaborador, tomador, emissao = "empresa",
                             situacao = "todos", data, tipo;
    bool previa_rescisao = false, json = false;
    std::unique_ptr<OpcaoBanco> banco;
};

// Shared between the signal handler and the reading loop. Nothing here sets it back to 0, so once
// interrupted it stays so for the rest of the process.
std::atomic<int> interrompido{0};
// A signal handler may do very little, so it only stores the flag; the messages and the exit code
// are left to RunEspelho.
extern "C" void MarcaInterrupcao(int) { interrompido.store(1); }

// The order of the checks matters: the payroll kind is settled first because the preview, payment
// and --tipo rules test it, and the month comes before --pagamento, which is compared with it.
PedidoEspelho Valida(const Args &a) {
    PedidoEspelho p;
    if (a.folha == "normal")
        p.tipo = TTipoComboCalc::ccFolhaNormal;
    else if (a.folha == "complementar")
        p.tipo = TTipoComboCalc::ccFolhaComplementar;
    else if (a.folha == "complementar-pagamento")
        p.tipo = TTipoComboCalc::ccCompetenciaeSocial;
    else if (a.folha == "avulsa")
        p.tipo = TTipoComboCalc::ccPLR;
    else
        throw EDadosInvalidos("folha " + a.folha +
                              " não tem espelho: use normal, complementar, complementar-pagamento ou avulsa");
    if (a.previa_rescisao && a.colaborador.empty())
        throw EDadosInvalidos("--previa-rescisao mostra a prévia de rescisão de um colaborador: informe --colaborador "
                              "N e --data AAAA-MM-DD");
    if (a.previa_rescisao) {
        // The preview of the termination on that date, stored by folha rescisao --previa: its month is the date's.
        if (a.data.empty())
            throw EDadosInvalidos("--previa-rescisao mostra a prévia de rescisão da data: informe --data AAAA-MM-DD");
        // The kind is still the normal one when --folha was left out, so a preview passes this
        // test without naming a payroll.
        if (p.tipo != TTipoComboCalc::ccFolhaNormal || !a.pagamento.empty() || !a.tipo.empty())
            throw EDadosInvalidos("--previa-rescisao mostra a prévia da rescisão: não se usa com --folha " + a.folha +
                                  ", --pagamento nem --tipo");
        const TDateTime d = DataDoTexto(a.data, "--data");
        // The date becomes a year-month-day number, and dividing by 100 drops the day: 2024-03-15
        // gives 20240315 and the month 202403.
        p.previa_rescisao = AnoMesDia(d);
        p.competencia = p.previa_rescisao / 100;
        // With a preview --competencia may be left out, but if given it must agree: 202404 with
        // --data 2024-03-15 is refused.
        if (!a.competencia.empty() && CompetenciaDoTexto(a.competencia) != p.competencia)
            throw EDadosInvalidos("--data " + a.data + " não é de --competencia " + a.competencia);
    } else if (!a.data.empty())
        throw EDadosInvalidos("--data só se usa com --previa-rescisao");
    else
        p.competencia = CompetenciaDoTexto(a.competencia);
    // p.pagamento is left untouched when the option is absent. The month is already set here,
    // which the comparison below needs.
    if (!a.pagamento.empty()) {
        if (p.tipo == TTipoComboCalc::ccFolhaNormal)
            throw EDadosInvalidos("--pagamento escolhe a folha complementar ou avulsa paga na data; a folha normal do "
                                  "mês é uma só");
        const TDateTime d = DataDoTexto(a.pagamento, "--pagamento");
        p.pagamento = AnoMesDia(d);
        // Outside the complemented month's own payroll, the month named is the payment month.
        if (p.tipo != TTipoComboCalc::ccFolhaComplementar && p.pagamento / 100 != p.competencia)
            throw EDadosInvalidos("--pagamento " + a.pagamento + " não é de " + MesAnoTexto(p.competencia) +
                                  ": com --folha " + a.folha + " a competência é o mês do pagamento");
    }
    // Numbers start at 1, so 0 remains free to mean any kind; SemFolha relies on that when it
    // words its message.
    if (!a.tipo.empty()) {
        if (p.tipo != TTipoComboCalc::ccPLR)
            throw EDadosInvalidos("--tipo só se usa com --folha avulsa");
        p.tipo_avulsa = NumeroDoTexto(a.tipo, "--tipo", 1, 999999);
    }
    // Without the option the company keeps its default here, and RunEspelho settles it through
    // EmpresaDoPedido once the database is open.
    if (!a.empresa.empty())
        p.empresa = NumeroDoTexto(a.empresa, "--empresa", 1, 999999999);
    if (!a.colaborador.empty())
        p.colaboradores = ListaDeColaboradores(a.colaborador);
    if (!a.tomador.empty())
        p.tomador = NumeroDoTexto(a.tomador, "--tomador", 1, 999999999);
    // The grouping travels as a number: 0 for one block per employee, 1 by taker, 2 by cost
    // centre.
    if (a.emissao == "empresa")
        p.emissao = 0;
    else if (a.emissao == "tomador")
        p.emissao = 1;
    else if (a.emissao == "centro-custo")
        p.emissao = 2;
    else
        throw EDadosInvalidos("--emissao " + a.emissao + " não existe: use empresa, tomador ou centro-custo");
    if (a.situacao == "ativos")
        p.situacao = TSituacaoFuncionario::tcSomenteAtivos;
    else if (a.situacao == "afastados")
        p.situacao = TSituacaoFuncionario::tcAfastadosMesInteiro;
    else if (a.situacao == "demitidos")
        p.situacao = TSituacaoFuncionario::tcSomenteDemitidos;
    else if (a.situacao == "todos")
        p.situacao = TSituacaoFuncionario::tcTodosFuncionarios;
    else
        throw EDadosInvalidos("--situacao " + a.situacao + " não existe: use ativos, afastados, demitidos ou todos");
    // Checks only the form of a name given in --banco. Finding or creating the database is left to
    // Caminho, which runs after every option has been accepted.
    a.banco->Valida();
    return p;
}

//! Why the mirror has nothing to show, by kind.
std::string SemFolha(const PedidoEspelho &p, const std::string &pagamento) {
    // The pagamento argument is the text the user typed, kept for the message, while p.pagamento
    // holds the numeric key. The company number is printed as it stands in p, so it must have been
    // settled before this call.
    const std::string mes = MesAnoTexto(p.competencia), paga = pagamento.empty() ? "" : " paga em " + pagamento;
    const std::string onde = " na empresa " + std::to_string(p.empresa) +
                             (p.colaboradores.empty() ? "" : " para o(s) colaborador(es) pedido(s)");
    // Tested before the switch because a preview carries the normal payroll's kind and would
    // otherwise get the default message.
    if (p.previa_rescisao)
        return "Não há prévia de rescisão gravada para a data " +
               FormatDateTime("dd/mm/yyyy", DataDaChave(p.previa_rescisao)) + onde +
               " (calcule-a com folha rescisao --previa)";
    switch (p.tipo) {
    case TTipoComboCalc::ccFolhaComplementar:
        return "Não há folha complementar de " + mes + " gravada" + paga + onde +
               " (calcule-a com folha calcular --folha complementar)";
    // Here the month or date is when the payroll was paid, not the month it complements. The hint
    // still names --folha complementar, the same as in the case above.
    case TTipoComboCalc::ccCompetenciaeSocial:
        return "Não há folha complementar paga em " + (pagamento.empty() ? mes : pagamento) + onde +
               " (calcule-a com folha calcular --folha complementar)";
    case TTipoComboCalc::ccPLR:
        return "Não há folha avulsa" + (p.tipo_avulsa ? " do tipo " + std::to_string(p.tipo_avulsa) : "") +
               " paga em " + (pagamento.empty() ? mes : pagamento) + onde +
               " (calcule-a com folha calcular --folha avulsa)";
    // Valida lets through four kinds, so what arrives here is the normal payroll.
    default:
        return "Não há folha normal gravada em " + mes + onde + " (calcule-a com folha calcular)";
    }
}

// Amounts bound for JSON go through this one, and the finished text then goes through
// NumerosDeDinheiro; a new amount field must follow the same two steps. Valor is for the plain
// text totals, with two decimals.
std::string Dinheiro(Currency c) { return folha_gravada::Dinheiro(c); }
std::string Valor(Currency c) { return c.ToString(2); }

// A line may have only one side filled. The missing one becomes JSON null, so both keys are
// present in each line: an earning without a deduction gives "desconto": null.
nlohmann::ordered_json ItemJson(const std::optional<ItemEspelho> &i) {
    if (!i)
        return nullptr;
    return {{"verba", i->verba},
            {"descricao", folha_gravada::SemMarca(i->descricao)},
            {"referencia", Dinheiro(Currency::FromDouble(i->referencia))},
            {"valor", Dinheiro(i->valor)}};
}

std::string BlocoJson(const BlocoEspelho &b) {
    // Created explicitly as an array so that a block without lines prints [] and not null.
    nlohmann::ordered_json linhas = nlohmann::ordered_json::array();
    for (const LinhaEspelho &l : b.linhas)
        linhas.push_back({{"ordem", l.ordem}, {"provento", ItemJson(l.provento)}, {"desconto", ItemJson(l.desconto)}});
    // The ordered type keeps the keys in the order written here. Names and descriptions pass
    // through SemMarca before NumerosDeDinheiro processes the whole text.
    nlohmann::ordered_json j{{"codcol", b.codcol},
                             {"nome", folha_gravada::SemMarca(b.nome)},
                             {"empresa", b.empresa},
                             {"tomador", b.tomador},
                             {"centro_custo", b.centro_custo},
                             {"base_inss", Dinheiro(b.base_inss)},
                             {"inss", Dinheiro(b.inss)},
                             {"aliquota_efetiva_inss", Dinheiro(Currency::FromDouble(b.aliquota_efetiva_inss))},
                             {"base_irrf", Dinheiro(b.base_irrf)},
                             {"irrf", Dinheiro(b.irrf)},
                             {"base_fgts", Dinheiro(b.base_fgts)},
                             {"fgts", Dinheiro(b.fgts)},
                             {"grrf", Dinheiro(b.grrf)},
                             {"linhas", linhas},
                             {"proventos", Dinheiro(b.proventos)},
                             {"descontos", Dinheiro(b.descontos)},
                             {"liquido", Dinheiro(b.liquido)}};
    // A complementary or one-off payroll names its month, date and kind.
    if (!b.pagamento.empty()) {
        // These three keys are absent, not null, when the block has no payment date, so a reader
        // must test for their presence.
        j["competencia"] = b.referencia;
        j["pagamento"] = b.pagamento;
        j["tipo"] = folha_gravada::SemMarca(b.descricao_tipo);
    }
    // Has to run on the dumped text, after the last key was added.
    return folha_gravada::NumerosDeDinheiro(j.dump());
}

int RunEspelho(const Args &a) {
    // Runs before Caminho, which without --banco may build the demonstration database; a mistyped
    // option therefore fails before any such work.
    PedidoEspelho p = Valida(a);
    // Must live until the end of the function: the calls below receive no connection and read
    // through the current one, which this object restores on leaving, also when an exception is
    // thrown.
    const BancoAberto aberto(a.banco->Caminho());
    // Replaces the requested company with the one to use, so the employee check, the reading and
    // the error message all work with the same number.
    p.empresa = EmpresaDoPedido(p.empresa);
    ConfereColaboradores(p.empresa, p.colaboradores);
    // An empty selection is an error with its reason, not a mirror with zero totals. It is tested
    // before anything is printed, so standard output stays empty.
    if (ColaboradoresComFolha(p).empty())
        throw EDadosInvalidos(SemFolha(p, a.pagamento));
    // Installed only now, when the polling is about to start; before this point Ctrl-C keeps its
    // earlier effect.
    std::signal(SIGINT, MarcaInterrupcao);
    // The progress goes to standard error and only when that is a terminal, so a redirected log
    // gets no carriage returns and the JSON on standard output is not disturbed.
    const bool terminal = isatty(STDERR_FILENO);
    // The three callbacks print a block, tell whether to stop, and show progress. Blocks are not
    // collected here, so those already printed remain if the reading stops or throws.
    const TotaisEspelho t = LeEspelho(
        p,
        [&](const BlocoEspelho &b) {
            if (a.json)
                std::cout << BlocoJson(b) << "\n";
            else
                std::cout << BlocoTexto(b, p.competencia) << "\n";
        },
        [] { return interrompido.load() != 0; },
        [&](int feitos, int total) {
            // The carriage return rewrites the same line. The count only grows during a run, so a
            // shorter text does not leave old digits behind.
            if (terminal)
                std::cerr << "\respelho: " << feitos << " de " << total << " colaboradores" << std::flush;
        });
    // Ends the progress line, which has no line break of its own, so that what follows starts on a
    // new line.
    if (terminal)
        std::cerr << "\n";
    if (a.json) {
        // Wrapped in the key "totais", which block objects do not have, so a reader can tell this
        // last object from the blocks.
        nlohmann::ordered_json j{{"totais",
                                  {{"colaboradores", t.colaboradores},
                                   {"proventos", Dinheiro(t.proventos)},
                                   {"descontos", Dinheiro(t.descontos)},
                                   {"liquido", Dinheiro(t.liquido)}}}};
        std::cout << folha_gravada::NumerosDeDinheiro(j.dump()) << "\n";
    } else
        std::cout << "Totais: " << t.colaboradores << " colaboradores  proventos " << Valor(t.proventos)
                  << "  descontos " << Valor(t.descontos) << "  líquido " << Valor(t.liquido) << "\n";
    // Checked after the totals, which are therefore printed on an interrupted run too. The notice
    // goes to standard error, leaving the JSON lines intact.
    if (interrompido.load()) {
        std::cerr << "Espelho interrompido (Ctrl-C): mostrados os colaboradores lidos até aqui\n";
        // The shell convention for a process ended by a signal: 128 plus 2, the number of SIGINT.
        return 130;
    }
    return 0;
}

CommandRun DefineEspelho(CLI::App &command) {
    // The options write into these fields during parsing, after this function has returned; the
    // pointer captured by the callback keeps them alive.
    auto a = std::make_shared<Args>();
    command.add_option("--competencia", a->competencia, "o mês da folha")->type_name("AAAAMM");
    command
        .add_option("--folha", a->folha,
                    "a folha: normal (sem ela), complementar (do mês complementado), complementar-pagamento (as "
                    "complementares pagas no mês) ou avulsa (as pagas no mês)")
        ->type_name("NOME");
    command.add_option("--tipo", a->tipo, "com --folha avulsa: só este tipo de folha avulsa")->type_name("N");
    command.add_option("--pagamento", a->pagamento, "a data de pagamento (folhas complementar e avulsa)")
        ->type_name("AAAA-MM-DD");
    command
        .add_option("--empresa", a->empresa,
                    "a empresa (sem ela, a única aberta do banco ou a empresa padrão do banco, QRH_EMPRESA_PADRAO)")
        ->type_name("N");
    command.add_option("--colaborador", a->colaborador, "só estes colaboradores")->type_name("N,...");
    command.add_option("--tomador", a->tomador, "só este tomador de serviço")->type_name("N");
    command
        .add_option("--emissao", a->emissao, "um bloco por colaborador (empresa), por tomador ou por centro de custo")
        ->type_name("empresa|tomador|centro-custo");
    command.add_option("--situacao", a->situacao, "os colaboradores da situação (sem ela, todos)")
        ->type_name("ativos|afastados|demitidos|todos");
    command.add_flag("--previa-rescisao", a->previa_rescisao, "a prévia de rescisão de um colaborador");
    command.add_option("--data", a->data, "com --previa-rescisao: a data da rescisão")->type_name("AAAA-MM-DD");
    command.add_flag("--json", a->json, "um objeto JSON por bloco e, por último, os totais");
    // Built here because OpcaoBanco adds --banco to the command in its constructor, and that must
    // happen before parsing.
    a->banco = std::make_unique<OpcaoBanco>(command);
    return [a] { return RunEspelho(*a); };
}

// Constructing this object at program start registers the command; nothing in this code calls
// DefineEspelho directly.
RegisterCommand reg{"espelho",
                    "--competencia AAAAMM [--folha normal|complementar|complementar-pagamento|avulsa] "
                    "[--pagamento AAAA-MM-DD] [--tipo N] [--empresa N] [--colaborador N,...] [--tomador N] "
                    "[--emissao empresa|tomador|centro-custo] [--situacao ativos|afastados|demitidos|todos] [--json]   "
                    "o espelho da folha gravada: proventos e descontos lado a lado",
                    DefineEspelho};

} // namespace cmd_espelho
} // namespace folha::app
