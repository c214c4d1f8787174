#include "platform/jovcomp/uDialogs.h"

#include "platform/StringUtils.h"
#include "platform/jovcomp/uInconsistencias.h"

#include <atomic>
#include <iostream>
#include <utility>

namespace folha {

namespace udialogs_detail {

std::atomic<IDialogs *> current{nullptr};
thread_local IDialogs *current_thread = nullptr;

IDialogs &Default() {
    static TStderrDialogs dialogs;
    return dialogs;
}

// One line of a shown list: "<kind>: <text>", then " - <second text>" and " [<categories>]" when present.
std::string LinhaLista(const TInconsistencia &item) {
    std::string line = std::string(TInconsistencias_JOV::NomeTipo(item.Tipo)) + ": " + item.Texto;
    if (!item.Texto2.empty())
        line += " - " + item.Texto2;
    if (!item.Categoria.empty()) {
        line += " [";
        for (size_t k = 0; k < item.Categoria.size(); ++k)
            line += (k ? "; " : "") + item.Categoria[k];
        line += "]";
    }
    return line;
}

} // namespace udialogs_detail

using namespace udialogs_detail;

std::string RenderMessageText(const std::string &text) {
    return StringReplace(StringReplace(text, "^", ""), "#SISTEMA#", "Folha");
}

void TStderrDialogs::ShowMessage(const std::string &text) { std::cerr << RenderMessageText(text) << '\n'; }
void TStderrDialogs::ShowWarning(const std::string &text) {
    std::cerr << "Atenção: " << RenderMessageText(text) << '\n';
}
void TStderrDialogs::ShowError(const std::string &text) { std::cerr << "Erro: " << RenderMessageText(text) << '\n'; }
bool TStderrDialogs::Confirm(const std::string &text) {
    std::cerr << RenderMessageText(text) << (resposta_ ? " [Sim]" : " [Não]") << '\n';
    return resposta_;
}
void TStderrDialogs::ShowInconsistencias(const TInconsistencias_JOV &lista, const std::string &titulo) {
    if (!titulo.empty())
        std::cerr << RenderMessageText(titulo) << '\n';
    for (const auto &item : lista.Itens())
        std::cerr << RenderMessageText(LinhaLista(item)) << '\n';
}

void TRecordingDialogs::ShowMessage(const std::string &text) {
    Mensagens.push_back({TTipoMensagem::tmInformacao, text});
}
void TRecordingDialogs::ShowWarning(const std::string &text) { Mensagens.push_back({TTipoMensagem::tmAtencao, text}); }
void TRecordingDialogs::ShowError(const std::string &text) { Mensagens.push_back({TTipoMensagem::tmErro, text}); }
bool TRecordingDialogs::Confirm(const std::string &text) {
    Mensagens.push_back({TTipoMensagem::tmConfirmacao, text});
    if (respostas_.empty())
        return RespostaPadrao;
    int r = respostas_.front();
    respostas_.pop_front();
    return r == mrYes;
}
void TRecordingDialogs::ShowInconsistencias(const TInconsistencias_JOV &lista, const std::string &titulo) {
    Mensagens.push_back({TTipoMensagem::tmInconsistencias, titulo});
    std::vector<std::string> linhas;
    for (const auto &item : lista.Itens())
        linhas.push_back(LinhaLista(item));
    Listas.push_back(std::move(linhas));
}

IDialogs &Dialogs() {
    if (current_thread)
        return *current_thread;
    IDialogs *d = current.load();
    return d ? *d : Default();
}

IDialogs *SetDialogs(IDialogs *dialogs) { return current.exchange(dialogs); }
IDialogs *SetDialogsThread(IDialogs *dialogs) { return std::exchange(current_thread, dialogs); }

std::vector<TBotaoDialogo> BotoesSimNao() { return {{"Sim", mrYes}, {"Não", mrNo}}; }

int IDialogs::Pergunta(const std::string &text, TTipoMensagem, const std::vector<TBotaoDialogo> &botoes) {
    bool sim = false, nao = false;
    for (const auto &b : botoes) {
        sim = sim || b.Resultado == mrYes;
        nao = nao || b.Resultado == mrNo;
    }
    if (sim && nao && botoes.size() == 2)
        return Confirm(text) ? mrYes : mrNo;
    ShowMessage(text);
    return mrCancel;
}

bool IDialogs::Autoriza(const std::string &text, const std::string &) {
    ShowWarning(text);
    return false;
}

int TRecordingDialogs::Pergunta(const std::string &text, TTipoMensagem, const std::vector<TBotaoDialogo> &botoes) {
    Mensagens.push_back({TTipoMensagem::tmConfirmacao, text});
    Botoes.push_back(botoes);
    if (respostas_.empty())
        return mrCancel;
    int r = respostas_.front();
    respostas_.pop_front();
    return r;
}

bool TRecordingDialogs::Autoriza(const std::string &text, const std::string &direito) {
    Mensagens.push_back({TTipoMensagem::tmAtencao, text});
    Autorizacoes.push_back(direito);
    if (autorizacoes_.empty())
        return false;
    bool r = autorizacoes_.front();
    autorizacoes_.pop_front();
    return r;
}

void DlgInfOk(const std::string &text) { Dialogs().ShowMessage(text); }
void DlgWarOk(const std::string &text, int) { Dialogs().ShowWarning(text); }
void DlgErrOk(const std::string &text, int) { Dialogs().ShowError(text); }
int DlgConfSimNao(const std::string &text, int) { return Dialogs().Confirm(text) ? mrYes : mrNo; }
int MessageDlgJOV(const std::string &text, TTipoMensagem tipo, const std::vector<TBotaoDialogo> &botoes) {
    return Dialogs().Pergunta(text, tipo, botoes);
}
void MessageDlgJOV(const std::string &text, TTipoMensagem tipo) {
    if (tipo == TTipoMensagem::tmErro)
        Dialogs().ShowError(text);
    else if (tipo == TTipoMensagem::tmAtencao)
        Dialogs().ShowWarning(text);
    else
        Dialogs().ShowMessage(text);
}

} // namespace folha
