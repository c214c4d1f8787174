#include "platform/jovcomp/uStatusProcesso.h"

namespace folha {

namespace status_processo_detail {

class TStatusSilencioso : public IStatusProcesso {
public:
    void Inicia(const std::string &, int) override {}
    void Avanca(int, const std::string &) override {}
    void Termina() override {}
};

TStatusSilencioso g_silencioso;
IStatusProcesso *g_status = nullptr;

} // namespace status_processo_detail

IStatusProcesso &StatusProcesso() {
    using namespace status_processo_detail;
    return g_status ? *g_status : g_silencioso;
}

IStatusProcesso *SetStatusProcesso(IStatusProcesso *status) {
    using namespace status_processo_detail;
    IStatusProcesso *previous = g_status;
    g_status = status;
    return previous;
}

void TfrStatusProcesso::SetLabelPrincipal(const std::string &prTexto) {
    FLabelPrincipal = prTexto;
    Notifica();
}

void TfrStatusProcesso::SetLabelSecundario(const std::string &prTexto) {
    FLabelSecundario = prTexto;
    Notifica();
}

void TfrStatusProcesso::SetMaximoPrincipal(int prMaximo) {
    FMaximoPrincipal = prMaximo;
    Notifica();
}

void TfrStatusProcesso::SetPosicaoPrincipal(int prPosicao) {
    FPosicaoPrincipal = prPosicao;
    Notifica();
}

void TfrStatusProcesso::SetMaximoSecundario(int prMaximo) {
    FMaximoSecundario = prMaximo;
    Notifica();
}

void TfrStatusProcesso::SetPosicaoSecundario(int prPosicao) {
    FPosicaoSecundario = prPosicao;
    Notifica();
}

} // namespace folha
