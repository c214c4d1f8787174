/*
 * Lists the employees with provision lines in a month and splits their codes into pages. The codes
 * come distinct and in ascending order, which is what lets a page be described by its first and
 * last code.
 */
#include "payroll/vacation/uProvisaoPorPaginas.h"

#include "platform/jovconn/uConexao.h"

#include <algorithm>
#include <string>

namespace folha {

std::vector<int> ColaboradoresComProvisao(const char *prTabela, const char *prColunaRef, int prEmp, int prRef,
                                          const std::set<int> &prPedidos) {
    std::vector<int> codigos;
    // Table and column names cannot be bound, so they are joined to the text.
    for (const auto &l : ConexaoAtual()
                             ->Query(std::string("select distinct P.BDCODCOL from ") + prTabela +
                                         " P where P.BDCODEMP = ? and P." + prColunaRef + " = ? order by P.BDCODCOL",
                                     {Variant(prEmp), Variant(prRef)})
                             .rows)
        if (prPedidos.empty() || prPedidos.count(l[0].AsInteger()))
            codigos.push_back(l[0].AsInteger());
    return codigos;
}

void PorPaginasDeCodigos(const std::vector<int> &prCodigos, int prPorPagina,
                         const std::function<void(int prDe, int prAte)> &prPagina) {
    const size_t pagina = size_t(std::max(1, prPorPagina));
    // Codes 3, 5, 8, 9, 12 in pages of 2 give (3, 5), (8, 9) and (12, 12). No codes means no call.
    // A range can also cover codes outside the list, such as 4.
    for (size_t inicio = 0; inicio < prCodigos.size(); inicio += pagina)
        prPagina(prCodigos[inicio], prCodigos[std::min(prCodigos.size(), inicio + pagina) - 1]);
}

} // namespace folha
