#pragma once
// The integration agents of the internships (record code 8).
#include "import/webhr/records/uClasse_Imp_EntidadeEstagio.h"

namespace folha {

class TClasse_Imp_EstagioAgenteIntegracao : public TClasse_Imp_EntidadeEstagio {
public:
    TClasse_Imp_EstagioAgenteIntegracao(TComponent *prOwner, TListaClassesZubra *prLista,
                                        TInconsistencias_JOV *prInconsistencias);
};

} // namespace folha
