// The summary's statement of the 13th salary: the select list of the normal payroll's rows over the
// database's rows of the stored 13th salary (SP_QRHF_RESUMO_13SAL), so that the loading reads one layout.
#include "reports/uRelEspelhoResumoFolhaDBMGR.h"

#include "platform/StringUtils.h"

namespace folha {

std::string TRelEspelhoResumoFolhaMgr::GetSql13Sal(bool prApenasColConTer, bool prRoboEspelho) {
    std::string sql = GetSqlFolhaNormal(prApenasColConTer, prRoboEspelho);
    const std::string de = " FROM QRHF_SP_VERBAS_FOL_NORMAL_AUT(";
    const size_t ini = sql.find(de), fim = sql.find(") colcon", ini);
    if (ini == std::string::npos || fim == std::string::npos)
        throw EDadosInvalidos("O resumo do 13º salário não encontrou a origem das linhas da folha");
    // The situation filter and the company and employee conditions travel as in the normal payroll.
    const std::string sit = fSP_FiltroSituacao();
    std::string argSit = "null";
    if (!sit.empty() && !prRoboEspelho)
        argSit = QuotedStr(GetJoinFiltroCol("t") + "\r  JOIN " + sit +
                           " filtro on (filtro.bdcodemp = t.bdcodemp and filtro.bdcodcol = t.bdcodcol)");
    else if (!FJoinColab.empty() && !prRoboEspelho)
        argSit = QuotedStr(GetJoinFiltroCol("t"));
    return sql.substr(0, ini) + " FROM SP_QRHF_RESUMO_13SAL(" + fEmpresas + "," + fColaboradores + "," + fRef + "," +
           argSit + sql.substr(fim);
}

} // namespace folha
