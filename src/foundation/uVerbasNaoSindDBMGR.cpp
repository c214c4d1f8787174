#include "foundation/uVerbasNaoSindDBMGR.h"

#include "foundation/uVerbasNivel.h"
#include "platform/StringUtils.h"

namespace folha {

void TVerbasNaoSindMGR::SelectCalc(const std::string &prSind, int prDatIni, int prDatFim) {
    std::string sql = "select BDCODSINTRAB, BDCODVER, BDDATAINI, BDDATAFIM, BDDIAINI, BDMESINI, BDANOINI, BDDIAFIM, "
                      "BDMESFIM, BDANOFIM, BDDESCCOND BDFORMULAREF, CAST(null as VARCHAR(1000)) BDFORMULAVAL, "
                      "BDFERIASVN, BD13VN from VW_VERBAS_NAO_SIND_ATUAL where " +
                      nivel::PeriodoValido("");
    if (!Trim(prSind).empty())
        sql += " and " + prSind;
    CommandText(sql, nivel::PeriodoValores(prDatIni, prDatFim));
    SetIndexFieldNames("BDCODSINTRAB;BDDATAINI");
}

void TVerbasNaoSindMGR::SelectCalc(const std::string &, const std::string &, int prDatIni, int prDatFim) {
    SelectCalc(std::string(), prDatIni, prDatFim);
}

void TVerbasNaoSindMGR::InsertVerbaNaoSind(int prSind, int prDiaIni, int prMesIni, int prAnoIni, int prDiaFim,
                                           int prMesFim, int prAnoFim, int prVerba, bool prFerias, bool pr13,
                                           const std::string &prCondicao) {
    CommandText("insert into QRHF_BASE_TVNSIND (BDCODSINTRAB, BDANOINIVNSIND, BDMESINIVNSIND, BDDIAINIVNSIND, "
                "BDANOFIMVNSIND, BDMESFIMVNSIND, BDDIAFIMVNSIND, BDCODVER, BDFERIASVNSIND, BD13VNSIND, "
                "BDDESCCONDSIND) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {Variant(prSind), Variant(prAnoIni), Variant(prMesIni), Variant(prDiaIni), Variant(prAnoFim),
                 Variant(prMesFim), Variant(prDiaFim), Variant(prVerba), Variant(prFerias ? "TRUE" : "FALSE"),
                 Variant(pr13 ? "TRUE" : "FALSE"), Variant(prCondicao)},
                TExecuteAs::eaExecute);
}

void TVerbasNaoSindMGR::DeleteVerbaNaoSind(int prSind, int prDiaIni, int prMesIni, int prAnoIni, int prDiaFim,
                                           int prMesFim, int prAnoFim, int prVerba) {
    CommandText(
        "delete from QRHF_BASE_TVNSIND where BDCODSINTRAB = " + std::to_string(prSind) +
            " and BDCODVER = " + std::to_string(prVerba) + " and BDANOINIVNSIND = " + std::to_string(prAnoIni) +
            " and BDMESINIVNSIND = " + std::to_string(prMesIni) + " and BDDIAINIVNSIND = " + std::to_string(prDiaIni) +
            " and BDANOFIMVNSIND = " + std::to_string(prAnoFim) + " and BDMESFIMVNSIND = " + std::to_string(prMesFim) +
            " and BDDIAFIMVNSIND = " + std::to_string(prDiaFim),
        TExecuteAs::eaExecute);
}

void TVerbasNaoSindMGR::DeleteVerbasSal(int prSind) {
    CommandText("delete from QRHF_BASE_TVNSIND where BDCODSINTRAB = " + std::to_string(prSind) + " and " +
                    nivel::VerbasDeSalario(),
                TExecuteAs::eaExecute);
}

void TVerbasNaoSindMGR::SelectConsulta(int prCodSind) {
    std::string sql =
        "select T.BDCODSINTRAB, T.BDCODVER, T.BDANOINIVNSIND, T.BDMESINIVNSIND, T.BDDIAINIVNSIND, T.BDANOFIMVNSIND, "
        "T.BDMESFIMVNSIND, T.BDDIAFIMVNSIND, T.BDFERIASVNSIND, T.BD13VNSIND, T.BDDESCCONDSIND, V.BDDESCVER, "
        "S.BDDESCSINTRAB from QRHF_BASE_TVNSIND T "
        "left outer join QRH_BASE_TVERBAS V on (V.BDCODVER = T.BDCODVER) "
        "left outer join QRH_BASE_TSINDTRAB S on (S.BDCODSINTRAB = T.BDCODSINTRAB) ";
    if (prCodSind != 0)
        sql += "where T.BDCODSINTRAB = " + std::to_string(prCodSind) + " ";
    CommandText(
        sql +
        "order by T.BDCODSINTRAB, T.BDCODVER, T.BDANOINIVNSIND, T.BDMESINIVNSIND, T.BDANOFIMVNSIND, T.BDMESFIMVNSIND");
}

} // namespace folha
