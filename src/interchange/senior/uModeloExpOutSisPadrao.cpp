/*
 * Resets the links to the screen without freeing them, and the two messages. A descendant's
 * Exportar calls this one first, so no message of an earlier run survives.
 */
#include "interchange/senior/uModeloExpOutSisPadrao.h"

namespace folha {

TModeloExpOutSisPadrao::TModeloExpOutSisPadrao(TComponent *prOwner) : TComponent(prOwner) { Clear(); }

void TModeloExpOutSisPadrao::Clear() {
    FedCodEmp = nullptr;
    FedCodCol = nullptr;
    FedPastaExportacao = nullptr;
    FInconsistencia = nullptr;
    FfrStatus = nullptr;
    FMsgErro.clear();
    FMsgAviso.clear();
}

void TModeloExpOutSisPadrao::Exportar() {
    FMsgErro.clear();
    FMsgAviso.clear();
}

bool TModeloExpOutSisPadrao::PodeIniciarProcesso() { return true; }

} // namespace folha
