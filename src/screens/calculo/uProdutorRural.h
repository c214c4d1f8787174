#pragma once
// Whether a company is a rural producer with a write-off plan of calculations configured: its payroll
// must then be launched in the write-off of calculations. Both calculation screens warn of it.
#include <string>

namespace folha {

class TSQLMGR;

//! Reads the company's data of the month on the query given (the month set as the connection's).
bool ProdutorRuralComBaixa(TSQLMGR &prQuery, int prCodEmp, int prReferencia);
//! The warning, for the company's code as typed.
std::string MensagemProdutorRural(const std::string &prCodEmp);

} // namespace folha
