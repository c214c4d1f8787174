// The employee reports on the benchmark company (the demo's January 2026 calculated and stored, its
// employees copied N times over with their stored payrolls and bank accounts), in employees per second
// on one thread: the net-pay listing by bank (one statement), the 13th-salary averages of December 2025
// (the averages kind's road), and an annual plan of three lines (salary formula, earnings, net pay)
// evaluated and stored for January.
#include "BancoDemo.h"
#include "GeradorColaboradores.h"

#include "engine/uCalculo.h"
#include "payroll/normal/uCalculo_FolhaNormal.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "reports/uApuracao_Consulta_Anual_Configuravel_MGR.h"
#include "reports/uCalcRelMedias.h"
#include "reports/uRelLiqFolDBMGR.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

using namespace folha;

namespace {

// EmpresaBench prepares a company in its constructor: it calculates and stores the demo's month,
// multiplies the employees and their stored rows, adds the annual plan and counts the payrolls.
// EmpresaDe keeps the last company built and makes its connection current, and the three
// benchmarks call it before their timed loops, so preparation stays out of the figures. The
// reports then read through that connection.
struct EmpresaBench {
    std::unique_ptr<bench::BancoDemo> banco;
    int colaboradores = 0;
    explicit EmpresaBench(int n) : banco(std::make_unique<bench::BancoDemo>("relatorios-" + std::to_string(n))) {
        TComponent dono(nullptr);
        TInconsistencias_JOV lista;
        std::unique_ptr<TCalculo_FolhaNormal> calculo(TCalculo::Create<TCalculo_FolhaNormal>(&dono));
        calculo->SetInconsistencia(&lista);
        // Saving must be on: the copies made below start from the payroll rows this run stores.
        calculo->pGravaCalculo(true);
        calculo->Select_Calc(&dono, 202601, "BDCODEMP = 1", "", nullptr, TParCalculo{}, TDateTime(), TDateTime());
        ExecutaCalculoGeral(*calculo, 50);
        calculo->FreeCalc();
        // The employees are generated first, then the rows that belong to them are copied from
        // their models.
        bench::GeraColaboradores(*banco->con, n, 202601, false, bench::Empresa::PiorCaso);
        for (const char *t : {"QRHF_EMP_TFOLHANORMAL", "QRHF_EMP_TVERBAFN", "QRH_EMP_TCOLCON_BANCO"})
            bench::CopiaDosModelos(*banco->con, t);
        banco->con->Execute("insert into TPLANOCONSCONF (BDCODSIS, BDCODPLACONSCONF) values (1, 1)");
        banco->con->Execute(
            "insert into TPLANOCONSCONF_Q (BDCODSIS, BDCODPLACONSCONF, BDCODQPLACONSCONF) values (1, 1, 1)");
        // Each string supplies the last three columns: order, formula and description. The third
        // one ends the statement as values (1, 1, 1, 3, 'LIQUIDO', 'Líquido').
        for (const char *l : {"1, 'salmes', 'Salário'", "2, 'PROVENTOS', 'Proventos'", "3, 'LIQUIDO', 'Líquido'"})
            banco->con->Execute("insert into TCONFCONSFORM (BDCODSIS, BDCODPLACONSCONF, BDCODQPLACONSCONF, BDORDEM, "
                                "BDFORMULA, BDDESCRICAO) values (1, 1, 1, " +
                                std::string(l) + ")");
        // Counted from the stored payrolls instead of taken from n, so the rates rest on the
        // payrolls really present in the month.
        colaboradores = banco->con->Query("select count(*) from QRHF_EMP_TFOLHANORMAL where BDREFFN = 202601")
                            .rows.at(0)
                            .at(0)
                            .AsInteger();
    }
};

// Asking for another size destroys the company held so far, and with it any reference returned
// earlier. The benchmarks are registered with 250 and then 1000 each, so in that order every run
// switches size and builds its company again.
EmpresaBench &EmpresaDe(int n) {
    static std::map<int, std::unique_ptr<EmpresaBench>> empresas;
    if (!empresas.count(n)) {
        empresas.clear(); // one database at a time
        empresas[n] = std::make_unique<EmpresaBench>(n);
    }
    // Done on each call, so a company found in the map is also the one the reports read.
    SetConexaoAtual(empresas[n]->banco->con.get());
    return *empresas[n];
}

void BM_ListagemDeLiquidos(benchmark::State &state) {
    EmpresaBench &e = EmpresaDe(int(state.range(0)));
    std::unique_ptr<TRelLiqFolMgr> m(TRelLiqFolMgr::CreateMgr(nullptr));
    for (auto _ : state)
        benchmark::DoNotOptimize(m->GetSQlLiquidoFolha(nullptr, TTipoComboOrdenacao::coCodigo, "BDCODEMP = 1", "", "",
                                                       TTipoComboCalc::ccFolhaNormal, 202601, "", "", true, true, false,
                                                       TSituacaoFuncionario::tcTodosFuncionarios, "", "", "", "", "",
                                                       "", true, false, "0", "", "", false, false));
    state.SetItemsProcessed(int64_t(state.iterations()) * e.colaboradores);
    state.counters["colaboradores"] = e.colaboradores;
}

// The rate uses the number of entries the report returned, not the company's payroll count,
// because the averages may cover a different set of employees. Creating the calculation is inside
// the loop and is timed with it.
void BM_MediasDo13(benchmark::State &state) {
    EmpresaDe(int(state.range(0)));
    int n = 0;
    for (auto _ : state) {
        TComponent dono(nullptr);
        std::unique_ptr<TCalcRelMedias> c(TCalculo::Create<TCalcRelMedias>(&dono));
        n = int(c->Relatorio(202512, "13", "BDCODEMP = 1", "").size());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * n);
    state.counters["colaboradores"] = n;
}

void BM_PlanoAnual(benchmark::State &state) {
    EmpresaBench &e = EmpresaDe(int(state.range(0)));
    for (auto _ : state) {
        std::unique_ptr<TQRHF_REL_CONS_ANUAL_CONFMGR> c(TQRHF_REL_CONS_ANUAL_CONFMGR::CreateMgr(nullptr));
        // Plan 1 is the one EmpresaBench inserted. Equal first and last references limit the run
        // to a single month.
        c->FPlanoConfiguracao = 1;
        c->FEmpresa = {1};
        c->FRefInicial = c->FRefFinal = 202601;
        c->Execute(nullptr);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * e.colaboradores);
    state.counters["colaboradores"] = e.colaboradores;
}

} // namespace

// Fixed iteration counts stop the library from repeating these long runs until the timing settles;
// the other two reports rest on a single pass.
BENCHMARK(BM_ListagemDeLiquidos)->Arg(250)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_MediasDo13)->Arg(250)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PlanoAnual)->Arg(250)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
