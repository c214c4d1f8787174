// `folha provisao --tipo 13`: calculates, stores and posts the month's 13th-salary provision of a
// company's employees (the same batches, worker threads, progress and exit codes as `folha calcular`),
// then shows the stored month and the run's inconsistencies; with --consulta it only reads the stored
// month back. Text or JSON ({"provisao": "13", ...}).
// Exit codes: 0 every employee calculated, 1 some reported (or the run failed), 2 bad usage, or
// nothing stored to read.
#include "CalculoProvisao.h"
#include "Command.h"
#include "FalhaDoLote.h"
#include "ValidaFolha.h"

#include "platform/Exceptions.h"

#include <CLI/CLI.hpp>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>

namespace folha::app {
namespace cmd_provisao {

struct Args {
    std::string competencia, tipo, empresa, colaborador, lote, trabalhadores, complementar, pagina, bloco;
    bool recalcular = false, json = false, consulta = false, detalhes = false;
    std::unique_ptr<OpcaoBanco> banco;
};

struct Pedido {
    PedidoCalculo calculo;
    bool consulta = false, json = false;
};

Pedido Valida(const Args &a) {
    Pedido p;
    if (a.tipo.empty())
        throw EDadosInvalidos("Informe a provisão: --tipo 13 (a provisão de 13º salário)");
    if (a.tipo == "ferias")
        throw EDadosInvalidos("A provisão de férias ainda não é calculada por este comando: use --tipo 13");
    if (a.tipo != "13")
        throw EDadosInvalidos("--tipo: \"" + a.tipo +
                              "\" não é uma provisão; use --tipo 13 (a provisão de 13º salário)");
    p.calculo.competencia = CompetenciaDoTexto(a.competencia);
    if (!a.complementar.empty()) {
        // The provision of a month's complementary payroll: calculated on the month complemented and stored
        // under the month it is paid in, which the provision pays out whole.
        const int mes = CompetenciaDoTexto(a.complementar);
        if (mes < p.calculo.competencia || mes / 100 != p.calculo.competencia / 100)
            throw EDadosInvalidos("--complementar: o mês em que a complementar é paga (" + a.complementar +
                                  ") deve ser do ano de --competencia e não anterior a ela");
        p.calculo.competenciaGravada = mes;
    }
    if (!a.empresa.empty())
        p.calculo.empresa = NumeroDoTexto(a.empresa, "--empresa", 1, 999999999);
    if (!a.colaborador.empty())
        p.calculo.colaboradores = ListaDeColaboradores(a.colaborador);
    p.consulta = a.consulta;
    if (p.consulta && (a.recalcular || !a.lote.empty() || !a.trabalhadores.empty() || !a.complementar.empty()))
        throw EDadosInvalidos("--consulta só lê a provisão gravada: não se usa com --recalcular, --lote, "
                              "--trabalhadores ou --complementar");
    if (!a.pagina.empty())
        p.calculo.pagina = NumeroDoTexto(a.pagina, "--pagina", 1, 100000);
    if (!a.bloco.empty())
        p.calculo.blocoAcumulados = NumeroDoTexto(a.bloco, "--bloco", 1, 100000);
    p.calculo.lote = a.lote.empty() ? p.calculo.lote : NumeroDoTexto(a.lote, "--lote", 1, 100000);
    p.calculo.trabalhadores = a.trabalhadores.empty() ? 1 : NumeroDoTexto(a.trabalhadores, "--trabalhadores", 1, 64);
    p.calculo.recalcular = a.recalcular;
    p.calculo.detalhes = a.detalhes;
    p.json = a.json;
    a.banco->Valida();
    return p;
}

//! The stored month read back.
int Consulta(Pedido p) {
    PedidoCalculo &c = p.calculo;
    c.empresa = EmpresaDoPedido(c.empresa);
    ConfereColaboradores(c.empresa, c.colaboradores);
    const ConsultaProvisao13 consulta = LeProvisao13(c.empresa, c.competencia, c.colaboradores);
    if (consulta.colaboradores.empty())
        throw EDadosInvalidos(SemProvisao13(c.competencia, c.empresa, !c.colaboradores.empty()));
    if (p.json)
        EscreveProvisaoJson(std::cout, consulta, static_cast<int>(consulta.colaboradores.size()), {});
    else
        std::cout << ProvisaoTexto(consulta);
    return 0;
}

int Calcula(Pedido p, const std::string &banco, InterrupcaoDoCalculo &interrupcao,
            std::chrono::steady_clock::time_point inicio) {
    PedidoCalculo &pedido = p.calculo;
    interrupcao.Atende();
    RecusaBancoSomenteLeitura(banco);
    pedido.empresa = EmpresaDoPedido(pedido.empresa);
    ConfereColaboradores(pedido.empresa, pedido.colaboradores);

    const ResultadoCalculo r = ComProgresso(!p.json && isatty(STDERR_FILENO), [&](ProgressoCalculo &progresso) {
        return CalculaProvisao13(pedido, banco, progresso);
    });
    // What this run stored, read back (nothing when it stored nobody).
    ConsultaProvisao13 calculados;
    calculados.empresa = pedido.empresa;
    calculados.competencia = pedido.MesGravado();
    if (!r.calculados.empty())
        calculados = LeProvisao13(pedido.empresa, pedido.MesGravado(), r.calculados);
    if (p.json) {
        EscreveProvisaoJson(std::cout, calculados, static_cast<int>(r.calculados.size()), r.inconsistencias);
    } else {
        const double segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
        char linha[200];
        std::snprintf(linha, sizeof linha,
                      "Provisão de 13º salário %02d/%04d da empresa %d: %zu colaborador(es) calculado(s) e "
                      "gravado(s) em %.1f s",
                      pedido.MesGravado() % 100, pedido.MesGravado() / 100, pedido.empresa, r.calculados.size(),
                      segundos);
        std::cout << linha;
        if (pedido.competenciaGravada) {
            std::snprintf(linha, sizeof linha, " (complementar de %02d/%04d)", pedido.competencia % 100,
                          pedido.competencia / 100);
            std::cout << linha;
        }
        if (segundos > 0 && !r.calculados.empty()) {
            std::snprintf(linha, sizeof linha, " (%.0f por segundo)", r.calculados.size() / segundos);
            std::cout << linha;
        }
        std::cout << ", " << pedido.trabalhadores << " trabalhador(es)\n";
        if (!calculados.colaboradores.empty())
            std::cout << ProvisaoTexto(calculados);
    }
    if (std::getenv("FOLHA_TEMPOS")) {
        std::cout.flush();
        std::fprintf(stderr, "tempos: provisão %.2f s, comando %.2f s\n", r.segundos,
                     std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count());
    }
    std::ostream &aviso = p.json ? std::cerr : std::cout;
    if (!r.sem_valores.empty())
        aviso << r.sem_valores.size()
              << " colaborador(es) calculado(s) sem provisão a gravar (veja as inconsistências)\n";
    if (!r.mantidos.empty())
        aviso << r.mantidos.size()
              << " colaborador(es) com a provisão do mês já gravada mantido(s) sem alteração (use --recalcular para "
                 "calcular de novo)\n";
    if (!p.json && !r.inconsistencias.empty()) {
        std::cout << "Inconsistências (" << r.inconsistencias.size() << "):\n";
        for (const InconsistenciaHost &i : r.inconsistencias)
            if (i.colaborador == 0)
                std::cout << "  " << i.mensagem << "\n";
            else
                std::cout << "  colaborador " << i.colaborador << ": " << i.mensagem << "\n";
    }
    if (r.sinal) {
        std::cerr << "Cálculo interrompido (" << (r.sinal == SIGINT ? "Ctrl-C" : "SIGTERM") << ") depois do lote que "
                  << "gravava: " << r.calculados.size() << " colaborador(es) gravado(s) nesta execução. Rode o "
                  << "mesmo comando de novo para calcular os que faltam; os gravados são mantidos.\n";
        return r.sinal == SIGINT ? 130 : 1;
    }
    return r.erros > 0 ? 1 : 0;
}

int RunProvisao(const Args &a) {
    const auto inicio = std::chrono::steady_clock::now();
    const Pedido pedido = Valida(a);
    if (pedido.consulta) {
        const BancoAberto aberto(a.banco->Caminho());
        return Consulta(pedido);
    }
    // A signal from here on waits for the database and then stops the run between batches.
    InterrupcaoDoCalculo interrupcao;
    const std::string banco = a.banco->Caminho();
    const BancoAberto aberto(banco);
    return Calcula(pedido, banco, interrupcao, inicio);
}

CommandRun DefineProvisao(CLI::App &command) {
    auto a = std::make_shared<Args>();
    command.add_option("--competencia", a->competencia, "o mês da provisão")->type_name("AAAAMM");
    command.add_option("--tipo", a->tipo, "a provisão: 13 (a de 13º salário)")->type_name("13");
    command.add_option("--empresa", a->empresa, "a empresa (sem ela, a única do banco)")->type_name("N");
    command.add_option("--colaborador", a->colaborador, "só estes colaboradores")->type_name("N,...");
    command.add_flag("--recalcular", a->recalcular, "calcula de novo quem já tem a provisão do mês gravada");
    command.add_option("--trabalhadores", a->trabalhadores, "divide os colaboradores entre N threads (1)")
        ->type_name("N");
    command.add_option("--lote", a->lote, "colaboradores por lote gravado (200)")->type_name("N");
    command.add_option("--complementar", a->complementar,
                       "provisão da folha complementar de --competencia paga neste mês (gravada nele)")
        ->type_name("AAAAMM");
    // Tuning of the run, not of its result: contracts a worker selects at a time, and contracts per block
    // of the charges' running totals (the block decides the cents; the page and the workers do not).
    command.add_option("--pagina", a->pagina)->group("");
    command.add_option("--bloco", a->bloco)->group("");
    command.add_flag("--consulta", a->consulta, "só mostra a provisão gravada do mês, sem calcular");
    command.add_flag("--json", a->json, "a resposta em JSON");
    command.add_flag("--detalhes", a->detalhes,
                     "numa falha de gravação, mostra também a mensagem do banco de dados e o comando SQL");
    a->banco = std::make_unique<OpcaoBanco>(command);
    return [a] { return RunProvisao(*a); };
}

RegisterCommand reg{"provisao",
                    "--competencia AAAAMM --tipo 13 [--empresa N] [--colaborador N,...] [--recalcular] "
                    "[--trabalhadores N] [--lote N] [--complementar AAAAMM] [--consulta] [--json] [--detalhes]   calcula, grava e contabiliza "
                    "a provisão de 13º salário do mês (com --consulta, só a mostra)",
                    DefineProvisao};

} // namespace cmd_provisao
} // namespace folha::app
