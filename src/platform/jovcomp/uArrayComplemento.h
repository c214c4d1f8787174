#pragma once
// The history tokens of a posting ("*VERBA", "*REF", ...) as the accounting managers fill them.
#include "platform/jovcomp/uConfContasOnline.h"

#include <string>

namespace folha {

//! Sets a token's value, adding the token when it is not there yet.
inline void DefineComplemento(TArrayComplemento &prArray, const std::string &prNome, const std::string &prValor) {
    for (auto &[nome, valor] : prArray)
        if (nome == prNome) {
            valor = prValor;
            return;
        }
    prArray.emplace_back(prNome, prValor);
}

} // namespace folha
