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

void TFichaInssMGR::SelectCalculosFolhaIntermitente(int prEmp, int prCol, int prRefCalc, int prCodCont) {
    const auto anteriores = [&](const char *tabela, const char *sufixo, const char *referencia) {
        return std::string(" select sum(FN.BDBINSS") + sufixo + ") as BINSSFN, sum(FN.BDBINSS13" + sufixo +
               ") as BINSS13, FN.BDCODCONTTI as BDCODCONTTI from " + tabela +
               " FN where FN.BDCODEMP = " + std::to_string(prEmp) + " and FN.BDCODCOL = " + std::to_string(prCol) +
               " and FN." + referencia + " = " + std::to_string(prRefCalc) + " and FN.BDCODCONTTI < " +
               std::to_string(prCodCont) + " group by FN.BDCODCONTTI ";
    };
    CommandText(anteriores("QRHF_EMP_TFOLHAINT", "FN", "BDREFFN") + "union all" +
                anteriores("QRHF_EMP_TFOLHATOMINT", "FT", "BDREFTOMADOR"));
}

} // namespace folha
