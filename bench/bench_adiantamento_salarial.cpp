// The salary advance on the benchmark company (N generated employees, copies of the demo contract kinds,
// N = 1,000 unless FOLHA_BENCH_N says otherwise), through the entry point of its command: `folha calcular
// --folha adiantamento-salarial --competencia 202602 --pagamento 2026-02-15 --valor 40`, with 1 and 4
// worker threads. Each run starts on a fresh database; its time is the run's own (the generation and the
// plain writer are not timed). Counters: the advances stored and posted per second, the rate of the plain
// writer of the same rows (bench/EscritorSimples.h: the rows the run stored, in every table, written again
// by a prepared insert loop in the run's batches and threads into a copy of the database taken before the
// run) and the ratio of the two, the rows per stored advance; on the error output, the first messages of
// the run. FOLHA_BENCH_EMPRESA=pior generates the worst-case company.
#include "../app/CalculoFolha.h"
#include "BancoDemo.h"
#include "EscritorSimples.h"
#include "GeradorColaboradores.h"

#include "payroll/other/advance/uAdiantamentosGravados.h"
#include "payroll/other/advance/uCalculo_AdiantamentoSalario.h"
#include "platform/jovconn/uConexao.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

using namespace folha;

namespace {

int Funcionarios() {
    const char *n = std::getenv("FOLHA_BENCH_N");
    return n && std::atoi(n) > 0 ? std::atoi(n) : 1000;
}

void BM_AdiantamentoSalarial(benchmark::State &state) {
    const int trabalhadores = int(state.range(0)), n = Funcionarios();
    for (auto _ : state) {
        bench::BancoDemo banco("adiantamento-salarial");
        bench::GeraColaboradores(*banco.con, n, 202602, false);
        app::PedidoCalculo pedido;
        for (const auto &r : banco.con
                                 ->Query("select BDCODCOL from QRH_EMP_TCOLCON where BDCODEMP = 1 and BDCODCOL > "
                                         "100000 order by BDCODCOL")
                                 .rows)
            pedido.colaboradores.push_back(r[0].AsInteger());
        const bench::AntesDoCalculo antes(banco.con, banco.path);
        pedido.tipo = &TipoDeFolhaAdiantamentoSalarial(20260215);
        pedido.competencia = 202602;
        pedido.empresa = 1;
        pedido.trabalhadores = trabalhadores;
        // 40 % of the month's salary, as the office's usual advance.
        pedido.prepara = [](TCalculo &prCalculo) {
            if (auto *c = dynamic_cast<TCalculo_AdiantamentoSalario *>(&prCalculo)) {
                c->SetFormaAd(TTipoAdSal::tas_Percentual);
                c->SetValorAd(Currency::FromUnits(40));
            }
        };
        app::ProgressoCalculo progresso;
        const app::ResultadoCalculo r = app::CalculaFolha(pedido, banco.path, progresso);
        state.SetIterationTime(r.segundos);
        const bench::Simples simples =
            bench::InsercaoSimples(*banco.con, antes, trabalhadores, pedido.lote, r.calculados.size());
        const double taxa = r.segundos > 0 ? r.calculados.size() / r.segundos : 0.0;
        state.counters["gravados"] = double(r.calculados.size());
        state.counters["erros"] = r.erros;
        state.counters["por_segundo"] = taxa;
        state.counters["insercao_simples_por_segundo"] = simples.porSegundo;
        state.counters["razao"] = simples.porSegundo > 0 ? taxa / simples.porSegundo : 0.0;
        state.counters["linhas_por_gravado"] = simples.linhasPorGravado;
        state.SetLabel(std::string("N=") + std::to_string(n) + " empresa " +
                       bench::NomeDaEmpresa(bench::EmpresaPedida()));
        // What the run reported, one line per message (without the employee's name), up to five: the
        // employees not stored and why.
        std::set<std::string> vistas;
        for (const auto &i : r.inconsistencias) {
            const size_t nome = i.mensagem.find(" - ");
            const std::string texto = i.mensagem.substr(nome == std::string::npos ? 0 : i.mensagem.find(':', nome) + 1);
            if (vistas.size() < 5 && vistas.insert(texto.substr(0, 80)).second)
                std::fprintf(stderr, "  colaborador %d: %s\n", i.colaborador, i.mensagem.c_str());
        }
        if (r.calculados.empty())
            state.SkipWithError("nenhum adiantamento gravado");
    }
}

BENCHMARK(BM_AdiantamentoSalarial)
    ->ArgName("trabalhadores")
    ->Arg(1)
    ->Arg(4)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
