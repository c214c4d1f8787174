// The web-HR import of event records on the benchmark company: ten events per employee (four launches,
// two absences, two time-card punches, a warning and a cost-centre allocation) walked, each line mapped
// onto its table's set with its formulas evaluated, and the review written in one transaction, 1 thread.
// Counter: event rows mapped and written per second, which should stay the same per row from 1 000 to
// 20 000 employees.
#include "BancoDemo.h"
#include "GeradorColaboradores.h"
#include "ImportacaoRhWeb.h"

#include "import/webhr/uImportacaoZUBRADBMGR.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovconn/uConexao.h"

#include <benchmark/benchmark.h>

using namespace folha;

namespace {

constexpr int kEventos = 10;

void Prepara(TConexao &con, const std::vector<int> &colaboradores) {
    con.StartTransaction();
    for (const char *t : {"delete from QRHF_EMP_TPLANLANC where BDCODTIPO = 253",
                          "delete from QRH_EMP_TFALTAS_ITENS where BDCODTIPO = 253",
                          "delete from QRH_EMP_TFALTAS where BDCODTIPO = 253", "delete from QRHP_EMP_PONTO_HORA",
                          "delete from QRHP_EMP_PONTO", "delete from QRH_EMP_TNOTIFICACOES",
                          "delete from QRHF_EMP_TPREPFN where BDCODTIPO = 253", "delete from QRH_ZUBRA_TREGISTRO"})
        con.Execute(t);
    int r = 0;
    const auto registro = [&](int codigo, const std::string &linha) {
        ++r;
        con.Execute("insert into QRH_ZUBRA_TREGISTRO (BDCODEMP, BDCODARQ, BDCODREG, BDCODTIPO, BDCHAVEARQIND, "
                    "BDLINHA) values (1, 9400, ?, ?, ?, ?)",
                    {Variant(r), Variant(codigo), Variant("E-" + std::to_string(r)), Variant(linha)});
    };
    for (int c : colaboradores) {
        const std::string col = std::to_string(c);
        for (int d : {2, 9, 16, 23})
            registro(108, ";1;;" + col + ";;" + (d < 10 ? "0" : "") + std::to_string(d) + "/02/2026;7;1,00;0");
        registro(110, ";1;;" + col + ";;11/02/2026;2;8;1;0");
        registro(110, ";1;;" + col + ";;18/02/2026;2;8;1;0");
        registro(121, ";1;;" + col + ";25/02/2026;;;1;08:00;;");
        registro(121, ";1;;" + col + ";25/02/2026;;;1;17:00;;");
        registro(119, ";1;;" + col + ";10/02/2026;Advertência");
        registro(106, ";1;;" + col + ";;01/02/2026;1;HORA;8");
    }
    con.Commit();
}

void BM_ImportacaoEventos(benchmark::State &state) {
    const int n = static_cast<int>(state.range(0));
    bench::BancoDemo banco("rhweb-eventos");
    bench::GeraColaboradores(*banco.con, n, 202602, false);
    std::vector<int> colaboradores;
    for (const auto &r : banco.con
                             ->Query("select first " + std::to_string(n) +
                                     " BDCODCOL from QRH_EMP_TCOLCON where BDCODEMP = 1 and BDCODCOL > 100000 order "
                                     "by BDCODCOL")
                             .rows)
        colaboradores.push_back(r[0].AsInteger());
    bench::MedeImportacaoRhWeb(
        state, kEventos * static_cast<int>(colaboradores.size()), [&] { Prepara(*banco.con, colaboradores); },
        "eventos/s");
    state.counters["colaboradores"] = static_cast<double>(colaboradores.size());
}
BENCHMARK(BM_ImportacaoEventos)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
