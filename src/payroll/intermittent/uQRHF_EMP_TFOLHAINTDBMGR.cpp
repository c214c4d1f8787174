/*
 * Turns a calculated convocation of an intermittent employee into stored rows, and reads or
 * deletes those rows afterwards. Data is gathered first and written later: PrepareGravacao opens
 * empty write sets, PostFolhaIntermitente runs once per convocation and fills them along with a
 * queue of deletions, and CommitFolha writes queue and inserts together. A convocation whose
 * ledger posting adds errors or does not balance leaves no rows. Deletion works differently,
 * executing its statements at once. The header rows live in the manager's own data set, while
 * items, details and alimony have a manager each.
 */
#include "payroll/intermittent/uQRHF_EMP_TFOLHAINTDBMGR.h"
#include "payroll/intermittent/uIntermitenteComum.h"
#include "payroll/uScriptGravacao.h"

#include "engine/uCalculo.h"
#include "engine/uVerbaFNDBMGR.h"
#include "foundation/uClasseDependentePensaoFolha.h"
#include "payroll/uGravacaoPensoes.h"
#include "payroll/uGravacaoVerbas.h"
#include "platform/Exceptions.h"
#include "platform/Referencia.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uCondicaoCodigos.h"
#include "platform/jovcomp/uContabilizacao.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovcomp/uSalvaTexto.h"
#include "platform/jovcomp2/uEventosESocial.h"
#include "platform/jovconn/uConexao.h"
#include "platform/ombrel/uRHCOLAB_CONTR.h"
#include "platform/ombrel/uVerbasCalc.h"

namespace folha {

namespace {
// Column names indexed by month, January at 0, the same indexing as Direito13PBM in the
// calculation result; the order must not change.
const char *const kMeses[12] = {"BDJAN", "BDFEV", "BDMAR", "BDABR", "BDMAI", "BDJUN",
                                "BDJUL", "BDAGO", "BDSET", "BDOUT", "BDNOV", "BDDEZ"};
// Floors an amount at zero: -12.50 becomes 0, 12.50 stays.
Currency Max0(Currency c) { return c < Currency() ? Currency() : c; }
std::string S(int n) { return std::to_string(n); }

// Key condition shared by the header and item tables. It starts with a space so it can follow a
// table name directly, and its parameters go in this order: company, employee, month, convocation.
const char *const kChave = " where BDCODEMP = ? and BDCODCOL = ? and BDREFFN = ? and BDCODCONTTI = ?";
//! The write-off rows of a convocation (per employee and per taker) leave with its payroll.
const char *const kExcluiBaixa = "delete from QRHF_EMP_TDADOSCALC_BAIXA where BDCODEMP = ? and BDCODCOL = ? and "
                                 "BDREFERENCIA = ? and BDTIPOCALC in (6, 7) and BDCODCONTTI = ?";

} // namespace

// The three write sets are null unless the manager came from CreateMgr; deleting a null pointer
// does nothing, so both cases end here correctly.
TFolhaIntermitenteMGR::~TFolhaIntermitenteMGR() {
    delete FVerbasGravacao;
    delete FDAODetVerba;
    delete FDAODepPensao;
}

// The way to obtain a manager that can store: only here are the three write sets created, and
// PrepareGravacao, CommitFolha and RollbackFolha use them without a null check. prCad affects the
// header manager alone; the write sets are created with true in either case.
TFolhaIntermitenteMGR *TFolhaIntermitenteMGR::CreateMgr(TComponent *prOwner, bool prCad) {
    auto *m = Criar(prOwner, Modulos.Modulo(prCad));
    m->FVerbasGravacao = TQRHF_EMP_TVERBAINTMGR::CreateMgr(m, true);
    m->FDAODetVerba = TQRHF_EMP_TVERBAINT_DETMGR::CreateMgr(m, true);
    m->FDAODepPensao = TQRHF_EMP_TINTPENSAO_DEPMGR::CreateMgr(m, true);
    return m;
}

// Resets the history tokens and the statement queue after the base initialization. The write sets
// are not touched, because they may not exist yet at this point.
bool TFolhaIntermitenteMGR::Inicializa() {
    TDAOFactory::Inicializa();
    FArrayComp.clear();
    FListaExclusao.Clear();
    return true;
}

// Must run before the first PostFolhaIntermitente of a batch. The header write set is this
// manager's own data set, which the queries below also open through CommandText, so querying with
// the same manager belongs before this call or after the commit.
void TFolhaIntermitenteMGR::PrepareGravacao() {
    // "first 0" returns the table's columns with no rows, which gives Append its fields without
    // loading stored payrolls.
    CommandText("select first 0 * from QRHF_EMP_TFOLHAINT");
    FVerbasGravacao->PrepareGravacao();
    FDAODetVerba->PrepareGravacao();
    FDAODepPensao->PrepareGravacao();
    FListaExclusao.Clear();
}

// Works in a fixed order: post to the ledger, check the batch, queue the deletions, append the
// header, then append items, details and alimony. The check comes first so that a refused
// convocation has neither queued a deletion nor appended a row, and its earlier stored result
// survives the commit.
bool TFolhaIntermitenteMGR::PostFolhaIntermitente(TCalculo *prCalculo, const TResultadoFolhaNormal &r,
                                                  const TConvocacao &prConvocacao) {
    TCalculo &calc = *prCalculo;
    FCalculo = prCalculo;
    // The inconsistency list may already hold errors of other employees, so only growth counts: 4
    // before and 4 after is accepted, 4 before and 5 after is refused. Without a list the count
    // stays unused.
    const int erros = FInconsistencias ? FInconsistencias->CountErros() : 0;
    AddOnLine(prCalculo, r, prConvocacao);
    ContabilizaClient();
    const bool semErros = !FInconsistencias || FInconsistencias->CountErros() == erros;
    // Two independent grounds for refusal: new errors, or an unbalanced batch. When no accounting
    // object is set, the balance is not tested and errors alone decide.
    if (!semErros || (FContabiliza && !FContabiliza->Debito_Credito_Lote_OK(false))) {
        // Nothing is stored: the clerk is told why, unless posting already said so.
        if (semErros && FInconsistencias) {
            // FContabiliza can be used below without a check: arriving here with no new errors
            // means the balance test failed, and that test only runs when the object exists.
            const std::string emp = S(calc.GetCODEMP()), col = S(calc.GetCODCOL());
            FInconsistencias->Add_Erro("Empresa: " + emp + ", Colaborador: " + col + " - " + calc.GetNOMCOL() +
                                           ", convocação " + S(prConvocacao.Codigo) +
                                           ": os lançamentos contábeis não conferem (débito " +
                                           FContabiliza->FValor_Debito_Lote.ToString(2) + ", crédito " +
                                           FContabiliza->FValor_Credito_Lote.ToString(2) + "); nada foi gravado.",
                                       TCategoriaInconsistencia{"Empresa: " + emp, "Colaborador: " + col});
        }
        // The null check is needed here, since a refusal caused by errors can happen without an
        // accounting object.
        if (FContabiliza)
            FContabiliza->ClearContabilizacaoLote();
        // False refuses this convocation only; rows appended earlier in the batch stay in the
        // write sets and can still be committed.
        return false;
    }

    const int e = calc.GetCODEMP(), c = calc.GetCODCOL(), ref = calc.FReferencia, conv = prConvocacao.Codigo;
    // The convocation's earlier result and the month's normal and per-taker payrolls give way; the
    // employee's averages paid are written again by this run.
    const std::vector<Variant> chave{Variant(e), Variant(c), Variant(ref), Variant(conv)};
    // Month key without the convocation: the two statements using it remove the employee's normal
    // and per-taker payrolls of the whole month, whichever convocation is being stored.
    const std::vector<Variant> mes{Variant(e), Variant(c), Variant(ref)};
    // Nothing is deleted yet. The statements wait in the queue and are placed ahead of all inserts
    // at commit, so a second convocation of the same employee in the batch cannot delete rows the
    // first one appended.
    FListaExclusao.Add(std::string("delete from QRHF_EMP_TFOLHAINT") + kChave, chave);
    FListaExclusao.Add("delete from QRHF_EMP_TFOLHANORMAL where BDCODEMP = ? and BDCODCOL = ? and BDREFFN = ?", mes);
    FListaExclusao.Add("delete from QRHF_EMP_TFOLHATOMINT where BDCODEMP = ? and BDCODCOL = ? and BDREFTOMADOR = ? "
                       "and BDCODCONTTI = ?",
                       chave);
    FListaExclusao.Add("delete from QRHF_EMP_TFOLHATOMADOR where BDCODEMP = ? and BDCODCOL = ? and BDREFTOMADOR = ?",
                       mes);
    FListaExclusao.Add(kExcluiBaixa, chave);
    // The key has no month here, so the employee's averages of every month are removed.
    FListaExclusao.Add("delete from QRHF_EMP_TMEDIASPAGAS where BDCODEMP = ? and BDCODCOL = ?",
                       {Variant(e), Variant(c)});
    // The installment statements go into the same queue, so they reach the database together with
    // this payroll and not before it.
    TFolhaNormalMGR::AtualizaParcelasScript(FListaExclusao, e, c, r);

    // Closes a row that may still be open from an earlier append before starting the new header.
    Post();
    Append();
    SetCODEMP(e);
    SetCODCOL(c);
    SetREFFN(ref);
    SetCODCONTTI(conv);
    SetDATAPGTOFN(prConvocacao.Pagamento);
    // Flags are stored as the texts TRUE and FALSE, the form the queries below compare against.
    SetFOLHAAUTOMATICA(r.FolhaAutomatica ? "TRUE" : "FALSE");
    GravaCabecalho(r, calc.GetPercRAT());
    // Totals of the batch just checked; without accounting both columns store zero.
    SetDEBITOFN(FContabiliza ? FContabiliza->FValor_Debito_Lote : Currency());
    SetCREDITOFN(FContabiliza ? FContabiliza->FValor_Credito_Lote : Currency());
    Post();
    // Reached only by a batch that passed the check above, and only once the header row has been
    // posted.
    if (FContabiliza)
        FContabiliza->ContabilizaLoteVerificacao();

    GravaVerbas(calc, e, c, ref, conv);
    if (r.Detalhe)
        GravaDetalhes(e, c, ref, conv, *r.Detalhe, calc);
    GravaPensoes(calc, e, c, ref, conv, prConvocacao.Pagamento);
    return true;
}

// Fills the header row the caller has just appended and leaves posting it to the caller. Most
// figures are copied as calculated; the exceptions are the 13th-salary bases, the RAT bases and
// the MV base of the 13th salary, each decided by a condition.
void TFolhaIntermitenteMGR::GravaCabecalho(const TResultadoFolhaNormal &r, Currency prPercRAT) {
    SetBFGTSFN(r.BaseFGTS);
    SetBFGTSFEFN(r.BaseFGTSFeFol);
    SetFGTSFN(r.ValFGTS);
    SetFGTSFEFN(r.ValFGTSFeFol);
    SetFGTSCSFN(r.ValFGTSCS);
    SetBFGTS13FN(r.BaseFGTS13);
    SetFGTS13FN(r.ValFGTS13);
    SetFGTS13CSFN(r.ValFGTSCS13);
    SetMAIORREMFN(r.ValMaiorRem);
    SetSALBASEHE(r.BaseHE);
    SetTIPODEDUCAOFOLHA(r.TipoDeducaoUtilizada);
    SetVALORDESCONTOSIMPLIFICADO(r.ValorDescontoSimplificado);
    SetVALORDIFERENCADEDUCOES(r.DiferencaDeducoes);
    SetBINSSFN(r.BaseINSS);
    SetBINSSAPFN(r.BaseINSSAP);
    SetBINSS13APFN(r.BaseINSS13AP);
    SetINSSAPFN(r.ValorINSSAP);
    SetINSS13APFN(r.ValorINSS13AP);
    SetALIQINSSFN(r.AliqINSS);
    SetLIQUIDO(r.Liquido);
    SetINSSFN(r.ValINSS);
    SetBIRRFFN(r.BaseIR);
    SetALIQIRRFFN(r.AliqIR);
    SetIRRFFN(r.ValIR);
    SetBIRRFFEFN(r.BaseIRFe);
    SetIRRFFEFN(r.ValIRFe);
    SetBASEINSSNMVNOVO(r.BINSSNMVNovo);
    SetBASEINSS13MVNOVO(r.BINSS13MVNovo);
    // The 13th salary's bases net of what was paid; a negative INSS base or value stores 0.
    const bool base13Negativa = r.BaseINSS13 < Currency();
    // The sign test looks at the base before the paid part is taken off. A base of 1000 with 400
    // already paid stores 600 and keeps its rate; a base of -50 stores 0 for both base and rate.
    SetBINSS13FN(base13Negativa ? Currency() : r.BaseINSS13 - r.BINSS13Pago);
    SetALIQINSS13FN(base13Negativa ? Currency() : r.AliqINSS13);
    SetINSS13FN(Max0(r.ValINSS13));
    // Here the floor applies after the subtraction: a base of 1000 with 1200 already paid stores
    // 0, not -200.
    SetBIRRF13FN(Max0(r.BaseIR13 - r.BIR13Pago));
    SetALIQIRRF13FN(r.AliqIR13);
    SetIRRF13FN(r.ValIR13);
    SetBSALFAMFN(r.BaseSF);
    SetSALFAMFN(r.ValorSFVerba);
    SetBRAISFN(r.ValRais);
    SetSALBASEFN(r.SalBaseDiaFolha);
    SetDEPFN(r.DepIrCalc);
    SetBASEPISFN(r.BaseFNPIS);
    SetBASEPISFEFN(r.BaseFEPIS);
    SetBASEPIS13FN(r.Base13PIS);
    SetBSALMATEMPFN(r.BaseMaternidade);
    SetSALMATEMPFN(r.BaseMaternidade);
    SetBSALMATEMPFNFN(r.BaseMaternidadeFN);
    SetBSALMATEMP13FN(r.BaseMaternidade13FN);
    for (int m = 0; m < 12; ++m)
        FieldByName(kMeses[m]).SetValue(Variant(std::string(r.Direito13PBM[size_t(m)] ? "TRUE" : "FALSE")));
    // The RAT bases are stored only when the calculation has a RAT percentage, otherwise all three
    // are zero. The first includes the second: with BaseINSS 2000 and BaseINSSFeFol 500 they store
    // 2500 and 500.
    const bool rat = !prPercRAT.IsZero();
    SetBRATAPOFN(rat ? r.BaseINSS + r.BaseINSSFeFol : Currency());
    SetBRATAPOFEFN(rat ? r.BaseINSSFeFol : Currency());
    SetBRATAPO13FN(rat ? r.BaseINSS13 : Currency());
    SetBINSSFEFOLFN(r.BaseINSSFeFol);
    SetINSSFEFOLFN(r.ValINSSFeFol);
    SetALIQINSSFEFOLFN(r.AliqINSSFeFol);
    FieldByName("BDBASEFGTSMESESOCIAL").SetValue(Variant(r.BaseFGTSMensal_eSocial));
    FieldByName("BDVALORFGTSMESESOCIAL").SetValue(Variant(r.ValorFGTSMensal_eSocial));
    FieldByName("BDBASEFGTS13ESOCIAL").SetValue(Variant(r.BASEFGTS13_eSocial));
    FieldByName("BDVALORFGTS13ESOCIAL").SetValue(Variant(r.ValorFGTS13_eSocial));
    FieldByName("BDBASEFGTSINDESOCIAL").SetValue(Variant(r.BaseFGTSIndenizado_eSocial));
    FieldByName("BDVALORFGTSINDESOCIAL").SetValue(Variant(r.ValorFGTSIndenizado_eSocial));
    FieldByName("BDBINSSMVFN").SetValue(Variant(r.BaseINSSCalcMV));
    // Stored only when strictly below the full 13th-salary base: 800 against 1000 stores 800,
    // while 1000 against 1000 stores 0.
    FieldByName("BDBINSSMV13FN").SetValue(Variant(r.BaseINSSCalcMV13 < r.BaseINSS13 ? r.BaseINSSCalcMV13 : Currency()));
    SetFGTSFEIND(r.ValFGTSFeInd);
    SetFGTS13IND(r.ValFGTS13Ind);
    FieldByName("BDBASEIRBRUTARED").SetValue(Variant(r.BaseIRBruta));
    FieldByName("BDBASEIR13BRUTARED").SetValue(Variant(r.BaseIR13Bruta));
    FieldByName("BDVALORIRBRUTARED").SetValue(Variant(r.ValorIRBruto));
    FieldByName("BDVALORIR13BRUTARED").SetValue(Variant(r.ValorIR13Bruto));
    FieldByName("BDVALORRED").SetValue(Variant(r.ValorRedutor));
    FieldByName("BDVALOR13RED").SetValue(Variant(r.Valor13Redutor));
}

// Writes one row per calculated item, each carrying the full key of the header so that the rows
// can be matched to it.
void TFolhaIntermitenteMGR::GravaVerbas(TCalculo &calc, int e, int c, int ref, int conv) {
    TQRHF_EMP_TVERBAINTMGR &g = *FVerbasGravacao;
    for (const auto &v : *calc.FVerbas) {
        // An item without value is kept only when it is an information item (0.855).
        if (v->wValor.IsZero() && !v->ClaVer("0.855"))
            continue;
        g.Post();
        g.Append();
        g.SetCODEMP(e);
        g.SetCODCOL(c);
        g.SetREFFN(ref);
        g.SetCODCONTTI(conv);
        gravacao_verbas::CopiaVerbaFN(g, *v);
        g.SetVALVFN(v->wValor);
        g.SetVALIFN(v->wValorInt);
        g.SetORVERBAFN(int(v->wOrVerba));
        gravacao_verbas::CopiaFormulasVerba(g, *v);
        g.Post();
    }
}

// Copies the details that belong to this employee from the calculation's data set, which it
// re-sorts and leaves at the end. The data set can hold other employees, hence the check on each
// row.
void TFolhaIntermitenteMGR::GravaDetalhes(int e, int c, int ref, int conv, TDAOFactory &d, TCalculo &calc) {
    d.SetIndexFieldNames("BDCODEMP;BDCODCOL;BDTIPODET");
    TQRHF_EMP_TVERBAINT_DETMGR &g = *FDAODetVerba;
    for (d.First(); !d.Eof(); d.Next()) {
        if (d.FN("BDCODEMP").AsInteger() != e || d.FN("BDCODCOL").AsInteger() != c)
            continue;
        // Vacation on termination and alimony per dependant, of items that were paid.
        const int tipo = d.FN("BDTIPODET").AsInteger();
        // A detail without value is dropped whatever its kind.
        if ((tipo != 3 && tipo != 6) || d.FN("BDVALV").AsCurrency().IsZero())
            continue;
        // The detail must belong to an item that is in the calculation and has a value. This is
        // stricter than GravaVerbas: a zero information item is stored as an item but gets no
        // details.
        const TVerbaCalc *v = calc.FVerbas->GetVerba(d.FN("BDCODVER").AsInteger());
        if (!v || v->wValor.IsZero())
            continue;
        g.Append();
        g.SetITEMFND(d.FN("BDITEM").AsInteger());
        g.SetCODEMP(e);
        g.SetCODCOL(c);
        g.SetCODCONTTI(conv);
        g.SetCODVER(v->wVerba);
        g.SetREFFN(ref);
        gravacao_verbas::CopiaDetalheFND(g, d, tipo);
        g.Post();
    }
}

// Does nothing when the calculation has no list of alimony dependants. The shared routine walks
// the list, and the lambda adds the fields particular to this table.
void TFolhaIntermitenteMGR::GravaPensoes(TCalculo &calc, int e, int c, int ref, int conv, TDateTime pagamento) {
    if (!calc.FListaDepPensao)
        return;
    // Payment month as year times 100 plus month: a payment on 5 March 2024 gives 202403. A
    // missing date gives 0.
    const int mesPagamento = pagamento.IsNull() ? 0 : pagamento.Year() * 100 + pagamento.Month();
    TQRHF_EMP_TINTPENSAO_DEPMGR &g = *FDAODepPensao;
    gravacao_pensoes::GravaPensoes(g, *calc.FListaDepPensao, e, c, false, [&](const TDependentesPensao &dep) {
        g.SetCODBENEF(dep.FCodDpn);
        g.SetREFFN(ref);
        g.SetCODCONTTI(conv);
        g.SetREFPAGPEND(mesPagamento);
    });
}

// Order matters: queued statements first, then the inserts with the header ahead of its dependent
// rows. The queue is emptied once copied, so a second call would return inserts without their
// deletions. The write sets keep their rows, and a caller running the list itself has to empty
// them with RollbackFolha.
std::unique_ptr<TListaScript> TFolhaIntermitenteMGR::CommitFolhaScript() {
    auto lista = std::make_unique<TListaScript>();
    lista->AddAll(FListaExclusao);
    FListaExclusao.Clear();
    AcrescentaInsercoes(*lista, *this, {FVerbasGravacao, FDAODetVerba, FDAODepPensao});
    return lista;
}

void TFolhaIntermitenteMGR::CommitFolha() {
    // Deletions and inserts in one transaction: the old result never goes without the new one.
    ExecutaScriptGravacao(*CommitFolhaScript(), "gravar a folha intermitente");
    // Undoes nothing in the database: the batch is already written, and this only empties the
    // write sets for the next one.
    RollbackFolha();
}

void TFolhaIntermitenteMGR::RollbackFolha() {
    FVerbasGravacao->RollbackVerbaInt();
    FDAODetVerba->RollbackVerbaDetalhe();
    FDAODepPensao->RollbackDepPensao();
    tabela::Rollback(*this);
    FListaExclusao.Clear();
}

// Executes each deletion immediately through this manager, unlike PostFolhaIntermitente, which
// queues them. The employee's normal payroll of the month goes in every case; prExcluiFolhaTomador
// decides only about the per-taker rows.
void TFolhaIntermitenteMGR::ExcluiCalc(int e, int c, int prContrato, int ref, bool prExcluiFolhaTomador) {
    const std::vector<Variant> chave{Variant(e), Variant(c), Variant(ref), Variant(prContrato)};
    const std::vector<Variant> mes{Variant(e), Variant(c), Variant(ref)};
    CommandText(std::string("delete from QRHF_EMP_TFOLHAINT") + kChave, chave, TExecuteAs::eaExecute);
    CommandText("delete from QRHF_EMP_TFOLHANORMAL where BDCODEMP = ? and BDCODCOL = ? and BDREFFN = ?", mes,
                TExecuteAs::eaExecute);
    CommandText(kExcluiBaixa, chave, TExecuteAs::eaExecute);
    if (prExcluiFolhaTomador) {
        CommandText("delete from QRHF_EMP_TFOLHATOMINT where BDCODEMP = ? and BDCODCOL = ? and BDREFTOMADOR = ? and "
                    "BDCODCONTTI = ?",
                    chave, TExecuteAs::eaExecute);
        CommandText("delete from QRHF_EMP_TFOLHATOMADOR where BDCODEMP = ? and BDCODCOL = ? and BDREFTOMADOR = ?", mes,
                    TExecuteAs::eaExecute);
    }
    // The termination reported with the convocation's payroll is excluded with it; an employee not
    // terminated in the month has no termination event to exclude.
    CommandText("select count(*) from QRH_EMP_TRESCISAO where BDCODEMP = ? and BDCODCOL = ? and BDREFRESCISAO = ?",
                mes);
    // A count always returns one row, so the field can be read without testing Eof.
    if (Fields(0).AsInteger() == 0)
        return;
    TevtExclusaoTolvo evento;
    evento.SetCodigoEmpresa(e);
    evento.SetCodigoColaborador(c);
    evento.SetReferencia(ref);
    evento.ExecuteDesligamento();
}

// Has to run while the headers still exist, because the statement ids it sends are read from them.
// prCondicao and prTabela become part of the SQL text and must use the alias FOL; values for its
// placeholders go in prParams, in order.
void ExcluiEventosRemuneracao(const std::string &prCondicao, const std::vector<Variant> &prParams, int prRef,
                              const std::string &prTabela) {
    const auto q =
        ConexaoAtual()->Query("select FOL.BDCODEMP, FOL.BDCODCOL, FOL.BDIDDEMONSTRATIVO from " + prTabela +
                                  " FOL where " + prCondicao + " order by FOL.BDCODEMP, FOL.BDCODCOL, FOL.BDCODCONTTI",
                              prParams);
    TevtPadraoJOV evento;
    for (size_t i = 0; i < q.rows.size(); ++i) {
        const auto &l = q.rows[i];
        // The exclusion is requested by statement id, so a header whose id is null or blank is
        // passed over.
        if (l[2].IsNull() || Trim(l[2].AsString()).empty())
            continue;
        evento.FCodigoEmpresa = l[0].AsInteger();
        evento.FCodigoColaborador = l[1].AsInteger();
        // The closing message once, after the last exclusion.
        evento.FMostrarMensagemFechamento = i + 1 == q.rows.size();
        // The intermittent payroll is reported as the month's payroll (calculation kind 1).
        evento.ExecuteExclusaoRemun(l[2].AsString(), 1, prRef, 0);
    }
}

// --- queries -------------------------------------------------------------------------------------------

void TFolhaIntermitenteMGR::Select_CalculoAnterior(const std::string &prEmp, const std::string &prCol, int prContrato,
                                                   int prRef) {
    // The payment date is repeated under the name BDDATAPAGTI, the same name TemFolhaNoMes gives
    // it, so readers can use one column name for both.
    std::string sql = "select FOL.*, FOL.BDDATAPGTOFN BDDATAPAGTI from QRHF_EMP_TFOLHAINT FOL where FOL.BDREFFN = ?" +
                      CondicoesColaborador(prEmp, prCol, "FOL");
    // Strictly below: asking with convocation 7 returns 6 and lower, never 7 itself, so a
    // recalculation does not read its own earlier result as a previous one.
    if (prContrato != 0)
        sql += " and FOL.BDCODCONTTI < " + S(prContrato);
    CommandText(sql + " order by FOL.BDCODEMP, FOL.BDCODCOL, FOL.BDCODCONTTI", {Variant(prRef)});
}

void TFolhaIntermitenteMGR::Select_BasesCalculoIndividual(int e, int c, int prContrato, int ref, TDateTime pag) {
    // Each piece begins with a comma, so the text can follow the last fixed column directly.
    // BDFGTSFN, for example, adds ", SUM(COALESCE(FN.BDFGTSFN, 0)) BDFGTSFN": null counts as zero
    // and the column keeps its own name.
    std::string soma;
    for (const char *col :
         {"BDBFGTSFN",   "BDFGTSFN",    "BDBFGTS13FN", "BDFGTS13FN",  "BDBINSSFN",  "BDINSSFN",       "BDBIRRFFN",
          "BDIRRFFN",    "BDBINSS13FN", "BDINSS13FN",  "BDBIRRF13FN", "BDIRRF13FN", "BDBINSSFEFOLFN", "BDINSSFEFOLFN",
          "BDBFGTSFEFN", "BDFGTSFEFN",  "BDBSALFAMFN", "BDSALFAMFN",  "BDBRAISFN",  "BDBIRRFFEFN",    "BDIRRFFEFN"})
        soma += std::string(", SUM(COALESCE(FN.") + col + ", 0)) " + col;
    // The convocation limit is exclusive and the date limit inclusive, so an earlier convocation
    // paid on the same day is included. Grouping by convocation means the caller still has to add
    // up the rows for a month total.
    CommandText("select FN.BDCODEMP, FN.BDCODCOL, FN.BDREFFN, FN.BDCODCONTTI, FN.BDDATAPGTOFN" + soma +
                    " from QRHF_EMP_TFOLHAINT FN where FN.BDCODEMP = ? and FN.BDCODCOL = ? and FN.BDREFFN = ? and "
                    "FN.BDCODCONTTI < ? and FN.BDDATAPGTOFN <= ? "
                    "group by FN.BDCODEMP, FN.BDCODCOL, FN.BDREFFN, FN.BDCODCONTTI, FN.BDDATAPGTOFN",
                {Variant(e), Variant(c), Variant(ref), Variant(prContrato), Variant(pag)});
}

// Looks for the header first and then for a per-taker payroll of the same convocation. The
// termination is an outer join, so a missing termination or an empty termination date falls back
// to the payroll's own date.
bool TFolhaIntermitenteMGR::TemFolhaNoMes(int e, int c, int prContrato, int ref) {
    // A convocation paid with the termination is paid on the termination's payment date.
    CommandText("select FN.BDCODEMP, case when upper(coalesce(I.BDCONVRESCTI, 'FALSE')) = 'TRUE' then "
                "coalesce(RESC.BDDATAPAGRESCISAO, FN.BDDATAPGTOFN) else FN.BDDATAPGTOFN end BDDATAPAGTI "
                "from QRHF_EMP_TFOLHAINT FN join QRH_EMP_TINTERMITENTE I on (I.BDCODEMP = FN.BDCODEMP and "
                "I.BDCODCOL = FN.BDCODCOL and I.BDCODCONTTI = FN.BDCODCONTTI) left outer join QRH_EMP_TRESCISAO RESC "
                "on (RESC.BDCODEMP = FN.BDCODEMP and RESC.BDCODCOL = FN.BDCODCOL) where FN.BDCODEMP = ? and "
                "FN.BDCODCOL = ? and FN.BDREFFN = ? and FN.BDCODCONTTI = ?",
                {Variant(e), Variant(c), Variant(ref), Variant(prContrato)});
    // Returns at once so the data set stays on the row found; the second query would replace it.
    if (!Eof())
        return true;
    CommandText("select FT.BDCODEMP, FT.BDDATAPGTOFT BDDATAPAGTI from QRHF_EMP_TFOLHATOMINT FT where FT.BDCODEMP = ? "
                "and FT.BDCODCOL = ? and FT.BDREFTOMADOR = ? and FT.BDCODCONTTI = ?",
                {Variant(e), Variant(c), Variant(ref), Variant(prContrato)});
    return !Eof();
}

bool TFolhaIntermitenteMGR::TemVerbaCongelada(int e, int c, int prContrato, int ref) {
    // A separate manager runs the query, so the data set currently open in this one is left as it
    // is. A null flag counts as FALSE, and one frozen figure on one item is enough.
    std::unique_ptr<TQRHF_EMP_TVERBAINTMGR> m(TQRHF_EMP_TVERBAINTMGR::CreateMgr(nullptr));
    m->CommandText(std::string("select BDCODEMP, BDCODCOL from QRHF_EMP_TVERBAINT") + kChave +
                       " and ((upper(coalesce(BDIGNREFVFN, 'FALSE')) = 'TRUE') or "
                       "(upper(coalesce(BDIGNVALVFN, 'FALSE')) = 'TRUE') or "
                       "(upper(coalesce(BDIGNREFAVFN, 'FALSE')) = 'TRUE'))",
                   {Variant(e), Variant(c), Variant(ref), Variant(prContrato)});
    return !m->Eof();
}

// --- deletion by filter ------------------------------------------------------------

int TFolhaIntermitenteMGR::ProcessoExclusao(const std::string &prEmp, const std::string &prCol, int prContrato,
                                            int prRef, const TParCalculo &f) {
    // "1 = 1" lets every further condition be appended with a leading "and", even when no other
    // filter is given. A month or convocation of 0 adds no condition and therefore matches any.
    std::string base = " where 1 = 1" + CondicoesColaborador(prEmp, prCol, "FOL");
    if (prRef != 0)
        base += " and FOL.BDREFFN = " + S(prRef);
    if (prContrato != 0)
        base += " and FOL.BDCODCONTTI = " + S(prContrato);
    base += CondicoesFiltroExclusaoIntermitente(prRef, f, false);
    // Each entry is an extra condition selecting one group of employees. With no entries the loop
    // does not run, nothing is deleted and the result is 0.
    const std::vector<std::string> grupos = GruposExclusaoIntermitente(prRef, f);
    int excluidos = 0;
    for (const std::string &g : grupos) {
        // Counted with the same condition as the deletion below, and before it. Since each group
        // is deleted before the next is counted, a header that fits two groups counts once.
        CommandText("select count(*) from QRHF_EMP_TFOLHAINT FOL" + base + g);
        excluidos += Fields(0).AsInteger();
        // substr(7) cuts the leading " where ", seven characters with both spaces, leaving "1 = 1
        // and ..." as the bare condition the function expects. The call has to precede the
        // deletion, which removes the ids it reads.
        ExcluiEventosRemuneracao(base.substr(7) + g, {}, prRef);
        CommandText("delete from QRHF_EMP_TFOLHAINT FOL" + base + g, {}, TExecuteAs::eaExecute);
    }
    return excluidos;
}

} // namespace folha
