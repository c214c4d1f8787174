#pragma once
// Progress of long runs (the status frame of the components package), behind an interface: the host
// shows it as it can (a console line, a progress bar); by default nothing is shown.
#include <functional>
#include <memory>
#include <string>

namespace folha {

class IStatusProcesso {
public:
    virtual ~IStatusProcesso() = default;
    //! A run of `total` steps begins.
    virtual void Inicia(const std::string &titulo, int total) = 0;
    //! Step `atual` (1-based) of the run, with what it is working on.
    virtual void Avanca(int atual, const std::string &texto) = 0;
    virtual void Termina() = 0;
};

//! The process's status frame (never null).
IStatusProcesso &StatusProcesso();
//! Sets the process's status frame (nullptr: show nothing); returns the previous one.
IStatusProcesso *SetStatusProcesso(IStatusProcesso *status);

//! Sets a status frame for one scope and restores the previous one.
class StatusProcessoGuard {
public:
    explicit StatusProcessoGuard(IStatusProcesso *status) : previous_(SetStatusProcesso(status)) {}
    ~StatusProcessoGuard() { SetStatusProcesso(previous_); }
    StatusProcessoGuard(const StatusProcessoGuard &) = delete;
    StatusProcessoGuard &operator=(const StatusProcessoGuard &) = delete;

private:
    IStatusProcesso *previous_;
};

//! The status frame a host hands to a long run: a primary label with its progress (the run's steps)
//! and a secondary label (what the run is working on). The run writes into it; the host that shows it
//! sets AoAlterar, called after every change (without it the frame only keeps its state).
class TfrStatusProcesso {
public:
    std::function<void(const TfrStatusProcesso &)> AoAlterar;

    //! A frame for a run of kind prTipo (5 a run by company, 7 a run by company and member, with a third
    //! progress line) and option prOpcao (1: it can be cancelled).
    static std::unique_ptr<TfrStatusProcesso> createStatusProcess(int prTipo, int prOpcao) {
        auto s = std::make_unique<TfrStatusProcesso>();
        s->FTipo = prTipo;
        s->FOpcao = prOpcao;
        return s;
    }
    int Tipo() const { return FTipo; }
    int Opcao() const { return FOpcao; }

    void SetLabelPrincipal(const std::string &prTexto);
    void SetLabelSecundario(const std::string &prTexto);
    void SetMaximoPrincipal(int prMaximo);
    void SetPosicaoPrincipal(int prPosicao);
    //! One step more on the primary progress.
    void AvancaPrincipal() { SetPosicaoPrincipal(FPosicaoPrincipal + 1); }
    //! The secondary progress: the rows of the step under way.
    void SetMaximoSecundario(int prMaximo);
    void SetPosicaoSecundario(int prPosicao);
    //! The cancel button: a run stops before its next step once it is pressed.
    void Cancela() { FCancelado = true; }
    bool Cancelado() const { return FCancelado; }

    const std::string &LabelPrincipal() const { return FLabelPrincipal; }
    const std::string &LabelSecundario() const { return FLabelSecundario; }
    int MaximoPrincipal() const { return FMaximoPrincipal; }
    int PosicaoPrincipal() const { return FPosicaoPrincipal; }
    int MaximoSecundario() const { return FMaximoSecundario; }
    int PosicaoSecundario() const { return FPosicaoSecundario; }

private:
    void Notifica() {
        if (AoAlterar)
            AoAlterar(*this);
    }
    std::string FLabelPrincipal, FLabelSecundario;
    int FMaximoPrincipal = 0, FPosicaoPrincipal = 0;
    int FMaximoSecundario = 0, FPosicaoSecundario = 0;
    bool FCancelado = false;
    int FTipo = 0, FOpcao = 0;
};

} // namespace folha
