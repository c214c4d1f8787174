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
    //! The situations of the employees of the conditions as the consultations list them, by start:
    //! BDCODSIT, BDDESCSIT, BDDATAINISEFIP, BDDATAINISIT, BDDATAFIMSIT, BDDIASATESTADOAUX (the certificate's
    //! days), BDDIASAFASTAUX (the days from the start to the end, or to the end of the month prRef while
    //! open) and BDDATAESTAB (end of the stability). prTodas: every situation; otherwise only those that
    //! touch the month prRef.
    void getConsultaSituacoes(const std::string &prCodEmp, const std::string &prCodCol, int prRef, bool prTodas);
};

} // namespace folha
