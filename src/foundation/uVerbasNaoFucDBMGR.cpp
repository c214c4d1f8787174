/*
 * Reads the pay items excluded for functions of a function plan. The exclusions hold no company,
 * so SelectCalc reaches them from a company condition through the plans that VW_QRH_BASE_TEMPVINC
 * links to companies. SelectConsulta lists the table itself, with the names of item, plan and
 * function.
 */
#include "foundation/uVerbasNaoFucDBMGR.h"

#include "foundation/uVerbasNivel.h"
#include "platform/StringUtils.h"

namespace folha {

void TVerbasNaoFucMGR::SelectCalc(const std::string &prEmp, int prDatIni, int prDatFim) {
    std::string sql = "select FUC.BDCODPLAFUC, FUC.BDCODTFUC, FUC.BDCODVER, FUC.BDDATAINI, FUC.BDDATAFIM, "
                      "FUC.BDDIAINI, FUC.BDMESINI, FUC.BDANOINI, FUC.BDDIAFIM, FUC.BDMESFIM, FUC.BDANOFIM, "
                      "FUC.BDDESCCOND BDFORMULAREF, CAST(null as VARCHAR(1000)) BDFORMULAVAL, FUC.BDFERIASVN, "
                      "FUC.BD13VN from VW_VERBAS_NAO_FUNCOES_ATUAL FUC join VW_QRH_BASE_TEMPVINC EMPVINC on "
                      "(EMPVINC.BDCODPLAFUC = FUC.BDCODPLAFUC ";
    // The condition is written for a plain company column, so it is turned to EMPVINC's, the only
    // source here joined for its company. It goes inside the "on", whose parenthesis stays open
    // until the closing one is added below, with or without a condition.
    if (!Trim(prEmp).empty())
        sql += " and " + AnsiReplaceStrEmpresa(UpperCase(prEmp), "EMPVINC.BDCODEMP");
    CommandText(sql + ")  where " + nivel::PeriodoValido("FUC."), nivel::PeriodoValores(prDatIni, prDatFim));
    // Plan and function lead the index because the select returns no company or employee; rows are
    // looked up by function, then by start date.
    SetIndexFieldNames("BDCODPLAFUC;BDCODTFUC;BDDATAINI");
}

// The employee condition is dropped, as only the company decides which plans are read.
void TVerbasNaoFucMGR::SelectCalc(const std::string &prEmp, const std::string &, int prDatIni, int prDatFim) {
    SelectCalc(prEmp, prDatIni, prDatFim);
}

void TVerbasNaoFucMGR::SelectConsulta(int prCodPlano, int prCodFuc) {
    std::string sql =
        "select T.BDCODPLAFUC, T.BDCODTFUC, T.BDCODVER, T.BDANOINIVNFUC, T.BDMESINIVNFUC, T.BDDIAINIVNFUC, "
        "T.BDANOFIMVNFUC, T.BDMESFIMVNFUC, T.BDDIAFIMVNFUC, T.BDFERIASVNFUC, T.BD13VNFUC, T.BDDESCCONDFUC, "
        "V.BDDESCVER, "
        "P.bdnomplafuc, F.bddesctfuc from QRHF_FUNCOES_TVNFUC T "
        "left outer join QRH_BASE_TVERBAS V on (V.BDCODVER = T.BDCODVER) "
        "left outer join QRH_BASE_TFUNCOES P on (P.BDCODPLAFUC = T.BDCODPLAFUC) "
        "left outer join QRH_FUNCOES_TFUC F on (F.BDCODPLAFUC = T.BDCODPLAFUC and F.BDCODTFUC = T.BDCODTFUC) ";
    // With (4, 0) the whole plan 4 is listed, with (4, 9) its function 9, and with (0, 9)
    // everything, as a function code counts only within its plan.
    if (prCodPlano != 0) {
        sql += "where T.BDCODPLAFUC = " + std::to_string(prCodPlano) + " ";
        if (prCodFuc != 0)
            sql += "and T.BDCODTFUC = " + std::to_string(prCodFuc) + " ";
    }
    CommandText(sql + "order by T.BDCODPLAFUC, T.BDCODTFUC, T.BDCODVER, T.BDANOINIVNFUC, T.BDMESINIVNFUC, "
                      "T.BDANOFIMVNFUC, T.BDMESFIMVNFUC");
}

} // namespace folha
