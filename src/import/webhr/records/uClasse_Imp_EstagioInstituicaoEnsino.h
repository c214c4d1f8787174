#pragma once
// The educational institutions of the internships (record code 7), registrations of no company: the
// line's tax number finds the row it replaces; a new one gets the next code when the rows are written.
#include "import/webhr/uDAOImportacaoZubra.h"
#include "import/webhr/uImportacaoZUBRA.h"

#include <map>

namespace folha {

class TClasse_Imp_EstagioInstituicaoEnsino : public TImportacaoZUBRA {
public:
    TClasse_Imp_EstagioInstituicaoEnsino(TComponent *prOwner, TListaClassesZubra *prLista,
                                         TInconsistencias_JOV *prInconsistencias);

    void CriaDao() override;
    void CarregaLayout() override;
    void InicializaImportacao() override { FUltimosCodigos.clear(); }
    nlohmann::ordered_json GetLinhasRevisao() const override;

private:
    std::map<std::string, int> FUltimosCodigos;
};

} // namespace folha
