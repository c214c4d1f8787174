// The grouped complementary run: creation, the host's entry, the loop over the months with its
// admission checks and messages, the finishing sequence and the grouped object's own context.
#include "payroll/complementary/uCalculo_FolhaComplementarAgrupado.h"

#include "engine/uCalculoContexto.h"
#include "engine/uFeriasVerbasDBMGR.h"
#include "engine/uIntCalc.h"
#include "engine/uStringGrid_Calculo.h"
#include "engine/uVerbaFNDBMGR.h"
#include "foundation/uVerbaGrid.h"
#include "payroll/complementary/uClasses_ComplementarAgrupado.h"
#include "payroll/complementary/uFolhaComplementarDBMGR.h"
#include "payroll/normal/uFolhaNormalDBMGR.h"
#include "payroll/thirteenth/uCalculo_Complemento13Salario.h"
#include "platform/Referencia.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uContabilizacao.h"
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/jovcomp/uEditCodigoSearch.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovcomp/uLogEvent.h"
#include "platform/jovcomp/uStatusProcesso.h"
#include "platform/jovconn/uConexao.h"
#include "platform/ombrel/uRescisaoMGR.h"
#include "platform/ombrel/uVerbasCalc.h"

#include <cstdio>

namespace folha {

namespace {

std::string S(int n) { return std::to_string(n); }
// Pads with zeros on the left and does not cut: Zeros(42, 5) gives "00042", while a number with
// more digits than asked for comes out whole. A minus sign counts as one of the digits.
std::string Zeros(int prValor, int prDigitos) {
    char b[24];
    std::snprintf(b, sizeof b, "%0*d", prDigitos, prValor);
    return b;
}
//! A month as MM/YYYY.
std::string MesAno(int prRef) { return Zeros(prRef % 100, 2) + "/" + Zeros(prRef / 100, 4); }
// A null date gives an empty text, so a message built with it shows nothing in that place instead
// of a made-up day.
std::string Data(TDateTime d) { return d.IsNull() ? "" : FormatDateTime("dd/mm/yyyy", d); }

//! The employee's termination: its month and day (month 0: none).
struct TRescisaoColaborador {
    int Ref = 0;
    // DataEfeitoAumento is handed on as FDataAumProjecao in the month the projected notice ends
    // in; DataPagamento can replace the payment date of a month in a general run.
    TDateTime Data, DataPagamento, Projecao, DataEfeitoAumento;
};

//! The employee's termination as the run reads it (Search_Calc_Ind2): month, days and the salary raise in
//! effect inside the projected notice.
TRescisaoColaborador LeRescisao(TRescisaoMGR &prDAO, int prEmp, int prCol) {
    // An employee without a termination gets this default record: month 0 and null dates. The
    // later checks test Ref > 0 or a null projection first, so they all read it as "no
    // termination".
    TRescisaoColaborador r;
    if (!prDAO.Search_Calc_Ind2(prEmp, prCol, 0))
        return r;
    r.Data = prDAO.GetDATARESCISAO();
    r.Ref = prDAO.GetREFRESCISAO();
    r.DataPagamento = prDAO.GetDATAPAGRESCISAO();
    r.Projecao = prDAO.GetPROJECAOAVISO();
    r.DataEfeitoAumento = prDAO.FN("BDDATAEFEITOHAUM").AsDateTime();
    return r;
}

} // namespace

// --- creation --------------------------------------------------------------------------------------------

TCalculo_FolhaComplementarAgrupado::TCalculo_FolhaComplementarAgrupado(TComponent *prOwner)
    : TCalculo_FolhaComplementar(prOwner) {}

// FCalculoAgrupado is a raw pointer this object owns, so it is deleted by hand; the smart pointers
// are released around it in a fixed order instead of the reverse order of declaration.
TCalculo_FolhaComplementarAgrupado::~TCalculo_FolhaComplementarAgrupado() {
    FDAOLANCAMENTOADC.reset();
    FListaCalculosSomados.reset();
    FParserAgrupado.reset();
    FClientDataSetContabilizacao.reset();
    FListaCacheInfoCalc.reset();
    FListaInfoLog.reset();
    delete FCalculoAgrupado;
    FCalculoAgrupado = nullptr;
    FTextoLog.reset();
    FFolhaNormalDAO.reset();
    FFolhaCompDAO.reset();
    FDAOResc.reset();
    FDadosIRDetalhamento.reset();
    FCacheInfoCalculoAgrupado.reset();
    FListaVerbasGridPorCompetencia.reset();
    // Not ours: the host's status frame and the earlier payrolls the nested calculation owns.
    FProc = nullptr;
    // It pointed into the nested calculation deleted above, so it is cleared without a delete;
    // deleting it here would free the same object twice.
    FVerbaFNDAO = nullptr;
}

// Must have run before CreateParser or a calculation: CreateParser clears FListaCacheInfoCalc and
// the months read FDAOResc, FFolhaNormalDAO and FFolhaCompDAO, all without testing for null.
void TCalculo_FolhaComplementarAgrupado::AfterCreate(TComponent *prOwner) {
    TCalculo_FolhaComplementar::AfterCreate(prOwner);
    // -1 stands for "no stored payroll found", the same value VerificaFolhasGravadasDoPagamento
    // tests after its search.
    FTipoFolhaSalva = -1;
    FBaseTotal = FCalculoGeral = FConsultouTipoFolha = false;
    FBuscaConfiguracao = true;
    FCodEmpAnt = 0;
    FListaCacheInfoCalc = std::make_unique<TListaCacheInfoCalculo>(nullptr);
    FListaInfoLog = std::make_unique<TListaCacheInfoLog>(nullptr);
    FTextoLog = std::make_unique<std::vector<std::string>>();
    FFolhaNormalDAO.reset(TFolhaNormalMGR::CreateMgr(nullptr, false));
    FFolhaCompDAO.reset(TFolhaComplementarMGR::CreateMgr(nullptr, false));
    FDAOResc.reset(TRescisaoMGR::CreateMgr(nullptr, false));
}

// Empties the results of the last calculation here and in the nested one. The nested object itself
// stays alive; it is replaced when the next employee starts and deleted in the destructor.
void TCalculo_FolhaComplementarAgrupado::FreeCalc() {
    TCalculo_FolhaComplementar::FreeCalc();
    if (FCalculoAgrupado)
        FCalculoAgrupado->FreeCalc();
    FListaCalculosSomados.reset();
    FParserAgrupado.reset();
    FClientDataSetContabilizacao.reset();
    FListaVerbasGridPorCompetencia.reset();
    FCacheInfoCalculoAgrupado.reset();
}

void TCalculo_FolhaComplementarAgrupado::CreateParser() {
    FDAOLANCAMENTOADC.reset();
    // The text goes together with the reader. If it stayed, getDaoLancamentoADC would find the
    // same SQL, skip CommandText and hand out a new reader that had not been given its query.
    FSQLLancamentoADC.clear();
    FListaCalculosSomados.reset();
    FParserAgrupado.reset();
    FClientDataSetContabilizacao.reset();
    FreeCalc();
    // Created after FreeCalc because FreeCalc resets these same members; the other way round the
    // new objects would be lost at once. The same holds for FCacheInfoCalculoAgrupado below.
    FListaCalculosSomados = std::make_unique<std::vector<std::string>>();
    FParserAgrupado = std::make_unique<TParserAgrupado>(nullptr);
    // The grouped object's own interpreter belongs to the month of the payment; it is made for each
    // employee with his context when the months are finished (InicializaDAOs).
    if (!FDataPagFolhaComp.IsNull())
        FReferencia = FDataPagFolhaComp.Referencia();
    if (FListaDepPensao)
        FListaDepPensao.reset();
    FListaCacheInfoCalc->Clear();
    FCacheInfoCalculoAgrupado = std::make_unique<TCacheInfoCalculo>(nullptr);
    // The filter fields of the screen are forgotten here, so a caller that wants them in the
    // selection has to set them after this call. SelecionaContratoDoMes takes a null one as "no
    // filter from that field".
    FedCODSINTRAB = FedCODCLA = FedCODTFUC = FedCODTPCC = nullptr;
}

// --- the agreement --------------------------------------------------------------------------------------

TSQLMGR *TCalculo_FolhaComplementarAgrupado::getDaoLancamentoADC() {
    // Returns a reader this object owns and shares among its callers. It is rewound at each call,
    // so a caller must not delete it or count on its position after another method has asked for
    // it.
    if (!FDAOLANCAMENTOADC)
        FDAOLANCAMENTOADC.reset(TSQLMGR::CreateMgr(nullptr));
    // The company of the call comes first; without one, the company of the current row of the open
    // selection; without a row, 0.
    const int emp = FCodEmp ? FCodEmp : (IsEmpty() || Eof() ? 0 : GetCODEMP());
    const std::string sql = "select a.*,x.* from QRH_EMP_TACCONV a  left join QRH_BASE_TTPACCONV x on "
                            "(a.bdcodtpacconv = x.bdcodtpacconv)  where a.bdcodacconv = " +
                            S(FCodigoAcConv) + " and a.bdcodemp  = " + S(emp);
    // The SQL text serves as the cache key: the query is given again when the agreement or the
    // company changes, and otherwise the rows already read are reused. The loop asks for this row
    // many times per employee.
    if (sql != FSQLLancamentoADC) {
        FDAOLANCAMENTOADC->CommandText(sql);
        FSQLLancamentoADC = sql;
    }
    FDAOLANCAMENTOADC->First();
    return FDAOLANCAMENTOADC.get();
}

// 0 has three sources: no agreement chosen, an agreement without a row for the company, and a row
// whose BDPAGAMENTO is 0. A caller that must tell them apart has to look at the row itself, as the
// months do with ComADC.
int TCalculo_FolhaComplementarAgrupado::GetPagamentoADC() {
    if (FCodigoAcConv <= 0)
        return 0;
    TSQLMGR *adc = getDaoLancamentoADC();
    return adc->IsEmpty() ? 0 : adc->FN("BDPAGAMENTO").AsInteger();
}

// Start of the range that the sums and the stored-payroll check cover. With a payment set in the
// agreement it is the whole range of the screen; otherwise it is the month under way, so FREFATU
// must already be set. GetRefCalcFim gives the other end by the same rule.
int TCalculo_FolhaComplementarAgrupado::GetRefCalcIni() { return GetPagamentoADC() > 0 ? FRefFNIniTela : FREFATU; }

int TCalculo_FolhaComplementarAgrupado::GetRefCalcFim() { return GetPagamentoADC() > 0 ? FRefFNFimTela : FREFATU; }

// True means that the month has neither a normal payroll nor a per-taker one stored for the
// employee, so the caller leaves the month out. Without an agreement, or without its row, the
// answer is false and the month stays. Uses FCodEmp and FCodCol, which must be set before.
bool TCalculo_FolhaComplementarAgrupado::fValidaRefFolhaAtualComRefDataAssinaturaADC(int prReferenciaAtual) {
    if (FCodigoAcConv <= 0 || getDaoLancamentoADC()->IsEmpty())
        return false;
    TSQLMGR::Emprestimo q;
    q->CommandText("select first 1 BDCODEMP from QRHF_EMP_TFOLHANORMAL where BDCODEMP = " + S(FCodEmp) + " and " +
                   "BDCODCOL" + " = " + S(FCodCol) + " and " + "BDREFFN" + " = " + S(prReferenciaAtual));
    if (!q->IsEmpty())
        return false;
    // The per-taker table is asked when the first one has no row; a row in either of them is
    // enough to keep the month. The same borrowed query serves both searches.
    q->CommandText("select first 1 BDCODEMP from QRHF_EMP_TFOLHATOMADOR where BDCODEMP = " + S(FCodEmp) + " and " +
                   "BDCODCOL" + " = " + S(FCodCol) + " and BDREFTOMADOR = " + S(prReferenciaAtual));
    return q->IsEmpty();
}

void TCalculo_FolhaComplementarAgrupado::LimpaInfoAdicionaisRRA() {
    // The cast gives both pointers one type, which the braced list needs. The nested calculation
    // may not exist yet, hence the null test in the loop.
    for (TCalculo_FolhaComplementar *c : {static_cast<TCalculo_FolhaComplementar *>(this), FCalculoAgrupado}) {
        if (!c)
            continue;
        c->FTipoProcesso = 0;
        c->FNumeroProcesso.clear();
        c->FDescricaoRRA.clear();
        c->FTotalDespJud = Currency();
    }
}

bool TCalculo_FolhaComplementarAgrupado::GetContabilizaVerba(int prTipoCodVer, Currency prValor) {
    return !prValor.IsZero() && prTipoCodVer < 2;
}

void TCalculo_FolhaComplementarAgrupado::AtualizaVerbaCache(TCacheInfoCalculo *prCacheInfoCalc, int prVerba,
                                                            Currency prValorTotalIR) {
    if (!prCacheInfoCalc || !prCacheInfoCalc->FListaCacheInfoVerba)
        return;
    TCacheInfoVerba *v = prCacheInfoCalc->FListaCacheInfoVerba->GetPorVerba(prVerba);
    // The mark goes from false to true here and is not taken back: once one value has made the
    // item count, a later zero leaves it counted.
    if (v && !v->FContabilizaVerba)
        v->FContabilizaVerba = GetContabilizaVerba(v->FTipoCodVer, prValorTotalIR);
}

// --- the months --------------------------------------------------------------------------------------------

void TCalculo_FolhaComplementarAgrupado::AtualizaBarra(const std::string &prLinhaColaborador,
                                                       const std::string &prLinhaMes, int prPasso) {
    // Without a status frame nothing is shown, and the calculation goes on the same way.
    if (!FProc)
        return;
    // In a general run the main bar belongs to the employees, so the months use the secondary one.
    // With a single employee the months take the main bar.
    if (FCalculoGeral) {
        // An empty employee line leaves the label already shown; the tax step relies on this to
        // keep the employee's name on the screen.
        if (!prLinhaColaborador.empty())
            FProc->SetLabelPrincipal(prLinhaColaborador);
        FProc->SetLabelSecundario(prLinhaMes);
        FProc->SetMaximoSecundario(FMaximoBarra);
        FProc->SetPosicaoSecundario(prPasso);
    } else {
        FProc->SetLabelPrincipal(prLinhaMes);
        FProc->SetMaximoPrincipal(FMaximoBarra);
        FProc->SetPosicaoPrincipal(prPasso);
    }
}

//! What the months of one call share: the call's arguments, the employee's termination and the texts of
//! the messages, and the month under way with the readers its steps hand on.
struct TCalculo_FolhaComplementarAgrupado::TMesesDoPagamento {
    // Competences are numbers in the form YYYYMM, as MesAno takes them apart: 202403 is shown as
    // 03/2024. They can therefore be compared with < and >, but the next month has to come from
    // IncReferencia, since 202412 + 1 is not a month.
    int Empresa = 0, Colaborador = 0, CompInicial = 0, CompFinal = 0;
    bool Recalcular = false;
    TListaVerbasGrid *ListaVerbasGrid = nullptr;
    //! Items taken from the grid, month by month (an agreement's range calculated again).
    bool ListaDoGrid = false;
    TRescisaoColaborador Rescisao;
    std::string PrefixoEmpresa, TextoColaborador;
    // The month under way.
    int Ref = 0;
    // Valid for the current month: the next one creates another reader and hands it to the nested
    // calculation in place of this one.
    TVerbaFNMGR *Anteriores = nullptr; //!< the month's earlier payrolls (owned by the nested calculation)
    TSQLMGR *ADC = nullptr;            //!< the chosen agreement's row (nullptr without an agreement)
    bool ComADC = false;               //!< the agreement's row exists
    bool RRA = false;                  //!< the month is taxed as accumulated income

    // Put together at each call because TextoColaborador changes on the way: it starts as the
    // padded code and gains the employee's name once a general run has found the contract.
    std::string Prefixo() const { return PrefixoEmpresa + TextoColaborador; }
};

// Without a list of inconsistencies the message is dropped; it does not stop the calculation. What
// happens to the month is decided by the caller's return value, not by the message.
void TCalculo_FolhaComplementarAgrupado::AtencaoDoMes(const std::string &prTexto) {
    if (FInconsistencias)
        FInconsistencias->Add_Atencao(prTexto, true, {}, TCategoriaInconsistencia{}, "", "");
}

void TCalculo_FolhaComplementarAgrupado::InformativoDoMes(const std::string &prTexto) {
    if (FInconsistencias)
        FInconsistencias->Add_Informativo(prTexto, true, {}, TCategoriaInconsistencia{}, "", "");
}

void TCalculo_FolhaComplementarAgrupado::InformaDesligamento(const TMesesDoPagamento &prMeses) {
    InformativoDoMes(prMeses.Prefixo() + ". Referência: " + MesAno(prMeses.Ref) +
                     ". Esse colaborador/contribuinte já foi desligado da empresa (" + Data(prMeses.Rescisao.Data) +
                     ")");
}

void TCalculo_FolhaComplementarAgrupado::InformaNaoSelecionado(const TMesesDoPagamento &prMeses) {
    InformativoDoMes(prMeses.Prefixo() + ". Referência: " + MesAno(prMeses.Ref) +
                     ". Colaborador não selecionado nessa referência (fora dos filtros informados ou sem contrato "
                     "ativo no mês): a competência não será calculada.");
}

int TCalculo_FolhaComplementarAgrupado::ProjecaoDoAvisoNoMes(const TMesesDoPagamento &prMeses) const {
    const TRescisaoColaborador &rescisao = prMeses.Rescisao;
    // Both a projected notice and a termination month are needed; otherwise 0 tells the callers
    // that there is no projection to consider.
    if (rescisao.Projecao.IsNull() || rescisao.Ref <= 0)
        return 0;
    const int proj = rescisao.Projecao.Referencia();
    // Gives the month the notice ends in, once the termination month has been reached. Termination
    // in 202403 with the notice ending in 202404: month 202402 gives 0, and 202403, 202404 and
    // 202405 all give 202404. The callers compare the result with their month to see whether it
    // lies ahead, there or behind.
    return (rescisao.Ref <= prMeses.Ref) ? proj : 0;
}

void TCalculo_FolhaComplementarAgrupado::ExecuteCalculoTodasCompentencias(int prEmpresa, int prColaborador,
                                                                          int prCompInicial, int prCompFinal,
                                                                          bool prRecalcular,
                                                                          TListaVerbasGrid *prListaVerbasGrid) {
    // 1. The call's employee and months.
    FCodEmp = prEmpresa;
    // Employee and company are set before anything else because the agreement query and the search
    // for stored payrolls read them from these fields, not from the arguments.
    FCodCol = prColaborador;
    FCOMPINI = prCompInicial;
    FCOMPFIM = prCompFinal;
    // The agreement chosen on the screen is the one whose differences are paid.
    if (FedCODACCONV && !FedCODACCONV->Selecao().empty())
        FCodigoAcConv = FedCODACCONV->Selecao().front();
    // Keeps the company of the first call; later calls for other companies leave it as it is.
    if (FCodEmpAnt == 0)
        FCodEmpAnt = prEmpresa;

    // 2. A new nested calculation for the months.
    delete FCalculoAgrupado;
    // Cleared between the delete and the new creation, so that if the creation throws, FreeCalc
    // and the destructor do not touch a deleted object.
    FCalculoAgrupado = nullptr;
    // The reader belonged to the calculation just deleted, so the pointer would dangle until the
    // first month sets it again.
    FVerbaFNDAO = nullptr;
    FCalculoAgrupado = TCalculo::Create<TCalculo_FolhaComplementar>(this);
    FCalculoAgrupado->FExecutaPrepareGravacao = true;
    // Starts each employee with the stored payrolls not yet consulted; in an agreement payment the
    // check then runs once for all his months.
    FConsultouTipoFolha = false;

    // 3. The progress: one step per month and one for the taxes.
    FMaximoBarra = MesesEntre(prCompInicial, prCompFinal) + 2;
    FPassoBarra = 0;

    // 4. The grid's items by competence, when they are calculated again.
    TMesesDoPagamento meses;
    meses.Empresa = prEmpresa;
    meses.Colaborador = prColaborador;
    meses.CompInicial = prCompInicial;
    meses.CompFinal = prCompFinal;
    meses.Recalcular = prRecalcular;
    meses.ListaVerbasGrid = prListaVerbasGrid;
    // The grid's own items are used when an agreement's range of more than one month is calculated
    // again. For a single month, or without an agreement, the list received from the caller goes
    // to the calculation unchanged.
    meses.ListaDoGrid = prRecalcular && FCodigoAcConv > 0 && prCompInicial < prCompFinal && FGridVerbas;
    if (meses.ListaDoGrid)
        FGridVerbas->GetListaVerbasGridDetalheCompetencia(true);
    meses.PrefixoEmpresa = "Empresa: " + Zeros(prEmpresa, 5) + ". Colaborador: ";
    meses.TextoColaborador = Zeros(prColaborador, 6);
    // Read once, since the termination is the same for all months; each month compares itself with
    // it.
    meses.Rescisao = LeRescisao(*FDAOResc, prEmpresa, prColaborador);

    // 5. Each month: stopped (nothing more, not even the taxes), the months ended, or the month skipped.
    for (int m = prCompInicial; m <= prCompFinal; m = IncReferencia(m)) {
        meses.Ref = m;
        // The loop treats a skipped month and a calculated one alike and goes on to the next. The
        // difference between the other two results is what follows: smPara leaves the method at
        // once, smFimMeses still reaches the tax step for the months already done.
        const TSaidaMes saida = CalculaMesDoPagamento(meses);
        if (saida == TSaidaMes::smPara)
            return;
        if (saida == TSaidaMes::smFimMeses)
            break;
    }

    // 6. The tax step of an agreement payment, over all its months.
    AtualizaBarra("", "Calculando IR e Pensão", ++FPassoBarra);
    // An agreement payment is finished here once, and GetRefCalcIni and GetRefCalcFim then give
    // the whole range. For the other payments each month has already called Calcula in
    // CalculaMesSelecionado, so repeating it here would finish the last month twice.
    if (FTipoFolhaComp == 3 && GetPagamentoADC() > 0)
        Calcula();
    // One step of the main bar per employee; the months moved the secondary bar.
    if (FCalculoGeral && FProc)
        FProc->AvancaPrincipal();
}

// Runs one month, and the order of its steps matters. The preparation fills the agreement's row
// that the stored-payroll check and the process data read; that check fills FFolhaCompDAO, from
// which the process data may be copied; and the kind of taxation must be known before the month is
// calculated.
TCalculo_FolhaComplementarAgrupado::TSaidaMes
TCalculo_FolhaComplementarAgrupado::CalculaMesDoPagamento(TMesesDoPagamento &prMeses) {
    // 1. A cancel stops the employee before the next month.
    if (FCalculoGeral && FProc && FProc->Cancelado())
        return TSaidaMes::smPara;
    // 2.
    FREFATU = prMeses.Ref;
    // Counted before the checks, so a skipped month moves the bar as well and the tax step still
    // lands on the last position.
    ++FPassoBarra;
    // 3. and 4. The months past the agreement's or from the linked month on are not calculated.
    if (FimDosMesesDoPagamento(prMeses))
        return TSaidaMes::smFimMeses;
    // 5. and 6.
    PreparaCalculoDoMes(prMeses);
    // 7.
    if (const TSaidaMes s = VerificaFolhasGravadasDoPagamento(prMeses); s != TSaidaMes::smSegue)
        return s;
    // 8. and 9.
    CopiaDadosDoProcessoRRA(prMeses);
    // 10. and 11.
    if (const TSaidaMes s = SelecionaContratoDoMes(prMeses); s != TSaidaMes::smSegue)
        return s;
    // 12.
    CalculaMesSelecionado(prMeses);
    return TSaidaMes::smSegue;
}

bool TCalculo_FolhaComplementarAgrupado::FimDosMesesDoPagamento(const TMesesDoPagamento &prMeses) {
    const int m = prMeses.Ref;
    // The last month of a range: left out when it is past the agreement's months.
    if (m == prMeses.CompFinal && prMeses.CompInicial != prMeses.CompFinal &&
        !(FCalculoGeral && FFiltroCalc.wRecalcula)) {
        // A last month without a payroll is still kept when the projected notice ends exactly in
        // it, because the termination explains the missing payroll. The test is left out for a
        // range of one month and for a general run that recalculates.
        const int proj = ProjecaoDoAvisoNoMes(prMeses);
        if (!(proj != 0 && proj == m) && fValidaRefFolhaAtualComRefDataAssinaturaADC(m)) {
            InformativoDoMes(prMeses.Prefixo() + ". Referência: " + MesAno(m) +
                             ". Não há folha normal cálculada nessa referência: a competência não será calculada "
                             "por este pagamento.");
            return true;
        }
    }
    // The month the payment is linked to ends the months.
    if (m == FRefVincFN) {
        InformativoDoMes(prMeses.Prefixo() + ". Referência: " + MesAno(m) +
                         ". O pagamento está vinculado à folha normal desta competência: ela e as seguintes não "
                         "serão calculadas pela folha complementar.");
        // The end is reported as "no more months" and not as a stop, so an agreement payment still
        // has its taxes calculated over the months before this one.
        return true;
    }
    return false;
}

void TCalculo_FolhaComplementarAgrupado::PreparaCalculoDoMes(TMesesDoPagamento &prMeses) {
    TCalculo_FolhaComplementar &mes = *FCalculoAgrupado;
    const int m = prMeses.Ref;
    // The nested calculation serves all the months of the employee, so what differs between months
    // has to be set again below for each of them.
    if (!prMeses.Recalcular) {
        mes.pGravaCalculo(false);
        mes.FCalcFolCompFN = false;
    }
    // The nested calculation of the month, with the month's earlier payrolls.
    mes.SetInconsistencia(FInconsistencias);
    mes.FBuscaConfiguracao = true;
    // Set before the selection of the earlier payrolls, which asks the nested calculation for its
    // initial payment date.
    mes.FDataPagFolhaCompIni = GetDataPagFolhaCompIni();
    auto *anteriores = TVerbaFNMGR::CreateMgr(nullptr, false);
    anteriores->Select_Calc_Folha_Norma_Comp("BDCODEMP = " + S(prMeses.Empresa), "BDCODCOL = " + S(prMeses.Colaborador),
                                             m, AnoMesDia(FDataPagFolhaComp), 0, 0,
                                             AnoMesDia(mes.GetDataPagFolhaCompIni()), 0);
    // From here the nested calculation owns the reader. FVerbaFNDAO and prMeses.Anteriores just
    // look at it and must not free it.
    mes.SetDAOVerbasFN(anteriores);
    FVerbaFNDAO = anteriores;
    prMeses.Anteriores = anteriores;
    mes.FRefFolhaNormal = m;
    // Set again for each month because VerificaMesCalculoGeral may have put the termination's
    // payment date in its place for the month before.
    mes.FDataPagFolhaComp = FDataPagFolhaComp;
    mes.FRefFolhaComp = AnoMesDia(FDataPagFolhaComp);
    mes.FTipoFolhaComp = FTipoFolhaComp;
    mes.FDataGRRFFC = FDataGRRFFC;
    mes.FCodigoAcConv = FCodigoAcConv;
    mes.FRefVincFN = FRefVincFN;
    mes.FDataAumProjecao = FDataAumProjecao;
    prMeses.ADC = FCodigoAcConv > 0 ? getDaoLancamentoADC() : nullptr;
    // The row is tested once here and the later steps look at ComADC. A chosen agreement may have
    // no row for this company, and then its columns must not be read.
    prMeses.ComADC = prMeses.ADC && !prMeses.ADC->IsEmpty();
    if (prMeses.ComADC && !prMeses.ADC->FN("BDDTPGTOBRICONV").AsDateTime().IsNull())
        mes.FCompApurImp = prMeses.ADC->FN("BDDTPGTOBRICONV").AsDateTime().Referencia();
}

TCalculo_FolhaComplementarAgrupado::TSaidaMes
TCalculo_FolhaComplementarAgrupado::VerificaFolhasGravadasDoPagamento(const TMesesDoPagamento &prMeses) {
    // What is already stored under this payment date (a general run only).
    if (!FCalculoGeral)
        return TSaidaMes::smSegue;
    // An agreement payment covers the whole range with one query, so after the first month the
    // answer is known and the check is left out. The other payments ask again in each month,
    // because their range is the month itself.
    const bool pagamentoADC = FTipoFolhaComp == 3 && GetPagamentoADC() != 0;
    if (pagamentoADC && FConsultouTipoFolha)
        return TSaidaMes::smSegue;
    TSQLMGR::Emprestimo q;
    // The values follow the order of the question marks in the query below: company, employee,
    // first and last month, payment date, agreement. A change in one must be made in the other.
    const std::vector<Variant> p{
        Variant(prMeses.Empresa), Variant(prMeses.Colaborador),          Variant(GetRefCalcIni()),
        Variant(GetRefCalcFim()), Variant(AnoMesDia(FDataPagFolhaComp)), Variant(FCodigoAcConv)};
    // The payrolls (plain or per taker) stored in the range under this payment date for
    // another agreement, or for none.
    auto consulta = [&](const std::string &tabela, const std::string &coluna) {
        // Each table has its own name for the month column; the alias BDREFFN lets one message
        // loop read both. COALESCE makes a payroll without an agreement count as 0, so with
        // agreement 5 chosen a stored 0 is a conflict and a stored 5 is not.
        q->CommandText("select FOL." + coluna + " BDREFFN, FOL.BDCODTIPOFC from " + tabela +
                           " FOL where FOL.BDCODEMP = ? and FOL.BDCODCOL = ? and FOL." + coluna + " >= ? and FOL." +
                           coluna + " <= ? and FOL.BDREFFC = ? and COALESCE(FOL.BDCODACCONV,0) <> ? order by 1 desc",
                       p);
        return !q->IsEmpty();
    };
    // The second table is asked when the first has no rows, so the query is left holding the rows
    // of the table that matched, and the messages come from those.
    if (consulta("QRHF_EMP_TFOLHACOMP", "BDREFFN") || consulta("QRHF_EMP_TFOLTOMCOMP", "BDREFTOMADOR")) {
        for (q->First(); !q->Eof(); q->Next())
            AtencaoDoMes(prMeses.Prefixo() + ". Referência: " + MesAno(q->FN("BDREFFN").AsInteger()) +
                         (q->FN("BDCODTIPOFC").AsInteger() == 3
                              ? ". Existe calculo de ADC gravado para esta competência e data de pagamento! "
                                "Para calcular nesta mesma competência deve ser excluido esse cálculo ou "
                                "alterada a data de pagamento."
                              : ". Existe uma folha de complementar normal ou de versão antiga para esta "
                                "competência. Para calcular nesta mesma competência deve ser excluido esse "
                                "cálculo ou alterada a data de pagamento."));
        // The conflict may lie in any month of an agreement's range, so the employee is left
        // altogether; for the other payments the range was this month and just this month is
        // skipped.
        return GetPagamentoADC() > 0 ? TSaidaMes::smPara : TSaidaMes::smPula;
    }
    // The search leaves its findings in the manager's fields: the kind of payroll, and the process
    // data that CopiaDadosDoProcessoRRA may read right after. Another search between the two steps
    // could replace them.
    FFolhaCompDAO->TemFolha_CalculoIndividual(prMeses.Empresa, prMeses.Colaborador, prMeses.Ref,
                                              AnoMesDia(FDataPagFolhaComp), 0, 0);
    FTipoFolhaSalva = FFolhaCompDAO->FTipoCalc;
    // With nothing stored, an agreement whose BDPAGAMENTO is 0 is taken as kind 0 instead of
    // staying at -1.
    if (FTipoFolhaSalva == -1 && prMeses.ComADC && prMeses.ADC->FN("bdpagamento").AsInteger() == 0)
        FTipoFolhaSalva = 0;
    FConsultouTipoFolha = true;
    return TSaidaMes::smSegue;
}

void TCalculo_FolhaComplementarAgrupado::CopiaDadosDoProcessoRRA(TMesesDoPagamento &prMeses) {
    TCalculo_FolhaComplementar &mes = *FCalculoAgrupado;
    // The process data of accumulated income: the run's, the agreement's or the stored payroll's.
    bool doADC = false;
    // The first case that fits gives the process data. A general run that recalculates uses the
    // run's own; a general run with an agreement row uses the row; an individual run, or one with
    // no stored payroll, uses the run's own; what remains takes the data of the stored payroll.
    if (FCalculoGeral && FFiltroCalc.wRecalcula) {
        mes.FTipoProcesso = FTipoProcesso;
        mes.FNumeroProcesso = FNumeroProcesso;
        mes.FDescricaoRRA = FDescricaoRRA;
        mes.FTotalDespJud = FTotalDespJud;
    } else if (FCalculoGeral && prMeses.ComADC) {
        doADC = true;
        TSQLMGR *adc = prMeses.ADC;
        mes.FTipoProcesso = adc->FN("BDTIPOPROCESSO").AsInteger();
        mes.FNumeroProcesso = adc->FN("BDNUMPROCESSO").AsString();
        mes.FDescricaoRRA = adc->FN("BDDESCRRA").AsString();
        mes.FTotalDespJud = adc->FN("BDTOTALDESPJDC").AsCurrency();
    } else if (!FCalculoGeral || FFolhaCompDAO->FTipoCalc == -1) {
        mes.FTipoProcesso = FTipoProcesso;
        mes.FNumeroProcesso = FNumeroProcesso;
        mes.FDescricaoRRA = FDescricaoRRA;
        mes.FTotalDespJud = FTotalDespJud;
    } else {
        mes.FTipoProcesso = FFolhaCompDAO->FTipoProcesso;
        mes.FNumeroProcesso = FFolhaCompDAO->FNumeroProcesso;
        mes.FDescricaoRRA = FFolhaCompDAO->FDescRRA;
        mes.FTotalDespJud = FFolhaCompDAO->FValDespJudicial;
    }
    // Asked after the copy, so that the nested calculation already carries this month's process
    // data when its kind of taxation is determined.
    prMeses.RRA = TipoCalculoIR(&mes) == TTipoCalculoIR::tcirRRA;
    // Accumulated income without a process type gets type 1, except when the data came from the
    // agreement row or the payroll is of type 3; there a 0 is kept as it is.
    if (!doADC && prMeses.RRA && mes.FTipoProcesso == 0 && FTipoFolhaComp != 3)
        mes.FTipoProcesso = 1;
    mes.FCalculandoRRA = prMeses.RRA;
}

TCalculo_FolhaComplementarAgrupado::TSaidaMes
TCalculo_FolhaComplementarAgrupado::SelecionaContratoDoMes(TMesesDoPagamento &prMeses) {
    TCalculo_FolhaComplementar &mes = *FCalculoAgrupado;
    const int m = prMeses.Ref;
    // The contract of the month, with the run's filters in a general run.
    TParCalculo filtro = FFiltroCalc;
    // The filters are changed in a local copy, so FFiltroCalc stays as the run received it for the
    // next months and employees. A field that is not set leaves the copied filter in force.
    if (FCalculoGeral) {
        if (FedCODSINTRAB)
            filtro.wSindicato = FedCODSINTRAB->GetSQLMultiSelectString("BDCODSINTRAB");
        if (FedCODCLA)
            filtro.wClasse = FedCODCLA->GetSQLMultiSelectString("BDCODCLA");
        if (FedCODTFUC)
            filtro.wFuncao = FedCODTFUC->GetSQLMultiSelectString("BDCODTFUC");
        if (FedCODTPCC)
            filtro.wCentrodeCusto = FedCODTPCC->GetSQLMultiSelectString("BDCODTPCC");
    } else {
        // An individual run names its employee, so the filters by union, class, function and cost
        // centre are emptied; otherwise one left over could make the month look as if he had no
        // contract.
        filtro.wSindicato = filtro.wClasse = filtro.wFuncao = filtro.wCentrodeCusto = "";
    }
    // A month's selection starts the nested calculation afresh, marks of what it stored included; the
    // earlier months' payrolls wait in its write sets for the payment's commit, so their marks are kept
    // (a last month that stores nothing must not drop them).
    const bool gravouColaboradores = mes.FTemColaboradores, gravouTomadores = mes.FTemTomadores;
    mes.Select_Calc(this, m, "BDCODEMP = " + S(prMeses.Empresa), "BDCODCOL = " + S(prMeses.Colaborador), &FTabCalc,
                    filtro, PrimeiroDiaMes(m), UltimoDiaMes(m));
    // Joined with the marks saved above. If January stored something and February stores nothing,
    // the mark is still true at the end and January's rows reach the commit.
    mes.FTemColaboradores = mes.FTemColaboradores || gravouColaboradores;
    mes.FTemTomadores = mes.FTemTomadores || gravouTomadores;
    // The two kinds of run admit a month by different rules. The general one also checks stored
    // payrolls, company and employee status and the eSocial period; the individual one looks at
    // the contract and the termination.
    return FCalculoGeral ? VerificaMesCalculoGeral(prMeses) : VerificaMesCalculoIndividual(prMeses);
}

TCalculo_FolhaComplementarAgrupado::TSaidaMes
TCalculo_FolhaComplementarAgrupado::VerificaMesCalculoGeral(TMesesDoPagamento &prMeses) {
    TCalculo_FolhaComplementar &mes = *FCalculoAgrupado;
    const int m = prMeses.Ref;
    const TRescisaoColaborador &rescisao = prMeses.Rescisao;
    const std::string linhaMes = "Calculando competência " + MesAno(m);
    if (mes.IsEmpty()) {
        AtualizaBarra(prMeses.Prefixo(), linhaMes, FPassoBarra);
        // No contract found has two explanations: a termination in an earlier month, or a
        // selection that left the employee out. A termination in this same month counts as the
        // second, because the comparison is strict.
        if (rescisao.Ref > 0 && rescisao.Ref < m)
            InformaDesligamento(prMeses);
        else
            InformaNaoSelecionado(prMeses);
        return TSaidaMes::smPula;
    }
    mes.First();
    // The name is available once the selection is on its first row. The text is kept in the shared
    // record, so the messages of the following months carry the name too, even those without a
    // contract.
    prMeses.TextoColaborador = Zeros(prMeses.Colaborador, 6) + " - " + mes.GetNOMCOL();
    AtualizaBarra(prMeses.Prefixo(), linhaMes, FPassoBarra);
    // Cleared for each month, so that the raise date applies to the month the notice ends in and
    // does not pass to another.
    mes.FDataAumProjecao = TDateTime();
    // Without the month's normal payroll: a termination whose notice reaches another month, or before it.
    if (!FFolhaNormalDAO->SearchProcessoCalculo(prMeses.Empresa, prMeses.Colaborador, m)) {
        const int proj = ProjecaoDoAvisoNoMes(prMeses);
        if (proj != 0) {
            // Example: termination in 202403, notice ending in 202404 and no normal payroll in
            // either month. 202403 is skipped with a message pointing to 04/2024; 202404 goes on
            // and receives the date of the raise.
            if (proj != m) {
                InformativoDoMes(prMeses.Prefixo() + ". Referência: " + MesAno(m) +
                                 ". A folha complementar deve ser calculada na referência " + MesAno(proj));
                return TSaidaMes::smPula;
            }
            InformativoDoMes(prMeses.Prefixo() +
                             ". Existe rescisão com projeção de aviso dentro da competência da folha normal "
                             "informada: " +
                             MesAno(m));
            mes.FDataAumProjecao = rescisao.DataEfeitoAumento;
        } else if (rescisao.Ref > 0 && rescisao.Ref < m) {
            InformaDesligamento(prMeses);
            return TSaidaMes::smPula;
        }
    }
    // The month's earlier payrolls, the company and the contract in force.
    bool temAnteriores = false;
    // The reader may hold rows of other months, so finding the employee is not enough: one of his
    // rows must be of this month.
    ParaCadaLinhaDoColaborador(prMeses.Anteriores, prMeses.Empresa, prMeses.Colaborador, [&](TDAOFactory &d) {
        if (d.FN("BDREFFN").AsInteger() == m)
            temAnteriores = true;
    });
    // This applies also to a month admitted by the projected notice: without an earlier payroll
    // there is nothing to complement.
    if (!temAnteriores) {
        AtencaoDoMes(prMeses.Prefixo() + ". Referência: " + MesAno(m) +
                     ". Não há folha normal cálculada nessa referência.");
        return TSaidaMes::smPula;
    }
    if (mes.ColunaLigada("BDSITEMP")) {
        InformativoDoMes(prMeses.Prefixo() + ". Referência: " + MesAno(m) +
                         ". A empresa está inativa nessa referência: a competência não será calculada.");
        return TSaidaMes::smPula;
    }
    if (mes.ColunaLigada("BDINATIVO")) {
        InformativoDoMes(prMeses.Prefixo() + ". Referência: " + MesAno(m) +
                         ". Colaborador inativo nessa referência: a competência não será calculada.");
        return TSaidaMes::smPula;
    }
    // A complementary payroll of the month paid after this payment.
    const std::string depois = FFolhaCompDAO->TemFolhaComplementar_Comp(
        "BDCODEMP = " + S(prMeses.Empresa), "BDCODCOL = " + S(prMeses.Colaborador), m,
        FormatDateTime("yyyy-mm-dd", FDataPagFolhaComp), FRefVincFN);
    // A text that is not empty means that such payrolls exist; the month is skipped so that this
    // payment is not placed before one already calculated.
    if (!depois.empty()) {
        InformativoDoMes(prMeses.Prefixo() + ". Possui folha(s) complementar(es) calculadas para a competência " +
                         MesAno(m));
        return TSaidaMes::smPula;
    }
    // Depends on the termination and the linked month, not on the month under way. The result
    // would be the same for the remaining months, so the employee is stopped instead of the month
    // skipped.
    if (IsPagamentoCalculado() && rescisao.Ref > 0 && rescisao.Ref < FRefVincFN) {
        AtencaoDoMes(prMeses.Prefixo() +
                     ". Processo não realizado pelo Pagamento na folha normal ser posterior ao desligamento (" +
                     Data(rescisao.Data) + ").");
        return TSaidaMes::smPara;
    }
    // The eSocial period of the month closed.
    if (FOnVerificaFechamentoEsocial) {
        // The period checked is normally the month itself. For type 3 it is that of the
        // agreement's BDDTPGTOBRICONV date or, without one, that of the payment: a month of
        // January paid in July is checked against July.
        TDateTime referencia = PrimeiroDiaMes(m);
        if (FTipoFolhaComp == 3)
            referencia = prMeses.ComADC && !prMeses.ADC->FN("BDDTPGTOBRICONV").AsDateTime().IsNull()
                             ? prMeses.ADC->FN("BDDTPGTOBRICONV").AsDateTime()
                             : FDataPagFolhaComp;
        // The host answers true for a closed period. Without a handler the check is not made and
        // the month is admitted.
        if (FOnVerificaFechamentoEsocial(referencia)) {
            InformativoDoMes(prMeses.Prefixo() + ". Referência: " + MesAno(m) + ". O período do eSocial de " +
                             MesAno(referencia.Referencia()) + " está fechado: a competência não será calculada.");
            return TSaidaMes::smPula;
        }
    }
    // When the employee leaves in the very month the payment is linked to, the month takes the
    // termination's payment date. Just the nested calculation changes; this object keeps the date
    // of the run.
    if (rescisao.Ref > 0 && rescisao.Ref == FRefVincFN && !rescisao.DataPagamento.IsNull())
        mes.FDataPagFolhaComp = rescisao.DataPagamento;
    return TSaidaMes::smSegue;
}

TCalculo_FolhaComplementarAgrupado::TSaidaMes
TCalculo_FolhaComplementarAgrupado::VerificaMesCalculoIndividual(TMesesDoPagamento &prMeses) {
    TCalculo_FolhaComplementar &mes = *FCalculoAgrupado;
    const int m = prMeses.Ref;
    const TRescisaoColaborador &rescisao = prMeses.Rescisao;
    AtualizaBarra("", "Calculando competência " + MesAno(m), FPassoBarra);
    if (mes.IsEmpty()) {
        if (rescisao.Ref > 0 && rescisao.Ref < m)
            InformaDesligamento(prMeses);
        else
            InformaNaoSelecionado(prMeses);
        return TSaidaMes::smPula;
    }
    mes.First();
    // A termination whose projected notice reaches the month, before it or after it.
    const int proj = ProjecaoDoAvisoNoMes(prMeses);
    // Termination in 202403 and notice ending in 202404: 202403 is skipped because it is
    // calculated together with 202404, 202404 is calculated with the raise date, and 202405 is
    // skipped because the employee has already left.
    if (proj != 0) {
        if (proj == m) {
            InformativoDoMes("Existe rescisão com projeção de aviso dentro da competência da folha normal "
                             "informada:\r Data da rescisão: " +
                             Data(rescisao.Data) + "\r" + " Projeção do aviso: " + Data(rescisao.Projecao));
            // Kept in this object as well as in the nested one, because PreparaCalculoDoMes copies
            // this field to the nested calculation at each month.
            FDataAumProjecao = rescisao.DataEfeitoAumento;
            mes.FDataAumProjecao = FDataAumProjecao;
        } else if (proj < m) {
            InformativoDoMes("Colaborador demitido em " + Data(rescisao.Data) + " a competência " + MesAno(m) +
                             " não será calculada, pois a a data de demissão é anterior ao fim do período.");
            return TSaidaMes::smPula;
        } else {
            InformativoDoMes("A competência " + MesAno(m) + " será calculada junto com a competência " + MesAno(proj) +
                             ", pois a projeção do aviso indenizado finalizou em " + MesAno(proj) + ".");
            return TSaidaMes::smPula;
        }
    } else if (rescisao.Ref > 0 && rescisao.Ref < m) {
        // Reached when there is no projected notice to consider; the month of the termination
        // itself passes, and those after it are skipped.
        InformaDesligamento(prMeses);
        return TSaidaMes::smPula;
    }
    return TSaidaMes::smSegue;
}

void TCalculo_FolhaComplementarAgrupado::CalculaMesSelecionado(TMesesDoPagamento &prMeses) {
    TCalculo_FolhaComplementar &mes = *FCalculoAgrupado;
    const bool rra = prMeses.RRA;
    mes.FExecutaPrepareGravacao = false;
    if (FGridVerbas)
        mes.FSemDiferenca = FGridVerbas->FExecutarSemComplemento;
    mes.FAdicVerbasFN = prMeses.Recalcular;
    // Holds back the write-off while the calculation runs; the guard below switches it on again
    // whichever way the method is left.
    mes.FFazBaixaCalculo = false;
    if (TIntCalc *ic = mes.GetIntCalc()) {
        // FCalculandoAgrupado stays with the split among takers, whose shares recompute only their
        // IR with it: set on the month's own interpreter, the shares' INSS would not add up.
        ic->FCalculandoRRA = rra;
        // The thirteenth-salary complement has an interpreter of its own, so the mark has to be
        // set there too; otherwise the two parts of one month would be taxed under different
        // rules.
        if (mes.FCalculoComp13)
            if (TIntCalc *ic13 = mes.FCalculoComp13->GetIntCalc())
                ic13->FCalculandoRRA = rra;
        // The last two digits are the month: 202312 % 100 = 12, so December adds one to the count
        // of accumulated months, and 202311 does not.
        if (rra && prMeses.Ref % 100 == 12)
            ++ic->FMesesRRA;
    }
    // The month is written off when it is finished, also when it is left by an exception.
    struct MarcaBaixa {
        // Holds a reference and no copy, so the destructor changes the real calculation. It must
        // stay a named local variable: an unnamed one would be destroyed on the same line.
        TCalculo_FolhaComplementar &c;
        ~MarcaBaixa() { c.FFazBaixaCalculo = true; }
    } marca{mes};
    if (!prMeses.Recalcular) {
        ExecutaColaboradorCalculo(mes);
    } else if (prMeses.ListaDoGrid) {
        // A list for this month alone, filled with copies of the grid's items whose competence
        // matches. It lives until the end of this branch, so nothing may keep a pointer to its
        // items after ExecuteCalc.
        TListaVerbasGrid doMes;
        for (const auto &v : *FGridVerbas->GetListaVerbasGridDetalheCompetencia(false))
            if (v->FReferenciaCalculo == mes.FRefFolhaNormal)
                *doMes.Add() = *v;
        mes.ExecuteCalc(&doMes);
    } else {
        mes.ExecuteCalc(prMeses.ListaVerbasGrid);
    }
    SetaInfoCalculo(&mes);
    // The counterpart of the test after the loop in ExecuteCalculoTodasCompentencias: a payment is
    // finished either month by month here or once for the whole range there. The two conditions
    // have to be changed together.
    if (!(FTipoFolhaComp == 3 && GetPagamentoADC() != 0))
        Calcula();
}

// --- finishing -----------------------------------------------------------------------------------------------

void TCalculo_FolhaComplementarAgrupado::Calcula() {
    if (!FCalculoAgrupado)
        return;
    // Emptied first, so that the detail of the employee or month calculated before does not mix
    // with this one, even when the method returns just below.
    FRDadosIrDetalhado = TRDadosIRConsulta{};
    // Nothing summed means nothing to tax, write off or commit, so the method ends before the more
    // costly change of context.
    if (SomaVerbasCalculosColabCDS(TTipoCalculoIR::tcirTodos, 0, 0, false) == 0)
        return;
    // Must come before the loop: it selects the employee in this object, and the interpreter used
    // there is obtained from that context.
    InicializaDAOs(FCodEmp, FCodCol, GetRefCalcIni(), GetRefCalcFim(), FDataPagFolhaComp);
    // Normal and accumulated income are taxed apart, each over its own items, so a payment with
    // both kinds passes twice through alimony and tax.
    for (TTipoCalculoIR tipo : {TTipoCalculoIR::tcirNormal, TTipoCalculoIR::tcirRRA}) {
        TIntCalc *ic = GetIntCalc();
        if (!ic)
            break;
        // Both passes share one interpreter; without this the accumulated income would start with
        // the forms and variables left by the normal one.
        ic->FListaForm.Clear();
        ic->IniciaVariaveis();
        if (SomaVerbasCalculosColabCDS(tipo, 0, 0, true) > 0) {
            CalculaPensaoDependentesCDS(tipo, GetRefCalcIni(), GetRefCalcFim());
            // Summed again after the alimony and before the tax, so that the tax is calculated on
            // totals taken once the alimony is known.
            SomaVerbasCalculosColabCDS(tipo, 0, 0, false);
            CalculaIR(tipo);
        }
    }
    AddOnline();
    MontaCacheInfoCalculoAgrupado();
    BaixaCalculo();
    // A general run stores each payment as soon as it is finished. An individual run does not
    // commit here; it prepares the totals, bases and details to be shown.
    if (FCalculoGeral) {
        CommitCalculo();
    } else {
        // The loop leaves the sums of its last kind of taxation, so the totals over all kinds are
        // taken again before the bases and the grid are filled from them.
        SomaVerbasCalculosColabCDS(TTipoCalculoIR::tcirTodos, 0, 0, false);
        SomaBasesFolhaCDS();
        SomaValoresIntCalcCDS();
        PreencheDetalheCalcCDS();
        GetListaVerbasGridPorCompetenciaCDS();
    }
}

void TCalculo_FolhaComplementarAgrupado::InicializaDAOs(int prCodEmp, int prCodCol, int prRefIni, int prRefFim,
                                                        TDateTime prDataPag) {
    (void)prRefFim;
    // This object becomes the employee's calculation in the month of the payment, its selection standing
    // for the first month of the range. The selection loads the register, the company parameters, the
    // contract, the terminations the reinstatements annulled (CarregaDadosRescReintegracao), the vacation
    // references (CarregaDadosFeriasRef), the alimony beneficiaries of the payment month, the dependants
    // (TDependentesColMGR) and the other employments.
    const int mesPagamento = prDataPag.IsNull() ? prRefIni : prDataPag.Referencia();
    // The first month of the range stands for the normal payroll, while the complementary one is
    // identified by the payment date.
    FRefFolhaNormal = prRefIni;
    FRefFolhaComp = AnoMesDia(prDataPag);
    FExecutaPrepareGravacao = false;
    TParCalculo filtro;
    // A fresh filter and not the run's: the employee has already been admitted month by month, and
    // the run's filters could hide him in the month of the payment.
    filtro.wFiltraRescisoes = 99;
    filtro.wRecalcula = true;
    // The employee is found whatever happened to his contract by the payment: dismissed or transferred.
    FFiltraTransferencias = 99;
    // Every table of the contract's context.
    FTabelasContexto.wColcon = FTabelasContexto.wColcon_vinc = FTabelasContexto.wCol_vinc =
        FTabelasContexto.wColcon_calc = FTabelasContexto.wColcon_fgtsgps = FTabelasContexto.wColcon_mvinc =
            FTabelasContexto.wCol_adm = FTabelasContexto.wCol_calc = FTabelasContexto.wColCon_dia = true;
    const std::string emp = "BDCODEMP = " + S(prCodEmp), col = "BDCODCOL = " + S(prCodCol);
    // Two different times go in. For January to March 2024 paid in July 2024, the reference is
    // 202407 while the contract dates run from 01/01/2024 to 31/01/2024.
    Select_Calc(this, mesPagamento, emp, col, &FTabelasContexto, filtro, PrimeiroDiaMes(prRefIni),
                UltimoDiaMes(prRefIni));
    First();
    // The acquisition periods are those begun by the payment month: a period opened after the payment
    // has nothing to do with it.
    if (!FDAOFerias)
        FDAOFerias.reset(TFeriasMGR::CreateMgr(nullptr, false));
    // The manager is created once and reused, but the selection is made at each call because
    // employee and payment month change.
    FDAOFerias->Select_PeriodoAqu(emp, col, mesPagamento);
    // Set after the selection, since the interpreter belongs to the context just loaded; one set
    // earlier could be replaced. Without an interpreter there is nothing to set, and Calcula
    // leaves its loop for the same reason.
    if (TIntCalc *ic = GetIntCalc())
        ic->FPodeCalcularINSSSeNaoEncontrarVerba = false;
}

} // namespace folha
