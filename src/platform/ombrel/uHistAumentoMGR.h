#pragma once
// The salary-increase history of the employees (QRH_EMP_THIST_AUM): each raise with the date it was
// decided (BDDATAHAUM), the date from which it is paid (BDDATAEFEITOHAUM) and the new base salary
// (BDSALBASEHAUM).
#include "platform/Currency.h"
#include "platform/TDateTime.h"
#include "platform/jovcomp/uTabela.h"

#include <string>

namespace folha {

class THistAumentoMGR : public tabela::TMgr<THistAumentoMGR> {
    FOLHA_MGR(THistAumentoMGR, "QRH_EMP_THIST_AUM", "tbHistAum", tabela::RHEmpresa)

public:
    //! Loads, for the employees of the conditions (on BDCODEMP and BDCODCOL, "" for none), the raise in
    //! force at the end of the reference month, so that the searches of that month read no more.
    void Select_Calc(const std::string &prCodEmp, const std::string &prCodCol, int prRef);
    //! Stands on the employee's raise in force on prData (a null date: on the last day of the reference
    //! month prRef): the one of the latest effect on or before that day, the latest decided of one day.
    //! False when he has none.
    bool Search_AumentoSalarial(int prCodEmp, int prCodCol, int prRef, TDateTime prData);
    //! The base salary of the raise found.
    Currency GetSALBASEHAUM() { return FN("BDSALBASEHAUM").AsCurrency(); }

private:
    int FRefCarregada = 0; //!< the month Select_Calc loaded, 0 when the rows are one search's
};

} // namespace folha
