/*
 * Looks an instalment up by its five key columns; the values must keep the order of the column
 * names.
 */
#include "payroll/normal/uQRHF_EMP_TPARCDETCALCDBMGR.h"

namespace folha {

bool TQRHF_EMP_TPARCDETCALCMGR::SearchParcela(int prEmp, int prCol, int prCodParc, int prParcela, int prRef) {
    return SearchKey("BDCODEMP;BDCODCOL;BDCODPARC;BDPARCELAPI;BDREFCALC",
                     {Variant(prEmp), Variant(prCol), Variant(prCodParc), Variant(prParcela), Variant(prRef)});
}

} // namespace folha
