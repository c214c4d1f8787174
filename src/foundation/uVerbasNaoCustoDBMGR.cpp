/*
 * Reads the pay items excluded for cost centres. SelectCalc starts from the employees' cost
 * centres, supplied by a procedure, and joins the exclusions to them, so its rows are keyed by
 * company and employee although the exclusions are not. SelectConsulta lists the table directly,
 * with names.
 */
#include "foundation/uVerbasNaoCustoDBMGR.h"

#include "foundation/uVerbasNivel.h"

namespace folha {

void TVerbasNaoCustoMGR::SelectCalc(const std::string &prEmp, const std::string &prCol, int prDatIni, int prDatFim) {
    // The conditions and days go bound: one statement serves every page, employee and period.
    std::vector<Variant> valores = nivel::ArgumentosRateio(prEmp, prCol, prDatIni, prDatFim);
    // The period's values go after the procedure's arguments because the statement uses them in
    // that order: the procedure in its "from", the period in its "where".
    for (Variant &v : nivel::PeriodoValores(prDatIni, prDatFim))
        valores.push_back(std::move(v));
    // The join needs both plan and cost centre, as a cost centre code counts only within its plan.
    // Two employees returned with the same cost centre each get their own copy of its exclusions.
    CommandText("select X.BDCODEMP,X.BDCODCOL,Y.BDCODCENTRO,Y.BDCODTPCC,Y.BDCODVER,Y.BDDATAINI,Y.BDDATAFIM,"
                "Y.BDDIAINI,Y.BDMESINI,Y.BDANOINI, Y.BDDIAFIM,Y.BDMESFIM,Y.BDANOFIM,Y.BDDESCCOND BDFORMULAREF,"
                "CAST(null as VARCHAR(1000)) BDFORMULAVAL,Y.BDFERIASVN,Y.BD13VN from " +
                    nivel::ProcedimentoRateio() +
                    " X join VW_VERBAS_NAO_CUSTO_ATUAL Y on (Y.BDCODCENTRO = X.BDCODCENTRO and Y.BDCODTPCC = "
                    "X.BDCODTPCC) where " +
                    nivel::PeriodoValido("Y."),
                valores);
    SetIndexFieldNames("BDCODEMP;BDCODCOL;BDDATAINI");
}

void TVerbasNaoCustoMGR::SelectConsulta(int prCodPlano, int prCodCus) {
    std::string sql =
        "select T.BDCODCENTRO, T.BDCODTPCC, T.BDCODVER, T.BDANOINIVNCUSTO, T.BDMESINIVNCUSTO, T.BDDIAINIVNCUSTO, "
        "T.BDANOFIMVNCUSTO, T.BDMESFIMVNCUSTO, T.BDDIAFIMVNCUSTO, T.BDFERIASVNCUSTO, T.BD13VNCUSTO, T.BDDESCCONDCUSTO, "
        "V.BDDESCVER, "
        "P.bdnome, C.bdnomcta from QRHF_CUSTOS_TVNCUSTO T "
        "left outer join QRH_BASE_TVERBAS V on (V.BDCODVER = T.BDCODVER) "
        "left outer join TCENTROS P on (P.BDCODCENTRO = T.BDCODCENTRO) "
        "left outer join CENTROS_TPCC C on (C.BDCODCENTRO = T.BDCODCENTRO and C.BDCODTPCC = T.BDCODTPCC) ";
    // With (2, 0) the whole plan 2 is listed, with (2, 5) its cost centre 5, and with (0, 5)
    // everything.
    if (prCodPlano != 0) {
        sql += "where T.BDCODCENTRO = " + std::to_string(prCodPlano) + " ";
        if (prCodCus != 0)
            sql += "and T.BDCODTPCC = " + std::to_string(prCodCus) + " ";
    }
    CommandText(sql + "order by T.BDCODCENTRO, T.BDCODTPCC, T.BDCODVER, T.BDANOINIVNCUSTO, T.BDMESINIVNCUSTO, "
                      "T.BDANOFIMVNCUSTO, T.BDMESFIMVNCUSTO");
}

} // namespace folha
