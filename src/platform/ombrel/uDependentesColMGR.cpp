#include "platform/ombrel/uDependentesColMGR.h"

#include "platform/StringUtils.h"

namespace folha {

void TDependentesColMGR::SelectCalculo_Ind(const std::string &prCondEmp, const std::string &prCondCol,
                                           int prReferencia) {
    (void)prReferencia;
    std::string where;
    AddCondWhere(where, UpperCase(prCondEmp));
    AddCondWhere(where, UpperCase(prCondCol));
    CommandText("select BDCODEMP, BDCODCOL, BDDEPIRDPN, coalesce(BDREFIRDPN, BDREFDPN, 0) BDREFIRDPN, BDSALFAMDPN, "
                "coalesce(BDREFDPN, 0) BDREFDPN, BDINVALIDODPN, BDDATANASCDPN, BDPLANOSAUDEDPN from QRH_EMP_TDEP" +
                where + " order by BDCODEMP, BDCODCOL");
}

} // namespace folha
