#pragma once
// The pay-item entries of the web HR split by cost centre (record code 109): each line becomes a
// prepared pay item of the normal payroll (QRHF_EMP_TVERBAPREPFN) for the person, the month and the
// order of the cost centre in the person's allocation of that month.
#include "import/webhr/uDAOImportacaoZubra.h"
#include "import/webhr/uImportacaoZUBRA.h"

namespace folha {

class TClasse_Imp_CentroCusto : public TImportacaoZUBRA {
public:
    TClasse_Imp_CentroCusto(TComponent *prOwner, TListaClassesZubra *prLista, TInconsistencias_JOV *prInconsistencias);

    void CriaDao() override;
    void CarregaLayout() override;
    //! bdcodemp, bdcodcol, bdreferencia, bdcodver, bdcodtpcc, bdordem, bdrefvpfn, bdvalvpfn.
    nlohmann::ordered_json GetLinhasRevisao() const override;
};

} // namespace folha
