#pragma once
// The stored lines of the monthly 13th-salary provision (QRHF_EMP_TPROVISAO13): one row per employee,
// month and line type, with the bases of the month repeated on every line. Amounts and bases are
// floating point in this table (the writer converts them from four-decimal values); the two flags are
// "TRUE"/"FALSE" texts. BDOBSERVACAO is written through the data set's column.
#include "platform/jovcomp/uTabela.h"

namespace folha {

#define TPROVISAO13_COLUNAS(C)                                                                                         \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(INT, REFP13, "BDREFP13")                                                                                         \
    C(INT, LINHAP13, "BDLINHAP13")                                                                                     \
    C(INT, PLANOCC, "BDPLANOCC")                                                                                       \
    C(INT, ORDEMCCP13, "BDORDEMCCP13")                                                                                 \
    C(INT, CODCENTRO, "BDCODCENTRO")                                                                                   \
    C(INT, CODTPCC, "BDCODTPCC")                                                                                       \
    C(REAL, SALBASEP13, "BDSALBASEP13")                                                                                \
    C(REAL, ADICIONAISP13, "BDADICIONAISP13")                                                                          \
    C(REAL, MEDIASP13, "BDMEDIASP13")                                                                                  \
    C(REAL, OUTRASBASESP13, "BDOUTRASBASESP13")                                                                        \
    C(REAL, VLR13SALP13, "BDVLR13SALP13")                                                                              \
    C(REAL, FGTSP13, "BDFGTSP13")                                                                                      \
    C(REAL, INSSP13, "BDINSSP13")                                                                                      \
    C(REAL, TERCFPASP13, "BDTERCFPASP13")                                                                              \
    C(REAL, CNAERATP13, "BDCNAERATP13")                                                                                \
    C(REAL, RATAPOP13, "BDRATAPOP13")                                                                                  \
    C(REAL, PISP13, "BDPISP13")                                                                                        \
    C(REAL, TOTP13, "BDTOTP13")                                                                                        \
    C(REAL, BASEFGTSP13, "BDBASEFGTSP13")                                                                              \
    C(REAL, BASEINSSP13, "BDBASEINSSP13")                                                                              \
    C(REAL, BASEPISP13, "BDBASEPISP13")                                                                                \
    C(INT, PROPP13, "BDPROPP13")                                                                                       \
    C(BOOL, RESCISAOP13, "BDRESCISAOP13")                                                                              \
    C(BOOL, PORTOMADORP13, "BDPORTOMADORP13")

//! One stored line of an employee's 13th-salary provision of a month.
class TProvisao13DB : public TDAOFactory {
    FOLHA_TABELA(TProvisao13DB, TPROVISAO13_COLUNAS)
};

} // namespace folha
