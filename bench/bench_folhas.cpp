// Every payroll kind besides the monthly one, on the benchmark company (N generated employees, copies
// of the demo contract kinds), through the entry point of its command: `folha calcular --folha K`
// (the 13th salary's advance, second instalment and complement, the complementary payroll, the
// intermittent and complementary intermittent payrolls), `folha provisao --tipo 13|ferias` and the
// batch of `folha ferias --colaborador N,M,...`. Each line: the payslips (employees, convocations,
// vacations) stored and posted per second with 1 and 2 worker threads, the rows stored, and the peak
// memory of the timed run (the process's peak before it in brackets). A kind that needs an earlier
// payroll (the complements) stores it first, untimed. Each measurement runs in a child process of its
// own on a fresh database.
// Usage: bench_folhas [N [kind ...]]; N is 1,000 unless given; kinds: adiantamento-13 13 complemento-13
// provisao-13 provisao-ferias (the company's first provision month) provisao-13-seguinte
// provisao-ferias-seguinte (the month after it) ferias complementar intermitente complementar-intermitente (all when
// none is named). FOLHA_BENCH_TRABALHADORES=1 or 2 measures one of the two only; FOLHA_BENCH_BANCO=ARQUIVO keeps a copy
// of the database the timed run starts from; FOLHA_BENCH_LISTA=1 names to the intermittent kinds only their
// intermittent workers (scattered codes, as a user's list), instead of every generated employee;
// FOLHA_BENCH_FASES=1 tells on the error output when the timed run starts (with its process) and ends.
// Each line also gives the rate of the plain writer of the rows the run stored (bench/EscritorSimples.h)
// and the ratio to it; FOLHA_BENCH_IMPRESSAO=1 prints, for each table the run wrote into, its new rows and a digest
// of their values (the same digests before and after a change of the engine, on one worker: the same rows
// stored). FOLHA_BENCH_EMPRESA=pior generates the worst-case company instead of the realistic one;
// FOLHA_SQL_TEMPOS=FILE writes to FILE the time of each statement of the timed run (measure one worker count),
// and each line is followed by the run's seconds reading and writing in the database and the ratio they leave
// room for (see ImprimeLimiteDoBanco).
#include "../app/CalculoFerias.h"
#include "../app/CalculoFolha.h"
#include "../app/CalculoProvisao.h"
#include "BancoDemo.h"
#include "EscritorSimples.h"
#include "GeradorColaboradores.h"

#include "payroll/complementary/uCalculo_FolhaComplementar.h"
#include "payroll/complementary/uFolhasComplementaresGravadas.h"
#include "payroll/intermittent/uCalculo_FolhaComplementarIntermitente.h"
#include "payroll/intermittent/uFolhasComplementaresIntermitentesGravadas.h"
#include "payroll/intermittent/uFolhasIntermitentesGravadas.h"
#include "payroll/uTiposDeFolha.h"
#include "platform/jovconn/uConexao.h"
#include "platform/jovconn/uTemposDosComandos.h"

#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace folha;

namespace {

//! The payment date of the complementary payrolls (YYYYMMDD).
constexpr int PagamentoComplementar = 20260330;

int Conta(TConexao &con, const std::string &sql) { return con.Query(sql).rows.at(0).at(0).AsInteger(); }

//! A kind measured: how the run is asked and what it stores.
struct Medida {
    const char *nome;
    int competencia;
    //! Writes what the kind needs before the timed run (earlier payrolls, convocations, raises).
    std::function<void(bench::BancoDemo &, const std::vector<int> &)> prepara;
    //! The timed run (its stored payslips counted by the result).
    std::function<app::ResultadoCalculo(app::PedidoCalculo &, const std::string &)> roda;
    //! The rows the run stored, as a select of one count.
    std::string linhas;
    bool threads = true;
    bool intermitentes = false; //!< the generated employees take in copies of the intermittent workers
    //! Employees per transaction of the plain writer: the run's batch (0), or the run's own shape where it
    //! commits otherwise (the vacation command stores its vacations `app::LoteDeFerias` to a transaction).
    int loteSimples = 0;
    //! The run calculates on some threads and writes on others: its workers do not each send their own
    //! statements, so the time in the database bounds nothing by itself.
    bool separaEscrita = false;
};

//! With FOLHA_SQL_TEMPOS: the timed run's seconds in the database, reading and writing, summed over its
//! workers. Each worker sends its statements one after another, so the run lasts at least their sum divided
//! by the workers; the plain writer's time over that is the ratio a calculation that cost nothing would reach.
void ImprimeLimiteDoBanco(const std::map<std::string, double> &prSegundos, int prTrabalhadores,
                          double prSegundosEscritor, bool prSeparaEscrita) {
    double leitura = 0, escrita = 0;
    for (const auto &[tipo, segundos] : prSegundos)
        (tipo == "select" || tipo == "with" ? leitura : escrita) += segundos;
    std::printf("  no banco: leitura %.3f s, escrita %.3f s (somadas nos %d trabalhador(es))", leitura, escrita,
                prTrabalhadores);
    const double minimo = (leitura + escrita) / prTrabalhadores;
    if (!prSeparaEscrita && minimo > 0)
        std::printf("; com o cálculo de graça, razão de no máximo %.2f (%.3f s da inserção simples ÷ %.3f s)",
                    prSegundosEscritor / minimo, prSegundosEscritor, minimo);
    std::printf("\n");
}

app::ResultadoCalculo RodaCalcular(app::PedidoCalculo &pedido, const std::string &banco) {
    app::ProgressoCalculo progresso;
    return app::CalculaFolha(pedido, banco, progresso);
}

//! A run of `tipo` through the payroll road, untimed, with two workers: an earlier payroll a kind needs.
void Antes(const TTipoDeFolha &tipo, int competencia, const std::vector<int> &colaboradores, const std::string &banco) {
    app::PedidoCalculo pedido;
    pedido.tipo = &tipo;
    pedido.competencia = competencia;
    pedido.empresa = 1;
    pedido.trabalhadores = 2;
    pedido.colaboradores = colaboradores;
    const app::ResultadoCalculo r = RodaCalcular(pedido, banco);
    std::printf("  (antes: %s %d: %zu gravados, %d erros)\n", tipo.Nome().c_str(), competencia, r.calculados.size(),
                r.erros);
}

//! The convocations of the intermittent models (with their acceptances and hours) for their copies.
void Convocacoes(bench::BancoDemo &banco, const std::vector<int> &) {
    for (const char *tabela : {"QRH_EMP_TINTERMITENTE", "QRH_EMP_TINTERMITENTE_ACEI", "QRH_BASE_TPLA_TCONTRATO"})
        bench::CopiaDosModelos(*banco.con, tabela, true);
}

//! The year's 13th salary and its averages at the company level, as the demo includes them before January
//! 2026: the 13th-salary provision simulates the year's 13th salary from them.
void Decimo13DaEmpresa(TConexao &prCon) {
    for (int verba : {310, 311})
        prCon.Execute("update or insert into QRHF_EMP_TVSEMP (BDCODEMP, BDCODVER, BDANOINIVSEMP, BDMESINIVSEMP, "
                      "BDDIAINIVSEMP, BDANOFIMVSEMP, BDMESFIMVSEMP) values (1, ?, 2026, 1, 0, 2026, 12) matching "
                      "(BDCODEMP, BDCODVER, BDANOINIVSEMP, BDMESINIVSEMP, BDDIAINIVSEMP)",
                      {Variant(verba)});
}

std::vector<Medida> Medidas() {
    const auto calcular = [](const TTipoDeFolha &tipo) {
        return [&tipo](app::PedidoCalculo &pedido, const std::string &banco) {
            pedido.tipo = &tipo;
            return RodaCalcular(pedido, banco);
        };
    };
    const auto nada = [](bench::BancoDemo &, const std::vector<int> &) {};
    std::vector<Medida> m;
    m.push_back({"adiantamento-13", 202511, nada, calcular(*TipoDeFolha("adiantamento-13")),
                 "select count(*) from QRHF_EMP_TA13SAL where BDCODCOL > 100000"});
    m.push_back({"13", 202512, nada, calcular(*TipoDeFolha("13")),
                 "select count(*) from QRHF_EMP_T13SAL where BDCODCOL > 100000"});
    m.push_back({"complemento-13", 202512,
                 [](bench::BancoDemo &banco, const std::vector<int> &cols) {
                     bench::Historico(*banco.con);
                     Antes(*TipoDeFolha("13"), 202512, cols, banco.path);
                     // A raise in force from December makes the year's 13th salary grow: its complement pays
                     // the difference.
                     bench::Aumento(*banco.con, "2025-12-01");
                     // The company includes the complement's two items for the whole of 2025.
                     for (int verba : {330, 331})
                         banco.con->Execute("insert into QRHF_EMP_TVSEMP (BDCODEMP, BDCODVER, BDANOINIVSEMP, "
                                            "BDMESINIVSEMP, BDANOFIMVSEMP, BDMESFIMVSEMP) values (1, ?, 2025, 1, 2025, "
                                            "12)",
                                            {Variant(verba)});
                 },
                 calcular(*TipoDeFolha("complemento-13")),
                 "select count(*) from QRHF_EMP_TC13SAL where BDCODCOL > 100000"});
    const auto provisao = [](app::TipoProvisao prTipo) {
        return [prTipo](app::PedidoCalculo &pedido, const std::string &banco) {
            app::ProgressoCalculo progresso;
            return app::CalculaProvisao(prTipo, pedido, banco, progresso);
        };
    };
    // The provision a month later: January, the company's first provision month, stored first.
    const auto janeiroAntes = [](app::TipoProvisao prTipo, const char *prNome, bench::BancoDemo &banco,
                                 const std::vector<int> &cols) {
        app::PedidoCalculo pedido;
        pedido.competencia = 202601;
        pedido.empresa = 1;
        pedido.trabalhadores = 2;
        pedido.colaboradores = cols;
        app::ProgressoCalculo progresso;
        const app::ResultadoCalculo r = app::CalculaProvisao(prTipo, pedido, banco.path, progresso);
        std::printf("  (antes: %s 202601: %zu gravados, %d erros)\n", prNome, r.calculados.size(), r.erros);
    };
    m.push_back({"provisao-13", 202601,
                 [](bench::BancoDemo &banco, const std::vector<int> &) { Decimo13DaEmpresa(*banco.con); },
                 provisao(app::TipoProvisao::DecimoTerceiro),
                 "select count(*) from QRHF_EMP_TPROVISAO13 where BDCODCOL > 100000"});
    m.push_back({"provisao-13-seguinte", 202602,
                 [janeiroAntes](bench::BancoDemo &banco, const std::vector<int> &cols) {
                     Decimo13DaEmpresa(*banco.con);
                     janeiroAntes(app::TipoProvisao::DecimoTerceiro, "provisao-13", banco, cols);
                 },
                 provisao(app::TipoProvisao::DecimoTerceiro),
                 "select count(*) from QRHF_EMP_TPROVISAO13 where BDCODCOL > 100000 and BDREFP13 = 202602"});
    m.push_back({"provisao-ferias", 202601, nada, provisao(app::TipoProvisao::Ferias),
                 "select count(*) from QRHF_EMP_TPROVISAOFERIAS where BDCODCOL > 100000"});
    m.push_back({"provisao-ferias-seguinte", 202602,
                 [janeiroAntes](bench::BancoDemo &banco, const std::vector<int> &cols) {
                     janeiroAntes(app::TipoProvisao::Ferias, "provisao-ferias", banco, cols);
                 },
                 provisao(app::TipoProvisao::Ferias),
                 "select count(*) from QRHF_EMP_TPROVISAOFERIAS where BDCODCOL > 100000 and BDREFPFER = 202602"});
    m.push_back({"ferias", 202601, nada,
                 [](app::PedidoCalculo &pedido, const std::string &) {
                     // 20 days from 19/01/2026 and 10 sold, each on its oldest open period, in one batch.
                     std::vector<TPedidoFerias> pedidos;
                     for (int col : pedido.colaboradores) {
                         TPedidoFerias p;
                         p.Empresa = 1;
                         p.Colaborador = col;
                         p.Inicio = TDateTime::EncodeDate(2026, 1, 19);
                         p.Dias = 20;
                         p.Abono = 10;
                         pedidos.push_back(p);
                     }
                     app::ResultadoCalculo r;
                     int recusadas = 0;
                     const auto inicio = std::chrono::steady_clock::now();
                     for (const app::ResultadoFerias &f :
                          app::ProgramaECalculaFeriasLote(pedidos, false, pedido.trabalhadores)) {
                         if (f.gravadas)
                             r.calculados.push_back(f.colaborador);
                         else if (!f.recusadas)
                             ++r.erros;
                         else
                             ++recusadas;
                         // The first reason a vacation was not stored, as a sample of what the others met.
                         if (!f.gravadas && !f.inconsistencias.empty() && r.inconsistencias.empty())
                             r.inconsistencias.push_back(f.inconsistencias.front());
                     }
                     r.segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
                     std::printf("  férias recusadas (sem período vencido, desligados, afastados): %d\n", recusadas);
                     return r;
                 },
                 "select count(*) from QRH_EMP_TFERIAS where BDCODCOL > 100000", true, false,
                 static_cast<int>(app::LoteDeFerias), true});
    m.push_back({"complementar", 202601,
                 [](bench::BancoDemo &banco, const std::vector<int> &cols) {
                     bench::Historico(*banco.con);
                     Antes(*TipoDeFolha("normal"), 202601, cols, banco.path);
                     bench::Aumento(*banco.con, "2026-01-01");
                 },
                 [](app::PedidoCalculo &pedido, const std::string &banco) {
                     pedido.tipo = &TipoDeFolhaComplementar(PagamentoComplementar);
                     pedido.prepara = [mes = pedido.competencia](TCalculo &prCalculo) {
                         if (auto *c = dynamic_cast<TCalculo_FolhaComplementar *>(&prCalculo)) {
                             c->SetRefFolhaNormal(mes);
                             c->SetTipoFolhaComp(0);
                             c->SetCodigoAcConv(1);
                         }
                     };
                     return RodaCalcular(pedido, banco);
                 },
                 "select count(*) from QRHF_EMP_TFOLHACOMP where BDCODCOL > 100000"});
    m.push_back({"intermitente", 202601, Convocacoes, calcular(TipoDeFolhaIntermitente()),
                 "select count(*) from QRHF_EMP_TFOLHAINT where BDCODCOL > 100000", true, true});
    m.push_back({"complementar-intermitente", 202601,
                 [](bench::BancoDemo &banco, const std::vector<int> &cols) {
                     Convocacoes(banco, cols);
                     bench::Historico(*banco.con);
                     Antes(TipoDeFolhaIntermitente(), 202601, cols, banco.path);
                     bench::Aumento(*banco.con, "2026-01-01");
                 },
                 [](app::PedidoCalculo &pedido, const std::string &banco) {
                     pedido.tipo = &TipoDeFolhaComplementarIntermitente(PagamentoComplementar);
                     pedido.prepara = [mes = pedido.competencia](TCalculo &prCalculo) {
                         if (auto *c = dynamic_cast<TCalculo_FolhaComplementarIntermitente *>(&prCalculo)) {
                             c->FRefFolhaNormal = mes;
                             c->FTipoFolhaComp = 0;
                             c->FCodigoAcConv = 1;
                         }
                     };
                     return RodaCalcular(pedido, banco);
                 },
                 "select count(*) from QRHF_EMP_TFOLHACOMPINT where BDCODCOL > 100000", true, true});
    return m;
}

//! The process's CPU seconds so far (every thread, user and system).
double CpuSegundos() {
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return uso.ru_utime.tv_sec + uso.ru_stime.tv_sec + (uso.ru_utime.tv_usec + uso.ru_stime.tv_usec) / 1e6;
}

double PicoMB() {
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return uso.ru_maxrss / 1024.0;
}

//! Starts the peak of the timed run at the memory the process holds now: what the preparation reached
//! (an earlier payroll stored with two workers) is not the run's, nor what it freed and the allocator kept.
void ZeraPico() {
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
}

//! The peak resident memory since ZeraPico (VmHWM), or the process's whole peak where Linux gives none.
double PicoDesdeZeradoMB() {
    std::ifstream status("/proc/self/status");
    for (std::string linha; std::getline(status, linha);)
        if (linha.rfind("VmHWM:", 0) == 0)
            return std::atof(linha.c_str() + 6) / 1024.0;
    return PicoMB();
}

//! The file the measurements of the process `pai` add their summary rows to.
std::string ArquivoDoResumo(pid_t pai) { return "/tmp/folha-bench-folhas-resumo-" + std::to_string(pai) + ".md"; }

//! One measurement, in the child process.
int Mede(const Medida &medida, int n, int trabalhadores) {
    bench::BancoDemo banco(std::string("folhas-") + medida.nome);
    bench::GeraColaboradores(*banco.con, n, medida.competencia, medida.intermitentes);
    std::vector<int> colaboradores;
    for (const auto &r : banco.con
                             ->Query("select BDCODCOL from QRH_EMP_TCOLCON where BDCODEMP = 1 and BDCODCOL > "
                                     "100000 order by BDCODCOL")
                             .rows)
        colaboradores.push_back(r[0].AsInteger());
    medida.prepara(banco, colaboradores);
    // FOLHA_BENCH_BANCO=ARQUIVO: a copy of the database as the timed run finds it, for the command to run
    // on (closed first, so that the file holds all of it).
    if (const char *copia = std::getenv("FOLHA_BENCH_BANCO")) {
        SetConexaoAtual(nullptr);
        banco.con.reset();
        std::filesystem::copy_file(banco.path, copia, std::filesystem::copy_options::overwrite_existing);
        banco.con = TConexao::Abrir(banco.path);
        SetConexaoAtual(banco.con.get());
    }
    // The database as the run finds it, for the plain writer to write the run's rows into.
    const bench::AntesDoCalculo antesDoCalculo(banco.con, banco.path);
    const double antes = PicoMB();
    ZeraPico();
    app::PedidoCalculo pedido;
    pedido.competencia = medida.competencia;
    pedido.empresa = 1;
    pedido.trabalhadores = trabalhadores;
    pedido.colaboradores = colaboradores;
    if (medida.intermitentes && std::getenv("FOLHA_BENCH_LISTA")) {
        pedido.colaboradores.clear();
        for (const auto &r : banco.con
                                 ->Query("select BDCODCOL from QRH_EMP_TCOLCON where BDCODEMP = 1 and BDCODCOL > "
                                         "100000 and BDINTERMITENTE = 'TRUE' order by BDCODCOL")
                                 .rows)
            pedido.colaboradores.push_back(r[0].AsInteger());
    }
    // FOLHA_BENCH_FASES=1: the timed run's start and end on the error output, for a profiler to attach to
    // it alone (perf record -p <pid>), without the generation and the earlier payroll a kind needs.
    const bool fases = std::getenv("FOLHA_BENCH_FASES") != nullptr;
    if (fases)
        std::fprintf(stderr, "cálculo começa pid %d\n", int(::getpid()));
    tempos_comandos::Zera(); // FOLHA_SQL_TEMPOS: the timed run's statements only
    const double cpuAntes = CpuSegundos();
    const app::ResultadoCalculo r = medida.roda(pedido, banco.path);
    const double cpu = CpuSegundos() - cpuAntes;
    if (fases)
        std::fprintf(stderr, "cálculo termina\n");
    tempos_comandos::Grava();
    const std::map<std::string, double> noBanco = tempos_comandos::SegundosPorTipo();
    const double pico = PicoDesdeZeradoMB();
    const int linhas = Conta(*banco.con, medida.linhas);
    const double taxa = r.segundos > 0 ? r.calculados.size() / r.segundos : 0.0;
    if (const char *imp = std::getenv("FOLHA_BENCH_IMPRESSAO"); imp && *imp == '1')
        bench::ImprimeDigestos(*banco.con, antesDoCalculo);
    const bench::Simples escritor =
        bench::InsercaoSimples(*banco.con, antesDoCalculo, medida.threads ? trabalhadores : 1,
                               medida.loteSimples > 0 ? medida.loteSimples : pedido.lote, r.calculados.size());
    std::printf(
        "%-26s N=%6d  trabalhadores=%d  gravados=%6zu  %7.1f s  %8.1f por segundo  inserção simples %8.1f/s  "
        "razão %.3f  linhas por gravado %.1f  (%s %d)  erros %d  inconsistências %zu  memória %.0f MB (antes "
        "do cálculo %.0f MB)  CPU %.1f s (inserção simples %.1f s)  empresa %s\n",
        medida.nome, n, trabalhadores, r.calculados.size(), r.segundos, taxa, escritor.porSegundo,
        escritor.porSegundo > 0 ? taxa / escritor.porSegundo : 0.0, escritor.linhasPorGravado,
        medida.linhas
            .substr(medida.linhas.find(" from ") + 6, medida.linhas.find(" where ") - medida.linhas.find(" from ") - 6)
            .c_str(),
        linhas, r.erros, r.inconsistencias.size(), pico, antes, cpu, escritor.cpu,
        bench::NomeDaEmpresa(bench::EmpresaPedida()));
    // One row of the summary table the parent prints at the end.
    if (std::FILE *resumo = std::fopen(ArquivoDoResumo(::getppid()).c_str(), "a")) {
        std::fprintf(resumo, "| %s | %d | %zu | %.1f | %.1f | %.3f | %.1f | %.0f |\n", medida.nome, trabalhadores,
                     r.calculados.size(), taxa, escritor.porSegundo,
                     escritor.porSegundo > 0 ? taxa / escritor.porSegundo : 0.0, escritor.linhasPorGravado, pico);
        std::fclose(resumo);
    }
    if (!noBanco.empty())
        ImprimeLimiteDoBanco(noBanco, medida.threads ? trabalhadores : 1, escritor.segundos, medida.separaEscrita);
    if (!r.inconsistencias.empty())
        std::printf("  primeira: colaborador %d: %s\n", r.inconsistencias.front().colaborador,
                    r.inconsistencias.front().mensagem.c_str());
    // What the run reported, by kind of message (its text without codes, cut short), the most frequent first.
    std::map<std::string, int> porTexto;
    for (const auto &i : r.inconsistencias) {
        std::string texto;
        for (char c : i.mensagem)
            if (!std::isdigit(static_cast<unsigned char>(c)))
                texto += c;
        ++porTexto[texto.substr(0, 90)];
    }
    std::vector<std::pair<int, std::string>> frequentes;
    for (const auto &[texto, vezes] : porTexto)
        frequentes.emplace_back(vezes, texto);
    std::sort(frequentes.rbegin(), frequentes.rend());
    for (size_t i = 0; i < frequentes.size() && i < 6; ++i)
        std::printf("  %6d x %s\n", frequentes[i].first, frequentes[i].second.c_str());
    std::fflush(stdout);
    return r.calculados.empty() ? 1 : 0;
}

} // namespace

int main(int argc, char **argv) {
    int n = 1000;
    std::vector<std::string> nomes;
    // N first (a kind is named "13"), then the kinds.
    for (int i = 1; i < argc; ++i) {
        if (i == 1 && std::atoi(argv[i]) > 0)
            n = std::atoi(argv[i]);
        else
            nomes.push_back(argv[i]);
    }
    int falhas = 0;
    for (const Medida &medida : Medidas()) {
        bool pedida = nomes.empty();
        for (const std::string &nome : nomes)
            pedida = pedida || nome == medida.nome;
        if (!pedida)
            continue;
        for (int trabalhadores : bench::TrabalhadoresMedidos()) {
            if (!medida.threads && trabalhadores > 1)
                continue;
            std::fflush(stdout);
            const pid_t filho = fork();
            if (filho == 0) {
                try {
                    _exit(Mede(medida, n, trabalhadores));
                } catch (const std::exception &e) {
                    std::fprintf(stderr, "%s N=%d trabalhadores=%d: %s\n", medida.nome, n, trabalhadores, e.what());
                    _exit(1);
                }
            }
            int estado = 0;
            waitpid(filho, &estado, 0);
            falhas += !(WIFEXITED(estado) && WEXITSTATUS(estado) == 0);
        }
    }
    // The summary: every kind measured, one row per number of workers.
    const std::string resumo = ArquivoDoResumo(::getpid());
    if (std::ifstream in(resumo); in) {
        std::printf(
            "\nempresa %s, N = %d\n| folha | trabalhadores | gravados | por segundo | inserção simples por "
            "segundo | razão | linhas por gravado | pico de memória (MB) |\n|---|---|---|---|---|---|---|---|\n",
            bench::NomeDaEmpresa(bench::EmpresaPedida()), n);
        for (std::string linha; std::getline(in, linha);)
            std::printf("%s\n", linha.c_str());
    }
    std::filesystem::remove(resumo);
    return falhas ? 1 : 0;
}
