/*
 * Reads and maintains the pay items excluded for single employees. SelectCalc takes the exclusions
 * valid in a period from the view, with the period bound as values, while the inserts, the deletes
 * and SelectConsulta work on QRHF_EMP_TVNCOL itself. There a validity is stored as six integers,
 * year, month and day of start and end, and these belong to what identifies a row for
 * DeleteVerbaNaoCol.
 */
#include "foundation/uVerbasNaoColDBMGR.h"

#include "foundation/uVerbasNivel.h"
#include "platform/StringUtils.h"

namespace folha {

void TVerbasNaoColMGR::SelectCalc(const std::string &prEmp, const std::string &prCol, int prDatIni, int prDatFim) {
    // The empty prefix leaves the period's columns unqualified, as this select has one source and
    // no alias. BDFORMULAVAL comes back null, and the cast gives that null a text type and a width
    // of 1000.
    std::string sql = "select BDCODEMP, BDCODCOL, BDCODVER, BDDATAINI, BDDATAFIM, BDDIAINI, BDMESINI, BDANOINI, "
                      "BDDIAFIM, BDMESFIM, BDANOFIM, BDDESCCOND  BDFORMULAREF, CAST(null as VARCHAR(1000)) "
                      "BDFORMULAVAL, BDFERIASVN, BD13VN from VW_VERBAS_NAO_COL_ATUAL  where " +
                      nivel::PeriodoValido("");
    // Each condition is a complete SQL expression on the view's columns, pasted after "and"; a
    // blank one is skipped, since a bare "and" would break the statement. One with an "or" at its
    // top level must bring its own parentheses, or it would escape the period test.
    if (!Trim(prEmp).empty())
        sql += " and " + prEmp;
    if (!Trim(prCol).empty())
        sql += " and " + prCol;
    CommandText(sql, nivel::PeriodoValores(prDatIni, prDatFim));
    // The index can only name columns the select returns, so these three must stay in its list.
    SetIndexFieldNames("BDCODEMP;BDCODCOL;BDDATAINI");
}

// Dates arrive as day, month, year but the columns are listed year, month, day: a start of 1, 3,
// 2024 is written as 2024, 3, 1. All these arguments are int, so the compiler won't notice two
// that are swapped. QuotedStr doubles the quotes inside the condition, so that one holding a text
// literal stays a single SQL string.
void TVerbasNaoColMGR::InsertVerbaNaoCol(int prEmp, int prCol, int prDiaIni, int prMesIni, int prAnoIni, int prDiaFim,
                                         int prMesFim, int prAnoFim, int prVerba, bool prFerias, bool pr13,
                                         const std::string &prCondicao) {
    CommandText("insert into QRHF_EMP_TVNCOL (BDCODEMP, BDCODCOL, BDANOINIVNCOL, BDMESINIVNCOL, BDDIAINIVNCOL, "
                "BDANOFIMVNCOL, BDMESFIMVNCOL, BDDIAFIMVNCOL, BDCODVER, BDFERIASVNCOL, BD13VNCOL, BDDESCCONDCOL) "
                "values (" +
                    std::to_string(prEmp) + ", " + std::to_string(prCol) + ", " + std::to_string(prAnoIni) + ", " +
                    std::to_string(prMesIni) + ", " + std::to_string(prDiaIni) + ", " + std::to_string(prAnoFim) +
                    ", " + std::to_string(prMesFim) + ", " + std::to_string(prDiaFim) + ", " + std::to_string(prVerba) +
                    ", " + QuotedStr(prFerias ? "TRUE" : "FALSE") + ", " + QuotedStr(pr13 ? "TRUE" : "FALSE") + ", " +
                    QuotedStr(prCondicao) + ")",
                TExecuteAs::eaExecute);
}

// All nine values must match, so the same item excluded for the same employee over another period
// stays in place.
void TVerbasNaoColMGR::DeleteVerbaNaoCol(int prEmp, int prCol, int prDiaIni, int prMesIni, int prAnoIni, int prDiaFim,
                                         int prMesFim, int prAnoFim, int prVerba) {
    CommandText(
        "delete from QRHF_EMP_TVNCOL where BDCODEMP = " + std::to_string(prEmp) +
            " and BDCODCOL = " + std::to_string(prCol) + " and BDCODVER = " + std::to_string(prVerba) +
            " and BDANOINIVNCOL = " + std::to_string(prAnoIni) + " and BDMESINIVNCOL = " + std::to_string(prMesIni) +
            " and BDDIAINIVNCOL = " + std::to_string(prDiaIni) + " and BDANOFIMVNCOL = " + std::to_string(prAnoFim) +
            " and BDMESFIMVNCOL = " + std::to_string(prMesFim) + " and BDDIAFIMVNCOL = " + std::to_string(prDiaFim),
        TExecuteAs::eaExecute);
}

// No validity is tested: the salary items go for every period, past and future ones included.
void TVerbasNaoColMGR::DeleteVerbasSal(int prEmp, int prCol) {
    CommandText("delete from QRHF_EMP_TVNCOL where BDCODEMP = " + std::to_string(prEmp) +
                    " and BDCODCOL = " + std::to_string(prCol) + " and " + nivel::VerbasDeSalario(),
                TExecuteAs::eaExecute);
}

void TVerbasNaoColMGR::SelectConsulta(int prCodEmp, int prCodCol) {
    SetCompentencia(TDateTime::Today().Referencia()); // the names as the host sees them today
    // The outer joins keep an exclusion in the list even when its item, company or employee is not
    // found; the name is then null.
    std::string sql =
        "select T.BDCODEMP, T.BDCODCOL, T.BDCODVER, T.BDANOINIVNCOL, T.BDMESINIVNCOL, T.BDDIAINIVNCOL, "
        "T.BDANOFIMVNCOL, T.BDMESFIMVNCOL, T.BDDIAFIMVNCOL, T.BDFERIASVNCOL, T.BD13VNCOL, T.BDDESCCONDCOL, "
        "V.BDDESCVER, "
        "R.BDNOMEMP, C.BDNOMCOL from QRHF_EMP_TVNCOL T "
        "left outer join QRH_BASE_TVERBAS V on (V.BDCODVER = T.BDCODVER) "
        "left outer join VW_TEMPRESAS_REF R on (R.BDCODEMP = T.BDCODEMP) "
        "left outer join VW_QRH_EMP_TCOLCON_CAD C on (C.BDCODEMP = T.BDCODEMP and C.BDCODCOL = T.BDCODCOL) ";
    // With (3, 0) the list holds company 3, with (3, 7) its employee 7, and with (0, 7)
    // everything. An employee code is matched together with its company, as in the join above.
    if (prCodEmp != 0) {
        sql += "where T.BDCODEMP = " + std::to_string(prCodEmp) + " ";
        if (prCodCol != 0)
            sql += "and T.BDCODCOL = " + std::to_string(prCodCol) + " ";
    }
    CommandText(sql + "order by T.BDCODEMP, T.BDCODCOL, T.BDCODVER, T.BDANOINIVNCOL, T.BDMESINIVNCOL, T.BDANOFIMVNCOL, "
                      "T.BDMESFIMVNCOL");
}

} // namespace folha
