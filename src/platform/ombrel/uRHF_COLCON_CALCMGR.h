#pragma once
// Figures of the employee's contract as a calculation reads them (VW_QRHF_EMP_TCOLCON_CALC): here the
// private pension the income-tax base deducts. The table class and its manager.
#include "platform/jovcomp/uTabela.h"

#include <string>

namespace folha {

#define TRHF_COLCON_CALC_COLUNAS(C)                                                                                    \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODCOL, "BDCODCOL")

class TRHF_COLCON_CALC : public TDAOFactory {
    FOLHA_TABELA(TRHF_COLCON_CALC, TRHF_COLCON_CALC_COLUNAS)
};

class TRHF_COLCON_CALCMGR : public tabela::TMgr<TRHF_COLCON_CALCMGR, TRHF_COLCON_CALC> {
    FOLHA_MGR(TRHF_COLCON_CALCMGR, "VW_QRHF_EMP_TCOLCON_CALC", "tbColConCalc", tabela::RH)

public:
    //! The private pension of a payment made on prRefFolhaComp (YYYYMMDD) to the employees of the
    //! conditions (texts on BDCODEMP and BDCODCOL): one row per contract with the month's and the 13th
    //! salary's amounts (BDVALORPREVPRIVNCOL, BDVALORPREVPRIV13COL). As in a payroll of the payment's
    //! month, the launches in force in it give the amounts; a contract without launches keeps the amounts
    //! declared on it. Ordered and searchable by BDCODEMP;BDCODCOL.
    void Select_CalculoFolhaCompl(const std::string &prCondEmpresa, const std::string &prCondColaborador,
                                  int prRefFolhaComp);
    Currency GetVALORPREVPRIVNCOL() { return FN("BDVALORPREVPRIVNCOL").AsCurrency(); }
    Currency GetVALORPREVPRIV13COL() { return FN("BDVALORPREVPRIV13COL").AsCurrency(); }
};

} // namespace folha
