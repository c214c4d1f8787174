#pragma once
// What a screen reaches people and the host through: the dialogs, the user's rights, the loader of
// other screens and the host's values (user, company, month). A screen's command runs on a thread of
// its own, so the context is bound per thread over the process's (the command line keeps the latter).
#include "platform/jovcomp/uDialogs.h"

#include <any>
#include <string>
#include <vector>

namespace folha {

class TComponent;

//! The user's parameters per screen: the rights ("Congelar verbas") the screens test.
class IPermissoes {
public:
    virtual ~IPermissoes() = default;
    //! The user's parameter of the screen class; prPadrao when the user has none.
    virtual bool getParamBool(const std::string &prClasseForm, const std::string &prNome, bool prPadrao) = 0;
};

//! The objects a screen hands the one it opens, by position, as that screen reads them.
using TListaObj = std::vector<std::any>;

//! Opens screens by class name; a class this system does not hold is the host's to show or not.
class ICarregadorForms {
public:
    virtual ~ICarregadorForms() = default;
    virtual void CarregaForm(const std::string &prClasse, TComponent *prOwner, const TListaObj &prObjetos) = 0;
};

//! The context of a screen: not owned pointers (nullptr: the process's defaults) and the host's values.
struct TContextoHost {
    IDialogs *Dialogos = nullptr;
    IPermissoes *Permissoes = nullptr;
    ICarregadorForms *Carregador = nullptr;
    std::string NomeUsuario; //!< the user's name, as messages address them
    int Empresa = 0;         //!< current company
    int Referencia = 0;      //!< workstation month YYYYMM
};

//! The context bound to the calling thread, else the process's.
TContextoHost &ContextoHost();
//! Binds a context to the calling thread (its dialogs too) for a scope, and gives back the previous one.
class ContextoHostGuard {
public:
    explicit ContextoHostGuard(TContextoHost &prContexto);
    ~ContextoHostGuard();
    ContextoHostGuard(const ContextoHostGuard &) = delete;
    ContextoHostGuard &operator=(const ContextoHostGuard &) = delete;

private:
    TContextoHost *previous_;
    IDialogs *previous_dialogs_;
};

//! The user's rights as the screens read them: every right passes without a permission source.
struct TPermissaoUtil {
    static bool getParamBool(const std::string &prClasseForm, const std::string &prNome, bool prPadrao);
};

//! The name of the logged user (the global the messages use).
std::string WP_NOMEUSUARIO();

//! Opens registered screens through the context's loader; without one nothing opens.
struct TPackagesUtil {
    static void CarregaForm(const std::string &prClasse, TComponent *prOwner);
    static void CarregaFormParamsObj(const std::string &prClasse, TComponent *prOwner, const TListaObj &prObjetos);
};

} // namespace folha
