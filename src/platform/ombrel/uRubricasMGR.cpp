/*
 * Reads the rubrics for the export and resolves a pay-item classification to its rubric.
 * SelectConsulta copies the mapping rows into a map and GetCodRubricaVerba answers from that map
 * alone, so it gives 0 for everything until SelectConsulta has run.
 */
#include "platform/ombrel/uRubricasMGR.h"

#include "platform/StringUtils.h"

namespace folha {

void TRubricasMGR::SelectRubricasParaExportacao(int prCodigo) {
    std::string sql = "select BDCODRUBRICA, BDDESCRUBRICA, BDTIPCALC, BDPROVDESC, BDFORMULA from QRH_BASE_TRUBRICAS";
    if (prCodigo > 0)
        sql += " where BDCODRUBRICA = " + std::to_string(prCodigo);
    CommandText(sql + " order by BDCODRUBRICA");
    SetIndexFieldNames("BDCODRUBRICA");
}

void TQRH_BASE_TRUBRICAS_VERBAMGR::SelectConsulta(int prCodigo) {
    std::string sql = "select BDCLAVER, BDCODRUBRICA from QRH_BASE_TRUBRICAS_VERBA";
    if (prCodigo > 0)
        sql += " where BDCODRUBRICA = " + std::to_string(prCodigo);
    CommandText(sql + " order by BDCLAVER");
    // Without clearing, mappings of an earlier, wider read would survive a filtered one.
    FMapa.clear();
    for (First(); !Eof(); Next())
        FMapa[Trim(FN("BDCLAVER").AsString())] = FN("BDCODRUBRICA").AsInteger();
}

int TQRH_BASE_TRUBRICAS_VERBAMGR::GetCodRubricaVerba(const std::string &prClassificacao) {
    // "0.001.1.0.001" is looked up whole, then level by level shorter ("0.001.1.0", "0.001.1", "0.001").
    std::string c = Trim(prClassificacao);
    while (!c.empty()) {
        if (const auto it = FMapa.find(c); it != FMapa.end())
            return it->second;
        // Cutting at the last dot compares whole levels: "0.001.10" is next tried as "0.001",
        // never as "0.001.1".
        const auto ponto = c.rfind('.');
        if (ponto == std::string::npos)
            break;
        c.resize(ponto);
    }
    return 0;
}

} // namespace folha
