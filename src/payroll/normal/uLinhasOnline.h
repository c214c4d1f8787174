#pragma once
// What the re-posting of every stored payroll kind reads alike: the FGTS expressions of its select and
// the fields of the calculation row (RC) common to the kinds.
#include "payroll/normal/uFolhaNormalDBMGR.h"

#include <string>
#include <vector>

namespace folha {

//! The expressions joined by the operator, each null counted as 0: "(coalesce(a, 0) + coalesce(b, 0))".
std::string MontaCamposSql(const std::vector<std::string> &prCampos, const std::string &prOperador);

//! The RC row's company, employee, name, month (BDREF), net pay, class, termination date (dismissed in
//! the month when set), transfer and FGTS return type; the other fields are left as they were.
void LeLinhaCalculoOnline(TDAOFactory &prRC, TLinhaCalculoOnline &prLinha);

} // namespace folha
