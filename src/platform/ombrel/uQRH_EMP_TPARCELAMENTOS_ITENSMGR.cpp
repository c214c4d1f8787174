/*
 * Joins one month's instalments of an employee to their plans. Several plans may share a pay item,
 * so rows follow the plan code within it, and a null contract number arrives as an empty string.
 */
#include "platform/ombrel/uQRH_EMP_TPARCELAMENTOS_ITENSMGR.h"

namespace folha {

void TQRH_EMP_TPARCELAMENTOS_ITENSMGR::SelectStringGrid(int prEmpresa, int prColaborador, int prRef) {
    CommandText("select P.BDCODVER, I.BDPARCELAPI, P.BDQTDMESESPAR, coalesce(P.BDCONTRATOPAR, '') BDCONTRATOPAR "
                "from QRH_EMP_TPARCELAMENTOS_ITENS I join QRH_EMP_TPARCELAMENTOS P on P.BDCODEMP = I.BDCODEMP and "
                "P.BDCODCOL = I.BDCODCOL and P.BDCODPARC = I.BDCODPARC where I.BDCODEMP = ? and I.BDCODCOL = ? and "
                "I.BDREFPI = ? order by P.BDCODVER, I.BDCODPARC",
                {Variant(prEmpresa), Variant(prColaborador), Variant(prRef)});
    SetIndexFieldNames("BDCODVER");
}

} // namespace folha
