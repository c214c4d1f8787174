#pragma once
// Checks of the payroll commands' arguments (before any database is opened) and of what they name
// in the database (after): bad input is EDadosInvalidos, exit code 2.
#include "platform/TDateTime.h"

#include <string>
#include <vector>

namespace folha {
class TTipoDeFolha;
}

namespace folha::app {

//! AAAAMM, a valid month.
//! `--folha avulsa --tipo N --pagamento AAAA-MM-DD`: the one-off payrolls of the type paid on the date;
//! prCompetencia becomes the payment's month.
const TTipoDeFolha *TipoAvulsaDoPedido(const std::string &tipo, const std::string &pagamento, int &prCompetencia);

int CompetenciaDoTexto(const std::string &texto);
//! A whole number within [minimo, maximo], named `nome` in the message.
int NumeroDoTexto(const std::string &texto, const std::string &nome, int minimo, int maximo);
//! "N,N,...": employee codes, without repeats, in code order.
std::vector<int> ListaDeColaboradores(const std::string &texto);

//! The payroll kind of --folha; `uso` completes the refusal ("não é uma folha <uso>").
const TTipoDeFolha *TipoDeFolhaDoTexto(const std::string &texto, const std::string &uso);

//! "AAAA-MM-DD", a day of the calendar; else EDadosInvalidos naming the option.
TDateTime DataDoTexto(const std::string &texto, const std::string &nome);
//! The kind of --folha narrowed by --pagamento (AAAA-MM-DD): the complementary payroll of the month paid
//! on that date. Refused: --pagamento with another kind, a date before the month, and (with `exigida`) a
//! complementary payroll without one; without --pagamento the kind stays as it came.
const TTipoDeFolha *TipoComPagamento(const TTipoDeFolha *tipo, const std::string &pagamento, int competencia,
                                     bool exigida);

//! The company asked for, which must exist; 0 asks for the company of the database: the only one, else the
//! only open one, else the default company the database names (QRH_EMPRESA_PADRAO); none of these: refused.
int EmpresaDoPedido(int empresa);
//! Refuses codes that are not employees of the company.
void ConfereColaboradores(int empresa, const std::vector<int> &colaboradores);
//! Refuses a company (when not 0) that does not exist and an employee (when not 0) that is not one of it,
//! or of any company when no company is given.
void ConfereEmpresaEColaborador(int empresa, int colaborador);

} // namespace folha::app
