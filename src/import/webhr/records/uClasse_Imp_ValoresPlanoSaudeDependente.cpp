#include "import/webhr/records/uClasse_Imp_ValoresPlanoSaudeDependente.h"

namespace folha {

using namespace eventos_zubra;

void TClasse_Imp_ValoresPlanoSaudeDependente::CarregaLayout() {
    IniciaLayout();
    L("BDIDZUBRA", I);                                                                                   // 4
    L("BDCODDPN", I, 0, 0, true,
      "GetCodDepEquivZubra(QuotedStr(<BDCODEMP>), QuotedStr(<BDIDCOLZUBRA>), QuotedStr(<BDCODCOL>), "
      "QuotedStr(<BDIDZUBRA>), QuotedStr(<BDCODDPN>))");           // 5
    L("BDCODOPERADORA", I, 0, 0, true);                            // 6
    L("BDCODCONVENIO", I, 0, 0, true);                             // 7
    L("BDREF", I, 0, 0, false, Fx(F::tfrDateToRefInt, {"BDREF"})); // 8
    L("BDVALORMENSALIDADE", N, 18, 6);                             // 9
    L("BDVALORCOPARDEP", N, 18, 6);                                // 10
    L("BDNAOPAGAMENSALIDADE", S, 5);                               // 11
    CamposComuns();
    A("BDCODPLACONVSAU", I, 0, 0, true, Fx(F::tfrPlanoSaudeEmpresa, {"BDCODEMP"}));
    A("BDCODTIPO", I, 0, 0, true, "253");
    FlagJson();
}

void TClasse_Imp_ValoresPlanoSaudeDependente::CriaDao() {
    TDAOImportacaoZubra *p = CriaPrincipal(
        "TQRHM_EMP_COPAR_DEPMGR", "QRHM_EMP_COPAR_DEP", "Lançamentos de valores plano de saúde - Dependente",
        "BDCODEMP,BDCODCOL,BDCODPLACONVSAU,BDCODOPERADORA,BDCODCONVENIO,BDCODDPN,BDREF");
    p->Tag = 1;
    FColunasRevisao = {{"competencia", "BDREF"},
                       {"dependente", "BDCODDPN"},
                       {"plano", "BDCODPLACONVSAU"},
                       {"operadora", "BDCODOPERADORA"},
                       {"convenio", "BDCODCONVENIO"},
                       {"mensalidade", "BDVALORMENSALIDADE"},
                       {"coparticipacao", "BDVALORCOPARDEP"}};
}

namespace {
const bool registrada = RegistraClasseZubra<TClasse_Imp_ValoresPlanoSaudeDependente>(117);
} // namespace

} // namespace folha
