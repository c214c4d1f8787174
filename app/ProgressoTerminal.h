#pragma once
// The progress line of a long import on a terminal (stderr): the rows of the total and how many a second.
#include "platform/jovcomp/uStatusProcesso.h"

#include <chrono>
#include <iostream>

namespace folha::app {

struct ProgressoTerminal {
    TfrStatusProcesso status;
    bool mostrou = false;
    std::chrono::steady_clock::time_point inicio = std::chrono::steady_clock::now();
    explicit ProgressoTerminal(bool terminal) {
        if (!terminal)
            return;
        status.AoAlterar = [this](const TfrStatusProcesso &s) {
            if (s.PosicaoSecundario() <= 0)
                return;
            const double seg = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
            std::cerr << "\r" << s.LabelSecundario() << ": " << s.PosicaoSecundario() << " de " << s.MaximoSecundario();
            if (seg > 0.2)
                std::cerr << " (" << static_cast<long>(s.PosicaoSecundario() / seg) << "/s)";
            std::cerr << "   " << std::flush;
            mostrou = true;
        };
    }
    ~ProgressoTerminal() {
        if (mostrou)
            std::cerr << "\n";
    }
};

} // namespace folha::app
