#pragma once
// A warning notice (record code 119); one of the same employee and date keeps the stored notice's code.
#include "import/webhr/records/uClasse_Imp_Evento.h"

namespace folha {

class TClasse_Imp_AdvertenciaLancamento : public TClasse_Imp_EventoDe<"TClasse_Imp_AdvertenciaLancamento"> {
public:
    using TClasse_Imp_EventoDe::TClasse_Imp_EventoDe;
    void CarregaLayout() override;
    void CriaDao() override;
};

} // namespace folha
