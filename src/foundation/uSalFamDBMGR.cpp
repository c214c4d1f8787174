/*
 * Builds and runs the SQL that finds family-allowance amounts already paid, and works out the
 * allowance from brackets held in a table. The first manager builds its statement in a static
 * method, so the text can be had without a database, and then runs it. The bracket manager works
 * in two steps: a select loads the rows of a version, then ValSf walks them with the cursor. ValSf
 * reads whatever rows are loaded, so the select that ran before it decides its result.
 */
#include "foundation/uSalFamDBMGR.h"

#include "platform/StringUtils.h"
#include "platform/jovcomp/uSalvaTexto.h"

namespace folha {

// Four selects of the same shape are joined in a derived table and summed outside. Columns pair up
// by position and take the names of the first select, so BDREFTOMADOR comes out as BDREFFN and
// BDVALVFT as BDVALVFN. A column added to one select must be added to all four at the same place.
std::string TSalFamMGR::SqlCalculoFolhaComplementar(const std::string &prEmp, const std::string &prCol, int prRefFnI,
                                                    int prRefFnF, TDateTime prDataPafFC) {
    // The conditions arrive as SQL texts on BDCODEMP/BDCODCOL; the employee's applies only with the company's.
    std::string filtro;
    if (!prEmp.empty()) {
        // Upper-casing lets "bdcodemp" match too, but it changes the whole condition, literals
        // included. The column must arrive bare: a text with X.BDCODEMP would become X.X.BDCODEMP.
        filtro += " and " + StringReplace(UpperCase(prEmp), "BDCODEMP", "X.BDCODEMP");
        if (!prCol.empty())
            filtro += " and " + StringReplace(UpperCase(prCol), "BDCODCOL", "X.BDCODCOL");
    }
    const std::string join = " LEFT OUTER JOIN VW_QRH_BASE_TVERBAS_REF VER on (VER.BDCODVER = X.BDCODVER) ";
    const std::string ini = std::to_string(prRefFnI), fim = std::to_string(prRefFnF);
    int ano, mes, dia;
    prDataPafFC.DecodeDate(ano, mes, dia);
    // A payment on 15 March 2024 gives 2024 * 10000 + 3 * 100 + 15 = 20240315, which compares as a
    // number with BDREFFC.
    const std::string data_pag = std::to_string(ano * 10000 + mes * 100 + dia);
    // The payment key YYYYMMDD of a complementary payroll turned into a date MM/DD/YYYY.
    const std::string data_fc = "cast(substring(cast(X.BDREFFC as varchar(8)) from 5 for 2) || '/' || "
                                "substring(cast(X.BDREFFC as varchar(8)) from 7 for 2) || '/' || "
                                "substring(cast(X.BDREFFC as varchar(8)) from 1 for 4) as date)";
    std::string sql = "select BDCODEMP, BDCODCOL, BDREFFN, BDTIPO, BDDATAPAG, SUM(BDVALVFN) BDVALV from (";
    sql += "select X.BDCODEMP, X.BDCODCOL, X.BDREFFN, X.BDVALVFN, 0 AS BDTIPO, cast(null as date) AS BDDATAPAG "
           "from QRHF_EMP_TVERBAFN X" +
           join + "where X.BDREFFN >= " + ini + " and X.BDREFFN <= " + fim + " and COALESCE(VER.BDBASESFVER,0) = 2" +
           filtro;
    sql += " UNION select X.BDCODEMP, X.BDCODCOL, X.BDREFTOMADOR, X.BDVALVFT, 0 AS BDTIPO, cast(null as date) AS "
           "BDDATAPAG from QRHF_EMP_TVERBATOMADOR X" +
           join + "where X.BDREFTOMADOR >= " + ini + " and X.BDREFTOMADOR <= " + fim +
           " and COALESCE(VER.BDBASESFVER,0) = 2" + filtro;
    // The complementary selects are bounded by the payment date and not by the month range. The
    // comparison is strict, so a payroll paid on prDataPafFC itself stays out of the sum.
    sql += " UNION select X.BDCODEMP, X.BDCODCOL, X.BDREFFN, X.BDVALVFC, 1 AS BDTIPO, " + data_fc +
           " AS BDDATAPAG from QRHF_EMP_TVERBAFC X" + join + "where X.BDREFFC < " + data_pag +
           " and VER.BDBASESFVER = 2" + filtro;
    sql += " UNION ALL select X.BDCODEMP, X.BDCODCOL, X.BDREFTOMADOR, X.BDVALVFC, 1 AS BDTIPO, " + data_fc +
           " AS BDDATAPAG from QRHF_EMP_TVERBAFCTOMADOR X" + join + "where X.BDREFFC < " + data_pag +
           " and VER.BDBASESFVER = 2" + filtro;
    // Kind and date in the grouping keep each complementary payment apart, while payroll rows,
    // whose date is null, fall into one group per month.
    sql += ") group by BDCODEMP, BDCODCOL, BDREFFN, BDTIPO, BDDATAPAG ";
    return sql;
}

void TSalFamMGR::Select_CalculoFolhaComplementar(const std::string &prEmp, const std::string &prCol, int prRefFnI,
                                                 int prRefFnF, TDateTime prDataPafFC) {
    std::string sql = SqlCalculoFolhaComplementar(prEmp, prCol, prRefFnI, prRefFnF, prDataPafFC);
    int ano, mes, dia;
    prDataPafFC.DecodeDate(ano, mes, dia);
    // The month comes from the payment date, not from the range: 15 March 2024 gives 202403.
    SetCompentencia(ano * 100 + mes);
    SalvaTextoArquivoProjeto("SALFAMFC.sql", sql);
    CommandText(sql, TExecuteAs::eaNone, false);
}

// --- brackets --------------------------------------------------------------------------------
void TSalFamFaixasMGR::SelectCalc(int prRef) {
    CommandText("select * from qrhf_tabelas_tsalfamfaixas f where f.bdrefsf = (select max(bdrefsf) from "
                "qrhf_tabelas_tsalfamfaixas x where x.bdrefsf <= " +
                std::to_string(prRef) + ") order by f.bdbasesf");
}

// Needs the rows of a single version by ascending limit, as SelectCalc leaves them. With limits
// 1000 and 1500, a base of 1000.00 takes the first quota, 1000.01 the second and 1500.01 none.
Currency TSalFamFaixasMGR::ValSf(Currency prBase, int prNroDep) {
    if (prNroDep <= 0 || prBase.IsZero())
        return {};
    // The limit of a bracket belongs to it: the first limit at or above the base gives the quota.
    First();
    while (!Eof() && GetBASESF() < prBase)
        Next();
    if (Eof())
        return {};
    return GetVALSF() * int64_t(prNroDep);
}

// Matches the month exactly, unlike SelectCalc, so a month without a version of its own gives no
// rows.
void TSalFamFaixasMGR::SelectSalFamFaixas(int prAnoMes) {
    CommandText("select bdREFSF, bdORDEM, bdBASESF, BDVALSF from  QRHF_TABELAS_TSALFAMFAIXAS where (BDREFSF = " +
                std::to_string(prAnoMes) + ")  order by bdREFSF, bdORDEM ");
}

void TSalFamFaixasMGR::GetConsultaSalFamFaixas(int prRefSF) {
    CommandText("select bdREFSF, BDORDEM, BDBASESF, BDVALSF from QRHF_TABELAS_TSALFAMFAIXAS where (BDREFSF = " +
                std::to_string(prRefSF) + ") order by BDBASESF");
}

void TSalFamFaixasMGR::GetConsultaSalFamFaixasPrincipal() {
    CommandText("select distinct(BDREFSF) from QRHF_TABELAS_TSALFAMFAIXAS order by BDREFSF");
}

} // namespace folha
