/*
 * Reads the stored roundings of employees, leaving the rows on the manager itself, while the
 * static GetSqlConsulta gives the same SQL without running it.
 */
#include "screens/consultations/uArredondamentoDBMGR.h"

namespace folha {

bool TArredondamentoMGR::Inicializa() {
    TDAOFactory::Inicializa();
    return true;
}

std::string TArredondamentoMGR::GetSqlConsulta(const std::string &prEmp, const std::string &prCol, int prReferencia,
                                               TTipoCalculoRH prTipoCalculo) {
    // Only the columns and the procedure are chosen here; the filters pass unchanged to the shared
    // builder.
    return SqlConsultaCarregados("BDCODEMP, BDCODCOL, BDREFARRE, BDVALARRE", "QRHF_SP_ARREDONDAMENTOS", prEmp, prCol,
                                 prReferencia, prTipoCalculo);
}

void TArredondamentoMGR::Selec_Consulta(const std::string &prEmp, const std::string &prCol, int prReferencia,
                                        TTipoCalculoRH prTipoCalculo) {
    CommandText(GetSqlConsulta(prEmp, prCol, prReferencia, prTipoCalculo));
}

} // namespace folha
