// The web-HR import of schedules on the demo database: N rows of the six kinds (vacation, 13th salary,
// its advance, raise, change of function, change of schedule) for the demo's employees of company 1,
// each line mapped (the vacation's acquisition period and balance computed, the motive looked up), the
// staging rows checked and the review written, 1 thread. Counter: rows per second, which should stay the
// same per row at 1 000 and 10 000.
#include "BancoDemo.h"
#include "ImportacaoRhWeb.h"

#include "import/webhr/uImportacaoZUBRADBMGR.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovconn/uConexao.h"

#include <benchmark/benchmark.h>

using namespace folha;

namespace {

std::string Linha(int tipo, int col, int r) {
    const std::string c = ";1;;" + std::to_string(col) + ";";
    switch (tipo) {
    case 55:
        return c + ";2026-07-01;2026-07-10;;FALSE";
    case 56:
        return c + ";;11/2026;1;50";
    case 57:
        return c + ";;12/2026;1;100";
    case 51:
        return c + ";2026-03-01;5;0;0;Reajuste " + std::to_string(r % 20) + ";";
    case 52:
        return c + "2026-03-01;Reajuste " + std::to_string(r % 20) + ";3";
    default:
        return c + "2026-03-01;Reajuste " + std::to_string(r % 20) + ";1;1;1;2;2";
    }
}

void Prepara(TConexao &con, int n) {
    const TQueryResult cols =
        con.Query("select BDCODCOL from QRH_EMP_TCOLCON where BDCODEMP = 1 and coalesce(BDCONTRCOL, 0) = 0 order by 1");
    const int tipos[] = {55, 56, 57, 51, 52, 53};
    con.StartTransaction();
    con.Execute("delete from QRH_ZUBRA_TREGISTRO");
    for (int r = 1; r <= n; ++r) {
        const int col = cols.rows[static_cast<size_t>(r) % cols.rows.size()][0].AsInteger(), tipo = tipos[r % 6];
        con.Execute("insert into QRH_ZUBRA_TREGISTRO (BDCODEMP, BDCODARQ, BDCODREG, BDCODTIPO, BDCHAVEARQIND, "
                    "BDLINHA) values (1, 9400, ?, ?, ?, ?)",
                    {Variant(r), Variant(tipo), Variant("G-" + std::to_string(r)), Variant(Linha(tipo, col, r))});
    }
    con.Commit();
}

void BM_ImportacaoAgendamentos(benchmark::State &state) {
    const int n = static_cast<int>(state.range(0));
    bench::BancoDemo banco("rhweb-agendamentos");
    bench::MedeImportacaoRhWeb(
        state, n, [&] { Prepara(*banco.con, n); }, "registros/s", true);
}
BENCHMARK(BM_ImportacaoAgendamentos)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
