// `folha provisao --tipo 13|ferias`: calculates, stores and posts the month's 13th-salary or vacation
// provision of a company's employees (the same batches, worker threads, progress and exit codes as
// `folha calcular`), then shows the stored month and the run's inconsistencies; with --consulta it only
// reads the stored month back; with --verifica it checks the stored balances of the month against the
// month before and the month's lines, and lists the differences. Text or JSON ({"provisao": "13" or
// "ferias", ...}).
// Exit codes: 0 every employee calculated (no difference found), 1 some reported (differences found, or
// the run failed), 2 bad usage, or nothing stored to read.
#include "CalculoProvisao.h"
#include "CalculoProvisaoFerias.h"
#include "Command.h"
#include "FalhaDoLote.h"
#include "ValidaFolha.h"

#include "FolhaGravada.h"

#include "payroll/vacation/uProvisaoPorPaginas.h"
#include "payroll/vacation/uVerificaProvisao13.h"
#include "payroll/vacation/uVerificaProvisaoFerias.h"
#include "platform/Exceptions.h"
#include "platform/TComponent.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovcomp/uInconsistencias.h"

#include <nlohmann/json.hpp>

#include <CLI/CLI.hpp>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <set>

namespace folha::app {
namespace cmd_provisao {

// The options as typed, still text: an empty one was not given, and a refusal can quote exactly
// what was written. DefineProvisao binds the fields to the parser, Valida turns them into a
// Pedido, and RunProvisao then picks one of Consulta, Verifica and Calcula.
struct Args {
    std::string competencia, tipo, empresa, colaborador, lote, trabalhadores, complementar, pagina, bloco;
    bool recalcular = false, json = false, consulta = false, detalhes = false, verifica = false;
    // A pointer because it is built from the CLI::App, which is not at hand when Args is
    // default-constructed. It is null until the end of DefineProvisao, and Valida and RunProvisao
    // use it without testing it.
    std::unique_ptr<OpcaoBanco> banco;
};

// The request once Valida has parsed the numbers and refused the combinations that make no sense.
// Consulta, Verifica and Calcula take it by value because each writes the resolved company into
// its own copy.
struct Pedido {
    PedidoCalculo calculo;
    TipoProvisao tipo = TipoProvisao::DecimoTerceiro;
    bool consulta = false, json = false, verifica = false;
};

// Lower case, for the middle of a sentence, as in Verifica's heading; Calcula opens its line with
// the provision and so spells out capitalised names of its own.
const char *NomeProvisao(TipoProvisao t) {
    return t == TipoProvisao::Ferias ? "provisão de férias" : "provisão de 13º salário";
}

// Runs before RunProvisao opens the database, so these refusals cost no access to it. The checks
// stop at the first failure: a command line with two mistakes is told of one at a time.
Pedido Valida(const Args &a) {
    Pedido p;
    if (a.tipo.empty())
        throw EDadosInvalidos("Informe a provisão: --tipo 13 (a provisão de 13º salário) ou --tipo ferias (a "
                              "provisão de férias)");
    if (a.tipo != "13" && a.tipo != "ferias")
        throw EDadosInvalidos("--tipo: \"" + a.tipo +
                              "\" não é uma provisão; use --tipo 13 (a provisão de 13º salário) ou --tipo ferias "
                              "(a provisão de férias)");
    // Only the two accepted texts get this far, so whatever is not "ferias" is "13".
    p.tipo = a.tipo == "ferias" ? TipoProvisao::Ferias : TipoProvisao::DecimoTerceiro;
    // A month is one AAAAMM number. 202403 gives month 3 by % 100 and year 2024 by / 100, and two
    // months compare in calendar order as plain integers.
    p.calculo.competencia = CompetenciaDoTexto(a.competencia);
    if (!a.complementar.empty() && p.tipo == TipoProvisao::Ferias)
        throw EDadosInvalidos("--complementar: só a provisão de 13º salário (--tipo 13) é calculada para uma folha "
                              "complementar");
    if (!a.complementar.empty()) {
        // The provision of a month's complementary payroll: calculated on the month complemented and stored
        // under the month it is paid in, which the provision pays out whole.
        const int mes = CompetenciaDoTexto(a.complementar);
        // For --competencia 202403 the payment month may go from 202403 to 202412: 202402 fails
        // the first test, and 202501 the second, since 2025 is not 2024.
        if (mes < p.calculo.competencia || mes / 100 != p.calculo.competencia / 100)
            throw EDadosInvalidos("--complementar: o mês em que a complementar é paga (" + a.complementar +
                                  ") deve ser do ano de --competencia e não anterior a ela");
        // Being set is also the mark of a complementary run: Calcula tests it to add the month
        // complemented to its heading, even when both months are the same.
        p.calculo.competenciaGravada = mes;
    }
    // When the option is missing the field keeps its default, and the choice of company waits for
    // EmpresaDoPedido, called after the database is open.
    if (!a.empresa.empty())
        p.calculo.empresa = NumeroDoTexto(a.empresa, "--empresa", 1, 999999999);
    // An empty list means no selection, that is, the whole company. Callers that hold a list of
    // their own must not pass it on empty when they mean "nobody".
    if (!a.colaborador.empty())
        p.calculo.colaboradores = ListaDeColaboradores(a.colaborador);
    p.consulta = a.consulta;
    p.verifica = a.verifica;
    if (p.consulta && p.verifica)
        throw EDadosInvalidos("--consulta e --verifica não se usam juntas: uma mostra a provisão gravada, a outra "
                              "confere os seus saldos");
    // Options that steer a calculation are refused here instead of being quietly dropped. Both
    // modes together were refused just above, so p.consulta alone is enough to choose the wording.
    if ((p.consulta || p.verifica) &&
        (a.recalcular || !a.lote.empty() || !a.trabalhadores.empty() || !a.complementar.empty()))
        throw EDadosInvalidos(std::string(p.consulta ? "--consulta só lê" : "--verifica só confere") +
                              " a provisão gravada: não se usa com --recalcular, --lote, --trabalhadores ou "
                              "--complementar");
    if (!a.pagina.empty())
        p.calculo.pagina = NumeroDoTexto(a.pagina, "--pagina", 1, 100000);
    if (!a.bloco.empty())
        p.calculo.blocoAcumulados = NumeroDoTexto(a.bloco, "--bloco", 1, 100000);
    // Without --lote the default of PedidoCalculo stays; the help text gives it as 200.
    p.calculo.lote = a.lote.empty() ? p.calculo.lote : NumeroDoTexto(a.lote, "--lote", 1, 100000);
    // One worker unless asked for more. Calcula prints this number, so it has to be a real count
    // and not a mark for "not given".
    p.calculo.trabalhadores = a.trabalhadores.empty() ? 1 : NumeroDoTexto(a.trabalhadores, "--trabalhadores", 1, 64);
    p.calculo.recalcular = a.recalcular;
    p.calculo.detalhes = a.detalhes;
    p.json = a.json;
    // Left for last, so that a mistake in the command's own options is reported before one about
    // the database.
    a.banco->Valida();
    return p;
}

//! The stored month read back.
//! Reading or checking a month with no provision stored is refused, naming it.
void ConfereProvisaoGravada(const Pedido &p, bool prHaProvisao) {
    // The last argument of both messages tells whether employees were chosen, since "nothing
    // stored for these" and "nothing stored in the month" are different answers.
    const PedidoCalculo &c = p.calculo;
    if (!prHaProvisao)
        throw EDadosInvalidos(p.tipo == TipoProvisao::Ferias
                                  ? SemProvisaoFerias(c.competencia, c.empresa, !c.colaboradores.empty())
                                  : SemProvisao13(c.competencia, c.empresa, !c.colaboradores.empty()));
}

int Consulta(Pedido p) {
    PedidoCalculo &c = p.calculo;
    // The company comes first because the employees are checked within it. As c refers into p, the
    // lambda below also names the resolved company when it refuses the month.
    c.empresa = EmpresaDoPedido(c.empresa);
    ConfereColaboradores(c.empresa, c.colaboradores);
    // Read and written a page of employees at a time: the memory stays a page's whatever the month holds.
    const auto confere = [&](size_t prColaboradores) { ConfereProvisaoGravada(p, prColaboradores > 0); };
    // The two nullopt and the empty list sit where Calcula passes its counts of stored and refused
    // employees and its inconsistencies. A consultation had no run, so these are given as absent,
    // not as zero.
    if (p.tipo == TipoProvisao::Ferias) {
        if (p.json)
            EscreveProvisaoFeriasJsonLendo(std::cout, c.empresa, c.competencia, c.colaboradores, std::nullopt, {},
                                           std::nullopt, confere);
        else
            EscreveProvisaoFeriasTextoLendo(std::cout, c.empresa, c.competencia, c.colaboradores, confere);
        return 0;
    }
    if (p.json)
        EscreveProvisaoJsonLendo(std::cout, c.empresa, c.competencia, c.colaboradores, std::nullopt, {}, std::nullopt,
                                 confere);
    else
        EscreveProvisaoTextoLendo(std::cout, c.empresa, c.competencia, c.colaboradores, confere);
    return 0;
}

// Calculates and stores first, then reports from r: the stored month, the notices, the
// inconsistencies and the exit code. It needs the database already open, and inicio is the start
// of the whole command, not of the calculation.
int Calcula(Pedido p, const std::string &banco, InterrupcaoDoCalculo &interrupcao,
            std::chrono::steady_clock::time_point inicio) {
    PedidoCalculo &pedido = p.calculo;
    interrupcao.Atende();
    // The run stores what it calculates, so a read-only database is refused before any employee is
    // worked on, not at the first write.
    RecusaBancoSomenteLeitura(banco);
    pedido.empresa = EmpresaDoPedido(pedido.empresa);
    ConfereColaboradores(pedido.empresa, pedido.colaboradores);

    // The test looks at stderr, not stdout, so sending the report to a file does not turn the
    // progress off. --json turns it off even on a terminal.
    const ResultadoCalculo r = ComProgresso(!p.json && isatty(STDERR_FILENO), [&](ProgressoCalculo &progresso) {
        return CalculaProvisao(p.tipo, pedido, banco, progresso);
    });
    // What this run stored, read back (nothing when it stored nobody).
    if (p.tipo == TipoProvisao::Ferias && p.json) {
        // The stored employees are read back a page at a time, as they are written.
        if (r.calculados.empty()) {
            // An empty result is built by hand because the paging writer takes the list as its
            // selection, and an empty selection reads the whole company, as in Consulta. Passing
            // r.calculados here would show provisions stored by earlier runs as this one's.
            ConsultaProvisaoFerias calculados;
            calculados.empresa = pedido.empresa;
            calculados.competencia = pedido.MesGravado();
            EscreveProvisaoFeriasJson(std::cout, calculados, 0, r.inconsistencias,
                                      static_cast<int>(r.recusados.size()));
        } else {
            // The list of those just stored is the selection, so employees kept from an earlier
            // run stay out of the answer.
            EscreveProvisaoFeriasJsonLendo(std::cout, pedido.empresa, pedido.MesGravado(), r.calculados,
                                           static_cast<int>(r.calculados.size()), r.inconsistencias,
                                           static_cast<int>(r.recusados.size()));
        }
    } else if (p.tipo != TipoProvisao::Ferias && p.json) {
        // The stored employees are read back a page at a time, as they are written.
        if (r.calculados.empty()) {
            // The same precaution as for vacations against an empty selection. This is also the
            // branch where MesGravado() can differ from competencia: with --competencia 202403
            // --complementar 202405 the rows lie under 202405, and reading 202403 would bring a
            // different provision.
            ConsultaProvisao13 calculados;
            calculados.empresa = pedido.empresa;
            calculados.competencia = pedido.MesGravado();
            EscreveProvisaoJson(std::cout, calculados, 0, r.inconsistencias, static_cast<int>(r.recusados.size()));
        } else {
            EscreveProvisaoJsonLendo(std::cout, pedido.empresa, pedido.MesGravado(), r.calculados,
                                     static_cast<int>(r.calculados.size()), r.inconsistencias,
                                     static_cast<int>(r.recusados.size()));
        }
    }
    if (!p.json) {
        // Counted from the start of the command, so the validation and the opening of the database
        // weigh on the time and on the rate printed below. The reading back comes later and is
        // left out.
        const double segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
        // One buffer serves the three pieces of the line, so each is written out before the next
        // overwrites it. snprintf cuts at 199 characters and still terminates the text.
        char linha[200];
        std::snprintf(linha, sizeof linha,
                      "%s %02d/%04d da empresa %d: %zu colaborador(es) calculado(s) e gravado(s) em %.1f s",
                      p.tipo == TipoProvisao::Ferias ? "Provisão de férias" : "Provisão de 13º salário",
                      pedido.MesGravado() % 100, pedido.MesGravado() / 100, pedido.empresa, r.calculados.size(),
                      segundos);
        std::cout << linha;
        // The heading shows the month of storage, so the month complemented is added here:
        // "05/2024" is followed by "(complementar de 03/2024)".
        if (pedido.competenciaGravada) {
            std::snprintf(linha, sizeof linha, " (complementar de %02d/%04d)", pedido.competencia % 100,
                          pedido.competencia / 100);
            std::cout << linha;
        }
        // Guards the division, and skips a rate that would say nothing when nobody was stored. 400
        // employees in 8 s print "(50 por segundo)".
        if (segundos > 0 && !r.calculados.empty()) {
            std::snprintf(linha, sizeof linha, " (%.0f por segundo)", r.calculados.size() / segundos);
            std::cout << linha;
        }
        std::cout << ", " << pedido.trabalhadores << " trabalhador(es)\n";
        // As in the JSON answer, an empty list must not reach the writers, which would take it for
        // the whole company.
        if (!r.calculados.empty()) {
            if (p.tipo == TipoProvisao::Ferias)
                EscreveProvisaoFeriasTextoLendo(std::cout, pedido.empresa, pedido.MesGravado(), r.calculados);
            else
                EscreveProvisaoTextoLendo(std::cout, pedido.empresa, pedido.MesGravado(), r.calculados);
        }
    }
    // The variable counts by being present, whatever its value. stdout is flushed first so that on
    // a shared terminal the times come after the report. The first figure is the calculation's
    // own, the second includes the reading back.
    if (std::getenv("FOLHA_TEMPOS")) {
        std::cout.flush();
        std::fprintf(stderr, "tempos: provisão %.2f s, comando %.2f s\n", r.segundos,
                     std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count());
    }
    // With --json the notices go to stderr, so that stdout holds the JSON document and nothing
    // else for a program to parse.
    std::ostream &aviso = p.json ? std::cerr : std::cout;
    // A refused employee is no calculated one: nothing of his was stored by this run.
    if (!r.recusados.empty()) {
        // The message lists up to 20 numbers but counts them all: 25 refused give "25", the first
        // 20 numbers and ", ...".
        std::string codigos;
        for (size_t i = 0; i < r.recusados.size() && i < 20; ++i)
            codigos += (i ? ", " : "") + std::to_string(r.recusados[i]);
        aviso << r.recusados.size() << " colaborador(es) recusado(s) (" << codigos
              << (r.recusados.size() > 20 ? ", ..." : "")
              << "), sem provisão gravada nesta execução; a provisão do mês gravada antes, se havia, ficou como "
                 "estava (veja as inconsistências)\n";
    }
    if (!r.sem_valores.empty())
        aviso << r.sem_valores.size()
              << " colaborador(es) calculado(s) sem provisão a gravar (veja as inconsistências)\n";
    // This is what makes a repeated command resume: those stored by an interrupted run are found
    // and passed over, and the rest are calculated.
    if (!r.mantidos.empty())
        aviso << r.mantidos.size()
              << " colaborador(es) com a provisão do mês já gravada mantido(s) sem alteração (use --recalcular para "
                 "calcular de novo)\n";
    // The JSON answer already carries these, as they were handed to its writers. An entry with
    // employee 0 belongs to no one in particular and is printed without the prefix.
    if (!p.json && !r.inconsistencias.empty()) {
        std::cout << "Inconsistências (" << r.inconsistencias.size() << "):\n";
        for (const InconsistenciaHost &i : r.inconsistencias)
            if (i.colaborador == 0)
                std::cout << "  " << i.mensagem << "\n";
            else
                std::cout << "  colaborador " << i.colaborador << ": " << i.mensagem << "\n";
    }
    // Tested after the report, so the batches stored before the signal are still shown, and before
    // the errors, so Ctrl-C gives 130 even when some employees failed. 130 is the shell's
    // convention for SIGINT, 128 + 2; SIGTERM gives 1.
    if (r.sinal) {
        std::cerr << "Cálculo interrompido (" << (r.sinal == SIGINT ? "Ctrl-C" : "SIGTERM") << ") depois do lote que "
                  << "gravava: " << r.calculados.size() << " colaborador(es) gravado(s) nesta execução. Rode o "
                  << "mesmo comando de novo para calcular os que faltam; os gravados são mantidos.\n";
        return r.sinal == SIGINT ? 130 : 1;
    }
    // The notices above do not decide the code by themselves: r.erros alone does, whatever the
    // number of kept employees.
    return r.erros > 0 ? 1 : 0;
}

// Fixed words without accents for the JSON "tipo", apart from the names that NomeTipo gives the
// text report. Any kind that is neither error nor warning comes out as "informativo".
const char *NomeTipoEntrada(TTipoInconsistencia t) {
    return t == TTipoInconsistencia::tiErro ? "erro" : t == TTipoInconsistencia::tiAtencao ? "atencao" : "informativo";
}

//! The checks of the stored month: its balances against the month before and the month's lines, and
//! (for the vacation provision) what the month posts. Exit 1 when there are differences (errors).
int Verifica(Pedido p) {
    PedidoCalculo &c = p.calculo;
    c.empresa = EmpresaDoPedido(c.empresa);
    ConfereColaboradores(c.empresa, c.colaboradores);
    const bool ferias = p.tipo == TipoProvisao::Ferias;
    // Asked before the checks because a month with nothing stored has nothing to compare, and zero
    // differences would pass for a month in order.
    ConfereProvisaoGravada(p, !ColaboradoresComProvisao(ferias ? "QRHF_EMP_TPROVISAOFERIAS" : "QRHF_EMP_TPROVISAO13",
                                                        ferias ? "BDREFPFER" : "BDREFP13", c.empresa, c.competencia,
                                                        std::set<int>(c.colaboradores.begin(), c.colaboradores.end()))
                                   .empty());
    // The month is read a page of employees at a time: what is held is a page's rows and the findings.
    TInconsistencias_JOV lista;
    // Declared outside the block, like lista, because both are read after the checkers are gone.
    TRecordingDialogs dialogos;
    {
        // Being the first object of the block, the guard is the last destroyed: the owner and the
        // checker live entirely while dialogos is in place to record their messages.
        const DialogsGuard guarda(dialogos);
        TComponent dono(nullptr);
        if (ferias) {
            // Both checks add to the same list, so balance and posting findings end in one count
            // and one listing, balances first.
            TVerificaProvisaoFerias v(&dono, &lista);
            v.VerificaDiferencasPorPaginas(c.empresa, c.competencia, c.colaboradores);
            v.VerificaContabilizacaoPorPaginas(c.empresa, c.competencia, c.colaboradores);
        } else {
            TVerificaProvisao13 v(&dono, &lista);
            v.VerificaDiferencasPorPaginas(c.empresa, c.competencia, c.colaboradores);
        }
    }
    // Errors alone count. A list holding just two warnings prints "0 diferença(s)", then the two
    // entries, and the command returns 0.
    const int diferencas = lista.CountErros();
    if (p.json) {
        using Json = nlohmann::ordered_json;
        // The ordered kind keeps the keys as inserted, so the order of these assignments is the
        // order in the output.
        Json j;
        j["provisao"] = p.tipo == TipoProvisao::Ferias ? "ferias" : "13";
        j["competencia"] = c.competencia;
        j["empresa"] = c.empresa;
        j["diferencas"] = diferencas;
        Json entradas = Json::array();
        for (const TInconsistencia &i : lista.Itens()) {
            Json e{{"tipo", NomeTipoEntrada(i.Tipo)}, {"mensagem", folha_gravada::SemMarca(i.Texto)}};
            // The optional keys are left out when there is nothing to tell, so a reader of the
            // JSON must test for them. "detalhes" is a list, "complemento" a single text.
            if (!i.Categoria.empty())
                e["detalhes"] = i.Categoria;
            if (!i.Texto2.empty())
                e["complemento"] = i.Texto2;
            entradas.push_back(e);
        }
        j["verificacao"] = entradas;
        // One line, with accents written as they are. With the replace handler, a stored text that
        // is not valid UTF-8 gets a substitute character; the default handler would throw and lose
        // the whole answer.
        std::cout << j.dump(-1, ' ', false, Json::error_handler_t::replace) << "\n";
    } else {
        char linha[200];
        std::snprintf(linha, sizeof linha, "Verificação da %s %02d/%04d da empresa %d: %d diferença(s)\n",
                      NomeProvisao(p.tipo), c.competencia % 100, c.competencia / 100, c.empresa, diferencas);
        std::cout << linha;
        for (const TInconsistencia &i : lista.Itens()) {
            std::cout << "  " << TInconsistencias_JOV::NomeTipo(i.Tipo) << ": " << folha_gravada::SemMarca(i.Texto);
            if (!i.Texto2.empty())
                std::cout << " (" << i.Texto2 << ")";
            // Three details a, b and c print as " - a; b; c".
            for (size_t k = 0; k < i.Categoria.size(); ++k)
                std::cout << (k == 0 ? " - " : "; ") << i.Categoria[k];
            std::cout << "\n";
        }
        // Messages the checkers raised as dialogs follow the findings and take no part in the
        // count of differences.
        for (const TRecordingDialogs::Mensagem &m : dialogos.Mensagens)
            std::cout << m.Texto << "\n";
    }
    return diferencas > 0 ? 1 : 0;
}

// The clock starts before anything else, so the times cover the validation too. The two reading
// modes return before the signal handling is set up, as they have no batch to finish.
int RunProvisao(const Args &a) {
    const auto inicio = std::chrono::steady_clock::now();
    const Pedido pedido = Valida(a);
    if (pedido.consulta || pedido.verifica) {
        // Held in a local so that the database stays open until the chosen function has returned.
        const BancoAberto aberto(a.banco->Caminho());
        return pedido.consulta ? Consulta(pedido) : Verifica(pedido);
    }
    // A signal from here on waits for the database and then stops the run between batches.
    InterrupcaoDoCalculo interrupcao;
    // Kept as text because Calcula passes the path on to the calculation besides the read-only
    // test. As interrupcao is declared before aberto, it is destroyed after it and still covers
    // the closing of the database.
    const std::string banco = a.banco->Caminho();
    const BancoAberto aberto(banco);
    return Calcula(pedido, banco, interrupcao, inicio);
}

// The parser keeps references to the fields and writes them after this function has returned, so
// Args lives in a shared_ptr that the returned lambda holds. No option is marked as required: it
// is Valida that refuses a missing --tipo, with a message of its own.
CommandRun DefineProvisao(CLI::App &command) {
    auto a = std::make_shared<Args>();
    command.add_option("--competencia", a->competencia, "o mês da provisão")->type_name("AAAAMM");
    command.add_option("--tipo", a->tipo, "a provisão: 13 (a de 13º salário) ou ferias (a de férias)")
        ->type_name("13|ferias");
    command
        .add_option("--empresa", a->empresa,
                    "a empresa (sem ela, a única aberta do banco ou a empresa padrão do banco, QRH_EMPRESA_PADRAO)")
        ->type_name("N");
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
    command.add_flag("--verifica", a->verifica,
                     "confere os saldos gravados do mês com os do mês anterior e as linhas do mês (e a "
                     "contabilização, na de férias) e lista as diferenças");
    command.add_flag("--json", a->json, "a resposta em JSON");
    command.add_flag("--detalhes", a->detalhes,
                     "numa falha de gravação, mostra também a mensagem do banco de dados e o comando SQL");
    a->banco = std::make_unique<OpcaoBanco>(command);
    return [a] { return RunProvisao(*a); };
}

// An object at namespace scope, so its constructor runs during static initialisation and hands
// over the name, the usage text and DefineProvisao, which nothing else here calls. The usage text
// is written by hand and must be kept in step with the options above.
RegisterCommand reg{"provisao",
                    "--competencia AAAAMM --tipo 13|ferias [--empresa N] [--colaborador N,...] [--recalcular] "
                    "[--trabalhadores N] [--lote N] [--complementar AAAAMM] [--consulta | --verifica] [--json] "
                    "[--detalhes]   calcula, grava e contabiliza a provisão de 13º salário ou de férias do mês (com "
                    "--consulta, só a mostra; com --verifica, confere os saldos gravados)",
                    DefineProvisao};

} // namespace cmd_provisao
} // namespace folha::app
