/*
 * Runs the commands of one open screen and turns what the screen shows, says and asks into JSON
 * text that other threads can read. Sessao::Comanda accepts a command against the current version
 * and starts Roda on a new thread, which binds the session's connection and context, calls the
 * model and publishes a new snapshot. Meanwhile the model talks to its Execucao, which queues
 * numbered events and blocks on a question until Responde, Cancela or the time limit ends the
 * wait. The session's mutex guards the snapshot, version and children, while each execution guards
 * its own events and state with another. Closing cancels and joins the running execution before
 * the model goes, and the connection goes last.
 */
#include "Sessao.h"

#include "platform/Exceptions.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovcomp/uUsuarioMGR.h"
#include "platform/jovconn/uConexao.h"

#include <nlohmann/json.hpp>

#include <iostream>

namespace folha::serve {

using json = nlohmann::ordered_json;

namespace {

// Compact text with accents left as they are. Bytes that are not valid UTF-8 become the
// replacement character; with the default handler dump would throw on them and the whole snapshot
// or event would be lost.
std::string Texto(const json &j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); }

json Celula(const TCelulaVisao &c) { return {{"texto", c.texto}, {"estilo", c.estilo}}; }

json Grade(const TGradeVisao &g) {
    json j{{"tipo", "grade"}};
    json colunas = json::array(), linhas = json::array(), rodape = json::array(), menu = json::array();
    for (const auto &c : g.colunas)
        colunas.push_back(Celula(c));
    for (const auto &l : g.linhas) {
        json celulas = json::array();
        for (const auto &c : l.celulas)
            celulas.push_back(Celula(c));
        linhas.push_back({{"chave", l.chave}, {"celulas", std::move(celulas)}});
    }
    for (const auto &c : g.rodape)
        rodape.push_back(Celula(c));
    // Hidden items are left out altogether, while disabled ones are sent with habilitado false.
    for (const auto &i : g.menu)
        if (i.Visible)
            menu.push_back({{"nome", i.Name},
                            {"texto", i.Caption},
                            {"atalho", i.Atalho},
                            {"marcado", i.Checked},
                            {"habilitado", i.Enabled}});
    j["colunas"] = std::move(colunas);
    j["linhas"] = std::move(linhas);
    j["atual"] = {{"linha", g.linhaAtual}, {"coluna", g.colunaAtual}};
    // null tells the page that no cell is being edited; the editor's fields are read only while
    // editando is set.
    j["editor"] = g.editando ? json{{"nome", g.editor.nome},
                                    {"linha", g.editor.linha},
                                    {"coluna", g.editor.coluna},
                                    {"texto", g.editor.texto},
                                    {"caret", g.editor.caret}}
                             : json(nullptr);
    j["rodape"] = std::move(rodape);
    j["menu"] = std::move(menu);
    return j;
}

// Recursive: the children are built first and moved into their parent. A leaf still carries an
// empty filhos array, but estilo is present only when the node has one.
json No(const TNoVisao &n) {
    json filhos = json::array();
    for (const auto &f : n.filhos)
        filhos.push_back(No(f));
    json j{{"chave", n.chave},
           {"texto", n.texto},
           {"marcado", n.marcado},
           {"expandido", n.expandido},
           {"filhos", std::move(filhos)}};
    if (!n.estilo.empty())
        j["estilo"] = n.estilo;
    return j;
}

json Arvore(const TArvoreVisao &a) {
    json nos = json::array();
    for (const auto &n : a.nos)
        nos.push_back(No(n));
    return {{"tipo", "arvore"}, {"nos", std::move(nos)}, {"selecionado", a.selecionado}, {"habilitada", a.habilitada}};
}

//! A screen's question, as its kind and buttons.
const char *Nivel(TTipoMensagem t) {
    switch (t) {
    case TTipoMensagem::tmInformacao:
        return "informacao";
    case TTipoMensagem::tmAtencao:
        return "atencao";
    case TTipoMensagem::tmErro:
        return "erro";
    // Any other kind, tmConfirmacao included, goes out as a confirmation.
    default:
        return "confirmacao";
    }
}

} // namespace

// The result is a single JSON object that is never empty and ends in a closing brace;
// Sessao::Snapshot depends on both to append a field without parsing it.
std::string JsonTela(const TVisaoTela &v, int prId, int prVersao) {
    json controles = json::object();
    for (const auto &[id, c] : v.controles) {
        // A grid takes precedence over a tree, and a control with neither starts with just its
        // tipo. The props are written afterwards, so one with the same name as a field already set
        // replaces it.
        json j = c.grade ? Grade(*c.grade) : c.arvore ? Arvore(*c.arvore) : json{{"tipo", c.tipo}};
        // Props arrive as text. These two become booleans, true only for "1", so "0" and an empty
        // value both give false; the others stay strings.
        for (const auto &[k, valor] : c.props)
            j[k] = (k == "habilitado" || k == "visivel") ? json(valor == "1") : json(valor);
        controles[id] = std::move(j);
    }
    const json j{{"id", prId},
                 {"classe", v.classe},
                 {"titulo", v.titulo},
                 {"versao", prVersao},
                 {"habilitada", v.habilitada},
                 {"foco", v.foco},
                 {"status", v.status},
                 {"controles", std::move(controles)},
                 {"inconsistencias", v.inconsistencias},
                 {"filhas", v.filhas}};
    return Texto(j);
}

// --- executions -------------------------------------------------------------------------------------------

void Execucao::Evento(std::string prJson) {
    std::lock_guard lock(m_);
    json j = json::parse(prJson);
    json e{{"seq", int(eventos_.size()) + 1}};
    for (auto &[k, v] : j.items())
        e[k] = v;
    eventos_.push_back(Texto(e));
    cv_.notify_all();
}

void Execucao::Mensagem(const std::string &nivel, const std::string &texto) {
    Evento(Texto({{"tipo", "mensagem"}, {"nivel", nivel}, {"texto", RenderMessageText(texto)}, {"bruto", texto}}));
}

void Execucao::Progresso(const std::string &prTexto, int prAtual, int prTotal) {
    std::lock_guard lock(m_);
    // Progress is coalesced: a step replaces the previous step when nothing came between them.
    json e{{"seq", 0}, {"tipo", "progresso"}, {"texto", prTexto}, {"atual", prAtual}, {"total", prTotal}};
    // Only the last event can be replaced, and the new step takes over its number, so the list
    // does not grow and positions still match seq. With five events, the last a progress step, the
    // new one is seq 5; had the last been a message, it would be seq 6.
    if (!eventos_.empty() && json::parse(eventos_.back())["tipo"] == "progresso") {
        e["seq"] = int(eventos_.size());
        eventos_.back() = Texto(e);
    } else {
        e["seq"] = int(eventos_.size()) + 1;
        eventos_.push_back(Texto(e));
    }
    cv_.notify_all();
}

// Only an explicit yes is true: a no, a cancelled execution, an expired question and an execution
// without a person all give false.
bool Execucao::Confirm(const std::string &text) {
    return Pergunta(text, TTipoMensagem::tmConfirmacao, BotoesSimNao()) == mrYes;
}

void Execucao::ShowInconsistencias(const TInconsistencias_JOV &lista, const std::string &titulo) {
    // A message carrying its list: the page shows it beside the screen without stopping the clerk.
    std::string texto = titulo;
    json itens = json::array();
    // The same items go out in two forms: joined to the title by line breaks in texto and bruto,
    // and one by one, rendered, in lista.
    for (const TInconsistencia &i : lista.Itens()) {
        texto += "\n" + i.Texto;
        itens.push_back(RenderMessageText(i.Texto));
    }
    Evento(Texto({{"tipo", "mensagem"},
                  {"nivel", "atencao"},
                  {"texto", RenderMessageText(texto)},
                  {"bruto", texto},
                  {"lista", {{"titulo", titulo}, {"itens", std::move(itens)}}}}));
}

int Execucao::Pergunta(const std::string &text, TTipoMensagem tipo, const std::vector<TBotaoDialogo> &botoes) {
    // With nobody to answer, the question is kept as a message so its text still reaches the
    // events, and the model gets mrCancel at once without waiting.
    if (SemPessoa || cancelado_) {
        Mensagem("atencao", text);
        return mrCancel;
    }
    json b = json::array();
    for (const auto &x : botoes)
        b.push_back({{"texto", x.Caption}, {"resultado", x.Resultado}});
    return Espera(Texto({{"tipo", "pergunta"},
                         {"nivel", Nivel(tipo)},
                         {"texto", RenderMessageText(text)},
                         {"bruto", text},
                         {"botoes", std::move(b)}}));
}

// Blocks the model's thread until the question is answered, cancelled or older than
// LimitePergunta; the last two give mrCancel. The wait releases m_, which lets Responde, Cancela
// and the readers in.
int Execucao::Espera(std::string prPergunta) {
    std::unique_lock lock(m_);
    const int id = ++perguntas_;
    json e{{"seq", int(eventos_.size()) + 1}, {"id", id}};
    // The question's fields are copied in after seq and id. The id counts questions and seq counts
    // events, so the first question may be id 1 with seq 4; Responde expects the id.
    const json campos = json::parse(prPergunta);
    for (const auto &[k, v] : campos.items())
        e[k] = v;
    perguntaJson_ = Texto(e);
    eventos_.push_back(perguntaJson_);
    pendente_ = id;
    // A leftover answer would satisfy the wait below immediately and be taken as the reply to this
    // question.
    resposta_.reset();
    estado_ = "pergunta";
    cv_.notify_all();
    // The condition is tested before sleeping, so a cancellation that came just before this point
    // is not missed. An answer already given wins over a later cancellation.
    const bool respondida = cv_.wait_for(lock, LimitePergunta, [&] { return resposta_.has_value() || cancelado_; });
    const int r = respondida && resposta_ ? *resposta_ : mrCancel;
    pendente_.reset();
    perguntaJson_.clear();
    estado_ = "executando";
    return r;
}

bool Execucao::Autoriza(const std::string &text, const std::string &direito) {
    if (SemPessoa || cancelado_) {
        Mensagem("atencao", text);
        return false;
    }
    // A person holding the right types their login and password; they are checked against the users
    // and dropped, never written to the events.
    const int r = Espera(Texto({{"tipo", "pergunta"},
                                {"nivel", "autorizacao"},
                                {"texto", RenderMessageText(text)},
                                {"bruto", text},
                                {"direito", direito},
                                {"campos", json::array({"login", "senha"})},
                                {"botoes", json::array({json{{"texto", "Autorizar"}, {"resultado", mrOk}},
                                                        json{{"texto", "Cancelar"}, {"resultado", mrCancel}}})}}));
    std::string login, senha;
    {
        // Taken out before the result is looked at, so the login and password leave the shared
        // fields even when the person chose to cancel. The lock ends with this block, before
        // Mensagem needs it again.
        std::lock_guard lock(m_);
        login.swap(login_);
        senha.swap(senha_);
    }
    if (r != mrOk)
        return false;
    if (TUsuarioMGR::ConfereAutorizacao(login, senha, Classe, direito)) {
        // Only the login of whoever authorized is kept, and only after the check passed.
        std::lock_guard lock(m_);
        autorizador_ = login;
        return true;
    }
    Mensagem("atencao", "Usuário ou senha sem a autorização \"" + direito + "\".");
    return false;
}

void Execucao::CarregaForm(const std::string &prClasse, TComponent *prOwner, const TListaObj &prObjetos) {
    auto it = TelasRegistradas().find(prClasse);
    const bool registrada = it != TelasRegistradas().end();
    json e{{"tipo", "abrir"},
           {"classe", prClasse},
           {"pagina", registrada ? json(it->second.Pagina) : json(nullptr)},
           {"disponivel", registrada}};
    // The child is opened before the event is written, because the event carries what AbreFilha
    // returns in tela. A registered class without CriaFilha is announced with its page but no
    // tela, and an unregistered one has pagina null and disponivel false.
    if (registrada && it->second.CriaFilha && AbreFilha)
        e["tela"] = AbreFilha(it->second, prOwner, prObjetos);
    Evento(Texto(e));
}

// prDesde is the number of the last event the reader already has: with three events, 2 returns
// only seq 3, and 3 or more returns an empty list. Negative values count as 0. The events are
// stored as JSON text, so they are joined without parsing.
std::string Execucao::Json(int prDesde) const {
    std::lock_guard lock(m_);
    std::string s = "{\"id\":" + std::to_string(Id) + ",\"estado\":" + json(estado_).dump() +
                    ",\"pergunta\":" + (perguntaJson_.empty() ? "null" : perguntaJson_) + ",\"eventos\":[";
    for (size_t i = size_t(std::max(prDesde, 0)); i < eventos_.size(); ++i)
        s += (i > size_t(std::max(prDesde, 0)) ? "," : "") + eventos_[i];
    return s + "]}";
}

std::string Execucao::Estado() const {
    std::lock_guard lock(m_);
    return estado_;
}

// Accepts one answer per question. A wrong id, no question pending or a second answer returns
// false and changes nothing, so a double click cannot answer the next question.
bool Execucao::Responde(int prPergunta, int prResultado, const std::string &prLogin, const std::string &prSenha) {
    std::lock_guard lock(m_);
    if (!pendente_ || *pendente_ != prPergunta || resposta_)
        return false;
    resposta_ = prResultado;
    login_ = prLogin;
    senha_ = prSenha;
    // Set here rather than when the model's thread wakes; otherwise EsperaParada, called right
    // after the answer, would still see "pergunta" and return for the question just answered.
    estado_ = "executando"; // from now on, until its next stop
    cv_.notify_all();
    return true;
}

// Does not interrupt the model: it releases the pending question with mrCancel and makes later
// ones return mrCancel at once. Code running between questions carries on until it returns.
void Execucao::Cancela() {
    std::lock_guard lock(m_);
    cancelado_ = true;
    if (pendente_)
        estado_ = "executando";
    cv_.notify_all();
}

// True when the execution has stopped, either on a question or at its end; false when the limit
// passes with it still running.
bool Execucao::EsperaParada(std::chrono::milliseconds prLimite) {
    std::unique_lock lock(m_);
    return cv_.wait_for(lock, prLimite, [&] { return estado_ != "executando"; });
}

// Adds no event: the result is held until Termina merges it into the closing one. A second call
// replaces the first.
void Execucao::Resultado(int prCalculados, const std::vector<std::pair<std::string, std::string>> &prInconsistencias) {
    json itens = json::array();
    for (const auto &[tipo, texto] : prInconsistencias)
        itens.push_back({{"tipo", tipo}, {"texto", RenderMessageText(texto)}});
    std::lock_guard lock(m_);
    resultado_ = Texto({{"calculados", prCalculados}, {"inconsistencias", std::move(itens)}});
}

// The closing event and the final state change under one lock, so a reader that sees "concluida"
// or "falhou" also finds that event. With an error, a stored result is not sent.
void Execucao::Termina(const std::optional<std::string> &prErro) {
    std::lock_guard lock(m_);
    json e{{"seq", int(eventos_.size()) + 1}, {"tipo", prErro ? "falhou" : "concluida"}};
    if (prErro)
        e["erro"] = *prErro;
    else if (!resultado_.empty()) {
        const json resultado = json::parse(resultado_);
        for (auto it = resultado.begin(); it != resultado.end(); ++it)
            e[it.key()] = it.value();
    }
    eventos_.push_back(Texto(e));
    estado_ = prErro ? "falhou" : "concluida";
    cv_.notify_all();
}

// --- sessions ---------------------------------------------------------------------------------------------

namespace {
//! The session's attachment and context bound to the calling thread for a scope.
class Vinculo {
public:
    // SetConexaoAtual returns the connection that was bound before, and the destructor puts it
    // back, so bindings can be nested. The context is passed by reference: declare it before the
    // Vinculo so that it outlives it.
    Vinculo(TConexao *prConexao, TContextoHost &prContexto)
        : anterior_(SetConexaoAtual(prConexao)), contexto_(prContexto) {}
    ~Vinculo() { SetConexaoAtual(anterior_); }

private:
    TConexao *anterior_;
    ContextoHostGuard contexto_;
};
} // namespace

// Takes ownership of the connection but creates no model; that waits for Abre or AbreComo.
Sessao::Sessao(int prId, const TTelaRegistrada &prTela, std::unique_ptr<TConexao> prConexao)
    : Id(prId), Classe(prTela.Classe), Pagina(prTela.Pagina), conexao_(std::move(prConexao)), registro_(prTela) {}

Sessao::~Sessao() { Fecha(); }

// Creates the model on the caller's thread with an execution that has no person, so a question
// asked while opening is answered mrCancel. If creation throws, the exception reaches the caller
// and nothing is published or registered.
void Sessao::Abre(const TParametrosTela &prParametros) {
    auto abertura = std::make_shared<Execucao>(proxima_++, Classe);
    abertura->SemPessoa = true;
    if (AbreFilha)
        abertura->AbreFilha = [this](const TTelaRegistrada &r, TComponent *d, const TListaObj &o) {
            return AbreFilha(Id, r, d, o);
        };
    TContextoHost contexto = Contexto;
    contexto.Dialogos = abertura.get();
    contexto.Carregador = abertura.get();
    {
        Vinculo v(conexao_.get(), contexto);
        tela_ = registro_.Cria(prParametros);
        chave_ = tela_->ChaveEdicao();
        Publica();
    }
    abertura->Termina(std::nullopt);
    std::lock_guard lock(m_);
    // Stored so that Busca finds the messages of the opening, but not made atual_: the snapshot
    // shows execucao null until the first command.
    execucoes_[abertura->Id] = abertura;
}

// Receives a model already built, so registro_ is not used; publishing gives the session its
// snapshot.
void Sessao::AbreComo(std::unique_ptr<ITelaServida> prTela) {
    std::lock_guard lock(m_);
    tela_ = std::move(prTela);
    Publica();
}

// Does not publish: the new child appears in the snapshot at the next Publica, though Comanda
// refuses commands from now on.
void Sessao::AdicionaFilha(int prFilha) {
    std::lock_guard lock(m_);
    filhas_.push_back(prFilha);
}

void Sessao::RemoveFilha(int prFilha) {
    std::lock_guard lock(m_);
    filhas_.erase(std::remove(filhas_.begin(), filhas_.end(), prFilha), filhas_.end());
    // While a command executes, the model belongs to its thread and must not be read here.
    // Otherwise publishing raises the version, and the page needs the new number for its next
    // command.
    if (tela_ && !fechada_ && !(atual_ && atual_->Estado() == "executando"))
        Publica();
}

std::vector<int> Sessao::Filhas() const {
    std::lock_guard lock(m_);
    return filhas_;
}

std::optional<std::string> Sessao::Arquivo(const std::string &prNome) const {
    std::lock_guard lock(m_);
    // The model is not consulted during a command, nor while one is stopped on a question, since
    // its thread is then still inside the model.
    if (!tela_ || fechada_ || (atual_ && (atual_->Estado() == "executando" || atual_->Estado() == "pergunta")))
        return std::nullopt;
    return tela_->Arquivo(prNome);
}

void Sessao::SomenteLeitura(const std::string &prMotivo) {
    std::lock_guard lock(m_);
    if (fechada_)
        return;
    Vinculo v(conexao_.get(), Contexto);
    tela_->SomenteLeitura(prMotivo);
    Publica();
}

// Callers hold m_, except Abre, which publishes while opening.
void Sessao::Publica() {
    // The model's snapshot is built on the thread that holds the model; readers get the text.
    TVisaoTela visao = tela_->Visao();
    for (int f : filhas_)
        visao.filhas.push_back(std::to_string(f));
    // The text is built with the next number before versao_ moves, so if building it throws, the
    // old snapshot and version still agree.
    std::string s = JsonTela(visao, Id, versao_ + 1);
    ++versao_;
    snapshot_ = std::move(s);
}

std::string Sessao::Snapshot() const {
    std::lock_guard lock(m_);
    std::string s = snapshot_;
    if (s.empty())
        return "{}";
    // The execution's state changes without a new version, so it is added on reading: the closing
    // brace is dropped and the field appended, as in
    // {"id":3,...,"execucao":{"id":5,"estado":"pergunta"}}.
    s.pop_back();
    s += ",\"execucao\":";
    s += atual_ ? "{\"id\":" + std::to_string(atual_->Id) + ",\"estado\":\"" + atual_->Estado() + "\"}" : "null";
    return s + "}";
}

int Sessao::Versao() const {
    std::lock_guard lock(m_);
    return versao_;
}

bool Sessao::Executando() const {
    std::lock_guard lock(m_);
    return atual_ && (atual_->Estado() == "executando" || atual_->Estado() == "pergunta");
}

// Returns null with the reason in prMotivo when refused, otherwise the execution already started;
// it does not wait for the result.
std::shared_ptr<Execucao> Sessao::Comanda(int prVersao, const std::string &prControle, const std::string &prEvento,
                                          TArgsTela prArgs, std::string &prMotivo) {
    std::lock_guard lock(m_);
    if (fechada_) {
        prMotivo = "A tela foi fechada.";
        return nullptr;
    }
    if (atual_ && atual_->Estado() != "concluida" && atual_->Estado() != "falhou") {
        prMotivo = "A tela ainda executa o comando anterior.";
        return nullptr;
    }
    if (!filhas_.empty()) {
        prMotivo = "Feche a tela aberta sobre esta antes de continuar.";
        return nullptr;
    }
    // A command must come from the screen as it is now. If the page shows version 7 and a command
    // has since published 8, a click still carrying 7 is refused, as it could act on a row that
    // moved.
    if (prVersao != versao_) {
        prMotivo = "A tela mudou desde a versão " + std::to_string(prVersao) + ": a atual é a " +
                   std::to_string(versao_) + ".";
        return nullptr;
    }
    // A finished state means Roda is past its last use of m_, so joining under the lock cannot
    // deadlock. The join is required: destroying a std::thread that is still joinable ends the
    // process.
    if (atual_ && atual_->Thread.joinable())
        atual_->Thread.join();
    auto e = std::make_shared<Execucao>(proxima_++, Classe);
    if (AbreFilha)
        e->AbreFilha = [this](const TTelaRegistrada &r, TComponent *d, const TListaObj &o) {
            return AbreFilha(Id, r, d, o);
        };
    atual_ = e;
    execucoes_[e->Id] = e;
    // At most eight executions remain available to Busca. Whoever already holds one keeps it alive
    // through the shared pointer.
    while (execucoes_.size() > 8)
        execucoes_.erase(execucoes_.begin());
    // The thread holds its own reference to the execution but only a plain pointer to the session,
    // which is why Fecha must join it before the session goes away.
    e->Thread = std::thread(&Sessao::Roda, this, e, prControle, prEvento, std::move(prArgs));
    return e;
}

// Runs the model without holding m_, so Snapshot and Busca keep answering during a long command,
// with the snapshot from before it.
void Sessao::Roda(std::shared_ptr<Execucao> e, std::string prControle, std::string prEvento, TArgsTela prArgs) {
    TContextoHost contexto = Contexto;
    contexto.Dialogos = e.get();
    contexto.Carregador = e.get();
    Vinculo v(conexao_.get(), contexto);
    std::optional<std::string> erro;
    bool recusado = false;
    try {
        tela_->Executa(prControle, prEvento, prArgs, *e);
    } catch (const ETelaRecusa &r) {
        std::lock_guard lock(m_);
        // Recorded before Termina, so whoever sees the execution as "falhou" can already ask
        // Recusa for the reason.
        recusas_[e->Id] = {r.NaoEncontrado, r.what()};
        recusado = true;
        erro = r.what();
    } catch (const EDadosInvalidos &x) {
        // A refusal of the data: told as the screen's error message, the model as the failure left it.
        e->ShowError(x.what());
        erro = x.what();
    } catch (const std::exception &x) {
        // The detail goes only to stderr; the page gets the screen and execution numbers, enough
        // to find that line.
        std::cerr << "folha serve: tela " << Id << ", execução " << e->Id << ": " << x.what() << "\n";
        erro = "Erro interno (tela " + std::to_string(Id) + ", execução " + std::to_string(e->Id) + ").";
    }
    // A refused command leaves the version as it was, so the page can send another with the same
    // number. Other failures publish, because the model may have changed before failing.
    if (!recusado) {
        std::lock_guard lock(m_);
        Publica();
    }
    // Comes after Publica so that a page seeing the end of the execution reads the new snapshot
    // and version, not the previous ones.
    e->Termina(erro);
}

std::shared_ptr<Execucao> Sessao::Busca(int prExecucao) const {
    std::lock_guard lock(m_);
    auto it = execucoes_.find(prExecucao);
    return it == execucoes_.end() ? nullptr : it->second;
}

// Runs on the caller's thread and holds m_ throughout, so no command can start meanwhile. It
// publishes nothing and checks neither version nor children. An empty text means refusal, with the
// reason in prMotivo; a search without matches returns {"linhas":[]}.
std::string Sessao::BuscaTexto(const std::string &prControle, const std::string &prTexto, std::string &prMotivo) {
    std::lock_guard lock(m_);
    if (fechada_ || !tela_) {
        prMotivo = "A tela foi fechada.";
        return "";
    }
    if (atual_ && atual_->Estado() != "concluida" && atual_->Estado() != "falhou") {
        prMotivo = "A tela ainda executa o comando anterior.";
        return "";
    }
    if (atual_ && atual_->Thread.joinable())
        atual_->Thread.join();
    // Nothing of a list asks a person; a message of it would have nobody to go to.
    Execucao ninguem(0, Classe);
    ninguem.SemPessoa = true;
    TContextoHost contexto = Contexto;
    contexto.Dialogos = &ninguem;
    contexto.Carregador = &ninguem;
    Vinculo v(conexao_.get(), contexto);
    json linhas = json::array();
    // The code keeps its kind: null stays null, a number goes out as an integer and anything else
    // as text.
    for (const TLinhaBusca &l : tela_->Busca(prControle, prTexto))
        linhas.push_back({{"codigo", l.codigo.IsNull()      ? json(nullptr)
                                     : l.codigo.IsNumeric() ? json(l.codigo.AsInt64())
                                                            : json(l.codigo.AsString())},
                          {"descricao", l.descricao}});
    return Texto(json{{"linhas", std::move(linhas)}});
}

std::optional<std::pair<bool, std::string>> Sessao::Recusa(int prExecucao) const {
    std::lock_guard lock(m_);
    auto it = recusas_.find(prExecucao);
    if (it == recusas_.end())
        return std::nullopt;
    return it->second;
}

// Marks the session closed first, so no new command gets in, then stops the current one. A later
// call, such as the destructor's after an explicit close, returns at once.
void Sessao::Fecha() {
    std::shared_ptr<Execucao> atual;
    {
        std::lock_guard lock(m_);
        if (fechada_)
            return;
        fechada_ = true;
        atual = atual_;
    }
    // Done without m_: Roda needs it to publish, and joining while holding it would leave both
    // threads waiting. The join lasts until the model's command returns.
    if (atual) {
        atual->Cancela();
        if (atual->Thread.joinable())
            atual->Thread.join();
    }
    std::lock_guard lock(m_);
    if (tela_) {
        auto fim = std::make_shared<Execucao>(0, Classe);
        fim->SemPessoa = true;
        TContextoHost contexto = Contexto;
        contexto.Dialogos = fim.get();
        contexto.Carregador = fim.get();
        Vinculo v(conexao_.get(), contexto);
        try {
            // An error while abandoning is only logged, so the model and the connection are still
            // released.
            tela_->Abandona();
        } catch (const std::exception &x) {
            std::cerr << "folha serve: tela " << Id << " fechada com erro: " << x.what() << "\n";
        }
        tela_.reset();
    }
    // Released after the model and after the binding above has ended, so neither is left with a
    // destroyed connection.
    conexao_.reset();
}

} // namespace folha::serve
