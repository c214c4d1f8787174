/*
 * Keeps the paid plan items as rows keyed by employee and plan item, and reads them back joined to
 * the plan.
 */
#include "payroll/normal/uQRHF_EMP_TMEDIASPAGASDBMGR.h"

namespace folha {

void TQRHF_EMP_TMEDIASPAGASMGR::RegistraPaga(int prCodEmp, int prCodCol, int prCodPMS, int prCodIMS) {
    std::vector<Variant> chave{Variant(prCodEmp), Variant(prCodCol), Variant(prCodPMS), Variant(prCodIMS)};
    // Recording the same item twice edits the row already in the set instead of adding a
    // duplicate.
    if (SearchKey("BDCODEMP;BDCODCOL;BDCODPMS;BDCODIMS", chave))
        Edit();
    else
        Append();
    SetCODEMP(prCodEmp);
    SetCODCOL(prCodCol);
    SetCODPMS(prCodPMS);
    SetCODIMS(prCodIMS);
    Post();
}

void TQRHF_EMP_TMEDIASPAGASMGR::select_HomologNet(int prCodEmp, int prCodCol) {
    // Being an inner join, it drops paid items that the plan no longer has.
    CommandText("select m.bdcodemp, m.bdcodcol, i.bdcodpms, i.bdcodims, i.bdtipoims, i.bdmedferims, i.bdmesesims, "
                "i.bdrangeims  from QRHF_EMP_TMEDIASPAGAS m  join QRH_BASE_ITEMS_MEDIASSIND i on (i.bdcodpms = "
                "m.bdcodpms and i.bdcodims = m.bdcodims)  where m.bdcodemp = " +
                std::to_string(prCodEmp) + " and m.bdcodcol = " + std::to_string(prCodCol));
}

} // namespace folha
