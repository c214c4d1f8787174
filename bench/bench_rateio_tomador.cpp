// The normal payroll of January 2026 of N generated employees (copies of the demo contract kinds) as
// `folha calcular` runs it, once with nobody split and once with a quarter of the employees working for
// three service takers in the month (stored per taker, a share per taker). Employees calculated and
// stored per second of each. Each measurement runs in a child process of its own on a fresh database,
// for N = 1,000 unless N is given, with one worker thread.
// Usage: bench_rateio_tomador [N ...]; with FOLHA_BENCH_INCONSISTENCIAS set, each run lists the kinds of
// inconsistency it reported and how many of each.
#include "../app/CalculoFolha.h"
#include "GeradorColaboradores.h"

#include "platform/jovconn/BancoDeDados.h"
#include "platform/jovconn/uConexao.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

using namespace folha;

namespace {

constexpr int Ref = 202601;

//! One measurement, in the child process: with prRateio, every fourth generated employee has three
//! taker rows in the month (from the 1st, the 11th and the 21st).
int Mede(int n, bool prRateio) {
    const std::string path = "/tmp/folha-bench-rateio-" + std::to_string(::getpid()) + ".fdb";
    std::filesystem::remove(path);
    CriarBancoDeDados(path, {PastaDoProjeto("db/schema"), PastaDoProjeto("db/demo")});
    auto con = AbrirBancoDeDados(path);
    SetConexaoAtual(con.get());
    bench::GeraColaboradores(*con, n, Ref);
    app::PedidoCalculo pedido;
    pedido.competencia = Ref;
    pedido.empresa = 1;
    int rateados = 0;
    for (const auto &r : con->Query("select BDCODCOL from QRH_EMP_TCOLCON where BDCODCOL > 100000 order by 1").rows) {
        const int col = r[0].AsInteger();
        pedido.colaboradores.push_back(col);
        if (!prRateio || pedido.colaboradores.size() % 4 != 0)
            continue;
        ++rateados;
        const char *entradas[3] = {"2026-01-01", "2026-01-11", "2026-01-21"};
        const int centros[3] = {41, 42, 2};
        for (int o = 0; o < 3; ++o)
            con->Execute("insert into QRHF_EMP_TPREPFN (BDCODEMP, BDCODCOL, BDREFENTRADA, BDORDEM, BDDATAENTRADA, "
                         "BDCODCENTRO, BDCODTPCC) values (1, ?, 202601, ?, ?, 1, ?)",
                         {Variant(col), Variant(o + 1), Variant(std::string(entradas[o])), Variant(centros[o])});
    }
    con->Commit();
    app::ProgressoCalculo progresso;
    const app::ResultadoCalculo r = app::CalculaFolha(pedido, path, progresso);
    const int parcelas =
        con->Query("select count(*) from QRHF_EMP_TFOLHATOMADOR where BDREFTOMADOR = ?", {Variant(Ref)})
            .rows.at(0)
            .at(0)
            .AsInteger();
    std::printf("N=%6d  %s  rateados=%5d  calculados=%6zu  %7.1f s  %7.1f colaboradores/s  partes %d  erros %d  "
                "inconsistências %zu\n",
                n, prRateio ? "com rateio" : "sem rateio", rateados, r.calculados.size(), r.segundos,
                r.calculados.size() / r.segundos, parcelas, r.erros, r.inconsistencias.size());
    if (std::getenv("FOLHA_BENCH_INCONSISTENCIAS")) {
        // The kinds of inconsistency of the run (numbers left out), with how many employees each.
        std::map<std::string, int> tipos;
        for (const auto &i : r.inconsistencias) {
            std::string t;
            for (char ch : i.mensagem)
                if (!std::isdigit(static_cast<unsigned char>(ch)))
                    t += ch;
            ++tipos[t.substr(0, 160)];
        }
        for (const auto &[t, quantos] : tipos)
            std::printf("  %5d  %s\n", quantos, t.c_str());
    }
    std::fflush(stdout);
    SetConexaoAtual(nullptr);
    con.reset();
    std::filesystem::remove(path);
    return r.calculados.empty() || r.erros ? 1 : 0;
}

} // namespace

int main(int argc, char **argv) {
    std::vector<int> tamanhos;
    for (int i = 1; i < argc; ++i)
        tamanhos.push_back(std::atoi(argv[i]));
    if (tamanhos.empty())
        tamanhos = {1000};
    int falhas = 0;
    for (int n : tamanhos)
        for (bool rateio : {false, true}) {
            const pid_t filho = fork();
            if (filho == 0) {
                try {
                    _exit(Mede(n, rateio));
                } catch (const std::exception &e) {
                    std::fprintf(stderr, "N=%d: %s\n", n, e.what());
                    _exit(1);
                }
            }
            int estado = 0;
            waitpid(filho, &estado, 0);
            falhas += !(WIFEXITED(estado) && WEXITSTATUS(estado) == 0);
        }
    return falhas ? 1 : 0;
}
