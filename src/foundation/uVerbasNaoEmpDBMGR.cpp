/*
 * Reads and maintains the pay items excluded for whole companies. SelectCalc reads those valid in
 * a period from the view, and its longer overload only forwards to the shorter one. Inserts,
 * deletes and SelectConsulta work on QRHF_EMP_TVNEMP, where start and end are stored as separate
 * year, month and day integers. No row carries an employee, so an exclusion here is found by
 * company, item and validity.
 */
#include "foundation/uVerbasNaoEmpDBMGR.h"

#include "foundation/uVerbasNivel.h"
#include "platform/StringUtils.h"

namespace folha {

void TVerbasNaoEmpMGR::SelectCalc(const std::string &prEmp, int prDatIni, int prDatFim) {
    std::string sql = "select BDCODEMP, BDCODVER, BDDATAINI, BDDATAFIM, BDDIAINI, BDMESINI, BDANOINI, BDDIAFIM, "
                      "BDMESFIM, BDANOFIM, BDDESCCOND  BDFORMULAREF, CAST(null as VARCHAR(1000)) BDFORMULAVAL, "
                      "BDFERIASVN, BD13VN from VW_VERBAS_NAO_EMP_ATUAL  where " +
                      nivel::PeriodoValido("");
    // prEmp is pasted in as a complete SQL condition on BDCODEMP or another column of the view.
    // When blank it adds nothing, and the exclusions of all companies in the period are returned.
    if (!Trim(prEmp).empty())
        sql += " and " + prEmp;
    // The text from PeriodoValido and the values from PeriodoValores belong together: the dates
    // are passed beside the statement, not written into it, so a change to one needs the other.
    CommandText(sql, nivel::PeriodoValores(prDatIni, prDatFim));
    SetIndexFieldNames("BDCODEMP;BDDATAINI");
}

// The employee condition is left unnamed because it is dropped: it would name a column that this
// select doesn't use. The call below has three arguments and so resolves to the other overload,
// not to this one.
void TVerbasNaoEmpMGR::SelectCalc(const std::string &prEmp, const std::string &, int prDatIni, int prDatFim) {
    SelectCalc(prEmp, prDatIni, prDatFim);
}

// The column list runs year, month, day while the parameters run day, month, year: an end of 31,
// 12, 2024 is written as 2024, 12, 31. Keep the values in the order of the column list, as all are
// plain integers and a swap would still compile. The two flags are stored as the quoted words TRUE
// and FALSE.
void TVerbasNaoEmpMGR::InsertVerbaNaoEmp(int prEmp, int prDiaIni, int prMesIni, int prAnoIni, int prDiaFim,
                                         int prMesFim, int prAnoFim, int prVerba, bool prFerias, bool pr13,
                                         const std::string &prCondicao) {
    CommandText("insert into QRHF_EMP_TVNEMP (BDCODEMP, BDANOINIVNEMP, BDMESINIVNEMP, BDDIAINIVNEMP, BDANOFIMVNEMP, "
                "BDMESFIMVNEMP, BDDIAFIMVNEMP, BDCODVER, BDFERIASVNEMP, BD13VNEMP, BDDESCCONDEMP) values (" +
                    std::to_string(prEmp) + ", " + std::to_string(prAnoIni) + ", " + std::to_string(prMesIni) + ", " +
                    std::to_string(prDiaIni) + ", " + std::to_string(prAnoFim) + ", " + std::to_string(prMesFim) +
                    ", " + std::to_string(prDiaFim) + ", " + std::to_string(prVerba) + ", " +
                    QuotedStr(prFerias ? "TRUE" : "FALSE") + ", " + QuotedStr(pr13 ? "TRUE" : "FALSE") + ", " +
                    QuotedStr(prCondicao) + ")",
                TExecuteAs::eaExecute);
}

// The validity parts are compared for equality, not as a range, so the caller must pass them as
// stored. Where no row matches, nothing is deleted.
void TVerbasNaoEmpMGR::DeleteVerbaNaoEmp(int prEmp, int prDiaIni, int prMesIni, int prAnoIni, int prDiaFim,
                                         int prMesFim, int prAnoFim, int prVerba) {
    CommandText(
        "delete from QRHF_EMP_TVNEMP where BDCODEMP = " + std::to_string(prEmp) +
            " and BDCODVER = " + std::to_string(prVerba) + " and BDANOINIVNEMP = " + std::to_string(prAnoIni) +
            " and BDMESINIVNEMP = " + std::to_string(prMesIni) + " and BDDIAINIVNEMP = " + std::to_string(prDiaIni) +
            " and BDANOFIMVNEMP = " + std::to_string(prAnoFim) + " and BDMESFIMVNEMP = " + std::to_string(prMesFim) +
            " and BDDIAFIMVNEMP = " + std::to_string(prDiaFim),
        TExecuteAs::eaExecute);
}

// Only company and item are tested, so the salary items go whatever their validity.
void TVerbasNaoEmpMGR::DeleteVerbasSal(int prEmp) {
    CommandText("delete from QRHF_EMP_TVNEMP where BDCODEMP = " + std::to_string(prEmp) + " and " +
                    nivel::VerbasDeSalario(),
                TExecuteAs::eaExecute);
}

void TVerbasNaoEmpMGR::SelectConsulta(int prCodEmp) {
    SetCompentencia(TDateTime::Today().Referencia()); // the names as the host sees them today
    // The company name is reached through TEMPRESAS: a company with no row there shows a null
    // name, but its exclusions are still listed because the joins are outer.
    std::string sql =
        "select T.BDCODEMP, T.BDCODVER, T.BDANOINIVNEMP, T.BDMESINIVNEMP, T.BDDIAINIVNEMP, T.BDANOFIMVNEMP, "
        "T.BDMESFIMVNEMP, T.BDDIAFIMVNEMP, T.BDFERIASVNEMP, T.BD13VNEMP, T.BDDESCCONDEMP, V.BDDESCVER, "
        "R.bdnomemp from QRHF_EMP_TVNEMP T "
        "left outer join QRH_BASE_TVERBAS V on (V.BDCODVER = T.BDCODVER) "
        "left outer join TEMPRESAS E on (E.BDCODEMP = T.BDCODEMP) "
        "left outer join vw_tempresas_ref R on (R.BDCODEMP = E.BDCODEMP) ";
    // This optional filter ends in a space, as the "order by" is appended straight after it.
    if (prCodEmp != 0)
        sql += "where T.BDCODEMP = " + std::to_string(prCodEmp) + " ";
    CommandText(sql +
                "order by T.BDCODEMP, T.BDCODVER, T.BDANOINIVNEMP, T.BDMESINIVNEMP, T.BDANOFIMVNEMP, T.BDMESFIMVNEMP");
}

} // namespace folha
