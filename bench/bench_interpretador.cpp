// One employee's calculation by the interpreter, in memory: the items of the demo monthly employee
// (salary, overtime, its weekly rest, unhealthy-work additional, transport voucher, union fee, family
// allowance, INSS, IRRF, FGTS) assembled from their register rows, then the eight steps. The names of
// the payroll functions that other parts of the engine answer (salaries, days, sums, taxes) are stood
// in for by constant handlers of a family registered here, so that what is timed is the interpreter:
// assembly, ordering, the evaluation of every formula through the registry, the cache and the guard.
#include "engine/uIntCalc.h"
#include "engine/uVocabulario.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using namespace folha;

Variant ReferenciaDe(TIntCalc &p, TArgs &a) {
    const TVerbaCalc *v = p.FVerbasCalc ? p.FVerbasCalc->GetVerba(a[0].AsInteger()) : nullptr;
    return Variant(v ? v->wRef : Currency());
}

Variant Fixo(int64_t raw) { return Variant(Currency::FromRaw(raw)); }

const bool familia = TVocabulario::Instancia().RegistraFamilia(
    TPrecedenciaVocabulario::pvSalarios, "bench",
    {
        {"salmes", [](TIntCalc &, TArgs &) { return Fixo(31000000); }, TCacheNome::cnCalculado, VarType::Money},
        {"diasmescalc", [](TIntCalc &, TArgs &) { return Variant(30); }},
        {"diastrab", [](TIntCalc &, TArgs &) { return Variant(30); }},
        {"salhora", [](TIntCalc &, TArgs &) { return Fixo(140909); }},
        {"salhorahe", [](TIntCalc &, TArgs &) { return Fixo(140909); }},
        {"rf", ReferenciaDe},
        {"rfa", ReferenciaDe},
        {"sodsrhe", [](TIntCalc &, TArgs &) { return Fixo(2113640); }},
        {"baseadicins", [](TIntCalc &, TArgs &) { return Fixo(15180000); }},
        {"peradicins", [](TIntCalc &, TArgs &) { return Fixo(2000); }},
        {"sindicalizado", [](TIntCalc &, TArgs &) { return Variant(true); }},
        {"depsf", [](TIntCalc &, TArgs &) { return Variant(0); }},
        {"basesf", [](TIntCalc &, TArgs &) { return Fixo(0); }},
        {"valorsf", [](TIntCalc &, TArgs &) { return Fixo(0); }},
        {"aliqinssn", [](TIntCalc &, TArgs &) { return Fixo(120000); }},
        {"valorinssn", [](TIntCalc &, TArgs &) { return Fixo(3205300); }},
        {"baseir", [](TIntCalc &, TArgs &) { return Fixo(28794700); }},
        {"aliqirn", [](TIntCalc &, TArgs &) { return Fixo(75000); }},
        {"valorirn", [](TIntCalc &, TArgs &) { return Fixo(610000); }},
        {"basefgts", [](TIntCalc &, TArgs &) { return Fixo(32000000); }},
        {"valorfgts", [](TIntCalc &, TArgs &) { return Fixo(2560000); }},
    });

std::shared_ptr<const TDadosVerba> Dados(const char *classe, int ordem, int tipo, const char *refAux, const char *ref,
                                         const char *val, const char *integral = "") {
    auto d = std::make_shared<TDadosVerba>();
    d->ClaVer = classe;
    d->OrdemVer = ordem;
    d->TipoCodVer = tipo;
    d->FormRefAuxVer = refAux;
    d->FormRefVer = ref;
    d->FormValVer = val;
    d->FormIntVer = integral;
    return d;
}

// The register rows of the demo monthly employee's items, with the overtime hours typed in.
struct ItemDemo {
    int codigo;
    std::shared_ptr<const TDadosVerba> dados;
    int64_t refDigitada; // raw reference typed on a launch sheet (0: none)
};

const std::vector<ItemDemo> &ItensDemo() {
    static const std::vector<ItemDemo> itens = {
        {1, Dados("0.001.0.0", 10, 0, "", "diastrab", "salmes / diasmescalc * diastrab", "salmes"), 0},
        {7, Dados("0.006.0.0", 30, 0, "50", "", "salhorahe * (1 + rfa(7) / 100) * hd(rf(7))"), 103000},
        {9, Dados("0.005.0.2", 32, 0, "", "", "iif(diastrab > 0, sodsrhe / 25 * 5, 0)"), 0},
        {11, Dados("0.002.0.0", 41, 0, "", "peradicins * 100", "baseadicins * peradicins"), 0},
        {14, Dados("0.060.0.0", 60, 1, "", "6", "menorvalor(salmes * rf(14) / 100, 320)"), 0},
        {15, Dados("0.070.0.0", 61, 1, "", "1", "iif(sindicalizado, salmes * rf(15) / 100, 0)"), 0},
        {16, Dados("9.050.0.0", 80, 0, "", "depsf", "valorsf(basesf)"), 0},
        {17, Dados("9.010.0.0", 90, 1, "", "aliqinssn", "valorinssn"), 0},
        {18, Dados("9.010.1.0", 91, 1, "baseir", "aliqirn", "valorirn"), 0},
        {19, Dados("9.020.0.0", 92, 2, "", "basefgts", "valorfgts"), 0},
    };
    return itens;
}

void BM_InterpretacaoColaborador(benchmark::State &state) {
    TVerbasCalc verbas(nullptr, nullptr);
    TIntCalc interpretador(nullptr);
    interpretador.FVerbasCalc = &verbas;
    interpretador.SetColaborador(1, 1);
    interpretador.SetReferencia(202601);
    interpretador.SetTipoFolha(TTipoCalculoRH::tcalcFolhaNormal);
    for (auto _ : state) {
        // Assembly: the items from their rows, as the layers hand them over.
        verbas.Clear();
        for (const ItemDemo &i : ItensDemo()) {
            TVerbaCalc *v = verbas.Add(new TVerbaCalc(i.codigo, i.dados));
            v->wOrVerba = TOrVerba::tovEmp;
            v->wRef = Currency::FromRaw(i.refDigitada);
            v->wIgFormRef = i.refDigitada != 0;
        }
        interpretador.Calcula();
        benchmark::DoNotOptimize(verbas.GetItem(0)->wValor);
    }
    if (interpretador.FErrosFormula != 0)
        state.SkipWithError("a formula failed");
}
BENCHMARK(BM_InterpretacaoColaborador);

} // namespace

BENCHMARK_MAIN();
