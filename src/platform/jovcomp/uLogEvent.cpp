/*
 * Joins an entry's key data into one text, draws the row's code from a generator and inserts the
 * row through the current connection, with no commit here.
 */
#include "platform/jovcomp/uLogEvent.h"

#include "platform/Variant.h"
#include "platform/jovconn/uConexao.h"

namespace folha {

void GravaLogNoBanco(const TLogEntrada &prEntrada, const std::string &prFormulario, int prCodUsuario) {
    std::string chaves;
    // Even a pair of empty texts leaves "=" behind, so the separator precedes each later pair.
    for (const auto &[campo, valor] : prEntrada.Dados)
        chaves += (chaves.empty() ? "" : ";") + campo + "=" + valor;
    TConexao &c = *ConexaoAtual();
    const int64_t codigo = c.GenId("GEN_QRH_LOG_EVENTOS");
    c.Execute("insert into QRH_LOG_EVENTOS (BDCODLOG, BDCODUSU, BDFORMULARIO, BDTIPOACAO, BDCHAVES, BDACAO) values "
              "(?, ?, ?, ?, ?, ?)",
              {Variant(codigo), Variant(prCodUsuario), Variant(prFormulario), Variant(prEntrada.TipoAcao),
               Variant(chaves), Variant(prEntrada.Acao)});
}

} // namespace folha
