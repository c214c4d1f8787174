#include "import/webhr/records/uClasse_Imp_EstagioInstituicaoEnsino.h"

#include "import/webhr/uImportacaoZUBRADBMGR.h"

namespace folha {

TClasse_Imp_EstagioInstituicaoEnsino::TClasse_Imp_EstagioInstituicaoEnsino(TComponent *prOwner,
                                                                           TListaClassesZubra *prLista,
                                                                           TInconsistencias_JOV *prInconsistencias)
    : TClasse_Imp_EntidadeEstagio(prOwner, prLista, prInconsistencias,
                                  {"TClasse_Imp_EstagioInstituicaoEnsino", "INSTEST",
                                   TTipoFormulaZubra::tfrCodInstEnsino, "TQRH_BASE_TINST_ESTAGIOMGR",
                                   "QRH_BASE_TINST_ESTAGIO", "Cadastros de instituições de ensino"}) {}

// The class of record code 7.
namespace {
const bool registrada = RegistraClasseZubra<TClasse_Imp_EstagioInstituicaoEnsino>(7);
} // namespace

} // namespace folha
