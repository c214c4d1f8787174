#pragma once
// The employer union-dues guide (GRCS) of the tax centre as the payroll summary drives it in its
// compute-only mode: for one tax and a selection of companies, the guide of each company computed from the
// union-dues table of the tax (the company's capital times the rate of its bracket plus the bracket's
// fixed part, CLT art. 580, III), one row per guide in FDadosImpostos (BDCODEMP, BDTOTAL).
#include "platform/jovcomp/uProcessoImpostoPadrao.h"

namespace folha {

//! The employer union-dues guide.
class TGuiaEmitidaGRCSPatronalMGR : public TImpostosEmitidosPadraoMGR {
public:
    using TImpostosEmitidosPadraoMGR::TImpostosEmitidosPadraoMGR;
    std::string ClassName() const override { return "TGuiaEmitidaGRCSPatronalMGR"; }
    static TGuiaEmitidaGRCSPatronalMGR *CreateMgr(TComponent *prOwner, bool prCad);
    void pExecutaProcesso() override;
};

} // namespace folha
