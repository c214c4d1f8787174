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
#include <utility>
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

//! Copies the rows of `tabela` of each model to the model's generated copies (copy c of model i has the
//! code 100001 + c * m + i), the models as the generator took them (the intermittent workers among them
//! when asked).
inline void CopiaDosModelos(TConexao &con, const std::string &tabela, bool intermitentes = false) {
    const std::vector<int> modelos = ModelosDoGerador(con, intermitentes);
    const int m = static_cast<int>(modelos.size());
    const std::string colunas = ColunasDe(con, tabela);
    // The columns of the model's row, the code taken from the copy.
    std::string origem;
    size_t de = 0;
    while (de <= colunas.size()) {
        size_t ate = colunas.find(", ", de);
        if (ate == std::string::npos)
            ate = colunas.size();
        const std::string coluna = colunas.substr(de, ate - de);
        origem += (origem.empty() ? "" : ", ") + std::string(coluna == "BDCODCOL" ? "C." : "T.") + coluna;
        de = ate + 2;
    }
    con.StartTransaction();
    for (int i = 0; i < m; ++i)
        con.Execute("insert into " + tabela + " (" + colunas + ") select " + origem + " from " + tabela +
                        " T join QRH_EMP_TCOLCON C on C.BDCODEMP = T.BDCODEMP and C.BDCODCOL > 100000 and "
                        "mod(C.BDCODCOL - 100001, ?) = ? where T.BDCODEMP = 1 and T.BDCODCOL = ?",
                    {Variant(m), Variant(i), Variant(modelos[i])});
    con.Commit();
}

//! The company the benchmarks generate.
enum class Empresa {
    //! As a company is: the vacations of the past taken (one or two periods open), a few leaves, terminations
    //! and admissions through the year, variable pay in the months the averages read.
    Realista,
    //! Every copy with all its periods open since its admission (up to eight and more, each valued by the
    //! vacation provision), no leave, no termination, nobody admitted in the year, no variable pay before.
    PiorCaso,
};

//! The company FOLHA_BENCH_EMPRESA names: "pior" the worst case, anything else (or nothing) the realistic one.
inline Empresa EmpresaPedida() {
    const char *e = std::getenv("FOLHA_BENCH_EMPRESA");
    return e && std::string(e) == "pior" ? Empresa::PiorCaso : Empresa::Realista;
}

inline const char *NomeDaEmpresa(Empresa e) { return e == Empresa::Realista ? "realista" : "pior caso"; }

//! Makes the generated copies a company's employees (in the caller's transaction):
//! * the vacations their models took (every period completed by November 2024), so that one vested period
//!   and the running one are open;
//! * one in 40 admitted in 2026 (in month 1 + code / 40 mod 12, on the 5th), with nothing from before;
//! * one in 100 terminated in 2025, one in 100 in 2026 (on the 14th of a month by the code);
//! * one in 30 on leave (situation 3) from 05/05/2025 to 18/07/2025, one in 60 (situation 2) from 19/01/2026
//!   to 06/03/2026 (away the whole of February);
//! * the 24 months of 2024 and 2025 paid with their variable pay where the launch sheet gives it (overtime with
//!   its paid rest on every fourth, commissions on the commissioned), for the averages of the 13th salary and of
//!   the vacations (the months of their acquisition periods), and the items their models' payrolls include
//!   (the commissions among the items of every commissioned copy in those months).
inline void TornaRealista(TConexao &con, bool intermitentes) {
    // The items a model's payroll includes for the employee (the commissions of the commissioned).
    for (const char *tabela : {"QRH_EMP_TFERIAS", "QRHF_EMP_TVSCOL"})
        CopiaDosModelos(con, tabela, intermitentes);
    con.StartTransaction();
    const std::string gerados = "BDCODEMP = 1 and BDCODCOL > 100000";
    const std::string admitido = "mod(BDCODCOL, 40) = 17 and BDDATAADMCOL < date '2025-01-01'";
    // Admitted in the year: the month's 5th.
    con.ExecuteImmediate("update QRH_EMP_TCOLCON set BDDATAADMCOL = dateadd(mod(BDCODCOL / 40, 12) month to date "
                         "'2026-01-05'), BDREFADMCOL = 202601 + mod(BDCODCOL / 40, 12) where " +
                         gerados + " and " + admitido);
    const std::string admitidos =
        "(select BDCODCOL from QRH_EMP_TCOLCON where " + gerados + " and BDDATAADMCOL >= date '2026-01-01')";
    for (const char *t : {"QRH_EMP_TFERIAS", "QRH_EMP_TSITCOL"})
        con.ExecuteImmediate(std::string("delete from ") + t + " where " + gerados + " and BDCODCOL in " + admitidos);
    // Terminations, of those admitted before 2025: dismissed without cause (the demo's motive 1), notified a
    // month before, paid ten days after.
    for (const auto &[resto, ano] : {std::pair{41, 2025}, std::pair{73, 2026}}) {
        const std::string data = "dateadd(mod(BDCODCOL / 100, 12) month to date '" + std::to_string(ano) + "-01-14')";
        con.ExecuteImmediate(
            "insert into QRH_EMP_TRESCISAO (BDCODEMP, BDCODCOL, BDDATARESCISAO, BDREFRESCISAO, "
            "BDCODPRES, BDDATANOTIF, BDDATAPAGRESCISAO, BDREFPAGRESCISAO, BDSALDOFGTS, BDPERFGTSRESC) "
            "select BDCODEMP, BDCODCOL, " +
            data + ", " + std::to_string(ano * 100 + 1) + " + mod(BDCODCOL / 100, 12), 1, dateadd(-30 day to " + data +
            "), dateadd(10 day to " + data + "), extract(year from dateadd(10 day to " + data +
            ")) * 100 + extract(month from dateadd(10 day to " + data + ")), 0, 0 from QRH_EMP_TCOLCON where " +
            gerados + " and mod(BDCODCOL, 100) = " + std::to_string(resto) + " and BDDATAADMCOL < date '2025-01-01'");
    }
    // The commissions every commissioned copy is paid in 2024 and 2025 (below) are among his items in those
    // months, as the commissioned model Fernanda's are from March 2025: his vacation averages them. Without
    // the item a copy of the other commissioned models had a vacation of nothing, and each of his periods
    // was provisioned as "sem médias".
    con.ExecuteImmediate("insert into QRHF_EMP_TVSCOL (BDCODEMP, BDCODCOL, BDCODVER, BDANOINIVSCOL, BDMESINIVSCOL, "
                         "BDANOFIMVSCOL, BDMESFIMVSCOL) select C.BDCODEMP, C.BDCODCOL, 6, 2024, 1, 2025, 12 from "
                         "QRH_EMP_TCOLCON C where C.BDCODEMP = 1 and C.BDCODCOL > 100000 and C.BDTIPOCOL = 3 and not "
                         "exists (select 1 from QRHF_EMP_TVSCOL V where V.BDCODEMP = "
                         "C.BDCODEMP and V.BDCODCOL = C.BDCODCOL and V.BDCODVER = 6)");
    // Leaves.
    con.ExecuteImmediate("insert into QRH_EMP_TSITCOL (BDCODEMP, BDCODCOL, BDCODSIT, BDDATAINISIT, BDDATAFIMSIT, "
                         "BDDIASSIT) select BDCODEMP, BDCODCOL, 3, date '2025-05-05', date '2025-07-18', 75 from "
                         "QRH_EMP_TCOLCON where " +
                         gerados + " and mod(BDCODCOL, 30) = 7 and BDDATAADMCOL < date '2025-01-01'");
    con.ExecuteImmediate("insert into QRH_EMP_TSITCOL (BDCODEMP, BDCODCOL, BDCODSIT, BDDATAINISIT, BDDATAFIMSIT, "
                         "BDDIASSIT) select BDCODEMP, BDCODCOL, 2, date '2026-01-19', date '2026-03-06', 47 from "
                         "QRH_EMP_TCOLCON where " +
                         gerados + " and mod(BDCODCOL, 60) = 13 and BDDATAADMCOL < date '2026-01-01'");
    // Variable pay of 2024 and 2025, in the months worked: overtime (item 7) and its paid rest (item 9), commissions
    // (item 6), as the launch sheet gives them each month, the hours varied by the month.
    const std::string copias = " from QRH_EMP_TCOLCON C where C.BDCODEMP = 1 and C.BDCODCOL > 100000 and ";
    for (int mes = 1; mes <= 24; ++mes) {
        const std::string ref = std::to_string(202400 + (mes - 1) / 12 * 100 + (mes - 1) % 12 + 1);
        const std::string trabalhou = " and C.BDREFADMCOL <= " + ref +
                                      " and not exists (select 1 from QRH_EMP_TRESCISAO R where R.BDCODEMP = "
                                      "C.BDCODEMP and R.BDCODCOL = C.BDCODCOL and R.BDREFRESCISAO <= " +
                                      ref +
                                      ") and not exists (select 1 from QRHF_EMP_TVERBAFN V where V.BDCODEMP = "
                                      "C.BDCODEMP and V.BDCODCOL = C.BDCODCOL and V.BDREFFN = " +
                                      ref + " and V.BDCODVER = ";
        const std::string horas = "(1 + mod(C.BDCODCOL + " + std::to_string(mes) + ", 6))";
        const std::string horaExtra = "round(C.BDSALCOL / 220 * 1.5 * " + horas + ", 2)";
        const std::string insere = "insert into QRHF_EMP_TVERBAFN (BDCODEMP, BDCODCOL, BDREFFN, BDCODVER, BDREFVFN, "
                                   "BDVALVFN, BDVALVIFN) select C.BDCODEMP, C.BDCODCOL, " +
                                   ref + ", ";
        con.ExecuteImmediate(insere + "7, " + horas + ", " + horaExtra + ", " + horaExtra + copias +
                             "mod(C.BDCODCOL, 4) = 0 and C.BDTIPOCOL = 0" + trabalhou + "7)");
        con.ExecuteImmediate(insere + "9, 0, round(" + horaExtra + " / 5, 2), round(" + horaExtra + " / 5, 2)" +
                             copias + "mod(C.BDCODCOL, 4) = 0 and C.BDTIPOCOL = 0" + trabalhou + "9)");
        const std::string comissao = "(1500 + 37 * mod(C.BDCODCOL + " + std::to_string(7 * mes) + ", 41))";
        con.ExecuteImmediate(insere + "6, 0, " + comissao + ", " + comissao + copias + "C.BDTIPOCOL = 3" + trabalhou +
                             "6)");
    }
    con.Commit();
}

//! Writes `n` employees copied from the active demo contracts of company 1 (in launch-sheet month `ref`),
//! intermittent workers among them when asked, of the company asked (FOLHA_BENCH_EMPRESA's by default).
inline void GeraColaboradores(TConexao &con, int n, int ref, bool intermitentes = false,
                              Empresa empresa = EmpresaPedida()) {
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
    if (empresa == Empresa::Realista)
        TornaRealista(con, intermitentes);
}

//! The copies' salary history as the demo writes its employees': the salary of 2025 and the 5.5 %
//! raise of the collective agreement in force from 01/2026.
inline void Historico(TConexao &con) {
    con.ExecuteImmediate(
        "insert into QRH_EMP_THIST_AUM (BDCODEMP, BDCODCOL, BDDATAHAUM, BDDATAEFEITOHAUM, "
        "BDSALBASEHAUM, BDCODMAS) select BDCODEMP, BDCODCOL, maxvalue(BDDATAADMCOL, date '2025-01-01'), "
        "maxvalue(BDDATAADMCOL, date '2025-01-01'), BDSALCOL, 1 from QRH_EMP_TCOLCON where BDCODEMP = "
        "1 and BDCODCOL > 100000 and BDDATAADMCOL < date '2026-01-01'");
    con.ExecuteImmediate("insert into QRH_EMP_THIST_AUM (BDCODEMP, BDCODCOL, BDDATAHAUM, BDDATAEFEITOHAUM, "
                         "BDSALBASEHAUM, BDCODMAS) select BDCODEMP, BDCODCOL, date '2025-12-15', date '2026-01-01', "
                         "round(BDSALCOL * 1.055, 2), 2 from QRH_EMP_TCOLCON where BDCODEMP = 1 and BDCODCOL > 100000 "
                         "and BDDATAADMCOL < date '2026-01-01'");
}

//! A raise of 5 % of the copies in force from `desde` (a month already paid): the complements pay the
//! differences. The salary in force from that date is raised, or a history row is added for it.
inline void Aumento(TConexao &con, const std::string &desde) {
    con.ExecuteImmediate("update QRH_EMP_THIST_AUM set BDSALBASEHAUM = round(BDSALBASEHAUM * 1.05, 2) where BDCODEMP "
                         "= 1 and BDCODCOL > 100000 and BDDATAEFEITOHAUM = date '" +
                         desde + "'");
    con.ExecuteImmediate("insert into QRH_EMP_THIST_AUM (BDCODEMP, BDCODCOL, BDDATAHAUM, BDDATAEFEITOHAUM, "
                         "BDSALBASEHAUM, BDCODMAS) select H.BDCODEMP, H.BDCODCOL, date '" +
                         desde + "', date '" + desde +
                         "', round(H.BDSALBASEHAUM * 1.05, 2), 3 from QRH_EMP_THIST_AUM H where H.BDCODEMP = "
                         "1 and H.BDCODCOL > 100000 and H.BDDATAEFEITOHAUM = (select max(G.BDDATAEFEITOHAUM) from "
                         "QRH_EMP_THIST_AUM G where G.BDCODEMP = H.BDCODEMP and G.BDCODCOL = H.BDCODCOL and "
                         "G.BDDATAEFEITOHAUM < date '" +
                         desde +
                         "') and not exists (select 1 from QRH_EMP_THIST_AUM "
                         "F where F.BDCODEMP = H.BDCODEMP and F.BDCODCOL = H.BDCODCOL and F.BDDATAEFEITOHAUM = date '" +
                         desde + "')");
    con.ExecuteImmediate("update QRH_EMP_TCOLCON set BDSALCOL = round(BDSALCOL * 1.05, 2) where BDCODEMP = 1 and "
                         "BDCODCOL > 100000");
}

//! The worker threads a payroll benchmark measures: 1 and 2, or the one FOLHA_BENCH_TRABALHADORES names.
inline std::vector<int> TrabalhadoresMedidos() {
    if (const char *so = std::getenv("FOLHA_BENCH_TRABALHADORES"))
        return {std::atoi(so)};
    return {1, 2};
}

} // namespace folha::bench
