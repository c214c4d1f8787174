#pragma once
// The payroll-tax relief revenue of the companies (QRH_EMP_TPBM: gross revenue of a month, BDBASEFAT;
// QRH_EMP_TPBM_REC: the revenue of each relieved kind, BDBASE), summed per company into one row with
// "bdbase" (relieved revenue) and "bdbasefat" (gross revenue), searched on BDCODEMP. The employer INSS
// rate under relief is the full rate on the share of revenue that is not relieved.
#include "platform/jovcomp/uTabela.h"

#include <string>

namespace folha {

class TQRH_EMP_TPBM_RECMGR : public tabela::TMgr<TQRH_EMP_TPBM_RECMGR> {
    FOLHA_MGR(TQRH_EMP_TPBM_RECMGR, "QRH_EMP_TPBM_REC", "tbPBMRec", tabela::RHEmpresa)

public:
    //! The revenue of the month of the companies of the condition ("BDCODEMP = 1").
    void SelectBasesPBM(const std::string &prCondEmpresa, int prRef);
    //! The revenue the 13th salary's share is taken from: the months from the December before the
    //! reference's year up to the reference, November at most (the 13th salary of a year takes the
    //! twelve months before December).
    void SelectBasesPBM13Sal(const std::string &prCondEmpresa, int prRef);
    //! The same for the 13th salary paid at a termination: the months from the December before the
    //! reference's year up to the termination's month.
    void SelectBasesPBM13SalResc(const std::string &prCondEmpresa, int prRef);

private:
    void SelectPeriodo(const std::string &prCondEmpresa, int prRefIni, int prRefFim);
};

} // namespace folha
