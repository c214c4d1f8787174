#pragma once
// The cost sharing of one employee's normal payroll among service takers. What is built so far: the
// taker time rows of the month, one share per taker row, and the pay items shared by time with the
// remainder corrected a cent at a time so that the shares add up to the employee's items exactly.
// The run does not split yet: ExisteRateiro answers false, so every payroll is stored per employee.
// The shares' storage is the taker payroll's write manager, opened, committed and emptied with the
// run's batches.
#include "payroll/taker/uFolhaTomadorDBMGR.h"
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/ombrel/uPrepFNMGR.h"
#include "platform/ombrel/uVerbasCalc.h"

#include <memory>
#include <vector>

namespace folha {

class TCalculo;
class TContabilizacaoMGR;
class TInconsistencias_JOV;
class TIntCalc;
class TListPerAqui;
class TVerbasCalc;

//! One share of the employee's month: its taker row and its pieces of the employee's pay items.
struct TParcelaTomador {
    int Ordem = 0;                       //!< BDORDEM of the taker row
    Currency Tempo;                      //!< days of the month the taker row covers
    int CodPlanoCCOnline = 0;            //!< BDCODCENTRO
    int CodTPCC = 0;                     //!< BDCODTPCC
    std::string ClassificacaoCC;         //!< BDCTALON of the cost centre
    std::string NomeCentro;              //!< BDNOMCTA: the taker's name, or the cost centre's
    TDateTime DataEntrada;               //!< entry date of the taker row
    std::unique_ptr<TVerbasCalc> Verbas; //!< the share's pieces
};

class TRateioFolhaTomador {
public:
    virtual ~TRateioFolhaTomador() = default;

    //! The employee's payroll of the reference is split among service takers.
    virtual bool ExisteRateiro(int prCodEmp, int prCodCol, int prRef);
    //! Keeps the calculation to share (nullptr: forgets the earlier one) and builds the per-taker
    //! calculations of a split.
    virtual void RateioFolhaTomador(TCalculo *prCalculo);
    void SetContabilizacao(TContabilizacaoMGR *prContabilizacao) { FContabilizacao = prContabilizacao; }
    //! Posts the per-taker calculations; true when their rows were appended.
    virtual bool PostCalculo();
    //! Opens the taker payroll's empty write sets (the write manager is made on first use).
    virtual void PrepareGravacao();
    virtual void RollbackCalculo();
    //! The statements of the taker payrolls of the batch (a new list, owned by the caller).
    virtual std::unique_ptr<TListaScript> CommitCalculoScript();
    //! The write manager of the shares (null before the first PrepareGravacao).
    TFolhaTomadorMGR *GetDAOFolhaTomador() const { return FDAOFolhaTomador.get(); }
    //! The calculation is being shared among takers.
    bool TemRateio() const { return FCalculoAgrupado && !FListaCalc.empty(); }

    // --- the sharing -----------------------------------------------------------------------------
    //! Loads the taker time rows of the month of the employees of the conditions (SQL on BDCODEMP and
    //! BDCODCOL written by the caller).
    void Select_Calculo(const std::string &prCondEmp, const std::string &prCondCol, int prRef);
    //! One share per taker row of the employee of FCalculoAgrupado (in order), and the month's time.
    void pCarregaProporc();
    //! Shares every pay item of the employee by time and corrects the remainders.
    void pCalculaRateioVerbas();
    //! Gives each share with time its part of the item (the working copy, cut as shares are served);
    //! the last share takes what is left.
    void pCalculaRateioVerbasCalculo(TVerbaCalc &prItem);
    //! Brings the sum of the shares' pieces of the item back to the employee's amounts, a cent at a
    //! time, in list order.
    void pVerificaDiferecaVerbas(const TVerbaCalc &prItem);
    //! Writes into the employee calculation's detail set one allocation row per share and pay item
    //! with a value, marked with the share's order (the taker payroll stores each share's rows).
    void pGravaDetalhesAlocacao();
    //! The shares of the employee being shared, in the order of their taker rows.
    const std::vector<TParcelaTomador> &Parcelas() const { return FParcelas; }
    Currency FTempoTotalFN; //!< time of the month's taker rows (the divisor of the proportions)

    TInconsistencias_JOV *FInconsistencias = nullptr;
    TCalculo *FCalculoAgrupado = nullptr; //!< the calculation being shared (not owned)
    std::vector<TCalculo *> FListaCalc;   //!< the per-taker calculations
    TContabilizacaoMGR *FContabilizacao = nullptr;
    // For a termination or notice projection: what the per-taker calculations need of the shared one.
    TListPerAqui *FListPerAquisResc = nullptr;
    TIntCalc *FParserResc = nullptr;
    int FReferenciaResc = 0;
    TVerbasCalc *FVerbasAuxResc = nullptr;

protected:
    std::unique_ptr<TFolhaTomadorMGR> FDAOFolhaTomador;
    std::unique_ptr<TPrepFNMGR> FDAOProp; //!< taker time rows of the month
    std::vector<TParcelaTomador> FParcelas;

private:
    bool RefHoras() const;
    //! Places a piece into the share: a new item, or summed into the share's item of its code.
    static void ColocaNaParcela(TParcelaTomador &prParcela, std::unique_ptr<TVerbaCalc> prPedaco, bool prRefHoras);
};

} // namespace folha
