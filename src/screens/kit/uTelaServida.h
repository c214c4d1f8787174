#pragma once
// A screen as the web host serves it: a model that shows itself as a snapshot of its controls, runs the
// commands the page forwards and reports, while one runs, through the dialogs of its thread and the
// output the host hands it. The host knows screens only through this interface and their registry, so
// that a screen model replaces another under the same class name without the host changing.
#include "platform/Variant.h"
#include "platform/jovcomp/uContextoHost.h"
#include "screens/kit/uArvoreTela.h"
#include "screens/kit/uEdit_Search.h"
#include "screens/kit/uTela.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace folha {

//! A control of a snapshot: its kind ("grade", "botao", "campo", "painel", "rotulo"), its properties as
//! display texts ("texto", "habilitado", "visivel", ...) and, for a grid, its view.
struct TVisaoControle {
    TVisaoControle() = default;
    TVisaoControle(std::string prTipo, std::map<std::string, std::string> prProps = {},
                   std::optional<TGradeVisao> prGrade = {}, std::optional<TArvoreVisao> prArvore = {})
        : tipo(std::move(prTipo)), props(std::move(prProps)), grade(std::move(prGrade)), arvore(std::move(prArvore)) {}
    std::string tipo;
    std::map<std::string, std::string> props;
    std::optional<TGradeVisao> grade;
    std::optional<TArvoreVisao> arvore; //!< a tree: {"tipo": "arvore", "nos": [...]}
};

//! What a page draws of a screen; the host adds the session's id and version.
struct TVisaoTela {
    std::string classe, titulo, foco, status;
    bool habilitada = true;
    std::map<std::string, TVisaoControle> controles;
    std::vector<std::string> inconsistencias;
    std::vector<std::string> filhas; //!< the ids of the child screens open over it
};

//! The arguments of a command, by name.
using TArgsTela = std::map<std::string, Variant>;

//! A command refused before it changed anything: an unknown control or event (naoEncontrado) or an
//! argument that is missing or not of its kind. The host answers 404 or 422 with the text.
class ETelaRecusa : public std::runtime_error {
public:
    ETelaRecusa(const std::string &prTexto, bool prNaoEncontrado)
        : std::runtime_error(prTexto), NaoEncontrado(prNaoEncontrado) {}
    bool NaoEncontrado;
};

//! What a command reports besides the dialogs: the progress of a long step, and whether the clerk asked
//! to cancel (a step checks it before what cannot be undone).
class ISaidaTela {
public:
    virtual ~ISaidaTela() = default;
    virtual void Progresso(const std::string &prTexto, int prAtual, int prTotal) = 0;
    virtual bool Cancelado() const = 0;
    //! What a run ended with, for the host's end event: the employees it calculated and its entries
    //! (kind "erro", "atencao" or "informativo", text).
    virtual void Resultado(int /*prCalculados*/,
                           const std::vector<std::pair<std::string, std::string>> & /*prInconsistencias*/) {}
};

class ITelaServida {
public:
    virtual ~ITelaServida() = default;
    virtual TVisaoTela Visao() const = 0;
    //! Runs a command (control id, event, arguments) on the thread of the session's execution, with the
    //! session's context and attachment bound to it. ETelaRecusa before anything changes.
    virtual void Executa(const std::string &prControle, const std::string &prEvento, const TArgsTela &prArgs,
                         ISaidaTela &prSaida) = 0;
    //! The type-ahead rows of a lookup edit for the text typed (on the session's thread and attachment);
    //! ETelaRecusa (404) for a control without a list.
    virtual std::vector<TLinhaBusca> Busca(const std::string &prControle, const std::string & /*prTexto*/) {
        throw ETelaRecusa("O controle " + prControle + " não tem lista de busca.", true);
    }
    //! The key of what the screen holds for a change ("1/4/202601/TfrCalculoIndividualFolhaNormal"), empty
    //! for none: two sessions on one key are not both allowed to change it.
    virtual std::string ChaveEdicao() const { return ""; }
    //! The screen only shows its data: every command that changes something is refused with the reason.
    virtual void SomenteLeitura(const std::string &prMotivo) = 0;
    //! The session ends without the clerk storing (closed, abandoned, the host stopping): what is not
    //! stored is dropped.
    virtual void Abandona() {}
    //! A file the screen offers for download ("BASES.txt"); none when it has not built it.
    virtual std::optional<std::string> Arquivo(const std::string & /*prNome*/) const { return std::nullopt; }
};

//! The parameters a screen is opened with (the session's company and month, then the request's own).
using TParametrosTela = std::map<std::string, std::string>;

//! A registered screen: its class name, the page family that draws it, a title for the launcher and how
//! to create it. The factory runs on the session's execution thread, with its attachment bound.
struct TTelaRegistrada {
    std::string Classe, Pagina, Titulo;
    std::function<std::unique_ptr<ITelaServida>(const TParametrosTela &)> Cria;
    //! A screen another one opens over itself (a modal child), with the objects the opener hands it; it
    //! runs on the opener's execution thread. None: the screen opens only by itself.
    std::function<std::unique_ptr<ITelaServida>(TComponent *prDono, const TListaObj &prObjetos)> CriaFilha = {};
    //! With CriaFilha: the screen also opens by itself (from the launcher), not only over its opener.
    bool TambemSozinha = false;
};

//! The registered screens, in class-name order.
std::map<std::string, TTelaRegistrada> &TelasRegistradas();
//! Registers a screen from a static object of its unit (one registration per class name).
struct RegistraTelaServida {
    explicit RegistraTelaServida(TTelaRegistrada prTela);
};

//! The integer argument of a command; ETelaRecusa (422) when missing or not an integer.
int ArgInteiro(const TArgsTela &prArgs, const std::string &prNome);
//! The integer argument or the default when absent.
int ArgInteiro(const TArgsTela &prArgs, const std::string &prNome, int prPadrao);
//! The text argument; ETelaRecusa (422) when missing.
std::string ArgTexto(const TArgsTela &prArgs, const std::string &prNome);

} // namespace folha
