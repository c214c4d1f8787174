#pragma once
// The 13th-salary provision of a company's month for the host: calculated, stored and posted on the
// payroll's road (the same batches, worker threads, progress, interruption and exit codes as `folha
// calcular`), and read back as `folha provisao` and the demo show it, in text or in JSON.
#include "CalculoFolha.h"

#include "payroll/vacation/uProvisao13Consulta.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace folha::app {

//! Calculates, stores and posts the month's provision of the request's employees (its kind is set
//! here): each batch in one transaction, an employee's month whole or not at all.
ResultadoCalculo CalculaProvisao13(PedidoCalculo pedido, const std::string &banco, ProgressoCalculo &progresso);

//! The JSON object of `folha provisao`: the month as read, `calculados` the employees the run calculated
//! (for a reading: those shown), `recusados` those a run refused (a reading leaves it out) and the run's
//! inconsistencies.
void EscreveProvisaoJson(std::ostream &saida, const ConsultaProvisao13 &consulta, int calculados,
                         const std::vector<InconsistenciaHost> &lista, std::optional<int> recusados = std::nullopt);

//! The same object read from the database as it is written, a page of employees at a time (those listed;
//! all when the list is empty), so that what is held is a page's however many the month has.
//! `calculados` absent: the employees read. prConfere, when given, is told how many employees have lines
//! before anything is written (it may refuse by throwing). Answers how many were written.
size_t EscreveProvisaoJsonLendo(std::ostream &saida, int prEmp, int prRef, const std::vector<int> &prCols,
                                std::optional<int> calculados, const std::vector<InconsistenciaHost> &lista,
                                std::optional<int> recusados = std::nullopt,
                                const std::function<void(size_t)> &prConfere = {});

//! The month in text: per employee its months and the movement (previous balance, the month's
//! provision, paid, adjustments, balance) of the 13th salary with its charges; the company's movement
//! by amount and the postings.
std::string ProvisaoTexto(const ConsultaProvisao13 &consulta);
//! The same text read and written a page at a time, as EscreveProvisaoJsonLendo; nothing is written
//! when no employee has lines.
size_t EscreveProvisaoTextoLendo(std::ostream &saida, int prEmp, int prRef, const std::vector<int> &prCols,
                                 const std::function<void(size_t)> &prConfere = {});

//! "Não há provisão de 13º salário gravada em MM/AAAA na empresa N ..." for a reading that found nothing.
std::string SemProvisao13(int competencia, int empresa, bool alguns);

//! The provisions `folha provisao --tipo` calculates: the 13th salary's ("13") and the vacation's ("ferias").
enum class TipoProvisao { DecimoTerceiro, Ferias };

//! CalculaProvisao13 or CalculaProvisaoFerias, by the kind.
ResultadoCalculo CalculaProvisao(TipoProvisao tipo, PedidoCalculo pedido, const std::string &banco,
                                 ProgressoCalculo &progresso);

} // namespace folha::app
