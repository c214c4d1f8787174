/*
 * Probes each legal table for one row and collects the names of those that return none, in the
 * order of the list. Adding a pair to the list is enough to check another table.
 */
#include "foundation/uTabelasLegaisCarregadas.h"

#include "platform/jovconn/uConexao.h"

#include <utility>

namespace folha {

std::vector<std::string> TabelasLegaisFaltantes() {
    const std::pair<const char *, const char *> tabelas[] = {
        {"QRHF_TABELAS_TSALMIN", "salário mínimo"},
        {"QRHF_TABELAS_TINSSFAIXAS", "INSS"},
        {"QRHF_TABELAS_TIRFAIXAS", "IRRF"},
        {"QRHF_TABELAS_TSALFAMFAIXAS", "salário-família"},
    };
    std::vector<std::string> faltantes;
    for (const auto &[tabela, nome] : tabelas)
        if (ConexaoAtual()->Query(std::string("select first 1 1 from ") + tabela).rows.empty())
            faltantes.emplace_back(nome);
    return faltantes;
}

} // namespace folha
