#include "import/webhr/records/uClasse_Imp_AdvertenciaLancamento.h"

namespace folha {

using namespace eventos_zubra;

TClasse_Imp_AdvertenciaLancamento::TClasse_Imp_AdvertenciaLancamento(TComponent *prOwner, TListaClassesZubra *prLista,
                                                                     TInconsistencias_JOV *prInconsistencias)
    : TClasse_Imp_Evento(prOwner, prLista, prInconsistencias, "TClasse_Imp_AdvertenciaLancamento") {}

TClasse_Imp_AdvertenciaLancamento::~TClasse_Imp_AdvertenciaLancamento() = default;

void TClasse_Imp_AdvertenciaLancamento::CarregaLayout() {
    FArrayLayout.clear();
    FArrayCamposAux.clear();
    FContaLayout = 0;
    L("", D);                  // 0
    L("BDCODEMP", I);          // 1
    L("BDIDCOLZUBRA", I);      // 2
    L("BDCODCOL", I);          // 3
    L("BDDATANOTIF", Dt);      // 4
    L("BDDESCNOTIF", S, 5000); // 5
    A("BDTIPONOTIF", I, 0, 0, false, "0");
    A("BDCODNOTIF", I, 0, 0, false, Fx(F::tfrCodLancNotif, {"BDCODEMP", "BDCODCOL", "BDDATANOTIF", "BDTIPONOTIF"}));
    CamposComuns();
    A("BDISJSON", S, 5, 0, false, Fx(F::tfrDescValorBooleano, {"BDISJSON"}));
}

void TClasse_Imp_AdvertenciaLancamento::CriaDao() {
    CriaPrincipal("TQRH_EMP_TNOTIFICACOESMGR", "QRH_EMP_TNOTIFICACOES", "Lançamentos de advertências",
                  "BDCODEMP,BDCODCOL,BDCODNOTIF");
    FColunasRevisao = {{"data", "BDDATANOTIF"}, {"notificacao", "BDCODNOTIF"}, {"texto", "BDDESCNOTIF"}};
}

namespace {
const bool registrada = RegistraClasseEventoZubra<TClasse_Imp_AdvertenciaLancamento>(119);
} // namespace

} // namespace folha
