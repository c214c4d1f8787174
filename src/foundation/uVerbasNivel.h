#pragma once
// Pieces of text the level queries of the included and excluded pay items share: the conditions of
// the run qualified for the alias of a query, the period test on the current views and the dates in
// the forms the statements expect.
#include "platform/Variant.h"

#include <string>
#include <vector>

namespace folha {

class TDAOFactory;

//! The condition with the company column BDCODEMP qualified as `prColuna` ("COLCON.BDCODEMP"); an
//! occurrence already qualified by an alias stays as it is.
std::string AnsiReplaceStrEmpresa(const std::string &prCondicao, const std::string &prColuna);

namespace nivel {

//! The condition upper-cased with every `prDe` replaced by `prPara`, as a quoted SQL literal; "null"
//! when the condition is empty (the argument form of the cost-centre procedure).
std::string CondicaoProcedimento(const std::string &prCondicao, const std::string &prDe, const std::string &prPara);
//! YYYYMMDD as the quoted text 'MM/DD/YYYY'.
std::string DataMDY(int prData);
//! The condition of CondicaoProcedimento as a value to bind (null when empty).
Variant CondicaoProcedimentoValor(const std::string &prCondicao, const std::string &prDe, const std::string &prPara);
//! "<prefix>BDDATAINI <= ? and <prefix>BDDATAFIM >= ?": the row's validity overlaps the period, whose days
//! go bound (PeriodoValores), so that one prepared statement serves every period and employee.
std::string PeriodoValido(const std::string &prPrefixo);
//! The values of PeriodoValido's two marks: the period's last day, then its first (YYYYMMDD).
std::vector<Variant> PeriodoValores(int prDatIni, int prDatFim);
//! Loads into prDestino the rows of prTodas (a level read over every validity) that PeriodoValido keeps
//! for the period (BDDATAINI <= its last day and BDDATAFIM >= its first, YYYYMMDD), in prTodas's order.
void CarregaValidas(TDAOFactory &prTodas, TDAOFactory &prDestino, int prDatIni, int prDatFim);
//! "qrhf_sp_tprepfn_ref(?,?,?,?,?)": the employees of the conditions with their cost-centre allocations,
//! its arguments bound (ArgumentosRateio).
std::string ProcedimentoRateio();
//! The arguments of ProcedimentoRateio: the reference month of prDatIni, the company and employee
//! conditions on the procedure's alias COLCON (null when empty) and the period's days (YYYYMMDD).
std::vector<Variant> ArgumentosRateio(const std::string &prEmp, const std::string &prCol, int prDatIni, int prDatFim);
//! The two exists tests (terminations, termination previews) of the period for the employees of the
//! conditions, on the termination preparation of the alias PRESC, in one pair of parentheses; the
//! period's days go bound (RescisoesValores).
std::string RescisoesDoPeriodo(const std::string &prCodEmp, const std::string &prCodCol);
//! The values of RescisoesDoPeriodo's marks, then of PeriodoValido's: the days of the period (YYYYMMDD).
std::vector<Variant> RescisoesValores(int prDatIni, int prDatFim);
//! The levels whose included and excluded items are reported together.
enum class TNivelRelacao { nrEmpresa, nrSindicato, nrFuncao };
//! The statement of the relation of associated items of a level: the included rows (BDSIMNAO 0) when
//! prTipoVerba is 0 or 1, the excluded rows (BDSIMNAO 1, with their condition) when it is 0 or 2,
//! joined by " union "; prCondicao restricts the key, prRef (YYYYMM, 0 none) keeps the rows that
//! still hold on its first day. Empty for any other prTipoVerba.
std::string RelacaoVerbasAssociadas(TNivelRelacao prNivel, const std::string &prCondicao, int prTipoVerba, int prRef);
//! "BDCODVER in (...)": the pay items of the salary classes (monthly, hourly and weekly salary: the
//! level-3 classes "0.001.0", "0.001.1" and "0.001.2").
std::string VerbasDeSalario();
//! The first six digits of YYYYMMDD: the reference month.
inline int Referencia(int prData) { return prData / 100; }

} // namespace nivel
} // namespace folha
