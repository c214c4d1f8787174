#include "engine/uFolhaNormalGravada.h"

#include "platform/jovconn/uConexao.h"

namespace folha {

std::set<int> ColaboradoresComFolhaNormalGravada(int prEmp, int prRef, int prDe, int prAte) {
    const Variant e(prEmp), r(prRef), de(prDe), ate(prAte);
    std::set<int> codigos;
    for (const auto &l :
         ConexaoAtual()
             ->Query("select BDCODCOL from QRHF_EMP_TFOLHANORMAL where BDCODEMP = ? and BDREFFN = ? and BDCODCOL "
                     "between ? and ? and BDTAGFN is null union select BDCODCOL from QRHF_EMP_TFOLHATOMADOR where "
                     "BDCODEMP = ? and BDREFTOMADOR = ? and BDCODCOL between ? and ? and BDTAGFT is null",
                     {e, r, de, ate, e, r, de, ate})
             .rows)
        codigos.insert(l[0].AsInteger());
    return codigos;
}

bool FolhaNormalGravada(int prEmp, int prCol, int prRef) {
    return !ColaboradoresComFolhaNormalGravada(prEmp, prRef, prCol, prCol).empty();
}

int UltimaFolhaNormalApos(int prEmp, int prDe, int prAte, int prRef) {
    const Variant e(prEmp), r(prRef), de(prDe), ate(prAte);
    const auto q = ConexaoAtual()->Query(
        "select max(R) from (select BDREFFN R from QRHF_EMP_TFOLHANORMAL where BDCODEMP = ? and BDCODCOL between ? "
        "and ? and BDREFFN > ? and BDTAGFN is null union all select BDREFTOMADOR from QRHF_EMP_TFOLHATOMADOR where "
        "BDCODEMP = ? and BDCODCOL between ? and ? and BDREFTOMADOR > ? and BDTAGFT is null)",
        {e, de, ate, r, e, de, ate, r});
    return q.rows.empty() || q.rows[0][0].IsNull() ? 0 : q.rows[0][0].AsInteger();
}

int UltimaFolhaNormalApos(int prEmp, int prCol, int prRef) { return UltimaFolhaNormalApos(prEmp, prCol, prCol, prRef); }

} // namespace folha
