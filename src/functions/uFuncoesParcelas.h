#pragma once
// The mirror configuration as the instalment names read it: an instalment of one item counts for the
// item that mirrors it.
namespace folha {

class TIntCalc;

namespace parcelas {

//! The item prEspelho is configured as the mirror of prBase for this calculation: a mirror of the
//! termination counts only when the employee leaves (or has the notice projected) in the month and the
//! termination is not a transfer.
bool EhEspelhoDe(TIntCalc &p, int prBase, int prEspelho);

} // namespace parcelas

} // namespace folha
