#include "import/webhr/uClasse_Imp_CAT.h"

#include "import/webhr/uImportacaoZUBRADBMGR.h"
#include "platform/Exceptions.h"
#include "platform/StringUtils.h"

namespace folha {

namespace {
using C = TClasse_Imp_RegistroSimples::TConfig;
const C cCAT{"TClasse_Imp_CAT",    "TQRH_EMP_TCATMGR", "QRH_EMP_TCAT", "BDCODEMP,BDCODCOL,BDCHAVE",
             "Lançamentos de CAT", "BDCODEMP",         "BDCODCOL"};
const C cAtestado{"TClasse_Imp_CAT_Atestado",
                  "TQRH_EMP_TCAT_ATESTADOMGR",
                  "QRH_EMP_TCAT_ATESTADO",
                  "BDCODEMP,BDCODCOL,BDCHAVE,BDORDEM",
                  "Lançamentos de CAT - Atestados",
                  "BDCODEMP",
                  ""};
const C cTestemunha{"TClasse_Imp_CAT_Testemunha",
                    "TQRH_EMP_TCAT_TESTEMUNHAMGR",
                    "QRH_EMP_TCAT_TESTEMUNHA",
                    "BDCODEMP, BDCODCOL, BDCHAVE, BDORDEM",
                    "Lançamentos de CAT - Testemunhas",
                    "BDCODEMP",
                    ""};
const C cAgente{"TClasse_Imp_CAT_AgenteCausador",
                "TQRH_EMP_TCAT_AGCAUSADORMGR",
                "QRH_EMP_TCAT_AGCAUSADOR",
                "BDCODEMP,BDCODCOL,BDCHAVE,BDORDEM",
                "Lançamentos de CAT - Agentes causadores",
                "BDCODEMP",
                ""};
const C cParte{"TClasse_Imp_CAT_ParteAtingida",
               "TQRH_EMP_TCAT_PATINGIDASMGR",
               "QRH_EMP_TCAT_PATINGIDAS",
               "BDCODEMP,BDCODCOL,BDCHAVE,BDORDEM",
               "Lançamentos de CAT - Partes do corpo atingidas",
               "BDCODEMP",
               ""};

// The person and the key of the CAT a detail names by its web-HR id.
const char *const cCodColCAT = "GetCodColChaveCAT(QuotedStr(<BDCODEMP>), QuotedStr(<BDIDCATZUBRA>))";
const char *const cChaveCAT = "GetChaveCAT(QuotedStr(<BDCODEMP>), QuotedStr(<BDIDCATZUBRA>))";
} // namespace

TClasse_Imp_CAT::TClasse_Imp_CAT(TComponent *o, TListaClassesZubra *l, TInconsistencias_JOV *i)
    : TClasse_Imp_RegistroSimples(o, l, i, cCAT) {
    NumeraNaPessoa("BDCHAVE", "BDIDCATZUBRA");
}

void TClasse_Imp_CAT::CarregaLayout() {
    IniciaLayout();
    L("", D, 0, false, "");
    L("BDCODEMP", I, 0, false, "");
    L("BDIDZUBRA", I, 0, false, "");
    L("BDCODCOL", I, 0, false, Fx(F::tfrCodColEquivZubra, {"BDCODEMP", "BDIDZUBRA", "BDCODCOL"}));
    L("BDIDCATZUBRA", I, 0, false, "");
    L("BDCHAVE", I, 0, false, Fx(F::tfrCodCAT, {"BDCODEMP", "BDCODCOL", "BDCHAVE"}));
    L("BDAFASTAMENTO", S, 5, false, Fx(F::tfrDescValorBooleanoCAT, {"BDAFASTAMENTO"}));
    L("BDCATORIGEM", I, 0, false, "");
    L("BDDATAULTIMODIA", Dt, 0, false, Fx(F::tfrDataVazia, {"BDDATAULTIMODIA"}));
    L("BDTIPOCAT", I, 0, false, "<BDTIPOCAT> - 1");
    L("BDREGPOLICIAL", S, 5, false, Fx(F::tfrDescValorBooleanoCAT, {"BDREGPOLICIAL"}));
    L("BDHOUVEOBITO", S, 5, false, Fx(F::tfrDescValorBooleanoCAT, {"BDHOUVEOBITO"}));
    L("BDDATAOBITO", Dt, 0, false, Fx(F::tfrDataVazia, {"BDDATAOBITO"}));
    L("BDDATAACIDENTE", Dt, 0, false, Fx(F::tfrDataVazia, {"BDDATAACIDENTE"}));
    L("BDHORAACIDENTE", S, 8, false, Fx(F::tfrHoraVazia, {"BDHORAACIDENTE"}));
    L("BDHRSTRABANTESACID", S, 8, false, Fx(F::tfrHoraVazia, {"BDHRSTRABANTESACID"}));
    L("BDTIPOAFAST", I, 0, false, "<BDTIPOAFAST> - 1");
    L("BDLOCALACIDENTE", I, 0, false, Fx(F::tfrConvLocalAcid, {"BDLOCALACIDENTE"}));
    L("BDESPLOCALACIDENTE", D, 0, false, "");
    L("BDCODCID", I, 0, true, Fx(F::tfrCodCidIBGE, {"BDCODCID"}));
    L("BDCODSITGERESOC", I, 0, true, "");
    L("BDDESCACIDENTE", D, 0, false, "");
    L("BDLOGRADLOCACID", S, 15, false, Fx(F::tfrDescLogradouro, {"BDLOGRADLOCACID"}));
    L("BDENDLOCACID", S, 60, false, "");
    L("BDNUMLOCACID", I, 0, false, "");
    L("BDPAISLOCALACID", I, 0, false, "");
    L("BDCODPOST", D, 0, false, "");
    L("BDCEPCAT", D, 0, false, "");
    L("BDINICIATIVA", I, 0, false, "<BDINICIATIVA> - 1");
    L("BDCOMPLCAT", D, 0, false, "");
    L("BDBAICAT", D, 0, false, "");
    L("BDRECIBOESOC", S, 30, false, "");
    L("BDDATAEMISSAO", Dt, 0, false, Fx(F::tfrDataVazia, {"BDDATAACIDENTE"})); // the accident's date
    CaudaComum();
    A("BDNOMEMP", S, 100, false, Fx(F::tfrNomEmp, {"BDCODEMP"}));
    A("BDNOMCOL", S, 70, false, Fx(F::tfrNomCol, {"BDCODEMP", "BDCODCOL", "BDIDZUBRA"}));
    A("BDDESCTIPOCAT", S, 50, false, Fx(F::tfrDescTipoCat, {"BDTIPOCAT"}));
    A("BDDESCTIPOAFAST", S, 8, false, Fx(F::tfrDescTipoAcidente, {"BDTIPOAFAST"}));
    A("BDDESCLOCALACIDENTE", S, 100, false, Fx(F::tfrDescLocalAcid, {"BDLOCALACIDENTE"}));
    A("BDNOMCID", S, 40, false, Fx(F::tfrNomCidade, {"BDCODCID"}));
    A("BDDESCSITGER", S, 200, false, Fx(F::tfrSitGerAcidTrab, {"BDCODSITGERESOC"}));
    A("BDCODSITGER", I, 0, false, Fx(F::tfrCodSitGerAcidTrab, {"BDCODSITGERESOC"}));
    A("BDISJSON", S, 5, false, "");
}

void TClasse_Imp_CAT_Detalhe::Valida() {
    TClasse_Imp_RegistroSimples::Valida();
    if (Inteiro("BDCODCOL") <= 0 || Inteiro("BDCHAVE") <= 0)
        throw EDadosInvalidos("CAT " + std::to_string(Inteiro("BDIDCATZUBRA")) +
                              " do RH web não cadastrada na empresa " + std::to_string(Inteiro("BDCODEMP")) +
                              ": importe a CAT antes dos seus detalhes.");
}

TClasse_Imp_CAT_Atestado::TClasse_Imp_CAT_Atestado(TComponent *o, TListaClassesZubra *l, TInconsistencias_JOV *i)
    : TClasse_Imp_CAT_Detalhe(o, l, i, cAtestado) {}

void TClasse_Imp_CAT_Atestado::CarregaLayout() {
    IniciaLayout();
    L("", D, 0, false, "");
    L("BDCODEMP", I, 0, true, "");
    L("BDIDCATZUBRA", I, 0, false, "");
    A("BDCHAVE", I, 0, true, cChaveCAT);
    L("BDIDATZUBRA", I, 0, false, "");
    A("BDORDEM", I, 0, true,
      "GetAtestadoCAT(QuotedStr(<BDCODEMP>), QuotedStr(<BDIDCATZUBRA>), QuotedStr(<BDIDATZUBRA>))");
    L("BDDTATEND", Dt, 0, false, "");
    L("BDHORAATEND", S, 8, false, "");
    L("BDIDMEDZUBRA", I, 0, false, "");
    L("BDCODMED", I, 0, true, Fx(F::tfrCodMedEquivZubra, {"BDIDMEDZUBRA", "BDCODMED"}));
    L("BDCODCNES", I, 0, false, "");
    L("BDCODDOE", I, 0, true, "");
    L("", D, 0, false, "");
    L("BDINDINTERN", S, 5, false, Fx(F::tfrDescValorBooleano, {"BDINDINTERN"}));
    L("BDDESCLESAO", S, 400, false, "");
    L("BDOBSERVACAO", S, 255, false, "");
    L("BDDIAGNOSTICO", S, 100, false, "");
    CaudaComum();
    A("BDCODCOL", I, 0, true, cCodColCAT);
    A("BDNOMEMP", S, 100, false, Fx(F::tfrNomEmp, {"BDCODEMP"}));
    A("BDNOMCOL", S, 70, false, Fx(F::tfrNomColIDCat, {"BDCODEMP", "BDIDCATZUBRA"}));
    A("BDNOMMED", S, 60, false, "GetNomMed(QuotedStr(<BDCODMED>), QuotedStr(<BDIDMEDZUBRA>))");
    A("BDDESCDOE", S, 200, false, Fx(F::tfrDescDoenca, {"BDCODDOE"}));
    A("BDISJSON", S, 5, false, "");
}

TClasse_Imp_CAT_Testemunha::TClasse_Imp_CAT_Testemunha(TComponent *o, TListaClassesZubra *l, TInconsistencias_JOV *i)
    : TClasse_Imp_CAT_Detalhe(o, l, i, cTestemunha) {}

void TClasse_Imp_CAT_Testemunha::CarregaLayout() {
    IniciaLayout();
    L("", D, 0, false, "");
    L("BDCODEMP", I, 0, false, "");
    L("BDIDCATZUBRA", I, 0, false, "");
    A("BDCHAVE", I, 0, false, cChaveCAT);
    L("BDIDTESZUBRA", I, 0, false, "");
    A("BDORDEM", I, 0, false,
      "GetTestemunhaCAT(QuotedStr(<BDCODEMP>), QuotedStr(<BDIDCATZUBRA>), QuotedStr(<BDIDTESZUBRA>))");
    L("BDCODCOLTESZUBRA", I, 0, false, "");
    L("BDCODCOLTESTEMUNHA", I, 0, false,
      Fx(F::tfrCodColEquivZubra, {"BDCODEMP", "BDCODCOLTESZUBRA", "BDCODCOLTESTEMUNHA"}));
    L("BDNOMETES", S, 100, false, Fx(F::tfrNomColCat, {"BDCODEMP", "BDCODCOLTESTEMUNHA", "BDNOMETES"}));
    L("BDCEPTES", S, 9, false, "");
    L("BDLOGRTES", D, 0, false, Fx(F::tfrDescLogradouro, {"BDLOGRTES"}));
    L("BDENDTES", S, 60, false, "");
    L("BDBAITES", S, 50, false, "");
    L("BDNUMTES", S, 10, false, ""); // as wide as the other registrations' address numbers
    L("BDDDDTES", I, 0, false, "");
    L("BDCODCID", I, 0, true, Fx(F::tfrCodCidIBGE, {"BDCODCID"}));
    L("BDFONETES", S, 15, false, "");
    CaudaComum();
    A("BDCODCOL", I, 0, true, cCodColCAT);
    A("BDNOMEMP", S, 100, false, Fx(F::tfrNomEmp, {"BDCODEMP"}));
    A("BDNOMCOL", S, 70, false, Fx(F::tfrNomColIDCat, {"BDCODEMP", "BDIDCATZUBRA"}));
    A("BDNOMCID", S, 40, false, Fx(F::tfrNomCidade, {"BDCODCID"}));
    A("BDISJSON", S, 5, false, "");
}

void TClasse_Imp_CAT_Testemunha::SetCamposAuxiliaresDataSetPrincipal() {
    TDAOFactory &p = *FDaoPrincipal;
    // The register names an employee witness; the line's own name is the only one of a witness from
    // outside, and would be lost with the register's empty answer.
    if (Trim(p.FieldByName("BDNOMETES").AsString()).empty()) {
        const std::vector<std::string> linha = StrToArray(p.FieldByName("BDLINHA").AsString(), ';', 0);
        if (linha.size() > 6)
            p.FieldByName("BDNOMETES") = Variant(StringReplace(linha[6], "§", ";").substr(0, 100));
    }
    TClasse_Imp_CAT_Detalhe::SetCamposAuxiliaresDataSetPrincipal();
}

TClasse_Imp_CAT_AgenteCausador::TClasse_Imp_CAT_AgenteCausador(TComponent *o, TListaClassesZubra *l,
                                                               TInconsistencias_JOV *i)
    : TClasse_Imp_CAT_Detalhe(o, l, i, cAgente) {}

void TClasse_Imp_CAT_AgenteCausador::CarregaLayout() {
    IniciaLayout();
    L("", D, 0, false, "");
    L("BDCODEMP", D, 0, false, "");
    L("BDIDCATZUBRA", I, 0, false, "");
    A("BDCHAVE", I, 0, false, cChaveCAT);
    L("BDCODAGCAUSA", D, 0, false, "");
    CaudaComum();
    A("BDCODCOL", I, 0, true, cCodColCAT);
    A("BDORDEM", I, 0, false, "0");
    A("BDNOMEMP", S, 100, false, Fx(F::tfrNomEmp, {"BDCODEMP"}));
    A("BDNOMCOL", S, 70, false, Fx(F::tfrNomColIDCat, {"BDCODEMP", "BDIDCATZUBRA"}));
    A("BDDESCAGCAUSA", S, 300, false, Fx(F::tfrDescAgenteCausador, {"BDCODAGCAUSA"}));
    A("BDISJSON", S, 5, false, "");
}

TClasse_Imp_CAT_ParteAtingida::TClasse_Imp_CAT_ParteAtingida(TComponent *o, TListaClassesZubra *l,
                                                             TInconsistencias_JOV *i)
    : TClasse_Imp_CAT_Detalhe(o, l, i, cParte) {}

void TClasse_Imp_CAT_ParteAtingida::CarregaLayout() {
    IniciaLayout();
    L("", D, 0, false, "");
    L("BDCODEMP", D, 0, false, "");
    L("BDIDCATZUBRA", I, 0, false, "");
    A("BDCHAVE", I, 0, false, cChaveCAT);
    L("BDCODPCORPO", D, 0, false, "");
    CaudaComum();
    A("BDCODCOL", I, 0, true, cCodColCAT);
    A("BDORDEM", I, 0, false, "0");
    A("BDNOMEMP", S, 100, false, Fx(F::tfrNomEmp, {"BDCODEMP"}));
    A("BDNOMCOL", S, 70, false, Fx(F::tfrNomColIDCat, {"BDCODEMP", "BDIDCATZUBRA"}));
    A("BDDESCPCORPO", S, 400, false, Fx(F::tfrDescParteCorpo, {"BDCODPCORPO"}));
    A("BDISJSON", S, 5, false, "");
}

namespace {
template <class T> TFabricaClasseZubra Fabrica() {
    return [](TImportacaoZUBRAMgr &m, TListaClassesZubra &l, TInconsistencias_JOV &i, bool,
              bool) -> TImportacaoZUBRA * { return TImportacaoZUBRA::Cria<T>(&m, &l, &i); };
}
const bool registradas = RegistraClasseZubra(111, Fabrica<TClasse_Imp_CAT>()) &&
                         RegistraClasseZubra(112, Fabrica<TClasse_Imp_CAT_Atestado>()) &&
                         RegistraClasseZubra(113, Fabrica<TClasse_Imp_CAT_Testemunha>()) &&
                         RegistraClasseZubra(114, Fabrica<TClasse_Imp_CAT_AgenteCausador>()) &&
                         RegistraClasseZubra(115, Fabrica<TClasse_Imp_CAT_ParteAtingida>());
} // namespace

} // namespace folha
