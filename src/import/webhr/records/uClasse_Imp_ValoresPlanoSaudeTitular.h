#pragma once
// A month's health-plan fee and co-participation of the holder (record code 116), on the company's plan.
#include "import/webhr/records/uClasse_Imp_Evento.h"

namespace folha {

class TClasse_Imp_ValoresPlanoSaudeTitular : public TClasse_Imp_Evento {
public:
    TClasse_Imp_ValoresPlanoSaudeTitular(TComponent *prOwner, TListaClassesZubra *prLista,
                                         TInconsistencias_JOV *prInconsistencias);
    ~TClasse_Imp_ValoresPlanoSaudeTitular() override;
    void CarregaLayout() override;
    void CriaDao() override;
};

} // namespace folha
