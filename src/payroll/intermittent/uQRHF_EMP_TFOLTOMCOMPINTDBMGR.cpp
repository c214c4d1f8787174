/*
 * Stores the shares of a complementary intermittent payroll, turning each into a header row, item
 * rows, alimony rows and detail lines held in four write sets, plus queued SQL. CreateMgrGravacao
 * builds the child managers, PrepareGravacao opens the sets empty, and PostFolhaComplementar then
 * runs once per share, giving header and children the same key values. Data leaves either as a
 * statement list from CommitFolhaComplementarScript or directly through CommitFolhaComplementar,
 * which then empties the sets. FListaExclusao and FListaFN gather statements across shares, apart
 * from the sets.
 */
#include "payroll/intermittent/uQRHF_EMP_TFOLTOMCOMPINTDBMGR.h"

#include "engine/uCalculo.h"
#include "foundation/uClasseDependentePensaoFolha.h"
#include "payroll/complementary/uGravacaoFolhaComplementar.h"
#include "payroll/taker/uGravacaoParcelasTomador.h"
#include "payroll/uGravacaoPensoes.h"
#include "payroll/uGravacaoVerbas.h"
#include "payroll/uScriptGravacao.h"
#include "platform/Exceptions.h"
#include "platform/jovcomp/uCategoriasInconsistencia.h"
#include "platform/jovcomp/uContabilizacao.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/ombrel/uVerbasCalc.h"

#include "platform/Referencia.h"
#include <cstdio>
#include <utility>

namespace folha {

namespace folha_tomador_comp_int {
Currency Max0(Currency c) { return c < Currency() ? Currency() : c; }
// Pads with leading zeros up to prDigitos, so Zeros(42, 5) gives "00042". The width is a minimum:
// Zeros(1234567, 5) keeps all seven digits.
std::string Zeros(int prValor, int prDigitos) {
    char t[32];
    std::snprintf(t, sizeof t, "%0*d", prDigitos, prValor);
    return t;
}
} // namespace folha_tomador_comp_int
using namespace folha_tomador_comp_int;

// The three child managers are raw pointers that start null, so a manager not made by
// CreateMgrGravacao is destroyed without harm; the query and the developments register are
// released by their unique_ptr.
TQRHF_EMP_TFOLTOMCOMPINTMGR::~TQRHF_EMP_TFOLTOMCOMPINTMGR() {
    delete FDAOVerbaFC;
    delete FDAODepPensao;
    delete FDAODetVerba;
}

TQRHF_EMP_TFOLTOMCOMPINTMGR *TQRHF_EMP_TFOLTOMCOMPINTMGR::CreateMgrGravacao(TComponent *prOwner) {
    auto *m = CreateMgr(prOwner, false);
    m->SetIndexFieldNames("BDCODEMP;BDCODCOL;BDCODCONTTI;BDREFTOMADOR;BDREFFC;BDORDEM");
    m->FDAOVerbaFC = TQRHF_EMP_TVERBAFCTOMINTMGR::CreateMgr(m, true);
    m->FDAODepPensao = TQRHF_EMP_TFCTINTPENSAO_DEPMGR::CreateMgr(m, true);
    m->FDAODetVerba = TQRHF_EMP_TVERBAFCTINT_DETMGR::CreateMgr(m, true);
    // These two get no owner because the unique_ptr members alone hold them.
    m->FDAOAux.reset(TSQLMGR::CreateMgr(nullptr));
    m->FDAOIncorporadora.reset(TQEF_EMP_TCADEMPREENDIMENTOMGR::CreateMgr(nullptr, false, false));
    return m;
}

// FCalculo is only borrowed from the caller of PostFolhaComplementar, so it is reset here and
// never deleted by this class.
bool TQRHF_EMP_TFOLTOMCOMPINTMGR::Inicializa() {
    TQRHF_EMP_TFOLTOMCOMPINT::Inicializa();
    FTipoCalculoRecontabiliza = TTipoCalculoRecontabiliza::tcrFolhaNormalTomador;
    FCalculo = nullptr;
    FArrayComp.clear();
    return true;
}

void TQRHF_EMP_TFOLTOMCOMPINTMGR::PrepareGravacao() {
    // "first 0" brings the column layout without any stored row, so the set holds just what this
    // run appends.
    CommandText("select first 0 * from QRHF_EMP_TFOLTOMCOMPINT");
    if (FDAOVerbaFC)
        FDAOVerbaFC->PrepareGravacao();
    if (FDAODepPensao)
        FDAODepPensao->PrepareGravacao();
    if (FDAODetVerba)
        FDAODetVerba->PrepareGravacao();
}

bool TQRHF_EMP_TFOLTOMCOMPINTMGR::PostFolhaComplementar(TCalculo *prCalculo, const TResultadoFolhaComplementar &r,
                                                        const TParcelaCompIntTomador &prParcela) {
    FCalculo = prCalculo;
    TCalculo &calc = *prCalculo;
    // Without the employee's whole payroll the share stands for it, and both references then name
    // the same result.
    const TResultadoFolhaComplementar &todo = prParcela.Colaborador ? *prParcela.Colaborador : r;
    const int e = calc.GetCODEMP(), c = calc.GetCODCOL(), cont = prParcela.Contrato, ordem = prParcela.Ordem;
    const int ref = r.RefFolhaNormal ? r.RefFolhaNormal : calc.FReferencia;
    // The payment date as a number ties the rows together: it goes to BDREFFC in the header and
    // its children and to BDTAGFT in the bare row.
    const int chave = AnoMesDia(r.DataPagFolhaComp);
    const int erros = FInconsistencias ? FInconsistencias->CountErros() : 0;

    // Something to store: net pay, or a positive item other than rounding and overflow.
    if (!gravacao_complementar::TemValorAPagar(calc, r)) {
        if (FInconsistencias)
            FInconsistencias->Add_Erro("Valor da folha complementar está zerado! Empresa: " + Zeros(e, 5) +
                                           ". Colaborador: " + Zeros(c, 6) + " - " + calc.GetNOMCOL() + ".",
                                       ciNenhum);
        return false;
    }
    // These refusals, like the one above, come before the lists and write sets are touched, so a
    // false result leaves no part of the share queued.
    if ((FInconsistencias && FInconsistencias->CountErros() != erros) ||
        (FContabiliza && !FContabiliza->Debito_Credito_Lote_OK(false)))
        return false;

    // The share's bare row of the month's per-taker intermittent payroll, tagged with the payment date:
    // replaced at a notice projection of an employee still employed, else inserted when the share has none.
    const std::vector<Variant> linha{Variant(e),   Variant(c),     Variant(cont),
                                     Variant(ref), Variant(ordem), Variant(chave)};
    // The column order here must stay that of linha, which also feeds the deletion below; the
    // placeholders are filled by position.
    const std::string insere = "insert into QRHF_EMP_TFOLHATOMINT (BDCODEMP,BDCODCOL,BDCODCONTTI,BDREFTOMADOR,BDORDEM,"
                               "BDTAGFT) values (?, ?, ?, ?, ?, ?)";
    if (!todo.Calculo.DemitidoNoMes && todo.ProjecaoAvisoNoMes) {
        // The payment key is part of the condition, so bare rows of the same share tagged with
        // another payment date stay. The deletion and the insertion go to separate lists because
        // every deletion has to run before the new row is inserted.
        FListaExclusao.Add("delete from QRHF_EMP_TFOLHATOMINT where (BDCODEMP = ?) and (BDCODCOL = ?) and (BDCODCONTTI "
                           "= ?) and (BDREFTOMADOR = ?) and (BDORDEM = ?) and (BDTAGFT = ?)",
                           linha);
        FListaFN.Add(insere, linha);
    } else if (FDAOAux) {
        // The tag is left out on purpose of the condition: a bare row stored for another payment
        // date already serves, and no second one is queued. The month comes before the convocation
        // here, unlike in linha, so that vector cannot be passed instead.
        FDAOAux->CommandText("select first 1 BDCODEMP, BDCODCOL, BDCODCONTTI, BDREFTOMADOR from QRHF_EMP_TFOLHATOMINT "
                             "where (BDCODEMP = ?) and (BDCODCOL = ?) and (BDREFTOMADOR = ?) and (BDCODCONTTI = ?) "
                             "and (BDORDEM = ?)",
                             {Variant(e), Variant(c), Variant(ref), Variant(cont), Variant(ordem)});
        if (FDAOAux->IsEmpty())
            FListaFN.Add(insere, linha);
    }

    // Closes a record that may still be open before the new header is started; the header's
    // setters and GravaCabecalho then work on the appended row until the next Post.
    Post();
    Append();
    SetCODEMP(e);
    SetCODCOL(c);
    SetCODCONTTI(cont);
    SetREFFC(chave);
    SetREFTOMADOR(ref);
    SetORDEM(ordem);
    SetDATAPAGFC(r.DataPagFolhaComp);
    GravaCabecalho(r, todo);
    // With TotaisDaParcela set, a share that added 400 to a batch now at 1000 stores 400;
    // otherwise the header takes the batch's 1000, or zero when there is no accounting manager.
    SetCREDITOFC(prParcela.TotaisDaParcela ? prParcela.Credito
                 : FContabiliza            ? FContabiliza->FValor_Credito_Lote
                                           : Currency());
    SetDEBITOFC(prParcela.TotaisDaParcela ? prParcela.Debito
                : FContabiliza            ? FContabiliza->FValor_Debito_Lote
                                          : Currency());
    Post();
    GravaVerbas(calc, e, c, cont, ref, chave, ordem);
    // A null payment date gives the alimony rows payment month 0.
    GravaPensoes(calc, e, c, cont, ref, chave, ordem,
                 r.DataPagFolhaComp.IsNull() ? 0 : r.DataPagFolhaComp.Referencia());
    // The details come from the employee's whole payroll, so GravaDetalhes has to pick the lines
    // of this share.
    if (todo.Calculo.Detalhe)
        GravaDetalhes(*todo.Calculo.Detalhe, e, c, cont, ref, chave, ordem);
    return true;
}

void TQRHF_EMP_TFOLTOMCOMPINTMGR::GravaCabecalho(const TResultadoFolhaComplementar &r,
                                                 const TResultadoFolhaComplementar &todo) {
    // i: the share's figures; the earlier payrolls' bases (BaseIRN, BaseSF...) are the employee's.
    const TResultadoFolhaNormal &i = r.Calculo;
    SetBFGTSFC(i.BaseFGTS);
    SetFGTSFC(i.ValFGTS);
    SetFGTSCSFC(i.ValFGTSCS);
    SetBFGTS13FC(i.BaseFGTS13);
    SetFGTS13FC(i.ValFGTS13);
    SetFGTS13CSFC(i.ValFGTSCS13);
    SetMAIORREMFC(i.ValMaiorRem);

    // INSS: the share's own base, unless the month's notice projection leaves nothing to pay now.
    const bool inss = todo.Calculo.DemitidoNoMes || !todo.ProjecaoAvisoNoMes || !i.BaseINSS.IsZero();
    SetBINSSFC(inss ? r.SomaVerbasINSSN : Currency());
    SetALIQINSSFC(inss ? i.AliqINSS : Currency());
    SetINSSFC(inss ? i.ValINSS : Currency());
    SetBINSS13FC(inss ? r.SomaVerbasINSS13 : Currency());
    SetALIQINSS13FC(inss ? i.AliqINSS13 : Currency());
    SetINSS13FC(inss ? i.ValINSS13 : Currency());
    SetBINSSAPFC(inss ? r.SomaVerbasINSSNAP : Currency());
    SetINSSAPFC(inss ? Max0(i.ValorINSSAP) : Currency());
    SetBINSS13APFC(inss ? r.SomaVerbasINSS13AP : Currency());
    SetINSS13APFC(inss ? Max0(i.ValorINSS13AP) : Currency());

    // IRRF: with the earlier payrolls' base the month's is below zero, there is none; the simplified
    // deduction takes the calculated base.
    const Currency s = r.SomaVerbasIRN + r.BaseIRN;
    const bool ir = !(s < Currency());
    SetBIRRFFC(ir ? (i.TipoDeducaoUtilizada == 1 ? i.BaseIR : s) : Currency());
    SetALIQIRRFFC(ir ? i.AliqIR : Currency());
    SetIRRFFC(ir ? i.ValIR : Currency());
    // The 13th salary repeats the test with its own sum and deduction type, so one of the two
    // taxes can be zeroed while the other stays.
    const Currency s13 = r.SomaVerbasIR13 + r.BaseIR13;
    const bool ir13 = !(s13 < Currency());
    SetBIRRF13FC(ir13 ? (i.TipoDeducaoUtilizadaDecimo == 1 ? i.BaseIR13 : s13) : Currency());
    SetALIQIRRF13FC(ir13 ? i.AliqIR13 : Currency());
    SetIRRF13FC(ir13 ? i.ValIR13 : Currency());
    SetBIRRFFEFC(i.BaseIRFe);
    SetIRRFFEFC(i.ValIRFe);

    // A base below that of the earlier payrolls is stored as zero; an equal one is kept.
    SetBSALFAMFC(i.BaseSF < r.BaseSF ? Currency() : i.BaseSF);
    // Only the family allowance beyond what was already paid is stored: 100 against 60 gives 40,
    // and 50 against 60 gives 0 instead of a negative amount.
    SetSALFAMFC(Max0(i.ValorSFVerba - r.ValorSF));
    SetBRAISFC(i.ValRais);
    SetSALBASEHE(i.BaseHE);
    SetDEPFC(i.DepIrCalc);
    SetLIQUIDO(i.Liquido);
    SetBASEPISFC(i.BaseFNPIS);
    SetBASEPISFEFC(i.BaseFEPIS);
    SetBASEPIS13FC(i.Base13PIS);
    SetSALBASEFC(todo.Calculo.SalBaseDiaFolha);
    SetBSALMATEMPFC(i.BaseMaternidade);
    SetSALMATEMPFC(i.BaseMaternidade);
    SetBINSSMVFC(i.BaseMV);
    SetBINSSMV13FC(r.BaseMV13);
    SetINSSMVFC(r.ValorMV);
    SetINSSMV13FC(r.ValorMV13);
    SetSALMATPAGEMP13(i.BaseMaternidade13FN);
    // The column is left unset when there is no positive agreement code.
    if (r.CodigoAcConv > 0)
        SetCODACCONV(r.CodigoAcConv);
    gravacao_complementar::GravaMesesDireito13(*this, i.Direito13PBM);
    SetFOLHAAUTOMATICA_Bool(false);
    FieldByName("BDCODTIPOFC").SetValue(Variant(r.TipoFolhaComp));
    if (!r.DataGRRFFC.IsNull())
        SetDATAGRRFFC(r.DataGRRFFC);
    SetBASEINSSNMVNOVO(i.BINSSNMVNovo);
    SetBASEINSS13MVNOVO(i.BINSS13MVNovo);
    // The gross IR bases before the reduction are the employee's, as his tax was calculated.
    const TResultadoFolhaNormal &t = todo.Calculo;
    // These columns are written by name instead of through setters. The reduction rows read t and
    // the others i, so a new entry has to choose between the employee's figure and the share's.
    const std::pair<const char *, Currency> porNome[] = {{"BDBASEFGTSMESESOCIAL", i.BaseFGTSMensal_eSocial},
                                                         {"BDVALORFGTSMESESOCIAL", i.ValorFGTSMensal_eSocial},
                                                         {"BDBASEFGTS13ESOCIAL", i.BASEFGTS13_eSocial},
                                                         {"BDVALORFGTS13ESOCIAL", i.ValorFGTS13_eSocial},
                                                         {"BDBASEFGTSINDESOCIAL", i.BaseFGTSIndenizado_eSocial},
                                                         {"BDVALORFGTSINDESOCIAL", i.ValorFGTSIndenizado_eSocial},
                                                         {"BDFGTS13IND", i.ValFGTS13Ind},
                                                         {"BDFGTSFEIND", i.ValFGTSFeInd},
                                                         {"BDBASEIRBRUTARED", t.BaseIRBruta},
                                                         {"BDBASEIR13BRUTARED", t.BaseIR13Bruta},
                                                         {"BDVALORIRBRUTARED", t.ValorIRBruto},
                                                         {"BDVALORIR13BRUTARED", t.ValorIR13Bruto},
                                                         {"BDVALORRED", t.ValorRedutor},
                                                         {"BDVALOR13RED", t.Valor13Redutor}};
    for (const auto &[coluna, valor] : porNome)
        FieldByName(coluna).SetValue(Variant(valor));
}

// The shared routine receives the calculation's items, and the lambda supplies the share's key.
// These values must match the header's, or the items would no longer belong to it.
void TQRHF_EMP_TFOLTOMCOMPINTMGR::GravaVerbas(TCalculo &calc, int e, int c, int cont, int ref, int chave, int ordem) {
    if (!FDAOVerbaFC)
        return;
    TQRHF_EMP_TVERBAFCTOMINTMGR &g = *FDAOVerbaFC;
    gravacao_complementar::GravaVerbas(g, *calc.FVerbas, [&](const TVerbaCalc &v) {
        g.SetCODEMP(e);
        g.SetCODCOL(c);
        g.SetCODCONTTI(cont);
        g.SetREFFC(chave);
        g.SetREFTOMADOR(ref);
        g.SetORDEM(ordem);
        g.SetORVERBAVFC(int(v.wOrVerba));
    });
}

// A calculation without an alimony list writes nothing. The beneficiary code completes the key,
// since one share can pay several beneficiaries.
void TQRHF_EMP_TFOLTOMCOMPINTMGR::GravaPensoes(TCalculo &calc, int e, int c, int cont, int ref, int chave, int ordem,
                                               int mesPagamento) {
    if (!calc.FListaDepPensao || !FDAODepPensao)
        return;
    TQRHF_EMP_TFCTINTPENSAO_DEPMGR &g = *FDAODepPensao;
    gravacao_pensoes::GravaPensoes(g, *calc.FListaDepPensao, e, c, true, [&](const TDependentesPensao &dep) {
        g.SetCODCONTTI(cont);
        g.SetORDEM(ordem);
        g.SetCODBENEF(dep.FCodDpn);
        g.SetREFTOMADOR(ref);
        g.SetREFFC(chave);
        g.SetREFPAGPEND(mesPagamento);
    });
}

// Walks the whole detail set and copies the lines that concern this share. It changes the index of
// d and leaves its cursor at the end, so a caller that reads d afterwards must position it again.
void TQRHF_EMP_TFOLTOMCOMPINTMGR::GravaDetalhes(TDAOFactory &d, int e, int c, int cont, int ref, int chave, int ordem) {
    if (!FDAODetVerba)
        return;
    d.SetIndexFieldNames("BDCODEMP;BDCODCOL;BDTIPODET");
    // A detail set without this column cannot tell shares apart; only the lines of types 3 and 6
    // are then stored.
    const bool temOrdem = d.FindField("BDORDEM") >= 0;
    TQRHF_EMP_TVERBAFCTINT_DETMGR &g = *FDAODetVerba;
    for (d.First(); !d.Eof(); d.Next()) {
        if (d.FN("BDCODEMP").AsInteger() != e || d.FN("BDCODCOL").AsInteger() != c)
            continue;
        // The lines of the share's order; vacation on termination and alimony go to every share.
        const int tipo = d.FN("BDTIPODET").AsInteger();
        const bool daParcela = temOrdem && !d.FN("BDORDEM").IsNull() && d.FN("BDORDEM").AsInteger() == ordem;
        // For the share of order 2, a type 1 line of order 2 worth 50 is kept and the same line of
        // order 1 is skipped, while a type 3 line passes whatever its order. A zero value drops
        // the line in every case.
        if ((!daParcela && tipo != 3 && tipo != 6) || d.FN("BDVALV").AsCurrency().IsZero())
            continue;
        g.Post();
        g.Append();
        g.SetITEMFCTD(0);
        g.SetCODEMP(e);
        g.SetCODCOL(c);
        g.SetORDEM(ordem);
        g.SetCODCONTTI(cont);
        g.SetCODVER(d.FN("BDCODVER").AsInteger());
        g.SetREFTOMADOR(ref);
        g.SetREFFC(chave);
        gravacao_verbas::CopiaDetalheFCTD(g, d, tipo);
        g.Post();
    }
}

// Deletions go in first because a replaced bare row has the same key and tag as its new version;
// run later, the deletion would remove the row just inserted. Both lists are cleared once copied,
// so the next call does not repeat their statements.
std::unique_ptr<TListaScript> TQRHF_EMP_TFOLTOMCOMPINTMGR::CommitFolhaComplementarScript() {
    auto lista = std::make_unique<TListaScript>();
    lista->AddAll(FListaExclusao);
    lista->AddAll(FListaFN);
    FListaExclusao.Clear();
    FListaFN.Clear();
    AcrescentaInsercoes(*lista, *this, {FDAOVerbaFC, FDAODetVerba, FDAODepPensao});
    return lista;
}

void TQRHF_EMP_TFOLTOMCOMPINTMGR::ExcluiDadosLista() {
    ExcluiParcelasTomador(FListaExclusao, "a folha complementar intermitente por tomador");
}

void TQRHF_EMP_TFOLTOMCOMPINTMGR::CommitFolhaComplementar() {
    // The rows of the write sets at once: a share never goes without its items.
    GravaParcelasTomador(*this, {FDAOVerbaFC, FDAODepPensao, FDAODetVerba}, FListaExclusao,
                         "a folha complementar intermitente por tomador");
    // Empties the sets after the write so that the next batch does not store the same rows again.
    RollbackFolhaComplementar();
}

// Each child set is checked for null because only CreateMgrGravacao makes them; the header set is
// the manager itself and is always rolled back.
void TQRHF_EMP_TFOLTOMCOMPINTMGR::RollbackFolhaComplementar() {
    if (FDAOVerbaFC)
        FDAOVerbaFC->RollbackVerbaFComp();
    if (FDAODepPensao)
        FDAODepPensao->RollbackDepPensao();
    if (FDAODetVerba)
        FDAODetVerba->RollbackVerbaDetalhe();
    tabela::Rollback(*this);
}

} // namespace folha
