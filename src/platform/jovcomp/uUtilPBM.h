#pragma once
// The components package's adjustment of the payroll-tax relief share.
#include "platform/Currency.h"

namespace folha {

//! A share of revenue under payroll-tax relief, kept exact as the fraction parte / total (a share of
//! 0 when the total is 0), so that the rates formed from it round once.
struct TParcelaPBM {
    Currency parte, total;
};

//! The share of revenue under payroll-tax relief, adjusted for the calculation; kept as computed.
inline TParcelaPBM GetPercentualPBMAjustado(TParcelaPBM prPercentual) { return prPercentual; }

} // namespace folha
