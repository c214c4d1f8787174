/*
 * Builds the select that reads a stored procedure's alimony rows for a range of months, writing
 * the arguments into the text as literals.
 */
#include "payroll/normal/uDepPensaoFNDBMGR.h"

namespace folha {

void TDepPensaoFNMGR::Select_RelatorioPagPensoes(int prRefIni, int prRefFim, const std::array<bool, 9> &prFlags,
                                                 int prOrdem) {
    std::string sql = "select * from SP_QRHF_PENSAO_MES(" + std::to_string(prRefIni) + ", " + std::to_string(prRefFim);
    // The flags are positional arguments, so their array order matters.
    for (bool f : prFlags)
        sql += f ? ", 1" : ", 0";
    sql += ")";
    sql += prOrdem == 1 ? " order by BDCODEMP, BDREF, BDNOMCOLUPPER, BDCODCOL, BDNOMBENEFUPPER, BDCODDPN, BDTIPO "
                        : " order by BDCODEMP, BDREF, BDCODCOL, BDCODDPN, BDTIPO ";
    CommandText(sql);
}

} // namespace folha
