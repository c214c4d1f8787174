#pragma once
// What the balance checks of both monthly provisions (13th salary and vacation) ask of the employees
// around the stored month: who was terminated in a month without a termination calculation, and
// whether an employee is among the contracts a month's provision covers.
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace folha {

class TComponent;
class TInconsistencias_JOV;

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

//! A month's check run a page of employees at a time: the employees of the company with lines of the
//! provision table (prTabela, its month in prColunaRef) in the month prRef or in the month before (whose
//! balances the month opens from), of those asked (all when none), in code order, go by pages of at most
//! prPagina to prPaginaChecada (the company's condition, the page's employee condition, the page's own
//! list, null when prLista is), which answers how many of the page's entries its first step gave. The
//! entries reach prLista in the order the whole month's check gives them: the first step's of every
//! page, then the second step's.
void VerificaPorPaginas(const char *prTabela, const char *prColunaRef, int prEmp, int prRef,
                        const std::vector<int> &prCols, int prPagina, TInconsistencias_JOV *prLista,
                        const std::function<int(const std::string &prEmpresa, const std::string &prColaborador,
                                                TInconsistencias_JOV *prListaDaPagina)> &prPaginaChecada);

//! "Colaborador <code>", the way the checks name an employee.
inline std::string TextoColaborador(int prCol) { return "Colaborador " + std::to_string(prCol); }

} // namespace provisao
} // namespace folha
