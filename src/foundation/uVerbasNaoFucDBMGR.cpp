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
    if (!Trim(prEmp).empty())
        sql += " and " + AnsiReplaceStrEmpresa(UpperCase(prEmp), "EMPVINC.BDCODEMP");
    CommandText(sql + ")  where " + nivel::PeriodoValido("FUC.", prDatIni, prDatFim));
    SetIndexFieldNames("BDCODPLAFUC;BDCODTFUC;BDDATAINI");
}

void TVerbasNaoFucMGR::SelectCalc(const std::string &prEmp, const std::string &, int prDatIni, int prDatFim) {
    SelectCalc(prEmp, prDatIni, prDatFim);
}

} // namespace folha
