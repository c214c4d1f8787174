// `folha espelho` of the benchmark company's month: the demo's January 2026 calculated and stored, its
// employees copied N times over (their stored payrolls with them), and the mirror of the whole month
// read a page at a time, in employees per second on one thread. The walk is one pass over the payroll
// rows with no query per row, so the time grows with N and the rate stays level across the sizes.
#include "JaneiroGravado.h"

#include "reports/uEspelhoFolha.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace folha;

namespace {

void BM_EspelhoDoMes(benchmark::State &state) {
    const bench::JaneiroGravado &mes = bench::JaneiroGravado::De("espelho", int(state.range(0)));
    PedidoEspelho p;
    p.competencia = 202601;
    p.empresa = 1;
    int blocos = 0;
    for (auto _ : state) {
        const TotaisEspelho t = LeEspelho(p, [&](const BlocoEspelho &) { ++blocos; });
        benchmark::DoNotOptimize(t.liquido);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * mes.colaboradores);
    state.counters["colaboradores"] = mes.colaboradores;
}

} // namespace

BENCHMARK(BM_EspelhoDoMes)->Arg(250)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond)->Iterations(2);

BENCHMARK_MAIN();
