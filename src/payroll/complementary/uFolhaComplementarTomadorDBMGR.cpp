/*
 * Turns each taker's share of a complementary payroll into rows held in memory, and writes a whole
 * run of them at once. A run creates the manager with its child sets, prepares them empty, posts
 * the shares one by one and then commits. Posting first refuses shares with nothing to pay or with
 * an unbalanced accounting batch, then queues the key row, the header, the items, the alimony and
 * the item details. The same company, employee, month, payment key and order are repeated on those
 * rows and are what ties them together. If accounting is on, a share's postings must be made
 * before it is posted, because the header copies the batch totals.
 */
#include "payroll/complementary/uFolhaComplementarTomadorDBMGR.h"

#include "engine/uCalculo.h"
#include "foundation/uClasseDependentePensaoFolha.h"
#include "payroll/complementary/uGravacaoFolhaComplementar.h"
#include "payroll/normal/uCalculo_FolhaNormal.h"
#include "payroll/taker/uGravacaoParcelasTomador.h"
#include "payroll/uGravacaoPensoes.h"
#include "payroll/uGravacaoVerbas.h"
#include "platform/Exceptions.h"
#include "platform/jovcomp/uContabilizacao.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovcomp/uQEF_EMP_TCADEMPREENDIMENTOMGR.h"
#include "platform/jovconn/uConexao.h"
#include "platform/ombrel/uVerbasCalc.h"

#include "platform/Referencia.h"
#include <cstdio>

namespace folha {

namespace folha_complementar_tomador {
// Floors an amount at zero: -12.50 becomes 0 and 12.50 is returned as it is. The header uses it
// only for the vacation income-tax base and the two family-allowance columns; the other figures
// keep their sign.
Currency Max0(Currency c) { return c < Currency() ? Currency() : c; }
std::string Zeros(int prValor, int prDigitos) {
    char t[32];
    // The star takes the width from the argument list, so the width must come before the value.
    // Zeros(42, 5) gives "00042"; a number longer than the width is not cut, so 123456 with width
    // 5 stays "123456".
    std::snprintf(t, sizeof t, "%0*d", prDigitos, prValor);
    return t;
}
} // namespace folha_complementar_tomador
using namespace folha_complementar_tomador;

TFolhaComplementarTomadorMGR::~TFolhaComplementarTomadorMGR() = default;

// Each child set is reachable through two pointers to one object: the inherited field, for code
// that knows only the parent class, and the Tom field with the concrete type, which the methods
// below use. Both must be assigned together, or inherited code and this class would work on
// different sets.
TFolhaComplementarTomadorMGR *TFolhaComplementarTomadorMGR::CreateMgrGravacao(TComponent *prOwner) {
    auto *m = Criar(prOwner, consts::dmFolhaEmpresaConsulta);
    m->SetIndexFieldNames("BDCODEMP;BDCODCOL;BDREFTOMADOR;BDREFFC;BDORDEM");
    // The plain payroll's write sets, each of the per-taker table (freed by the plain manager).
    m->FDAOVerbaFC = m->FDAOVerbaFCTom = TVerbasFolhaCompTomadorMGR::CreateMgr(m, true);
    m->FDAODepPensao = m->FDAODepPensaoTom = TQRHF_EMP_TFCTPENSAO_DEPMGR::CreateMgr(m, true);
    m->FDAODetVerba = m->FDAODetVerbaTom = TQRHF_EMP_TVERBAFCT_DETMGR::CreateMgr(m, true);
    // Unlike the write sets, this register is created without an owner; the unique_ptr alone frees
    // it, so it must not be given an owner as well.
    m->FDAOIncorporadora.reset(TQEF_EMP_TCADEMPREENDIMENTOMGR::CreateMgr(nullptr, false, false));
    return m;
}

// The parent runs first so that the posting type set afterwards is the one that stands. The index
// wIndRef points into FArrayComp, so the two are reset together; an old index would refer to an
// entry that is gone.
bool TFolhaComplementarTomadorMGR::Inicializa() {
    TFolhaComplementarTomador::Inicializa();
    FTipoCalculoRecontabiliza = TTipoCalculoRecontabiliza::tcrFolhaNormalTomador;
    FArrayComp.clear();
    wIndRef = 0;
    return true;
}

void TFolhaComplementarTomadorMGR::PrepareGravacao() {
    // "first 0" makes Firebird return the columns without any row: the set opens with the table's
    // structure, and what it later holds is only what this run appends.
    CommandText("select first 0 * from QRHF_EMP_TFOLTOMCOMP");
    if (FDAOVerbaFCTom)
        FDAOVerbaFCTom->PrepareGravacao();
    // The alimony's structure is the manager's own table's.
    if (FDAODepPensaoTom)
        FDAODepPensaoTom->PrepareGravacao();
    if (FDAODetVerbaTom)
        FDAODetVerbaTom->PrepareGravacao();
    // The statements of a batch that was not written (its postings did not balance) do not reach the next.
    FlistaExclusao.Clear();
    // Neither the commit nor the rollback below touches this list, so key rows queued by an
    // earlier run would still be there if it were not emptied here.
    FListaFN.Clear();
}

// Both refusals come before the first row or statement is queued, so a share that returns false
// leaves nothing behind in the sets or lists. After them the order is fixed: key row, header, then
// the rows that hang on the header.
bool TFolhaComplementarTomadorMGR::PostFolhaComplementar(TCalculo *prCalculo, const TResultadoFolhaComplementar &r,
                                                         const TParcelaComplementarTomador &prParcela) {
    FCalculo = prCalculo;
    TCalculo &calc = *prCalculo;
    const int e = calc.GetCODEMP(), c = calc.GetCODCOL(), ordem = prParcela.Ordem;
    // The result's own month wins when it is not 0; otherwise the month of the calculation is
    // used. This value goes to BDREFTOMADOR on all rows of the share.
    const int ref = r.RefFolhaNormal ? r.RefFolhaNormal : calc.FReferencia;
    // The payment date as a YYYYMMDD number, so the fifth of March ends in 0305. It is stored as
    // BDREFFC in the payroll tables and as BDTAGFT in the key row.
    const int chave = AnoMesDia(r.DataPagFolhaComp);

    // Something to store: net pay, or a positive item other than rounding and overflow.
    if (!gravacao_complementar::TemValorAPagar(calc, r)) {
        // The entry is only information and needs a list to go to; without one the share is still
        // refused, silently.
        if (FInconsistencias)
            FInconsistencias->Add_Informativo("Valor da folha complementar está zerado! Empresa: " + Zeros(e, 5) +
                                              ". Colaborador: " + Zeros(c, 6) + " - " + calc.GetNOMCOL() +
                                              ". Centro de custos/Tomador: " + std::to_string(prParcela.CodTPCC));
        return false;
    }
    // Without an accounting object the balance test is skipped and the share is stored without
    // postings.
    if (FContabiliza && !FContabiliza->Debito_Credito_Lote_OK(false))
        return false;

    // The share's key row in the month's service-taker payroll.
    const std::string insereChave =
        "insert into QRHF_EMP_TFOLHATOMADOR (BDCODEMP,BDCODCOL,BDREFTOMADOR,BDORDEM,BDTAGFT) "
        "values (?, ?, ?, ?, ?)";
    // The order of the values must follow the column list of the insert: company, employee, month,
    // share order, payment key. The delete below takes the payment key before the share order, so
    // this vector cannot be reused for it.
    const std::vector<Variant> chaveLinha{Variant(e), Variant(c), Variant(ref), Variant(ordem), Variant(chave)};
    // When the month holds a notice projection and the employee was not dismissed in it, the row
    // of this payment and order is deleted and inserted again, so posting the same payment twice
    // does not duplicate it. Otherwise the row is inserted only if the month has none for this
    // order, whatever its BDTAGFT: an existing row keeps the payment key it already has.
    if (!r.Calculo.DemitidoNoMes && r.ProjecaoAvisoNoMes) {
        FlistaExclusao.Add("delete from QRHF_EMP_TFOLHATOMADOR where BDCODEMP = ? and BDCODCOL = ? and BDREFTOMADOR = "
                           "? and BDTAGFT = ? and BDORDEM = ?",
                           {Variant(e), Variant(c), Variant(ref), Variant(chave), Variant(ordem)});
        FListaFN.Add(insereChave, chaveLinha);
    } else if (ConexaoAtual()
                   ->Query("select BDCODEMP, BDCODCOL, BDREFTOMADOR from QRHF_EMP_TFOLHATOMADOR where BDCODEMP = ? and "
                           "BDCODCOL = ? and BDREFTOMADOR = ? and BDORDEM = ?",
                           {Variant(e), Variant(c), Variant(ref), Variant(ordem)})
                   .rows.empty())
        FListaFN.Add(insereChave, chaveLinha);

    // Closes a row that may still be open before a new one is started. The setters from here to
    // the next Post act on the current row, so the key and GravaCabecalho must stay between Append
    // and Post.
    Post();
    Append();
    SetCODEMP(e);
    SetCODCOL(c);
    SetREFFC(chave);
    SetREFTOMADOR(ref);
    SetORDEM(ordem);
    TFolhaComplementar::SetDATAPAGFC(r.DataPagFolhaComp);
    GravaCabecalho(calc, r, ordem, chave);
    Post();
    GravaVerbas(calc, e, c, ref, chave, ordem);
    // The last argument is the month of payment, or 0 when the payment date is null.
    GravaPensoes(calc, e, c, ref, chave, ordem, r.DataPagFolhaComp.IsNull() ? 0 : r.DataPagFolhaComp.Referencia());
    // Details exist only if the calculation carried a detail set. The employee's whole items go
    // along as a filter, since the share alone does not show which items the full payroll kept.
    if (r.Calculo.Detalhe)
        GravaDetalhes(calc, *r.Calculo.Detalhe, prParcela.VerbasColaborador, e, c, ref, chave, ordem);
    return true;
}

// Fills the figures of the row that the caller has appended; it neither appends nor posts. The
// last two parameters are unnamed because the caller has already set the order and payment key.
void TFolhaComplementarTomadorMGR::GravaCabecalho(TCalculo &calc, const TResultadoFolhaComplementar &r, int, int) {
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
    SetBDTIPOPROCESSO(r.TipoProcesso);
    SetBDNUMPROCESSO(r.NumeroProcesso);
    SetBDDESCRRA(r.DescricaoRRA);
    SetBDTOTALDESPJDC(r.TotalDespJud);

    // INSS: the share's own base, unless the month's notice projection leaves nothing to pay now.
    auto *normal = dynamic_cast<TCalculo_FolhaNormal *>(&calc);
    // The cast gives null when the calculation is not a TCalculo_FolhaNormal, and the flag is then
    // false instead of failing.
    const bool verdeAmarelo = normal && normal->GetContratoVerdeAmarelo();
    // False only when all four hold: no dismissal in the month, a notice projection, a zero base
    // and no such contract. With a projection and a base of 0 the INSS columns are stored as 0;
    // with a base of 500 they are filled as usual.
    const bool inss = i.DemitidoNoMes || !r.ProjecaoAvisoNoMes || !i.BaseINSS.IsZero() || verdeAmarelo;
    SetBINSSFC(inss ? (r.INSSFixo ? i.BaseINSS : r.SomaVerbasINSSN) : Currency());
    SetALIQINSSFC(inss ? i.AliqINSS : Currency());
    SetINSSFC(inss ? i.ValINSS : Currency());
    // The 13th salary is tested on its own base, so its columns can be filled in a month whose
    // ordinary INSS is zeroed, and the reverse.
    const bool inss13 = i.DemitidoNoMes || !r.ProjecaoAvisoNoMes || !i.BaseINSS13.IsZero() || verdeAmarelo;
    SetBINSS13FC(inss13 ? (r.INSS13Fixo ? i.BaseINSS13 : r.SomaVerbasINSS13) : Currency());
    SetALIQINSS13FC(inss13 ? i.AliqINSS13 : Currency());
    SetINSS13FC(inss13 ? i.ValINSS13 : Currency());
    SetBINSSAPFC(inss ? r.SomaVerbasINSSNAP : Currency());
    SetINSSAPFC(inss ? i.ValorINSSAP : Currency());
    SetBINSS13APFC(inss ? r.SomaVerbasINSS13AP : Currency());
    SetINSS13APFC(inss ? i.ValorINSS13AP : Currency());

    // IRRF of the month: with the earlier payrolls' base below zero there is none.
    if (r.SomaVerbasIRN + r.BaseIRN < Currency()) {
        SetBIRRFFC(Currency());
        SetALIQIRRFFC(Currency());
        SetIRRFFC(Currency());
        SetBIRCOMOUTRASBASES(Currency());
    } else {
        // Unless the tax is fixed, this column holds the share's own sum, while the next one holds
        // the base the tax was worked out on. A share of 300 with an earlier base of 200 stores
        // 300 here; with an earlier base of -500 the sum is -200 and the branch above stores
        // zeros. A sum of exactly 0 comes here.
        SetBIRRFFC(r.IRFixo ? i.BaseIR : r.SomaVerbasIRN);
        SetBIRCOMOUTRASBASES(i.BaseIR);
        SetALIQIRRFFC(i.AliqIR);
        SetIRRFFC(i.ValIR);
    }
    // For the 13th salary the earlier base is part of the stored figure: 300 in the share and 200
    // before give 500, unless the tax is fixed. A sum below zero clears all three columns.
    const Currency s13 = r.SomaVerbasIR13 + r.BaseIR13;
    const bool ir13 = !(s13 < Currency());
    SetBIRRF13FC(ir13 ? (r.IR13Fixo ? i.BaseIR13 : s13) : Currency());
    SetALIQIRRF13FC(ir13 ? i.AliqIR13 : Currency());
    SetIRRF13FC(ir13 ? i.ValIR13 : Currency());
    SetBINSSMVFC(i.BaseMV);
    SetBINSSMV13FC(r.BaseMV13);
    SetINSSMVFC(r.ValorMV);
    SetINSSMV13FC(r.ValorMV13);
    SetBIRRFFEFC(Max0(i.BaseIRFe));
    SetIRRFFEFC(i.ValIRFe);

    SetBSALFAMFC(Max0(i.BaseSF));
    SetSALFAMFC(Max0(i.ValorSFVerba));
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
    Set_13SALMATPAGEMP(i.BaseMaternidade13FN);
    // Optional values are set only when present: a code of 0, an empty statement id, an event type
    // of 0 or a null date leaves its column as Append left it.
    if (r.CodigoAcConv > 0)
        TFolhaComplementar::SetCODACCONV(r.CodigoAcConv);
    SetREFVINCFN(r.RefVincFN);
    if (!FIdeDemonstrativo.empty())
        SetIDDEMONSTRATIVO(FIdeDemonstrativo);
    if (FTipoEvt != 0)
        FieldByName("BDTIPOEVT").SetValue(Variant(FTipoEvt));
    SetFOLHAAUTOMATICA_Bool(i.FolhaAutomatica);
    FieldByName("BDCODTIPOFC").SetValue(Variant(r.TipoFolhaComp));
    if (!r.DataGRRFFC.IsNull())
        SetDATAGRRFFC(r.DataGRRFFC);
    SetBASEINSSNMVNOVO(i.BINSSNMVNovo);
    SetBASEINSS13MVNOVO(i.BINSS13MVNovo);
    // The share's postings are made before it is appended: the batch's totals are the share's.
    if (FContabiliza) {
        // The totals are copied only when accounting is on; otherwise this method leaves both
        // columns alone.
        SetCREDITOFC(FContabiliza->FValor_Credito_Lote);
        SetDEBITOFC(FContabiliza->FValor_Debito_Lote);
    }
    // Refers to the same object as i, so the gross and reducer figures below belong to the share
    // like the rest.
    const TResultadoFolhaNormal &todo = r.Calculo;
    const std::pair<const char *, Currency> porNome[] = {{"BDFGTS13IND", i.ValFGTS13Ind},
                                                         {"BDFGTSFEIND", i.ValFGTSFeInd},
                                                         {"BDBASEFGTSMESESOCIAL", i.BaseFGTSMensal_eSocial},
                                                         {"BDVALORFGTSMESESOCIAL", i.ValorFGTSMensal_eSocial},
                                                         {"BDBASEFGTS13ESOCIAL", i.BASEFGTS13_eSocial},
                                                         {"BDVALORFGTS13ESOCIAL", i.ValorFGTS13_eSocial},
                                                         {"BDBASEFGTSINDESOCIAL", i.BaseFGTSIndenizado_eSocial},
                                                         {"BDVALORFGTSINDESOCIAL", i.ValorFGTSIndenizado_eSocial},
                                                         {"BDBASEIRBRUTARED", todo.BaseIRBruta},
                                                         {"BDBASEIR13BRUTARED", todo.BaseIR13Bruta},
                                                         {"BDVALORIRBRUTARED", todo.ValorIRBruto},
                                                         {"BDVALORIR13BRUTARED", todo.ValorIR13Bruto},
                                                         {"BDVALORRED", todo.ValorRedutor},
                                                         {"BDVALOR13RED", todo.Valor13Redutor}};
    // These columns have no setter in the class's list, so the text must match the table exactly;
    // the compiler cannot catch a misspelt name. Another such column needs only one more pair
    // above.
    for (const auto &[coluna, valor] : porNome)
        FieldByName(coluna).SetValue(Variant(valor));
    gravacao_complementar::GravaMesesDireito13(*this, i.Direito13PBM);
}

// The shared routine walks the calculation's items and calls the lambda to put the share's key on
// each row. ref and chave are both int, so swapping them would compile and store the month in
// BDREFFC and the payment key in BDREFTOMADOR.
void TFolhaComplementarTomadorMGR::GravaVerbas(TCalculo &calc, int e, int c, int ref, int chave, int ordem) {
    if (!FDAOVerbaFCTom)
        return;
    TVerbasFolhaCompTomadorMGR &g = *FDAOVerbaFCTom;
    gravacao_complementar::GravaVerbas(g, *calc.FVerbas, [&](const TVerbaCalc &v) {
        g.SetCODEMP(e);
        g.SetCODCOL(c);
        g.SetORDEM(ordem);
        g.SetREFFC(chave);
        g.SetREFTOMADOR(ref);
        g.SetORVERBAVFC(int(v.wOrVerba));
    });
}

// Writes the alimony rows through the shared routine, the lambda adding the share's key and a
// fresh primary key. That key is drawn from a Firebird generator, which transactions do not roll
// back: a batch that is dropped leaves gaps in the numbers but never a repeated one.
void TFolhaComplementarTomadorMGR::GravaPensoes(TCalculo &calc, int e, int c, int ref, int chave, int ordem,
                                                int mesPagamento) {
    if (!FDAODepPensaoTom || !calc.FListaDepPensao)
        return;
    TQRHF_EMP_TFCTPENSAO_DEPMGR &g = *FDAODepPensaoTom;
    // Every beneficiary of the share, whatever his value.
    gravacao_pensoes::GravaPensoes(g, *calc.FListaDepPensao, e, c, false, [&](const TDependentesPensao &dep) {
        g.SetCODBENEF(dep.FCodDpn);
        g.SetORDEM(ordem);
        g.SetREFTOMADOR(ref);
        g.SetREFFC(chave);
        g.SetREFPEND(Currency());
        g.SetREFPAGPEND(mesPagamento);
        // Each row its own key: the rows of several shares and beneficiaries go in one batch.
        g.SetCODIGOPK(ConexaoAtual()
                          ->Query("select next value for GEN_QRHF_EMP_TFCTPENSAO_DEP from RDB$DATABASE")
                          .rows.at(0)
                          .at(0)
                          .AsInteger());
    });
}

// Copies a detail line only if it passes a chain of tests: same employee, right share, item
// present in the whole payroll and in the share, and a value other than 0. It re-indexes the
// caller's set and leaves its cursor at the end.
void TFolhaComplementarTomadorMGR::GravaDetalhes(TCalculo &calc, TDAOFactory &d, const TVerbasCalc *todo, int e, int c,
                                                 int ref, int chave, int ordem) {
    if (!FDAODetVerbaTom)
        return;
    d.SetIndexFieldNames("BDCODEMP;BDCODCOL;BDTIPODET");
    const bool temOrdem = d.FindField("BDORDEM") >= 0;
    TQRHF_EMP_TVERBAFCT_DETMGR &g = *FDAODetVerbaTom;
    for (d.First(); !d.Eof(); d.Next()) {
        if (d.FN("BDCODEMP").AsInteger() != e || d.FN("BDCODCOL").AsInteger() != c)
            continue;
        // A line of kind 3 goes to every share; the others to the share of their own order.
        const int tipo = d.FN("BDTIPODET").AsInteger();
        // A missing column or a null order counts as 0. For share 2, a line of order 2 passes, a
        // line of order 1 or without order is skipped, and a line of kind 3 passes whatever its
        // order.
        const int ordemLinha = temOrdem && !d.FN("BDORDEM").IsNull() ? d.FN("BDORDEM").AsInteger() : 0;
        if (ordemLinha != ordem && tipo != 3)
            continue;
        const int verba = d.FN("BDCODVER").AsInteger();
        const TVerbaCalc *doColaborador = todo ? todo->GetVerba(verba) : nullptr;
        // Without the employee's items this test is skipped; with them, an item that is absent or
        // zero in the whole payroll gets no detail in any share.
        if (todo && (!doColaborador || doColaborador->wValor.IsZero()))
            continue;
        const TVerbaCalc *daParcela = calc.FVerbas->GetVerba(verba);
        // The share must hold the item too: if the employee has an item of 100 but this share's
        // part is 0, the detail is left out here.
        if (!daParcela || daParcela->wValor.IsZero() || d.FN("BDVALV").AsCurrency().IsZero())
            continue;
        g.Post();
        g.Append();
        g.SetITEMFCTD(0);
        g.SetCODEMP(e);
        g.SetCODCOL(c);
        g.SetORDEM(ordem);
        g.SetCODVER(verba);
        g.SetREFFC(chave);
        g.SetREFTOMADOR(ref);
        gravacao_verbas::CopiaDetalheFCTD(g, d, tipo);
        g.SetINFAUXFCTD(d.FN("BDINFAUX").AsString());
        // Posting inside the loop keeps the last line from being left open when the commit
        // collects the rows.
        g.Post();
    }
}

// Hands over the header set, its three child sets and the queued deletions together, then empties
// the sets so that the same rows are not written again. If the writing throws, the emptying is not
// reached and the sets still hold their rows.
void TFolhaComplementarTomadorMGR::CommitFolhaComplementar() {
    GravaParcelasTomador(*this, {FDAOVerbaFCTom, FDAODepPensaoTom, FDAODetVerbaTom}, FlistaExclusao,
                         "a folha complementar por tomador");
    RollbackFolhaComplementar();
}

// Empties the children before the header, each only if it was created, so it can also be called on
// a manager without write sets.
void TFolhaComplementarTomadorMGR::RollbackFolhaComplementar() {
    if (FDAODepPensaoTom)
        FDAODepPensaoTom->RollbackDepPensao();
    if (FDAODetVerbaTom)
        tabela::Rollback(*FDAODetVerbaTom);
    if (FDAOVerbaFCTom)
        tabela::Rollback(*FDAOVerbaFCTom);
    tabela::Rollback(*this);
}

} // namespace folha
