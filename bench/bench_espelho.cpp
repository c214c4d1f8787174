// `folha espelho` of the benchmark company's month: the demo's January 2026 calculated and stored, its
// employees copied N times over (their stored payrolls with them), and the mirror of the whole month
// read a page at a time, in employees per second on one thread. The walk is one pass over the payroll
// rows with no query per row, so the time grows with N and the rate stays level across the sizes.
// The complementary mirror reads the same month's complementary payroll, paid on 30/03/2026: for every
// stored normal payroll a complementary one of 5 % of its bases and items (the differences of a raise), read
// through the complementary kind's own procedure, whole and by taker.
#include "JaneiroGravado.h"

#include "reports/uEspelhoFolha.h"

#include <benchmark/benchmark.h>

#include "platform/jovconn/uConexao.h"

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

//! The month's complementary payroll of every stored normal payroll, stored once per database.
void ComplementarDoMes() {
    TConexao &con = *ConexaoAtual();
    if (con.Query("select count(*) from QRHF_EMP_TFOLHACOMP where BDREFFC = 20260330").rows[0][0].AsInteger() > 0)
        return;
    con.StartTransaction();
    con.Execute("insert into QRHF_EMP_TFOLHACOMP (BDCODEMP, BDCODCOL, BDREFFN, BDREFFC, BDDATAPAGFC, BDCODTIPOFC, "
                "BDSALBASEFC, BDBINSSFC, BDINSSFC, BDBIRRFFC, BDIRRFFC, BDBFGTSFC, BDFGTSFC) select BDCODEMP, "
                "BDCODCOL, BDREFFN, 20260330, date '2026-03-30', 1, round(BDSALBASEFN * 0.05, 2), "
                "round(BDBINSSFN * 0.05, 2), round(BDINSSFN * 0.05, 2), round(BDBIRRFFN * 0.05, 2), "
                "round(BDIRRFFN * 0.05, 2), round(BDBFGTSFN * 0.05, 2), round(BDFGTSFN * 0.05, 2) from "
                "QRHF_EMP_TFOLHANORMAL where BDCODEMP = 1 and BDREFFN = 202601 and BDTAGFN is null");
    con.Execute("insert into QRHF_EMP_TVERBAFC (BDCODEMP, BDCODCOL, BDREFFN, BDREFFC, BDCODVER, BDREFVFC, BDREFAUXVFC, "
                "BDVALVFC) select V.BDCODEMP, V.BDCODCOL, V.BDREFFN, 20260330, V.BDCODVER, V.BDREFVFN, V.BDREFAUXVFN, "
                "round(V.BDVALVFN * 0.05, 2) from QRHF_EMP_TVERBAFN V join QRHF_EMP_TFOLHACOMP F on F.BDCODEMP = "
                "V.BDCODEMP and F.BDCODCOL = V.BDCODCOL and F.BDREFFN = V.BDREFFN and F.BDREFFC = 20260330 where "
                "V.BDCODEMP = 1 and V.BDREFFN = 202601");
    con.Commit();
}

void BM_EspelhoComplementar(benchmark::State &state) {
    const int n = int(state.range(0));
    bench::JaneiroGravado::De("espelho", n);
    ComplementarDoMes();
    PedidoEspelho p;
    p.tipo = TTipoComboCalc::ccFolhaComplementar;
    p.competencia = 202601;
    p.empresa = 1;
    p.emissao = int(state.range(1));
    const int colaboradores = int(ColaboradoresComFolha(p).size());
    for (auto _ : state) {
        const TotaisEspelho t = LeEspelho(p, [](const BlocoEspelho &) {});
        benchmark::DoNotOptimize(t.liquido);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * colaboradores);
    state.counters["colaboradores"] = colaboradores;
}

} // namespace

BENCHMARK(BM_EspelhoComplementar)
    ->ArgsProduct({{250, 1000, 4000}, {0, 1}})
    ->ArgNames({"n", "emissao"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK(BM_EspelhoDoMes)->Arg(250)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond)->Iterations(2);

BENCHMARK_MAIN();
