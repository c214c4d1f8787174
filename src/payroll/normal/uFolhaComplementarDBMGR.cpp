#include "payroll/normal/uFolhaComplementarDBMGR.h"

#include "platform/StringUtils.h"

namespace folha {

void TFolhaComplementarMGR::Select_RefVincFN(const std::string &prCondEmpresa, const std::string &prCondColaborador,
                                             int prReferencia) {
    std::string where;
    TDAOFactory::AddCondWhere(where, UpperCase(prCondEmpresa));
    TDAOFactory::AddCondWhere(where, UpperCase(prCondColaborador));
    TDAOFactory::AddCondWhere(where, "BDREFVINCFN = ?");
    TDAOFactory::AddCondWhere(where, "BDLIQUIDO <> 0");
    // Each payroll paid is a row of its own: two with the same figures are both paid.
    CommandText("select BDCODEMP, BDCODCOL, BDREFFN, BDCODACCONV, BDLIQUIDO from QRHF_EMP_TFOLHACOMP" + where +
                    " union all "
                    "select BDCODEMP, BDCODCOL, BDREFTOMADOR as BDREFFN, BDCODACCONV, BDLIQUIDO "
                    "from QRHF_EMP_TFOLTOMCOMP" +
                    where + " order by 1, 2, 3",
                {Variant(prReferencia), Variant(prReferencia)});
}

} // namespace folha
