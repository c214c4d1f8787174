/*
 * Sums gross and relieved revenue per company over a range of yyyymm months. The public selections
 * only work out the range; SelectPeriodo builds and runs the query.
 */
#include "platform/ombrel/uQRH_EMP_TPBM_RECMGR.h"

#include "platform/StringUtils.h"

#include <algorithm>

namespace folha {

void TQRH_EMP_TPBM_RECMGR::SelectPeriodo(const std::string &prCondEmpresa, int prRefIni, int prRefFim) {
    // Gross revenue once per month (its own branch), the relieved revenue of every kind of the months.
    std::string cond;
    // Upper-casing first lets the replacement find the column in any case. Without the alias,
    // BDCODEMP would be ambiguous in the branch that joins both tables.
    if (!Trim(prCondEmpresa).empty())
        cond = " and " + StringReplace(UpperCase(prCondEmpresa), "BDCODEMP", "E.BDCODEMP");
    const std::string periodo =
        " where E.BDREF between " + std::to_string(prRefIni) + " and " + std::to_string(prRefFim) + cond;
    // A plain join would repeat the gross revenue per relieved kind: 1000 with two kinds would sum
    // to 2000.
    CommandText("select FAT.BDCODEMP, sum(FAT.BDBASEFAT) bdbasefat, sum(FAT.BDBASE) bdbase from ("
                "select E.BDCODEMP, E.BDBASEFAT, cast(0 as numeric(18,4)) BDBASE from QRH_EMP_TPBM E" +
                periodo +
                " union all select E.BDCODEMP, cast(0 as numeric(18,4)) BDBASEFAT, coalesce(I.BDBASE, 0) BDBASE "
                "from QRH_EMP_TPBM E join QRH_EMP_TPBM_REC I on (I.BDCODEMP = E.BDCODEMP and I.BDREF = E.BDREF)" +
                periodo + ") FAT group by FAT.BDCODEMP order by FAT.BDCODEMP");
    SetIndexFieldNames("BDCODEMP");
    First();
}

void TQRH_EMP_TPBM_RECMGR::SelectBasesPBM(const std::string &prCondEmpresa, int prRef) {
    SelectPeriodo(prCondEmpresa, prRef, prRef);
}

void TQRH_EMP_TPBM_RECMGR::SelectBasesPBM13Sal(const std::string &prCondEmpresa, int prRef) {
    const int ano = prRef / 100;
    // Reference 202405 gives 202312 to 202405; reference 202412 stops at 202411.
    SelectPeriodo(prCondEmpresa, (ano - 1) * 100 + 12, std::min(prRef, ano * 100 + 11));
}

void TQRH_EMP_TPBM_RECMGR::SelectBasesPBM13SalResc(const std::string &prCondEmpresa, int prRef) {
    // No November cap here: reference 202412 gives 202312 to 202412.
    SelectPeriodo(prCondEmpresa, (prRef / 100 - 1) * 100 + 12, prRef);
}

} // namespace folha
