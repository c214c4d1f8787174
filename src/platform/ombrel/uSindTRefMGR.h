#pragma once
// What the vacation reads of the employee's union: the union of the employee in a month (the link rows
// QRH_EMP_TCOL_VINC, else the contract's) and the union's days in advance for paying a vacation
// (QRH_BASE_TSINDTREF.BDQTDDIASANTPAG, by month of effect).
#include "platform/TDateTime.h"
#include "platform/jovcomp/uTabela.h"

namespace folha {

class TRH_COL_VINCMGR : public tabela::TMgr<TRH_COL_VINCMGR> {
    FOLHA_MGR(TRH_COL_VINCMGR, "QRH_EMP_TCOL_VINC", "tbColVinc", tabela::RHEmpresa)

public:
    //! One row, BDCODSINTRAB: the employee's union in the month prRef (the latest link row up to it), else
    //! the union of his contract, else 0.
    void Select_DiasAntecipados(int prCodEmp, int prCodCol, int prRef);
    int GetCODSINTRAB() { return Eof() ? 0 : FN("BDCODSINTRAB").AsInteger(); }
};

class TSindTRefMGR : public tabela::TMgr<TSindTRefMGR> {
    FOLHA_MGR(TSindTRefMGR, "QRH_BASE_TSINDTREF", "tbSindTRef", tabela::RH)

public:
    //! The union's row in effect in the month prRef (the latest up to it), with its days in advance.
    void Select_DiasAntecipados(int prCodSind, int prRef);
    //! The days before a vacation by which the union has it paid; 0 when the union sets none.
    int GetQTDDIASANTPAG() { return Eof() ? 0 : FN("BDQTDDIASANTPAG").AsInteger(); }
};

//! The employee works on this day of the week (1 Sunday .. 7 Saturday). No working-hours schedule is kept
//! for the employees: the usual week, Monday to Friday, is his.
bool DiaTrabalhado(int prCodEmp, int prCodCol, int prDiaDaSemana);

} // namespace folha
