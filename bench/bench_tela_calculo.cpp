// The individual calculation screen as the web host runs it: opening demo employee 4's 01/2026 (which
// calculates it) and taking its snapshot; and the recalculation (F5) of a month of 150 pay items with its
// snapshot, which the page waits for 300 ms before it shows a progress overlay.
#include "BancoDemo.h"

#include "screens/kit/uTelaServida.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace folha;

namespace {

class SemSaida : public ISaidaTela {
public:
    void Progresso(const std::string &, int, int) override {}
    bool Cancelado() const override { return false; }
};

bench::BancoDemo &Banco() {
    static bench::BancoDemo banco("tela-calculo");
    return banco;
}

//! The company pays 144 more earnings of fixed amounts: employee 5's month has 150 rows or more.
void Lanca150() {
    static bool feito = false;
    if (feito)
        return;
    feito = true;
    TConexao &con = *Banco().con;
    for (int i = 0; i < 144; ++i) {
        const std::string v = std::to_string(7001 + i);
        con.Execute("insert into QRH_BASE_TVERBAS (BDCODVER, BDDESCVER, BDDESCREDVER, BDCLAVER, BDORDEMVER, "
                    "BDFORMVALVER) values (" +
                    v + ", 'Prêmio " + v + "', 'Prêmio', '0.001.3.0', " + std::to_string(100 + i) + ", '0')");
        con.Execute("insert into QRH_BASE_TVERBAS_REF (BDCODVER, BDREFVER, BDTIPOCODVER, BDTIPOREFVER, BDINSSVER, "
                    "BDIRVER, BDFGTSVER, BDPISVER, BDRAISVER, BDBASESFVER) values (" +
                    v + ", 202601, 0, 0, 1, 1, 1, 'TRUE', 'TRUE', 2)");
        con.Execute("insert into QRHF_EMP_TVSEMP (BDCODEMP, BDCODVER, BDANOINIVSEMP, BDMESINIVSEMP, BDDIAINIVSEMP, "
                    "BDFORMULAVALEMP) values (1, " +
                    v + ", 2025, 1, 1, '" + std::to_string(10 + i) + "')");
    }
}

std::unique_ptr<ITelaServida> Abre(int colaborador) {
    return TelasRegistradas()
        .at("TfrCalculoIndividualFolhaNormal")
        .Cria({{"empresa", "1"}, {"colaborador", std::to_string(colaborador)}, {"referencia", "202601"}});
}

void BM_AbreCalculaSnapshot(benchmark::State &state) {
    Banco();
    size_t linhas = 0;
    for (auto _ : state) {
        auto tela = Abre(4);
        const TVisaoTela v = tela->Visao();
        linhas = v.controles.at("sgVerbas").grade->linhas.size();
        benchmark::DoNotOptimize(linhas);
    }
    state.counters["linhas"] = double(linhas);
}
BENCHMARK(BM_AbreCalculaSnapshot)->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_Recalcula150Itens(benchmark::State &state) {
    Banco();
    Lanca150();
    auto tela = Abre(5);
    SemSaida saida;
    size_t linhas = 0;
    for (auto _ : state) {
        tela->Executa("sgVerbas", "tecla", {{"tecla", Variant(116)}}, saida); // F5
        const TVisaoTela v = tela->Visao();
        linhas = v.controles.at("sgVerbas").grade->linhas.size();
    }
    if (linhas < 150)
        state.SkipWithError(("the month has " + std::to_string(linhas) + " rows, not 150").c_str());
    state.counters["linhas"] = double(linhas);
}
BENCHMARK(BM_Recalcula150Itens)->Unit(benchmark::kMillisecond)->MinTime(2);

} // namespace

BENCHMARK_MAIN();
