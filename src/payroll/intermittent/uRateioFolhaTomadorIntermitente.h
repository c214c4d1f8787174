#pragma once
// The cost sharing of an intermittent convocation among the service takers the worker served in the
// month: the convocation's payroll is split as the normal payroll is (the same shares, items, bases,
// FGTS and alimony, adding up to the convocation to the cent), and the shares are posted in one batch
// of the employee and stored as per-taker intermittent payrolls instead of the convocation's own rows,
// all of them or none.
#include "payroll/intermittent/uQRHF_EMP_TFOLHATOMINTDBMGR.h"
#include "payroll/normal/uRateioFolhaTomador.h"

#include <memory>

namespace folha {

class TRateioFolhaTomadorIntermitente : public TRateioFolhaTomador {
public:
    ~TRateioFolhaTomadorIntermitente() override;
    //! A cost sharing with its own writing manager of the per-taker intermittent payroll.
    static std::unique_ptr<TRateioFolhaTomadorIntermitente> CreateMgr2(TComponent *prOwner);
    //! The convocation being shared: its shares are the takers of its own days of service.
    int ContratoDoCalculo() const override;
    //! Creates the writing manager of the shares.
    void CreateTabelas(TComponent *prOwner);

    //! Posts every share of the convocation in one batch and, when it balances and added no error, queues
    //! the deletion of the convocation's earlier results and appends one per-taker payroll per share.
    bool PostCalculo() override;
    void PrepareGravacao() override;
    void RollbackCalculo() override;
    //! The queued deletions, then the shares' inserts (a new list, the caller's).
    std::unique_ptr<TListaScript> CommitCalculoScript() override;
    //! The deletions and the shares at once (all or nothing), outside a run's batch.
    void CommitCalculo();

    TQRHF_EMP_TFOLHATOMINTMGR *GetFolhaTomadorIntGrava() const { return FFolhaTomadorIntGrava.get(); }
    //! Debit and credit each share's postings added to the batch, in share order (the last PostCalculo).
    const std::vector<std::pair<Currency, Currency>> &DebitoCreditoParcelas() const { return FDebitoCredito; }

    std::unique_ptr<TQRHF_EMP_TFOLHATOMINTMGR> FFolhaTomadorIntGrava; //!< writing manager of the shares
    TListaScript FListaExclusao; //!< the convocation's earlier results, deleted before the inserts
    TListaScript FListaFN;       //!< statements run after the deletions

private:
    std::vector<std::pair<Currency, Currency>> FDebitoCredito;
};

} // namespace folha
