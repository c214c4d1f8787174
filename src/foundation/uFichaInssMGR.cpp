#include "foundation/uFichaInssMGR.h"

#include <string>

namespace folha {

void TFichaInssMGR::SelectConsulta(int prEmp, int prCol) {
    std::string sql = "select FICHA.*, EMP.BDNOMEMP, COL.BDNOMCOL from QRHF_EMP_TFICHAINSS FICHA "
                      "left outer join VW_TEMPRESAS_REF EMP on (EMP.BDCODEMP = FICHA.BDCODEMP) "
                      "left outer join VW_QRH_EMP_TCOLCON_CAD COL on (COL.BDCODEMP = FICHA.BDCODEMP and "
                      "COL.BDCODCOL = FICHA.BDCODCOL) ";
    std::string where;
    if (prEmp > 0)
        where = "where FICHA.BDCODEMP = " + std::to_string(prEmp) + " ";
    if (prCol > 0)
        where += (where.empty() ? "where " : "and ") + std::string("FICHA.BDCODCOL = ") + std::to_string(prCol) + " ";
    // The names are those of the session's reference month, which the host keeps at its current one.
    CommandText(sql + where + "order by FICHA.BDCODEMP, FICHA.BDCODCOL");
}

} // namespace folha
