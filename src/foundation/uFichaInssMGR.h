#pragma once
// The INSS record: INSS bases and values per employee, month and payroll kind.
#include "platform/jovcomp/uTabela.h"

namespace folha {

#define TFICHAINSS_COLUNAS(C)                                                                                          \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(INT, REF_FINSS, "BDREF_FINSS")                                                                                   \
    C(REAL, BINSSN_FINSS, "BDBINSSN_FINSS")                                                                            \
    C(REAL, INSSN_FINSS, "BDINSSN_FINSS")                                                                              \
    C(REAL, BINSSFER_FINSS, "BDBINSSFER_FINSS")                                                                        \
    C(REAL, INSSFER_FINSS, "BDINSSFER_FINSS")                                                                          \
    C(REAL, BINSS13_FINSS, "BDBINSS13_FINSS")                                                                          \
    C(REAL, INSS13_FINSS, "BDINSS13_FINSS")                                                                            \
    C(REAL, BINSSC13_FINSS, "BDBINSSC13_FINSS")                                                                        \
    C(REAL, INSSC13_FINSS, "BDINSSC13_FINSS")

class TFichaInss : public TDAOFactory {
    FOLHA_TABELA(TFichaInss, TFICHAINSS_COLUNAS)
};

class TFichaInssMGR : public tabela::TMgr<TFichaInssMGR, TFichaInss> {
    FOLHA_MGR(TFichaInssMGR, "QRHF_EMP_TFICHAINSS", "tbFichaINSS", tabela::FolhaEmpresa)

public:
    //! The record with the company and employee names, in the session's reference month; 0 is no filter.
    void SelectConsulta(int prEmp, int prCol);
};

} // namespace folha
