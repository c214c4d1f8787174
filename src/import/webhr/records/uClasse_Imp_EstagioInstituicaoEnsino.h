#pragma once
// The educational institutions of the internships (record code 7).
#include "import/webhr/records/uClasse_Imp_EntidadeEstagio.h"

namespace folha {

class TClasse_Imp_EstagioInstituicaoEnsino : public TClasse_Imp_EntidadeEstagio {
public:
    TClasse_Imp_EstagioInstituicaoEnsino(TComponent *prOwner, TListaClassesZubra *prLista,
                                         TInconsistencias_JOV *prInconsistencias);
};

} // namespace folha
