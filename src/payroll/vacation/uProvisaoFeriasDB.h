/*
 * Declares the columns of a stored provision line once, as a list macro, and builds the table
 * class from it. Each entry pairs a value type with a short name and a database column;
 * FOLHA_TABELA expands the list inside TProvisaoFerias, on top of TDAOFactory. The storing code
 * fills and reads a row through accessors built on the short name, such as SetREFPFER and
 * GetREFPFER for REFPFER.
 */
#pragma once
// The stored lines of the monthly vacation provision (QRHF_EMP_TPROVISAOFERIAS): one row per employee,
// acquisition period, month and line type, with the bases and days of the month repeated on every line.
// Amounts, bases and days are floating point in this table (the writer converts them from four-decimal
// values); the two flags are "TRUE"/"FALSE" texts.
#include "platform/jovcomp/uTabela.h"

namespace folha {

// The argument C is a macro applied to each entry, so the list can be expanded for different
// purposes without being repeated. LINHAPFER holds the ordinal of the line's kind, and REFPFER the
// month as a number, 202403 for March 2024. The storing code writes PLANOCC and ORDEMCCPFER on
// every line, zero included, but sets CODCENTRO and CODTPCC only when both cost centre codes are
// non-zero. TOTPFER repeats the line's total, so a change to one of the amounts must be carried
// into it.
#define TPROVISAOFERIAS_COLUNAS(C)                                                                                     \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(INT, LINHAPFER, "BDLINHAPFER")                                                                                   \
    C(DATE, INIPERAQUISPFER, "BDINIPERAQUISPFER")                                                                      \
    C(INT, ORDEMCCPFER, "BDORDEMCCPFER")                                                                               \
    C(INT, PLANOCC, "BDPLANOCC")                                                                                       \
    C(INT, CODCENTRO, "BDCODCENTRO")                                                                                   \
    C(INT, CODTPCC, "BDCODTPCC")                                                                                       \
    C(DATE, DATAVENCPFER, "BDDATAVENCPFER")                                                                            \
    C(REAL, SALBASEPFER, "BDSALBASEPFER")                                                                              \
    C(REAL, SDPFER, "BDSDPFER")                                                                                        \
    C(REAL, ADICIONAISPFER, "BDADICIONAISPFER")                                                                        \
    C(REAL, MEDIASPFER, "BDMEDIASPFER")                                                                                \
    C(REAL, MVPFER, "BDMVPFER")                                                                                        \
    C(REAL, OUTRASBASESPFER, "BDOUTRASBASESPFER")                                                                      \
    C(REAL, FALTASPFER, "BDFALTASPFER")                                                                                \
    C(REAL, FERIASPFER, "BDFERIASPFER")                                                                                \
    C(REAL, UMTERCOPFER, "BDUMTERCOPFER")                                                                              \
    C(REAL, FGTSPFER, "BDFGTSPFER")                                                                                    \
    C(REAL, INSSPFER, "BDINSSPFER")                                                                                    \
    C(REAL, TERCFPASPFER, "BDTERCFPASPFER")                                                                            \
    C(REAL, CNAERATPFER, "BDCNAERATPFER")                                                                              \
    C(REAL, RATAPOPFER, "BDRATAPOPFER")                                                                                \
    C(REAL, PISPFER, "BDPISPFER")                                                                                      \
    C(REAL, TOTPFER, "BDTOTPFER")                                                                                      \
    C(REAL, PROPPFER, "BDPROPPFER")                                                                                    \
    C(REAL, PRPFER, "BDPRPFER")                                                                                        \
    C(REAL, BASEFGTSPFER, "BDBASEFGTSPFER")                                                                            \
    C(REAL, BASEINSSPFER, "BDBASEINSSPFER")                                                                            \
    C(REAL, BASEPISPFER, "BDBASEPISPFER")                                                                              \
    C(INT, REFPFER, "BDREFPFER")                                                                                       \
    C(BOOL, RESCISAOPFER, "BDRESCISAOPFER")                                                                            \
    C(BOOL, PORTOMADORPFER, "BDPORTOMADORPFER")

//! One stored line of an employee's vacation provision of an acquisition period and month.
class TProvisaoFerias : public TDAOFactory {
    // A column added to the list reaches the class through this expansion. SQL written as text
    // does not follow it: the insert of the zeroed row, the copy into the split table and the
    // queries of the monthly read name their columns by hand and have to be changed with the list.
    FOLHA_TABELA(TProvisaoFerias, TPROVISAOFERIAS_COLUNAS)
};

} // namespace folha
