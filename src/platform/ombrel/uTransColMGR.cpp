/*
 * Builds the transfer queries and positions on their rows. One select takes a month's arrivals,
 * with the caller's conditions rewritten to the destination columns, and indexes them for the
 * search by destination; the other takes a company's transfers in both directions, whatever their
 * date.
 */
#include "platform/ombrel/uTransColMGR.h"

#include "platform/Referencia.h"
#include "platform/StringUtils.h"

namespace folha {

void TTransColMGR::Select_Provisao(const std::string &prCodEmp, const std::string &prCodCol, int prRefCalc) {
    // The caller's conditions name the contract the person works on now: the destination of the transfer.
    std::string w;
    if (!Trim(prCodEmp).empty())
        w += " and (" + StringReplace(UpperCase(Trim(prCodEmp)), "BDCODEMP", "T.BDCODEMPDEST") + ")";
    // The filter is searched in an uppercase copy but cut from the original text, so the rest of
    // it keeps its case. The 8 skips the length of "BDCODCOL".
    if (prCodCol.find("TEMP_FILTRO_COLCON_REL") != std::string::npos) {
        // A report's employee filter: only its leading column names the destination.
        const std::string c = Trim(prCodCol);
        const size_t pos = UpperCase(c).find("BDCODCOL");
        w += " and (" + (pos == std::string::npos ? c : c.substr(0, pos) + "T.BDCODCOLDEST" + c.substr(pos + 8)) + ")";
    } else if (!Trim(prCodCol).empty())
        w += " and (" + StringReplace(UpperCase(Trim(prCodCol)), "BDCODCOL", "T.BDCODCOLDEST") + ")";
    // Both ends of the between are included, so transfers on the first and on the last day of the
    // month count.
    CommandText("select T.BDCODTRANS, T.BDCODEMPORIG, T.BDCODCOLORIG, T.BDCODEMPDEST, T.BDCODCOLDEST, T.BDCODPTRAN, "
                "T.BDDATATRF from QRH_EMP_TTRANSCOL T where T.BDCODEMPDEST is not null and T.BDCODCOLDEST is not "
                "null and T.BDDATATRF between ? and ?" +
                    w + " order by T.BDCODEMPDEST, T.BDCODCOLDEST, T.BDDATATRF",
                {Variant(PrimeiroDiaMes(prRefCalc)), Variant(UltimoDiaMes(prRefCalc))});
    SetIndexFieldNames("BDCODEMPDEST;BDCODCOLDEST");
}

bool TTransColMGR::SearchDestino(int prCodEmp, int prCodCol) {
    return SearchKey("BDCODEMPDEST;BDCODCOLDEST", {Variant(prCodEmp), Variant(prCodCol)});
}

// A transfer within the same company meets both conditions but comes as a single row. The aliases
// repeat the destination and the date under the names the callers read.
void TTransColMGR::Select_Calc_Ind_Novo(int prCodEmp, int) {
    const std::string e = std::to_string(prCodEmp);
    CommandText("select BDCODEMPORIG, BDCODCOLORIG, BDDATATRF BDDATATRFORIG, BDCODEMPDEST, BDCODCOLDEST, BDDATATRF "
                "BDDATATRFDEST, BDCODEMPDEST BDCODEMP, BDCODCOLDEST BDCODCOL, BDDATATRF BDDATATRFCOL from "
                "QRH_EMP_TTRANSCOL where BDCODEMPORIG = " +
                e + " or BDCODEMPDEST = " + e + " order by BDDATATRF");
}

} // namespace folha
