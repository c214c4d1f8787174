// The 13th-salary provision's stored rows as the runs, the balances, the zeroing, the termination and the
// reports read them: the selects of the provision manager.
#include "payroll/vacation/uProvisao13DBMGR.h"

#include "platform/Exceptions.h"
#include "platform/Referencia.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uContabilizacao.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovcomp/uObjetosJOV.h"
#include "platform/jovcomp/uQEF_EMP_TCADEMPREENDIMENTOMGR.h"
#include "platform/jovcomp/uSalvaTexto.h"
#include "platform/jovcomp/uStatusProcesso.h"
#include "platform/ombrel/uParametrosRelatorio_RH.h"

#include <array>

namespace folha {

namespace {

// Months travel through this unit as yyyymm integers, so their decimal text can go into a
// statement as a number and plain comparisons follow the calendar within and across years: 202312
// < 202401.
std::string S(int v) { return std::to_string(v); }

// The alias is handed over with its dot ("P13.", "COL."), here and in CondCol, so callers pass the
// prefix exactly as it must stand before the column name.
std::string CondEmp(const std::string &prEmp, const std::string &prAlias) { return CondEmpProvisao(prEmp, prAlias); }
std::string CondCol(const std::string &prCol, const std::string &prAlias) { return CondColProvisao(prCol, prAlias); }
std::string CondProcedimento(const std::string &prCond) { return CondProcedimentoProvisao(prCond); }

// Integer division drops the month: 202405 gives "2024".
std::string Ano(int prRef) { return S(prRef / 100); }

//! The company and employee conditions as the balance procedure takes them: texts to bind, or null.
std::array<Variant, 2> CondicoesSaldo(const std::string &prEmp, const std::string &prCol) {
    // Both elements start as default Variants, and a condition that is not given leaves its
    // element untouched. The position matters: element 0 is bound to the procedure's first
    // parameter and element 1 to its second.
    std::array<Variant, 2> c;
    if (!prEmp.empty())
        c[0] = Variant(CondEmp(prEmp, "P13."));
    // A condition that goes through TEMP_FILTRO_COLCON_REL gets the alias once, at its very start,
    // so it has to begin with the column name. Prefixing every BDCODCOL would also touch the
    // columns inside its subselect. The search for the table name is made on the text as received,
    // before any change of case.
    if (!prCol.empty())
        c[1] = Variant(prCol.find("TEMP_FILTRO_COLCON_REL") != std::string::npos ? "P13." + prCol
                                                                                 : CondCol(prCol, "P13."));
    return c;
}

} // namespace

// --- selects -------------------------------------------------------------------------------------

int TProvisao13MGR::GetTemProvisao13Anterior(TComponent *prSender, int prCodEmp, int prCodCol, int prAnoMesAtual) {
    (void)prSender;
    // Runs the set-based read for a selection of one employee, so that the single and the batch
    // answers follow the same rule. A caller with many employees should read once and ask Tem for
    // each, as this costs two statements per call.
    return LeProvisoesAnteriores13("BDCODEMP = " + S(prCodEmp), "BDCODCOL = " + S(prCodCol), prAnoMesAtual)
        .Tem(prCodEmp, prCodCol, prAnoMesAtual);
}

// The two reads share one where text, which is appended after a derived table that exposes just
// BDCODEMP and BDCODCOL besides the month. The conditions must therefore use these names without
// an alias.
TProvisoesAnteriores13 TProvisao13MGR::LeProvisoesAnteriores13(const std::string &prCondEmp,
                                                               const std::string &prCondCol, int prAnoMesAtual) {
    std::string where;
    AddCondWhere(where, UpperCase(prCondEmp));
    AddCondWhere(where, UpperCase(prCondCol));
    TProvisoesAnteriores13 r;
    std::unique_ptr<TSQLMGR> q(TSQLMGR::CreateMgr(nullptr));
    // Bound, so that each statement is prepared once for a run's selections.
    const Variant mes(prAnoMesAtual);
    // The lower bound is January of the working year: for 202405 it is 202405 / 100 * 100 + 1 =
    // 202401, so months 202401 to 202404 are considered. For a January the range is empty and no
    // employee gets a last month. Line types are not filtered, so any stored row makes its month
    // count.
    q->CommandText("select BDCODEMP, BDCODCOL, max(BDREFP13) as BDREF from (select BDCODEMP, BDCODCOL, BDREFP13 from "
                   "QRHF_EMP_TPROVISAO13 where BDREFP13 < ? and BDREFP13 >= ?) P" +
                       where + " group by BDCODEMP, BDCODCOL",
                   {mes, Variant(prAnoMesAtual / 100 * 100 + 1)});
    // Column positions belong to the open statement. They are looked up once before the loop and
    // again after the second CommandText, whose column list is different.
    int e = q->FindField("BDCODEMP"), c = q->FindField("BDCODCOL");
    const int ref = q->FindField("BDREF");
    for (q->First(); !q->Eof(); q->Next())
        r.FUltima[{q->Fields(e).AsInteger(), q->Fields(c).AsInteger()}] = q->Fields(ref).AsInteger();
    // An employee may come from both complementary payroll tables, or several times from one. The
    // duplicates kept by "union all" do no harm, because the keys go into a set.
    q->CommandText(
        "select BDCODEMP, BDCODCOL from (select BDCODEMP, BDCODCOL from QRHF_EMP_TFOLHACOMP where BDREFCOMP = "
        "? union all select BDCODEMP, BDCODCOL from QRHF_EMP_TFOLTOMCOMP where BDREFCOMP = ?) F" +
            where,
        {mes, mes});
    e = q->FindField("BDCODEMP");
    c = q->FindField("BDCODCOL");
    for (q->First(); !q->Eof(); q->Next())
        r.FComplementar.insert({q->Fields(e).AsInteger(), q->Fields(c).AsInteger()});
    return r;
}

// Must be asked with the same month the lists were read for, since FUltima holds the last month
// before that one. Example for 202405: last month 202404 answers 0, last month 202402 answers 1,
// or 2 when a complementary payroll exists, and no earlier month answers 0 or, again with a
// complementary payroll, 2.
int TProvisoesAnteriores13::Tem(int prEmp, int prCol, int prAnoMesAtual) const {
    const auto ultima = FUltima.find({prEmp, prCol});
    // Tested first: when the previous month is stored, a complementary payroll in the working
    // month no longer changes the answer.
    if (ultima != FUltima.end() && ultima->second == IncReferencia(prAnoMesAtual, -1))
        return 0;
    // Comes before the test for a gap, so an employee with both a missing month and a
    // complementary payroll is reported as 2, not as 1.
    if (FComplementar.count({prEmp, prCol}))
        return 2;
    // An entry that reaches this point is older than the previous month, which means a gap.
    // Without an entry nothing was stored earlier in the year, so this is its first provision and
    // nothing is missing.
    return ultima != FUltima.end() ? 1 : 0;
}

// Builds the select of the balance lines of the month before prAnoMes, so 202405 reads 202404. It
// returns the text without opening it; SelectPeriodosComSaldo opens the same text on this data
// set.
std::string TProvisao13MGR::GetSqlPeriodosComSaldo(const std::string &prEmp, const std::string &prCol, int prAnoMes) {
    // One amount other than zero is enough to keep a line, negative ones included. A balance line
    // whose seven amounts are all zero is left out.
    std::string sql =
        " select * from qrhf_emp_tprovisao13 p13 where p13.bdlinhap13 = " + S(Ord(TTipoProvisao13::tp13Saldo)) +
        " and ((p13.BDVLR13SALP13 <> 0) or (p13.BDFGTSP13 <> 0) or (p13.BDINSSP13 <> 0) or " +
        "  (p13.BDTERCFPASP13 <> 0) or (p13.BDCNAERATP13 <> 0) or (p13.BDRATAPOP13 <> 0) or "
        "(p13.BDPISP13 <> 0)) ";
    // The conditions are pasted as they come, without an alias being added. The employee condition
    // is used only together with a company condition; alone it is ignored.
    if (!prEmp.empty()) {
        sql += " and " + prEmp;
        if (!prCol.empty())
            sql += " and " + prCol;
    }
    return sql + " and p13.bdrefp13 = " + S(IncReferencia(prAnoMes, -1));
}

void TProvisao13MGR::SelectPeriodosComSaldo(const std::string &prEmp, const std::string &prCol, int prAnoMes) {
    CommandText(GetSqlPeriodosComSaldo(prEmp, prCol, prAnoMes));
}

// Adds up line types 10 to 13 per employee and year. With prApenasAnoRef the months are split at
// prRef: for prRef 202403 and prAnoMes 202406 the first part reads 202401 and 202402 and the
// second 202403 to 202405, so no month is read by both.
void TProvisao13MGR::SelectTotalPago(const std::string &prEmp, const std::string &prCol, int prRef, int prAnoMes,
                                     bool prApenasAnoRef) {
    std::string cond;
    if (!prEmp.empty())
        cond += " and " + CondEmp(prEmp, "P13.");
    if (!prCol.empty())
        cond += " and " + CondCol(prCol, "P13.");
    // The employees of a page are found by company and employee: "+ 0" keeps the months off the index by
    // company and month, which would read the earlier months of every employee of the company for each page.
    const std::string colunas = "select P13.BDCODEMP, P13.BDCODCOL, P13.BDVLR13SALP13, P13.BDFGTSP13, "
                                "P13.BDINSSP13, P13.BDTERCFPASP13, P13.BDCNAERATP13, "
                                "P13.BDRATAPOP13, P13.BDPISP13, "
                                "substring(cast(P13.BDREFP13 as varchar(6)) from 1 for 4) BDANO "
                                "from QRHF_EMP_TPROVISAO13 P13 "
                                "where P13.BDLINHAP13 in (13, 10, 11, 12) and P13.BDREFP13" +
                                std::string(prCol.empty() ? "" : " + 0") + " < ";
    // The shared text ends in an open "<", which each part completes with its own upper month.
    // That month itself is excluded.
    std::string a = colunas + S(prRef) + cond;
    if (prApenasAnoRef)
        a += " and substring(cast(p13.bdrefp13 as varchar(6)) from 1 for 4) = " + QuotedStr(Ano(prRef));
    std::string b;
    // When prRef is not before prAnoMes there is no later stretch to add, and the union is left
    // out altogether. With prApenasAnoRef the second part stops at December of prRef's year, even
    // when prAnoMes is already in the next one.
    if (prRef < prAnoMes) {
        b = " union all " + colunas + S(prAnoMes) + cond;
        if (prApenasAnoRef)
            b += " and p13.bdrefp13 between " + S(prRef) + " and " + Ano(prRef) + "12 ";
    }
    // The sums keep the names of the stored columns, so a reader fetches totals and single lines
    // by the same field names. BDANO is part of the grouping: an employee with lines in two years
    // gets two rows.
    CommandText("select P13.BDCODEMP, P13.BDCODCOL, sum(P13.BDVLR13SALP13) BDVLR13SALP13, sum(P13.BDFGTSP13) "
                "BDFGTSP13, sum(P13.BDINSSP13) BDINSSP13, sum(P13.BDTERCFPASP13) BDTERCFPASP13, "
                "sum(P13.BDCNAERATP13) BDCNAERATP13, sum(P13.BDRATAPOP13) BDRATAPOP13, sum(P13.BDPISP13) BDPISP13, "
                "P13.BDANO from ( " +
                a + " " + b + ") P13 " + "group by P13.BDCODEMP, P13.BDCODCOL, P13.BDANO ");
}

// Takes the amounts from the advance and 13th-salary tables instead of the provision lines, yet
// delivers the column names of SelectTotalPago. Only payments of prAnoMes's year whose month lies
// before prAnoMes are counted.
void TProvisao13MGR::SelectTotalPagoAntes(const std::string &prEmp, const std::string &prCol, int prAnoMes) {
    // Here each condition ends with " and ", the reverse of SelectTotalPago, because it is placed
    // straight after "where" and a month test always follows it.
    std::string cond;
    if (!prEmp.empty())
        cond += CondEmp(prEmp, "P13.") + " and ";
    if (!prCol.empty())
        cond += CondCol(prCol, "P13.") + " and ";
    const std::string ano = Ano(prAnoMes), mes = S(prAnoMes);
    const std::string grupo = "group by P13.BDCODEMP, P13.BDCODCOL, BDANO ";
    // Stand for the amounts these sources do not supply. The parts of a union need the same number
    // of columns in the same order, so a column added to one part has to be added to the others
    // too.
    const std::string zeros = "0 BDINSSP13, 0 BDTERCFPASP13, 0 BDCNAERATP13, 0 BDRATAPOP13, 0 BDPISP13, ";
    // The year of the advance and the month it was paid in are tested separately. For 202405 the
    // advance must belong to 2024 and its month must be 202404 or earlier.
    const std::string adiantamento =
        "select P13.BDCODEMP, P13.BDCODCOL, sum(P13.BDVALA13) BDVLR13SALP13, sum(P13.BDFGTSA13) BDFGTSP13," + zeros +
        "CAST(P13.BDANOA13 AS VARCHAR(4)) BDANO from QRHF_EMP_TA13SAL P13 where " + cond + "P13.BDREFA13 < " + mes +
        " and " + "P13.BDANOA13 = " + ano + " " + grupo;
    const std::string decimo = "select P13.BDCODEMP, P13.BDCODCOL, sum(P13.BDVAL13) BDVLR13SALP13, sum(P13.BDFGTS13) "
                               "BDFGTSP13, " +
                               zeros + "CAST(P13.BDANO13 AS VARCHAR(4)) BDANO " + "from QRHF_EMP_T13SAL P13 " +
                               "where " + cond + "P13.BDREF13 < " + mes + " and " + "P13.BDANO13 = " + ano + " " +
                               grupo;
    // The RAIS parts bound the month from below and from above by the month itself: they select nothing,
    // as the stored payrolls above already hold what was paid.
    const auto rais = [&](const char *coluna) {
        return std::string("select P13.BDCODEMP, P13.BDCODCOL, sum(P13.") + coluna + ") BDVLR13SALP13, 0 BDFGTSP13, " +
               zeros + "SUBSTRING(P13.BDREFFRAIS FROM 1 FOR 4) BDANO " + "from QRHF_EMP_TFICHARAIS P13 where " + cond +
               "P13.BDREFFRAIS >= " + mes + " and P13.BDREFFRAIS < " + mes + " " + grupo + "having sum(P13." + coluna +
               ") <> 0 ";
    };
    // The parts are not summed together: an employee with both an advance and a 13th-salary
    // payment comes out as two rows, and whoever reads the result has to add them.
    CommandText(adiantamento + "union all " + decimo + "union all " + rais("BDA13FRAIS") + "union all " +
                rais("BD13FRAIS"));
}

// Leaves the balance calculation to the stored procedure and opens its lines on this data set. A
// negative prLinha asks for no particular line and is bound as null; 0 is a real line type and is
// bound as such.
void TProvisao13MGR::Select_SaldoProvisoes(const std::string &prEmp, const std::string &prCol, int prAnoMes,
                                           int prLinha, bool prAd13, bool prMensal) {
    // The conditions are bound: the call is prepared once whatever the employees it checks. The procedure
    // returns its lines already ordered by company, employee, month and line: sorting its wide rows again
    // (the observation text included) cost more than the reading itself.
    const std::array<Variant, 2> c = CondicoesSaldo(prEmp, prCol);
    // The values are matched to the six placeholders by position alone, so the order of this list
    // has to follow the procedure's parameters. The two flags are bound as the integers 1 and 0.
    CommandText("select * from SP_QRHF_EMP_TPROVISAO13(?, ?, ?, ?, ?, ?)",
                {c[0], c[1], Variant(prAnoMes), prLinha < 0 ? Variant() : Variant(prLinha), Variant(prAd13 ? 1 : 0),
                 Variant(prMensal ? 1 : 0)});
}

// Keeps just the employees admitted up to the last day of the month before prAnoMes: for 202405,
// up to 30 April 2024. As the test is on COL, a line whose employee has no row in that table is
// dropped too, in spite of the outer join.
void TProvisao13MGR::Select_SaldoProvisoesInicial(const std::string &prEmp, const std::string &prCol, int prAnoMes,
                                                  bool prAd13) {
    const std::string emp = CondProcedimento(prEmp.empty() ? "" : CondEmp(prEmp, "P13."));
    const std::string col = CondProcedimento(prCol.empty() ? "" : CondCol(prCol, "P13."));
    CommandText("select P13.* from SP_QRHF_EMP_TPROVISAO13(" + emp + ", " + col + ", " + S(prAnoMes) + "," +
                S(IncReferencia(prAnoMes, 1)) + ", " + "14" + "," + (prAd13 ? "1" : "0") + ") P13 " +
                "left outer join QRH_EMP_TCOLCON COL on (COL.BDCODEMP = P13.BDCODEMP and COL.BDCODCOL = "
                "P13.BDCODCOL) " +
                "where COL.BDDATAADMCOL <= " + SqlDate(UltimoDiaMes(IncReferencia(prAnoMes, -1))));
}

// Passes null as the line and leaves out the last two arguments, so the procedure has to declare
// default values for them.
void TProvisao13MGR::Select_SomaProvisoes(const std::string &prEmp, const std::string &prCol, int prAnoMes) {
    const std::array<Variant, 2> c = CondicoesSaldo(prEmp, prCol);
    CommandText("select * from SP_QRHF_EMP_TPROVISAO13(?, ?, ?, null)", {c[0], c[1], Variant(prAnoMes)});
}

// Lists the employees who should have a provision in the month before prRef but have no row at all
// there. For 202405 the month is 202404: an admission in 202404 is included, a termination in
// 202404 is excluded, and one in 202405 is still included.
void TProvisao13MGR::Select_Provisao13ParaZeramento(const std::string &prEmp, const std::string &prCol, int prRef) {
    // A new selection starts a new round of zeroing. Keys kept from an earlier one would make
    // GetPostProvisaoZerada answer empty for months it should handle now.
    FListaProvZerada.clear();
    const std::string ant = S(IncReferencia(prRef, -1));
    // The month is selected as a constant named BDREFP13, because GetPostProvisaoZerada takes
    // company, employee and month from the current row. The "not exists" looks at any line type,
    // so once a month's zeroed row is stored, the employee no longer appears here.
    std::string sql = "select COL.BDCODEMP, COL.BDCODCOL, " + ant + " BDREFP13 " + "from QRH_EMP_TCOLCON COL " +
                      "left outer join QRH_EMP_TRESCISAO RESC on (RESC.BDCODEMP = COL.BDCODEMP and RESC.BDCODCOL = "
                      "COL.BDCODCOL) " +
                      "where COL.BDREFADMCOL <= " + ant + " " +
                      "and ((RESC.BDDATARESCISAO is null) or (RESC.BDDATARESCISAO is not null and "
                      "RESC.BDREFRESCISAO > " +
                      ant + ")) " + "and not exists ( " + "select PROV.BDCODEMP, PROV.BDCODCOL, PROV.BDREFP13 " +
                      "from " + "QRHF_EMP_TPROVISAO13" + " PROV " +
                      "where PROV.BDCODEMP = COL.BDCODEMP and PROV.BDCODCOL = COL.BDCODCOL and PROV.BDREFP13 = " + ant +
                      ") ";
    // As in the balance select, the employee condition counts only when a company condition is
    // given.
    if (!prEmp.empty()) {
        sql += " and " + CondEmp(prEmp, "COL.");
        if (!prCol.empty())
            sql += " and " + StringReplace(UpperCase(prCol), "BDCODCOL", "COL.BDCODCOL");
    }
    CommandText(sql);
}

// Finds complementary payrolls paid in prAnoMes that belong to the month the employee was
// terminated in and contain at least one item of the chosen classifications. Example for 202406:
// termination and payroll month 202404, complementary month 202406. A complement paid in the
// termination month itself is not returned. The result is only the statement's text; the caller
// opens it.
std::string TProvisao13MGR::GetSelect_Provisao13RescFC(const std::string &prEmp, const std::string &prCol,
                                                       int prAnoMes) {
    const std::string mes = S(prAnoMes);
    // Only a company condition of the three known forms is qualified; any other form is left out.
    const auto condicoes = [&](const std::string &prAlias) {
        // Called twice per part of the union, with "FCV." for the inner select and "FC." for the
        // outer one, so both are limited to the same employees.
        std::string c;
        if (!prEmp.empty()) {
            const std::string e = UpperCase(prEmp);
            for (const char *forma : {"BDCODEMP IN ", "BDCODEMP =", "BDCODEMP NOT IN "})
                if (e.find(forma) != std::string::npos) {
                    // The alias goes in front of the matched form: "BDCODEMP IN (1,2)" becomes
                    // "FC.BDCODEMP IN (1,2)".
                    c += StringReplace(e, forma, prAlias + forma) + " and ";
                    // Stops at the first form found, otherwise a text containing two of them would
                    // be added twice.
                    break;
                }
        }
        if (!prCol.empty())
            c += (prCol.find("TEMP_FILTRO_COLCON_REL") != std::string::npos
                      ? prAlias + prCol
                      : StringReplace(UpperCase(prCol), "BDCODCOL", prAlias + "BDCODCOL")) +
                 " and ";
        return c;
    };
    // The brackets are built across the loop: the text opens with two, each further classification
    // closes one and opens the next, and the last line closes both. The result is "((... '7.050')
    // or (... '7.070') or ...) and ", so another test must follow it directly.
    std::string t = "((V.BDCLAVER starting with " + QuotedStr("7.050");
    for (const char *c : {"7.070", "7.080", "7.090"})
        t += ") or (V.BDCLAVER starting with " + QuotedStr(c);
    t += ")) and ";
    // The conditions end with " and ": the last of each where clause is closed by a true test.
    const auto semAndFinal = [](std::string c) {
        // Moves the "and" from the end to the front, since the conditions are appended after other
        // tests: "FC.BDCODEMP = 1 and " becomes " and FC.BDCODEMP = 1". The five characters
        // removed are " and " with both blanks.
        if (c.size() >= 5 && c.compare(c.size() - 5, 5, " and ") == 0)
            c.erase(c.size() - 5);
        // An empty condition must stay empty; a lone " and " would break the statement.
        return c.empty() ? c : " and " + c;
    };
    // BDREFFC is a text whose first six characters are the month, hence the cast before it is
    // compared. The constant 0 fills the column in which the second part delivers its count.
    const std::string a =
        "select FC.BDCODEMP, FC.BDCODCOL, FC.BDREFFN, FC.BDREFCOMP, 0 BDQTD from QRHF_EMP_TFOLHACOMP FC "
        "join QRH_EMP_TRESCISAO RESC on (RESC.BDCODEMP = FC.BDCODEMP and RESC.BDCODCOL = FC.BDCODCOL and "
        "RESC.BDREFRESCISAO = FC.BDREFFN) where exists ( select FCV.BDCODEMP, FCV.BDCODCOL, FCV.BDREFFN, FCV.BDREFFC "
        "from QRHF_EMP_TVERBAFC FCV left outer join QRH_BASE_TVERBAS V on (V.BDCODVER = FCV.BDCODVER) "
        "where CAST(SUBSTRING(FCV.BDREFFC FROM 1 FOR 6) AS INTEGER) = " +
        mes + " and " + "CAST(SUBSTRING(FCV.BDREFFC FROM 1 FOR 6) AS INTEGER) > FCV.BDREFFN and " + t +
        "FCV.BDCODEMP = FC.BDCODEMP and FCV.BDCODCOL = FC.BDCODCOL and FCV.BDREFFN = FC.BDREFFN and FCV.BDREFFC = "
        "FC.BDREFFC " +
        semAndFinal(condicoes("FCV.")) + " group by FCV.BDCODEMP, FCV.BDCODCOL, FCV.BDREFFN, FCV.BDREFFC " + ") and " +
        "FC.BDREFCOMP = " + mes + " and FC.BDREFCOMP > FC.BDREFFN " + semAndFinal(condicoes("FC."));
    // The same search in the TOMADOR tables, where BDREFTOMADOR takes the place of BDREFFN and an
    // item must also match its payroll's BDORDEM. COUNT(*) makes this part an aggregate, so it
    // depends on the "group by" added when the parts are joined.
    const std::string b =
        "select FC.BDCODEMP, FC.BDCODCOL, FC.BDREFTOMADOR, FC.BDREFCOMP, COUNT(*) BDQTD from QRHF_EMP_TFOLTOMCOMP FC "
        "join QRH_EMP_TRESCISAO RESC on (RESC.BDCODEMP = FC.BDCODEMP and RESC.BDCODCOL = FC.BDCODCOL and "
        "RESC.BDREFRESCISAO = FC.BDREFTOMADOR) where exists ( select FCV.BDCODEMP, FCV.BDCODCOL, FCV.BDREFTOMADOR, "
        "FCV.BDREFFC from QRHF_EMP_TVERBAFCTOMADOR FCV left outer join QRH_BASE_TVERBAS V on (V.BDCODVER = "
        "FCV.BDCODVER) where CAST(SUBSTRING(FCV.BDREFFC FROM 1 FOR 6) AS INTEGER) = " +
        mes + " and " + "CAST(SUBSTRING(FCV.BDREFFC FROM 1 FOR 6) AS INTEGER) > FCV.BDREFTOMADOR and " + t +
        "FCV.BDCODEMP = FC.BDCODEMP and FCV.BDCODCOL = FC.BDCODCOL and FCV.BDREFTOMADOR = FC.BDREFTOMADOR and "
        "FCV.BDREFFC = FC.BDREFFC and FCV.BDORDEM = FC.BDORDEM " +
        semAndFinal(condicoes("FCV.")) + " group by FCV.BDCODEMP, FCV.BDCODCOL, FCV.BDREFTOMADOR, FCV.BDREFFC " +
        ") and " + "FC.BDREFCOMP = " + mes + " and FC.BDREFCOMP > FC.BDREFTOMADOR " + semAndFinal(condicoes("FC."));
    // The trailing "group by" belongs to the second part of the union and folds its rows that
    // differ in BDORDEM into one. The outer select can read BDREFFN for both parts because a union
    // takes its column names from the first. An employee found in both sources still gives two
    // rows.
    const std::string sql = "select BDCODEMP, BDCODCOL, BDREFFN, BDREFCOMP from (" + a + " union all " + b +
                            " group by FC.BDCODEMP, FC.BDCODCOL, FC.BDREFTOMADOR, FC.BDREFCOMP )";
    SalvaTextoArquivoProjeto("ProvisaoComplementar13.sql", sql);
    return sql;
}

void TProvisao13MGR::SelectConsulta(const std::string &prEmp, const std::string &prCol, int prAAAAMM) {
    // Starting with a test that is always present lets the optional ones be added with "and"
    // without checking which comes first.
    std::string where = " P13.BDLINHAP13 <> " + std::string("14") + " ";
    if (!prEmp.empty()) {
        where += "and " + StringReplace(prEmp, "BDCODEMP", "P13.BDCODEMP") + " ";
        // An employee condition without a company condition is ignored here too.
        if (!prCol.empty())
            where += "and " + StringReplace(prCol, "BDCODCOL", "P13.BDCODCOL") + " ";
    }
    // Month 0 means no month filter: the stored lines of all months are listed, while the
    // reference month is set to the current one. In either case it is set before the statement is
    // opened.
    if (prAAAAMM != 0) {
        where += "and " + std::string("P13.BDREFP13 = ") + S(prAAAAMM) + " ";
        SetCompentencia(prAAAAMM);
    } else
        SetCompentencia(TDateTime::Today().Referencia());
    // The names come through outer joins, so a line is still shown when its company, employee or
    // cost centre has no matching row. Within an employee the newest month comes first.
    CommandText("select P13.BDCODEMP, P13.BDCODCOL, P13.BDPLANOCC, P13.BDORDEMCCP13, P13.BDLINHAP13, P13.BDREFP13, "
                "P13.BDSALBASEP13, P13.BDADICIONAISP13, P13.BDMEDIASP13, P13.BDOUTRASBASESP13, P13.BDVLR13SALP13, "
                "P13.BDFGTSP13, P13.BDINSSP13, P13.BDTERCFPASP13, P13.BDCNAERATP13, P13.BDRATAPOP13, P13.BDPISP13, "
                "P13.BDTOTP13, P13.BDPROPP13, P13.BDOBSERVACAO, P13.BDBASEFGTSP13, P13.BDBASEINSSP13, "
                "P13.BDBASEPISP13, P13.BDRESCISAOP13, P13.BDCODCENTRO, P13.BDCODTPCC, P13.BDPORTOMADORP13, "
                "EMP.BDNOMEMP, COLCAD.BDNOMCOL, TOM.BDNOMETOM, CC.BDNOMCTA " +
                std::string("from ") + "QRHF_EMP_TPROVISAO13" + " P13 " +
                "left outer join VW_TEMPRESAS_REF EMP on (EMP.BDCODEMP = P13.BDCODEMP) " +
                "left outer join VW_QRH_EMP_TCOLCON_CAD COLCAD on (COLCAD.BDCODEMP = P13.BDCODEMP and "
                "COLCAD.BDCODCOL = P13.BDCODCOL) " +
                "left outer join QRH_BASE_TCUSTOM TOM on (TOM.BDCODCENTRO = P13.BDCODCENTRO and TOM.BDCODTPCC = "
                "P13.BDCODTPCC) " +
                "left outer join CENTROS_TPCC CC on (CC.BDCODCENTRO = P13.BDCODCENTRO and CC.BDCODTPCC = "
                "P13.BDCODTPCC) " +
                " where " + where +
                " order by P13.BDCODEMP, P13.BDCODCOL, P13.BDREFP13 desc, P13.BDPLANOCC, P13.BDORDEMCCP13, "
                "P13.BDLINHAP13 ");
}

// Reads the report's lines in one of two ways, through a stored procedure when prDesconsiderarAd13
// is set and through a select built here otherwise, and then gives both the same sort order.
// prOrder is added to the built select only.
void TProvisao13MGR::Select_Relatorio_Provisao(const std::string &prEmp, const std::string &prCol, int prAAAAMM,
                                               const TParametrosRelatorio_RH &prParRel, bool prDesconsiderarAd13,
                                               bool prPorCC, const std::string &prOrder) {
    // The view and the table take turns under the alias P13, so the view has to offer every P13
    // column named below.
    const std::string tabela = prPorCC ? "vw_qrhf_emp_tprovisao13_cc" : "QRHF_EMP_TPROVISAO13";
    const std::string ini = SqlDate(PrimeiroDiaMes(prAAAAMM)), fim = SqlDate(UltimoDiaMes(prAAAAMM));
    SetCompentencia(prAAAAMM);
    if (prDesconsiderarAd13) {
        // The filters are passed as texts with their column names unqualified, and the employee
        // situation as its number. The built select instead adds the aliases itself and turns the
        // situation into a join.
        const std::string sql =
            "select * from SP_REL_PROVISAO13(" + QuotedStr(tabela) + ",1" + "," + S(prParRel.FSitColaborador) + "," +
            S(prAAAAMM) + "," + ini + "," + fim + "," + CondProcedimento(prEmp) + "," + CondProcedimento(prCol) + "," +
            CondProcedimento(prParRel.FCentrosTomadores) + "," + CondProcedimento(prParRel.FClasses) + "," +
            CondProcedimento(prParRel.FSindicatos) + "," + CondProcedimento(prParRel.FFuncoes) + ") P13";
        SalvaTextoArquivoProjeto("Prov13.sql", sql);
        CommandText(sql);
    } else {
        std::string sql =
            "select P13.BDCODEMP, P13.BDCODCOL, P13.BDLINHAP13, P13.BDREFP13, P13.BDORDEMCCP13, P13.BDPLANOCC, "
            "P13.BDCODCENTRO, P13.BDSALBASEP13, P13.BDADICIONAISP13, P13.BDMEDIASP13, P13.BDOUTRASBASESP13, "
            "P13.BDCODTPCC, P13.BDVLR13SALP13, P13.BDFGTSP13, P13.BDINSSP13, P13.BDTERCFPASP13, P13.BDCNAERATP13, "
            "P13.BDRATAPOP13, P13.BDPISP13, P13.BDBASEFGTSP13, P13.BDBASEINSSP13, P13.BDRESCISAOP13, "
            "P13.BDBASEPISP13, P13.BDPROPP13, P13.BDOBSERVACAO, P13.BDTOTP13, P13.BDPORTOMADORP13, EMP.BDNOMEMP, "
            "upper(COLCAD.BDNOMCOL) BDNOMCOLUPPER, COL.BDDATAADMCOL, RESC.BDDATARESCISAO, CC.BDNOMETOM, TPCC.BDCTALON, "
            "TPCC.BDNOMCTA, CVINC.BDCODCLA, CV.BDCODSINTRAB, CVD.BDCODTFUC, EMPPAR.BDTIPOEMIGUIAS, "
            "COLCAD.BDNOMCOL, (select BDRETORNO from PREENCHE_ESQUERDA(CAST(COALESCE(P13.BDCODTPCC, 0) as "
            "VARCHAR(10)), 10, " +
            QuotedStr("0") + ")) BDCENTROTPCC " + ",case when P13.BDLINHAP13 = 19 then " + QuotedStr("09.1") +
            " else lpad(cast(P13.BDLINHAP13 as varchar(5)),2,0) end bdordem " + "from " + tabela + " P13 ";
        // Indexed directly by FSitColaborador, so the position of each pair is its meaning. The
        // blank pair at 1 keeps the later ones in place.
        static const char *const situacoes[][2] = {{"SP_SOMENTE_ATIVOS", "SA"},
                                                   {"", ""},
                                                   {"SP_SOMENTE_DEMITIDOS", "SD"},
                                                   {"SP_SOMENTE_ADMITIDOS_MES", "SAM"},
                                                   {"SP_SOMENTE_DEMITIDOS_MES", "SDM"},
                                                   {"SP_ATIVOS_SEM_DEMITIDOS_MES", "ASDM"},
                                                   {"SP_ATI_SEM_DEM_COM_TRANSF", "ASDMT"},
                                                   {"SP_ATI_SEM_AFAST_MES_INT", "ASAMI"},
                                                   {"SP_AFASTADOS_MES_INTEIRO", "AMI"}};
        const int sit = prParRel.FSitColaborador;
        // Situation 1 and any value outside 0 to 8 add no join, which leaves the employees
        // unfiltered by situation. Adding a pair to the table means raising the upper limit here
        // as well.
        if (sit >= 0 && sit <= 8 && sit != 1) {
            const std::string proc = situacoes[sit][0], a = situacoes[sit][1];
            // The inner join does the filtering: lines of employees the procedure does not return
            // drop out. Situation 2 passes just the last day of the month, the others the first
            // and the last.
            sql += "join " + proc + "(" + (sit == 2 ? fim : ini + ", " + fim) + ") " + a + " on (" + a +
                   ".BDCODEMP = P13.BDCODEMP and " + a + ".BDCODCOL = P13.BDCODCOL) ";
        }
        // Company and employee must exist for a line to appear; the remaining joins only add data.
        // A termination is attached only up to the line's own month: a line of 202405 shows no
        // termination date for an employee who left in 202407.
        sql += "join VW_TEMPRESAS_REF EMP on (EMP.BDCODEMP = P13.BDCODEMP) "
               "join QRH_EMP_TCOLCON COL on (COL.BDCODEMP = P13.BDCODEMP and COL.BDCODCOL = P13.BDCODCOL) "
               "left outer join VW_QRH_EMP_TCOLCON_CAD COLCAD on (COLCAD.BDCODEMP = P13.BDCODEMP and "
               "COLCAD.BDCODCOL = P13.BDCODCOL) "
               "left outer join QRH_EMP_TRESCISAO RESC on (RESC.BDCODEMP = P13.BDCODEMP and RESC.BDCODCOL = "
               "P13.BDCODCOL and RESC.BDREFRESCISAO <= P13.BDREFP13) "
               "left outer join QRH_BASE_TCUSTOM CC on (CC.BDCODCENTRO = P13.BDCODCENTRO and CC.BDCODTPCC = "
               "P13.BDCODTPCC) "
               "left outer join CENTROS_TPCC TPCC on (TPCC.BDCODCENTRO = P13.BDCODCENTRO and TPCC.BDCODTPCC = "
               "P13.BDCODTPCC) "
               "left outer join VW_QRH_EMP_TCOLCON_VINC CVINC on (CVINC.BDCODEMP = P13.BDCODEMP and "
               "CVINC.BDCODCOL = P13.BDCODCOL) "
               "left outer join VW_QRH_EMP_TCOL_VINC CV on (CV.BDCODEMP = P13.BDCODEMP and CV.BDCODCOL = "
               "P13.BDCODCOL) "
               "left outer join VW_QRH_EMP_TCOL_VINCDIA CVD on (CVD.BDCODEMP = P13.BDCODEMP and CVD.BDCODCOL = "
               "P13.BDCODCOL) "
               // The company parameters in force in the report's month (one row per company).
               "left outer join VW_QRHF_BASE_TEMPPAR EMPPAR on (EMPPAR.BDCODEMP = P13.BDCODEMP) ";
        // The lines the report prints. Types outside the list, such as the opening balances (14),
        // do not appear, so a new line type has to be added here to be seen.
        sql += " WHERE P13.BDLINHAP13 in (0, 1, 5, 6, 7, 8, 9, 10, 11, 12, 13, 19) ";
        if (!prEmp.empty())
            sql += " and " + StringReplace(prEmp, "BDCODEMP", "P13.BDCODEMP");
        // Unlike in SelectConsulta, the employee condition applies even without a company
        // condition.
        if (!prCol.empty())
            sql += " and " + StringReplace(prCol, "BDCODCOL", "P13.BDCODCOL");
        if (prAAAAMM != 0)
            sql += " and P13.BDREFP13 = " + S(prAAAAMM);
        if (!prParRel.FCentrosTomadores.empty())
            sql += " and " + StringReplace(prParRel.FCentrosTomadores, "BDCODTPCC", "P13.BDCODTPCC");
        // Class, union and function are columns of outer-joined views. Once one of these filters
        // is given, employees without a row in that view disappear from the report, as a null does
        // not meet the condition.
        if (!prParRel.FClasses.empty())
            sql += " and " + StringReplace(prParRel.FClasses, "BDCODCLA", "CVINC.BDCODCLA");
        if (!prParRel.FSindicatos.empty())
            sql += " and " + StringReplace(prParRel.FSindicatos, "BDCODSINTRAB", "CV.BDCODSINTRAB");
        if (!prParRel.FFuncoes.empty())
            sql += " and " + StringReplace(prParRel.FFuncoes, "BDCODTFUC", "CVD.BDCODTFUC");
        sql += " and P13.BDLINHAP13 <> " + std::string("20");
        // The text is saved before prOrder is added, so the saved statement can differ from the
        // executed one in its ending.
        SalvaTextoArquivoProjeto("Prov13.sql", sql);
        CommandText(sql + prOrder);
    }
    // Has to come after CommandText, which clears the index in this class; set earlier, the order
    // would be lost. By cost centre and with print order 1 the key is
    // BDCODEMP;BDCENTROTPCC;BDNOMCOLUPPER;BDCODCOL;BDREFP13;BDORDEM;BDLINHAP13. The procedure's
    // result must carry these columns too, as the order is set for both ways of reading.
    SetIndexFieldNames(std::string("BDCODEMP") + (prPorCC ? ";BDCENTROTPCC" : "") +
                       (prParRel.FOrdemImpressao == 1 ? ";BDNOMCOLUPPER" : "") +
                       ";BDCODCOL;BDREFP13;BDORDEM;BDLINHAP13");
}

} // namespace folha
