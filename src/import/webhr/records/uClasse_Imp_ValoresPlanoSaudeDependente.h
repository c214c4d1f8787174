#pragma once
// A month's health-plan fee and co-participation of a dependant (record code 117), the dependant found by the web HR's
// identifiers when the line has no code.
#include "import/webhr/records/uClasse_Imp_Evento.h"

namespace folha {

class TClasse_Imp_ValoresPlanoSaudeDependente : public TClasse_Imp_EventoDe<"TClasse_Imp_ValoresPlanoSaudeDependente"> {
public:
    using TClasse_Imp_EventoDe::TClasse_Imp_EventoDe;
    void CarregaLayout() override;
    void CriaDao() override;
};

} // namespace folha
