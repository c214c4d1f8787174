#pragma once
// The staging table of the 13th-salary and advance schedules of the web HR (QRHF_EMP_ZUBRA_13SALARIO),
// the two kinds told apart by BDTIPO (1: 13th salary, 0: its advance).
#include "import/webhr/records/uQRHF_EMP_ZUBRA_13SALARIODB.h"

namespace folha {

class TQRHF_EMP_ZUBRA_13SALARIOMGR : public TQRHF_EMP_ZUBRA_13SALARIO {
public:
    std::string ClassName() const override { return "TQRHF_EMP_ZUBRA_13SALARIOMGR"; }
    TQRHF_EMP_ZUBRA_13SALARIOMGR(TComponent *prOwner, bool prCad, bool prIntegracao)
        : TQRHF_EMP_ZUBRA_13SALARIO(prOwner, "TQRHF_EMP_ZUBRA_13SALARIOMGR", "QRHF_EMP_ZUBRA_13SALARIO", prCad,
                                    prIntegracao) {}
    static TQRHF_EMP_ZUBRA_13SALARIOMGR *CreateMgr(TComponent *prOwner, bool prCad, bool prIntegracao) {
        return new TQRHF_EMP_ZUBRA_13SALARIOMGR(prOwner, prCad, prIntegracao);
    }
    static TQRHF_EMP_ZUBRA_13SALARIOMGR *CreateMgrFirst0(TComponent *prOwner, bool prCad) {
        auto *m = new TQRHF_EMP_ZUBRA_13SALARIOMGR(prOwner, prCad, false);
        m->CommandText("select first 0 * from QRHF_EMP_ZUBRA_13SALARIO");
        return m;
    }

    //! The schedules of one kind (1: 13th salary, 0: advance).
    void CarregaDadosTemporarioZubra(int prTipo);
    void CarregaDadosTemporarioZubra() override { CarregaDadosTemporarioZubra(1); }
    //! The category of the employee's entries: company and employee.
    TCategoriaInconsistencia GetArrayCategoryInconsistencia() {
        return {"Empresa: " + std::to_string(GetCODEMP()), "Colaborador: " + std::to_string(GetCODCOL())};
    }
    //! Company; a termination before the schedule's month; a 13th salary or advance of its year already
    //! calculated.
    void GetInconsistenciaRegistroDAO(TInconsistencias_JOV &prInconsistencia) override;
};

} // namespace folha
