// INSS and IR of one calculation on tables already loaded: the calculation asks for them for
// every employee and every pay item that needs them, so they must not touch the database.
#include "foundation/uInssFaixasDBMGR.h"
#include "foundation/uIrFaixasDBMGR.h"
#include "platform/jovconn/BancoDeDados.h"
#include "platform/jovconn/uConexao.h"

#include "BancoDemo.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <unistd.h>

using namespace folha;
using namespace folha::currency_literals;

namespace {

//! The demo legal tables in a database of the benchmark's own, removed at the end.
struct Banco : bench::BancoDemo {
    Banco() : BancoDemo("tabelas") {}
};

Banco &Db() {
    static Banco banco;
    return banco;
}

void BM_ValorInss(benchmark::State &state) {
    Db();
    std::unique_ptr<TInssFaixasMGR> mgr(TInssFaixasMGR::CreateMgr(nullptr, false));
    mgr->SelectCalcTab(1, 202601);
    TParamInss p;
    p.prRefCalc = 202601;
    Currency base = 1000.00_brl;
    for (auto _ : state) {
        p.prBase = base;
        benchmark::DoNotOptimize(mgr->ValorInss(p));
        base += 0.37_brl; // walks every bracket and past the ceiling
        if (base > 10000.00_brl)
            base = 1000.00_brl;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ValorInss);

void BM_ValorIr(benchmark::State &state) {
    Db();
    std::unique_ptr<TIrFaixasMGR> mgr(TIrFaixasMGR::CreateMgr(nullptr, false, true));
    mgr->SelectCalc(1, 0, 202601);
    TControlaDesSimplificadoIR controle;
    controle.FParametroColaborador = true;
    TParamIr p;
    p.prObjSimplificado = &controle;
    p.prNroDep = 1;
    Currency bruto = 2000.00_brl;
    for (auto _ : state) {
        Currency inss = bruto / 10;
        controle.FValorPrevidencia = inss;
        p.prBase = bruto - inss;
        p.prBaseSemDescontos = bruto; // with the 2026 reduction
        benchmark::DoNotOptimize(mgr->ValorIr(p));
        bruto += 0.53_brl;
        if (bruto > 12000.00_brl)
            bruto = 2000.00_brl;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ValorIr);

} // namespace

BENCHMARK_MAIN();
