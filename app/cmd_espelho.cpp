// `folha espelho`: the payroll mirror of a stored month: for each employee (and each taker or cost centre
// when the emission groups so) a header with the company, taker, cost centre, bases and taxes, then lines
// with an earning on the left and a deduction on the right, then the block's sums; in text or, with
// --json, one object per block and a last object with the totals. It only reads the database.
#include "Command.h"
#include "EspelhoTexto.h"
#include "FolhaGravada.h"
#include "ValidaFolha.h"

#include "platform/Exceptions.h"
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

struct Args {
    std::string competencia, folha = "normal", pagamento, empresa, colaborador, tomador, emissao = "empresa",
                             situacao = "todos", data;
    bool previa_rescisao = false, json = false;
    std::unique_ptr<OpcaoBanco> banco;
};

std::atomic<int> interrompido{0};
extern "C" void MarcaInterrupcao(int) { interrompido.store(1); }

PedidoEspelho Valida(const Args &a) {
    PedidoEspelho p;
    if (a.folha == "normal")
        p.tipo = TTipoComboCalc::ccFolhaNormal;
    else
        throw EDadosInvalidos("folha " + a.folha +
                              " não tem espelho: o espelho mostra a folha normal (--folha normal)");
    if (a.previa_rescisao && a.colaborador.empty())
        throw EDadosInvalidos("--previa-rescisao mostra a prévia de rescisão de um colaborador: informe --colaborador "
                              "N e --data AAAA-MM-DD");
    if (a.previa_rescisao)
        throw EDadosInvalidos("A prévia de rescisão ainda não tem espelho neste banco: veja-a com folha rescisao");
    if (!a.pagamento.empty())
        throw EDadosInvalidos("--pagamento escolhe a folha complementar ou avulsa paga na data; a folha normal do mês "
                              "é uma só");
    p.competencia = CompetenciaDoTexto(a.competencia);
    if (!a.empresa.empty())
        p.empresa = NumeroDoTexto(a.empresa, "--empresa", 1, 999999999);
    if (!a.colaborador.empty())
        p.colaboradores = ListaDeColaboradores(a.colaborador);
    if (!a.tomador.empty())
        p.tomador = NumeroDoTexto(a.tomador, "--tomador", 1, 999999999);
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
    a.banco->Valida();
    return p;
}

std::string Dinheiro(Currency c) { return folha_gravada::Dinheiro(c); }
std::string Valor(Currency c) { return c.ToString(2); }

nlohmann::ordered_json ItemJson(const std::optional<ItemEspelho> &i) {
    if (!i)
        return nullptr;
    return {{"verba", i->verba},
            {"descricao", folha_gravada::SemMarca(i->descricao)},
            {"referencia", Dinheiro(Currency::FromDouble(i->referencia))},
            {"valor", Dinheiro(i->valor)}};
}

std::string BlocoJson(const BlocoEspelho &b) {
    nlohmann::ordered_json linhas = nlohmann::ordered_json::array();
    for (const LinhaEspelho &l : b.linhas)
        linhas.push_back({{"ordem", l.ordem}, {"provento", ItemJson(l.provento)}, {"desconto", ItemJson(l.desconto)}});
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
    return folha_gravada::NumerosDeDinheiro(j.dump());
}

int RunEspelho(const Args &a) {
    PedidoEspelho p = Valida(a);
    const BancoAberto aberto(a.banco->Caminho());
    p.empresa = EmpresaDoPedido(p.empresa);
    ConfereColaboradores(p.empresa, p.colaboradores);
    if (ColaboradoresComFolha(p).empty())
        throw EDadosInvalidos("Não há folha normal gravada em " + MesAnoTexto(p.competencia) + " na empresa " +
                              std::to_string(p.empresa) +
                              (p.colaboradores.empty() ? "" : " para o(s) colaborador(es) pedido(s)") +
                              " (calcule-a com folha calcular)");
    std::signal(SIGINT, MarcaInterrupcao);
    const bool terminal = isatty(STDERR_FILENO);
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
            if (terminal)
                std::cerr << "\respelho: " << feitos << " de " << total << " colaboradores" << std::flush;
        });
    if (terminal)
        std::cerr << "\n";
    if (a.json) {
        nlohmann::ordered_json j{{"totais",
                                  {{"colaboradores", t.colaboradores},
                                   {"proventos", Dinheiro(t.proventos)},
                                   {"descontos", Dinheiro(t.descontos)},
                                   {"liquido", Dinheiro(t.liquido)}}}};
        std::cout << folha_gravada::NumerosDeDinheiro(j.dump()) << "\n";
    } else
        std::cout << "Totais: " << t.colaboradores << " colaboradores  proventos " << Valor(t.proventos)
                  << "  descontos " << Valor(t.descontos) << "  líquido " << Valor(t.liquido) << "\n";
    if (interrompido.load()) {
        std::cerr << "Espelho interrompido (Ctrl-C): mostrados os colaboradores lidos até aqui\n";
        return 130;
    }
    return 0;
}

CommandRun DefineEspelho(CLI::App &command) {
    auto a = std::make_shared<Args>();
    command.add_option("--competencia", a->competencia, "o mês da folha")->type_name("AAAAMM");
    command.add_option("--folha", a->folha, "a folha: normal (sem ela)")->type_name("NOME");
    command.add_option("--pagamento", a->pagamento, "a data de pagamento (folhas complementar e avulsa)")
        ->type_name("AAAA-MM-DD");
    command.add_option("--empresa", a->empresa, "a empresa (sem ela, a única do banco)")->type_name("N");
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
    a->banco = std::make_unique<OpcaoBanco>(command);
    return [a] { return RunEspelho(*a); };
}

RegisterCommand reg{"espelho",
                    "--competencia AAAAMM [--folha normal] [--empresa N] [--colaborador N,...] [--tomador N] "
                    "[--emissao empresa|tomador|centro-custo] [--situacao ativos|afastados|demitidos|todos] [--json]   "
                    "o espelho da folha gravada: proventos e descontos lado a lado",
                    DefineEspelho};

} // namespace cmd_espelho
} // namespace folha::app
