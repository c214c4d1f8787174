#include "import/webhr/records/uClasse_Imp_SuspensaoLancamento.h"

namespace folha {

using namespace eventos_zubra;

void TClasse_Imp_SuspensaoLancamento::CarregaLayout() {
    IniciaLayout(false);
    L("BDDATANOTIF", Dt);      // 4
    L("BDDATASUSPNOTIF", Dt);  // 5
    L("BDDIASNOTIF", I);       // 6
    L("BDRETORNONOTIF", Dt);   // 7
    L("BDDESCNOTIF", S, 5000); // 8
    A("BDTIPONOTIF", I, 0, 0, false, "1");
    A("BDCODNOTIF", I, 0, 0, false, Fx(F::tfrCodLancNotif, {"BDCODEMP", "BDCODCOL", "BDDATANOTIF", "BDTIPONOTIF"}));
    CamposComuns();
    FlagJson();
    A("BDFALTASNOTIF", S, 5, 0, false, Fx(F::tfrFaltasNotif, {"BDRETORNONOTIF"}));
}

void TClasse_Imp_SuspensaoLancamento::CriaDao() {
    CriaPrincipal("TQRH_EMP_TNOTIFICACOESMGR", "QRH_EMP_TNOTIFICACOES", "Lançamentos de suspensões",
                  "BDCODEMP,BDCODCOL,BDCODNOTIF");
    FColunasRevisao = {{"data", "BDDATANOTIF"}, {"notificacao", "BDCODNOTIF"}, {"inicio", "BDDATASUSPNOTIF"},
                       {"dias", "BDDIASNOTIF"}, {"retorno", "BDRETORNONOTIF"}, {"faltas", "BDFALTASNOTIF"}};
}

namespace {
const bool registrada = RegistraClasseZubra<TClasse_Imp_SuspensaoLancamento>(120);
} // namespace

} // namespace folha
