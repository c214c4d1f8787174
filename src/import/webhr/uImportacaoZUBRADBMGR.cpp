#include "import/webhr/uImportacaoZUBRADBMGR.h"

#include "import/webhr/records/uTemporarioZubraDBMGR.h"
#include "import/webhr/uCadastroContratoZubra.h"

#include "platform/StringUtils.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovcomp/uUtil_JOV.h"
#include "platform/jovconn/uConexao.h"
#include "platform/jovconn/uMetodosClient.h"

#include <algorithm>

namespace folha {

using M = TImportacaoZUBRAMgr;

const std::vector<TCodigoRegistroZubra> &CodigosRegistroZubra() {
    static const std::vector<TCodigoRegistroZubra> codigos{
        {2, "TClasse_Imp_BancoAgencia", &M::FImpBancosAgencias, "frCadBancosAg", "Cadastro de agências", false},
        {3, "TClasse_Imp_Colaborador", &M::FImpCol, "frCadColaboradores", "Cadastro de colaboradores", false},
        {4, "TClasse_Imp_Contribuinte", &M::FImpCon, "frCadContribuintes", "Cadastro de contribuintes", false},
        {5, "TClasse_Imp_Dependente", &M::FImpDepen, "frCadDependentesCol", "Cadastro de dependentes", false},
        {6, "TClasse_Imp_Medico", &M::FImpMedico, "frCadMedicos", "Cadastro de médicos", false},
        {7, "TClasse_Imp_EstagioInstituicaoEnsino", &M::FImpInstEnsino, "frCadInstEstagio",
         "Cadastro de entidades educativas/Contratante de aprendiz", false},
        {8, "TClasse_Imp_EstagioAgenteIntegracao", &M::FImpAgenteIntegracao, "frCadAgenteEstagio",
         "Cadastro de agentes de integração", false},
        {9, "TClasse_Imp_Estagio", &M::FImpEstagio, "frCadEstagio", "Cadastro de informações de estágios", false},
        {18, "TClasse_Imp_MandatoCIPA", &M::FImpMandatoCIPA, "frLancamentoCipa", "Lançamento de informações Cipa",
         false},
        {30, "TClasse_Imp_AdmissaoPreliminar", &M::FImpAdmissaoPreliminar, "frCadAdmissaoPreliminar",
         "Admissão preliminar", false},
        {31, "TClasse_Imp_ContratoVerdeAmareloLancamento", &M::FImpContratoVerdeAmareloLancamento,
         "frLancamentoTrabalhoVerdeAmarelo", "Cadastro de contrato de trabalho Verde e Amarelo", false},
        {51, "TClasse_Imp_AumentoSalarial", &M::FImpAumentoSalarial, "frCadColaboradores", "Aumento salarial", true},
        {52, "TClasse_Imp_AlteracaoFuncao", &M::FImpAlteracaoFuncao, "frCadColaboradores", "Alteração de função", true},
        {53, "TClasse_Imp_AlteracaoQuadroHorario", &M::FImpAlteracaoQuadroHorario, "frCadColaboradores",
         "Alteração de quadro de horário", true},
        {54, "TClasse_Imp_Situacao", &M::FImpSit, "frLancamentoSituacaoColaborador", "Afastamento", false},
        {55, "TClasse_Imp_Ferias", &M::FImpFerias, "frCalculoIndividualFerias", "Cálculo de férias individual", true},
        {56, "TClasse_Imp_Ad13Salario", &M::FImpAd13Salario, "frCalculoIndividualAd13Salario",
         "Cálculo de adiantamento de 13º salário individual", true},
        {57, "TClasse_Imp_13Salario", &M::FImp13Salario, "frCalculoIndividual13Salario",
         "Cálculo de 13º salário individual", true},
        {58, "TClasse_Imp_Rescisao", &M::FImpRescisao, "frCalculoIndividualFolhaNormal",
         "Cálculo de folha normal individual", true},
        {101, "TClasse_Imp_IsencaoRecEmpresa", &M::FImpIsencaoRecEmpresa, "frCadIsencoesRecEmpresa",
         "Lançamento de isenções recebidas pela empresa", false},
        {102, "TClasse_Imp_RenovacaoIsencaoRecEmpresa", &M::FImpRenovacaoIsensaoRecEmpresa,
         "frCadRenIsencoesRecEmpresa", "Lançamento de renovação de isenções recebidas pela empresa", false},
        {103, "TClasse_Imp_ProcessoJudicialAdm", &M::FImpProcessoJudicialAdm, "frCadastroProcessos",
         "Lançamento de processos judiciais/administrativos de empresas", false},
        {104, "TClasse_Imp_AtestadoSaude", &M::FImpAtestadoSaude, "frCadastroASO",
         "Lançamento de atestado de saúde ocupacional - ASO", false},
        {105, "TClasse_Imp_AlvaraJudicial", &M::FImpAlvaraJudicial, "frCadProcessosAlvaraJudicial",
         "Lançamento de alvará judicial", false},
        {106, "TClasse_Imp_HistoricoAlocacaoCC", &M::FImpHistoricoAlocacaoCC, "frProcessoLancaAlocacaoNovo",
         "Lançamento de histórico do colaborador", false},
        {108, "TClasse_Imp_Planilha", &M::FImpPlanilha, "frProcessoPlanilhaLancamentos",
         "Planilha de lançamentos para folha normal", false},
        {109, "TClasse_Imp_CentroCusto", &M::FImpPlanilhaCC, "frLancamentoVerbasHistCol",
         "Planilha de lançamentos de verbas para centros de custos/tomadores", false},
        {110, "TClasse_Imp_FaltaFuncionario", &M::FImpFaltaFuncionario, "frLancamentoFaltas", "Lançamento de faltas",
         false},
        {111, "TClasse_Imp_CAT", &M::FImpCAT, "frLancamentoCAT",
         "Lançamento de CAT - comunicação de acidente do trabalho", false},
        {112, "TClasse_Imp_CAT_Atestado", &M::FImpCATAtestados, "frLancamentoCAT", "Lançamento de CAT - Atestado",
         false},
        {113, "TClasse_Imp_CAT_Testemunha", &M::FImpCATTestemunhas, "frLancamentoCAT",
         "Lançamento de CAT - Testemunhas", false},
        {114, "TClasse_Imp_CAT_AgenteCausador", &M::FImpCATAgenteCausador, "frLancamentoCAT",
         "Lançamento de CAT - Agente causador", false},
        {115, "TClasse_Imp_CAT_ParteAtingida", &M::FImpCATPartesAtingidas, "frLancamentoCAT",
         "Lançamento de CAT - Partes atingidas", false},
        {116, "TClasse_Imp_ValoresPlanoSaudeTitular", &M::FImpValPlanoSaudeTitular, "frLancamentoValoresPlanoSaude",
         "Lançamento de valores para planos de saúde - titular", false},
        {117, "TClasse_Imp_ValoresPlanoSaudeDependente", &M::FImpValPlanoSaudeDependente,
         "frLancamentoValoresPlanoSaude", "Lançamento de valores para planos de saúde - dependente", false},
        {118, "TClasse_Imp_ExameToxicologico", &M::FImpExameToxicologico, "frCadastroExamesTox",
         "Lançamento de exame toxicológico", false},
        {119, "TClasse_Imp_AdvertenciaLancamento", &M::FImpAdvertenciaLancamento, "frLancamentoNotificacao",
         "Lançamento de notificações - advertência", false},
        {120, "TClasse_Imp_SuspensaoLancamento", &M::FImpSuspensaoLancamento, "frLancamentoNotificacao",
         "Lançamento de notificações - suspensão", false},
        {121, "TClasse_Imp_CartaoPonto", &M::FImpCartaoPonto, "", "Resultados de cartão ponto", false},
        {122, "TClasse_Imp_Treinamento", &M::FImpTreinamento, "", "Treinamentos", false},
        {123, "TClasse_Imp_EPI", &M::FImpEPI, "frCadEPI", "Cadastro de EPIs", false},
        {124, "TClasse_Imp_PPP", &M::FImpPPP, "", "Perfil profissiográfico previdenciário", false},
        {138, "TClasse_Imp_Lancamento_Intermitente", &M::FPlanilhaIntermitente, "",
         "Lançamentos de contratos intermitentes", false},
        {140, "TClasse_Imp_ContratoIntermitente", &M::FContratoIntermitente, "", "Contratos intermitentes", false},
    };
    return codigos;
}

const TCodigoRegistroZubra *CodigoRegistroZubra(int prCodigo) {
    const auto &c = CodigosRegistroZubra();
    const auto it = std::lower_bound(c.begin(), c.end(), prCodigo,
                                     [](const TCodigoRegistroZubra &e, int v) { return e.Codigo < v; });
    return it != c.end() && it->Codigo == prCodigo ? &*it : nullptr;
}

std::string TQRH_ZUBRA_TREGISTROMGR::GetSQLRegistrosImportacao(const std::string &prFiltro, bool prInterativo) {
    std::string where = prInterativo ? "where BDSTATUS <> 2" : "where BDSTATUS = 0";
    if (!prFiltro.empty())
        where += " and " + prFiltro;
    return "select BDCODEMP, BDCODARQ, BDCODREG, BDCODTIPOIMPORTACAO, BDCODTIPO, BDCHAVEARQIND, BDTIPOIMPORTACAO, "
           "BDCODARQEXP, BDCOLBASE, BDJSON, BDJSONVALUE, BDLINHA, BDSTATUS from QRH_ZUBRA_TREGISTRO " +
           where + " order by BDCODEMP, BDCODARQ, BDCODREG, BDCODTIPOIMPORTACAO";
}

nlohmann::json TCallbackMessage::Execute(const nlohmann::json &Arg) {
    if (Arg.is_object() && !Arg.empty() && FOwner) {
        const auto par = Arg.begin();
        auto inteiro = [](const std::string &t) {
            int64_t v = 0;
            return TextToInt64(t, v) ? static_cast<int>(v) : 0;
        };
        const int total = inteiro(par.key());
        const int posicao = par.value().is_number_integer() ? par.value().get<int>()
                            : par.value().is_string()       ? inteiro(par.value().get<std::string>())
                                                            : 0;
        FOwner->QueueAtuBarra(total, posicao);
    }
    return nlohmann::json(true);
}

namespace {

//! The registration reader: its edits stay in memory.
class TLeitorRegistros : public TSQLMGR {
public:
    explicit TLeitorRegistros(TComponent *prOwner) : TSQLMGR(prOwner) {}
    void SetControlMemory(bool prMemoria) { post_type_ = prMemoria ? TPostType::tpMemory : TPostType::tpTable; }
};

bool Verdadeiro(TField f) { return !f.IsNull() && UpperCase(Trim(f.AsString())) == "TRUE"; }

std::string Chave(TDAOFactory &l) {
    return l.FieldByName("BDCODEMP").AsString() + "." + l.FieldByName("BDCODARQ").AsString() + "." +
           l.FieldByName("BDCODREG").AsString();
}

} // namespace

TImportacaoZUBRAMgr::TImportacaoZUBRAMgr(TComponent *prOwner) : TImportacao_Padrao_MGR(prOwner) { Inicializa(); }

TImportacaoZUBRAMgr::~TImportacaoZUBRAMgr() { DestroyClasses(); }

TImportacaoZUBRAMgr *TImportacaoZUBRAMgr::CreateMgr(TComponent *prOwner) { return new TImportacaoZUBRAMgr(prOwner); }

namespace {
// The hosts create the web-HR import by its class name.
const bool registrado =
    RegisterClassImportacao("TImportacaoZUBRAMgr", [](TComponent *prOwner) -> TImportacao_Padrao_MGR * {
        return TImportacaoZUBRAMgr::CreateMgr(prOwner);
    });
} // namespace

void TImportacaoZUBRAMgr::Inicializa() {
    TImportacao_Padrao_MGR::Inicializa();
    DestroyClasses();
    FListaClasses.clear();
    delete FParser;
    delete FServerConnection;
    FParser = new TParserZUBRA(this);
    FParser->FInconsistencia_JOV = &FListaErros;
    FServerConnection = new TSQLConnectionJOV(this);
    ConfigurarConexaoLocal();
}

void TImportacaoZUBRAMgr::ConfigurarConexaoLocal() {
    FServerConnection->ConnectionName = "DataSnapCONNECTION";
    FServerConnection->DriverName = "DataSnap";
    FServerConnection->LoginPrompt = false;
    TdmJOVConnection::loadConnectionParams(*FServerConnection);
}

void TImportacaoZUBRAMgr::AtuBarra(int prTotal, int prPosicao) {
    if (!FStatusProgresso)
        return;
    FStatusProgresso->SetMaximoSecundario(prTotal);
    FStatusProgresso->SetPosicaoSecundario(prPosicao);
}

int TImportacaoZUBRAMgr::ExecuteBaixarArquivos() {
    FServerConnection->Open();
    std::unique_ptr<TRHMetodosClient> proxy = TDataSnapUtil::CriaMetodosClient(*FServerConnection, *ConexaoAtual());
    TCallbackMessage callback;
    callback.SetOwner(this);
    std::string empresas;
    if (FEdCodEmp)
        empresas = FEdCodEmp->GetSQLMultiSelectInteger();
    const std::string baixados = proxy->ExecuteBaixarZubraCB(&callback, empresas);
    int64_t n = 0;
    return TextToInt64(baixados, n) ? static_cast<int>(n) : 0;
}

std::string TImportacaoZUBRAMgr::GetMultStringEmpresa() const {
    return FEdCodEmp ? FEdCodEmp->GetSQLMultiSelectString("BDCODEMP") : "";
}

TImportacaoZUBRA *TImportacaoZUBRAMgr::GetClasseCodArq(int prCodTipo, bool prJSONImportacaoColab, bool prColBase) {
    const TCodigoRegistroZubra *c = CodigoRegistroZubra(prCodTipo);
    if (!c)
        return nullptr;
    if (*c->Form && !FControleUsuario().getPermissoes(c->Form)) {
        Inconsistencias().Add_Informativo("Usuário sem permissão para importar \"" + std::string(c->Descricao) + "\".",
                                          true, {}, {}, "", "");
        return nullptr;
    }
    TImportacaoZUBRA *&slot = this->*(c->Slot);
    if (!slot) {
        const TFabricaClasseZubra *fabrica = FabricaClasseZubra(prCodTipo);
        if (!fabrica)
            return nullptr; // the class of this code is not in this program yet
        // Only the collaborator class takes the row's two flags.
        slot = (*fabrica)(*this, FListaClasses, Inconsistencias(), prCodTipo == 3 && prJSONImportacaoColab,
                          prCodTipo == 3 && prColBase);
        if (c->LimpaTemporaria)
            slot->LimpaTabelaTemporaria();
    }
    slot->FParser = FParser;
    if (!slot->FCodEmp)
        slot->FCodEmp = FEdCodEmp;
    return slot;
}

void TImportacaoZUBRAMgr::DestroyClasses() {
    for (const TCodigoRegistroZubra &c : CodigosRegistroZubra()) {
        TImportacaoZUBRA *&slot = this->*(c.Slot);
        delete slot;
        slot = nullptr;
    }
}

std::string TImportacaoZUBRAMgr::GetInconsistencia(TDAOFactory &prLeitor) {
    if (!Verdadeiro(prLeitor.FieldByName("BDJSON")))
        return "";
    const nlohmann::json j = nlohmann::json::parse(prLeitor.FieldByName("BDJSONVALUE").AsString(), nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("nome"))
        return "Formato JSON inválido";
    const auto &nome = j["nome"];
    return "Erro ao importar arquivo JSON. Verificar dados do colaborador: " +
           (nome.is_string() ? nome.get<std::string>() : nome.dump());
}

void TImportacaoZUBRAMgr::AdicionaRegistro(TDAOFactory &prLeitor) {
    const bool base = prLeitor.FindField("BDCOLBASE") >= 0 && Verdadeiro(prLeitor.FieldByName("BDCOLBASE"));
    const int codTipo = prLeitor.FieldByName("BDCODTIPO").AsInteger();
    const bool json = Verdadeiro(prLeitor.FieldByName("BDJSON"));
    TImportacaoZUBRA *classe =
        GetClasseCodArq(codTipo, prLeitor.FieldByName("BDCODTIPOIMPORTACAO").AsInteger() == 257, base);
    std::string linha, textoJSON;
    if (json) {
        textoJSON = prLeitor.FieldByName("BDJSONVALUE").AsString();
        if (!textoJSON.empty() && textoJSON.back() != '\n')
            textoJSON += "\r\n";
        linha = GetConverteJSON(codTipo, textoJSON);
    } else {
        linha = prLeitor.FieldByName("BDLINHA").AsString();
        textoJSON = linha;
    }
    if (!classe)
        throw EDadosInvalidos("Erro ao criar classe: " + prLeitor.FieldByName("BDCHAVEARQIND").AsString());
    if (classe->FLinhasRecebidas == 0)
        classe->InicializaImportacao();
    classe->FJSON = json;
    FParser->SetJSON(json);
    classe->FMotivoRecusa.clear();
    classe->AddLinha(linha, textoJSON, prLeitor.FieldByName("BDCODARQ").AsInteger(),
                     prLeitor.FieldByName("BDCODREG").AsInteger(), prLeitor.FieldByName("BDTIPOIMPORTACAO").AsInteger(),
                     prLeitor.FieldByName("BDCODARQEXP").AsInteger());
    ++classe->FLinhasRecebidas;
    // A record its class refused is a failed row: listed with the reasons, and not marked imported.
    if (!classe->FMotivoRecusa.empty())
        throw EDadosInvalidos(classe->FMotivoRecusa);
    FChavesImportadas.push_back(
        prLeitor.FieldByName("BDCODEMP").AsString() + "," + prLeitor.FieldByName("BDCODARQ").AsString() + "," +
        prLeitor.FieldByName("BDCODREG").AsString() + "," + prLeitor.FieldByName("BDCODTIPOIMPORTACAO").AsString());
}

void TImportacaoZUBRAMgr::Execute() {
    const bool automatica = FTipoImportacaoAutomatica == TTipoImportacaoAutomatica::tiaIntegracaoArquivosCliente;
    if (automatica) {
        TComponent *dono = FOwner;
        Inicializa();
        FTipoImportacaoAutomatica = TTipoImportacaoAutomatica::tiaIntegracaoArquivosCliente;
        if (!FOwner)
            SetOwner(dono);
    }
    FErros.clear();
    FGrupos.clear();
    FChavesImportadas.clear();
    FRegistros = 0;
    FBaixados = -1;
    FMensagem.clear();
    SetCriaBarra(FOwner, 4);
    try {
        FStatusProgresso->SetLabelPrincipal("Carregando");
        FStatusProgresso->SetLabelSecundario(automatica ? "" : "Baixando alterações do Zubra Social");
        FStatusProgresso->SetMaximoPrincipal(2);
        if (!FSemBaixar)
            FBaixados = ExecuteBaixarArquivos();
        FStatusProgresso->SetPosicaoPrincipal(1);
        FStatusProgresso->SetLabelSecundario("Verificando registros baixados");
        FStatusProgresso->SetPosicaoSecundario(0);

        const std::string selecao =
            TQRH_ZUBRA_TREGISTROMGR::GetSQLRegistrosImportacao(GetMultStringEmpresa(), !automatica);
        const TQueryResult total = ConexaoAtual()->Query("select count(*) BDQDEREGISTROS from (" + selecao + ")");
        FStatusProgresso->SetMaximoSecundario(total.rows.empty() ? 0 : total.rows[0][0].AsInteger());

        DestroyClasses();
        FListaClasses.clear();
        FParser->FListaForm.Clear();
        FControleUsuario().Recarrega();

        TLeitorRegistros leitor(this);
        leitor.SetControlMemory(true);
        leitor.CommandText(selecao);
        std::vector<std::string> script;
        for (leitor.First(); !leitor.Eof(); leitor.Next()) {
            const std::string chave = leitor.FieldByName("BDCHAVEARQIND").AsString();
            int arquivoExp = 0;
            if (!Trim(chave).empty() && VerificaRegistroImportacao(chave, arquivoExp)) {
                leitor.Edit();
                leitor.FieldByName("BDTIPOIMPORTACAO") = Variant(1);
                leitor.FieldByName("BDCODARQEXP") = Variant(arquivoExp);
                leitor.Post();
            }
            FStatusProgresso->SetPosicaoSecundario(++FRegistros);
            try {
                AdicionaRegistro(leitor);
            } catch (const std::exception &e) {
                if (leitor.FieldByName("BDCODTIPOIMPORTACAO").AsInteger() == 257)
                    script.push_back(
                        "update QRH_ZUBRA_TREGISTRO set BDSTATUS = 1 where BDCODEMP = " +
                        leitor.FieldByName("BDCODEMP").AsString() +
                        " and BDCODARQ = " + leitor.FieldByName("BDCODARQ").AsString() +
                        " and BDCODREG = " + leitor.FieldByName("BDCODREG").AsString() +
                        " and BDCODTIPOIMPORTACAO = " + leitor.FieldByName("BDCODTIPOIMPORTACAO").AsString());
                FErros.push_back({Chave(leitor), GetInconsistencia(leitor) + ": " + e.what(),
                                  leitor.FieldByName("BDCODTIPO").AsInteger()});
            }
        }
        if (const std::string erro = TDAOFactory::Executa_Script(script); !erro.empty())
            throw EDatabaseError(erro);
        VerificaDadosImportacaoPorCompetencia();
        if (!FErros.empty()) {
            FListaErros.Clear();
            for (const TErroRegistroZubra &e : FErros)
                FListaErros.Add_Erro(e.Mensagem, true, {}, {}, "", "");
            for (const TInconsistencia &i : FListaErros.Itens())
                Inconsistencias().Add_Erro(i.Texto, true, {}, {}, "", "");
        }
        FStatusProgresso->SetPosicaoPrincipal(2);
        SetFinalizaBarra();
        ChamaProcessoTreeView();
    } catch (const std::exception &) {
        SetFinalizaBarra();
        throw;
    }
}

void TImportacaoZUBRAMgr::ChamaProcessoTreeView() {
    TImportacao_Padrao_MGR::ChamaProcessoTreeView();
    bool temDados = false;
    for (const auto &[nome, classe] : FListaClasses)
        if (classe->FDaoPrincipal && classe->FDaoPrincipal->RecordCount() > 0) {
            temDados = true;
            break;
        }
    if (!temDados) {
        FMensagem = "Não há dados a serem importados!";
        MessageDlgJOV(FMensagem, TTipoMensagem::tmInformacao);
        return;
    }
    // the staging rows are checked before the review shows them (a question may be asked on the way)
    VerificaTemporariosZubra(FListaClasses, Inconsistencias());
    // The people and the registers others point to are written first: a dependant, an internship or a
    // call-up of a person (or an institution, an agent) registered by the same import takes the code
    // that registration got.
    std::vector<TImportacaoZUBRA *> ordem;
    for (TImportacaoZUBRA *primeiros : {FImpCol, FImpCon, FImpAdmissaoPreliminar, FImpInstEnsino, FImpAgenteIntegracao})
        if (primeiros)
            ordem.push_back(primeiros);
    for (const auto &[nome, classe] : FListaClasses)
        if (std::find(ordem.begin(), ordem.end(), classe) == ordem.end())
            ordem.push_back(classe);
    for (TImportacaoZUBRA *classe : ordem)
        if (classe->FDaoPrincipal) {
            FListaDAO.push_back(classe->FDaoPrincipal);
            Nodo(classe->FDaoPrincipal).SetDescricaoTreeViewImportacao(classe->GetDescricaoTreeView());
            classe->ConfiguraNodos(*this);
        }
    FListaObj = {&Inconsistencias(), &FListaClasses, FCkNaoCalculaRescisoes,
                 TString_Padrao_JOV{std::to_string(static_cast<int>(FTipoImportacaoAutomatica))}};
    TPackages_Padrao_JOV::CarregaFormParamsObjListaDAO("TfrImportacaoZubraTreeView", FOwner, FListaDAO, FListaObj,
                                                       FListaDAO.empty() ? nullptr : FListaDAO.front());
}

TListaScript TImportacaoZUBRAMgr::ScriptRegistrosImportados() const {
    TListaScript s;
    for (const std::string &k : FChavesImportadas) {
        const std::vector<std::string> p = SplitString(k, ',');
        std::vector<Variant> v;
        for (const std::string &x : p)
            v.push_back(Variant(std::stoi(x)));
        s.Add("update QRH_ZUBRA_TREGISTRO set BDSTATUS = 2 where BDCODEMP = ? and BDCODARQ = ? and BDCODREG = ? and "
              "BDCODTIPOIMPORTACAO = ?",
              std::move(v));
    }
    return s;
}

std::string TImportacaoZUBRAMgr::GravaImportacao() {
    TConexao &con = *ConexaoAtual();
    const bool propria = !con.InTransaction();
    if (propria)
        con.StartTransaction();
    std::string erro;
    try {
        // The script is made inside the transaction: the codes of new employees are read there.
        // The staging tables of the run are emptied in the same transaction, before their rows go in.
        zubra_contrato::CodigosDados().clear();
        TListaScript script = ScriptLimpezaTemporariosZubra(FListaClasses);
        script.AddAll(ScriptGravacao(ScriptRegistrosImportados()));
        erro = TDAOFactory::Executa_Script(script);
    } catch (const std::exception &e) {
        erro = e.what();
    }
    if (propria) {
        if (erro.empty())
            con.Commit();
        else if (con.InTransaction())
            con.Rollback();
    }
    return erro;
}

} // namespace folha
