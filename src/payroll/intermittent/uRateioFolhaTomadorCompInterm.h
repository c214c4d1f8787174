#pragma once
// The cost sharing of the complementary payroll of an intermittent convocation: the convocation's
// complementary payroll is split among the service takers as its intermittent payroll was (the same
// shares, items, bases, FGTS and alimony, adding up to the payroll to the cent) when that payroll was
// stored per taker; every share is posted in one batch of the employee and stored as a per-taker
// complementary intermittent payroll instead of the employee's own, all of them or none.
#include "payroll/intermittent/uQRHF_EMP_TFOLHATOMINTDBMGR.h"
#include "payroll/intermittent/uQRHF_EMP_TFOLTOMCOMPINTDBMGR.h"
#include "payroll/normal/uRateioFolhaTomador.h"

#include <memory>

namespace folha {

class TRateioFolhaTomadorCompInterm : public TRateioFolhaTomador {
public:
    ~TRateioFolhaTomadorCompInterm() override;
    //! The split with its writing manager and the two readers of the month's per-taker intermittent payroll.
    static std::unique_ptr<TRateioFolhaTomadorCompInterm> CreateMgr(TComponent *prOwner);

    //! The convocation being shared: its shares are the takers of its own days of service.
    int ContratoDoCalculo() const override;
    //! The employee's intermittent payroll of the month was stored per taker (and he has taker rows to
    //! split by).
    bool ExisteRateiro(int prCodEmp, int prCodCol, int prRef) override;
    //! Posts every share with something to pay in one batch; when it balances and added no error, queues
    //! the deletion of the convocation's complementary payroll of the payment date (per taker and whole)
    //! and appends each share. True when stored.
    bool PostCalculo() override;
    //! Opens the writer's empty write sets and empties the two lists.
    void PrepareGravacao() override;
    //! Runs the queued deletions, then the writer's direct commit.
    void CommitCalculo();
    //! The deletions, the bare rows, then the writer's statements (a new list, the caller's).
    std::unique_ptr<TListaScript> CommitCalculoScript() override;
    //! Drops what the batch appended and queued: a batch not written leaves nothing for the next.
    void RollbackCalculo() override;

    //! Some item of the list has a positive value and is neither rounding ("9.001") nor overflow ("9.002").
    static bool fGravaProventosDescontos(const TVerbasCalc &prLista);

    std::unique_ptr<TQRHF_EMP_TFOLTOMCOMPINTMGR> FFolhaCompTomadorGrava; //!< writer of the shares
    std::unique_ptr<TQRHF_EMP_TFOLHATOMINTMGR> FFolhaTomador;            //!< the stored intermittent shares, per share
    std::unique_ptr<TQRHF_EMP_TFOLHATOMINTMGR> FFolhaTomadorCons;        //!< the same, for ExisteRateiro
    TListaScript FListaExclusao;                                         //!< deletions, run first
    TListaScript FListaFN; //!< bare rows of the per-taker intermittent payroll
};

} // namespace folha
