#include "import/webhr/records/uClasse_Imp_Dependente.h"

#include "import/webhr/records/uLayoutZubra.h"
#include "import/webhr/uCadastroContratoZubra.h"
#include "import/webhr/uImportacaoZUBRADBMGR.h"
#include "platform/Exceptions.h"
#include "platform/jovconn/uConexao.h"

namespace folha {

using namespace zubra_layout;
using zubra_contrato::Inteiro;

TClasse_Imp_Dependente::TClasse_Imp_Dependente(TComponent *prOwner, TListaClassesZubra *prLista,
                                               TInconsistencias_JOV *prInconsistencias)
    : TImportacaoZUBRA(prOwner, prLista, prInconsistencias, false, false, "TClasse_Imp_Dependente") {}

void TClasse_Imp_Dependente::CarregaLayout() {
    TLayoutZubra l(*this);
    l.L("", D);                                                                                              // 0
    l.L("BDCODEMP", D);                                                                                      // 1
    l.L("BDIDCOLZUBRA", I);                                                                                  // 2
    l.L("BDCODCOL", I, 0, 0, false, l.Fx(F::tfrCodColEquivZubra, {"BDCODEMP", "BDIDCOLZUBRA", "BDCODCOL"})); // 3
    l.L("BDIDZUBRA", I);                                                                                     // 4
    l.L("BDCODDPN", I, 0, 0, false,
        "GetCodDepEquivZubra(QuotedStr(<BDCODEMP>), QuotedStr(<BDIDCOLZUBRA>), QuotedStr(<BDCODCOL>), "
        "QuotedStr(<BDIDZUBRA>), QuotedStr(<BDCODDPN>))");                                     // 5
    l.L("BDCPFDPN", S, 14);                                                                    // 6
    l.L("BDNOMEDPN", S, 40);                                                                   // 7
    l.L("BDDATANASCDPN", Dt, 0, 0, false, l.Fx(F::tfrDataVazia, {"BDDATANASCDPN"}));           // 8
    l.L("BDLOCALNASC", S, 30);                                                                 // 9
    l.L("BDCODCID", I, 0, 0, true, l.Fx(F::tfrCodCidIBGE, {"BDCODCID"}));                      // 10
    l.L("BDCARTDPN", S, 20);                                                                   // 11
    l.L("BDDATAENTREDPN", Dt, 0, 0, false, l.Fx(F::tfrDataVazia, {"BDDATAENTREDPN"}));         // 12
    l.L("BDREGDPN", I);                                                                        // 13
    l.L("BDPARENESCODPN", I, 0, 0, false, l.Fx(F::tfrConvGrauParentesco, {"BDPARENESCODPN"})); // 14
    l.L("BDTIPODEPESOCIAL", I);                                                                // 15
    l.L("BDMATRICULADPN", S, 50);                                                              // 16
    l.L("BDINVALIDODPN", S, 5, 0, false, l.Fx(F::tfrDescValorBooleano, {"BDINVALIDODPN"}));    // 17
    l.L("BDLIVDPN", S, 10);                                                                    // 18
    l.L("BDFOLDPN", S, 10);                                                                    // 19
    l.L("BDCONVMEDDPN", S, 5, 0, false, l.Fx(F::tfrDependenteConvMed, {"BDCONVMEDDPN"}));      // 20
    l.L("BDSALFAMDPN", S, 5, 0, false, l.Fx(F::tfrDependenteSalFam, {"BDSALFAMDPN"}));         // 21
    l.L("BDDEPIRDPN", S, 5, 0, false, l.Fx(F::tfrDependenteDepIR, {"BDDEPIRDPN"}));            // 22
    l.L("BDREFIRDPN", I, 0, 0, false, l.Fx(F::tfrInverteRef, {"BDREFIRDPN"}));                 // 23
    l.L("BDDESCRDEPDPN", S, 100);                                                              // 24
    l.A("BDREFDPN", I, 0, 0, false, l.Fx(F::tfrRefDataNascDep, {"BDCODEMP", "BDCODCOL", "BDCODDPN", "BDDATAENTREDPN"}));
    l.Cauda();
    l.A("BDNOMEMP", S, 70, 0, false, l.Fx(F::tfrNomEmp, {"BDCODEMP"}));
    l.A("BDNOMCOL", S, 70, 0, false, l.Fx(F::tfrNomCol, {"BDCODEMP", "BDCODCOL", "BDIDCOLZUBRA"}));
    l.A("BDNOMCID", S, 40, 0, false, l.Fx(F::tfrNomCidade, {"BDCODCID"}));
    l.A("BDDESCPARENESCODPN", S, 200, 0, false, l.Fx(F::tfrDescGrauParentesco, {"BDPARENESCODPN"}));
    l.A("BDDESCTPDEPENDENTE", S, 20, 0, false, l.Fx(F::tfrDescTipoDependente, {"BDTIPODEPESOCIAL"}));
    l.FlagJSON();
    l.A("BDORDEMIMP", I);
    l.A("BDVALUEBDCODCOL", I);
    l.A("BDAUTOBDCODCOL", S, 1000);
    l.A("BDVALUEBDCODDPN", I);
    l.A("BDAUTOBDCODDPN", S, 1000);
}

void TClasse_Imp_Dependente::CriaDao() {
    auto *principal = new TDAOImportacaoZubra(this, "TDependentesColMGR", "QRH_EMP_TDEP");
    FDaoPrincipal = principal;
    // TQRH_EMP_TDEP_REFMGR.CreateMgrRef: the month rows, linked first.
    FQRH_EMP_TDEP = new TDAOImportacaoZubra(this, "TQRH_EMP_TDEP_REFMGR", "QRH_EMP_TDEP_REF");
    pConfiguraDAOFactory(FQRH_EMP_TDEP, "BDCODCOL", "BDCODDPN");
    AddAggregateDAO(principal, FQRH_EMP_TDEP);
    SetTipoAgregacaoTreeView(principal, TTipoAgreg_TreeView::taExtended);
    SetDescricaoTreeViewImportacao("Cadastros de dependentes");
    principal->SetListaCamposChaveIntegracao("BDCODEMP,BDCODCOL,BDCODDPN");
    FQRH_EMP_TDEP->SetListaCamposChaveIntegracao("BDCODEMP,BDCODCOL,BDCODDPN,BDREFDPN");
    principal->OnGetAlteraValorCampoManualmente = [this](TDAOImportacaoZubra &d, const std::string &c, bool &usar) {
        return AlteraValorCampoNoCommit(d, c, usar);
    };
}

void TClasse_Imp_Dependente::InicializaImportacao() {
    TImportacaoZUBRA::InicializaImportacao();
    FUltimosCodigos.clear();
}

void TClasse_Imp_Dependente::SetCamposAuxiliaresDataSetPrincipal() {
    TImportacaoZUBRA::SetCamposAuxiliaresDataSetPrincipal();
    auto &p = static_cast<TDAOImportacaoZubra &>(*FDaoPrincipal);
    p.FieldByName("BDORDEMIMP") = Variant(p.RecordCount() + 1);
    if (Inteiro(p.FieldByName("BDCODCOL").Value()) == 0) {
        // A person neither registered nor registered by this import: the dependant is refused here, so
        // that the row is reported and the rest is written.
        const int empresa = Inteiro(p.FieldByName("BDCODEMP").Value()),
                  id = Inteiro(p.FieldByName("BDIDCOLZUBRA").Value());
        if (!PessoaPorIdZubra(Owner(), empresa, id))
            throw EDadosInvalidos("Dependente " + p.FieldByName("BDNOMEDPN").AsString() +
                                  ": colaborador não encontrado (empresa " + std::to_string(empresa) + ", id " +
                                  std::to_string(id) + " do RH web)");
        p.FieldByName("BDCODCOL") = Variant(0);
        p.FieldByName("BDVALUEBDCODCOL") = Variant(0);
        p.FieldByName("BDAUTOBDCODCOL") = Variant(p.GetValueManualCampo("BDCODCOL", 0, nullptr));
    }
    if (Inteiro(p.FieldByName("BDCODDPN").Value()) == 0) {
        p.FieldByName("BDCODDPN") = Variant(0);
        p.FieldByName("BDVALUEBDCODDPN") = Variant(0);
        p.FieldByName("BDAUTOBDCODDPN") = Variant(p.GetValueManualCampo("BDCODDPN", 0, nullptr));
    }
}

Variant TClasse_Imp_Dependente::AlteraValorCampoNoCommit(TDAOImportacaoZubra &prDao, const std::string &prCampo,
                                                         bool &prUsarValorRetornado) {
    Variant r = prDao.FieldByName(prCampo).Value();
    if (prCampo != "BDCODCOL" && prCampo != "BDCODDPN")
        return r;
    const int arq = Inteiro(prDao.FieldByName("BDCODARQ").Value()),
              reg = Inteiro(prDao.FieldByName("BDCODREG").Value());
    const int empresa = Inteiro(prDao.FieldByName("BDCODEMP").Value());
    int codigo = Inteiro(r);
    if (codigo > 0)
        return r;
    TConexao &con = *ConexaoAtual();
    if (prCampo == "BDCODCOL") {
        // The person registered in the same import is written before its dependants: found by its web HR id.
        const int id = Inteiro(prDao.FieldByName("BDIDCOLZUBRA").Value());
        codigo = PessoaPorIdZubra(Owner(), empresa, id).value_or(0);
        if (codigo <= 0)
            throw EDadosInvalidos("Dependente " + prDao.FieldByName("BDNOMEDPN").AsString() +
                                  ": colaborador não encontrado (empresa " + std::to_string(empresa) + ", id " +
                                  std::to_string(id) + " do RH web)");
    } else {
        const int colaborador = Inteiro(prDao.FieldByName("BDCODCOL").Value());
        codigo = zubra_contrato::ProximoCodigo(con, "QRH_EMP_TDEP", "BDCODDPN",
                                               {{"BDCODEMP", empresa}, {"BDCODCOL", colaborador}}, FUltimosCodigos);
    }
    prDao.Edit();
    prDao.FieldByName(prCampo) = Variant(codigo);
    prDao.Post();
    zubra_contrato::pAtribuiParaAgregados(*this, &prDao, arq, reg, codigo, prCampo);
    prUsarValorRetornado = true;
    return Variant(codigo);
}

nlohmann::ordered_json TClasse_Imp_Dependente::GetLinhasRevisao() const {
    return LinhasRevisao(*FDaoPrincipal, {"BDCODEMP", "BDCODCOL", "BDCODDPN", "BDNOMEDPN", "BDCPFDPN", "BDDATANASCDPN",
                                          "BDDEPIRDPN", "BDSALFAMDPN", "BDREFIRDPN"});
}

// The dependant class of record code 5.
namespace {
const bool registrada = RegistraClasseZubra<TClasse_Imp_Dependente>(5);
} // namespace

} // namespace folha
