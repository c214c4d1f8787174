#pragma once
// The writing record manager of the self-employed services: it turns a calculated service into its rows
// (QRHF_BASE_CALC_TERC, one per company, third party and service, and QRHF_BASE_ITEMS_CALCTERC, one per
// item), queued with the deletion of the service's earlier record and the statements that register the
// service as an incomplete service invoice in the company's tax books (QEF_ tables, linked back to the
// service), and hands them over as one script in that order: deletions, records, items, tax books.
//
// It is also the manager that posts the stored services again: the re-posting of the stored calculations
// (TCalculoPadraoMGR::ReContabiliza) reads the services of the period and their items through the
// statements below and posts each service as a calculation posts it.
#include "payroll/other/selfemployed/uCalculoServicoAutonomo.h"
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/ombrel/uCalculoPadraoMGR.h"

#include <memory>
#include <string>
#include <vector>

namespace folha {

//! What the tax books need of the service beside its figures.
struct TDadosLivroFiscal {
    bool LanNovo = false;             //!< the service is a new launch: the payroll creates its movement
    std::string UfServico, UfEmpresa; //!< states of the service's city and of the company's
    int CodCid = 0, CodAtvm = 0;      //!< city and municipal activity of the service (0: none)
    int ChaveAntiga = 0;              //!< the movement already linked to the service (0: none)
};

class TCONF_CONTAS_ONLINEMGR;

class TCalculoAutonomoMGR : public TCalculoPadraoMGR {
public:
    TCalculoAutonomoMGR();
    ~TCalculoAutonomoMGR() override;
    std::string ClassName() const override { return "TCalculoAutonomoMGR"; }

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

    // --- re-posting ------------------------------------------------------------------------------------
    bool FoiCriadoProcessoRecontabiliza() override { return true; }
    std::string GetDescricaoClasseRecontabiliza() override { return "Cálculo de autônomos (serviços)"; }
    //! The stored services of the company with their third party, taker, class and successor company.
    std::string GetSqlCalc_Online(TDateTime prDataIni, TDateTime prDataFim, int prCodEmp) override;
    //! The items of the stored services.
    std::string GetSqlVerbas_Online(TDateTime prDataIni, TDateTime prDataFim, int prCodEmp,
                                    int prCodEmpSucessora) override;
    //! The services of the company rendered in the period (an open end when prDataFim is null).
    std::string GetWhereCalc_Online(TDateTime prDataIni, TDateTime prDataFim, int prCodEmp, int prPlanoNovo,
                                    TInconsistencias_JOV *prInconsistencias) override;
    //! The service of the current row.
    std::string GetWhereColab_Online() override;
    //! The services in the order of the month: by third party, service date and code.
    std::string GetOrdemCalc_Online() override {
        return " order by calc.BDCODEMP, calc.BDCODTER, calc.BDDATASERV, calc.BDCODSERV";
    }
    std::string GetOrdemVerbas_Online() override { return " order by v.BDORDEMVER, vcalc.BDCODVER"; }
    //! The link rows of the period's services (the re-posting deletes their entries with them).
    std::vector<std::string> GetScriptDeleteIntermediarios(TDateTime prDataIni, TDateTime prDataFim, int prCodEmp,
                                                           int prPlanoNovo,
                                                           TInconsistencias_JOV *prInconsistencias) override;
    //! Posts the current service in a new verification batch, as its calculation posted it: its net pay on
    //! "LIQFN(class)", each item on the entry of its classification; nothing for a service the tax books
    //! account for. EDadosInvalidos when the net pay's entry has no account.
    void ContabilizaClient() override;
    //! The services of the last re-posting that the tax books account for (read, not posted).
    int FNaoContabilizados = 0;

private:
    //! The tax-book statements of the service (FListaOnlineEF).
    void AddOnlineEF(TServicoCalculado &s, const TDadosLivroFiscal &prLivro);

    TListaScript FListaExclusao, FInsertCalc, FInsertVerbas, FListaOnlineEF;
    //! The company's online accounting configuration of the month being posted again, and that month.
    std::unique_ptr<TCONF_CONTAS_ONLINEMGR> FConfOnline;
    int FRefConfOnline = 0;
};

} // namespace folha
