#include "import/webhr/records/uClasse_Imp_ContratoVerdeAmareloLancamento.h"

namespace folha {

using namespace eventos_zubra;

void TClasse_Imp_ContratoVerdeAmareloLancamento::CarregaLayout() {
    IniciaLayout(false);
    L("BDCODCONTZUBRA", I); // 4
    L("BDCODCONT", I);      // 5
    L("BDDATAINI", Dt);     // 6
    L("BDDATAFIM", Dt);     // 7
    L("BDDIASPRAZO", I);    // 8
    CamposComuns();
    FlagJson();
}

void TClasse_Imp_ContratoVerdeAmareloLancamento::CriaDao() {
    CriaPrincipal("TQRH_EMP_TVERDE_AMARELOMGR", "QRH_EMP_TVERDE_AMARELO", "Lançamentos de contratos verde e amarelo",
                  "BDCODEMP,BDCODCOL,BDCODCONT");
    FColunasRevisao = {
        {"contrato", "BDCODCONT"}, {"inicio", "BDDATAINI"}, {"fim", "BDDATAFIM"}, {"dias", "BDDIASPRAZO"}};
}

namespace {
const bool registrada = RegistraClasseZubra<TClasse_Imp_ContratoVerdeAmareloLancamento>(31);
} // namespace

} // namespace folha
