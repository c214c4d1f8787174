// The consultations as a clerk waits for them, one thread:
// - "Consulta de bases" (the breakdown load of TfrConsultaBasesPadrao) of each employee of the demo
//   company's 01/2026, opened from the individual screen's IRRF heading: the host waits 300 ms for it,
//   the target is under 50 ms per consultation;
// - the stored payrolls' tree of the benchmark company's month (1,000 generated employees besides the
//   demo's): opened, then its company node chosen with the totals walk, target under one second;
// - the overtime record cards of that company for 2025 (12 months of two pay items each): the card tree
//   opened with its first employee's card, and one employee's card entry loaded.
#include "BancoDemo.h"
#include "JaneiroGravado.h"

#include "platform/jovcomp/uContextoHost.h"
#include "platform/jovcomp/uDialogs.h"
#include "screens/calculo/uCalculoIndividualFolhaNormal.h"
#include "screens/consultations/uConsultaBasesPadrao.h"
#include "screens/kit/uTelaServida.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

using namespace folha;

namespace {

class SemSaida : public ISaidaTela {
public:
    void Progresso(const std::string &, int, int) override {}
    bool Cancelado() const override { return false; }
};

//! Keeps what the individual screen hands the consultation it opens.
class Carregador : public ICarregadorForms {
public:
    TListaObj Objetos;
    void CarregaForm(const std::string &, TComponent *, const TListaObj &prObjetos) override { Objetos = prObjetos; }
};

class Silencio : public TStderrDialogs {
public:
    void ShowMessage(const std::string &) override {}
    void ShowWarning(const std::string &) override {}
    bool Confirm(const std::string &) override { return true; }
    int Pergunta(const std::string &, TTipoMensagem, const std::vector<TBotaoDialogo> &) override { return mrYes; }
    void ShowInconsistencias(const TInconsistencias_JOV &, const std::string &) override {}
};

//! Every employee of the demo's 01/2026 on the individual screen, with the objects its IRRF heading hands
//! the consultation (employees the screen refuses for the month are left out).
struct TelasDoMes {
    bench::BancoDemo banco{"consulta-bases"};
    Silencio dialogos;
    Carregador carregador;
    TContextoHost contexto;
    std::unique_ptr<ContextoHostGuard> guarda;
    std::vector<std::unique_ptr<TfrCalculoIndividualFolhaNormal>> telas;
    std::vector<TListaObj> objetos;

    TelasDoMes() {
        contexto.Dialogos = &dialogos;
        contexto.Carregador = &carregador;
        contexto.NomeUsuario = "Administrador";
        contexto.CodUsuario = 1;
        contexto.Referencia = 202601;
        guarda = std::make_unique<ContextoHostGuard>(contexto);
        const auto r = banco.con->Query("select distinct BDCODCOL from QRH_EMP_TCOLCON where BDCODEMP = 1 order by 1");
        for (const auto &l : r.rows) {
            auto t = TfrPadraoCalc_Individual::Create<TfrCalculoIndividualFolhaNormal>(nullptr);
            for (auto [c, v] : {std::pair{"edCODEMP", std::string("1")}, std::pair{"edCODCOL", l[0].AsString()},
                                std::pair{"edREFFN", std::string("01/2026")}}) {
                t->Executa(c, "entrar");
                t->Executa(c, "alterar", {{"texto", Variant(v)}});
                t->Executa(c, "sair");
            }
            carregador.Objetos.clear();
            t->Executa("pnDescIR", "clicar");
            if (carregador.Objetos.empty())
                continue;
            objetos.push_back(carregador.Objetos);
            telas.push_back(std::move(t));
        }
    }
};

// Fixed iterations: the screens are opened once, outside the measure, and closed before the next database.
void BM_ConsultaDeBasesPorColaborador(benchmark::State &state) {
    TelasDoMes mes;
    if (mes.telas.empty()) {
        state.SkipWithError("no employee of 01/2026 opened");
        return;
    }
    size_t i = 0, linhas = 0;
    for (auto _ : state) {
        const size_t k = i++ % mes.telas.size();
        TLeituraConsulta leitura(ConexaoAtual());
        TfrConsultaBasesPadrao c(mes.telas[k].get());
        c.SetListaObj(mes.objetos[k]);
        linhas = c.ListViews.at("lvIRRF").Items.size();
        c.FormClose();
        benchmark::DoNotOptimize(linhas);
    }
    state.counters["colaboradores"] = double(mes.telas.size());
    state.counters["linhas IRRF"] = double(linhas);
}
BENCHMARK(BM_ConsultaDeBasesPorColaborador)->Unit(benchmark::kMillisecond)->Iterations(120);

constexpr int Gerados = 1000;

//! The benchmark company's stored month, with its overtime cards of 2025 (items 7 and 8, every month).
const bench::JaneiroGravado &Mes() {
    static bool cartoes = false;
    const bench::JaneiroGravado &m = bench::JaneiroGravado::De("consultas", Gerados);
    if (!cartoes) {
        cartoes = true;
        ConexaoAtual()->ExecuteImmediate(
            "execute block as declare c integer; declare m integer; begin "
            "for select BDCODCOL from QRHF_EMP_TFOLHANORMAL where BDCODEMP = 1 and BDREFFN = 202601 into :c do "
            "begin m = 1; while (m <= 12) do begin "
            "update or insert into QRHF_EMP_TFICHAHE (BDCODEMP, BDCODCOL, BDCODVER, BDREFFHE, BDTIPOFHE, BDCCFHE, "
            "BDVREFFHE, BDVVALFHE) "
            "values (1, :c, 7, 202500 + :m, 0, 0, 10, 125.5 + :m); "
            "update or insert into QRHF_EMP_TFICHAHE (BDCODEMP, BDCODCOL, BDCODVER, BDREFFHE, BDTIPOFHE, BDCCFHE, "
            "BDVREFFHE, BDVVALFHE) "
            "values (1, :c, 8, 202500 + :m, 0, 0, 4, 60.25); m = m + 1; end end end");
    }
    return m;
}

void BM_ArvoreDaEmpresaComTotais(benchmark::State &state) {
    const bench::JaneiroGravado &m = Mes();
    SemSaida saida;
    std::string liquido;
    for (auto _ : state) {
        auto tela = TelasRegistradas().at("TfrConsultaFolhaNormal_Treeview").Cria({{"referencia", "202601"}});
        tela->Executa("tvGrupos", "selecionar", {{"chave", Variant(std::string("e1"))}}, saida);
        liquido = tela->Visao().controles.at("pnTotal").props.at("texto");
        benchmark::DoNotOptimize(liquido);
    }
    state.counters["colaboradores"] = double(m.colaboradores);
}
BENCHMARK(BM_ArvoreDaEmpresaComTotais)->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_ArvoreDeFichasHE(benchmark::State &state) {
    Mes();
    size_t meses = 0;
    for (auto _ : state) {
        auto tela = TelasRegistradas().at("TfrConsultaFichaHETreeview").Cria({{"ano", "2025"}});
        meses = tela->Visao().controles.at("grGrid").grade->linhas.size();
        benchmark::DoNotOptimize(meses);
    }
    state.counters["linhas da ficha"] = double(meses);
}
BENCHMARK(BM_ArvoreDeFichasHE)->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_FichaHEDeUmColaborador(benchmark::State &state) {
    Mes();
    const std::string col = ConexaoAtual()
                                ->Query("select max(BDCODCOL) from QRHF_EMP_TFICHAHE where BDCODEMP = 1")
                                .rows.at(0)
                                .at(0)
                                .AsString();
    size_t meses = 0;
    for (auto _ : state) {
        auto tela = TelasRegistradas().at("TfrDigitacaoFichaHE").Cria({{"colaborador", col}, {"ano", "2025"}});
        meses = tela->Visao().controles.at("lvItensFicha").grade->linhas.size();
        benchmark::DoNotOptimize(meses);
    }
    state.counters["meses"] = double(meses);
}
BENCHMARK(BM_FichaHEDeUmColaborador)->Unit(benchmark::kMillisecond)->MinTime(2);

} // namespace

BENCHMARK_MAIN();
