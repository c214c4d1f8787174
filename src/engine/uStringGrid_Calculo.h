#pragma once
// The calculation grid of the individual calculation screen, as the calculations see it: the pay items
// the clerk edited, detailed by competence when a payment covers several months, and the option to
// calculate without deducting the earlier payrolls. The screen fills it; the calculations only read it.
#include "foundation/uVerbaGrid.h"

#include <functional>

namespace folha {

class TStringGrid_Calculo {
public:
    //! Calculate without the complement (the earlier payrolls are not deducted).
    bool FExecutarSemComplemento = false;
    //! The grid's items detailed by competence; prReconstroi asks the screen to rebuild the list from
    //! its rows first (the screen sets AoReconstruir).
    TListaVerbasGrid *GetListaVerbasGridDetalheCompetencia(bool prReconstroi) {
        if (prReconstroi && AoReconstruir)
            AoReconstruir(FListaDetalheCompetencia);
        return &FListaDetalheCompetencia;
    }
    std::function<void(TListaVerbasGrid &)> AoReconstruir;

private:
    TListaVerbasGrid FListaDetalheCompetencia;
};

} // namespace folha
