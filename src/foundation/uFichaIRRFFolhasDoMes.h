#pragma once
// The month's payrolls that keep no IRRF record (the normal and the complementary payrolls) read from
// their stored headers beside the records, so that the income of a month of payment is taxed together:
// a complementary payroll with the month's normal payroll paid before it, the month's payroll with the
// complementaries paid before it (SP_QRHF_DADOS_IR_FOLHAS_MES).
#include <set>
#include <string>
#include <utility>

namespace folha {

class TFichaIRRFMGR;

//! Which of the month's payrolls without a record a calculation's IR select reads from their headers.
enum class TFolhasDoMesIR { Nenhuma, Complementares, NormaisEComplementares };

//! TFichaIRRFMGR::Select_Calculo (the records of the IR reference prRefCalc, and the termination rows paid
//! in prRefCalcReal) with the rows of the payrolls prFolhas paid in prRefCalc, when prEmp and prCol name
//! one employee by code.
void SelectCalculoComFolhasDoMes(TFichaIRRFMGR &prDAO, const std::string &prEmp, const std::string &prCol,
                                 int prRefCalc, int prRefCalcReal, TFolhasDoMesIR prFolhas);

//! Whether the employee has an IRRF record of the months prRefPag or prRefCalc (YYYYMM), or one of the
//! payrolls prFolhas paid in prRefPag: whether the month's IR select can find anything for him.
bool TemLinhasIRDoMes(int prEmp, int prCol, int prRefPag, int prRefCalc, TFolhasDoMesIR prFolhas);

//! The employees (company, employee) of a selection (prCondicao: " where ..." on the key's columns, unqualified)
//! for whom TemLinhasIRDoMes answers true, read in one statement.
std::set<std::pair<int, int>> ColaboradoresComLinhasIRDoMes(const std::string &prCondicao, int prRefPag, int prRefCalc,
                                                            TFolhasDoMesIR prFolhas);

//! The employees of a selection (prCondicao as above) with IRRF records of a 13th salary (kinds 3, 4 and 111)
//! paid in year prAno: those for whom TFichaIRRFMGR::Select_Calculo_Comp13 can find rows, read in one statement.
std::set<std::pair<int, int>> ColaboradoresComLinhasIR13DoAno(const std::string &prCondicao, int prAno);

} // namespace folha
