// The vacation provision of January 2026 of N generated employees (copies of the demo contract kinds)
// as `folha provisao --tipo ferias` runs it: each open acquisition period valued as a whole vacation,
// its lines stored with their cost-centre shares and posted, in batches; with 1 and 2 worker threads.
// Employees provisioned per second. Each measurement runs in a child process of its own on a fresh database, for N =
// 1,000 unless N is given. Usage: bench_provisao_ferias [N ...]; FOLHA_BENCH_TRABALHADORES=1 or 2 measures one of the
// two only; FOLHA_BENCH_IMPRESSAO=1 also prints, for each table the provision writes, its rows and a digest of their
// values (the same digest before and after a change of the engine: the same rows stored). FOLHA_BENCH_SEGUINTE=1
// measures February instead, the month after the company's first provision month, January stored first (untimed):
// last month's provision is there and nothing of January is simulated.
#include "../app/CalculoFolha.h"
#include "GeradorColaboradores.h"

#include "payroll/vacation/uProvisaoFeriasGravadas.h"
#include "platform/jovconn/BancoDeDados.h"
#include "platform/jovconn/uConexao.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using namespace folha;

namespace {

constexpr int PrimeiroMes = 202601;

bool MesSeguinte() {
    const char *s = std::getenv("FOLHA_BENCH_SEGUINTE");
    return s && *s == '1';
}

//! Rows and a digest of every value of a table (rows sorted, so the order of writing does not count).
void ImprimeImpressao(TConexao &con, const char *tabela) {
    const TQueryResult r = con.Query(std::string("select * from ") + tabela);
    std::vector<std::string> linhas;
    for (const auto &row : r.rows) {
        std::string l;
        for (const Variant &v : row)
            l += (v.IsNull() ? std::string("<null>") : v.AsString()) + '|';
        linhas.push_back(std::move(l));
    }
    std::sort(linhas.begin(), linhas.end());
    uint64_t h = 1469598103934665603ull;
    for (const std::string &l : linhas)
        for (unsigned char c : l + '\n')
            h = (h ^ c) * 1099511628211ull;
    std::printf("  %-34s %8zu linhas  %016llx\n", tabela, linhas.size(), (unsigned long long)h);
}

//! One measurement, in the child process.
int Mede(int n, int trabalhadores) {
    const std::string path = "/tmp/folha-bench-provisao-ferias-" + std::to_string(::getpid()) + ".fdb";
    std::filesystem::remove(path);
    CriarBancoDeDados(path, {PastaDoProjeto("db/schema"), PastaDoProjeto("db/demo")});
    auto con = AbrirBancoDeDados(path);
    SetConexaoAtual(con.get());
    const int ref = MesSeguinte() ? 202602 : PrimeiroMes;
    bench::GeraColaboradores(*con, n, ref);
    app::PedidoCalculo pedido;
    pedido.tipo = &TipoDeFolhaProvisaoFerias();
    pedido.empresa = 1;
    pedido.trabalhadores = trabalhadores;
    for (const auto &r : con->Query("select BDCODCOL from QRH_EMP_TCOLCON where BDCODCOL > 100000").rows)
        pedido.colaboradores.push_back(r[0].AsInteger());
    app::ProgressoCalculo progresso;
    if (ref != PrimeiroMes) {
        pedido.competencia = PrimeiroMes;
        const app::ResultadoCalculo antes = app::CalculaFolha(pedido, path, progresso);
        std::printf("  (antes: %d: %zu provisionados, %d erros)\n", PrimeiroMes, antes.calculados.size(), antes.erros);
    }
    pedido.competencia = ref;
    const app::ResultadoCalculo r = app::CalculaFolha(pedido, path, progresso);
    const int linhas = con->Query("select count(*) from QRHF_EMP_TPROVISAOFERIAS where BDREFPFER = ?", {Variant(ref)})
                           .rows.at(0)
                           .at(0)
                           .AsInteger();
    std::printf("%d  N=%6d  trabalhadores=%d  provisionados=%6zu  %7.1f s  %7.1f provisões/s  linhas %d  erros %d  "
                "inconsistências %zu\n",
                ref, n, trabalhadores, r.calculados.size(), r.segundos, r.calculados.size() / r.segundos, linhas,
                r.erros, r.inconsistencias.size());
    if (const char *imp = std::getenv("FOLHA_BENCH_IMPRESSAO"); imp && *imp == '1')
        for (const char *t : {"QRHF_EMP_TPROVISAOFERIAS", "QRHF_EMP_TPROVISAOFERIAS_DET", "TOL_QRHF_EMP_TPROVFER",
                              "QSUC_EMPRESAS_TLAN", "TOL_QRHF_EMP_TPROVFER_DET"})
            ImprimeImpressao(*con, t);
    if (!r.inconsistencias.empty())
        std::printf("  primeira: colaborador %d: %s\n", r.inconsistencias.front().colaborador,
                    r.inconsistencias.front().mensagem.c_str());
    std::fflush(stdout);
    SetConexaoAtual(nullptr);
    con.reset();
    std::filesystem::remove(path);
    return r.calculados.empty() ? 1 : 0;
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
