#pragma once
// The writing record manager of the self-employed services: it turns a calculated service into its rows
// (QRHF_BASE_CALC_TERC, one per company, third party and service, and QRHF_BASE_ITEMS_CALCTERC, one per
// item), queued with the deletion of the service's earlier record and the statements that register the
// service as an incomplete service invoice in the company's tax books (QEF_ tables, linked back to the
// service), and hands them over as one script in that order: deletions, records, items, tax books.
#include "payroll/other/selfemployed/uCalculoServicoAutonomo.h"
#include "platform/jovcomp/uDAOFactory.h"

#include <string>

namespace folha {

//! What the tax books need of the service beside its figures.
struct TDadosLivroFiscal {
    bool LanNovo = false;             //!< the service is a new launch: the payroll creates its movement
    std::string UfServico, UfEmpresa; //!< states of the service's city and of the company's
    int CodCid = 0, CodAtvm = 0;      //!< city and municipal activity of the service (0: none)
    int ChaveAntiga = 0;              //!< the movement already linked to the service (0: none)
};

class TCalculoAutonomoMGR {
public:
    //! Queues the service: its earlier record's deletion, its record and items, and its tax-book statements
    //! (a service not launched by the payroll and without a movement of its own writes none there); sets
    //! the service's movement key and nature. Reads the tax books for the movement already linked.
    bool PostCalcAutonomo(TServicoCalculado &s, const TDadosLivroFiscal &prLivro);
    //! The queued statements, in order (deletions, records, items, tax books); the queues are emptied.
    TListaScript CommitCalcAutonomoScript();
    //! Drops what was queued.
    void RollbackCalcAutonomo();
    //! The stored calculation of the service has an item whose formulas were frozen.
    static bool TemVerbaCongelada(int prEmp, int prTer, int prServ);

private:
    //! The tax-book statements of the service (FListaOnlineEF).
    void AddOnlineEF(TServicoCalculado &s, const TDadosLivroFiscal &prLivro);

    TListaScript FListaExclusao, FInsertCalc, FInsertVerbas, FListaOnlineEF;
};

} // namespace folha
