#pragma once
// The employee search edit of the screens: a code selection on employee contracts.
#include "platform/jovcomp/uEditCodigoSearch.h"

namespace folha {

class TEdit_ColCon : public TEdit_Codigo_Search_JOV {
public:
    explicit TEdit_ColCon(TComponent *prOwner = nullptr) : TEdit_Codigo_Search_JOV(prOwner) {}
    std::string ClassName() const override { return "TEdit_ColCon"; }
    //! "None" chosen: no worker of this kind at all (not the same as no selection, which is every one).
    void SetNenhum(bool prNenhum) { FNenhum = prNenhum; }
    bool Nenhum() const { return FNenhum; }

private:
    bool FNenhum = false;
};

} // namespace folha
