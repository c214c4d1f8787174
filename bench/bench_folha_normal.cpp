// The whole stored and posted normal payroll of N generated employees (copies of the demo contract
// kinds), with 1 and 2 worker threads: employees per second, the ratio to a plain prepared insert loop
// writing the very rows the run stored (header, items with their formula texts, details, ledger entries
// and their links...) in the run's batches, transactions and threads, and the peak memory of the run. Each measurement
// runs in a child process of its own (fresh database, its own peak memory), for N = 5,000 and 20,000 unless N is given.
// Usage: bench_folha_normal [N ...]; FOLHA_BENCH_TRABALHADORES=K measures K workers only (1 and 2 unless
// given); FOLHA_BENCH_SEGUNDO_PLANO=0 writes each batch on the worker's own attachment, between calculations;
// FOLHA_BENCH_GRAVADORES=G shares G writer attachments among the workers (one per worker unless given);
// FOLHA_BENCH_HISTORICO=K times a month with the K months before it stored (not the company's first).
// FOLHA_BENCH_EMPRESA=pior generates the worst-case company (every vacation period open, nothing else
// through the year) instead of the realistic one.
#include "../app/CalculoFolha.h"
#include "EscritorSimples.h"
#include "GeradorColaboradores.h"

#include "platform/jovconn/BancoDeDados.h"
#include "platform/jovconn/uConexao.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace folha;
using bench::Agora;
using bench::TempoCPU;

namespace {

constexpr int Ref = 202601;

//! The month `k` months before `ref` (yyyymm).
int MesesAntes(int ref, int k) {
    const int meses = ref / 100 * 12 + ref % 100 - 1 - k;
    return meses / 12 * 100 + meses % 12 + 1;
}

//! A figure of /proc/self/status in kB ("VmHWM:", "VmRSS:"), in MB; -1 when it is not there.
long MemoriaMB(const char *prCampo) {
    std::ifstream status("/proc/self/status");
    std::string linha;
    while (std::getline(status, linha))
        if (linha.rfind(prCampo, 0) == 0)
            return std::atol(linha.c_str() + std::strlen(prCampo)) / 1024;
    return -1;
}

//! Peak resident memory since the last ZeraPicoMemoria (VmHWM), in MB.
long PicoMemoriaMB() {
    if (const long pico = MemoriaMB("VmHWM:"); pico >= 0)
        return pico;
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return uso.ru_maxrss / 1024;
}

//! Starts the peak over, so that it measures the payroll run and not the generation before it.
void ZeraPicoMemoria() { std::ofstream("/proc/self/clear_refs") << "5"; }

//! One measurement, in the child process.
int Mede(int n, int trabalhadores) {
    const std::string path = "/tmp/folha-bench-folha-normal-" + std::to_string(::getpid()) + ".fdb";
    std::filesystem::remove(path);
    CriarBancoDeDados(path, {PastaDoProjeto("db/schema"), PastaDoProjeto("db/demo")});
    auto con = AbrirBancoDeDados(path);
    SetConexaoAtual(con.get());
    bench::GeraColaboradores(*con, n, Ref);
    app::PedidoCalculo pedido;
    pedido.empresa = 1;
    pedido.trabalhadores = trabalhadores;
    if (const char *lote = std::getenv("FOLHA_BENCH_LOTE")) // employees per committed batch (default: the host's)
        pedido.lote = std::atoi(lote);
    if (const char *pagina = std::getenv("FOLHA_BENCH_PAGINA")) // contracts a worker selects at a time
        pedido.pagina = std::atoi(pagina);
    // FOLHA_BENCH_SEGUNDO_PLANO=0: each worker writes its batches itself, between its calculations
    if (const char *segundoPlano = std::getenv("FOLHA_BENCH_SEGUNDO_PLANO"))
        pedido.gravaEmSegundoPlano = std::atoi(segundoPlano) != 0;
    if (const char *gravadores = std::getenv("FOLHA_BENCH_GRAVADORES"))
        pedido.gravadores = std::atoi(gravadores);
    // Only the generated employees: the demo's own contracts are a fixed few.
    for (const auto &r : con->Query("select BDCODCOL from QRH_EMP_TCOLCON where BDCODCOL > 100000").rows)
        pedido.colaboradores.push_back(r[0].AsInteger());
    app::ProgressoCalculo progresso;
    // FOLHA_BENCH_HISTORICO=K: the K months before the timed one are calculated and stored first, each
    // with its launch sheet, as a company's month finds them (last month's rounding, overflow, averages).
    const int historico = std::getenv("FOLHA_BENCH_HISTORICO") ? std::atoi(std::getenv("FOLHA_BENCH_HISTORICO")) : 0;
    if (historico > 0) {
        const double t0 = Agora();
        for (int k = historico; k >= 1; --k) {
            pedido.competencia = MesesAntes(Ref, k);
            con->StartTransaction();
            bench::LancaMes(*con, pedido.competencia, 1 + 2 * k);
            con->Commit();
            const app::ResultadoCalculo r = app::CalculaFolha(pedido, path, progresso);
            std::printf("  mês anterior %d: %zu calculados, %zu inconsistências\n", pedido.competencia,
                        r.calculados.size(), r.inconsistencias.size());
            if (!r.inconsistencias.empty())
                std::printf("    a primeira: colaborador %d: %s\n", r.inconsistencias[0].colaborador,
                            r.inconsistencias[0].mensagem.c_str());
        }
        std::printf("  %d meses anteriores gravados em %.1f s\n", historico, Agora() - t0);
    }
    pedido.competencia = Ref;
    const bench::AntesDoCalculo antes(con, path);
    ZeraPicoMemoria();
    // What the process holds before the run (the generated company read and written): the peak less it
    // is what the run itself takes.
    const long memoriaAntes = MemoriaMB("VmRSS:");
    // FOLHA_BENCH_FASES=1: the run's start and end on the error output, for a profiler to attach to the
    // run alone (perf record -p <pid>) and leave the generation and the plain writer out.
    const bool fases = std::getenv("FOLHA_BENCH_FASES") != nullptr;
    if (fases)
        std::fprintf(stderr, "cálculo começa pid %d\n", int(::getpid()));
    const double cpu0 = TempoCPU();
    const app::ResultadoCalculo r = app::CalculaFolha(pedido, path, progresso);
    const double cpu = TempoCPU() - cpu0;
    if (fases)
        std::fprintf(stderr, "cálculo termina\n");
    const double taxa = r.calculados.size() / r.segundos;
    const long pico = PicoMemoriaMB();
    const bench::Simples escritor =
        bench::InsercaoSimples(*con, antes, trabalhadores, pedido.lote, r.calculados.size());
    const double simples = escritor.porSegundo, cpuSimples = escritor.cpu;
    std::printf("N=%6d  trabalhadores=%d  calculados=%6zu  %7.1f s  %7.0f colaboradores/s  inserção simples %7.0f/s  "
                "razão %.3f  pico de memória %ld MB (%ld MB antes do cálculo)  CPU %.2f ms/calculado (inserção simples "
                "%.2f)  inconsistências %zu\n",
                n, trabalhadores, r.calculados.size(), r.segundos, taxa, simples, taxa / simples, pico, memoriaAntes,
                1000 * cpu / r.calculados.size(), 1000 * cpuSimples / r.calculados.size(), r.inconsistencias.size());
    std::fflush(stdout);
    SetConexaoAtual(nullptr);
    con.reset();
    if (!std::getenv("FOLHA_BENCH_MANTEM_BANCO")) // kept for a look at the plans of its statements
        std::filesystem::remove(path);
    else
        std::printf("banco mantido: %s\n", path.c_str());
    return 0;
}

} // namespace

int main(int argc, char **argv) {
    std::vector<int> tamanhos;
    for (int i = 1; i < argc; ++i)
        tamanhos.push_back(std::atoi(argv[i]));
    if (tamanhos.empty())
        tamanhos = {5000, 20000};
    int falhas = 0;
    for (int n : tamanhos)
        for (int trabalhadores : bench::TrabalhadoresMedidos()) {
            const pid_t filho = fork();
            if (filho == 0) {
                try {
                    _exit(Mede(n, trabalhadores));
                } catch (const std::exception &e) {
                    std::fprintf(stderr, "N=%d trabalhadores=%d: %s\n", n, trabalhadores, e.what());
                    _exit(1);
                }
            }
            int estado = 0;
            waitpid(filho, &estado, 0);
            falhas += !(WIFEXITED(estado) && WEXITSTATUS(estado) == 0);
        }
    return falhas ? 1 : 0;
}
