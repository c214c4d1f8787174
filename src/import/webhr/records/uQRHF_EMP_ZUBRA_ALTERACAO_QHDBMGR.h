#pragma once
// The staging table of the changes of work schedule the web HR sends (QRHF_EMP_ZUBRA_ALTERACAO_QH).
#include "import/webhr/records/uQRHF_EMP_ZUBRA_ALTERACAO_QHDB.h"

namespace folha {

class TQRHF_EMP_ZUBRA_ALTERACAO_QHMGR : public TQRHF_EMP_ZUBRA_ALTERACAO_QH {
public:
    std::string ClassName() const override { return "TQRHF_EMP_ZUBRA_ALTERACAO_QHMGR"; }
    TQRHF_EMP_ZUBRA_ALTERACAO_QHMGR(TComponent *prOwner, bool prCad, bool prIntegracao)
        : TQRHF_EMP_ZUBRA_ALTERACAO_QH(prOwner, "TQRHF_EMP_ZUBRA_ALTERACAO_QHMGR", "QRHF_EMP_ZUBRA_ALTERACAO_QH", prCad,
                                       prIntegracao) {}
    static TQRHF_EMP_ZUBRA_ALTERACAO_QHMGR *CreateMgr(TComponent *prOwner, bool prCad, bool prIntegracao) {
        return new TQRHF_EMP_ZUBRA_ALTERACAO_QHMGR(prOwner, prCad, prIntegracao);
    }
    static TQRHF_EMP_ZUBRA_ALTERACAO_QHMGR *CreateMgrFirst0(TComponent *prOwner, bool prCad) {
        auto *m = new TQRHF_EMP_ZUBRA_ALTERACAO_QHMGR(prOwner, prCad, false);
        m->CommandText("select first 0 * from QRHF_EMP_ZUBRA_ALTERACAO_QH");
        return m;
    }
    //! The schedule plan and the schedule: both given, and the pair registered.
    void GetInconsistenciaRegistroDAO(TInconsistencias_JOV &prInconsistencia) override;
};

} // namespace folha
