#pragma once
// The employees of a situation in a period as a statement of their keys, for the selections that start
// from them.
#include "platform/TDateTime.h"
#include "platform/ombrel/uSituacaoFuncionario.h"

#include <string>

namespace folha {

//! The employees of a situation between two dates as a statement of their keys (BDCODEMP, BDCODCOL, one
//! row per contract) restricted by the company condition prCondEmpresa written on BDCODEMP (empty: every
//! company); for every employee (tcTodosFuncionarios) the contracts of the register.
std::string GetFiltroFromColaboradores(TSituacaoFuncionario prSituacao, TDateTime prInicio, TDateTime prFim,
                                       const std::string &prCondEmpresa);

} // namespace folha
