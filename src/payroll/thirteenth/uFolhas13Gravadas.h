#pragma once
// The stored 13th salary, its advance and its complement as the hosts name and delete them: the
// kind named on the command line, why a month's stored results may not be deleted, how many there
// are, and their deletion (headers, items, details, alimony and accounting entries) for a company and
// some or all of its employees.
#include "platform/Currency.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace folha {

enum class TTipoFolha13 { Adiantamento, Salario, Complemento };

//! The kind of a host's name: "adiantamento-13", "13", "complemento-13"; none for any other.
std::optional<TTipoFolha13> TipoFolha13(const std::string &prNome);
//! "adiantamento de 13º salário", "13º salário", "complemento de 13º salário".
std::string DescricaoFolha13(TTipoFolha13 prTipo);

//! Why the kind's stored results of the month (of these employees; all when empty) may not be
//! deleted: a December-only complement asked for another month, a closed annual eSocial period,
//! nothing stored, or a result stored later that was computed from these (the year's 13th salary
//! discounts its advances; the complement completes the 13th salary). Empty when they may.
std::string VerificaExclusao13(TTipoFolha13 prTipo, int prEmp, const std::vector<int> &prCols, int prRef);
//! The kind's stored results of the month (regular advances only: those paid with a vacation belong
//! to the vacation).
int ContaFolhas13(TTipoFolha13 prTipo, int prEmp, const std::vector<int> &prCols, int prRef);
//! The employees with codes in [prDe, prAte] whose result of the kind is stored for the month (regular
//! advances only), in code order.
std::vector<int> ColaboradoresComFolha13(TTipoFolha13 prTipo, int prEmp, int prRef, int prDe, int prAte);
//! Deletes them, with the eSocial exclusion of the reported pay statements, in the caller's
//! transaction; answers how many headers went.
int ExcluiFolhas13(TTipoFolha13 prTipo, int prEmp, const std::vector<int> &prCols, int prRef);

//! Whether a 13th salary of the year (or its complement) is stored for the company up to the month
//! (YYYYMM): what moves the 13th provision's running totals.
bool Ha13GravadoNoAnoAte(int prEmp, int prRef);

class TCalculoPadraoMGR;

struct TabelasDaFolha;
//! Where the kind's payslips are stored (regular advances only: those paid with a vacation belong to
//! the vacation).
TabelasDaFolha TabelasFolha13(TTipoFolha13 prTipo);

//! The kind's stored results of the company from prDe to prAte (advances of both kinds).
int ContaFolhas13Periodo(TTipoFolha13 prTipo, int prEmp, int prDe, int prAte);
//! The kind's reading manager, which also drives its re-posting.
std::unique_ptr<TCalculoPadraoMGR> CriaMgrFolha13(TTipoFolha13 prTipo);

} // namespace folha
