#pragma once
// The employee search edit of the screens: a code selection on employee contracts.
#include "platform/jovcomp/uEditCodigoSearch.h"

namespace folha {

class TEdit_ColCon : public TEdit_Codigo_Search_JOV {
public:
    explicit TEdit_ColCon(TComponent *prOwner = nullptr) : TEdit_Codigo_Search_JOV(prOwner) {}
    std::string ClassName() const override { return "TEdit_ColCon"; }
};

} // namespace folha
