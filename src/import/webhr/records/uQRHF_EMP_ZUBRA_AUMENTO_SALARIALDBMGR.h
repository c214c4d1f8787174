#pragma once
// The staging table of the salary raises the web HR sends (QRHF_EMP_ZUBRA_AUMENTO_SALARIAL).
#include "import/webhr/records/uQRHF_EMP_ZUBRA_AUMENTO_SALARIALDB.h"

namespace folha {

class TQRHF_EMP_ZUBRA_AUMENTO_SALARIALMGR : public TQRHF_EMP_ZUBRA_AUMENTO_SALARIAL {
public:
    std::string ClassName() const override { return "TQRHF_EMP_ZUBRA_AUMENTO_SALARIALMGR"; }
    TQRHF_EMP_ZUBRA_AUMENTO_SALARIALMGR(TComponent *prOwner, bool prCad, bool prIntegracao)
        : TQRHF_EMP_ZUBRA_AUMENTO_SALARIAL(prOwner, "TQRHF_EMP_ZUBRA_AUMENTO_SALARIALMGR",
                                           "QRHF_EMP_ZUBRA_AUMENTO_SALARIAL", prCad, prIntegracao) {}
    static TQRHF_EMP_ZUBRA_AUMENTO_SALARIALMGR *CreateMgr(TComponent *prOwner, bool prCad, bool prIntegracao) {
        return new TQRHF_EMP_ZUBRA_AUMENTO_SALARIALMGR(prOwner, prCad, prIntegracao);
    }
    static TQRHF_EMP_ZUBRA_AUMENTO_SALARIALMGR *CreateMgrFirst0(TComponent *prOwner, bool prCad) {
        auto *m = new TQRHF_EMP_ZUBRA_AUMENTO_SALARIALMGR(prOwner, prCad, false);
        m->CommandText("select first 0 * from QRHF_EMP_ZUBRA_AUMENTO_SALARIAL");
        return m;
    }
    //! Company; a raise stored after this one (information only).
    void GetInconsistenciaRegistroDAO(TInconsistencias_JOV &prInconsistencia) override;
};

} // namespace folha
