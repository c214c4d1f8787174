#include "import/webhr/records/uClasse_Imp_ContratoVerdeAmareloLancamento.h"

namespace folha {

using namespace eventos_zubra;

TClasse_Imp_ContratoVerdeAmareloLancamento::TClasse_Imp_ContratoVerdeAmareloLancamento(
    TComponent *prOwner, TListaClassesZubra *prLista, TInconsistencias_JOV *prInconsistencias)
    : TClasse_Imp_Evento(prOwner, prLista, prInconsistencias, "TClasse_Imp_ContratoVerdeAmareloLancamento") {}

TClasse_Imp_ContratoVerdeAmareloLancamento::~TClasse_Imp_ContratoVerdeAmareloLancamento() = default;

void TClasse_Imp_ContratoVerdeAmareloLancamento::CarregaLayout() {
    FArrayLayout.clear();
    FArrayCamposAux.clear();
    FContaLayout = 0;
    L("", D);               // 0
    L("BDCODEMP", I);       // 1
    L("BDIDCOLZUBRA", I);   // 2
    L("BDCODCOL", I);       // 3
    L("BDCODCONTZUBRA", I); // 4
    L("BDCODCONT", I);      // 5
    L("BDDATAINI", Dt);     // 6
    L("BDDATAFIM", Dt);     // 7
    L("BDDIASPRAZO", I);    // 8
    CamposComuns();
    A("BDISJSON", S, 5, 0, false, Fx(F::tfrDescValorBooleano, {"BDISJSON"}));
}

void TClasse_Imp_ContratoVerdeAmareloLancamento::CriaDao() {
    CriaPrincipal("TQRH_EMP_TVERDE_AMARELOMGR", "QRH_EMP_TVERDE_AMARELO", "Lançamentos de contratos verde e amarelo",
                  "BDCODEMP,BDCODCOL,BDCODCONT");
    FColunasRevisao = {
        {"contrato", "BDCODCONT"}, {"inicio", "BDDATAINI"}, {"fim", "BDDATAFIM"}, {"dias", "BDDIASPRAZO"}};
}

namespace {
const bool registrada = RegistraClasseEventoZubra<TClasse_Imp_ContratoVerdeAmareloLancamento>(31);
} // namespace

} // namespace folha
