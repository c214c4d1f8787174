#pragma once
// The web HR system's table of vacations (QRH_ZUBRA_SOCIAL_FERIAS): what the employees see of their stored
// vacations. A calculation that stores vacations sets the filter of the ones it stored and writes them.
#include "platform/TComponent.h"

#include <string>

namespace folha {

class TClassZUBRASocial_Ferias : public TComponent {
public:
    using TComponent::TComponent;
    std::string ClassName() const override { return "TClassZUBRASocial_Ferias"; }

    //! Condition over the stored vacations, alias fer (QRH_EMP_TFERIAS), written by the calculation from
    //! its own codes and dates: " fer.BDCODEMP = 1 and fer.BDCODCOL = 8 and ...".
    std::string FFiltroSQL;
    void SetOrigem(const std::string &prOrigem) { FOrigem = prOrigem; }
    const std::string &GetOrigem() const { return FOrigem; }
    //! Writes (again) the web HR rows of the filtered vacations, to be taken by the web HR system; returns
    //! how many. Nothing without a filter.
    int GravaTabelaZUBRASocial();

private:
    std::string FOrigem;
};

} // namespace folha
