// The launch spreadsheet import on the benchmark company (N employees copied from the demo's, 20 pay-item
// columns each): the reading and routing of every cell into the review's write sets, and the same with
// the review written in its single transaction. Counter: cells per second, which should stay flat from
// 1 000 to 20 000 employees (the look-ups are loaded once per run and the write sets searched by key).
#include "BancoDemo.h"
#include "GeradorColaboradores.h"

#include "interchange/imports/uImportacaoPlanilhaLancamentoXLSDBMgr.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovconn/uConexao.h"

#include <benchmark/benchmark.h>

#include <fstream>

using namespace folha;

namespace {

constexpr int kColunas = 20;

//! The plan of 20 value and hour items (no absences) and the spreadsheet of the month for every employee.
std::string PreparaPlanilha(TConexao &con, const std::string &prNome) {
    con.StartTransaction();
    con.Execute("delete from QRH_BASE_TPLANOLPLALANC");
    con.Execute("insert into QRH_BASE_TPLANOLPLALANC values (1, 'Bench')");
    const TQueryResult v = con.Query("select first " + std::to_string(kColunas) +
                                     " BDCODVER from QRH_BASE_TVERBAS where BDCLAVER starting with '0.0' and BDCLAVER "
                                     "not starting with '0.007' and BDCLAVER not starting with '0.00' || '5' order by "
                                     "BDCODVER");
    for (size_t i = 0; i < v.rows.size(); ++i)
        con.Execute("insert into QRH_BASE_TPLANOLPLALANC_ITEM values (1, ?, ?)",
                    {Variant(int(i) + 1), Variant(v.rows[i][0].AsInteger())});
    con.Commit();
    con.StartTransaction();
    const int layout = TExpPlanLancamentoMGR::RegistraExportacao(1, 1, 202602, 1, 0, prNome);
    con.Commit();
    const TQueryResult cols = con.Query("select BDCODCOL, BDNOMCOL from QRH_EMP_TCOLCON where BDCODEMP = 1 order by 1");
    std::ofstream f(prNome, std::ios::binary | std::ios::trunc);
    f << "1 - Bench;Leiaute nº: " << layout << ";Colunas adicionais: 0;\nCompetência: 02/2026;\nCódigo;Nome;";
    for (const auto &r : v.rows)
        f << r[0].AsInteger() << ";";
    f << "\n";
    for (const auto &r : cols.rows) {
        f << r[0].AsInteger() << ";" << r[1].AsString() << ";";
        for (size_t i = 0; i < v.rows.size(); ++i)
            f << (i % 3 == 0 ? "1.234,56" : i % 3 == 1 ? "10,30" : "2") << ";";
        f << "\n";
    }
    f << "Total de colaboradores: " << cols.rows.size() << ";\n";
    return prNome;
}

void Importa(benchmark::State &state, bool prGrava) {
    const int n = static_cast<int>(state.range(0));
    bench::BancoDemo banco(prGrava ? "planilha-gravada" : "planilha");
    bench::GeraColaboradores(*banco.con, n, 202601);
    const std::string arquivo = PreparaPlanilha(*banco.con, banco.path + ".csv");
    TRecordingDialogs dialogos;
    const DialogsGuard guarda(dialogos);
    long celulas = 0;
    for (auto _ : state) {
        TImportacaoPlanilhaLancamentoXLSDBMgr mgr;
        mgr.Inicializa();
        mgr.SetArquivo(arquivo);
        mgr.FSubstituir = true;
        mgr.Execute();
        if (mgr.Inconsistencias().CountErros() > 0 || mgr.FDAOPlanLanc->RecordCount() < n * kColunas)
            state.SkipWithError("a planilha não foi lida inteira");
        if (prGrava && !mgr.Grava().empty())
            state.SkipWithError("a gravação falhou");
        celulas += mgr.FCelulas;
    }
    std::remove(arquivo.c_str());
    state.counters["células/s"] = benchmark::Counter(double(celulas), benchmark::Counter::kIsRate);
}

void BM_LeituraPlanilha(benchmark::State &state) { Importa(state, false); }
void BM_ImportacaoGravada(benchmark::State &state) { Importa(state, true); }

BENCHMARK(BM_LeituraPlanilha)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ImportacaoGravada)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
