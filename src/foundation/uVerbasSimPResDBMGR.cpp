#include "foundation/uVerbasSimPResDBMGR.h"

#include "foundation/uVerbasNivel.h"
#include "platform/StringUtils.h"

namespace folha {

void TVerbasSimPResMGR::Select_Calc(const std::string &prCodEmp, const std::string &prCodCol, int prDatIni,
                                    int prDatFim) {
    CommandText("select PRESC.* from VW_VERBAS_SIM_PRESC_ATUAL PRESC where " +
                    nivel::RescisoesDoPeriodo(prCodEmp, prCodCol) + " and " + nivel::PeriodoValido("PRESC."),
                nivel::RescisoesValores(prDatIni, prDatFim));
    SetIndexFieldNames("BDCODPRES");
}

void TVerbasSimPResMGR::CopiaVerbas(int prCodPResDe, int prCodPResPara) {
    if (prCodPResDe == prCodPResPara)
        return;
    const std::string colunas = "BDCODVER,BDANOINIVSPRES,BDMESINIVSPRES,BDDIAINIVSPRES,BDANOFIMVSPRES,BDMESFIMVSPRES,"
                                "BDDIAFIMVSPRES,BDFORMULAREFPRES,BDFORMULAVALPRES,BDFORMULAREFAUXPRES";
    CommandText("delete from QRHF_BASE_TVSPRES where BDCODPRES = " + std::to_string(prCodPResPara),
                TExecuteAs::eaExecute);
    CommandText("insert into QRHF_BASE_TVSPRES (BDCODPRES," + colunas + ") select " + std::to_string(prCodPResPara) +
                    "," + colunas + " from QRHF_BASE_TVSPRES where BDCODPRES = " + std::to_string(prCodPResDe),
                TExecuteAs::eaExecute);
}

void TVerbasSimPResMGR::SelectConsulta(int prCodPRes) {
    std::string sql = "select TVSPRes.BDCODPRES, TVSPRes.BDCODVER, TVSPRes.BDANOINIVSPRES, TVSPRes.BDMESINIVSPRES, "
                      "TVSPRes.BDDIAINIVSPRES, TVSPRes.BDANOFIMVSPRES, TVSPRes.BDMESFIMVSPRES, TVSPRes.BDDIAFIMVSPRES, "
                      "TVSPRes.BDFORMULAREFPRES, TVSPRes.BDFORMULAVALPRES, V.BDDESCVER, P.BDDESCPRES "
                      "from QRHF_BASE_TVSPRES TVSPRes "
                      "left outer join QRH_BASE_TVERBAS V on (V.BDCODVER = TVSPRes.BDCODVER) "
                      "left outer join QRH_BASE_TPREPRESC P on (P.BDCODPRES = TVSPRes.BDCODPRES) ";
    if (prCodPRes != 0)
        sql += "where TVSPRes.BDCODPRES = " + std::to_string(prCodPRes) + " ";
    CommandText(sql + "order by TVSPRes.BDCODPRES, TVSPRes.BDCODVER, TVSPRes.BDANOINIVSPRES, "
                      "TVSPRes.BDMESINIVSPRES, TVSPRes.BDANOFIMVSPRES, TVSPRes.BDMESFIMVSPRES");
}

} // namespace folha
