// The instalments of the month: a plan (QRH_EMP_TPARCELAMENTOS) runs BDQTDMESESPAR months from its
// first month BDREFPI with the same value each month; the calculation reads the instalment of its month.
#include "engine/uCalculoContextoDB.h"

#include "platform/StringUtils.h"

namespace folha {

std::string TQRH_EMP_TPARCELAMENTOSMGR::GetSelectCalculo(const std::string &prCondEmp, const std::string &prCondCol,
                                                         int prRef) {
    // Months are counted as year * 12 + month, so that the number of an instalment is a difference.
    const std::string mes = std::to_string(prRef / 100 * 12 + prRef % 100);
    const std::string ordem = "(" + mes + " - (P.BDREFPI / 100 * 12 + mod(P.BDREFPI, 100)))";
    std::string where;
    TDAOFactory::AddCondWhere(where, StringReplace(UpperCase(prCondEmp), "BDCODEMP", "P.BDCODEMP"));
    TDAOFactory::AddCondWhere(where, StringReplace(UpperCase(prCondCol), "BDCODCOL", "P.BDCODCOL"));
    TDAOFactory::AddCondWhere(where, "P.BDREFPI <= " + std::to_string(prRef) + " and " + ordem +
                                         " < coalesce(P.BDQTDMESESPAR, 1)");
    return "select P.BDCODEMP, P.BDCODCOL, P.BDCODPARC, P.BDCODVER, " + std::to_string(prRef) +
           " BDREFPI, P.BDREFPI BDREFINIPI, " + ordem +
           " + 1 BDPARCELAPI, P.BDQTDMESESPAR, P.BDVALORPI, P.BDPROVDESCPAR, P.BDECONSIGNADO "
           "from QRH_EMP_TPARCELAMENTOS P" +
           where + " order by P.BDCODEMP, P.BDCODCOL, P.BDECONSIGNADO, P.BDCODPARC";
}

} // namespace folha
