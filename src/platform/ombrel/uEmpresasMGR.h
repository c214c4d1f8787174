#pragma once
// The companies (TEMPRESAS) as the returns read an employer's data, by the statement of each return.
#include "platform/jovcomp/uTabela.h"

namespace folha {

class TEmpresasMGR : public tabela::TMgr<TEmpresasMGR> {
    FOLHA_MGR(TEmpresasMGR, "TEMPRESAS", "tbEmpresas", tabela::RH)
public:
    int GetCODEMP() { return FN("BDCODEMP").AsInteger(); }
    TDateTime GetDATAINIATIVEMP() { return FN("BDDATAINIATIVEMP").AsDateTime(); }
    TDateTime GetDATAFIMATIVEMP() { return FN("BDDATAFIMATIVEMP").AsDateTime(); }
};

} // namespace folha
