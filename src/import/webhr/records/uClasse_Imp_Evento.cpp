#include "import/webhr/records/uClasse_Imp_Evento.h"

#include "import/webhr/records/uLayoutZubra.h"
#include "platform/Exceptions.h"
#include "platform/StringUtils.h"

namespace folha {

using namespace eventos_zubra;

TClasse_Imp_Evento::TClasse_Imp_Evento(TComponent *prOwner, TListaClassesZubra *prLista,
                                       TInconsistencias_JOV *prInconsistencias, std::string prClassName)
    : TImportacaoZUBRA(prOwner, prLista, prInconsistencias, false, false, std::move(prClassName)) {}

void TClasse_Imp_Evento::L(const char *prCampo, TTipoCampoZubra prTipo, int prQtd, int prDec, bool prFK,
                           const std::string &prFormula) {
    AddCampo(prCampo, prTipo, prQtd, prDec, true, prFormula, prFK);
}

void TClasse_Imp_Evento::A(const char *prCampo, TTipoCampoZubra prTipo, int prQtd, int prDec, bool prFK,
                           const std::string &prFormula) {
    AddCampo(prCampo, prTipo, prQtd, prDec, false, prFormula, prFK);
}

std::string TClasse_Imp_Evento::Fx(TTipoFormulaZubra prTipo, std::initializer_list<const char *> prCampos) const {
    return GetFxCampos(prTipo, prCampos);
}

void TClasse_Imp_Evento::IniciaLayout(bool prEquivalencia) {
    LimpaLayout();
    L("", D);             // 0
    L("BDCODEMP", I);     // 1
    L("BDIDCOLZUBRA", I); // 2
    L("BDCODCOL", I, 0, 0, false,
      prEquivalencia ? Fx(F::tfrCodColEquivZubra, {"BDCODEMP", "BDIDCOLZUBRA", "BDCODCOL"}) : std::string()); // 3
}

void TClasse_Imp_Evento::FlagJson() { A("BDISJSON", S, 5, 0, false, Fx(F::tfrDescValorBooleano, {"BDISJSON"})); }

void TClasse_Imp_Evento::CamposComuns(const char *prIdCol, bool prComLinha) {
    A("BDTIPOIMPORTACAO", I, 0, 0, false, "XXXXXXXXXX");
    if (prComLinha) {
        A("BDLINHA", S, 5000, 0, false, "XXXXXXXXXX");
        A("BDCODARQEXP", I, 0, 0, false, "XXXXXXXXXX");
    }
    A("BDCODARQ", I, 0, 0, false, "BDCODARQ_TEMP");
    A("BDCODREG", I, 0, 0, false, "BDCODREG_TEMP");
    A("BDNOMEMP", S, 100, 0, false, Fx(F::tfrNomEmp, {"BDCODEMP"}));
    A("BDNOMCOL", S, 70, 0, false, Fx(F::tfrNomCol, {"BDCODEMP", "BDCODCOL", prIdCol}));
}

TDAOImportacaoZubra *TClasse_Imp_Evento::CriaPrincipal(const char *prClasse, const char *prTabela,
                                                       const char *prDescricao, const char *prChave) {
    auto *p = new TDAOImportacaoZubra(this, prClasse, prTabela);
    FDaoPrincipal = p;
    p->SetCriarNodoTreeView(true);
    p->FExecuteCommitAposImportarDao = true;
    SetDescricaoTreeViewImportacao(prDescricao);
    if (*prChave)
        p->SetListaCamposChaveIntegracao(prChave);
    return p;
}

void TClasse_Imp_Evento::SetCamposAuxiliaresDataSetPrincipal() {
    TImportacaoZUBRA::SetCamposAuxiliaresDataSetPrincipal();
    std::string faltam;
    for (const std::string &c : TDAOImportacaoZubra::ColunasObrigatorias(FDaoPrincipal->TableName()))
        if (const int i = FDaoPrincipal->FindField(c); i >= 0 && FDaoPrincipal->Fields(i).IsNull())
            faltam += (faltam.empty() ? "" : ", ") + c;
    if (!faltam.empty())
        throw EDadosInvalidos("Registro sem " + faltam + " (exigido em " + FDaoPrincipal->TableName() +
                              "): não foi importado.");
}

nlohmann::ordered_json TClasse_Imp_Evento::GetLinhasRevisao() const {
    nlohmann::ordered_json linhas = nlohmann::ordered_json::array();
    TDAOFactory &p = *FDaoPrincipal;
    const int posicao = p.GetRecNo();
    for (p.First(); !p.Eof(); p.Next()) {
        if (p.FindField("BDCODARQ") >= 0 && p.FieldByName("BDCODARQ").IsNull())
            continue; // a group row of a company and competence: the review lists those apart
        nlohmann::ordered_json o{{"empresa", zubra_layout::ValorRevisao(p.FieldByName("BDCODEMP"), false)},
                                 {"colaborador", zubra_layout::ValorRevisao(p.FieldByName("BDCODCOL"), false)}};
        for (const auto &[nome, coluna] : FColunasRevisao)
            if (p.FindField(coluna) >= 0)
                o[nome] = zubra_layout::ValorRevisao(p.FieldByName(coluna), false);
        linhas.push_back(std::move(o));
    }
    if (posicao > 0)
        p.SetRecNo(posicao);
    return linhas;
}

} // namespace folha
