#include "import/webhr/records/uClasse_Imp_ValoresPlanoSaudeTitular.h"

namespace folha {

using namespace eventos_zubra;

void TClasse_Imp_ValoresPlanoSaudeTitular::CarregaLayout() {
    IniciaLayout();
    L("", D);                                                                                            // 4
    L("", D);                                                                                            // 5
    L("BDCODOPERADORA", I, 0, 0, true);                                                                  // 6
    L("BDCODCONVENIO", I, 0, 0, true);                                                                   // 7
    L("BDREF", I, 0, 0, false, Fx(F::tfrDateToRefInt, {"BDREF"}));                                       // 8
    L("BDVALORMENSALIDADE", N, 18, 6);                                                                   // 9
    L("BDVALORCOPARCOL", N, 18, 6);                                                                      // 10
    L("BDNAOPAGAMENSALIDADE", S, 5);                                                                     // 11
    CamposComuns();
    A("BDCODPLACONVSAU", I, 0, 0, true, Fx(F::tfrPlanoSaudeEmpresa, {"BDCODEMP"}));
    A("BDCODTIPO", I, 0, 0, true, "253");
    FlagJson();
}

void TClasse_Imp_ValoresPlanoSaudeTitular::CriaDao() {
    TDAOImportacaoZubra *p =
        CriaPrincipal("TQRHM_EMP_COPAR_COLMGR", "QRHM_EMP_COPAR_COL", "Lançamentos de valores plano de saúde - Titular",
                      "BDCODEMP,BDCODPLACONVSAU,BDCODOPERADORA,BDCODCONVENIO,BDCODCOL,BDREF");
    p->Tag = 1;
    FColunasRevisao = {
        {"competencia", "BDREF"},      {"plano", "BDCODPLACONVSAU"},          {"operadora", "BDCODOPERADORA"},
        {"convenio", "BDCODCONVENIO"}, {"mensalidade", "BDVALORMENSALIDADE"}, {"coparticipacao", "BDVALORCOPARCOL"}};
}

namespace {
const bool registrada = RegistraClasseZubra<TClasse_Imp_ValoresPlanoSaudeTitular>(116);
} // namespace

} // namespace folha
