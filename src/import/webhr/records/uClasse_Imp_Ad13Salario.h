#pragma once
// The advance of the 13th salary the web HR schedules (record code 56): the 13th-salary layout with
// BDTIPO 0 and the proportion code converted (1 stays 1, 3 becomes 2, anything else 0).
#include "import/webhr/records/uClasse_Imp_13Salario.h"

namespace folha {

class TClasse_Imp_Ad13Salario : public TClasse_Imp_13Salario {
public:
    TClasse_Imp_Ad13Salario(TComponent *prOwner, TListaClassesZubra *prLista, TInconsistencias_JOV *prInconsistencias)
        : TClasse_Imp_13Salario(prOwner, prLista, prInconsistencias, "TClasse_Imp_Ad13Salario") {}

protected:
    const char *Tipo() const override { return "0"; }
    std::string FormulaProporcao() override { return GetFxCampo(TTipoFormulaZubra::tfrConvProporcAd13, "BDPROPORC13"); }
    const char *Descricao() const override { return "Agendamento de adiantamento 13º salário"; }
};

} // namespace folha
