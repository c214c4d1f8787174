#include "engine/uFolhaNormalGravada.h"

#include "platform/jovconn/uConexao.h"

namespace folha {

bool FolhaNormalGravada(int prEmp, int prCol, int prRef) {
    const Variant e(prEmp), c(prCol), r(prRef);
    return !ConexaoAtual()
                ->Query("select 1 from RDB$DATABASE where exists (select 1 from QRHF_EMP_TFOLHANORMAL where BDCODEMP "
                        "= ? and BDCODCOL = ? and BDREFFN = ? and BDTAGFN is null) or exists (select 1 from "
                        "QRHF_EMP_TFOLHATOMADOR where BDCODEMP = ? and BDCODCOL = ? and BDREFTOMADOR = ? and BDTAGFT "
                        "is null)",
                        {e, c, r, e, c, r})
                .rows.empty();
}

int UltimaFolhaNormalApos(int prEmp, int prCol, int prRef) {
    const Variant e(prEmp), c(prCol), r(prRef);
    const auto q = ConexaoAtual()->Query(
        "select max(R) from (select BDREFFN R from QRHF_EMP_TFOLHANORMAL where BDCODEMP = ? and BDCODCOL = ? and "
        "BDREFFN > ? and BDTAGFN is null union all select BDREFTOMADOR from QRHF_EMP_TFOLHATOMADOR where BDCODEMP = ? "
        "and BDCODCOL = ? and BDREFTOMADOR > ? and BDTAGFT is null)",
        {e, c, r, e, c, r});
    return q.rows.empty() || q.rows[0][0].IsNull() ? 0 : q.rows[0][0].AsInteger();
}

} // namespace folha
