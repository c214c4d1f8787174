#pragma once
// Employees for the payroll benchmarks: N copies of the demo company's active contract kinds (monthly,
// hourly, daily, commissioned, apprentice, director...; not the intermittent) with their cost centres,
// dependants, situations, alimony and special hourly rates, the salaries varied, some dependants dropped,
// launch-sheet overtime on some and commissions on the commissioned, written
// on the current connection. The copies get the codes 100001.. in order; being of company 1, they get the
// company's salary items.
#include "platform/jovconn/uConexao.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace folha::bench {

//! The columns of a table, as the database lists them, joined by ", ".
inline std::string ColunasDe(TConexao &con, const std::string &tabela) {
    std::string colunas;
    for (const auto &r : con.Query("select trim(rdb$field_name) from rdb$relation_fields where rdb$relation_name = ? "
                                   "order by rdb$field_position",
                                   {Variant(tabela)})
                             .rows) {
        const std::string nome = r[0].AsString();
        colunas += (colunas.empty() ? "" : ", ") + nome;
    }
    return colunas;
}

//! The active demo contracts of company 1 the generator copies, in its order: copy c of model i gets the
//! code 100001 + c * m + i. Intermittent workers only when asked: the normal payroll pays them nothing
//! (their convocations have a payroll of their own), so their copies would only be employees with
//! nothing to store.
inline std::vector<int> ModelosDoGerador(TConexao &con, bool intermitentes = false) {
    std::vector<int> modelos;
    for (const auto &r :
         con.Query(
                std::string("select C.BDCODCOL from QRH_EMP_TCOLCON C where C.BDCODEMP = 1 and C.BDCODCOL < 100000 ") +
                (intermitentes ? "" : "and coalesce(upper(trim(C.BDINTERMITENTE)), 'FALSE') <> 'TRUE' ") +
                "and not exists (select 1 from QRH_EMP_TRESCISAO R where R.BDCODEMP = 1 and R.BDCODCOL = "
                "C.BDCODCOL) order by C.BDCODCOL")
             .rows)
        modelos.push_back(r[0].AsInteger());
    return modelos;
}

//! The launch sheet of month `ref` for the generated employees: two hours of overtime on every fourth,
//! commissions for the commissioned (kind 3), varied like the salaries. Its two launches of an employee take
//! the sequence numbers `sequencia` and the next, free among his launches. In the caller's transaction.
inline void LancaMes(TConexao &con, int ref, int sequencia = 1) {
    const std::string dia =
        "'" + std::to_string(ref / 100) + "-" + (ref % 100 < 10 ? "0" : "") + std::to_string(ref % 100) + "-10'";
    con.ExecuteImmediate("insert into QRHF_EMP_TPLANLANC (BDCODEMP, BDCODCOL, BDSEQLANC, BDCODVER, BDCOMPLANC, "
                         "BDDATALANC, BDREFLANC, BDVALLANC) select BDCODEMP, BDCODCOL, " +
                         std::to_string(sequencia) + ", 7, " + std::to_string(ref) + ", " + dia +
                         ", 2 + mod(BDCODCOL, 5), 0 from QRH_EMP_TCOLCON where BDCODEMP = 1 and BDCODCOL > 100000 "
                         "and mod(BDCODCOL, 4) = 0 and BDTIPOCOL in (0, 2)");
    con.ExecuteImmediate("insert into QRHF_EMP_TPLANLANC (BDCODEMP, BDCODCOL, BDSEQLANC, BDCODVER, BDCOMPLANC, "
                         "BDDATALANC, BDREFLANC, BDVALLANC) select BDCODEMP, BDCODCOL, " +
                         std::to_string(sequencia + 1) + ", 6, " + std::to_string(ref) + ", " + dia +
                         ", 0, 1500 + 37 * mod(BDCODCOL, 41) from QRH_EMP_TCOLCON where BDCODEMP = 1 and BDCODCOL > "
                         "100000 and BDTIPOCOL = 3");
}

//! Writes `n` employees copied from the active demo contracts of company 1 (in launch-sheet month `ref`),
//! intermittent workers among them when asked.
inline void GeraColaboradores(TConexao &con, int n, int ref, bool intermitentes = false) {
    const std::vector<int> modelos = ModelosDoGerador(con, intermitentes);
    const int m = static_cast<int>(modelos.size());
    // The special hourly rates too: a worker paid by one has no salary without it.
    const char *const tabelas[] = {"QRH_EMP_TCOLCON", "QRH_EMP_TCOLCON_CC",  "QRH_EMP_TDEP",
                                   "QRH_EMP_TSITCOL", "QRH_EMP_TDEP_PENSAO", "QRH_EMP_TCOL_SHE"};
    con.StartTransaction();
    // Copy c of model i gets the code 100001 + c * m + i, so that codes follow the models in turn.
    for (int copia = 0; copia * m < n; ++copia) {
        const int base = 100001 + copia * m;
        const int ultimo = std::min(m, n - copia * m);
        std::string lista;
        for (int i = 0; i < ultimo; ++i)
            lista += (lista.empty() ? "" : ",") + std::to_string(modelos[i]);
        // The model's position among the models (0..m-1) is its code's rank.
        std::string posicao = "case BDCODCOL";
        for (int i = 0; i < ultimo; ++i)
            posicao += " when " + std::to_string(modelos[i]) + " then " + std::to_string(i);
        posicao += " end";
        for (const char *tabela : tabelas) {
            const std::string colunas = ColunasDe(con, tabela);
            std::string origem = ", " + colunas + ",";
            const std::string novo = ", " + std::to_string(base) + " + " + posicao + " BDCODCOL,";
            origem.replace(origem.find(", BDCODCOL,"), 11, novo);
            con.ExecuteImmediate(std::string("insert into ") + tabela + " (" + colunas + ") select " +
                                 origem.substr(2, origem.size() - 3) + " from " + tabela +
                                 " where BDCODEMP = 1 and BDCODCOL in (" + lista + ")");
        }
    }
    // Varied salaries, fewer dependants on every third.
    con.ExecuteImmediate("update QRH_EMP_TCOLCON set BDSALCOL = BDSALCOL * (90 + mod(BDCODCOL, 23)) / 100 where "
                         "BDCODEMP = 1 and BDCODCOL > 100000");
    con.ExecuteImmediate("delete from QRH_EMP_TDEP D where D.BDCODEMP = 1 and D.BDCODCOL > 100000 and "
                         "mod(D.BDCODCOL, 3) = 0 and not exists (select 1 from QRH_EMP_TDEP_PENSAO P where "
                         "P.BDCODEMP = D.BDCODEMP and P.BDCODCOL = D.BDCODCOL and P.BDCODDPN = D.BDCODDPN)");
    LancaMes(con, ref);
    con.Commit();
}

//! The worker threads a payroll benchmark measures: 1 and 2, or the one FOLHA_BENCH_TRABALHADORES names.
inline std::vector<int> TrabalhadoresMedidos() {
    if (const char *so = std::getenv("FOLHA_BENCH_TRABALHADORES"))
        return {std::atoi(so)};
    return {1, 2};
}

} // namespace folha::bench
