// `folha resumo --gps` of the benchmark company's month: the demo's January 2026 calculated and stored, its
// employees copied N times over (their stored payrolls with them), and the GPS of the summary read by
// company and by taker, in employees per second on one thread. The database groups the month's payrolls
// per company and taker, so the summary routes a handful of rows whatever N: the time is the procedure's
// pass over the stored rows.
#include "BancoDemo.h"
#include "GeradorColaboradores.h"

#include "engine/uCalculo.h"
#include "payroll/normal/uCalculo_FolhaNormal.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "reports/uEspelhoFolha.h"
#include "reports/uResumoGps.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

using namespace folha;

namespace {

//! The demo's January stored, then N generated employees with the stored payroll of their model.
struct Mes {
    std::unique_ptr<bench::BancoDemo> banco;
    int colaboradores = 0;
    explicit Mes(int n) : banco(std::make_unique<bench::BancoDemo>("resumo-gps-" + std::to_string(n))) {
        TComponent dono(nullptr);
        TInconsistencias_JOV lista;
        std::unique_ptr<TCalculo_FolhaNormal> calculo(TCalculo::Create<TCalculo_FolhaNormal>(&dono));
        calculo->SetInconsistencia(&lista);
        calculo->pGravaCalculo(true);
        TParCalculo filtro;
        calculo->Select_Calc(&dono, 202601, "BDCODEMP = 1", "", nullptr, filtro, TDateTime(), TDateTime());
        ExecutaCalculoGeral(*calculo, 50);
        calculo->FreeCalc();
        bench::GeraColaboradores(*banco->con, n, 202601, false, bench::Empresa::PiorCaso);
        bench::CopiaDosModelos(*banco->con, "QRHF_EMP_TFOLHANORMAL");
        PedidoEspelho p;
        p.competencia = 202601;
        p.empresa = 1;
        colaboradores = int(ColaboradoresComFolha(p).size());
    }
};

void BM_ResumoGpsDoMes(benchmark::State &state) {
    static std::map<int, std::unique_ptr<Mes>> meses;
    const int n = int(state.range(0));
    if (!meses.count(n)) {
        meses.clear(); // one database at a time
        meses[n] = std::make_unique<Mes>(n);
    }
    const Mes &mes = *meses[n];
    SetConexaoAtual(mes.banco->con.get());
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
