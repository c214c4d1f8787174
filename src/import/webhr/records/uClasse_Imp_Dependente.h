#pragma once
// The dependants of the web HR (record code 5): a line of 25 positions becomes a dependant of an
// employee (QRH_EMP_TDEP, with its IR, family-allowance and health-plan flags) and the dependant's row
// of the month of its entry (QRH_EMP_TDEP_REF). A new dependant gets its code when the rows are written.
#include "import/webhr/uDAOImportacaoZubra.h"
#include "import/webhr/uImportacaoZUBRA.h"

#include <map>

namespace folha {

class TClasse_Imp_Dependente : public TImportacaoZUBRA {
public:
    TClasse_Imp_Dependente(TComponent *prOwner, TListaClassesZubra *prLista, TInconsistencias_JOV *prInconsistencias);

    void CriaDao() override;
    void CarregaLayout() override;
    void SetCamposAuxiliaresDataSetPrincipal() override;
    void InicializaImportacao() override;
    //! empresa, colaborador, dependente, nome, cpf, nascimento, ir, salario_familia.
    nlohmann::ordered_json GetLinhasRevisao() const override;
    //! Gives a new dependant its code (and the person's, found by the web HR's id) when the rows are written.
    Variant AlteraValorCampoNoCommit(TDAOImportacaoZubra &prDao, const std::string &prCampo,
                                     bool &prUsarValorRetornado);

    TDAOImportacaoZubra *FQRH_EMP_TDEP = nullptr; //!< the month rows (TQRH_EMP_TDEP_REFMGR)

private:
    std::map<std::string, int> FUltimosCodigos; //!< last dependant code handed out per company and person
};

} // namespace folha
