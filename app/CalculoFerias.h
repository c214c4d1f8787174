#pragma once
// The calculation of scheduled vacations for the host: each vacation calculated, stored and posted all
// of it or nothing, with the run's inconsistency list. A batch of vacations of one company shares one
// calculation object (the company's configuration and the employees' data read once for all of them)
// and is stored a few dozen vacations to a transaction; the failure of one leaves the others.
#include "FolhaGravada.h"

#include "engine/uProgramacaoFerias.h"
#include "foundation/uCalcPeriodos.h"
#include "platform/TDateTime.h"

#include <exception>
#include <vector>

namespace folha::app {

//! Vacations stored in one transaction: a commit (the disk's wait for the write) serves them all, and a
//! killed run leaves each batch whole or nothing of it. The database writes each page the batch changed
//! at its commit, synchronously, one page after another: the index and data pages a batch leaves half
//! full are written again by the next, so batches as large as the monthly payroll's write fewer pages.
constexpr size_t LoteDeFerias = 200;
//! Attachments that write the calculated vacations of a list: the database file takes its writes one at
//! a time, so a few writers keep up with many calculating threads.
constexpr size_t GravadoresDeFerias = 2;

struct PedidoFerias {
    int empresa = 0, colaborador = 0;
    TPerAqui periodo;   //!< the schedule, with its payroll months
    TDateTime pagamento;
    bool adiantamento13 = false; //!< pay the advance of the 13th salary with the vacation
    bool recalcular = false;     //!< the vacation is stored already: calculate it again
};

struct ResultadoFerias {
    int colaborador = 0;
    bool gravadas = false;  //!< the vacation was stored
    bool recusadas = false; //!< refused before the calculation (schedule, contract): the reason is the first entry
    int erros = 0;          //!< error entries: a vacation with one is not stored
    std::vector<InconsistenciaHost> inconsistencias;
    //! What the calculation or its storage raised (nothing of the vacation was stored); null when none.
    std::exception_ptr falha;
};

//! Calculates, stores and posts the vacation on the current connection.
ResultadoFerias CalculaFerias(const PedidoFerias &pedido);

//! Schedules the vacation asked (a refusal raises EDadosInvalidos with its reason and changes
//! nothing), finds its payment date and calculates, stores and posts it.
ResultadoFerias ProgramaECalculaFerias(const TPedidoFerias &ferias, bool adiantamento13);

//! Calculates, stores and posts vacations of one company on the current connection, one result per
//! request in the same order. The requests of one first payroll month share a calculation object; their
//! vacations are written a batch to a transaction, each undone alone when its storage fails (a commit
//! that fails leaves its whole batch unstored, each vacation told so). A vacation that cannot be
//! calculated or stored is told in its result (entries, `falha`) and the others go on. With several
//! `trabalhadores` the employees are shared among as many calculating threads, each with its own
//! attachment to the current connection's database (one only when a transaction is open or an employee
//! has two vacations in the list). The vacations of a list are written by writer threads of their own
//! attachments (`GravadoresDeFerias` at most), a batch at a time while the next ones are calculated;
//! inside the caller's transaction, or when a financial module takes the expenses of a batch as soon as
//! it is built, each calculating thread writes its own batches.
std::vector<ResultadoFerias> CalculaFeriasLote(const std::vector<PedidoFerias> &pedidos, int trabalhadores = 1);

//! Schedules each vacation asked (a refused one is told in its result, `recusadas`, and changes
//! nothing), finds its payment date and calculates the scheduled ones as a batch.
std::vector<ResultadoFerias> ProgramaECalculaFeriasLote(const std::vector<TPedidoFerias> &ferias, bool adiantamento13,
                                                        int trabalhadores = 1);

} // namespace folha::app
