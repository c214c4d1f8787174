#pragma once
// The vacation provision of a company's month for the host: calculated, stored and posted on the
// payroll's road (as the 13th salary's provision), and read back as `folha provisao --tipo ferias` and
// the demo show it, in text or in JSON: per employee one entry per acquisition period.
#include "CalculoFolha.h"

#include "payroll/vacation/uProvisaoFeriasConsulta.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace folha::app {

//! Calculates, stores and posts the month's vacation provision of the request's employees (its kind is
//! set here): each batch in one transaction, an employee's month whole or not at all.
ResultadoCalculo CalculaProvisaoFerias(PedidoCalculo pedido, const std::string &banco, ProgressoCalculo &progresso);

//! The JSON object of `folha provisao --tipo ferias`: the month as read, `calculados` the employees the
//! run calculated (for a reading: those shown), `recusados` those a run refused (a reading leaves it out)
//! and the run's inconsistencies. The movements carry the
//! vacation pay with its third as plain numbers and each charge's under "encargos", per period, per
//! employee and for the company.
void EscreveProvisaoFeriasJson(std::ostream &saida, const ConsultaProvisaoFerias &consulta, int calculados,
                               const std::vector<InconsistenciaHost> &lista,
                               std::optional<int> recusados = std::nullopt);

//! The month in text: per employee and period the movement of the vacation pay with its third and
//! charges; the company's movement by amount and the postings.
std::string ProvisaoFeriasTexto(const ConsultaProvisaoFerias &consulta);

//! The JSON object and the text read from the database as they are written, a page of employees at a time
//! (those listed; all when the list is empty), so that what is held is a page's however many the month
//! has. `calculados` absent: the employees read. prConfere, when given, is told how many employees have
//! lines before anything is written (it may refuse by throwing); the text writes nothing for none.
//! Answer how many were written.
size_t EscreveProvisaoFeriasJsonLendo(std::ostream &saida, int prEmp, int prRef, const std::vector<int> &prCols,
                                      std::optional<int> calculados, const std::vector<InconsistenciaHost> &lista,
                                      std::optional<int> recusados = std::nullopt,
                                      const std::function<void(size_t)> &prConfere = {});
size_t EscreveProvisaoFeriasTextoLendo(std::ostream &saida, int prEmp, int prRef, const std::vector<int> &prCols,
                                       const std::function<void(size_t)> &prConfere = {});

//! "Não há provisão de férias gravada em MM/AAAA na empresa N ..." for a reading that found nothing.
std::string SemProvisaoFerias(int competencia, int empresa, bool alguns);

} // namespace folha::app
