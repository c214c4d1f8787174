#pragma once
// A self-employed worker's service as a row of the contract data set: the third party in the contract's
// columns (BDCODCOL is the third party), his name, class and category, the service's value and shares;
// every other column of a contract row is there, empty, so that a formula asking for one finds nothing
// rather than failing. The self-employed calculation selects one service so; the annual consultation
// the month's services of each third party.
#include <string>

namespace folha {

//! The statement of the rows of QRH_BASE_TSERVTERC s under prOnde (SQL after "where", on the alias s),
//! with prValorServico as BDVALORSERV (an expression on s).
std::string SqlContratoDoServico(const std::string &prOnde, const std::string &prValorServico);

} // namespace folha
