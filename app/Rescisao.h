#pragma once
// A termination asked for on the open database: checked against the contract, then either its preview
// (stored apart) or the real one (registered, its month calculated, stored and posted), with what it
// pays written as text or as the payroll's JSON object.
#include "payroll/normal/uRegistroRescisao.h"

#include <string>

namespace folha::app {

//! The notice's kind as the command line names it: "trabalhado", "indenizado", "dispensado" or "descontado".
std::string AvisoTexto(TAvisoRescisao prAviso);

//! Runs the termination (prPrevia: its preview) of the employee of a checked company on the current
//! connection, whose file is prBanco, and writes its result. Returns the command's exit code (0 done,
//! 1 the calculation reported an error, 130 interrupted); raises EDadosInvalidos with the reason when
//! the contract refuses the request (nothing written then).
int ExecutaRescisao(const TPedidoRescisao &prPedido, bool prPrevia, const std::string &prBanco, bool prJson);

} // namespace folha::app
