#pragma once
// The notices of vacation (QRH_EMP_TDET_AVISOFERIAS): the day the employee was told of the vacation of an
// acquisition period and code.
#include "platform/TDateTime.h"
#include "platform/jovcomp/uTabela.h"

#include <string>

namespace folha {

#define TQRH_EMP_TDET_AVISOFERIAS_COLUNAS(C)                                                                           \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(DATE, PERAQUI, "BDPERAQUI")                                                                                      \
    C(INT, CODFE, "BDCODFE")                                                                                           \
    C(DATE, DATAAVISO, "BDDATAAVISO")

class TQRH_EMP_TDET_AVISOFERIAS : public TDAOFactory {
    FOLHA_TABELA(TQRH_EMP_TDET_AVISOFERIAS, TQRH_EMP_TDET_AVISOFERIAS_COLUNAS)
};

class TQRH_EMP_TDET_AVISOFERIASMGR
    : public tabela::TMgr<TQRH_EMP_TDET_AVISOFERIASMGR, TQRH_EMP_TDET_AVISOFERIAS> {
    FOLHA_MGR(TQRH_EMP_TDET_AVISOFERIASMGR, "QRH_EMP_TDET_AVISOFERIAS", "tbDetAvisoFerias", tabela::RHEmpresa)
    FOLHA_GRAVACAO(AvisoFerias)

public:
    //! The notices of the employees of the conditions (SQL conditions over BDCODEMP and BDCODCOL; empty:
    //! every one), in key order.
    void SelectCalc(const std::string &prCondEmp, const std::string &prCondCol);
    //! Positions on the notice of one vacation; false when it has none.
    bool SearchAviso(int prCodEmp, int prCodCol, TDateTime prPerAqui, int prCodFe);
};

} // namespace folha
