#pragma once
// The states (TUF) and the state of a city (TCIDADE).
#include "platform/jovcomp/uTabela.h"

#include <string>

namespace folha {

class TUfMGR : public tabela::TMgr<TUfMGR> {
    FOLHA_MGR(TUfMGR, "TUF", "tbUF", tabela::JOV)
public:
    int GetCODUF() { return FN("BDCODUF").AsInteger(); }
    std::string GetSIGLAUF() { return FN("BDSIGLAUF").AsString(); }
    //! The state (its two letters) of a city; empty for an unknown city or one without a state.
    static std::string GetSiglaUF_CodigoCidade(int prCodCid);
};

} // namespace folha
