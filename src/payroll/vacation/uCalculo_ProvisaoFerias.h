#pragma once
// The monthly vacation provision: for each employee of a run it values every open acquisition period as
// if the employee went on vacation at the start of the month for all the days he is entitled to, and
// records that value, month after month, as typed provision lines with their employer charges, their
// adjustments against what was provisioned until last month, what was paid, and the balance.
//
// It is a kind of the vacation calculation: the simulated vacation of each period is valued by the
// ordinary vacation road (items, averages, one third, integral values); this class turns the calculated
// items into the principal line and hands the period to the line calculator (TCalcProvisaoFer), which
// fills the other lines. The lines are shared among the employee's cost centres and stored and posted
// through the provision's record manager. The host drives it as any kind: create, Select_Calc, Execute
// per employee inside a script transaction, CommitCalculo (and PrepareGravacao) after each batch,
// FreeCalc. Refusals never throw: they are entries of the run's list.
//
// The class is defined across files, one per subject:
//   uCalculo_ProvisaoFerias.cpp         creation, context of a run, hooks, storage, rates and checks
//   uCalculo_ProvisaoFeriasPeriodo.cpp  the road of one employee and of each of his periods, the sharing
#include "foundation/uClasses_Folha_Provisao.h"
#include "payroll/vacation/uCalcProvisaoFer.h"
#include "payroll/vacation/uCalculo_Ferias.h"
#include "payroll/vacation/uEncargosProvisaoFerias.h"

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace folha {

class TFeriasRefMGR;
class THistAumentoMGR;
class TIntCalc;
class TPeriodoAquisitivo;
class TPrepFNMGR;
class TProvisaoFeriasMGR;
class TRescisaoMGR;
class TSQLMGR;
class TTransColMGR;
class TVerbaRFEMGR;
class TfrStatusProcesso;

//! Classification tests of the items of a simulated vacation (the full classification's first characters).
bool VerbaDeFerias(const std::string &prClassificacao);
bool VerbaDeUmTerco(const std::string &prClassificacao);
bool VerbaDeAdicionais(const std::string &prClassificacao);
bool VerbaDeMedias(const std::string &prClassificacao);
bool VerbaDeOBases(const std::string &prClassificacao, int prTipoCodVer);
bool VerbaDeFeriasPagas(const std::string &prClassificacao, int prTipoCodVer);
//! The 3.005 and 3.006 groups: vacation paid in double.
bool VerbaDobro(const std::string &prClassificacao);
//! Kept for callers that check an INSS value against the one before; it does nothing.
inline void ValidaValorINSS(Currency prValorNovo, Currency prValorAntigo) {
    (void)prValorNovo;
    (void)prValorAntigo;
}

//! The sums of the items of a simulated vacation; each with its double part.
struct TSomasProvisaoFerias {
    Currency Ferias, UmTerco, Adicionais, AdicionaisInt, Medias, OBases;
    Currency FeriasDobro, UmTercoDobro, AdicionaisDobro, AdicionaisIntDobro, MediasDobro, OBasesDobro;
    Currency BFGTS, BINSS, BPIS;
};

//! The month's rates as the principal line applies them.
struct TTaxasProvisaoFerias {
    Currency PINSSEmp;               //!< employer INSS after relief
    Currency PINSSEmpSemDesoneracao; //!< without relief
    Currency PercPBM;                //!< relieved share (percentage)
    Currency PercReoneracao;         //!< re-levy rate of the relieved share
    Currency PCNAEEmp, PTercEmp;     //!< CNAE/RAT with FAP, other entities
};

class TCalculo_ProvisaoFerias : public TCalculo_Ferias {
public:
    ~TCalculo_ProvisaoFerias() override;
    std::string ClassName() const override { return "TCalculo_ProvisaoFerias"; }

    // --- hooks (uCalculo_ProvisaoFerias.cpp) --------------------------------------------------------------
    bool Inicializa() override;
    void CreateDaoFactories(TComponent *prOwner, const std::string &prCodEmp, const std::string &prCodCol,
                            int prRefCalc, TDateTime prDatIni, TDateTime prDatFim,
                            const TParCalculo &prFiltroCalc) override;
    //! The condition, ORed with the termination filter of the selection, that keeps an employee dismissed
    //! earlier while last month's provision left him a balance (the contract rows carry the alias "C").
    std::string GetDeveGerarFuncionariosDemitidosProvisao(const std::string &prEmp, const std::string &prCol,
                                                          int prRef);
    void Select_Sp_ColCon(const std::string &prCondEmpresa, const std::string &prCondColaborador,
                          const TParCalculo &prFiltro, TDateTime prDataIni, TDateTime prDataFim) override;
    //! The companies' parameters of the month with their relief configuration, and the month's relief
    //! revenue for the employer INSS rate of the month.
    void Select_EmpCalc(const std::string &prCondEmpresa, int prRef) override;
    void FreeCalc() override;
    bool IsProvisao() override { return true; }
    void Execute() override;
    void PrepareGravacao() override;
    //! Nothing: each period is handed to the writer inside Execute.
    void PostCalculo() override {}
    void CommitCalculo() override;
    void RollbackCalculo() override;
    //! In a complementary run the salary of the employee's raise in force in the month; an employee paid
    //! per class his special hourly base; otherwise the inherited salary.
    Currency SalMes_Calc() override;
    void AfterCreate(TComponent *prOwner) override;
    //! The provision reads the integral value of every item.
    void AfterIniciaVariaveis() override;
    TTiposCalculoPeriodo GetTiposCalculoPeriodo_Medias() override;
    void SetInconsistencia(TInconsistencias_JOV *Value) override;

    // --- public operations ------------------------------------------------------------------------------
    //! The provision of the current period (FPerAquis) for the month prAnoMesAtual (0: the reference).
    void pCalculaProvisaoFerias(int prAnoMesAtual);
    //! Shares every line of the provision in progress among the employee's cost centres of the month.
    void CalulaRateioProvisao();
    //! The monthly salary of the provision: the interpreter's, or for an employee paid per class the
    //! integral values of his items "3.001.0.0"; 0 without an interpreter.
    Currency SomaVerbasSalarioIntegral(TIntCalc *prParser);
    //! Queues the deletion of the stored provision of the month of the employees of the conditions.
    void DeleteProvisao(const std::string &prEmp, const std::string &prCol, int prRef);
    void SetRecarregaContabilizacao(bool prRecarrega);
    std::string getSQLGPSIND(const std::string &prEmp, const std::string &prCol);
    std::string getSQLPISIND(const std::string &prEmp, const std::string &prCol);

    // --- rates (the run's cache) -----------------------------------------------------------------------
    void CarregaPercentualImpRef(int prRef, Currency &prPercINSS, Currency &prPercCNAE, Currency &prPercTerc,
                                 Currency &prPercINSSSemDesoneracao, Currency &prPBM, Currency &prReoneracao);
    bool GetIsIsentoFap(int prCodEmp, int prCodGPSSimples);
    //! Empties the cache of the rates; the host calls it between runs.
    void ZeraDados();

    // --- checks ---------------------------------------------------------------------------------------------
    void VerificaDiferencas(int prRef, const std::string &prEmpresa, const std::string &prColaborador);
    void VerificaDiferencas2(int prEmp, int prCol, int prRef);

    // --- properties -----------------------------------------------------------------------------------------
    int AnoMesAtual() const { return FAnoMesAtual; }
    void SetAnoMesAtual(int prAnoMesAtual) { FAnoMesAtual = prAnoMesAtual; }
    TInconsistencias_JOV *Inconsistencias() const { return FInconsistencias; }
    bool RecarregaContabilizacao() const { return FRecarregaContabilizacao; }
    //! The month the provision is stored under: AnoMesAtual when set, else the reference.
    int AnoMesDeTrabalho() const { return FAnoMesAtual >= 1 ? FAnoMesAtual : FReferencia; }
    TProvisaoFeriasMGR *GetDAOGravacao() const { return FDAOGravacao; }
    //! The page's simulations of last month selected so far (the company's first provision month).
    size_t SimulacoesDaPagina() const { return FSimulacoes.size(); }
    //! The provision of the last period calculated.
    TDadosProvisaoFerias *GetDadosProvisaoFerias() const { return FDadosProvisaoFerias.get(); }

    // --- fields -----------------------------------------------------------------------------------------
    Currency wValorAux2; //!< the last INSS computed
    TListaEmpresaSemProvisao FListaEmpresaSemProvisao;
    //! Per company, its earliest stored provision month before the run (0: none), read once per run: the
    //! run stores only its own month, so the first provision month it answers does not change meanwhile.
    std::map<int, int> FPrimeiraProvisaoGravada;
    std::unique_ptr<TPrepFNMGR> FDAOPrepFN;
    TProvisaoFeriasMGR *FDAOGravacao = nullptr; //!< the writer (owned component, made by AfterCreate)
    std::unique_ptr<TProvisaoFeriasMGR> FDAOFeriasSoma;
    std::unique_ptr<TFeriasRefMGR> FDAOFeriasRefPagas;
    std::unique_ptr<TVerbaRFEMGR> FDAOVerbasRFePagas;
    std::unique_ptr<TDadosProvisaoFerias> FDadosProvisaoFerias;
    std::unique_ptr<TRescisaoMGR> FDAORescisaoProv, FDAORescisaoSemCalc;
    std::unique_ptr<TTransColMGR> FDAOTransEntrada;
    std::unique_ptr<TPeriodoAquisitivo> FPeriodoAquisitivo;
    std::unique_ptr<TSQLMGR> FDAOGPSIND, FDAOPISIND;
    std::unique_ptr<TProvisaoFeriasMGR> FDAOFeriasAcPgtoAntes;
    std::unique_ptr<TProvisaoFeriasMGR> FDaoProvisoesComSaldo;
    std::unique_ptr<TProvisaoFeriasMGR> FDaoPagoMesProvisao;
    //! A second vacation calculation for simulations (the previous month of the first provision).
    TCalculo_Ferias *FSimulaCalculo = nullptr;
    //! The rates of the months asked for (the run's cache, kept until ZeraDados).
    std::unique_ptr<TEncargosProvisaoFerias> FListaPercentuais;
    TfrStatusProcesso *FbarraStatus = nullptr;
    bool FRecarregaContabilizacao = false;
    int FAnoMesAtual = 0;
    std::unique_ptr<THistAumentoMGR> FDAOHistAum;

protected:
    explicit TCalculo_ProvisaoFerias(TComponent *AOwner);
    friend class TCalculo;

private:
    // --- the road of one period (uCalculo_ProvisaoFeriasPeriodo.cpp) -------------------------------------------
    TSomasProvisaoFerias SomaValoresVerbas(const TVerbasCalc *prVerbas);
    void CalculaPrimeiraLinha(TLinhaProvisaoFerias &prLinha, Currency prFerias, Currency prUmTerco, Currency prBaseFGTS,
                              Currency prBaseINSS, Currency prBasePIS, const TTaxasProvisaoFerias &prTaxas);
    //! The month's rates for the current employee (all 0 but the INSS without relief for class 5).
    TTaxasProvisaoFerias TaxasDoMes(int prRef);
    //! The company's earliest provision month, or the calculation month when earlier.
    int GetRefPrimeiraProvisao();
    //! Values the simulated vacation of the period in FPerAquis (its days from the first of the month).
    void SimulaFerias(TDateTime prInicio);
    //! The principal's growth over the simulated previous month (the company's first provision month):
    //! the principal less last month's, both over the days the period had given by then; zero when there
    //! is nothing to simulate. The simulation is rolled back.
    std::unique_ptr<TLinhaProvisaoFerias> CrescimentoSobreMesAnterior(TLinhaProvisaoFerias &prPrincipal,
                                                                      const TTaxasProvisaoFerias &prTaxas);
    //! Values the vacation of the current period as if taken in the previous month, on the page's
    //! simulation of its days (prSimulacao); false when the employee had no such period then.
    //! prSimulado: the period as it stood then.
    bool SimulaCalculoFeriasProvisaoAnterior(TPerAqui &prSimulado, TCalculo_Ferias *&prSimulacao);
    //! The vacation calculation of last month over the run's employees (FCondEmp, FCondCol) for a vacation
    //! from prInicio to prFim, selected at the first employee that simulates those days: one selection
    //! serves the page's employees whose periods give the same days.
    TCalculo_Ferias &SimulacaoDaPagina(TDateTime prInicio, TDateTime prFim);
    //! Leaves nothing of the employee just simulated (rows to store, postings, messages) and gives the
    //! session back the run's month.
    void EncerraSimulado(TCalculo_Ferias *prSimulacao);
    //! Frees the page's simulations and their interpreters.
    void LiberaSimulacoes();
    //! The page's simulations, by the last day of the simulated vacation.
    std::map<int, std::unique_ptr<TCalculo_Ferias>> FSimulacoes;
    //! The current employee's periods as they stood last month, by the last day of the simulated
    //! vacation: his periods of as many days are simulated from one reading.
    struct TPeriodosAnteriores {
        std::unique_ptr<TPeriodoAquisitivo> periodos;
        const TListPerAqui *lista = nullptr; //!< the list periodos holds
    };
    std::map<int, TPeriodosAnteriores> FPeriodosAnteriores;
    //! Last month's balance of the period (a row of FDaoProvisoesComSaldo).
    bool TinhaSaldoMesAnterior(TDateTime prIniPerAquis);
    //! The days already paid of the period.
    Currency DiasPagoDoPeriodo();
    //! Whether last month was provisioned for the employee (GetTemProvisaoFeriasAnterior's answer).
    int TemProvisaoFeriasAnterior(int prEmp, int prCol, int prRef);
    //! The eSocial category of the employee in the month (0 when none is recorded).
    int CategoriaESocial(int prEmp, int prCol, int prRef);
    //! What the employee's periods share, read at his first period and forgotten when the next employee
    //! starts: the eSocial category of the month and whether last month was provisioned.
    struct TDadosDoColaborador {
        int mes = 0;
        int categoria = 0;
        int anterior = -1; //!< GetTemProvisaoFeriasAnterior's answer (-1: not asked yet)
    };
    std::optional<TDadosDoColaborador> FDadosDoColaborador;

    //! Employees of the open batch and of the batch just committed whose balances are still to be checked.
    std::vector<std::array<int, 3>> FVerificarNoLote, FVerificarGravados;
    std::string FCondEmp, FCondCol;
    //! The messages of the last simulation, never reported.
    std::unique_ptr<TInconsistencias_JOV> FInconsistenciasSimulacao;
};

} // namespace folha
