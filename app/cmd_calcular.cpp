// `folha calcular`: calculates, stores and posts a payroll of a company's month (the normal monthly
// payroll, or with --folha the kind named), then shows the stored result (text or JSON) and the run's
// inconsistency list. Exit codes: 0 every employee
// calculated, 1 some reported (or the run failed), 2 bad usage.
#include "CalculoComplementarAgrupado.h"
#include "CalculoFolha.h"
#include "Command.h"
#include "FalhaDoLote.h"
#include "ValidaFolha.h"

#include "payroll/complementary/uCalculo_FolhaComplementar.h"
#include "payroll/complementary/uFolhaComplementarParcelamento.h"
#include "payroll/intermittent/uCalculo_FolhaComplementarIntermitente.h"
#include "payroll/intermittent/uCalculo_Intermitente.h"
#include "payroll/intermittent/uFolhasIntermitentesGravadas.h"
#include "payroll/other/advance/uAdSalarioDBMGR.h"
#include "payroll/other/advance/uCalculo_AdiantamentoSalario.h"
#include "payroll/other/oneoff/uCalculo_FolhaAvulsa.h"
#include "payroll/other/oneoff/uFolhasAvulsasGravadas.h"
#include "payroll/thirteenth/uPrevisao_Ad13Salario.h"
#include "platform/Exceptions.h"
#include "platform/ReferenciaTexto.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovcomp/uStatusProcesso.h"
#include "platform/jovconn/BancoDeDados.h"
#include "platform/jovconn/uConexao.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <iostream>
#include <iterator>
#include <memory>
#include <thread>

namespace folha::app {
namespace cmd_calcular {

// Values of the command line, kept as text. An empty string means the option was not given, so the
// checks can tell "absent" from a typed value; lote, trabalhadores and folha start with their
// defaults instead. The text becomes numbers and dates in Valida, ValidaParcelas,
// NomeadosDoPedido, ComplementarAgrupada and FolhaAvulsa, where an error can name its option.
struct Args {
    std::string competencia, empresa, colaborador, lote = "200", trabalhadores = "1", folha = "normal", convocacao,
                                                   pagamento, tipo, adc, parcelas, de, ate, pagamento_classe_2, forma,
                                                   valor;
    bool percentual_do_colaborador = false;
    bool recalcular = false, json = false, detalhes = false, previsao = false;
    // Null until DefineCalcular builds it, because OpcaoBanco needs the CLI command; the run
    // functions dereference it without a check.
    std::unique_ptr<OpcaoBanco> banco;
};

//! The salary advance's settings of the run: the form, the amount or percentage (none: each employee's
//! own percentage), the directors' date.
std::function<void(TCalculo &)> PreparaAdiantamento(const Args &a, int prCompetencia) {
    // The percentage is the form both when --forma is absent and when it says "percentual"; a word
    // outside the three accepted ones throws instead of falling back to it.
    TTipoAdSal forma = TTipoAdSal::tas_Percentual;
    if (a.forma == "valor")
        forma = TTipoAdSal::tas_Valor;
    else if (a.forma == "proporcional")
        forma = TTipoAdSal::tas_Proporcial;
    else if (!a.forma.empty() && a.forma != "percentual")
        throw EDadosInvalidos("--forma: \"" + a.forma +
                              "\" não é uma forma de adiantamento (percentual, valor ou "
                              "proporcional)");
    // Stays zero when --valor is absent, which the checks below allow for the percentage and
    // proportional forms but not for the amount form.
    Currency valor;
    if (!a.valor.empty()) {
        // Text that does not parse, zero and negative amounts get the same message, so a zero that
        // reaches the calculation can only mean that no --valor was given.
        const auto v = Currency::Parse(a.valor);
        if (!v || *v <= Currency())
            throw EDadosInvalidos("--valor: \"" + a.valor + "\" não é um valor positivo (use ponto decimal: 1200.50)");
        // The limit of 100 applies where the value is a percentage: --valor 120 alone is refused,
        // --valor 100 passes, and --forma valor --valor 120 passes as an amount.
        if (forma != TTipoAdSal::tas_Valor && *v > Currency::FromUnits(100))
            throw EDadosInvalidos("--valor: o percentual do adiantamento vai até 100 (" + a.valor + ")");
        valor = *v;
    } else if (forma == TTipoAdSal::tas_Valor)
        throw EDadosInvalidos("A forma valor precisa do valor do adiantamento: --valor X");
    // The employees' own percentages contradict a fixed amount, and the next check refuses them
    // beside an explicit percentage too, so at most one source of the value reaches the
    // calculation.
    if (a.percentual_do_colaborador && forma == TTipoAdSal::tas_Valor)
        throw EDadosInvalidos("--percentual-do-colaborador não se usa com --forma valor");
    if (a.percentual_do_colaborador && !a.valor.empty())
        throw EDadosInvalidos("--percentual-do-colaborador já toma o percentual de cada colaborador: tire --valor");
    // Remains null without --pagamento-classe-2; the returned function tests this to leave the
    // calculation's own date alone.
    TDateTime classe2;
    if (!a.pagamento_classe_2.empty()) {
        // The date must fall in the payroll's month: for 202405, 2024-05-20 gives the reference
        // 202405 and passes, while 2024-06-03 gives 202406 and throws.
        classe2 = DataDoTexto(a.pagamento_classe_2, "--pagamento-classe-2");
        if (classe2.Referencia() != prCompetencia)
            throw EDadosInvalidos("--pagamento-classe-2: o adiantamento é pago dentro do mês (" + a.pagamento_classe_2 +
                                  " não é)");
    }
    const bool doColaborador = a.percentual_do_colaborador;
    // Everything is captured by value because the function is called later, during the
    // calculation, when these locals no longer exist. The errors above are thrown while the
    // request is being built, before the database is opened.
    return [forma, valor, classe2, doColaborador](TCalculo &prCalculo) {
        // The hook receives the base class, so a calculation of another class is left untouched
        // rather than treated as an advance.
        auto *c = dynamic_cast<TCalculo_AdiantamentoSalario *>(&prCalculo);
        if (!c)
            return;
        c->SetFormaAd(forma);
        c->SetValorAd(valor);
        c->BuscaPercentualColaborador(doColaborador);
        // The directors' date is set in two fields, as a date and in the DataAmericana form; both
        // must be set together or they would name different days.
        if (!classe2.IsNull()) {
            c->SetDataAdContr(classe2);
            c->SetDataAdAmericanoContr(DataAmericana(classe2));
        }
    };
}

// Turns the arguments of a monthly payroll into a request, refusing options that belong to another
// kind of payroll. It works on the text alone, before the database is opened; what needs stored
// data is checked later by Calcula. The optional prepara hook carries kind-specific settings to
// the calculation object. The kinds that set it exclude one another by name, so no assignment of
// the hook replaces an earlier one.
PedidoCalculo Valida(const Args &a) {
    PedidoCalculo p;
    p.tipo = TipoDeFolhaDoTexto(a.folha, "que se calcule aqui");
    if (p.tipo->Nome() == "ferias")
        throw EDadosInvalidos("As férias se calculam por colaborador: use folha ferias --colaborador N --inicio "
                              "AAAA-MM-DD --dias D");
    if (p.tipo->Nome() == "autonomo")
        throw EDadosInvalidos("Os serviços de autônomos se calculam com folha autonomo --competencia AAAAMM");
    // The provisions have a command of their own, with its checks and its report.
    if (p.tipo->Nome() == "provisao-13" || p.tipo->Nome() == "provisao-ferias")
        throw EDadosInvalidos("A provisão se calcula com folha provisao --competencia AAAAMM --tipo " +
                              std::string(p.tipo->Nome() == "provisao-13" ? "13" : "ferias"));
    // The month has to be known before the next line, which needs it to combine the payroll kind
    // with the payment date.
    p.competencia = CompetenciaDoTexto(a.competencia);
    // Replaces the kind by the one that carries the payment date; Calcula reads that date back
    // through Pagamento() when it splits the payroll into instalments.
    p.tipo = TipoComPagamento(p.tipo, a.pagamento, p.competencia, true);
    if (!a.empresa.empty())
        p.empresa = NumeroDoTexto(a.empresa, "--empresa", 1, 999999999);
    if (!a.colaborador.empty())
        p.colaboradores = ListaDeColaboradores(a.colaborador);
    p.lote = NumeroDoTexto(a.lote, "--lote", 1, 100000);
    // More than 64 threads are refused, as is 0; the default text "1" passes through the same
    // check.
    p.trabalhadores = NumeroDoTexto(a.trabalhadores, "--trabalhadores", 1, 64);
    p.recalcular = a.recalcular;
    if (a.previsao && p.tipo->Nome() != "adiantamento-13")
        throw EDadosInvalidos("--previsao é a previsão do adiantamento de 13º salário: use --folha adiantamento-13");
    if (!a.convocacao.empty()) {
        if (p.tipo->Nome() != "intermitente")
            throw EDadosInvalidos("--convocacao é a convocação da folha intermitente: use --folha intermitente");
        const int convocacao = NumeroDoTexto(a.convocacao, "--convocacao", 1, 999999999);
        // Restricts the intermittent calculation to one convocation. That the number exists in the
        // company and month is not known here; ConfereConvocacao checks it before the calculation
        // starts.
        p.prepara = [convocacao](TCalculo &prCalculo) {
            if (auto *intermitente = dynamic_cast<TCalculo_Intermitente *>(&prCalculo))
                intermitente->FFiltroContrato = convocacao;
        };
    }
    // Kept in a variable because this kind shares --tipo and --adc with the plain complementary
    // payroll but is calculated by another class, with settings of its own.
    const bool complementarIntermitente = p.tipo->Nome() == "complementar-intermitente";
    if ((!a.tipo.empty() || !a.adc.empty()) && p.tipo->Nome() != "complementar" && !complementarIntermitente)
        throw EDadosInvalidos("--tipo e --adc são da folha complementar: use --folha complementar ou "
                              "complementar-intermitente");
    if (complementarIntermitente) {
        // 0 stands for both an absent --tipo and --tipo 0. For --adc the range starts at 1, so
        // there 0 can only mean that no agreement was named.
        const int tipo = a.tipo.empty() ? 0 : NumeroDoTexto(a.tipo, "--tipo", 0, 999);
        const int acordo = a.adc.empty() ? 0 : NumeroDoTexto(a.adc, "--adc", 1, 999999999);
        // The month is copied into the lambda because p is a local that is returned to the caller;
        // a reference to it would dangle when the hook runs.
        p.prepara = [tipo, acordo, mes = p.competencia](TCalculo &prCalculo) {
            if (auto *complementar = dynamic_cast<TCalculo_FolhaComplementarIntermitente *>(&prCalculo)) {
                complementar->FRefFolhaNormal = mes;
                complementar->FTipoFolhaComp = tipo;
                complementar->FCodigoAcConv = acordo;
            }
        };
    }
    // Same settings as the intermittent variant above, but passed through setters, since
    // TCalculo_FolhaComplementar is cast to separately.
    if (p.tipo->Nome() == "complementar") {
        const int tipo = a.tipo.empty() ? 0 : NumeroDoTexto(a.tipo, "--tipo", 0, 999);
        const int acordo = a.adc.empty() ? 0 : NumeroDoTexto(a.adc, "--adc", 1, 999999999);
        p.prepara = [tipo, acordo, mes = p.competencia](TCalculo &prCalculo) {
            if (auto *complementar = dynamic_cast<TCalculo_FolhaComplementar *>(&prCalculo)) {
                complementar->SetRefFolhaNormal(mes);
                complementar->SetTipoFolhaComp(tipo);
                complementar->SetCodigoAcConv(acordo);
            }
        };
    }
    const bool adiantamento = p.tipo->Nome() == "adiantamento-salarial";
    // Options of the salary advance given with another kind are an error rather than ignored, so
    // the user is not left believing that a percentage was applied.
    if (!adiantamento &&
        (!a.forma.empty() || !a.valor.empty() || a.percentual_do_colaborador || !a.pagamento_classe_2.empty()))
        throw EDadosInvalidos("--forma, --valor, --percentual-do-colaborador e --pagamento-classe-2 são do "
                              "adiantamento salarial: use --folha adiantamento-salarial");
    if (adiantamento)
        p.prepara = PreparaAdiantamento(a, p.competencia);
    p.detalhes = a.detalhes;
    // Comes after the other checks, so a mistake in the payroll's own options is reported first.
    a.banco->Valida();
    return p;
}

//! `--parcelas N`: the complementary payroll is paid in the instalments of its agreement's plan, which
//! must have N of them.
struct Parcelamento {
    int parcelas = 0, acordo = 0; //!< 0: not parcelled
};

// Reads --parcelas and the agreement whose plan it follows. Without the option both numbers stay
// 0, and Calcula takes parcelas == 0 as "paid at once". For example, --folha complementar
// --parcelas 3 --adc 45 gives parcelas 3 and acordo 45; whether agreement 45 really has three
// instalments is left to ConferePlano, which needs the open database.
Parcelamento ValidaParcelas(const Args &a, const PedidoCalculo &p) {
    Parcelamento r;
    if (a.parcelas.empty())
        return r;
    if (p.tipo->Nome() != "complementar")
        throw EDadosInvalidos("--parcelas é da folha complementar: use --folha complementar");
    r.parcelas = NumeroDoTexto(a.parcelas, "--parcelas", 1, 999);
    // The instalments' dates and percentages come from the agreement's plan, so a count without an
    // agreement would have nothing to be divided by.
    if (a.adc.empty())
        throw EDadosInvalidos("--parcelas paga a folha complementar nas parcelas do plano do acordo ou convenção: "
                              "informe o acordo com --adc CODIGO");
    r.acordo = NumeroDoTexto(a.adc, "--adc", 1, 999999999);
    return r;
}

//! The agreement's plan, checked before anything is calculated: it must be by percentage and have the
//! instalments asked for.
void ConferePlano(const Parcelamento &prParc, int prEmpresa) {
    const std::vector<ParcelaDoPlano> plano = PlanoDeParcelas(prEmpresa, prParc.acordo);
    if (plano.empty())
        throw EDadosInvalidos("O acordo " + std::to_string(prParc.acordo) + " da empresa " + std::to_string(prEmpresa) +
                              " não tem plano de parcelas por percentual (QRH_EMP_TACCONV_PARC): a folha complementar "
                              "não pode ser parcelada.");
    // The count asked for must equal the plan's, neither more nor fewer: with a plan of 3,
    // --parcelas 2 stops here and the message suggests --parcelas 3.
    if (int(plano.size()) != prParc.parcelas)
        throw EDadosInvalidos("O plano de parcelas do acordo " + std::to_string(prParc.acordo) + " tem " +
                              std::to_string(plano.size()) + " parcela(s), não " + std::to_string(prParc.parcelas) +
                              ": use --parcelas " + std::to_string(plano.size()) + ".");
}

//! An agreement named by --adc must be one of the company's: another code would calculate nothing.
void ConfereAcordo(int prEmpresa, int prAcordo) {
    // 0 means that no agreement was named, and the check is skipped without a query.
    if (prAcordo > 0 && !AcordoExiste(prEmpresa, prAcordo))
        throw EDadosInvalidos("O acordo " + std::to_string(prAcordo) + " não existe na empresa " +
                              std::to_string(prEmpresa) + " (QRH_EMP_TACCONV)");
}

//! A convocation named by --convocacao must be one of the company's whose service falls in the month.
void ConfereConvocacao(int prEmpresa, int prCompetencia, int prConvocacao) {
    // As with the agreement, 0 means not named. The month matters: a convocation of the company
    // without service in it is refused too, rather than selecting nobody.
    if (prConvocacao > 0 && !ConvocacaoNoMes(prEmpresa, prCompetencia, prConvocacao))
        throw EDadosInvalidos("A convocação " + std::to_string(prConvocacao) + " não existe na empresa " +
                              std::to_string(prEmpresa) + " com serviço em " + MesAnoTexto(prCompetencia) +
                              " (QRH_EMP_TINTERMITENTE): nada foi calculado.");
}

//! What the command line names that the database must have: checked once it is open.
struct Nomeados {
    // 0 means not named; the numbers parsed from the command line start at 1, so the two cannot be
    // confused.
    int acordo = 0, convocacao = 0;
};

// Parses the codes again with the same ranges as Valida. It does not look at the payroll kind, so
// it relies on Valida having already refused --adc and --convocacao where they do not belong.
Nomeados NomeadosDoPedido(const Args &a) {
    Nomeados n;
    if (!a.adc.empty())
        n.acordo = NumeroDoTexto(a.adc, "--adc", 1, 999999999);
    if (!a.convocacao.empty())
        n.convocacao = NumeroDoTexto(a.convocacao, "--convocacao", 1, 999999999);
    return n;
}

// Runs a validated request: opens the database, checks what the request names, calculates and
// stores, splits into instalments if asked, and writes the result. The request is taken by value
// because the company is filled in here. Checks that can refuse the run come before CalculaFolha,
// so a refused request has stored no payroll. The return value is the exit code.
int Calcula(PedidoCalculo pedido, const std::string &banco, bool json, InterrupcaoDoCalculo &interrupcao,
            std::chrono::steady_clock::time_point inicio, const Parcelamento &parcelamento = {},
            const Nomeados &nomeados = {}) {
    // Must stay open until the function returns: the checks, the calculation and, at the end, the
    // reading of the plan for the summary all use it.
    const BancoAberto aberto(banco);
    interrupcao.Atende();
    RecusaBancoSomenteLeitura(banco);
    // The company has to be resolved first, because without --empresa the request does not yet
    // name one and the following checks look their codes up within it.
    pedido.empresa = EmpresaDoPedido(pedido.empresa);
    ConfereColaboradores(pedido.empresa, pedido.colaboradores);
    ConfereAcordo(pedido.empresa, nomeados.acordo);
    ConfereConvocacao(pedido.empresa, pedido.competencia, nomeados.convocacao);
    if (parcelamento.parcelas)
        ConferePlano(parcelamento, pedido.empresa);

    // Progress is shown when the error output is a terminal and JSON was not asked for; redirected
    // output and scripts get none.
    const ResultadoCalculo r = ComProgresso(!json && isatty(STDERR_FILENO), [&](ProgressoCalculo &progresso) {
        return CalculaFolha(pedido, banco, progresso);
    });
    // The payrolls stored by the run and those it kept are paid in the plan's instalments, the earlier
    // instalments of each replaced.
    int parcelados = 0;
    if (parcelamento.parcelas) {
        // The kept ones are included so that repeating an interrupted command also splits the
        // payrolls that the first run stored but did not get to divide.
        std::vector<int> gravados = r.calculados;
        gravados.insert(gravados.end(), r.mantidos.begin(), r.mantidos.end());
        const TDateTime pagamento = pedido.tipo->Pagamento();
        // With nobody stored or kept there is nothing to split. The payment date goes as one
        // number, year, month and day: 2024-05-31 becomes 2024 * 10000 + 5 * 100 + 31 = 20240531.
        if (!gravados.empty())
            parcelados = ParcelaComplementares(pedido.empresa, gravados, pedido.competencia,
                                               pagamento.Year() * 10000 + pagamento.Month() * 100 + pagamento.Day(),
                                               parcelamento.acordo);
    }

    // Selects just the employees calculated now, so those kept from an earlier run are left out of
    // the JSON of the other payroll kinds.
    const SelecaoFolha calculados{pedido.competencia, pedido.empresa, false, r.calculados};
    if (json && pedido.tipo->Nome() == "adiantamento-salarial") {
        // The advances already stored on the date are the date's too: the object shows them, named as
        // kept, with those calculated now.
        std::vector<int> todos = r.calculados;
        todos.insert(todos.end(), r.mantidos.begin(), r.mantidos.end());
        // The two lists are joined one after the other; sorting puts new and kept employees in a
        // single order of codes.
        std::sort(todos.begin(), todos.end());
        // The selection covers both groups, but the count passed is still that of the employees
        // calculated now, and the kept list goes along so the output can tell them apart.
        EscreveFolhaJson(std::cout, *pedido.tipo, SelecaoFolha{pedido.competencia, pedido.empresa, false, todos},
                         static_cast<int>(r.calculados.size()), r.inconsistencias,
                         static_cast<int>(r.sem_valores.size()), &r.mantidos);
    } else if (json) {
        EscreveFolhaJson(std::cout, *pedido.tipo, calculados, static_cast<int>(r.calculados.size()), r.inconsistencias,
                         static_cast<int>(r.sem_valores.size()));
    } else {
        const TotaisFolha &totais = r.totais;
        // The rate is the whole command's, from its start to the summary.
        const double segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
        std::string titulo = pedido.tipo->Descricao();
        // The cast is needed because toupper is undefined for negative values, which a plain char
        // can hold for bytes of accented letters.
        titulo[0] = char(std::toupper(static_cast<unsigned char>(titulo[0])));
        char linha[200];
        // The month is stored as AAAAMM, so 202405 % 100 gives 05 and 202405 / 100 gives 2024,
        // printed as 05/2024.
        std::snprintf(linha, sizeof linha,
                      "%s %02d/%04d da empresa %d: %zu colaborador(es) calculado(s) e gravado(s) em %.1f s",
                      titulo.c_str(), pedido.competencia % 100, pedido.competencia / 100, pedido.empresa,
                      r.calculados.size(), segundos);
        std::cout << linha;
        // Skips the rate when nobody was calculated and guards the division: 500 employees in 4.0
        // s print as 125 per second.
        if (segundos > 0 && !r.calculados.empty()) {
            std::snprintf(linha, sizeof linha, " (%.0f por segundo)", r.calculados.size() / segundos);
            std::cout << linha;
        }
        std::cout << ", " << pedido.trabalhadores << " trabalhador(es)\n";
        if (totais.colaboradores > 0)
            std::cout << ResumoTexto(totais);
        // The plan is read again to print each instalment's date and percentage. ConferePlano has
        // already made sure that it has as many entries as the number printed here.
        if (parcelamento.parcelas) {
            std::cout << parcelados << " colaborador(es) com a folha paga em " << parcelamento.parcelas
                      << " parcela(s) do acordo " << parcelamento.acordo << ":";
            for (const ParcelaDoPlano &p : PlanoDeParcelas(pedido.empresa, parcelamento.acordo))
                std::cout << " " << p.parcela << "ª em " << FormatDateTime("dd/mm/yyyy", p.pagamento) << " ("
                          << p.percentual.ToString(2) << "%)";
            std::cout << "\n";
        }
    }
    // Off unless the environment variable FOLHA_TEMPOS exists, whatever its value. The times go to
    // the error output, so JSON on the standard output stays parseable.
    if (std::getenv("FOLHA_TEMPOS")) {
        // For measuring: the payroll's own time (selection, calculation, storage) against the command's.
        std::cout.flush();
        std::fprintf(stderr, "tempos: folha %.2f s, comando %.2f s\n", r.segundos,
                     std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count());
    }
    // With --json this note and the next go to the error output, leaving the standard output to
    // the JSON object.
    if (!r.sem_valores.empty())
        (json ? std::cerr : std::cout) << r.sem_valores.size()
                                       << " colaborador(es) sem verba com valor no mês, nada gravado (veja as "
                                          "inconsistências)\n";
    if (!r.mantidos.empty())
        (json ? std::cerr : std::cout) << r.mantidos.size()
                                       << " colaborador(es) já calculado(s) nesta competência mantido(s) sem "
                                          "alteração (use --recalcular para calcular de novo)\n";
    // In JSON mode the inconsistencies were already handed to EscreveFolhaJson, so they are listed
    // here for the text output alone.
    if (!json && !r.inconsistencias.empty()) {
        std::cout << "Inconsistências (" << r.inconsistencias.size() << "):\n";
        for (const InconsistenciaHost &i : r.inconsistencias)
            if (i.colaborador == 0) // a batch's or the company's: the text names what it is about
                std::cout << "  " << i.mensagem << "\n";
            else
                std::cout << "  colaborador " << i.colaborador << (i.verba ? ", verba " + std::to_string(i.verba) : "")
                          << ": " << i.mensagem << "\n";
    }
    // Tested before the errors, so an interrupted run does not end with 0 even if every employee
    // it reached was calculated. Ctrl-C gives 130, the shell's convention of 128 plus signal
    // number 2; SIGTERM gives 1.
    if (r.sinal) {
        std::cerr << "Cálculo interrompido (" << (r.sinal == SIGINT ? "Ctrl-C" : "SIGTERM") << ") depois do lote que "
                  << "gravava: " << r.calculados.size() << " colaborador(es) gravado(s) nesta execução. Rode o "
                  << "mesmo comando de novo para calcular os que faltam; os gravados são mantidos.\n";
        return r.sinal == SIGINT ? 130 : 1;
    }
    return r.erros > 0 ? 1 : 0;
}

//! The forecast's amount columns, in the order of its rows' values, as the JSON names them.
const char *const ColunasPrevisao[16] = {"meses",
                                         "salario",
                                         "adicional_insalubridade",
                                         "adicional_periculosidade",
                                         "adicional_noturno",
                                         "outros_adicionais",
                                         "horas_extras",
                                         "dsr_horas_extras",
                                         "variaveis",
                                         "dsr_variaveis",
                                         "outros_proventos",
                                         "outros_descontos",
                                         "inss",
                                         "irrf",
                                         "fgts",
                                         "liquido"};

//! The kind of a forecast row, by the ordinal of its kind.
const char *const TiposPrevisao[12] = {
    "integral",        "maternidade", "doenca",   "acidente_trabalho",       "servico_militar", "maternidade_empresa",
    "doenca_trabalho", "licenca",     "sindical", "aposentadoria_invalidez", "outras",          "proporcional"};

// A null date becomes empty text, so an employee without an admission date shows a blank instead
// of a meaningless day.
std::string Data(TDateTime d) { return d.IsNull() ? "" : FormatDateTime("dd/mm/yyyy", d); }

//! `calcular --folha adiantamento-13 --previsao`: the forecast of the advance, nothing stored.
int Previsao(PedidoCalculo pedido, const std::string &banco, bool json) {
    // The read-only check that Calcula makes is not needed here, since a forecast writes nothing.
    const BancoAberto aberto(banco);
    pedido.empresa = EmpresaDoPedido(pedido.empresa);
    ConfereColaboradores(pedido.empresa, pedido.colaboradores);
    // Builds the SQL condition for the listed employees: 12 and 7 become "BDCODCOL in (12,7)".
    // Without a list it stays empty and adds no restriction. The values are integers, so no text
    // typed by the user enters the SQL.
    std::string condCol;
    for (int c : pedido.colaboradores)
        condCol += (condCol.empty() ? "" : ",") + std::to_string(c);
    if (!condCol.empty())
        condCol = "BDCODCOL in (" + condCol + ")";
    TInconsistencias_JOV lista;
    // On a terminal the forecast shows its progress on the error output, erased when it ends.
    TfrStatusProcesso status;
    // Decides three things that must agree: whether the callback is installed, whether the status
    // object is passed on, and whether the line is erased afterwards.
    const bool mostra = !json && isatty(STDERR_FILENO);
    if (mostra)
        status.AoAlterar = [](const TfrStatusProcesso &s) {
            // Nothing is printed until the total is known. The position is capped at the total, so
            // 11 of 10 would show as 10/10, and the leading carriage return rewrites the same
            // line.
            if (s.MaximoPrincipal() > 0)
                std::fprintf(stderr, "\r  %s %d/%d   ", s.LabelPrincipal().c_str(),
                             std::min(s.PosicaoPrincipal(), s.MaximoPrincipal()), s.MaximoPrincipal());
        };
    const std::vector<TPrevisao13Colaborador> previsao =
        PrevisaoAdiantamento13(pedido.empresa, condCol, pedido.competencia, lista, mostra ? &status : nullptr);
    // Overwrites the progress line with 70 blanks and returns to its start, so the report does not
    // begin after leftover text.
    if (mostra)
        std::fprintf(stderr, "\r%70s\r", "");
    // Turns the kind into its text by using the enum's ordinal as an index. An ordinal beyond the
    // table gives "?" instead of reading past the end, so a new kind needs its name added at the
    // matching position.
    auto tipo = [](TTipoPrevisao13 t) {
        const auto i = static_cast<size_t>(t);
        return i < std::size(TiposPrevisao) ? TiposPrevisao[i] : "?";
    };
    if (json) {
        nlohmann::ordered_json j;
        j["folha"] = "adiantamento-13";
        j["previsao"] = true;
        j["competencia"] = pedido.competencia;
        j["empresa"] = pedido.empresa;
        // ordered_json keeps its members in a vector, so adding another key to j can invalidate
        // this reference. The employees must therefore be filled in completely before
        // "inconsistencias" is added below.
        auto &cols = j["colaboradores"] = nlohmann::ordered_json::array();
        for (const TPrevisao13Colaborador &c : previsao) {
            nlohmann::ordered_json o{{"codcol", c.CodCol}, {"nome", c.Nome}, {"admissao", Data(c.Admissao)}};
            // The same rule holds inside each employee: the rows are finished before "situacoes"
            // is added to o, which may move the array this reference points to.
            auto &linhas = o["linhas"] = nlohmann::ordered_json::array();
            for (const TLinhaPrevisao13 &l : c.Linhas) {
                nlohmann::ordered_json linha{{"tipo", tipo(l.Tipo)}};
                // The name of each amount comes from its position, so ColunasPrevisao must keep
                // the order of Valores. The amount passes through text with two decimals to become
                // a JSON number rather than a string.
                for (size_t i = 0; i < l.Valores.size(); ++i)
                    linha[ColunasPrevisao[i]] = std::stod(l.Valores[i].ToString(2));
                linhas.push_back(linha);
            }
            auto &sits = o["situacoes"] = nlohmann::ordered_json::array();
            for (const TSituacaoPrevisao13 &s : c.Situacoes)
                sits.push_back({{"inicio", Data(s.Inicio)}, {"codigo", s.Codigo}, {"descricao", s.Descricao}});
            cols.push_back(o);
        }
        auto &inc = j["inconsistencias"] = nlohmann::ordered_json::array();
        for (const TInconsistencia &i : lista.Itens())
            inc.push_back({{"tipo", TInconsistencias_JOV::NomeTipo(i.Tipo)}, {"mensagem", i.Texto}});
        // Written compactly on one line. The replace handler puts a substitute character in place
        // of invalid UTF-8; with the default handler, one badly encoded name would throw and lose
        // the whole answer.
        std::cout << j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << "\n";
        return lista.CountErros() > 0 ? 1 : 0;
    }
    char linha[240];
    std::snprintf(linha, sizeof linha,
                  "Previsão do adiantamento de 13º salário %02d/%04d da empresa %d (nada foi gravado)\n",
                  pedido.competencia % 100, pedido.competencia / 100, pedido.empresa);
    std::cout << linha;
    for (const TPrevisao13Colaborador &c : previsao) {
        std::cout << "\n  colaborador " << c.CodCol << "  " << c.Nome << " (admissão " << Data(c.Admissao) << ")\n";
        std::cout << "    tipo                     meses     salário  adicionais      médias      outros"
                     "        INSS        IRRF        FGTS     líquido\n";
        for (const TLinhaPrevisao13 &l : c.Linhas) {
            const auto &v = l.Valores;
            // Groups the sixteen amounts to fit the table: positions 2 to 5 are the additional
            // payments, 6 to 9 the overtime and variable pay with their rest-day parts. Overtime
            // 100 with 20 of DSR and variables 50 with 10 of DSR show as 180 under "médias".
            const Currency adicionais = v[2] + v[3] + v[4] + v[5], medias = v[6] + v[7] + v[8] + v[9];
            // The "outros" column is other earnings minus other deductions and can be negative: 50
            // of earnings and 80 of deductions show as -30.
            std::snprintf(linha, sizeof linha, "    %-22s %7s %11s %11s %11s %11s %11s %11s %11s %11s\n", tipo(l.Tipo),
                          v[0].ToString(2).c_str(), v[1].ToString(2).c_str(), adicionais.ToString(2).c_str(),
                          medias.ToString(2).c_str(), (v[10] - v[11]).ToString(2).c_str(), v[12].ToString(2).c_str(),
                          v[13].ToString(2).c_str(), v[14].ToString(2).c_str(), v[15].ToString(2).c_str());
            std::cout << linha;
        }
        for (const TSituacaoPrevisao13 &s : c.Situacoes)
            std::cout << "    " << Data(s.Inicio) << "  " << s.Descricao << "\n";
    }
    if (lista.Count() > 0) {
        std::cout << "\nInconsistências (" << lista.Count() << "):\n";
        for (const TInconsistencia &i : lista.Itens())
            std::cout << "  " << TInconsistencias_JOV::NomeTipo(i.Tipo) << ": " << i.Texto << "\n";
    }
    // Just the entries counted as errors affect the exit code; other entries are listed above and
    // the command still returns 0.
    return lista.CountErros() > 0 ? 1 : 0;
}

//! `--de AAAAMM --ate AAAAMM`: the grouped complementary payroll, one payment over the months.
int ComplementarAgrupada(const Args &a) {
    // Args starts folha as "normal", so the grouped payroll has to be asked for by name; --de and
    // --ate alone do not choose it.
    if (a.folha != "complementar")
        throw EDadosInvalidos("--de e --ate são da folha complementar agrupada: use --folha complementar");
    // RunCalcular comes here when either end of the interval is given, so the missing one has to
    // be caught here.
    if (a.de.empty() || a.ate.empty())
        throw EDadosInvalidos("A folha complementar agrupada precisa de --de AAAAMM e --ate AAAAMM");
    if (!a.competencia.empty())
        throw EDadosInvalidos("--competencia não se usa com --de e --ate: os meses são os do intervalo");
    if (!a.parcelas.empty())
        throw EDadosInvalidos("A folha complementar agrupada não é parcelada: tire --parcelas");
    PedidoComplementarAgrupado p;
    p.de = CompetenciaDoTexto(a.de);
    p.ate = CompetenciaDoTexto(a.ate);
    // Months are AAAAMM numbers, so plain comparison also works across years: 202312 is less than
    // 202401. Equal ends are accepted and make an interval of one month.
    if (p.ate < p.de)
        throw EDadosInvalidos("--ate (" + a.ate + ") é anterior a --de (" + a.de + ")");
    if (a.pagamento.empty())
        throw EDadosInvalidos("A folha complementar agrupada precisa da data de pagamento: --pagamento AAAA-MM-DD");
    p.pagamento = DataDoTexto(a.pagamento, "--pagamento");
    // Compares months, not days: with --ate 202405 a payment on 2024-05-02 is accepted, and one on
    // 2024-04-30 is refused.
    if (p.pagamento.Referencia() < p.ate)
        throw EDadosInvalidos("O pagamento (" + a.pagamento + ") é anterior ao último mês pago (--ate " + a.ate + ")");
    if (!a.adc.empty())
        p.acordo = NumeroDoTexto(a.adc, "--adc", 1, 999999999);
    if (!a.tipo.empty())
        p.tipo = NumeroDoTexto(a.tipo, "--tipo", 0, 99);
    if (!a.empresa.empty())
        p.empresa = NumeroDoTexto(a.empresa, "--empresa", 1, 999999999);
    if (!a.colaborador.empty())
        p.colaboradores = ListaDeColaboradores(a.colaborador);
    p.recalcular = a.recalcular;

    const std::string banco = a.banco->Caminho();
    const BancoAberto aberto(banco);
    RecusaBancoSomenteLeitura(banco);
    // Same order as in Calcula: the company is settled first, then the employees and the agreement
    // are looked up in it, and the calculation starts after these checks have passed.
    p.empresa = EmpresaDoPedido(p.empresa);
    ConfereColaboradores(p.empresa, p.colaboradores);
    ConfereAcordo(p.empresa, p.acordo);
    const ResultadoComplementarAgrupado r = CalculaComplementarAgrupada(p);
    if (a.json) {
        EscreveComplementarAgrupadaJson(std::cout, p, r);
    } else {
        std::cout << ResumoComplementarAgrupada(p, r);
        if (!r.inconsistencias.empty()) {
            std::cout << "Inconsistências (" << r.inconsistencias.size() << "):\n";
            // Each entry is printed with its employee's code, without the separate case Calcula
            // has for entries with code 0.
            for (const InconsistenciaHost &i : r.inconsistencias)
                std::cout << "  colaborador " << i.colaborador << ": " << i.mensagem << "\n";
        }
    }
    // As in the monthly payroll, 1 means that the run counted at least one error.
    return r.erros > 0 ? 1 : 0;
}

//! `--folha avulsa --tipo N --pagamento AAAA-MM-DD`: the one-off payrolls of a type, paid on the date, of
//! the employees listed or, without them, the general run: the plan's launches of the type on the date
//! (or from --de to --ate, each date its own payment), and for one date and profit sharing every active
//! employee. Each group of a date is one run, its batches one transaction each.
int FolhaAvulsa(const Args &a, std::chrono::steady_clock::time_point inicio) {
    // The month is derived from each payment date further down, so a month typed by the user could
    // contradict it.
    if (!a.competencia.empty())
        throw EDadosInvalidos("--competencia não se usa com --folha avulsa: a folha é a da data de pagamento "
                              "(--pagamento AAAA-MM-DD)");
    if (!a.adc.empty() || !a.parcelas.empty() || !a.convocacao.empty() || a.previsao)
        throw EDadosInvalidos("--adc, --parcelas, --convocacao e --previsao não são da folha avulsa");
    if (a.tipo.empty())
        throw EDadosInvalidos("Informe o tipo da folha avulsa: --tipo N (folha tipos-avulsa lista os tipos)");
    const int tipo = NumeroDoTexto(a.tipo, "--tipo", 1, 999999);
    // True when exactly one of the two is empty: both given make a range, neither makes a single
    // payment date, and one alone is refused.
    if (a.de.empty() != a.ate.empty())
        throw EDadosInvalidos("--de e --ate vão juntos: o intervalo das datas de lançamento da planilha");
    if (a.pagamento.empty() && a.de.empty())
        throw EDadosInvalidos("A folha avulsa se calcula pela data de pagamento: informe --pagamento AAAA-MM-DD");
    // After this block both dates are set, and de == ate means a single payment date; the choice
    // of groups below depends on that.
    TDateTime de, ate;
    if (!a.de.empty()) {
        de = DataDoTexto(a.de, "--de");
        ate = DataDoTexto(a.ate, "--ate");
        if (ate < de)
            throw EDadosInvalidos("--ate (" + a.ate + ") é anterior a --de (" + a.de + ")");
    } else
        de = ate = DataDoTexto(a.pagamento, "--pagamento");
    if (!a.pagamento.empty() && !a.de.empty()) {
        // With a range, --pagamento is checked but selects nothing, since every date found is paid
        // on itself. For --de 2024-05-01 --ate 2024-05-31, a payment on 2024-06-05 is refused.
        const TDateTime pagamento = DataDoTexto(a.pagamento, "--pagamento");
        if (pagamento < de || ate < pagamento)
            throw EDadosInvalidos("--pagamento (" + a.pagamento +
                                  ") fora do intervalo de --de a --ate: cada data de "
                                  "lançamento é a data de pagamento da sua folha");
    }
    // Holds what the runs of all dates share. Each group copies it and adds its own kind, month
    // and employees, so settings of one date do not leak into the next.
    PedidoCalculo base;
    if (!a.empresa.empty())
        base.empresa = NumeroDoTexto(a.empresa, "--empresa", 1, 999999999);
    // Kept out of base because the employees differ from group to group, and because its being
    // empty is what marks the general run.
    std::vector<int> colaboradores;
    if (!a.colaborador.empty())
        colaboradores = ListaDeColaboradores(a.colaborador);
    base.lote = NumeroDoTexto(a.lote, "--lote", 1, 100000);
    base.trabalhadores = NumeroDoTexto(a.trabalhadores, "--trabalhadores", 1, 64);
    base.recalcular = a.recalcular;
    base.detalhes = a.detalhes;
    // A later payment of the year reads what the earlier batches stored: each batch is written before the
    // next one is calculated.
    base.gravaEmSegundoPlano = false;
    a.banco->Valida();

    const std::string banco = a.banco->Caminho();
    // Declared before the database object, so it is destroyed after it: signals stay handled until
    // the database has been closed.
    InterrupcaoDoCalculo interrupcao;
    const BancoAberto aberto(banco);
    interrupcao.Atende();
    RecusaBancoSomenteLeitura(banco);
    base.empresa = EmpresaDoPedido(base.empresa);
    ConfereColaboradores(base.empresa, colaboradores);
    // Needs the open database. Besides proving that the type exists, the record supplies the
    // description printed for each date and the plr flag that triggers the recalculation of later
    // payments.
    const std::optional<TTipoFolhaAvulsa> registro = TipoDeFolhaAvulsaDoCodigo(tipo);
    if (!registro)
        throw EDadosInvalidos("O tipo de folha avulsa " + std::to_string(tipo) +
                              " não existe (QRH_BASE_TTIPOCALCAVUL): folha tipos-avulsa lista os tipos.");
    std::vector<TGrupoFolhaAvulsa> grupos;
    if (!colaboradores.empty()) {
        // For a single date the listed employees are taken as they are, without asking whether the
        // plan has launches for them.
        TGrupoFolhaAvulsa g{tipo, de, false, colaboradores};
        // Over a range the plan decides the dates, and each date keeps just the listed employees
        // who have a launch on it. With launches for 1 and 2 on the 5th and for 3 on the 20th,
        // --colaborador 2 gives one group, the 5th with employee 2; the 20th is dropped.
        if (de != ate)
            for (const TGrupoFolhaAvulsa &p : GruposDaSelecaoGeral(base.empresa, de, ate, tipo)) {
                TGrupoFolhaAvulsa x{tipo, p.data, false, {}};
                for (int c : p.colaboradores)
                    if (std::find(colaboradores.begin(), colaboradores.end(), c) != colaboradores.end())
                        x.colaboradores.push_back(c);
                if (!x.colaboradores.empty())
                    grupos.push_back(x);
            }
        else
            grupos.push_back(g);
    } else
        grupos = GruposDaSelecaoGeral(base.empresa, de, ate, tipo);

    int erros = 0;
    std::size_t gravados = 0; // by this execution, over the dates of the range
    for (const TGrupoFolhaAvulsa &g : grupos) {
        PedidoCalculo pedido = base;
        // The payment date as one number identifies the payroll kind: 2024-05-31 gives 20240531.
        // Two dates of the same type thus get different keys.
        const int chave = g.data.Year() * 10000 + g.data.Month() * 100 + g.data.Day();
        pedido.tipo = &TipoDeFolhaAvulsa(g.codtca, chave);
        pedido.competencia = g.data.Referencia();
        if (colaboradores.empty()) {
            // The general run: the calculation selects the employees of the plan's launches of the date
            // (every active employee for profit sharing).
            pedido.prepara = [g](TCalculo &prCalculo) {
                // The start and end dates are both the group's date, so each run covers a single
                // payment even when the command was given a range. The group was captured by copy,
                // which keeps the hook independent of the loop variable.
                if (auto *avulsa = dynamic_cast<TCalculo_FolhaAvulsa *>(&prCalculo)) {
                    avulsa->SetCalculoGeral(true);
                    avulsa->SetDataGeralIni(g.data);
                    avulsa->SetDataGeralFim(g.data);
                    avulsa->SetListaCODTCA("BDCODTCA = " + std::to_string(g.codtca));
                }
            };
        } else
            pedido.colaboradores = g.colaboradores;
        const ResultadoCalculo r = ComProgresso(!a.json && isatty(STDERR_FILENO), [&](ProgressoCalculo &progresso) {
            return CalculaFolha(pedido, banco, progresso);
        });
        erros += r.erros;
        gravados += r.calculados.size();
        const SelecaoFolha calculados{pedido.competencia, pedido.empresa, false, r.calculados};
        // The output is written once per date, so a range in JSON mode produces one result after
        // another rather than a single combined one.
        if (a.json)
            EscreveFolhaJson(std::cout, *pedido.tipo, calculados, static_cast<int>(r.calculados.size()),
                             r.inconsistencias, static_cast<int>(r.sem_valores.size()));
        else {
            // Counted from the start of the command, so from the second date on it includes the
            // time of the earlier ones.
            const double segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
            std::cout << "Folha avulsa " << g.codtca << " (" << registro->descricao << ") paga em "
                      << FormatDateTime("dd/mm/yyyy", g.data) << " da empresa " << pedido.empresa << ": "
                      << r.calculados.size() << " colaborador(es) calculado(s) e gravado(s) em ";
            char tempo[40];
            std::snprintf(tempo, sizeof tempo, "%.1f s", segundos);
            std::cout << tempo << ", " << pedido.trabalhadores << " trabalhador(es)\n";
            if (r.totais.colaboradores > 0)
                std::cout << ResumoTexto(r.totais);
            if (!r.inconsistencias.empty()) {
                std::cout << "Inconsistências (" << r.inconsistencias.size() << "):\n";
                for (const InconsistenciaHost &i : r.inconsistencias)
                    std::cout << "  " << (i.colaborador ? "colaborador " + std::to_string(i.colaborador) + ": " : "")
                              << i.mensagem << "\n";
            }
        }
        if (!r.sem_valores.empty())
            (a.json ? std::cerr : std::cout) << r.sem_valores.size()
                                             << " colaborador(es) sem verba com valor nesta folha avulsa, nada "
                                                "gravado\n";
        if (!r.mantidos.empty())
            (a.json ? std::cerr : std::cout) << r.mantidos.size()
                                             << " colaborador(es) com esta folha avulsa já gravada mantido(s) sem "
                                                "alteração (use --recalcular para calcular de novo)\n";
        // Stops before the remaining dates and before the recalculation below. The count is the
        // sum over all dates run so far, not just this one.
        if (r.sinal) {
            std::cerr << "Cálculo interrompido (" << (r.sinal == SIGINT ? "Ctrl-C" : "SIGTERM")
                      << ") depois do lote que gravava: " << gravados
                      << " colaborador(es) gravado(s) nesta execução. Rode o mesmo comando de novo para calcular os "
                         "que faltam; os gravados são mantidos.\n";
            return r.sinal == SIGINT ? 130 : 1;
        }
        // Profit sharing is taxed on the year's payments together (Lei 10.101/2000 art. 3 §5): a later
        // payment of the year already stored deducts this one's base and tax, so it is calculated again,
        // in date order, for the employees just stored. Those kept are taken too: a run stopped or killed
        // after a batch was stored, before this step, left their later payments taxed without this one, and
        // the run that completes the date keeps them.
        std::vector<int> doDia = r.calculados;
        doDia.insert(doDia.end(), r.mantidos.begin(), r.mantidos.end());
        std::sort(doDia.begin(), doDia.end());
        // Other types skip this step. For profit sharing stored for March when June is already
        // stored, June is looked up for the same employees and calculated again with March's base
        // and tax.
        if (registro->plr)
            for (const TGrupoFolhaAvulsa &p : PLRsPosterioresNoAno(pedido.empresa, g.codtca, g.data, doDia)) {
                PedidoCalculo refeito = base;
                const int chaveP = p.data.Year() * 10000 + p.data.Month() * 100 + p.data.Day();
                refeito.tipo = &TipoDeFolhaAvulsa(p.codtca, chaveP);
                refeito.competencia = p.data.Referencia();
                refeito.colaboradores = p.colaboradores;
                // Forced whatever the user asked: these payments are already stored, and without
                // it they would be kept unchanged with the old tax.
                refeito.recalcular = true;
                const ResultadoCalculo rr =
                    ComProgresso(!a.json && isatty(STDERR_FILENO),
                                 [&](ProgressoCalculo &progresso) { return CalculaFolha(refeito, banco, progresso); });
                // An error in a recalculated payment also makes the command return 1, although the
                // date asked for may have been calculated without any.
                erros += rr.erros;
                (a.json ? std::cerr : std::cout)
                    << "Folha avulsa " << p.codtca << " paga em " << FormatDateTime("dd/mm/yyyy", p.data)
                    << " calculada de novo para " << rr.calculados.size()
                    << " colaborador(es): o IRRF da PLR soma as do ano pagas antes, e a de "
                    << FormatDateTime("dd/mm/yyyy", g.data) << " mudou\n";
                for (const InconsistenciaHost &i : rr.inconsistencias)
                    (a.json ? std::cerr : std::cout)
                        << "  " << (i.colaborador ? "colaborador " + std::to_string(i.colaborador) + ": " : "")
                        << i.mensagem << "\n";
                // The number in this message counts the employees stored for the dates asked for;
                // those recalculated here are not added to it.
                if (rr.sinal) {
                    std::cerr << "Cálculo interrompido (" << (rr.sinal == SIGINT ? "Ctrl-C" : "SIGTERM")
                              << ") ao refazer a PLR de " << FormatDateTime("dd/mm/yyyy", p.data) << ": " << gravados
                              << " colaborador(es) gravado(s) nesta execução. Rode o mesmo comando de "
                              << "novo para refazê-la; os gravados são mantidos.\n";
                    return rr.sinal == SIGINT ? 130 : 1;
                }
            }
    }
    // Finding no launches is not an error: erros is still 0 and the command returns 0 after this
    // message. It also covers a range in which none of the listed employees has a launch.
    if (grupos.empty())
        (a.json ? std::cerr : std::cout) << "Nenhum lançamento da folha avulsa do tipo " << tipo
                                         << " na planilha para as datas pedidas: nada foi calculado.\n";
    return erros > 0 ? 1 : 0;
}

// Chooses the path by the arguments. The one-off payroll is tested first because it accepts --de
// and --ate too, as dates; tested later, its range would be taken for the grouped complementary
// payroll and refused. The forecast leaves before signal handling is set up, as it has no batches
// to stop between.
int RunCalcular(const Args &a) {
    // Taken before any parsing, so the times shown cover the whole command and not just the
    // calculation.
    const auto inicio = std::chrono::steady_clock::now();
    if (a.folha == "avulsa")
        return FolhaAvulsa(a, inicio);
    if (!a.de.empty() || !a.ate.empty())
        return ComplementarAgrupada(a);
    const PedidoCalculo pedido = Valida(a);
    if (a.previsao)
        return Previsao(pedido, a.banco->Caminho(), a.json);
    // A signal from here on waits for the database and then stops the run between batches.
    const Parcelamento parcelamento = ValidaParcelas(a, pedido);
    InterrupcaoDoCalculo interrupcao;
    return Calcula(pedido, a.banco->Caminho(), a.json, interrupcao, inicio, parcelamento, NomeadosDoPedido(a));
}

// Declares the options and returns the function that runs the command. The parser writes straight
// into the fields of Args, which must therefore outlive this function: the returned lambda holds
// the shared pointer and keeps them alive until the run.
CommandRun DefineCalcular(CLI::App &command) {
    auto a = std::make_shared<Args>();
    command.add_option("--competencia", a->competencia, "o mês da folha")->type_name("AAAAMM");
    command
        .add_option("--de", a->de,
                    "com --folha complementar: o primeiro mês da folha complementar agrupada (um só pagamento "
                    "sobre os meses de --de a --ate, IRRF rateado entre eles)")
        ->type_name("AAAAMM");
    command.add_option("--ate", a->ate, "com --folha complementar e --de: o último mês da folha agrupada")
        ->type_name("AAAAMM");
    command
        .add_option("--folha", a->folha,
                    "a folha: normal (sem ela), adiantamento-13, 13, complemento-13, intermitente, complementar, "
                    "complementar-intermitente, avulsa, adiantamento-salarial")
        ->type_name("NOME");
    command
        .add_option("--empresa", a->empresa,
                    "a empresa (sem ela, a única aberta do banco ou a empresa padrão do banco, QRH_EMPRESA_PADRAO)")
        ->type_name("N");
    command.add_option("--convocacao", a->convocacao, "com --folha intermitente: só esta convocação")->type_name("N");
    command
        .add_option("--pagamento", a->pagamento,
                    "com --folha complementar ou complementar-intermitente: a data de pagamento da folha")
        ->type_name("AAAA-MM-DD");
    command.add_option("--tipo", a->tipo, "com --folha complementar: o tipo da folha complementar (0)")->type_name("N");
    command
        .add_option("--adc", a->adc, "com --folha complementar: o acordo ou convenção coletiva cujas diferenças paga")
        ->type_name("CODIGO");
    command
        .add_option("--parcelas", a->parcelas,
                    "com --folha complementar e --adc: paga a folha nas N parcelas do plano do acordo, cada uma "
                    "gravada com a sua data de pagamento")
        ->type_name("N");
    command.add_option("--colaborador", a->colaborador, "só estes colaboradores")->type_name("N,...");
    command.add_option("--lote", a->lote, "colaboradores por lote gravado (200)")->type_name("N");
    command
        .add_option("--pagamento-classe-2", a->pagamento_classe_2,
                    "com --folha adiantamento-salarial: a data do adiantamento dos diretores (classe 2)")
        ->type_name("AAAA-MM-DD");
    command
        .add_option("--forma", a->forma,
                    "com --folha adiantamento-salarial: percentual (sem ela), valor ou "
                    "proporcional")
        ->type_name("FORMA");
    command
        .add_option("--valor", a->valor,
                    "com --folha adiantamento-salarial: o percentual (ou, com --forma valor, o valor) do "
                    "adiantamento; sem ela, o percentual de cada colaborador")
        ->type_name("X");
    command.add_flag("--percentual-do-colaborador", a->percentual_do_colaborador,
                     "com --folha adiantamento-salarial: o percentual de cada colaborador");
    command.add_flag("--recalcular", a->recalcular, "calcula de novo quem já tem a folha gravada no mês");
    command.add_option("--trabalhadores", a->trabalhadores, "divide os colaboradores entre N threads (1)")
        ->type_name("N");
    command.add_flag("--previsao", a->previsao,
                     "com --folha adiantamento-13: mostra a previsão do 13º e do adiantamento, sem gravar");
    command.add_flag("--json", a->json, "a resposta em JSON");
    command.add_flag("--detalhes", a->detalhes,
                     "numa falha de gravação, mostra também a mensagem do banco de dados e o comando SQL");
    // OpcaoBanco receives the command, so the object has to exist before the command line is
    // parsed; building it at run time would be too late.
    a->banco = std::make_unique<OpcaoBanco>(command);
    return [a] { return RunCalcular(*a); };
}

// A namespace-level object, so the command is registered during static initialization, without a
// call from elsewhere in this code. It joins the name, the usage text and DefineCalcular; an
// option added there needs its mention in the usage text by hand.
RegisterCommand reg{
    "calcular",
    "--competencia AAAAMM [--folha normal|adiantamento-13|13|complemento-13|intermitente|complementar|"
    "complementar-intermitente|adiantamento-salarial] [--pagamento-classe-2 AAAA-MM-DD] "
    "[--forma percentual|valor|proporcional] [--valor X] [--percentual-do-colaborador] [--de AAAAMM --ate AAAAMM] "
    "[--empresa N] "
    "[--convocacao N] [--pagamento AAAA-MM-DD] [--tipo N] [--adc CODIGO] [--parcelas N] [--colaborador N,...] "
    "[--lote N] "
    "[--recalcular] [--trabalhadores N] [--previsao] [--json] "
    "[--detalhes]   "
    "calcula, grava e contabiliza a folha do mês (a normal, sem --folha)",
    DefineCalcular};

} // namespace cmd_calcular
} // namespace folha::app
