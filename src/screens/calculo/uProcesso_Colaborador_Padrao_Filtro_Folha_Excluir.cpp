/*
 * Runs the calculation and the deletion of the batch screens under a status frame, and gathers the
 * requests to cancel them. Each start hook creates a fresh frame whose changes are passed to
 * AoAlterarStatus, and the matching end hook detaches it and enables the screen again. Cancelling
 * only raises a flag: the running process has to poll fCancelaProcesso to notice it.
 */
#include "screens/calculo/uProcesso_Colaborador_Padrao_Filtro_Folha_Excluir.h"

#include "platform/jovcomp/uDialogs.h"
#include "platform/jovcomp/uUsuarioMGR.h"

#include <stdexcept>

namespace folha {

TfrProcesso_Colaborador_Padrao_Filtro_Folha_Excluir::TfrProcesso_Colaborador_Padrao_Filtro_Folha_Excluir(
    TComponent *prOwner)
    : TfrProcesso_Colaborador_Padrao_Filtro_Folha(prOwner) {
    spExcluir.Name = "spExcluir";
    spExcluir.Caption = "Excluir";
    spExcluir.Hint = "Excluir";
    spExcluir.OnClick = [this] { spExcluirClick(); };
}

TfrProcesso_Colaborador_Padrao_Filtro_Folha_Excluir::~TfrProcesso_Colaborador_Padrao_Filtro_Folha_Excluir() = default;

// Replacing FStatusProcesso destroys the previous frame. FStatusAtual only borrows the new one, so
// it has to be set again here and is nulled when the process ends.
void TfrProcesso_Colaborador_Padrao_Filtro_Folha_Excluir::NovoStatus(int prTipo, const std::string &prCaption) {
    FStatusProcesso = std::make_unique<TfrStatusProcesso>();
    FStatusAtual = FStatusProcesso.get();
    FTipoTelaStatus = prTipo;
    FStatusProcesso->AoAlterar = [this](const TfrStatusProcesso &s) {
        // The host's cancel button is the status frame's.
        if (s.Cancelado())
            ClickCancel();
        if (AoAlterarStatus)
            AoAlterarStatus(s);
    };
    FStatusProcesso->SetLabelPrincipal(prCaption);
}

void TfrProcesso_Colaborador_Padrao_Filtro_Folha_Excluir::InicioProcesso() {
    TfrProcesso_Colaborador_Padrao_Filtro_Folha::InicioProcesso();
    // Flags left from an earlier run would cancel this one at its first poll.
    FClickCancel = FContinuaCalculoDiferenca = FCanceloProcessoConta = false;
    NovoStatus(GetTipoTelaProcesso(), "Calculando, aguarde...");
    FStatusProcesso->SetMaximoPrincipal(FDados->RecordCount());
}

void TfrProcesso_Colaborador_Padrao_Filtro_Folha_Excluir::Processo() {
    if (FStatusProcesso)
        FStatusProcesso->AvancaPrincipal();
}

void TfrProcesso_Colaborador_Padrao_Filtro_Folha_Excluir::FimProcesso() {
    TfrProcesso_Colaborador_Padrao_Filtro_Folha::FimProcesso();
    if (FStatusProcesso) {
        // The bar goes to its end before the handler is detached, so that a change reported here
        // can still reach the host.
        FStatusProcesso->SetPosicaoPrincipal(FStatusProcesso->MaximoPrincipal());
        FStatusProcesso->AoAlterar = nullptr;
    }
    FStatusAtual = nullptr;
    Habilitado = true;
    Foco = edCODCOL.CanFocus() ? edCODCOL.Name : edCODEMP.Name;
}

bool TfrProcesso_Colaborador_Padrao_Filtro_Folha_Excluir::fCancelaProcesso() {
    // Either source latches FClickCancel, so a request seen once holds until the next start clears
    // it.
    if ((FStatusProcesso && FStatusProcesso->Cancelado()) || (PedidoCancelamento && PedidoCancelamento()))
        FClickCancel = true;
    return TfrProcesso_Colaborador_Padrao_Filtro_Folha::fCancelaProcesso() || FCanceloProcessoConta || FClickCancel;
}

// Sends the frame's present state to the host again. After an end hook the handler is null and
// nothing is sent.
void TfrProcesso_Colaborador_Padrao_Filtro_Folha_Excluir::Atualiza_Progressao() {
    if (FStatusProcesso && FStatusProcesso->AoAlterar)
        FStatusProcesso->AoAlterar(*FStatusProcesso);
}

void TfrProcesso_Colaborador_Padrao_Filtro_Folha_Excluir::InicioProcesso_Excluir() {
    FClickCancel = false;
    // The screen stays disabled until FimProcesso_Excluir, which therefore has to run on failure
    // too.
    Habilitado = false;
    NovoStatus(GetTipoTelaProcessoExcluir(), "Excluindo, aguarde...");
}

void TfrProcesso_Colaborador_Padrao_Filtro_Folha_Excluir::FimProcesso_Excluir() {
    if (FStatusProcesso)
        FStatusProcesso->AoAlterar = nullptr;
    FStatusAtual = nullptr;
    Habilitado = true;
    Foco = edCODCOL.CanFocus() ? edCODCOL.Name : edCODEMP.Name;
}

void TfrProcesso_Colaborador_Padrao_Filtro_Folha_Excluir::spExcluirClick() {
    // Cleared first, so that a refused or unprotected deletion does not keep the name of an
    // earlier authoriser. The password is asked only after the question is confirmed, and only
    // when FPedeSenhaAdm is set.
    FUsuarioAdm.clear();
    if (Dialogs().Confirm("Todos os dados serão excluídos!\r^Deseja continuar o processo de exclusão?") &&
        (!FPedeSenhaAdm || TUsuarioMGR::ShowSeguranca("Autorização do administrador para excluir", FUsuarioAdm))) {
        try {
            InicioProcesso_Excluir();
            Processo_Excluir();
            FimProcesso_Excluir();
        } catch (const std::exception &e) {
            // The deletion's transaction is undone: the clerk is told that nothing was deleted, rather
            // than left to believe it was.
            FimProcesso_Excluir();
            Dialogs().ShowError(e.what());
        }
    }
    PosicionaFocus();
}

} // namespace folha
