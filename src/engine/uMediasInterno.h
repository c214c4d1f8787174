#pragma once
// What the units of the averages (uMedias*.cpp) share: the period kinds' short name, amounts written as
// formula texts and whether two periods have one window.
#include "foundation/uCalcPeriodos.h"
#include "platform/Currency.h"

#include <cstdlib>
#include <string>

namespace folha::medias_interno {

using T = TTipoCalculoPeriodo;

//! An amount written with a point and no thousands separator, as formula texts show it.
inline std::string TextoMontante(Currency c) {
    std::string s = std::to_string(c.Raw() / Currency::Scale);
    int64_t frac = std::abs(c.Raw() % Currency::Scale);
    if (c.Raw() < 0 && s[0] != '-')
        s = "-" + s;
    if (frac) {
        std::string f = std::to_string(frac + Currency::Scale).substr(1);
        while (f.back() == '0')
            f.pop_back();
        s += "." + f;
    }
    return s;
}

inline void AcrescentaFormula(std::string &prTexto, Currency prMontante) {
    prTexto += (prTexto.empty() ? "" : " + ") + TextoMontante(prMontante);
}

inline bool MesmaJanela(TPeriodo &a, TPeriodo &b) {
    return a.FTipoCalcPeriodo == b.FTipoCalcPeriodo && a.GetDataInicio() == b.GetDataInicio() &&
           a.GetDataFinal() == b.GetDataFinal();
}

} // namespace folha::medias_interno
