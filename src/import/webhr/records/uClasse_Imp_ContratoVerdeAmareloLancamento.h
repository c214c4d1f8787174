#pragma once
// A green-and-yellow employment contract (record code 31), every field as on the line.
#include "import/webhr/records/uClasse_Imp_Evento.h"

namespace folha {

class TClasse_Imp_ContratoVerdeAmareloLancamento : public TClasse_Imp_Evento {
public:
    TClasse_Imp_ContratoVerdeAmareloLancamento(TComponent *prOwner, TListaClassesZubra *prLista,
                                               TInconsistencias_JOV *prInconsistencias);
    ~TClasse_Imp_ContratoVerdeAmareloLancamento() override;
    void CarregaLayout() override;
    void CriaDao() override;
};

} // namespace folha
