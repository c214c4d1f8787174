#pragma once
// The web HR's changes of job function (record code 52), in the function plan of the company, into their staging table.
#include "import/webhr/records/uTemporarioZubraDBMGR.h"

namespace folha {

class TClasse_Imp_AlteracaoFuncao : public TImportacaoZUBRATemporario {
public:
    TClasse_Imp_AlteracaoFuncao(TComponent *prOwner, TListaClassesZubra *prLista,
                                TInconsistencias_JOV *prInconsistencias)
        : TImportacaoZUBRATemporario(prOwner, prLista, prInconsistencias, "TClasse_Imp_AlteracaoFuncao") {}
    void CarregaLayout() override;
    void CriaDao() override;

protected:
    nlohmann::ordered_json LinhaRevisao(TDAOFactory &prDao) const override;
};

} // namespace folha
