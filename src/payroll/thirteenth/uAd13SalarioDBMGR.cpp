/*
 * Stores, deletes and looks up the advance of the 13th salary, with its header in
 * QRHF_EMP_TA13SAL, its items in QRHF_EMP_TVERBAA13 and its alimony in QRHF_EMP_TA13PENSAO_DEP. An
 * advance is either regular or paid with a vacation; BDCALCFERA13 tells which, and both can exist
 * for the same month. After PrepareGravacao has opened empty sets, PostAd13Salario does the
 * accounting of one employee, queues the deletion of the advance being replaced and appends the
 * new rows. CommitAd13Salario runs what was queued as one script. Most lookups run their query on
 * the manager itself and so replace the rows it holds, which is why writing has an instance of its
 * own.
 */
#include "payroll/thirteenth/uAd13SalarioDBMGR.h"

#include "engine/uCalculo.h"
#include "foundation/uClasseDependentePensaoFolha.h"
#include "payroll/normal/uFolhaNormalDBMGR.h"
#include "platform/Exceptions.h"
#include "platform/Referencia.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uContabilizacao.h"
#include "platform/jovcomp/uObjetosJOV.h"
#include "platform/jovcomp/uSalvaTexto.h"
#include "platform/ombrel/uVerbasCalc.h"

namespace folha {

namespace {
// Puts integer codes into SQL text, where a number needs no quotes.
std::string S(int n) { return std::to_string(n); }
// Works for the header and the item table, whose key columns have the same names. It says nothing
// about BDCALCFERA13, so it matches the regular advance and the vacation's alike unless the caller
// adds that condition.
std::string Chave(int e, int c, int r) {
    return "BDCODEMP = " + S(e) + " and BDCODCOL = " + S(c) + " and BDREFA13 = " + S(r);
}
} // namespace

// --- items and alimony ------------------------------------------------------------------------------

void TVerbaA13MGR::Delete_ProcessoCalculo(int e, int c, int r) {
    // Runs at once, outside the batch script, and removes the items of both kinds of advance for
    // the month.
    CommandText("delete from QRHF_EMP_TVERBAA13 where " + Chave(e, c, r), TExecuteAs::eaExecute);
}

void TVerbaA13MGR::Select_CalculoIndividual(int e, int c, int r) {
    CommandText("select * from SPRH_CALC_AD13SALARIO(" + S(e) + ", " + S(c) + ", " + S(r) + ")");
}

void TDepPensaoA13MGR::Select_Calculo13Salario(const std::string &prEmp, const std::string &prCol, int prAno) {
    // The month is joined to the year as text: for 2024 the range is 202401 to 202412.
    std::string sql =
        "select * from QRHF_EMP_TA13PENSAO_DEP where BDREFA13 between " + S(prAno) + "01 and " + S(prAno) + "12";
    const std::string emp = TFolhaNormalMGR::CondicaoCodigos(prEmp, "BDCODEMP");
    // prCol counts just when prEmp yields a condition. Without one, the select covers the alimony
    // of the year for all companies.
    if (!emp.empty()) {
        sql += " and " + emp;
        const std::string col = TFolhaNormalMGR::CondicaoCodigos(prCol, "BDCODCOL");
        if (!col.empty())
            sql += " and " + col;
    }
    CommandText(sql);
}

void TDepPensaoA13MGR::Select_CalculoIndividual13(int e, int c, int prAno) {
    // Sums without grouping, so one row comes back even when nothing was paid, with zero in both
    // columns; test the values, not Eof. The upper bound is exclusive: for 2024 the references run
    // from 202401 to 202411.
    CommandText("select COALESCE(SUM(BDVALPEND),0) BDVALPEND, coalesce(max(BDREFA13),0) BDREFA13 from "
                "QRHF_EMP_TA13PENSAO_DEP where BDCODEMP = " +
                S(e) + " and BDCODCOL = " + S(c) + " and BDREFA13 >= " + S(prAno) + "01 and BDREFA13 < " + S(prAno) +
                "12");
}

// --- header manager: creation and writing -------------------------------------------------------------

TAd13SalarioMGR::~TAd13SalarioMGR() {
    // In an instance without writers both pointers are null, and delete then does nothing.
    delete FDAOVerbasGravacao;
    delete FDAOA13PensaoDep;
}

TAd13SalarioMGR *TAd13SalarioMGR::CreateMgrGravacao(TComponent *prOwner) {
    // The writers are created after construction because Inicializa sets their pointers to null;
    // in the opposite order they would be lost.
    auto *m = Criar(prOwner, consts::dmFolhaEmpresaConsulta, TPostType::tpTable, "tbA13SalGravacao");
    m->CriaGravacao();
    return m;
}

TAd13SalarioMGR *TAd13SalarioMGR::CreateRelMediasMgr(TComponent *prOwner) {
    // This instance gets no writers, so do not post on it: PostAd13Salario uses both pointers
    // without testing them.
    return Criar(prOwner, consts::dmFolhaEmpresaConsulta, TPostType::tpTable, "tbA13SalRelMedias");
}

void TAd13SalarioMGR::CriaGravacao() {
    // The same columns, in the same order, that SearchCalculo gives to SearchKey; change them
    // together.
    SetIndexFieldNames("BDCODEMP;BDCODCOL;BDREFA13");
    FDAOVerbasGravacao = TVerbaA13MGR::CreateMgr(this, true);
    FDAOA13PensaoDep = TDepPensaoA13MGR::CreateMgr(this, true);
    CriaIncorporadora();
    FListaExclusao.Clear();
}

bool TAd13SalarioMGR::Inicializa() {
    TDAOFactory::Inicializa();
    FTipoCalculoRecontabiliza = TTipoCalculoRecontabiliza::tcrAdianta13;
    // The pointers are cleared without freeing what they point to, so this must run before
    // CriaGravacao and not after it.
    FDAOVerbasGravacao = nullptr;
    FDAOA13PensaoDep = nullptr;
    FArrayComp.clear();
    FCalc = nullptr;
    FListaExclusao.Clear();
    return true;
}

// Starts a new batch: totals go back to zero, the sets are reopened without rows and the deletion
// list is emptied. Calling it between posting and committing would throw away the queued
// deletions.
void TAd13SalarioMGR::PrepareGravacao() {
    FTotaisLote = {};
    // Matches no header that has a company, so the set opens with its columns and no rows.
    PreparaVazia("select * from QRHF_EMP_TA13SAL where  BDCODEMP is null");
    if (FDAOVerbasGravacao)
        FDAOVerbasGravacao->PrepareGravacao();
    if (FDAOA13PensaoDep)
        FDAOA13PensaoDep->PrepareGravacao();
    FListaExclusao.Clear();
}

// The static object is built once and can be returned by reference. It describes the kind of
// calculation, so nothing that depends on an employee may go in it.
const TCalculo13PadraoMGR::TContabil13 &TAd13SalarioMGR::Contabil() const {
    static const TContabil13 k{int(TTipoCalculoRH::tcalcAdianta13), false, "LIQAD13", "FGTSAD13SEFIP", "adiantamento 13º", tcoaAdianta13, false};
    return k;
}

const TCalculo13PadraoMGR::TRecontabil13 &TAd13SalarioMGR::Recontabil() const {
    // Tables and columns are given as text, which the compiler does not check against the setters.
    // BDFGTSA13 and BDDATAPGTOA13 here are the columns that PostAd13Salario fills, so a renamed
    // column has to be changed here as well.
    static const TRecontabil13 k{"QRHF_EMP_TA13SAL",   "BDREFA13",  "BDFGTSA13", "BDDATAPGTOA13",
                                 "QRHF_EMP_TVERBAA13", "BDVALVA13", nullptr,     true, "SP_QRHF_RETORNA_TOMADOR_A13", "BDREFA13"};
    return k;
}

// Without a payment date, even an advance paid with a vacation falls back to the last day of the
// month: reference 202411 gives 30 November 2024.
TDateTime TAd13SalarioMGR::DataLancamento(int prRef, TDateTime prPagamento) const {
    // An advance paid with a vacation is dated by the vacation's payment.
    return FLinhaCalculo.CalcFerias && !prPagamento.IsNull() ? prPagamento : UltimoDiaMes(prRef);
}

// Builds the insert that links an accounting entry to the advance, its item or its FGTS. In all
// three statements BDCHAVE is the last placeholder and gets no value here: cases 1 and default
// have six placeholders for five values, case 2 has seven for six. The caller has to append the
// key.
std::string TAd13SalarioMGR::Vinculo(int prTipo, std::vector<Variant> &p, int prCodVer) const {
    const TLinhaCalculo13Online &rc = FLinhaCalculo;
    const Variant ferias(std::string(rc.CalcFerias ? "TRUE" : "FALSE"));
    // Follows the order of the columns in the statements below, and not the company-first order of
    // the table key.
    p = {Variant(rc.CodCol), Variant(rc.Referencia), Variant(rc.CodEmp), ferias, Variant(rc.CodEmpSuc)};
    switch (prTipo) {
    case 1:
        return "insert into TOL_QRHF_EMP_TCALC_A13 (BDCODCOL, BDREFA13, BDCODEMP, BDCALCFERA13, BDCODEMPSUC, BDCHAVE) "
               "values (?, ?, ?, ?, ?, ?)";
    case 2:
        // The item code has to sit between BDCODEMPSUC and the key, so it is pushed here, before
        // the caller appends BDCHAVE.
        p.push_back(Variant(prCodVer));
        return "insert into TOL_QRHF_EMP_TVERBA_A13 (BDCODCOL, BDREFA13, BDCODEMP, BDCALCFERA13, BDCODEMPSUC, "
               "BDCODVER, BDCHAVE) values (?, ?, ?, ?, ?, ?, ?)";
    // Whatever is neither 1 nor 2 is linked as FGTS.
    default:
        return "insert into TOL_QRHF_EMP_TFGTS_A13 (BDCODCOL, BDREFA13, BDCODEMP, BDCALCFERA13, BDCODEMPSUC, BDCHAVE) "
               "values (?, ?, ?, ?, ?, ?)";
    }
}

// Queues the advance of one employee without touching the stored tables. The last two parameters
// name another month under which the earlier advance may lie, and zero means there is none. For a
// vacation with prReferenciaGozoFer zero, the second month of the delete is simply ref again.
bool TAd13SalarioMGR::PostAd13Salario(TCalculo *prCalculo, const TResultado13Salario &r, bool prCalculoDeFerias,
                                      int prCompetenciaAnterior, int prReferenciaGozoFer) {
    TCalculo &calc = *prCalculo;
    const int e = calc.GetCODEMP(), c = calc.GetCODCOL(), ref = calc.FReferencia;
    // This one date goes to the accounting and to BDDATAPGTOA13, so the two agree.
    const TDateTime data = prCalculoDeFerias ? calc.GetDataPagamento() : UltimoDiaMes(ref);
    FServicoAutomatico = FolhaAutomatica(r);
    // The accounting comes before any deletion or row is queued. When it fails, this employee
    // leaves nothing of those behind and the batch can go on with the next.
    if (!PostaContabilizacao(calc, "adiantamento de 13º salário", r.LiquidoAd13, r.ValFGTS13, data, 0,
                             prCalculoDeFerias))
        return false;
    VerificaTextosVerbas(*FDAOVerbasGravacao, calc);

    // The earlier advance of the same kind goes (a vacation's may have been stored under the month of
    // its enjoyment); the other kind stays.
    if (prCalculoDeFerias)
        FListaExclusao.Add(
            "delete from QRHF_EMP_TA13SAL where BDCODEMP = ? and BDCODCOL = ? and (BDREFA13 = ? or "
            "BDREFA13 = ?) and BDCALCFERA13 = 'TRUE'",
            {Variant(e), Variant(c), Variant(ref), Variant(prReferenciaGozoFer ? prReferenciaGozoFer : ref)});
    else {
        // Shared by the two deletes below, which differ just in the month.
        static const std::string regular = "delete from QRHF_EMP_TA13SAL where BDCODEMP = ? and BDCODCOL = ? and "
                                           "BDREFA13 = ? and BDCALCFERA13 <> 'TRUE'";
        FListaExclusao.Add(regular, {Variant(e), Variant(c), Variant(ref)});
        // Covers an advance that changes month. If it was stored under 202410 and is now
        // calculated for 202411, the delete above would miss it and the employee would keep two
        // regular advances.
        if (prCompetenciaAnterior != 0)
            FListaExclusao.Add(regular, {Variant(e), Variant(c), Variant(prCompetenciaAnterior)});
    }

    // Confirms a row that may still be in edit before Append opens the new one.
    Post();
    Append();
    SetCODEMP(e);
    SetCODCOL(c);
    SetREFA13(ref);
    SetBDLiquido(r.LiquidoAd13);
    SetPERCA13(calc.FPercAd13Sal);
    // The same net amount that went to SetBDLiquido. SelectCalculo_Ano asks for this column, so
    // keep both filled.
    SetVALA13(r.LiquidoAd13);
    SetTIPOPROPA13(int(calc.FTipoProporcAd13));
    SetMESESPROPA13(r.MesesTrab);
    SetTIPODEDUCAOFOLHA(r.TipoDeducaoUtilizada);
    SetVALORDESCONTOSIMPLIFICADO(r.ValorDescontoSimplificado);
    SetVALORDIFERENCADEDUCOES(r.DiferencaDeducoes);
    SetBASEIRA13(r.BaseIR13.ToDouble());
    SetFGTSA13(r.ValFGTS13);
    SetFGTSCSA13(r.ValFGTSCS13);
    SetBASEFGTSA13(r.BaseFGTS13);
    SetPERCIRA13(r.AliqIR13.ToDouble());
    SetVALORIRA13(r.ValIR13);
    SetBSALFAMA13(r.BaseSF);
    SetSALFAMA13(r.ValSF);
    SetBRAISA13(r.ValRais);
    SetDEPA13(r.DepIrCalc);
    SetSALBASEA13(r.SalBase.ToDouble());
    // Integer division drops the month: 202411 / 100 = 2024. SearchCalculo_Ano and ExcluiCalc_Ano
    // filter on this column.
    SetANOA13(ref / 100);
    SetESTPROVA13(r.EstouroProvento);
    SetDATAPGTOA13(data);
    SetBASEPISA13(r.BasePIS);
    SetFOLHAAUTOMATICA_Bool(FServicoAutomatico);
    SetCALCFERA13_Bool(prCalculoDeFerias);
    // Without an accounting object, credit and debit are stored as zero and not left null.
    SetCREDITOA13(FContabiliza ? FContabiliza->FValor_Credito_Lote : Currency());
    SetDEBITOA13(FContabiliza ? FContabiliza->FValor_Debito_Lote : Currency());
    FieldByName("BDORDEM").SetValue(calc.GetOrdemCCData());
    FieldByName("BDBASEIR13BRUTARED").SetValue(Variant(r.BaseIR13Bruta));
    FieldByName("BDVALORIR13BRUTARED").SetValue(Variant(r.ValorIR13Bruto));
    FieldByName("BDVALOR13RED").SetValue(Variant(r.Valor13Redutor));
    // Gathered in a local variable and added to FTotaisLote at the very end, so an exception
    // halfway does not leave part of an employee in the batch totals.
    TTotaisLote totais = TotaisDoColaborador(r.LiquidoAd13, Currency(), r.ValIR13, r.ValFGTS13);
    if (FContabiliza)
        FContabiliza->ContabilizaLoteVerificacao();

    // Items with a value; of a vacation, only its 13th items (first level "4").
    Currency arredProv, arredDesc;
    // A code of zero means that no rounding item is set. The loop tests for it, as otherwise an
    // item with code zero would be taken for the rounding.
    const int verbaProv = calc.GetVerbaArredProv(), verbaDesc = calc.GetVerbaArredDesc();
    TVerbaA13MGR &g = *FDAOVerbasGravacao;
    // The header row stays open through this loop, because its two rounding columns can be filled
    // only once the items have been seen.
    for (const auto &v : *calc.FVerbas) {
        if (prCalculoDeFerias && v->ClaVerNivel(1) != "4")
            continue;
        if (v->wValor.IsZero())
            continue;
        // Comes after both filters, so the totals cover exactly the items that are stored.
        totais.SomaVerba(v->GetTipoCodVer(), v->wValor);
        // Assigned and not added up: if the rounding item occurred twice, the last value would
        // stay.
        if (verbaProv != 0 && v->wVerba == verbaProv)
            arredProv = v->wValor;
        if (verbaDesc != 0 && v->wVerba == verbaDesc)
            arredDesc = v->wValor;
        g.Post();
        g.Append();
        g.SetCODEMP(e);
        g.SetCODCOL(c);
        g.SetREFA13(ref);
        g.SetCALCFERA13_Bool(prCalculoDeFerias);
        // A13 is the suffix of this table's columns, as in BDVALVA13. Company, employee, reference
        // and the vacation flag are set just above.
        AppendVerba(g, "A13", *v);
        g.Post();
    }
    SetARREPROVA13(arredProv);
    SetARREDESCA13(arredDesc);
    // Closes the header opened before the loop, now that its rounding amounts are known.
    Post();

    // Alimony of the advance's beneficiaries.
    ParaCadaPensao(calc, [&](int prCodVer, const TDependentesPensao &dep) {
        // Alimony of other calculations can turn up among those visited. This return skips a
        // single beneficiary, not the rest.
        if (dep.FTipoCalc != TTipoCalculoRH::tcalcAdianta13)
            return;
        TDepPensaoA13MGR &p = *FDAOA13PensaoDep;
        p.Append();
        p.SetCODEMP(e);
        p.SetCODCOL(c);
        p.SetCODDPN(dep.FCodDpn);
        p.SetREFA13(ref);
        p.SetCALCFERA13_Bool(prCalculoDeFerias);
        // Just the value is known for the advance; both references are stored as zero.
        p.SetREFPEND(Currency());
        p.SetREFAUXPEND(Currency());
        p.SetVALPEND(dep.FValor);
        p.SetCODVER(prCodVer);
        p.Post();
    });
    FTotaisLote += totais;
    return true;
}

std::unique_ptr<TListaScript> TAd13SalarioMGR::CommitAd13SalarioScript() {
    // The queued deletions can match the key of the new header, so in the script they have to run
    // before the inserts.
    return ScriptGravacao({FDAOVerbasGravacao, FDAOA13PensaoDep});
}

void TAd13SalarioMGR::CommitAd13Salario() {
    ExecutaGravacao(CommitAd13SalarioScript(), "adiantamento de 13º salário");
    // Clears the rows and totals that have just been written. If the execution throws, this line
    // is not reached and the batch remains in memory.
    RollbackAd13Salario();
}

// The writers are tested for null, so it can also be called on an instance made for reading.
void TAd13SalarioMGR::RollbackAd13Salario() {
    FTotaisLote = {};
    if (FDAOVerbasGravacao)
        FDAOVerbasGravacao->RollbackVerbasAd13Sal();
    if (FDAOA13PensaoDep)
        FDAOA13PensaoDep->RollbackDepPensao();
    tabela::Rollback(*this);
}

// --- deletion -------------------------------------------------------------------------------------------

void TAd13SalarioMGR::ExcluiCalc(int e, int c, int r) {
    // Takes the regular and the vacation header of the month, at once and outside the batch. The
    // statement names the header table alone; for the items there is Delete_ProcessoCalculo.
    CommandText("delete from QRHF_EMP_TA13SAL where " + Chave(e, c, r), TExecuteAs::eaExecute);
}

// Goes by the stored year, so it reaches the advances of both kinds in whatever month of that year
// they lie.
void TAd13SalarioMGR::ExcluiCalc_Ano(int e, int c, int prAno) {
    CommandText("delete from QRHF_EMP_TA13SAL where BDCODEMP = " + S(e) + " and BDCODCOL = " + S(c) +
                    " and BDANOA13 = " + S(prAno),
                TExecuteAs::eaExecute);
}

int TAd13SalarioMGR::ProcessoExclusao(const std::string &prEmp, const std::string &prCol, int prRef,
                                      const TParCalculo &prFiltro) {
    // Leaves out advances paid with a vacation. A header with no value in BDCALCFERA13 counts as
    // FALSE and is therefore included.
    return ProcessoExclusao13(
        *this, {"QRHF_EMP_TA13SAL", "BDREFA13", "upper(coalesce(FOL.BDCALCFERA13, 'FALSE')) <> 'TRUE'", 0}, prEmp,
        prCol, prRef, prFiltro);
}

// --- lookups and selects --------------------------------------------------------------------------------

bool TAd13SalarioMGR::SearchCalculo(int e, int c, int r) {
    // Goes from cheap to costly: the current row, then the rows already loaded, then the database.
    // FieldCount is tested first so that a set not yet opened is not asked whether it is empty.
    const bool aberto = FieldCount() > 0 && !IsEmpty();
    if (aberto && !Eof() && GetCODEMP() == e && GetCODCOL() == c && GetREFA13() == r)
        return true;
    if (aberto && SearchKey("BDCODEMP;BDCODCOL;BDREFA13", {Variant(e), Variant(c), Variant(r)}))
        return true;
    // Replaces the loaded rows by those of this key, so the next search for another employee goes
    // to the database again.
    CommandText("select * from QRHF_EMP_TA13SAL where " + Chave(e, c, r));
    return !Eof();
}

bool TAd13SalarioMGR::SearchCalculoFerias(int e, int c, int r) {
    // Finds the regular advance of the month: the condition leaves out the one paid with a
    // vacation. Unlike SearchCalculo, it queries without looking at the loaded rows.
    CommandText("select * from QRHF_EMP_TA13SAL where " + Chave(e, c, r) + " and BDCALCFERA13 <> 'TRUE'");
    return !Eof();
}

bool TAd13SalarioMGR::SearchCalculo_Ano(int e, int c, int prAno) {
    // Ordered by month, so on success the manager stands on the earliest advance of the year.
    CommandText("select BDCODEMP, BDCODCOL, BDREFA13, BDCALCFERA13 from QRHF_EMP_TA13SAL where BDCODEMP = " + S(e) +
                " and BDCODCOL = " + S(c) + " and BDANOA13 = " + S(prAno) + " order by BDREFA13 ");
    return !Eof();
}

bool TAd13SalarioMGR::SearchCalculo_AnoFicha(int e, int c, int prAno) {
    // Looks at the RAIS records instead of the stored advances, taking months with an amount above
    // zero; for 2024 these are 202401 to 202412.
    CommandText("select BDCODEMP, BDCODCOL, BDREFFRAIS, BDA13FRAIS from QRHF_EMP_TFICHARAIS where BDCODEMP = " + S(e) +
                " and BDCODCOL = " + S(c) + " and BDREFFRAIS >= " + S(prAno) + "01 and BDREFFRAIS <= " + S(prAno) +
                "12 and BDA13FRAIS > 0 ");
    return !Eof();
}

bool TAd13SalarioMGR::TemCalculo(int e, int c, int r) {
    // Loads two columns, so after a true answer the values of the header still have to be read
    // with another select.
    CommandText("select BDCODEMP,BDCODCOL from QRHF_EMP_TA13SAL where " + Chave(e, c, r));
    return !Eof();
}

bool TAd13SalarioMGR::IsFolhaAutomaticaNoMes(int e, int c, int r) {
    // With no wildcard in it, this like behaves as a comparison with TRUE.
    CommandText("select BDCODEMP from QRHF_EMP_TA13SAL where " + Chave(e, c, r) + " and BDFOLHAAUTOMATICA like 'TRUE'");
    return !Eof();
}

bool TAd13SalarioMGR::TemVerbaCongelada(int e, int c, int r) {
    // Uses a borrowed query, so the rows held by this manager stay as they are. One of the three
    // flags on one item is enough, and the search stops at the first such item; a null flag counts
    // as not set.
    TSQLMGR::Emprestimo q;
    q->CommandText("select first 1 BDCODEMP, BDCODCOL from QRHF_EMP_TVERBAA13 where " + Chave(e, c, r) +
                   " and ((upper(coalesce(BDIGNREFVA13, 'FALSE')) = 'TRUE') or (upper(coalesce(BDIGNVALVA13, "
                   "'FALSE')) = 'TRUE') or (upper(coalesce(BDIGNREFAVA13, 'FALSE')) = 'TRUE'))");
    return !q->Eof();
}

void TAd13SalarioMGR::Select_Calc(const std::string &prEmp, const std::string &prCol, int prRef) {
    CommandText(SelectCondicoes("QRHF_EMP_TA13SAL", prEmp, prCol, "BDREFA13", prRef));
}

void TAd13SalarioMGR::Select_RelMedias(const std::string &prEmp, const std::string &prCol, int prRef) {
    Select_Calc(prEmp, prCol, prRef);
}

void TAd13SalarioMGR::SelectCalculo_Ano(const std::string &prEmp, const std::string &prCol, int prAno) {
    const std::string emp = TFolhaNormalMGR::CondicaoCodigos(prEmp, "BDCODEMP");
    const std::string col = TFolhaNormalMGR::CondicaoCodigos(prCol, "BDCODCOL");
    std::string where;
    // Builds the filter for the second half of the union, with GetWhere supplying the right
    // joining word. It is called once more for the month range, so that range works with two
    // conditions, one or none.
    for (const std::string *cond : {&emp, &col})
        if (!cond->empty())
            where += GetWhere(where) + *cond;
    // Joins the stored advances with those known just from the RAIS records, where missing columns
    // are filled with constants. Union matches columns by position, so a new column must be added
    // at the same place in both halves. BDORIGCALC13 is 0 for stored and 1 for RAIS, which also
    // keeps equal rows of the two sources from merging. The first half takes its conditions as
    // parameters, the second has them in its text.
    CommandText("select BDCODEMP, BDCODCOL, BDREFA13, BDPERCA13, BDVALA13, BDTIPOPROPA13, BDMESESPROPA13, "
                "BDBASEIRA13, BDFGTSA13, BDFGTSCSA13,  BDBASEFGTSA13, BDDATABAIXAA13, BDREFBAIXAA13, BDPERCIRA13, "
                "BDVALORIRA13, BDBSALFAMA13, BDSALFAMA13, BDBRAISA13, BDDEPA13, BDSALBASEA13,  BDARREPROVA13, "
                "BDARREDESCA13,BDANOA13, BDESTPROVA13, BDCALCFERA13, BDCODEMPORIG, 0 BDORIGCALC13 from  "
                "SP_QRHF_AD13SAL_ANO(?, ?, ?)" +
                    std::string(" union ") +
                    "select BDCODEMP, BDCODCOL, BDREFFRAIS BDREFA13, 0 BDPERCA13, BDA13FRAIS, 0 BDTIPOPROPA13, 0 "
                    "BDMESESPROPA13, 0 BDBASEIRA13, 0 BDFGTSA13, 0 BDFGTSCSA13, " +
                    " 0 BDBASEFGTSA13, null BDDATABAIXAA13, 0 BDREFBAIXAA13, 0 BDPERCIRA13, 0 BDVALORIRA13, 0 "
                    "BDBSALFAMA13, 0 BDSALFAMA13, 0 BDBRAISA13, 0 BDDEPA13, " +
                    " 0 BDSALBASEA13, 0 BDARREPROVA13, 0 BDARREDESCA13, CAST(SUBSTRING(CAST(BDREFFRAIS AS VARCHAR(6)) "
                    "FROM 1 FOR 4) AS INTEGER) BDANOA13, 0 BDESTPROVA13, " +
                    "'FALSE'" + " BDCALCFERA13, 0 BDCODEMPORIG, 1 BDORIGCALC13 " + " from QRHF_EMP_TFICHARAIS " +
                    where + GetWhere(where) + " BDREFFRAIS >= " + S(prAno) + "01 and BDREFFRAIS <= " + S(prAno) +
                    "12 " + " and COALESCE(BDA13FRAIS, 0) > 0 ",
                {Variant(emp), Variant(col), Variant(prAno)});
}

void TAd13SalarioMGR::SelectCalculo_Ano_Resc(const std::string &prEmp, const std::string &prCol, int prMes, int prAno) {
    // The columns in the conditions carry the prefix X, where SelectCalculo_Ano_Sit_Prov uses S13,
    // so do not copy the prefix from one call to the other. Month precedes year, in the signature
    // as in the procedure.
    CommandText("select * from SP_QRHF_AD13SAL_ANO_RESC(?, ?, ?, ?)",
                {CondicaoParametro(prEmp, "BDCODEMP", "X"), CondicaoParametro(prCol, "BDCODCOL", "X"), Variant(prMes),
                 Variant(prAno)});
}

void TAd13SalarioMGR::SelectCalculo_Ano_Sit_Prov(const std::string &prEmp, const std::string &prCol, int prAno) {
    CommandText(
        "select * from SP_QRHF_A13SALARIO_ANO_SIT(?, ?, ?)",
        {CondicaoParametro(prEmp, "BDCODEMP", "S13"), CondicaoParametro(prCol, "BDCODCOL", "S13"), Variant(prAno)});
}

void TAd13SalarioMGR::SelectMaiorQueCompetenciaAtual(const std::string &prEmp, const std::string &prCol, int prRef) {
    CommandText("select * from SP_QRHF_AD13SAL_MAIORREF (?, ?, ?)",
                {Variant(TFolhaNormalMGR::CondicaoCodigos(prEmp, "BDCODEMP")),
                 Variant(TFolhaNormalMGR::CondicaoCodigos(prCol, "BDCODCOL")), Variant(prRef)});
}

void TAd13SalarioMGR::Select_Calculo13Salario(const std::string &prEmp, const std::string &prCol, int prRef,
                                              bool prProvisao) {
    // The provision flag is written into the text as a literal, which leaves three placeholders
    // for the three values.
    const std::string sql =
        "select * from SP_QRH_SELECT_CALCULO13AD(?, ?, ?, " + std::string(prProvisao ? "'TRUE'" : "'FALSE'") + ")";
    const std::vector<Variant> valores = {Variant(TFolhaNormalMGR::CondicaoCodigos(prEmp, "BDCODEMP")),
                                          Variant(TFolhaNormalMGR::CondicaoCodigos(prCol, "BDCODCOL")), Variant(prRef)};
    // Saves the statement with its values before running it, so the text is there even when the
    // query fails.
    SalvaTextoArquivoProjeto("adto13sal_calc13.sql", TScriptItem{sql, valores}.Text());
    CommandText(sql, valores);
}

void TAd13SalarioMGR::Select_Calculo_FolhaNormal(int e, int c, int r, bool prIncluiMesAnt) {
    std::string sql = "Select 0 BDTIPO, BDFGTSA13 from QRHF_EMP_TA13SAL where " + Chave(e, c, r);
    // BDTIPO 1 marks the month before, with the year turning as needed: 202401 gives 202312. Union
    // all matters because a regular and a vacation advance of one month may have the same FGTS,
    // and a plain union would merge them into one row.
    if (prIncluiMesAnt)
        sql += " union all Select 1 BDTIPO, BDFGTSA13 from QRHF_EMP_TA13SAL where " + Chave(e, c, IncReferencia(r, -1));
    CommandText(sql);
}

void TAd13SalarioMGR::UpdateFGTS(int e, int c, int r, Currency prValor) {
    CommandText("Update QRHF_EMP_TA13SAL set BDFGTSA13 = ? where BDCODEMP = ? and BDCODCOL = ? and BDREFA13 = ?",
                {Variant(prValor), Variant(e), Variant(c), Variant(r)}, TExecuteAs::eaExecute);
}

// Sets the FGTS of the header and then brings the cost-sharing rows to the same total. With a new
// value of 100.00 and rows of 60.00 (key 1) and 39.00 (key 2), the sum is 99.00 and key 2 becomes
// 39.00 + 1.00 = 40.00. Without cost-sharing rows the second statement changes nothing.
void TAd13SalarioMGR::UpdateFGTS_Script(TListaScript &prScript, int e, int c, int r, Currency prValor) {
    const Variant v(prValor), ve(e), vc(c), vr(r);
    prScript.Add("Update QRHF_EMP_TA13SAL set BDFGTSA13 = ? where BDCODEMP = ? and BDCODCOL = ? and BDREFA13 = ?",
                 {v, ve, vc, vr});
    // The difference to the cost-sharing rows goes to the one with the highest key.
    prScript.Add("Update QRHF_EMP_TA13SAL_RAT set BDFGTSA13 = (BDFGTSA13 + (? - (select sum(BDFGTSA13)  from "
                 "QRHF_EMP_TA13SAL_RAT where BDCODEMP = ? and BDCODCOL = ? and BDREFA13 = ?))) where BDCODEMP = ? and "
                 "BDCODCOL = ? and BDREFA13 = ? and BDCHAVE = (select max(BDCHAVE)  from QRHF_EMP_TA13SAL_RAT where "
                 "BDCODEMP = ? and BDCODCOL = ? and BDREFA13 = ?)",
                 {v, ve, vc, vr, ve, vc, vr, ve, vc, vr});
}

// Builds the deletion of the links to the accounting entries, from the three tables that Vinculo
// fills. The new plan and the inconsistency list are not used for the advance, so they have no
// names here.
std::vector<std::string> TAd13SalarioMGR::GetScriptDeleteIntermediarios(TDateTime prDataIni, TDateTime prDataFim,
                                                                        int prCodEmp, int, TInconsistencias_JOV *) {
    std::vector<std::string> r;
    for (const char *t : {"TOL_QRHF_EMP_TCALC_A13", "TOL_QRHF_EMP_TVERBA_A13", "TOL_QRHF_EMP_TFGTS_A13"}) {
        // The date is reduced to its month: 15 March 2024 gives 2024 * 100 + 3 = 202403, so the
        // first month is taken whole whatever the day.
        std::string sql = std::string("delete from ") + t + " where bdcodemp = " + S(prCodEmp) +
                          " and BDREFA13 >= " + S(prDataIni.Year() * 100 + prDataIni.Month());
        // A null end date leaves the period open, and the links of later months go as well.
        if (!prDataFim.IsNull())
            sql += " and BDREFA13 <= " + S(prDataFim.Year() * 100 + prDataFim.Month());
        r.push_back(sql + ";");
    }
    return r;
}

} // namespace folha
