// The whole stored and posted normal payroll of N generated employees (copies of the demo contract
// kinds), with 1 and 2 worker threads: employees per second, the ratio to a plain prepared insert loop
// writing the very rows the run stored (header, items with their formula texts, details, ledger entries
// and their links...) in the run's batches, transactions and threads, and the peak memory of the run. Each measurement
// runs in a child process of its own (fresh database, its own peak memory), for N = 5,000 and 20,000 unless N is given.
// Usage: bench_folha_normal [N ...]; FOLHA_BENCH_TRABALHADORES=1 or 2 measures one of the two only;
// FOLHA_BENCH_SEGUNDO_PLANO=0 writes each batch on the worker's own attachment, between calculations;
// FOLHA_BENCH_HISTORICO=K times a month with the K months before it stored (not the company's first).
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

namespace {

constexpr int Ref = 202601;

//! The tables that link the payroll's rows to their ledger entries (by BDCHAVE).
const char *const Vinculos[] = {"TOL_QRHF_EMP_TCALC_FN", "TOL_QRHF_EMP_TVERBA_FN", "TOL_QRHF_EMP_TFGTS_FN"};

//! The select of `prColunas` of the generated employees' links of the timed month in `prVinculo`.
std::string VinculosDoMes(const char *prVinculo, const std::string &prColunas) {
    return "select " + prColunas + " from " + prVinculo +
           " where BDCODCOL > 100000 and BDREFFN = " + std::to_string(Ref);
}

//! The month `k` months before `ref` (yyyymm).
int MesesAntes(int ref, int k) {
    const int meses = ref / 100 * 12 + ref % 100 - 1 - k;
    return meses / 12 * 100 + meses % 12 + 1;
}

double Agora() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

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

//! CPU seconds of the process so far (all threads: workers and the database engine's own).
double TempoCPU() {
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return uso.ru_utime.tv_sec + uso.ru_stime.tv_sec + (uso.ru_utime.tv_usec + uso.ru_stime.tv_usec) / 1e6;
}

//! Starts the peak over, so that it measures the payroll run and not the generation before it.
void ZeraPicoMemoria() { std::ofstream("/proc/self/clear_refs") << "5"; }

//! The user tables of the database and their row counts.
std::map<std::string, int64_t> ContaLinhas(TConexao &con) {
    std::map<std::string, int64_t> contagem;
    for (const auto &r : con.Query("select trim(rdb$relation_name) from rdb$relations where "
                                   "coalesce(rdb$system_flag, 0) = 0 and rdb$view_blr is null")
                             .rows) {
        const std::string tabela = r[0].AsString();
        contagem[tabela] = con.Query("select count(*) from " + tabela).rows.at(0).at(0).AsInt64();
    }
    return contagem;
}

//! The rows one table received from the run, each under the employee it belongs to.
struct TabelaGravada {
    std::string nome;
    std::string insercao, insercaoBlob; //!< the run's shapes: a blob's text cast from a parameter, or a blob
    std::vector<size_t> blobs;          //!< columns that are blobs
    std::map<int, std::vector<std::vector<Variant>>> porColaborador;
    std::string onde; //!< the run's rows in a table that had rows before it ("": all of them)
};

//! The order the run writes its tables in within a batch: the header and its companions first, the
//! ledger entries before their links; any other table after them, by name.
int OrdemDaTabela(const std::string &t) {
    static const char *const ordem[] = {"QRHF_EMP_TFOLHANORMAL", "QRHF_EMP_TVERBAFN",      "QRHF_EMP_THIST_FOLHACOMP",
                                        "QRHF_EMP_TVERBAFN_DET", "QRHF_EMP_TFNPENSAO_DEP", "QSUC_EMPRESAS_TLAN",
                                        "QSUC_EMPRESAS_TLCC"};
    for (size_t i = 0; i < std::size(ordem); ++i)
        if (t == ordem[i])
            return static_cast<int>(i);
    return static_cast<int>(std::size(ordem)) + (t.rfind("TOL_", 0) == 0 ? 0 : 1);
}

//! The stored rows of the run (the rows of the generated employees in each table the run wrote into,
//! the ledger entries through their links), read back, deleted, and written again by a plain prepared insert loop with
//! the same statement shapes (formula texts as blobs included), in the run's batches and transactions and with its
//! number of threads, each with its own attachment and its contiguous share of the employees: stored employees per
//! second, and the CPU seconds that took in `cpu`. Also prints the rows written per stored employee.
double InsercaoSimples(TConexao &con, const std::string &banco, const std::map<std::string, int64_t> &antes,
                       int trabalhadores, int lote, size_t calculados, double &cpu) {
    const auto depois = ContaLinhas(con);
    std::vector<TabelaGravada> tabelas;
    for (const auto &[tabela, n] : depois) {
        const int64_t n0 = antes.count(tabela) ? antes.at(tabela) : 0;
        if (n == n0)
            continue;
        // A table with rows from before the run (the demo's, the months stored before): the generated
        // employees' rows of the month, or the ledger entries the month's links name.
        const std::string colunas = ", " + bench::ColunasDe(con, tabela) + ",";
        std::string onde;
        if (n0 != 0 && colunas.find(", BDCODCOL,") != std::string::npos) {
            onde = " where BDCODCOL > 100000";
            for (const char *mes : {"BDREFFN", "BDREFERENCIA"})
                if (colunas.find(std::string(", ") + mes + ",") != std::string::npos) {
                    onde += std::string(" and ") + mes + " = " + std::to_string(Ref);
                    break;
                }
        } else if (n0 != 0) {
            if (colunas.find(", BDCHAVE,") == std::string::npos)
                throw std::runtime_error("a tabela " + tabela + " tinha linhas antes do cálculo");
            std::string chaves;
            for (const char *vinculo : Vinculos)
                chaves += (chaves.empty() ? "" : " union ") + VinculosDoMes(vinculo, "BDCHAVE");
            onde = " where BDCHAVE in (" + chaves + ")";
        }
        tabelas.push_back({tabela, "", "", {}, {}, onde});
    }
    std::sort(tabelas.begin(), tabelas.end(), [](const TabelaGravada &a, const TabelaGravada &b) {
        return std::make_pair(OrdemDaTabela(a.nome), a.nome) < std::make_pair(OrdemDaTabela(b.nome), b.nome);
    });
    // The ledger entries belong to the employee their link names.
    std::map<int64_t, int> colaboradorDaChave;
    for (const char *vinculo : Vinculos)
        for (const auto &r : con.Query(VinculosDoMes(vinculo, "BDCHAVE, BDCODCOL")).rows)
            colaboradorDaChave[r[0].AsInt64()] = r[1].AsInteger();
    std::set<int> colaboradores;
    size_t linhas = 0, semColaborador = 0;
    std::string porTabela;
    for (TabelaGravada &t : tabelas) {
        auto q = con.Query("select * from " + t.nome + t.onde);
        int col = -1, chave = -1;
        std::string colunas, marcas, marcasBlob;
        for (size_t i = 0; i < q.columns.size(); ++i) {
            const TColumnInfo &c = q.columns[i];
            if (c.name == "BDCODCOL")
                col = static_cast<int>(i);
            if (c.name == "BDCHAVE")
                chave = static_cast<int>(i);
            if (c.blob)
                t.blobs.push_back(i);
            colunas += (i ? ", " : "") + c.name;
            marcas += std::string(i ? ", " : "") + (c.blob ? "cast(? as varchar(8191))" : "?");
            marcasBlob += i ? ", ?" : "?";
        }
        t.insercao = "insert into " + t.nome + " (" + colunas + ") values (" + marcas + ")";
        t.insercaoBlob = "insert into " + t.nome + " (" + colunas + ") values (" + marcasBlob + ")";
        for (auto &r : q.rows) {
            int dono = -1;
            if (col >= 0)
                dono = r[size_t(col)].AsInteger();
            else if (chave >= 0 && colaboradorDaChave.count(r[size_t(chave)].AsInt64()))
                dono = colaboradorDaChave[r[size_t(chave)].AsInt64()];
            semColaborador += dono < 0;
            if (dono >= 0)
                colaboradores.insert(dono);
            t.porColaborador[dono].push_back(std::move(r));
        }
        linhas += q.rows.size();
        char texto[128];
        std::snprintf(texto, sizeof texto, " %s %.2f", t.nome.c_str(), double(q.rows.size()) / double(calculados));
        porTabela += texto;
    }
    std::printf("  linhas por colaborador gravado: %.2f (%s%s)\n", double(linhas) / double(calculados),
                porTabela.c_str() + 1, semColaborador ? ", algumas sem colaborador" : "");
    // Deleted (the header takes its companions and postings with it), and the garbage collected, so that
    // the writing below finds the tables as the run found them.
    con.Execute("delete from QRHF_EMP_TFOLHANORMAL where BDREFFN = ? and BDCODCOL > 100000", {Variant(Ref)});
    // The ledger before the links that name its entries.
    for (const TabelaGravada &t : tabelas)
        if (t.nome.rfind("TOL_", 0) != 0)
            con.ExecuteImmediate("delete from " + t.nome + t.onde);
    for (const TabelaGravada &t : tabelas)
        if (t.nome.rfind("TOL_", 0) == 0)
            con.ExecuteImmediate("delete from " + t.nome + t.onde);
    for (const TabelaGravada &t : tabelas)
        con.Query("select count(*) from " + t.nome);

    const std::vector<int> codigos(colaboradores.begin(), colaboradores.end());
    const int n = std::max(1, std::min<int>(trabalhadores, static_cast<int>(codigos.size())));
    const auto escreve = [&](size_t de, size_t ate, bool primeira) {
        auto conexao = AbrirBancoDeDados(banco);
        for (size_t ini = de; ini < ate || (primeira && ini == de); ini += static_cast<size_t>(lote)) {
            const size_t fim = std::min(ate, ini + static_cast<size_t>(lote));
            conexao->StartTransaction();
            for (const TabelaGravada &t : tabelas) {
                auto grava = [&](int dono) {
                    auto it = t.porColaborador.find(dono);
                    if (it == t.porColaborador.end())
                        return;
                    for (const auto &r : it->second) {
                        const bool cabe = std::all_of(t.blobs.begin(), t.blobs.end(), [&](size_t i) {
                            return r[i].Type() != VarType::Text || r[i].Get<std::string>()->size() <= 8191;
                        });
                        conexao->Execute(cabe ? t.insercao : t.insercaoBlob, r);
                    }
                };
                if (primeira && ini == de)
                    grava(-1);
                for (size_t i = ini; i < fim; ++i)
                    grava(codigos[i]);
            }
            conexao->Commit();
        }
    };
    const double t0 = Agora(), cpu0 = TempoCPU();
    std::vector<std::thread> threads;
    std::vector<std::exception_ptr> falhas(static_cast<size_t>(n), nullptr);
    for (int t = 0; t < n; ++t)
        threads.emplace_back([&, t] {
            try {
                escreve(codigos.size() * size_t(t) / size_t(n), codigos.size() * size_t(t + 1) / size_t(n), t == 0);
            } catch (...) {
                falhas[size_t(t)] = std::current_exception();
            }
        });
    for (auto &th : threads)
        th.join();
    for (const auto &f : falhas)
        if (f)
            std::rethrow_exception(f);
    cpu = TempoCPU() - cpu0;
    return double(codigos.size()) / (Agora() - t0);
}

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
    const auto linhasAntes = ContaLinhas(*con);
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
    double cpuSimples = 0;
    const double simples =
        InsercaoSimples(*con, path, linhasAntes, trabalhadores, pedido.lote, r.calculados.size(), cpuSimples);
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
