/*
 * Turns the calculated shares of an intermittent employee's convocation into rows held in memory,
 * then writes them to the database as one script, and finds or deletes shares already stored. A
 * writing run starts at CreateMgrGravacao, opens empty sets with PrepareGravacao, calls
 * PostCalculo for a share and ends in CommitCalculo or RollbackCalculo. The header rows live in
 * this manager itself, while items, item details and alimony live in three child managers that
 * repeat the header's key of company, employee, month, convocation and order. FListaExclusao is
 * shared by the whole batch: PostCalculo adds statements to it and CommitCalculoScript places them
 * ahead of the inserts. The queries and ProcessoExclusao work on stored rows and need none of the
 * child managers.
 */
#include "payroll/intermittent/uQRHF_EMP_TFOLHATOMINTDBMGR.h"
#include "payroll/intermittent/uIntermitenteComum.h"
#include "payroll/uScriptGravacao.h"

#include "engine/uCalculo.h"
#include "foundation/uClasseDependentePensaoFolha.h"
#include "payroll/uGravacaoPensoes.h"
#include "payroll/uGravacaoVerbas.h"
#include "platform/Exceptions.h"
#include "platform/Referencia.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uContabilizacao.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovcomp2/uEventosESocial.h"
#include "platform/jovconn/uConexao.h"
#include "platform/ombrel/uRHCOLAB_CONTR.h"
#include "platform/ombrel/uVerbasCalc.h"

namespace folha {

namespace {
// Month columns in calendar order. GravaCabecalho pairs position m with Direito13PBM[m], so
// January is 0 and the order must not change.
const char *const kMeses[12] = {"BDJAN", "BDFEV", "BDMAR", "BDABR", "BDMAI", "BDJUN",
                                "BDJUL", "BDAGO", "BDSET", "BDOUT", "BDNOV", "BDDEZ"};
// Floors an amount at zero: -200 becomes 0, while 150 stays 150.
Currency Max0(Currency c) { return c < Currency() ? Currency() : c; }
std::string S(int n) { return std::to_string(n); }

} // namespace

// Deletes the three child managers. On a manager built by CreateMgr the pointers keep their null
// default, and delete on null does nothing.
TQRHF_EMP_TFOLHATOMINTMGR::~TQRHF_EMP_TFOLHATOMINTMGR() {
    delete FDAOVerbasGrav;
    delete FDAODetVerba;
    delete FDAODepPensao;
}

TQRHF_EMP_TFOLHATOMINTMGR *TQRHF_EMP_TFOLHATOMINTMGR::CreateMgr(TComponent *prOwner, bool prCad) {
    return Criar(prOwner, Modulos.Modulo(prCad));
}

// Builds the manager on the query data module and hangs the three write sets on it. The Grava
// methods return at once when their set is null, so without this factory PostCalculo would fill
// the header and leave out items, details and alimony.
TQRHF_EMP_TFOLHATOMINTMGR *TQRHF_EMP_TFOLHATOMINTMGR::CreateMgrGravacao(TComponent *prOwner) {
    auto *m = Criar(prOwner, consts::dmFolhaEmpresaConsulta);
    m->SetIndexFieldNames("BDCODEMP;BDCODCOL;BDREFTOMADOR;BDCODCONTTI");
    m->FDAOVerbasGrav = TQRHF_EMP_TVERBATOMINTMGR::CreateMgr(m, true);
    m->FDAODetVerba = TQRHF_EMP_TVERBATOMINT_DETMGR::CreateMgr(m, true);
    m->FDAODepPensao = TQRHF_EMP_TTOMINTPENSAO_DEPMGR::CreateMgr(m, true);
    return m;
}

bool TQRHF_EMP_TFOLHATOMINTMGR::Inicializa() {
    TDAOFactory::Inicializa();
    // The shares re-post as the normal payroll does.
    FTipoCalculoRecontabiliza = TTipoCalcRecontabilizacao::tcrFolhaNormal;
    // FIndRef is a position inside FArrayComp, so the two are reset together; an index kept after
    // the clear would point at a token that is gone.
    FArrayComp.clear();
    FIndRef = 0;
    FListaExclusao.Clear();
    return true;
}

void TQRHF_EMP_TFOLHATOMINTMGR::PrepareGravacao() {
    // "first 0" returns no rows but still describes the columns, which gives Append a record
    // layout without loading stored shares.
    CommandText("select first 0 * from QRHF_EMP_TFOLHATOMINT");
    if (FDAOVerbasGrav)
        FDAOVerbasGrav->PrepareGravacao();
    if (FDAODepPensao)
        FDAODepPensao->PrepareGravacao();
    if (FDAODetVerba)
        FDAODetVerba->PrepareGravacao();
    FListaExclusao.Clear();
}

// Adds one share to the write sets: the header first, then items, details and alimony under the
// same five-part key. Nothing reaches the database here; that waits for CommitCalculo. The figures
// of the header come from r, whereas items and alimony are read from prCalculo, so the caller must
// have the share's own lists in it during the call.
bool TQRHF_EMP_TFOLHATOMINTMGR::PostCalculo(TCalculo *prCalculo, const TResultadoFolhaNormal &r,
                                            const TConvocacao &prConvocacao, int prOrdem, TDateTime prDataEntrada,
                                            TDateTime prHoraEntrada, TDAOFactory *prDetalheCalculo, Currency prDebito,
                                            Currency prCredito) {
    // Tested before anything is queued or appended, so a refusal leaves the write sets and the
    // statement queue as they were. Without an accounting object there is no balance to test and
    // the share is accepted.
    if (FContabiliza && !FContabiliza->Debito_Credito_Lote_OK(false))
        return false;
    TCalculo &calc = *prCalculo;
    const int e = calc.GetCODEMP(), c = calc.GetCODCOL(), ref = calc.FReferencia, conv = prConvocacao.Codigo;
    // The payroll-loan instalments of the month: every share queues the same updates.
    TFolhaNormalMGR::AtualizaParcelasScript(FListaExclusao, e, c, r);

    Post();
    Append();
    SetCODEMP(e);
    SetCODCOL(c);
    SetCODCONTTI(conv);
    SetREFTOMADOR(ref);
    SetORDEM(prOrdem);
    GravaCabecalho(r, calc.GetPercRAT());
    SetCREDITOFT(prCredito);
    SetDEBITOFT(prDebito);
    SetFOLHAAUTOMATICA(r.FolhaAutomatica ? "TRUE" : "FALSE");
    SetDATAPGTOFT(prConvocacao.Pagamento);
    Post();

    GravaVerbas(calc, e, c, ref, conv, prOrdem, prDataEntrada, prHoraEntrada);
    // The detail set is optional: with a null prDetalheCalculo the items are stored without their
    // breakdown.
    if (prDetalheCalculo)
        GravaDetalhes(e, c, ref, conv, prOrdem, *prDetalheCalculo, calc);
    GravaPensoes(calc, e, c, ref, conv, prOrdem, prConvocacao.Pagamento);
    return true;
}

// Copies the share's bases, rates and taxes into the header row that PostCalculo has open; it
// neither appends nor posts. The RAT rate is passed apart because it belongs to the whole
// calculation, not to the share's result.
void TQRHF_EMP_TFOLHATOMINTMGR::GravaCabecalho(const TResultadoFolhaNormal &r, Currency prPercRAT) {
    SetBFGTSFT(r.BaseFGTS);
    SetFGTSFT(r.ValFGTS);
    SetFGTSCSFT(r.ValFGTSCS);
    SetBFGTS13FT(r.BaseFGTS13);
    SetFGTS13FT(r.ValFGTS13);
    SetFGTS13CSFT(r.ValFGTSCS13);
    SetMAIORREMFT(r.ValMaiorRem);
    SetTIPODEDUCAOFOLHA(r.TipoDeducaoUtilizada);
    SetVALORDESCONTOSIMPLIFICADO(r.ValorDescontoSimplificado);
    SetVALORDIFERENCADEDUCOES(r.DiferencaDeducoes);
    SetTIPODEDUCAODECIMO(r.TipoDeducaoUtilizadaDecimo);
    SetVALORDIFERENCADEDUCAODECIMO(r.DiferencaDeducoesDecimo);
    SetBINSSFT(r.BaseINSS);
    SetALIQINSSFT(r.AliqINSS);
    SetINSSFT(r.ValINSS);
    SetBIRRFFT(r.BaseIR);
    SetALIQIRRFFT(r.AliqIR);
    SetIRRFFT(r.ValIR);
    // The 13th salary's income tax base is net of what was paid and stops at zero: 1,000 less
    // 1,200 paid stores 0. The INSS base further down would store -200 for the same figures.
    SetBIRRF13FT(Max0(r.BaseIR13 - r.BIR13Pago));
    SetALIQIRRF13FT(r.AliqIR13);
    SetIRRF13FT(r.ValIR13);
    SetBSALFAMFT(r.BaseSF);
    SetSALFAMFT(r.ValorSFVerba);
    SetBRAISFT(r.ValRais);
    SetSALBASEFT(r.SalBaseDiaFolha);
    SetSALBASEHE(r.BaseHE);
    SetDEPFT(r.DepIrCalc);
    SetLIQUIDO(r.Liquido);
    SetBIRRFFEFT(r.BaseIRFe);
    SetIRRFFEFT(r.ValIRFe);
    SetBINSSAPFT(r.BaseINSSAP);
    SetINSSAPFT(r.ValorINSSAP);
    SetBINSS13APFT(r.BaseINSS13AP);
    SetINSS13APFT(r.ValorINSS13AP);
    SetBASEINSSNMVNOVO(r.BINSSNMVNovo);
    SetBASEINSS13MVNOVO(r.BINSS13MVNovo);
    // The 13th salary's INSS base net of what was paid keeps a negative difference.
    SetBINSS13FT(r.BaseINSS13 - r.BINSS13Pago);
    SetALIQINSS13FT(r.AliqINSS13);
    SetINSS13FT(r.ValINSS13);
    for (int m = 0; m < 12; ++m)
        FieldByName(kMeses[m]).SetValue(Variant(std::string(r.Direito13PBM[size_t(m)] ? "TRUE" : "FALSE")));
    SetBSALMATEMPFT(r.BaseMaternidade);
    SetSALMATEMPFT(r.BaseMaternidade);
    SetBSALMATEMPFNFT(r.BaseMaternidadeFN);
    SetBSALMATEMP13FT(r.BaseMaternidade13FN);
    SetBASEPISFT(r.BaseFNPIS);
    SetBASEPISFEFT(r.BaseFEPIS);
    SetBASEPIS13FT(r.Base13PIS);
    // The RAT bases are stored only when a rate applies. With BaseINSS 3,000 and BaseINSSFeFol
    // 1,000, BRATAPOFT gets 4,000 and BRATAPOFEFT gets 1,000, so the second is already contained
    // in the first and the two must not be added. With a zero rate all three bases are zero.
    const bool rat = !prPercRAT.IsZero();
    SetBRATAPOFT(rat ? r.BaseINSS + r.BaseINSSFeFol : Currency());
    SetBRATAPOFEFT(rat ? r.BaseINSSFeFol : Currency());
    SetBRATAPO13FT(rat ? r.BaseINSS13 : Currency());
    SetBINSSFEFOLFT(r.BaseINSSFeFol);
    SetINSSFEFOLFT(r.ValINSSFeFol);
    SetALIQINSSFEFOLFT(r.AliqINSSFeFol);
    SetBFGTSFEFT(r.BaseFGTSFeFol);
    SetFGTSFEFT(r.ValFGTSFeFol);
    FieldByName("BDBASEFGTSMESESOCIAL").SetValue(Variant(r.BaseFGTSMensal_eSocial));
    FieldByName("BDVALORFGTSMESESOCIAL").SetValue(Variant(r.ValorFGTSMensal_eSocial));
    FieldByName("BDBASEFGTS13ESOCIAL").SetValue(Variant(r.BASEFGTS13_eSocial));
    FieldByName("BDVALORFGTS13ESOCIAL").SetValue(Variant(r.ValorFGTS13_eSocial));
    FieldByName("BDBASEFGTSINDESOCIAL").SetValue(Variant(r.BaseFGTSIndenizado_eSocial));
    FieldByName("BDVALORFGTSINDESOCIAL").SetValue(Variant(r.ValorFGTSIndenizado_eSocial));
    SetBINSSMVFT(r.BaseINSSCalcMV);
    SetFGTS13IND(r.ValFGTS13Ind);
    SetFGTSFEIND(r.ValFGTSFeInd);
    FieldByName("BDBASEIRBRUTARED").SetValue(Variant(r.BaseIRBruta));
    FieldByName("BDBASEIR13BRUTARED").SetValue(Variant(r.BaseIR13Bruta));
    FieldByName("BDVALORIRBRUTARED").SetValue(Variant(r.ValorIRBruto));
    FieldByName("BDVALORIR13BRUTARED").SetValue(Variant(r.ValorIR13Bruto));
    FieldByName("BDVALORRED").SetValue(Variant(r.ValorRedutor));
    FieldByName("BDVALOR13RED").SetValue(Variant(r.Valor13Redutor));
}

// Writes one row per item of the calculation, keyed to the share. The entry date and hour are set
// only when given, so a null one leaves its column untouched.
void TQRHF_EMP_TFOLHATOMINTMGR::GravaVerbas(TCalculo &calc, int e, int c, int ref, int conv, int ordem,
                                            TDateTime prDataEntrada, TDateTime prHoraEntrada) {
    if (!FDAOVerbasGrav)
        return;
    TQRHF_EMP_TVERBATOMINTMGR &g = *FDAOVerbasGrav;
    for (const auto &v : *calc.FVerbas) {
        // An item without value is kept only when it is an information item (0.855).
        if (v->wValor.IsZero() && !v->ClaVer("0.855"))
            continue;
        g.Post();
        g.Append();
        g.SetCODEMP(e);
        g.SetCODCOL(c);
        g.SetREFTOMADOR(ref);
        g.SetCODCONTTI(conv);
        g.SetORDEM(ordem);
        // The shared helpers copy the item's common columns and formulas; the lines around them
        // add the share's key and its own amounts.
        gravacao_verbas::CopiaVerbaFT(g, *v);
        g.SetVALVFT(v->wValor);
        g.SetVALIFT(v->wValorInt);
        if (!prDataEntrada.IsNull())
            g.SetDATAENTRADAVFT(prDataEntrada);
        if (!prHoraEntrada.IsNull())
            g.SetHORAENTRADAVFT(prHoraEntrada);
        g.SetORVERBAFT(int(v->wOrVerba));
        gravacao_verbas::CopiaFormulasVerba(g, *v);
        g.Post();
    }
}

// Picks from the calculation's detail lines those belonging to this share and copies them under
// its key. The same dataset is walked again from the first line for each share, so it is filtered
// line by line here and no line is consumed. The call leaves it indexed by company, employee and
// kind, and positioned at the end.
void TQRHF_EMP_TFOLHATOMINTMGR::GravaDetalhes(int e, int c, int ref, int conv, int ordem, TDAOFactory &d,
                                              TCalculo &calc) {
    if (!FDAODetVerba)
        return;
    d.SetIndexFieldNames("BDCODEMP;BDCODCOL;BDTIPODET");
    // The order and convocation columns are optional in the detail dataset, so their presence is
    // looked up once before the loop reads them.
    const bool temOrdem = d.FindField("BDORDEM") >= 0;
    const bool temContrato = d.FindField("BDCODCONTTI") >= 0;
    TQRHF_EMP_TVERBATOMINT_DETMGR &g = *FDAODetVerba;
    for (d.First(); !d.Eof(); d.Next()) {
        if (d.FN("BDCODEMP").AsInteger() != e || d.FN("BDCODCOL").AsInteger() != c)
            continue;
        // A line with a null or zero convocation, or a dataset without that column, fits any
        // convocation; otherwise the code must equal conv.
        if (temContrato && !d.FN("BDCODCONTTI").IsNull() && d.FN("BDCODCONTTI").AsInteger() != 0 &&
            d.FN("BDCODCONTTI").AsInteger() != conv)
            continue;
        // Lines of kind 3 go to every share; the others to the share of their order.
        const int tipo = d.FN("BDTIPODET").AsInteger();
        // For the share of order 2, a kind 1 line of order 1 is skipped and a kind 3 line of order
        // 1 is kept. If the dataset has no order column, only kind 3 lines pass.
        if (tipo != 3 && (!temOrdem || d.FN("BDORDEM").AsInteger() != ordem))
            continue;
        // A detail needs an item with a value in this share, and a value of its own. An
        // information item of class 0.855 without value therefore gets its item row in GravaVerbas
        // but no details.
        const TVerbaCalc *v = calc.FVerbas->GetVerba(d.FN("BDCODVER").AsInteger());
        if (!v || v->wValor.IsZero() || d.FN("BDVALV").AsCurrency().IsZero())
            continue;
        g.Post();
        g.Append();
        g.SetITEMFTD(d.FN("BDITEM").AsInteger());
        g.SetCODEMP(e);
        g.SetCODCOL(c);
        g.SetREFTOMADOR(ref);
        g.SetORDEM(ordem);
        g.SetCODCONTTI(conv);
        g.SetCODVER(v->wVerba);
        gravacao_verbas::CopiaDetalheFTD(g, d, tipo);
        g.Post();
    }
}

// Stores the alimony of the share's dependants. The shared routine walks the list and calls the
// lambda to add what is particular to this table: the beneficiary, the rest of the share's key and
// the payment month.
void TQRHF_EMP_TFOLHATOMINTMGR::GravaPensoes(TCalculo &calc, int e, int c, int ref, int conv, int ordem,
                                             TDateTime pagamento) {
    if (!calc.FListaDepPensao || !FDAODepPensao)
        return;
    // Payment month as year * 100 + month: a payment in March 2024 gives 202403, and a null date
    // gives 0.
    const int mesPagamento = pagamento.IsNull() ? 0 : pagamento.Year() * 100 + pagamento.Month();
    TQRHF_EMP_TTOMINTPENSAO_DEPMGR &g = *FDAODepPensao;
    gravacao_pensoes::GravaPensoes(g, *calc.FListaDepPensao, e, c, false, [&](const TDependentesPensao &dep) {
        g.SetCODBENEF(dep.FCodDpn);
        g.SetREFTOMADOR(ref);
        g.SetCODCONTTI(conv);
        g.SetORDEM(ordem);
        g.SetREFPEND(Currency());
        g.SetREFPAGPEND(mesPagamento);
    });
}

// Builds the batch with the queued statements first and the inserts of the four sets after them.
// The queue is emptied once copied, so a second call would not repeat those statements.
std::unique_ptr<TListaScript> TQRHF_EMP_TFOLHATOMINTMGR::CommitCalculoScript() {
    auto lista = std::make_unique<TListaScript>();
    lista->AddAll(FListaExclusao);
    FListaExclusao.Clear();
    AcrescentaInsercoes(*lista, *this, {FDAOVerbasGrav, FDAODetVerba, FDAODepPensao});
    return lista;
}

void TQRHF_EMP_TFOLHATOMINTMGR::CommitCalculo() {
    // Deletions and inserts in one transaction: the old shares never go without the new ones.
    ExecutaScriptGravacao(*CommitCalculoScript(), "gravar a folha intermitente por tomador");
    // The script has already run by now, so this only empties the sets in memory and undoes
    // nothing in the database. An exception from the script skips it.
    RollbackCalculo();
}

// Discards the pending rows of the child sets, the headers and the queue, without running any
// statement. The null tests let it serve a reading manager too.
void TQRHF_EMP_TFOLHATOMINTMGR::RollbackCalculo() {
    if (FDAOVerbasGrav)
        FDAOVerbasGrav->RollbackVerbaTomInt();
    if (FDAODepPensao)
        FDAODepPensao->RollbackDepPensao();
    if (FDAODetVerba)
        FDAODetVerba->RollbackVerbaDetalhe();
    tabela::Rollback(*this);
    FListaExclusao.Clear();
}

// --- queries and deletions ---------------------------------------------------------------------------

void TQRHF_EMP_TFOLHATOMINTMGR::Select_Calc(const std::string &prEmp, const std::string &prCol, int prRef,
                                            int prOrdem) {
    // "1 = 1" lets every later condition start with "and", whether or not the ones before it are
    // present.
    std::string sql = "select * from QRHF_EMP_TFOLHATOMINT where 1 = 1" + CondicoesColaborador(prEmp, prCol, "");
    std::vector<Variant> params;
    // Each value is pushed together with its "?", which keeps the parameters in the order of the
    // placeholders when one of the conditions is left out.
    if (prRef != 0) {
        sql += " and (BDREFTOMADOR = ?)";
        params.emplace_back(prRef);
    }
    if (prOrdem != 0) {
        sql += " and (BDORDEM = ?)";
        params.emplace_back(prOrdem);
    }
    CommandText(sql + " order by BDCODEMP, BDCODCOL, BDREFTOMADOR, BDCODCONTTI, BDORDEM", params);
}

// Looks in the loaded rows first and goes to the database only on a miss. That query replaces the
// rows this manager had open with the single share found, or with none, so a caller walking a
// loaded set loses it when the answer comes from the database.
bool TQRHF_EMP_TFOLHATOMINTMGR::SearchCalculo(int e, int c, int ref, int prContr, int prOrdem) {
    if (FieldCount() > 0 && SearchKey("BDCODEMP;BDCODCONTTI;BDORDEM;BDCODCOL;BDREFTOMADOR",
                                      {Variant(e), Variant(prContr), Variant(prOrdem), Variant(c), Variant(ref)}))
        return true;
    CommandText("select first 1 * " + getSqlCalc(),
                {Variant(e), Variant(c), Variant(ref), Variant(prContr), Variant(prOrdem)});
    return !Eof();
}

// The placeholders are positional: company, employee, month, convocation, order. SearchCalculo
// must bind its values in this sequence, which differs from the key order it gives SearchKey.
std::string TQRHF_EMP_TFOLHATOMINTMGR::getSqlCalc() {
    return "from QRHF_EMP_TFOLHATOMINT where (BDCODEMP = ?) and (BDCODCOL = ?) and (BDREFTOMADOR = ?) and "
           "(BDCODCONTTI = ?) and (bdOrdem = ?)";
}

// Runs once per group of conditions: lists the matching headers, asks for the exclusion of their
// eSocial remunerations, then deletes them with the same condition text. The alias FOL has to stay
// in both statements because the conditions refer to it.
int TQRHF_EMP_TFOLHATOMINTMGR::ProcessoExclusao(const std::string &prEmp, const std::string &prCol, int prContrato,
                                                int prRef, int prOrdem, const TParCalculo &f) {
    const std::string ref = S(prRef);
    std::string wWhere = " where 1 = 1" + CondicoesColaborador(prEmp, prCol, "FOL");
    if (prRef != 0)
        wWhere += " and FOL.BDREFTOMADOR = " + ref;
    if (prContrato != 0)
        wWhere += " and FOL.BDCODCONTTI = " + S(prContrato);
    if (prOrdem != 0)
        wWhere += " and FOL.BDORDEM = " + S(prOrdem);
    wWhere += CondicoesFiltroExclusaoIntermitente(prRef, f, true);
    const std::vector<std::string> grupos = GruposExclusaoIntermitente(prRef, f);
    int excluidos = 0;
    for (const std::string &g : grupos) {
        // The identifiers are read before the delete removes them. As each group is deleted before
        // the next one is queried, a share matching two groups is counted once.
        const auto q = ConexaoAtual()->Query(
            "select FOL.BDCODEMP, FOL.BDCODCOL, FOL.BDIDDEMONSTRATIVO from QRHF_EMP_TFOLHATOMINT FOL" + wWhere + g +
                " order by FOL.BDCODEMP, FOL.BDCODCOL, FOL.BDCODCONTTI, FOL.BDORDEM",
            {});
        excluidos += int(q.rows.size());
        TevtPadraoJOV evento;
        for (size_t i = 0; i < q.rows.size(); ++i) {
            const auto &l = q.rows[i];
            // A share without a statement identifier has no remuneration to exclude, so it skips
            // the event; it is still counted and deleted.
            if (l[2].IsNull() || Trim(l[2].AsString()).empty())
                continue;
            evento.FCodigoEmpresa = l[0].AsInteger();
            evento.FCodigoColaborador = l[1].AsInteger();
            evento.FMostrarMensagemFechamento = i + 1 == q.rows.size();
            evento.ExecuteExclusaoRemun(l[2].AsString(), 1, prRef, 0);
        }
        SetCompentencia(prRef);
        CommandText("delete from QRHF_EMP_TFOLHATOMINT FOL" + wWhere + g, {}, TExecuteAs::eaExecute);
    }
    return excluidos;
}

} // namespace folha
