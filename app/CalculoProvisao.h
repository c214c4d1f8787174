#pragma once
// The 13th-salary provision of a company's month for the host: calculated, stored and posted on the
// payroll's road (the same batches, worker threads, progress, interruption and exit codes as `folha
// calcular`), and read back as `folha provisao` and the demo show it, in text or in JSON.
#include "CalculoFolha.h"

#include "payroll/vacation/uProvisao13Consulta.h"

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

//! The month in text: per employee its months and the movement (previous balance, the month's
//! provision, paid, adjustments, balance) of the 13th salary with its charges; the company's movement
//! by amount and the postings.
std::string ProvisaoTexto(const ConsultaProvisao13 &consulta);

//! "Não há provisão de 13º salário gravada em MM/AAAA na empresa N ..." for a reading that found nothing.
std::string SemProvisao13(int competencia, int empresa, bool alguns);

//! The provisions `folha provisao --tipo` calculates: the 13th salary's ("13") and the vacation's ("ferias").
enum class TipoProvisao { DecimoTerceiro, Ferias };

//! CalculaProvisao13 or CalculaProvisaoFerias, by the kind.
ResultadoCalculo CalculaProvisao(TipoProvisao tipo, PedidoCalculo pedido, const std::string &banco,
                                 ProgressoCalculo &progresso);

} // namespace folha::app
