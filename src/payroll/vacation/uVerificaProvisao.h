#pragma once
// What the balance checks of both monthly provisions (13th salary and vacation) ask of the employees
// around the stored month: who was terminated in a month without a termination calculation, and
// whether an employee is among the contracts a month's provision covers.
#include <set>
#include <string>
#include <utility>

namespace folha {

class TComponent;

namespace provisao {

//! Employees as (company, employee).
using TColaboradores = std::set<std::pair<int, int>>;

//! The employees of the conditions (SQL over BDCODEMP and BDCODCOL made by the calling code; empty:
//! none) terminated in the month prRef with no payroll stored for the termination month.
TColaboradores DemitidosSemCalculo(TComponent *prOwner, int prRef, const std::string &prEmpresa,
                                   const std::string &prColaborador);

//! Whether the employee holds a contract the provision of the month prRef covers (not terminated
//! before the month).
bool ColaboradorNoCalculo(int prEmp, int prCol, int prRef);

//! "Colaborador <code>", the way the checks name an employee.
inline std::string TextoColaborador(int prCol) { return "Colaborador " + std::to_string(prCol); }

} // namespace provisao
} // namespace folha
