#pragma once
// The base of the managers of stored calculation headers: it carries the accounting manager, the
// inconsistency list and the calculation that hand over to the header's manager, and the virtual
// points where a kind says whether and how its rows are posted.
#include "platform/jovcomp/uDAOFactory.h"

#include <string>

namespace folha {

class TContabilizacaoMGR;
class TInconsistencias_JOV;
class TRHCOLAB_CONTR;

class TCalculoPadraoMGR : public TDAOFactory {
public:
    using TDAOFactory::TDAOFactory;
    std::string ClassName() const override { return "TCalculoPadraoMGR"; }

    //! Hands the accounting manager of the run over (not owned).
    virtual void SetContabiliza(TContabilizacaoMGR *prContabiliza) { FContabiliza = prContabiliza; }
    TContabilizacaoMGR *GetContabiliza() const { return FContabiliza; }
    //! Whether the kind posts its rows to the ledger; the base says yes when it has a manager.
    virtual bool DeveContabilizar() { return FContabiliza != nullptr; }
    //! Statements that delete the rows written between calculation and posting; none by default.
    virtual std::string GetScriptDeleteIntermediarios() { return ""; }
    //! Selects of the stored calculation and its items for re-posting; the kinds give them.
    virtual std::string GetSqlCalc_Online() { return ""; }
    virtual std::string GetSqlVerbas_Online() { return ""; }
    virtual std::string GetWhereCalc_Online() { return ""; }
    virtual std::string GetWhereCalc_Online_Col() { return ""; }
    virtual std::string GetWhereColab_Online() { return ""; }
    virtual std::string GetOrdemCalc_Online() { return ""; }
    //! Whether an item row is posted (the base posts every row).
    virtual bool ContabilizaVerba() { return true; }
    virtual bool GetExibeInfColLan() { return true; }

    TContabilizacaoMGR *FContabiliza = nullptr;   //!< accounting manager of the run (not owned)
    TInconsistencias_JOV *FInconsistencias = nullptr; //!< inconsistency list of the run (not owned)
    TRHCOLAB_CONTR *FCalculo = nullptr;           //!< the calculation whose rows are stored (not owned)
};

} // namespace folha
