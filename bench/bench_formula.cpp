// Formula evaluation, the hot path of every payroll: a typical pay-item formula evaluated with its tree
// already compiled and the names answered by a table, and the cost of meeting a text seen before.
#include "platform/StringUtils.h"
#include "platform/jovcomp/ParserFormulaJOV.h"

#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>

namespace {

using namespace folha;

// Case-insensitive table of names, as the payroll vocabulary keeps its names.
struct NoCaseHash {
    size_t operator()(const std::string &s) const {
        size_t h = 1469598103934665603ULL;
        for (char c : s)
            h = (h ^ static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c + 32 : c)) * 1099511628211ULL;
        return h;
    }
};
struct NoCaseEq {
    bool operator()(const std::string &a, const std::string &b) const { return SameText(a, b); }
};

class TableParser : public TParserFormulaJOV {
public:
    TableParser() {
        names_["salmes"] = Variant(Currency::FromUnits(3100));
        names_["diasmes"] = Variant(31);
        names_["diastrab"] = Variant(22);
        items_[100] = Currency::FromRaw(1505000);
        items_[200] = Currency::FromRaw(321000);
    }
    bool GetValue(const std::string &name, Variant &value, TArgs &args) override {
        if (auto it = names_.find(name); it != names_.end()) {
            value = it->second;
            return true;
        }
        if (SameText(name, "so")) {
            Currency sum;
            for (int i = 0; i < args.Count(); ++i)
                if (auto it = items_.find(args[i].AsInteger()); it != items_.end())
                    sum += it->second;
            value = Variant(sum);
            return true;
        }
        return TParserFormulaJOV::GetValue(name, value, args);
    }

private:
    std::unordered_map<std::string, Variant, NoCaseHash, NoCaseEq> names_;
    std::unordered_map<int, Currency> items_;
};

const std::string Typical = "salmes / diasmes * diastrab + so(100,200) * 2";

// The tree compiled beforehand; only the walk and the name look-ups are timed.
void BM_EvaluateCompiled(benchmark::State &state) {
    TableParser p;
    CompiledFormulaPtr f = CompileFormula(Typical);
    for (auto _ : state)
        benchmark::DoNotOptimize(p.Evaluate(f));
}
BENCHMARK(BM_EvaluateCompiled);

// As the payroll interpreter runs an item: Run on the source text, with the function list recorded.
void BM_RunSeenText(benchmark::State &state) {
    TableParser p;
    p.Source = Typical;
    p.ErrorPrefix = "Verba 101: ";
    for (auto _ : state) {
        p.Run(1, "202401", "01/01/2024", "31/01/2024", 6);
        benchmark::DoNotOptimize(p.FVResult);
    }
}
BENCHMARK(BM_RunSeenText);

// Alternating texts, as the four formulas of an item follow each other: each run meets the shared cache.
void BM_RunAlternatingSeenTexts(benchmark::State &state) {
    TableParser p;
    const std::string texts[] = {Typical, "diastrab", "salmes / diasmes * diastrab", "so(100) + so(200)"};
    size_t k = 0;
    for (auto _ : state) {
        p.Source = texts[k++ & 3];
        p.Run(1, "202401", "01/01/2024", "31/01/2024", 6);
        benchmark::DoNotOptimize(p.FVResult);
    }
}
BENCHMARK(BM_RunAlternatingSeenTexts);

// Looking up a text seen before: no compilation (the count of compiled texts does not move).
void BM_CompileSeenText(benchmark::State &state) {
    CompileFormula(Typical);
    size_t before = FormulaCompileCount();
    for (auto _ : state)
        benchmark::DoNotOptimize(CompileFormula(Typical));
    state.counters["compilations"] = static_cast<double>(FormulaCompileCount() - before);
}
BENCHMARK(BM_CompileSeenText);

// The same with the cache full (as after a long run that met many texts): a hit still costs one
// look-up, and each text met in turn stays.
void BM_CompileSeenTextInAFullCache(benchmark::State &state) {
    for (size_t i = 0; i < FormulaCacheCapacity; ++i)
        CompileFormula("diastrab * " + std::to_string(i) + " + 1");
    const std::string texts[] = {Typical, "diastrab", "salmes / diasmes * diastrab", "so(100) + so(200)"};
    for (const auto &t : texts)
        CompileFormula(t);
    size_t before = FormulaCompileCount();
    size_t k = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(CompileFormula(texts[k++ & 3]));
    state.counters["compilations"] = static_cast<double>(FormulaCompileCount() - before);
}
BENCHMARK(BM_CompileSeenTextInAFullCache);

// For scale: compiling a text never seen (each iteration a new text).
void BM_CompileNewText(benchmark::State &state) {
    static long serial = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::string text = Typical + " + " + std::to_string(++serial);
        state.ResumeTiming();
        benchmark::DoNotOptimize(CompileFormula(text));
    }
}
BENCHMARK(BM_CompileNewText);

} // namespace

BENCHMARK_MAIN();
