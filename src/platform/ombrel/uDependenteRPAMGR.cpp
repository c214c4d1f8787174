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

std::string TDependenteRPAMGR::getSQLConsultaDependentesRPA(const std::string &prCondEmpresa,
                                                            const std::string &prCondTerceiro) {
    // The register keeps the dependant's code and name only: the registry columns go empty. A worker belongs
    // to the companies he served.
    std::string sql =
        "select S.BDCODEMP, D.BDCODTER, D.BDCODDEP as BDCODDPNTERC, CAST(NULL as VARCHAR(20)) as BDLIVDPNTERC, "
        "CAST(NULL as VARCHAR(20)) as BDREGDPNTERC, CAST(NULL as VARCHAR(20)) as BDFOLDPNTERC, CAST(NULL as "
        "VARCHAR(40)) as BDMATRICULADPNTERC, CAST(NULL as VARCHAR(100)) as BDCARTDPNTERC, D.BDNOMDEP as "
        "BDNOMEDPNTERC, CAST(NULL as INTEGER) as BDPARENESCODPNTERC, CAST(NULL as DATE) as BDDATANASCDPNTERC, "
        "CAST(NULL as VARCHAR(20)) as BDCPFDPNTERC, CAST(NULL as INTEGER) as BDCODESOCIAL from QRH_BASE_TTERC_DEP D "
        "inner join (select distinct BDCODEMP, BDCODTER from QRH_BASE_TSERVTERC) S on (S.BDCODTER = D.BDCODTER)";
    std::string juncao = " where ";
    for (const std::string &c : {prCondEmpresa, prCondTerceiro}) {
        if (c.empty())
            continue;
        // The conditions name bare columns: the company is the service's, the worker the register's.
        sql += juncao + "(" + (c.rfind("BDCODEMP", 0) == 0 ? "S." : "D.") + c + ")";
        juncao = " and ";
    }
    return sql;
}

int TDependenteRPAMGR::QtdDependentesIR(int prCodTer) const {
    const auto i = FDependentesIR.find(prCodTer);
    return i == FDependentesIR.end() ? 0 : i->second;
}

} // namespace folha
