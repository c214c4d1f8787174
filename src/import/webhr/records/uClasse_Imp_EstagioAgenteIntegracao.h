#pragma once
// The integration agents of the internships (record code 8), registrations of no company: the line's tax
// number finds the row it replaces; a new one gets the next code when the rows are written.
#include "import/webhr/uDAOImportacaoZubra.h"
#include "import/webhr/uImportacaoZUBRA.h"

#include <map>

namespace folha {

class TClasse_Imp_EstagioAgenteIntegracao : public TImportacaoZUBRA {
public:
    TClasse_Imp_EstagioAgenteIntegracao(TComponent *prOwner, TListaClassesZubra *prLista,
                                        TInconsistencias_JOV *prInconsistencias);

    void CriaDao() override;
    void CarregaLayout() override;
    void InicializaImportacao() override { FUltimosCodigos.clear(); }
    nlohmann::ordered_json GetLinhasRevisao() const override;

private:
    std::map<std::string, int> FUltimosCodigos;
};

} // namespace folha
