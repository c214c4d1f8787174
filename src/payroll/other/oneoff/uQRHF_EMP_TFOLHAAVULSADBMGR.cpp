/*
 * Stores, deletes, finds and re-posts one-off payrolls, with company, employee, type and payment
 * date as the key that ties headers, items, alimony and accounting links together. A writing
 * instance works in batches: PrepareGravacao opens empty sets, PostFolhaAvulsa posts one
 * employee's accounting and queues his rows, and CommitFolhaAvulsa writes the batch or
 * RollbackFolhaAvulsa drops it. Re-posting reads the stored rows back through the SQL built at the
 * end. Both paths share the base class's accounting, whose overrides here read the type,
 * description and date of the current row, so those fields must be set first.
 */
#include "payroll/other/oneoff/uQRHF_EMP_TFOLHAAVULSADBMGR.h"

#include "engine/uCalculo.h"
#include "foundation/uClasseDependentePensaoFolha.h"
#include "foundation/uFichaIRRFMGR.h"
#include "payroll/normal/uFolhaNormalDBMGR.h"
#include "platform/Exceptions.h"
#include "platform/Referencia.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uContabilizacao.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovcomp2/uEventosESocial.h"
#include "platform/ombrel/uVerbasCalc.h"

#include <cctype>

namespace folha {

namespace {

std::string S(int n) { return std::to_string(n); }

//! A date as the statements compare it.
std::string D(TDateTime d) { return SqlLiteral(Variant(d)); }
//! A text as the statements quote it.
std::string D0(const std::string &t) { return SqlLiteral(Variant(t)); }

// The columns carry no alias, so the condition suits statements on a single table; a join of
// headers and items would make them ambiguous. The date is compared by equality.
std::string Chave(int e, int c, int t, TDateTime d) {
    return "BDCODEMP = " + S(e) + " and BDCODCOL = " + S(c) + " and BDCODTCA = " + S(t) + " and BDDATAFA = " + D(d);
}

//! A condition of the caller on a bare column, checked to hold only codes, qualified by the alias.
std::string Qualificada(const std::string &prCond, const std::string &prColuna, const std::string &prAlias) {
    return TFolhaNormalMGR::CondicaoCodigos(prCond, prColuna, prAlias);
}

} // namespace

bool CondicaoTipoEhPLR(const std::string &prCondicao) {
    const std::string c = Trim(prCondicao);
    // The emptiness test comes first because back() on an empty string is undefined. The cast
    // matters too: isdigit is undefined for a negative char, which an accented letter can be.
    return !c.empty() && std::isdigit(static_cast<unsigned char>(c.back())) && c.back() == '1';
}

// --- header manager: creation and writing -------------------------------------------------------------------

TQRHF_EMP_TFOLHAAVULSAMGR::~TQRHF_EMP_TFOLHAAVULSAMGR() {
    // Deleting a null pointer does nothing, so an instance without writers takes the same path.
    // The destructor sits here because the header only forward-declares TFichaIRRFMGR, and delete
    // needs the complete type.
    delete FVerbasGravacao;
    delete FDAOFichaIR;
    delete FDAODepPensao;
}

TQRHF_EMP_TFOLHAAVULSAMGR *TQRHF_EMP_TFOLHAAVULSAMGR::CreateGravacaoMgr(TComponent *prOwner) {
    auto *m = Criar(prOwner, consts::dmFolhaEmpresaCadastro, TPostType::tpTable, "tbQRHF_EMP_TFOLHAAVULSAGravacao");
    // The writers are assigned after Criar because Inicializa sets these pointers to null; running
    // it on a finished writing instance would lose them.
    m->FVerbasGravacao = TQRHF_EMP_TVERBAFAMGR::CreateMgr(m, true);
    m->FDAOFichaIR = TFichaIRRFMGR::CreateMgr(m, true);
    m->FDAODepPensao = TQRHF_EMP_TFAPENSAO_DEPMGR::CreateMgr(m, true);
    m->CriaIncorporadora();
    return m;
}

bool TQRHF_EMP_TFOLHAAVULSAMGR::Inicializa() {
    TDAOFactory::Inicializa();
    FTipoCalculoRecontabiliza = TTipoCalculoRecontabiliza::tcrFolhaAvulsa;
    // The pointers are reset without a delete, so this belongs to the start of an instance's life,
    // before CreateGravacaoMgr attaches the writers.
    FVerbasGravacao = nullptr;
    FDAOFichaIR = nullptr;
    FDAODepPensao = nullptr;
    FArrayComp.clear();
    FCalc = nullptr;
    FListaExclusao.Clear();
    return true;
}

void TQRHF_EMP_TFOLHAAVULSAMGR::PrepareGravacao() {
    FTotaisLote = {};
    // "first 0" brings no rows but does bring the table's columns, which gives Append and the
    // setters an empty set to fill. It also covers columns outside the header class's list, such
    // as BDREF and BDORDEM.
    CommandText("select first 0 * from QRHF_EMP_TFOLHAAVULSA");
    if (FVerbasGravacao)
        FVerbasGravacao->PrepareGravacao();
    if (FDAOFichaIR)
        FDAOFichaIR->PrepareGravacao();
    if (FDAODepPensao)
        FDAODepPensao->PreparaGravacao();
    // A deletion left over from an abandoned batch would otherwise run with the next one and
    // remove a stored payroll that nobody is replacing.
    FListaExclusao.Clear();
}

const TCalculo13PadraoMGR::TContabil13 &TQRHF_EMP_TFOLHAAVULSAMGR::Contabil() const {
    // An item without accounts is told (informative); FGTS without accounts stops the employee.
    static const TContabil13 k{
        int(TTipoCalculoRH::tcalcPLR), false, "LIQFOLAVU", "FGTSFNSEFIP", "Folha avulsa", tcoaFolhaAvulsa, true};
    return k;
}

const TCalculo13PadraoMGR::TRecontabil13 &TQRHF_EMP_TFOLHAAVULSAMGR::Recontabil() const {
    // These names must agree with what PostFolhaAvulsa writes: BDREF, BDFGTSFA and BDDATAPGTOFA on
    // the header, BDVALVFA on the item. A column renamed in one place only would break the
    // re-posting of stored payrolls.
    static const TRecontabil13 k{"QRHF_EMP_TFOLHAAVULSA",
                                 "BDREF",
                                 "BDFGTSFA",
                                 "BDDATAPGTOFA",
                                 "QRHF_EMP_TVERBAFA",
                                 "BDVALVFA",
                                 nullptr,
                                 false,
                                 "",
                                 "BDREF"};
    return k;
}

TDateTime TQRHF_EMP_TFOLHAAVULSAMGR::DataLancamento(int prRef, TDateTime prPagamento) const {
    // The entries are dated by the payment.
    return prPagamento.IsNull() ? UltimoDiaMes(prRef) : prPagamento;
}

std::string TQRHF_EMP_TFOLHAAVULSAMGR::ChaveLiquido(const TLinhaCalculo13Online &rc) const {
    // The class comes from the row but the type from FCodTCAAtual, so PostFolhaAvulsa or
    // CarregaLinhasOnline must have set it before. Type 3 and class 12 give "LIQFOLAVU(3,12)".
    return "LIQFOLAVU(" + S(FCodTCAAtual) + "," + S(rc.Classe) + ")";
}

std::string TQRHF_EMP_TFOLHAAVULSAMGR::TokenTipoCalculo(const TLinhaCalculo13Online &) const {
    // The closing blank is part of the token: type 3 described as "Abono" gives "Folha avulsa
    // (3-Abono) ", ready for text to follow.
    return "Folha avulsa (" + S(FCodTCAAtual) + "-" + FDescTCAAtual + ") ";
}

std::string TQRHF_EMP_TFOLHAAVULSAMGR::TokenReferencia(const TLinhaCalculo13Online &rc) const {
    // The payment date of the current payroll wins, and the row's own date serves when it is null.
    // A payment on 5 March gives "03/" and the year.
    const TDateTime d = FDataAtual.IsNull() ? rc.Data : FDataAtual;
    return FormatDateTime("mm/yyyy", d);
}

std::string TQRHF_EMP_TFOLHAAVULSAMGR::TokenTipoFGTS(const TLinhaCalculo13Online &) const {
    return "Folha avulsa " + FDescTCAAtual;
}

std::string TQRHF_EMP_TFOLHAAVULSAMGR::Vinculo(int prTipo, std::vector<Variant> &p, int prCodVer) const {
    const TLinhaCalculo13Online &rc = FLinhaCalculo;
    // The order of the values must follow the column order of the statements below. The list is
    // assigned, not extended, so anything the caller had in it is lost. It comes back one value
    // short of the placeholders: case 1 has six and receives five, and the last, BDCHAVE, is for
    // the caller to add.
    p = {Variant(rc.CodCol), Variant(FCodTCAAtual), Variant(FDataAtual), Variant(rc.CodEmp), Variant(rc.CodEmpSuc)};
    switch (prTipo) {
    case 1:
        return "insert into TOL_QRHF_EMP_TCALC_FA (BDCODCOL, BDCODTCA, BDDATAFA, BDCODEMP, BDCODEMPSUC, BDCHAVE) "
               "values (?, ?, ?, ?, ?, ?)";
    case 2:
        p.push_back(Variant(prCodVer));
        return "insert into TOL_QRHF_EMP_TVERBA_FA (BDCODCOL, BDCODTCA, BDDATAFA, BDCODEMP, BDCODEMPSUC, BDCODVER, "
               "BDCHAVE) values (?, ?, ?, ?, ?, ?, ?)";
    // Any type other than 1 and 2 is written as an FGTS link, with the formula name fixed instead
    // of an item code.
    default:
        p.push_back(Variant(std::string("FGTSFNSEFIP")));
        return "insert into TOL_QRHF_EMP_TFGTS_FA (BDCODCOL, BDCODTCA, BDDATAFA, BDCODEMP, BDCODEMPSUC, BDFORMULA, "
               "BDCHAVE) values (?, ?, ?, ?, ?, ?, ?)";
    }
}

bool TQRHF_EMP_TFOLHAAVULSAMGR::PostFolhaAvulsa(TCalculo *prCalculo, const TResultadoFolhaAvulsa &r) {
    // Needs a writing instance: the item and alimony writers are used below without a null test,
    // while the IRRF writer may be missing. The order is accounting first, then the deletion of
    // the earlier result, then the new rows, so that a refusal leaves the batch without a
    // half-stored employee.
    TCalculo &calc = *prCalculo;
    FCalc = &calc;
    // Nothing of value: nothing is posted or stored.
    if (r.Liquido.IsZero() && !TCalculo::ExisteVerbaComValor(calc.FVerbas))
        return false;
    const int e = calc.GetCODEMP(), c = calc.GetCODCOL();
    // The type, description and date are set before PostaContabilizacao because ChaveLiquido, the
    // token methods and Vinculo take them from these fields. Set later, the entries would carry
    // the previous employee's type and date.
    FCodTCAAtual = r.CodTCA;
    FDescTCAAtual = r.DescricaoTipo;
    FDataAtual = r.Pagamento;
    FServicoAutomatico = r.FolhaAutomatica;
    // A refusal returns before the deletion is queued, so the employee's earlier stored payroll
    // survives a recalculation that fails in accounting.
    if (!PostaContabilizacao(calc, "folha avulsa", r.Liquido, r.ValFGTS, r.Pagamento))
        return false;
    VerificaTextosVerbas(*FVerbasGravacao, calc);

    // The earlier result of the same type and date goes in the script that writes this one (with its
    // items, alimony, entries and IRRF record); other types and dates stay.
    FListaExclusao.Add("delete from QRHF_EMP_TFOLHAAVULSA where BDCODEMP = ? and BDCODCOL = ? and BDDATAFA = ? and "
                       "BDCODTCA = ?",
                       {Variant(e), Variant(c), Variant(r.Pagamento), Variant(r.CodTCA)});

    // The header row opened here stays open through the item loop and is posted after it.
    Post();
    Append();
    SetCODEMP(e);
    SetCODCOL(c);
    SetCODTCA(r.CodTCA);
    // The payment date is written twice on purpose: BDDATAFA is part of the key shared with items
    // and alimony, and BDDATAPGTOFA is the column that Recontabil names for re-posting.
    SetDATAFA(r.Pagamento);
    SetDATAPGTOFA(r.Pagamento);
    // BDREF and BDORDEM are not in the header's column list, so they are written by name. BDORDEM
    // matters later: GetSqlCalc_Online joins the employee's cost centre history on it, and a wrong
    // value would re-post the payroll to another cost centre or to none.
    FieldByName("BDREF").SetValue(Variant(r.Pagamento.Referencia()));
    FieldByName("BDORDEM").SetValue(calc.GetOrdemCCData());
    // INSS and FGTS as the items' incidences gave them (none for profit sharing).
    SetBFGTSFA(r.BaseFGTS);
    SetFGTSFA(r.ValFGTS);
    SetFGTSCSFA(r.ValFGTSCS);
    SetMAIORREMFA(r.MaiorRem);
    SetBINSSFA(r.BaseINSS);
    SetALIQINSSFA(r.AliqINSS);
    SetINSSFA(r.ValINSS);
    // Profit sharing keeps its tax apart; both keep the rate.
    SetALIQIRRFFA(r.AliqIR);
    SetALIQIRRFPLRFA(r.AliqIR);
    // Each amount goes to one pair of columns and zero to the other. Profit sharing with a base of
    // 10000 and tax of 500 fills BDDIRRFFA and BDIRRFPLRFA and leaves BDBIRRFFA and BDIRRFFA at 0;
    // any other type does the reverse. Filling both pairs would count the same income twice.
    SetDIRRFFA(r.PLR ? r.BaseIR : Currency());
    SetIRRFPLRFA(r.PLR ? r.ValIR : Currency());
    SetBIRRFFA(r.PLR ? Currency() : r.BaseIR);
    SetIRRFFA(r.PLR ? Currency() : r.ValIR);
    SetBSALFAMFA(r.BaseSF);
    SetSALFAMFA(r.ValSF);
    SetBRAISFA(r.ValRais);
    SetSALBASEFA(r.SalBase);
    SetDEPFA(r.DepIrCalc);
    SetBASEPISFA(r.BasePIS);
    // The occupational-risk bases only for a contract with a RAT percentage.
    SetBRATAPOFA(r.PercRAT.IsZero() ? Currency() : r.BaseINSS);
    SetBRATAPOFEFA(Currency());
    SetBRATAPO13FA(Currency());
    // The batch totals are read after PostaContabilizacao has run for this employee. With no
    // accounting object both columns get zero.
    SetCREDITOFA(FContabiliza ? FContabiliza->FValor_Credito_Lote : Currency());
    SetDEBITOFA(FContabiliza ? FContabiliza->FValor_Debito_Lote : Currency());
    SetBDLiquido(r.Liquido);
    SetTIPODEDUCAOFOLHA(r.TipoDeducaoUtilizada);
    SetVALORDESCONTOSIMPLIFICADO(r.ValorDescontoSimplificado);
    SetVALORDIFERENCADEDUCOES(r.DiferencaDeducoes);
    FieldByName("BDBASEIRBRUTARED").SetValue(Variant(r.BaseIRBruta));
    FieldByName("BDVALORIRBRUTARED").SetValue(Variant(r.ValorIRBruto));
    FieldByName("BDVALORRED").SetValue(Variant(r.ValorRedutor));
    SetFOLHAAUTOMATICA_Bool(r.FolhaAutomatica);
    // The employee's totals are gathered in a local and join FTotaisLote only at the end, so an
    // exception halfway does not leave part of his amounts in the batch totals.
    TTotaisLote totais = TotaisDoColaborador(r.Liquido, r.ValINSS, r.ValIR, r.ValFGTS);
    if (FContabiliza)
        FContabiliza->ContabilizaLoteVerificacao();

    // Items with a value; those of 0 are not stored.
    TQRHF_EMP_TVERBAFAMGR &g = *FVerbasGravacao;
    // Each stored item repeats the header's four key columns and adds the item code;
    // GetSqlVerbas_Online joins on those four. An item skipped for its zero value is left out of
    // the totals as well.
    for (const auto &v : *calc.FVerbas) {
        if (v->wValor.IsZero())
            continue;
        totais.SomaVerba(v->GetTipoCodVer(), v->wValor);
        g.Post();
        g.Append();
        g.SetCODEMP(e);
        g.SetCODCOL(c);
        g.SetCODTCA(r.CodTCA);
        g.SetDATAFA(r.Pagamento);
        g.SetCODVER(v->wVerba);
        g.SetREFVFA(v->wRef);
        g.SetREFAUXVFA(v->wRefAux);
        g.SetVALVFA(v->wValor);
        g.SetVALIFA(v->wValorInt);
        // These three flags mark a frozen item: one of them being true is enough for
        // TemVerbaCongelada to answer yes for this payroll.
        g.SetIGNREFAVFA_Bool(v->wIgFormRefAux);
        g.SetIGNREFVFA_Bool(v->wIgFormRef);
        g.SetIGNVALVFA_Bool(v->wIgFormVal);
        g.SetORVERBAFA(int(v->wOrVerba));
        g.SetCOMPESP(v->wDescCompOrigemVerba);
        // An empty formula text is stored as null, not as an empty string; the same goes for the
        // two below.
        g.FieldByName("BDFORMREFAUX").SetValue(v->wDescFormRefAux.empty() ? Variant() : Variant(v->wDescFormRefAux));
        g.FieldByName("BDFORMREF").SetValue(v->wDescFormRef.empty() ? Variant() : Variant(v->wDescFormRef));
        g.FieldByName("BDFORMVAL").SetValue(v->wDescFormVal.empty() ? Variant() : Variant(v->wDescFormVal));
        g.SetALTINT_Bool(v->FAlteracaoInterna);
        g.Post();
    }
    // Closes the header opened before the loop.
    Post();

    // The IRRF record of the payment: profit sharing is taxed apart (kind 7, box 5 of the income
    // statement, and the earlier payments of the year a later one takes into account); any other one-off
    // payment is taxable income of its month (box 3).
    if (FDAOFichaIR && (!r.BaseIR.IsZero() || !r.ValIR.IsZero() || !r.BaseIRBruta.IsZero())) {
        // One nonzero amount among net base, tax and gross base is enough for a record. An
        // employee with a base of 1500 and no tax withheld therefore still gets one, while three
        // zeros give none.
        TFichaIRRFMGR &f = *FDAOFichaIR;
        f.Append();
        f.SetCODEMP(e);
        f.SetCODCOL(c);
        f.SetCODFIR(0);
        f.SetREFFIR(r.Pagamento.Referencia());
        f.SetREFIRFIR(r.Pagamento.Referencia());
        f.SetTIPOCALCFIR(r.PLR ? 7 : 9);
        f.SetCODTCA(r.CodTCA);
        f.SetDATAFIR(r.Pagamento);
        // The gross base has priority and the net base stands in when it is zero: 5000 gross and
        // 4400 net store 5000, 0 gross and 4400 net store 4400. The header keeps BaseIR in its
        // base column, so the two tables can rightly differ.
        f.SetBASEIRFIR(r.BaseIRBruta.IsZero() ? r.BaseIR : r.BaseIRBruta);
        f.SetVALIRFIR(r.ValIR);
        f.SetVALDEPFIR(r.DepIrCalc);
        f.SetVALINSSFIR(r.ValINSS);
        // The record's other amounts are none of this payment's (a row written whole, no empty amounts).
        const Currency zero;
        f.SetCCFIR(0);
        f.SetCODFERFIR(0);
        f.SetCODPERRRA(0);
        f.SetDESCBASEIRFIR(zero);
        f.SetVALORDESCONTOSIMPLIFICADO(r.ValorDescontoSimplificado);
        f.SetPENALIMFIR(zero);
        f.SetDESPJUDFIR(zero);
        f.SetPREVPRIVFIR(zero);
        f.SetDESPMEDFIR(zero);
        f.SetREDUTORFIR(r.ValorRedutor);
        f.SetVALINDFIR(zero);
        f.SetAJUDACUSTOFIR(zero);
        f.SetVALABOFIR(zero);
        f.SetDISTRLUCROFIR(zero);
        f.SetRENDISENTOSFIR(zero);
        f.FieldByName("BDDATAPROC").SetValue(Variant(TDateTime::Today()));
        f.Post();
    }

    // Alimony of the payment's beneficiaries.
    ParaCadaPensao(calc, [&](int prCodVer, const TDependentesPensao &dep) {
        // One row is written per alimony item and dependant, under the header's key. The item code
        // and the dependant come from the callback; the reference month is that of the payment.
        TQRHF_EMP_TFAPENSAO_DEPMGR &p = *FDAODepPensao;
        p.Append();
        p.SetCODEMP(e);
        p.SetCODCOL(c);
        p.SetCODTCA(r.CodTCA);
        p.SetDATAFA(r.Pagamento);
        p.SetCODDPN(dep.FCodDpn);
        p.SetCODVER(prCodVer);
        p.SetVALPEND(dep.FValor);
        p.SetREFPAGPEND(r.Pagamento.Referencia());
        p.Post();
    });
    // Reached only once the rows of this employee are queued, so the batch totals cover accepted
    // employees alone.
    FTotaisLote += totais;
    return true;
}

std::unique_ptr<TListaScript> TQRHF_EMP_TFOLHAAVULSAMGR::CommitFolhaAvulsaScript() {
    // The manager's own headers and deletions go in along with the three writers passed here. A
    // caller who runs the script himself also has to empty the queues afterwards, as
    // CommitFolhaAvulsa does.
    return ScriptGravacao({FVerbasGravacao, FDAOFichaIR, FDAODepPensao});
}

void TQRHF_EMP_TFOLHAAVULSAMGR::CommitFolhaAvulsa() {
    ExecutaGravacao(CommitFolhaAvulsaScript(), "folha avulsa");
    // Nothing is undone in the database here: the rows are already written, and the call just
    // empties the sets in memory so that the next batch does not write them again. If the writing
    // throws, this is not reached and the queues stay filled.
    RollbackFolhaAvulsa();
}

void TQRHF_EMP_TFOLHAAVULSAMGR::RollbackFolhaAvulsa() {
    // The totals, the row sets, the deletions and the accounting batch have to be emptied
    // together. If one were left, the next batch would store items without a header, or delete a
    // payroll without replacing it. The null tests let an instance without writers or accounting
    // call this too.
    FTotaisLote = {};
    if (FVerbasGravacao)
        FVerbasGravacao->RollbackVerbaFA();
    if (FDAOFichaIR)
        FDAOFichaIR->RollBackFicha();
    if (FDAODepPensao)
        FDAODepPensao->RollbackDepPensao();
    FListaExclusao.Clear();
    tabela::Rollback(*this);
    if (FContabiliza)
        FContabiliza->ClearContabilizacaoLote();
}

// --- deletion and lookups ------------------------------------------------------------------------------------

void TQRHF_EMP_TFOLHAAVULSAMGR::ExcluiCalc(int e, int c, int t, TDateTime d) {
    // Runs immediately, outside the batch queue. Unlike ProcessoExclusao, it does not ask eSocial
    // to exclude a pay statement already reported.
    CommandText("delete from QRHF_EMP_TFOLHAAVULSA where " + Chave(e, c, t, d), TExecuteAs::eaExecute);
}

int TQRHF_EMP_TFOLHAAVULSAMGR::ProcessoExclusao(int prEmp, const std::string &prCondCol, const std::string &prCondTipo,
                                                TDateTime prIni, TDateTime prFim, const TParCalculo &prFiltro) {
    // The condition is built once, on the alias FOL, and serves both the reading and the deletion,
    // so the rows counted and reported are chosen by the same rule as those deleted. Both ends of
    // the period are included.
    std::string w =
        " FOL.BDCODEMP = " + S(prEmp) + " and FOL.BDDATAFA >= " + D(prIni) + " and FOL.BDDATAFA <= " + D(prFim);
    const std::string col = Qualificada(prCondCol, "BDCODCOL", "FOL");
    if (!col.empty())
        w += " and " + col;
    const std::string tipo = Qualificada(prCondTipo, "BDCODTCA", "FOL");
    if (!tipo.empty())
        w += " and " + tipo;
    const std::string fim = S(prFim.Referencia());
    // The filter texts are ready SQL conditions placed inside their subquery, so each must fit the
    // table there: PREP for the cost centre, VINC for the union, CLA for the class, FUNC for the
    // job function. A blank text adds no restriction.
    if (!Trim(prFiltro.wCentrodeCusto).empty())
        w += " and (exists (select PREP.BDCODEMP, PREP.BDCODCOL from QRHF_EMP_TPREPFN PREP where PREP.BDCODEMP = "
             "FOL.BDCODEMP and PREP.BDCODCOL = FOL.BDCODCOL and " +
             prFiltro.wCentrodeCusto + ")) ";
    // The union is tested on the record in force in the month of prFim, the latest one starting no
    // later than that month. With records from January and May and a period ending in March,
    // January's decides. The class filter below follows the same rule on its own table.
    if (!Trim(prFiltro.wSindicato).empty())
        w += " and (exists (select VINC.BDCODEMP, VINC.BDCODCOL from QRH_EMP_TCOL_VINC VINC where VINC.BDCODEMP = "
             "FOL.BDCODEMP and VINC.BDCODCOL = FOL.BDCODCOL and " +
             prFiltro.wSindicato +
             " and VINC.BDREFCOL = (select max(BDREFCOL) from QRH_EMP_TCOL_VINC where BDCODEMP = VINC.BDCODEMP and "
             "BDCODCOL = VINC.BDCODCOL and BDREFCOL <= " +
             fim + "))) ";
    if (!Trim(prFiltro.wClasse).empty())
        w += " and (exists (select CLA.BDCODEMP, CLA.BDCODCOL from QRH_EMP_TCOLCON_VINC CLA where CLA.BDCODEMP = "
             "FOL.BDCODEMP and CLA.BDCODCOL = FOL.BDCODCOL and " +
             prFiltro.wClasse +
             " and CLA.BDREFCOL = (select max(BDREFCOL) from QRH_EMP_TCOLCON_VINC where BDCODEMP = CLA.BDCODEMP and "
             "BDCODCOL = CLA.BDCODCOL and BDREFCOL <= " +
             fim + "))) ";
    // Job function records are dated by day, and the one in force on the first day of the month of
    // prFim decides. For a period ending on 20 March, a change made on 10 March is not yet
    // considered.
    if (!Trim(prFiltro.wFuncao).empty())
        w += " and (exists (select FUNC.BDCODEMP, FUNC.BDCODCOL from QRH_EMP_TCOL_VINCDIA FUNC where FUNC.BDCODEMP = "
             "FOL.BDCODEMP and FUNC.BDCODCOL = FOL.BDCODCOL and " +
             prFiltro.wFuncao +
             " and FUNC.BDDATACOL = (select first 1 BDDATACOL from QRH_EMP_TCOL_VINCDIA where BDCODEMP = "
             "FUNC.BDCODEMP and BDCODCOL = FUNC.BDCODCOL and BDDATACOL <= " +
             D(PrimeiroDiaMes(prFim.Referencia())) + " order by BDDATACOL desc))) ";
    // The pay statements already reported to eSocial are asked to be excluded, the closing message on
    // the last row only.
    TSQLMGR::Emprestimo q;
    q->CommandText("select FOL.BDCODEMP, FOL.BDCODCOL, FOL.BDIDDEMONSTRATIVO from QRHF_EMP_TFOLHAAVULSA FOL where" + w);
    const int linhas = q->RecordCount();
    // With no rows selected, neither the deletion nor the setting of the reference month takes
    // place.
    if (linhas == 0)
        return 0;
    {
        // The exclusions are requested before the rows are deleted, so an exception here leaves
        // the payrolls stored. The event object lives only in this block and is gone when the
        // deletion starts.
        TevtPadraoJOV evento(this);
        int n = 0;
        for (q->First(); !q->Eof(); q->Next()) {
            ++n;
            const std::string id = q->FN("BDIDDEMONSTRATIVO").AsString();
            // A row without a statement identifier has nothing to be excluded from eSocial; it is
            // still deleted below and counted in the answer.
            if (Trim(id).empty())
                continue;
            evento.FCodigoEmpresa = q->FN("BDCODEMP").AsInteger();
            evento.FCodigoColaborador = q->FN("BDCODCOL").AsInteger();
            evento.FMostrarMensagemFechamento = n == linhas;
            evento.ExecuteExclusaoRemun(id, 0, 0, 0);
        }
    }
    SetCompentencia(prFim.Referencia());
    // The alias is needed in the deletion too, since the condition refers to FOL throughout.
    CommandText("delete from QRHF_EMP_TFOLHAAVULSA FOL where" + w, TExecuteAs::eaExecute);
    return linhas;
}

bool TQRHF_EMP_TFOLHAAVULSAMGR::SearchCalculo(int e, int c, int t, TDateTime d) {
    // When rows are loaded, as after Select_Calc, the answer comes from them without a query. A
    // payroll outside the conditions of that reading is then not found even if it is stored, so
    // the loaded set must cover the keys asked for. With nothing loaded the database is asked.
    if (FieldCount() > 0 && !IsEmpty())
        return SearchKey("BDCODEMP;BDCODCOL;BDCODTCA;BDDATAFA", {Variant(e), Variant(c), Variant(t), Variant(d)});
    return TemFolhaNaData(e, c, t, d);
}

bool TQRHF_EMP_TFOLHAAVULSAMGR::TemFolhaNaData(int e, int c, int t, TDateTime d) {
    TSQLMGR::Emprestimo q;
    q->CommandText("select first 1 BDCODEMP from QRHF_EMP_TFOLHAAVULSA where " + Chave(e, c, t, d));
    return !q->Eof();
}

bool TQRHF_EMP_TFOLHAAVULSAMGR::TemVerbaCongelada(int e, int c, int t, TDateTime d) {
    TSQLMGR::Emprestimo q;
    // The flags are text columns: coalesce makes a null count as FALSE and upper accepts any
    // letter case. One flagged item in the payroll is enough.
    q->CommandText("select BDCODEMP, BDCODCOL from QRHF_EMP_TVERBAFA where " + Chave(e, c, t, d) +
                   " and ((upper(coalesce(BDIGNREFVFA, 'FALSE')) = 'TRUE') or (upper(coalesce(BDIGNVALVFA, 'FALSE')) = "
                   "'TRUE') or (upper(coalesce(BDIGNREFAVFA, 'FALSE')) = 'TRUE'))");
    return !q->Eof();
}

void TQRHF_EMP_TFOLHAAVULSAMGR::Select_Calc(const std::string &prEmp, const std::string &prCol, int prCodTCA,
                                            TDateTime prData) {
    // Type and date are always applied; an empty company or employee condition leaves that side
    // open.
    std::string w = " where BDCODTCA = " + S(prCodTCA) + " and BDDATAFA = " + D(prData);
    const std::string emp = TFolhaNormalMGR::CondicaoCodigos(prEmp, "BDCODEMP");
    const std::string col = TFolhaNormalMGR::CondicaoCodigos(prCol, "BDCODCOL");
    if (!emp.empty())
        w += " and " + emp;
    if (!col.empty())
        w += " and " + col;
    CommandText("select BDCODEMP, BDCODCOL, BDCODTCA, BDDATAFA from QRHF_EMP_TFOLHAAVULSA" + w);
    // The index has the same columns in the same order as the key SearchCalculo looks up.
    SetIndexFieldNames("BDCODEMP;BDCODCOL;BDCODTCA;BDDATAFA");
}

// --- re-posting ----------------------------------------------------------------------------------------------

std::vector<std::string> TQRHF_EMP_TFOLHAAVULSAMGR::GetScriptDeleteIntermediarios(TDateTime prDataIni,
                                                                                  TDateTime prDataFim, int prCodEmp,
                                                                                  int, TInconsistencias_JOV *) {
    // Builds the deletion of the accounting links of the period, one statement per link table. A
    // null end date leaves the period open, and type 0 takes in all types. The limits match those
    // GetWhereCalc_Online sets when no FFiltroMudaAlocacao is given; if they drifted apart, links
    // would be removed for payrolls that are not posted again, or kept for those that are.
    std::vector<std::string> r;
    for (const char *t : {"TOL_QRHF_EMP_TVERBA_FA", "TOL_QRHF_EMP_TCALC_FA", "TOL_QRHF_EMP_TFGTS_FA"}) {
        std::string sql = std::string("delete from ") + t + " calc where calc.bdcodemp = " + S(prCodEmp) +
                          " and calc.bddatafa >= " + D(prDataIni);
        if (!prDataFim.IsNull())
            sql += " and calc.bddatafa <= " + D(prDataFim);
        if (FTipoRecontabilizacao)
            sql += " and calc.bdcodtca = " + S(FTipoRecontabilizacao);
        r.push_back(sql + ";");
    }
    return r;
}

std::string TQRHF_EMP_TFOLHAAVULSAMGR::GetSqlCalc_Online(TDateTime prDataIni, TDateTime prDataFim, int prCodEmp) {
    // The successor company, as when the payroll was stored: the participation-account company (SCP)
    // whose identification is the tax number of the service taker the payroll is charged to, when the
    // company posts by SCP and one is in force in the period; else the company itself.
    const std::string fim =
        prDataFim.IsNull() ? "" : " and (SCP.BDDATAINICIAL is null or SCP.BDDATAINICIAL <= " + D(prDataFim) + ")";
    // The validity test is an overlap of periods, with null dates taken as open ends. A
    // participation company valid from 10 to 20 March counts for a period of 1 to 31 March, since
    // 10 is not after 31 and 20 is not before 1. Without an end date only the final date is
    // tested. The outer coalesce falls back to the payroll's own company when nothing matches.
    const std::string sucessora =
        "coalesce(case when coalesce(EMPREF.BDCONTABILIZASCP, 'FALSE') = 'TRUE' then (select first 1 "
        "SCP.BDCODEMPSCP from TEMPRESAS_SCP SCP where SCP.BDCODEMP = calc.BDCODEMP and SCP.BDIDENTIFICACAOSCP = "
        "(select first 1 TOM.BDCNPJTOM from QRH_BASE_TCUSTOM TOM where TOM.BDCODCENTRO = TOMA.BDCODCENTRO and "
        "TOM.BDCODTPCC = TOMA.BDCODTPCC)" +
        fim + " and (SCP.BDDATAFINAL is null or SCP.BDDATAFINAL >= " + D(prDataIni) + ")) end, calc.BDCODEMP)";
    // The taker is asked for the row's own employee and month: the procedure then reads that employee's
    // headers instead of every header of the company.
    return "select calc.BDCODEMP, calc.BDCODCOL, cad.BDNOMCOL, calc.BDREF, calc.BDCODTCA, calc.BDDATAFA, "
           "fa.BDDESCTCA, calc.BDLIQUIDO, calc.BDFGTSFA BDVALORFGTS, 0 BDREF13ORIG, 'FALSE' BDCALCFER, "
           "calc.BDDATAPGTOFA BDDATAPGTO, coalesce(cla.BDGRUPOCLA, vinc.BDCODCLA) BDCLASSE, his.BDCODCENTRO "
           "BDPLANOCC, his.BDCODTPCC BDCODCC, cc.BDCTALON BDCLASSIFICACAOCC, " +
           sucessora +
           " BDCODEMPSUC, INCORP.BDCODEMPREENDIMENTO from QRHF_EMP_TFOLHAAVULSA calc join QRH_BASE_TTIPOCALCAVUL fa on "
           "(fa.BDCODTCA = calc.BDCODTCA) left join VW_QRH_EMP_TCOLCON_CAD cad on cad.BDCODEMP = calc.BDCODEMP and "
           "cad.BDCODCOL = calc.BDCODCOL left join VW_QRH_EMP_TCOLCON_VINC vinc on vinc.BDCODEMP = calc.BDCODEMP and "
           "vinc.BDCODCOL = calc.BDCODCOL left join QRH_BASE_TCLASSE cla on cla.BDCODCLA = vinc.BDCODCLA left join "
           "QRH_EMP_TCOLCON_CC his on his.BDCODEMP = calc.BDCODEMP and his.BDCODCOL = calc.BDCODCOL and "
           "his.BDORDEM = calc.BDORDEM left join CENTROS_TPCC cc on cc.BDCODCENTRO = his.BDCODCENTRO and "
           "cc.BDCODTPCC = his.BDCODTPCC left join SP_QRHF_RETORNA_TOMADOR_FA(" +
           D0("BDCODEMP = " + S(prCodEmp)) + ", 'BDCODCOL = ' || calc.BDCODCOL, calc.BDREF, " + D(prDataIni) +
           ") TOMA on (TOMA.BDCODEMP = calc.BDCODEMP and TOMA.BDCODCOL = calc.BDCODCOL and TOMA.BDORDEM = "
           "calc.BDORDEM and TOMA.BDCODTCA = calc.BDCODTCA and TOMA.BDDATAFA = calc.BDDATAFA) left join "
           "SP_QRHF_CODEMPREENDIMENTO(calc.BDCODEMP, calc.BDREF, his.BDCODTPCC, his.BDCODCENTRO) INCORP on "
           "INCORP.BDCODEMP = calc.BDCODEMP left join VW_TEMPRESAS_REF EMPREF on EMPREF.BDCODEMP = calc.BDCODEMP ";
}

std::string TQRHF_EMP_TFOLHAAVULSAMGR::GetSqlVerbas_Online(TDateTime, TDateTime, int, int prCodEmpSucessora) {
    // The aliases are part of the contract: calc is what the where clauses of this class refer to,
    // and vcalc is used by GetOrdemVerbas_Online. The successor company is written into the text
    // as a constant, the same for each item returned.
    return " select vcalc.bdcodemp, vcalc.bdcodcol, vcalc.bdcodtca, vcalc.bddatafa BDDATA, vcalc.bdcodver BDCODVER, "
           "ver.bdtipocodver bdtipver, vcalc.bdvalvfa bdvalor, v.bddescver BDDESCVER, v.bdclaver BDCLASSVER, " +
           S(prCodEmpSucessora) +
           " as BDCODEMPSUC from QRHF_EMP_TVERBAFA vcalc join QRHF_EMP_TFOLHAAVULSA calc on (vcalc.bdcodemp = "
           "calc.bdcodemp and vcalc.bdcodcol = calc.bdcodcol and vcalc.bdcodtca = calc.bdcodtca and vcalc.bddatafa = "
           "calc.bddatafa) join vw_qrh_base_tverbas_ref ver on (ver.bdcodver = vcalc.bdcodver) join qrh_base_tverbas "
           "v on (v.bdcodver = vcalc.bdcodver) ";
}

std::string TQRHF_EMP_TFOLHAAVULSAMGR::GetWhereCalc_Online(TDateTime prDataIni, TDateTime prDataFim, int prCodEmp, int,
                                                           TInconsistencias_JOV *) {
    // This filter replaces the whole clause, period and type included, so it must bring its own
    // "where" and use the alias calc.
    if (!FFiltroMudaAlocacao.empty())
        return FFiltroMudaAlocacao;
    return " where calc.bdcodemp = " + S(prCodEmp) + " and calc.bddatafa >= " + D(prDataIni) +
           (prDataFim.IsNull() ? "" : " and calc.bddatafa <= " + D(prDataFim)) +
           (FTipoRecontabilizacao ? " and calc.bdcodtca = " + S(FTipoRecontabilizacao) : "");
}

std::string TQRHF_EMP_TFOLHAAVULSAMGR::GetWhereColab_Online() {
    // Starts with "and", so it can only follow a clause that already has a "where". It narrows the
    // items to the employee, date and type of the row FRC stands on; the company is not repeated
    // here.
    return " and calc.bdcodcol = " + S(RC_GetCodCol()) + " and calc.bddatafa = " + D(FRC->FN("BDDATAFA").AsDateTime()) +
           " and calc.bdCODTCA = " + S(FRC->FN("BDCODTCA").AsInteger());
}

void TQRHF_EMP_TFOLHAAVULSAMGR::CarregaLinhasOnline() {
    // Does for a stored payroll what PostFolhaAvulsa does for a calculated one: the current type,
    // date and description are taken from the row before the base class runs, because the key,
    // token and link overrides depend on them. The three columns must therefore stay in the select
    // of GetSqlCalc_Online.
    FCodTCAAtual = FRC->FN("BDCODTCA").AsInteger();
    FDataAtual = FRC->FN("BDDATAFA").AsDateTime();
    FDescTCAAtual = FRC->FN("BDDESCTCA").AsString();
    TCalculo13PadraoMGR::CarregaLinhasOnline();
}

} // namespace folha
