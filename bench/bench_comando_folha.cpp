// `folha calcular` and `folha holerite --json` as a user runs them: each a child process of the built
// program on a database of N generated employees (copies of the demo contract kinds), month after month,
// so that the later months run over the history of the earlier ones. For each command: wall time, CPU
// (user + system, every thread) and peak resident memory, from wait4. The rate line of `calcular` is
// shown as it printed it.
// Usage: bench_comando_folha [--folha PROGRAMA] [--meses M] [--banco ARQUIVO] [--13] [N ...]  (N = 5,000
// and 20,000, 12 months unless given; the program is the `folha` beside this one; with --banco the last
// database is kept there, to look into afterwards; with --13 the 13th salary of December follows the
// months, over their history); FOLHA_BENCH_TRABALHADORES=1 or 2 measures one of the two only.
#include "GeradorColaboradores.h"

#include "platform/jovconn/BancoDeDados.h"
#include "platform/jovconn/uConexao.h"

#include <fcntl.h>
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

struct Medida {
    double parede = 0, cpu = 0;
    long pico_mb = 0;
    int saida = -1;
};

//! Runs the program with `args`, its standard output into `saida` (its errors into `erros`).
Medida Executa(const std::vector<std::string> &args, const std::string &saida, const std::string &erros = "/dev/null") {
    const auto inicio = std::chrono::steady_clock::now();
    const pid_t filho = fork();
    if (filho == 0) {
        const int out = open(saida.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open(erros.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
        setenv("FOLHA_TEMPOS", "1", 1);
        std::vector<char *> argv;
        for (const std::string &a : args)
            argv.push_back(const_cast<char *>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int estado = 0;
    rusage uso{};
    wait4(filho, &estado, 0, &uso);
    Medida m;
    m.parede = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    m.cpu = uso.ru_utime.tv_sec + uso.ru_stime.tv_sec + (uso.ru_utime.tv_usec + uso.ru_stime.tv_usec) / 1e6;
    m.pico_mb = uso.ru_maxrss / 1024;
    m.saida = WIFEXITED(estado) ? WEXITSTATUS(estado) : 128 + WTERMSIG(estado);
    return m;
}

std::string PrimeiraLinha(const std::string &arquivo, const std::string &comeco = "") {
    std::ifstream in(arquivo);
    std::string linha;
    while (std::getline(in, linha))
        if (linha.rfind(comeco, 0) == 0)
            return linha;
    return "";
}

//! One payroll command and its reading back, measured and printed.
bool MedeMes(const std::string &folha, const std::string &banco, const std::string &tipo, int n, int trabalhadores,
             const std::string &competencia, const std::string &saida, const std::string &erros) {
    const Medida c = Executa({folha, "calcular", "--competencia", competencia, "--folha", tipo, "--trabalhadores",
                              std::to_string(trabalhadores), "--banco", banco},
                             saida, erros);
    const std::string linha = PrimeiraLinha(saida), tempos = PrimeiraLinha(erros, "tempos:");
    const Medida h =
        Executa({folha, "holerite", "--competencia", competencia, "--folha", tipo, "--json", "--banco", banco}, saida);
    const auto bytes = std::filesystem::file_size(saida);
    std::printf("N=%6d  trabalhadores=%d  %-6s %s  calcular: %7.1f s  CPU %7.1f s  pico %5ld MB  saída %d  |  "
                "holerite --json: %6.1f s  CPU %6.1f s  pico %5ld MB  %6.1f MB  saída %d\n    %s\n    %s\n",
                n, trabalhadores, tipo.c_str(), competencia.c_str(), c.parede, c.cpu, c.pico_mb, c.saida, h.parede,
                h.cpu, h.pico_mb, bytes / 1048576.0, h.saida, linha.c_str(), tempos.c_str());
    std::fflush(stdout);
    return c.saida <= 1 && h.saida == 0;
}

int Mede(const std::string &folha, int n, int trabalhadores, int meses, bool decimo, const std::string &manter) {
    const std::string base = "/tmp/folha-bench-comando-" + std::to_string(::getpid());
    const std::string banco = manter.empty() ? base + ".fdb" : manter, saida = base + ".out", erros = base + ".err";
    std::filesystem::remove(banco);
    CriarBancoDeDados(banco, {PastaDoProjeto("db/schema"), PastaDoProjeto("db/demo")});
    {
        auto con = AbrirBancoDeDados(banco);
        bench::GeraColaboradores(*con, n, 202601);
    }
    int falhas = 0;
    for (int mes = 1; mes <= meses; ++mes)
        falhas += !MedeMes(folha, banco, "normal", n, trabalhadores, std::to_string(202600 + mes), saida, erros);
    if (decimo) {
        // The demo company includes its 13th-salary items for 2025: the generated year is 2026.
        AbrirBancoDeDados(banco)->ExecuteImmediate(
            "update QRHF_EMP_TVSEMP set BDANOFIMVSEMP = 2026 where BDCODEMP = 1 and BDCODVER in (310, 311, 314)");
        falhas += !MedeMes(folha, banco, "13", n, trabalhadores, "202612", saida, erros);
    }
    std::filesystem::remove(saida);
    std::filesystem::remove(erros);
    if (manter.empty())
        std::filesystem::remove(banco);
    return falhas ? 1 : 0;
}

} // namespace

int main(int argc, char **argv) {
    std::string folha = std::filesystem::path(argv[0]).parent_path() / "folha";
    int meses = 12;
    std::string manter;
    bool decimo = false;
    std::vector<int> tamanhos;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--folha" && i + 1 < argc)
            folha = argv[++i];
        else if (a == "--meses" && i + 1 < argc)
            meses = std::atoi(argv[++i]);
        else if (a == "--banco" && i + 1 < argc)
            manter = argv[++i];
        else if (a == "--13")
            decimo = true;
        else
            tamanhos.push_back(std::atoi(argv[i]));
    }
    if (tamanhos.empty())
        tamanhos = {5000, 20000};
    int falhas = 0;
    for (int n : tamanhos)
        for (int trabalhadores : bench::TrabalhadoresMedidos())
            falhas += Mede(folha, n, trabalhadores, meses, decimo, manter);
    return falhas ? 1 : 0;
}
