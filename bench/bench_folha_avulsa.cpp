// The one-off payroll of the benchmark company (N generated employees, copies of the demo contract kinds),
// stored and posted through the host's payroll run, as `folha calcular --folha avulsa` runs it: profit
// sharing (type 1) of 10.000,00 for every employee on 20/03/2026, the exclusive PLR table, no INSS or FGTS;
// and a bonus (type 2) of 1.500,00 on 15/06/2026, with INSS and FGTS, after June's normal payroll (stored
// untimed), whose INSS it meets. With 1 and 4 worker threads: payrolls stored and posted per second, beside
// the plain writer of the very rows the run stored (bench/EscritorSimples.h) and the ratio to it. Each
// measurement runs in a child process of its own, on a fresh database.
// Usage: bench_folha_avulsa [benchmark flags]; FOLHA_BENCH_N sets N (1,000 unless given);
// FOLHA_BENCH_EMPRESA=pior generates the worst-case company.
#include "../app/CalculoFolha.h"
#include "EscritorSimples.h"
#include "GeradorColaboradores.h"

#include "payroll/other/oneoff/uFolhasAvulsasGravadas.h"
#include "payroll/uTiposDeFolha.h"
#include "platform/jovconn/BancoDeDados.h"
#include "platform/jovconn/uConexao.h"

#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

using namespace folha;

namespace {

int N() {
    const char *n = std::getenv("FOLHA_BENCH_N");
    return n && std::atoi(n) > 0 ? std::atoi(n) : 1000;
}

//! A kind of one-off payroll measured.
struct Caso {
    const char *nome;
    int tipo, verba, ref, pagamento; //!< type, its item, the month generated and the payment (YYYYMMDD)
    const char *data, *valor;        //!< the payment as SQL reads it and the amount launched to everyone
    bool folhaNormalAntes;           //!< the month's normal payroll is stored first, untimed
};
const Caso Casos[] = {{"plr", 1, 1140, 202603, 20260320, "2026-03-20", "10000.00", false},
                      {"gratificacao", 2, 1141, 202606, 20260615, "2026-06-15", "1500.00", true}};

//! What the child measured, handed to the parent through a pipe.
struct Resultado {
    double segundos = 0, porSegundo = 0, simplesPorSegundo = 0, linhasPorGravado = 0;
    int gravados = 0, erros = 0;
};

Resultado Mede(const Caso &caso, int n, int trabalhadores) {
    const std::string path = "/tmp/folha-bench-avulsa-" + std::to_string(::getpid()) + ".fdb";
    std::filesystem::remove(path);
    CriarBancoDeDados(path, {PastaDoProjeto("db/schema"), PastaDoProjeto("db/demo")});
    auto con = AbrirBancoDeDados(path);
    SetConexaoAtual(con.get());
    bench::GeraColaboradores(*con, n, caso.ref);
    std::vector<int> colaboradores;
    for (const auto &r : con->Query("select BDCODCOL from QRH_EMP_TCOLCON where BDCODEMP = 1 and BDCODCOL > 100000 "
                                    "order by BDCODCOL")
                             .rows)
        colaboradores.push_back(r[0].AsInteger());
    // The launch of the type on the payment date for every generated employee.
    con->StartTransaction();
    con->Execute("insert into QRHF_EMP_TPLANLANC_FA (BDCODEMP, BDCODCOL, BDCODVER, BDCODTCA, BDDATALANCFA, BDCODTIPO, "
                 "BDREFVFA, BDVALVFA, BDCOMPFA) select BDCODEMP, BDCODCOL, ?, ?, ?, 1, 0, ?, ? from QRH_EMP_TCOLCON "
                 "where BDCODEMP = 1 and BDCODCOL > 100000",
                 {Variant(caso.verba), Variant(caso.tipo), Variant(std::string(caso.data)),
                  Variant(std::string(caso.valor)), Variant(caso.ref)});
    con->Commit();
    app::ProgressoCalculo progresso;
    app::PedidoCalculo pedido;
    pedido.empresa = 1;
    pedido.trabalhadores = trabalhadores;
    pedido.colaboradores = colaboradores;
    pedido.competencia = caso.ref;
    if (caso.folhaNormalAntes) {
        pedido.tipo = TipoDeFolha("normal");
        const app::ResultadoCalculo r = app::CalculaFolha(pedido, path, progresso);
        std::printf("  (antes: normal %d: %zu gravados, %d erros)\n", caso.ref, r.calculados.size(), r.erros);
    }
    // As the command asks: a later payment of the year reads what the earlier batches stored.
    pedido.tipo = &TipoDeFolhaAvulsa(caso.tipo, caso.pagamento);
    pedido.gravaEmSegundoPlano = false;
    const bench::AntesDoCalculo antes(con, path);
    const app::ResultadoCalculo r = app::CalculaFolha(pedido, path, progresso);
    Resultado res;
    res.segundos = r.segundos;
    res.gravados = int(r.calculados.size());
    res.erros = r.erros;
    res.porSegundo = r.segundos > 0 ? r.calculados.size() / r.segundos : 0;
    const bench::Simples escritor = bench::InsercaoSimples(*con, antes, trabalhadores, pedido.lote, r.calculados.size());
    res.simplesPorSegundo = escritor.porSegundo;
    res.linhasPorGravado = escritor.linhasPorGravado;
    if (!r.inconsistencias.empty())
        std::printf("  primeira inconsistência: colaborador %d: %s\n", r.inconsistencias.front().colaborador,
                    r.inconsistencias.front().mensagem.c_str());
    std::fflush(stdout);
    SetConexaoAtual(nullptr);
    con.reset();
    std::filesystem::remove(path);
    return res;
}

void BM_FolhaAvulsa(benchmark::State &state) {
    const Caso &caso = Casos[state.range(0)];
    const int trabalhadores = int(state.range(1)), n = N();
    Resultado res;
    for (auto _ : state) {
        int canal[2];
        if (pipe(canal) != 0) {
            state.SkipWithError("pipe");
            return;
        }
        std::fflush(stdout);
        const pid_t filho = fork();
        if (filho == 0) {
            close(canal[0]);
            int saida = 0;
            try {
                const Resultado r = Mede(caso, n, trabalhadores);
                saida = write(canal[1], &r, sizeof r) == ssize_t(sizeof r) ? 0 : 1;
            } catch (const std::exception &e) {
                std::fprintf(stderr, "%s N=%d trabalhadores=%d: %s\n", caso.nome, n, trabalhadores, e.what());
                saida = 1;
            }
            _exit(saida);
        }
        close(canal[1]);
        const bool lido = read(canal[0], &res, sizeof res) == ssize_t(sizeof res);
        close(canal[0]);
        int estado = 0;
        waitpid(filho, &estado, 0);
        if (!lido || !WIFEXITED(estado) || WEXITSTATUS(estado) != 0 || res.gravados == 0) {
            state.SkipWithError("a medida falhou (nada gravado)");
            return;
        }
        state.SetIterationTime(res.segundos);
    }
    state.SetLabel(std::string(caso.nome) + " N=" + std::to_string(n) + " empresa " +
                   bench::NomeDaEmpresa(bench::EmpresaPedida()));
    state.counters["gravados"] = res.gravados;
    state.counters["por_segundo"] = res.porSegundo;
    state.counters["simples_por_segundo"] = res.simplesPorSegundo;
    state.counters["razao"] = res.simplesPorSegundo > 0 ? res.porSegundo / res.simplesPorSegundo : 0;
    state.counters["linhas_por_gravado"] = res.linhasPorGravado;
    state.counters["erros"] = res.erros;
}

} // namespace

// Case (0 profit sharing, 1 bonus) and worker threads; one run each, timed by the run itself.
BENCHMARK(BM_FolhaAvulsa)
    ->ArgsProduct({{0, 1}, {1, 4}})
    ->ArgNames({"caso", "trabalhadores"})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

BENCHMARK_MAIN();
