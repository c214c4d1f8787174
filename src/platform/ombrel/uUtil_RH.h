#pragma once
// Small routines of the HR package shared by the payroll: hour amounts, classification levels and the
// employee-situation filter of a month.
#include "platform/Currency.h"
#include "platform/TDateTime.h"
#include "platform/ombrel/uSituacaoFuncionario.h"

#include <string>
#include <vector>

namespace folha {

//! Hours written as hh.mm (8.30 is eight hours thirty minutes) to decimal hours (8.5), four decimals.
//! With prConverte false the amount comes back unchanged (references not kept in hours).
Currency HorasToValor(Currency prHoras, bool prConverte = true);
double HorasToValor(double prHoras, bool prConverte = true);
//! Decimal hours (8.5) back to hh.mm (8.30), to the nearest minute.
Currency ValorToHoras(Currency prValor, bool prConverte = true);
double ValorToHoras(double prValor, bool prConverte = true);

//! Whole years from prInicio to prFim (an anniversary on prFim counts); 0 when prFim is before prInicio.
int fQtdAnos(TDateTime prInicio, TDateTime prFim);

//! A dotted classification cut at a level: 1, 2, 3 and 4 keep the first 1, 5, 7 and 9 characters;
//! any other level gives it whole.
std::string ClaVerNivel(const std::string &prClassificacao, int prNivel);

//! The first level of a classification as its number (0 earnings, 1 deductions ... 9 system items);
//! -1 when the text does not begin with a digit (an empty classification).
int StringToClasseVerbaNivel1(const std::string &prClassificacao);

//! Whether the classification prClassificacao falls under the class prClasse, level by level: every
//! level of the class equals the same level of the classification ("1.010.0.0" falls under "1" and
//! "1.010", "10.001" does not fall under "1"; a plain text prefix would take both).
bool ComparaClassificacoes(const std::string &prClassificacao, const std::string &prClasse);

//! The union's charges withheld from the pay, told by the register's classes under "0.070" (0.070.1 is the
//! payroll loan, no union's): the members' monthly dues (mensalidade sindical) "0.070.0" — the demo's item
//! 15, HomologNet rubric 101 —, the union contribution "0.070.2", the assistance fee "0.070.3", the
//! confederative contribution "0.070.4" and the salary reversal "0.070.5".
bool IsMensalidadeSindical(const std::string &prClassificacao);
bool IsContribuicaoSindical(const std::string &prClassificacao);
bool IsTaxaAssistencial(const std::string &prClassificacao);
bool IsContribuicaoConfederativa(const std::string &prClassificacao);
bool IsReversaoSalarial(const std::string &prClassificacao);

//! The level-4 classes of the items that are legal deductions of the IR base (INSS, alimony, private
//! pension): a non-resident is taxed on the gross pay, without them.
extern const std::vector<std::string> C_CLASSIFICACOES_INCIDENCIA_IR;
//! Whether a level-4 class is one of C_CLASSIFICACOES_INCIDENCIA_IR.
bool ClassificacaoIncidenciaIR(const std::string &prNivel4);

//! The employees of a situation between two dates as the call of the selectable procedure that
//! lists them (BDCODEMP, BDCODCOL, one row per contract), with a leading blank: " sp_somente_ativos('01/01/2026',
//! '01/31/2026')"; empty for every employee (tcTodosFuncionarios) and any value outside the list.
std::string GetFiltroColaboradores(TSituacaoFuncionario prSituacao, TDateTime prInicio, TDateTime prFim);
//! The same for the first and last day of the month prRef (YYYYMM).
std::string GetFiltroMesColaboradores(TSituacaoFuncionario prSituacao, int prRef);
//! The situation filter of the month prRef as a join text for a statement whose rows carry BDCODEMP
//! and BDCODCOL under the alias prAliasExterno: the procedure joined under the alias prAlias; empty for
//! every employee.
std::string GetJoinFiltroMesColaboradores(TSituacaoFuncionario prSituacao, int prRef, const std::string &prAlias,
                                          const std::string &prAliasExterno);

} // namespace folha
