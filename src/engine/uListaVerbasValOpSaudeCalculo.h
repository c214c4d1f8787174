#pragma once
// The health-plan fees of the employee under calculation, per pay item: which holder's or
// dependant's monthly fee (with its plan, operator and agreement) makes up the item's value. The
// normal payroll fills it while detailing its health-plan items and shows one detail line per entry.
#include "platform/Currency.h"

#include <string>
#include <vector>

namespace folha {

//! One fee of a health-plan item.
struct TVerbaValOpSaude {
    std::string FOrdemDetalhe;   //!< dependant "." plan "." operator "." agreement "."
    bool FTitular = false;       //!< the holder's own fee
    std::string FOperadoraSaude; //!< the explanation shown on the detail line
    Currency FValor;
};

//! The fees of one pay item.
struct TVerbasValOpSaude {
    int FCodVer = 0;
    std::vector<TVerbaValOpSaude> FItens;
};

class TListaVerbasValOpSaudeCalculo {
public:
    int Count() const { return int(FVerbas.size()); }
    const TVerbasValOpSaude &Items(int prIndex) const { return FVerbas.at(size_t(prIndex)); }
    void Clear() { FVerbas.clear(); }
    //! Adds a fee to the item's entries; a fee of a key the item already holds takes the new text and
    //! value, so that detailing the same employee again does not repeat it.
    void Add(int prCodVer, const std::string &prOrdem, bool prTitular, const std::string &prTexto, Currency prValor) {
        TVerbasValOpSaude *grupo = nullptr;
        for (auto &g : FVerbas)
            if (g.FCodVer == prCodVer)
                grupo = &g;
        if (!grupo)
            grupo = &FVerbas.emplace_back(TVerbasValOpSaude{prCodVer, {}});
        for (auto &e : grupo->FItens)
            if (e.FOrdemDetalhe == prOrdem) {
                e = TVerbaValOpSaude{prOrdem, prTitular, prTexto, prValor};
                return;
            }
        grupo->FItens.push_back(TVerbaValOpSaude{prOrdem, prTitular, prTexto, prValor});
    }

private:
    std::vector<TVerbasValOpSaude> FVerbas;
};

} // namespace folha
