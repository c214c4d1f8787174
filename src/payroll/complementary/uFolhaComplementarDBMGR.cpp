/*
 * Stores the result of one complementary payroll calculation per employee and payment date.
 * Nothing reaches the database while a result is posted: deletions, header inserts and
 * inconformity records are queued as scripts, and new rows wait in this manager and its three
 * detail managers. A commit then joins them in a fixed order and runs them together, so a
 * recalculated payroll replaces the stored one. Use the manager built for writing, prepare it,
 * post the results, then commit; preparing again drops whatever is still queued. Deleting a
 * payroll uses the same deletion queue without any inserts.
 */
#include "payroll/complementary/uFolhaComplementarDBMGR.h"

#include "payroll/complementary/uGravacaoFolhaComplementar.h"
#include "payroll/uGravacaoPensoes.h"
#include "payroll/uGravacaoVerbas.h"
#include "payroll/uScriptGravacao.h"

#include "engine/uCalculo.h"
#include "foundation/uClasseDependentePensaoFolha.h"
#include "platform/Exceptions.h"
#include "platform/Rounding.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uContabilizacao.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovcomp2/uInconformidade.h"
#include "platform/ombrel/uVerbasCalc.h"

#include "platform/Referencia.h"
#include <algorithm>
#include <cstdio>

namespace folha {

namespace {
// Floors a negative amount at zero, so -12.50 becomes 0 while 12.50 passes unchanged.
Currency Max0(Currency c) { return c < Currency() ? Currency() : c; }
std::string S(int n) { return std::to_string(n); }
// Pads with zeros on the left up to a minimum width: 7 with five digits gives "00007". A longer
// number is kept whole, not cut.
std::string Zeros(int prValor, int prDigitos) {
    char t[32];
    std::snprintf(t, sizeof t, "%0*d", prDigitos, prValor);
    return t;
}
} // namespace

// The three detail managers are assigned in CreateMgrGravacao; delete on a null pointer does
// nothing. FCalculo is not deleted here, because the calculation belongs to the caller.
TFolhaComplementarMGR::~TFolhaComplementarMGR() {
    delete FDAOVerbaFC;
    delete FDAODepPensao;
    delete FDAODetVerba;
}

TVerbaFCompMGR *TVerbaFCompMGR::CreateMgr(TComponent *prOwner, bool prCad) {
    return Criar(prOwner, Modulos.Modulo(prCad));
}

TFolhaComplementarMGR *TFolhaComplementarMGR::CreateMgr(TComponent *prOwner, bool prCad) {
    return Criar(prOwner, Modulos.Modulo(prCad));
}

// Builds the variant that can write. The header manager itself uses the query module, while its
// detail managers are created with prCad true. Managers from plain CreateMgr are not given these
// detail managers, which is why the other methods test each pointer before using it.
TFolhaComplementarMGR *TFolhaComplementarMGR::CreateMgrGravacao(TComponent *prOwner) {
    auto *m = Criar(prOwner, consts::dmFolhaEmpresaConsulta);
    m->SetIndexFieldNames("BDCODEMP;BDCODCOL;BDREFFC");
    m->FDAOVerbaFC = TVerbaFCompMGR::CreateMgr(m, true);
    m->FDAODepPensao = TQRHF_EMP_TFCPENSAO_DEPMGR::CreateMgr(m, true);
    m->FDAODetVerba = TQRHF_EMP_TVERBAFC_DETMGR::CreateMgr(m, true);
    return m;
}

// Resets the per-calculation state but leaves the detail managers alone. FCalculo goes back to
// null, which makes DeveExistirContabilizacao answer false until a result is posted.
bool TFolhaComplementarMGR::Inicializa() {
    TDAOFactory::Inicializa();
    FTipoCalc = -1;
    FCalcADC = FBaseTotal = false;
    FCalculo = nullptr;
    FlistaExclusao.Clear();
    FListaFN.Clear();
    FListaInconf.Clear();
    FArrayComp.clear();
    FIdeDemonstrativo.clear();
    FTipoEvt = 0;
    return true;
}

void TFolhaComplementarMGR::PrepareGravacao() {
    // Rows written here carry a company code, so filtering on a null company opens the table for
    // its columns without bringing in stored payrolls.
    CommandText("select * from QRHF_EMP_TFOLHACOMP where  BDCODEMP is null");
    if (FDAOVerbaFC)
        FDAOVerbaFC->PrepareGravacao();
    if (FDAODepPensao)
        FDAODepPensao->PreparaGravacao();
    // Scripts queued earlier and not yet committed are discarded here, so commit one batch before
    // preparing the next.
    FlistaExclusao.Clear();
    FListaFN.Clear();
    FListaInconf.Clear();
    if (FDAODetVerba)
        FDAODetVerba->PrepareGravacao();
}

// Only queues the statements. The key is that of the initial payment date, not the new one: when a
// payroll moves from the 5th to the 10th, the row of the 5th is deleted and the insert uses the
// 10th. Deleting by the new key would leave the old payroll behind.
void TFolhaComplementarMGR::QueueExclusoes(int e, int c, int prRefFN, int prChaveInicial, bool prProjecao) {
    // The payroll stored under its initial payment date (plain or per taker) is replaced.
    FlistaExclusao.Add("delete from QRHF_EMP_TFOLHACOMP where BDCODEMP = ? and BDCODCOL = ? and BDREFFC = ? and "
                       "BDREFFN = ?",
                       {Variant(e), Variant(c), Variant(prChaveInicial), Variant(prRefFN)});
    FlistaExclusao.Add("delete from QRHF_EMP_TFOLTOMCOMP where BDCODEMP = ? and BDCODCOL = ? and BDREFFC = ? and "
                       "BDREFTOMADOR = ?",
                       {Variant(e), Variant(c), Variant(prChaveInicial), Variant(prRefFN)});
    if (!prProjecao)
        return;
    // The notice projected into the month: the month's own payroll gives way to the complementary one.
    FlistaExclusao.Add("delete from QRHF_EMP_TFOLHANORMAL where BDCODEMP = ? and BDCODCOL = ? and BDREFFN = ?",
                       {Variant(e), Variant(c), Variant(prRefFN)});
    FlistaExclusao.Add("delete from QRHF_EMP_TFOLHATOMADOR where BDCODEMP = ? and BDCODCOL = ? and BDREFTOMADOR = ?",
                       {Variant(e), Variant(c), Variant(prRefFN)});
}

// Queues one employee's payroll and returns true only if rows were prepared for insertion. False
// still leaves deletions in the queue, so the caller has to commit in that case too for the old
// payroll to disappear.
bool TFolhaComplementarMGR::PostFolhaComplementar(TCalculo *prCalculo, const TResultadoFolhaComplementar &r) {
    // Kept for DeveExistirContabilizacao, which reads it later; the calculation must still exist
    // when that is called.
    FCalculo = prCalculo;
    TCalculo &calc = *prCalculo;
    const int e = calc.GetCODEMP(), c = calc.GetCODCOL();
    // A zero reference in the result means the month being calculated. ExcluiFolhaComp applies the
    // same fallbacks for month and date, and the two must stay alike or a deletion would miss the
    // stored row.
    const int refFN = r.RefFolhaNormal ? r.RefFolhaNormal : calc.FReferencia;
    const int chave = AnoMesDia(r.DataPagFolhaComp);
    const int chaveInicial = r.DataPagFolhaCompIni.IsNull() ? chave : AnoMesDia(r.DataPagFolhaCompIni);
    // The projection counts only for an employee not dismissed in the month; it makes the
    // deletions reach the month's normal payroll as well.
    const bool projecao = !r.Calculo.DemitidoNoMes && r.ProjecaoAvisoNoMes;

    // Nothing to pay: only a positive item other than rounding makes a zero net pay worth storing.
    const bool paga = gravacao_complementar::TemValorAPagar(calc, r);
    bool gravou = false;
    if (!paga) {
        if (FInconsistencias)
            FInconsistencias->Add_Erro("Valor da folha complementar está zerado! Empresa: " + Zeros(e, 5) +
                                       ". Colaborador: " + Zeros(c, 6) + " - " + calc.GetNOMCOL() + ".");
        // A recalculation that ends in nothing to pay still removes the payroll stored before;
        // without this the old amounts would remain.
        QueueExclusoes(e, c, refFN, chaveInicial, projecao);
    } else {
        // Queued before any insert so that a payroll saved again under the same key does not
        // collide with its old row.
        QueueExclusoes(e, c, refFN, chaveInicial, projecao);
        // The month's normal-payroll header carries the payment date of the complementary payroll.
        bool marca = projecao;
        // With a projection the header is always inserted and the query is skipped: the deletion
        // of the normal payroll is only queued, so the database could still show the old row and
        // the new header would be left out. Otherwise the header is inserted only when the month
        // has none.
        if (!marca)
            marca = ConexaoAtual()
                        ->Query("select BDCODEMP from QRHF_EMP_TFOLHANORMAL where BDCODEMP = ? and BDCODCOL = ? and "
                                "BDREFFN = ?",
                                {Variant(e), Variant(c), Variant(refFN)})
                        .rows.empty();
        if (marca)
            FListaFN.Add("insert into QRHF_EMP_TFOLHANORMAL (BDCODEMP, BDCODCOL, BDREFFN, BDTAGFN) values (?, ?, ?, ?)",
                         {Variant(e), Variant(c), Variant(refFN), Variant(chave)});
        gravou = true;
        Post();
        // The header row stays open from here until the Post after GravaCabecalho, so the key
        // fields and the totals end up in the same row.
        Append();
        SetCODEMP(e);
        SetCODCOL(c);
        SetREFFC(chave);
        SetREFFN(refFN);
        SetDATAPAGFC(r.DataPagFolhaComp);
        GravaCabecalho(r);
        Post();
        if (FDAOVerbaFC)
            GravaVerbas(calc, e, c, refFN, chave);
        // Without a payment date the pensions get month 0 instead of a reference taken from a null
        // date.
        const int mesPagamento = r.DataPagFolhaComp.IsNull() ? 0 : r.DataPagFolhaComp.Referencia();
        if (FDAODepPensao)
            GravaPensoes(calc, e, c, refFN, chave, mesPagamento);
        if (FDAODetVerba && r.Calculo.Detalhe)
            GravaDetalhes(calc, *r.Calculo.Detalhe, e, c, refFN, chave);
    }
    // Outside the branch above on purpose of order: a linked month is handled whether or not there
    // was anything to pay.
    if (r.RefVincFN != 0)
        QueueInconformidade(e, c, r.RefVincFN);
    return gravou;
}

// Queues the same deletions as PostFolhaComplementar but inserts nothing and does not touch the
// database. ExcluiDadosLista runs the queued deletions, and a commit would include them too.
void TFolhaComplementarMGR::ExcluiFolhaComp(TCalculo *prCalculo, const TResultadoFolhaComplementar &r) {
    TCalculo &calc = *prCalculo;
    const int refFN = r.RefFolhaNormal ? r.RefFolhaNormal : calc.FReferencia;
    const int chaveInicial = AnoMesDia(r.DataPagFolhaCompIni.IsNull() ? r.DataPagFolhaComp : r.DataPagFolhaCompIni);
    QueueExclusoes(calc.GetCODEMP(), calc.GetCODCOL(), refFN, chaveInicial,
                   !r.Calculo.DemitidoNoMes && r.ProjecaoAvisoNoMes);
}

// Fills the totals of the row PostFolhaComplementar has just appended. It neither appends nor
// posts, so it must be called between those two steps.
void TFolhaComplementarMGR::GravaCabecalho(const TResultadoFolhaComplementar &r) {
    const TResultadoFolhaNormal &i = r.Calculo;
    SetBFGTSFC(i.BaseFGTS);
    SetFGTSFC(i.ValFGTS);
    SetFGTSCSFC(i.ValFGTSCS);
    SetBFGTS13FC(i.BaseFGTS13);
    SetFGTS13FC(i.ValFGTS13);
    SetFGTS13CSFC(i.ValFGTSCS13);
    SetMAIORREMFC(i.ValMaiorRem);
    SetTIPODEDUCAOFOLHA(i.TipoDeducaoUtilizada);
    SetVALORDESCONTOSIMPLIFICADO(i.ValorDescontoSimplificado);
    SetVALORDIFERENCADEDUCOES(i.DiferencaDeducoes);
    SetTIPOPROCESSO(r.TipoProcesso);
    SetNUMPROCESSO(r.NumeroProcesso);
    SetDESCRRA(r.DescricaoRRA);
    SetTOTALDESPJDC(r.TotalDespJud);

    // INSS: the difference's own base unless the month's notice projection leaves nothing to pay now.
    const bool inss = i.DemitidoNoMes || !r.ProjecaoAvisoNoMes || !i.BaseINSS.IsZero();
    // The flag is false only when the notice is projected, the employee was not dismissed in the
    // month and the calculated base is zero; base, rate and amount are then zeroed together.
    // Otherwise a fixed INSS takes the calculated base, and a non-fixed one takes the sum of this
    // payroll's items.
    SetBINSSFC(inss ? (r.INSSFixo ? i.BaseINSS : r.SomaVerbasINSSN) : Currency());
    SetALIQINSSFC(inss ? i.AliqINSS : Currency());
    SetINSSFC(inss ? i.ValINSS : Currency());
    // The 13th salary has its own test, so its base can be kept while the monthly one is zeroed,
    // or the reverse.
    const bool inss13 = i.DemitidoNoMes || !r.ProjecaoAvisoNoMes || !i.BaseINSS13.IsZero();
    SetBINSS13FC(inss13 ? (r.INSS13Fixo ? i.BaseINSS13 : r.SomaVerbasINSS13) : Currency());
    SetALIQINSS13FC(inss13 ? i.AliqINSS13 : Currency());
    SetINSS13FC(inss13 ? i.ValINSS13 : Currency());
    SetBINSSAPFC(inss ? r.SomaVerbasINSSNAP : Currency());
    SetINSSAPFC(inss ? Max0(i.ValorINSSAP) : Currency());
    SetBINSS13APFC(inss ? r.SomaVerbasINSS13AP : Currency());
    SetINSS13APFC(inss ? Max0(i.ValorINSS13AP) : Currency());

    // IRRF of the month: the base with the month's earlier payrolls decides whether there is any.
    const Currency s = r.SomaVerbasIRN + r.BaseIRN;
    // Items of -500 with an earlier base of 300 give -200, so all four fields are zeroed. A sum of
    // exactly zero takes the other branch.
    if (s < Currency()) {
        SetBIRRFFC(Currency());
        SetBIRCOMOUTRASBASES(Currency());
        SetALIQIRRFFC(Currency());
        SetIRRFFC(Currency());
    } else {
        // With items of 1000 and an earlier base of 2000, this field gets 1000 and the next one
        // 3000. A fixed IRRF puts the calculated base in both.
        SetBIRRFFC(r.IRFixo ? i.BaseIR : r.SomaVerbasIRN);
        SetBIRCOMOUTRASBASES(r.IRFixo ? i.BaseIR : s);
        SetALIQIRRFFC(i.AliqIR);
        SetIRRFFC(i.ValIR);
    }
    // IRRF of the 13th salary: its base includes the earlier payrolls' base.
    const Currency s13 = r.SomaVerbasIR13 + r.BaseIR13;
    const bool ir13 = !(s13 < Currency());
    // Unlike the monthly base above, the combined sum is stored here: 400 plus an earlier 600
    // gives 1000.
    SetBIRRF13FC(ir13 ? (r.IR13Fixo ? i.BaseIR13 : s13) : Currency());
    SetALIQIRRF13FC(ir13 ? i.AliqIR13 : Currency());
    SetIRRF13FC(ir13 ? i.ValIR13 : Currency());
    SetBIRRFFEFC(i.BaseIRFe);
    SetIRRFFEFC(i.ValIRFe);

    // The difference only decides whether there is a base. Once it is not negative, the full base
    // is stored, whereas the amount below is stored as the difference: 62 less 50 gives 12, and 50
    // less 62 gives 0.
    SetBSALFAMFC(i.BaseSF - r.BaseSF < Currency() ? Currency() : i.BaseSF);
    SetSALFAMFC(Max0(i.ValorSFVerba - r.ValorSF));
    SetBRAISFC(i.ValRais);
    SetSALBASEFC(i.SalBaseDiaFolha);
    SetSALBASEHE(i.BaseHE);
    SetDEPFC(i.DepIrCalc);
    SetLiquido(i.Liquido);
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
    // Written only for a positive code; otherwise the field keeps what the appended row started
    // with. The statement identifier, event type and GRRF date below follow the same rule.
    if (r.CodigoAcConv > 0)
        SetCODACCONV(r.CodigoAcConv);
    SetREFVINCFN(r.RefVincFN);
    gravacao_complementar::GravaMesesDireito13(*this, i.Direito13PBM);
    SetFOLHAAUTOMATICA_Bool(i.FolhaAutomatica);
    FieldByName("BDCODTIPOFC").SetValue(Variant(r.TipoFolhaComp));
    if (!FIdeDemonstrativo.empty())
        SetIDDEMONSTRATIVO(FIdeDemonstrativo);
    if (FTipoEvt != 0)
        FieldByName("BDTIPOEVT").SetValue(Variant(FTipoEvt));
    if (!r.DataGRRFFC.IsNull())
        SetDATAGRRFFC(r.DataGRRFFC);
    SetBASEINSSNMVNOVO(i.BINSSNMVNovo);
    SetBASEINSS13MVNOVO(i.BINSS13MVNovo);
    // Columns set by name share one loop, so another such amount needs only one more pair here.
    const std::pair<const char *, Currency> porNome[] = {{"BDFGTS13IND", i.ValFGTS13Ind},
                                                         {"BDFGTSFEIND", i.ValFGTSFeInd},
                                                         {"BDBASEFGTSMESESOCIAL", i.BaseFGTSMensal_eSocial},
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

void TFolhaComplementarMGR::GravaVerbas(TCalculo &calc, int e, int c, int refFN, int chave) {
    TVerbaFCompMGR &g = *FDAOVerbaFC;
    // The shared routine walks the items, and the callback adds the key and the columns particular
    // to this table. It captures local variables by reference, so it is valid only during this
    // call.
    gravacao_complementar::GravaVerbas(g, *calc.FVerbas, [&](const TVerbaCalc &v) {
        g.SetCODEMP(e);
        g.SetCODCOL(c);
        g.SetREFFC(chave);
        g.SetREFFN(refFN);
        g.SetVALIFC(v.wValorInt);
        g.SetORVERBAFC(int(v.wOrVerba));
    });
}

void TFolhaComplementarMGR::GravaPensoes(TCalculo &calc, int e, int c, int refFN, int chave, int mesPagamento) {
    // A calculation without a pension list writes no pension rows.
    if (!calc.FListaDepPensao)
        return;
    TQRHF_EMP_TFCPENSAO_DEPMGR &g = *FDAODepPensao;
    gravacao_pensoes::GravaPensoes(g, *calc.FListaDepPensao, e, c, true, [&](const TDependentesPensao &dep) {
        g.SetCODBENEF(dep.FCodDpn);
        g.SetREFFN(refFN);
        g.SetREFFC(chave);
        g.SetREFPAGPEND(mesPagamento);
        g.SetCODIGOPK(0);
    });
}

// Copies the calculation's detail rows to the complementary payroll. It changes the index of the
// dataset it receives and leaves its cursor at the end; neither is restored.
void TFolhaComplementarMGR::GravaDetalhes(TCalculo &calc, TDAOFactory &d, int e, int c, int refFN, int chave) {
    d.SetIndexFieldNames("BDCODEMP;BDCODCOL;BDTIPODET");
    TQRHF_EMP_TVERBAFC_DETMGR &g = *FDAODetVerba;
    for (d.First(); !d.Eof(); d.Next()) {
        // The dataset may hold other employees, so each row is checked against the company and
        // employee being stored.
        if (d.FN("BDCODEMP").AsInteger() != e || d.FN("BDCODCOL").AsInteger() != c)
            continue;
        const int tipo = d.FN("BDTIPODET").AsInteger();
        if (tipo != 3 && tipo != 6)
            continue;
        const TVerbaCalc *v = calc.FVerbas->GetVerba(d.FN("BDCODVER").AsInteger());
        // A detail is kept only if its item exists in this calculation and both the item and the
        // detail have a value, so no detail is stored for an item worth zero. The null test must
        // come first because the next one reads the item.
        if (!v || v->wValor.IsZero() || d.FN("BDVALV").AsCurrency().IsZero())
            continue;
        g.Post();
        g.Append();
        g.SetITEMFCD(0);
        g.SetCODEMP(e);
        g.SetCODCOL(c);
        g.SetCODVER(v->wVerba);
        g.SetREFFN(refFN);
        g.SetREFFC(chave);
        gravacao_verbas::CopiaDetalheFCD(g, d, tipo);
        g.SetINFAUXFCD(d.FN("BDINFAUX").AsString());
        g.Post();
    }
}

namespace {
//! The key fields of the inconformity's screen with their values: "[NN]label[/NN]" entries, one per ";",
//! as "label: value" joined with " - " (entry 0 the company, 2 the employee, 3 the month as MM/YYYY).
std::string CaminhoDasChaves(const std::string &prCampos, int e, int c, int prRef) {
    std::string caminho;
    // The number of semicolons sets how many codes are tried, so a last entry without its own
    // semicolon is not reached.
    const auto entradas = std::count(prCampos.begin(), prCampos.end(), ';');
    for (int i = 0; i < entradas; ++i) {
        const std::string codigo = Zeros(i, 2), abre = "[" + codigo + "]", fecha = "[/" + codigo + "]";
        const size_t ini = prCampos.find(abre);
        // A missing opening or closing mark leaves the label empty; the entry is still added with
        // its colon and value.
        const size_t fim = ini == std::string::npos ? ini : prCampos.find(fecha, ini + abre.size());
        const std::string rotulo =
            fim == std::string::npos ? std::string() : prCampos.substr(ini + abre.size(), fim - ini - abre.size());
        std::string valor;
        // Codes other than 0, 2 and 3 show their label with an empty value. For month 202403, the
        // remainder by 100 gives "03" and the division gives "2024", so code 3 reads "03/2024".
        if (i == 0)
            valor = S(e);
        else if (i == 2)
            valor = S(c);
        else if (i == 3)
            valor = Zeros(prRef % 100, 2) + "/" + S(prRef / 100);
        caminho += (caminho.empty() ? "" : " - ") + rotulo + ": " + valor;
    }
    return caminho;
}
} // namespace

void TFolhaComplementarMGR::QueueInconformidade(int e, int c, int prRefVincFN) {
    // Only a linked month whose normal payroll is stored: the statement reported with it changes.
    std::unique_ptr<TFolhaNormalMGR> fn(TFolhaNormalMGR::CreateMgr(nullptr));
    if (!fn->SearchProcessoCalculo(e, c, prRefVincFN))
        return;
    // Results are read by position, from l[0] for the event to l[11] for its short description.
    // Moving or adding a selected column means changing those indexes too. The left joins can
    // leave the screen and field columns null.
    const auto q = ConexaoAtual()->Query(
        "select A.BDEVENTO, A.BDTIPO, A.BDTITULO, A.BDCAMPO, A.BDDESCRICAO, A.BDCODINCONFINTER, B.BDCAMINHOTELA, "
        "trim(B.BDDESCCAMPOSCHAVES), C.BDDESCCAMINHO, C.BDTELA, C.BDCAMPO, substring(TIPO.BDDESCRICAO from 1 for 6) "
        "from QAUD_INTRANET_INCONFORMIDADE A left join QAUD_ESOCIAL_TTELAS B on (B.BDTELA = A.BDCODTELA) left join "
        "QAUD_ESOCIAL_TCAMPOS C on (C.BDTELA = B.BDTELA and C.BDCODCAMPO = A.BDCODCAMPO) left join "
        "QRH_ESOCIAL_TTIPO_ARQ TIPO on (TIPO.BDCODTIPO = A.BDEVENTO) where A.BDCODINCONFINTER = 31 "
        "order by A.BDSISGOV, A.BDEVENTO, A.BDTIPO, A.BDCODINCONF");
    if (q.rows.empty())
        return;
    // Only the first row is used, so the query's ordering decides which definition applies.
    const auto &l = q.rows.front();
    const auto texto = [](const Variant &v) { return v.IsNull() ? std::string() : v.AsString(); };
    // Where the clerk mends it: the screen, its key values, the field.
    const std::string caminho =
        texto(l[6]) + " / " + CaminhoDasChaves(texto(l[7]), e, c, prRefVincFN) + " / " + texto(l[8]);
    TInconformidade inconf;
    inconf.FEvento = Variant(texto(l[0]));
    inconf.FEventoDescReduz = l[11];
    // Company, employee and month joined by dots, such as 7.15.202403.
    inconf.FChave = S(e) + "." + S(c) + "." + S(prRefVincFN);
    inconf.FCodEmpresa = e;
    inconf.FCodColaborador = c;
    inconf.FCadastro = l[9];
    inconf.FCampo = l[10];
    inconf.FTipo = l[1];
    inconf.FDescricao = l[4];
    inconf.FInconformidade = l[3];
    inconf.FCodInconf = l[5];
    inconf.FTitulo = l[2];
    inconf.FCaminho = caminho;
    inconf.GravarScript(FListaInconf);
}

// Hands the caller one script and empties the three queues, so a second call does not repeat their
// statements. The order matters: deletions first, then the normal-payroll headers, then the
// payroll rows with their details, and the inconformities last.
std::unique_ptr<TListaScript> TFolhaComplementarMGR::CommitFolhaComplementarScript() {
    auto lista = std::make_unique<TListaScript>();
    lista->AddAll(FlistaExclusao);
    lista->AddAll(FListaFN);
    AcrescentaInsercoes(*lista, *this, {FDAOVerbaFC, FDAODetVerba, FDAODepPensao});
    lista->AddAll(FListaInconf);
    FlistaExclusao.Clear();
    FListaFN.Clear();
    FListaInconf.Clear();
    return lista;
}

void TFolhaComplementarMGR::CommitFolhaComplementar() {
    // Deletions and inserts in one transaction: the old payroll never goes without the new one.
    ExecutaScriptGravacao(*CommitFolhaComplementarScript(), "gravar a folha complementar");
    // Reached only when the script ran without an exception.
    RollbackFolhaComplementar();
}

void TFolhaComplementarMGR::RollbackFolhaComplementar() { gravacao_complementar::RollbackGravacao(*this); }

// Runs just the queued deletions, for removing a payroll without storing a new one; inserts
// waiting in the managers are not part of it.
void TFolhaComplementarMGR::ExcluiDadosLista() { ExecutaExclusoes(FlistaExclusao, "a folha complementar"); }

void TFolhaComplementarMGR::SetContabiliza(TContabilizacaoMGR *prContabiliza) {
    TCalculoPadraoMGR::SetContabiliza(prContabiliza);
    // The callback holds this manager's address, so the manager must outlive any use the
    // accounting object makes of it.
    if (prContabiliza)
        prContabiliza->FDeveExistirContabilizacaoLote = [this] { return DeveExistirContabilizacao(); };
}

bool TFolhaComplementarMGR::DeveExistirContabilizacao() {
    // The cast gives null when no calculation has been posted or the object is of another type,
    // and the answer is then false.
    auto *calc = dynamic_cast<TCalculo *>(FCalculo);
    return calc && calc->GetIntCalc() && calc->PrecisaContabilizar();
}

} // namespace folha
