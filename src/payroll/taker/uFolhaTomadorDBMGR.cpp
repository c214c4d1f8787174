/*
 * Posts an employee's payroll shares as pending rows and stores them in one script, accepting or
 * refusing all the shares of an employee together. A batch runs PrepareGravacao, then for each
 * employee IniciaColaborador, PostCalculo per share and ConcluiColaborador, and ends with
 * CommitCalculo. FListaExclusao collects the deletions and updates that precede the inserts, while
 * FColaborador remembers the open employee, its held postings and the list as it was, so that a
 * refusal can be undone. GravaCalculo is a separate path that stores a single share at once. The
 * remaining methods look up or delete stored shares.
 */
#include "payroll/taker/uFolhaTomadorDBMGR.h"

#include "engine/uCalculo.h"
#include "engine/uIntCalc.h"
#include "foundation/uClasseDependentePensaoFolha.h"
#include "payroll/uGravacaoPensoes.h"
#include "payroll/uGravacaoVerbas.h"
#include "payroll/uScriptGravacao.h"
#include "platform/Exceptions.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uContabilizacao.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovconn/uConexao.h"
#include "platform/jovconn/uErroContabilizacao.h"
#include "platform/ombrel/uVerbasCalc.h"

namespace folha {

namespace {
// Position is meaning here: GravaCabecalho writes flag m of Direito13PBM to entry m, so flag 0
// goes to BDJAN and flag 11 to BDDEZ. Reordering the names would move the flags to other months.
const char *const kMeses[12] = {"BDJAN", "BDFEV", "BDMAR", "BDABR", "BDMAI", "BDJUN",
                                "BDJUL", "BDAGO", "BDSET", "BDOUT", "BDNOV", "BDDEZ"};
// Keeps a net base from going negative: 1000.00 less 1200.00 already paid gives -200.00, which is
// stored as 0.
Currency Max0(Currency c) { return c < Currency() ? Currency() : c; }
std::string S(int n) { return std::to_string(n); }

//! A part of an instalment's "plan.instalment" text, trimmed; 0 when not a number.
int ParteNumerica(const std::string &prTexto) {
    const std::string t = Trim(prTexto);
    // Nine digits at most, so the largest accepted text, 999999999, still fits an int and stoi
    // cannot throw. Signs, letters and inner spaces fail the digit test, so "-3" and "3a" both
    // give 0.
    if (t.empty() || t.size() > 9 || t.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    return std::stoi(t);
}

// Begins with a space because callers put "select *" or "delete" directly in front. The four
// markers are bound by position, so the values must be passed as company, employee, month and
// order.
const char *const kChaveParcela = " from QRHF_EMP_TFOLHATOMADOR where BDCODEMP = ? and BDCODCOL = ? and "
                                  "BDREFTOMADOR = ? and BDORDEM = ?";
} // namespace

// The write managers belong to this object. Deleting a null pointer does nothing, so the same
// destructor serves a manager that was never given them.
TFolhaTomadorMGR::~TFolhaTomadorMGR() {
    delete FDAOVerbasGrav;
    delete FDAODetVerba;
    delete FDAODepPensao;
    delete FDAOParcDet;
}

// Gives a manager for queries and for GravaCalculo. It creates none of the child write managers,
// and PostCalculo uses the item manager without testing it, so posting needs CreateMgrGravacao
// instead.
TFolhaTomadorMGR *TFolhaTomadorMGR::CreateMgr(TComponent *prOwner, bool prCad) {
    return Criar(prOwner, Modulos.Modulo(prCad));
}

// Builds the manager for a batch, with its item, detail, alimony and instalment sets. These are
// opened by PrepareGravacao, not here, so that call must follow before anything is posted.
TFolhaTomadorMGR *TFolhaTomadorMGR::CreateMgrGravacao(TComponent *prOwner) {
    auto *m = Criar(prOwner, consts::dmFolhaEmpresaConsulta, TPostType::tpFirst0);
    m->SetIndexFieldNames("BDCODEMP;BDCODCOL;BDREFTOMADOR");
    m->FDAOVerbasGrav = TVerbasFolhaTomadorMGR::CreateMgr(m, true);
    m->FDAODetVerba = TQRHF_EMP_TVERBAFT_DETMGR::CreateMgr(m, true);
    m->FDAODepPensao = TDepPensaoFTMGR::CreateMgr(m, true);
    m->FListaExclusao.Clear();
    m->FDAOParcDet = TQRHF_EMP_TPARCDETCALCMGR::CreateMgr(m, true);
    return m;
}

TFolhaTomadorMGR *TFolhaTomadorMGR::CreateMgr_Ind(TComponent *prOwner, bool prCad) {
    return Criar(prOwner, Modulos.Modulo(prCad), TPostType::tpTable, "tbFolhaTomadorInd");
}

bool TFolhaTomadorMGR::Inicializa() {
    TDAOFactory::Inicializa();
    // The shares re-post as the normal payroll does.
    FTipoCalculoRecontabiliza = TTipoCalcRecontabilizacao::tcrFolhaNormal;
    FArrayComp.clear();
    FListaExclusao.Clear();
    return true;
}

// Starts a batch by opening each set with its columns and no stored rows. It also empties the list
// of deletions, so it has to come before ExcluiParcelasNoCommit; called later, it would drop the
// queued deletions and leave the old shares in place beside the new ones.
void TFolhaTomadorMGR::PrepareGravacao() {
    CommandText("select * from QRHF_EMP_TFOLHATOMADOR where  BDCODEMP is null");
    if (FDAOVerbasGrav)
        FDAOVerbasGrav->PrepareGravacao();
    if (FDAODepPensao)
        FDAODepPensao->PreparaGravacao();
    if (FDAODetVerba)
        FDAODetVerba->PrepareGravacao();
    if (FDAOParcDet)
        FDAOParcDet->PrepareGravacao();
    FListaExclusao.Clear();
}

// Nothing reaches the database until the commit. The order is left out of the condition on purpose
// of the whole month: if an employee had three shares and now has two, the third must go as well.
// Queued after IniciaColaborador, the deletion is withdrawn when the employee is refused, so the
// stored shares survive; queued before it, the deletion stays.
void TFolhaTomadorMGR::ExcluiParcelasNoCommit(int prCodEmp, int prCodCol, int prRef) {
    // The items, details, alimony and postings of each share leave with its header (database triggers).
    FListaExclusao.Add("delete from QRHF_EMP_TFOLHATOMADOR where BDCODEMP = ? and BDCODCOL = ? and BDREFTOMADOR = ?",
                       {Variant(prCodEmp), Variant(prCodCol), Variant(prRef)});
}

// Returns true when the share's rows are waiting for the commit. False means either that the share
// had nothing to store, which does not affect the employee's other shares, or that it was refused,
// which condemns them all while an employee is open. Without IniciaColaborador a share stands
// alone and its accounting entries are posted straight away.
bool TFolhaTomadorMGR::PostCalculo(TCalculo *prParcela, const TResultadoFolhaNormal &r,
                                   const TTomadorDaParcela &prTomador) {
    TCalculo &calc = *prParcela;
    const TVerbasCalc &verbas = *calc.FVerbas;
    bool temVerba = false;
    // Item 0.855 counts even at 0, so a share consisting of nothing else is still stored. The loop
    // that writes the items uses the same test, and the two must agree or a header could be left
    // without items.
    for (const auto &v : verbas)
        temVerba = temVerba || !v->wValor.IsZero() || v->ClaVer("0.855");
    // A share after a refused one of the same employee is not posted: none of them will be stored.
    if (!temVerba || (FColaborador.Aberto && FColaborador.Recusado))
        return false;
    FCalculo = prParcela;
    FServicoAutomatico = r.FolhaAutomatica;
    // Until this share is in whole, the employee counts as refused: an exception on the way leaves
    // nothing of the employee behind at ConcluiColaborador.
    FColaborador.Recusado = FColaborador.Aberto;
    // The inconsistency list is shared, so the count before posting is the yardstick: with 4
    // errors before, 4 afterwards means this share added none, and 5 means it is refused.
    const int erros = FInconsistencias ? FInconsistencias->CountErros() : 0;
    try {
        AddOnLine(prParcela, r, prTomador);
        ContabilizaFGTS(r, prParcela, &prTomador);
        ContabilizaClient();
    } catch (const TErroContabilizacao &) {
        // The error is swallowed just when there is a batch that does not balance, because the
        // check below then refuses the share with a message. In other cases it goes on to the
        // caller, with the employee already marked as refused.
        if (!FContabiliza || !FContabiliza->Debito_Credito_Lote_OK(false))
            throw;
    }
    const bool semErros = !FInconsistencias || FInconsistencias->CountErros() == erros;
    if (!semErros || (FContabiliza && !FContabiliza->Debito_Credito_Lote_OK(false))) {
        // The imbalance is reported here when posting added no error of its own; otherwise the
        // user would get two messages for one cause.
        if (semErros && FInconsistencias) {
            const std::string emp = S(calc.GetCODEMP()), col = S(calc.GetCODCOL());
            FInconsistencias->Add_Erro(
                "Empresa: " + emp + ", Colaborador: " + col + " - " + calc.GetNOMCOL() + ", tomador " +
                    S(prTomador.Ordem) + ": os lançamentos contábeis não conferem (débito " +
                    FContabiliza->FValor_Debito_Lote.ToString(2) + ", crédito " +
                    FContabiliza->FValor_Credito_Lote.ToString(2) + "); " +
                    (FColaborador.Aberto ? "nenhum tomador do colaborador foi gravado." : "nada foi gravado."),
                TCategoriaInconsistencia{"Empresa: " + emp, "Colaborador: " + col});
        }
        // A refused share's entries must not stay in the batch, or they would be added to the
        // debit and credit of the next share.
        if (FContabiliza)
            FContabiliza->ClearContabilizacaoLote();
        return false;
    }

    const int e = calc.GetCODEMP(), c = calc.GetCODCOL(), ref = calc.FReferencia, ordem = prTomador.Ordem;
    // The key is noted before the first row is appended, so that DescartaColaborador can find the
    // rows even if an exception stops the writing halfway. If the first share is refused, the key
    // remains 0 and there are no rows to remove.
    FColaborador.CodEmp = e;
    FColaborador.CodCol = c;
    FColaborador.Ref = ref;
    const TDateTime pagamento = calc.GetDataPagamento();
    // The payroll-loan instalments of the month: every share queues the same three updates.
    TFolhaNormalMGR::AtualizaParcelasScript(FListaExclusao, e, c, r);

    // Both stay 0 when the share lacks the item, and GravaCabecalho relies on that: an absent
    // monthly INSS item counts the same as one worth 0.
    Currency inssMes, inssFeriasFolha;
    for (const auto &v : verbas) {
        if (v->ClaVer("9.010.0.0"))
            inssMes = v->wValor;
        if (v->ClaVer("9.010.0.2"))
            inssFeriasFolha = v->wValor;
    }
    Post();
    Append();
    SetCODEMP(e);
    SetCODCOL(c);
    SetREFTOMADOR(ref);
    SetORDEM(ordem);
    SetDATAPGTOFT(pagamento);
    SetDATAPREVCALCULO(r.DataPrevisaoCalculo);
    SetFOLHAAUTOMATICA_Bool(r.FolhaAutomatica);
    GravaCabecalho(r, inssMes, inssFeriasFolha, calc.GetCategoriaeSocial(), calc.GetPercRAT());
    // The totals are read while the batch still holds this share's entries. Both branches below
    // hand the batch over, so the header has to be completed first.
    SetdebitoFT(FContabiliza ? FContabiliza->FValor_Debito_Lote : Currency());
    SetCREDITOFT(FContabiliza ? FContabiliza->FValor_Credito_Lote : Currency());
    Post();
    if (FContabiliza && FColaborador.Aberto) {
        // Held back until every share of the employee is accepted.
        const auto &lote = FContabiliza->LancamentosLote();
        FColaborador.Lancamentos.insert(FColaborador.Lancamentos.end(), lote.begin(), lote.end());
        FContabiliza->ClearContabilizacaoLote();
    } else if (FContabiliza)
        FContabiliza->ContabilizaLoteVerificacao();

    TVerbasFolhaTomadorMGR &vg = *FDAOVerbasGrav;
    for (const auto &v : verbas) {
        if (v->wValor.IsZero() && !v->ClaVer("0.855"))
            continue;
        vg.Post();
        vg.Append();
        vg.SetCODEMP(e);
        vg.SetCODCOL(c);
        vg.SetREFTOMADOR(ref);
        vg.SetORDEM(ordem);
        gravacao_verbas::CopiaVerbaFT(vg, *v);
        // Set after CopiaVerbaFT so that the values given here are the ones that stand, whatever
        // the common copy put in the row.
        vg.SetVALVFT(v->wValor);
        vg.SetVALVIFT(v->wValorInt);
        if (!prTomador.DataEntrada.IsNull())
            vg.SetDATAENTRADAVFT(prTomador.DataEntrada);
        if (!prTomador.HoraEntrada.IsNull())
            vg.SetHORAENTRADAVFT(prTomador.HoraEntrada);
        vg.SetORVERBAFT(int(v->wOrVerba));
        gravacao_verbas::CopiaFormulasVerba(vg, *v);
        vg.Post();
    }
    if (r.Detalhe)
        GravaDetalhes(e, c, ref, ordem, *r.Detalhe, verbas, r.TipoCalculo);
    if (FDAODepPensao)
        GravaPensoes(calc, e, c, ref, ordem, pagamento);
    // Reached only when header, items, details and alimony are all in. Moving it up would let an
    // employee with a half-written share be accepted.
    FColaborador.Recusado = false;
    return true;
}

// Opens the bracket around one employee's shares. The copy of FListaExclusao taken here is what a
// refusal goes back to, so loan updates queued by the shares vanish with them while those of
// earlier employees remain.
void TFolhaTomadorMGR::IniciaColaborador() {
    // An employee left open (an exception stopped its posting) is never stored.
    if (FColaborador.Aberto)
        DescartaColaborador();
    FColaborador = TColaboradorAberto{};
    FColaborador.Aberto = true;
    FColaborador.ListaAntes = FListaExclusao;
}

// Returns whether the employee was accepted, and true when none is open, since single shares have
// then been dealt with already. It closes the bracket in either case, so it is called once, after
// the last share.
bool TFolhaTomadorMGR::ConcluiColaborador() {
    if (!FColaborador.Aberto)
        return true;
    const bool aceito = !FColaborador.Recusado;
    if (!aceito)
        DescartaColaborador();
    else if (FContabiliza && !FColaborador.Lancamentos.empty()) {
        // The held entries go out as one batch. Each share balanced by itself, so the sum does
        // too: 500 against 500 and 300 against 300 give 800 against 800.
        FContabiliza->CriaLoteVerificacao();
        for (const TLancamentoContabil &l : FColaborador.Lancamentos)
            FContabiliza->AddLancamento(l);
        FContabiliza->ContabilizaLoteVerificacao();
    }
    FColaborador = TColaboradorAberto{};
    return aceito;
}

namespace {
//! Takes out of a write set the rows of one employee's month.
void ExcluiLinhasDoColaborador(TDAOFactory &prDados, const char *prColunaRef, int prCodEmp, int prCodCol, int prRef) {
    // A row still being edited is posted first, so that the scan from the top sees it too.
    prDados.Post();
    prDados.First();
    while (!prDados.Eof()) {
        // The two steps must remain alternatives. If Next also ran after a deletion, the second of
        // two neighbouring rows of the employee would be skipped and stay in the batch.
        if (prDados.FN("BDCODEMP").AsInteger() == prCodEmp && prDados.FN("BDCODCOL").AsInteger() == prCodCol &&
            prDados.FN(prColunaRef).AsInteger() == prRef)
            prDados.Delete(); // the cursor stays on the next row
        else
            prDados.Next();
    }
}
} // namespace

// Undoes one employee in memory: rows are removed by key from each write set, and the script list
// returns to its earlier state. Since the key has no order, shares accepted before the refused one
// go as well.
void TFolhaTomadorMGR::DescartaColaborador() {
    const int e = FColaborador.CodEmp, c = FColaborador.CodCol, ref = FColaborador.Ref;
    if (e != 0 || c != 0) {
        ExcluiLinhasDoColaborador(*this, "BDREFTOMADOR", e, c, ref);
        for (TDAOFactory *w : std::initializer_list<TDAOFactory *>{FDAOVerbasGrav, FDAODetVerba, FDAODepPensao})
            if (w)
                ExcluiLinhasDoColaborador(*w, "BDREFTOMADOR", e, c, ref);
        // The instalment rows keep the month in BDREFCALC, which is why they are not part of the
        // loop above.
        if (FDAOParcDet)
            ExcluiLinhasDoColaborador(*FDAOParcDet, "BDREFCALC", e, c, ref);
    }
    FListaExclusao = FColaborador.ListaAntes;
}

// Fills the header row that the caller has appended and given its key, and leaves the final Post
// to the caller. The month's INSS and vacation INSS arrive as item values, because the choice made
// further down depends on the items and not just on the result.
void TFolhaTomadorMGR::GravaCabecalho(const TResultadoFolhaNormal &r, Currency prINSSMes, Currency prINSSFeriasFolha,
                                      int prCategoria, Currency prPercRAT) {
    SetVALORDESCONTOSIMPLIFICADO(r.ValorDescontoSimplificado);
    SetTIPODEDUCAOFOLHA(r.TipoDeducaoUtilizada);
    SetTIPODEDUCAODECIMO(r.TipoDeducaoUtilizadaDecimo);
    SetVALORDIFERENCADEDUCAODECIMO(r.DiferencaDeducoesDecimo);
    SetVALORDIFERENCADEDUCOES(r.DiferencaDeducoes);
    SetBFGTSFT(r.BaseFGTS);
    SetFGTSFT(r.ValFGTS);
    SetFGTSCSFT(r.ValFGTSCS);
    SetBFGTS13FT(r.BaseFGTS13);
    SetFGTS13FT(r.ValFGTS13);
    SetFGTS13CSFT(r.ValFGTSCS13);
    SetMAIORREMFT(r.ValMaiorRem);
    SetALIQINSSFT(r.AliqINSS);
    SetBIRRFFT(r.BaseIR);
    SetALIQIRRFFT(r.AliqIR);
    SetIRRFFT(r.ValIR);
    SetBIRRF13FT(Max0(r.BaseIR13 - r.BIR13Pago));
    SetALIQIRRF13FT(r.AliqIR13);
    SetIRRF13FT(r.ValIR13);
    SetBSALFAMFT(r.BaseSF);
    SetSALFAMFT(r.ValorSFVerba);
    SetBRAISFT(r.ValRais);
    SetSALBASEFT(r.SalBaseDiaFolha);
    SetDEPFT(r.DepIrCalc);
    SetLiquido(r.Liquido);
    SetBIRRFFEFT(r.BaseIRFe);
    SetIRRFFEFT(r.ValIRFe);
    SetBINSSAPFT(r.BaseINSSAP);
    SetINSSAPFT(r.ValorINSSAP);
    SetBINSS13APFT(r.BaseINSS13AP);
    SetINSS13APFT(r.ValorINSS13AP);
    SetSALBASEHE(r.BaseHE);
    // The 13th salary's INSS net of what was paid, only below the multiple-employment base used.
    const Currency base13 = r.BaseINSS13 - r.BINSS13Pago;
    // With a base of 5000.00 and 2000.00 already paid, the net base is 3000.00. A
    // multiple-employment base of 1000.00 is below that, so 3000.00 is stored with its rate and
    // value; one of 3000.00 or more leaves all three at 0.
    const bool inss13 = r.BaseINSSCalcMV13 < base13;
    SetBINSS13FT(inss13 ? base13 : Currency());
    SetALIQINSS13FT(inss13 ? r.AliqINSS13 : Currency());
    SetINSS13FT(inss13 ? r.ValINSS13 : Currency());
    SetBASEINSSNMVNOVO(r.BINSSNMVNovo);
    SetBASEINSS13MVNOVO(r.BINSS13MVNovo);
    for (int m = 0; m < 12; ++m)
        FieldByName(kMeses[m]).SetValue(Variant(std::string(r.Direito13PBM[size_t(m)] ? "TRUE" : "FALSE")));
    SetVALORCOVID19FT(r.ValorCovid19Verba);
    SetBSALMATEMPFT(r.BaseMaternidade);
    SetSALMATEMPFT(r.BaseMaternidade);
    SetBSALMATEMPFNFT(r.BaseMaternidadeFN);
    SetSALMATEMPFNFT(r.BaseMaternidadeFN);
    SetBSALMATEMP13FT(r.BaseMaternidade13FN);
    SetSALMATEMP13FT(r.BaseMaternidade13FN);
    SetBASEPISFT(r.BaseFNPIS);
    SetBASEPISFEFT(r.BaseFEPIS);
    SetBASEPIS13FT(r.Base13PIS);
    const bool rat = !prPercRAT.IsZero();
    // Without a RAT percentage the three bases are 0. With one, the first includes vacation paid
    // in the payroll: 3000.00 plus 500.00 stores 3500.00, and the 500.00 is also stored by itself.
    SetBRATAPOFT(rat ? r.BaseINSS + r.BaseINSSFeFol : Currency());
    SetBRATAPOFEFT(rat ? r.BaseINSSFeFol : Currency());
    SetBRATAPO13FT(rat ? r.BaseINSS13 : Currency());
    // INSS of the month, moved to vacation paid in the payroll when the month's item is 0 and its base
    // negative while vacation carries INSS.
    const bool regraFerias =
        prINSSMes.IsZero() && r.BaseINSS < Currency() && r.BaseINSSFeFol > Currency() && prINSSFeriasFolha > Currency();
    // For example, with a month's base of -200.00, a vacation base of 1000.00, no monthly item and
    // a vacation item above 0, the month is stored as 0 and vacation as 800.00. The values are
    // added in the same way, so the total of both columns does not change.
    SetBINSSFT(regraFerias ? Currency() : r.BaseINSS);
    SetINSSFT(regraFerias ? Currency() : r.ValINSS);
    SetBINSSFEFOLFT(regraFerias ? r.BaseINSS + r.BaseINSSFeFol : r.BaseINSSFeFol);
    SetINSSFEFOLFT(regraFerias ? r.ValINSS + r.ValINSSFeFol : r.ValINSSFeFol);
    SetALIQINSSFEFOLFT(r.AliqINSSFeFol);
    SetBFGTSFEFT(r.BaseFGTSFeFol);
    SetFGTSFEFT(r.ValFGTSFeFol);
    FieldByName("BDBINSSMVFT").SetValue(Variant(r.BaseINSSCalcMV));
    // The 13th salary's INSS only at a termination in the month or for categories 107 and 108.
    if (r.DemitidoNoMes || prCategoria == 107 || prCategoria == 108)
        FieldByName("BDBINSSMV13FT")
            .SetValue(Variant(r.BaseINSSCalcMV13 < r.BaseINSS13 ? r.BaseINSSCalcMV13 : Currency()));
    else {
        // Overrides the base and value set earlier in this method, so this block has to stay after
        // them.
        SetBINSS13FT(Currency());
        SetINSS13FT(Currency());
        FieldByName("BDBINSSMV13FT").SetValue(Variant(Currency()));
    }
    FieldByName("BDFGTS13IND").SetValue(Variant(r.ValFGTS13Ind));
    FieldByName("BDFGTSFeIND").SetValue(Variant(r.ValFGTSFeInd));
    FieldByName("BDBASEFGTSMESESOCIAL").SetValue(Variant(r.BaseFGTSMensal_eSocial));
    FieldByName("BDVALORFGTSMESESOCIAL").SetValue(Variant(r.ValorFGTSMensal_eSocial));
    FieldByName("BDBASEFGTS13ESOCIAL").SetValue(Variant(r.BASEFGTS13_eSocial));
    FieldByName("BDVALORFGTS13ESOCIAL").SetValue(Variant(r.ValorFGTS13_eSocial));
    FieldByName("BDBASEFGTSINDESOCIAL").SetValue(Variant(r.BaseFGTSIndenizado_eSocial));
    FieldByName("BDVALORFGTSINDESOCIAL").SetValue(Variant(r.ValorFGTSIndenizado_eSocial));
    // The footer of a share is the employee's whole INSS and IR (the taxes' base and value), not the share's.
    SetBASEIRRFRODAPE(r.BaseIRRodape);
    SetVALORIRRFRODAPE(r.ValIRRodape);
    SetBASEINSSRODAPE(r.BaseINSSRodape);
    SetVALORINSSRODAPE(r.ValINSSRodape);
    FieldByName("BDBASEIRBRUTARED").SetValue(Variant(r.BaseIRBruta));
    FieldByName("BDBASEIR13BRUTARED").SetValue(Variant(r.BaseIR13Bruta));
    FieldByName("BDVALORIRBRUTARED").SetValue(Variant(r.ValorIRBruto));
    FieldByName("BDVALORIR13BRUTARED").SetValue(Variant(r.ValorIR13Bruto));
    FieldByName("BDVALORRED").SetValue(Variant(r.ValorRedutor));
    FieldByName("BDVALOR13RED").SetValue(Variant(r.Valor13Redutor));
}

// Copies the result's detail lines that belong to this share and, for lines of kind 10, also keeps
// the discount per loan instalment. The detail set may hold other employees and other shares, so
// it is filtered line by line.
void TFolhaTomadorMGR::GravaDetalhes(int e, int c, int ref, int ordem, TDAOFactory &d, const TVerbasCalc &verbas,
                                     int prTipoCalculo) {
    d.SetIndexFieldNames("BDCODEMP;BDCODCOL;BDTIPODET");
    // A detail set without an order column cannot tell the shares apart, and its lines are then
    // accepted for whichever share is being posted.
    const bool temOrdem = d.FindField("BDORDEM") >= 0;
    for (d.First(); !d.Eof(); d.Next()) {
        if (d.FN("BDCODEMP").AsInteger() != e || d.FN("BDCODCOL").AsInteger() != c)
            continue;
        const int tipo = d.FN("BDTIPODET").AsInteger();
        // Lines of kind 3 go to every share; the others to the share of their order.
        if (tipo != 3 && temOrdem && d.FN("BDORDEM").AsInteger() != ordem)
            continue;
        // The item is looked up in this share's own items, so a line is dropped when its item
        // belongs to another share or came to 0. This includes item 0.855, which may be stored at
        // 0 but then has no details.
        const TVerbaCalc *v = verbas.GetVerba(d.FN("BDCODVER").AsInteger());
        if (!v || v->wValor.IsZero())
            continue;
        // Lines worth 0 are noise, except kind 10, whose instalment is recorded even when nothing
        // was discounted.
        if (d.FN("BDVALV").AsCurrency().IsZero() && tipo != 10)
            continue;
        if (FDAODetVerba) {
            TQRHF_EMP_TVERBAFT_DETMGR &g = *FDAODetVerba;
            g.Append();
            g.SetITEMFTD(d.FN("BDITEM").AsInteger());
            g.SetCODEMP(e);
            g.SetCODCOL(c);
            g.SetORDEM(ordem);
            g.SetCODVER(v->wVerba);
            g.SetREFTOMADOR(ref);
            gravacao_verbas::CopiaDetalheFTD(g, d, tipo);
            g.SetINFAUXFTD(d.FN("BDINFAUX").AsString());
            g.SetNIVELDET(d.FN("BDNIVELDET").AsInteger());
            g.Post();
        }
        if (tipo != 10 || !FDAOParcDet)
            continue;
        // "12.3" is contract 12, instalment 3.
        const std::string inf = d.FN("BDINFAUX").AsString();
        const size_t ponto = inf.find('.');
        // Text without a dot gives contract 0 and instalment 0. With a dot each half is judged
        // alone, so "12.x" gives contract 12 and instalment 0.
        const int plano = ponto == std::string::npos ? 0 : ParteNumerica(inf.substr(0, ponto));
        const int parcela = ponto == std::string::npos ? 0 : ParteNumerica(inf.substr(ponto + 1));
        TQRHF_EMP_TPARCDETCALCMGR &p = *FDAOParcDet;
        p.Post();
        bool achou = false;
        for (p.First(); !p.Eof() && !achou; p.Next())
            achou = p.GetCODEMP() == e && p.GetCODCOL() == c && p.GetORDEM() == ordem && p.GetCODPARC() == plano &&
                    p.GetPARCELAPI() == parcela && p.GetREFCALC() == ref;
        if (achou) {
            p.Prior();
            p.Edit();
        } else {
            p.Append();
            p.SetCODPARCCALC(0);
            p.SetCODEMP(e);
            p.SetCODCOL(c);
            p.SetORDEM(ordem);
            p.SetCODPARC(plano);
            p.SetPARCELAPI(parcela);
            p.SetREFCALC(ref);
            p.SetTIPOCALC(prTipoCalculo);
            p.SetCODVER(v->wVerba);
            // The three discounts start at 0 because a line fills one of them at most, and those
            // not filled must still hold a number.
            p.SetDESCFER(Currency());
            p.SetDESCADS(Currency());
            p.SetDESCFN(Currency());
        }
        const Currency valor = d.FN("BDVALV").AsCurrency();
        if (v->ClaVer("0.100.4.1"))
            p.SetDESCFER(valor);
        else if (v->ClaVer("0.009.1.1") || v->ClaVer("0.009.1.2"))
            p.SetDESCADS(valor);
        else if (v->ClaVer("0.070.1.1") || v->ClaVer("7.001.4.1"))
            p.SetDESCFN(valor);
        p.Post();
    }
}

// Writes the alimony of the calculation's beneficiaries for this share; a calculation without a
// list has none to write. The common routine goes through the beneficiaries, and the callback adds
// what is particular to a share.
void TFolhaTomadorMGR::GravaPensoes(TCalculo &calc, int e, int c, int ref, int ordem, TDateTime pagamento) {
    if (!calc.FListaDepPensao)
        return;
    const int mesPagamento = pagamento.IsNull() ? 0 : pagamento.Year() * 100 + pagamento.Month();
    TDepPensaoFTMGR &g = *FDAODepPensao;
    gravacao_pensoes::GravaPensoes(g, *calc.FListaDepPensao, e, c, false, [&](const TDependentesPensao &dep) {
        g.SetCODDPN(dep.FCodDpn);
        g.SetORDEM(ordem);
        g.SetREFTOMADOR(ref);
        g.SetREFPEND(Currency());
        g.SetREFPAGPEND(mesPagamento);
    });
}

// Stores one calculated share immediately, without the deletion list, the employee bracket or the
// accounting used by PostCalculo. It reopens this manager's set and empties it at the end, so it
// must not be called on a manager with a batch in progress. Earlier shares are not deleted here.
void TFolhaTomadorMGR::GravaCalculo(TCalculo *prCalculo, int prOrdem) {
    TIntCalc *ic = prCalculo->GetIntCalc();
    if (!ic)
        throw EDadosInvalidos("Folha por tomador: o cálculo do tomador " + S(prOrdem) + " não tem interpretador.");
    // Company, employee and month are the employee calculation's, the figures the share's own.
    TCalculo &grupo = ic->getCalcAgrupado() ? *ic->getCalcAgrupado() : *prCalculo;
    const int e = grupo.GetCODEMP(), c = grupo.GetCODCOL(), ref = grupo.FReferencia;
    // A private item manager, freed on leaving the method even by an exception, so the batch's own
    // items are not involved.
    std::unique_ptr<TVerbasFolhaTomadorMGR> itens(TVerbasFolhaTomadorMGR::CreateMgr(Owner(), true));
    // The condition is never true, so the set has the table's columns and no rows, and the insert
    // script below covers this share alone.
    CommandText("select * from QRHF_EMP_TFOLHATOMADOR where 0=1");
    itens->CommandText("select * from QRHF_EMP_TVERBATOMADOR where 0=1");
    Append();
    SetCODEMP(e);
    SetCODCOL(c);
    SetREFTOMADOR(ref);
    SetORDEM(prOrdem);
    SetBFGTSFT(ic->GetBaseFGTS());
    SetFGTSFT(ic->GetValFGTS());
    SetFGTSCSFT(ic->GetValFGTSCS());
    SetBFGTS13FT(ic->GetBaseFGTS13());
    SetFGTS13FT(ic->GetValFGTS13());
    SetFGTS13CSFT(ic->GetValFGTSCS13());
    SetMAIORREMFT(ic->GetValMaiorRem());
    SetBINSSFT(ic->GetBaseINSS());
    SetALIQINSSFT(ic->GetAliqINSS());
    SetINSSFT(ic->GetValINSS());
    SetBIRRFFT(ic->GetBaseIR());
    SetALIQIRRFFT(ic->GetAliqIR());
    SetIRRFFT(ic->GetValIR());
    SetBINSS13FT(ic->GetBaseINSS13());
    SetALIQINSS13FT(ic->GetAliqINSS13());
    SetINSS13FT(ic->GetValINSS13());
    SetBIRRF13FT(ic->GetBaseIR13()); // as calculated: what was paid earlier is not deducted here
    SetALIQIRRF13FT(ic->GetAliqIR13());
    SetIRRF13FT(ic->GetValIR13());
    SetBSALFAMFT(ic->GetBaseSF());
    SetSALFAMFT(ic->GetValSF());
    SetBRAISFT(ic->GetValRais());
    SetSALBASEFT(grupo.GetSalBaseDia());
    SetDEPFT(ic->GetDepIrCalc());
    SetBASEPISFT(ic->GetBaseFNPIS());
    SetBASEPISFEFT(ic->GetBaseFEPIS());
    SetBASEPIS13FT(ic->GetBase13PIS());
    const bool rat = !grupo.GetPercRAT().IsZero();
    SetBRATAPOFT(rat ? ic->GetBaseINSS() : Currency());
    SetBRATAPOFEFT(rat ? ic->GetBaseINSSFeFol() : Currency());
    SetBRATAPO13FT(rat ? ic->GetBaseINSS13() : Currency());
    SetBINSSFEFOLFT(ic->GetBaseINSSFeFol());
    SetINSSFEFOLFT(ic->GetValINSSFeFol());
    SetALIQINSSFEFOLFT(ic->GetAliqINSSFeFol());
    Post();
    for (const auto &v : *prCalculo->FVerbas) {
        if (v->wValor.IsZero())
            continue;
        itens->Append();
        itens->SetCODEMP(e);
        itens->SetCODCOL(c);
        itens->SetREFTOMADOR(ref);
        itens->SetORDEM(prOrdem);
        gravacao_verbas::CopiaVerbaFT(*itens, *v);
        itens->SetVALVFT(v->wValor);
        itens->Post();
    }
    // Header and items in one transaction: a share is never left without its items.
    TListaScript script;
    script.AddAll(*GetInsertListaScript({}));
    script.AddAll(*itens->GetInsertListaScript({}));
    const std::string erro = Executa_Script(script);
    // Both sets are emptied before the error is raised; otherwise a failed share would be inserted
    // again with the next one.
    EsvaziaLinhas();
    itens->EsvaziaLinhas();
    if (!erro.empty())
        throw EDadosInvalidos("Erro ao gravar o tomador " + S(prOrdem) + " do colaborador " + S(c) + ": " + erro);
}

// Hands over the batch as a script for the caller to run, so that it can be joined to other work.
// The deletion list is emptied here, but the row sets are left for RollbackCalculo, which
// CommitCalculo calls once the script has run.
std::unique_ptr<TListaScript> TFolhaTomadorMGR::CommitCalculoScript() {
    // An employee never concluded (an exception stopped its posting) does not go with the batch.
    if (FColaborador.Aberto) {
        DescartaColaborador();
        FColaborador = TColaboradorAberto{};
    }
    auto lista = std::make_unique<TListaScript>();
    // Deletions must lead. The statement for an employee's month has no order in it, so placed
    // after the inserts it would remove the new shares too.
    lista->AddAll(FListaExclusao);
    FListaExclusao.Clear();
    AcrescentaInsercoes(*lista, *this, {FDAOVerbasGrav, FDAODetVerba, FDAODepPensao, FDAOParcDet});
    return lista;
}

void TFolhaTomadorMGR::CommitCalculo() {
    // Deletions and inserts in one transaction: the old shares never go without the new ones.
    ExecutaScriptGravacao(*CommitCalculoScript(), "gravar a folha por tomador");
    // By now the script has been run, so this does not undo it; it clears the pending rows for the
    // next batch.
    RollbackCalculo();
}

// Drops whatever is pending: the child sets first, then the headers and the queued deletions and
// updates. Child managers may be absent, as in a manager made for queries.
void TFolhaTomadorMGR::RollbackCalculo() {
    if (FDAOVerbasGrav)
        FDAOVerbasGrav->RollbackVerbasTomador();
    if (FDAODepPensao)
        FDAODepPensao->RollbackDepPensao();
    if (FDAODetVerba)
        FDAODetVerba->RollbackVerbaDetalhe();
    if (FDAOParcDet)
        FDAOParcDet->RollbackParcelamentoCalculo();
    tabela::Rollback(*this);
    FListaExclusao.Clear();
}

// --- queries and deletions ---------------------------------------------------------------------------

void TFolhaTomadorMGR::Select_Calc(const std::string &prCodEmp, const std::string &prCodCol, int prRef, int prOrdem) {
    // Conditions are gathered first so that any of them can be left out: an empty code condition,
    // a month of 0 or an order of 0 sets no limit. With 202403 as the month and nothing else, the
    // query ends in "where BDREFTOMADOR = 202403"; with no condition at all it reads the whole
    // table.
    std::vector<std::string> c;
    for (const std::string &cond : {TFolhaNormalMGR::CondicaoCodigos(prCodEmp, "BDCODEMP"),
                                    TFolhaNormalMGR::CondicaoCodigos(prCodCol, "BDCODCOL")})
        if (!cond.empty())
            c.push_back(cond);
    if (prRef != 0)
        c.push_back("BDREFTOMADOR = " + S(prRef));
    if (prOrdem != 0)
        c.push_back("BDORDEM = " + S(prOrdem));
    std::string sql = "select * from QRHF_EMP_TFOLHATOMADOR";
    for (size_t i = 0; i < c.size(); ++i)
        sql += (i == 0 ? " where " : " and ") + c[i];
    CommandText(sql);
}

// Looks through the loaded rows before asking the database, and on a match leaves the cursor on
// that row. A miss runs a new query in this same manager, which replaces the loaded rows, so the
// caller must not count on them afterwards.
bool TFolhaTomadorMGR::SearchCalculo(int e, int c, int r, int o) {
    // Without fields the set has not been opened and there is nothing to scan.
    if (FieldCount() > 0)
        for (First(); !Eof(); Next())
            if (FN("BDCODEMP").AsInteger() == e && FN("BDCODCOL").AsInteger() == c &&
                FN("BDORDEM").AsInteger() == o && FN("BDREFTOMADOR").AsInteger() == r)
                return true;
    CommandText(std::string("select *") + kChaveParcela, {Variant(e), Variant(c), Variant(r), Variant(o)});
    return !Eof();
}

// Goes straight to the database, for callers that need the stored share and not one already
// loaded.
bool TFolhaTomadorMGR::SearchProcessoCalculo(int e, int c, int r, int o) {
    CommandText(std::string("select *") + kChaveParcela, {Variant(e), Variant(c), Variant(r), Variant(o)});
    return !Eof();
}

// Answers for the month as a whole, so one row of any order is enough and the query stops at the
// first. Rows with BDTAGFT filled in do not count. It uses the connection directly and leaves this
// manager's rows alone.
bool TFolhaTomadorMGR::TemFolhaPorTomador(int e, int c, int r) {
    return !ConexaoAtual()
                ->Query("select first 1 BDORDEM from QRHF_EMP_TFOLHATOMADOR where BDCODEMP = ? and BDCODCOL = ? "
                        "and BDREFTOMADOR = ? and BDTAGFT is null",
                        {Variant(e), Variant(c), Variant(r)})
                .rows.empty();
}

// Uses a manager of its own so that the share loaded here keeps its rows and cursor. Just the item
// code is selected, as the answer depends on whether a row exists.
bool TFolhaTomadorMGR::SearchVerbaCalculo(TComponent *prOwner, int e, int c, int r, int o, int prCodVer) {
    std::unique_ptr<TVerbasFolhaTomadorMGR> m(TVerbasFolhaTomadorMGR::CreateMgr(prOwner));
    m->CommandText("select BDCODVER from QRHF_EMP_TVERBATOMADOR where BDCODEMP = ? and BDCODCOL = ? and "
                   "BDREFTOMADOR = ? and BDORDEM = ? and BDCODVER = ?",
                   {Variant(e), Variant(c), Variant(r), Variant(o), Variant(prCodVer)});
    return !m->Eof();
}

// Deletes a single share at once, unlike ExcluiParcelasNoCommit, which queues the whole month. It
// is not in FListaExclusao, so neither RollbackCalculo nor a refused employee takes it back. It
// runs as a command because a delete returns no rows.
void TFolhaTomadorMGR::ExcluiCalc(int e, int c, int r, int o) {
    CommandText(std::string("delete") + kChaveParcela, {Variant(e), Variant(c), Variant(r), Variant(o)},
                TExecuteAs::eaExecute);
}

} // namespace folha
