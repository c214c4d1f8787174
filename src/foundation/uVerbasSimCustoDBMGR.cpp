#include "foundation/uVerbasSimCustoDBMGR.h"

#include "foundation/uVerbasNivel.h"

namespace folha {

void TVerbasSimCustoMGR::SelectCalc(const std::string &prEmp, const std::string &prCol, int prDatIni, int prDatFim) {
    // The conditions and days go bound: one statement serves every page, employee and period.
    std::vector<Variant> valores = nivel::ArgumentosRateio(prEmp, prCol, prDatIni, prDatFim);
    for (Variant &v : nivel::PeriodoValores(prDatIni, prDatFim))
        valores.push_back(std::move(v));
    CommandText("select X.BDCODEMP,X.BDCODCOL,X.BDDATAENTRADA,Y.* from " + nivel::ProcedimentoRateio() +
                    " X join VW_VERBAS_SIM_CUSTO_ATUAL Y on (Y.BDCODCENTRO = X.BDCODCENTRO and Y.BDCODTPCC = "
                    "X.BDCODTPCC) where " +
                    nivel::PeriodoValido("Y."),
                valores);
    SetIndexFieldNames("BDCODEMP;BDCODCOL;BDDATAINI");
}

void TVerbasSimCustoMGR::CopiaVerbas(int prCodCentroDe, int prCodTPCCDe, int prCodCentroPara, int prCodTPCCPara) {
    if (prCodCentroDe == prCodCentroPara && prCodTPCCDe == prCodTPCCPara)
        return;
    const std::string colunas = "BDCODVER,BDANOINIVSCUSTO,BDMESINIVSCUSTO,BDDIAINIVSCUSTO,BDANOFIMVSCUSTO,"
                                "BDMESFIMVSCUSTO,BDDIAFIMVSCUSTO,BDFORMULAREFCUSTO,BDFORMULAVALCUSTO,"
                                "BDFORMULAREFAUXCUSTO";
    CommandText("delete from QRHF_CUSTOS_TVSCUSTO where BDCODCENTRO = " + std::to_string(prCodCentroPara) +
                    " and BDCODTPCC = " + std::to_string(prCodTPCCPara),
                TExecuteAs::eaExecute);
    CommandText("insert into QRHF_CUSTOS_TVSCUSTO (BDCODCENTRO,BDCODTPCC," + colunas + ") select " +
                    std::to_string(prCodCentroPara) + "," + std::to_string(prCodTPCCPara) + "," + colunas +
                    " from QRHF_CUSTOS_TVSCUSTO where BDCODCENTRO = " + std::to_string(prCodCentroDe) +
                    " and BDCODTPCC = " + std::to_string(prCodTPCCDe),
                TExecuteAs::eaExecute);
}

void TVerbasSimCustoMGR::SelectConsulta(int prCodPlano, int prCodCusto) {
    std::string sql = "select TVSCusto.BDCODCENTRO, TVSCusto.BDCODTPCC, TVSCusto.BDCODVER, TVSCusto.BDANOINIVSCUSTO, "
                      "TVSCusto.BDMESINIVSCUSTO, TVSCusto.BDDIAINIVSCUSTO, TVSCusto.BDANOFIMVSCUSTO, "
                      "TVSCusto.BDMESFIMVSCUSTO, TVSCusto.BDDIAFIMVSCUSTO, TVSCusto.BDFORMULAREFCUSTO, "
                      "TVSCusto.BDFORMULAVALCUSTO, V.BDDESCVER, P.bdnome, C.bdnomcta "
                      "from QRHF_CUSTOS_TVSCUSTO TVSCusto "
                      "left outer join QRH_BASE_TVERBAS V on (V.BDCODVER = TVSCusto.BDCODVER) "
                      "left outer join TCENTROS P on (P.BDCODCENTRO = TVSCusto.BDCODCENTRO) "
                      "left outer join CENTROS_TPCC C on (C.BDCODCENTRO = TVSCusto.BDCODCENTRO and "
                      "C.BDCODTPCC = TVSCusto.BDCODTPCC) ";
    if (prCodPlano != 0) {
        sql += "where TVSCusto.BDCODCENTRO = " + std::to_string(prCodPlano) + " ";
        if (prCodCusto != 0)
            sql += "and TVSCusto.BDCODTPCC = " + std::to_string(prCodCusto) + " ";
    }
    CommandText(sql + "order by TVSCusto.BDCODCENTRO, TVSCusto.BDCODTPCC, TVSCusto.BDCODVER, "
                      "TVSCusto.BDANOINIVSCUSTO, TVSCusto.BDMESINIVSCUSTO, TVSCusto.BDANOFIMVSCUSTO, "
                      "TVSCusto.BDMESFIMVSCUSTO");
}

} // namespace folha
