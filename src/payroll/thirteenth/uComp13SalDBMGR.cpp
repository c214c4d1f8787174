/*
 * Takes the finished result of a 13th-salary complement and turns it into stored rows: a header,
 * its pay items and the alimony per beneficiary. A batch runs in a fixed order: CriaGravacao makes
 * the two writers, PrepareGravacao opens the buffers, PostComp13Salario fills them employee by
 * employee, and CommitComp13Salario writes and clears them. Replacing an earlier complement works
 * through deletes queued in FListaExclusao beside the new rows. The remaining code looks up,
 * deletes and links stored complements, with references written as year and month in one number,
 * such as 202312.
 */
#include "payroll/thirteenth/uComp13SalDBMGR.h"

#include "engine/uCalculo.h"
#include "foundation/uClasseDependentePensaoFolha.h"
#include "payroll/normal/uFolhaNormalDBMGR.h"
#include "platform/Exceptions.h"
#include "platform/Referencia.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uContabilizacao.h"
#include "platform/ombrel/uVerbasCalc.h"

namespace folha {

namespace {
std::string S(int n) { return std::to_string(n); }
// The three numbers go into the SQL as text, which needs no quoting because they are ints. Company
// 1, employee 25 and 202312 give "BDCODEMP = 1 and BDCODCOL = 25 and BDREFC13 = 202312".
std::string Chave(int e, int c, int r) {
    return "BDCODEMP = " + S(e) + " and BDCODCOL = " + S(c) + " and BDREFC13 = " + S(r);
}
//! A company parameter on negative complements in force at the reference.
bool ParametroComp13(const char *prColuna, int prCodEmp, int prRef) {
    // prColuna becomes part of the statement text, so it has to be a column name fixed in the
    // code, as both callers pass. The descending order with "first 1" picks the newest row not
    // later than prRef: with rows at 202201 and 202306, reference 202305 reads the one of 202201.
    TSQLMGR::Emprestimo q;
    q->CommandText(std::string("select first 1 ") + prColuna +
                       " from QRHF_BASE_TEMPPAR where BDCODEMP = ? and BDREFEMP <= ? order by BDREFEMP desc",
                   {Variant(prCodEmp), Variant(prRef)});
    // A company with no parameter row up to the reference counts as having the parameter off.
    return !q->IsEmpty() && tabela::TextoParaBool(q->Fields(0).AsString());
}
} // namespace

void TVerbaC13SalMGR::Select_FolhaComplementar(int e, int c, int r) {
    CommandText("select * from QRHF_EMP_TVERBAC13 where " + Chave(e, c, r));
}

// Takes a year, not a reference: the literal 12 is glued to it, so 2023 becomes 202312 in the
// procedure call.
void TVerbaC13SalMGR::Select_CalculoIndividual(int e, int c, int prAno) {
    CommandText("select * from SPRH_CALC_COMP13SALARIO(" + S(e) + ", " + S(c) + ", " + S(prAno) + "12)");
}

// Gives the alimony rows the column names of item lines (BDREFV, BDVALV and so on), with the
// ignore flags fixed at 'FALSE'. The inner join supplies the beneficiary's name, so a row whose
// beneficiary is not in QRH_EMP_TCOLCON_BENEF does not come out.
void TQRHF_EMP_TC13PENSAO_DEPMGR::Select_CalculoC13(int e, int c, int prAno) {
    CommandText("select X.BDCODVER, X.BDREFPEND BDREFV, X.BDREFAUXPEND BDREFAUXV, X.BDVALPEND BDVALV, 'FALSE' "
                "BDIGNREFAV, 'FALSE' BDIGNREFV, 'FALSE' BDIGNVALV, X.BDCODBENEF BDORDEMDETALHE, 'Dependente: '||"
                "Y.BDNOMBENEF BDDETALHE from QRHF_EMP_TC13PENSAO_DEP X join QRH_EMP_TCOLCON_BENEF Y on (Y.BDCODEMP = "
                "X.BDCODEMP and Y.BDCODCOL = X.BDCODCOL and Y.BDCODBENEF = X.BDCODBENEF)  where X.BDCODEMP = " +
                S(e) + " and X.BDCODCOL = " + S(c) + " and X.BDREFC13 = " + S(prAno) + "12");
}

// Both pointers are null in a manager on which CriaGravacao never ran, and delete accepts that.
TComp13SalMGR::~TComp13SalMGR() {
    delete FDAOVerbaGravacao;
    delete FDaoPensao;
}

// The way to get a manager that can store: PostComp13Salario dereferences both writers without
// testing them, so CriaGravacao must have run first.
TComp13SalMGR *TComp13SalMGR::CreateMgrGravacao(TComponent *prOwner) {
    auto *m = Criar(prOwner, consts::dmFolhaEmpresaConsulta);
    m->CriaGravacao();
    return m;
}

// Meant to run once per manager, since it overwrites both writer pointers without freeing what
// they held.
void TComp13SalMGR::CriaGravacao() {
    SetIndexFieldNames("BDCODEMP;BDCODCOL;BDREFC13");
    FDAOVerbaGravacao = TVerbaC13SalMGR::CreateMgr(this, true);
    FDaoPensao = TQRHF_EMP_TC13PENSAO_DEPMGR::CreateMgr(this, true);
    CriaIncorporadora();
    FListaExclusao.Clear();
}

// Sets the writer pointers to null without deleting them, so it has to come before CriaGravacao,
// not after.
bool TComp13SalMGR::Inicializa() {
    TDAOFactory::Inicializa();
    FTipoCalculoRecontabiliza = TTipoCalculoRecontabiliza::tcrComplemento13;
    FDAOVerbaGravacao = nullptr;
    FDaoPensao = nullptr;
    FArrayComp.clear();
    FCalc = nullptr;
    FListaExclusao.Clear();
    return true;
}

// Opens the header with a condition on a null company, which brings the columns without stored
// rows. Totals and queued deletes start empty, so nothing from a previous batch is written again.
// The null tests let it run on a manager without writers.
void TComp13SalMGR::PrepareGravacao() {
    FTotaisLote = {};
    CommandText("select * from QRHF_EMP_TC13SAL where  BDCODEMP is null");
    if (FDAOVerbaGravacao)
        FDAOVerbaGravacao->PrepareGravacao();
    FListaExclusao.Clear();
    if (FDaoPensao)
        FDaoPensao->CarregaEstruturaTabela();
}

const TCalculo13PadraoMGR::TContabil13 &TComp13SalMGR::Contabil() const {
    static const TContabil13 k{int(TTipoCalculoRH::tcalcComplemento13), true, "LIQC13", "FGTSC13SEFIP", "Complemento 13º", tcoaComplento13, true};
    return k;
}

const TCalculo13PadraoMGR::TRecontabil13 &TComp13SalMGR::Recontabil() const {
    static const TRecontabil13 k{"QRHF_EMP_TC13SAL",   "BDREFC13",  "BDFGTSC13", "BDDATAPGTOC13",
                                 "QRHF_EMP_TVERBAC13", "BDVALVC13", "BDREF13",   false, "SP_QRHF_RETORNA_TOMADOR_13", "BDREF13"};
    return k;
}

// Postings are dated by the complement's reference; the payment date that comes as second argument
// is ignored.
TDateTime TComp13SalMGR::DataLancamento(int prRef, TDateTime) const { return UltimoDiaMes(prRef); }

// Returns the insert that links a posting to the current FLinhaCalculo and fills its parameters,
// all but the last. BDCHAVE has a placeholder but no value here: types 1 and default have six
// placeholders for five values, type 2 has seven for six. The caller must add the key at the end.
// The tables are the ones GetScriptDeleteIntermediarios empties, so keep the two in step.
std::string TComp13SalMGR::Vinculo(int prTipo, std::vector<Variant> &p, int prCodVer) const {
    const TLinhaCalculo13Online &rc = FLinhaCalculo;
    p = {Variant(rc.CodCol), Variant(rc.Referencia), Variant(rc.Ref13), Variant(rc.CodEmp), Variant(rc.CodEmpSuc)};
    switch (prTipo) {
    case 1:
        return "insert into TOL_QRHF_EMP_TCALC_C13 (BDCODCOL, BDREFC13, BDREF13, BDCODEMP, BDCODEMPSUC, BDCHAVE) "
               "values (?, ?, ?, ?, ?, ?)";
    case 2:
        p.push_back(Variant(prCodVer));
        return "insert into TOL_QRHF_EMP_TVERBA_C13 (BDCODCOL, BDREFC13, BDREF13, BDCODEMP, BDCODEMPSUC, BDCODVER, "
               "BDCHAVE) values (?, ?, ?, ?, ?, ?, ?)";
    default:
        return "insert into TOL_QRHF_EMP_TFGTS_C13 (BDCODCOL, BDREFC13, BDREF13, BDCODEMP, BDCODEMPSUC, BDCHAVE) "
               "values (?, ?, ?, ?, ?, ?)";
    }
}

bool TComp13SalMGR::AceitaComp13Negativo(int prCodEmp, int prRef) {
    return ParametroComp13("BDCALCC13FNNEGEMP", prCodEmp, prRef);
}

bool TComp13SalMGR::GetDescCompl13Negativo(int prCodEmp, int prRef) {
    return ParametroComp13("BDDESCCOMPL13NEG", prCodEmp, prRef);
}

// A positive net is kept at once and a negative one depends on the company's parameter. With a net
// of exactly 0, earnings 300 and deductions 300 go on to the overflow test, while 0 and 0 are
// refused.
bool TComp13SalMGR::DeveGravar(TCalculo &calc, const TResultado13Salario &r) {
    if (r.Liquido > Currency())
        return true;
    if (r.Liquido < Currency())
        return AceitaComp13Negativo(calc.GetCODEMP(), calc.FReferencia);
    if (r.Proventos <= Currency() && r.Descontos <= Currency())
        return false;
    // A zero net is kept only if some item belongs to class 9.002 and the company discounts
    // negative complements; the parameter query is skipped when no such item exists.
    bool estouro = false;
    for (const auto &v : *calc.FVerbas)
        estouro = estouro || v->ClaVer("9.002");
    return estouro && GetDescCompl13Negativo(calc.GetCODEMP(), calc.FReferencia);
}

// Returns false in two different situations: the accounting failed, and then no delete is queued,
// or the result is not to be kept, and then the earlier complement is still queued for deletion. A
// caller can't tell them apart by the answer alone.
bool TComp13SalMGR::PostComp13Salario(TCalculo *prCalculo, const TResultado13Salario &r) {
    TCalculo &calc = *prCalculo;
    const int e = calc.GetCODEMP(), c = calc.GetCODCOL(), ref = calc.FReferencia;
    FServicoAutomatico = FolhaAutomatica(r);
    const bool grava = DeveGravar(calc, r);
    FCalc = &calc;
    // Both branches must pass before the delete below is queued. A result that is not kept posts
    // nothing here, yet a lot that fails its debit and credit check still stops the method, which
    // leaves the stored complement in place.
    if (grava) {
        if (!PostaContabilizacao(calc, "complemento de 13º salário", r.LiquidoAd13, r.ValFGTS13, UltimoDiaMes(ref),
                                 r.Ref13Salario))
            return false;
    } else if (FContabiliza && !FContabiliza->Debito_Credito_Lote_OK(false))
        return false;
    VerificaTextosVerbas(*FDAOVerbaGravacao, calc);
    // The earlier complement of the key goes even when this one is not kept.
    FListaExclusao.Add("delete from QRHF_EMP_TC13SAL where BDCODEMP = ? and BDCODCOL = ? and BDREFC13 = ?",
                       {Variant(e), Variant(c), Variant(ref)});
    if (!grava)
        return false;

    const TDateTime pagamento = calc.GetDataPagamento();
    Post();
    Append();
    SetCODEMP(e);
    SetCODCOL(c);
    SetREF13(r.Ref13Salario);
    SetREFC13(ref);
    SetBASEIRC13(r.BaseIR13.ToDouble());
    // Only the part above BINSS13Pago goes into this base, and BINSS13Pago itself goes into
    // BDBINSS13C13. With a base of 3000 and 2500 in BINSS13Pago, the header keeps 500 and 2500.
    SetBASEINSSC13(r.BaseINSS13 - r.BINSS13Pago);
    SetBASEFGTSC13(r.BaseFGTS13);
    SetBASERAISC13(r.ValRais);
    SetFGTSC13(r.ValFGTS13);
    SetFGTSCSC13(r.ValFGTSCS13);
    SetPERCIRC13(r.AliqIR.ToDouble());
    SetVALORIRC13(r.ValIR13);
    SetPERCINSSC13(r.AliqINSS);
    SetVALORINSSC13(r.ValINSS13);
    SetBASEPISFCC13(r.BasePIS);
    SetBSALFAMC13(r.BaseSF);
    SetSALFAMC13(r.ValSF);
    SetBSALMATEMPC13(r.BaseMaternidade - r.BaseMV13);
    SetSALMATEMPC13(r.BaseMaternidade - r.ValorMV13);
    // Same difference as the INSS base, but 0 when the RAT percentage is zero.
    SetBRATAPOC13(calc.GetPercRAT().IsZero() ? Currency() : r.BaseINSS13 - r.BINSS13Pago);
    SetESTPROVC13(r.EstouroProvento);
    // Without an accounting object both lot totals are stored as 0.
    SetCREDITOC13(FContabiliza ? FContabiliza->FValor_Credito_Lote : Currency());
    SetDEBITOC13(FContabiliza ? FContabiliza->FValor_Debito_Lote : Currency());
    SetBDLiquido(r.Liquido);
    SetDATAPGTOC13(pagamento);
    SetDATAPREVCALCULO(r.DataPrevisaoCalculo);
    SetPAGOFNC13_Bool(r.PagoFN);
    SetSALBASEC13(r.SalBase.ToDouble());
    SetBINSS13C13(r.BINSS13Pago);
    SetINSS13C13(r.INSS13Pago);
    SetFOLHAAUTOMATICA_Bool(FServicoAutomatico);
    // These four columns are not in TCOMP13SAL_COLUNAS, so they have no setter and are reached by
    // name.
    FieldByName("BDORDEM").SetValue(calc.GetOrdemCCData());
    FieldByName("BDBASEIR13BRUTARED").SetValue(Variant(r.BaseIR13Bruta));
    FieldByName("BDVALORIR13BRUTARED").SetValue(Variant(r.ValorIR13Bruto));
    FieldByName("BDVALOR13RED").SetValue(Variant(r.Valor13Redutor));
    TTotaisLote totais = TotaisDoColaborador(r.Liquido, r.ValINSS13, r.ValIR13, r.ValFGTS13);
    if (FContabiliza)
        FContabiliza->ContabilizaLoteVerificacao();
    GravaMeses(r.Direito13PBM);

    // The items marked to be posted; the gross earnings leave the rounding items out.
    Currency arredProv, arredDesc;
    // Code 0 means no rounding item is set, hence the tests against 0 in the loop: without them an
    // item with code 0 would be taken for the rounding.
    const int verbaProv = calc.GetVerbaArredProv(), verbaDesc = calc.GetVerbaArredDesc();
    TVerbaC13SalMGR &g = *FDAOVerbaGravacao;
    // The header row stays open during this loop, because its rounding values are known only once
    // the items have been read. Items not marked for posting reach neither the table nor the
    // totals.
    for (const auto &v : *calc.FVerbas) {
        if (!v->GetContabilizaVerba())
            continue;
        totais.SomaVerba(v->GetTipoCodVer(), v->wValor);
        if (verbaProv != 0 && v->wVerba == verbaProv)
            arredProv = v->wValor;
        if (verbaDesc != 0 && v->wVerba == verbaDesc)
            arredDesc = v->wValor;
        g.Post();
        g.Append();
        g.SetCODEMP(e);
        g.SetCODCOL(c);
        g.SetREF13(r.Ref13Salario);
        g.SetREFC13(ref);
        AppendVerba(g, "C13", *v);
        g.Post();
    }
    SetARREPROVC13(arredProv);
    SetARREDESCC13(arredDesc);
    SetVALC13(r.Proventos - arredProv - arredDesc);
    Post();

    // The alimony row keeps the month of payment, which may differ from the complement's
    // reference: a payment on 5 January 2024 gives 202401.
    const int mesPagamento = pagamento.Year() * 100 + pagamento.Month();
    ParaCadaPensao(calc, [&](int prCodVer, const TDependentesPensao &dep) {
        TQRHF_EMP_TC13PENSAO_DEPMGR &p = *FDaoPensao;
        p.Append();
        p.SetCODEMP(e);
        p.SetCODCOL(c);
        p.SetCODBENEF(dep.FCodDpn);
        p.SetREF13(r.Ref13Salario);
        p.SetREFC13(ref);
        p.SetREFPEND(dep.FRefer);
        p.SetREFAUXPEND(dep.FRefAux);
        p.SetVALPEND(dep.FValor);
        p.SetREFPAGPEND(mesPagamento);
        p.FieldByName("BDCODVER").SetValue(Variant(prCodVer));
        p.Post();
    });
    // The batch totals grow only after the employee's rows are all appended, so an early return
    // above leaves them as they were.
    FTotaisLote += totais;
    return true;
}

std::unique_ptr<TListaScript> TComp13SalMGR::CommitComp13SalarioScript() {
    return ScriptGravacao({FDAOVerbaGravacao, FDaoPensao});
}

// Writes first and clears afterwards. If the write throws, the clearing is not reached and the
// buffered rows remain.
void TComp13SalMGR::CommitComp13Salario() {
    ExecutaGravacao(CommitComp13SalarioScript(), "complemento de 13º salário");
    RollbackComp13Salario();
}

// Drops the buffered header, items and alimony together with the batch totals; CommitComp13Salario
// also uses it to empty the buffers after a write.
void TComp13SalMGR::RollbackComp13Salario() {
    FTotaisLote = {};
    if (FDAOVerbaGravacao)
        FDAOVerbaGravacao->RollbackVerbasC13Sal();
    if (FDaoPensao)
        FDaoPensao->EsvaziaLinhas();
    tabela::Rollback(*this);
}

void TComp13SalMGR::ExcluiCalc(int e, int c, int r) {
    CommandText("delete from QRHF_EMP_TC13SAL where " + Chave(e, c, r), TExecuteAs::eaExecute);
}

// Year 0 stays 0, which lifts the limit on the reference; 2023 becomes 202312.
int TComp13SalMGR::ProcessoExclusao(const std::string &prEmp, const std::string &prCol, const TParCalculo &prFiltro,
                                    int prAno) {
    return ProcessoExclusao13(*this, {"QRHF_EMP_TC13SAL", "BDREFC13", "", 5}, prEmp, prCol,
                              prAno == 0 ? 0 : prAno * 100 + 12, prFiltro);
}

void TComp13SalMGR::Select_Calc(const std::string &prEmp, const std::string &prCol, int prRef) {
    CommandText(SelectCondicoes("QRHF_EMP_TC13SAL", prEmp, prCol, "BDREFC13", prRef));
}

// Tries the rows already loaded before going to the database. When the key is not among them, the
// query replaces them with the one complement asked for.
bool TComp13SalMGR::SearchCalculo(int e, int c, int r) {
    if (FieldCount() > 0 && !IsEmpty() && SearchKey("BDCODEMP;BDCODCOL;BDREFC13", {Variant(e), Variant(c), Variant(r)}))
        return true;
    CommandText("select * from QRHF_EMP_TC13SAL where " + Chave(e, c, r));
    return !Eof();
}

// Runs on this manager, so it discards the rows loaded before and leaves only the two key columns
// selected.
bool TComp13SalMGR::TemCalculo(int e, int c, int prAno) {
    CommandText("select BDCODEMP,BDCODCOL from QRHF_EMP_TC13SAL where " + Chave(e, c, prAno * 100 + 12));
    return !Eof();
}

// Uses a borrowed query and so keeps the manager's own rows. One item with its reference,
// auxiliary reference or value flagged is enough; a null flag counts as 'FALSE' and letter case is
// ignored.
bool TComp13SalMGR::TemVerbaCongelada(int e, int c, int r) {
    TSQLMGR::Emprestimo q;
    q->CommandText("select BDCODEMP, BDCODCOL from QRHF_EMP_TVERBAC13 where " + Chave(e, c, r) +
                   " and ((upper(coalesce(BDIGNREFVC13, 'FALSE')) = 'TRUE') or (upper(coalesce(BDIGNVALVC13, "
                   "'FALSE')) = 'TRUE') or (upper(coalesce(BDIGNREFAVC13, 'FALSE')) = 'TRUE'))");
    return !q->Eof();
}

// One delete per link table, limited by year and month: a start of 15 March 2023 takes in the
// whole of 202303. A null end date leaves the range open.
std::vector<std::string> TComp13SalMGR::GetScriptDeleteIntermediarios(TDateTime prDataIni, TDateTime prDataFim,
                                                                      int prCodEmp, int, TInconsistencias_JOV *) {
    std::vector<std::string> r;
    for (const char *t : {"TOL_QRHF_EMP_TCALC_C13", "TOL_QRHF_EMP_TVERBA_C13", "TOL_QRHF_EMP_TFGTS_C13"}) {
        std::string sql = std::string("delete from ") + t + " where bdcodemp = " + S(prCodEmp) +
                          " and BDREFC13 >= " + S(prDataIni.Year() * 100 + prDataIni.Month());
        if (!prDataFim.IsNull())
            sql += " and BDREFC13 <= " + S(prDataFim.Year() * 100 + prDataFim.Month());
        r.push_back(sql + ";");
    }
    return r;
}

} // namespace folha
