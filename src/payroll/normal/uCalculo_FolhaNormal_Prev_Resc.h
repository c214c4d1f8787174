#pragma once
// The termination preview: the normal payroll of the termination month computed for a termination that
// an HR clerk asked to simulate (a row of QRH_EMP_TRESCISAO_PREVIA), stored only in the preview tables.
// The real payroll of the month, its accounting, the write-off rows and the unemployment-insurance
// values are left as they were: the normal payroll's own recorders are filled by the inherited code
// but never committed.
#include "payroll/normal/uCalculo_FolhaNormal.h"
#include "payroll/normal/uFolhaNormal_Prev_RescDBMGR.h"
#include "payroll/normal/uFolhaTomado_Prev_RescDBMGR.h"
#include "platform/ombrel/uSitColMGR.h"

#include <memory>

namespace folha {

//! The split among service takers of a preview: its shares go to the preview's per-taker tables.
class TRateioFolhaTomadorPR : public TRateioFolhaTomador {
public:
    //! A split with its own per-taker preview recorder.
    static std::unique_ptr<TRateioFolhaTomadorPR> CreateRateio(TComponent *prOwner);
    ~TRateioFolhaTomadorPR() override;
    void PrepareGravacao() override;
    //! Queues the deletion of the employee's previous preview (both storages) and posts each share of the
    //! split; nothing is posted to accounting. False, queueing and posting nothing (the preview stored
    //! before stays), when the shares do not add up to the employee's preview.
    bool PostCalculo() override;
    //! Writes the queued deletions and the shares in one transaction.
    void CommitCalculo();
    void RollbackCalculo() override;

    std::unique_ptr<TFolhaTomado_Prev_RescMGR> FDAOFolha; //!< the per-taker preview recorder
};

class TCalculo_FolhaNormal_Prev_Resc : public TCalculo_FolhaNormal {
public:
    ~TCalculo_FolhaNormal_Prev_Resc() override;
    std::string ClassName() const override { return "TCalculo_FolhaNormal_Prev_Resc"; }

    void AfterCreate(TComponent *prOwner) override;
    //! Selects the contracts with a preview request in the month, always calculated (a preview is
    //! calculated again whenever it is asked for).
    void Select_Calc(TComponent *prOwner, int prRef, const std::string &prCondEmpresa,
                     const std::string &prCondColaborador, TTabelasCalculo *prTabelas, const TParCalculo &prFiltro,
                     TDateTime prDataIni, TDateTime prDataFim) override;
    void CreateDaoFactories(TComponent *prOwner, const std::string &prCodEmp, const std::string &prCodCol,
                            int prRefCalc, TDateTime prDatIni, TDateTime prDatFim,
                            const TParCalculo &prFiltroCalc) override;
    //! The employee's situations up to the requested termination date.
    void CarregaDadosSituacao(int prCodEmp, int prCodCol);
    void FreeCalc() override;
    //! 1: the preview, whose selections read the request's termination.
    int GetTipoRescisao() override { return 1; }
    //! The income-tax records of the preview (the request's months).
    void SelectDaoBasesIrMes(const std::string &prCodEmp, const std::string &prCodCol) override;
    void PostCalculo() override;
    void CommitCalculo() override;
    void RollbackCalculo() override;
    //! The employee's stored preview has a frozen item.
    bool TemVerbasCongeladas() override;
    void pCriaObjRateio() override;
    //! A preview stores no unemployment-insurance values.
    bool GravarSegDesemprego() override { return false; }

    std::unique_ptr<TFOLHANORMAL_PREV_RESCMGR> FDAOFolhaNormalPrevia;   //!< stored previews, for reading
    std::unique_ptr<TFOLHANORMAL_PREV_RESCMGR> FDAOFolhaNormalGravacaoPrevia; //!< the preview's recorder
    std::unique_ptr<TSitColMGR> FSituacaoDAO;                            //!< situations of the selection

protected:
    explicit TCalculo_FolhaNormal_Prev_Resc(TComponent *AOwner) : TCalculo_FolhaNormal(AOwner) {}
    friend class TCalculo;
};

} // namespace folha
