/*
 * Finds a cost centre's development through a stored procedure and remembers the answer per
 * company, month, register and centre.
 */
#include "platform/jovcomp/uQEF_EMP_TCADEMPREENDIMENTOMGR.h"

namespace folha {

bool TQEF_EMP_TCADEMPREENDIMENTOMGR::Select_CalculoFolhaTomador(int prCodEmp, int prRef, int prPlanoCC, int prCodCC) {
    // The procedure takes the cost centre before the register, the reverse of this method's
    // parameters.
    CommandText("select E.* from QEF_EMP_TCADEMPREENDIMENTO E join SP_QRHF_CODEMPREENDIMENTO(?, ?, ?, ?) INCORP on "
                "(INCORP.BDCODEMP = E.BDCODEMP and INCORP.BDCODEMPREENDIMENTO = E.BDCODEMPREENDIMENTO)",
                {Variant(prCodEmp), Variant(prRef), Variant(prCodCC), Variant(prPlanoCC)});
    return !IsEmpty();
}

int TQEF_EMP_TCADEMPREENDIMENTOMGR::EmpreendimentoDoCentro(int prCodEmp, int prRef, int prPlanoCC, int prCodCC) {
    const auto chave = std::make_tuple(prCodEmp, prRef, prPlanoCC, prCodCC);
    auto lido = FEmpreendimentos.find(chave);
    // A 0 is remembered too, so a centre without a development is not queried again.
    if (lido == FEmpreendimentos.end())
        lido =
            FEmpreendimentos
                .emplace(chave,
                         Select_CalculoFolhaTomador(prCodEmp, prRef, prPlanoCC, prCodCC) ? GetCODEMPREENDIMENTO() : 0)
                .first;
    return lido->second;
}

} // namespace folha
