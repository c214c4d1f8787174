#pragma once
// A screen session: a registered screen's model, its own database attachment and context, and the
// executions of its commands, each on a thread of its own. The model is touched only by the thread of
// the running execution (or, when none runs, by the request that opens or closes it); every other reader
// gets the snapshot the model published at its last stop, as JSON text.
#include "platform/jovcomp/uContextoHost.h"
#include "screens/kit/uTelaServida.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace folha {
class TConexao;
}

namespace folha::serve {

using Relogio = std::chrono::steady_clock;

//! One command running on a screen: its event log (JSON objects with "seq" and "tipo"), the question it
//! waits on, its cancel flag. It is the dialogs and the loader of its thread.
class Execucao : public ISaidaTela, public IDialogs, public ICarregadorForms {
public:
    Execucao(int prId, std::string prClasse) : Id(prId), Classe(std::move(prClasse)) {}
    const int Id;
    const std::string Classe; //!< the screen's class, whose rights an authorisation grants

    // ISaidaTela
    void Progresso(const std::string &prTexto, int prAtual, int prTotal) override;
    bool Cancelado() const override { return cancelado_; }
    void Resultado(int prCalculados,
                   const std::vector<std::pair<std::string, std::string>> &prInconsistencias) override;
    // IDialogs: messages become events; a question waits for its answer (mrCancel on cancel or timeout).
    void ShowMessage(const std::string &text) override { Mensagem("informacao", text); }
    void ShowWarning(const std::string &text) override { Mensagem("atencao", text); }
    void ShowError(const std::string &text) override { Mensagem("erro", text); }
    bool Confirm(const std::string &text) override;
    void ShowInconsistencias(const TInconsistencias_JOV &lista, const std::string &titulo) override;
    int Pergunta(const std::string &text, TTipoMensagem tipo, const std::vector<TBotaoDialogo> &botoes) override;
    bool Autoriza(const std::string &text, const std::string &direito) override;
    std::string UltimoAutorizador() const override {
        std::lock_guard lock(m_);
        return autorizador_;
    }
    // ICarregadorForms: another screen is an `abrir` event for the page; a screen registered as a modal
    // child is opened as a session of its own over this one (its id in the event's "tela").
    void CarregaForm(const std::string &prClasse, TComponent *prOwner, const TListaObj &prObjetos) override;

    //! Events after seq `prDesde`, as a JSON array text; with the state and the question pending.
    std::string Json(int prDesde) const;
    std::string Estado() const;
    //! Answers the pending question `prPergunta` (an authorisation also with login and password); false
    //! when it is not the one pending.
    bool Responde(int prPergunta, int prResultado, const std::string &prLogin = "", const std::string &prSenha = "");
    //! Sets the cancel flag and answers a pending question "cancel".
    void Cancela();
    //! Waits until the execution stops (a question or its end) or the time passes; true when stopped.
    bool EsperaParada(std::chrono::milliseconds prLimite);
    //! Ends the execution: "concluida", or "falhou" with the error.
    void Termina(const std::optional<std::string> &prErro);
    //! Questions go unanswered (mrCancel) without waiting: while a screen opens or closes.
    bool SemPessoa = false;
    //! Opens a registered child screen with the opener's objects; its session's id.
    std::function<int(const TTelaRegistrada &, TComponent *, const TListaObj &)> AbreFilha;
    std::chrono::minutes LimitePergunta{30};

    std::thread Thread;

private:
    void Mensagem(const std::string &nivel, const std::string &texto);
    void Evento(std::string prJson); //!< a JSON object text without "seq"; locks
    //! Publishes a question event (its fields without "seq" and "id") and waits for its answer.
    int Espera(std::string prPergunta);
    mutable std::mutex m_;
    std::condition_variable cv_;
    std::vector<std::string> eventos_;
    std::string estado_ = "executando";
    int perguntas_ = 0;
    std::optional<int> pendente_; //!< the question waited on
    std::string perguntaJson_;
    std::optional<int> resposta_;
    std::string login_, senha_; //!< an authorisation's answer, kept only until it is checked
    std::atomic<bool> cancelado_{false};
    std::string resultado_;   //!< the fields the end event adds, as a JSON object text; empty: none
    std::string autorizador_; //!< the login of the last authorisation granted
};

class Sessao {
public:
    Sessao(int prId, const TTelaRegistrada &prTela, std::unique_ptr<TConexao> prConexao);
    ~Sessao();
    const int Id;
    const std::string Classe, Pagina;

    //! Creates the model with the parameters (on the calling thread, the attachment bound); the
    //! messages of the opening are the events of execution 1. ETelaRecusa/EDadosInvalidos refuse it.
    void Abre(const TParametrosTela &prParametros);
    //! The published snapshot, with the session's id, version and running execution.
    std::string Snapshot() const;
    int Versao() const;
    //! Starts a command; nullptr with `prMotivo` set (409) when one runs or the version is stale.
    std::shared_ptr<Execucao> Comanda(int prVersao, const std::string &prControle, const std::string &prEvento,
                                      TArgsTela prArgs, std::string &prMotivo);
    std::shared_ptr<Execucao> Busca(int prExecucao) const;
    //! The type-ahead rows of a lookup edit as the JSON text {"linhas": [{"codigo", "descricao"}]}, read on
    //! the calling thread with the attachment bound while no command runs; empty with `prMotivo` set (409)
    //! while one runs. ETelaRecusa for a control without a list.
    std::string BuscaTexto(const std::string &prControle, const std::string &prTexto, std::string &prMotivo);
    //! The refusal of the command's last run, when it was refused before changing anything.
    std::optional<std::pair<bool, std::string>> Recusa(int prExecucao) const;
    //! Closes: cancels and waits for the running execution, then drops what was not stored.
    void Fecha();
    void Toca() { ultimoAcesso_ = Relogio::now(); }
    Relogio::time_point UltimoAcesso() const { return ultimoAcesso_.load(); }
    bool Executando() const;
    std::string ChaveEdicao() const { return chave_; }
    //! The key is another session's: the screen only shows.
    void SomenteLeitura(const std::string &prMotivo);

    TContextoHost Contexto;

    //! The host's opening of a child over this session (the session's id as the parent); none: children
    //! only tell the page.
    std::function<int(int prPai, const TTelaRegistrada &, TComponent *, const TListaObj &)> AbreFilha;
    //! Takes a child's model, created on its opener's thread, as this session's screen.
    void AbreComo(std::unique_ptr<ITelaServida> prTela);
    //! The opener of a child session; 0 for a screen opened by itself.
    int Pai = 0;
    //! A child opened over this screen: its commands are refused until the child closes.
    void AdicionaFilha(int prFilha);
    //! The child closed: the screen answers again (its snapshot published anew).
    void RemoveFilha(int prFilha);
    std::vector<int> Filhas() const;
    //! A file the screen offers ("BASES.txt"); none while a command runs or when it has none.
    std::optional<std::string> Arquivo(const std::string &prNome) const;

private:
    void Publica(); //!< on the model's thread
    void Roda(std::shared_ptr<Execucao> prExecucao, std::string prControle, std::string prEvento, TArgsTela prArgs);
    std::unique_ptr<TConexao> conexao_;
    std::unique_ptr<ITelaServida> tela_;
    const TTelaRegistrada &registro_;
    mutable std::mutex m_;
    std::string snapshot_;
    int versao_ = 1;
    int proxima_ = 1;
    std::shared_ptr<Execucao> atual_;
    std::map<int, std::shared_ptr<Execucao>> execucoes_; //!< the last few, for a reloaded page
    std::map<int, std::pair<bool, std::string>> recusas_;
    std::string chave_;
    std::atomic<Relogio::time_point> ultimoAcesso_{Relogio::now()};
    bool fechada_ = false;
    std::vector<int> filhas_;
};

//! The text of a snapshot of the screen (the host's fields added).
std::string JsonTela(const TVisaoTela &prVisao, int prId, int prVersao);

} // namespace folha::serve
