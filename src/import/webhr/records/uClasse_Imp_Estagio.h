#pragma once
// The internships of the web HR (record code 9): a line of 21 positions becomes the internship of a
// person (QRH_EMP_TCOLCON_ESTAGIO) with its institution, its integration agent and its supervisor. An
// institution or agent registered by the same import is linked when the rows are written.
#include "import/webhr/uDAOImportacaoZubra.h"
#include "import/webhr/uImportacaoZUBRA.h"

#include <map>

namespace folha {

class TClasse_Imp_Estagio : public TImportacaoZUBRA {
public:
    TClasse_Imp_Estagio(TComponent *prOwner, TListaClassesZubra *prLista, TInconsistencias_JOV *prInconsistencias);

    void CriaDao() override;
    void CarregaLayout() override;
    void InicializaImportacao() override { FUltimosCodigos.clear(); }
    nlohmann::ordered_json GetLinhasRevisao() const override;
    //! The internship's code, and the institution's and agent's of the same import, when the rows are written.
    Variant AlteraValorCampoNoCommit(TDAOImportacaoZubra &prDao, const std::string &prCampo,
                                     bool &prUsarValorRetornado);

private:
    std::map<std::string, int> FUltimosCodigos;
};

} // namespace folha
