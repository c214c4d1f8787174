#pragma once
// What the import commands share on the terminal: the progress line of a long import (stderr, the rows
// of the total and how many a second), the review form of the command line and the JSON kind of an entry.
#include "platform/jovcomp/uContextoHost.h"
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovcomp/uStatusProcesso.h"

#include <any>
#include <chrono>
#include <iostream>
#include <set>
#include <string>
#include <vector>

namespace folha::app {

//! The progress line of the secondary bar's rows; `rotulo` names the rows (else the status's own label).
//! `principal`: the principal bar's rows too while the secondary has none (an import that first reads its
//! lines, then calculates).
struct ProgressoTerminal {
    TfrStatusProcesso status;
    bool mostrou = false;
    std::chrono::steady_clock::time_point inicio = std::chrono::steady_clock::now();
    explicit ProgressoTerminal(bool terminal, std::string rotulo = "", bool principal = false) {
        if (!terminal)
            return;
        status.AoAlterar = [this, rotulo, principal](const TfrStatusProcesso &s) {
            const bool secundario = s.PosicaoSecundario() > 0;
            if (!secundario && !(principal && s.PosicaoPrincipal() > 0))
                return;
            const int posicao = secundario ? s.PosicaoSecundario() : s.PosicaoPrincipal();
            const double seg = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
            std::cerr << "\r"
                      << (!rotulo.empty() ? rotulo
                          : secundario    ? s.LabelSecundario()
                                          : s.LabelPrincipal())
                      << ": " << posicao << " de " << (secundario ? s.MaximoSecundario() : s.MaximoPrincipal());
            if (seg > 0.2)
                std::cerr << " (" << static_cast<long>(posicao / seg) << "/s)";
            std::cerr << "   " << std::flush;
            mostrou = true;
        };
    }
    ~ProgressoTerminal() {
        if (mostrou)
            std::cerr << "\n";
    }
};

//! The kind of an inconsistency as the commands' JSON names it.
inline const char *TipoJson(TTipoInconsistencia t) {
    return t == TTipoInconsistencia::tiErro ? "erro" : t == TTipoInconsistencia::tiAtencao ? "atencao" : "informativo";
}

//! The review form of the command line: it keeps the write sets an import hands the host's review form
//! (one of `forms`), which the command then prints and, when confirmed, writes.
struct RevisaoCli : ICarregadorForms {
    explicit RevisaoCli(std::set<std::string> prForms) : forms(std::move(prForms)) {}
    std::set<std::string> forms;
    bool aberta = false;
    std::vector<TDAOFactory *> conjuntos;
    void CarregaForm(const std::string &prClasse, TComponent *, const TListaObj &prObjetos) override {
        if (!forms.count(prClasse) || prObjetos.empty())
            return;
        conjuntos = std::any_cast<std::vector<TDAOFactory *>>(prObjetos[0]);
        aberta = true;
    }
};

} // namespace folha::app
