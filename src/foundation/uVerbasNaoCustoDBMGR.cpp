#include "foundation/uVerbasNaoCustoDBMGR.h"

#include "foundation/uVerbasNivel.h"

namespace folha {

void TVerbasNaoCustoMGR::SelectCalc(const std::string &prEmp, const std::string &prCol, int prDatIni, int prDatFim) {
    CommandText("select X.BDCODEMP,X.BDCODCOL,Y.BDCODCENTRO,Y.BDCODTPCC,Y.BDCODVER,Y.BDDATAINI,Y.BDDATAFIM,"
                "Y.BDDIAINI,Y.BDMESINI,Y.BDANOINI, Y.BDDIAFIM,Y.BDMESFIM,Y.BDANOFIM,Y.BDDESCCOND BDFORMULAREF,"
                "CAST(null as VARCHAR(1000)) BDFORMULAVAL,Y.BDFERIASVN,Y.BD13VN from qrhf_sp_tprepfn_ref(" +
                std::to_string(nivel::Referencia(prDatIni)) + "," +
                nivel::CondicaoProcedimento(prEmp, "BDCODEMP", "COLCON.BDCODEMP") + "," +
                nivel::CondicaoProcedimento(prCol, "BDCODCOL", "COLCON.BDCODCOL") + "," + nivel::DataMDY(prDatIni) +
                "," + nivel::DataMDY(prDatFim) +
                ") X join VW_VERBAS_NAO_CUSTO_ATUAL Y on (Y.BDCODCENTRO = X.BDCODCENTRO and Y.BDCODTPCC = "
                "X.BDCODTPCC) where " +
                nivel::PeriodoValido("Y.", prDatIni, prDatFim));
    SetIndexFieldNames("BDCODEMP;BDCODCOL;BDDATAINI");
}

} // namespace folha
