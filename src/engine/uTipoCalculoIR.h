#pragma once
// The income-tax kind of a calculation kind, as the IR records (QRHF_EMP_TFICHAIRRF) and the screens'
// tax-kind combo number it.
#include "platform/ombrel/uRHTypes.h"

#include <cstdint>

namespace folha {

inline uint8_t TipoCalculoIR(TTipoCalculoRH prTipo) {
    switch (prTipo) {
    case TTipoCalculoRH::tcalcTodos:
        return 0;
    case TTipoCalculoRH::tcalcFolhaNormal:
    case TTipoCalculoRH::tcalcRescisao:
    case TTipoCalculoRH::tcalcMedias:
        return 1;
    case TTipoCalculoRH::tcalcFerias:
        return 2;
    case TTipoCalculoRH::tcalcAdianta13:
        return 3;
    case TTipoCalculoRH::tcalc13Salario:
        return 4;
    case TTipoCalculoRH::tcalcComplemento13:
        return 5;
    case TTipoCalculoRH::tcalcAdiantaSalario:
        return 6;
    case TTipoCalculoRH::tcalcFolhaComplementar:
        return 7;
    case TTipoCalculoRH::tcalcPLR:
        return 8;
    }
    return 0;
}

} // namespace folha
