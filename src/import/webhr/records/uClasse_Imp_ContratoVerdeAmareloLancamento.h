#pragma once
// A green-and-yellow employment contract (record code 31), every field as on the line.
#include "import/webhr/records/uClasse_Imp_Evento.h"

namespace folha {

class TClasse_Imp_ContratoVerdeAmareloLancamento
    : public TClasse_Imp_EventoDe<"TClasse_Imp_ContratoVerdeAmareloLancamento"> {
public:
    using TClasse_Imp_EventoDe::TClasse_Imp_EventoDe;
    void CarregaLayout() override;
    void CriaDao() override;
};

} // namespace folha
