#pragma once
// The staging table of the vacations the web HR schedules (QRHF_EMP_ZUBRA_PERIODO_FERIAS): each
// period with the acquisition period it uses and the balance of days, checked before it is written.
#include "import/webhr/records/uQRHF_EMP_ZUBRA_PERIODO_FERIASDB.h"

namespace folha {

class TQRHF_EMP_ZUBRA_PERIODO_FERIASMGR : public TQRHF_EMP_ZUBRA_PERIODO_FERIAS {
public:
    std::string ClassName() const override { return "TQRHF_EMP_ZUBRA_PERIODO_FERIASMGR"; }
    TQRHF_EMP_ZUBRA_PERIODO_FERIASMGR(TComponent *prOwner, bool prCad, bool prIntegracao)
        : TQRHF_EMP_ZUBRA_PERIODO_FERIAS(prOwner, "TQRHF_EMP_ZUBRA_PERIODO_FERIASMGR", "QRHF_EMP_ZUBRA_PERIODO_FERIAS",
                                         prCad, prIntegracao) {}
    static TQRHF_EMP_ZUBRA_PERIODO_FERIASMGR *CreateMgr(TComponent *prOwner, bool prCad, bool prIntegracao) {
        return new TQRHF_EMP_ZUBRA_PERIODO_FERIASMGR(prOwner, prCad, prIntegracao);
    }
    static TQRHF_EMP_ZUBRA_PERIODO_FERIASMGR *CreateMgrFirst0(TComponent *prOwner, bool prCad) {
        auto *m = new TQRHF_EMP_ZUBRA_PERIODO_FERIASMGR(prOwner, prCad, false);
        m->CommandText("select first 0 * from QRHF_EMP_ZUBRA_PERIODO_FERIAS");
        return m;
    }

    //! Company, first day or allowance, a period before the admission, days over the balance (the user
    //! is asked), a stored vacation over the first day, a termination by it.
    void GetInconsistenciaRegistroDAO(TInconsistencias_JOV &prInconsistencia) override;
};

} // namespace folha
