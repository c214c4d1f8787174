// The whole stored and posted normal payroll of N generated employees (copies of the demo contract
// kinds), with 1 and 2 worker threads: employees per second, the ratio to a plain prepared insert of
// the same stored rows, and the peak memory of the payroll run. Each measurement runs in a child process
// of its own (fresh database, its own peak memory), for N = 5,000 and 20,000 unless N is given.
// Usage: bench_folha_normal [N ...]; FOLHA_BENCH_TRABALHADORES=1 or 2 measures one of the two only.
#include "../app/CalculoFolha.h"
#include "GeradorColaboradores.h"

#include "platform/jovconn/BancoDeDados.h"
#include "platform/jovconn/uConexao.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace folha;

namespace {

constexpr int Ref = 202601;

double Agora() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

//! Peak resident memory since the last ZeraPicoMemoria (VmHWM), in MB.
long PicoMemoriaMB() {
    std::ifstream status("/proc/self/status");
    std::string linha;
    while (std::getline(status, linha))
        if (linha.rfind("VmHWM:", 0) == 0)
            return std::atol(linha.c_str() + 6) / 1024;
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return uso.ru_maxrss / 1024;
}

//! CPU seconds of the process so far (all threads: workers and the database engine's own).
double TempoCPU() {
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return uso.ru_utime.tv_sec + uso.ru_stime.tv_sec + (uso.ru_utime.tv_usec + uso.ru_stime.tv_usec) / 1e6;
}

//! Starts the peak over, so that it measures the payroll run and not the generation before it.
void ZeraPicoMemoria() { std::ofstream("/proc/self/clear_refs") << "5"; }

//! The stored rows of the month written again, by a plain prepared insert loop, into another month
//! of a scratch copy of the tables, in batches of 50 employees per transaction: employees per second.
double InsercaoSimples(TConexao &con) {
    const auto cab = con.Query("select BDCODEMP, BDCODCOL, BDLIQUIDO, BDBINSSFN, BDINSSFN from QRHF_EMP_TFOLHANORMAL "
                               "where BDREFFN = ?",
                               {Variant(Ref)});
    const auto itens = con.Query("select BDCODEMP, BDCODCOL, BDCODVER, BDREFVFN, BDVALVFN from QRHF_EMP_TVERBAFN "
                                 "where BDREFFN = ? order by BDCODCOL",
                                 {Variant(Ref)});
    const int outro = 209901;
    const double t0 = Agora();
    size_t item = 0;
    int no_lote = 0;
    con.StartTransaction();
    for (const auto &c : cab.rows) {
        con.Execute("insert into QRHF_EMP_TFOLHANORMAL (BDCODEMP, BDCODCOL, BDREFFN, BDLIQUIDO, BDBINSSFN, BDINSSFN) "
                    "values (?, ?, ?, ?, ?, ?)",
                    {c[0], c[1], Variant(outro), c[2], c[3], c[4]});
        while (item < itens.rows.size() && itens.rows[item][1].AsInteger() <= c[1].AsInteger()) {
            const auto &i = itens.rows[item++];
            con.Execute("insert into QRHF_EMP_TVERBAFN (BDCODEMP, BDCODCOL, BDREFFN, BDCODVER, BDREFVFN, BDVALVFN) "
                        "values (?, ?, ?, ?, ?, ?)",
                        {i[0], i[1], Variant(outro), i[2], i[3], i[4]});
        }
        if (++no_lote == 50) {
            con.Commit();
            con.StartTransaction();
            no_lote = 0;
        }
    }
    con.Commit();
    return cab.rows.size() / (Agora() - t0);
}

//! One measurement, in the child process.
int Mede(int n, int trabalhadores) {
    const std::string path = "/tmp/folha-bench-folha-normal-" + std::to_string(::getpid()) + ".fdb";
    std::filesystem::remove(path);
    CriarBancoDeDados(path, {PastaDoProjeto("db/schema"), PastaDoProjeto("db/demo")});
    auto con = AbrirBancoDeDados(path);
    SetConexaoAtual(con.get());
    bench::GeraColaboradores(*con, n, Ref);
    ZeraPicoMemoria();
    app::PedidoCalculo pedido;
    pedido.competencia = Ref;
    pedido.empresa = 1;
    pedido.trabalhadores = trabalhadores;
    if (const char *lote = std::getenv("FOLHA_BENCH_LOTE")) // employees per committed batch (default: the host's)
        pedido.lote = std::atoi(lote);
    // Only the generated employees: the demo's own contracts are a fixed few.
    for (const auto &r : con->Query("select BDCODCOL from QRH_EMP_TCOLCON where BDCODCOL > 100000").rows)
        pedido.colaboradores.push_back(r[0].AsInteger());
    app::ProgressoCalculo progresso;
    const double cpu0 = TempoCPU();
    const app::ResultadoCalculo r = app::CalculaFolha(pedido, path, progresso);
    const double cpu = TempoCPU() - cpu0;
    const double taxa = r.calculados.size() / r.segundos;
    const long pico = PicoMemoriaMB();
    const double simples = InsercaoSimples(*con);
    std::printf("N=%6d  trabalhadores=%d  calculados=%6zu  %7.1f s  %7.0f colaboradores/s  inserção simples %7.0f/s  "
                "razão %.3f  pico de memória %ld MB  CPU %.2f ms/calculado  inconsistências %zu\n",
                n, trabalhadores, r.calculados.size(), r.segundos, taxa, simples, taxa / simples, pico,
                1000 * cpu / r.calculados.size(), r.inconsistencias.size());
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
