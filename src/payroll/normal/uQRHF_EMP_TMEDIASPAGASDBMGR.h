#pragma once
// Items of the union's averages plan already paid to an employee on their longest averaging
// period (QRHF_EMP_TMEDIASPAGAS): the normal payroll rewrites them, HomologNet reads them.
#include "platform/jovcomp/uTabela.h"

namespace folha {

#define TQRHF_EMP_TMEDIASPAGAS_COLUNAS(C)                                                                              \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(INT, CODPMS, "BDCODPMS")                                                                                         \
    C(INT, CODIMS, "BDCODIMS")

class TQRHF_EMP_TMEDIASPAGAS : public TDAOFactory {
    FOLHA_TABELA(TQRHF_EMP_TMEDIASPAGAS, TQRHF_EMP_TMEDIASPAGAS_COLUNAS)
};

class TQRHF_EMP_TMEDIASPAGASMGR : public tabela::TMgr<TQRHF_EMP_TMEDIASPAGASMGR, TQRHF_EMP_TMEDIASPAGAS> {
    FOLHA_MGR(TQRHF_EMP_TMEDIASPAGASMGR, "QRHF_EMP_TMEDIASPAGAS", "tbQRHF_EMP_TMEDIASPAGAS", tabela::FolhaEmpresa)
    FOLHA_GRAVACAO(MediasPagas)

public:
    //! With the write flag: post type tpFirst0.
    static TQRHF_EMP_TMEDIASPAGASMGR *CreateMgr(TComponent *prOwner, bool prCad = false) {
        return Criar(prOwner, Modulos.Modulo(prCad), prCad ? TPostType::tpFirst0 : TPostType::tpTable);
    }
    //! Records a paid plan item of the employee: the row of the write set with that key, else a new one.
    void RegistraPaga(int prCodEmp, int prCodCol, int prCodPMS, int prCodIMS);
    //! The employee's paid plan items with the plan item's kind, vacation flag, months and range.
    void select_HomologNet(int prCodEmp, int prCodCol);
};

} // namespace folha
