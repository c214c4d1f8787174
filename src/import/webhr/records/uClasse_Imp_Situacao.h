#pragma once
// An employee's leave or situation the web HR sends (record code 54), into the employee situations.
#include "import/webhr/records/uClasse_Imp_Evento.h"

namespace folha {

class TClasse_Imp_Situacao : public TClasse_Imp_EventoDe<"TClasse_Imp_Situacao"> {
public:
    using TClasse_Imp_EventoDe::TClasse_Imp_EventoDe;
    void CarregaLayout() override;
    void CriaDao() override;
};

} // namespace folha
