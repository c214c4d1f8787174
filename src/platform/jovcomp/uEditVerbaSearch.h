#pragma once
// The pay-item search edit of the launch screens: the item code typed or picked, looked up in the pay-item
// register for its description. The managers read the code; the command line fills it as a screen would.
#include "platform/jovcomp/uEditCodigoSearch.h"

#include <string>

namespace folha {

class TEdit_Verba_Search : public TEdit_Codigo_Search_JOV {
public:
    explicit TEdit_Verba_Search(TComponent *prOwner = nullptr) : TEdit_Codigo_Search_JOV(prOwner) {}
    std::string ClassName() const override { return "TEdit_Verba_Search"; }
    //! The item typed (0: none), looked up at once.
    void SetCodigo(int prCodigo);
    int GetCodigo() const { return Selecao().empty() ? 0 : Selecao().front(); }
    //! The code as the control's text ("" when none).
    std::string Text() const { return GetCodigo() == 0 ? "" : std::to_string(GetCodigo()); }
    //! The item is in the pay-item register (QRH_BASE_TVERBAS).
    bool Cadastrada() const { return FCadastrada; }
    //! Its description ("" when it is not registered).
    const std::string &Descricao() const { return FDescricao; }

private:
    bool FCadastrada = false;
    std::string FDescricao;
};

} // namespace folha
