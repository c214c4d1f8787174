// The consultation of a month's prepared pay items, for the companies and employees picked in the
// screen's search edits.
#include "engine/uMedias.h"
#include "platform/jovcomp/uEditCodigoSearch.h"
#include "platform/ombrel/uEditColCon.h"

namespace folha {

bool TVerbasPrepFNMGR::Inicializa() {
    FEditEmpresa = nullptr;
    FEditColaborador = nullptr;
    return TDAOFactory::Inicializa();
}

void TVerbasPrepFNMGR::getConsultaVerbasReferencia(int prRef) {
    const std::string ref = std::to_string(prRef);
    // The allocation of the order in force in the month: an employee's earlier allocations of the same
    // order would repeat every item.
    std::string sql =
        "select vpfn.bdcodemp, vpfn.bdcodcol, vpfn.bdordem, vpfn.bdreferencia, vpfn.bdcodver, vpfn.bdrefvpfn, "
        "vpfn.bdvalvpfn, tv.bddescver, fn.bddataentrada, fn.bdhoraentrada, fn.bdcodtpcc, fncta.bdnomcta, "
        "vpfn.bdcodtipo from QRHF_EMP_TVERBAPREPFN vpfn "
        "left join QRH_BASE_TVERBAS tv on (tv.bdcodver = vpfn.bdcodver) "
        "left join QRHF_EMP_TPREPFN fn on (fn.bdcodemp = vpfn.bdcodemp and fn.bdcodcol = vpfn.bdcodcol and "
        "fn.bdordem = vpfn.bdordem and fn.bdrefentrada = (select max(p2.bdrefentrada) from QRHF_EMP_TPREPFN p2 "
        "where p2.bdcodemp = vpfn.bdcodemp and p2.bdcodcol = vpfn.bdcodcol and p2.bdordem = vpfn.bdordem and "
        "p2.bdrefentrada <= " +
        ref +
        ")) left join VW_UNION_DADOS_CC fncta on (fncta.bdcodemp = fn.bdcodemp and fncta.bdcodcol = fn.bdcodcol and "
        "fncta.bdordem = fn.bdordem and fncta.bdrefentrada = fn.bdrefentrada) "
        "left join TIPOS_LANCAMENTOS_PADRAO tlp on (tlp.bdcodtipo = vpfn.bdcodtipo) "
        "where vpfn.bdreferencia = " +
        ref;
    // The edits give conditions of integer codes only.
    if (FEditEmpresa != nullptr && !FEditEmpresa->GetSQLMultiSelectInteger().empty())
        sql += " and " + FEditEmpresa->GetSQLMultiSelectString("vpfn.bdcodemp");
    if (FEditColaborador != nullptr && !FEditColaborador->GetSQLMultiSelectInteger().empty())
        sql += " and " + FEditColaborador->GetSQLMultiSelectString("vpfn.bdcodcol");
    SetCompentencia(prRef);
    CommandText(sql + " order by vpfn.bdcodemp, vpfn.bdcodcol, vpfn.bdcodver, vpfn.bdordem, vpfn.bdcodtipo");
}

} // namespace folha
