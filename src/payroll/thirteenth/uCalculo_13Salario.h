#pragma once
// The 13th salary (calculation type 4): each selected contract gets the pay items configured for its
// year, counted in months by the 15-day rule, the averages of its variable pay, the rounding and
// overflow of the year's advances carried back, its own INSS and IRRF, and is stored with its
// accounting, write-off row, financial expense and the breakdown of every item by cost-centre
// allocation and alimony beneficiary.
//
// The class is defined across files, one per subject:
//   uCalculo_13Salario.cpp           creation, context of a run, items, hooks, payment date, role items
//   uCalculo_13SalarioGravacao.cpp   storage of the employee and of the batch
//   uCalculo_13SalarioDetalhe.cpp    the item details by allocation and beneficiary
//
// The 13th-salary provision derives from this class: it relies on the creation road, the readers of
// the year loaded by CreateDaoFactories, FRecalcula, and the assembly, hooks, role items, payment date
// and averages window unchanged.
#include "engine/uCalculo.h"
#include "payroll/thirteenth/uCalculo13PadraoMGR.h"
#include "payroll/thirteenth/uVerbasDoAno13.h"
#include "payroll/uTotaisLote.h"
#include "platform/jovcomp/uProcessoConciliado.h"
#include "platform/jovcomp/uRateioCalculo13.h"
#include "platform/ombrel/uFeriadosMGR.h"

#include <array>
#include <memory>
#include <set>
#include <string>
#include <utility>

namespace folha {

class T13SalarioMGR;
class TAd13SalarioMGR;
class TFichaRaisMGR;
class TDepPensaoA13MGR;
class TQRHF_EMP_TDADOSCALC_BAIXAMGR;
class TQRHF_EMP_TVERBA13_DETMGR;
class TDepPensaoMGR;
class THist_FolhaDetalheMGR;

class TCalculo_13Salario : public TCalculo {
public:
    ~TCalculo_13Salario() override;
    std::string ClassName() const override { return "TCalculo_13Salario"; }

    // --- creation and context of a run (uCalculo_13Salario.cpp) --------------------------------------
    bool Inicializa() override;
    void AfterCreate(TComponent *prOwner) override;
    void CreateDaoFactories(TComponent *prOwner, const std::string &prCodEmp, const std::string &prCodCol,
                            int prRefCalc, TDateTime prDatIni, TDateTime prDatFim,
                            const TParCalculo &prFiltroCalc) override;
    void FreeCalc() override;
    //! The 13th salary writes no IRRF record: the month's IR look is read once per selection.
    bool LinhasIRDoMesNaSelecao() const override { return true; }
    TTipoCalculoRH GetTipoCalculo() override { return TTipoCalculoRH::tcalc13Salario; }
    std::string GetCampoBaixaAutomatica() override { return "bdchave13"; }
    TTiposCalculoRH GetTiposCalculos_Espelhos() override { return TTiposCalculoRH{TTipoCalculoRH::tcalc13Salario}; }
    //! From the first day of the month two years before the reference to the reference's last day.
    bool SelectPeriodoMedias(const std::string &prCodEmp, const std::string &prCodCol, const TParCalculo &prFiltro,
                             TDateTime &prDataFim, TDateTime &prDataIni) override;
    bool TemVerbasCongeladas() override;

    // --- pay items of the year ------------------------------------------------------------------------
    void AdicionaVerbas(TOrVerba prOrVerba, const std::string &prIndexFields, const std::vector<Variant> &prChave,
                        TDAOFactory *prDAO, TVerbasCalc *&prVerbas, bool prVerbasSim) override;
    void MontaVerbas() override;

    // --- hooks of the road ------------------------------------------------------------------------------
    void AfterIniciaVariaveis() override;
    //! The FGTS base and deposit of the employee's advances of the year up to the reference (regular and
    //! paid with a vacation), each advance once.
    void FGTSDosAdiantamentos(Currency &prBase, Currency &prValor);
    void BeforeCalcula(bool &prContinuaCalculo) override;
    void AfterCalcula(bool prContinuaCalculo) override;
    void BeforeCalculaArredondamento() override;
    void BeforeAddVerbasEspelho(TVerbasCalc *&prVerbas) override;
    void AfterAddVerbasEspelho(TVerbasCalc *&prVerbas) override;
    //! The period kinds whose averages the 13th salary pays: {tcpDecimoTerc}; a derived kind gives its own.
    virtual TTiposCalculoPeriodo GetTiposCalculoPeriodo_Medias();
    //! Hands a cost sharing to the calculation; nothing here.
    virtual void SetRateioFolha13(TCalculo *prCalc) { (void)prCalc; }

    // --- payment date and role items --------------------------------------------------------------------
    //! The 20th of December (the last day of any other month), moved back to a working day.
    TDateTime GetDataPagamento() override;
    int GetVerbaInss13() override;
    int GetVerbaIr13() override;
    int GetVerbaArredProv() override;
    int GetVerbaArredDesc() override;
    int GetVerbaEstouroProvento() override;
    //! The company item of a classification for the current employee (0 when none).
    int GetVerbaClassificacao(const std::string &prClassificacao, bool prFlag = false);

    // --- storage (uCalculo_13SalarioGravacao.cpp) ----------------------------------------------------------
    void PrepareGravacao() override;
    void PostCalculo() override;
    void CommitCalculo() override;
    void RollbackCalculo() override;
    //! What the employees posted into the open batch add up to (read before committing it).
    TTotaisLote TotaisDoLote() const;
    //! The interpreter's results of the employee as the record manager stores them.
    TResultado13Salario MontaResultado();
    //! The statement that stores, per month of the employee's year, whether the month keeps the right to
    //! the 13th salary under the working-hours reduction programme.
    std::string GetUpdateProporcPBM();
    void InicializaProcessoConciliado();
    void SetListaProcessoConciliado(std::unique_ptr<TListaProcessoConciliado> prLista);

    // --- item details (uCalculo_13SalarioDetalhe.cpp) -------------------------------------------------------
    //! Defines the detail set FDAODetalhe (rebuilt empty).
    void MontaStruDetalhe();
    //! Opens the employee's allocation rows and details the calculated items.
    void CalcularRateio();
    //! Details the items of one employee (0: the current row's company or employee) over the allocation
    //! rows of prRateio; without calculated items it rebuilds and stores the details of the stored 13th
    //! salary from its stored items and cost sharing.
    void CalcularRateioDet(TRateioCalculo *prRateio, int prCodEmp, int prCodCol);
    //! Queues the lines of the detail set in place of the employee's stored ones; prCarregando writes
    //! them at once.
    void GravaRegistrosDet(bool prCarregando);
    //! Deletes the stored detail rows of the current employee and opens the process detail read.
    void CarregaDetalhe();

    // --- fields ------------------------------------------------------------------------------------------------
    std::unique_ptr<TQRHF_EMP_TDADOSCALC_BAIXAMGR> FDAOBaixaAux; //!< write-off rows, write set
    std::unique_ptr<T13SalarioMGR> FDAO13Sal;                    //!< stored 13th salaries of the reference
    std::unique_ptr<T13SalarioMGR> FDAO13SalGravacao;            //!< the writing manager
    //! Readers of the year: 13th salaries, advances and the advances' RAIS records; the engine's
    //! FDAO13Salario, FDAOAd13Salario and FDAOAd13FichaRais point at them.
    std::unique_ptr<T13SalarioMGR> F13SalarioAno;
    std::unique_ptr<TAd13SalarioMGR> FAd13SalarioAno;
    std::unique_ptr<TFichaRaisMGR> FAd13FichaRaisAno;
    std::unique_ptr<TDAOFactory> FDAODetalhe; //!< item details of the employee being posted (in memory)
    //! The five include layers of the year (FDAOTVSCOLAnt, FDAOTVSEMPAnt, FDAOTVSSINDAnt, FDAOTVSFUCAnt,
    //! FDAOTVSCCAnt).
    TCamadasDoAno13 FCamadas;
    //! Financial expenses handed over by the caller, joined by those of the batch when it is written.
    std::unique_ptr<TListaProcessoConciliado> FListaProcessoConciliado;
    std::unique_ptr<TDepPensaoA13MGR> FDAOPensaoAd13;        //!< alimony of the year's advances
    std::unique_ptr<TRateioCalculo13> FRateio;               //!< cost sharing of the 13th salary
    int FTempoTotal = 0;                                     //!< the employee's total allocation time
    std::unique_ptr<TQRHF_EMP_TVERBA13_DETMGR> FDAODetVerba; //!< stored item details
    std::unique_ptr<TDepPensaoMGR> FDAODepPensaoDet;         //!< stored alimony rows, when rebuilding
    std::unique_ptr<THist_FolhaDetalheMGR> FDAOHist_Detalhe; //!< process detail of the 13th
    int FItem = 0;                                           //!< running line number of the detail set
    std::unique_ptr<TFeriadosMGR> FDAOFeriados;              //!< holidays, read on first use

protected:
    explicit TCalculo_13Salario(TComponent *AOwner);
    friend class TCalculo;

private:
    //! The expenses of the batch's 13th salaries, until the batch is written (dropped when it is not).
    std::vector<TDadosProcessoConciliado> FDespesasLote;
    //! One detail line; answers nothing, advances nothing.
    void AppendDetalhe(int prItem, int prOrdem, int prCodEmp, int prCodCol, int prCodVer, Currency prRef,
                       Currency prRefAux, Currency prValor, const std::string &prTexto, int prTipo, int prOrdemDetalhe,
                       int prNivel, const TVerbaCalc *prVerba);
    //! The allocation and dependant lines of one item (a calculated one, or the stored one prRateio's
    //! FDaoVerbasCalc stands on).
    void pInsereDaoDetalhe(TRateioCalculo *prRateio, const TVerbaCalc *prVerba);
    //! The dependant lines of an item at level 1 (prOrdem 0) or under the allocation line of prOrdem
    //! whose amounts are given.
    void pInsereDependentes(int prCodVer, const std::array<Currency, 3> &prItem, int prNivel, int prOrdem,
                            const std::array<Currency, 3> &prAlocacao);
};

//! A termination settles the 13th salary of the year: it pays the proportional 13th, or its reason gives
//! none (just cause). An employee whose termination of the year was stored has nothing more to receive in
//! the 13th salary or its advance (prFolha names the kind in the line that says so). True when the
//! employee is to be passed over.
bool RescisaoQuitou13(TCalculo &prCalculo, const std::string &prFolha);

} // namespace folha
