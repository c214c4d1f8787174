#include "platform/ombrel/uRH_COLCON.h"

#include "platform/StringUtils.h"

namespace folha {

void TRH_COLCONMGR::Select_Cadastro(const std::string &prCondEmpresa, const std::string &prCondColaborador) {
    std::string where;
    if (!Trim(prCondEmpresa).empty())
        AddCondWhere(where, UpperCase(prCondEmpresa));
    if (!Trim(prCondColaborador).empty())
        AddCondWhere(where, UpperCase(prCondColaborador));
    CommandText("select * from QRH_EMP_TCOLCON " + where + " order by BDCODEMP, BDCODCOL");
}

bool TRH_COLCONMGR::SearchCol(int prCodEmp, int prCodCol) {
    return SearchKey("BDCODEMP;BDCODCOL", {Variant(prCodEmp), Variant(prCodCol)});
}

} // namespace folha
