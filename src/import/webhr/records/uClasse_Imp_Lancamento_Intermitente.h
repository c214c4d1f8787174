#pragma once
// A launch on an intermittent contract (record code 138): the date moves into the contract's service period.
#include "import/webhr/records/uClasse_Imp_Evento.h"

namespace folha {

class TClasse_Imp_Lancamento_Intermitente : public TClasse_Imp_EventoDe<"TClasse_Imp_Lancamento_Intermitente"> {
public:
    using TClasse_Imp_EventoDe::TClasse_Imp_EventoDe;
    void CarregaLayout() override;
    void CriaDao() override;
};

} // namespace folha
