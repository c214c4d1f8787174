/*
 * Reads and writes fixed salary advances by two paths. Select_Calculo loads the manager's own rows
 * for a calculation, while the static Grava and Consulta go straight to the current connection and
 * leave loaded rows alone.
 */
#include "foundation/uQRHF_EMP_TADSAL_FIXODBMGR.h"

#include "platform/StringUtils.h"
#include "platform/jovconn/uConexao.h"

namespace folha {

namespace {
// The parentheses keep an "or" inside the condition from undoing the other filters. Upper-casing
// also changes quoted values in it.
std::string Termo(const std::string &prCond) { return Trim(prCond).empty() ? "" : " and (" + UpperCase(prCond) + ")"; }
} // namespace

void TQRHF_EMP_TADSAL_FIXOMGR::Select_Calculo(const std::string &prCodEmp, const std::string &prCodCol, int prRef) {
    // The value test stays outside the subquery so that a 0 row can still be the latest. With 500
    // at month 10 and 0 at month 14, month 12 gives 500 and month 15 gives no row.
    CommandText("select F.BDCODEMP, F.BDCODCOL, F.BDREFADSAL, F.BDVALORADSAL from QRHF_EMP_TADSAL_FIXO F where "
                "F.BDREFADSAL = (select max(G.BDREFADSAL) from QRHF_EMP_TADSAL_FIXO G where G.BDCODEMP = F.BDCODEMP "
                "and G.BDCODCOL = F.BDCODCOL and G.BDREFADSAL <= ?) and F.BDVALORADSAL > 0" +
                    Termo(prCodEmp) + Termo(prCodCol) + " order by F.BDCODEMP, F.BDCODCOL",
                {Variant(prRef)});
}

void TQRHF_EMP_TADSAL_FIXOMGR::Grava(int prEmp, int prCol, int prRef, Currency prValor) {
    // The matching columns act as the key, so a second write for the same month overwrites the
    // first.
    ConexaoAtual()->Execute("update or insert into QRHF_EMP_TADSAL_FIXO (BDCODEMP, BDCODCOL, BDREFADSAL, "
                            "BDVALORADSAL) values (?, ?, ?, ?) matching (BDCODEMP, BDCODCOL, BDREFADSAL)",
                            {Variant(prEmp), Variant(prCol), Variant(prRef), Variant(prValor)});
}

std::vector<TAdiantamentoFixo> TQRHF_EMP_TADSAL_FIXOMGR::Consulta(int prEmp, int prCol) {
    std::vector<TAdiantamentoFixo> r;
    for (const auto &l : ConexaoAtual()
                             ->Query("select BDREFADSAL, BDVALORADSAL from QRHF_EMP_TADSAL_FIXO where BDCODEMP = ? and "
                                     "BDCODCOL = ? order by BDREFADSAL",
                                     {Variant(prEmp), Variant(prCol)})
                             .rows)
        r.push_back({l[0].AsInteger(), l[1].AsCurrency()});
    return r;
}

} // namespace folha
