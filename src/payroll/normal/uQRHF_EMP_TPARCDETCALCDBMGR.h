#pragma once
// How much of each payroll-loan instalment a calculation discounted (QRHF_EMP_TPARCDETCALC): in the
// vacation, in the salary advance and in the normal payroll. Written with the calculation's result.
#include "platform/jovcomp/uTabela.h"

namespace folha {

#define TQRHF_EMP_TPARCDETCALC_COLUNAS(C)                                                                              \
    C(INT, CODPARCCALC, "BDCODPARCCALC")                                                                               \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(INT, CODPARC, "BDCODPARC")                                                                                       \
    C(INT, PARCELAPI, "BDPARCELAPI")                                                                                   \
    C(INT, REFCALC, "BDREFCALC")                                                                                       \
    C(INT, TIPOCALC, "BDTIPOCALC")                                                                                     \
    C(INT, ORDEM, "BDORDEM")                                                                                           \
    C(INT, CODVER, "BDCODVER")                                                                                         \
    C(MONEY, DESCFER, "BDDESCFER")                                                                                     \
    C(MONEY, DESCADS, "BDDESCADS")                                                                                     \
    C(MONEY, DESCFN, "BDDESCFN")

class TQRHF_EMP_TPARCDETCALC : public TDAOFactory {
    FOLHA_TABELA(TQRHF_EMP_TPARCDETCALC, TQRHF_EMP_TPARCDETCALC_COLUNAS)
};

class TQRHF_EMP_TPARCDETCALCMGR : public tabela::TMgr<TQRHF_EMP_TPARCDETCALCMGR, TQRHF_EMP_TPARCDETCALC> {
    FOLHA_MGR(TQRHF_EMP_TPARCDETCALCMGR, "QRHF_EMP_TPARCDETCALC", "tbQRHF_EMP_TPARCDETCALC", tabela::FolhaEmpresa)
    FOLHA_GRAVACAO(ParcelamentoCalculo)

public:
    //! Finds the write set's row of an instalment in a calculation of the reference.
    bool SearchParcela(int prEmp, int prCol, int prCodParc, int prParcela, int prRef);
};

} // namespace folha
