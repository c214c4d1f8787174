/*
 * Selects the partner of a company in force in a given month and reads his fields as trimmed text.
 * The getters read the row getResponsavel positioned on, so it must be called first.
 */
#include "returns/uSociosMGR.h"

#include "platform/StringUtils.h"

namespace folha {

bool TSociosMGR::getResponsavel(int prCodEmp, int prAnoMes, bool prResponsavel) {
    FEmpresa = prCodEmp;
    // A missing entry counts as 0 and always qualifies; a missing or zero exit means still in
    // office. The exit month itself counts: exit 202403 qualifies for 202403 but not for 202404.
    CommandText("select first 1 SOC.* from EMPRESAS_TSOC SOC where SOC.BDCODEMP = ? and "
                "coalesce(SOC.BDREFENTSOC, 0) <= ? and (coalesce(SOC.BDREFSAISOC, 0) = 0 or SOC.BDREFSAISOC >= ?)" +
                    std::string(prResponsavel ? " and upper(trim(SOC.BDRESPONSAVELSOC)) = 'TRUE'" : "") +
                    " order by SOC.BDCODSOC",
                {Variant(prCodEmp), Variant(prAnoMes), Variant(prAnoMes)});
    return !IsEmpty();
}

std::string TSociosMGR::Texto(const char *prCampo) const {
    if (IsEmpty())
        return {};
    const TField f = const_cast<TSociosMGR *>(this)->FN(prCampo);
    return f.IsNull() ? std::string() : Trim(f.AsString());
}

int TSociosMGR::GetDDSOC() const {
    std::string d;
    for (char c : Texto("BDDDDSOC"))
        if (c >= '0' && c <= '9')
            d += c;
    // At most four digits are converted, which keeps the number within range. "(011)" gives 11.
    return d.empty() ? 0 : std::stoi(d.substr(0, 4));
}

} // namespace folha
