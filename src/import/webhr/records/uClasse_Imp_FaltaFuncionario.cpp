#include "import/webhr/records/uClasse_Imp_FaltaFuncionario.h"

#include "platform/StringUtils.h"
#include "platform/jovconn/uConexao.h"

namespace folha {

using namespace eventos_zubra;

namespace {
std::string ChaveFalta(int e, int c, TDateTime d, int t) {
    return std::to_string(e) + "|" + std::to_string(c) + "|" + std::to_string(static_cast<int64_t>(d.Days())) + "|" +
           std::to_string(t);
}
} // namespace

TFaltasItensImportacaoMGR::TFaltasItensImportacaoMGR(TComponent *prOwner)
    : TDAOImportacaoZubra(prOwner, "TFaltasItensMGR", "QRH_EMP_TFALTAS_ITENS") {}

void TFaltasItensImportacaoMGR::SetDAOFaltasExistentes(const Variant &prCodEmp, const std::string &prCondicao) {
    std::string sql = "select BDCODEMP, BDCODCOL, BDDATAFAL, BDTIPOFAL from QRH_EMP_TFALTAS_ITENS";
    std::vector<Variant> p;
    if (!prCodEmp.IsNull()) {
        sql += " where BDCODEMP = ?";
        p.push_back(prCodEmp);
    }
    if (!Trim(prCondicao).empty())
        sql += (p.empty() ? " where " : " and ") + prCondicao;
    FExistentes.clear();
    for (const auto &r : ConexaoAtual()->Query(sql, p).rows)
        FExistentes.insert(ChaveFalta(r[0].AsInteger(), r[1].AsInteger(), r[2].AsDateTime(), r[3].AsInteger()));
}

bool TFaltasItensImportacaoMGR::Existente(int prCodEmp, int prCodCol, TDateTime prData, int prTipo) const {
    return FExistentes.count(ChaveFalta(prCodEmp, prCodCol, prData, prTipo)) > 0;
}

TClasse_Imp_FaltaFuncionario::TClasse_Imp_FaltaFuncionario(TComponent *AOwner, TListaClassesZubra *prListaObj,
                                                           TInconsistencias_JOV *prInconsistencias,
                                                           TEdit_Codigo_Search_JOV *prCodEmp)
    : TClasse_Imp_Evento(AOwner, prListaObj, prInconsistencias, "TClasse_Imp_FaltaFuncionario") {
    // CriaDao reads the company filter.
    FCodEmp = prCodEmp;
}

TClasse_Imp_FaltaFuncionario::~TClasse_Imp_FaltaFuncionario() {
    delete FFaltasItensMGR;
    FFaltasItensMGR = nullptr;
}

void TClasse_Imp_FaltaFuncionario::CarregaLayout() {
    IniciaLayout();
    L("", D);                                                                                            // 4
    L("BDDATAFAL", Dt, 0, 0, false, Fx(F::tfrDataVazia, {"BDDATAFAL"}));                                 // 5
    L("BDTIPOFAL", I, 0, 0, false, Fx(F::tfrTipoFalta, {"BDTIPOFAL"}));                                  // 6
    L("BDHORASFAL", N, 15, 6);                                                                           // 7
    L("BDTIPODESCFAL", I, 0, 0, false, Fx(F::tfrTipoDescontoFalta, {"BDTIPODESCFAL"}));                  // 8
    L("BDTIPODSRFAL", I, 0, 0, false, Fx(F::tfrTipoDsrFalta, {"BDTIPODSRFAL"}));                         // 9
    CamposComuns();
    A("BDREFFAL", I, 0, 0, false, Fx(F::tfrDateToRefInt, {"BDDATAFAL"}));
    A("BDCODTIPO", I, 0, 0, false, "253");
    FlagJson();
}

void TClasse_Imp_FaltaFuncionario::CriaDao() {
    CriaPrincipal("TFaltasMGR", "QRH_EMP_TFALTAS", "Lançamentos de faltas", "BDCODEMP, BDCODCOL, BDREFFAL");
    FFaltasItensMGR = new TFaltasItensImportacaoMGR(nullptr);
    FFaltasItensMGR->SetCriarNodoTreeView(true);
    FFaltasItensMGR->FExecuteCommitAposImportarDao = true;
    FFaltasItensMGR->Tag = 1;
    FFaltasItensMGR->SetDAOFaltasExistentes(Variant(), FCodEmp ? FCodEmp->GetSQLMultiSelectString("BDCODEMP") : "");
    pConfiguraDAOFactory(static_cast<TDAOImportacaoZubra *>(FDaoPrincipal), "BDCODCOL");
    pConfiguraDAOFactory(FFaltasItensMGR, "BDCODCOL");
    AddAggregateDAO(FDaoPrincipal, FFaltasItensMGR);
    FColunasRevisao = {
        {"competencia", "BDREFFAL"},        {"data", "BDDATAFAL"},       {"tipo", "BDTIPOFAL"}, {"horas", "BDHORASFAL"},
        {"tipo_desconto", "BDTIPODESCFAL"}, {"tipo_dsr", "BDTIPODSRFAL"}};
}

void TClasse_Imp_FaltaFuncionario::SetCamposAuxiliaresDataSetPrincipal() {
    TClasse_Imp_Evento::SetCamposAuxiliaresDataSetPrincipal();
}

bool TClasse_Imp_FaltaFuncionario::ValidaRegistro(const nlohmann::json *prJSonObj, const std::string &prLinha) {
    if (!TClasse_Imp_Evento::ValidaRegistro(prJSonObj, prLinha))
        return false;
    // A line too short to carry a date is left to the layout, which takes no row of it.
    const std::vector<std::string> campos = StrToArray(prLinha, ';', 0);
    return campos.size() <= 5 || Trim(campos[5]) != "0000-00-00";
}

nlohmann::ordered_json TClasse_Imp_FaltaFuncionario::GetLinhasRevisao() const {
    nlohmann::ordered_json linhas = TClasse_Imp_Evento::GetLinhasRevisao();
    TDAOFactory &p = *FDaoPrincipal;
    size_t i = 0;
    for (p.First(); !p.Eof() && i < linhas.size(); p.Next(), ++i) {
        const TField d = p.FieldByName("BDDATAFAL");
        linhas[i]["existente"] =
            !d.IsNull() &&
            FFaltasItensMGR->Existente(p.FieldByName("BDCODEMP").AsInteger(), p.FieldByName("BDCODCOL").AsInteger(),
                                       d.AsDateTime(), p.FieldByName("BDTIPOFAL").AsInteger());
    }
    return linhas;
}

// The absence class of record code 110 takes the manager's company edit.
namespace {
const bool registrada = RegistraClasseZubra(
    110, [](TImportacaoZUBRAMgr &m, TListaClassesZubra &l, TInconsistencias_JOV &i, bool, bool) -> TImportacaoZUBRA * {
        return TImportacaoZUBRA::Cria<TClasse_Imp_FaltaFuncionario>(&m, &l, &i, m.FEdCodEmp);
    });
} // namespace

} // namespace folha
