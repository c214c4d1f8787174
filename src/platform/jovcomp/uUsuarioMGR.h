#pragma once
// The users of the screens (QRH_USUARIOS): their passwords as PBKDF2-SHA256 hashes, their rights per
// screen class and their parameters per screen, and the authorisation a screen asks of a person
// allowed to change a closed period. Passwords are compared in constant time and never logged.
#include "platform/jovcomp/uContextoHost.h"

#include <optional>
#include <string>

namespace folha {

//! "pbkdf2-sha256$ITERATIONS$SALT$HASH" of the password with a fresh random salt.
std::string GeraHashSenha(const std::string &prSenha, int prIteracoes = 600000);
//! Whether the password gives the stored hash (false for a malformed hash).
bool ConfereHashSenha(const std::string &prSenha, const std::string &prHash);

//! A user as the screens address him.
struct TUsuario {
    int Codigo = 0;
    std::string Login;
    std::string Nome;
    bool Administrador = false;
};

class TUsuarioMGR {
public:
    //! The active user of the login and password; nothing when either is wrong.
    static std::optional<TUsuario> Autentica(const std::string &prLogin, const std::string &prSenha);
    //! The active user of the code; nothing when absent.
    static std::optional<TUsuario> Usuario(int prCodigo);
    //! The rights (TTypePermission bits) of the user on the screen class; an administrator holds all.
    static int Permissoes(int prCodUsuario, const std::string &prClasse);
    //! The user's parameter of the screen class; nothing when the user has none (an administrator:
    //! true).
    static std::optional<bool> Parametro(int prCodUsuario, const std::string &prClasse, const std::string &prNome);
    //! Whether the login and password belong to a user who may grant the right on the screen class:
    //! an administrator, or a user with the parameter of that name set.
    static bool ConfereAutorizacao(const std::string &prLogin, const std::string &prSenha, const std::string &prClasse,
                                   const std::string &prDireito);
    //! Asks a person allowed to change closed periods for the authorisation (through the dialogs of the
    //! thread); true when granted.
    static bool ShowSegurancaProcesso(const std::string &prTexto);
    //! Asks an administrator's authorisation; when granted, the authorising login goes into prUsuarioAdm.
    static bool ShowSeguranca(const std::string &prTexto, std::string &prUsuarioAdm);
    //! Sets the user's password (stored as its hash).
    static void DefineSenha(int prCodUsuario, const std::string &prSenha, int prIteracoes = 600000);
};

//! The right an administrator's authorisation asks for (an administrator holds every right).
inline const char *const DireitoAdministrador = "Administrador";

//! The right a closed-period authorisation asks for.
inline const char *const DireitoReaberturaESocial = "Alterar período fechado no eSocial";

//! The user's rights and parameters read from the database.
class TPermissoesBanco : public IPermissoes {
public:
    explicit TPermissoesBanco(int prCodUsuario) : FCodUsuario(prCodUsuario) {}
    bool getParamBool(const std::string &prClasseForm, const std::string &prNome, bool prPadrao) override;
    int getPermissoes(const std::string &prClasseForm) override;

private:
    int FCodUsuario;
};

//! The demo administrator's password: the setting FOLHA_SENHA_DEMO, else the demo's default.
std::string SenhaDemonstracao();

} // namespace folha
