#pragma once
// A suspension notice (record code 120) with its days and the day of return.
#include "import/webhr/records/uClasse_Imp_Evento.h"

namespace folha {

class TClasse_Imp_SuspensaoLancamento : public TClasse_Imp_EventoDe<"TClasse_Imp_SuspensaoLancamento"> {
public:
    using TClasse_Imp_EventoDe::TClasse_Imp_EventoDe;
    void CarregaLayout() override;
    void CriaDao() override;
};

} // namespace folha
