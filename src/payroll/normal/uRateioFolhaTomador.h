#pragma once
// The cost sharing of one employee's normal payroll among service takers: the split itself (one
// calculation per taker) is still to come. Until it is built no employee has a split: ExisteRateio
// answers false, so every payroll is stored per employee. The shares' storage is the taker payroll's
// write manager, opened, committed and emptied with the run's batches.
#include "payroll/taker/uFolhaTomadorDBMGR.h"
#include "platform/jovcomp/uDAOFactory.h"

#include <memory>
#include <vector>

namespace folha {

class TCalculo;
class TContabilizacaoMGR;
class TInconsistencias_JOV;
class TIntCalc;
class TListPerAqui;
class TVerbasCalc;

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
};

} // namespace folha
