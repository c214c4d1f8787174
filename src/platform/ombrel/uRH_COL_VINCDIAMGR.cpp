#include "platform/ombrel/uRH_COL_VINCDIAMGR.h"

#include "platform/Variant.h"

namespace folha {

bool TRH_COL_VINCDIAMGR::Select_CalculoIndividual(int prCodEmp, int prCodCol, int) {
    // The contract keeps the function in force; the HR module's daily history is not kept here.
    CommandText("select C.BDCODEMP, C.BDCODCOL, C.BDCODPLAFUC, C.BDCODTFUC, F.BDDESCTFUC from QRH_EMP_TCOLCON C "
                "left join QRH_FUNCOES_TFUC F on F.BDCODPLAFUC = C.BDCODPLAFUC and F.BDCODTFUC = C.BDCODTFUC "
                "where C.BDCODEMP = ? and C.BDCODCOL = ?",
                {Variant(prCodEmp), Variant(prCodCol)});
    return !Eof();
}

} // namespace folha
