#pragma once
// The time an employee spends on a cost centre from a day on (record code 106), in days, hours or a percentage.
#include "import/webhr/records/uClasse_Imp_Evento.h"

namespace folha {

class TClasse_Imp_HistoricoAlocacaoCC : public TClasse_Imp_Evento {
public:
    TClasse_Imp_HistoricoAlocacaoCC(TComponent *prOwner, TListaClassesZubra *prLista,
                                    TInconsistencias_JOV *prInconsistencias);
    ~TClasse_Imp_HistoricoAlocacaoCC() override;
    void CarregaLayout() override;
    void CriaDao() override;
};

} // namespace folha
