#pragma once
// The vacations of an employee as the HR module's vacation process lists them: acquisition and enjoyment
// periods, days, sold days and when they are paid, absences.
#include "platform/jovcomp/uTabela.h"

#include <string>

namespace folha {

class TSPFeriasMGR : public tabela::TMgr<TSPFeriasMGR> {
    FOLHA_MGR(TSPFeriasMGR, "QRH_EMP_TFERIAS", "tbSPFerias", tabela::RHEmpresa)

public:
    //! The employee's vacations, by acquisition period and code: BDINIPERAQUISFE, BDFIMPERAQUISFE, BDCODFE,
    //! BDINIPERGOZOFE, BDFIMPERGOZOFE, BDQTDGOZOFE, BDREFPAGABOFE, BDQTDABONOFE, BDFALTASFE. The periods
    //! prDataIni and prDataFim ("" for none, or a date dd/mm/yyyy) bound the acquisition start.
    void SelectProcessoCalculo(int prCodEmp, int prCodCol, const std::string &prDataIni, const std::string &prDataFim);
};

} // namespace folha
