#pragma once
// The 13th-salary schedules of the web HR (record code 57, BDTIPO 1) and those of its advance (record
// code 56, BDTIPO 0, uClasse_Imp_Ad13Salario): one staging table for both kinds, which either class
// empties when it is first made in a run; the host's individual calculations read them from there.
#include "import/webhr/records/uTemporarioZubraDBMGR.h"

namespace folha {

class TClasse_Imp_13Salario : public TImportacaoZUBRATemporario {
public:
    TClasse_Imp_13Salario(TComponent *prOwner, TListaClassesZubra *prLista, TInconsistencias_JOV *prInconsistencias,
                          std::string prClassName = "TClasse_Imp_13Salario")
        : TImportacaoZUBRATemporario(prOwner, prLista, prInconsistencias, std::move(prClassName)) {}
    void CarregaLayout() override;
    void CriaDao() override;

protected:
    //! The constant of BDTIPO and the formula of the proportion code.
    virtual const char *Tipo() const { return "1"; }
    virtual std::string FormulaProporcao() { return ""; }
    virtual const char *Descricao() const { return "Agendamento de 13º salário"; }
    nlohmann::ordered_json LinhaRevisao(TDAOFactory &prDao) const override;
};

} // namespace folha
