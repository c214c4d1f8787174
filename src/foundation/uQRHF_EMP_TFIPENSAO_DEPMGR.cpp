/*
 * Lists alimony payments with a where clause built from the filters in use.
 */
#include "foundation/uQRHF_EMP_TFIPENSAO_DEPMGR.h"

#include <string>

namespace folha {

void TQRHF_EMP_TFIPENSAO_DEPMGR::Select_Consulta(int prCodEmp, int prCodCol, int prRef, int prCodFIR) {
    std::string where;
    const std::pair<const char *, int> filtros[] = {
        {"BDCODEMP = ", prCodEmp}, {"BDCODCOL = ", prCodCol}, {"BDCOMPPEND = ", prRef}, {"BDCODFIR = ", prCodFIR}};
    // A 0 means no filter, so 0 itself cannot be searched for. Arguments 1, 0, 0, 7 give " where
    // BDCODEMP = 1 and BDCODFIR = 7"; four zeros give no where clause.
    for (const auto &[coluna, valor] : filtros)
        if (valor != 0)
            where += (where.empty() ? " where " : " and ") + std::string(coluna) + std::to_string(valor);
    CommandText("select BDCODEMP, BDCODCOL, BDCODBENEF, BDCOMPPEND, BDVALPEND, BDTIPOPEND, BDCODFIR from "
                "QRHF_EMP_TFIPENSAO_DEP" +
                where + " order by BDCODEMP, BDCODCOL, BDCOMPPEND, BDCODBENEF");
}

} // namespace folha
