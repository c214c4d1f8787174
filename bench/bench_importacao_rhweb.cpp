// The web-HR import on the demo database: the walk over N pending registration rows of the benchmark
// company (time-card rows, handed to a record class that maps each line onto an in-memory set, so the
// walk itself is timed: the selection, the count, the export-key check, the dispatch and the mapping),
// and the import formulas evaluated with the month cache on one interpreter. Counters: rows walked per
// second (the walk should cost the same per row at 1 000 and 20 000 rows) and formulas per second.
#include "BancoDemo.h"

#include "import/webhr/uImportacaoZUBRADBMGR.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovconn/uConexao.h"

#include <benchmark/benchmark.h>

using namespace folha;

namespace {

class TClasseBench : public TImportacaoZUBRA {
public:
    TClasseBench(TComponent *o, TListaClassesZubra &l, TInconsistencias_JOV &i)
        : TImportacaoZUBRA(o, &l, &i, false, false, "TClasse_Imp_CartaoPonto") {
        FDaoPrincipal = new TDAOFactory(this, "", "tbBench", "", TDataBaseType::dtFireBird, TPostType::tpMemory);
        FDaoPrincipal->AddFieldDef("BDCODCOL", VarType::Integer);
        FDaoPrincipal->AddFieldDef("BDREF", VarType::Integer);
    }
    void AddLinha(const std::string &prLinha, const std::string &, int, int, int, int) override {
        const std::vector<std::string> p = SplitString(prLinha, ';');
        FDaoPrincipal->Append();
        FDaoPrincipal->FieldByName("BDCODCOL") = Variant(std::stoi(p[1]));
        FDaoPrincipal->FieldByName("BDREF") = Variant(TParserZUBRA::DateToRefInt(p[2]));
        FDaoPrincipal->Post();
    }
};

const bool registrada = RegistraClasseZubra(
    121, [](TImportacaoZUBRAMgr &m, TListaClassesZubra &l, TInconsistencias_JOV &i, bool, bool) -> TImportacaoZUBRA * {
        return new TClasseBench(&m, l, i);
    });

void GeraRegistros(TConexao &con, int n) {
    con.StartTransaction();
    con.Execute("delete from QRH_ZUBRA_TREGISTRO");
    for (int r = 1; r <= n; ++r)
        con.Execute("insert into QRH_ZUBRA_TREGISTRO (BDCODEMP, BDCODARQ, BDCODREG, BDCODTIPO, BDCHAVEARQIND, "
                    "BDLINHA) values (1, 9000, ?, 121, ?, ?)",
                    {Variant(r), Variant("B-" + std::to_string(r)),
                     Variant("1;" + std::to_string(r % 40 + 1) + ";25/03/2026;08:00;17:48")});
    con.Commit();
}

void BM_Caminhada(benchmark::State &state) {
    const int n = static_cast<int>(state.range(0));
    bench::BancoDemo banco("rhweb");
    GeraRegistros(*banco.con, n);
    TRecordingDialogs dialogos;
    const DialogsGuard guarda(dialogos);
    for (auto _ : state) {
        TImportacaoZUBRAMgr mgr;
        mgr.FSemBaixar = true;
        mgr.Execute();
        if (mgr.FRegistros != n || !mgr.FErros.empty())
            state.SkipWithError("a caminhada não levou todos os registros");
    }
    state.counters["registros/s"] =
        benchmark::Counter(static_cast<double>(n) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Caminhada)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Formulas(benchmark::State &state) {
    bench::BancoDemo banco("rhweb-formulas");
    TParserZUBRA p(nullptr);
    p.SetReferencia(202603);
    const char *formulas[] = {"GetCodCidIBGE('4209102')", "GetRefData('2026-03-15')", "ConverteCamposComboBox(8, '4')",
                              "GetVincEmpCol(103)", "GetCodColEquivZubra('1', '7001', '')"};
    int64_t n = 0;
    for (auto _ : state)
        for (const char *f : formulas) {
            benchmark::DoNotOptimize(p.Execute(f, 1, "202603", "", "", 0, "", nullptr));
            ++n;
        }
    state.counters["formulas/s"] = benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Formulas);

} // namespace

BENCHMARK_MAIN();
