#include "payroll/normal/uVerbaAdSalarioDBMGR.h"

#include "platform/StringUtils.h"

namespace folha {

void TVerbaAdSalarioMGR::Select_Calculo(const std::string &prCondEmpresa, const std::string &prCondColaborador,
                                        int prReferencia) {
    std::string where;
    TDAOFactory::AddCondWhere(where, UpperCase(prCondEmpresa));
    TDAOFactory::AddCondWhere(where, UpperCase(prCondColaborador));
    TDAOFactory::AddCondWhere(where, "BDREFAD = ?");
    CommandText(
        "select BDCODEMP, BDCODCOL, BDCODVER, BDDATAAD, BDREFAD, BDREFVAD, BDREFAUXVAD, BDVALVAD, "
        "BDIGNREFAVAD, BDIGNREFVAD, BDIGNVALVAD, BDBASEIRAD, BDPERCIRAD, BDVALORIRAD from VW_QRHF_EMP_TVERBAAD" +
            where + " order by BDCODEMP, BDCODCOL, BDDATAAD, BDCODVER",
        {Variant(prReferencia)});
}

} // namespace folha
