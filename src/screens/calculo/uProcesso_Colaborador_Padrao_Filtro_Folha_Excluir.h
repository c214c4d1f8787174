#pragma once
// The batch screens' status frame with its cancel button, and their deletion command: a question, the
// administrator's authorisation when the screen asks for it, then the leaf's deletion under its own
// status frame.
#include "screens/calculo/uProcesso_Colaborador_Padrao_Filtro_Folha.h"

namespace folha {

class TfrProcesso_Colaborador_Padrao_Filtro_Folha_Excluir : public TfrProcesso_Colaborador_Padrao_Filtro_Folha {
public:
    explicit TfrProcesso_Colaborador_Padrao_Filtro_Folha_Excluir(TComponent *prOwner);
    ~TfrProcesso_Colaborador_Padrao_Filtro_Folha_Excluir() override;
    std::string ClassName() const override { return "TfrProcesso_Colaborador_Padrao_Filtro_Folha_Excluir"; }

    TBotaoTela spExcluir;
    bool FCanceloProcessoConta = false;
    bool FContinuaCalculoDiferenca = false;
    bool FClickCancel = false;
    bool FPedeSenhaAdm = false;
    std::unique_ptr<TfrStatusProcesso> FStatusProcesso;
    std::string FUsuarioAdm; //!< the user who authorised the deletion
    //! The kind of the status frame the last run or deletion showed.
    int FTipoTelaStatus = -1;

    // --- hooks, in slot order ----------------------------------------------------------------------------
    virtual void InicioProcesso_Excluir();
    virtual void Processo_Excluir() = 0;
    virtual void FimProcesso_Excluir();
    virtual int GetTipoTelaProcesso() { return 3; }
    virtual int GetTipoTelaProcessoExcluir() { return 0; }

    void InicioProcesso() override;
    void Processo() override;
    void FimProcesso() override;
    bool fCancelaProcesso() override;
    void Atualiza_Progressao() override;
    //! The status frame's cancel button.
    void ClickCancel() { FClickCancel = true; }
    void spExcluirClick();

private:
    void NovoStatus(int prTipo, const std::string &prCaption);
};

} // namespace folha
