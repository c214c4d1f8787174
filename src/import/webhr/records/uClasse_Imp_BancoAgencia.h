#pragma once
// The banks of the web HR (record code 2): a line of 20 positions becomes a bank (TBANCOS) and one of
// its branches (TBANCOS_AG).
#include "import/webhr/uDAOImportacaoZubra.h"
#include "import/webhr/uImportacaoZUBRA.h"

namespace folha {

class TClasse_Imp_BancoAgencia : public TImportacaoZUBRA {
public:
    TClasse_Imp_BancoAgencia(TComponent *prOwner, TListaClassesZubra *prLista, TInconsistencias_JOV *prInconsistencias);

    void CriaDao() override;
    void CarregaLayout() override;
    //! banco, nome, agencia, nome_agencia, cidade.
    nlohmann::ordered_json GetLinhasRevisao() const override;

    TDAOImportacaoZubra *FAgenciasMGR = nullptr; //!< the branches (TBancosAgMGR)
};

} // namespace folha
