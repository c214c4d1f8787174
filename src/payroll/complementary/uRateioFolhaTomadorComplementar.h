#pragma once
// The split of a complementary payroll among service takers: an employee whose month has taker time rows
// has the complementary payroll cut into one share per taker row as the normal payroll is, and the shares
// are stored as complementary payrolls per taker, each posted to accounting with its taker's cost centre,
// instead of the employee's own complementary payroll. All the shares of an employee or none.
#include "payroll/complementary/uFolhaComplementarTomadorDBMGR.h"
#include "payroll/normal/uRateioFolhaTomador.h"

#include <memory>
#include <vector>

namespace folha {

class TRateioFolhaTomadorComplementar : public TRateioFolhaTomador {
public:
    //! The split with its writing manager and the readers of the month's taker payroll.
    static std::unique_ptr<TRateioFolhaTomadorComplementar> CreateMgr(TComponent *prOwner);
    ~TRateioFolhaTomadorComplementar() override;

    //! The employee has taker rows in the month; at a termination with notice projection, only when the
    //! taker payroll of the termination's month is stored (the complement follows how that was paid).
    bool ExisteRateiro(int prCodEmp, int prCodCol, int prRef) override;
    //! For an employee without a normal payroll of the month (ComplementarSemFN), gives each share its part
    //! of the month's and the 13th salary's INSS and IR (base, rate, value) by its part of the incident
    //! items, cut to cents; the last share takes what the others left. The split then corrects the cents
    //! left (a share without the item leaves its part to the shares holding it).
    void RateioComplementarSemFN() override;
    //! Queues the deletion of the employee's complementary payroll of the month and payment date (per
    //! taker and plain) and appends every share with its postings; true when stored. Nothing is stored
    //! when the employee has nothing to pay, when a share's postings add errors or do not balance, or
    //! when the shares do not add up to the employee's payroll.
    bool PostCalculo() override;
    void PrepareGravacao() override;
    //! Runs the queued deletions and writes the shares at once.
    void CommitCalculo();
    //! The deletions, the taker payroll's tag rows, then the writer's statements (a new list, the caller's).
    std::unique_ptr<TListaScript> CommitCalculoScript() override;
    void RollbackCalculo() override;

    //! The notice-projection INSS (month, 13th salary) that the share's taker payroll stored for the month
    //! already paid; zeros when that payroll is not stored.
    struct TINSSAvisoPago {
        int Ordem = 0;
        Currency ValorINSSAP, ValorINSS13AP;
    };
    TINSSAvisoPago INSSAvisoPagoDaParcela(int prCodEmp, int prCodCol, int prRef, int prOrdem);
    //! What each share of the employee last stored took as paid by its taker payroll, in share order.
    const std::vector<TINSSAvisoPago> &INSSAvisoPagoPorParcela() const { return FINSSAvisoPago; }

    //! Some item of the list has a positive value and is neither rounding ("9.001") nor overflow ("9.002").
    static bool fGravaProventosDescontos(const TVerbasCalc &prLista);

    std::unique_ptr<TFolhaComplementarTomadorMGR> FFolhaCompTomadorGrava; //!< writer of the shares
    std::unique_ptr<TFolhaTomadorMGR> FFolhaTomador;                      //!< reader of a share's stored taker payroll
    std::unique_ptr<TFolhaTomadorMGR> FFolhaTomadorCons;                  //!< reader of the month's taker payroll
    TListaScript FListaExclusao;                                          //!< deletions, run first
    TListaScript FListaFN;                                                //!< tag rows of the month's taker payroll

    //! The employee calculation is a month of a grouped payment (its shares are posted by the grouped run,
    //! from its snapshots, once the payment's income tax is apportioned).
    bool EmPagamentoAgrupado() const;

private:
    std::vector<TINSSAvisoPago> FINSSAvisoPago;
    //! Posts every share to a new batch of its own, reporting to prLista; with prGrava the shares are also
    //! appended and their batches accepted. False when a share's postings added errors or did not balance.
    bool PostaParcelas(bool prGrava, const TResultadoFolhaComplementar &prTodo, TInconsistencias_JOV *prLista);
};

} // namespace folha
