// The HomologNet export of terminated employees with their salaries (the 85 months before the termination
// and the rubrics of the termination month), one document after the other on one thread: documents per
// second. FOLHA_BENCH_HOMOLOGNET sets the employees (1,000 by default): copies of the demo contracts
// terminated on 13/02/2026, dismissed without cause with 60 days of notice.
#include "platform/TComponent.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovconn/uConexao.h"
#include "returns/homolognet/uExportaHomologNet.h"

#include "BancoDemo.h"
#include "GeradorColaboradores.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <unistd.h>
#include <vector>

using namespace folha;

namespace {

int Quantidade() {
    const char *n = std::getenv("FOLHA_BENCH_HOMOLOGNET");
    return n ? std::max(1, std::atoi(n)) : 1000;
}

struct Banco : bench::BancoDemo {
    std::vector<int> colaboradores;
    Banco() : BancoDemo("homolognet") {
        bench::GeraColaboradores(*con, Quantidade(), 202602);
        // Every copy leaves on the same day, whatever the generator made of it.
        con->ExecuteImmediate("delete from QRH_EMP_TRESCISAO where BDCODEMP = 1 and BDCODCOL > 100000");
        con->ExecuteImmediate(
            "insert into QRH_EMP_TRESCISAO (BDCODEMP, BDCODCOL, BDDATARESCISAO, BDREFRESCISAO, BDCODPRES, "
            "BDDATANOTIF, BDDATAPAGRESCISAO, BDREFPAGRESCISAO, BDPROJECAOAVISO, BDREFPROJECAOAVISO, "
            "BDDIASINDENIZADOS, BDPERFGTSRESC) select BDCODEMP, BDCODCOL, '2026-02-13', 202602, 11, '2026-02-13', "
            "'2026-02-23', 202602, '2026-04-14', 202604, 60, 40 from QRH_EMP_TCOLCON where BDCODEMP = 1 and "
            "BDCODCOL > 100000 and BDDATAADMCOL <= '2026-02-13'");
        for (const auto &r : con->Query("select BDCODCOL from QRH_EMP_TRESCISAO where BDCODEMP = 1 and BDCODCOL > "
                                        "100000 order by BDCODCOL")
                                 .rows)
            colaboradores.push_back(r[0].AsInteger());
    }
};

void BM_HomologNetComSalarios(benchmark::State &state) {
    static Banco banco;
    const std::string pasta = "/tmp/folha-bench-homolognet-" + std::to_string(::getpid());
    long documentos = 0, falhas = 0;
    for (auto _ : state) {
        TComponent owner(nullptr);
        TInconsistencias_JOV lista;
        std::unique_ptr<TExportaHomologNet> hn(TCalculo::Create<TExportaHomologNet>(&owner));
        hn->SetInconsistencia(&lista);
        hn->SetExportaTodosSalarios(true);
        hn->FDiretorio = pasta;
        for (const int c : banco.colaboradores)
            try {
                hn->ExportarColaborador(1, c);
                ++documentos;
            } catch (const std::exception &e) {
                ++falhas;
                if (falhas == 1)
                    std::fprintf(stderr, "%s\n", e.what());
            }
    }
    std::filesystem::remove_all(pasta);
    state.counters["documentos/s"] = benchmark::Counter(double(documentos), benchmark::Counter::kIsRate);
    state.counters["documentos"] = double(documentos);
    // Documents that could not be made (none expected).
    state.counters["falhas"] = double(falhas);
}
BENCHMARK(BM_HomologNetComSalarios)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
