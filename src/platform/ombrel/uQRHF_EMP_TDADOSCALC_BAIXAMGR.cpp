#include "platform/ombrel/uQRHF_EMP_TDADOSCALC_BAIXAMGR.h"

namespace folha {

void TQRHF_EMP_TDADOSCALC_BAIXAMGR::NovaLinha(int prCodEmp, int prCodCol, int prRef, int prTipoCalc,
                                               Currency prLiquido) {
    if (FieldCount() == 0) // the write set is opened by its first row
        CarregaEstruturaTabela("");
    Append();
    SetCHAVE(0);
    SetCODEMP(prCodEmp);
    SetCODCOL(prCodCol);
    SetREFERENCIA(prRef);
    SetTIPOCALC(prTipoCalc);
    SetLIQUIDO(prLiquido);
    Post();
}

} // namespace folha
