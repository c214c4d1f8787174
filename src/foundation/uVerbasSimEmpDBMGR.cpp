#include "foundation/uVerbasSimEmpDBMGR.h"

#include "foundation/uVerbasNivel.h"
#include "platform/StringUtils.h"

namespace folha {

namespace {
const std::string colunas = "BDCODVER,BDANOINIVSEMP,BDMESINIVSEMP,BDDIAINIVSEMP,BDANOFIMVSEMP,BDMESFIMVSEMP,"
                            "BDDIAFIMVSEMP,BDFORMULAREFEMP,BDFORMULAVALEMP,BDFORMULAREFAUXEMP";

std::string Chave(int prEmp, int prVerba, int prDiaIni, int prMesIni, int prAnoIni) {
    return " where BDCODEMP = " + std::to_string(prEmp) + " AND BDCODVER = " + std::to_string(prVerba) +
           " AND BDANOINIVSEMP = " + std::to_string(prAnoIni) + " AND BDMESINIVSEMP = " + std::to_string(prMesIni) +
           " AND BDDIAINIVSEMP = " + std::to_string(prDiaIni);
}
} // namespace

void TVerbasSimEmpMGR::SelectCalc(const std::string &prEmp, int prDatIni, int prDatFim) {
    std::string sql = " select * from VW_VERBAS_SIM_EMP_ATUAL  where ";
    if (!Trim(prEmp).empty())
        sql += prEmp + " and ";
    CommandText(sql + nivel::PeriodoValido(""), nivel::PeriodoValores(prDatIni, prDatFim));
    SetIndexFieldNames("BDCODEMP;BDDATAINI");
}

void TVerbasSimEmpMGR::SelectCalc(const std::string &prEmp, const std::string &, int prDatIni, int prDatFim) {
    SelectCalc(prEmp, prDatIni, prDatFim);
}

void TVerbasSimEmpMGR::CopiaVerbas(int prCodEmpDe, int prCodEmpPara) {
    if (prCodEmpDe == prCodEmpPara)
        return; // deleting the target first would lose the very rows to copy
    CommandText("delete from QRHF_EMP_TVSEMP where BDCODEMP = " + std::to_string(prCodEmpPara), TExecuteAs::eaExecute);
    CommandText("insert into QRHF_EMP_TVSEMP (BDCODEMP," + colunas + ") select " + std::to_string(prCodEmpPara) + "," +
                    colunas + " from QRHF_EMP_TVSEMP where BDCODEMP = " + std::to_string(prCodEmpDe),
                TExecuteAs::eaExecute);
}

void TVerbasSimEmpMGR::pInsert(int prEmp, int prVerba, int prDiaIni, int prMesIni, int prAnoIni, int prDiaFim,
                               int prMesFim, int prAnoFim, const std::string &prFormRefAux,
                               const std::string &prFormRef, const std::string &prFormVal) {
    CommandText("update or insert into QRHF_EMP_TVSEMP(BDCODEMP, BDCODVER, BDANOINIVSEMP, BDMESINIVSEMP, "
                "BDDIAINIVSEMP, BDANOFIMVSEMP, BDMESFIMVSEMP, BDDIAFIMVSEMP, BDFORMULAREFAUXEMP, BDFORMULAREFEMP, "
                "BDFORMULAVALEMP) values (" +
                    std::to_string(prEmp) + ", " + std::to_string(prVerba) + ", " + std::to_string(prAnoIni) + ", " +
                    std::to_string(prMesIni) + ", " + std::to_string(prDiaIni) + ", " + std::to_string(prAnoFim) +
                    ", " + std::to_string(prMesFim) + ", " + std::to_string(prDiaFim) + ", " + QuotedStr(prFormRefAux) +
                    ", " + QuotedStr(prFormRef) + ", " + QuotedStr(prFormVal) + ")",
                TExecuteAs::eaExecute);
}

void TVerbasSimEmpMGR::pDelete(int prEmp, int prVerba, int prDiaIni, int prMesIni, int prAnoIni) {
    CommandText("delete from QRHF_EMP_TVSEMP" + Chave(prEmp, prVerba, prDiaIni, prMesIni, prAnoIni),
                TExecuteAs::eaExecute);
}

bool TVerbasSimEmpMGR::Search(int prEmp, int prVerba, int prDiaIni, int prMesIni, int prAnoIni) {
    CommandText("SELECT * FROM QRHF_EMP_TVSEMP" + Chave(prEmp, prVerba, prDiaIni, prMesIni, prAnoIni));
    return !IsEmpty();
}

void TVerbasSimEmpMGR::Select_RelacaoVerbasAssociadas(const std::string &prEmp, int prTipoVerba, int prRef) {
    const std::string sql = nivel::RelacaoVerbasAssociadas(nivel::TNivelRelacao::nrEmpresa, prEmp, prTipoVerba, prRef);
    if (!sql.empty())
        CommandText(sql);
    SetIndexFieldNames("BDCODEMP");
}

void TVerbasSimEmpMGR::SelectConsulta(int prCodEmp) {
    std::string sql = "select TVSEmp.BDCODEMP, TVSEmp.BDCODVER, TVSEmp.BDANOINIVSEMP, TVSEmp.BDMESINIVSEMP, "
                      "TVSEmp.BDDIAINIVSEMP, TVSEmp.BDANOFIMVSEMP, TVSEmp.BDMESFIMVSEMP, TVSEmp.BDDIAFIMVSEMP, "
                      "TVSEmp.BDFORMULAREFAUXEMP, TVSEmp.BDFORMULAREFEMP, TVSEmp.BDFORMULAVALEMP, V.BDDESCVER, "
                      "R.bdnomemp from QRHF_EMP_TVSEMP TVSEmp "
                      "left outer join QRH_BASE_TVERBAS V on (V.BDCODVER = TVSEmp.BDCODVER) "
                      "left outer join TEMPRESAS E on (E.BDCODEMP = TVSEmp.BDCODEMP) "
                      "left outer join VW_TEMPRESAS_REF R on (R.BDCODEMP = E.BDCODEMP) ";
    if (prCodEmp != 0)
        sql += "where TVSEmp.BDCODEMP = " + std::to_string(prCodEmp) + " ";
    CommandText(sql + "order by TVSEmp.BDCODEMP, TVSEmp.BDCODVER, TVSEmp.BDANOINIVSEMP, TVSEmp.BDMESINIVSEMP, "
                      "TVSEmp.BDANOFIMVSEMP, TVSEmp.BDMESFIMVSEMP");
}

} // namespace folha
