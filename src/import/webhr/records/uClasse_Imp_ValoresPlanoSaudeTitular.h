#pragma once
// A month's health-plan fee and co-participation of the holder (record code 116), on the company's plan.
#include "import/webhr/records/uClasse_Imp_Evento.h"

namespace folha {

class TClasse_Imp_ValoresPlanoSaudeTitular : public TClasse_Imp_EventoDe<"TClasse_Imp_ValoresPlanoSaudeTitular"> {
public:
    using TClasse_Imp_EventoDe::TClasse_Imp_EventoDe;
    void CarregaLayout() override;
    void CriaDao() override;
};

} // namespace folha
