/*
 * Keeps salary advances in the database: a header row per company, employee and date, the pay
 * items under it and the alimony rows of the beneficiaries. A write starts with PrepareGravacao,
 * buffers each employee through PostCalculoAdSalario, and ends in CommitAdSalario, or in
 * RollbackAdSalario, which drops the buffers. The item and alimony managers hang on the header
 * manager and are prepared, scripted and emptied together with it. The remaining methods build SQL
 * text for lookups, for filtered deletion, for the instalment report and for re-posting to
 * accounting, mostly replacing the manager's own current result set as they run.
 */
#include "payroll/other/advance/uAdSalarioDBMGR.h"

#include "engine/uIntCalc.h"
#include "foundation/uClasseDependentePensaoFolha.h"
#include "payroll/normal/uFolhaNormalDBMGR.h"
#include "payroll/other/advance/uCalculo_AdiantamentoSalario.h"
#include "platform/Exceptions.h"
#include "platform/Referencia.h"
#include "platform/Rounding.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uContabilizacao.h"
#include "platform/jovcomp/uSalvaTexto.h"
#include "platform/jovconn/uProcessoTolvo.h"
#include "platform/ombrel/uVerbasCalc.h"

namespace folha {

namespace {
std::string S(int n) { return std::to_string(n); }
// Condition on the full key of an advance, without the "where" and without a table alias, so it
// fits statements over a single table that has these three columns.
std::string Chave(int e, int c, TDateTime d) {
    return "BDCODEMP = " + S(e) + " and BDCODCOL = " + S(c) + " and BDDATAAD = '" + DataAmericana(d) + "'";
}
//! The quoted "MM/DD/YYYY" text, checked to be one: it goes into the SQL text.
std::string DataCitada(const std::string &prData) {
    // Length 10, slashes at positions 2 and 5 and nothing but digits and slashes: no quote
    // character can get through to end the SQL literal early. "03/15/2024" passes, "3/15/2024" is
    // refused because it has nine characters.
    const bool ok =
        prData.size() == 10 && prData[2] == '/' && prData[5] == '/' &&
        std::all_of(prData.begin(), prData.end(), [](char ch) { return ch == '/' || std::isdigit((unsigned char)ch); });
    if (!ok)
        throw EDadosInvalidos("Data do adiantamento inválida: " + prData);
    return "'" + prData + "'";
}
// Year and month as one number: "03/15/2024" gives "2024" + "03", so 202403. The text has to be in
// the form DataCitada accepts, which is why ProcessoExclusao calls that one first.
int RefDaData(const std::string &prData) { return std::stoi(prData.substr(6, 4) + prData.substr(0, 2)); }
} // namespace

// Month first, the order DataCitada and RefDaData work with: 5 March 2024 becomes 03/05/2024.
std::string DataAmericana(TDateTime prData) { return FormatDateTime("mm/dd/yyyy", prData); }

// --- alimony -------------------------------------------------------------------------------------------

void TQRHF_EMP_TADSALPENSAO_DEPMGR::Select_DetalheCalculoIndividual(int prEmp, int prCol, int prRef) {
    // The alimony columns are renamed to a general detail layout (BDREFV, BDVALV, BDDETALHE and so
    // on). Columns with no alimony counterpart get constants or typed nulls, so the result keeps a
    // fixed set of columns and types. The inner join drops alimony rows whose beneficiary is not
    // registered for the employee.
    std::string sql =
        "select X.BDCODEMP, X.BDCODCOL, X.BDCODVER, X.BDREFPAGPEND BDREFFN, X.BDREFPEND BDREFV, X.BDREFAUXPEND "
        "BDREFAUXV, X.BDVALPEND BDVALV, 'FALSE' BDIGNREFAV, 'FALSE' BDIGNREFV, 'FALSE' BDIGNVALV, X.BDREFPAGPEND "
        "BDREFCOMP, 'Dependente: '||Y.BDNOMBENEF BDDETALHE, 6 BDTIPODET, X.BDCODDPN BDORDEMDETALHE, CAST(null as "
        "VARCHAR(300)) BDCOMPESP, CAST(null as VARCHAR(5000)) BDFORMREFAUX, CAST(null as VARCHAR(5000)) BDFORMREF, "
        "CAST(null as VARCHAR(5000)) BDFORMVAL FROM QRHF_EMP_TADSALPENSAO_DEP X JOIN QRH_EMP_TCOLCON_BENEF Y on "
        "(Y.BDCODEMP = X.BDCODEMP and Y.BDCODCOL = X.BDCODCOL and Y.BDCODBENEF = X.BDCODDPN) WHERE X.BDREFPAGPEND = " +
        S(prRef);
    // Zero means no restriction. The employee code is looked at only inside a company, so prCol
    // without prEmp has no effect and the whole month is returned.
    if (prEmp != 0) {
        sql += " and X.BDCODEMP = " + S(prEmp);
        if (prCol != 0)
            sql += " and X.BDCODCOL = " + S(prCol);
    }
    CommandText(sql);
}

// --- header manager: creation and writing ----------------------------------------------------------------

TAdSalarioMGR::~TAdSalarioMGR() {
    // A manager that got no item writer holds null here, and deleting null does nothing.
    delete FDAOGravacaoVerbas;
    delete FDAODepPensao;
}

// Builds the manager used for writing, the one with an item writer attached. The item manager is
// assigned after Criar; a later call of Inicializa would set that pointer back to null and lose
// the object.
TAdSalarioMGR *TAdSalarioMGR::CreateMgrGravacao(TComponent *prOwner) {
    auto *m = Criar(prOwner, consts::dmFolhaEmpresaConsulta, TPostType::tpTable, "tbADSal");
    m->SetIndexFieldNames("BDCODEMP;BDCODCOL;BDDATAAD");
    m->FDAOGravacaoVerbas = TVerbaAdSalarioMGR::CreateMgr(m, true);
    m->CriaIncorporadora();
    return m;
}

// Puts the members into their starting state. The alimony manager is created here, so it exists in
// reading managers too, while the item manager stays null until CreateMgrGravacao supplies it.
bool TAdSalarioMGR::Inicializa() {
    TDAOFactory::Inicializa();
    FTipoCalculoRecontabiliza = TTipoCalculoRecontabiliza::tcrAdiantamento;
    FListaExclusao.Clear();
    FDAOGravacaoVerbas = nullptr;
    FArrayComp.clear();
    // Only borrowed: PostCalculoAdSalario points it at the caller's calculation, and the
    // destructor does not delete it.
    FCalculo = nullptr;
    FDAODepPensao = TQRHF_EMP_TADSALPENSAO_DEPMGR::CreateMgr(this, true);
    return true;
}

// Starts a new batch: totals at zero, no queued deletions, and the three row buffers ready.
void TAdSalarioMGR::PrepareGravacao() {
    FTotaisLote = {};
    // "first 0" brings the table's columns but no rows, which gives the later Append calls their
    // fields without loading stored advances.
    CommandText("select first 0 * from QRHF_EMP_TADSAL");
    if (FDAOGravacaoVerbas)
        FDAOGravacaoVerbas->PrepareGravacao();
    if (FDAODepPensao)
        FDAODepPensao->PreparaGravacao();
    FListaExclusao.Clear();
}

// The initializer is positional, so its values must stay in the order in which TContabil13
// declares its members. The object is static because a reference to it is returned.
const TCalculo13PadraoMGR::TContabil13 &TAdSalarioMGR::Contabil() const {
    // The advance posts its net pay and its items; it carries no FGTS.
    static const TContabil13 k{
        int(TTipoCalculoRH::tcalcAdiantaSalario), false, "LIQADSAL", "", "", tcoaAdiantamentoSalarial, false};
    return k;
}

// Names the tables and columns the shared re-posting code needs to read advances. As in Contabil,
// the values are positional, and the null and false entries hold the place of what the advance
// does not have.
const TCalculo13PadraoMGR::TRecontabil13 &TAdSalarioMGR::Recontabil() const {
    // No FGTS on the advance: its base column, always 0, stands for it.
    static const TRecontabil13 k{"QRHF_EMP_TADSAL",
                                 "BDREFAD",
                                 "BDBASEAD",
                                 "BDDATAAD",
                                 "QRHF_EMP_TVERBAAD",
                                 "BDVALVAD",
                                 nullptr,
                                 false,
                                 "SP_QRHF_RETORNA_TOMADOR_AD",
                                 "BDREFAD"};
    return k;
}

// Posts on the payment date, or on the last day of the reference month when none is given: 202402
// with a null payment gives 29 February 2024.
TDateTime TAdSalarioMGR::DataLancamento(int prRef, TDateTime prPagamento) const {
    return prPagamento.IsNull() ? UltimoDiaMes(prRef) : prPagamento;
}

// Returns the insert that ties a posting to its origin: type 2 for an item, 1 for the header, any
// other value for the FGTS table. Each statement has one more placeholder than p has values,
// because BDCHAVE, the last column, is not filled here; the caller has to append it. The order of
// p must follow the column list.
std::string TAdSalarioMGR::Vinculo(int prTipo, std::vector<Variant> &p, int prCodVer) const {
    const TLinhaCalculo13Online &rc = FLinhaCalculo;
    if (prTipo == 2) {
        p = {Variant(rc.CodCol), Variant(prCodVer), Variant(rc.Data), Variant(rc.CodEmp), Variant(rc.CodEmpSuc)};
        return "insert into TOL_QRHF_EMP_TVERBA_AD (BDCODCOL, BDCODVER, BDDATAAD, BDCODEMP, BDCODEMPSUC, BDCHAVE) "
               "values (?, ?, ?, ?, ?, ?)";
    }
    // These four values serve both remaining inserts, whose column lists are the same; prCodVer
    // matters only for the item link above.
    p = {Variant(rc.CodCol), Variant(rc.Data), Variant(rc.CodEmp), Variant(rc.CodEmpSuc)};
    return prTipo == 1 ? "insert into TOL_QRHF_EMP_TCALC_AD (BDCODCOL, BDDATAAD, BDCODEMP, BDCODEMPSUC, BDCHAVE) "
                         "values (?, ?, ?, ?, ?)"
                       : "insert into TOL_QRHF_EMP_TFGTS_AD (BDCODCOL, BDDATAAD, BDCODEMP, BDCODEMPSUC, BDCHAVE) "
                         "values (?, ?, ?, ?, ?)";
}

std::string TAdSalarioMGR::TextoLoteNaoConfere(const std::string &, Currency prDebito, Currency prCredito) const {
    // The clerk is told both sides of the employee's batch, which is not written.
    return "O valor para contabilização não confere.\nDébito: " + ArredondaJOV(prDebito, 2).ToString(2) +
           "\nCrédito: " + ArredondaJOV(prCredito, 2).ToString(2);
}

// Buffers one employee's advance and returns true, or returns false when there is no internal
// calculation, the net is zero or the accounting step fails. The batch totals are added to at the
// very end, so a false return leaves them unchanged. FDAOGravacaoVerbas is dereferenced without a
// test, so the manager must be one that has it, as CreateMgrGravacao returns.
bool TAdSalarioMGR::PostCalculoAdSalario(TCalculo_AdiantamentoSalario *prCalculo) {
    TCalculo_AdiantamentoSalario &calc = *prCalculo;
    FCalculo = prCalculo;
    TIntCalc *ic = calc.GetIntCalc();
    if (!ic)
        return false;
    const Currency liquido = ic->GetLiquido();
    // An advance with nothing to pay is not stored; an earlier one of the date stays.
    if (liquido.IsZero())
        return false;
    const int e = calc.GetCODEMP(), c = calc.GetCODCOL();
    const TDateTime data = calc.GetDataAd();
    // Taken once per employee and stored with the header further down, where
    // IsFolhaAutomaticaNoMes later finds it.
    FServicoAutomatico = TProcessoTolvo::IsServiceTolvo();
    // Comes before any deletion is queued or any row appended, so an employee refused here leaves
    // nothing half buffered. It also has to precede the header, which takes its credit and debit
    // from the accounting batch.
    if (!PostaContabilizacao(calc, "adiantamento salarial", liquido, Currency(), data))
        return false;
    VerificaTextosVerbas(*FDAOGravacaoVerbas, calc);

    // Queued, not run here: the stored advance with the same key must go before the new one can
    // take its place. Advances on other dates of the month are not matched.
    FListaExclusao.Add("delete from QRHF_EMP_TADSAL where BDCODEMP = ? and BDCODCOL = ? and BDDATAAD = ?",
                       {Variant(e), Variant(c), Variant(data)});
    // The instalments the advance discounted keep how it was worked out.
    if (calc.FDAOParc && !calc.FDAOParc->IsEmpty())
        ParaCadaLinhaDoColaborador(calc.FDAOParc.get(), e, c, [&](TDAOFactory &d) {
            // An instalment plan may hold rows of several months; only those due in the month
            // being calculated were discounted by this advance.
            if (d.FN("BDREFPI").AsInteger() != calc.FReferencia)
                return;
            // The values are bound by position: three for the set list, then the four of the key
            // in the where clause.
            FListaExclusao.Add("update QRH_EMP_TPARCELAMENTOS_ITENS set BDDESCCALCPAR_ADS = ?, BDMAXIMOPAR_ADS = ?, "
                               "BDDESCCALCPROPPAR_ADS = ? where BDCODEMP = ? and BDCODCOL = ? and BDCODPARC = ? and "
                               "BDPARCELAPI = ?",
                               {Variant(calc.FDescCalculoParc), Variant(calc.FValorParcelaMaximo),
                                Variant(ic->FDescrCalcPropAdSalParcela), Variant(e), Variant(c),
                                Variant(d.FN("BDCODPARC").AsInteger()), Variant(d.FN("BDPARCELAPI").AsInteger())});
        });

    Post();
    Append();
    SetCODEMP(e);
    SetCODCOL(c);
    SetDATAAD(data);
    SetTIPOAD(int(calc.FormaAd()));
    SetVALPERCAD(calc.ValorAd());
    // Fixed at zero, in line with Recontabil, which gives this column as the base that is always
    // 0.
    SetBASEAD(0);
    SetBASEIRAD(ic->GetBaseIR());
    SetVALORIRAD(ic->GetValIR());
    SetPERCIRAD(ic->GetAliqIR());
    SetDEPIRAD(ic->GetDepIrCalc());
    SetBDLiquido(liquido);
    SetSALBASEAD(calc.GetSalBaseDiaFolha_HoristaEsp(true));
    SetTIPODEDUCAOFOLHA(ic->FTipoDeducaoUtilizada);
    SetVALORDESCONTOSIMPLIFICADO(ic->FValorDescontoSimplificado);
    SetVALORDIFERENCADEDUCOES(ic->FDiferencaDeducoes);
    SetFOLHAAUTOMATICA_Bool(FServicoAutomatico);
    // The allocation in force at the calculation is kept in the header. The cost centre filter of
    // ProcessoExclusao joins on it, so it selects by this stored allocation.
    FieldByName("BDORDEM").SetValue(calc.GetOrdemCCData());
    // Without an accounting object both sides are stored as zero, not as null.
    SetCREDITOAD(FContabiliza ? FContabiliza->FValor_Credito_Lote : Currency());
    SetDEBITOAD(FContabiliza ? FContabiliza->FValor_Debito_Lote : Currency());
    FieldByName("BDBASEIRBRUTARED").SetValue(Variant(ic->FRDadosIRDetalhado.BaseIRBruta));
    FieldByName("BDVALORIRBRUTARED").SetValue(Variant(ic->FRDadosIRDetalhado.ValorIRBruto));
    FieldByName("BDVALORRED").SetValue(Variant(ic->FRDadosIRDetalhado.ValorRedutor));
    // Kept in a local until every row is buffered. It starts with the net and the income tax,
    // takes in each item in the loop below, and joins FTotaisLote just before the return.
    TTotaisLote totais = TotaisDoColaborador(liquido, Currency(), ic->GetValIR(), Currency());
    if (FContabiliza)
        FContabiliza->ContabilizaLoteVerificacao();
    Post();

    // The items with a value; a reference alone is not stored.
    TVerbaAdSalarioMGR &g = *FDAOGravacaoVerbas;
    for (const auto &v : *calc.FVerbas) {
        if (v->wValor.IsZero())
            continue;
        totais.SomaVerba(v->GetTipoCodVer(), v->wValor);
        g.Post();
        g.Append();
        g.SetCODEMP(e);
        g.SetCODCOL(c);
        g.SetDATAAD(data);
        g.SetCODVER(v->wVerba);
        g.SetREFVAD(v->wRef);
        g.SetREFAUXVAD(v->wRefAux);
        g.SetVALVAD(v->wValor);
        // These three flags mark an item whose reference or value is not to follow its formula;
        // TemVerbaCongelada looks for them.
        g.SetIGNREFAVAD_Bool(v->wIgFormRefAux);
        g.SetIGNREFVAD_Bool(v->wIgFormRef);
        g.SetIGNVALVAD_Bool(v->wIgFormVal);
        g.SetORVERBAAD(int(v->wOrVerba));
        g.SetCOMPESP(v->wDescCompOrigemVerba);
        g.SetFORMREFAUX(v->wDescFormRefAux);
        g.SetFORMREF(v->wDescFormRef);
        g.SetFORMVAL(v->wDescFormVal);
        g.SetALTINT_Bool(v->FAlteracaoInterna);
        g.Post();
    }

    // The alimony of the advance's beneficiaries.
    if (FDAODepPensao)
        ParaCadaPensao(calc, [&](int prCodVer, const TDependentesPensao &dep) {
            // A beneficiary's alimony may belong to another kind of payroll. Only entries for the
            // advance, or for all calculations, are stored here.
            if (dep.FTipoCalc != TTipoCalculoRH::tcalcAdiantaSalario && dep.FTipoCalc != TTipoCalculoRH::tcalcTodos)
                return;
            TQRHF_EMP_TADSALPENSAO_DEPMGR &p = *FDAODepPensao;
            p.Append();
            p.SetCODEMP(e);
            p.SetCODCOL(c);
            p.SetCODDPN(dep.FCodDpn);
            p.SetDATAAD(data);
            p.SetREFPEND(dep.FRefer);
            p.SetREFAUXPEND(dep.FRefAux);
            p.SetCODVER(prCodVer);
            // The month of payment, which is what Select_DetalheCalculoIndividual filters on; the
            // advance's date goes to its own column.
            p.SetREFPAGPEND(calc.FReferencia);
            p.SetVALPEND(dep.FValor);
            p.Post();
        });
    FTotaisLote += totais;
    return true;
}

// Produces the statements for the header and both dependent managers without running them, for a
// caller that wants to execute them itself.
std::unique_ptr<TListaScript> TAdSalarioMGR::CommitAdSalarioScript() {
    return ScriptGravacao({FDAOGravacaoVerbas, FDAODepPensao});
}

// Runs the script, then empties the buffers so that a second commit does not write the same rows
// again. If the execution throws, the emptying is not reached. FTotaisLote is zeroed as well, so
// the totals must be read before this call.
void TAdSalarioMGR::CommitAdSalario() {
    ExecutaGravacao(CommitAdSalarioScript(), "adiantamento salarial");
    RollbackAdSalario();
}

void TAdSalarioMGR::RollbackAdSalario() {
    FTotaisLote = {};
    if (FDAOGravacaoVerbas)
        FDAOGravacaoVerbas->RollbackVerbasAdSal();
    if (FDAODepPensao)
        FDAODepPensao->RollbackDepPensao();
    tabela::Rollback(*this);
}

// --- reading -----------------------------------------------------------------------------------------------

bool TAdSalarioMGR::SearchCalculo(int e, int c, TDateTime prRef, const std::string &) {
    if (FieldCount() > 0 && !IsEmpty() &&
        SearchKey("BDCODEMP;BDCODCOL;BDDATAAD", {Variant(e), Variant(c), Variant(prRef)}))
        return true;
    CommandText("select * from QRHF_EMP_TADSAL where " + Chave(e, c, prRef));
    return !Eof();
}

// Answers by running its query on this manager, so whatever rows were loaded before are gone
// afterwards.
bool TAdSalarioMGR::TemCalculo(int e, int c, TDateTime d) {
    CommandText("select BDCODEMP,BDCODCOL from QRHF_EMP_TADSAL where " + Chave(e, c, d));
    return !Eof();
}

// True when at least one item of the advance has a reference, auxiliary reference or value set by
// hand against its formula. Uses a borrowed query, so the rows loaded in this manager stay as they
// are. A null flag counts as FALSE.
bool TAdSalarioMGR::TemVerbaCongelada(int e, int c, TDateTime d) {
    TSQLMGR::Emprestimo q;
    q->CommandText("select BDCODEMP, BDCODCOL from QRHF_EMP_TVERBAAD where " + Chave(e, c, d) +
                   " and ((upper(coalesce(BDIGNREFVAD, 'FALSE')) = 'TRUE') or (upper(coalesce(BDIGNVALVAD, 'FALSE')) "
                   "= 'TRUE') or (upper(coalesce(BDIGNREFAVAD, 'FALSE')) = 'TRUE'))");
    return !q->Eof();
}

// Looks by month, not by date: with 202403, any advance of March 2024 that an automatic run stored
// is enough.
bool TAdSalarioMGR::IsFolhaAutomaticaNoMes(int e, int c, int prAAAAMM) {
    CommandText("select BDCODEMP from QRHF_EMP_TADSAL where BDCODEMP = " + S(e) + " and BDCODCOL = " + S(c) +
                " and BDREFAD = " + S(prAAAAMM) + " and BDFOLHAAUTOMATICA like 'TRUE'");
    return !Eof();
}

// Strictly later dates only; the advance of the given date itself does not count.
bool TAdSalarioMGR::CalcPosteriores(int e, int c, const std::string &prDataAmericano) {
    CommandText("select * from QRHF_EMP_TADSAL where BDCODEMP = " + S(e) + " and BDCODCOL = " + S(c) +
                " and BDDATAAD > " + DataCitada(prDataAmericano));
    return !Eof();
}

// An empty prRef leaves the date out and selects every advance of the chosen companies and
// employees.
void TAdSalarioMGR::Select_Calc(const std::string &prEmp, const std::string &prCol, const std::string &prRef) {
    std::string sql = SelectCondicoes("QRHF_EMP_TADSAL", prEmp, prCol, "", 0);
    // SelectCondicoes adds a "where" only when it has conditions, so the text is searched to
    // decide which word must join the date.
    if (!prRef.empty())
        sql += std::string(sql.find(" where ") == std::string::npos ? " where " : " and ") +
               "BDDATAAD = " + DataCitada(prRef);
    CommandText(sql);
}

// Selects by reference month; a date in prDataAd is left out of the result, which gives the other
// advances of the same month.
void TAdSalarioMGR::Select_Calc_PorRef(const std::string &prEmp, const std::string &prCol, int prRef,
                                       const std::string &prDataAd) {
    std::string sql = SelectCondicoes("QRHF_EMP_TADSAL", prEmp, prCol, "BDREFAD", prRef);
    if (!prDataAd.empty())
        sql += std::string(sql.find(" where ") == std::string::npos ? " where " : " and ") + " BDDATAAD <> " +
               DataCitada(prDataAd);
    CommandText(sql);
}

// The latest advance of the employee comes first. A zero prRef lists all months.
void TAdSalarioMGR::Select_ConsultaCalcInd(int e, int c, int prRef) {
    CommandText("select * from QRHF_EMP_TADSAL where BDCODEMP = " + S(e) + " and BDCODCOL = " + S(c) +
                (prRef != 0 ? " and BDREFAD = " + S(prRef) : std::string()) +
                " order by BDCODEMP,BDCODCOL,BDDATAAD DESC ");
}

// Runs at once, unlike the deletion queued in PostCalculoAdSalario. The statement names the header
// table alone.
void TAdSalarioMGR::ExcluiCalc(int e, int c, TDateTime prRef) {
    CommandText("delete from QRHF_EMP_TADSAL where " + Chave(e, c, prRef), TExecuteAs::eaExecute);
}

// --- deletion ------------------------------------------------------------------------------------------------

int TAdSalarioMGR::ProcessoExclusao(const std::string &prEmp, const std::string &prCol, const std::string &prData,
                                    const TParCalculo &prFiltro) {
    const std::string data = DataCitada(prData);
    const int ref = RefDaData(prData);
    const std::string primeiro = "'" + DataAmericana(PrimeiroDiaMes(ref)) + "'",
                      ultimo = "'" + DataAmericana(UltimoDiaMes(ref)) + "'";
    std::vector<std::string> partes;
    const std::string emp = TFolhaNormalMGR::CondicaoCodigos(prEmp, "BDCODEMP", "FOL");
    const std::string col = TFolhaNormalMGR::CondicaoCodigos(prCol, "BDCODCOL", "FOL");
    if (!emp.empty())
        partes.push_back(emp);
    if (!col.empty())
        partes.push_back(col);
    // This condition is present in every case, so the deletion can never reach other dates and the
    // joined text is never empty when a pass appends " and ".
    partes.push_back("FOL.BDDATAAD = " + data);
    if (!Trim(prFiltro.wCentrodeCusto).empty())
        partes.push_back(" (exists (select PREP.BDCODEMP, PREP.BDCODCOL  from QRHF_EMP_TPREPFN PREP  where "
                         "PREP.BDCODEMP = FOL.BDCODEMP and PREP.BDCODCOL = FOL.BDCODCOL and PREP.BDORDEM = FOL.BDORDEM "
                         "and " +
                         prFiltro.wCentrodeCusto + ")) ");
    // Applies a filter to the monthly record in force at the reference, the latest one not after
    // it. With ref 202403 and records of 202401 and 202405, the filter is tested against 202401
    // and the change in May is ignored.
    const auto vinculo = [&](const char *tabela, const char *a, const std::string &cond) {
        const std::string al = a;
        return " (exists (select " + al + ".BDCODEMP, " + al + ".BDCODCOL  from " + tabela + " " + al + "  where " +
               al + ".BDCODEMP = FOL.BDCODEMP and " + al + ".BDCODCOL = FOL.BDCODCOL and " + cond + " and " + al +
               ".BDREFCOL = (select max(BDREFCOL)  from " + tabela + "  where BDCODEMP = " + al +
               ".BDCODEMP and  BDCODCOL = " + al + ".BDCODCOL and  BDREFCOL <= " + S(ref) + "))) ";
    };
    if (!Trim(prFiltro.wSindicato).empty())
        partes.push_back(vinculo("QRH_EMP_TCOL_VINC", "VINC", prFiltro.wSindicato));
    if (!Trim(prFiltro.wClasse).empty())
        partes.push_back(vinculo("QRH_EMP_TCOLCON_VINC", "CLA", prFiltro.wClasse));
    // Job records are dated by day, not by month, so the latest one up to the advance date itself
    // is used.
    if (!Trim(prFiltro.wFuncao).empty())
        partes.push_back(" (exists (select FUNC.BDCODEMP, FUNC.BDCODCOL  from QRH_EMP_TCOL_VINCDIA FUNC  where "
                         "FUNC.BDCODEMP = FOL.BDCODEMP and FUNC.BDCODCOL = FOL.BDCODCOL and " +
                         prFiltro.wFuncao +
                         " and FUNC.BDDATACOL = (select max(BDDATACOL) from QRH_EMP_TCOL_VINCDIA where BDCODEMP = "
                         "FUNC.BDCODEMP and BDCODCOL = FUNC.BDCODCOL and BDDATACOL <= " +
                         data + "))) ");
    std::string principal;
    for (const auto &p : partes)
        principal += (principal.empty() ? "" : " and ") + p;

    int n = 0;
    // The count has to run before the delete, with the same where text, since afterwards the rows
    // are no longer there to be counted.
    const auto exclui = [&](const std::string &extra) {
        const std::string where = principal + " and " + extra;
        TSQLMGR::Emprestimo q;
        q->CommandText("select count(*) from QRHF_EMP_TADSAL FOL where " + where);
        n += q->Fields(0).AsInteger();
        CommandText("delete from QRHF_EMP_TADSAL FOL  where " + where, TExecuteAs::eaExecute);
    };
    // The employees neither terminated by the date, nor away the whole month, nor on vacation in it.
    exclui("(not exists (select RESC1.BDCODEMP, RESC1.BDCODCOL from QRH_EMP_TRESCISAO RESC1 where RESC1.BDCODEMP = "
           "FOL.BDCODEMP and RESC1.BDCODCOL = FOL.BDCODCOL and RESC1.BDDATARESCISAO <= " +
           data +
           ")) and not exists (select W.BDCODEMP,W.BDCODCOL from QRH_EMP_TSITCOL W where W.BDCODEMP = FOL.BDCODEMP "
           "and W.BDCODCOL = FOL.BDCODCOL and W.BDDATAINISIT <= " +
           primeiro + " and ((W.BDDATAFIMSIT is null) or (W.BDDATAFIMSIT >= " + ultimo +
           "))) and not exists (select F.BDCODEMP,F.BDCODCOL from QRH_EMP_TFERIASREF F where F.BDCODEMP = "
           "FOL.BDCODEMP and F.BDCODCOL = FOL.BDCODCOL and F.BDREFFE = " +
           S(ref) + ") ");
    const std::string rescisao = "exists (select RESC.BDCODEMP, RESC.BDCODCOL from QRH_EMP_TRESCISAO RESC ";
    // With ordinary terminations and transfers both admitted, the type is not needed and every
    // termination up to the last day of the month qualifies, even one whose reason code has no
    // entry in QRH_BASE_TPREPRESC.
    if (prFiltro.wFiltraRescisoes == 2 && !prFiltro.wFiltraTransferencias)
        exclui(rescisao +
               "where RESC.BDCODEMP = FOL.BDCODEMP and RESC.BDCODCOL = FOL.BDCODCOL and "
               "RESC.BDDATARESCISAO <= " +
               ultimo + ") ");
    else {
        // When just one kind is admitted, the type of movement decides: 0 for the termination
        // flag, 1 for the transfer flag. If neither is admitted, no pass runs here and those
        // advances stay.
        const std::string comTipo = rescisao +
                                    "left outer join QRH_BASE_TPREPRESC TPREP on RESC.BDCODPRES = "
                                    "TPREP.BDCODPRES where RESC.BDCODEMP = FOL.BDCODEMP and RESC.BDCODCOL "
                                    "= FOL.BDCODCOL and RESC.BDDATARESCISAO <= " +
                                    ultimo;
        if (prFiltro.wFiltraRescisoes == 2)
            exclui(comTipo + " and TPREP.BDTIPOMOV = 0) ");
        if (!prFiltro.wFiltraTransferencias)
            exclui(comTipo + " and TPREP.BDTIPOMOV = 1) ");
    }
    // The flag is read in the negative, as for transfers above and vacations below: false lets the
    // group be deleted too, true keeps it out of this pass.
    if (!prFiltro.wFiltraSituacoes)
        exclui("exists (select W.BDCODEMP,W.BDCODCOL from QRH_EMP_TSITCOL W where W.BDCODEMP = FOL.BDCODEMP and "
               "W.BDCODCOL = FOL.BDCODCOL and W.BDDATAINISIT <= " +
               ultimo + " and ((W.BDDATAFIMSIT is null) or (W.BDDATAFIMSIT >= " + ultimo + "))) ");
    if (!prFiltro.wFiltraFerias)
        exclui("exists (select F.BDCODEMP,F.BDCODCOL from QRH_EMP_TFERIASREF F where F.BDCODEMP = FOL.BDCODEMP and "
               "F.BDCODCOL = FOL.BDCODCOL and F.BDREFFE = " +
               S(ref) + ") ");
    return n;
}

// --- report of the worker-credit instalments ------------------------------------------------------------------

void TAdSalarioMGR::SetFiltrosRelatorio(TSituacaoFuncionario prSitColaborador, const std::string &prTomador,
                                        const std::string &prClasse, const std::string &prSindicato,
                                        const std::string &prFuncao) {
    FSitColaborador = prSitColaborador;
    FTomador = prTomador;
    FClasse = prClasse;
    FSindicato = prSindicato;
    FFuncao = prFuncao;
}

// Builds the report query in a fixed order: the procedure with its employee joins, the joins each
// filter needs, the situation join, the conditions and the sort. Tables are joined only for
// filters that are filled in, so each condition below depends on the join of the same filter
// above.
void TAdSalarioMGR::Select_Dados_Relatorio(const std::string &prEmp, const std::string &prCol, int prRef, int prOrdem) {
    const std::string emp = TFolhaNormalMGR::CondicaoCodigos(prEmp, "BDCODEMP", "CALC");
    const std::string col = TFolhaNormalMGR::CondicaoCodigos(prCol, "BDCODCOL", "CALC");
    const TDateTime primeiro = PrimeiroDiaMes(prRef), ultimo = UltimoDiaMes(prRef);
    // Year first and without leading zeros: 1 March 2024 becomes '2024/3/1'. This form is used
    // only for the arguments of the situation procedures.
    const auto dia = [](TDateTime d) { return "'" + S(d.Year()) + "/" + S(d.Month()) + "/" + S(d.Day()) + "'"; };
    std::string sql =
        "select CALC.BDDATA, CALC.BDCODEMP, CALC.BDCODCOL, CALC.BDCODVER, CALC.BDDESCVER, CALC.BDCLAVER, "
        "CALC.BDVALORVERBA, CALC.BDTIPOFOLHA, CALC.BDTIPOCODVER, COLCON.BDDATAADMCOL, COLCON.BDCPFCOL, "
        "coalesce(COLCONCAD.BDNOMCOL, COLCON.BDNOMCOL) BDNOMCOL from SP_DET_CREDITO_TRABALHADOR_ADTO(" +
        SqlLiteral(Variant(TFolhaNormalMGR::CondicaoCodigos(prEmp, "BDCODEMP"))) + ", " +
        SqlLiteral(Variant(TFolhaNormalMGR::CondicaoCodigos(prCol, "BDCODCOL"))) + ", " + S(prRef) +
        ") CALC left outer join QRH_EMP_TCOLCON COLCON on (COLCON.BDCODEMP = CALC.BDCODEMP) and (COLCON.BDCODCOL = "
        "CALC.BDCODCOL) left join QRH_EMP_TCOLCON_REF REFCOL on (REFCOL.BDCODEMP = CALC.BDCODEMP and REFCOL.BDCODCOL "
        "= CALC.BDCODCOL and REFCOL.BDREFCOL = (select first 1 x.BDREFCOL from QRH_EMP_TCOLCON_REF x where "
        "x.BDCODEMP = REFCOL.BDCODEMP and x.BDCODCOL = REFCOL.BDCODCOL and x.BDREFCOL <= " +
        S(prRef) +
        " order by x.BDREFCOL desc)) left outer join QRH_EMP_TCOLCON_CAD COLCONCAD on (COLCONCAD.BDCODEMP = "
        "REFCOL.BDCODEMP) and (COLCONCAD.BDCODCOL = REFCOL.BDCODCOL) and (COLCONCAD.BDREFCOL = REFCOL.BDREFCOL) ";
    if (!Trim(FTomador).empty())
        sql += " left outer join qrhf_emp_tprepfn cc on (calc.bdcodemp = cc.bdcodemp and calc.bdcodcol = "
               "cc.bdcodcol and cc.bdordem = (select first 1 z.bdordem from qrhf_emp_tprepfn z where cc.bdcodemp = "
               "z.bdcodemp and cc.bdcodcol = z.bdcodcol and z.bddataentrada <= " +
               SqlLiteral(Variant(ultimo)) + ")) ";
    if (!Trim(FClasse).empty())
        sql += " left outer join qrh_emp_tcolcon_vinc VINC on (VINC.BDCODEMP = CALC.BDCODEMP and VINC.BDCODCOL = "
               "CALC.BDCODCOL and VINC.BDREFCOL = (select first 1 VINC_REF.BDREFCOL from qrh_emp_tcolcon_vinc "
               "VINC_REF where VINC_REF.BDCODEMP = CALC.BDCODEMP and VINC_REF.BDCODCOL = CALC.BDCODCOL and "
               "VINC_REF.BDREFCOL <= " +
               S(prRef) + " order by VINC_REF.BDREFCOL desc)) ";
    // Relies on the month chosen for REFCOL, so the union is the one on record in the same month
    // as the employee's name. The class join above looks up its own latest month instead.
    if (!Trim(FSindicato).empty())
        sql += "left join QRH_EMP_TCOL_VINC SIND on (SIND.BDCODEMP = REFCOL.BDCODEMP) and (SIND.BDCODCOL = "
               "REFCOL.BDCODCOL) and (SIND.BDREFCOL = REFCOL.BDREFCOL) ";
    if (!Trim(FFuncao).empty())
        sql += "left join QRH_EMP_TCOL_VINCDIA VINCDIA on (VINCDIA.BDCODEMP = CALC.BDCODEMP and VINCDIA.BDCODCOL = "
               "CALC.BDCODCOL and VINCDIA.BDDATACOL = (select max(V2.BDDATACOL) from QRH_EMP_TCOL_VINCDIA V2 where "
               "V2.BDCODEMP = CALC.BDCODEMP and V2.BDCODCOL = CALC.BDCODCOL and V2.BDDATACOL <= " +
               SqlLiteral(Variant(ultimo)) + ")) ";
    const std::string a = dia(primeiro), b = dia(ultimo);
    const char *proc = nullptr;
    // Each situation is a procedure returning the employees that belong to it, always under the
    // alias X. Being an inner join, it removes everyone else. A situation not listed here adds no
    // join.
    switch (FSitColaborador) {
    case TSituacaoFuncionario::tcSomenteAtivos:
        sql += " join sp_somente_ativos(" + a + "," + b + ") X ";
        break;
    case TSituacaoFuncionario::tcSomenteDemitidos:
        sql += " join sp_somente_demitidos(" + b + ") X ";
        break;
    case TSituacaoFuncionario::tcSomenteAdmMes:
        proc = "sp_somente_admitidos_mes";
        break;
    case TSituacaoFuncionario::tcSomenteDemMes:
        proc = "sp_somente_demitidos_mes";
        break;
    case TSituacaoFuncionario::tcAtivosSemDemitidosMes:
        proc = "sp_ativos_sem_demitidos_mes";
        break;
    case TSituacaoFuncionario::tcAtivosSemDemComTransf:
        proc = "sp_ati_sem_dem_com_transf";
        break;
    case TSituacaoFuncionario::tcAtivosSemAfastMesInteiro:
        proc = "sp_ati_sem_afast_mes_int";
        break;
    case TSituacaoFuncionario::tcAfastadosMesInteiro:
        proc = "sp_afastados_mes_inteiro";
        break;
    default:
        break;
    }
    if (proc)
        sql += std::string(" join ") + proc + "(" + a + "," + b + ") X ";
    // The shared "on" clause is added once for whichever procedure was joined. Searching for ") X
    // " makes sure there is a join to attach it to; without one the clause would break the SQL.
    if (FSitColaborador != TSituacaoFuncionario::tcTodosFuncionarios && sql.find(") X ") != std::string::npos)
        sql += " on (X.BDCODEMP = CALC.BDCODEMP) and (X.BDCODCOL = CALC.BDCODCOL) ";
    std::vector<std::string> termos;
    if (!emp.empty())
        termos.push_back(emp);
    if (!col.empty())
        termos.push_back(col);
    // The filter arrives with a bare column name and is tied to the alias of its join.
    // Upper-casing lets it be found however it was written, and also upper-cases any text value
    // inside the filter.
    if (!Trim(FClasse).empty())
        termos.push_back(StringReplace(UpperCase(FClasse), "BDCODCLA", "VINC.BDCODCLA"));
    if (!Trim(FSindicato).empty())
        termos.push_back(StringReplace(UpperCase(FSindicato), "BDCODSINTRAB", "SIND.BDCODSINTRAB"));
    if (!Trim(FFuncao).empty())
        termos.push_back(StringReplace(UpperCase(FFuncao), "BDCODTFUC", "VINCDIA.BDCODTFUC"));
    if (!Trim(FTomador).empty())
        termos.push_back(StringReplace(UpperCase(FTomador), "BDCODTPCC", "CC.BDCODTPCC"));
    std::string where;
    for (const auto &t : termos)
        where += (where.empty() ? " where " : " and ") + t;
    sql += where;
    // Any non-zero prOrdem sorts by name inside each company; the employee code then separates
    // people with the same name.
    sql += prOrdem != 0 ? " order by calc.bdcodemp, BDNOMCOL, calc.bdcodcol" : " order by calc.bdcodemp, calc.bdcodcol";
    // Continues the list begun above, hence the leading comma, and keeps each employee's rows
    // grouped by payroll type and date.
    sql += " ,BDTIPOFOLHA, CALC.BDDATA, BDTIPOCODVER, BDCODVER";
    CommandText(sql);
    First();
}

// --- re-posting ----------------------------------------------------------------------------------------------

std::vector<std::string> TAdSalarioMGR::GetScriptDeleteIntermediarios(TDateTime prDataIni, TDateTime prDataFim,
                                                                      int prCodEmp, int, TInconsistencias_JOV *) {
    std::vector<std::string> r;
    for (const char *t : {"tol_qrhf_emp_tcalc_ad", "tol_qrhf_emp_tverba_ad"}) {
        std::string sql = std::string("delete from ") + t + " where bdcodemp = " + S(prCodEmp) + " and bddataad >= '" +
                          DataAmericana(prDataIni) + "'";
        if (!prDataFim.IsNull())
            sql += " and bddataad <= '" + DataAmericana(prDataFim) + "'";
        r.push_back(sql + ";");
    }
    return r;
}

std::string TAdSalarioMGR::GetWhereCalc_Online(TDateTime prDataIni, TDateTime prDataFim, int prCodEmp, int,
                                               TInconsistencias_JOV *) {
    // A preset filter replaces the whole clause, company and period included, so it has to bring
    // its own "where".
    if (!FFiltroMudaAlocacao.empty())
        return FFiltroMudaAlocacao;
    return " where calc.bdcodemp = " + S(prCodEmp) + " and calc.bddataad >= '" + DataAmericana(prDataIni) + "'" +
           (prDataFim.IsNull() ? "" : " and calc.bddataad <= '" + DataAmericana(prDataFim) + "'");
}

// Narrows the inherited condition by the payment date of the current row of FRC, which must
// therefore be positioned on the advance being posted.
std::string TAdSalarioMGR::GetWhereColab_Online() {
    // Two advances of a month are posted apart, each by its date.
    return TCalculo13PadraoMGR::GetWhereColab_Online() + " and calc.bddataad = '" +
           DataAmericana(FRC->FN("BDDATAPGTO").AsDateTime()) + "'";
}

} // namespace folha
