// The time-clock import on the benchmark company: N generated employees (1 000 and 20 000), a native file of
// February 2026 with 20 lines each (16 days of overtime, 2 of night hours, an absence launched on the sheet and
// its absence entry), read, validated and routed into the review's write sets by the import manager (the
// look-up sets loaded once per run, no query per line). The review is not written. Counter: lines per second,
// which should stay flat from 1 000 to 20 000 employees.
#include "BancoDemo.h"
#include "GeradorColaboradores.h"

#include "interchange/imports/uImportacaoCartaoPontoConvenioDBMgr.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uDialogs.h"

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace folha;

namespace {

std::string Linha(int col, int ver, int ref, const std::string &lanc, const std::string &falta) {
    char b[64];
    std::snprintf(b, sizeof b, "0001%06d%04d%05d%015d", col, ver, ref, 0);
    return std::string(b) + (lanc + "      ").substr(0, 6) + (falta + "        ").substr(0, 8) + std::string(36, ' ') +
           " ***      $ ***";
}

std::vector<std::string> Arquivo(TConexao &con) {
    std::vector<std::string> linhas;
    for (const auto &r : con.Query("select BDCODCOL from QRH_EMP_TCOLCON where BDCODEMP = 1 and BDCODCOL > 100000 "
                                   "order by BDCODCOL")
                             .rows) {
        const int c = r[0].AsInteger();
        for (int d = 2; d <= 17; ++d)
            linhas.push_back(Linha(c, 7, 30, StrZero(d, 2) + "0226", ""));
        linhas.push_back(Linha(c, 10, 200, "180226", ""));
        linhas.push_back(Linha(c, 10, 130, "190226", ""));
        linhas.push_back(Linha(c, 12, 100, "200226", ""));
        linhas.push_back(Linha(c, 12, 100, "", "20/02/26"));
    }
    return linhas;
}

void BM_ImportacaoPonto(benchmark::State &state) {
    const int n = static_cast<int>(state.range(0));
    bench::BancoDemo banco("ponto");
    bench::GeraColaboradores(*banco.con, n, 202602);
    const std::vector<std::string> linhas = Arquivo(*banco.con);
    TRecordingDialogs dialogos;
    const DialogsGuard guarda(dialogos);
    for (auto _ : state) {
        TImportacaoCartaoPontoConvenioDBMgr mgr;
        mgr.SetSLArquivo(linhas);
        mgr.SetCompetencia("02/2026");
        mgr.Execute();
        if (mgr.FLinhas != int(linhas.size()) || mgr.Inconsistencias().Count() != 0) {
            for (const TInconsistencia &i : mgr.Inconsistencias().Itens())
                std::fprintf(stderr, "%s\n", i.Texto.c_str());
            state.SkipWithError("a importação não leu todas as linhas sem inconsistências");
            break;
        }
    }
    state.counters["linhas/s"] =
        benchmark::Counter(static_cast<double>(linhas.size()) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ImportacaoPonto)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

BENCHMARK_MAIN();
