#include "foundation/uVerbasSimFucDBMGR.h"

#include "foundation/uVerbasNivel.h"
#include "platform/StringUtils.h"

namespace folha {

void TVerbasSimFucMGR::SelectCalc(const std::string &prEmp, int prDatIni, int prDatFim) {
    SelectCalc(prEmp, prDatIni, prDatFim, nivel::Referencia(prDatFim));
}

void TVerbasSimFucMGR::SelectCalc(const std::string &prEmp, int prDatIni, int prDatFim, int prMes) {
    std::string sql = "select FUC.* from VW_VERBAS_SIM_FUNCOES_ATUAL FUC join VW_QRH_BASE_TEMPVINC EMPVINC on "
                      "(EMPVINC.BDCODPLAFUC = FUC.BDCODPLAFUC ";
    if (!Trim(prEmp).empty())
        sql += " and " + AnsiReplaceStrEmpresa(UpperCase(prEmp), "EMPVINC.BDCODEMP");
    SetCompentencia(prMes);
    CommandText(sql + ")  where " + nivel::PeriodoValido("FUC."), nivel::PeriodoValores(prDatIni, prDatFim));
    SetIndexFieldNames("BDCODPLAFUC;BDCODTFUC;BDDATAINI");
}

void TVerbasSimFucMGR::SelectCalc(const std::string &prEmp, const std::string &, int prDatIni, int prDatFim) {
    SelectCalc(prEmp, prDatIni, prDatFim);
}

void TVerbasSimFucMGR::CopiaVerbas(int prCodPlaFucDe, int prCodTFucDe, int prCodPlaFucPara, int prCodTFucPara) {
    if (prCodPlaFucDe == prCodPlaFucPara && prCodTFucDe == prCodTFucPara)
        return;
    const std::string colunas = "BDCODVER,BDANOINIVSFUC,BDMESINIVSFUC,BDDIAINIVSFUC,BDANOFIMVSFUC,BDMESFIMVSFUC,"
                                "BDDIAFIMVSFUC,BDFORMULAREFFUC,BDFORMULAVALFUC,BDFORMULAREFAUXFUC";
    CommandText("delete from QRHF_FUNCOES_TVSFUC where BDCODPLAFUC = " + std::to_string(prCodPlaFucPara) +
                    " and BDCODTFUC = " + std::to_string(prCodTFucPara),
                TExecuteAs::eaExecute);
    CommandText("insert into QRHF_FUNCOES_TVSFUC (BDCODPLAFUC,BDCODTFUC," + colunas + ") select " +
                    std::to_string(prCodPlaFucPara) + "," + std::to_string(prCodTFucPara) + "," + colunas +
                    " from QRHF_FUNCOES_TVSFUC where BDCODPLAFUC = " + std::to_string(prCodPlaFucDe) +
                    " and BDCODTFUC = " + std::to_string(prCodTFucDe),
                TExecuteAs::eaExecute);
}

void TVerbasSimFucMGR::Select_RelacaoVerbasAssociadas(const std::string &prFuc, int prTipoVerba, int prRef) {
    const std::string sql = nivel::RelacaoVerbasAssociadas(nivel::TNivelRelacao::nrFuncao, prFuc, prTipoVerba, prRef);
    if (!sql.empty())
        CommandText(sql);
    SetIndexFieldNames("BDCODPLAFUC;BDCODTFUC");
}

void TVerbasSimFucMGR::SelectConsulta(int prCodPlano, int prCodFuc) {
    std::string sql =
        "select TVSFuc.BDCODPLAFUC, TVSFuc.BDCODTFUC, TVSFuc.BDCODVER, TVSFuc.BDANOINIVSFUC, "
        "TVSFuc.BDMESINIVSFUC, TVSFuc.BDDIAINIVSFUC, TVSFuc.BDANOFIMVSFUC, TVSFuc.BDMESFIMVSFUC, "
        "TVSFuc.BDDIAFIMVSFUC, TVSFuc.BDFORMULAREFFUC, TVSFuc.BDFORMULAVALFUC, V.BDDESCVER, P.bdnomplafuc, "
        "F.bddesctfuc from QRHF_FUNCOES_TVSFUC TVSFuc "
        "left outer join QRH_BASE_TVERBAS V on (V.BDCODVER = TVSFuc.BDCODVER) "
        "left outer join QRH_BASE_TFUNCOES P on (P.BDCODPLAFUC = TVSFuc.BDCODPLAFUC) "
        "left outer join QRH_FUNCOES_TFUC F on (F.BDCODPLAFUC = TVSFuc.BDCODPLAFUC and "
        "F.BDCODTFUC = TVSFuc.BDCODTFUC) ";
    if (prCodPlano != 0) {
        sql += "where TVSFuc.BDCODPLAFUC = " + std::to_string(prCodPlano) + " ";
        if (prCodFuc != 0)
            sql += "and TVSFuc.BDCODTFUC = " + std::to_string(prCodFuc) + " ";
    }
    CommandText(sql + "order by TVSFuc.BDCODPLAFUC, TVSFuc.BDCODTFUC, TVSFuc.BDCODVER, TVSFuc.BDANOINIVSFUC, "
                      "TVSFuc.BDMESINIVSFUC, TVSFuc.BDANOFIMVSFUC, TVSFuc.BDMESFIMVSFUC");
}

} // namespace folha
