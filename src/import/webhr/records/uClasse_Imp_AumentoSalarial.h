#pragma once
// The web HR's salary raises (record code 51): date, percentage or value, kind, motive (registered when new), into
// their staging table.
#include "import/webhr/records/uTemporarioZubraDBMGR.h"

namespace folha {

class TClasse_Imp_AumentoSalarial : public TImportacaoZUBRATemporario {
public:
    TClasse_Imp_AumentoSalarial(TComponent *prOwner, TListaClassesZubra *prLista,
                                TInconsistencias_JOV *prInconsistencias)
        : TImportacaoZUBRATemporario(prOwner, prLista, prInconsistencias, "TClasse_Imp_AumentoSalarial") {}
    void CarregaLayout() override;
    void CriaDao() override;

protected:
    nlohmann::ordered_json LinhaRevisao(TDAOFactory &prDao) const override;
};

} // namespace folha
