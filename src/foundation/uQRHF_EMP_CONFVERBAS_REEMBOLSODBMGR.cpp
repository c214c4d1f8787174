/*
 * Loads the reimbursement configuration of the companies and picks one company's pay items from
 * the loaded rows, so SelectConsulta must run before VerbasDaEmpresa.
 */
#include "foundation/uQRHF_EMP_CONFVERBAS_REEMBOLSODBMGR.h"

namespace folha {

void TQRHF_EMP_CONFVERBAS_REEMBOLSOMGR::SelectConsulta() {
    CommandText("select * from QRH_SP_CONF_VER_REEMBOLSO order by bdcodemp");
}

std::vector<int> TQRHF_EMP_CONFVERBAS_REEMBOLSOMGR::VerbasDaEmpresa(int prCodEmp) {
    std::vector<int> verbas;
    // The second search runs only when the first fails, so a company's own row wins even if its
    // four columns are 0.
    if (!SearchKey("BDCODEMP", {Variant(prCodEmp)}) && !SearchKey("BDCODEMP", {Variant(0)}))
        return verbas;
    for (const char *coluna : {"BDVERBAREEMBOLSOTITULAR", "BDVERBAREEMBOLSOTITULARRRA", "BDVERBAREEMBOLSODEPENDENTE",
                               "BDVERBAREEMBOLSODEPENDENTERRA"}) {
        const int verba = FieldByName(coluna).AsInteger();
        if (verba > 0)
            verbas.push_back(verba);
    }
    return verbas;
}

} // namespace folha
