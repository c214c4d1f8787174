// `folha resumo` of the benchmark company's month: the demo's January 2026 calculated and stored, its
// employees copied N times over (their stored payrolls with them), and the summary of the whole month in
// employees per second on one thread, without and with the accounting summary. The totals phase places
// each pay item by a look-up, so the rate stays level across the sizes (no square of the pay items).
#include "JaneiroGravado.h"

#include "reports/uEspelhoFolha.h"
#include "reports/uResumoFolha.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace folha;

namespace {

void BM_ResumoDoMes(benchmark::State &state) {
    const bench::JaneiroGravado &mes = bench::JaneiroGravado::De("resumo", int(state.range(0)));
    PedidoResumo p;
    p.espelho.competencia = 202601;
    p.espelho.empresa = 1;
    p.contabil = state.range(1) != 0;
    for (auto _ : state) {
        const Resumo r = LeResumo(p);
        benchmark::DoNotOptimize(r.totais.size());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * mes.colaboradores);
    state.counters["colaboradores"] = mes.colaboradores;
}

} // namespace

BENCHMARK(BM_ResumoDoMes)
    ->ArgsProduct({{250, 1000, 4000}, {0, 1}})
    ->ArgNames({"colaboradores", "contabil"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

BENCHMARK_MAIN();
