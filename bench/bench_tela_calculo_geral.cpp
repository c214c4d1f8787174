// The general calculation of the normal payroll through its screen model, as the web host runs it (the
// company and month typed, "Executar" clicked), next to the command line's run of the same month (`folha
// calcular --competencia 202601`), each on a fresh database of the benchmark company (N generated
// employees, copies of the demo contract kinds; N = 1,000 unless FOLHA_BENCH_N says otherwise) with one
// worker. Counters: the employees stored per second of each, and for the screen its rate as a share of
// the command's measured just before it (the screen adds its selection and progress to the same run:
// the share should stay at 0.9 or more).
#include "../app/CalculoFolha.h"
#include "BancoDemo.h"
#include "GeradorColaboradores.h"

#include "payroll/uTiposDeFolha.h"
#include "platform/jovconn/uConexao.h"
#include "screens/kit/uTelaServida.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>

using namespace folha;

namespace {

constexpr int Ref = 202601;

int Funcionarios() {
    const char *n = std::getenv("FOLHA_BENCH_N");
    return n && std::atoi(n) > 0 ? std::atoi(n) : 1000;
}

int Gravados(TConexao &con) {
    return con
        .Query("select count(*) from QRHF_EMP_TFOLHANORMAL where BDCODEMP = 1 and BDREFFN = " + std::to_string(Ref))
        .rows.at(0)
        .at(0)
        .AsInteger();
}

class SemSaida : public ISaidaTela {
public:
    void Progresso(const std::string &, int, int) override {}
    bool Cancelado() const override { return false; }
};

double taxaDoComando = 0; //!< the command's rate of the last run, for the screen's share

void BM_CalcularLinhaDeComando(benchmark::State &state) {
    for (auto _ : state) {
        bench::BancoDemo banco("tela-geral-comando");
        bench::GeraColaboradores(*banco.con, Funcionarios(), Ref, false);
        app::PedidoCalculo pedido;
        pedido.tipo = TipoDeFolha("normal");
        pedido.competencia = Ref;
        pedido.empresa = 1;
        pedido.trabalhadores = 1;
        app::ProgressoCalculo progresso;
        const app::ResultadoCalculo r = app::CalculaFolha(pedido, banco.path, progresso);
        state.SetIterationTime(r.segundos);
        taxaDoComando = r.segundos > 0 ? r.calculados.size() / r.segundos : 0.0;
        state.counters["gravados"] = double(Gravados(*banco.con));
        state.counters["por_segundo"] = taxaDoComando;
        if (r.calculados.empty())
            state.SkipWithError("nenhuma folha gravada");
    }
}
BENCHMARK(BM_CalcularLinhaDeComando)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

void BM_TelaCalculoGeral(benchmark::State &state) {
    for (auto _ : state) {
        bench::BancoDemo banco("tela-geral");
        bench::GeraColaboradores(*banco.con, Funcionarios(), Ref, false);
        auto tela = TelasRegistradas()
                        .at("TfrCalculoGeralFolhaNormal")
                        .Cria({{"empresa", "1"}, {"referencia", std::to_string(Ref)}});
        SemSaida saida;
        const auto inicio = std::chrono::steady_clock::now();
        tela->Executa("spExecutar", "clicar", {}, saida);
        const double segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
        state.SetIterationTime(segundos);
        const int gravados = Gravados(*banco.con);
        const double taxa = segundos > 0 ? gravados / segundos : 0.0;
        state.counters["gravados"] = double(gravados);
        state.counters["por_segundo"] = taxa;
        if (taxaDoComando > 0)
            state.counters["razao_do_comando"] = taxa / taxaDoComando;
        if (gravados == 0)
            state.SkipWithError("nenhuma folha gravada pela tela");
    }
}
BENCHMARK(BM_TelaCalculoGeral)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
