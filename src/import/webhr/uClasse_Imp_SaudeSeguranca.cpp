#include "import/webhr/uClasse_Imp_SaudeSeguranca.h"

#include "import/webhr/uImportacaoZUBRADBMGR.h"

namespace folha {

namespace {
using C = TClasse_Imp_RegistroSimples::TConfig;
const C cASO{"TClasse_Imp_AtestadoSaude",         "TASOMGR",  "QRH_EMP_TCOL_ASO", "BDCODEMP,BDCODCOL,BDCODASO",
             "Lançamentos de atestados de saúde", "BDCODEMP", "BDCODCOL"};
const C cMedico{"TClasse_Imp_Medico", "TMedicosMGR", "QRH_BASE_TMEDICOS", "BDCODMED", "Cadastros de médicos", "", ""};
const C cTox{"TClasse_Imp_ExameToxicologico",
             "TExameToxMGR",
             "QRH_EMP_TCOL_EXAME_TOX",
             "BDCODEMP,BDCODCOL,BDCODIGO",
             "Lançamentos de exames toxicológicos",
             "BDCODEMP",
             "BDCODCOL"};
const C cCIPA{"TClasse_Imp_MandatoCIPA",
              "TMandCipaMGR",
              "QRH_EMP_TMANDCIPA",
              "BDCODEMP,BDCODCOL,BDCODCIPA",
              "Mandato CIPA",
              "BDCODEMP",
              "BDCODCOL"};
const C cTreinamento{"TClasse_Imp_Treinamento",
                     "TQRH_EMP_TTREINAMENTOMGR",
                     "QRH_EMP_TTREINAMENTO",
                     "BDCODEMP,BDCODCOL,BDCODTREINAMENTO",
                     "Processo de treinamentos",
                     "BDCODEMP",
                     "BDCODCOL"};
const C cEPI{"TClasse_Imp_EPI", "TQSST_BASE_EPIMGR", "QSST_BASE_EPI", "BDCODEPI", "Cadastro de EPIs", "", ""};
const C cPPP{"TClasse_Imp_PPP",   "TQSST_EMP_CONDAMBMGR",
             "QSST_EMP_CONDAMB",  "BDCODEMP,BDCODCOL,BDCHAVE",
             "Lançamento de PPP", "BDCODEMP",
             "BDCODCOL"};
const char *const cSiglaUF = "GetCodUFPelaSigla(QuotedStr(<BDCODUF>))";
} // namespace

TClasse_Imp_AtestadoSaude::TClasse_Imp_AtestadoSaude(TComponent *o, TListaClassesZubra *l, TInconsistencias_JOV *i)
    : TClasse_Imp_RegistroSimples(o, l, i, cASO) {
    NumeraNaPessoa("BDCODASO", "BDIDASOZUBRA");
}

void TClasse_Imp_AtestadoSaude::CarregaLayout() {
    IniciaLayout();
    L("", D, 0, false, "");
    L("BDCODEMP", I, 0, false, "");
    L("BDIDASOZUBRA", I, 0, false, "");
    L("BDIDZUBRA", I, 0, false, "");
    L("BDCODCOL", I, 0, false, Fx(F::tfrCodColEquivZubra, {"BDCODEMP", "BDIDZUBRA", "BDCODCOL"}));
    L("BDDTASO", Dt, 0, false, Fx(F::tfrDataVazia, {"BDDTASO"}));
    L("BDCODASO", I, 0, false, Fx(F::tfrCodASO, {"BDCODEMP", "BDCODCOL", "BDCODASO"}));
    L("BDIDZUBRA_MED", I, 0, false, "");
    L("BDCODMED", I, 0, true, "");
    L("BDIDZUBRA_MEDRESP", I, 0, false, "");
    L("BDCODMEDRESPPCMSO", I, 0, false, "");
    L("BDTPASO", I, 0, false, Fx(F::tfrCodTipoASO, {"BDTPASO"}));
    L("BDRESULTASO", I, 0, false, "");
    L("BDRECIBO", D, 0, false, "");
    CaudaComum();
    A("BDNOMEMP", S, 100, false, Fx(F::tfrNomEmp, {"BDCODEMP"}));
    A("BDNOMCOL", S, 70, false, Fx(F::tfrNomCol, {"BDCODEMP", "BDCODCOL", "BDIDZUBRA"}));
    A("BDNOMMED", S, 60, false, "GetNomMed(QuotedStr(<BDCODMED>), QuotedStr(<BDIDZUBRA_MED>))");
    A("BDNOMMEDRESPPCMSO", S, 60, false, "GetNomMed(QuotedStr(<BDCODMEDRESPPCMSO>), QuotedStr(<BDIDZUBRA_MEDRESP>))");
    A("BDDESCTPASO", S, 100, false, Fx(F::tfrDescTipoASO, {"BDTPASO"}));
    A("BDDESCRESULTASO", S, 50, false, Fx(F::tfrDescResultadoASO, {"BDRESULTASO"}));
    A("BDISJSON", S, 5, false, "");
}

TClasse_Imp_Medico::TClasse_Imp_Medico(TComponent *o, TListaClassesZubra *l, TInconsistencias_JOV *i)
    : TClasse_Imp_RegistroSimples(o, l, i, cMedico) {}

void TClasse_Imp_Medico::CarregaLayout() {
    IniciaLayout();
    L("", D, 0, false, "");
    L("BDIDZUBRA", D, 0, false, "");
    L("BDCODMED", I, 0, false, Fx(F::tfrCodMedEquivZubra, {"BDIDZUBRA", "BDCODMED"}));
    L("BDNOMMED", D, 0, false, "");
    L("BDCPFMED", D, 0, false, "");
    L("BDORGAOCLASSE", I, 0, false, Fx(F::tfrConvOrgaoClasse, {"BDORGAOCLASSE"}));
    L("BDDDD", D, 0, false, "");
    L("BDTELEFONE", D, 0, false, "");
    L("BDNUMMED", D, 0, false, "");
    L("BDCODUF", I, 0, true, Fx(F::tfrCodUFPelaSigla, {"BDCODUF"}));
    CaudaComum();
    A("BDSIGLAUF", S, 2, false, GetFxCampo(F::tfrSiglaUF, cSiglaUF, "", "", "", "", "", "", false));
    A("BDDESCORGAOCLASSE", S, 40, false, Fx(F::tfrDescOrgaoClasse, {"BDORGAOCLASSE"}));
    A("BDISJSON", S, 5, false, "");
}

TClasse_Imp_ExameToxicologico::TClasse_Imp_ExameToxicologico(TComponent *o, TListaClassesZubra *l,
                                                             TInconsistencias_JOV *i)
    : TClasse_Imp_RegistroSimples(o, l, i, cTox) {
    NumeraNaPessoa("BDCODIGO", nullptr); // its web-HR id is kept for JSON rows only
}

void TClasse_Imp_ExameToxicologico::CarregaLayout() {
    IniciaLayout();
    L("", D, 0, false, "");
    L("BDCODEMP", I, 0, false, "");
    L("BDIDZUBRACOL", I, 0, false, "");
    L("BDCODCOL", I, 0, false, Fx(F::tfrCodColEquivZubra, {"BDCODEMP", "BDIDZUBRACOL", "BDCODCOL"}));
    L("BDCODIGO", I, 0, false, Fx(F::tfrCodEToxic, {"BDCODEMP", "BDCODCOL", "BDCODIGO"}));
    L("BDDTEXAME", Dt, 0, false, Fx(F::tfrDataVazia, {"BDDTEXAME"}));
    L("BDCNPJ", S, 18, false, "");
    L("BDTIPOEXAME", I, 0, false, Fx(F::tfrTipoExameCaged, {"BDTIPOEXAME"}));
    L("BDCODEXAME", S, 17, false, "");
    L("BDCRM", S, 10, false, "");
    L("BDPENDENTEEXAME", S, 5, false, Fx(F::tfrDescValorBooleano, {"BDPENDENTEEXAME"}));
    L("BDRECUSAEXAME", S, 5, false, Fx(F::tfrDescValorBooleano, {"BDRECUSAEXAME"}));
    L("BDCODUF", I, 0, true, Fx(F::tfrCodUFPelaSigla, {"BDCODUF"}));
    L("BDIDZUBRA", I, 0, false, "");
    L("BDIDMEDZUBRA", I, 0, false, "");
    L("BDCODMED", I, 0, true, Fx(F::tfrCodMedEquivZubra, {"BDIDMEDZUBRA", "BDCODMED"}));
    L("BDGERAEVENTO2221", S, 5, false, Fx(F::tfrDescValorBooleano, {"BDGERAEVENTO2221"}));
    CaudaComum();
    A("BDNOMEMP", S, 100, false, Fx(F::tfrNomEmp, {"BDCODEMP"}));
    A("BDNOMCOL", S, 70, false, Fx(F::tfrNomCol, {"BDCODEMP", "BDCODCOL", "BDIDZUBRACOL"}));
    A("BDNOMMED", S, 70, false, Fx(F::tfrNomMedico, {"BDCODMED", "BDIDMEDZUBRA"}));
    A("BDSIGLAUF", S, 2, false, GetFxCampo(F::tfrSiglaUF, cSiglaUF, "", "", "", "", "", "", false));
    A("BDDESCTIPOEXAME", S, 18, false, Fx(F::tfrDescricaoTipoExameCaged, {"BDTIPOEXAME"}));
    A("BDISJSON", S, 5, false, "");
    A("BDCODTIPO", I, 0, true, "253");
    A("BDORDEMIMP", I, 0, false, "");
    A("BDVALUEBDCODCOL", I, 0, false, "");
    A("BDAUTOBDCODCOL", S, 1000, false, "");
    A("BDVALUEBDCODIGO", I, 0, false, "");
    A("BDAUTOBDCODIGO", S, 1000, false, "");
}

void TClasse_Imp_ExameToxicologico::SetCamposAuxiliaresDataSetPrincipal() {
    TDAOFactory &p = *FDaoPrincipal;
    auto &d = static_cast<TDAOImportacaoZubra &>(p);
    p.FieldByName("BDORDEMIMP") = Variant(p.RecordCount() + 1);
    if (Inteiro("BDCODCOL") == 0) {
        p.FieldByName("BDCODCOL") = Variant(0);
        p.FieldByName("BDVALUEBDCODCOL") = Variant(0);
        p.FieldByName("BDAUTOBDCODCOL") = Variant(d.GetValueManualCampo("BDCODCOL", 0, nullptr));
    }
    if (Inteiro("BDCODIGO") == 0) {
        p.FieldByName("BDCODIGO") = Variant(0);
        p.FieldByName("BDVALUEBDCODIGO") = Variant(0);
        p.FieldByName("BDAUTOBDCODIGO") = Variant(d.GetValueManualCampo("BDCODIGO", 0, nullptr));
    }
    // An exam of a person not found is refused here all the same: no code is given to a person at write.
    TClasse_Imp_RegistroSimples::SetCamposAuxiliaresDataSetPrincipal();
}

TClasse_Imp_MandatoCIPA::TClasse_Imp_MandatoCIPA(TComponent *o, TListaClassesZubra *l, TInconsistencias_JOV *i)
    : TClasse_Imp_RegistroSimples(o, l, i, cCIPA) {}

void TClasse_Imp_MandatoCIPA::CarregaLayout() {
    IniciaLayout();
    L("", D, 0, false, "");
    L("BDCODEMP", I, 0, false, "");
    L("BDIDCOLZUBRA", I, 0, false, "");
    L("BDCODCOL", I, 0, false, Fx(F::tfrCodColEquivZubra, {"BDCODEMP", "BDIDCOLZUBRA", "BDCODCOL"}));
    L("BDINICIPA", Dt, 0, false, Fx(F::tfrDataVazia, {"BDINICIPA"}));
    L("BDFIMCIPA", Dt, 0, false, Fx(F::tfrDataVazia, {"BDFIMCIPA"}));
    CaudaComum();
    A("BDCODCIPA", I, 0, true, Fx(F::tfrCodMandCIPA, {"BDCODEMP", "BDCODCOL", "BDINICIPA"}));
    A("BDNOMEMP", S, 70, false, Fx(F::tfrNomEmp, {"BDCODEMP"}));
    A("BDNOMCOL", S, 70, false, Fx(F::tfrNomCol, {"BDCODEMP", "BDCODCOL", "BDIDCOLZUBRA"}));
    A("BDISJSON", S, 5, false, "");
}

TClasse_Imp_Treinamento::TClasse_Imp_Treinamento(TComponent *o, TListaClassesZubra *l, TInconsistencias_JOV *i)
    : TClasse_Imp_RegistroSimples(o, l, i, cTreinamento) {
    NumeraNaPessoa("BDCODTREINAMENTO", "BDIDTREINAZUBRA");
}

void TClasse_Imp_Treinamento::CarregaLayout() {
    IniciaLayout();
    L("", D, 0, false, "");
    L("BDCODEMP", I, 0, false, "");
    L("BDIDZUBRA", I, 0, false, "");
    L("BDCODCOL", I, 0, false, Fx(F::tfrCodColEquivZubra, {"BDCODEMP", "BDIDZUBRA", "BDCODCOL"}));
    L("BDIDTREINAZUBRA", I, 0, false, "");
    L("BDCODTREINAMENTO", I, 0, false, Fx(F::tfrCodTreinamento, {"BDCODEMP", "BDCODCOL", "BDCODTREINAMENTO"}));
    L("BDDATAEMICER", Dt, 0, false, Fx(F::tfrDataVazia, {"BDDATAEMICER"}));
    L("BDDATAINI", Dt, 0, false, Fx(F::tfrDataVazia, {"BDDATAINI"}));
    L("BDDATAFIM", Dt, 0, false, Fx(F::tfrDataVazia, {"BDDATAFIM"}));
    L("BDMESESVALIDADE", I, 0, false, "");
    L("BDDATAVALIDADE", Dt, 0, false, Fx(F::tfrDataVazia, {"BDDATAVALIDADE"}));
    L("BDDESCTREINAMENTO", D, 0, false, "");
    L("BDCODTREINAMENTOESOCIAL", I, 0, false, "");
    CaudaComum();
    A("BDNOMEMP", S, 100, false, Fx(F::tfrNomEmp, {"BDCODEMP"}));
    A("BDNOMCOL", S, 70, false, Fx(F::tfrNomCol, {"BDCODEMP", "BDCODCOL", "BDIDZUBRA"}));
    A("BDISJSON", S, 5, false, "");
}

TClasse_Imp_EPI::TClasse_Imp_EPI(TComponent *o, TListaClassesZubra *l, TInconsistencias_JOV *i)
    : TClasse_Imp_RegistroSimples(o, l, i, cEPI) {}

void TClasse_Imp_EPI::CarregaLayout() {
    IniciaLayout();
    L("", D, 0, false, "");
    L("BDIDEPIZUBRA", I, 0, false, "");
    L("BDCODEPI", I, 0, false, Fx(F::tfrCodEPI, {"BDCODEPI"}));
    L("BDDESCEPI", D, 0, false, "");
    L("BDDOCUMENTO", D, 0, false, "");
    L("BDDESCRICAO", D, 0, false, "");
    CaudaComum();
    A("BDISJSON", S, 5, false, "");
}

TClasse_Imp_PPP::TClasse_Imp_PPP(TComponent *o, TListaClassesZubra *l, TInconsistencias_JOV *i)
    : TClasse_Imp_RegistroSimples(o, l, i, cPPP) {
    NumeraNaPessoa("BDCHAVE", "BDIDPPPZUBRA");
}

void TClasse_Imp_PPP::CarregaLayout() {
    IniciaLayout();
    L("", D, 0, false, "");
    L("BDCODEMP", I, 0, false, "");
    L("BDIDZUBRA", I, 0, false, "");
    L("BDCODCOL", I, 0, false, Fx(F::tfrCodColEquivZubra, {"BDCODEMP", "BDIDZUBRA", "BDCODCOL"}));
    L("BDIDPPPZUBRA", I, 0, false, "");
    L("BDCHAVE", I, 0, false, Fx(F::tfrCodPPP, {"BDCODEMP", "BDCODCOL", "BDCHAVE"}));
    L("BDDATAINI", Dt, 0, false, Fx(F::tfrDataVazia, {"BDDATAINI"}));
    L("BDRECIBO", D, 0, false, "");
    L("BDLOCALTRAB", I, 0, true, "");
    L("BDTOMADOR", I, 0, false, "");
    L("BDDESCSETOR", D, 0, false, "");
    L("BDDESCATI", D, 0, false, "");
    L("BDOBSERVACOES", D, 0, false, "");
    CaudaComum();
    A("BDNOMEMP", S, 100, false, Fx(F::tfrNomEmp, {"BDCODEMP"}));
    A("BDNOMCOL", S, 70, false, Fx(F::tfrNomCol, {"BDCODEMP", "BDCODCOL", "BDIDZUBRA"}));
    A("BDNOMCTA", S, 60, false, "GetDescCentroCusto(QuotedStr(<BDTOMADOR>), QuotedStr(<BDCODEMP>))");
    A("BDDESCLOCALTRAB", S, 50, false, Fx(F::tfrDescLocalTrabalho, {"BDLOCALTRAB"}));
    A("BDISJSON", S, 5, false, "");
}

namespace {
template <class T> TFabricaClasseZubra Fabrica() {
    return [](TImportacaoZUBRAMgr &m, TListaClassesZubra &l, TInconsistencias_JOV &i, bool,
              bool) -> TImportacaoZUBRA * { return TImportacaoZUBRA::Cria<T>(&m, &l, &i); };
}
const bool registradas = RegistraClasseZubra(6, Fabrica<TClasse_Imp_Medico>()) &&
                         RegistraClasseZubra(18, Fabrica<TClasse_Imp_MandatoCIPA>()) &&
                         RegistraClasseZubra(104, Fabrica<TClasse_Imp_AtestadoSaude>()) &&
                         RegistraClasseZubra(118, Fabrica<TClasse_Imp_ExameToxicologico>()) &&
                         RegistraClasseZubra(122, Fabrica<TClasse_Imp_Treinamento>()) &&
                         RegistraClasseZubra(123, Fabrica<TClasse_Imp_EPI>()) &&
                         RegistraClasseZubra(124, Fabrica<TClasse_Imp_PPP>());
} // namespace

} // namespace folha
