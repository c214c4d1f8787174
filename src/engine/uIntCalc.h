#pragma once
// The formula interpreter of a calculation: created by the calculation (GetParser) as a component
// of the calculation's owner and linked back to it. It drives one employee's calculation in eight
// instruction steps; the steps, the evaluation of each pay item and the payroll functions join it
// as they are built. Until then Calcula leaves the items as the assembly gave them.
#include "foundation/uFolhaTypes.h"
#include "platform/ombrel/uParserFormulaRH.h"

namespace folha {

class TCalculo;

class TIntCalc : public TParserFormulaRH {
public:
    explicit TIntCalc(TComponent *AOwner) : TParserFormulaRH(AOwner) {}
    std::string ClassName() const override { return "TIntCalc"; }

    //! The eight instruction steps for the calculation's current employee.
    virtual void Calcula() {}
    virtual void SetTipoFolha(TTipoCalculoRH prTipoFolha) { FTipoFolha = prTipoFolha; }

    //! Net pay of the employee's items (earnings less deductions).
    virtual Currency GetLiquido() { return Currency(); }
    //! Days worked in the month, with the situations counted as the flags say.
    virtual Currency DiasTrab(bool, bool, bool, bool, bool, bool, bool) { return Currency(); }
    //! Days of the month in an employer-paid maternity situation.
    virtual Currency DiasSitMatEmp() { return Currency(); }

    TCalculo *FColCon = nullptr;                            //!< the calculation served (not owned)
    TTipoCalculoRH FTipoFolha = TTipoCalculoRH::tcalcTodos; //!< calculation type of the run
    bool FNaoCalculaIRMesmaCompetencia = false;             //!< IR of the same competence is not calculated
};

} // namespace folha
