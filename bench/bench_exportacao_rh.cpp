// The export to the other HR system on the benchmark company of N generated employees (the copies of the
// demo contracts) with the demo's histories (the days each contract changed, its position, schedule,
// salary, union and cost centres): lines written per second by the whole export, one thread. The
// translations are caches of the export object, so the rate should stay flat per employee from 1,000 to
// 20,000.
#include "BancoDemo.h"
#include "GeradorColaboradores.h"

#include "interchange/senior/uModeloExpOutSisSenior.h"
#include "platform/TComponent.h"
#include "platform/jovcomp/uControlesPadraoJOV.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovcomp/uEditCodigoSearch.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/ombrel/uEditColCon.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

using namespace folha;

namespace {

struct Empresa {
    std::unique_ptr<bench::BancoDemo> banco;
    explicit Empresa(int n) : banco(std::make_unique<bench::BancoDemo>("exportacao-rh-" + std::to_string(n))) {
        bench::GeraColaboradores(*banco->con, n, 202603);
        std::ifstream in(PastaDoProjeto("db/demo/passos") + "/105_exportacao_outro_sistema.sql");
        std::stringstream texto;
        texto << in.rdbuf();
        banco->con->ExecuteScript(texto.str(), "105_exportacao_outro_sistema.sql");
    }
};

void BM_ExportacaoRH(benchmark::State &state) {
    static std::map<int, std::unique_ptr<Empresa>> empresas;
    const int n = int(state.range(0));
    if (!empresas.count(n)) {
        empresas.clear(); // one database at a time
        empresas[n] = std::make_unique<Empresa>(n);
    }
    SetConexaoAtual(empresas[n]->banco->con.get());
    const std::filesystem::path pasta = empresas[n]->banco->path + ".saida";
    std::filesystem::create_directories(pasta);
    TRecordingDialogs dialogos;
    const DialogsGuard guarda(dialogos);
    int64_t linhas = 0;
    for (auto _ : state) {
        TComponent dono;
        TInconsistencias_JOV lista;
        auto *emp = new TEdit_Codigo_Search_JOV(&dono);
        emp->SetSelecao({1});
        auto *aut = new TEdit_ColCon(&dono);
        aut->SetNenhum(true);
        auto *saida = new TEdit_Diretorio_Padrao_JOV(&dono);
        saida->Text = pasta.string();
        auto *exp = new TModeloExpOutSisSenior(&dono);
        exp->FedCodEmp = emp;
        exp->FedCodCol = new TEdit_ColCon(&dono);
        exp->FedCodAut = aut;
        exp->FedPastaExportacao = saida;
        exp->FInconsistencia = &lista;
        exp->WP_REFERENCIA = 202603;
        exp->Exportar();
        for (const auto &a : exp->ArquivosGerados())
            linhas += a.Linhas;
    }
    state.SetItemsProcessed(linhas);
    state.counters["linhas_por_s"] = benchmark::Counter(double(linhas), benchmark::Counter::kIsRate);
    state.counters["colaboradores"] = n;
    std::filesystem::remove_all(pasta);
}

} // namespace

BENCHMARK(BM_ExportacaoRH)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(2);

BENCHMARK_MAIN();
