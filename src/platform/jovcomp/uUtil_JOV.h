#pragma once
// The user's permission to open a form (screen), as the imports ask it before they bring in data that
// the form maintains. The forms a user may open are listed in QRH_USUARIOS_FORMS; an empty table
// allows every form (a system nobody restricted yet).
#include <set>
#include <string>

namespace folha {

class TConexao;

class TControleUsuario {
public:
    //! Whether the host's current user may open the form (its name, "frCadColaboradores").
    bool getPermissoes(const std::string &prForm);
    //! Forgets what was read, so that the next question reads the table again (each import run).
    void Recarrega() { FLido = false; }

private:
    void Le();
    bool FLido = false;
    bool FTudoPermitido = true;
    TConexao *FConexao = nullptr;
    int FUsuario = -1;
    std::set<std::string> FForms; //!< the forms of the current user, lower-cased
};

//! The process's permission controller.
TControleUsuario &FControleUsuario();

} // namespace folha
