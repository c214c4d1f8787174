// Searches on the stored normal payrolls that the calculation asks before it calculates an employee.
#include "payroll/normal/uFolhaNormalDBMGR.h"

#include <string>

namespace folha {

namespace {

//! Whether the statement finds a row of the employee's month (its three "?" in the order company,
//! employee, month: one prepared statement serves every employee).
bool ExisteLinha(const std::string &prSQL, int prCodEmp, int prCodCol, int prRef) {
    TSQLMGR::Emprestimo q;
    q->CommandText(prSQL, {Variant(prCodEmp), Variant(prCodCol), Variant(prRef)});
    return !q->IsEmpty();
}

std::string ChaveFolha(const char *prAlias) {
    const std::string a = prAlias;
    return a + ".BDCODEMP = ? and " + a + ".BDCODCOL = ? and " + a + ".BDREFFN = ?";
}

} // namespace

bool TFolhaNormalMGR::SearchCalculo(int prCodEmp, int prCodCol, int prRef) {
    return ExisteLinha("select first 1 F.BDCODEMP from QRHF_EMP_TFOLHANORMAL F where " + ChaveFolha("F"), prCodEmp,
                       prCodCol, prRef);
}

bool TFolhaNormalMGR::TemVerbaCongelada(int prCodEmp, int prCodCol, int prRef) {
    return ExisteLinha("select first 1 V.BDCODVER from QRHF_EMP_TVERBAFN V where " + ChaveFolha("V") +
                           " and (V.BDIGNREFAVFN = 'TRUE' or V.BDIGNREFVFN = 'TRUE' or V.BDIGNVALVFN = 'TRUE')",
                       prCodEmp, prCodCol, prRef);
}

} // namespace folha
