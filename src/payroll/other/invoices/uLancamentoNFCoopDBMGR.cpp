/*
 * Answers whether a cooperative's invoice is already stored, and loads a company's invoices for
 * listing. The duplicate check uses a temporary manager, so it does not disturb the rows loaded in
 * the one it is called on.
 */
#include "payroll/other/invoices/uLancamentoNFCoopDBMGR.h"

#include "platform/StringUtils.h"

#include <memory>

namespace folha {

bool TLancamentoNFCoopMGR::ExisteUnique(int prCODEMP, int prREFNF, const Variant &prNOTAFISCAL,
                                        const Variant &prCODTPCC, const Variant &prCHAVE) {
    std::unique_ptr<TLancamentoNFCoopMGR> consulta(CreateMgr(nullptr, false));
    // Null and 0 both mean no cost centre, and must be searched with "is null", since "= 0" would
    // miss the rows stored with null.
    const bool semCentro = prCODTPCC.IsNull() || prCODTPCC.AsInt64() == 0;
    std::string sql = "select bdCODEMP, bdREFNF from QRHF_EMP_TNFCOOP where bdCODEMP = " + std::to_string(prCODEMP) +
                      " and bdREFNF = " + std::to_string(prREFNF) + " and coalesce(BDNOTAFISCAL,'') = " +
                      QuotedStr(prNOTAFISCAL.IsNull() ? std::string() : prNOTAFISCAL.AsString()) + " and BDCODTPCC " +
                      (semCentro ? std::string(" is null") : " = " + std::to_string(prCODTPCC.AsInt64()));
    // When an invoice is edited, its own row would otherwise be found as its duplicate.
    if (!prCHAVE.IsNull())
        sql += " and bdCHAVE <> " + std::to_string(prCHAVE.AsInt64());
    consulta->CommandText(sql);
    return !consulta->IsEmpty();
}

void TLancamentoNFCoopMGR::getConsultaNFCoop(int prCODEMP) {
    // The outer join keeps the invoices without a cost centre, whose taker's name then comes back
    // null. The centre is matched by plan and code together, as the code alone is looked up within
    // a plan.
    CommandText("select coop.BDCODEMP, coop.BDCHAVE, coop.BDREFNF, coop.BDNOTAFISCAL, coop.BDCODTPCC, "
                "custom.bdNOMETOM, coop.BDDATAEMINF, coop.BDVALNF, coop.BDPERCRETNF, coop.BDVALLIQNF "
                " from QRHF_EMP_TNFCOOP coop "
                "left outer join QRH_BASE_TCUSTOM custom on (custom.bdcodcentro = coop.bdcodcentro and "
                "custom.bdcodtpcc = coop.bdcodtpcc) "
                " where bdCODEMP = " +
                std::to_string(prCODEMP));
}

} // namespace folha
