#include "foundation/uVerbasNaoPResDBMGR.h"

#include "foundation/uVerbasNivel.h"

namespace folha {

void TVerbasNaoPResMGR::SelectCalc(const std::string &prCodEmp, const std::string &prCodCol, int prDatIni,
                                   int prDatFim) {
    CommandText("select PRESC.BDCODPRES, PRESC.BDCODVER, PRESC.BDDATAINI, PRESC.BDDATAFIM, PRESC.BDDIAINI, "
                "PRESC.BDMESINI, PRESC.BDANOINI, PRESC.BDDIAFIM, PRESC.BDMESFIM, PRESC.BDANOFIM, PRESC.BDDESCCOND  "
                "BDFORMULAREF, CAST(null as VARCHAR(1000)) BDFORMULAVAL, PRESC.BDFERIASVN, PRESC.BD13VN  from "
                "VW_VERBAS_NAO_PRESC_ATUAL PRESC  where " +
                nivel::RescisoesDoPeriodo(prCodEmp, prCodCol, prDatIni, prDatFim) + " and PRESC.BDDATAINI <= " +
                std::to_string(prDatFim) + " and PRESC.BDDATAFIM >= " + std::to_string(prDatIni));
    SetIndexFieldNames("BDCODPRES");
}

} // namespace folha
