#include "import/webhr/records/uClasse_Imp_EstagioAgenteIntegracao.h"

#include "import/webhr/uImportacaoZUBRADBMGR.h"

namespace folha {

TClasse_Imp_EstagioAgenteIntegracao::TClasse_Imp_EstagioAgenteIntegracao(TComponent *prOwner,
                                                                         TListaClassesZubra *prLista,
                                                                         TInconsistencias_JOV *prInconsistencias)
    : TClasse_Imp_EntidadeEstagio(prOwner, prLista, prInconsistencias,
                                  {"TClasse_Imp_EstagioAgenteIntegracao", "AGENTEEST",
                                   TTipoFormulaZubra::tfrCodAgenteIntegrador, "TQRH_BASE_TAGENTE_ESTAGIOMGR",
                                   "QRH_BASE_TAGENTE_ESTAGIO", "Cadastros de agentes de integração"}) {}

// The class of record code 8.
namespace {
const bool registrada = RegistraClasseZubra<TClasse_Imp_EstagioAgenteIntegracao>(8);
} // namespace

} // namespace folha
