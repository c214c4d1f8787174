#pragma once
// What the intermittent payroll's managers, per employee and per service taker, do alike: the FGTS a
// convocation (or a share of it) deposits, and the groups of workers the deletion by filter takes.
#include "payroll/normal/uFolhaNormalDBMGR.h"

#include <string>
#include <vector>

namespace folha {

struct TParCalculo;

//! The deposits of a convocation or share into the row: the 13th salary's deposit not indemnified goes
//! with the month's; at a termination in the month (the row's DemitidoNoMes) the indemnified parts are
//! deposited with the month too. The 13th-salary FGTS of the row is left at 0.
void DepositosFGTSIntermitente(TLinhaCalculoOnline &prLinha, Currency prFGTS, Currency prFGTSFerias, Currency prFGTS13,
                               Currency prFGTS13Ind, Currency prFGTSFeriasInd);
//! All of those deposits, for a row dismissed in the month or not.
Currency TotalDepositosFGTSIntermitente(bool prDemitidoNoMes, Currency prFGTS, Currency prFGTSFerias, Currency prFGTS13,
                                        Currency prFGTS13Ind, Currency prFGTSFeriasInd);

//! The conditions (" and ..." on the stored header FOL: company BDCODEMP, employee BDCODCOL) of the
//! groups of workers the deletion by filter of the month takes, one statement each: those still in
//! service in the month (no termination in it, none before it, no leave over it, no vacation in it),
//! then, as the filter lets them, those terminated or transferred by the month's end, those on leave
//! at its end and those on vacation in it without a termination.
std::vector<std::string> GruposExclusaoIntermitente(int prRef, const TParCalculo &prFiltro);
//! The filter's cost-centre, union, class and job-function conditions on the stored header FOL, each
//! " and ..." (empty without them): the cost centre among the worker's taker rows (the share's own row,
//! prTomador, on a header per service taker), the union and the class in force at the reference, the job
//! function on its first day. The filter's texts are checked to name only their own column's codes.
std::string CondicoesFiltroExclusaoIntermitente(int prRef, const TParCalculo &prFiltro, bool prTomador);

//! The company and employee conditions (" and ..." each, none when empty), checked to name only codes, on
//! the alias's columns.
std::string CondicoesColaborador(const std::string &prEmp, const std::string &prCol, const std::string &prAlias);

} // namespace folha
