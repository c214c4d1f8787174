#pragma once
// The web HR's changes of work schedule (record code 53), in the schedule plan of the company, with the codes of night
// work, working-time regime, working day and shift converted, into their staging table.
#include "import/webhr/records/uTemporarioZubraDBMGR.h"

namespace folha {

class TClasse_Imp_AlteracaoQuadroHorario : public TImportacaoZUBRATemporario {
public:
    TClasse_Imp_AlteracaoQuadroHorario(TComponent *prOwner, TListaClassesZubra *prLista,
                                       TInconsistencias_JOV *prInconsistencias)
        : TImportacaoZUBRATemporario(prOwner, prLista, prInconsistencias, "TClasse_Imp_AlteracaoQuadroHorario") {}
    void CarregaLayout() override;
    void CriaDao() override;

protected:
    nlohmann::ordered_json LinhaRevisao(TDAOFactory &prDao) const override;
};

} // namespace folha
