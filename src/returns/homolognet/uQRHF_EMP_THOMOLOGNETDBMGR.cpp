/*
 * Builds the SELECT statements over the HomologNet parameters as text and, in the Carrega methods,
 * hands them to CommandText. The static GetSql functions touch no object state, so a statement can
 * be had without loading anything. The three listings join the parameters to the terminations by
 * company and employee and group the result, so repeated matches collapse into one row.
 */
#include "returns/homolognet/uQRHF_EMP_THOMOLOGNETDBMGR.h"

namespace folha {

namespace {
// Shortens the joining of numbers into SQL; numeric filters in this manager go in as decimal text,
// not as bound parameters.
std::string S(int v) { return std::to_string(v); }
} // namespace

// The employee filter is nested in the company's: (5, 12) gives "where bdcodemp = 5 and bdcodcol =
// 12", while (0, 12) ignores the 12 and selects the whole table.
void TQRHF_EMP_THOMOLOGNETMGR::CarregaCol(int prEmpresa, int prCol) {
    std::string sql = "select * from QRHF_EMP_THOMOLOGNET";
    if (prEmpresa > 0) {
        sql += " where bdcodemp = " + S(prEmpresa);
        if (prCol > 0)
            sql += " and bdcodcol = " + S(prCol);
    }
    CommandText(sql);
}

void TQRHF_EMP_THOMOLOGNETMGR::CarregaEmpresas(const std::string &prEmpresas, int prRef,
                                               const std::string &prColaborador) {
    CommandText(GetSqlCarregaEmpresas(prEmpresas, prRef, prColaborador));
}

void TQRHF_EMP_THOMOLOGNETMGR::CarregaColaboradores(int prEmpresa, int prRef, const std::string &prColaborador) {
    CommandText(GetSqlCarregaColaboradores(prEmpresa, prRef, prColaborador));
}

void TQRHF_EMP_THOMOLOGNETMGR::CarregaReferencia(int prEmpresa, int prRef, const std::string &prColaborador) {
    CommandText(GetSQlCarregaReferencia(prEmpresa, prRef, prColaborador));
}

std::string TQRHF_EMP_THOMOLOGNETMGR::GetSqlCarregaEmpresas(const std::string &prEmpresas, int prRef,
                                                            const std::string &prColaborador) {
    // cond collects the filters without the word "where", which is added at the end only if
    // something was collected. With "hn.bdcodemp in (1,2)" and month 202403 it becomes
    // "hn.bdcodemp in (1,2) and  res.bdrefrescisao = 202403".
    std::string cond;
    // An employee condition means nothing without the company's.
    if (!prEmpresas.empty()) {
        cond = prEmpresas;
        if (!prColaborador.empty())
            cond += " and " + prColaborador;
    }
    if (prRef > 0)
        cond += std::string(cond.empty() ? "" : " and ") + " res.bdrefrescisao = " + S(prRef);
    // The inner join to the terminations drops companies whose employees have none, and the
    // grouping leaves one row per company and name however many employees matched.
    return " select hn.bdcodemp,emp.bdnomemp from qrhf_emp_thomolognet hn  join vw_tempresas_ref_join emp on "
           "(hn.bdcodemp = emp.bdcodemp)  join qrh_emp_trescisao res on (hn.bdcodemp = res.bdcodemp and hn.bdcodcol "
           "= res.bdcodcol) " +
           (cond.empty() ? "" : " where " + cond) + " group by hn.bdcodemp,emp.bdnomemp ";
}

std::string TQRHF_EMP_THOMOLOGNETMGR::GetSqlCarregaColaboradores(int prEmpresa, int prRef,
                                                                 const std::string &prColaborador) {
    // Company and month are always part of the filter, so a 0 here is compared as a value and does
    // not mean "all" as in the other listings. The left join keeps an employee that the name view
    // lacks, with a null name.
    return "select hn.bdcodemp,hn.bdcodcol,col.bdnomcol from qrhf_emp_thomolognet hn  left outer join "
           "vw_qrh_emp_tcolcon_cad col on (hn.bdcodemp = col.bdcodemp and hn.bdcodcol = col.bdcodcol)  join "
           "qrh_emp_trescisao res on (hn.bdcodemp = res.bdcodemp and hn.bdcodcol = res.bdcodcol) "
           " where hn.bdcodemp = " +
           S(prEmpresa) + " and res.bdrefrescisao = " + S(prRef) +
           (prColaborador.empty() ? "" : " and " + prColaborador) + " group by hn.bdcodemp,hn.bdcodcol,col.bdnomcol ";
}

std::string TQRHF_EMP_THOMOLOGNETMGR::GetSQlCarregaReferencia(int prEmpresa, int prRef,
                                                              const std::string &prColaborador) {
    std::string cond;
    if (prEmpresa > 0) {
        cond = " hn.bdcodemp = " + S(prEmpresa);
        if (!prColaborador.empty())
            cond += " and " + prColaborador;
    }
    // The separator depends on whether a company filter came first; a month alone must not start
    // with "and".
    if (prRef > 0)
        cond += std::string(cond.empty() ? "" : " and ") + " res.bdrefrescisao = " + S(prRef);
    return " select hn.bdcodemp,res.bdrefrescisao from qrhf_emp_thomolognet hn  join qrh_emp_trescisao res on "
           "(hn.bdcodemp = res.bdcodemp and hn.bdcodcol = res.bdcodcol) " +
           (cond.empty() ? "" : " where " + cond) + " group by hn.bdcodemp,res.bdrefrescisao ";
}

// Only returns the text, without running it. Here prColaborador is an employee number, not a
// condition as in the listings, and it counts only when a company is given.
std::string TQRHF_EMP_THOMOLOGNETMGR::GetSqlDadosColaborador(int prEmpresa, int prColaborador) {
    std::string sql = " select hn.* from qrhf_emp_thomolognet hn ";
    if (prEmpresa > 0) {
        sql += " where hn.bdcodemp = " + S(prEmpresa);
        if (prColaborador > 0)
            sql += " and hn.bdcodcol = " + S(prColaborador);
    }
    return sql;
}

} // namespace folha
