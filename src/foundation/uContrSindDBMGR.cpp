/*
 * Builds the SQL texts that read the union-dues tables and their brackets and hands each to the
 * CommandText of its manager. Both managers share SqlConsultaFaixas, so the summary of versions
 * reads the same from either one. The bracket manager adds two queries for the rows of a single
 * version, picked by table code and reference.
 */
#include "foundation/uContrSindDBMGR.h"

namespace folha {

namespace contrsind {
std::string SqlConsultaFaixas(int codigo) {
    // The count travels under the name of a bracket column: three bracket rows of table 5 in one
    // reference give one row with BDCLAINISIND 3.
    std::string sql = "select X.BDREFCONTRSIND, X.BDCODCONTRSIND, count(X.BDCLAINISIND) BDCLAINISIND, "
                      "Y.BDDESCCONTRSIND from QRHF_TABELAS_TCONTRSINDFAIX X, QRHF_TABELAS_TCONTRSIND Y where "
                      "Y.BDCODCONTRSIND = X.BDCODCONTRSIND";
    // Goes in before the group by, as a further term of the where above.
    if (codigo != 0)
        sql += " and X.BDCODCONTRSIND = " + std::to_string(codigo);
    return sql + " group by X.BDREFCONTRSIND, X.BDCODCONTRSIND, Y.BDDESCCONTRSIND";
}
} // namespace contrsind

void TContrSindMGR::getConsultaTabContrSind() {
    CommandText("select BDCODCONTRSIND, BDDESCCONTRSIND from QRHF_TABELAS_TCONTRSIND order by BDCODCONTRSIND");
}
void TContrSindMGR::getConsultaTabContrSindFaixas(int codcontrsind) {
    CommandText(contrsind::SqlConsultaFaixas(codcontrsind));
}

TContrSindFaixasMGR *TContrSindFaixasMGR::CreateMgr(TComponent *prOwner, bool) {
    return Criar(prOwner, Modulos.Cadastro);
}

void TContrSindFaixasMGR::getConsultaTabContrSindFaixas(int CODCONTRSIND) {
    CommandText(contrsind::SqlConsultaFaixas(CODCONTRSIND));
}
void TContrSindFaixasMGR::getConsultaTabContrSindFaixasGridAux(int CODCONTRSIND, int REFCONTRSIND) {
    CommandText("select BDCLAINISIND,  BDCLAFIMSIND, BDALIQSIND, BDPARCADICSIND from QRHF_TABELAS_TCONTRSINDFAIX "
                "where (BDCODCONTRSIND = " +
                std::to_string(CODCONTRSIND) + ") and (BDREFCONTRSIND = " + std::to_string(REFCONTRSIND) +
                ") order by BDCLAINISIND");
}
// Unlike the GridAux query, the rows also carry their table code and reference.
void TContrSindFaixasMGR::SelectFaixasContrSind(int prCodContrSind, int prRefContrSind) {
    CommandText("select BDCODCONTRSIND, BDREFCONTRSIND, BDCLAINISIND, BDCLAFIMSIND, BDALIQSIND, BDPARCADICSIND from "
                "QRHF_TABELAS_TCONTRSINDFAIX where (BDCODCONTRSIND = " +
                std::to_string(prCodContrSind) + ") and (BDREFCONTRSIND = " + std::to_string(prRefContrSind) +
                ") order by BDCLAINISIND");
}

} // namespace folha
