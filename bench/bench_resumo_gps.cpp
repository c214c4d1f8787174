// `folha resumo --gps` of the benchmark company's month: the demo's January 2026 calculated and stored, its
// employees copied N times over (their stored payrolls with them), and the GPS of the summary read by
// company and by taker, in employees per second on one thread. The database groups the month's payrolls
// per company and taker, so the summary routes a handful of rows whatever N: the time is the procedure's
// pass over the stored rows.
#include "JaneiroGravado.h"

#include "reports/uEspelhoFolha.h"
#include "reports/uResumoGps.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace folha;

namespace {

void BM_ResumoGpsDoMes(benchmark::State &state) {
    const bench::JaneiroGravado &mes = bench::JaneiroGravado::De("resumo-gps", int(state.range(0)));
    PedidoResumoGps p;
    p.competencia = 202601;
    p.empresa = 1;
    p.emissao = int(state.range(1));
    for (auto _ : state) {
        const ResultadoResumoGps r = LeResumoGps(p);
        benchmark::DoNotOptimize(r.guias.size());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * mes.colaboradores);
    state.counters["colaboradores"] = mes.colaboradores;
}

} // namespace

BENCHMARK(BM_ResumoGpsDoMes)
    ->Args({250, 0})
    ->Args({1000, 0})
    ->Args({4000, 0})
    ->Args({4000, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

BENCHMARK_MAIN();
