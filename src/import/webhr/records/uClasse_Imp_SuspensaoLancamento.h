#pragma once
// A suspension notice (record code 120) with its days and the day of return.
#include "import/webhr/records/uClasse_Imp_Evento.h"

namespace folha {

class TClasse_Imp_SuspensaoLancamento : public TClasse_Imp_Evento {
public:
    TClasse_Imp_SuspensaoLancamento(TComponent *prOwner, TListaClassesZubra *prLista,
                                    TInconsistencias_JOV *prInconsistencias);
    ~TClasse_Imp_SuspensaoLancamento() override;
    void CarregaLayout() override;
    void CriaDao() override;
};

} // namespace folha
