/*
 * Turns one calculated complementary payroll into queued deletions, queued bare headers and
 * appended rows, and later joins them into one script. PrepareGravacao opens a run,
 * PostFolhaComplementar or ExcluiFolhaComp then handles one employee and convocation at a time,
 * and a commit ends it. In between, the work gathers in two statement lists and in the write sets
 * of the manager and its three companions. Company, employee, convocation, month and payment date
 * are worked out once per payroll and passed down, so that header, items, details and alimony
 * carry the same key.
 */
#include "payroll/intermittent/uFolhaComplementarIntermitenteDBMGR.h"

#include "engine/uCalculo.h"
#include "foundation/uClasseDependentePensaoFolha.h"
#include "payroll/complementary/uGravacaoFolhaComplementar.h"
#include "payroll/uGravacaoPensoes.h"
#include "payroll/uGravacaoVerbas.h"
#include "payroll/uScriptGravacao.h"
#include "platform/Exceptions.h"
#include "platform/jovcomp/uContabilizacao.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/ombrel/uVerbasCalc.h"

#include "platform/Referencia.h"
#include <cstdio>
#include <utility>

namespace folha {

namespace {
// Floors an amount at zero: -12.50 becomes 0, while 12.50 passes unchanged.
Currency Max0(Currency c) { return c < Currency() ? Currency() : c; }
std::string Zeros(int prValor, int prDigitos) {
    char t[32];
    // Pads with leading zeros to a minimum width: Zeros(42, 5) gives "00042". A number longer than
    // the width is not cut.
    std::snprintf(t, sizeof t, "%0*d", prDigitos, prValor);
    return t;
}
//! The month complemented: the calculation's, unless the result names it.
int MesComplementado(const TCalculo &prCalculo, const TResultadoFolhaComplementar &r) {
    // A RefFolhaNormal of 0 means that the result names no month, so the calculation's own month
    // is taken.
    return r.RefFolhaNormal ? r.RefFolhaNormal : prCalculo.FReferencia;
}
//! The payment date the payroll was stored under before the user changed it (the key it is found by).
int ChaveInicial(const TResultadoFolhaComplementar &r) {
    // With a payroll first stored for 5 April 2024 and moved to 10 April, this gives 20240405, the
    // key of the rows to delete, while the new rows are written under 20240410. A null initial
    // date means the date did not change, and both keys are then the same.
    return AnoMesDia(r.DataPagFolhaCompIni.IsNull() ? r.DataPagFolhaComp : r.DataPagFolhaCompIni);
}
//! The projected notice falls in the month of an employee still employed: the convocation's own
//! intermittent payroll of the month gives way to the complementary one.
bool ProjecaoSubstitui(const TResultadoFolhaComplementar &r) {
    return !r.Calculo.DemitidoNoMes && r.ProjecaoAvisoNoMes;
}
} // namespace

// A manager from plain CreateMgr still has these three pointers null, and deleting null does
// nothing, so one destructor serves both kinds.
TQRHF_EMP_TFOLHACOMPINTMGR::~TQRHF_EMP_TFOLHACOMPINTMGR() {
    delete FDAOVerbaFC;
    delete FDAODepPensao;
    delete FDAODetVerba;
}

TQRHF_EMP_TFOLHACOMPINTMGR *TQRHF_EMP_TFOLHACOMPINTMGR::CreateMgr(TComponent *prOwner, bool prCad) {
    return Criar(prOwner, Modulos.Modulo(prCad));
}

// Having the three companions is what makes a manager a writing one: PostFolhaComplementar tests
// each pointer and skips the items, alimony or details whose companion is null.
TQRHF_EMP_TFOLHACOMPINTMGR *TQRHF_EMP_TFOLHACOMPINTMGR::CreateMgrGravacao(TComponent *prOwner) {
    auto *m = CreateMgr(prOwner, false);
    m->SetIndexFieldNames("BDCODEMP;BDCODCOL;BDCODCONTTI;BDREFFC");
    m->FDAOVerbaFC = TQRHF_EMP_TVERBAFCINTMGR::CreateMgr(m, true);
    m->FDAODepPensao = TQRHF_EMP_TFCINTPENSAO_DEPMGR::CreateMgr(m, true);
    m->FDAODetVerba = TQRHF_EMP_TVERBAFCINT_DETMGR::CreateMgr(m, true);
    return m;
}

// Drops what an earlier calculation left behind. With FCalculo null, DeveExistirContabilizacao
// answers false until PostFolhaComplementar sets it again. The companions are not touched.
bool TQRHF_EMP_TFOLHACOMPINTMGR::Inicializa() {
    TDAOFactory::Inicializa();
    FCalculo = nullptr;
    FArrayComp.clear();
    FlistaExclusao.Clear();
    FListaFN.Clear();
    return true;
}

void TQRHF_EMP_TFOLHACOMPINTMGR::PrepareGravacao() {
    // "first 0" returns the table's columns without any row, which gives an empty set ready for
    // Append and loads no stored payroll.
    CommandText("select first 0 * from QRHF_EMP_TFOLHACOMPINT");
    if (FDAOVerbaFC)
        FDAOVerbaFC->PrepareGravacao();
    if (FDAODepPensao)
        FDAODepPensao->PreparaGravacao();
    FlistaExclusao.Clear();
    FListaFN.Clear();
    if (FDAODetVerba)
        FDAODetVerba->PrepareGravacao();
}

// Adds the statements to FlistaExclusao without running them; they run with the commit script or
// through ExcluiDadosLista. The parameters are bound by position, so the order of each vector must
// follow the order of the conditions in its SQL.
void TQRHF_EMP_TFOLHACOMPINTMGR::QueueExclusoes(int e, int c, int prRefFN, int conv, int prChaveInicial,
                                                bool prProjecao) {
    // The payroll stored under its initial payment date (plain or per taker) is replaced.
    const std::vector<Variant> chave{Variant(e), Variant(c), Variant(prChaveInicial), Variant(prRefFN), Variant(conv)};
    // The two tables name the month differently, BDREFFN here and BDREFTOMADOR in the per-taker
    // one, but list their conditions in the same order, so one parameter vector serves both.
    FlistaExclusao.Add("delete from QRHF_EMP_TFOLHACOMPINT where BDCODEMP = ? and BDCODCOL = ? and BDREFFC = ? and "
                       "BDREFFN = ? and BDCODCONTTI = ?",
                       chave);
    FlistaExclusao.Add("delete from QRHF_EMP_TFOLTOMCOMPINT where BDCODEMP = ? and BDCODCOL = ? and BDREFFC = ? and "
                       "BDREFTOMADOR = ? and BDCODCONTTI = ?",
                       chave);
    if (!prProjecao)
        return;
    // With a notice projection the convocation's ordinary intermittent payroll of the month goes
    // too. These two tables are matched without a payment date, hence the shorter vector.
    const std::vector<Variant> convocacao{Variant(e), Variant(c), Variant(prRefFN), Variant(conv)};
    FlistaExclusao.Add("delete from QRHF_EMP_TFOLHAINT where BDCODEMP = ? and BDCODCOL = ? and BDREFFN = ? and "
                       "BDCODCONTTI = ?",
                       convocacao);
    FlistaExclusao.Add("delete from QRHF_EMP_TFOLHATOMINT where BDCODEMP = ? and BDCODCOL = ? and BDREFTOMADOR = ? "
                       "and BDCODCONTTI = ?",
                       convocacao);
}

// The order of the steps carries the rules: the check for something to pay comes before any
// posting, the posting before any deletion is queued, and the rows last. A false result therefore
// means no row was appended, but the deletions may still have been queued, as happens when there
// is nothing to pay.
bool TQRHF_EMP_TFOLHACOMPINTMGR::PostFolhaComplementar(TCalculo *prCalculo, const TResultadoFolhaComplementar &r,
                                                       int conv) {
    FCalculo = prCalculo;
    TCalculo &calc = *prCalculo;
    const int e = calc.GetCODEMP(), c = calc.GetCODCOL();
    const int refFN = MesComplementado(calc, r);
    const int chave = AnoMesDia(r.DataPagFolhaComp);
    const bool projecao = ProjecaoSubstitui(r);
    // The inconsistency list may already hold errors from earlier employees, so the count before
    // posting is kept and compared afterwards. With 3 errors before and 3 after, this posting is
    // taken as free of errors; with 4 it is refused.
    const int erros = FInconsistencias ? FInconsistencias->CountErros() : 0;
    const std::string empresa = "Empresa: " + Zeros(e, 5) + ". Colaborador: " + Zeros(c, 6) + " - " + calc.GetNOMCOL();

    // Nothing to pay: only a positive item other than rounding makes a zero net pay worth storing.
    if (!gravacao_complementar::TemValorAPagar(calc, r)) {
        if (FInconsistencias)
            FInconsistencias->Add_Erro("Valor da folha complementar está zerado! " + empresa + ".");
        // The earlier stored payroll is still removed: the new calculation says nothing is due, so
        // keeping the old one would leave an outdated amount in place.
        QueueExclusoes(e, c, refFN, conv, ChaveInicial(r), projecao);
        return false;
    }

    AddOnLine(prCalculo, r, conv);
    // Without an inconsistency list there is nothing to count, and the balance of the batch alone
    // decides.
    const bool semErros = !FInconsistencias || FInconsistencias->CountErros() == erros;
    // The balance is tested only when posting added no error. Without an accounting manager there
    // is no batch to test and the payroll goes on to be stored.
    if (!semErros || (FContabiliza && !FContabiliza->Debito_Credito_Lote_OK(false))) {
        // Nothing is stored: the clerk is told why, unless posting already said so.
        if (semErros && FInconsistencias)
            FInconsistencias->Add_Erro(empresa + ", convocação " + std::to_string(conv) +
                                       ": os lançamentos contábeis da folha complementar não conferem (débito " +
                                       FContabiliza->FValor_Debito_Lote.ToString(2) + ", crédito " +
                                       FContabiliza->FValor_Credito_Lote.ToString(2) + "); nada foi gravado.");
        // Discards the refused batch so that its entries do not mix with those of the next
        // payroll.
        if (FContabiliza)
            FContabiliza->ClearContabilizacaoLote();
        return false;
    }

    // Queued only after the posting was accepted. Moved above that check, a refused payroll would
    // lose its stored predecessor at the next commit.
    QueueExclusoes(e, c, refFN, conv, ChaveInicial(r), projecao);
    // The convocation's intermittent header of the month: the complementary payroll relies on one, a
    // bare row tagged with its payment date when the convocation has none.
    bool insereFN = projecao;
    // Under a projection the existing header is among the queued deletions, so a new one is needed
    // whatever the database holds, and the query is skipped. Otherwise the header is inserted only
    // when the query finds none.
    if (!insereFN)
        insereFN = ConexaoAtual()
                       ->Query("select BDCODEMP from QRHF_EMP_TFOLHAINT where BDCODEMP = ? and BDCODCOL = ? and "
                               "BDREFFN = ? and BDCODCONTTI = ?",
                               {Variant(e), Variant(c), Variant(refFN), Variant(conv)})
                       .rows.empty();
    // BDTAGFN receives the payment date key, which marks the row as one inserted for this
    // complementary payroll.
    if (insereFN)
        FListaFN.Add("insert into QRHF_EMP_TFOLHAINT (BDCODEMP, BDCODCOL, BDCODCONTTI, BDREFFN, BDTAGFN) values (?, "
                     "?, ?, ?, ?)",
                     {Variant(e), Variant(c), Variant(conv), Variant(refFN), Variant(chave)});

    // Closes a row still being edited before a new one is started.
    Post();
    Append();
    SetCODEMP(e);
    SetCODCOL(c);
    SetCODCONTTI(conv);
    SetREFFC(chave);
    SetREFFN(refFN);
    SetDATAPAGFC(r.DataPagFolhaComp);
    // Both totals come from the batch that has just been found balanced, and they are read before
    // ContabilizaLoteVerificacao takes that batch further. Without an accounting manager they are
    // zero.
    SetCREDITOFC(FContabiliza ? FContabiliza->FValor_Credito_Lote : Currency());
    SetDEBITOFC(FContabiliza ? FContabiliza->FValor_Debito_Lote : Currency());
    if (FContabiliza)
        FContabiliza->ContabilizaLoteVerificacao();
    GravaCabecalho(r);
    Post();
    // The header row is posted by now; items, alimony and details follow with the same key values.
    if (FDAOVerbaFC)
        GravaVerbas(calc, e, c, refFN, conv, chave);
    // A null payment date is passed on as month 0 instead of being asked for its month.
    if (FDAODepPensao)
        GravaPensoes(calc, e, c, refFN, conv, chave, r.DataPagFolhaComp.IsNull() ? 0 : r.DataPagFolhaComp.Referencia());
    if (FDAODetVerba && r.Calculo.Detalhe)
        GravaDetalhes(*r.Calculo.Detalhe, e, c, refFN, conv, chave);
    return true;
}

// Uses the same month, initial date and projection test as PostFolhaComplementar, so it aims at
// exactly the rows a new calculation would replace. Nothing is posted to the ledger and no row is
// appended.
void TQRHF_EMP_TFOLHACOMPINTMGR::ExcluiFolhaComp(TCalculo *prCalculo, const TResultadoFolhaComplementar &r, int conv) {
    TCalculo &calc = *prCalculo;
    QueueExclusoes(calc.GetCODEMP(), calc.GetCODCOL(), MesComplementado(calc, r), conv, ChaveInicial(r),
                   ProjecaoSubstitui(r));
}

// Fills the row PostFolhaComplementar has just appended, and leaves posting it to that method.
// Values come from two places: the calculation inside the result (i) and the sums and earlier
// amounts beside it (r).
void TQRHF_EMP_TFOLHACOMPINTMGR::GravaCabecalho(const TResultadoFolhaComplementar &r) {
    const TResultadoFolhaNormal &i = r.Calculo;
    SetBFGTSFC(i.BaseFGTS);
    SetFGTSFC(i.ValFGTS);
    SetFGTSCSFC(i.ValFGTSCS);
    SetBFGTS13FC(i.BaseFGTS13);
    SetFGTS13FC(i.ValFGTS13);
    SetFGTS13CSFC(i.ValFGTSCS13);
    SetMAIORREMFC(i.ValMaiorRem);

    // INSS: the difference's own base unless the month's notice projection leaves nothing to pay now.
    const bool inss = i.DemitidoNoMes || !r.ProjecaoAvisoNoMes || !i.BaseINSS.IsZero();
    // The INSS columns are blanked together in one case only: employee not dismissed in the month,
    // notice projected into it, and a base of zero. Otherwise the base is the calculated one when
    // INSSFixo is set, and the sum of the items when it is not.
    SetBINSSFC(inss ? (r.INSSFixo ? i.BaseINSS : r.SomaVerbasINSSN) : Currency());
    SetALIQINSSFC(inss ? i.AliqINSS : Currency());
    SetINSSFC(inss ? i.ValINSS : Currency());
    SetBINSS13FC(inss ? (r.INSS13Fixo ? i.BaseINSS13 : r.SomaVerbasINSS13) : Currency());
    SetALIQINSS13FC(inss ? i.AliqINSS13 : Currency());
    SetINSS13FC(inss ? i.ValINSS13 : Currency());
    SetBINSSAPFC(inss ? r.SomaVerbasINSSNAP : Currency());
    SetINSSAPFC(inss ? Max0(i.ValorINSSAP) : Currency());
    SetBINSS13APFC(inss ? r.SomaVerbasINSS13AP : Currency());
    SetINSS13APFC(inss ? Max0(i.ValorINSS13AP) : Currency());

    // IRRF: the base with the month's earlier payrolls decides whether there is any.
    const Currency s = r.SomaVerbasIRN + r.BaseIRN;
    // Zero still counts as having a base; only a negative total blanks the columns. Items of -300
    // with an earlier base of 200 give -100, so base, rate and tax are stored as zero. Items of
    // -300 with an earlier 500 give 200, which is stored unless IRFixo selects the calculated
    // base.
    const bool ir = !(s < Currency());
    SetBIRRFFC(ir ? (r.IRFixo ? i.BaseIR : s) : Currency());
    SetALIQIRRFFC(ir ? i.AliqIR : Currency());
    SetIRRFFC(ir ? i.ValIR : Currency());
    const Currency s13 = r.SomaVerbasIR13 + r.BaseIR13;
    // The same test as above, made separately for the 13th salary, so one of the two may be
    // blanked while the other is kept.
    const bool ir13 = !(s13 < Currency());
    SetBIRRF13FC(ir13 ? (r.IR13Fixo ? i.BaseIR13 : s13) : Currency());
    SetALIQIRRF13FC(ir13 ? i.AliqIR13 : Currency());
    SetIRRF13FC(ir13 ? i.ValIR13 : Currency());
    SetBIRRFFEFC(i.BaseIRFe);
    SetIRRFFEFC(i.ValIRFe);

    // The earlier base serves only as a test; the stored value is the full one. A base of 1500
    // against an earlier 1200 is stored as 1500, not 300, and 1000 against 1200 is stored as 0.
    SetBSALFAMFC(i.BaseSF - r.BaseSF < Currency() ? Currency() : i.BaseSF);
    // Here it is the difference that is stored: 80 now and 50 before give 30, and a negative
    // difference gives 0.
    SetSALFAMFC(Max0(i.ValorSFVerba - r.ValorSF));
    SetBRAISFC(i.ValRais);
    SetSALBASEFC(i.SalBaseDiaFolha);
    SetSALBASEHE(i.BaseHE);
    SetDEPFC(i.DepIrCalc);
    SetLIQUIDO(i.Liquido);
    SetBASEPISFC(i.BaseFNPIS);
    SetBASEPISFEFC(i.BaseFEPIS);
    SetBASEPIS13FC(i.Base13PIS);
    SetBSALMATEMPFC(i.BaseMaternidade);
    SetSALMATEMPFC(i.BaseMaternidade);
    SetBINSSMVFC(i.BaseMV);
    SetBINSSMV13FC(r.BaseMV13);
    SetINSSMVFC(r.ValorMV);
    SetINSSMV13FC(r.ValorMV13);
    Set_13SALMATPAGEMP(i.BaseMaternidade13FN);
    // Without an agreement the column is not assigned at all, which differs from writing 0. The
    // GRRF date below is treated the same way when null.
    if (r.CodigoAcConv > 0)
        SetCODACCONV(r.CodigoAcConv);
    gravacao_complementar::GravaMesesDireito13(*this, i.Direito13PBM);
    SetFOLHAAUTOMATICA_Bool(false);
    SetCODTIPOFC(r.TipoFolhaComp);
    if (!r.DataGRRFFC.IsNull())
        SetDATAGRRFFC(r.DataGRRFFC);
    SetBASEINSSNMVNOVO(i.BINSSNMVNovo);
    SetBASEINSS13MVNOVO(i.BINSS13MVNovo);
    SetFGTS13IND(i.ValFGTS13Ind);
    SetFGTSFEIND(i.ValFGTSFeInd);
    // These columns are reached by name at run time, so the compiler cannot catch a misspelt one;
    // each string must match the table.
    const std::pair<const char *, Currency> porNome[] = {{"BDBASEFGTSMESESOCIAL", i.BaseFGTSMensal_eSocial},
                                                         {"BDVALORFGTSMESESOCIAL", i.ValorFGTSMensal_eSocial},
                                                         {"BDBASEFGTS13ESOCIAL", i.BASEFGTS13_eSocial},
                                                         {"BDVALORFGTS13ESOCIAL", i.ValorFGTS13_eSocial},
                                                         {"BDBASEFGTSINDESOCIAL", i.BaseFGTSIndenizado_eSocial},
                                                         {"BDVALORFGTSINDESOCIAL", i.ValorFGTSIndenizado_eSocial},
                                                         {"BDBASEIRBRUTARED", i.BaseIRBruta},
                                                         {"BDBASEIR13BRUTARED", i.BaseIR13Bruta},
                                                         {"BDVALORIRBRUTARED", i.ValorIRBruto},
                                                         {"BDVALORIR13BRUTARED", i.ValorIR13Bruto},
                                                         {"BDVALORRED", i.ValorRedutor},
                                                         {"BDVALOR13RED", i.Valor13Redutor}};
    for (const auto &[coluna, valor] : porNome)
        FieldByName(coluna).SetValue(Variant(valor));
}

void TQRHF_EMP_TFOLHACOMPINTMGR::GravaVerbas(TCalculo &calc, int e, int c, int refFN, int conv, int chave) {
    TQRHF_EMP_TVERBAFCINTMGR &g = *FDAOVerbaFC;
    // The shared routine walks the calculation's items and calls back with each one it handles.
    // The callback adds what is particular to this table: the convocation, both dates of the key,
    // and the item's own wValorInt and wOrVerba.
    gravacao_complementar::GravaVerbas(g, *calc.FVerbas, [&](const TVerbaCalc &v) {
        g.SetCODEMP(e);
        g.SetCODCOL(c);
        g.SetCODCONTTI(conv);
        g.SetREFFC(chave);
        g.SetREFFN(refFN);
        g.SetVALVIFC(v.wValorInt);
        g.SetORVERBAFC(int(v.wOrVerba));
    });
}

void TQRHF_EMP_TFOLHACOMPINTMGR::GravaPensoes(TCalculo &calc, int e, int c, int refFN, int conv, int chave,
                                              int mesPagamento) {
    // A calculation without an alimony list is normal and simply leaves no alimony rows.
    if (!calc.FListaDepPensao)
        return;
    TQRHF_EMP_TFCINTPENSAO_DEPMGR &g = *FDAODepPensao;
    gravacao_pensoes::GravaPensoes(g, *calc.FListaDepPensao, e, c, true, [&](const TDependentesPensao &dep) {
        g.SetCODCONTTI(conv);
        g.SetCODBENEF(dep.FCodDpn);
        g.SetREFFN(refFN);
        g.SetREFFC(chave);
        // Takes the month of payment, which can differ from the month complemented in refFN: March
        // complemented in April has April here.
        g.SetREFPAGPEND(mesPagamento);
    });
}

// Reads the calculation's detail set in place: its index order is changed and its cursor is left
// at the end, so a caller must not count on its former position.
void TQRHF_EMP_TFOLHACOMPINTMGR::GravaDetalhes(TDAOFactory &d, int e, int c, int refFN, int conv, int chave) {
    d.SetIndexFieldNames("BDCODEMP;BDCODCOL;BDTIPODET");
    TQRHF_EMP_TVERBAFCINT_DETMGR &g = *FDAODetVerba;
    for (d.First(); !d.Eof(); d.Next()) {
        // The set can hold rows of other employees, which are passed over by comparing company and
        // employee on every row.
        if (d.FN("BDCODEMP").AsInteger() != e || d.FN("BDCODCOL").AsInteger() != c)
            continue;
        // Vacation on termination and alimony per dependant, with a value.
        const int tipo = d.FN("BDTIPODET").AsInteger();
        // A row is copied when its type is 3 or 6 and its value is not zero; type 3 with 0.00 is
        // skipped, and so is type 4 with any value.
        if ((tipo != 3 && tipo != 6) || d.FN("BDVALV").AsCurrency().IsZero())
            continue;
        g.Post();
        g.Append();
        g.SetITEMFCD(0);
        g.SetCODEMP(e);
        g.SetCODCOL(c);
        g.SetCODCONTTI(conv);
        g.SetCODVER(d.FN("BDCODVER").AsInteger());
        g.SetREFFN(refFN);
        g.SetREFFC(chave);
        gravacao_verbas::CopiaDetalheFCD(g, d, tipo);
        // Posts inside the loop, so the last detail is complete when the loop ends and no later
        // Append is needed to close it.
        g.Post();
    }
}

// The order matters: deletions free the keys, bare headers follow, and the appended rows come
// last, so a payroll recalculated for the same date does not collide with its old rows. Of the
// pending work, this method itself clears only the two statement lists.
std::unique_ptr<TListaScript> TQRHF_EMP_TFOLHACOMPINTMGR::CommitFolhaComplementarScript() {
    auto lista = std::make_unique<TListaScript>();
    lista->AddAll(FlistaExclusao);
    lista->AddAll(FListaFN);
    AcrescentaInsercoes(*lista, *this, {FDAOVerbaFC, FDAODetVerba, FDAODepPensao});
    FlistaExclusao.Clear();
    FListaFN.Clear();
    return lista;
}

// The script is built and run in one expression, and the write sets are emptied after it. If
// execution throws, the emptying is not reached, though the statement lists were already cleared
// while the script was built.
void TQRHF_EMP_TFOLHACOMPINTMGR::CommitFolhaComplementar() {
    // Deletions and inserts in one transaction: the old payroll never goes without the new one.
    ExecutaScriptGravacao(*CommitFolhaComplementarScript(), "gravar a folha complementar intermitente");
    RollbackFolhaComplementar();
}

void TQRHF_EMP_TFOLHACOMPINTMGR::RollbackFolhaComplementar() { gravacao_complementar::RollbackGravacao(*this); }

void TQRHF_EMP_TFOLHACOMPINTMGR::ExcluiDadosLista() {
    ExecutaExclusoes(FlistaExclusao, "a folha complementar intermitente");
}

// The callback holds a bare pointer to this manager, which must therefore live as long as the
// accounting manager may call it.
void TQRHF_EMP_TFOLHACOMPINTMGR::SetContabiliza(TContabilizacaoMGR *prContabiliza) {
    TCalculoPadraoMGR::SetContabiliza(prContabiliza);
    if (prContabiliza)
        prContabiliza->FDeveExistirContabilizacaoLote = [this] { return DeveExistirContabilizacao(); };
}

// Depends on FCalculo, set at the start of PostFolhaComplementar before any posting. With a null
// calculation, or one of another type, the cast gives null and the answer is false.
bool TQRHF_EMP_TFOLHACOMPINTMGR::DeveExistirContabilizacao() {
    auto *calc = dynamic_cast<TCalculo *>(FCalculo);
    return calc && calc->GetIntCalc() && calc->PrecisaContabilizar();
}

} // namespace folha
