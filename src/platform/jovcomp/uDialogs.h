#pragma once
// Message dialogs of the components package, behind an interface: the engine never blocks on a
// person. The host sets the implementation for the process; the default one writes to stderr.
#include <deque>
#include <string>
#include <vector>

namespace folha {

class TInconsistencias_JOV;

//! Kind of a message shown to the user.
enum class TTipoMensagem { tmInformacao, tmAtencao, tmErro, tmConfirmacao, tmInconsistencias };

//! Answers of a question, numbered as the dialog routines return them. mrCancel is also the answer of
//! a question nobody answered (Esc, a closed window): every caller treats it as "do nothing".
constexpr int mrNone = 0;
constexpr int mrOk = 1;
constexpr int mrCancel = 2;
constexpr int mrYes = 6;
constexpr int mrNo = 7;

//! A button of a question: its caption and the answer it gives.
struct TBotaoDialogo {
    std::string Caption;
    int Resultado = mrCancel;
};

class IDialogs {
public:
    virtual ~IDialogs() = default;
    virtual void ShowMessage(const std::string &text) = 0;
    virtual void ShowWarning(const std::string &text) = 0;
    virtual void ShowError(const std::string &text) = 0;
    //! A yes/no question; an implementation without a person answers it itself.
    virtual bool Confirm(const std::string &text) = 0;
    //! The inconsistency list of a run, shown at its end.
    virtual void ShowInconsistencias(const TInconsistencias_JOV &lista, const std::string &titulo) = 0;
    //! A question with its own buttons (captions and answers); the answer of the button chosen, mrCancel
    //! when none is. Without a person: a yes/no question through Confirm, anything else mrCancel.
    virtual int Pergunta(const std::string &text, TTipoMensagem tipo, const std::vector<TBotaoDialogo> &botoes);
    //! Asks a person holding the right for their authorisation (user and password checked by the host);
    //! false when nobody authorises. Without a person nobody does.
    virtual bool Autoriza(const std::string &text, const std::string &direito);
    //! The login of the person who granted the last authorisation; empty when the host does not know.
    virtual std::string UltimoAutorizador() const { return ""; }
};

//! The buttons Yes and No of a confirmation.
std::vector<TBotaoDialogo> BotoesSimNao();

//! Texts carry carets before highlighted words and the "#SISTEMA#" placeholder; a plain-text
//! host shows them without the carets and with the system's name.
std::string RenderMessageText(const std::string &text);

//! Writes every message to stderr and answers questions with a fixed answer (no by default), so
//! that a run without a person neither blocks nor takes an optional action on its own.
class TStderrDialogs : public IDialogs {
public:
    explicit TStderrDialogs(bool resposta_confirmacao = false) : resposta_(resposta_confirmacao) {}
    void ShowMessage(const std::string &text) override;
    void ShowWarning(const std::string &text) override;
    void ShowError(const std::string &text) override;
    bool Confirm(const std::string &text) override;
    void ShowInconsistencias(const TInconsistencias_JOV &lista, const std::string &titulo) override;

private:
    bool resposta_;
};

//! Records what was shown, for tests; questions take the queued answers, then the default one.
class TRecordingDialogs : public IDialogs {
public:
    struct Mensagem {
        TTipoMensagem Tipo;
        std::string Texto; //!< the text as the engine gave it (carets kept)
    };

    void ShowMessage(const std::string &text) override;
    void ShowWarning(const std::string &text) override;
    void ShowError(const std::string &text) override;
    bool Confirm(const std::string &text) override;
    void ShowInconsistencias(const TInconsistencias_JOV &lista, const std::string &titulo) override;
    int Pergunta(const std::string &text, TTipoMensagem tipo, const std::vector<TBotaoDialogo> &botoes) override;
    bool Autoriza(const std::string &text, const std::string &direito) override;

    //! Queues the answer of the next question (yes/no, or the modal result of a question with buttons).
    void Responder(bool resposta) { respostas_.push_back(resposta ? mrYes : mrNo); }
    void ResponderBotao(int resultado) { respostas_.push_back(resultado); }
    //! Queues the answer of the next authorisation.
    void Autorizar(bool autoriza) { autorizacoes_.push_back(autoriza); }
    bool RespostaPadrao = false; //!< answer once the queue is empty (questions with buttons: mrCancel)

    std::vector<Mensagem> Mensagens;            //!< every message and question, in order
    std::vector<std::vector<std::string>> Listas; //!< texts of each inconsistency list shown ("Erro: ...")
    std::vector<std::vector<TBotaoDialogo>> Botoes; //!< the buttons of each question with buttons, in order
    std::vector<std::string> Autorizacoes;          //!< the right named by each authorisation asked

private:
    std::deque<int> respostas_;
    std::deque<bool> autorizacoes_;
};

//! The dialogs of the process (the stderr ones until the host sets others).
IDialogs &Dialogs();
//! Sets the dialogs of the process (not owned; nullptr restores the default); returns the previous ones.
IDialogs *SetDialogs(IDialogs *dialogs);
//! Sets the dialogs of the calling thread only (a screen's execution), over those of the process;
//! nullptr gives the thread back to the process's; returns the previous ones of the thread.
IDialogs *SetDialogsThread(IDialogs *dialogs);

//! Sets dialogs for a scope (a test) and restores the previous ones when it ends.
class DialogsGuard {
public:
    explicit DialogsGuard(IDialogs &dialogs) : previous_(SetDialogs(&dialogs)) {}
    ~DialogsGuard() { SetDialogs(previous_); }
    DialogsGuard(const DialogsGuard &) = delete;
    DialogsGuard &operator=(const DialogsGuard &) = delete;

private:
    IDialogs *previous_;
};

// The dialog routines the payroll calls.
void DlgInfOk(const std::string &text);
void DlgWarOk(const std::string &text, int help_context = 0);
void DlgErrOk(const std::string &text, int help_context = 0);
//! Yes/no question: mrYes (6) or mrNo (7).
int DlgConfSimNao(const std::string &text, int help_context = 0);
//! A question with buttons of its own captions: the answer of the button chosen, mrCancel when none.
int MessageDlgJOV(const std::string &text, TTipoMensagem tipo, const std::vector<TBotaoDialogo> &botoes);
//! A message of the kind given (information, warning or error).
void MessageDlgJOV(const std::string &text, TTipoMensagem tipo);

} // namespace folha
