/*
 * Builds the SQL text for the flag BDFINANCEIROQMX, which is kept per company and employee.
 * GetDadosComplementaresQMX hands its selection to CommandText on the manager itself, while
 * GetInsertUpdateQMX needs no instance and only returns a statement, which its caller has to
 * execute.
 */
#include "interchange/benefits/uQRHF_EMP_TCOLCON_INTEGRACOESDBMGR.h"

#include "platform/StringUtils.h"

namespace folha {

bool TQRHF_EMP_TCOLCON_INTEGRACOESDBMGR::Inicializa() {
    TDAOFactory::Inicializa();
    return true;
}

void TQRHF_EMP_TCOLCON_INTEGRACOESDBMGR::GetDadosComplementaresQMX(const std::string &prCodEmp,
                                                                   const std::string &prCodCol) {
    // The left join keeps employees who have no integration row; an inner join would hide them.
    // prCodEmp has to hold a condition, since its text follows WHERE directly.
    CommandText(" SELECT COLCON.BDCODEMP, COLCON.BDCODCOL, COLCON.BDNOMCOL, INTEG.BDFINANCEIROQMX FROM "
                "VW_QRH_EMP_TCOLCON_CAD COLCON LEFT JOIN QRHF_EMP_TCOLCON_INTEGRACOES INTEG ON (INTEG.BDCODEMP = "
                "COLCON.BDCODEMP AND INTEG.BDCODCOL = COLCON.BDCODCOL) WHERE " +
                prCodEmp + (Trim(prCodCol).empty() ? std::string(" ") : " AND " + prCodCol) +
                " ORDER BY COLCON.BDCODEMP, COLCON.BDCODCOL");
}

std::string TQRHF_EMP_TCOLCON_INTEGRACOESDBMGR::GetInsertUpdateQMX(const std::string &prCodEmp,
                                                                   const std::string &prCodCol,
                                                                   const std::string &prQMX) {
    // The matching clause names the key pair, so a second statement for the same employee rewrites
    // the row instead of adding another.
    return "update or insert into QRHF_EMP_TCOLCON_INTEGRACOES(BDCODEMP, BDCODCOL, BDFINANCEIROQMX) values (" +
           prCodEmp + ", " + prCodCol + ", " + prQMX + ") matching (BDCODEMP, BDCODCOL);";
}

} // namespace folha
