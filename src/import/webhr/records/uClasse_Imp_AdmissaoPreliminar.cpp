#include "import/webhr/records/uClasse_Imp_AdmissaoPreliminar.h"

#include "import/webhr/records/uLayoutZubra.h"
#include "import/webhr/uCadastroContratoZubra.h"
#include "import/webhr/uImportacaoZUBRADBMGR.h"
#include "platform/StringUtils.h"
#include "platform/jovconn/uConexao.h"

namespace folha {

using namespace zubra_layout;
using zubra_contrato::Inteiro;

namespace {
//! Contributor codes start here, apart from the employees'.
constexpr int kPrimeiroCodigoContribuinte = 900000;
} // namespace

TClasse_Imp_AdmissaoPreliminar::TClasse_Imp_AdmissaoPreliminar(TComponent *prOwner, TListaClassesZubra *prLista,
                                                               TInconsistencias_JOV *prInconsistencias)
    : TImportacaoZUBRA(prOwner, prLista, prInconsistencias, false, false, "TClasse_Imp_AdmissaoPreliminar") {}

void TClasse_Imp_AdmissaoPreliminar::CarregaLayout() {
    TLayoutZubra l(*this);
    l.L("BDCODEMP", D);                                                                         // 0
    l.L("BDIDZUBRA", D);                                                                        // 1
    l.L("BDTIPOCADASTRO", I);                                                                   // 2
    l.L("BDTIPOADMCOL", I, 0, 0, false, l.Fx(F::tfrConvTipoAdmissao, {"BDTIPOADMCOL"}));        // 3
    l.L("BDCODCLA", I, 0, 0, true, l.Fx(F::tfrCodClasseGeral, {"BDTIPOCADASTRO", "BDCODCLA"})); // 4
    l.L("BDNOMCOL", S, 70);                                                                     // 5
    l.L("BDMATRICULA", S, 30);                                                                  // 6
    l.L("BDDATANASCCOL", Dt, 0, 0, false, l.Fx(F::tfrDataVazia, {"BDDATANASCCOL"}));            // 7
    l.L("BDDATAADMCOL", Dt, 0, 0, false, l.Fx(F::tfrDataVazia, {"BDDATAADMCOL"}));              // 8
    l.L("BDCPFCOL", S, 14);                                                                     // 9
    l.L("BDPISCOL", S, 14);                                                                     // 10
    l.L("BDRECIBO", S, 30);                                                                     // 11
    l.L("BDCODCOL", I, 0, 0, false,
        l.Fx(F::tfrCodColEquivZubraAdmPre,
             {"BDCODEMP", "BDIDZUBRA", "BDCODCOL", "BDIDZUBRA", "BDCPFCOL", "BDDATANASCCOL", "BDDATAADMCOL"})); // 12
    l.L("BDDTINTEGRACAO", Dt, 0, 0, false, l.Fx(F::tfrDataVazia, {"BDDTINTEGRACAO"}));                          // 13
    l.L("BDSTATUSQC", I, 0, 0, false, l.Fx(F::tfrStatusQC, {"BDSTATUSQC"}));                                    // 14
    l.L("BDOBSERVACAO", S, 5000, 0, false, l.Fx(F::tfrDescricaoLonga, {"BDOBSERVACAO"}));                       // 15
    l.L("BDORIENTACAO", S, 5000, 0, false, l.Fx(F::tfrDescricaoLonga, {"BDORIENTACAO"}));                       // 16
    l.L("BDCATEGORIAESOCIAL", I);                                                                               // 17
    l.L("BDCODTFUC", I);                                                                                        // 18
    l.L("BDTIPOCOL", I, 0, 0, false, l.Fx(F::tfrValorMaisUm, {"BDTIPOCOL"}));                                   // 19
    l.L("BDSALBASECOL", N, 15, 6);                                                                              // 20
    l.L("BDCODTIPOCONTRATO", I);                                                                                // 21
    l.L("BDDIASPRAZO1COL", I);                                                                                  // 22
    l.L("BDDATAFIMPRAZO1COL", Dt, 0, 0, false, l.Fx(F::tfrDataVazia, {"BDDATAFIMPRAZO1COL"}));                  // 23
    // 24: declared again, this declaration gives the stored number
    l.L("BDMATRICULA", S, 30, 0, false,
        l.Fx(F::tfrGetMatriculaAdmPre,
             {"BDTIPOCADASTRO", "BDCODCLA", "BDCATEGORIAESOCIAL", "BDCPFCOL", "BDMATRICULA", "BDCODEMP", "BDIDZUBRA"}));
    l.A("BDAUTOBDCODCOL", S, 1000);
    l.A("BDVALUEBDCODCOL", I);
    l.A("BDCONTRCOL", I, 0, 0, false, l.Fx(F::tfrCampoTabela, {"BDTIPOCADASTRO"}));
    l.A("BDCODPLAFUC", I, 0, 0, true, l.Fx(F::tfrCodPlanoFuncao, {"BDCODEMP"}));
    l.A("BDREFCOL", I, 0, 0, false, l.Fx(F::tfrRefDataAdm, {"BDCODEMP", "BDCODCOL", "BDDATAADMCOL"}));
    l.A("BDDATACOL", Dt, 0, 0, false, l.Fx(F::tfrDataVazia, {"BDDATAADMCOL"}));
    l.A("BDDATAEFEITO", Dt, 0, 0, false, l.Fx(F::tfrDataVazia, {"BDDATAADMCOL"}));
    l.A("BDDATACADCOL", Dt, 0, 0, false, l.Fx(F::tfrDataVazia, {"BDDATAADMCOL"}));
    l.A("BDDATAADICCOL", Dt, 0, 0, false, l.Fx(F::tfrDataVazia, {"BDDATAADMCOL"}));
    l.A("BDADMPRELIDZUBRA", I, 0, 0, false, l.Fx(F::tfrCampoTabela, {"BDIDZUBRA"}));
    l.A("BDSALINICOL", N, 15, 2, false, l.Fx(F::tfrCampoTabela, {"BDSALBASECOL"}));
    l.A("BDTIPOIMPORTACAO", I, 0, 0, false, "XXXXXXXXXX");
    l.A("BDLINHA", S, 5000, 0, false, "XXXXXXXXXX");
    l.A("BDCODARQEXP", I, 0, 0, false, "XXXXXXXXXX");
    l.A("BDNOMEMP", S, 100, 0, false, l.Fx(F::tfrNomEmp, {"BDCODEMP"}));
    l.FlagJSON();
    // The contract's own columns, filled from the record's before the row is posted.
    l.A("BDSALCOL", N, 18, 4);
    l.A("BDREFADMCOL", I);
    l.A("BDCATEGORIACOL", I, 0, 0, false, l.Fx(F::tfrCampoTabela, {"BDCATEGORIAESOCIAL"}));
}

void TClasse_Imp_AdmissaoPreliminar::CriaDao() {
    auto *principal = new TDAOImportacaoZubra(this, "TAdm_PreliminarMGR", "QRH_EMP_TCOL_ADMPREL");
    FDaoPrincipal = principal;
    const auto cria = [this](const char *classe, const char *tabela) {
        return new TDAOImportacaoZubra(this, classe, tabela);
    };
    FDAOColCon = cria("TRH_COLCONMGR", "QRH_EMP_TCOLCON");
    FRH_COLCON_DOCMGR = cria("TRH_COLCON_DOCMGR", "QRH_EMP_TCOLCON_DOC");
    FRH_COLCON_REFDBMGR = cria("TRH_COLCON_REFMGR", "QRH_EMP_TCOLCON_REF");
    FRH_COLCON_CADMGR = cria("TRH_COLCON_CADMGR", "QRH_EMP_TCOLCON_CAD");
    FRH_COLCON_VINCMGR = cria("TRH_COLCON_VINCMGR", "QRH_EMP_TCOLCON_VINC");
    FRH_COLCON_DOCREFMGR = cria("TRH_COLCON_DOCREFMGR", "QRH_EMP_TCOLCON_DOCREF");
    FRHF_COLCON_FGTSGPSMGR = cria("TRHF_COLCON_FGTSGPSMGR", "QRHF_EMP_TCOLCON_FGTSGPS");
    FRH_COL_ADMMGR = cria("TRH_COL_ADMMGR", "QRH_EMP_TCOL_ADM");
    FRH_COLCON_PARTIDAMGR = cria("TRH_COLCON_PARTIDAMGR", "QRH_EMP_TCOLCON_PARTIDA");
    FRHF_COL_CALCMGR = cria("TRHF_COL_CALCMGR", "QRHF_EMP_TCOL_CALC");
    FRH_COLCON_DIAMGR = cria("TRH_COLCON_DIAMGR", "QRH_EMP_TCOLCON_DIA");
    FRH_COLCON_CALCDIAMGR = cria("TRH_COLCON_CALCDIAMGR", "QRH_EMP_TCOLCON_CALCDIA");
    FRH_COL_VINCDIAMGR = cria("TRH_COL_VINCDIAMGR", "QRH_EMP_TCOL_VINCDIA");
    FDAOCod = TSQLMGR::CreateMgr(this);
    for (TDAOImportacaoZubra *d :
         {principal, FDAOColCon, FRH_COLCON_DOCMGR, FRH_COLCON_REFDBMGR, FRH_COLCON_CADMGR, FRH_COLCON_VINCMGR,
          FRH_COLCON_DOCREFMGR, FRHF_COLCON_FGTSGPSMGR, FRH_COL_ADMMGR, FRH_COLCON_PARTIDAMGR, FRHF_COL_CALCMGR,
          FRH_COLCON_DIAMGR, FRH_COLCON_CALCDIAMGR, FRH_COL_VINCDIAMGR})
        pConfiguraDAOFactory(d, "BDCODCOL");
    AddAggregateDAO(principal, FDAOColCon);
    for (TDAOFactory *d : std::initializer_list<TDAOFactory *>{FRH_COLCON_DOCMGR, FRH_COLCON_REFDBMGR, FRH_COL_ADMMGR,
                                                               FRH_COLCON_PARTIDAMGR, FRH_COLCON_DIAMGR})
        AddAggregateDAO(FDAOColCon, d);
    for (TDAOFactory *d : std::initializer_list<TDAOFactory *>{
             FRH_COLCON_CADMGR, FRH_COLCON_VINCMGR, FRH_COLCON_DOCREFMGR, FRHF_COLCON_FGTSGPSMGR, FRHF_COL_CALCMGR})
        AddAggregateDAO(FRH_COLCON_REFDBMGR, d);
    AddAggregateDAO(FRH_COLCON_DIAMGR, FRH_COLCON_CALCDIAMGR);
    AddAggregateDAO(FRH_COLCON_DIAMGR, FRH_COL_VINCDIAMGR);
    SetDescricaoTreeViewImportacao("Cadastros de admissões preliminares");
    principal->SetListaCamposChaveIntegracao("BDCODEMP,BDCODCOL");
    FRH_COLCON_REFDBMGR->SetListaCamposChaveIntegracao("BDCODEMP,BDCODCOL,BDREFCOL");
    FRH_COLCON_DIAMGR->SetListaCamposChaveIntegracao("BDCODEMP,BDCODCOL,BDDATACOL");
    principal->OnGetAlteraValorCampoManualmente = [this](TDAOImportacaoZubra &d, const std::string &c, bool &usar) {
        return AlteraValorCampoNoCommit(d, c, usar);
    };
    // The contract's columns the record does not name take the register's usual values.
    FDAOColCon->OnGetAlteraValorCampoManualmente = [](TDAOImportacaoZubra &d, const std::string &c, bool &usar) {
        Variant v = d.FieldByName(c).Value();
        if (!v.IsNull())
            return v;
        usar = c == "BDCLASSECOL" || c == "BDTIPOCOL" || c == "BDCONTRCOL" || c == "BDSALCOL" || c == "BDCATEGORIACOL";
        return !usar ? v : c == "BDCATEGORIACOL" ? Variant(101) : Variant(0);
    };
}

bool TClasse_Imp_AdmissaoPreliminar::ControlaCampoManualmente(TDAOFactory *prDao, const std::string &prCampo) {
    return prDao == FRHF_COL_CALCMGR && SameText(prCampo, "BDTIPOCOL");
}

void TClasse_Imp_AdmissaoPreliminar::setValorManualCampo(TDAOFactory *prDao, const std::string &prCampo, int prItem,
                                                         TField prField) {
    TImportacaoZUBRA::setValorManualCampo(prDao, prCampo, prItem, prField);
    if (ControlaCampoManualmente(prDao, prCampo))
        prDao->FieldByName(prCampo) = Variant(Inteiro(prField.Value()) - 1);
}

void TClasse_Imp_AdmissaoPreliminar::SetCamposAuxiliaresDataSetPrincipal() {
    TImportacaoZUBRA::SetCamposAuxiliaresDataSetPrincipal();
    auto &p = static_cast<TDAOImportacaoZubra &>(*FDaoPrincipal);
    p.FieldByName("BDSALCOL") = p.FieldByName("BDSALINICOL").Value();
    p.FieldByName("BDREFADMCOL") = p.FieldByName("BDREFCOL").Value();
    if (Inteiro(p.FieldByName("BDCODCOL").Value()) != 0)
        return;
    p.FieldByName("BDCODCOL") = Variant(0);
    p.FieldByName("BDVALUEBDCODCOL") = Variant(0);
    p.FieldByName("BDAUTOBDCODCOL") = Variant(p.GetValueManualCampo("BDCODCOL", 0, nullptr));
}

bool TClasse_Imp_AdmissaoPreliminar::AlteraCampoManualmente(const std::string &prCampoTabela,
                                                            TDAOFactory *prDAOAgregado) {
    TImportacaoZUBRA::AlteraCampoManualmente(prCampoTabela, prDAOAgregado);
    return SameText(prCampoTabela, "BDIDZUBRA");
}

bool TClasse_Imp_AdmissaoPreliminar::ValidaRegistro(const nlohmann::json *prJSonObj, const std::string &) {
    if (!prJSonObj)
        return true;
    const nlohmann::json &o = *prJSonObj;
    using zubra_contrato::TextoJSON;
    const std::string ident = "Admissão preliminar [Empresa: " + TextoJSON(o, "empresaId") +
                              "; Id: " + TextoJSON(o, "id") + "; Código: " + TextoJSON(o, "vId", "0") +
                              "; Nome: " + TextoJSON(o, "nome") + "]: ";
    const std::vector<std::string> falhas = zubra_contrato::FalhasAdmissaoJSON(o, ident);
    if (falhas.empty())
        return true;
    FMotivoRecusa.clear();
    for (const std::string &f : falhas) {
        if (FInconsistencias)
            FInconsistencias->Add_Erro(f);
        FMotivoRecusa += (FMotivoRecusa.empty() ? "" : "; ") + f;
    }
    return false;
}

void TClasse_Imp_AdmissaoPreliminar::InicializaImportacao() {
    TImportacaoZUBRA::InicializaImportacao();
    FCodEmp = 0;
    FCodigoPrelim = 0;
    FCodigoPrelimContr = 0;
}

Variant TClasse_Imp_AdmissaoPreliminar::AlteraValorCampoNoCommit(TDAOImportacaoZubra &prDao, const std::string &prCampo,
                                                                 bool &prUsarValorRetornado) {
    Variant r = prDao.FieldByName(prCampo).Value();
    const int empresa = Inteiro(prDao.FieldByName("BDCODEMP").Value());
    if (empresa != FCodEmp) {
        FCodEmp = empresa;
        FCodigoPrelim = 0;
        FCodigoPrelimContr = 0;
    }
    if (prCampo == "BDCODCOL") {
        const int arq = Inteiro(prDao.FieldByName("BDCODARQ").Value()),
                  reg = Inteiro(prDao.FieldByName("BDCODREG").Value());
        int codigo = Inteiro(r);
        if (codigo <= 0) {
            // Each new person of the run takes the next free code of its range: a second contributor must
            // not take the first one's code, which the database does not hold yet.
            const bool contribuinte = Inteiro(prDao.FieldByName("BDTIPOCADASTRO").Value()) != 0;
            codigo = contribuinte ? zubra_contrato::NovoCodigo(FDAOCod->Conexao(), empresa, 1, FCodigoPrelimContr,
                                                               kPrimeiroCodigoContribuinte)
                                  : zubra_contrato::NovoCodigo(FDAOCod->Conexao(), empresa, 0, FCodigoPrelim, 0);
            prDao.Edit();
            prDao.FieldByName("BDCODCOL") = Variant(codigo);
            prDao.Post();
            r = Variant(codigo);
            prUsarValorRetornado = true;
        }
        zubra_contrato::pAtribuiParaAgregados(*this, &prDao, arq, reg, codigo);
        return r;
    }
    if (prCampo == "BDMATRICULA") {
        const TQueryResult q = FDAOCod->Conexao().Query(
            "select case when trim(coalesce(BDMATRICULASEMVINC, '')) <> '' then BDMATRICULASEMVINC else BDMATRICULA "
            "end BDMATRICULA from QRH_EMP_TCOLCON where BDCODEMP = ? and BDADMPRELIDZUBRA = ?",
            {Variant(empresa), Variant(Inteiro(prDao.FieldByName("BDIDZUBRA").Value()))});
        // The number the contract already has is kept when the admission is sent again.
        if (!q.rows.empty() && !q.rows[0][0].IsNull() && !Trim(q.rows[0][0].AsString()).empty()) {
            prUsarValorRetornado = true;
            return Variant(Trim(q.rows[0][0].AsString()));
        }
    }
    return r;
}

nlohmann::ordered_json TClasse_Imp_AdmissaoPreliminar::GetLinhasRevisao() const {
    return LinhasRevisao(*FDaoPrincipal, {"BDCODEMP", "BDCODCOL", "BDNOMCOL", "BDCPFCOL", "BDDATAADMCOL",
                                          "BDCATEGORIAESOCIAL", "BDMATRICULA", "BDTIPOCADASTRO"});
}

// The preliminary-admission class of record code 30.
namespace {
const bool registrada = RegistraClasseZubra<TClasse_Imp_AdmissaoPreliminar>(30);
} // namespace

} // namespace folha
