#pragma once
// The situations (leaves) of the employees (QRH_EMP_TSITCOL), each with the description of its kind
// (QRH_BASE_TPREPSIT).
#include "platform/TDateTime.h"
#include "platform/jovcomp/uTabela.h"

#include <string>

namespace folha {

class TSitColMGR : public tabela::TMgr<TSitColMGR> {
    FOLHA_MGR(TSitColMGR, "QRH_EMP_TSITCOL", "tbSitCol", tabela::RHEmpresa)

public:
    //! The situations of the employees of the conditions (on BDCODEMP and BDCODCOL, "" for none) that
    //! touch the period from prDataIni to prDataFim: BDCODEMP, BDCODCOL, BDCODSIT, BDDATAINISIT,
    //! BDDATAFIMSIT (null while open) and BDDESCSIT, by company, employee, start and code.
    void SelectSitRef(const std::string &prCodEmp, const std::string &prCodCol, TDateTime prDataIni,
                      TDateTime prDataFim);
};

} // namespace folha
