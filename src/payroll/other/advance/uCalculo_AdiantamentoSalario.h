#pragma once
// The salary advance (calculation type 2): a part of the month's salary paid on an advance date before
// the monthly payroll. The host sets the date (and that of directors, class 2), the form of the advance
// (a percentage of the month's salary, a fixed amount, or a percentage proportional to the days worked)
// and its amount or percentage (0: each employee's own percentage of the calculation data), then drives
// the road of every calculation. Of the employee's items only the advance classes survive, with the
// advance's launch plan; the tax is the company's advance IR item, withheld only when the company pays
// the advance with IR; storage through the advance's record manager with the write-off row and the
// financial expense of the net pay.
#include "engine/uCalculo.h"
#include "foundation/uFolhaTypes.h"
#include "payroll/uTotaisLote.h"
#include "platform/jovcomp/uProcessoConciliado.h"
#include "platform/ombrel/uRH_COLCON_CALCDIAMGR.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace folha {

class TAdSalarioMGR;
class TFolhaNormalMGR;
class TQRHF_EMP_TDADOSCALC_BAIXAMGR;

class TCalculo_AdiantamentoSalario : public TCalculo {
public:
    ~TCalculo_AdiantamentoSalario() override;
    std::string ClassName() const override { return "TCalculo_AdiantamentoSalario"; }

    // --- set by the host before Select_Calc -----------------------------------------------------------
    void SetDataAd(TDateTime prData) { FDataAd = prData; }
    void SetDataAdAmericano(const std::string &prData) { FDataAdAmericano = prData; }
    void SetDataAdContr(TDateTime prData) { FDataAdContr = prData; }
    void SetDataAdAmericanoContr(const std::string &prData) { FDataAdAmericanoContr = prData; }
    void SetFormaAd(TTipoAdSal prForma) { FFormaAd = prForma; }
    void SetValorAd(Currency prValor) { FValorAd = prValor; }
    //! Take each employee's percentage instead of the run's (FBuscaPerc).
    void BuscaPercentualColaborador(bool prBusca) { FBuscaPerc = prBusca; }
    bool BuscaPercentualColaborador() const { return FBuscaPerc; }
    void SetListaProcessoConciliado(std::unique_ptr<TListaProcessoConciliado> Value);
    void InicializaProcessoConciliado();

    // --- read -----------------------------------------------------------------------------------------
    //! The advance date of the current employee: directors (class 2) have theirs.
    TDateTime GetDataAd();
    std::string GetDataAdAmericano();
    TTipoAdSal FormaAd() const { return FFormaAd; }
    const std::string &DataAdAmericano() const { return FDataAdAmericano; }
    TDAOFactory *DAOPLANLANCAdSal() const { return FDaoPlanilhaAdSal.get(); }
    TFolhaNormalMGR *DAOVerbasFnFcMesAnt() const { return FDAOVerbasFnFcMesAnt.get(); }
    //! The salaries in force on the advance date of the run's employees.
    TRH_COLCON_CALCDIAMGR *DAOSalario() const { return FDAOSalario.get(); }
    //! The salary of the advance date: a raise in effect only later in the month is not advanced.
    std::optional<Currency> SalarioVigenteDoCalculo(int prEmp, int prCol) override;
    TAdSalarioMGR *DAOAdiantamentoSalGravacao() const { return FDAOAdiantamentoSalGravacao.get(); }
    Currency ValorAd() const { return FValorAd; }
    //! True once after a run's context was loaded.
    static bool EstaCalculandoAdtoSal();
    //! The employee's advance percentage in force in the month (its calculation data; 0 without one).
    Currency GetValorPERCADISAL(int prCodEmp, int prCodCol, int prReferencia);
    //! The percentage or amount the interpreter gets for the current employee.
    Currency PercentualOuValorDoColaborador();

    // --- the kind -------------------------------------------------------------------------------------
    bool Inicializa() override;
    void AfterCreate(TComponent *prOwner) override;
    void CreateDaoFactories(TComponent *prOwner, const std::string &prCodEmp, const std::string &prCodCol,
                            int prRefCalc, TDateTime prDatIni, TDateTime prDatFim,
                            const TParCalculo &prFiltroCalc) override;
    void FreeCalc() override;
    TTipoCalculoRH GetTipoCalculo() override { return TTipoCalculoRH::tcalcAdiantaSalario; }
    TTiposCalculoRH GetTiposCalculos_Espelhos() override {
        return TTiposCalculoRH{TTipoCalculoRH::tcalcAdiantaSalario};
    }
    std::string GetCampoBaixaAutomatica() override { return "bdchaveadsal"; }
    bool SelectPeriodoMedias(const std::string &, const std::string &, const TParCalculo &, TDateTime &,
                             TDateTime &) override {
        return false;
    }
    void SelectDaoBasesIrMes(const std::string &prCodEmp, const std::string &prCodCol) override;
    TDateTime GetDataPagamento() override { return FDataAd; }
    bool TemVerbasCongeladas() override;
    std::optional<Currency> GetValorPrevidenciaPrivada() override;
    std::optional<Currency> GetValorPrevidenciaPrivada13() override;

    // --- the advance's own items of the statutory roles -------------------------------------------------
    //! The IR of the advance (9.010.1.5); no INSS, FGTS, family allowance nor overflow.
    int GetVerbaIrNormal() override;
    //! The rounding items (9.001.0.1, 9.001.1.1) when the company rounds the advance.
    int GetVerbaArredProv() override;
    int GetVerbaArredDesc() override;

    // --- hooks ------------------------------------------------------------------------------------------
    void BeforeCalcula(bool &prContinua) override;
    void AfterIniciaVariaveis() override;
    void BeforeAddVerbasEspelho(TVerbasCalc *&prVerbas) override;
    void AfterAddVerbasEspelho(TVerbasCalc *&prVerbas) override;
    void BeforeCalculaEstouro() override;
    //! The alimony detail lines of the employee calculated, one per beneficiary and alimony item.
    void AfterCalcula(bool prContinua) override;
    //! Defines the alimony detail set FDAODetalhe (rebuilt empty).
    void MontaStruDetalhe();
    //! Whether the month's normal payroll of the employee is stored (then the advance is refused with an
    //! error in the list: that payroll would not discount it).
    bool FolhaNormalGravadaRecusa();
    //! The items of the advance's launch plan of the employee merged into the list.
    void AdicionaVerbasPlanilha(int prEmp, int prCol, TVerbasCalc *prVerbas);
    //! The company pays the advance with IR (its parameter for the employee's class is 0).
    bool CalculaIR();
    //! The item is one the advance pays (in or out of income-tax mode).
    static bool ClasseDoAdiantamento(const TVerbaCalc &prVerba, bool prCalcIR);

    // --- storage ----------------------------------------------------------------------------------------
    void PrepareGravacao() override;
    void PostCalculo() override;
    void CommitCalculo() override;
    void RollbackCalculo() override;
    TTotaisLote TotaisDoLote() const;

    // --- fields -----------------------------------------------------------------------------------------
    std::unique_ptr<TAdSalarioMGR> FDAOAdiantamentoSal;          //!< stored advances (reading)
    std::unique_ptr<TAdSalarioMGR> FDAOAdiantamentoSalGravacao;  //!< write sets of the advance
    std::unique_ptr<TQRHF_EMP_TDADOSCALC_BAIXAMGR> FDAOBaixaAux; //!< write-off rows, write set
    std::unique_ptr<TDAOFactory> FDaoPlanilhaAdSal;              //!< the advance's launch plan of the month
    std::unique_ptr<TDAOFactory> FRHF_COL_CALCMGR;               //!< the employees' advance percentages
    //! The INSS bases of the previous month's normal and complementary payrolls of the run's employees.
    std::unique_ptr<TFolhaNormalMGR> FDAOVerbasFnFcMesAnt;
    //! Alimony detail lines of the employees of the run (in memory; BDTIPODET 6, "Dependente: " and name).
    std::unique_ptr<TDAOFactory> FDAODetalhe;
    std::unique_ptr<TRH_COLCON_CALCDIAMGR> FDAOSalario; //!< the salaries in force on the advance date
    bool FBuscaPerc = false;
    bool FCalcIR = false; //!< the company pays the current employee's advance with IR
    TDateTime FDataAd, FDataAdContr;
    std::string FDataAdAmericano, FDataAdAmericanoContr;
    TTipoAdSal FFormaAd = TTipoAdSal::tas_Percentual;
    Currency FValorAd;
    Currency FValorParcelaMaximo;
    std::string FDescCalculoParc;
    std::unique_ptr<TListaProcessoConciliado> FListaProcessoConciliado;
    std::vector<TDadosProcessoConciliado> FDespesasLote;

protected:
    explicit TCalculo_AdiantamentoSalario(TComponent *AOwner);
    friend class TCalculo;
};

} // namespace folha
