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
#include "platform/jovcomp/uConfContasOnline.h"
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/ombrel/uCalculoPadraoMGR.h"
#include "platform/ombrel/uConsultaAutonomo.h"
#include "platform/ombrel/uLinhasContabilizacaoOnline.h"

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

class TVerbasCalculoAutonomoMGR;
class TQEF_EMP_TCADEMPREENDIMENTOMGR;

//! A row of QRHF_BASE_CALC_TERC (the data set's current row).
class TCalculoAutonomo : public TCalculoPadraoMGR {
public:
    using TCalculoPadraoMGR::TCalculoPadraoMGR;
    std::string ClassName() const override { return "TCalculoAutonomo"; }
    int GetCODEMP() { return FN("BDCODEMP").AsInteger(); }
    int GetCODTER() { return FN("BDCODTER").AsInteger(); }
    int GetCODSERV() { return FN("BDCODSERV").AsInteger(); }
    TDateTime GetDATASERV() { return FN("BDDATASERV").AsDateTime(); }
    TDateTime GetDATAPAGSERV() { return FN("BDDATAPAGSERV").AsDateTime(); }
    //! Seconds since midnight (0 without an hour).
    int GetHORASERV();
    Currency GetBINSSCALC() { return Dinheiro("BDBINSSCALC"); }
    Currency GetBASEINSS() { return Dinheiro("BDBASEINSS"); }
    Currency GetVALORINSS() { return Dinheiro("BDVALORINSS"); }
    Currency GetBASEIR() { return Dinheiro("BDBASEIR"); }
    Currency GetVALORIR() { return Dinheiro("BDVALORIR"); }
    Currency GetVALORDEP() { return Dinheiro("BDVALORDEP"); }
    Currency GetLIQUIDO() { return Dinheiro("BDLIQUIDO"); }
    int GetREFINSSSERV() { return FN("BDREFINSSSERV").IsNull() ? 0 : FN("BDREFINSSSERV").AsInteger(); }
    int GetREFIRSERV() { return FN("BDREFIRSERV").IsNull() ? 0 : FN("BDREFIRSERV").AsInteger(); }

protected:
    Currency Dinheiro(const char *prColuna) { return FN(prColuna).IsNull() ? Currency() : FN(prColuna).AsCurrency(); }
};

class TCalculoAutonomoMGR : public TCalculoAutonomo, public TLinhasContabilizacaoOnline {
public:
    //! The writing manager (the run's write sets); CreateMgr makes a reader of stored services.
    TCalculoAutonomoMGR();
    static std::unique_ptr<TCalculoAutonomoMGR> CreateMgr(TComponent *prOwner, bool prCad);
    ~TCalculoAutonomoMGR() override;
    std::string ClassName() const override { return "TCalculoAutonomoMGR"; }

    //! Stores the service: with an accounting manager (SetContabiliza) it first posts the service in a new
    //! verification batch (AddOnline); when that adds an error to the inconsistency list or the batch does
    //! not balance, it answers false and queues nothing (MotivoRecusa says why). Else the batch is accepted
    //! into the run, its totals go to the record, and it queues the service's earlier record's deletion,
    //! its record and items, and its tax-book statements (a service not launched by the payroll and without
    //! a movement of its own writes none there); sets the service's movement key and nature.
    bool PostCalcAutonomo(TServicoCalculado &s, const TDadosLivroFiscal &prLivro);
    //! The errors that made the last PostCalcAutonomo refuse the service.
    std::string MotivoRecusa() const { return FMotivoRecusa; }
    //! Fills the posting rows of the service (the calculation row and one per item with a value) and posts
    //! them (ContabilizaClient); decides first whether the tax books account for the service.
    void AddOnline(TServicoCalculado &s);
    //! The tax books account for the current service: the payroll posts nothing of it.
    bool FContabilizaNoFiscal = false;
    //! The history complement pairs of the current service.
    TArrayComplemento FArrayComp;
    //! The queued statements, in order (deletions, records, items, tax books); the queues are emptied. In
    //! launch mode a service not yet registered (code 0) has its key written "<getChaveCodServ>" in them.
    TListaScript CommitCalcAutonomoScript();
    //! Launch mode: the services calculated before they are registered (their code is 0).
    void SetCalculoLancamento(bool prValor);
    //! A statement of a service calculated before it is registered: its service-key columns (BDCODSERV,
    //! BDCODCONTRATO, BDCHAVERH) of value 0 are written "<getChaveCodServ>", the rest as literals.
    static TScriptItem ComChaveDoServico(const TScriptItem &prItem);
    //! Drops what was queued.
    void RollbackCalcAutonomo();
    //! The stored calculation of the service has an item whose formulas were frozen.
    static bool TemVerbaCongelada(int prEmp, int prTer, int prServ);
    //! Writes what was queued at once, in the caller's transaction (the tax-book statements are left out).
    void CommitCalcAutonomo();
    //! The item write set the records' items go to.
    TVerbasCalculoAutonomoMGR &Verbas() { return *FDAOVerbasGravacao; }

    // --- stored services -------------------------------------------------------------------------------
    //! Loads stored services: the conditions are SQL texts on BDCODEMP, on the third party (BDCODTER, or
    //! BDCODCOL taken for it) and on BDCODSERV, each empty for none. They are the program's own, never a
    //! user's text.
    void Select_Calc(const std::string &prEmp, const std::string &prAut, const std::string &prServico);
    //! The third party's services whose INSS falls in the months prRefIni..prRefFim (0, 0: every month),
    //! less service prCodServ (0: none), for the earlier-INSS sums: over every company when he rendered
    //! services to several in the window (the ceiling is the person's), else of the company prEmp.
    void Select_Calc_MVINSS(int prEmp, int prAut, int prRefIni, int prRefFim, int prCodServ);
    //! The company's services of the third party paid in the months prRefIni..prRefFim, less prCodServ,
    //! for the earlier-IR sums (each paying source withholds on what it paid).
    void Select_Calc_MVIRRF(int prEmp, int prAut, int prRefIni, int prRefFim, int prCodServ);
    //! Loads the stored calculations of a selection's services (prCondicoes: the selection's conditions on
    //! the services, CondicoesServicosAutonomo), once for the selection.
    void Select_Calc(const TSqlParametrizado &prCondicoes);
    //! The service is among the stored calculations loaded (nothing is read).
    bool CalculoCarregado(int prEmp, int prAut, int prServico);
    //! Positions on the stored service (among the rows loaded, else read); false when it is not stored.
    bool SearchCalculo(int prEmp, int prAut, int prServico);
    //! The service has a stored calculation (replaces the rows loaded).
    bool TemCalculo(int prEmp, int prAut, int prServico);

    // --- the third party's earlier payments (on the rows of Select_Calc_MVINSS / Select_Calc_MVIRRF) ------
    //! INSS base and INSS of his services of the month before the service (date, hour and code; a service
    //! code 0, not yet stored, comes after every service of its date and hour); of another company, those
    //! strictly earlier by date and hour. The base is each service's whole contribution base (BDBINSSCALC).
    Currency GetBaseINSSAnterior(int prEmp, int prAut, TDateTime prDataServ, int prHoraServ, int prCodServ);
    Currency GetValorINSSAnterior(int prEmp, int prAut, TDateTime prDataServ, int prHoraServ, int prCodServ);
    void AtualizaINSSAnterior(int prEmp, int prAut, TDateTime prDataServ, int prHoraServ, int prCodServ);
    //! The gross IR base of the company's services of the payment month paid before the service (an earlier
    //! payment date of the month, or the same date and a lower code; every one of the date for code 0), or,
    //! with prRetornaDeducoes, the INSS they withheld (the deductions the month's IR already took).
    //! prValorDescontoSimplificado and prDeducoesAtuais are the current service's, kept for the difference of
    //! the simplified discount (fSomaDiferencaDescontoSimplificao).
    Currency GetBaseIRAnterior(int prEmp, int prAut, TDateTime prDataPagServ, TDateTime prDataServ, int prHoraServ,
                               int prCodServ, bool prUtilizaDescontoSimplificado, Currency prValorDescontoSimplificado,
                               Currency prDeducoesAtuais, bool prRetornaDeducoes);
    //! The IR those services withheld (an earlier payment date of the month; the same date and an earlier
    //! hour; the same date and hour and a lower code, or every one for code 0).
    Currency GetValorIRAnterior(int prEmp, int prAut, TDateTime prDataPagServ, TDateTime prDataServ, int prHoraServ,
                                int prCodServ);
    //! Forgets the sums and their keys.
    void ZeraDadosAnt();
    //! INSS withheld by the service itself in the IR month prReferencia, and by the company's earlier
    //! services (lower codes) of that month.
    static Currency fGetSomaDeducoesContratoAtual(int prEmpresa, int prTerceiro, int prCodServico,
                                                  TDateTime prReferencia);
    static Currency fGetSomaDeducoesContratosAnteriores(int prEmpresa, int prTerceiro, int prCodServico,
                                                        TDateTime prReferencia);
    //! What the simplified discount exceeds the deductions by (0 when it does not, or is not used).
    Currency fSomaDiferencaDescontoSimplificao(Currency prDeducoesAnteriores, Currency prDeducoesAtuais,
                                               bool prUsaDescontoSimplificado);
    //! The kind has no automatic payroll of the month.
    static bool IsFolhaAutomaticaNoMes(int, int, int) { return false; }

    // --- deletion --------------------------------------------------------------------------------------
    //! Deletes the stored service's record at once (its items go with it), in the caller's transaction.
    void ExcluiCalc(int prEmp, int prAut, int prServico);
    //! Deletes the records of the company's services: of one third party (0: all), one service (0: all) or
    //! those rendered from prDataInicial to prDataFinal; answers how many. Refuses a call that names no
    //! company (it would delete every company's services).
    int ProcessoExclusao(int prEmp, int prAut, int prServico, TDateTime prDataInicial, TDateTime prDataFinal);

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
    //! The posting rows of the current stored service, read from the re-posting's rows.
    void CarregaLinhasOnline() override;
    //! The services in the order of the month: by third party, service date and code.
    std::string GetOrdemCalc_Online() override {
        return " order by calc.BDCODEMP, calc.BDCODTER, calc.BDDATASERV, calc.BDCODSERV";
    }
    std::string GetOrdemVerbas_Online() override { return " order by v.BDORDEMVER, vcalc.BDCODVER"; }
    //! The link rows of the period's services (the re-posting deletes their entries with them).
    std::vector<std::string> GetScriptDeleteIntermediarios(TDateTime prDataIni, TDateTime prDataFim, int prCodEmp,
                                                           int prPlanoNovo,
                                                           TInconsistencias_JOV *prInconsistencias) override;
    //! Posts the current service's rows in a new verification batch: its net pay on "LIQFN(class)" (history
    //! kind 47), each earning or deduction with a value on the entry of its classification (kind 48), on its
    //! accounting date; nothing for a service the tax books account for. A net pay whose entry has no
    //! account is an accounting error of the list, an item's only informative.
    void ContabilizaClient() override;
    //! The services of the last re-posting that the tax books account for (read, not posted).
    int FNaoContabilizados = 0;

private:
    TCalculoAutonomoMGR(TComponent *prOwner, const std::string &prDataModule, const std::string &prDataSet);
    //! The company's online accounting configuration of the month (loaded once per company and month).
    TCONF_CONTAS_ONLINEMGR *Configuracao(int prCodEmp, int prRef);
    //! Posts one amount of the current service on a configuration entry (prCodVer 0: the net pay).
    void Lanca(const TConf_Online_Lista &prConf, const std::string &prComplemento, int prAgrupamento, Currency prValor,
               int prCodVer);
    //! The list the posting's errors go to: the run's, else one of the manager's own.
    TInconsistencias_JOV &Inconsistencias() { return FInconsistencias ? *FInconsistencias : FErrosProprios; }
    //! The tax-book statements of the service (FListaOnlineEF).
    void AddOnlineEF(TServicoCalculado &s, const TDadosLivroFiscal &prLivro);

    //! The earlier payments of the third party of the rows loaded by Select_Calc_MVINSS that come from
    //! other companies (Select_TercPossuiMVAut).
    bool Select_TercPossuiMVAut(int prAut, int prRefIni, int prRefFim);
    //! Walks the company's IR rows of the third party with prConta (row) → counts.
    template <class F> void PercorreIR(int prEmp, int prAut, F prConta);

    TListaScript FListaExclusao, FInsertCalc, FListaOnlineEF;
    std::unique_ptr<TVerbasCalculoAutonomoMGR> FDAOVerbasGravacao;
    //! The third party's services of the INSS window in other companies.
    std::unique_ptr<TDAOFactory> FDAOMVAut;
    // The earlier-payment sums, valid for one third party and service.
    Currency FBaseINSSAnt, FValorINSSAnt, FBaseIRAnt, FTotInssAntIR, FValorIRAnt;
    bool FBuscouINSS = false, FBuscouIR = false;
    int FCodAutAntB = 0, FCodServAntB = 0, FCodAutAntV = 0, FCodServAntV = 0;
    int FCodAutAntIRRFB = 0, FCodServAntIRRFB = 0, FCodAutAntIRRFV = 0, FCodServAntIRRFV = 0;
    bool FUsaDescontoSimplificado = false;
    Currency FValorDescSimplificado = Currency::FromUnits(-1), FValorDiferencaDescSimplificado;
    //! The company's online accounting configuration of the month being posted, its company and month.
    std::unique_ptr<TCONF_CONTAS_ONLINEMGR> FConfOnline;
    //! The developments of the company's cost centres.
    std::unique_ptr<TQEF_EMP_TCADEMPREENDIMENTOMGR> FDAOIncorporadora;
    int FEmpConfOnline = 0, FRefConfOnline = 0;
    TInconsistencias_JOV FErrosProprios;
    std::string FMotivoRecusa;
};

} // namespace folha
