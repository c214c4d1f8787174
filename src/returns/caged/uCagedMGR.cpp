/*
 * Loads one employee's exams for one movement kind through bound parameters; the left join keeps
 * an exam whose state has no TUF row.
 */
#include "returns/caged/uCagedMGR.h"

namespace folha {

void TExameToxMGR::Select_ExpExames(int prCodEmp, int prCodCol, int prTipoMov) {
    CommandText("select EX.*, UF.BDSIGLAUF from QRH_EMP_TEXAMETOX EX left outer join TUF UF on (UF.BDCODUF = "
                "EX.BDCODUF) where EX.BDCODEMP = ? and EX.BDCODCOL = ? and EX.BDTIPOMOVEXAME = ? order by "
                "EX.BDDTEXAME desc",
                {Variant(prCodEmp), Variant(prCodCol), Variant(prTipoMov)});
}

} // namespace folha
