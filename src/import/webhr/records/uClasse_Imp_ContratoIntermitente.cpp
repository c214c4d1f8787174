#include "import/webhr/records/uClasse_Imp_ContratoIntermitente.h"

#include "import/webhr/records/uLayoutZubra.h"
#include "import/webhr/uCadastroContratoZubra.h"
#include "import/webhr/uImportacaoZUBRADBMGR.h"
#include "import/webhr/uParserZubra.h"
#include "platform/Exceptions.h"
#include "platform/StringUtils.h"
#include "platform/jovconn/uConexao.h"

namespace folha {

using namespace zubra_layout;
using zubra_contrato::Inteiro;

namespace {
//! 1 Sunday to 7 Saturday (day 0 of the calendar, 30/12/1899, was a Saturday).
int DiaDaSemana(TDateTime d) {
    const long long dias = static_cast<long long>(d.Days());
    return static_cast<int>(((dias + 6) % 7 + 7) % 7) + 1;
}
} // namespace

void TQHHorarioMGR::Select_HorarioIntermitente(int prCodEmp, int prCodCol, int prRef) {
    // The weekdays of the register count 1 (Sunday) to 7 (Saturday).
    CommandText("select QD.BDDIA - 1 as BDDIASEMQH, QD.BDCODQHH from QRH_BASE_TQH_DIAS QD where QD.BDCODPQUA = "
                "(select first 1 BDCODPQUA from VW_QRHF_BASE_TEMPVINC where BDCODEMP = " +
                std::to_string(prCodEmp) +
                ") and QD.BDCODQH = (select first 1 V.BDCODQH from QRH_EMP_TCOL_VINC V where V.BDCODEMP = " +
                std::to_string(prCodEmp) + " and V.BDCODCOL = " + std::to_string(prCodCol) +
                " and V.BDREFCOL <= " + std::to_string(prRef) + " order by V.BDREFCOL desc) order by QD.BDDIA");
}

TClasse_Imp_ContratoIntermitente::TClasse_Imp_ContratoIntermitente(TComponent *prOwner, TListaClassesZubra *prLista,
                                                                   TInconsistencias_JOV *prInconsistencias)
    : TImportacaoZUBRA(prOwner, prLista, prInconsistencias, false, false, "TClasse_Imp_ContratoIntermitente") {}

TClasse_Imp_ContratoIntermitente::~TClasse_Imp_ContratoIntermitente() {
    delete FDAOQuadro;
    FDAOQuadro = nullptr;
}

void TClasse_Imp_ContratoIntermitente::CarregaLayout() {
    TLayoutZubra l(*this);
    l.L("", D);                                                                                              // 0
    l.L("BDCODEMP", D);                                                                                      // 1
    l.L("BDIDZUBRACOL", I);                                                                                  // 2
    l.L("BDCODCOL", I, 0, 0, false, l.Fx(F::tfrCodColEquivZubra, {"BDCODEMP", "BDIDZUBRACOL", "BDCODCOL"})); // 3
    l.L("BDIDZUBRA", D);                                                                                     // 4
    l.L("BDCODCONTTI", I, 0, 0, false, l.Fx(F::tfrCodContratoIntermitentevZubra, {"BDIDZUBRA"}));            // 5
    l.L("BDDATACONVTI", Dt, 0, 0, false, l.Fx(F::tfrDataVazia, {"BDDATACONVTI"}));                           // 6
    l.L("BDHORACONVTI", H);                                                                                  // 7
    l.L("BDCOMUNICCONVTI", S, 5000);                                                                         // 8
    l.L("BDDATAINISERVTI", Dt, 0, 0, false, l.Fx(F::tfrDataVazia, {"BDDATAINISERVTI"}));                     // 9
    l.L("BDDATAFIMSERVTI", Dt, 0, 0, false, l.Fx(F::tfrDataVazia, {"BDDATAFIMSERVTI"}));                     // 10
    l.L("BDDATAPAGTI", Dt, 0, 0, false, l.Fx(F::tfrDataVazia, {"BDDATAPAGTI"}));                             // 11
    l.L("BDLOCALTI", I);                                                                                     // 12
    l.L("BDCEPTI", S, 9);                                                                                    // 13
    l.L("BDLOGRTI", S, 15, 0, false, l.Fx(F::tfrDescLogradouro, {"BDLOGRTI"}));                              // 14
    l.L("BDENDTI", S, 60, 0, false, l.Fx(F::tfrDescricaoLongaSemQuebra, {"BDENDTI"}));                       // 15
    l.L("BDNUMENDTI", S, 11);                                                                                // 16
    l.L("BDCOMPLTI", S, 60, 0, false, l.Fx(F::tfrDescricaoLongaSemQuebra, {"BDCOMPLTI"}));                   // 17
    l.L("BDBAITI", S, 50, 0, false, l.Fx(F::tfrDescricaoLongaSemQuebra, {"BDBAITI"}));                       // 18
    l.L("BDCODCID", I, 0, 0, true, l.Fx(F::tfrCodCidIBGE, {"BDCODCID"}));                                    // 19
    l.L("BDCODACEITETI", I);                                                                                 // 20
    l.L("BDDATAACEITETI", Dt, 0, 0, false, l.Fx(F::tfrDataVazia, {"BDDATAACEITETI"}));                       // 21
    l.L("BDHORAACEITETI", H);                                                                                // 22
    l.L("BDMOTIVORECUSATI", S, 5000);                                                                        // 23
    l.L("BDSTATUSACEITETI", I, 0, 0, false, l.Fx(F::tfrMotivoAceiteIntermitente, {"BDMOTIVORECUSATI"}));     // 24
    l.L("BDTIPOHORARIOTI", I, 0, 0, false,
        l.Fx(F::tfrTipoHorarioIntermitente, {"BDDATAINISERVTI", "BDDATAFIMSERVTI"})); // 25
    l.L("BDCODQHH", I, 0, 0, true);                                                   // 26
    l.L("BDCOMUNICACEITETI", S, 5000);                                                // 27
    l.Cauda();
    l.A("BDNOMCOL", S, 70, 0, false, l.Fx(F::tfrNomColSemID, {"BDCODEMP", "BDCODCOL"}));
    l.A("BDNOMEMP", S, 100, 0, false, l.Fx(F::tfrNomEmp, {"BDCODEMP"}));
    l.A("BDNOMCID", S, 25, 0, false, l.Fx(F::tfrNomCidade, {"BDCODCID"}));
    l.A("BDDESCLOCALTI", S, 150, 0, false, l.Fx(F::tfrCodLocalTrabIntermitente, {"BDLOCALTI"}));
    l.FlagJSON();
}

void TClasse_Imp_ContratoIntermitente::CriaDao() {
    auto *principal = new TDAOImportacaoZubra(this, "TQRH_EMP_TINTERMITENTEMGR", "QRH_EMP_TINTERMITENTE");
    FDaoPrincipal = principal;
    FDAOAceiteContrato = new TDAOImportacaoZubra(this, "TQRH_EMP_TINTERMITENTE_ACEIMGR", "QRH_EMP_TINTERMITENTE_ACEI");
    FDAOQhDias = new TDAOImportacaoZubra(this, "TQRH_EMP_TINTERM_QHDIAS_ZUBRAMGR", "QRH_EMP_TINTERM_QHDIAS_ZUBRA");
    FDAOQhDias->CarregaEstruturaImportacao("");
    FDAOQuadro = new TQHHorarioMGR(nullptr);
    pConfiguraDAOFactory(principal, "BDCODCONTTI");
    pConfiguraDAOFactory(FDAOAceiteContrato, "BDCODCONTTI");
    AddAggregateDAO(principal, FDAOAceiteContrato);
    // The working days go with the confirmed import (filled by the class, not copied from the row): a
    // preview writes nothing, and a new convocation's days take the code it gets when it is written.
    AddAggregateDAO(principal, FDAOQhDias);
    SetTipoAgregacaoTreeView(FDAOQhDias, TTipoAgreg_TreeView::taNaoSeAplica);
    SetDescricaoTreeViewImportacao("Cadastro de contrato intermitente");
    principal->SetListaCamposChaveIntegracao("BDCODEMP,BDCODCOL,BDCODCONTTI");
    FDAOAceiteContrato->SetListaCamposChaveIntegracao("BDCODEMP,BDCODCOL,BDCODCONTTI");
    principal->OnGetAlteraValorCampoManualmente = [this](TDAOImportacaoZubra &d, const std::string &c, bool &usar) {
        return AlteraValorCampoNoCommit(d, c, usar);
    };
    // One acceptance per convocation: without its own number it takes 1.
    FDAOAceiteContrato->OnGetAlteraValorCampoManualmente = [](TDAOImportacaoZubra &d, const std::string &c,
                                                              bool &usar) {
        Variant v = d.FieldByName(c).Value();
        if (c == "BDCODACEITETI" && Inteiro(v) <= 0) {
            usar = true;
            return Variant(1);
        }
        return v;
    };
}

void TClasse_Imp_ContratoIntermitente::InicializaImportacao() {
    TImportacaoZUBRA::InicializaImportacao();
    FDAOQhDias->EsvaziaLinhas(); // a fresh write set of working days for the run
    FUltimosCodigos.clear();
}

bool TClasse_Imp_ContratoIntermitente::ControlaCampoManualmente(TDAOFactory *, const std::string &prCampo) {
    return SameText(prCampo, "BDDATADTI");
}

int TClasse_Imp_ContratoIntermitente::getQtdQuantidaItensRegistro(TDAOFactory *prDaoPrincipal) {
    FLISTADATAS.clear();
    if (prDaoPrincipal->FindField("BDDATADTIRETORNO") < 0)
        return 0;
    for (std::string d : SplitString(prDaoPrincipal->FieldByName("BDDATADTIRETORNO").AsString(), ';'))
        FLISTADATAS.push_back(StringReplace(d, "\"", ""));
    return static_cast<int>(FLISTADATAS.size());
}

void TClasse_Imp_ContratoIntermitente::setValorManualCampo(TDAOFactory *prDao, const std::string &prCampo, int prItem,
                                                           TField prField) {
    TImportacaoZUBRA::setValorManualCampo(prDao, prCampo, prItem, prField);
    if (prItem >= 1 && static_cast<size_t>(prItem) <= FLISTADATAS.size())
        prDao->FieldByName(prCampo) = TParserZUBRA::GetDataVazia(FLISTADATAS[static_cast<size_t>(prItem - 1)]);
}

void TClasse_Imp_ContratoIntermitente::OnAfterAddLinha(const std::string &prLinha, const nlohmann::json *prLinhaJSON) {
    TImportacaoZUBRA::OnAfterAddLinha(prLinha, prLinhaJSON);
    if (!prLinhaJSON || FDaoPrincipal->RecordCount() == 0)
        return;
    TDAOFactory &p = *FDaoPrincipal;
    p.Last();
    const int empresa = Inteiro(p.FieldByName("BDCODEMP").Value()),
              colaborador = Inteiro(p.FieldByName("BDCODCOL").Value());
    FDAOQuadro->Select_HorarioIntermitente(empresa, colaborador, FParser ? FParser->RefEmUso() : 0);
    const auto datas = prLinhaJSON->find("datasAlternadas");
    if (datas != prLinhaJSON->end() && datas->is_array()) {
        TDateTime menor, maior;
        for (const nlohmann::json &e : *datas) {
            const std::string texto = e.is_string() ? e.get<std::string>() : e.dump();
            const Variant v = TParserZUBRA::GetDataVazia(Trim(texto));
            if (v.IsNull() || v.Type() != VarType::Date || v.AsDateTime().Days() <= 0)
                continue; // not a date: skipped
            const TDateTime data = v.AsDateTime();
            int quadro = 0;
            for (FDAOQuadro->First(); !FDAOQuadro->Eof(); FDAOQuadro->Next())
                if (Inteiro(FDAOQuadro->FieldByName("BDDIASEMQH").Value()) + 1 == DiaDaSemana(data)) {
                    quadro = Inteiro(FDAOQuadro->FieldByName("BDCODQHH").Value());
                    break;
                }
            if (menor.IsNull() || data < menor)
                menor = data;
            if (maior.IsNull() || data > maior)
                maior = data;
            FDAOQhDias->Append();
            for (const char *c :
                 {"BDCODEMP", "BDCODCOL", "BDCODCONTTI", "BDIDZUBRA", "BDIDZUBRACOL", "BDCODARQ", "BDCODREG"})
                FDAOQhDias->FieldByName(c) = Variant(Inteiro(p.FieldByName(c).Value()));
            FDAOQhDias->FieldByName("BDDATADTI") = Variant(data);
            FDAOQhDias->FieldByName("BDCODQHH") = quadro > 0 ? Variant(quadro) : Variant();
            FDAOQhDias->Post();
        }
        if (!menor.IsNull() && !maior.IsNull()) {
            p.Edit();
            p.FieldByName("BDDATAINISERVTI") = Variant(menor);
            p.FieldByName("BDDATAFIMSERVTI") = Variant(maior);
            p.Post();
        }
        return;
    }
    for (FDAOQuadro->First(); !FDAOQuadro->Eof(); FDAOQuadro->Next())
        if (const int q = Inteiro(FDAOQuadro->FieldByName("BDCODQHH").Value()); q > 0) {
            p.Edit();
            p.FieldByName("BDCODQHH") = Variant(q);
            p.Post();
            break;
        }
}

Variant TClasse_Imp_ContratoIntermitente::AlteraValorCampoNoCommit(TDAOImportacaoZubra &prDao,
                                                                   const std::string &prCampo,
                                                                   bool &prUsarValorRetornado) {
    Variant r = prDao.FieldByName(prCampo).Value();
    if ((prCampo != "BDCODCOL" && prCampo != "BDCODCONTTI") || Inteiro(r) > 0)
        return r;
    const int empresa = Inteiro(prDao.FieldByName("BDCODEMP").Value());
    int codigo = 0;
    if (prCampo == "BDCODCOL") {
        codigo = PessoaPorIdZubra(Owner(), empresa, Inteiro(prDao.FieldByName("BDIDZUBRACOL").Value())).value_or(0);
        if (codigo <= 0)
            throw EDadosInvalidos("Contrato intermitente: colaborador não encontrado (empresa " +
                                  std::to_string(empresa) + ", id " + prDao.FieldByName("BDIDZUBRACOL").AsString() +
                                  " do RH web)");
    } else
        codigo = zubra_contrato::ProximoCodigo(
            *ConexaoAtual(), "QRH_EMP_TINTERMITENTE", "BDCODCONTTI",
            {{"BDCODEMP", empresa}, {"BDCODCOL", Inteiro(prDao.FieldByName("BDCODCOL").Value())}}, FUltimosCodigos);
    prDao.Edit();
    prDao.FieldByName(prCampo) = Variant(codigo);
    prDao.Post();
    zubra_contrato::pAtribuiParaAgregados(*this, &prDao, Inteiro(prDao.FieldByName("BDCODARQ").Value()),
                                          Inteiro(prDao.FieldByName("BDCODREG").Value()), codigo, prCampo);
    prUsarValorRetornado = true;
    return Variant(codigo);
}

nlohmann::ordered_json TClasse_Imp_ContratoIntermitente::GetLinhasRevisao() const {
    nlohmann::ordered_json linhas =
        LinhasRevisao(*FDaoPrincipal, {"BDCODEMP", "BDCODCOL", "BDCODCONTTI", "BDNOMCOL", "BDDATACONVTI",
                                       "BDDATAINISERVTI", "BDDATAFIMSERVTI", "BDSTATUSACEITETI"});
    nlohmann::ordered_json dias = LinhasRevisao(*FDAOQhDias, {"BDCODCOL", "BDCODCONTTI", "BDDATADTI", "BDCODQHH"});
    if (!dias.empty())
        linhas.push_back({{"dias", dias}});
    return linhas;
}

// The intermittent-contract class of record code 140.
namespace {
const bool registrada = RegistraClasseZubra<TClasse_Imp_ContratoIntermitente>(140);
} // namespace

} // namespace folha
