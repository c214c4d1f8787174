#pragma once
// A demo section's walk of the web HR's waiting rows, as `folha rhweb importar --sem-baixar` does it: the
// questions recorded, the rows walked without downloading, the errors of the section's own rows printed,
// then the import written on request.
#include "import/webhr/uImportacaoZUBRADBMGR.h"
#include "platform/jovcomp/uDialogs.h"

#include <functional>
#include <iostream>
#include <string>

namespace folha::app {

struct ImportacaoRhWebDemo {
    TRecordingDialogs dialogos;
    DialogsGuard guarda{dialogos};
    TImportacaoZUBRAMgr mgr;
    //! prDaSecao: whether an error's record ("empresa.arquivo.registro") is the section's (null: all are).
    explicit ImportacaoRhWebDemo(const std::function<bool(const std::string &)> &prDaSecao = nullptr) {
        mgr.FSemBaixar = true;
        mgr.Execute();
        for (const TErroRegistroZubra &e : mgr.FErros)
            if (!prDaSecao || prDaSecao(e.Registro))
                std::cout << "  Erro " << e.Registro << ": " << e.Mensagem << "\n";
    }
    //! Writes the import; false, with the reason printed, when it was not written.
    bool Grava() {
        if (const std::string erro = mgr.GravaImportacao(); !erro.empty()) {
            std::cout << "  A importação não foi gravada: " << erro << "\n";
            return false;
        }
        return true;
    }
};

} // namespace folha::app
