/*
 * Reads the typed tax from TIMPOSTO into the edit's fields and resets them when the code is not
 * found, so that no data of an earlier tax remains.
 */
#include "returns/uEditImpostoSefip.h"

#include "platform/jovconn/uConexao.h"

namespace folha {

bool TEdit_Imposto_Sefip::Pesquisa() {
    const auto r = ConexaoAtual()->Query(
        "select BDDESCIMP, coalesce(BDCODREC, 0), coalesce(BDCODRECOF, 0) from TIMPOSTO where BDCODIMP = ?",
        {Variant(BDCODIMP)});
    Encontrado = !r.rows.empty();
    BDDESCIMP = Encontrado ? r.rows[0][0].AsString() : "";
    BDCODREC = Encontrado ? r.rows[0][1].AsInteger() : 0;
    BDCODRECOF = Encontrado ? r.rows[0][2].AsInteger() : 0;
    return Encontrado;
}

} // namespace folha
