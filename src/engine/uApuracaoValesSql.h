#pragma once
// Statement pieces the two voucher managers share.
#include "engine/uApuracaoVales.h"

#include <string>

namespace folha {

//! The where text of a deletion by filter whose company and employee are conditions over BDCODEMP and
//! BDCODCOL (checked; "" for none), then the competence and the kind of rows.
std::string WhereDeleteApuracao(const std::string &prCodEmp, const std::string &prCodCol, int prCompetencia,
                                TTipoApuracao prTipo);

} // namespace folha
