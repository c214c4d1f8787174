#pragma once
// The staging table of the changes of job function the web HR sends (QRHF_EMP_ZUBRA_ALTERACAO_FUNCAO).
#include "import/webhr/records/uQRHF_EMP_ZUBRA_ALTERACAO_FUNCAODB.h"

namespace folha {

class TQRHF_EMP_ZUBRA_ALTERACAO_FUNCAOMGR : public TQRHF_EMP_ZUBRA_ALTERACAO_FUNCAO {
public:
    std::string ClassName() const override { return "TQRHF_EMP_ZUBRA_ALTERACAO_FUNCAOMGR"; }
    TQRHF_EMP_ZUBRA_ALTERACAO_FUNCAOMGR(TComponent *prOwner, bool prCad, bool prIntegracao)
        : TQRHF_EMP_ZUBRA_ALTERACAO_FUNCAO(prOwner, "TQRHF_EMP_ZUBRA_ALTERACAO_FUNCAOMGR",
                                           "QRHF_EMP_ZUBRA_ALTERACAO_FUNCAO", prCad, prIntegracao) {}
    static TQRHF_EMP_ZUBRA_ALTERACAO_FUNCAOMGR *CreateMgr(TComponent *prOwner, bool prCad, bool prIntegracao) {
        return new TQRHF_EMP_ZUBRA_ALTERACAO_FUNCAOMGR(prOwner, prCad, prIntegracao);
    }
    static TQRHF_EMP_ZUBRA_ALTERACAO_FUNCAOMGR *CreateMgrFirst0(TComponent *prOwner, bool prCad) {
        auto *m = new TQRHF_EMP_ZUBRA_ALTERACAO_FUNCAOMGR(prOwner, prCad, false);
        m->CommandText("select first 0 * from QRHF_EMP_ZUBRA_ALTERACAO_FUNCAO");
        return m;
    }
    //! The function plan and the function: both given, and the pair registered.
    void GetInconsistenciaRegistroDAO(TInconsistencias_JOV &prInconsistencia) override;
};

} // namespace folha
