/*
 * Records and deletes termination previews that are split into shares. A recording batch starts
 * with PrepareGravacao, which empties the queue and reopens both write sets; PostTomador then adds
 * one share per call, and CommitTomador or RollbackTomador ends the batch. The header rows, the
 * item recorder and the statement queue form one unit, handed together to the shared previa
 * helpers. ProcessoExclusao stands apart from that cycle and passes neither the queue nor the
 * recorder on.
 */
#include "payroll/normal/uFolhaTomado_Prev_RescDBMGR.h"

#include "engine/uCalculo.h"
#include "payroll/normal/uFolhaNormalDBMGR.h"
#include "payroll/normal/uPreviaRescisao.h"
#include "platform/jovconn/uProcessoTolvo.h"

namespace folha {

void TVerbaFT_Prev_RescMGR::PrepareGravacao() {
    // The null test on a key column matches no stored preview, so the set opens with its columns
    // but without rows.
    CommandText("select * from QRHF_EMP_TVERBAFT_PREV_RESC where BDCODEMP is null");
}

void TVerbaFT_Prev_RescMGR::CommitVerbaTomador() {
    // At state 2 or above the call does nothing and reports nothing to the caller.
    if (FState < 2)
        CommitRetanning();
}

void TVerbaFT_Prev_RescMGR::RollbackVerbaTomador() {
    if (FState < 2)
        RollBack();
}

TFolhaTomado_Prev_RescMGR::~TFolhaTomado_Prev_RescMGR() { delete FVerbasGravacao; }

TFolhaTomado_Prev_RescMGR *TFolhaTomado_Prev_RescMGR::CreateMgr(TComponent *prOwner, bool prCad) {
    return Criar(prOwner, Modulos.Modulo(prCad));
}

TFolhaTomado_Prev_RescMGR *TFolhaTomado_Prev_RescMGR::CreateGravacaoMgr(TComponent *prOwner) {
    auto *m = Criar(prOwner, consts::dmFolhaEmpresaConsulta, TPostType::tpFirst0, "tbFolhaFT_PR_Gravacao");
    m->SetIndexFieldNames("BDCODEMP;BDCODCOL");
    // The recorder belongs to this manager, whose destructor deletes it; on a read manager the
    // pointer stays null, which delete accepts.
    m->FVerbasGravacao = TVerbaFT_Prev_RescMGR::CreateMgr(m, true);
    m->FListaExclusao.Clear();
    return m;
}

bool TFolhaTomado_Prev_RescMGR::Inicializa() {
    TDAOFactory::Inicializa();
    // The pointer is cleared without a delete, so this has to run before a recorder is attached.
    FVerbasGravacao = nullptr;
    FListaExclusao.Clear();
    return true;
}

void TFolhaTomado_Prev_RescMGR::PrepareGravacao() {
    FListaExclusao.Clear();
    CommandText("select * from QRHF_EMP_TFOLTOM_PREV_RESC where BDCODEMP is null");
    if (FVerbasGravacao)
        FVerbasGravacao->PrepareGravacao();
}

void TFolhaTomado_Prev_RescMGR::PostTomador(TCalculo *prCalculo, const TResultadoFolhaNormal &s, int prOrdem,
                                            TCalculo *prAgrupado, const TResultadoFolhaNormal &g) {
    TCalculo &agrupado = *prAgrupado;
    // The key comes from the employee's own calculation, not the share's, so all shares of one
    // employee differ only in prOrdem.
    const int e = agrupado.GetCODEMP(), c = agrupado.GetCODCOL();
    // Every share queues the same flag: marking an already processed request changes nothing.
    previa::MarcaPedidoProcessado(FListaExclusao, e, c, agrupado);

    if (FState < 2)
        Post();
    Append();
    SetCODEMP(e);
    SetCODCOL(c);
    SetORDEM(prOrdem);
    SetBFGTSFTPR(s.BaseFGTS);
    SetFGTSFTPR(s.ValFGTS);
    SetFOLHAAUTOMATICA_Bool(TProcessoTolvo::IsServiceTolvo());
    SetFGTSCSFTPR(s.ValFGTSCS);
    SetBFGTS13FTPR(s.BaseFGTS13);
    SetFGTS13FTPR(s.ValFGTS13);
    SetFGTS13CSFTPR(s.ValFGTSCS13);
    SetMAIORREMFTPR(s.ValMaiorRem);
    SetBINSSFTPR(s.BaseINSS);
    SetALIQINSSFTPR(s.AliqINSS);
    SetINSSFTPR(s.ValINSS);
    SetBIRRFFEFTPR(s.BaseIRFe);
    SetBIRRFFTPR(s.BaseIR);
    SetALIQIRRFFTPR(s.AliqIR);
    SetIRRFFEFTPR(s.ValIRFe);
    SetIRRFFTPR(s.ValIR);
    SetBINSS13FTPR(s.BaseINSS13);
    SetALIQINSS13FTPR(s.AliqINSS13);
    SetINSS13FTPR(s.ValINSS13);
    SetBIRRF13FTPR(s.BaseIR13);
    SetALIQIRRF13FTPR(s.AliqIR13);
    SetIRRF13FTPR(s.ValIR13);
    SetBSALFAMFTPR(s.BaseSF);
    SetSALFAMFTPR(s.ValorSFVerba);
    SetBRAISFTPR(s.ValRais);
    // Unlike the amounts around it, this one is read from the employee's calculation, so it is not
    // divided among the shares.
    SetSALBASEFTPR(agrupado.GetSalBaseDia());
    SetDEPFTPR(s.DepIrCalc);
    SetBASEPISFTPR(s.BaseFNPIS);
    // The sum of two INSS bases: 3000.00 and 500.00 store 3500.00.
    SetBRATAPOFTPR(s.BaseINSS + s.BaseINSSFeFol);
    SetBINSSFEFOLFTPR(s.BaseINSSFeFol);
    SetINSSFEFOLFTPR(s.ValINSSFeFol);
    SetALIQINSSFEFOLFTPR(s.AliqINSSFeFol);
    SetBFGTSFEFTPR(s.BaseFGTSFeFol);
    SetFGTSFEFTPR(s.ValFGTSFeFol);
    SetBASEPISFEFTPR(s.BaseFEPIS);
    SetBASEPIS13FTPR(s.Base13PIS);
    // The gross income tax is the employee's, repeated on every share.
    previa::GravaESocialIRBruto(*this, s, g);
    Post();

    // The items repeat the header's three key values, which is what ties them to their share.
    if (FVerbasGravacao)
        previa::GravaVerbas(*FVerbasGravacao, *prCalculo->FVerbas, {"BDCODEMP", "BDCODCOL", "BDORDEM"},
                            {Variant(e), Variant(c), Variant(prOrdem)}, "FTPR");
}

void TFolhaTomado_Prev_RescMGR::CommitTomador() {
    // The recorder is dereferenced without a test, so only a manager from CreateGravacaoMgr may
    // commit or roll back.
    previa::Commit(*this, *FVerbasGravacao, FListaExclusao, "a prévia de rescisão por tomador");
}

void TFolhaTomado_Prev_RescMGR::RollbackTomador() { previa::Rollback(*this, *FVerbasGravacao, FListaExclusao); }

void TFolhaTomado_Prev_RescMGR::ProcessoExclusao(const std::string &prEmp, const std::string &prCol, int prRef, int,
                                                 const std::string &, const std::string &, const std::string &,
                                                 const TParCalculoPrevia &prFiltroCalc) {
    // One number serves as the notice date (YYYYMMDD) and as the month of the filter's links.
    TDateTime notificacao;
    int ref = prRef;
    // Seven or more digits mean a full date: 20240315 gives 15 March 2024 as the notice date and
    // 20240315 / 100 = 202403 as the month. The value 202403 is kept as the month and leaves the
    // notice date at its default.
    if (prRef > 999999) {
        notificacao = TDateTime::FromYYYYMMDD(prRef);
        ref = prRef / 100;
    }
    SetCompentencia(ref);
    previa::ExcluiPedidos(prEmp, prCol, ref, notificacao, prFiltroCalc, "QRHF_EMP_TFOLTOM_PREV_RESC");
}

} // namespace folha
