#pragma once
// The claims a run that keeps what is stored takes on what it is about to store (QRH_RESERVA_GRAVACAO):
// taken and released inside the batch's own transaction, so that a second run storing the same rows at
// once waits on the first and then finds its rows stored. A database made before the claims' table
// stores as it did: nothing is claimed there.
#include <string>
#include <vector>

namespace folha {

//! Claims (prReserva) or releases the kind's month (prTipo, the kind's name) for the employees of the
//! company, in the transaction open on the current attachment; each employee once, however many rows of
//! the month he has in the batch.
void ReservaColaboradoresDoMes(const std::string &prTipo, int prEmp, int prRef, const std::vector<int> &prCols,
                               bool prReserva);
//! The same for one vacation of an employee, by the start of its acquisition period (YYYYMMDD).
void ReservaFeriasDoPeriodo(int prEmp, int prCol, int prInicioPeriodo, bool prReserva);

} // namespace folha
