#include "platform/ombrel/uAvisoFeriasMGR.h"

namespace folha {

void TQRH_EMP_TDET_AVISOFERIASMGR::SelectCalc(const std::string &prCondEmp, const std::string &prCondCol) {
    std::string where;
    AddCondWhere(where, prCondEmp);
    AddCondWhere(where, prCondCol);
    CommandText("select BDCODEMP, BDCODCOL, BDPERAQUI, BDCODFE, BDDATAAVISO from QRH_EMP_TDET_AVISOFERIAS" + where +
                " order by BDCODEMP, BDCODCOL, BDPERAQUI, BDCODFE");
}

bool TQRH_EMP_TDET_AVISOFERIASMGR::SearchAviso(int prCodEmp, int prCodCol, TDateTime prPerAqui, int prCodFe) {
    return SearchKey("BDCODEMP;BDCODCOL;BDPERAQUI;BDCODFE",
                     {Variant(prCodEmp), Variant(prCodCol), Variant(prPerAqui), Variant(prCodFe)});
}

} // namespace folha
