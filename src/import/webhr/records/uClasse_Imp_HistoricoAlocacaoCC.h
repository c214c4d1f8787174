#pragma once
// The time an employee spends on a cost centre from a day on (record code 106), in days, hours or a percentage.
#include "import/webhr/records/uClasse_Imp_Evento.h"

namespace folha {

class TClasse_Imp_HistoricoAlocacaoCC : public TClasse_Imp_EventoDe<"TClasse_Imp_HistoricoAlocacaoCC"> {
public:
    using TClasse_Imp_EventoDe::TClasse_Imp_EventoDe;
    void CarregaLayout() override;
    void CriaDao() override;
};

} // namespace folha
