#pragma once
// The termination kinds (QRH_BASE_TPREPRESC) as the returns read them: their codes in the government
// systems and their flags.
#include "platform/jovcomp/uTabela.h"

namespace folha {

class TPrepRescMGR : public tabela::TMgr<TPrepRescMGR> {
    FOLHA_MGR(TPrepRescMGR, "QRH_BASE_TPREPRESC", "tbPrepResc", tabela::RH)

public:
    //! Every termination kind with its HomologNet cause (BDSIGLAHNET), searchable by BDCODPRES.
    void getConsultaPrepRecisao();
    bool SearchPRes(int prCodPRes) { return SearchKey("BDCODPRES", {Variant(prCodPRes)}); }
    int GetCODPRES() { return FN("BDCODPRES").AsInteger(); }
    //! The kind grants a notice (its notice flag).
    bool GetAVPREPRES() { return tabela::TextoParaBool(FN("BDAVPREPRES").AsString()) || GetAVISOPREVIO(); }
    bool GetAVISOPREVIO() { return tabela::TextoParaBool(FN("BDAVISOPREVIO").AsString()); }
    std::string GetSIGLAHNET() { return FN("BDSIGLAHNET").AsString(); }
};

} // namespace folha
