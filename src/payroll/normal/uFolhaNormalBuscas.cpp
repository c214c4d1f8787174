// Searches on the stored normal payrolls that the calculation asks before it calculates an employee.
#include "payroll/normal/uFolhaNormalDBMGR.h"

#include <string>

namespace folha {

namespace {

bool ExisteLinha(const std::string &prSQL) {
    TSQLMGR::Emprestimo q;
    q->CommandText(prSQL);
    return !q->IsEmpty();
}

std::string ChaveFolha(const char *prAlias, int prCodEmp, int prCodCol, int prRef) {
    const std::string a = prAlias;
    return a + ".BDCODEMP = " + std::to_string(prCodEmp) + " and " + a + ".BDCODCOL = " + std::to_string(prCodCol) +
           " and " + a + ".BDREFFN = " + std::to_string(prRef);
}

} // namespace

bool TFolhaNormalMGR::SearchCalculo(int prCodEmp, int prCodCol, int prRef) {
    return ExisteLinha("select first 1 F.BDCODEMP from QRHF_EMP_TFOLHANORMAL F where " +
                       ChaveFolha("F", prCodEmp, prCodCol, prRef));
}

bool TFolhaNormalMGR::TemVerbaCongelada(int prCodEmp, int prCodCol, int prRef) {
    return ExisteLinha("select first 1 V.BDCODVER from QRHF_EMP_TVERBAFN V where " +
                       ChaveFolha("V", prCodEmp, prCodCol, prRef) +
                       " and (V.BDIGNREFAVFN = 'TRUE' or V.BDIGNREFVFN = 'TRUE' or V.BDIGNVALVFN = 'TRUE')");
}

} // namespace folha
