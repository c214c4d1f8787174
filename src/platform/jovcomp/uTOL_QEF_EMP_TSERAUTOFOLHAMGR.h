#pragma once
// The links of the payroll's self-employed services to their movements in the tax books
// (TOL_QEF_EMP_TSERAUTOFOLHA): the key a new movement takes.

namespace folha {

class TTOL_QEF_EMP_TSERAUTOFOLHAMGR {
public:
    //! The key of a new service movement of the company's tax books, prIncremento keys taken at once (the
    //! keys are unique over the companies).
    static int getChaveEF(int prCodEmp, int prIncremento);
};

} // namespace folha
