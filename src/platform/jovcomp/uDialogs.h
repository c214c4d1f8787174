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

//! Answer of a yes/no question, numbered as the dialog routines return them.
constexpr int mrYes = 6;
constexpr int mrNo = 7;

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
};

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

    //! Queues the answer of the next question.
    void Responder(bool resposta) { respostas_.push_back(resposta); }
    bool RespostaPadrao = false; //!< answer once the queue is empty

    std::vector<Mensagem> Mensagens;            //!< every message and question, in order
    std::vector<std::vector<std::string>> Listas; //!< texts of each inconsistency list shown ("Erro: ...")

private:
    std::deque<bool> respostas_;
};

//! The dialogs of the process (the stderr ones until the host sets others).
IDialogs &Dialogs();
//! Sets the dialogs of the process (not owned; nullptr restores the default); returns the previous ones.
IDialogs *SetDialogs(IDialogs *dialogs);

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

} // namespace folha
