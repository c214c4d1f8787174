#include "import/webhr/records/uClasse_Imp_AdvertenciaLancamento.h"

namespace folha {

using namespace eventos_zubra;

void TClasse_Imp_AdvertenciaLancamento::CarregaLayout() {
    IniciaLayout(false);
    L("BDDATANOTIF", Dt);      // 4
    L("BDDESCNOTIF", S, 5000); // 5
    A("BDTIPONOTIF", I, 0, 0, false, "0");
    A("BDCODNOTIF", I, 0, 0, false, Fx(F::tfrCodLancNotif, {"BDCODEMP", "BDCODCOL", "BDDATANOTIF", "BDTIPONOTIF"}));
    CamposComuns();
    FlagJson();
}

void TClasse_Imp_AdvertenciaLancamento::CriaDao() {
    CriaPrincipal("TQRH_EMP_TNOTIFICACOESMGR", "QRH_EMP_TNOTIFICACOES", "Lançamentos de advertências",
                  "BDCODEMP,BDCODCOL,BDCODNOTIF");
    FColunasRevisao = {{"data", "BDDATANOTIF"}, {"notificacao", "BDCODNOTIF"}, {"texto", "BDDESCNOTIF"}};
}

namespace {
const bool registrada = RegistraClasseZubra<TClasse_Imp_AdvertenciaLancamento>(119);
} // namespace

} // namespace folha
