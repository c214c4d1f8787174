// The company's revenue under the simplified tax regime for pay-item formulas (items whose amount
// follows the revenue, such as the contribution that replaces the employer's INSS on it).
#include "engine/uIntCalc.h"
#include "engine/uVocabulario.h"
#include "platform/jovcomp/uDAOFactory.h"

#include <string>

namespace folha {

namespace {

//! The tax code of the simplified regime's revenue in the tax-bookkeeping module.
constexpr int CodImpostoSimples = 54;

//! The revenue of the company in the reference: the sum of its amounts, 0 when it declared none.
Currency ValFaturSimples(int prCodEmp, int prReferencia) {
    TSQLMGR::Emprestimo q;
    q->CommandText("select sum(BDVALOR) BDVALOR from QEF_EMP_TSIMPLESNACIONAL where BDCODIMP = " +
                   std::to_string(CodImpostoSimples) + " and BDCODEMP = " + std::to_string(prCodEmp) +
                   " and BDREFERENCIA = " + std::to_string(prReferencia));
    if (q->IsEmpty() || q->FN("BDVALOR").IsNull())
        return Currency();
    return q->FN("BDVALOR").AsCurrency();
}

} // namespace

Currency TIntCalc::GetValFaturSimples() { return ValFaturSimples(GetCODEMP(), FReferencia); }

namespace {

const bool registrada = TVocabulario::Instancia().RegistraFamilia(
    TPrecedenciaVocabulario::pvImpostos, "faturamento do Simples Nacional",
    {{"valfatursimples", [](TIntCalc &p, TArgs &) { return Variant(p.GetValFaturSimples()); }, TCacheNome::cnCalculado,
      VarType::Money}});

const bool descritos = TVocabulario::Instancia().DescreveNomes({
    {"valfatursimples", TTipoNome::tnMoeda, 0, 0, "", "faturamento da empresa no Simples Nacional na referência"},
});

} // namespace

} // namespace folha
