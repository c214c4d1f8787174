#pragma once
// The base of a tax (INSS, income tax, FGTS) in a list of pay items: the earnings less the deductions
// of the items incident on it. The cost sharing among takers weighs each share's part of a tax, and of
// the tax's base in the share's header, by the share's own base.
#include "platform/ombrel/uVerbasCalc.h"

namespace folha {

enum class TImpostoDaBase { INSS, IR, FGTS };

//! The base in the list of the items incident on the tax with the incidence given (1 the month's,
//! 2 the vacation's, 3 the 13th salary's); the taxes themselves (class "9") are left out.
inline Currency BaseDoImposto(const TVerbasCalc &prVerbas, TImpostoDaBase prImposto, int prIncidencia) {
    Currency base;
    for (const auto &v : prVerbas) {
        if (v->ClaVerNivel(1) == "9")
            continue;
        const int incidencia = prImposto == TImpostoDaBase::INSS ? v->GetINSSVer()
                               : prImposto == TImpostoDaBase::IR ? int(v->GetIRVer())
                                                                 : v->GetFGTSVer();
        if (incidencia == prIncidencia)
            base += v->GetSomaValor();
    }
    return base;
}

} // namespace folha
