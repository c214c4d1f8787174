#pragma once
// The timed part of the web-HR import benchmarks: before each run, untimed, the waiting registration rows
// are laid anew; then the manager reads them all and writes them in one confirmed run. A run that does not
// take every row, or fails to write, marks the benchmark failed. The counter is rows a second.
#include "import/webhr/uImportacaoZUBRADBMGR.h"
#include "platform/jovcomp/uDialogs.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <string>

namespace folha::bench {

//! prRespostaPadrao: the answer to the questions the import asks (the schedules ask whether to go on).
inline void MedeImportacaoRhWeb(benchmark::State &state, int prRegistros, const std::function<void()> &prPrepara,
                                const char *prContador = "registros/s", bool prRespostaPadrao = false) {
    TRecordingDialogs dialogos;
    dialogos.RespostaPadrao = prRespostaPadrao;
    const DialogsGuard guarda(dialogos);
    for (auto _ : state) {
        state.PauseTiming();
        prPrepara();
        state.ResumeTiming();
        TImportacaoZUBRAMgr mgr;
        mgr.FSemBaixar = true;
        mgr.Execute();
        const std::string erro = mgr.FErros.empty() ? mgr.GravaImportacao() : mgr.FErros.front().Mensagem;
        if (mgr.FRegistros != prRegistros || !erro.empty())
            state.SkipWithError(("a importação não levou todos os registros: " + erro).c_str());
    }
    state.counters[prContador] =
        benchmark::Counter(static_cast<double>(prRegistros) * state.iterations(), benchmark::Counter::kIsRate);
}

} // namespace folha::bench
