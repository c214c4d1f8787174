#include "platform/jovcomp/uImportacao_Padrao_MGR.h"

namespace folha {

TImportacao_Padrao_MGR::~TImportacao_Padrao_MGR() = default;

namespace {
std::map<std::string, TCriaImportacao> &Classes() {
    static std::map<std::string, TCriaImportacao> c;
    return c;
}
} // namespace

bool RegisterClassImportacao(const std::string &prClasse, TCriaImportacao prCria) {
    Classes()[prClasse] = std::move(prCria);
    return true;
}

void UnRegisterClassImportacao(const std::string &prClasse) { Classes().erase(prClasse); }

TImportacao_Padrao_MGR *CriaImportacaoPorNome(const std::string &prClasse, TComponent *prOwner) {
    const auto it = Classes().find(prClasse);
    return it == Classes().end() ? nullptr : it->second(prOwner);
}

void TPackages_Padrao_JOV::CarregaFormParamsObjListaDAO(const std::string &prForm, TComponent *prOwner,
                                                        const std::vector<TDAOFactory *> &prListaDAO,
                                                        const TListaObj &prListaObj, TDAOFactory *prPrimeiro) {
    ICarregadorForms *carregador = ContextoHost().Carregador;
    if (!carregador)
        return;
    TListaObj objetos{prListaDAO, prListaObj, prPrimeiro};
    carregador->CarregaForm(prForm, prOwner, objetos);
}

void TImportacao_Padrao_MGR::SetCriaBarra(TComponent * /*prOwner*/, int /*prTipo*/) {
    if (FStatusHost) {
        FStatusProgresso = FStatusHost;
        return;
    }
    FStatusProprio = std::make_unique<TfrStatusProcesso>();
    FStatusProgresso = FStatusProprio.get();
}

void TImportacao_Padrao_MGR::SetFinalizaBarra() { FStatusProgresso = nullptr; }

void TImportacao_Padrao_MGR::ChamaProcessoTreeView() {
    FListaDAO.clear();
    FListaObj.clear();
}

void TImportacao_Padrao_MGR::ScriptDe(TDAOFactory *prDAO, TListaScript &prScript) {
    const TNodoImportacao &n = Nodo(prDAO);
    std::unique_ptr<TListaScript> s =
        prDAO->GetInsertListaScript(n.FSubstituirImportacao ? n.FChave : std::vector<std::string>{});
    if (s)
        prScript.AddAll(std::move(*s));
    for (TDAOFactory *d : n.FAgregados)
        ScriptDe(d, prScript);
}

TListaScript TImportacao_Padrao_MGR::ScriptGravacao(const TListaScript &prExtras) {
    TListaScript script;
    for (TDAOFactory *d : FListaDAO)
        ScriptDe(d, script);
    script.AddAll(prExtras);
    return script;
}

std::string TImportacao_Padrao_MGR::Grava(const TListaScript &prExtras) {
    return TDAOFactory::Executa_Script(ScriptGravacao(prExtras));
}

void TImportacao_Padrao_MGR::Inicializa() {
    FInconsistencias_JOV.Clear();
    FTipoImportacaoAutomatica = TTipoImportacaoAutomatica::tiaNenhuma;
}

void TImportacao_Padrao_MGR::Execute() { FInconsistencias_JOV.Clear(); }

TDAOFactory *TImportacao_Padrao_MGR::GetRegistrosLayout() { return NovoRegistrosLayout(); }

TDAOFactory *TImportacao_Padrao_MGR::GetLayout() { return NovoLayout(); }

TDAOFactory *TImportacao_Padrao_MGR::NovoRegistrosLayout() {
    FClientRegistros =
        std::make_unique<TDAOFactory>(nullptr, "", "cdsRegistros", "", TDataBaseType::dtFireBird, TPostType::tpMemory);
    FClientRegistros->AddFieldDef("bdregistro", VarType::Money);
    FClientRegistros->AddFieldDef("Descricao", VarType::Text, 100);
    FClientRegistros->SetIndexFieldNames("bdregistro");
    return FClientRegistros.get();
}

TDAOFactory *TImportacao_Padrao_MGR::RegistrosLayoutUnico() {
    TDAOFactory *r = NovoRegistrosLayout();
    r->Append();
    r->FieldByName("bdregistro") = Variant(Currency());
    r->FieldByName("Descricao") = Variant("Registros");
    r->Post();
    return r;
}

TDAOFactory *TImportacao_Padrao_MGR::NovoLayout() {
    FClientLayout =
        std::make_unique<TDAOFactory>(nullptr, "", "cdsLayout", "", TDataBaseType::dtFireBird, TPostType::tpMemory);
    FClientLayout->AddFieldDef("bdregistro", VarType::Money);
    FClientLayout->AddFieldDef("bdChave", VarType::Integer);
    FClientLayout->AddFieldDef("bdCampo", VarType::Text, 200);
    FClientLayout->AddFieldDef("bdSignificado", VarType::Text, 400);
    FClientLayout->AddFieldDef("bdObservacao", VarType::Text, 10000);
    FClientLayout->SetIndexFieldNames("bdregistro;bdChave");
    return FClientLayout.get();
}

void TImportacao_Padrao_MGR::AddCampoLayout(int prRegistro, const std::string &prCampo,
                                            const std::string &prSignificado, const std::string &prObservacao) {
    if (!FClientLayout)
        NovoLayout();
    const int chave = FClientLayout->RecordCount() + 1;
    FClientLayout->Append();
    FClientLayout->FieldByName("bdregistro") = Variant(Currency::FromUnits(prRegistro));
    FClientLayout->FieldByName("bdChave") = Variant(chave);
    FClientLayout->FieldByName("bdCampo") = Variant(prCampo);
    FClientLayout->FieldByName("bdSignificado") = Variant(prSignificado);
    FClientLayout->FieldByName("bdObservacao") = Variant(prObservacao);
    FClientLayout->Post();
}

} // namespace folha
