/*
 * Stores the computed 13th salary of each employee and reads stored ones back for other
 * calculations and reports. A header manager created for writing holds three child managers, for
 * items, alimony per dependant and item details. Posting an employee appends rows to these four
 * and queues the deletion of the year's earlier header; the commit then sends the batch as one
 * script and empties the buffers. The order is therefore create for writing, prepare, post once
 * per employee, then commit or roll back. Most queries load their result into the manager they are
 * called on, so a manager with a batch in progress should not be used for them.
 */
#include "payroll/thirteenth/u13SalarioDBMGR.h"

#include "engine/uCalculo.h"
#include "foundation/uClasseDependentePensaoFolha.h"
#include "payroll/normal/uFolhaNormalDBMGR.h"
#include "platform/Exceptions.h"
#include "platform/Referencia.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uContabilizacao.h"
#include "platform/jovcomp/uSalvaTexto.h"
#include "platform/ombrel/uVerbasCalc.h"

namespace folha {

namespace {
std::string S(int n) { return std::to_string(n); }
// Column names are unqualified, so this condition suits statements on a single table that has all
// three columns. Only integers are joined into the text, so no quoting is needed.
std::string Chave(int e, int c, int r) {
    return "BDCODEMP = " + S(e) + " and BDCODCOL = " + S(c) + " and BDREF13 = " + S(r);
}
//! The join of the year's items with their classification, and the conditions qualified for it.
std::string SelectComplemento(const std::string &prWhere) {
    // BDCODVER exists on both sides of the join, hence the X alias that callers must also use in
    // their conditions. The join is an inner one: an item whose code has no row in
    // QRH_BASE_TVERBAS is left out.
    return "select X.*, VERBAS.BDCLAVER from QRHF_EMP_TVERBA13 X join QRH_BASE_TVERBAS VERBAS on (VERBAS.BDCODVER = "
           "X.BDCODVER) where " +
           prWhere;
}
} // namespace

// --- items, alimony, details ------------------------------------------------------------------------

void TVerba13SalMGR::Delete_ProcessoCalculo(int e, int c, int r) {
    // Runs at once, outside the queue of deletions that Post13Salario fills, and removes the items
    // of one month only.
    CommandText("delete from QRHF_EMP_TVERBA13 where " + Chave(e, c, r), TExecuteAs::eaExecute);
}

void TVerba13SalMGR::Select_CalculoIndividual(int e, int c, int r) {
    CommandText("select * from SPRH_CALC_13SALARIO(" + S(e) + ", " + S(c) + ", " + S(r) + ")");
}

void TVerba13SalMGR::Select_CalculoIndividual_Ano(int e, int c, int prAno) {
    // The month bounds are made by gluing text to the year: 2024 gives 202401 to 202412. The year
    // must therefore come with four digits.
    CommandText("select * from QRHF_EMP_TVERBA13 where BDCODEMP = " + S(e) + " and BDCODCOL = " + S(c) +
                " and BDREF13 >= " + S(prAno) + "01 and BDREF13 <= " + S(prAno) + "12");
}

void TVerba13SalMGR::Select_Complemento13(const std::string &prEmp, const std::string &prCol, int prAno) {
    std::string sql = SelectComplemento("X.BDREF13 >= " + S(prAno) + "01 and X.BDREF13 <= " + S(prAno) + "12 ");
    // The conditions are rebuilt with the X alias of SelectComplemento. An empty result means no
    // restriction, and its "and" has to be skipped too or the statement would end in a dangling
    // operator.
    const std::string emp = TFolhaNormalMGR::CondicaoCodigos(prEmp, "BDCODEMP", "X");
    const std::string col = TFolhaNormalMGR::CondicaoCodigos(prCol, "BDCODCOL", "X");
    if (!emp.empty())
        sql += " and " + emp;
    if (!col.empty())
        sql += " and " + col;
    CommandText(sql);
}

void TVerba13SalMGR::Select_Complemento13Individual(int e, int c, int prAno) {
    CommandText(SelectComplemento("X.BDCODEMP = " + S(e) + " and X.BDCODCOL = " + S(c) +
                                  " and X.BDREF13 >= " + S(prAno) + "01 and X.BDREF13 <= " + S(prAno) + "12"));
}

void TDepPensao13MGR::Select_Calculo13(int e, int c, int r) {
    // Alimony rows are renamed to the column names of the item details (BDREFV, BDVALV, BDDETALHE
    // and so on), so a reader of details can take them as well. The three flags are constant
    // 'FALSE' because these rows have none of their own. The inner join drops a row whose
    // dependant is not among the employee's beneficiaries.
    CommandText("select X.BDCODVER, X.BDREFPEND BDREFV, X.BDREFAUXPEND BDREFAUXV, X.BDVALPEND BDVALV, 'FALSE' "
                "BDIGNREFAV, 'FALSE' BDIGNREFV, 'FALSE' BDIGNVALV, X.BDCODDPN BDORDEMDETALHE, 'Dependente: '||"
                "Y.BDNOMBENEF BDDETALHE from QRHF_EMP_T13PENSAO_DEP X join QRH_EMP_TCOLCON_BENEF Y on (Y.BDCODEMP = "
                "X.BDCODEMP and Y.BDCODCOL = X.BDCODCOL and Y.BDCODBENEF = X.BDCODDPN)  where X.BDCODEMP = " +
                S(e) + " and X.BDCODCOL = " + S(c) + " and BDREF13 = " + S(r));
}

void TQRHF_EMP_TVERBA13_DETMGR::SelectRegistros(int e, int c, int r) {
    CommandText("select * from QRHF_EMP_TVERBA13_DET where BDCODEMP = " + S(e) + "   and BDCODCOL = " + S(c) +
                "   and BDREF13 = " + S(r));
}

// Copies from d the detail rows of one employee; d may hold those of several. It walks d from the
// first row to the last, so the caller's position in d is lost. The rows are only buffered here
// and go to the database with the header's script.
void TQRHF_EMP_TVERBA13_DETMGR::GravaDetalhes(int e, int c, int r, TDAOFactory &d) {
    for (d.First(); !d.Eof(); d.Next()) {
        if (d.FN("BDCODEMP").AsInteger() != e || d.FN("BDCODCOL").AsInteger() != c)
            continue;
        Append();
        SetCODEMP(e);
        SetCODCOL(c);
        // The month comes from the caller and is not compared with anything in d, so d must hold
        // details of this calculation only.
        SetREF13(r);
        SetITEM13D(d.FN("BDITEM").AsInteger());
        // BDORDEM is optional in the source: FindField gives a negative index when the column is
        // absent, and the order is then stored as 0. The other columns read here must exist.
        SetORDEM(d.FindField("BDORDEM") >= 0 ? d.FN("BDORDEM").AsInteger() : 0);
        SetCODVER(d.FN("BDCODVER").AsInteger());
        SetREFV13D(d.FN("BDREFV").AsCurrency());
        SetREFAUXV13D(d.FN("BDREFAUXV").AsCurrency());
        SetVALV13D(d.FN("BDVALV").AsCurrency());
        SetIGNREFAV13D(d.FN("BDIGNREFAV").AsString());
        SetIGNREFV13D(d.FN("BDIGNREFV").AsString());
        SetIGNVALV13D(d.FN("BDIGNVALV").AsString());
        SetTIPODET13D(d.FN("BDTIPODET").AsInteger());
        SetDETALHE(d.FN("BDDETALHE").AsString());
        SetORDEMDETALHE(d.FN("BDORDEMDETALHE").AsInteger());
        SetNIVELDET13D(d.FN("BDNIVELDET").AsInteger());
        Post();
    }
}

// --- header manager ---------------------------------------------------------------------------------

T13SalarioMGR::~T13SalarioMGR() {
    // Inicializa sets these pointers to null and CriaGravacao fills them, so a manager made only
    // for reading deletes null here, which does nothing.
    delete FDAOGravacaoVerbas;
    delete FDAO13PensaoDep;
    delete FDAODetalhe;
}

T13SalarioMGR *T13SalarioMGR::CreateMgrGravacao(TComponent *prOwner) {
    // Only this way of creating the manager adds the child managers that Post13Salario needs;
    // CreateRelMediasMgr gives one without them, for reading.
    auto *m = Criar(prOwner, consts::dmFolhaEmpresaConsulta, TPostType::tpTable, "tb13SalGravacao");
    m->CriaGravacao();
    return m;
}

T13SalarioMGR *T13SalarioMGR::CreateRelMediasMgr(TComponent *prOwner) {
    return Criar(prOwner, consts::dmFolhaEmpresaConsulta, TPostType::tpTable, "tb13SalMedias");
}

void T13SalarioMGR::CriaGravacao() {
    SetIndexFieldNames("BDCODEMP;BDCODCOL;BDREF13");
    FDAOGravacaoVerbas = TVerba13SalMGR::CreateMgr(this, true);
    FDAO13PensaoDep = TDepPensao13MGR::CreateMgr(this, true);
    FDAODetalhe = TQRHF_EMP_TVERBA13_DETMGR::CreateMgr(this, true);
    CriaIncorporadora();
    FListaExclusao.Clear();
}

// The child pointers are set to null without being deleted, so this has to run before CriaGravacao
// and not after it, or the destructor would no longer reach the children.
bool T13SalarioMGR::Inicializa() {
    TDAOFactory::Inicializa();
    FTipoCalculoRecontabiliza = TTipoCalculoRecontabiliza::tcrDecimoTerc;
    FDAOGravacaoVerbas = nullptr;
    FDAO13PensaoDep = nullptr;
    FDAODetalhe = nullptr;
    FArrayComp.clear();
    FCalc = nullptr;
    FListaExclusao.Clear();
    return true;
}

void T13SalarioMGR::PrepareGravacao() {
    FTotaisLote = {};
    // No row has a null company code, so this loads the columns of the table without any rows: an
    // empty buffer ready for Append.
    CommandText("select * from " + TableName() + " where " + " BDCODEMP is null");
    if (FDAOGravacaoVerbas)
        FDAOGravacaoVerbas->PrepareGravacao();
    if (FDAO13PensaoDep)
        FDAO13PensaoDep->PrepareGravacao();
    if (FDAODetalhe)
        FDAODetalhe->PrepareGravacao();
    // A deletion left over from an earlier batch would otherwise run with the next one and remove
    // a calculation that is not being replaced.
    FListaExclusao.Clear();
}

const TCalculo13PadraoMGR::TContabil13 &T13SalarioMGR::Contabil() const {
    // Static because the method returns a reference, which must outlive the call. The object is
    // shared by every instance, so nothing that varies by run or employee may go into it.
    static const TContabil13 k{int(TTipoCalculoRH::tcalc13Salario), false, "LIQ13", "FGTS13SSEFIP", "13º", tcoa13Salario, true};
    return k;
}

const TCalculo13PadraoMGR::TRecontabil13 &T13SalarioMGR::Recontabil() const {
    static const TRecontabil13 k{"QRHF_EMP_T13SAL",   "BDREF13",  "BDFGTS13", "BDDATAPGTO13",
                                 "QRHF_EMP_TVERBA13", "BDVALV13", nullptr,    false, "SP_QRHF_RETORNA_TOMADOR_13", "BDREF13"};
    return k;
}

// For 202412 the remainder is 12, and 31 December less 11 days is the 20th; 202406 gives 30 June.
// The second argument is not read, which is why Post13Salario can pass an empty date.
TDateTime T13SalarioMGR::DataLancamento(int prRef, TDateTime) const {
    // The entries of a December 13th salary are dated the 20th, the legal payment day; of any other
    // month (a termination), its last day.
    return prRef % 100 == 12 ? UltimoDiaMes(prRef) - 11 : UltimoDiaMes(prRef);
}

// Returns the insert statement of a link row and fills p with its values in column order, the
// employee code before the company code. The text has one more placeholder than p has values:
// BDCHAVE is last, and the caller must append it. Type 1, for instance, has five placeholders and
// four values. Earlier contents of p are discarded.
std::string T13SalarioMGR::Vinculo(int prTipo, std::vector<Variant> &p, int prCodVer) const {
    const TLinhaCalculo13Online &rc = FLinhaCalculo;
    p = {Variant(rc.CodCol), Variant(rc.Referencia), Variant(rc.CodEmp), Variant(rc.CodEmpSuc)};
    switch (prTipo) {
    case 1:
        return "insert into TOL_QRHF_EMP_TCALC_13 (BDCODCOL, BDREF13, BDCODEMP, BDCODEMPSUC, BDCHAVE) values (?, ?, ?, "
               "?, ?)";
    case 2:
        // The item code must be added at this point, after the four common values and before the
        // key the caller appends, to match the column order of this insert.
        p.push_back(Variant(prCodVer));
        return "insert into TOL_QRHF_EMP_TVERBA_13 (BDCODCOL, BDREF13, BDCODEMP, BDCODEMPSUC, BDCODVER, BDCHAVE) "
               "values (?, ?, ?, ?, ?, ?)";
    default:
        return "insert into TOL_QRHF_EMP_TFGTS_13 (BDCODCOL, BDREF13, BDCODEMP, BDCODEMPSUC, BDCHAVE) values (?, ?, ?, "
               "?, ?)";
    }
}

// Buffers the 13th salary of one employee: header, items, alimony and details. It uses the item
// and alimony managers without testing them, so the manager must come from CreateMgrGravacao and
// have been prepared. A false result means the accounting was refused.
bool T13SalarioMGR::Post13Salario(TCalculo *prCalculo, const TResultado13Salario &r) {
    TCalculo &calc = *prCalculo;
    const int e = calc.GetCODEMP(), c = calc.GetCODCOL(), ref = calc.FReferencia, ano = ref / 100;
    const TDateTime dataLanc = DataLancamento(ref, TDateTime());
    FServicoAutomatico = FolhaAutomatica(r);
    // Accounting comes first, so that on refusal the method leaves before it queues a deletion or
    // appends a row, and the employee's stored 13th salary stays as it was.
    if (!PostaContabilizacao(calc, "13º salário", r.Liquido, r.ValFGTS13, dataLanc))
        return false;
    VerificaTextosVerbas(*FDAOGravacaoVerbas, calc);
    const TDateTime pagamento = calc.GetDataPagamento();
    // One 13th salary per employee and year: the earlier one goes whatever its month.
    FListaExclusao.Add("delete from QRHF_EMP_T13SAL where BDCODEMP = ? and BDCODCOL = ? and BDANO13 = ?",
                       {Variant(e), Variant(c), Variant(ano)});

    // Closes a header row that may still be open before the new one is started. The new row then
    // stays open through the item loop, because some of its fields are known only after it.
    Post();
    Append();
    SetCODEMP(e);
    SetCODCOL(c);
    SetREF13(ref);
    SetLIQUIDO(r.Liquido);
    SetMESESPROP13(r.MesesTrab);
    SetBASEIR13(r.BaseIR13.ToDouble());
    SetBASEFGTS13(r.BaseFGTS13);
    SetFGTS13(r.ValFGTS13);
    SetFGTSCS13(r.ValFGTSCS13);
    SetBRAIS13(r.ValRais);
    SetDEP13(r.DepIrCalc);
    SetPERCIR13(r.AliqIR13.ToDouble());
    SetVALORIR13(r.ValIR13);
    SetBASEINSS13(r.BaseINSS13);
    SetPERCINSS13(r.AliqINSS13);
    SetVALORINSS13(r.ValINSS13);
    SetSALBASE13(r.SalBase.ToDouble());
    // The year is stored beside the month because the deletion queued above and the queries by
    // year filter on BDANO13 rather than on a range of months.
    SetANO13(ano);
    SetDATAPGTO13(pagamento);
    SetBSALFAM13(Currency());
    SetSALFAM13(Currency());
    SetBASEPIS13(r.BasePIS);
    SetESTPROV13(r.EstouroProvento);
    SetSALMATEMP13(r.BaseMaternidade);
    SetBSALMATEMP13(r.BaseMaternidade);
    SetTIPODEDUCAOFOLHA(r.TipoDeducaoUtilizadaDecimo);
    SetVALORDESCONTOSIMPLIFICADO(r.ValorDescontoSimplificado);
    SetVALORDIFERENCADEDUCOES(r.DiferencaDeducoes);
    // Zero when the RAT percentage is zero; otherwise the INSS base less the part that belongs to
    // multiple employment. A base of 5000.00 with 1200.00 of that part stores 3800.00.
    SetBRATAPO13(calc.GetPercRAT().IsZero() ? Currency() : r.BaseINSS13 - r.BaseINSS13MultVinc);
    FieldByName("BDORDEM").SetValue(calc.GetOrdemCCData());
    // Without an accounting object both the credit and the debit are stored as zero.
    SetCREDITO13(FContabiliza ? FContabiliza->FValor_Credito_Lote : Currency());
    SetDEBITO13(FContabiliza ? FContabiliza->FValor_Debito_Lote : Currency());
    FieldByName("BDBASEIR13BRUTARED").SetValue(Variant(r.BaseIR13Bruta));
    FieldByName("BDVALORIR13BRUTARED").SetValue(Variant(r.ValorIR13Bruto));
    FieldByName("BDVALOR13RED").SetValue(Variant(r.Valor13Redutor));
    // Kept in a local and added to FTotaisLote only at the very end, so an exception on the way
    // does not leave part of an employee in the batch totals.
    TTotaisLote totais = TotaisDoColaborador(r.Liquido, r.ValINSS13, r.ValIR13, r.ValFGTS13);
    if (FContabiliza)
        FContabiliza->ContabilizaLoteVerificacao();
    GravaMeses(r.Direito13PBM);
    SetFOLHAAUTOMATICA_Bool(FServicoAutomatico);

    // Items with a value; the 13th total is the earnings outside the rounding and overflow class.
    Currency total, arredProv, arredDesc;
    const int verbaProv = calc.GetVerbaArredProv(), verbaDesc = calc.GetVerbaArredDesc();
    TVerba13SalMGR &g = *FDAOGravacaoVerbas;
    for (const auto &v : *calc.FVerbas) {
        // Items without a value are neither stored nor counted in the totals.
        if (v->wValor.IsZero())
            continue;
        totais.SomaVerba(v->GetTipoCodVer(), v->wValor);
        // With earnings of 3000.00 and a rounding earning of 0.45 in class 9.001, the total is
        // 3000.00; the 0.45 is still stored as an item and still enters the batch totals.
        if (v->GetTipoCodVer() == 0 && !v->ClaVer("9.001"))
            total += v->wValor;
        // Code 0 means that no rounding item is set, so it must not match an item. The value is
        // assigned, not added: if the item occurred twice, the last one would count.
        if (verbaProv != 0 && v->wVerba == verbaProv)
            arredProv = v->wValor;
        if (verbaDesc != 0 && v->wVerba == verbaDesc)
            arredDesc = v->wValor;
        g.Post();
        g.Append();
        g.SetCODEMP(e);
        g.SetCODCOL(c);
        g.SetREF13(ref);
        AppendVerba(g, "13", *v);
        g.Post();
    }
    // These three values come out of the item loop. They can still be set because the items were
    // posted to another manager and the header row is open until the Post below.
    SetARREPROV13(arredProv);
    SetARREDESC13(arredDesc);
    SetVAL13(total);
    Post();

    // Alimony is filed under the month of payment as well as the reference month: a payment on 20
    // December 2024 gives 202412, whatever the month of the calculation.
    const int mesPagamento = pagamento.Year() * 100 + pagamento.Month();
    // Adds one row for each pair of item and dependant that ParaCadaPensao hands over. The
    // function passed in captures local variables by reference, so it must not be kept beyond this
    // call.
    ParaCadaPensao(calc, [&](int prCodVer, const TDependentesPensao &dep) {
        TDepPensao13MGR &p = *FDAO13PensaoDep;
        p.Append();
        p.SetCODEMP(e);
        p.SetCODCOL(c);
        p.SetREF13(ref);
        p.SetCODVER(prCodVer);
        p.SetCODDPN(dep.FCodDpn);
        p.SetREFPAGPEND(mesPagamento);
        p.SetREFPEND(dep.FRefer);
        p.SetREFAUXPEND(dep.FRefAux);
        p.SetVALPEND(dep.FValor);
        p.Post();
    });
    // Details are optional: they are copied only when the calculation delivered them and this
    // manager has a child to hold them.
    if (r.Detalhe && FDAODetalhe)
        FDAODetalhe->GravaDetalhes(e, c, ref, *r.Detalhe);
    FTotaisLote += totais;
    return true;
}

// Hands the script to the caller, who owns it, without running it. A caller that runs it must then
// call Rollback13Salario, as Commit13Salario does, or the same rows would still be in the buffers
// for the next script.
std::unique_ptr<TListaScript> T13SalarioMGR::Commit13SalarioScript() {
    return ScriptGravacao({FDAOGravacaoVerbas, FDAO13PensaoDep, FDAODetalhe});
}

void T13SalarioMGR::Commit13Salario() {
    ExecutaGravacao(Commit13SalarioScript(), "13º salário");
    // After a successful write this only empties the buffers and totals; it does not undo anything
    // in the database. If the write throws, this line is not reached and the rows stay buffered
    // until the caller rolls back.
    Rollback13Salario();
}

void T13SalarioMGR::Rollback13Salario() {
    FTotaisLote = {};
    if (FDAOGravacaoVerbas)
        FDAOGravacaoVerbas->RollbackVerbasS13();
    if (FDAO13PensaoDep)
        FDAO13PensaoDep->RollbackDepPensao();
    if (FDAODetalhe)
        FDAODetalhe->RollbackVerbaDetalhe();
    // The child managers may be missing, hence the tests above; the header's own rows are always
    // discarded.
    tabela::Rollback(*this);
}

void T13SalarioMGR::ExcluiCalc(int e, int c, int r) {
    // Removes the header of exactly this month at once, unlike the queued deletion in
    // Post13Salario, which covers the whole year. The items have their own deletion,
    // Delete_ProcessoCalculo.
    CommandText("delete from QRHF_EMP_T13SAL where " + Chave(e, c, r), TExecuteAs::eaExecute);
}

int T13SalarioMGR::ProcessoExclusao(const std::string &prEmp, const std::string &prCol, int prRef,
                                    const TParCalculo &prFiltro) {
    return ProcessoExclusao13(*this, {"QRHF_EMP_T13SAL", "BDREF13", "", 4}, prEmp, prCol, prRef, prFiltro);
}

void T13SalarioMGR::Select_Calc(const std::string &prEmp, const std::string &prCol, int prRef) {
    CommandText(SelectCondicoes("QRHF_EMP_T13SAL", prEmp, prCol, "BDREF13", prRef));
}

void T13SalarioMGR::Select_RelMedias(const std::string &prEmp, const std::string &prCol, int prAno) {
    // Filters on the year column, so a 13th salary is found whatever month it was calculated in;
    // Select_Calc asks for one exact month.
    CommandText(SelectCondicoes("QRHF_EMP_T13SAL", prEmp, prCol, "BDANO13", prAno));
}

void T13SalarioMGR::SelectCalculo_Ano_Comp13(const std::string &prEmp, const std::string &prCol, int prAno, int prMes) {
    // Only December brings the year's rows. For another month "first 0" returns the columns and no
    // rows, so the caller can read field names and simply finds the set empty.
    if (prMes != 12) {
        CommandText("select first 0 * from QRHF_EMP_T13SAL");
        return;
    }
    CommandText(SelectCondicoes("QRHF_EMP_T13SAL", prEmp, prCol, "BDANO13", prAno));
}

void T13SalarioMGR::SelectCalculo_Ano(const std::string &prEmp, const std::string &prCol, int prAno) {
    // The conditions travel as text parameters for the procedure to apply, so they are values of
    // this statement and not part of its SQL.
    CommandText("select * from SP_QRHF_13SALARIO_ANO(?, ?, ?)",
                {Variant(TFolhaNormalMGR::CondicaoCodigos(prEmp, "BDCODEMP")),
                 Variant(TFolhaNormalMGR::CondicaoCodigos(prCol, "BDCODCOL")), Variant(prAno)});
}

// Joins the 13th salary and its complement into one row per employee and month. Amounts are
// summed, while months, rates, dependants and base salary take the maximum, since both sources may
// repeat them: 3000.00 and 200.00 with 12 months each give 3200.00 and 12 months, not 24.
void T13SalarioMGR::SelectCalculo_Ano13C13(const std::string &prEmp, const std::string &prCol, int prAno,
                                           int prRefFim) {
    // Both halves of the union use this same list because "union all" matches columns by position.
    // A new column must be added here and to the outer select.
    static const std::string L =
        "BDCODEMP,BDCODCOL,BDREF13,BDVAL13,BDMESESPROP13,BDBASEIR13,BDFGTS13,BDFGTSCS13,BDBASEFGTS13,BDDATABAIXA13,"
        "BDREFBAIXA13,BDPERCIR13,BDVALORIR13,BDBRAIS13,BDDEP13,BDSALBASE13,BDARREPROV13,BDARREDESC13,BDBASEINSS13,"
        "BDPERCINSS13,BDVALORINSS13,BDANO13,BDESTPROV13,BDBASEPIS13,BDBRATAPO13,BDBSALFAM13,BDBSALMAT13,"
        "BDPREVPRIV13,BDRATAPO13,BDSALFAM13,BDSALMATEMP13 ";
    // The conditions and months are bound: one prepared statement whatever the employees.
    const std::string args = "?, ?, ?, ?";
    const std::vector<Variant> valores = {Variant(TFolhaNormalMGR::CondicaoCodigos(prEmp, "BDCODEMP")),
                                          Variant(TFolhaNormalMGR::CondicaoCodigos(prCol, "BDCODCOL")), Variant(prAno),
                                          Variant(prRefFim)};
    const std::string sql =
        "select BDCODEMP, BDCODCOL, BDREF13, SUM(BDVAL13) BDVAL13, MAX(BDMESESPROP13) BDMESESPROP13, SUM(BDBASEIR13) "
        "BDBASEIR13, SUM(BDFGTS13) BDFGTS13, SUM(BDFGTSCS13) BDFGTSCS13, SUM(BDBASEFGTS13) BDBASEFGTS13, "
        "MAX(BDDATABAIXA13) BDDATABAIXA13, MAX(BDREFBAIXA13) BDREFBAIXA13, MAX(BDPERCIR13) BDPERCIR13, "
        "SUM(BDVALORIR13) BDVALORIR13, SUM(BDBRAIS13) BDBRAIS13, MAX(BDDEP13) BDDEP13, MAX(BDSALBASE13) BDSALBASE13, "
        "SUM(BDARREPROV13) BDARREPROV13, SUM(BDARREDESC13) BDARREDESC13, SUM(BDBASEINSS13) BDBASEINSS13, "
        "MAX(BDPERCINSS13) BDPERCINSS13, SUM(BDVALORINSS13) BDVALORINSS13, MAX(BDANO13) BDANO13, SUM(BDESTPROV13) "
        "BDESTPROV13, SUM(BDBASEPIS13) BDBASEPIS13, SUM(BDBRATAPO13) BDBRATAPO13, SUM(BDBSALFAM13) BDBSALFAM13, "
        "SUM(BDBSALMAT13) BDBSALMAT13, SUM(BDPREVPRIV13) BDPREVPRIV13, SUM(BDRATAPO13) BDRATAPO13, SUM(BDSALFAM13) "
        "BDSALFAM13, SUM(BDSALMATEMP13) BDSALMATEMP13 from (select " +
        L + " from SP_QRHF_13SALARIO_ANO(" + args + ") union all select " + L + " from SP_QRHF_C13SALARIO_ANO(" + args +
        ") ) group by BDCODEMP, BDCODCOL, BDREF13";
    // The statement has eight placeholders, four for each procedure, so the same four values are
    // given twice in the same order.
    std::vector<Variant> duas = valores;
    duas.insert(duas.end(), valores.begin(), valores.end());
    // Comes before the query runs, so the text with its values is handed over even when the query
    // then fails.
    SalvaTextoArquivoProjeto("Prov13Ano13C13.sql", TScriptItem{sql, duas}.Text());
    CommandText(sql, duas);
}

void T13SalarioMGR::SelectCalculo_Ano_Resc(const std::string &prEmp, const std::string &prCol, int prMes, int prAno,
                                           TTipoRescisaoCalculo prTipo) {
    // A complementary termination's kind is not settled: it reads as the termination proper.
    std::string sql = "select * from SP_QRHF_13SALARIO_ANO_RESC(?, ?, ?, ?, " +
                      std::string(prTipo == TTipoRescisaoCalculo::trcPrevia ? "1" : "0") + ")";
    // A preview is also limited to months up to the termination: year 2024 and month 6 give
    // BDREF13 <= 202406.
    if (prTipo == TTipoRescisaoCalculo::trcPrevia)
        sql += " where BDREF13 <= " + S(prAno * 100 + prMes);
    CommandText(sql, {CondicaoParametro(prEmp, "BDCODEMP", "X"), CondicaoParametro(prCol, "BDCODCOL", "X"),
                      Variant(prMes), Variant(prAno)});
}

void T13SalarioMGR::SelectCalculo_Ano_Sit_Prov(const std::string &prEmp, const std::string &prCol, int prAno) {
    // The S13 alias is part of the condition text given to the procedure, as X is in
    // SelectCalculo_Ano_Resc; each must fit the names that its procedure uses, so they are not
    // interchangeable.
    CommandText(
        "select * from SP_QRHF_13SALARIO_ANO_SIT(?, ?, ?)",
        {CondicaoParametro(prEmp, "BDCODEMP", "S13"), CondicaoParametro(prCol, "BDCODCOL", "S13"), Variant(prAno)});
}

void T13SalarioMGR::SelectMaiorIgualQueCompetenciaAtual(const std::string &prEmp, const std::string &prCol, int prRef) {
    CommandText("select * from SP_QRHF_13SALARIO_MAIORIGUALREF (?, ?, ?)",
                {Variant(TFolhaNormalMGR::CondicaoCodigos(prEmp, "BDCODEMP")),
                 Variant(TFolhaNormalMGR::CondicaoCodigos(prCol, "BDCODCOL")), Variant(prRef)});
}

// Looks for a transfer into this employee record whose origin has a 13th salary in the year of
// prData. The condition on sal.bdano13 discards transfers without one, despite the outer join. The
// date of the transfer is returned but not compared with prData. On true, the origin's codes can
// be read from this manager.
bool T13SalarioMGR::SearchTransferencia(int e, int c, TDateTime prData) {
    CommandText("select TRAN.BDCODEMPORIG, TRAN.BDCODCOLORIG, TRAN.BDCODEMPDEST, TRAN.BDCODCOLDEST, SAL.BDREF13, "
                "TRAN.BDDATATRF from QRH_EMP_TTRANSCOL TRAN left outer join QRHF_EMP_T13SAL SAL on "
                "(TRAN.BDCODEMPORIG = SAL.BDCODEMP and TRAN.BDCODCOLORIG = SAL.BDCODCOL) where tran.BDCODEMPDEST = " +
                S(e) + " and tran.BDCODCOLDEST = " + S(c) + " and sal.bdano13 = " + S(prData.Year()));
    return !Eof();
}

// Here r is the month of the termination, not of the 13th salary: 202405 finds a termination in
// 202405 and the 13th salary of 2024 in whatever month. An employee without a termination in that
// month gives no row.
void T13SalarioMGR::Select_CalculoIndividualFolhaNormal(int e, int c, int r) {
    CommandText("select S13.BDCODEMP, S13.BDCODCOL, S13.BDREF13, S13.BDBASEINSS13, S13.BDVALORINSS13, S13.BDBASEIR13, "
                "S13.BDVALORIR13, S13.BDDEP13, S13.BDFGTS13 from QRHF_EMP_T13SAL S13 join QRH_EMP_TRESCISAO RESC on "
                "(RESC.BDCODEMP = S13.BDCODEMP and RESC.BDCODCOL = S13.BDCODCOL) where S13.BDCODEMP = " +
                S(e) + " and S13.BDCODCOL = " + S(c) + " and RESC.BDREFRESCISAO = " + S(r) +
                " and S13.BDANO13 = " + S(r / 100));
}

void T13SalarioMGR::Select_DeclaracaoRendimentos(const std::string &prEmp, const std::string &prCol, int prAno) {
    // The outer join keeps employees who have no complement, and COALESCE turns their missing
    // amount into 0. A complement is paired only with a 13th salary of the same month.
    std::string sql = "select DSAL.BDCODEMP, DSAL.BDCODCOL, DSAL.BDLIQUIDO BDLIQUIDO_13, COALESCE(CDSAL.BDLIQUIDO, 0) "
                      "BDLIQUIDO_C13 from QRHF_EMP_T13SAL DSAL left outer join QRHF_EMP_TC13SAL CDSAL on "
                      "(DSAL.BDCODEMP = CDSAL.BDCODEMP and DSAL.BDCODCOL = CDSAL.BDCODCOL and DSAL.BDREF13 = "
                      "CDSAL.BDREF13) where BDANO13 = " +
                      S(prAno);
    const std::string emp = TFolhaNormalMGR::CondicaoCodigos(prEmp, "BDCODEMP", "DSAL");
    const std::string col = TFolhaNormalMGR::CondicaoCodigos(prCol, "BDCODCOL", "DSAL");
    if (!emp.empty())
        sql += " and " + emp;
    if (!col.empty())
        sql += " and " + col;
    // The reference month is set to December of the year before the query runs: 2024 gives 202412.
    SetCompentencia(prAno * 100 + 12);
    CommandText(sql);
    SetIndexFieldNames("BDCODEMP;BDCODCOL");
}

// Tries the rows already loaded first, which saves a query when a whole set was selected
// beforehand; FieldCount guards a manager that has no query yet. On a miss the single-row query
// takes the place of the loaded set, so later searches no longer find the other employees in it.
// True leaves the manager on the row.
bool T13SalarioMGR::SearchCalculo(int e, int c, int r) {
    if (FieldCount() > 0 && !IsEmpty() && SearchKey("BDCODEMP;BDCODCOL;BDREF13", {Variant(e), Variant(c), Variant(r)}))
        return true;
    CommandText("select * from QRHF_EMP_T13SAL where " + Chave(e, c, r));
    return !Eof();
}

bool T13SalarioMGR::SearchCalculo_Ano(int e, int c, int prAno) {
    CommandText("select sal.BDCODEMP, sal.BDCODCOL, sal.BDREF13, emp.BDNOMEMP from QRHF_EMP_T13SAL sal join "
                "VW_TEMPRESAS_REF emp on emp.bdcodemp = sal.bdcodemp where sal.BDCODEMP = " +
                S(e) + " and sal.BDCODCOL = " + S(c) + " and sal.BDANO13 = " + S(prAno));
    return !Eof();
}

bool T13SalarioMGR::TemCalculo(int e, int c, int r) {
    // Asks the database each time and replaces what the manager had loaded with these two columns,
    // so the other fields of the header cannot be read afterwards.
    CommandText("select BDCODEMP,BDCODCOL from QRHF_EMP_T13SAL where " + Chave(e, c, r));
    return !Eof();
}

bool T13SalarioMGR::IsFolhaAutomaticaNoMes(int e, int c, int r) {
    // The pattern has no wildcard, so it matches only TRUE in capitals; a null flag counts as not
    // automatic.
    CommandText("select BDCODEMP from QRHF_EMP_T13SAL where " + Chave(e, c, r) + " and BDFOLHAAUTOMATICA like 'TRUE'");
    return !Eof();
}

// True when at least one item of the month has a reference, auxiliary reference or value marked to
// be ignored. Null counts as FALSE and case does not matter. A borrowed query is used, so the rows
// loaded in this manager stay in place.
bool T13SalarioMGR::TemVerbaCongelada(int e, int c, int r) {
    TSQLMGR::Emprestimo q;
    q->CommandText("select BDCODEMP, BDCODCOL from QRHF_EMP_TVERBA13 where " + Chave(e, c, r) +
                   " and ((upper(coalesce(BDIGNREFV13, 'FALSE')) = 'TRUE') or (upper(coalesce(BDIGNVALV13, 'FALSE')) "
                   "= 'TRUE') or (upper(coalesce(BDIGNREFAV13, 'FALSE')) = 'TRUE'))");
    return !q->Eof();
}

// Changes only the header, and at once. UpdateFGTS_Script queues the change and also brings the
// cost-sharing rows into line.
void T13SalarioMGR::UpdateFGTS(int e, int c, int r, Currency prValor) {
    CommandText("update QRHF_EMP_T13SAL set BDFGTS13 = ? where BDCODEMP = ? and BDCODCOL = ? and BDREF13 = ?",
                {Variant(prValor), Variant(e), Variant(c), Variant(r)}, TExecuteAs::eaExecute);
}

void T13SalarioMGR::UpdateFGTS_Script(TListaScript &prScript, int e, int c, int r, Currency prValor) {
    const Variant v(prValor), ve(e), vc(c), vr(r);
    // With a new value of 100.00 and shares of 60.00 and 39.00, the sum is 99.00 and the share
    // with the highest key becomes 40.00. Without shares the second statement changes nothing. Its
    // ten values are the amount and then the employee's key three times, in the order of the
    // placeholders.
    prScript.Add("update QRHF_EMP_T13SAL set BDFGTS13 = ? where BDCODEMP = ? and BDCODCOL = ? and BDREF13 = ?",
                 {v, ve, vc, vr});
    // The difference to the cost-sharing rows goes to the one with the highest key.
    prScript.Add("update QRHF_EMP_T13SAL_RAT set BDFGTS13 = (BDFGTS13 + (? - (select sum(BDFGTS13) from "
                 "QRHF_EMP_T13SAL_RAT where BDCODEMP = ? and BDCODCOL = ? and BDREF13 = ?))) where BDCODEMP = ? and "
                 "BDCODCOL = ? and BDREF13 = ? and BDCHAVE = (select max(BDCHAVE) from QRHF_EMP_T13SAL_RAT where "
                 "BDCODEMP = ? and BDCODCOL = ? and BDREF13 = ?)",
                 {v, ve, vc, vr, ve, vc, vr, ve, vc, vr});
}

// Only builds the statements, one for each link table; the caller runs them. Dates count as whole
// months: 15 March 2024 gives BDREF13 >= 202403, so the start of March is included.
std::vector<std::string> T13SalarioMGR::GetScriptDeleteIntermediarios(TDateTime prDataIni, TDateTime prDataFim,
                                                                      int prCodEmp, int, TInconsistencias_JOV *) {
    std::vector<std::string> r;
    for (const char *t : {"TOL_QRHF_EMP_TCALC_13", "TOL_QRHF_EMP_TVERBA_13", "TOL_QRHF_EMP_TFGTS_13"}) {
        std::string sql = std::string("delete from ") + t + " where bdcodemp = " + S(prCodEmp) +
                          " and BDREF13 >= " + S(prDataIni.Year() * 100 + prDataIni.Month());
        // A null end date leaves the range open, and every later month is deleted as well.
        if (!prDataFim.IsNull())
            sql += " and BDREF13 <= " + S(prDataFim.Year() * 100 + prDataFim.Month());
        r.push_back(sql + ";");
    }
    return r;
}

} // namespace folha
