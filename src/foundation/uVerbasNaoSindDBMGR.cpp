#include "foundation/uVerbasNaoSindDBMGR.h"

#include "foundation/uVerbasNivel.h"
#include "platform/StringUtils.h"

namespace folha {

void TVerbasNaoSindMGR::SelectCalc(const std::string &prSind, int prDatIni, int prDatFim) {
    std::string sql = "select BDCODSINTRAB, BDCODVER, BDDATAINI, BDDATAFIM, BDDIAINI, BDMESINI, BDANOINI, BDDIAFIM, "
                      "BDMESFIM, BDANOFIM, BDDESCCOND BDFORMULAREF, CAST(null as VARCHAR(1000)) BDFORMULAVAL, "
                      "BDFERIASVN, BD13VN from VW_VERBAS_NAO_SIND_ATUAL where " +
                      nivel::PeriodoValido("", prDatIni, prDatFim);
    if (!Trim(prSind).empty())
        sql += " and " + prSind;
    CommandText(sql);
    SetIndexFieldNames("BDCODSINTRAB;BDDATAINI");
}

void TVerbasNaoSindMGR::SelectCalc(const std::string &, const std::string &, int prDatIni, int prDatFim) {
    SelectCalc(std::string(), prDatIni, prDatFim);
}

} // namespace folha
