// `folha espelho` of the benchmark company's month: the demo's January 2026 calculated and stored, its
// employees copied N times over (their stored payrolls with them), and the mirror of the whole month
// read a page at a time, in employees per second on one thread. The walk is one pass over the payroll
// rows with no query per row, so the time grows with N and the rate stays level across the sizes.
#include "BancoDemo.h"
#include "GeradorColaboradores.h"

#include "engine/uCalculo.h"
#include "payroll/normal/uCalculo_FolhaNormal.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "reports/uEspelhoFolha.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

using namespace folha;

namespace {

//! The demo's January stored, then N generated employees with the stored payroll of their model.
struct Mes {
    std::unique_ptr<bench::BancoDemo> banco;
    int colaboradores = 0;
    explicit Mes(int n) : banco(std::make_unique<bench::BancoDemo>("espelho-" + std::to_string(n))) {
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

void BM_EspelhoDoMes(benchmark::State &state) {
    static std::map<int, std::unique_ptr<Mes>> meses;
    const int n = int(state.range(0));
    if (!meses.count(n)) {
        meses.clear(); // one database at a time
        meses[n] = std::make_unique<Mes>(n);
    }
    const Mes &mes = *meses[n];
    SetConexaoAtual(mes.banco->con.get());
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
