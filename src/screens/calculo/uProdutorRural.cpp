/*
 * Decides from one row of company data whether the rural producer warning applies, and words that
 * warning.
 */
#include "screens/calculo/uProdutorRural.h"

#include "platform/jovcomp/uDAOFactory.h"
#include "platform/jovconn/uConexao.h"

namespace folha {

bool ProdutorRuralComBaixa(TSQLMGR &rural, int prCodEmp, int prReferencia) {
    // The SQL text carries no month, so the month must be in the connection's context before the
    // query runs. It stays set there afterwards.
    ConexaoAtual()->SetContext("W_ANOMES", Variant(prReferencia));
    rural.CommandText("select EMP.BDCODEMP, EMP.BDCNPJEMP, EMP.BDTIPOCAEPF, EMPR.BDCODNATJUR, ESOC.BDCODCLATRI, "
                      "EMPVINC.BDCODPLANOONLINE, EMPVINC.BDCODBAIXA from tempresas EMP join VW_TEMPRESAS_REF EMPR on "
                      "(EMPR.BDCODEMP = EMP.BDCODEMP) left outer join VW_QRHF_BASE_TEMPESOCIAL ESOC on (ESOC.BDCODEMP "
                      "= EMP.BDCODEMP) left outer join VW_QRHF_BASE_TEMPVINC EMPVINC on (EMPVINC.BDCODEMP = "
                      "EMP.BDCODEMP) where EMP.BDCODEMP = " +
                      std::to_string(prCodEmp));
    if (rural.Eof())
        return false;
    const std::string natjur = rural.FN("BDCODNATJUR").AsString();
    // All conditions must hold together. A legal nature starting with 4, such as "4120", passes
    // with any BDCODCLATRI, while "3034" passes only with 21. A plan or write-off code of 0 counts
    // as not configured.
    return rural.FN("BDCNPJEMP").AsString().size() == 14 && rural.FN("BDTIPOCAEPF").AsInteger() == 2 &&
           (natjur.rfind("4", 0) == 0 || (natjur == "3034" && rural.FN("BDCODCLATRI").AsInteger() == 21)) &&
           rural.FN("BDCODPLANOONLINE").AsInteger() != 0 && rural.FN("BDCODBAIXA").AsInteger() != 0;
}

std::string MensagemProdutorRural(const std::string &prCodEmp) {
    return "Empresa: " + prCodEmp +
           ", produtor rural com plano de baixa de cálculos configurado. É necessário fazer o lançamento do "
           "produtor rural na baixa de cálculos.";
}

} // namespace folha
