#include "platform/jovcomp/uEditVerbaSearch.h"

#include "platform/jovconn/uConexao.h"

namespace folha {

void TEdit_Verba_Search::SetCodigo(int prCodigo) {
    SetSelecao(prCodigo > 0 ? std::vector<int>{prCodigo} : std::vector<int>{});
    FCadastrada = false;
    FDescricao.clear();
    if (prCodigo <= 0)
        return;
    const TQueryResult r =
        ConexaoAtual()->Query("select BDDESCVER from QRH_BASE_TVERBAS where BDCODVER = ?", {Variant(prCodigo)});
    FCadastrada = !r.rows.empty();
    if (FCadastrada)
        FDescricao = r.rows[0][0].AsString();
}

} // namespace folha
