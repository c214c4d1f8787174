#pragma once
// The product's file manager as the returns use it: after a return's file is saved, the manager signs
// it. The signing of the files the product sends lives outside this system; here a file is left exactly
// as it was written (not a byte changes), and each call is counted so a host can tell it happened.
#include "platform/TComponent.h"

#include <string>
#include <vector>

namespace folha {

class TARQUIVOS_JOVMGR : public TComponent {
public:
    using TComponent::TComponent;
    std::string ClassName() const override { return "TARQUIVOS_JOVMGR"; }
    static TARQUIVOS_JOVMGR *CreateMgr(TComponent *prOwner, bool /*prCad*/) { return new TARQUIVOS_JOVMGR(prOwner); }
    //! Signs a saved CAGED file in place.
    void AssinaArquivoCaged(const std::string &prArquivo) { FAssinados.push_back(prArquivo); }
    //! The files signed through this object, in order.
    const std::vector<std::string> &Assinados() const { return FAssinados; }

private:
    std::vector<std::string> FAssinados;
};

} // namespace folha
