/*
 * Answers questions about a year's income records through parameterised queries on the current
 * connection. FichasDoAno writes the shared "from ... where" text and fills the matching
 * parameters; the callers put their own select list before it and may add conditions after it.
 */
#include "foundation/uFichaIRRFAno.h"

#include "platform/jovconn/uConexao.h"

namespace folha {

namespace {

//! The record rows of the year under the filter (SQL after "from", alias F), with its parameters.
std::string FichasDoAno(const TFiltroAnoIRRF &f, std::vector<Variant> &prParametros) {
    std::string sql = "QRHF_EMP_TFICHAIRRF F where F.BDREFIRFIR between ? and ?";
    // Replaces whatever the list held. References are year times 100 plus month, so 2023 gives
    // 202301 to 202312. Later values must be appended in the order of their question marks.
    prParametros = {Variant(f.ano * 100 + 1), Variant(f.ano * 100 + 12)};
    if (f.empresa) {
        sql += " and F.BDCODEMP = ?";
        prParametros.emplace_back(f.empresa);
    }
    if (f.colaborador) {
        sql += " and F.BDCODCOL = ?";
        prParametros.emplace_back(f.colaborador);
    }
    return sql;
}

} // namespace

bool HaRendimentosNoAno(const TFiltroAnoIRRF &prFiltro) {
    TConexao &con = *ConexaoAtual();
    std::vector<Variant> parametros;
    if (!con.Query("select first 1 1 from " + FichasDoAno(prFiltro, parametros), parametros).rows.empty())
        return true;
    if (prFiltro.colaborador)
        return false;
    std::string sql = "select first 1 1 from QRHF_BASE_CALC_TERC S where S.BDREFIRSERV between ? and ?";
    // The list is started afresh, as this query has its own question marks.
    parametros = {Variant(prFiltro.ano * 100 + 1), Variant(prFiltro.ano * 100 + 12)};
    if (prFiltro.empresa) {
        sql += " and S.BDCODEMP = ?";
        parametros.emplace_back(prFiltro.empresa);
    }
    return !con.Query(sql, parametros).rows.empty();
}

std::vector<int> AnosDasFichasIRRF() {
    std::vector<int> anos;
    // Integer division drops the month: 202312 / 100 is 2023. Null and zero references are left
    // out by the where.
    for (const auto &l : ConexaoAtual()
                             ->Query("select distinct cast(BDREFIRFIR / 100 as integer) from QRHF_EMP_TFICHAIRRF "
                                     "where BDREFIRFIR > 0 order by 1")
                             .rows)
        anos.push_back(l[0].AsInteger());
    return anos;
}

std::vector<TFichaIRRFSemValor> FichasIRRFSemValor(const TFiltroAnoIRRF &prFiltro,
                                                   const std::vector<std::string> &prColunas) {
    std::vector<TFichaIRRFSemValor> fichas;
    // Without columns the condition would end in an empty "and ()", which is not valid SQL.
    if (prColunas.empty())
        return fichas;
    std::string colunas, nulos;
    for (const auto &c : prColunas) {
        // The names go into the SQL as they are, so they must be columns of the record table.
        colunas += ", F." + c;
        nulos += (nulos.empty() ? "F." : " or F.") + c + " is null";
    }
    std::vector<Variant> parametros;
    const std::string sql = "select F.BDCODEMP, F.BDCODCOL, F.BDCODFIR, F.BDREFFIR, F.BDTIPOCALCFIR" + colunas +
                            " from " + FichasDoAno(prFiltro, parametros) + " and (" + nulos + ") order by 1, 2, 3";
    for (const auto &l : ConexaoAtual()->Query(sql, parametros).rows) {
        TFichaIRRFSemValor f{l[0].AsInteger(), l[1].AsInteger(), l[2].AsInteger(),
                             l[3].AsString(),  l[4].AsString(),  {}};
        // Five fixed columns come first, so prColunas[i] is read at 5 + i.
        for (size_t i = 0; i < prColunas.size(); ++i)
            if (l[5 + i].IsNull())
                f.colunas.push_back(prColunas[i]);
        fichas.push_back(std::move(f));
    }
    return fichas;
}

} // namespace folha
