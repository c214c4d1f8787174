/*
 * Composes the SQL of the FGTS card and runs it through CommandText. SqlConsulta lists the cards
 * with names; the two SqlCalculos builders join several sources with unions to gather the FGTS
 * already calculated for an employee, one for a range of months and one for a single month of an
 * intermittent contract. The builders are static and touch no state, and each Select method runs
 * the text of its own builder.
 */
#include "screens/consultations/uFichaFGTSDBMGR.h"

#include "platform/jovcomp/uProcessoConciliado.h"
#include "platform/jovcomp/uSalvaTexto.h"

namespace folha {

namespace {
std::string Num(int v) { return std::to_string(v); }
} // namespace

bool TFichaFGTSMGR::Inicializa() {
    TFichaFGTS::Inicializa();
    return true;
}

std::string TFichaFGTSMGR::SqlConsulta(int prEmp, int prCol) {
    // The outer joins keep a card in the list even when its employee or company has no row in the
    // joined view. A BDTIPO_FFGTS outside 1, 3, 4, 5 and 7 gets a null description, as the case
    // has no else.
    std::string sql =
        "select FICHA.BDCODEMP, REF.BDNOMEMP, FICHA.BDCODCOL, COL.BDNOMCOL, FICHA.BDREF_FFGTS, FICHA.BDTIPO_FFGTS, "
        "case when FICHA.BDTIPO_FFGTS = 1 then 'Folha normal' when FICHA.BDTIPO_FFGTS = 3 then 'Adiantamento 13° "
        "salário' when FICHA.BDTIPO_FFGTS = 4 then '13° salário' when FICHA.BDTIPO_FFGTS = 5 then 'Complemento 13° "
        "salário' when FICHA.BDTIPO_FFGTS = 7 then 'Folha complementar' end BDDESCTIPO_FFGTS, FICHA.BDBFGTS_FFGTS, "
        "FICHA.BDFGTS_FFGTS from QRHF_EMP_TFICHAFGTS FICHA left outer join VW_QRH_EMP_TCOLCON_CAD COL on "
        "(FICHA.BDCODEMP=COL.BDCODEMP and FICHA.BDCODCOL=COL.BDCODCOL) left outer join VW_TEMPRESAS_REF REF on "
        "(REF.BDCODEMP=FICHA.BDCODEMP) ";
    if (prEmp > 0)
        sql += "where FICHA.BDCODEMP = " + Num(prEmp) + " ";
    // The employee filter opens the where clause itself when there is no company: prEmp 0 and
    // prCol 15 give "where FICHA.BDCODCOL = 15", while prEmp 2 and prCol 15 give "where
    // FICHA.BDCODEMP = 2 and FICHA.BDCODCOL = 15".
    if (prCol > 0)
        sql += std::string(prEmp > 0 ? "and " : "where ") + "FICHA.BDCODCOL = " + Num(prCol) + " ";
    return sql + "order by FICHA.BDCODEMP, FICHA.BDCODCOL";
}

void TFichaFGTSMGR::SelectConsulta(int prEmp, int prCol) {
    SetCompentencia(GetRefMicro());
    CommandText(SqlConsulta(prEmp, prCol));
}

std::string TFichaFGTSMGR::SqlCalculosFolhaComplementar(int prEmp, int prCol, int prRefCalc, int prPagamento,
                                                        int prRefFim) {
    // Zero means a single month: prRefCalc 202403 with prRefFim 0 covers 202403 to 202403.
    const int fim = prRefFim == 0 ? prRefCalc : prRefFim;
    // The single quotes belong to the SQL: the procedures take each condition as a string written
    // over the alias colcon.
    const std::string emp = "' colcon.bdcodemp = " + Num(prEmp) + "'";
    const std::string col = "'colcon.bdcodcol = " + Num(prCol) + "'";
    // This first select names the nine result columns; the branches added below match them by
    // position, so a column added here must be added to each of them. The leading constant tells
    // the sources apart. The coalesce keeps a null in one base from wiping out the other in the
    // sum.
    std::string sql = "select 0 bdtipofolha , x.bdreffn, null bddatapag, sum(coalesce(x.bdbfgtsfn,0)+coalesce(x."
                      "bdbfgtsfefn,0)) bfgtsfn, sum(x.bdbfgts13fn) bfgts13, sum(x.bdfgtsfn) vfgts, sum(x.bdfgts13fn) "
                      "vfgts13, sum(x.bdBFGTSFEFN) bfgtsfe, sum(x.bdFGTSFEFN) vfgtsfe  from QRHF_SP_TFOLHA_NORMAL(" +
                      emp + "," + col + "," + Num(prRefCalc) + "," + Num(fim) + ",0) x   group by x.bdreffn ";
    // Complementary payrolls, marked 1. The comparison with prPagamento is strict, so one whose
    // bdreffc equals it stays out. The plain union drops no rows, since the two branches differ in
    // their first column and each is grouped by the keys it selects.
    sql += "  union select 1, y.bdreffn, y.bddatapagfc, sum(coalesce(y.bdbfgtsfc,0)+coalesce(y.bdbfgtsfefc,0)), "
           "sum(y.bdbfgts13fc), sum(y.bdfgtsfc), sum(y.bdfgts13fc), sum(y.BDBFGTSFEFC), sum(y.BDFGTSFEFC) from "
           "qrhf_sp_tfolhacomp(" +
           emp + "," + col + "," + Num(prRefCalc) + "," + Num(fim).substr(0, 6) +
           ",null, null, 0) y  where y.bdreffc <  " + Num(prPagamento) + " group by y.bdreffn, y.bddatapagfc ";
    // Needs a true range: prRefFim 0 or equal to prRefCalc skips it. The two branches reach back
    // to months before prRefCalc, but only where a termination has prRefCalc as its
    // bdrefprojecaoaviso and the payroll's own month as its bdrefrescisao.
    if (prRefFim > prRefCalc) {
        const std::string resc = " join qrh_emp_trescisao resc on (resc.bdcodemp = fn.bdcodemp and resc.bdcodcol = "
                                 "fn.bdcodcol and resc.bdrefprojecaoaviso = " +
                                 Num(prRefCalc) + " and resc.bdrefrescisao = fn.bdreffn) ";
        const std::string onde = " where fn.bdreffn < " + Num(prRefCalc) + " and fn.bdcodemp = " + Num(prEmp) +
                                 " and fn.bdcodcol = " + Num(prCol);
        sql += " union all select 0, fn.bdreffn, fn.BDDATAPGTOFN, fn.bdbfgtsfn, fn.bdbfgts13fn, "
               "fn.bdfgtsfn + fn.BDBFGTSFEFN, fn.bdfgts13fn, fn.BDBFGTSFEFN, fn.BDFGTSFEFN  from "
               "qrhf_emp_tfolhanormal fn " +
               resc + onde;
        // This table keeps its month in bdreftomador, so the join text is cut just before
        // resc.bdrefrescisao and closed again on that column. The cut searches for that exact
        // name, so resc above can't be reworded freely, and the alias must stay fn for the rest of
        // the join to fit.
        sql += " union all select 0, fn.bdreftomador, fn.BDDATAPGTOFT, sum(fn.bdbfgtsft), sum(fn.bdbfgts13ft), "
               "sum(fn.bdfgtsft + fn.BDBFGTSFEFt), sum(fn.bdfgts13ft), sum(fn.BDBFGTSFEFt), sum(fn.BDFGTSFEFt)  from "
               "qrhf_emp_tfolhatomador fn " +
               resc.substr(0, resc.find("resc.bdrefrescisao")) + "resc.bdrefrescisao = fn.bdreftomador) " +
               " where fn.bdreftomador < " + Num(prRefCalc) + " and fn.bdcodemp = " + Num(prEmp) +
               " and fn.bdcodcol = " + Num(prCol) + " group by fn.bdreftomador,fn.BDDATAPGTOFT ";
    }
    // The 13th-salary branches are added when the first month is a December or the range crosses a
    // year. So 202412 alone and 202411 to 202502 add them, while 202403 to 202405 does not.
    if (prRefCalc % 100 == 12 || prRefCalc / 100 != fim / 100) {
        // Both branches below share this filter, so both must give their table the alias y. It
        // keeps companies whose parameter BDCALCC13NAFNEMP is TRUE in either letter case.
        const std::string par = " and y.bdcodemp in (select p.bdcodemp from VW_QRHF_BASE_TEMPPAR p where "
                                "UPPER(BDCALCC13NAFNEMP) = 'TRUE')";
        // The 13th salary is chosen by year, not month: 202411 to 202502 takes bdano13 from 2024
        // to 2025. An employee with a termination up to prRefCalc gets no row from this branch.
        sql += "  union all select 2, y.bdref13, y.bddatapgto13, 0, sum(y.bdbasefgts13), 0, sum(y.bdfgts13), 0, 0 "
               "from QRHF_EMP_T13SAL y where y.bdcodemp = " +
               Num(prEmp) + " and y.bdcodcol = " + Num(prCol) + par + " and y.bdano13 between " + Num(prRefCalc / 100) +
               " and " + Num(fim / 100) +
               " and not exists (select 1 from QRH_EMP_TRESCISAO z where z.bdcodemp = y.bdcodemp and z.bdcodcol = "
               "y.bdcodcol and z.bdrefrescisao <= " +
               Num(prRefCalc) + ") group by y.bdref13, y.bddatapgto13 ";
        // Splits YYYYMMDD into the month-first date that Firebird reads when the separator is a
        // slash: 20241220 gives d 20, m 12 and a 2024, written '12/20/2024'. The strict comparison
        // leaves out what was paid on that day.
        const int d = prPagamento % 100, m = prPagamento / 100 % 100, a = prPagamento / 10000;
        sql += "  union all select 3, y.bdrefc13, y.bddatapgtoc13, 0, sum(y.bdbasefgtsc13), 0, sum(y.bdfgtsc13), 0, "
               "0 from QRHF_EMP_TC13SAL y where y.bdcodemp = " +
               Num(prEmp) + " and y.bdcodcol = " + Num(prCol) + par + " and y.bdrefc13 between " + Num(prRefCalc) +
               " and " + Num(fim) + "  and y.bddatapgtoc13 < '" + Num(m) + "/" + Num(d) + "/" + Num(a) +
               "' group by y.bdrefc13, y.bddatapgtoc13 ";
    }
    return sql;
}

void TFichaFGTSMGR::SelectCalculosFolhaComplementar(int prEmp, int prCol, int prRefCalc, int prPagamento,
                                                    int prRefFim) {
    CommandText(SqlCalculosFolhaComplementar(prEmp, prCol, prRefCalc, prPagamento, prRefFim));
}

// Same nine columns as the range version, but for prRefCalc alone, which is passed as both ends of
// the month range. It reads the intermittent tables and procedures and has no 13th-salary
// branches.
std::string TFichaFGTSMGR::SqlCalculosFolhaComplementarInt(int prEmp, int prCol, int prCodContTI, int prRefCalc,
                                                           int prPagamento) {
    const std::string emp = "' colcon.bdcodemp = " + Num(prEmp) + "'";
    const std::string col = "'colcon.bdcodcol = " + Num(prCol) + "'";
    const std::string c = Num(prCodContTI);
    std::string sql = "select 0 bdtipofolha , x.bdreffn, null bddatapag, sum(coalesce(x.bdbfgtsfn,0)+coalesce(x."
                      "bdbfgtsfefn,0)) bfgtsfn, sum(x.bdbfgts13fn) bfgts13, sum(x.bdfgtsfn) vfgts, sum(x.bdfgts13fn) "
                      "vfgts13, sum(x.bdBFGTSFEFN) bfgtsfe, sum(x.bdFGTSFEFN) vfgtsfe  from QRHF_SP_TFOLHA_INT(" +
                      emp + "," + col + "," + Num(prRefCalc) + "," + Num(prRefCalc) +
                      ",0) x  where (BDCODCONTTI is null) or (BDCODCONTTI = " + c + ")   group by x.bdreffn ";
    // Rows without a contract count up to and including prPagamento, those of this contract only
    // before it. With 20240315, a contractless payroll of that day enters and the contract's own
    // does not.
    sql += " union select 1, y.bdreffn, y.bddatapagfc, sum(coalesce(y.bdbfgtsfc,0)+coalesce(y.bdbfgtsfefc,0)), "
           "sum(y.bdbfgts13fc), sum(y.bdfgtsfc), sum(y.bdfgts13fc), sum(y.BDBFGTSFEFC), sum(y.BDFGTSFEFC) from "
           "QRHF_SP_TFOLHACOMP_INT(" +
           emp + "," + col + "," + Num(prRefCalc) + "," + Num(prRefCalc).substr(0, 6) +
           ",null, null, 0) y  where y.bdreffc <=  " + Num(prPagamento) +
           " and ((y.BDCODCONTTI is null) or "
           "((y.BDCODCONTTI = " +
           c + ") and (Y.BDREFFC < " + Num(prPagamento) + "))) group by y.bdreffn, y.bddatapagfc ";
    // Left open after the last equals sign so that each of the two selects below can add its own
    // month column and the closing parenthesis.
    const std::string resc = " join qrh_emp_trescisao resc on (resc.bdcodemp = fn.bdcodemp and resc.bdcodcol = "
                             "fn.bdcodcol and resc.bdrefprojecaoaviso = " +
                             Num(prRefCalc) + " and resc.bdrefrescisao = ";
    sql += " union all select 0, fn.bdreffn, fn.BDDATAPGTOFN, fn.bdbfgtsfn, fn.bdbfgts13fn, fn.bdfgtsfn + "
           "fn.BDBFGTSFEFN, fn.bdfgts13fn, fn.BDBFGTSFEFN, fn.BDFGTSFEFN  from qrhf_emp_tfolhaint fn " +
           resc + "fn.bdreffn)  where fn.bdreffn < " + Num(prRefCalc) + " and fn.bdcodemp = " + Num(prEmp) +
           " and fn.bdcodcol = " + Num(prCol) + " and fn.BDCODCONTTI = " + c;
    sql += " union all select 0, fn.bdreftomador, fn.BDDATAPGTOFT, sum(fn.bdbfgtsft), sum(fn.bdbfgts13ft), "
           "sum(fn.bdfgtsft + fn.BDBFGTSFEFt), sum(fn.bdfgts13ft), sum(fn.BDBFGTSFEFt), sum(fn.BDFGTSFEFt)  from "
           "qrhf_emp_tfolhatomint fn " +
           resc + "fn.bdreftomador)  where fn.bdreftomador < " + Num(prRefCalc) + " and fn.bdcodemp = " + Num(prEmp) +
           " and fn.bdcodcol = " + Num(prCol) + " and (fn.BDCODCONTTI = " + c +
           ") group by fn.bdreftomador,fn.BDDATAPGTOFT ";
    return sql;
}

void TFichaFGTSMGR::SelectCalculosFolhaComplementarInt(int prEmp, int prCol, int prCodContTI, int prRefCalc,
                                                       int prPagamento) {
    const std::string sql = SqlCalculosFolhaComplementarInt(prEmp, prCol, prCodContTI, prRefCalc, prPagamento);
    // The text is handed over before it runs, so this has already happened if CommandText throws.
    SalvaTextoArquivoProjeto("ConsFGTSFolhaCompInt.sql", sql);
    CommandText(sql);
}

} // namespace folha
