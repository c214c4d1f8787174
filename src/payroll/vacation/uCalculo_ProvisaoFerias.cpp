#include "payroll/vacation/uCalculo_ProvisaoFerias.h"

#include "engine/uFeriasVerbasDBMGR.h"
#include "engine/uIntCalc.h"
#include "engine/uPeriodoAquisitivo.h"
#include "payroll/vacation/uContabilizaProvisao.h"
#include "payroll/vacation/uProvisaoFeriasDBMGR.h"
#include "payroll/vacation/uSelecaoProvisao.h"
#include "payroll/vacation/uVerificaProvisaoFerias.h"
#include "platform/Referencia.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uContabilizacao.h"
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/ombrel/uHistAumentoMGR.h"
#include "platform/ombrel/uPrepFNMGR.h"
#include "platform/ombrel/uQRH_EMP_TPBM_RECMGR.h"
#include "platform/ombrel/uRescisaoMGR.h"
#include "platform/ombrel/uTransColMGR.h"

#include <map>

namespace folha {

TCalculo_ProvisaoFerias::TCalculo_ProvisaoFerias(TComponent *AOwner) : TCalculo_Ferias(AOwner) {}

TCalculo_ProvisaoFerias::~TCalculo_ProvisaoFerias() {
    LiberaSimulacoes();
    delete FSimulaCalculo;
}

// --- creation and context of a run -----------------------------------------------------------------------

bool TCalculo_ProvisaoFerias::Inicializa() {
    FListaEmpresaSemProvisao.clear();
    FListaPercentuais = std::make_unique<TEncargosProvisaoFerias>(this);
    FbarraStatus = nullptr;
    if (!FSimulaCalculo)
        FSimulaCalculo = TCalculo::Create<TCalculo_Ferias>(nullptr);
    TCalculo_Ferias::Inicializa();
    return true;
}

void TCalculo_ProvisaoFerias::AfterCreate(TComponent *prOwner) {
    TCalculo_Ferias::AfterCreate(prOwner);
    FRecalcula = true;
    FDAOGravacao = TProvisaoFeriasMGR::CreateMgr(this, true);
    FDAOGravacao->FRecarregaContabilizacao = FRecarregaContabilizacao;
    FAnoMesAtual = 0;
    FDAOHistAum.reset(THistAumentoMGR::CreateMgr(nullptr));
}

void TCalculo_ProvisaoFerias::CreateDaoFactories(TComponent *prOwner, const std::string &prCodEmp,
                                                 const std::string &prCodCol, int prRefCalc, TDateTime prDatIni,
                                                 TDateTime prDatFim, const TParCalculo &prFiltroCalc) {
    // The simulated vacations keep no detail rows.
    GravaDetalhe = false;
    TCalculo_Ferias::CreateDaoFactories(prOwner, prCodEmp, prCodCol, prRefCalc, prDatIni, prDatFim, prFiltroCalc);
    // A provision is always worked out again: a month stored before is replaced.
    FRecalcula = true;
    FCondEmp = prCodEmp;
    FCondCol = prCodCol;
    // The simulations of the month before follow the employees of this selection.
    LiberaSimulacoes();
    // The page's level reads, shared with its simulations.
    LeNiveisDaPagina(prCodEmp, prCodCol);
    const int mes = AnoMesDeTrabalho();
    FListaEmpresaSemProvisao.clear();
    FPrimeiraProvisaoGravada.clear();
    if (!FListaPercentuais)
        FListaPercentuais = std::make_unique<TEncargosProvisaoFerias>(this);

    FDaoPagoMesProvisao.reset(TProvisaoFeriasMGR::CreateMgr(nullptr, false));
    // What was paid and already provisioned, of the page's employees by period and line, summed once for the
    // page (a period's sum is its own whatever the other periods read beside it); searched by that key.
    FDaoPagoMesProvisao->SelectTotalPagoProvisoes(prCodEmp.empty() ? "" : CondEmpProvisao(prCodEmp, "pf."),
                                                  prCodCol.empty() ? "" : CondColProvisao(prCodCol, "pf."), "",
                                                  FReferencia, FAnoMesAtual);
    FDaoPagoMesProvisao->SetIndexFieldNames("BDCODEMP;BDCODCOL;BDINIPERAQUISPFER;BDLINHAPFER");
    FDaoProvisoesComSaldo.reset(TProvisaoFeriasMGR::CreateMgr(nullptr, false));
    FDaoProvisoesComSaldo->SelectPeriodosComSaldo(prCodEmp, prCodCol, prRefCalc);
    // The page's rows are searched per employee and period: in that order a search finds them by a binary
    // search instead of a scan of the page (the order among equal keys is kept, so it finds the same row).
    FDaoProvisoesComSaldo->SetIndexFieldNames("BDCODEMP;BDCODCOL;BDINIPERAQUISPFER");
    FDAOPrepFN.reset(TPrepFNMGR::CreateMgr(nullptr));
    FDAOPrepFN->Select_CalcProvisao(prCodEmp, prCodCol, prRefCalc);
    FDAOGravacao->PrepareGravacao();
    FDadosProvisaoFerias = std::make_unique<TDadosProvisaoFerias>(this);
    FDAOFeriasSoma.reset(TProvisaoFeriasMGR::CreateMgrSoma(nullptr));
    FDAOFeriasSoma->Select_SomaProvisoes(prCodEmp, prCodCol, mes);
    FDAOFeriasSoma->SetIndexFieldNames("BDCODEMP;BDCODCOL;BDINIPERAQUISPFER;BDLINHAPFER");
    FDAORescisaoProv.reset(TRescisaoMGR::CreateMgr(nullptr));
    FDAORescisaoProv->Select_Provisao(prCodEmp, prCodCol, prRefCalc, mes, true, true);
    FDAORescisaoSemCalc.reset(TRescisaoMGR::CreateMgr(nullptr));
    // Also an employee dismissed before the month without a termination calculation, who is still
    // selected for last month's balance: his periods close and the balance goes to the payment adjustment.
    FDAORescisaoSemCalc->Select_ProvisaoSemCalculo(prCodEmp, prCodCol, prRefCalc, true);
    FDAOTransEntrada.reset(TTransColMGR::CreateMgr(nullptr));
    FDAOTransEntrada->Select_Provisao(prCodEmp, prCodCol, prRefCalc);
    FPeriodoAquisitivo = std::make_unique<TPeriodoAquisitivo>();
    FPeriodoAquisitivo->FProvisao = true;
    FPeriodoAquisitivo->Select_Colaboradores_Com_Rescisao(prCodEmp, prCodCol, prRefCalc, this, 0);
    FDAOFeriasRefPagas.reset(TFeriasRefMGR::CreateMgr_Provisao(nullptr));
    FDAOFeriasRefPagas->Select_Provisao(prCodEmp, prCodCol, mes);
    // Searched per employee and acquisition period: indexed by them, a search finds the period by a binary
    // search instead of a scan of the page; the sort is stable, so the months keep the select's order
    // within a period (the paid months are summed in it, a month without reference simulated in place).
    FDAOFeriasRefPagas->SetIndexFieldNames("BDCODEMP;BDCODCOL;BDINIPERAQUISFE");
    FDAOVerbasRFePagas.reset(TVerbaRFEMGR::CreateMgr_Provisao(nullptr));
    FDAOVerbasRFePagas->Select_Provisao(prCodEmp, prCodCol, mes);
    FDAOGPSIND.reset(TSQLMGR::CreateMgr(nullptr));
    FDAOGPSIND->CommandText(getSQLGPSIND(prCodEmp, prCodCol));
    FDAOPISIND.reset(TSQLMGR::CreateMgr(nullptr));
    FDAOPISIND->CommandText(getSQLPISIND(prCodEmp, prCodCol));
    FDAOFeriasAcPgtoAntes.reset(TProvisaoFeriasMGR::CreateMgr(nullptr, false));
    if (FAnoMesAtual > 0)
        FDAOHistAum->Select_Calc(prCodEmp, prCodCol, prRefCalc);
}

void TCalculo_ProvisaoFerias::Select_EmpCalc(const std::string &prCondEmpresa, int prRef) {
    FListaEmpresaSemProvisao.clear();
    FDAOEMP->SelectCalcResumoProvisao(prCondEmpresa, prRef);
    // The month's relief revenue, which the employer INSS rate of the month reads; a vacation provision
    // values no termination of its own, so both managers hold the month's.
    for (TQRH_EMP_TPBM_RECMGR *bases : {FDAOPBM.get(), FDAOPBMResc.get()})
        if (bases)
            bases->SelectBasesPBM(prCondEmpresa, prRef);
}

std::string TCalculo_ProvisaoFerias::GetDeveGerarFuncionariosDemitidosProvisao(const std::string &, const std::string &,
                                                                               int prRef) {
    // Through a view: the selection qualifies the company column of its conditions with its own alias.
    return " or exists(select 1 from VW_QRHF_PROVFER_COMSALDO S where S.EMPRESA = C.BDCODEMP and S.COLABORADOR = "
           "C.BDCODCOL and S.REFERENCIA = " +
           std::to_string(IncReferencia(prRef, -1)) + ")";
}

void TCalculo_ProvisaoFerias::Select_Sp_ColCon(const std::string &prCondEmpresa, const std::string &prCondColaborador,
                                               const TParCalculo &prFiltro, TDateTime prDataIni, TDateTime prDataFim) {
    if (FCarregaTodos || prFiltro.wFiltraRescisoes != 0) {
        TCalculo_Ferias::Select_Sp_ColCon(prCondEmpresa, prCondColaborador, prFiltro, prDataIni, prDataFim);
        return;
    }
    SelecionaContratosComSaldo(
        FCarregaTodos, prCondEmpresa, prCondColaborador, prDataIni,
        GetDeveGerarFuncionariosDemitidosProvisao(prCondEmpresa, prCondColaborador, AnoMesDeTrabalho()),
        [&](const std::string &prEmp, const std::string &prCol) {
            TCalculo_Ferias::Select_Sp_ColCon(prEmp, prCol, prFiltro, prDataIni, prDataFim);
        });
}

void TCalculo_ProvisaoFerias::FreeCalc() {
    LiberaSimulacoes();
    TCalculo_Ferias::FreeCalc();
    FDaoPagoMesProvisao.reset();
    FDaoProvisoesComSaldo.reset();
    FDAOPISIND.reset();
    FDAOGPSIND.reset();
    FDAOFeriasAcPgtoAntes.reset();
    FDAOPrepFN.reset();
    FDadosProvisaoFerias.reset();
    FDAOFeriasSoma.reset();
    FDAORescisaoProv.reset();
    FDAORescisaoSemCalc.reset();
    FDAOTransEntrada.reset();
    FPeriodoAquisitivo.reset();
    FDAOVerbasRFePagas.reset();
    FDAOFeriasRefPagas.reset();
    FVerbasColDaPagina.reset();
    // The next run reads the posting configuration afresh.
    if (FDAOGravacao) {
        delete FDAOGravacao->FContabilizacao;
        FDAOGravacao->FContabilizacao = nullptr;
    }
}

TTiposCalculoPeriodo TCalculo_ProvisaoFerias::GetTiposCalculoPeriodo_Medias() {
    return TTiposCalculoPeriodo{TTipoCalculoPeriodo::tcpProvisaoFerias, TTipoCalculoPeriodo::tcpProvisaoFerias_Venc,
                                TTipoCalculoPeriodo::tcpProvisaoFerias_Dobro};
}

Currency TCalculo_ProvisaoFerias::SalMes_Calc() {
    if (FAnoMesAtual > 0 && FDAOHistAum &&
        FDAOHistAum->Search_AumentoSalarial(GetCODEMP(), GetCODCOL(), FReferencia, TDateTime()))
        return FDAOHistAum->GetSALBASEHAUM();
    if (GetIsAulista())
        return GetSalBaseDiaFolha_HoristaEsp(true);
    return TCalculo_Ferias::SalMes_Calc();
}

void TCalculo_ProvisaoFerias::AfterIniciaVariaveis() {
    TCalculo_Ferias::AfterIniciaVariaveis();
    if (TIntCalc *ic = GetIntCalc())
        ic->FIntegral = true;
}

void TCalculo_ProvisaoFerias::SetInconsistencia(TInconsistencias_JOV *Value) {
    TCalculo_Ferias::SetInconsistencia(Value);
    if (FDAOGravacao)
        FDAOGravacao->FInconsistencias = Value;
}

Currency TCalculo_ProvisaoFerias::SomaVerbasSalarioIntegral(TIntCalc *prParser) {
    if (!prParser)
        return Currency();
    if (!GetIsAulista())
        return prParser->SalMensal();
    Currency soma;
    for (int i = 0; FVerbas && i < FVerbas->Count(); ++i) {
        const TVerbaCalc *v = FVerbas->GetItem(i);
        if (v->ClaVerNivel(4) == "3.001.0.0")
            soma += v->wValorInt;
    }
    return soma;
}

// --- storage -------------------------------------------------------------------------------------------------

void TCalculo_ProvisaoFerias::PrepareGravacao() {
    TCalculo_Ferias::PrepareGravacao();
    if (FDAOGravacao)
        FDAOGravacao->PrepareGravacao();
    // The batch before is in the database now (PrepareGravacao follows its commit): its balances are
    // checked against last month.
    std::vector<std::array<int, 3>> gravados;
    gravados.swap(FVerificarGravados);
    if (!FInconsistencias || gravados.empty())
        return;
    // Each employee's entries as his own check gives them, from a few reads for the batch.
    TVerificaProvisaoFerias v(Owner(), FInconsistencias);
    v.VerificaLote(gravados);
}

void TCalculo_ProvisaoFerias::CommitCalculo() {
    if (FDAOGravacao) {
        FDAOGravacao->FAnoMesAtual = FAnoMesAtual;
        FDAOGravacao->CommitProvisao();
    }
    FVerificarGravados.insert(FVerificarGravados.end(), FVerificarNoLote.begin(), FVerificarNoLote.end());
    FVerificarNoLote.clear();
}

void TCalculo_ProvisaoFerias::RollbackCalculo() {
    if (FDAOGravacao)
        FDAOGravacao->RollbackProvisao();
    FVerificarNoLote.clear();
    FVerificarGravados.clear();
}

void TCalculo_ProvisaoFerias::DeleteProvisao(const std::string &prEmp, const std::string &prCol, int prRef) {
    FDAOGravacao->DeleteProvisao(prEmp, prCol, prRef);
}

void TCalculo_ProvisaoFerias::SetRecarregaContabilizacao(bool prRecarrega) {
    FRecarregaContabilizacao = prRecarrega;
    if (FDAOGravacao)
        FDAOGravacao->FRecarregaContabilizacao = prRecarrega;
}

std::string TCalculo_ProvisaoFerias::getSQLGPSIND(const std::string &prEmp, const std::string &prCol) {
    return TEncargosProvisaoFerias::getSQLGPSIND(prEmp, prCol, FReferencia);
}

std::string TCalculo_ProvisaoFerias::getSQLPISIND(const std::string &prEmp, const std::string &prCol) {
    return TEncargosProvisaoFerias::getSQLPISIND(prEmp, prCol, FReferencia);
}

// --- rates ----------------------------------------------------------------------------------------------------

void TCalculo_ProvisaoFerias::CarregaPercentualImpRef(int prRef, Currency &prPercINSS, Currency &prPercCNAE,
                                                      Currency &prPercTerc, Currency &prPercINSSSemDesoneracao,
                                                      Currency &prPBM, Currency &prReoneracao) {
    if (!FListaPercentuais)
        FListaPercentuais = std::make_unique<TEncargosProvisaoFerias>(this);
    FListaPercentuais->CarregaPercentualImpRef(prRef, prPercINSS, prPercCNAE, prPercTerc, prPercINSSSemDesoneracao,
                                               prPBM, prReoneracao);
}

bool TCalculo_ProvisaoFerias::GetIsIsentoFap(int prCodEmp, int prCodGPSSimples) {
    return TEncargosProvisaoFerias::GetIsIsentoFap(prCodEmp, prCodGPSSimples);
}

void TCalculo_ProvisaoFerias::ZeraDados() {
    if (FListaPercentuais)
        FListaPercentuais->ZeraDados();
}

// --- checks -----------------------------------------------------------------------------------------------------

void TCalculo_ProvisaoFerias::VerificaDiferencas(int prRef, const std::string &prEmpresa,
                                                 const std::string &prColaborador) {
    TVerificaProvisaoFerias v(Owner(), FInconsistencias);
    v.VerificaDiferencas(prRef, prEmpresa, prColaborador);
}

void TCalculo_ProvisaoFerias::VerificaDiferencas2(int prEmp, int prCol, int prRef) {
    if (!FInconsistencias)
        return;
    TVerificaProvisaoFerias v(Owner(), FInconsistencias);
    v.VerificaDiferencas2(prEmp, prCol, prRef);
}

} // namespace folha
