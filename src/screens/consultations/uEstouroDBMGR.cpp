/*
 * Builds and runs the select that reads stored carries from a database procedure.
 * SqlConsultaCarregados assembles the call from a column list, a procedure name and the filters;
 * GetSqlConsulta fixes the first two for the overflows, and Selec_Consulta passes the result to
 * CommandText. The text can thus be had from the static method without running it.
 */
#include "screens/consultations/uEstouroDBMGR.h"

#include "platform/jovcomp/uCondicaoCodigos.h"
#include "platform/jovcomp/uDAOFactory.h"

namespace folha {

namespace {
//! The condition checked, written over FOL and quoted as an SQL string; "null" when empty.
std::string Argumento(const std::string &prCond, const std::string &prColuna) {
    const std::string c = CondicaoCodigos(prCond, prColuna, "FOL");
    // The whole condition travels as one string argument, hence the quoting. An empty one becomes
    // the bare SQL word null, not a quoted text.
    return c.empty() ? "null" : SqlLiteral(Variant(c));
}
} // namespace

std::string SqlConsultaCarregados(const std::string &prColunas, const std::string &prProcedimento,
                                  const std::string &prEmp, const std::string &prCol, int prReferencia,
                                  TTipoCalculoRH prTipoCalculo) {
    return "select " + prColunas + " from " + prProcedimento + "(" + Argumento(prEmp, "BDCODEMP") + ", " +
           Argumento(prCol, "BDCODCOL") + ", " + std::to_string(prReferencia) + ", " +
           std::to_string(static_cast<int>(prTipoCalculo)) + ")";
}

bool TEstouroMGR::Inicializa() {
    TDAOFactory::Inicializa();
    return true;
}

std::string TEstouroMGR::GetSqlConsulta(const std::string &prEmp, const std::string &prCol, int prReferencia,
                                        TTipoCalculoRH prTipoCalculo) {
    return SqlConsultaCarregados("BDCODEMP, BDCODCOL, BDREFEST, BDVALEST, BDTIPO", "QRHF_SP_ESTOUROS", prEmp, prCol,
                                 prReferencia, prTipoCalculo);
}

void TEstouroMGR::Selec_Consulta(const std::string &prEmp, const std::string &prCol, int prReferencia,
                                 TTipoCalculoRH prTipoCalculo) {
    CommandText(GetSqlConsulta(prEmp, prCol, prReferencia, prTipoCalculo));
}

} // namespace folha
