#include "import/webhr/records/uClasse_Imp_Planilha.h"

namespace folha {

using namespace eventos_zubra;

void TClasse_Imp_Planilha::CarregaLayout() {
    IniciaLayout();
    L("", D);                                                                                            // 4
    L("BDDATALANC", Dt, 0, 0, false,
      Fx(F::tfrDataVaziaPlanilhaLanc, {"BDCODEMP", "BDCODCOL", "BDDATALANC", "BDIDCOLZUBRA"})); // 5
    L("BDCODVER", I, 0, 0, true);                                                               // 6
    L("BDREFLANC", N, 15, 6);                                                                   // 7
    L("BDVALLANC", N, 15, 6);                                                                   // 8
    CamposComuns();
    A("BDDESCVER", S, 40, 0, false, Fx(F::tfrDescVerba, {"BDCODVER"}));
    A("BDREFCONGLANC", S, 5, 0, false, "False");
    A("BDVALCONGLANC", S, 5, 0, false, "False");
    A("BDORIGEMLANC", I, 0, 0, false, "7");
    A("BDCODTIPO", I, 0, 0, true, "253");
    A("BDZERAR", S, 5, 0, false, "False");
    A("BDCOMPLANC", I, 0, 0, false, Fx(F::tfrDateToRefInt, {"BDDATALANC"}));
    FlagJson();
}

void TClasse_Imp_Planilha::CriaDao() {
    CriaPrincipal("TPlanLancMGR", "QRHF_EMP_TPLANLANC", "Planilhas de lançamentos normal",
                  "BDCODEMP,BDCODCOL,BDCODVER,BDDATALANC");
    FColunasRevisao = {{"competencia", "BDCOMPLANC"}, {"data", "BDDATALANC"},      {"verba", "BDCODVER"},
                       {"descricao", "BDDESCVER"},    {"referencia", "BDREFLANC"}, {"valor", "BDVALLANC"}};
}

namespace {
const bool registrada = RegistraClasseZubra<TClasse_Imp_Planilha>(108);
} // namespace

} // namespace folha
