#pragma once
// The person's other employments as the payroll kinds read them (QRHF_EMP_TCOLCON_MVINC): what each
// other employer declared of INSS base and contribution for a month, the month's (BDTIPOCALC 0) and the
// 13th salary's (1). The table class and its manager.
#include "platform/jovcomp/uTabela.h"

#include <string>

namespace folha {

#define TRHF_COLCON_MVINC_COLUNAS(C)                                                                                   \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(INT, REFMV, "BDREFMV")                                                                                           \
    C(INT, TIPOCALC, "BDTIPOCALC")                                                                                     \
    C(STR, CNPJRESP, "BDCNPJRESP", 20)                                                                                 \
    C(MONEY, BASEINSS, "BDBASEINSS")                                                                                   \
    C(MONEY, VALORINSS, "BDVALORINSS")

class TRHF_COLCON_MVINC : public TDAOFactory {
    FOLHA_TABELA(TRHF_COLCON_MVINC, TRHF_COLCON_MVINC_COLUNAS)
};

class TRHF_COLCON_MVINCMGR : public tabela::TMgr<TRHF_COLCON_MVINCMGR, TRHF_COLCON_MVINC> {
    FOLHA_MGR(TRHF_COLCON_MVINCMGR, "QRHF_EMP_TCOLCON_MVINC", "tbColConMVinc", tabela::Folha)

public:
    //! The other employments of month prRef of the employees of the conditions (texts on BDCODEMP and
    //! BDCODCOL, "" for none), one row per employee with the month's and the 13th salary's base and
    //! contribution (BDBASEINSSNCOL, BDVALORINSSNCOL, BDBASEINSS13COL, BDVALORINSS13COL); with
    //! prPorResponsavel 1, one row per other employer (BDCNPJRESP) instead. prTipoCalc keeps the rows of
    //! one kind (0 month, 1 13th salary; -1 both). Ordered and searchable by BDCODEMP;BDCODCOL.
    void Select_Calc(const std::string &prCondEmpresa, const std::string &prCondColaborador, int prRef, int prTipoCalc,
                     int prPorResponsavel);
    //! The launches of the month of the employees of the conditions that tell the calculation to ignore
    //! the INSS (BDIGNORAINSS), with BDCODEMP, BDCODCOL and BDCODMV.
    void Select_Lanc_INSS_Ignorado(const std::string &prCondEmpresa, const std::string &prCondColaborador, int prRef);
    //! Stands on the employee's row; false when he has no other employment in the month.
    bool Search_Colaborador(int prCodEmp, int prCodCol);
    Currency GetBASEINSSNCOL() { return FN("BDBASEINSSNCOL").AsCurrency(); }
    Currency GetVALORINSSNCOL() { return FN("BDVALORINSSNCOL").AsCurrency(); }
    Currency GetBASEINSS13COL() { return FN("BDBASEINSS13COL").AsCurrency(); }
    Currency GetVALORINSS13COL() { return FN("BDVALORINSS13COL").AsCurrency(); }
};

} // namespace folha
