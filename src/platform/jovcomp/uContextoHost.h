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

//! The user's rights on a screen, as bits of a set.
enum TTypePermission : int { tpInsert = 1, tpDelete = 2, tpUpdate = 4, tpSearch = 8 };

//! The user's parameters per screen: the rights ("Congelar verbas") the screens test.
class IPermissoes {
public:
    virtual ~IPermissoes() = default;
    //! The user's parameter of the screen class; prPadrao when the user has none.
    virtual bool getParamBool(const std::string &prClasseForm, const std::string &prNome, bool prPadrao) = 0;
    //! The user's rights on the screen class (TTypePermission bits); every right unless told otherwise.
    virtual int getPermissoes(const std::string & /*prClasseForm*/) {
        return tpInsert | tpDelete | tpUpdate | tpSearch;
    }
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
    int CodUsuario = 0;      //!< the user's code in QRH_USUARIOS (0: the command line)
    int Empresa = 0;         //!< current company
    int Referencia = 0;      //!< workstation month YYYYMM
    bool ImportandoConcorrentes = false; //!< another vendor's data is being imported
    std::string RelatorioDono;           //!< caption of the report that opened the screen, empty when none
    std::string Sessao;                  //!< the host's name for the screen's session (the lease holder)
};

//! The context bound to the calling thread, else the process's.
TContextoHost &ContextoHost();
//! The code of the user the run acts for (0: the command line).
inline int WP_CODIGOUSUARIO() { return ContextoHost().CodUsuario; }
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
    //! The rights (TTypePermission bits) on the screen class: all without a permission source.
    static int getPermissions(const std::string &prClasseForm);
};

//! The workstation's reference month (YYYYMM): the context's, else the month of the host's date.
int RefMicroTela();

//! The name of the logged user (the global the messages use).
std::string WP_NOMEUSUARIO();

//! Opens registered screens through the context's loader; without one nothing opens.
struct TPackagesUtil {
    static void CarregaForm(const std::string &prClasse, TComponent *prOwner);
    static void CarregaFormParamsObj(const std::string &prClasse, TComponent *prOwner, const TListaObj &prObjetos);
};

} // namespace folha
