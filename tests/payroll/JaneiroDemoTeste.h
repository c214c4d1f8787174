#pragma once
// The demo company's payroll of 01/2026 calculated and stored by the normal payroll itself, for the
// tests that read, delete or post again a stored month.
#include "engine/uCalculo.h"
#include "payroll/normal/uCalculo_FolhaNormal.h"
#include "platform/jovcomp/uInconsistencias.h"

#include <memory>
#include <string>

namespace folha::test {

//! Calculates and stores a month of the demo company for the employees of the condition, in batches
//! of 50, reporting to the list given; with prRecalcula the months already stored are calculated again.
inline void CalculaMesDemo(TComponent &prOwner, TInconsistencias_JOV &prLista, int prReferencia,
                           const std::string &prCondColaborador, bool prRecalcula = false) {
    std::unique_ptr<TCalculo_FolhaNormal> calculo(TCalculo::Create<TCalculo_FolhaNormal>(&prOwner));
    calculo->SetInconsistencia(&prLista);
    calculo->pGravaCalculo(true);
    TParCalculo filtro;
    filtro.wRecalcula = prRecalcula;
    calculo->Select_Calc(&prOwner, prReferencia, "BDCODEMP = 1", prCondColaborador, nullptr, filtro, TDateTime(),
                         TDateTime());
    ExecutaCalculoGeral(*calculo, 50);
    calculo->FreeCalc();
}

//! The texts of a run's list, a line each: what a failed check shows.
inline std::string TextosDaLista(const TInconsistencias_JOV &prLista) {
    std::string textos;
    for (const TInconsistencia &i : prLista.Itens())
        textos += i.Texto + "\n";
    return textos;
}

//! Calculates and stores 01/2026 of the demo company for the employees of the condition.
inline void CalculaJaneiroDemo(TComponent &prOwner, TInconsistencias_JOV &prLista,
                               const std::string &prCondColaborador) {
    CalculaMesDemo(prOwner, prLista, 202601, prCondColaborador);
}

} // namespace folha::test
