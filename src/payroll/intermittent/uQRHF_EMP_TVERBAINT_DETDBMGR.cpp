#include "payroll/intermittent/uQRHF_EMP_TVERBAINT_DETDBMGR.h"

#include "platform/jovcomp/uSalvaTexto.h"

#include <utility>
#include <vector>

namespace folha {

void TQRHF_EMP_TVERBAINT_DETMGR::Select_CalculoIndividual(int prEmp, int prCol, int prRef, int prContrato) {
    SetCompentencia(prRef);
    std::vector<Variant> params;
    // The month, then each code only when not 0 (the instalments take no convocation).
    const auto filtro = [&](const std::string &prMes, bool prComContrato) {
        std::string w = " where " + prMes + " = ?";
        params.emplace_back(prRef);
        const std::pair<const char *, int> codigos[] = {
            {" and X.BDCODEMP = ?", prEmp}, {" and X.BDCODCOL = ?", prCol}, {" and X.BDCODCONTTI = ?", prContrato}};
        for (const auto &[condicao, valor] : codigos)
            if (valor != 0 && (prComContrato || std::string(condicao).find("CONTTI") == std::string::npos)) {
                w += condicao;
                params.emplace_back(valor);
            }
        return w;
    };
    // Per-taker lines carry their line number where the kind goes, the convocation's own lines kind 4.
    std::string sql =
        "select X.BDCODEMP, X.BDCODCOL, X.BDCODVER, X.BDREFTOMADOR, X.BDREFVFTD BDREFV, X.BDREFAUXVFTD BDREFAUXV, "
        "X.BDVALVFTD BDVALV, X.BDIGNREFAVFTD BDIGNREFAV, X.BDIGNREFVFTD BDIGNREFV, X.BDIGNVALVFTD BDIGNVALV, 0, "
        "X.BDDETALHEFTD BDDETALHE, X.BDITEMFTD BDTIPODET, X.BDORDEMDETALHE, Y.BDCOMPESP, Y.BDFORMREFAUX, Y.BDFORMREF, "
        "Y.BDFORMVAL from QRHF_EMP_TVERBATOMINT_DET X join QRHF_EMP_TVERBATOMINT Y on (Y.BDCODEMP = X.BDCODEMP and "
        "Y.BDCODCOL = X.BDCODCOL and Y.BDREFTOMADOR = X.BDREFTOMADOR and X.BDORDEM = Y.BDORDEM and Y.BDCODCONTTI = "
        "X.BDCODCONTTI and X.BDCODVER = Y.BDCODVER) ";
    sql += filtro("X.BDREFTOMADOR", true);
    sql += " UNION select X.BDCODEMP, X.BDCODCOL, X.BDCODVER, X.BDREFFN, X.BDREFVFND, X.BDREFAUXVFND, X.BDVALVFND, "
           "X.BDIGNREFAVFND, X.BDIGNREFVFND, X.BDIGNVALVFND, 0 BDREFCOMP,    X.BDDETALHEFND, 4, X.BDORDEMDETALHE, "
           "Y.BDCOMPESP, Y.BDFORMREFAUX, Y.BDFORMREF, Y.BDFORMVAL from QRHF_EMP_TVERBAINT_DET X join "
           "QRHF_EMP_TVERBAINT Y ON (Y.BDCODEMP = X.BDCODEMP and Y.BDCODCOL = X.BDCODCOL and Y.BDREFFN = X.BDREFFN "
           "and Y.BDCODCONTTI = X.BDCODCONTTI and Y.BDCODVER = X.BDCODVER) ";
    sql += filtro("X.BDREFFN", true);
    // The month's instalments of the employee's plans, whatever the convocation.
    sql += " UNION select X.BDCODEMP, X.BDCODCOL, Y.BDCODVER, X.BDREFPI, 0.0000, 0.0000, X.BDVALORPI, 'FALSE', "
           "'FALSE', 'FALSE', 0 , 'Parcela '||X.BDPARCELAPI||' de '||Y.BDQTDMESESPAR, X.BDPARCELAPI, X.BDCODPARC, "
           "CAST(null as varchar(300)), CAST(null as varchar(5000)), CAST(null as varchar(5000)), CAST(null as "
           "varchar(5000)) from QRH_EMP_TPARCELAMENTOS_ITENS X JOIN QRH_EMP_TPARCELAMENTOS Y ON (Y.bdcodemp = "
           "X.bdcodemp AND Y.bdcodcol = X.bdcodcol AND Y.bdcodparc = X.bdcodparc) ";
    sql += filtro("X.BDREFPI", false);
    SalvaTextoArquivoProjeto("DetalhadoFolhaInt.sql", sql);
    CommandText(sql, params);
}

} // namespace folha
