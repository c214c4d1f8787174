// The CAGED run on the payroll benchmarks' company of N generated employees (20,000 unless given; the copies
// of the demo contracts of bench_comando_folha's generator), one in ten admitted in 02/2026: `folha caged
// --competencia 202602 --saida DIR --json` run as a child process of the built program, measured for wall
// time, movements per second and peak resident memory (wait4).
// Usage: bench_caged [--folha PROGRAMA] [N ...]
#include "BancoDemo.h"
#include "ExecutaPrograma.h"
#include "GeradorColaboradores.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace folha;

namespace {

using bench::Executa;
using bench::Medida;

int Mede(const std::string &folha, int n) {
    std::string banco;
    {
        bench::BancoDemo demo("caged-" + std::to_string(n));
        TConexao &con = *demo.con;
        bench::GeraColaboradores(con, n, 202602);
        con.StartTransaction();
        // Each copy a person of its own; one in ten admitted in the month (2,000 movements of 20,000).
        con.ExecuteImmediate("update QRH_EMP_TCOLCON set BDPISCOL = '9' || lpad(BDCODCOL, 10, '0'), BDDATAADMCOL = "
                             "iif(mod(BDCODCOL, 10) = 0, date '2026-02-02' + mod(BDCODCOL / 10, 25), BDDATAADMCOL) "
                             "where BDCODEMP = 1 and BDCODCOL > 100000");
        con.ExecuteImmediate("update or insert into QRH_EMP_TCAGED (BDCODEMP) values (1) matching (BDCODEMP)");
        con.Commit();
        banco = demo.path + ".caged";
        demo.con.reset();
        SetConexaoAtual(nullptr);
        std::filesystem::copy_file(demo.path, banco, std::filesystem::copy_options::overwrite_existing);
    }
    const std::string saida = banco + ".json", pasta = banco + ".saida";
    const std::vector<std::string> args{folha, "caged",  "--competencia", "202602", "--saida",
                                        pasta, "--json", "--banco",       banco};
    // The first run warms the file's pages; the second is measured.
    Executa(args, saida);
    const Medida m = Executa(args, saida);
    std::ifstream in(saida);
    std::stringstream s;
    s << in.rdbuf();
    const std::string t = s.str();
    const size_t p = t.find("\"admitidos\":");
    const int movimentos = p == std::string::npos ? 0 : std::atoi(t.c_str() + p + 12);
    std::printf("caged  %6d colaboradores: %6d admissões em %6.2f s, %8.0f movimentos/s, pico %5ld MB%s\n", n,
                movimentos, m.parede, movimentos / std::max(m.parede, 1e-9), m.pico_mb,
                m.saida == 0 ? "" : "  (FALHOU)");
    std::fflush(stdout);
    std::remove(saida.c_str());
    std::remove(banco.c_str());
    std::filesystem::remove_all(pasta);
    return m.saida == 0 && movimentos > 0 ? 0 : 1;
}

} // namespace

int main(int argc, char **argv) {
    std::string folha = std::filesystem::path(argv[0]).parent_path() / "folha";
    std::vector<int> tamanhos;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--folha" && i + 1 < argc)
            folha = argv[++i];
        else
            tamanhos.push_back(std::atoi(argv[i]));
    }
    if (tamanhos.empty())
        tamanhos = {20000};
    int falhas = 0;
    for (int n : tamanhos)
        falhas += Mede(folha, n);
    return falhas ? 1 : 0;
}
