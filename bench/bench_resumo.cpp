// `folha resumo` of the benchmark company's month: the demo's January 2026 calculated and stored, its
// employees copied N times over (their stored payrolls with them), and the summary of the whole month in
// employees per second on one thread, without and with the accounting summary. The totals phase places
// each pay item by a look-up, so the rate stays level across the sizes (no square of the pay items).
#include "BancoDemo.h"
#include "GeradorColaboradores.h"

#include "engine/uCalculo.h"
#include "payroll/normal/uCalculo_FolhaNormal.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "reports/uEspelhoFolha.h"
#include "reports/uResumoFolha.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

using namespace folha;

namespace {

//! The demo's January stored, then N generated employees with the stored payroll of their model.
struct Mes {
    std::unique_ptr<bench::BancoDemo> banco;
    int colaboradores = 0;
    explicit Mes(int n) : banco(std::make_unique<bench::BancoDemo>("resumo-" + std::to_string(n))) {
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
        bench::CopiaDosModelos(*banco->con, "QRHF_EMP_TVERBAFN");
        PedidoEspelho p;
        p.competencia = 202601;
        p.empresa = 1;
        colaboradores = int(ColaboradoresComFolha(p).size());
    }
};

void BM_ResumoDoMes(benchmark::State &state) {
    static std::map<int, std::unique_ptr<Mes>> meses;
    const int n = int(state.range(0));
    if (!meses.count(n)) {
        meses.clear(); // one database at a time
        meses[n] = std::make_unique<Mes>(n);
    }
    const Mes &mes = *meses[n];
    SetConexaoAtual(mes.banco->con.get());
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
