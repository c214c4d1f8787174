#include "payroll/normal/uCalculo_FolhaNormal_Prev_Resc.h"

#include "foundation/uFichaIRRFMGR.h"
#include "payroll/normal/uFolhaNormalDBMGR.h"
#include "platform/jovcomp/uContabilizacao.h"
#include "platform/jovcomp/uInconsistencias.h"

namespace folha {

// --- the split among service takers ------------------------------------------------------------------

std::unique_ptr<TRateioFolhaTomadorPR> TRateioFolhaTomadorPR::CreateRateio(TComponent *prOwner) {
    auto rateio = std::make_unique<TRateioFolhaTomadorPR>();
    rateio->FDAOFolha.reset(TFolhaTomado_Prev_RescMGR::CreateGravacaoMgr(prOwner));
    return rateio;
}

TRateioFolhaTomadorPR::~TRateioFolhaTomadorPR() = default;

void TRateioFolhaTomadorPR::PrepareGravacao() {
    if (FDAOFolha)
        FDAOFolha->PrepareGravacao();
}

bool TRateioFolhaTomadorPR::PostCalculo() {
    if (!FCalculoAgrupado || !FDAOFolha)
        return true;
    const int e = FCalculoAgrupado->GetCODEMP(), c = FCalculoAgrupado->GetCODCOL();
    // Shares that do not add up to the whole would replace the preview stored before with nothing.
    if (!FPodeGravarCalculo) {
        TCalculo &calc = *FCalculoAgrupado;
        if (FInconsistencias)
            FInconsistencias->Add_Erro(
                "Empresa: " + std::to_string(e) + ", Colaborador: " + std::to_string(c) + " - " + calc.GetNOMCOL() +
                    ": o rateio entre tomadores não fecha com a folha (" +
                    DiferencaDasParcelas(*calc.FVerbas, FParcelas) + "); nada foi gravado.",
                TCategoriaInconsistencia{"Empresa: " + std::to_string(e), "Colaborador: " + std::to_string(c)});
        return false;
    }
    // An employee stored by takers loses any preview stored per employee. The deletions run in the
    // recorder's own commit, in the one transaction of its rows.
    FDAOFolha->FListaExclusao.Add("delete from QRHF_EMP_TFOLTOM_PREV_RESC where BDCODEMP = ? and BDCODCOL = ?",
                                  {Variant(e), Variant(c)});
    FDAOFolha->FListaExclusao.Add("delete from QRHF_EMP_TFOLHANORMAL_PREV_RESC where BDCODEMP = ? and BDCODCOL = ?",
                                  {Variant(e), Variant(c)});
    // Each share is stored against its time row, with the employee's whole figures beside its own.
    const TResultadoFolhaNormal todo = ResultadoAgrupado();
    for (TParcelaTomador &p : FParcelas)
        ComAParcela(p, [&] { FDAOFolha->PostTomador(FCalculoAgrupado, p.Resultado, p.Ordem, FCalculoAgrupado, todo); });
    return true;
}

void TRateioFolhaTomadorPR::CommitCalculo() {
    if (FDAOFolha)
        FDAOFolha->CommitTomador();
}

void TRateioFolhaTomadorPR::RollbackCalculo() {
    if (FDAOFolha)
        FDAOFolha->RollbackTomador();
}

// --- the preview calculation --------------------------------------------------------------------------

TCalculo_FolhaNormal_Prev_Resc::~TCalculo_FolhaNormal_Prev_Resc() = default;

void TCalculo_FolhaNormal_Prev_Resc::AfterCreate(TComponent *prOwner) {
    TCalculo_FolhaNormal::AfterCreate(prOwner);
    FDAOFolhaNormalPrevia.reset(TFOLHANORMAL_PREV_RESCMGR::CreateMgr(nullptr, true));
    FDAOFolhaNormalGravacaoPrevia.reset(TFOLHANORMAL_PREV_RESCMGR::CreateMgrGravacao(nullptr));
}

void TCalculo_FolhaNormal_Prev_Resc::Select_Calc(TComponent *prOwner, int prRef, const std::string &prCondEmpresa,
                                                 const std::string &prCondColaborador, TTabelasCalculo *prTabelas,
                                                 const TParCalculo &prFiltro, TDateTime prDataIni,
                                                 TDateTime prDataFim) {
    TParCalculo filtro = prFiltro;
    filtro.wFiltraRescisoes = 4;
    // A stored real payroll of the month does not keep the preview from being calculated.
    filtro.wRecalcula = true;
    TCalculo_FolhaNormal::Select_Calc(prOwner, prRef, prCondEmpresa, prCondColaborador, prTabelas, filtro, prDataIni,
                                      prDataFim);
}

void TCalculo_FolhaNormal_Prev_Resc::CreateDaoFactories(TComponent *prOwner, const std::string &prCodEmp,
                                                        const std::string &prCodCol, int prRefCalc,
                                                        TDateTime prDatIni, TDateTime prDatFim,
                                                        const TParCalculo &prFiltroCalc) {
    TParCalculo filtro = prFiltroCalc;
    filtro.wFiltraRescisoes = 4;
    filtro.wRecalcula = true;
    TCalculo_FolhaNormal::CreateDaoFactories(prOwner, prCodEmp, prCodCol, prRefCalc, prDatIni, prDatFim, filtro);
    FDAOFolhaNormalGravacaoPrevia->PrepareGravacao();
    FSituacaoDAO.reset(TSitColMGR::CreateMgr(nullptr));
}

void TCalculo_FolhaNormal_Prev_Resc::CarregaDadosSituacao(int prCodEmp, int prCodCol) {
    if (!FSituacaoDAO)
        FSituacaoDAO.reset(TSitColMGR::CreateMgr(nullptr));
    // Every situation that starts by the requested termination.
    FSituacaoDAO->SelectSitRef("BDCODEMP = " + std::to_string(prCodEmp), "BDCODCOL = " + std::to_string(prCodCol),
                               TDateTime::EncodeDate(1900, 1, 1), GetDataRescisao());
}

void TCalculo_FolhaNormal_Prev_Resc::FreeCalc() { TCalculo_FolhaNormal::FreeCalc(); }

void TCalculo_FolhaNormal_Prev_Resc::SelectDaoBasesIrMes(const std::string &prCodEmp, const std::string &prCodCol) {
    (void)prCodEmp;
    (void)prCodCol;
    if (FDAOBasesIRMes)
        FDAOBasesIRMes->Select_Calculo_PrevRescisao(GetCODEMP(), GetCODCOL(), GetRefIRRF(), FReferencia);
}

bool TCalculo_FolhaNormal_Prev_Resc::TemVerbasCongeladas() {
    return FDAOFolhaNormalPrevia->TemVerbaCongelada(GetCODEMP(), GetCODCOL());
}

void TCalculo_FolhaNormal_Prev_Resc::pCriaObjRateio() { FRateio = TRateioFolhaTomadorPR::CreateRateio(nullptr); }

void TCalculo_FolhaNormal_Prev_Resc::PostCalculo() {
    if (FInconsistencias)
        FInconsistencias->ClearAtencao();
    if (FRateio && FRateio->TemRateio()) {
        // The inherited storage calls the preview's split; what else it queues in the normal payroll's
        // own recorders is never committed.
        TCalculo_FolhaNormal::PostCalculo();
        return;
    }
    FTemColaboradores = true;
    FDAOFolhaNormalGravacaoPrevia->PostFolhaPR(this, MontaResultado());
}

void TCalculo_FolhaNormal_Prev_Resc::CommitCalculo() {
    // Neither the normal payroll's commit nor its accounting: only the preview's tables are written.
    if (FTemColaboradores)
        FDAOFolhaNormalGravacaoPrevia->CommitFolhaPR();
    if (FTemTomadores)
        if (auto *rateio = dynamic_cast<TRateioFolhaTomadorPR *>(FRateio.get()))
            rateio->CommitCalculo();
}

void TCalculo_FolhaNormal_Prev_Resc::RollbackCalculo() {
    if (FTemColaboradores)
        FDAOFolhaNormalGravacaoPrevia->RollBackFolhaPR();
    if (FTemTomadores && FRateio)
        FRateio->RollbackCalculo();
    if (FContabilizacao)
        FContabilizacao->ClearContabilizacao();
}

} // namespace folha
