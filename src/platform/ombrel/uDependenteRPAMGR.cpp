#include "platform/ombrel/uDependenteRPAMGR.h"

#include "platform/jovconn/uConexao.h"

namespace folha {

void TDependenteRPAMGR::Select_Calc(int prCodTer) {
    FDependentesIR.erase(prCodTer);
    const TQueryResult r = ConexaoAtual()->Query("select count(*) from QRH_BASE_TTERC_DEP d where d.BDCODTER = ? and "
                                                 "upper(coalesce(d.BDDEPIR, 'TRUE')) = 'TRUE'",
                                                 {Variant(prCodTer)});
    FDependentesIR[prCodTer] = r.rows.empty() ? 0 : r.rows[0][0].AsInteger();
}

int TDependenteRPAMGR::QtdDependentesIR(int prCodTer) const {
    const auto i = FDependentesIR.find(prCodTer);
    return i == FDependentesIR.end() ? 0 : i->second;
}

} // namespace folha
