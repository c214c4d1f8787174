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
    //! The companies of a condition over the alias temp, as the tax screens select them (the reference,
    //! YYYY-MM-DD, is the screen's; the register read here has no versions by month).
    void Select_LoadDaoSelect(const std::string &prCondicao, const std::string &prReferencia) {
        (void)prReferencia;
        CommandText("select temp.* from TEMPRESAS temp where " + prCondicao);
    }
};

} // namespace folha
