#include "import/webhr/uClasse_Imp_Juridico.h"

#include "import/webhr/uImportacaoZUBRADBMGR.h"
#include "platform/Exceptions.h"

namespace folha {

namespace {
using C = TClasse_Imp_RegistroSimples::TConfig;
// A permit and a process have no key columns: a permit is always a new row, a process replaces the one
// of its code (the table's own key).
const C cAlvara{"TClasse_Imp_AlvaraJudicial",
                "TProcessosJudAlvaraColMGR",
                "QRH_EMP_TCOL_ALVARA",
                "",
                "Lançamentos de alvará judicial",
                "BDCODEMP",
                "BDCODCOL"};
const C cProcesso{"TClasse_Imp_ProcessoJudicialAdm",
                  "TProcessosAdmJudMGR",
                  "QRH_BASE_TPROCESSOS",
                  "",
                  "Lançamentos de processos judiciais",
                  "",
                  ""};
const C cIsencao{"TClasse_Imp_IsencaoRecEmpresa",
                 "TEmpIsencoesESocialMGR",
                 "QRH_EMP_TISENCOES_ESOCIAL",
                 "BDCODEMP,BDCODISENCAO",
                 "Lançamentos de isenções",
                 "BDCODEMP",
                 ""};
const C cRenovacao{"TClasse_Imp_RenovacaoIsencaoRecEmpresa",
                   "TEmpRenIsencoesESocialMGR",
                   "QRH_EMP_TRENISENCOES_ESOCIAL",
                   "BDCODEMP,BDCODISENCAO,BDCODRENISENCAO",
                   "Lançamentos de renovação isenções",
                   "BDCODEMP",
                   ""};
} // namespace

TClasse_Imp_AlvaraJudicial::TClasse_Imp_AlvaraJudicial(TComponent *o, TListaClassesZubra *l, TInconsistencias_JOV *i)
    : TClasse_Imp_RegistroSimples(o, l, i, cAlvara) {}

void TClasse_Imp_AlvaraJudicial::CarregaLayout() {
    IniciaLayout();
    L("", D, 0, false, "");
    L("BDCODEMP", I, 0, false, "");
    L("BDIDCOLZUBRA", I, 0, false, "");
    L("BDCODCOL", I, 0, false, Fx(F::tfrCodColEquivZubra, {"BDCODEMP", "BDIDCOLZUBRA", "BDCODCOL"}));
    L("", D, 0, false, "");
    L("BDNIVELPROCESSO", D, 0, false, "");
    L("BDNUMPROCESSO", D, 0, false, "");
    L("BDDESCPROCESSO", S, 70, false, "");
    L("BDCODINDDEC", I, 0, true, "");
    L("BDDATADEC", Dt, 0, false, Fx(F::tfrDataVazia, {"BDDATADEC"}));
    L("BDDEPMONTANTE", S, 5, false, Fx(F::tfrDescValorBooleano, {"BDDEPMONTANTE"}));
    L("BDCODCID", I, 0, false, Fx(F::tfrCodCidIBGE, {"BDCODCID"}));
    L("BDIDVARA", D, 0, false, "");
    L("BDCODAUTORIA", I, 0, true, "");
    CaudaComum();
    A("BDNOMEMP", S, 100, false, Fx(F::tfrNomEmp, {"BDCODEMP"}));
    A("BDNOMCOL", S, 70, false, Fx(F::tfrNomCol, {"BDCODEMP", "BDCODCOL", "BDIDCOLZUBRA"}));
    A("BDDESCNIVELPROCESSO", S, 14, false, Fx(F::tfrDescNivelProcesso, {"BDNIVELPROCESSO"}));
    A("BDDESCINDDEC", S, 70, false, Fx(F::tfrDescIndDecisao, {"BDCODINDDEC"}));
    A("BDNOMCID", S, 70, false, Fx(F::tfrNomCidade, {"BDCODCID"}));
    A("BDNOMAUTORIA", S, 50, false, Fx(F::tfrDescTipoAutoria, {"BDCODAUTORIA"}));
    A("BDISJSON", S, 5, false, "");
}

TClasse_Imp_ProcessoJudicialAdm::TClasse_Imp_ProcessoJudicialAdm(TComponent *o, TListaClassesZubra *l,
                                                                 TInconsistencias_JOV *i)
    : TClasse_Imp_RegistroSimples(o, l, i, cProcesso) {}

void TClasse_Imp_ProcessoJudicialAdm::CarregaLayout() {
    IniciaLayout();
    L("", D, 0, false, "");
    A("BDCODEMP", I, 0, true, ""); // the line carries no company
    L("BDCODPROCESSO", D, 0, false, "");
    L("BDNUMPROCESSO", D, 0, false, "");
    L("BDTIPOPROCESSO", D, 0, false, "");
    L("BDNIVELPROCESSO", I, 0, false, "");
    L("BDDESCPROCESSO", D, 0, false, "");
    L("BDCODINDDEC", D, 0, false, "");
    L("BDCODCID", I, 0, true, Fx(F::tfrCodCidIBGE, {"BDCODCID"}));
    L("BDIDVARA", D, 0, false, "");
    L("BDCODAUTORIA", D, 0, false, "");
    L("BDEXTSENTENCA", I, 0, false, Fx(F::tfrConvExtSentenca, {"BDEXTSENTENCA"}));
    L("BDDATADEC", Dt, 0, false, Fx(F::tfrDataVazia, {"BDDATADEC"}));
    L("BDDEPMONTANTE", S, 5, false, Fx(F::tfrDescValorBooleano, {"BDDEPMONTANTE"}));
    CaudaComum();
    A("BDNOMEMP", S, 100, false, Fx(F::tfrNomEmp, {"BDCODEMP"}));
    A("BDDESCTIPOPROCESSO", S, 20, false, Fx(F::tfrDescTipoProcesso, {"BDTIPOPROCESSO"}));
    A("BDDESCNIVELPROCESSO", S, 15, false, Fx(F::tfrDescNivelProcesso, {"BDNIVELPROCESSO"}));
    A("BDDESCINDDEC", S, 70, false, Fx(F::tfrDescIndDecisao, {"BDCODINDDEC"}));
    A("BDNOMCID", S, 40, false, Fx(F::tfrNomCidade, {"BDCODCID"}));
    A("BDNOMAUTORIA", S, 50, false, Fx(F::tfrDescTipoAutoria, {"BDCODAUTORIA"}));
    A("BDDESCEXTSENTENCA", S, 40, false, Fx(F::tfrDescExtensaoDecisao, {"BDEXTSENTENCA"}));
    A("BDISJSON", S, 5, false, "");
}

TClasse_Imp_IsencaoRecEmpresa::TClasse_Imp_IsencaoRecEmpresa(TComponent *o, TListaClassesZubra *l,
                                                             TInconsistencias_JOV *i)
    : TClasse_Imp_RegistroSimples(o, l, i, cIsencao) {}

void TClasse_Imp_IsencaoRecEmpresa::CarregaLayout() {
    IniciaLayout();
    L("", D, 0, false, "");
    L("BDCODEMP", I, 0, true, "");
    L("BDCODISENCAO", D, 0, false, "");
    L("BDCODORESP", I, 0, true, "");
    L("BDNUMCERTIFICADO", D, 0, false, "");
    L("BDDTEMISSAO", D, 0, false, "");
    L("BDDTVENCIMENTO", D, 0, false, "");
    CaudaComum();
    A("BDNOMEMP", S, 100, false, Fx(F::tfrNomEmp, {"BDCODEMP"}));
    A("BDDESCORESP", S, 100, false, Fx(F::tfrDescOrgaoResp, {"BDCODORESP"}));
    A("BDISJSON", S, 5, false, "");
}

void TClasse_Imp_IsencaoRecEmpresa::Valida() {
    TClasse_Imp_RegistroSimples::Valida();
    if (Inteiro("BDCODISENCAO") <= 0)
        throw EDadosInvalidos("Isenção sem código: o registro não diz qual isenção da empresa gravar.");
}

TClasse_Imp_RenovacaoIsencaoRecEmpresa::TClasse_Imp_RenovacaoIsencaoRecEmpresa(TComponent *o, TListaClassesZubra *l,
                                                                               TInconsistencias_JOV *i)
    : TClasse_Imp_RegistroSimples(o, l, i, cRenovacao) {}

void TClasse_Imp_RenovacaoIsencaoRecEmpresa::CarregaLayout() {
    IniciaLayout();
    L("", D, 0, false, "");
    L("BDCODEMP", I, 0, true, "");
    L("BDCODISENCAO", I, 0, true, "");
    A("BDCODRENISENCAO", I, 0, true, "0");
    L("BDNUMPROTOCOLO", D, 0, false, "");
    L("BDDTPROTOCOLO", D, 0, false, "");
    L("BDDTDOU", D, 0, false, "");
    L("BDPGDOU", D, 0, false, "");
    CaudaComum();
    A("BDNOMEMP", S, 100, false, Fx(F::tfrNomEmp, {"BDCODEMP"}));
    A("BDISJSON", S, 5, false, "");
}

TDAOImportacaoZubra *TClasse_Imp_RenovacaoIsencaoRecEmpresa::CriaGerente() {
    TDAOImportacaoZubra *d = TClasse_Imp_RegistroSimples::CriaGerente();
    // The reference 0 the review holds as null names renewal 0: written as 0, it replaces the one stored.
    d->OnGetAlteraValorCampoManualmente = [](TDAOImportacaoZubra &dao, const std::string &campo, bool &usar) {
        if (campo == "BDCODRENISENCAO" && dao.FieldByName(campo).IsNull()) {
            usar = true;
            return Variant(0);
        }
        return Variant();
    };
    return d;
}

void TClasse_Imp_RenovacaoIsencaoRecEmpresa::Valida() {
    TClasse_Imp_RegistroSimples::Valida();
    if (Inteiro("BDCODISENCAO") <= 0)
        throw EDadosInvalidos("Renovação sem o código da isenção que renova.");
}

namespace {
template <class T> TFabricaClasseZubra Fabrica() {
    return [](TImportacaoZUBRAMgr &m, TListaClassesZubra &l, TInconsistencias_JOV &i, bool,
              bool) -> TImportacaoZUBRA * { return TImportacaoZUBRA::Cria<T>(&m, &l, &i); };
}
const bool registradas = RegistraClasseZubra(101, Fabrica<TClasse_Imp_IsencaoRecEmpresa>()) &&
                         RegistraClasseZubra(102, Fabrica<TClasse_Imp_RenovacaoIsencaoRecEmpresa>()) &&
                         RegistraClasseZubra(103, Fabrica<TClasse_Imp_ProcessoJudicialAdm>()) &&
                         RegistraClasseZubra(105, Fabrica<TClasse_Imp_AlvaraJudicial>());
} // namespace

} // namespace folha
