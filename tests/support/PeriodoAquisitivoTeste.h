#pragma once
// An acquisition period as the tests write it: start, end, vacation code and kind.
#include "foundation/uCalcPeriodos.h"

namespace folha::test {

inline TPerAqui PeriodoAquisitivo(TDateTime prIni, TDateTime prFim, int prCodFerias, TTipoFerias prTipo) {
    TPerAqui p;
    p.FPerAquiIni = prIni;
    p.FPerAquiFim = prFim;
    p.FCodFerias = prCodFerias;
    p.FTipoFerias = prTipo;
    return p;
}

} // namespace folha::test
