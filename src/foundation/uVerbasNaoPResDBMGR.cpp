#include "foundation/uVerbasNaoPResDBMGR.h"

#include "foundation/uVerbasNivel.h"

namespace folha {

void TVerbasNaoPResMGR::SelectCalc(const std::string &prCodEmp, const std::string &prCodCol, int prDatIni,
                                   int prDatFim) {
    CommandText("select PRESC.BDCODPRES, PRESC.BDCODVER, PRESC.BDDATAINI, PRESC.BDDATAFIM, PRESC.BDDIAINI, "
                "PRESC.BDMESINI, PRESC.BDANOINI, PRESC.BDDIAFIM, PRESC.BDMESFIM, PRESC.BDANOFIM, PRESC.BDDESCCOND  "
                "BDFORMULAREF, CAST(null as VARCHAR(1000)) BDFORMULAVAL, PRESC.BDFERIASVN, PRESC.BD13VN  from "
                "VW_VERBAS_NAO_PRESC_ATUAL PRESC  where " +
                    nivel::RescisoesDoPeriodo(prCodEmp, prCodCol) + " and " + nivel::PeriodoValido("PRESC."),
                nivel::RescisoesValores(prDatIni, prDatFim));
    SetIndexFieldNames("BDCODPRES");
}

void TVerbasNaoPResMGR::SelectConsulta(int prCodPRes) {
    std::string sql =
        "select T.BDCODPRES, T.BDCODVER, T.BDANOINIVNPRES, T.BDMESINIVNPRES, T.BDDIAINIVNPRES, T.BDANOFIMVNPRES, "
        "T.BDMESFIMVNPRES, T.BDDIAFIMVNPRES, T.BDFERIASVNPRES, T.BD13VNPRES, T.BDDESCCONDPRES, V.BDDESCVER, "
        "P.BDDESCPRES from QRHF_BASE_TVNPRES T "
        "left outer join QRH_BASE_TVERBAS V on (V.BDCODVER = T.BDCODVER) "
        "left outer join QRH_BASE_TPREPRESC P on (P.BDCODPRES = T.BDCODPRES) ";
    if (prCodPRes != 0)
        sql += "where T.BDCODPRES = " + std::to_string(prCodPRes) + " ";
    CommandText(
        sql +
        "order by T.BDCODPRES, T.BDCODVER, T.BDANOINIVNPRES, T.BDMESINIVNPRES, T.BDANOFIMVNPRES, T.BDMESFIMVNPRES");
}

} // namespace folha
