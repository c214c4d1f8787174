/*
 * Builds the SQL text that reads the INSS bases and contributions an employee already has, and
 * hands it to CommandText. The two complementary selects join their sources with union all:
 * payroll, other employments, earlier complements, terminations whose notice projects into the
 * month and, in one of them, the 13th salaries. RescisaoProjetada, RescisaoProjetadaInt and Decimo
 * each return one such branch. A union matches columns by position, so these branches keep the
 * order of the first: nine columns, or ten when the convocation code follows the payment date. The
 * leading number tells which kind of payroll a row comes from.
 */
#include "foundation/uFichaInssMGR.h"

#include "platform/StringUtils.h"
#include "platform/jovcomp/uSalvaTexto.h"

#include <cstdio>
#include <string>

namespace folha {

namespace {

std::string S(int valor) { return std::to_string(valor); }

//! A YYYYMMDD payment date as a quoted MM/DD/YYYY literal.
std::string DataSql(int yyyymmdd) {
    // Splits the number by division: 20240315 gives month 202403 % 100 = 03, day 15 and year 2024,
    // hence '03/15/2024' with its quotes. The digits are not checked, so the argument must already
    // be a real date.
    char texto[40];
    std::snprintf(texto, sizeof texto, "'%02d/%02d/%04d'", yyyymmdd / 100 % 100, yyyymmdd % 100, yyyymmdd / 10000);
    return texto;
}

//! The stored payroll rows of earlier termination months whose notice projects into prRefCalc.
std::string RescisaoProjetada(const char *tabela, const char *sufixo, const char *referencia, const char *data,
                              int prEmp, int prCol, int prRefCalc, int prRefFim) {
    // The alias is fn whichever table is read; the suffix is what changes, so bdbinss becomes
    // fn.bdbinssfn for one table and fn.bdbinssft for the other. The month limit is strict: with
    // prRefCalc and prRefFim both 202405, a 202404 row whose termination projects into 202405
    // comes in, while rows of 202405 itself stay out.
    const std::string f = std::string("fn.");
    const std::string ref = f + referencia;
    const auto col = [&](const char *nome) { return "sum(" + f + nome + sufixo + ")"; };
    // The payroll's vacation base belongs to the base of the month, as in the payroll's own rows.
    return "select 0, " + ref + ", " + f + data + ", " + col("bdbinss") + " + " + col("bdbinssfefol") + ", " +
           col("bdbinss13") + ", " + col("bdinss") + ", " + col("bdinss13") + ", " + col("bdbinssfefol") + ", " +
           col("bdinssfefol") + " from " + tabela +
           " fn join qrh_emp_trescisao resc on (resc.bdcodemp = fn.bdcodemp and resc.bdcodcol = fn.bdcodcol and "
           "resc.bdrefprojecaoaviso = " +
           S(prRefCalc) + " and resc.bdrefrescisao = " + ref + ") where fn.bdcodemp = " + S(prEmp) +
           " and fn.bdcodcol = " + S(prCol) + " and " + ref + " < " + S(prRefFim) + " group by " + ref + ", " + f +
           data + " ";
}

//! The intermittent payroll rows of earlier termination months whose notice projects into prRefCalc,
//! for the convocations up to prCodContTi, per month, payment date and convocation.
std::string RescisaoProjetadaInt(const char *tabela, const char *sufixo, const char *referencia, const char *data,
                                 int prEmp, int prCol, int prRefCalc, int prCodContTi) {
    // The upper limit is prRefCalc here, as the caller covers a single month. The convocation
    // limit includes prCodContTi itself, and the code is both selected and grouped on, which gives
    // the ten columns the caller's union needs.
    const std::string ref = std::string("fn.") + referencia, dia = std::string("fn.") + data;
    const auto col = [&](const char *nome) { return "sum(fn." + std::string(nome) + sufixo + ")"; };
    return "select 0, " + ref + ", " + dia + ", fn.bdcodcontti, " + col("bdbinss") + " + " + col("bdbinssfefol") +
           ", " + col("bdbinss13") + ", " + col("bdinss") + ", " + col("bdinss13") + ", " + col("bdbinssfefol") + ", " +
           col("bdinssfefol") + " from " + tabela +
           " fn join qrh_emp_trescisao resc on (resc.bdcodemp = fn.bdcodemp and resc.bdcodcol = fn.bdcodcol and "
           "resc.bdrefprojecaoaviso = " +
           S(prRefCalc) + " and resc.bdrefrescisao = " + ref + ") where fn.bdcodemp = " + S(prEmp) +
           " and fn.bdcodcol = " + S(prCol) + " and " + ref + " < " + S(prRefCalc) +
           " and fn.bdcodcontti <= " + S(prCodContTi) + " group by " + ref + ", " + dia + ", fn.bdcodcontti ";
}

//! The 13th salaries (type 2) or 13th complements (type 3) of companies that calculate the complement
//! in the normal payroll.
std::string Decimo(int tipo, const std::string &tabela, const std::string &sufixo, const std::string &filtroRef,
                   int prEmp, int prCol) {
    // Column names come from type and suffix together: type 2 with 13 reads bdref13 and
    // bdbaseinss13, type 3 with c13 reads bdrefc13 and bdbaseinssc13, so the two must be passed in
    // step. Amounts go to the 13th base and 13th contribution positions, with zeros in the
    // ordinary and vacation ones. The exists test ignores letter case, and a company with no
    // matching parameter row yields nothing.
    const std::string ref = "x.bdref" + std::string(tipo == 2 ? "13" : "c13");
    const std::string data = "x.bddatapgto" + sufixo;
    return "select " + S(tipo) + ", " + ref + ", " + data + ", 0, sum(x.bdbaseinss" + sufixo +
           "), 0, sum(x.bdvalorinss" + sufixo + "), 0, 0 from " + tabela + " x where x.bdcodemp = " + S(prEmp) +
           " and x.bdcodcol = " + S(prCol) + " and " + filtroRef +
           " and exists (select par.bdcodemp from VW_QRHF_BASE_TEMPPAR par where par.bdcodemp = x.bdcodemp and "
           "upper(par.BDCALCC13NAFNEMP) = 'TRUE') group by " +
           ref + ", " + data + " ";
}

} // namespace

// The outer joins keep a record in the list even when its company or employee has no row in the
// name views; the name is then null.
void TFichaInssMGR::SelectConsulta(int prEmp, int prCol) {
    std::string sql = "select FICHA.*, EMP.BDNOMEMP, COL.BDNOMCOL from QRHF_EMP_TFICHAINSS FICHA "
                      "left outer join VW_TEMPRESAS_REF EMP on (EMP.BDCODEMP = FICHA.BDCODEMP) "
                      "left outer join VW_QRH_EMP_TCOLCON_CAD COL on (COL.BDCODEMP = FICHA.BDCODEMP and "
                      "COL.BDCODCOL = FICHA.BDCODCOL) ";
    std::string where;
    if (prEmp > 0)
        where = "where FICHA.BDCODEMP = " + std::to_string(prEmp) + " ";
    // The opening word depends on whether the company filter was written: prEmp 0 with prCol 7
    // gives "where FICHA.BDCODCOL = 7", while with both codes this part starts with "and". A code
    // of zero or less adds no filter.
    if (prCol > 0)
        where += (where.empty() ? "where " : "and ") + std::string("FICHA.BDCODCOL = ") + std::to_string(prCol) + " ";
    // The names are those of the session's reference month, which the host keeps at its current one.
    CommandText(sql + where + "order by FICHA.BDCODEMP, FICHA.BDCODCOL");
}

void TFichaInssMGR::SelectCalculosFolhaComplementar(int prEmp, int prCol, int prRefCalc, int prPagamento,
                                                    int prRefFim) {
    // Zero means a single month. This has to come before any text is built: a zero left in place
    // would make the termination limit match nothing and the year comparison below switch on the
    // 13th-salary branches.
    if (prRefFim == 0)
        prRefFim = prRefCalc;
    // These are conditions passed as string arguments, so colcon inside them is not the alias of
    // the outer query; the complement branch passes the same texts while calling its own result y.
    const std::string emp = QuotedStr(" colcon.bdcodemp = " + S(prEmp)),
                      col = QuotedStr("colcon.bdcodcol = " + S(prCol));
    const std::string meses = S(prRefCalc) + ", " + S(prRefFim);
    // This first branch names the columns of the whole union. Its base already contains the
    // vacation base, which is returned again apart as binssfe, so the two must not be added. The
    // branch after it sums without a group by, which would give a row of nulls when there is no
    // other employment; having count(*) > 0 drops that row.
    std::string sql =
        "select 0 bdtipofolha, colcon.bdreffn, cast(null as date) bddatapag, sum(colcon.bdbinssfn + "
        "colcon.bdbinssfefolfn) binssfn, sum(colcon.bdbinss13fn) binss13, sum(colcon.bdinssfn) vinss, "
        "sum(colcon.bdinss13fn) vinss13, sum(colcon.BDBINSSFEFOLFN) binssfe, sum(colcon.BDINSSFEFOLFN) vinssfe "
        "from QRHF_SP_TFOLHA_NORMAL(" +
        emp + ", " + col + ", " + meses + ", 0) colcon group by colcon.bdreffn ";
    // The other employments' bases are taken off the month's.
    sql += "union all select 0, " + S(prRefCalc) +
           ", cast(null as date), -sum(mv.bdbaseinssncol), -sum(mv.bdbaseinss13col), 0, 0, 0, 0 from "
           "SP_QRHF_EMP_TCOLCON_MVINC_RFIM(" +
           QuotedStr("bdcodemp = " + S(prEmp)) + ", " + QuotedStr("bdcodcol = " + S(prCol)) + ", " + meses +
           ") mv having count(*) > 0 ";
    // bdreffc is compared with prPagamento as a YYYYMMDD number, where numeric order is date
    // order. The limit is strict, so a complement keyed on the payment date itself is left out.
    sql += "union all select 1, y.bdreffn, y.bddatapagfc, sum(y.bdbinssfc + y.bdbinssfefolfc), sum(y.bdbinss13fc), "
           "sum(y.bdinssfc), sum(y.bdinss13fc), sum(y.bdbinssfefolfc), sum(y.bdinssfefolfc) from qrhf_sp_tfolhacomp(" +
           emp + ", " + col + ", " + meses + ", null, null, 0) y where y.bdreffc <  " + S(prPagamento) +
           " group by y.bdreffn, y.bddatapagfc ";
    sql += "union all " + RescisaoProjetada("qrhf_emp_tfolhanormal", "fn", "bdreffn", "BDDATAPGTOFN", prEmp, prCol,
                                            prRefCalc, prRefFim);
    sql += "union all " + RescisaoProjetada("qrhf_emp_tfolhatomador", "ft", "bdreftomador", "BDDATAPGTOFT", prEmp,
                                            prCol, prRefCalc, prRefFim);
    const bool dezembro = prRefCalc % 100 == 12 || prRefFim % 100 == 12;
    // The 13th salaries join in when the period touches December at either end or crosses a year:
    // 202412 alone does, 202411 to 202502 does, 202405 to 202408 does not.
    if (dezembro || prRefCalc / 100 != prRefFim / 100) {
        // The range is widened to whole years, so 202411 to 202502 reads bdref13 from 202401 to
        // 202512.
        sql += "union all " + Decimo(2, "QRHF_EMP_T13SAL", "13",
                                     "x.bdref13 between " + S(prRefCalc / 100) + "01 and " + S(prRefFim / 100) + "12",
                                     prEmp, prCol);
        // Complements keep the exact period instead, and must also have been paid before
        // prPagamento.
        sql += "union all " + Decimo(3, "QRHF_EMP_TC13SAL", "c13",
                                     "x.bdrefc13 between " + S(prRefCalc) + " and " + S(prRefFim) +
                                         " and x.bddatapgtoc13 < " + DataSql(prPagamento),
                                     prEmp, prCol);
    }
    SetCompentencia(prRefCalc);
    CommandText(sql);
}

// Works on one month, passed twice as the procedures' period. Earlier complements are ordered by
// payment key and then convocation: for key 20240510 and convocation 4, convocation 3 of that key
// counts, as does convocation 7 of 20240509, but convocation 4 of 20240510 does not. Payroll rows
// without a convocation record stay in, with a null payment date.
void TFichaInssMGR::SelectCalculosFolhaComplementarInt(int prEmp, int prCol, int prCodContTi, int prRefCalc,
                                                       int prPagamento) {
    const std::string emp = QuotedStr(" colcon.bdcodemp = " + S(prEmp)),
                      col = QuotedStr("colcon.bdcodcol = " + S(prCol));
    const std::string mes = S(prRefCalc) + ", " + S(prRefCalc);
    // The intermittent payroll of the month per convocation, paid on the convocation's payment date.
    std::string sql =
        "select 0 bdtipofolha, colcon.bdreffn, ti.bddatapagti bddatapag, colcon.bdcodcontti, "
        "sum(colcon.bdbinssfn + colcon.bdbinssfefolfn) binssfn, sum(colcon.bdbinss13fn) binss13, "
        "sum(colcon.bdinssfn) vinss, sum(colcon.bdinss13fn) vinss13, sum(colcon.BDBINSSFEFOLFN) binssfe, "
        "sum(colcon.BDINSSFEFOLFN) vinssfe from QRHF_SP_TFOLHA_INT(" +
        emp + ", " + col + ", " + mes +
        ", 0) colcon left outer join QRH_EMP_TINTERMITENTE ti on (ti.bdcodemp = colcon.bdcodemp and ti.bdcodcol = "
        "colcon.bdcodcol and ti.bdcodcontti = colcon.bdcodcontti) group by colcon.bdreffn, colcon.bdcodcontti, "
        "ti.bddatapagti ";
    // The other employments' bases count with the month's.
    sql += "union all select 0, " + S(prRefCalc) +
           ", cast(null as date), 0, sum(mv.bdbaseinssncol), sum(mv.bdbaseinss13col), 0, 0, 0, 0 from "
           "sp_qrhf_emp_tcolcon_mvinc(" +
           QuotedStr("bdcodemp = " + S(prEmp)) + ", " + QuotedStr("bdcodcol = " + S(prCol)) + ", " + S(prRefCalc) +
           ") mv having count(*) > 0 ";
    // The intermittent complementary payrolls paid before this one: of an earlier key, or of the same
    // key and an earlier convocation.
    sql += "union all select 1, y.bdreffn, y.bddatapagfc, y.bdcodcontti, sum(y.bdbinssfc + y.bdbinssfefolfc), "
           "sum(y.bdbinss13fc), sum(y.bdinssfc), sum(y.bdinss13fc), sum(y.bdbinssfefolfc), sum(y.bdinssfefolfc) from "
           "QRHF_SP_TFOLHACOMP_INT(" +
           emp + ", " + col + ", " + mes + ", null, null, 0) y where (y.bdreffc = " + S(prPagamento) +
           " and y.bdcodcontti < " + S(prCodContTi) + ") or y.bdreffc < " + S(prPagamento) +
           " group by y.bdreffn, y.bddatapagfc, y.bdcodcontti ";
    sql += "union all " + RescisaoProjetadaInt("QRHF_EMP_TFOLHAINT", "fn", "bdreffn", "BDDATAPGTOFN", prEmp, prCol,
                                               prRefCalc, prCodContTi);
    sql += "union all " + RescisaoProjetadaInt("QRHF_EMP_TFOLHATOMINT", "ft", "bdreftomador", "BDDATAPGTOFT", prEmp,
                                               prCol, prRefCalc, prCodContTi);
    SalvaTextoArquivoProjeto("ConsINSSFolhaCompInt.sql", sql);
    SetCompentencia(prRefCalc);
    CommandText(sql);
}

// Returns bases but no contributions, one row per earlier convocation and table: with prCodCont 3,
// those of convocations 1 and 2 in the month.
void TFichaInssMGR::SelectCalculosFolhaIntermitente(int prEmp, int prCol, int prRefCalc, int prCodCont) {
    // Both tables come out under the same names, BINSSFN and BINSS13, whatever the suffix of the
    // columns read. The text starts with a space because the "union all" that joins the two has
    // none at its end.
    const auto anteriores = [&](const char *tabela, const char *sufixo, const char *referencia) {
        return std::string(" select sum(FN.BDBINSS") + sufixo + ") as BINSSFN, sum(FN.BDBINSS13" + sufixo +
               ") as BINSS13, FN.BDCODCONTTI as BDCODCONTTI from " + tabela +
               " FN where FN.BDCODEMP = " + std::to_string(prEmp) + " and FN.BDCODCOL = " + std::to_string(prCol) +
               " and FN." + referencia + " = " + std::to_string(prRefCalc) + " and FN.BDCODCONTTI < " +
               std::to_string(prCodCont) + " group by FN.BDCODCONTTI ";
    };
    // A convocation present in both tables gives two rows, which the reader has to add up; union
    // all also keeps them when their amounts are equal, where a plain union would merge them.
    CommandText(anteriores("QRHF_EMP_TFOLHAINT", "FN", "BDREFFN") + "union all" +
                anteriores("QRHF_EMP_TFOLHATOMINT", "FT", "BDREFTOMADOR"));
}

} // namespace folha
