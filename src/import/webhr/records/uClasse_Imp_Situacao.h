#pragma once
// An employee's leave or situation the web HR sends (record code 54), into the employee situations.
#include "import/webhr/records/uClasse_Imp_Evento.h"

namespace folha {

class TClasse_Imp_Situacao : public TClasse_Imp_Evento {
public:
    TClasse_Imp_Situacao(TComponent *prOwner, TListaClassesZubra *prLista, TInconsistencias_JOV *prInconsistencias);
    ~TClasse_Imp_Situacao() override;
    void CarregaLayout() override;
    void CriaDao() override;
};

} // namespace folha
