/*
 * Answers whether an individual contributor's invoice is already stored, and loads a company's
 * invoices for listing. The duplicate check runs on a manager of its own, while the listing fills
 * the manager it is called on.
 */
#include "payroll/other/invoices/uLancamentoNFContDBMGR.h"

#include "platform/StringUtils.h"

#include <memory>

namespace folha {

namespace {
// " = value" for a value neither null nor 0, else " is null".
std::string Teste(const Variant &v) {
    // SQL never matches "= null", so a missing code needs its own test: 12 gives " = 12", while 0
    // and null both give " is null".
    if (v.IsNull() || v.AsInt64() == 0)
        return " is null";
    return " = " + std::to_string(v.AsInt64());
}
} // namespace

bool TLancamentoNFContMGR::ExisteUnique(int prCODEMP, int prREFNF, const Variant &prNOTAFISCAL, const Variant &prTIPONF,
                                        const Variant &prCODTER, const Variant & /*prCODCENTRO*/,
                                        const Variant &prCODTPCC, const Variant &prCHAVE) {
    // A separate manager runs the query, so the rows loaded in this one stay as they are; the
    // unique_ptr frees it on every exit.
    std::unique_ptr<TLancamentoNFContMGR> consulta(CreateMgr(nullptr, false));
    // The invoice number is the only free text here and goes through QuotedStr; the other values
    // are written as integers. A null number is compared as an empty one on both sides.
    std::string sql = "select bdCODEMP, bdREFNF from QRHF_EMP_TNFCONT where bdCODEMP = " + std::to_string(prCODEMP) +
                      " and bdREFNF = " + std::to_string(prREFNF) + " and coalesce(BDNOTAFISCAL,'') = " +
                      QuotedStr(prNOTAFISCAL.IsNull() ? std::string() : prNOTAFISCAL.AsString()) +
                      " and BDTIPONF = " + std::to_string(prTIPONF.IsNull() ? 0 : prTIPONF.AsInt64()) +
                      " and BDCODTER " + Teste(prCODTER) + " and BDCODTPCC " + Teste(prCODTPCC);
    // Without a key, as for a new invoice, every stored row counts.
    if (!prCHAVE.IsNull())
        sql += " and bdCHAVE <> " + std::to_string(prCHAVE.AsInt64());
    consulta->CommandText(sql);
    return !consulta->IsEmpty();
}

void TLancamentoNFContMGR::getConsultaNFCont(int prCODEMP) {
    // The outer joins keep invoices that have no contributor name or no cost centre.
    CommandText("select cont.BDCODEMP, cont.BDCHAVE, cont.BDREFNF, cont.BDNOTAFISCAL, cont.BDTIPONF, cont.BDCODTER, "
                "ter.BDNOME BDNOMETER, cont.BDCODTPCC, custom.BDNOMETOM, cont.BDDATAEMINF, cont.BDVALNF, "
                "cont.BDTIPOLAN "
                " from QRHF_EMP_TNFCONT cont "
                "left outer join SP_NOME_TERCEIRO(cont.bdREFNF,cont.bdCODTER) "
                "ter on (ter.bdCODTER =  cont.bdCODTER) "
                "left outer join QRH_BASE_TCUSTOM custom on (custom.bdcodcentro = cont.bdcodcentro and "
                "custom.bdcodtpcc = cont.bdcodtpcc) "
                " where bdCODEMP = " +
                std::to_string(prCODEMP));
}

} // namespace folha
