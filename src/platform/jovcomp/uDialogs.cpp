#include "platform/jovcomp/uDialogs.h"

#include "platform/StringUtils.h"
#include "platform/jovcomp/uInconsistencias.h"

#include <atomic>
#include <iostream>

namespace folha {

namespace udialogs_detail {

std::atomic<IDialogs *> current{nullptr};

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
    bool r = respostas_.front();
    respostas_.pop_front();
    return r;
}
void TRecordingDialogs::ShowInconsistencias(const TInconsistencias_JOV &lista, const std::string &titulo) {
    Mensagens.push_back({TTipoMensagem::tmInconsistencias, titulo});
    std::vector<std::string> linhas;
    for (const auto &item : lista.Itens())
        linhas.push_back(LinhaLista(item));
    Listas.push_back(std::move(linhas));
}

IDialogs &Dialogs() {
    IDialogs *d = current.load();
    return d ? *d : Default();
}

IDialogs *SetDialogs(IDialogs *dialogs) { return current.exchange(dialogs); }

void DlgInfOk(const std::string &text) { Dialogs().ShowMessage(text); }
void DlgWarOk(const std::string &text, int) { Dialogs().ShowWarning(text); }
void DlgErrOk(const std::string &text, int) { Dialogs().ShowError(text); }
int DlgConfSimNao(const std::string &text, int) { return Dialogs().Confirm(text) ? mrYes : mrNo; }

} // namespace folha
