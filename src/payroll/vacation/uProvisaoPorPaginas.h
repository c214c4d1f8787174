#pragma once
// The read-back of a month's provision lines a page of employees at a time, so that what a summary holds
// is a page's, however many employees the month has.
#include <functional>
#include <set>
#include <vector>

namespace folha {

//! The employees of the company with lines of the month in the provision table (prTabela, its month in
//! prColunaRef), of those asked (all when none), in code order.
std::vector<int> ColaboradoresComProvisao(const char *prTabela, const char *prColunaRef, int prEmp, int prRef,
                                          const std::set<int> &prPedidos);
//! Calls prPagina for each page of prPorPagina codes (at least 1) with the page's first and last code.
void PorPaginasDeCodigos(const std::vector<int> &prCodigos, int prPorPagina,
                         const std::function<void(int prDe, int prAte)> &prPagina);

} // namespace folha
