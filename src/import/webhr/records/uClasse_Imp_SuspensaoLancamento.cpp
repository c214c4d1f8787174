#include "import/webhr/records/uClasse_Imp_SuspensaoLancamento.h"

namespace folha {

using namespace eventos_zubra;

TClasse_Imp_SuspensaoLancamento::TClasse_Imp_SuspensaoLancamento(TComponent *prOwner, TListaClassesZubra *prLista,
                                                                 TInconsistencias_JOV *prInconsistencias)
    : TClasse_Imp_Evento(prOwner, prLista, prInconsistencias, "TClasse_Imp_SuspensaoLancamento") {}

TClasse_Imp_SuspensaoLancamento::~TClasse_Imp_SuspensaoLancamento() = default;

void TClasse_Imp_SuspensaoLancamento::CarregaLayout() {
    FArrayLayout.clear();
    FArrayCamposAux.clear();
    FContaLayout = 0;
    L("", D);                  // 0
    L("BDCODEMP", I);          // 1
    L("BDIDCOLZUBRA", I);      // 2
    L("BDCODCOL", I);          // 3
    L("BDDATANOTIF", Dt);      // 4
    L("BDDATASUSPNOTIF", Dt);  // 5
    L("BDDIASNOTIF", I);       // 6
    L("BDRETORNONOTIF", Dt);   // 7
    L("BDDESCNOTIF", S, 5000); // 8
    A("BDTIPONOTIF", I, 0, 0, false, "1");
    A("BDCODNOTIF", I, 0, 0, false, Fx(F::tfrCodLancNotif, {"BDCODEMP", "BDCODCOL", "BDDATANOTIF", "BDTIPONOTIF"}));
    CamposComuns();
    A("BDISJSON", S, 5, 0, false, Fx(F::tfrDescValorBooleano, {"BDISJSON"}));
    A("BDFALTASNOTIF", S, 5, 0, false, Fx(F::tfrFaltasNotif, {"BDRETORNONOTIF"}));
}

void TClasse_Imp_SuspensaoLancamento::CriaDao() {
    CriaPrincipal("TQRH_EMP_TNOTIFICACOESMGR", "QRH_EMP_TNOTIFICACOES", "Lançamentos de suspensões",
                  "BDCODEMP,BDCODCOL,BDCODNOTIF");
    FColunasRevisao = {{"data", "BDDATANOTIF"}, {"notificacao", "BDCODNOTIF"}, {"inicio", "BDDATASUSPNOTIF"},
                       {"dias", "BDDIASNOTIF"}, {"retorno", "BDRETORNONOTIF"}, {"faltas", "BDFALTASNOTIF"}};
}

namespace {
const bool registrada = RegistraClasseEventoZubra<TClasse_Imp_SuspensaoLancamento>(120);
} // namespace

} // namespace folha
