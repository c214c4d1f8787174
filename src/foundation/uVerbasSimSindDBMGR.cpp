#include "foundation/uVerbasSimSindDBMGR.h"

#include "foundation/uVerbasNivel.h"
#include "platform/StringUtils.h"

namespace folha {

void TVerbasSimSindMGR::SelectCalc(const std::string &prSind, int prDatIni, int prDatFim) {
    std::string sql = " select * from VW_VERBAS_SIM_SIND_ATUAL  where ";
    if (!Trim(prSind).empty())
        sql += prSind + " and ";
    CommandText(sql + nivel::PeriodoValido(""), nivel::PeriodoValores(prDatIni, prDatFim));
    SetIndexFieldNames("BDCODSINTRAB;BDDATAINI");
    Last();
}

void TVerbasSimSindMGR::SelectCalcSindicato(int prCodSind, int prDatIni, int prDatFim) {
    std::vector<Variant> valores{Variant(prCodSind)};
    for (Variant &v : nivel::PeriodoValores(prDatIni, prDatFim))
        valores.push_back(std::move(v));
    CommandText(" select * from VW_VERBAS_SIM_SIND_ATUAL  where BDCODSINTRAB = ? and " + nivel::PeriodoValido(""),
                valores);
    SetIndexFieldNames("BDCODSINTRAB;BDDATAINI");
    Last();
}

void TVerbasSimSindMGR::SelectCalc(const std::string &, const std::string &, int prDatIni, int prDatFim) {
    SelectCalc(std::string(), prDatIni, prDatFim);
}

void TVerbasSimSindMGR::CopiaVerbas(int prCodSindDe, int prCodSindPara) {
    if (prCodSindDe == prCodSindPara)
        return;
    const std::string colunas = "BDCODVER,BDANOINIVSSIND,BDMESINIVSSIND,BDDIAINIVSSIND,BDANOFIMVSSIND,BDMESFIMVSSIND,"
                                "BDDIAFIMVSSIND,BDFORMULAREFSIND,BDFORMULAVALSIND,BDFORMULAREFAUXSIND";
    CommandText("delete from QRHF_BASE_TVSSIND where BDCODSINTRAB = " + std::to_string(prCodSindPara),
                TExecuteAs::eaExecute);
    CommandText("insert into QRHF_BASE_TVSSIND (BDCODSINTRAB," + colunas + ") select " + std::to_string(prCodSindPara) +
                    "," + colunas + " from QRHF_BASE_TVSSIND where BDCODSINTRAB = " + std::to_string(prCodSindDe),
                TExecuteAs::eaExecute);
}

void TVerbasSimSindMGR::Select_RelacaoVerbasAssociadas(const std::string &prSind, int prTipoVerba, int prRef) {
    const std::string sql =
        nivel::RelacaoVerbasAssociadas(nivel::TNivelRelacao::nrSindicato, prSind, prTipoVerba, prRef);
    if (!sql.empty())
        CommandText(sql);
    SetIndexFieldNames("BDCODSINTRAB");
}

void TVerbasSimSindMGR::SelectConsulta(int prCodSind) {
    std::string sql = "select TVSSind.BDCODSINTRAB, TVSSind.BDCODVER, TVSSind.BDANOINIVSSIND, TVSSind.BDMESINIVSSIND, "
                      "TVSSind.BDDIAINIVSSIND, TVSSind.BDANOFIMVSSIND, TVSSind.BDMESFIMVSSIND, TVSSind.BDDIAFIMVSSIND, "
                      "TVSSind.BDFORMULAREFSIND, TVSSind.BDFORMULAVALSIND, V.BDDESCVER, S.BDDESCSINTRAB "
                      "from QRHF_BASE_TVSSIND TVSSind "
                      "left outer join QRH_BASE_TVERBAS V on (V.BDCODVER = TVSSind.BDCODVER) "
                      "left outer join QRH_BASE_TSINDTRAB S on (S.BDCODSINTRAB = TVSSind.BDCODSINTRAB) ";
    if (prCodSind != 0)
        sql += "where TVSSind.BDCODSINTRAB = " + std::to_string(prCodSind) + " ";
    CommandText(sql + "order by TVSSind.BDCODSINTRAB, TVSSind.BDCODVER, TVSSind.BDANOINIVSSIND, "
                      "TVSSind.BDMESINIVSSIND, TVSSind.BDANOFIMVSSIND, TVSSind.BDMESFIMVSSIND");
}

} // namespace folha
