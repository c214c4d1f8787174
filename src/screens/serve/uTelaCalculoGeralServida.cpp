// The general calculation of the normal payroll served to a browser: the filter edits typed, the run
// started by "Executar" with its progress as the execution's events and the page's cancel button as the
// status frame's, its inconsistency list in the end event; "Excluir" deletes the selection's month after
// the question. Each run prints one line on the host's terminal.
#include "platform/Exceptions.h"
#include "platform/jovcomp/uDialogs.h"
#include "screens/calculo/uCalculoGeralFolhaNormal.h"
#include "screens/kit/uTelaServida.h"

#include <cstdio>
#include <cstdlib>

namespace folha {
namespace {

// The snapshot and the registration at the end both use this name, so the class the page reads is
// the one the screen is registered under.
constexpr const char *ClasseGeral = "TfrCalculoGeralFolhaNormal";

// These words go into the end event's list only; the snapshot takes its own from
// TInconsistencias_JOV::NomeTipo. A type other than tiErro and tiAtencao falls to "informativo".
const char *NomeDoTipo(TTipoInconsistencia t) {
    switch (t) {
    case TTipoInconsistencia::tiErro:
        return "erro";
    case TTipoInconsistencia::tiAtencao:
        return "atencao";
    default:
        return "informativo";
    }
}

// Holds the form by value, so form and served screen live and die together. Executa changes the
// form, Visao reads it back, and status_ keeps the outcome of the last run between the two.
class TTelaCalculoGeralServida : public ITelaServida {
public:
    // A parameter that is absent gives an empty text rather than a refusal. The company is set and
    // its exit handler run before the month is filled in, as when a clerk leaves the first edit
    // for the next.
    explicit TTelaCalculoGeralServida(const TParametrosTela &p) : tela_(nullptr) {
        auto valor = [&p](const char *n) {
            auto it = p.find(n);
            return it == p.end() ? std::string() : it->second;
        };
        tela_.edCODEMP.SetText(valor("empresa"));
        tela_.edCODEMPExit();
        const std::string ref = valor("referencia");
        // Six characters are taken as year and month and turned round: "202403" gives "03" from
        // position 4 and "2024" from position 0, so the edit shows "03/2024". A text of another
        // length goes in as it came.
        if (ref.size() == 6)
            tela_.edREFERENCIA.SetText(ref.substr(4, 2) + "/" + ref.substr(0, 4));
        else
            tela_.edREFERENCIA.SetText(ref);
    }

    // Builds the whole picture anew from the form on each call and changes nothing. The read-only
    // reason is not kept in the form, so it is combined here with each control's own Enabled flag.
    TVisaoTela Visao() const override {
        TVisaoTela v;
        v.classe = ClasseGeral;
        v.titulo = tela_.Caption;
        v.foco = tela_.Foco;
        v.habilitada = tela_.Habilitado;
        v.status = status_;
        auto campo = [&](const TCampoTela &c, const std::string &rotulo) {
            TVisaoControle &d = v.controles[c.Name];
            d.tipo = "campo";
            d.props = {{"texto", c.Text},
                       {"rotulo", rotulo},
                       {"habilitado", c.Enabled && somenteLeitura_.empty() ? "1" : "0"},
                       {"visivel", c.Visible ? "1" : "0"}};
        };
        campo(tela_.edCODEMP, "Empresa:");
        campo(tela_.edCODCOL, "Colaborador:");
        campo(tela_.edCODSINTRAB, "Sindicato:");
        campo(tela_.edCODCLA, "Classe:");
        // The labels of this edit and the next are read from the form at each snapshot, while the
        // other edits have fixed ones.
        campo(tela_.edCODTFUC, tela_.lbCODTFUC.Caption);
        campo(tela_.edCODTPCC, tela_.lbCODTPCC.Caption);
        campo(tela_.edREFERENCIA, "Referência:");
        auto botao = [&](const TBotaoTela &b) {
            TVisaoControle &d = v.controles[b.Name];
            d.tipo = "botao";
            // A button without a caption shows its hint as text, so the page has something to
            // write on it.
            d.props = {{"texto", b.Caption.empty() ? b.Hint : b.Caption},
                       {"dica", b.Hint},
                       {"habilitado", b.Enabled && somenteLeitura_.empty() ? "1" : "0"},
                       {"visivel", b.Visible ? "1" : "0"}};
        };
        botao(tela_.spExecutar);
        botao(tela_.spExcluir);
        botao(tela_.spAviso);
        // Each entry becomes "type: text", with the text rendered for display; Conclui sends the
        // same entries with their text as stored.
        for (int i = 0; i < tela_.Inconsistencia.Count(); ++i) {
            const TInconsistencia &e = tela_.Inconsistencia.GetItem(i);
            v.inconsistencias.push_back(std::string(TInconsistencias_JOV::NomeTipo(e.Tipo)) + ": " +
                                        RenderMessageText(e.Texto));
        }
        return v;
    }

    // The events of the edits are dealt with first, each with its own return, so what gets past
    // them can only be a button's click or an unknown event. The click runs the form's handler to
    // its end before this method returns.
    void Executa(const std::string &controle, const std::string &evento, const TArgsTela &args,
                 ISaidaTela &saida) override {
        TCampoTela *campo = Campo(controle);
        TBotaoTela *botao = controle == "spExecutar"  ? &tela_.spExecutar
                            : controle == "spExcluir" ? &tela_.spExcluir
                            : controle == "spAviso"   ? &tela_.spAviso
                                                      : nullptr;
        if (!campo && !botao)
            throw ETelaRecusa("Controle desconhecido: " + controle + ".", true);
        if (campo && evento == "alterar") {
            const std::string texto = ArgTexto(args, "texto");
            // The limit counts bytes: 20 pass and 21 are refused, and an accented letter in UTF-8
            // counts as two. The refusal comes before SetText, so the edit keeps its former text.
            if (texto.size() > 20)
                throw ETelaRecusa("Texto longo demais para " + controle + ".", false);
            campo->SetText(texto);
            return;
        }
        if (campo && evento == "sair") {
            // The exit handler runs on "sair" and not on each "alterar", so a half-typed code is
            // not handled as a finished one. An edit without a handler just accepts the event.
            if (campo->OnExit)
                campo->OnExit();
            return;
        }
        // Accepted with nothing to do; without this test the event would reach the refusal of
        // unknown events below.
        if (campo && evento == "entrar")
            return;
        // F4 and F9 on a lookup edit open its table's screens, as the edit's own keys.
        if (evento == "tecla" && (campo == &tela_.edCODEMP || campo == &tela_.edCODCOL)) {
            int tecla = ArgInteiro(args, "tecla");
            // The downcast holds because the test above lets through only the two lookup edits. A
            // missing "shift" counts as 0.
            static_cast<TEdit_Codigo_Search *>(campo)->KeyDown(tecla, ArgInteiro(args, "shift", 0));
            return;
        }
        if (!botao || evento != "clicar")
            throw ETelaRecusa("Evento desconhecido: " + controle + "." + evento + ".", true);
        // Read-only stops the buttons here, with a warning instead of an exception, before a
        // handler is attached or the form is clicked.
        if (!somenteLeitura_.empty()) {
            DlgWarOk(somenteLeitura_);
            return;
        }
        // Both handlers hold saida by reference, and it belongs to this call alone, so they must
        // not stay on the form after it. The secondary label is preferred as the progress text,
        // and the main one serves when it is empty.
        tela_.AoAlterarStatus = [&saida](const TfrStatusProcesso &s) {
            saida.Progresso(s.LabelSecundario().empty() ? s.LabelPrincipal() : s.LabelSecundario(),
                            s.PosicaoPrincipal(), s.MaximoPrincipal());
        };
        tela_.PedidoCancelamento = [&saida] { return saida.Cancelado(); };
        try {
            botao->Click();
        } catch (...) {
            // Any exception must pass through here, or the form would keep handlers that refer to
            // an output already gone. It is then thrown on unchanged.
            Solta();
            throw;
        }
        Solta();
        // Only the calculation has a result to report; the other buttons end with the click.
        if (botao == &tela_.spExecutar)
            Conclui(saida);
    }

    // An empty reason means the screen can be used; the text itself is what the warning shows.
    void SomenteLeitura(const std::string &motivo) override { somenteLeitura_ = motivo; }

    std::vector<TLinhaBusca> Busca(const std::string &controle, const std::string &texto) override {
        if (controle == tela_.edCODEMP.Name)
            return tela_.edCODEMP.Busca(texto);
        if (controle == tela_.edCODCOL.Name)
            return tela_.edCODCOL.Busca(texto);
        return ITelaServida::Busca(controle, texto);
    }

private:
    // Called on both ways out of the click, normal and by exception.
    void Solta() {
        tela_.AoAlterarStatus = nullptr;
        tela_.PedidoCancelamento = nullptr;
    }

    // Compares with the same Name that keys the snapshot, so the ids the page received are the
    // ones it can send back. An unknown id gives null, which Executa uses to tell edits from
    // buttons.
    TCampoTela *Campo(const std::string &id) {
        for (TCampoTela *c :
             {static_cast<TCampoTela *>(&tela_.edCODEMP), static_cast<TCampoTela *>(&tela_.edCODCOL),
              &tela_.edCODSINTRAB, &tela_.edCODCLA, &tela_.edCODTFUC, &tela_.edCODTPCC, &tela_.edREFERENCIA})
            if (c->Name == id)
                return c;
        return nullptr;
    }

    // Reads what the click left in the form, so it must follow it. A cancelled run is reported
    // too, with the employees calculated up to then.
    void Conclui(ISaidaTela &saida) {
        std::vector<std::pair<std::string, std::string>> itens;
        for (int i = 0; i < tela_.Inconsistencia.Count(); ++i) {
            const TInconsistencia &e = tela_.Inconsistencia.GetItem(i);
            itens.emplace_back(NomeDoTipo(e.Tipo), e.Texto);
        }
        const TResultadoCalculoGeral &r = tela_.FResultado;
        saida.Resultado(static_cast<int>(r.calculados.size()), itens);
        status_ = r.cancelado ? "Cancelado" : "Concluído";
        // One line per run on the host's terminal.
        std::fprintf(stderr,
                     "folha serve: cálculo geral %s empresa %s: %zu calculados, %zu recusados, %zu entradas%s\n",
                     tela_.edREFERENCIA.Text.c_str(), tela_.edCODEMP.HasValue() ? tela_.edCODEMP.Text.c_str() : "todas",
                     r.calculados.size(), r.recusados.size(), itens.size(), r.cancelado ? " (cancelado)" : "");
    }

    TfrCalculoGeralFolhaNormal tela_;
    std::string somenteLeitura_, status_;
};

// Built at static initialization, which puts the screen in the registry before any request; the
// function makes a new screen for each opening.
const RegistraTelaServida registroGeral{
    {ClasseGeral, "calculo-geral", "Cálculo geral - folha normal",
     [](const TParametrosTela &p) { return std::make_unique<TTelaCalculoGeralServida>(p); }}};

} // namespace
} // namespace folha
