#pragma once
// Months of the vacation provision stored by its own manager for the tests: one employee's acquisition
// period with the lines given (each also as its one split line), posted and written as a run would.
#include "foundation/uClasses_Folha_Provisao.h"
#include "payroll/vacation/uProvisaoFeriasDBMGR.h"
#include "platform/jovcomp/uInconsistencias.h"

#include <memory>
#include <utility>
#include <vector>

namespace folha::test {

//! The amounts of a line, in the table's order: vacation, third, FGTS, INSS, other entities, RAT, RAT
//! for special retirement, PIS (missing ones 0).
using ValoresFixturePFer = std::vector<const char *>;

inline void GravaProvisaoFerias(TComponent &prOwner, TInconsistencias_JOV &prLista, int prCol, TDateTime prIni,
                                TDateTime prFim, int prRef,
                                const std::vector<std::pair<TTipoProvisaoFerias, ValoresFixturePFer>> &prLinhas) {
    std::unique_ptr<TProvisaoFeriasMGR> m(TProvisaoFeriasMGR::CreateMgr(&prOwner, true));
    m->FInconsistencias = &prLista;
    m->PrepareGravacao();
    TDadosProvisaoFerias d(&prOwner);
    d.FEmpresa = 1;
    d.FColaborador = prCol;
    d.FReferencia = prRef;
    d.FNomeCol = "Colaborador " + std::to_string(prCol);
    d.SetIniPerAquis(prIni);
    d.SetFimPerAquis(prFim);
    d.FProporc = Currency::FromUnits(10);
    d.FSaldo = Currency::FromUnits(30);
    for (const auto &[tipo, v] : prLinhas)
        for (TLinhaProvisaoFerias *l : {d.Add(tipo), d.AddRateio(tipo)}) {
            Currency *campos[] = {&l->FFerias, &l->FUmTerco, &l->FFGTS, &l->FINSS,
                                  &l->FTERC_FPAS, &l->FCNAE_RAT, &l->FRATAPO, &l->FPIS};
            for (size_t i = 0; i < v.size() && i < 8; ++i)
                *campos[i] = *Currency::Parse(v[i]);
        }
    m->PostProvisao(d, Currency(), prRef, false);
    m->FAnoMesAtual = prRef;
    m->CommitProvisao();
}

} // namespace folha::test
