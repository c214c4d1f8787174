#pragma once
// The normal monthly payroll (calculation type 1): selects the contracts of a month, loads the
// month's context, decides who is calculated, assembles each employee's pay items, runs the
// interpreter with its hooks and stores the result with its accounting, one batch at a time.
//
// The class is defined across several files, one per subject:
//   uCalculo_FolhaNormal.cpp             creation, selection, context of a run, the road's hooks
//   uCalculo_FolhaNormalVerbas.cpp       pay-item assembly, launch sheet, mirror and zero items
//   uCalculo_FolhaNormalArredondamento.cpp  rounding and overflow carried, payroll-loan limit
//   uCalculo_FolhaNormalMedias.cpp       averages, previous-month values, daily salary base
//   uCalculo_FolhaNormalPagamento.cpp    payment date, IR reference, system pay items, write-off
//   uCalculo_FolhaNormalGravacao.cpp     detail rows, posting, batch commit and rollback, cost sharing
#include "engine/uCalculo.h"
#include "payroll/normal/uRateioFolhaTomador.h"

#include <memory>
#include <string>

namespace folha {

class TFolhaNormalMGR;
class THistFNMGR;
class THistFTMGR;
class TQRHF_EMP_TMEDIASPAGASMGR;
class TVerbaFNMGR;
class TVerbasPrepFNMGR;
class TPlanLancMGR;
class TListaScript;
struct TResultadoFolhaNormal;

class TCalculo_FolhaNormal : public TCalculo {
public:
    ~TCalculo_FolhaNormal() override;
    std::string ClassName() const override { return "TCalculo_FolhaNormal"; }

    // --- creation, selection and context (uCalculo_FolhaNormal.cpp) -----------------------------------
    bool Inicializa() override;
    void AfterCreate(TComponent *prOwner) override;
    void Select_Calc(TComponent *prOwner, int prRef, const std::string &prCondEmpresa,
                     const std::string &prCondColaborador, TTabelasCalculo *prTabelas, const TParCalculo &prFiltro,
                     TDateTime prDataIni, TDateTime prDataFim) override;
    void CreateDaoFactories(TComponent *prOwner, const std::string &prCodEmp, const std::string &prCodCol,
                            int prRefCalc, TDateTime prDatIni, TDateTime prDatFim,
                            const TParCalculo &prFiltroCalc) override;
    void FreeCalc() override;
    void SetInconsistencia(TInconsistencias_JOV *Value) override;
    void pGravaCalculo(bool prValue) override;
    TTipoCalculoRH GetTipoCalculo() override { return TTipoCalculoRH::tcalcFolhaNormal; }
    TTiposCalculoRH GetTiposCalculos_Espelhos() override;
    void BeforeCalcula(bool &prContinuaCalculo) override;
    void AfterPostCalculo(bool prContinuaCalculo) override;
    bool TemVerbasCongeladas() override;
    //! The employee's termination date falls in the calculation's month.
    virtual bool DemitidoNoMes();
    //! The notice projection ends in the month; never in this kind.
    virtual bool ProjecaoAvisoNoMes() { return false; }
    //! Whether the unemployment-insurance salaries are stored.
    virtual bool GravarSegDesemprego() { return true; }

    // --- pay-item assembly (uCalculo_FolhaNormalVerbas.cpp) -------------------------------------------
    void MontaVerbas() override;
    //! Adds the launch-sheet items of the employee.
    virtual void AdicionaVerbasPlanilha(int prEmp, int prCol, TVerbasCalc *prVerbas);
    //! Opens the prepared items and the launch sheet of the reference.
    virtual void SelectPlanilhas(const std::string &prCondEmpresa, const std::string &prCondColaborador);
    virtual bool DeveExcluirVerbaPorCausaDoEspelho(int prVerba) {
        (void)prVerba;
        return true;
    }
    void AfterAddVerbasEspelho(TVerbasCalc *&prVerbas) override;
    void LimpaVerbasZeradas() override;

    // --- rounding, overflow, payroll-loan limit (uCalculo_FolhaNormalArredondamento.cpp) ---------------
    void BeforeCalculaArredondamento() override;
    void BeforeCalculaEstouro() override;

    // --- averages and previous month (uCalculo_FolhaNormalMedias.cpp) ----------------------------------
    bool SelectPeriodoMedias(const std::string &prCodEmp, const std::string &prCodCol, const TParCalculo &prFiltro,
                             TDateTime &prDataFim, TDateTime &prDataIni) override;
    void CalculaMedias(TVerbasCalc *&prVerbas) override;
    //! Opens the previous month's pay items of the employee.
    virtual void Select_Verbas_Mes_Anterior(const std::string &prEmp, const std::string &prCol, int prRef);
    Currency GetSalBaseDiaFolha_HoristaEsp(bool prVerificaReducao) override;

    // --- payment date and system pay items (uCalculo_FolhaNormalPagamento.cpp) -------------------------
    TDateTime GetDataPagamento() override;
    TDateTime GetDataPrevisaoCalculo();
    int GetRefIRRF() override;
    //! The overflow discount item.
    virtual int GetVerbaEstouroDesconto();
    int GetVerbaInssNormal() override;
    int GetVerbaIrNormal() override;
    int GetVerbaSalarioFamilia() override;
    int GetVerbaArredProv() override;
    int GetVerbaArredDesc() override;
    int GetVerbaEstouroProvento() override;
    std::string GetCampoBaixaAutomatica() override;
    void GetSelectParcelamentos(const std::string &prEmp, const std::string &prCol, std::string &prSQL,
                                int prRef) override;

    // --- storage (uCalculo_FolhaNormalGravacao.cpp) -----------------------------------------------------
    void AfterCalcula(bool prContinuaCalculo) override;
    void PrepareGravacao() override;
    void PostCalculo() override;
    void CommitCalculo() override;
    void RollbackCalculo() override;
    //! Defines the item-detail data set FDAODetalhe (rebuilt empty).
    void MontaStruDetalhe();
    //! The results of the employee's calculation as the record manager stores them.
    TResultadoFolhaNormal MontaResultado();
    //! Prepares the split of the employee among service takers (prCalculo: the calculation itself),
    //! or clears it (nullptr) so that the employee is stored as a normal payroll.
    virtual void SetRateioFolhaTomador(TCalculo *prCalculo);
    //! Redoes only the service-taker split of a stored payroll, from its stored items, and stores it;
    //! true when stored (also when the payroll has no items).
    bool ExecuteApenasRateio(TComponent *prOwner, int prEmp, int prRef, int prCol);
    //! The nested 13th-salary complement, prepared, balanced, committed and rolled back with the batch.
    bool ContabilizacaoComp13OK();
    void PrepareGravacaoComp13();
    void RollbackCalculoComp13();
    std::unique_ptr<TListaScript> ScriptGravaComp13();

    // --- fields (each subject adds its own in its block) -------------------------------------------------
    // creation, selection and context
    std::unique_ptr<TFolhaNormalMGR> FDAOFolhaNormal;          //!< stored normal payrolls, for reading
    std::unique_ptr<TFolhaNormalMGR> FDAOFolhaNormalGravacao;  //!< write sets of the normal payroll
    std::unique_ptr<TVerbasPrepFNMGR> FDAOVerbasPrep;          //!< prepared items of the reference
    std::unique_ptr<TPlanLancMGR> FDAOPlanLanc;                //!< launch-sheet rows of the reference
    std::unique_ptr<TVerbaFNMGR> FDAOBasesFNFC_MesAnt;         //!< previous month's bases of the employee
    std::unique_ptr<TVerbaFNMGR> FDAOVerbasFNFC_MesAnt;        //!< previous month's items of the employee
    std::unique_ptr<TVerbasCalc> FVerbasAux;                   //!< auxiliary item list
    TDateTime FDataPgto, FDataPrevCalculo;                     //!< payment date and its forecast
    TDateTime FDataAux_;                                       //!< scratch date
    bool FTemTomadores = false, FTemColaboradores = false;     //!< what the run stored
    bool FApenasRateio = false;                                //!< only the cost sharing is re-run
    // pay-item assembly
    // rounding, overflow, payroll-loan limit
    bool FArredondaFN = false, FArredondaFNAnt = false, FArredondaFInt = false, FArredondaFIntAnt = false;
    int FVerbaArrenProv = 0, FVerbaArrenDesc = 0; //!< rounding items of the employee
    Currency FValorParcelaMaximo;                 //!< largest payroll-loan instalment allowed
    std::string FDescCalculoParc;                 //!< how the instalment limit was reached
    Currency FValorParcela;                       //!< payroll-loan items discounted in the payroll
    // averages and previous month
    // payment date and system pay items
    std::string FClassificacaoCC; //!< cost-centre classification of a per-taker calculation
    int FCodPlanoCCOnline = 0;    //!< online accounting plan of a per-taker calculation
    // storage
    std::unique_ptr<THistFNMGR> FDAOHistFN;                      //!< history lines of the employee
    std::unique_ptr<THistFTMGR> FDAOHistFT;                      //!< history lines of the service takers
    std::unique_ptr<TQRHF_EMP_TMEDIASPAGASMGR> FDaoMediasPagas;  //!< averages paid, write set
    std::unique_ptr<TDAOFactory> FDAODetalhe;                    //!< detail rows of the items (in memory)
    std::unique_ptr<TRateioFolhaTomador> FRateio;                //!< cost sharing among service takers
    bool FVerificouPerAquisResc = false; //!< the acquisition periods at termination were already used
    Currency FSalApenasRateio;           //!< base salary of the stored payroll a split re-run uses

protected:
    explicit TCalculo_FolhaNormal(TComponent *AOwner);
    friend class TCalculo;
};

} // namespace folha
