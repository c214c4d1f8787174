// INSS and FGTS of one employee's calculated items: the demo monthly employee with 25 items of every
// incidence (month, 13th salary, vacation, indemnified parts), computed again from an empty cache at
// each iteration, as a formula naming the first INSS or FGTS result makes the interpreter do.
#include "engine/uCalculo.h"
#include "engine/uIntCalc.h"
#include "platform/Referencia.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovconn/BancoDeDados.h"
#include "platform/jovconn/uConexao.h"

#include "BancoDemo.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <unistd.h>

using namespace folha;
using namespace folha::currency_literals;

namespace {

struct Banco : bench::BancoDemo {
    Banco() : BancoDemo("inss-fgts") {
        // Items of the other incidences: 13th salary, vacation, indemnified vacation and 13th, notice.
        const char *itens[][5] = {
            {"101", "4.001.0.0", "3", "3", "13º salário"},        {"102", "3.001.0.0", "2", "2", "Férias"},
            {"103", "7.020.0.0", "0", "2", "Férias indenizadas"}, {"104", "7.060.0.0", "0", "3", "13º indenizado"},
            {"105", "7.001.3.0", "1", "1", "Aviso prévio"},       {"106", "0.100.0.0", "1", "1", "Férias no mês"},
            {"107", "0.002.0.5", "1", "1", "Adicional"}};
        for (const auto &i : itens) {
            con->ExecuteImmediate(std::string("insert into QRH_BASE_TVERBAS (BDCODVER, BDDESCVER, BDDESCREDVER, "
                                              "BDCLAVER, BDORDEMVER) values (") +
                                  i[0] + ", '" + i[4] + "', 'x', '" + i[1] + "', " + i[0] + ")");
            con->ExecuteImmediate(std::string("insert into QRH_BASE_TVERBAS_REF (BDCODVER, BDREFVER, BDTIPOCODVER, "
                                              "BDTIPOREFVER, BDINSSVER, BDIRVER, BDFGTSVER, BDPISVER, BDRAISVER, "
                                              "BDBASESFVER) values (") +
                                  i[0] + ", 201901, 0, 0, " + i[2] + ", 0, " + i[3] + ", 'FALSE', 'FALSE', 0)");
        }
    }
};

//! A calculation that stores nothing, with the employee's items typed in.
class TCalculoBench : public TCalculo {
public:
    explicit TCalculoBench(TComponent *owner) : TCalculo(owner) {}
    int GetVerbaInssNormal() override { return 17; }
    int GetVerbaSalarioFamilia() override { return 16; }
    TTipoCalculoRH GetTipoCalculo() override { return TTipoCalculoRH::tcalcFolhaNormal; }
    void PrepareGravacao() override {}
    void PostCalculo() override {}
    void CommitCalculo() override {}
    void RollbackCalculo() override {}
    TDateTime GetDataPagamento() override { return UltimoDiaMes(FReferencia); }
    bool SelectPeriodoMedias(const std::string &, const std::string &, const TParCalculo &, TDateTime &,
                             TDateTime &) override {
        return false;
    }
    bool TemVerbasCongeladas() override { return false; }
    void MontaVerbas() override {
        TCalculo::MontaVerbas();
        FVerbas->Clear();
        // 22 typed items of the register, and the family-allowance, INSS and FGTS items by their formulas.
        int n = 0;
        for (int codigo : {1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 101, 102, 103, 104, 105, 106, 107, 4}) {
            const Currency valor = Currency::FromUnits(100 + 37 * n++);
            TVerbaCalc *v =
                FVerbas->AddVerba(codigo, Currency(), valor, Currency(), valor, Currency(), TOrVerba::tovEmp, "");
            v->wIgFormRefAux = v->wIgFormRef = v->wIgFormVal = true;
        }
        for (int codigo : {16, 17, 19})
            FVerbas->AddVerba(codigo, Currency(), Currency(), Currency(), Currency(), Currency(), TOrVerba::tovEmp, "");
    }
};

void BM_InssFgtsDoColaborador(benchmark::State &state) {
    static Banco banco;
    TComponent owner;
    TInconsistencias_JOV lista; // the salary items' integral formulas name functions not answered here
    std::unique_ptr<TCalculoBench> calc(TCalculo::Create<TCalculoBench>(&owner));
    calc->Select_Calc(&owner, 202501, "BDCODEMP = 1", "BDCODCOL = 1", nullptr, TParCalculo{}, {}, {});
    calc->SetInconsistencia(&lista);
    calc->Execute();
    TIntCalc &p = *calc->GetIntCalc();
    for (auto _ : state) {
        p.FListaForm.Clear();
        benchmark::DoNotOptimize(p.fValorInssFormula("valorinssn"));
        benchmark::DoNotOptimize(p.CalcFGTS("valorfgts"));
    }
    state.SetItemsProcessed(state.iterations());
    calc->FreeCalc();
}
BENCHMARK(BM_InssFgtsDoColaborador)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
