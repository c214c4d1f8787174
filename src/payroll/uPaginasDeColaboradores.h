#pragma once
// A stored month read back a page of employees at a time, so that a reading costs the memory of a page
// whatever the company's size.
#include "payroll/uHoleritesGravados.h"

#include <functional>
#include <optional>
#include <set>

namespace folha {

//! Goes through the selection in ranges of codes: `pagina(de, ate)` reads what is stored in [de, ate], at
//! most prPagina employees in code order, and returns the last code read when the page came full (the rest
//! of the range is left to the next). A listed selection skips the codes between its employees, so a
//! reading never reads an employee twice and never more than a page at a time.
void PercorreFaixasDeColaboradores(const SelecaoFolha &selecao, int prPagina,
                                   const std::function<std::optional<int>(int de, int ate)> &pagina);

//! Reads, a page of prPagina employees at a time, a kind's payslips that a reading gathers before handing
//! them on in order (several payslips of the month per employee): prLe reads the selection narrowed to each
//! page of prColaboradores (the selection's employees with something stored, of those it lists) and answers
//! its totals.
TotaisFolha LePorPaginasDeColaboradores(const SelecaoFolha &prSelecao, const std::set<int> &prColaboradores,
                                        const std::function<TotaisFolha(const SelecaoFolha &)> &prLe,
                                        int prPagina = 500);

} // namespace folha
