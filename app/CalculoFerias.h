#pragma once
// The calculation of one scheduled vacation for the host: calculated, stored and posted in one
// transaction (all of it or nothing), with the run's inconsistency list.
#include "FolhaGravada.h"

#include "engine/uProgramacaoFerias.h"
#include "foundation/uCalcPeriodos.h"
#include "platform/TDateTime.h"

#include <vector>

namespace folha::app {

struct PedidoFerias {
    int empresa = 0, colaborador = 0;
    TPerAqui periodo;   //!< the schedule, with its payroll months
    TDateTime pagamento;
    bool adiantamento13 = false; //!< pay the advance of the 13th salary with the vacation
    bool recalcular = false;     //!< the vacation is stored already: calculate it again
};

struct ResultadoFerias {
    bool gravadas = false; //!< the vacation was stored
    int erros = 0;         //!< error entries: a vacation with one is not stored
    std::vector<InconsistenciaHost> inconsistencias;
};

//! Calculates, stores and posts the vacation on the current connection.
ResultadoFerias CalculaFerias(const PedidoFerias &pedido);

//! Schedules the vacation asked (a refusal raises EDadosInvalidos with its reason and changes
//! nothing), finds its payment date and calculates, stores and posts it.
ResultadoFerias ProgramaECalculaFerias(const TPedidoFerias &ferias, bool adiantamento13);

} // namespace folha::app
