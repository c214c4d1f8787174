#pragma once
// A stored payroll as the host prints it: each employee's payslip (items with their description and
// nature, totals and bases) and the month's accounting, as `folha calcular`, `folha holerite` and the
// demo show it, in text or in the JSON object they share. The payroll layer reads it.
#include "payroll/uHoleritesGravados.h"
#include "payroll/uTiposDeFolha.h"
#include "platform/Currency.h"
#include "platform/DinheiroJson.h"

#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace folha::app {

//! One entry of a run's inconsistency list, as the host reports it.
struct InconsistenciaHost {
    int colaborador = 0; //!< 0: not about one employee
    int verba = 0;       //!< 0: not about one pay item
    std::string mensagem;
};

//! Writes the JSON object of the commands as it reads the selection of the payroll kind (named in
//! `folha`; each employee has `avos` in the 13th-salary kinds): `calculados` is the number of
//! employees the run calculated (for a reading: those shown), `sem_valores` those a run calculated with
//! nothing to store (a reading leaves it out), `mantidos` (when given) the codes of the employees the run
//! found stored and kept, whose payslips the selection lists too. Money with two decimals. Nothing
//! reaches `saida` unless the whole object was read (it is gathered in a temporary file).
void EscreveFolhaJson(std::ostream &saida, const TTipoDeFolha &tipo, const SelecaoFolha &selecao, int calculados,
                      const std::vector<InconsistenciaHost> &lista, std::optional<int> sem_valores = std::nullopt,
                      const std::vector<int> *mantidos = nullptr);

//! The payslip of one employee, in text; a payroll split among service takers names how many, or with
//! prPorTomador shows each taker's share after the whole.
std::string HoleriteTexto(const Holerite &h, int competencia, bool prPorTomador = false);

//! The payslip of one employee as the JSON object's employee (money as numbers with two decimals), for a
//! command that prints one payslip it has read in its own object.
std::string HoleriteJsonTexto(const Holerite &h);

//! The schedule and months of a vacation receipt, in text lines.
std::string FeriasTexto(const FeriasHolerite &f);

//! The totals of the payroll (earnings, discounts, net, taxes, accounting) in a few text lines.
std::string ResumoTexto(const TotaisFolha &totais);

namespace folha_gravada {
//! Money for a JSON object of the commands: a marked text that `NumerosDeDinheiro` turns, in the dumped
//! object, into a number with two decimals.
using dinheiro_json::Dinheiro;
using dinheiro_json::NumerosDeDinheiro;
using dinheiro_json::SemMarca;
//! A file of the temporary folder, already unlinked: it goes with the stream.
std::fstream ArquivoTemporario();
//! The employees' parts of a summary (JSON objects, text lines) in a temporary file, separated by
//! prSeparador, written as `le` reads them a page at a time (it hands each part to the writer it is given
//! and answers how many employees it read): what is held is a page's, and a failure half way leaves no
//! cut summary (prOque names the summary in the message). The file is back at its start.
struct CorpoLido {
    std::fstream arquivo;
    size_t colaboradores = 0;
};
CorpoLido CorpoPorPaginas(const char *prSeparador, const std::string &prOque,
                          const std::function<size_t(const std::function<void(const std::string &)> &)> &le);
} // namespace folha_gravada

} // namespace folha::app
