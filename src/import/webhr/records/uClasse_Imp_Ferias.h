#pragma once
// The vacations the web HR schedules (record code 55): each period goes to the vacation staging table
// with the acquisition period it uses, the balance of that period and the days already granted in it;
// the host's individual vacation calculation reads them from there.
#include "import/webhr/records/uTemporarioZubraDBMGR.h"

namespace folha {

class TClasse_Imp_Ferias : public TImportacaoZUBRATemporario {
public:
    TClasse_Imp_Ferias(TComponent *prOwner, TListaClassesZubra *prLista, TInconsistencias_JOV *prInconsistencias)
        : TImportacaoZUBRATemporario(prOwner, prLista, prInconsistencias, "TClasse_Imp_Ferias") {}
    void CarregaLayout() override;
    void CriaDao() override;

protected:
    nlohmann::ordered_json LinhaRevisao(TDAOFactory &prDao) const override;
};

} // namespace folha
