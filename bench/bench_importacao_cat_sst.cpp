// The web-HR import of work-accident communications (CAT) and health certificates (ASO) on the demo
// database: N records of each, each line mapped (its key, person and converted columns evaluated through
// the import formulas) and the review written, 1 thread. Counter: records mapped and written per second,
// which should stay the same per record at 1 000 and 10 000.
#include "BancoDemo.h"
#include "ImportacaoRhWeb.h"

#include "import/webhr/uImportacaoZUBRADBMGR.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovconn/uConexao.h"

#include <benchmark/benchmark.h>

using namespace folha;

namespace {

std::string Junta(const std::vector<std::string> &c) {
    std::string s;
    for (size_t i = 0; i < c.size(); ++i)
        s += (i ? ";" : "") + c[i];
    return s;
}

void Prepara(TConexao &con, int n) {
    con.StartTransaction();
    con.Execute("delete from QRH_EMP_TCAT where BDDESCACIDENTE starting with 'Bench '");
    con.Execute("delete from QRH_EMP_TCOL_ASO where BDIDASOZUBRA > 800000");
    con.Execute("delete from QRH_ZUBRA_TREGISTRO");
    const std::string sql = "insert into QRH_ZUBRA_TREGISTRO (BDCODEMP, BDCODARQ, BDCODREG, BDCODTIPO, BDCHAVEARQIND, "
                            "BDLINHA) values (1, 9400, ?, ?, ?, ?)";
    for (int r = 1; r <= n; ++r) {
        std::vector<std::string> cat(33);
        cat[0] = "111", cat[1] = "1", cat[3] = std::to_string(1 + r % 5), cat[4] = std::to_string(700000 + r);
        cat[5] = std::to_string(r), cat[6] = "2", cat[9] = "1", cat[13] = "10/03/2026", cat[14] = "08:00";
        cat[17] = "1", cat[21] = "Bench " + std::to_string(r), cat[28] = "1";
        const std::vector<std::string> aso{"104",
                                           "1",
                                           std::to_string(800000 + r),
                                           "",
                                           std::to_string(1 + r % 5),
                                           "25/03/2026",
                                           std::to_string(r),
                                           "",
                                           "",
                                           "",
                                           "",
                                           "1",
                                           "1",
                                           ""};
        con.Execute(sql,
                    {Variant(2 * r - 1), Variant(111), Variant("B" + std::to_string(2 * r - 1)), Variant(Junta(cat))});
        con.Execute(sql, {Variant(2 * r), Variant(104), Variant("B" + std::to_string(2 * r)), Variant(Junta(aso))});
    }
    con.Commit();
}

void BM_ImportacaoCatAso(benchmark::State &state) {
    const int n = static_cast<int>(state.range(0));
    bench::BancoDemo banco("rhweb-cat-aso");
    bench::MedeImportacaoRhWeb(state, 2 * n, [&] { Prepara(*banco.con, n); });
}
BENCHMARK(BM_ImportacaoCatAso)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
