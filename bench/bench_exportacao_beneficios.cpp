// The benefit export's selection on the benchmark company of N generated employees (the copies of the demo
// contracts), each with a meal voucher of 22 days in 01/2026 and the flag on: the card-provider selection of
// the meal voucher, the check of the employees without a benefit and each employee's minimum wages, as
// `folha exportar beneficios` runs them; employees per second, one thread. The selection is one statement
// and the minimum wages three small ones per employee, so the rate should stay flat per employee.
#include "BancoDemo.h"
#include "GeradorColaboradores.h"

#include "interchange/benefits/uExportacaoPadraoBeneficios.h"
#include "interchange/benefits/uRH_COLCONBENEFICIOSDBMgr.h"
#include "platform/Referencia.h"
#include "platform/TComponent.h"
#include "platform/jovcomp/uControlesPadraoJOV.h"
#include "platform/jovcomp/uEditCodigoSearch.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/ombrel/uEditColCon.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

using namespace folha;

namespace {

class TExportacaoBeneficiosBench : public TExportacaoPadraoBeneficios {
public:
    using TExportacaoPadraoBeneficios::TExportacaoPadraoBeneficios;
    std::string GetIDGravacaoTabela() override { return ""; }
    void CriaClientDataSet() override {}
    std::string GetNomeModelo() override { return "Bench"; }
    void GravaArquivo() override {}
};

struct Empresa {
    std::unique_ptr<bench::BancoDemo> banco;
    explicit Empresa(int n) : banco(std::make_unique<bench::BancoDemo>("exportacao-beneficios-" + std::to_string(n))) {
        bench::GeraColaboradores(*banco->con, n, 202601);
        banco->con->Execute("update QRH_EMP_TCOLCON set BDCALCVALEREFEICAO = 'TRUE' where BDCODEMP = 1");
        banco->con->Execute(
            "insert into QRHF_EMP_TAPVALREF (BDCODEMP, BDCODCOL, BDCOMPETENCIA, BDCODCONVREF, "
            "BDPERIODO, BDQUANTIDADE, BDTPAPURACAO, BDINICIOAPURACAO, BDFINALAPURACAO) select BDCODEMP, "
            "BDCODCOL, 202601, 1, '', 22, 0, '2026-01-01', '2026-01-31' from QRH_EMP_TCOLCON where "
            "BDCODEMP = 1");
    }
};

void BM_SelecaoBeneficios(benchmark::State &state) {
    static std::map<int, std::unique_ptr<Empresa>> empresas;
    const int n = int(state.range(0));
    if (!empresas.count(n)) {
        empresas.clear(); // one database at a time
        empresas[n] = std::make_unique<Empresa>(n);
    }
    SetConexaoAtual(empresas[n]->banco->con.get());
    int64_t colaboradores = 0;
    for (auto _ : state) {
        TComponent dono;
        TInconsistencias_JOV lista;
        auto *exp = new TExportacaoBeneficiosBench(&dono);
        auto *emp = new TEdit_Codigo_Search_JOV(&dono);
        emp->SetSelecao({1});
        auto *col = new TEdit_ColCon(&dono);
        auto *inicio = new TEdit_Date_Padrao_JOV(&dono), *fim = new TEdit_Date_Padrao_JOV(&dono);
        inicio->SetDate(PrimeiroDiaMes(202601));
        fim->SetDate(UltimoDiaMes(202601));
        exp->SelectProcesso({emp, col, inicio, fim, nullptr, nullptr});
        exp->Execute(nullptr, &lista);
        TRH_COLCONBENEFICIOSMGR &d = *exp->DadosBeneficios();
        d.SelectExportacaoSODEXO("c.BDCODEMP = 1", "", TSituacaoFuncionario::tcTodosFuncionarios, 202601, 1);
        int64_t soma = 0;
        for (d.First(); !d.Eof(); d.Next()) {
            soma += exp->SalariosMinimos(1, d.FN("BDCODCOL").AsInteger(), 202601) + int64_t(exp->GetCPF().size());
            ++colaboradores;
        }
        benchmark::DoNotOptimize(soma);
    }
    state.SetItemsProcessed(colaboradores);
    state.counters["colaboradores_por_s"] = benchmark::Counter(double(colaboradores), benchmark::Counter::kIsRate);
    state.counters["colaboradores"] = n;
}

} // namespace

BENCHMARK(BM_SelecaoBeneficios)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(2);

BENCHMARK_MAIN();
