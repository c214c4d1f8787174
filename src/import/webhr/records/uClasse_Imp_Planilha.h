#pragma once
// A launch of the normal payroll's sheet the web HR sends (record code 108): an item with its reference and value on a
// date; a date in the month of the admission moves to the admission.
#include "import/webhr/records/uClasse_Imp_Evento.h"

namespace folha {

class TClasse_Imp_Planilha : public TClasse_Imp_EventoDe<"TClasse_Imp_Planilha"> {
public:
    using TClasse_Imp_EventoDe::TClasse_Imp_EventoDe;
    void CarregaLayout() override;
    void CriaDao() override;
};

} // namespace folha
