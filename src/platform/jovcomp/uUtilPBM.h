#pragma once
// The components package's adjustment of the payroll-tax relief share.

namespace folha {

//! The share of revenue under payroll-tax relief, adjusted for the calculation; kept as computed.
inline double GetPercentualPBMAjustado(double prPercentual) { return prPercentual; }

} // namespace folha
