#pragma once
// The base of the managers of stored calculation headers: it carries the accounting manager, the
// inconsistency list and the calculation that hand over to the header's manager, and the virtual
// points where a kind says whether and how its rows are posted. It also drives the re-posting of
// stored calculations (ReContabiliza): the kind answers which links to delete, which rows to read
// and how to post them.
#include "platform/TDateTime.h"
#include "platform/jovcomp/uDAOFactory.h"

#include <memory>
#include <string>
#include <vector>

namespace folha {

class TContabilizacaoMGR;
class TInconsistencias_JOV;
class TRHCOLAB_CONTR;

//! The kind of stored calculation that a manager re-posts.
//! The normal payroll and its taker shares re-post as kind 8; the complementary payroll per taker as 9.
enum class TTipoCalculoRecontabiliza {
    tcrNenhum,
    tcrAdianta13,
    tcrDecimoTerc,
    tcrComplemento13,
    tcrFerias,
    tcrAdiantamento,
    tcrFolhaNormal = 8,
    tcrFolhaNormalTomador = 9,
    tcrFolhaAvulsa = 10,
    tcrAutonomos = 11
};
using TTipoCalcRecontabilizacao = TTipoCalculoRecontabiliza;

class TCalculoPadraoMGR : public TDAOFactory {
public:
    using TDAOFactory::TDAOFactory;
    ~TCalculoPadraoMGR() override;
    std::string ClassName() const override { return "TCalculoPadraoMGR"; }

    //! Hands the accounting manager of the run over (not owned).
    virtual void SetContabiliza(TContabilizacaoMGR *prContabiliza) { FContabiliza = prContabiliza; }
    TContabilizacaoMGR *GetContabiliza() const { return FContabiliza; }
    //! Whether the kind posts its rows to the ledger; the base says yes when it has a manager.
    virtual bool DeveContabilizar() { return FContabiliza != nullptr; }
    virtual std::string GetOrdemCalc_Online() { return ""; }
    //! Whether an item row is posted (the base posts every row).
    virtual bool ContabilizaVerba() { return true; }
    virtual bool GetExibeInfColLan() { return true; }

    //! The expressions joined by the operator, each null counted as 0: "(coalesce(a, 0) + coalesce(b, 0))".
    static std::string GetMontaCamposSql(const std::vector<std::string> &prCampos, const std::string &prOperador);

    // --- Re-posting ------------------------------------------------------------------------------
    //! Posts again the stored calculations of the company between the dates (an end of 0 leaves the
    //! period open; with FContabIndCol, only employee FCodColInd in the month of the start) with the
    //! current accounting configuration: the old entries and their links are deleted and the new
    //! ones written in one transaction, only when every employee's postings balance and no error was
    //! added to the list. Answers the number of calculations posted; nothing is written when it
    //! raises or adds an error (then it answers -1).
    int ReContabiliza(TDateTime prDataIni, TDateTime prDataFim, int prCodEmp, int prNovoPlano,
                      TInconsistencias_JOV *prInconsistencias);

    //! Deletions of the link rows of the period (the caller deletes their entries first).
    virtual std::vector<std::string> GetScriptDeleteIntermediarios(TDateTime, TDateTime, int, int,
                                                                   TInconsistencias_JOV *) {
        return {};
    }
    virtual bool FoiCriadoProcessoRecontabiliza() { return false; }
    virtual std::string GetDescricaoClasseRecontabiliza() { return ""; }
    //! Opens the previous month's values and the FGTS reversal values of the current row.
    virtual void AntesRecontabilizaCalcAtual(TDAOFactory *, TDAOFactory *) {}
    //! Selects (alias calc, no where clause) of the stored calculations and of their items.
    virtual std::string GetSqlCalc_Online(TDateTime, TDateTime, int) { return ""; }
    virtual std::string GetSqlVerbas_Online(TDateTime, TDateTime, int, int) { return ""; }
    virtual std::string GetWhereCalc_Online(TDateTime, TDateTime, int, int, TInconsistencias_JOV *) { return ""; }
    //! The current row's employee and month, to append to a where text.
    virtual std::string GetWhereColab_Online() { return ""; }
    //! The order of the current calculation's item rows (appended to their select).
    virtual std::string GetOrdemVerbas_Online() { return " order by calc.BDCODVER"; }
    virtual std::string GetWhereCalc_Online_Col(TDateTime, TDateTime, int, int, int, TInconsistencias_JOV *) {
        return "";
    }
    //! Fills the kind's accounting rows from the current rows (RC, RCV, RCA, RCE).
    virtual void CarregaLinhasOnline() {}
    //! Builds the postings of the kind's accounting rows in a new verification batch.
    virtual void ContabilizaClient() {}

    int RC_GetCodEmp();
    int RC_GetCodCol();
    int RC_GetRef();

    TContabilizacaoMGR *FContabiliza = nullptr;       //!< accounting manager of the run (not owned)
    TInconsistencias_JOV *FInconsistencias = nullptr; //!< inconsistency list of the run (not owned)
    TRHCOLAB_CONTR *FCalculo = nullptr;               //!< the calculation whose rows are stored (not owned)
    bool FContabIndCol = false;                       //!< the re-posting concerns one employee
    int FCodColInd = 0;                               //!< that employee
    bool FEmRecontabilizacao = false;                 //!< inside ReContabiliza
    //! The kind of the stored calculations this manager re-posts (set by the kind's Inicializa).
    TTipoCalculoRecontabiliza FTipoCalculoRecontabiliza = TTipoCalculoRecontabiliza::tcrNenhum;
    //! The re-posting's rows: calculations (RC), items of the current one (RCV), previous month
    //! (RCA) and FGTS reversals (RCE).
    std::unique_ptr<TSQLMGR> FRC, FRCV, FRCA, FRCE;
};

} // namespace folha
