// The export to the other HR system on the benchmark company of N generated employees (the copies of the
// demo contracts) with the demo's histories (the days each contract changed, its position, schedule,
// salary, union and cost centres): lines written per second by the whole export, one thread. The
// translations are caches of the export object, so the rate should stay flat per employee from 1,000 to
// 20,000. Beside it, the financial record (file 1040) and the alimony payments (file 1042) of a year of
// stored payrolls: the demo's January 2026 calculated and stored, copied to the generated employees and to
// the eleven months after it.
#include "BancoDemo.h"
#include "GeradorColaboradores.h"
#include "JaneiroGravado.h"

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

//! A year of stored normal payrolls of n employees: January 2026 as JaneiroGravado stores it (with the
//! alimony of the copies of the demo's payer), its headers, items and alimony copied to February to
//! December; the numbering steps of the export run once.
struct AnoGravado {
    bench::JaneiroGravado janeiro;
    explicit AnoGravado(int n) : janeiro("exportacao-rh-fichas", n) {
        TConexao &con = *janeiro.banco->con;
        bench::CopiaDosModelos(con, "QRHF_EMP_TFNPENSAO_DEP");
        for (const char *tabela : {"QRHF_EMP_TFOLHANORMAL", "QRHF_EMP_TVERBAFN", "QRHF_EMP_TFNPENSAO_DEP"}) {
            const std::string colunas = bench::ColunasDe(con, tabela);
            // The January row with its month replaced.
            std::string origem = ", " + colunas + ",";
            for (size_t p = 0; (p = origem.find(", BDREFFN,", p)) != std::string::npos;)
                origem.replace(p, 10, ", ?,");
            origem = origem.substr(2, origem.size() - 3);
            con.StartTransaction();
            for (int mes = 2; mes <= 12; ++mes)
                con.Execute("insert into " + std::string(tabela) + " (" + colunas + ") select " + origem + " from " +
                                tabela + " where BDCODEMP = 1 and BDREFFN = 202601",
                            {Variant(202600 + mes)});
            con.Commit();
        }
    }
};

void BM_FichaFinanceiraEPensoesRH(benchmark::State &state) {
    static std::map<int, std::unique_ptr<AnoGravado>> anos;
    const int n = int(state.range(0));
    if (!anos.count(n)) {
        anos.clear();
        anos[n] = std::make_unique<AnoGravado>(n);
    }
    SetConexaoAtual(anos[n]->janeiro.banco->con.get());
    const std::filesystem::path pasta = anos[n]->janeiro.banco->path + ".fichas";
    std::filesystem::create_directories(pasta);
    TRecordingDialogs dialogos;
    const DialogsGuard guarda(dialogos);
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
    exp->WP_REFERENCIA = 202612;
    exp->RelacionaEmpresas();
    exp->RelacionaColaboradores();
    exp->RelacionaCalculos();
    auto contaLinhas = [&](const char *prArquivo) {
        std::ifstream f(pasta / prArquivo, std::ios::binary);
        int64_t linhas = 0;
        for (std::string l; std::getline(f, l);)
            ++linhas;
        return linhas;
    };
    int64_t fichas = 0, pensoes = 0;
    for (auto _ : state) {
        exp->Exp1040FichaFinanceira();
        exp->Exp1042PagamentosPensaoJudicial();
        state.PauseTiming();
        fichas += contaLinhas("R046VER.csv");
        pensoes += contaLinhas("R036PJP.csv");
        state.ResumeTiming();
    }
    state.SetItemsProcessed(fichas + pensoes);
    state.counters["linhas_por_s"] = benchmark::Counter(double(fichas + pensoes), benchmark::Counter::kIsRate);
    state.counters["linhas_1040"] = double(fichas) / double(state.iterations());
    state.counters["linhas_1042"] = double(pensoes) / double(state.iterations());
    state.counters["colaboradores"] = anos[n]->janeiro.colaboradores;
    std::filesystem::remove_all(pasta);
}

} // namespace

BENCHMARK(BM_FichaFinanceiraEPensoesRH)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ExportacaoRH)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(2);

BENCHMARK_MAIN();
