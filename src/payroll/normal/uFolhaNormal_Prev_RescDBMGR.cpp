/*
 * Stores, reads and deletes termination previews, which are kept in tables of their own: a header
 * per employee and the items under it. A calculation opens the write sets with PrepareGravacao,
 * adds each employee with PostFolhaPR and ends with CommitFolhaPR or RollBackFolhaPR. The header
 * manager and its item manager share that cycle, together with FListaExclusao, the queue of
 * deletes that clears the earlier previews. The selects that read the monthly views take their
 * month from the session, so they set it before opening the statement.
 */
#include "payroll/normal/uFolhaNormal_Prev_RescDBMGR.h"

#include "engine/uCalculo.h"
#include "payroll/normal/uFolhaNormalDBMGR.h"
#include "payroll/normal/uPreviaRescisao.h"
#include "platform/Exceptions.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uCondicaoCodigos.h"
#include "platform/jovconn/uProcessoTolvo.h"
#include "platform/ombrel/uVerbasCalc.h"

#include <cstdio>

namespace folha {

namespace {
std::string S(int n) { return std::to_string(n); }

// Runs on a manager borrowed for the call, so the result set or write set the caller has open is
// left alone.
bool ExisteLinha(const std::string &prSQL, const std::vector<Variant> &prParams) {
    TSQLMGR::Emprestimo q;
    q->CommandText(prSQL, prParams);
    return !q->IsEmpty();
}

//! A company or employee condition of the host as a bound value of a procedure: checked to name only
//! codes and qualified by the procedure's alias X, null when empty.
Variant CondicaoParametro(const std::string &prCondicao, const char *prColuna) {
    const std::string c = CondicaoCodigos(prCondicao, prColuna, "X");
    return c.empty() ? Variant() : Variant(c);
}

//! The host's company and employee conditions, checked, with the columns qualified by the alias.
std::string CondicoesQualificadas(const std::string &prEmp, const std::string &prCol, const std::string &prAlias) {
    // Each condition starts with " and " and stands in parentheses: the caller's statement must
    // already have a where, and an "or" inside the host's text cannot reach the conditions around
    // it.
    std::string r;
    for (const auto &[texto, coluna] : {std::pair{prEmp, "BDCODEMP"}, std::pair{prCol, "BDCODCOL"}}) {
        const std::string c = CondicaoCodigos(texto, coluna, prAlias);
        if (!c.empty())
            r += " and (" + c + ")";
    }
    return r;
}

//! A date text of the host ("YYYY-MM-DD" or "DD/MM/YYYY"); null for an empty text, refused otherwise.
TDateTime DataDoTexto(const std::string &prTexto) {
    const std::string t = Trim(prTexto);
    if (t.empty())
        return TDateTime();
    int a = 0, m = 0, d = 0;
    char s1 = 0, s2 = 0;
    bool ok = false;
    // The separators decide the format, not the count of fields read. "05/03/2024" also yields
    // five fields here (5, 3 and 20), but its separators are slashes, so the second pattern reads
    // it again as day 5, month 3, year 2024. The length test refuses short forms such as
    // "5/3/2024" and trailing text, which sscanf would ignore.
    if (t.size() == 10 && std::sscanf(t.c_str(), "%4d%c%2d%c%2d", &a, &s1, &m, &s2, &d) == 5 && s1 == '-' && s2 == '-')
        ok = true;
    else if (t.size() == 10 && std::sscanf(t.c_str(), "%2d%c%2d%c%4d", &d, &s1, &m, &s2, &a) == 5 && s1 == '/' &&
             s2 == '/')
        ok = true;
    if (ok) {
        // An exception from EncodeDate is dropped so that an impossible date ends in the same
        // message as an unreadable text.
        try {
            return TDateTime::EncodeDate(a, m, d);
        } catch (const std::exception &) {
        }
    }
    throw EDadosInvalidos("Data de notificação inválida: \"" + t + "\" (use AAAA-MM-DD).");
}
} // namespace

// --- items ---------------------------------------------------------------------------------------------

void TVERBAFN_PREV_RESCMGR::PrepareGravacao() {
    // Asks only for rows without a company code: what matters is the open column layout that new
    // items are appended to, not stored data.
    CommandText("select * from QRHF_EMP_TVERBAFN_PREV_RESC where BDCODEMP is null");
}

void TVERBAFN_PREV_RESCMGR::CommitVerbaPR() {
    if (FState < 2)
        CommitRetanning();
}

void TVERBAFN_PREV_RESCMGR::RollBackVerbaPR() {
    if (FState < 2)
        RollBack();
}

// Deletes the employee's preview items of whatever month, at once and not through the queue that
// PostFolhaPR fills. The header stays.
void TVERBAFN_PREV_RESCMGR::Delete_ProcessoCalculo(int prEmp, int prCol) {
    CommandText("delete from QRHF_EMP_TVERBAFN_PREV_RESC where BDCODEMP = ? and BDCODCOL = ?",
                {Variant(prEmp), Variant(prCol)}, TExecuteAs::eaExecute);
}

// The first condition present opens the where and the next one continues it; with both empty the
// whole table is read.
void TVERBAFN_PREV_RESCMGR::Select_Calc(const std::string &prEmp, const std::string &prCol, int) {
    std::string where;
    for (const auto &[texto, coluna] : {std::pair{prEmp, "BDCODEMP"}, std::pair{prCol, "BDCODCOL"}}) {
        const std::string c = CondicaoCodigos(texto, coluna);
        if (!c.empty())
            where += (where.empty() ? " where (" : " and (") + c + ")";
    }
    CommandText("select * from QRHF_EMP_TVERBAFN_PREV_RESC" + where);
}

// Lists preview items with their descriptions for the month the employee's preview termination
// falls in: the join on bdrefrescisaoprev leaves out employees without such a termination. The
// number of prTipoCodVer is compared directly with BDTIPOCODVER, so the values of the enumeration
// have to match the register's codes.
void TVERBAFN_PREV_RESCMGR::Select_PreviaRescisao(const std::string &prEmp, const std::string &prCol, int prRef,
                                                  TVerbaProvDesc prTipoCodVer) {
    // The where repeats two of the join conditions, which gives the " and" texts appended below a
    // clause to continue.
    std::string sql =
        "select RESC.BDCODEMP, RESC.BDCODCOL, RESC.BDREFFN, RESC.BDCODVER, RESC.BDREFVFN_MAX, RESC.BDVALVFN, "
        "VER.BDDESCVER, VER.BDDESCREDVER, VER.BDCLAVER, VER.BDORDEMVER, VERR.BDTIPOCODVER, VERR.BDTIPOREFVER "
        "from VWRH_UNION_FNPR_FTPR_MES RESC "
        " join QRH_BASE_TVERBAS VER on (RESC.BDCODVER = VER.BDCODVER) "
        " join VW_TVERBAS_REF VERR on (RESC.BDCODVER = VERR.BDCODVER) "
        " join qrh_emp_trescisao_previa prev on (resc.bdcodemp = prev.bdcodemp and resc.bdcodcol = prev.bdcodcol "
        "and resc.bdreffn = prev.bdrefrescisaoprev) "
        "where RESC.BDCODVER = VER.BDCODVER and RESC.BDCODVER = VERR.BDCODVER " +
        CondicoesQualificadas(prEmp, prCol, "RESC");
    // Earnings or deductions alone; the other kinds list both.
    if (prTipoCodVer == TVerbaProvDesc::vpdProvento || prTipoCodVer == TVerbaProvDesc::vpdDesconto)
        sql += " and VERR.BDTIPOCODVER = " + S(int(prTipoCodVer));
    // The item code settles the order between items with the same BDORDEMVER.
    sql += " order by RESC.BDCODEMP, RESC.BDCODCOL, VER.BDORDEMVER, RESC.BDCODVER";
    SetCompentencia(prRef);
    CommandText(sql);
}

// Returns the preview items under column names without the FN suffix, with the bases and totals of
// the employee's payroll repeated on each item row. Neither the joins nor the conditions name a
// month: it comes from the session alone.
void TVERBAFN_PREV_RESCMGR::Select_Verbas_CalcInd(int prEmp, int prCol, int prRef) {
    std::string sql =
        "select X.BDCODEMP, X.BDCODCOL, X.BDREFFN, X.BDCODVER, X.BDREFVFN_MAX as BDREFV_MAX, "
        "X.BDREFVFN_SUM as BDREFV_SUM, X.BDREFAUXVFN_MAX as BDREFAUXV_MAX, X.BDREFAUXVFN_SUM as BDREFAUXV_SUM, "
        "X.BDVALVFN as BDVALV, X.BDIGNREFVFN as BDIGNREFV, X.BDIGNREFAVFN as BDIGNREFAV, "
        "X.BDIGNVALVFN as BDIGNVALV, 99 as BDORVERBA, EMPR.BDREFHOREMP, FOL.BDDATABAIXA, FOL.BDBFGTS, FOL.BDFGTS, "
        "FOL.BDFGTSCS, FOL.BDBFGTS13, FOL.BDFGTS13, FOL.BDFGTS13CS, FOL.BDMAIORREM, FOL.BDBINSS, FOL.BDALIQINSS, "
        "FOL.BDINSS, FOL.BDBIRRF, FOL.BDALIQIRRF, FOL.BDIRRF, FOL.BDBINSS13, FOL.BDALIQINSS13, FOL.BDINSS13, "
        "FOL.BDBIRRF13, FOL.BDALIQIRRF13, FOL.BDIRRF13, FOL.BDBSALFAM, FOL.BDSALFAM, FOL.BDBRAIS, FOL.BDSALBASE, "
        "FOL.BDDEP, FOL.BDBINSSFEFOL, FOL.BDINSSFEFOL, FOL.BDALIQINSSFEFOL, FOL.BDCREDITO, FOL.BDDEBITO, "
        "FOL.BDBFGTSFEFOL, FOL.BDFGTSFEFOL, FOL.BDBIRRFFE, FOL.BDIRRFFE, X.BDFORMREFAUX, X.BDFORMREF, X.BDFORMVAL, "
        "X.BDCOMPESP, X.BDALTINT, FOL.BDBASEIRBRUTARED, FOL.BDBASEIR13BRUTARED, FOL.BDVALORIRBRUTARED, "
        "FOL.BDVALORIR13BRUTARED, FOL.BDVALORRED, FOL.BDVALOR13RED "
        "from VWRH_UNION_FNPR_FTPR_MES X, VW_QRHF_BASE_TEMPCALC EMPR, VWRH_UNION_FNPR_FTPR_MES_BASES FOL "
        "where X.BDCODEMP = EMPR.BDCODEMP and X.BDCODEMP = FOL.BDCODEMP and X.BDCODCOL = FOL.BDCODCOL";
    // Zero means no restriction: prEmp 0 with prCol 15 reads employee 15 of every company.
    if (prEmp != 0)
        sql += " and X.BDCODEMP = " + S(prEmp);
    if (prCol != 0)
        sql += " and X.BDCODCOL = " + S(prCol);
    SetCompentencia(prRef);
    CommandText(sql);
}

// --- headers -------------------------------------------------------------------------------------------

TFOLHANORMAL_PREV_RESCMGR::~TFOLHANORMAL_PREV_RESCMGR() { delete FVebas; }

// A manager made here gets no item manager, so PrepareGravacao and PostFolhaPR handle headers
// alone. The batch ending in CommitFolhaPR or RollBackFolhaPR is for a manager from
// CreateMgrGravacao.
TFOLHANORMAL_PREV_RESCMGR *TFOLHANORMAL_PREV_RESCMGR::CreateMgr(TComponent *prOwner, bool prCad) {
    return Criar(prOwner, Modulos.Modulo(prCad));
}

TFOLHANORMAL_PREV_RESCMGR *TFOLHANORMAL_PREV_RESCMGR::CreateMgrGravacao(TComponent *prOwner) {
    auto *m = Criar(prOwner, consts::dmFolhaEmpresaConsulta, TPostType::tpFirst0, "tbFolhaNormalGravacao_Prev_Resc");
    m->SetIndexFieldNames("BDCODEMP;BDCODCOL");
    m->FListaExclusao.Clear();
    // Assigned last, because Inicializa sets FVebas to null and would lose the pointer if it ran
    // after this.
    m->FVebas = TVERBAFN_PREV_RESCMGR::CreateMgr(m, true);
    return m;
}

bool TFOLHANORMAL_PREV_RESCMGR::Inicializa() {
    TDAOFactory::Inicializa();
    FListaExclusao.Clear();
    FVebas = nullptr;
    return true;
}

void TFOLHANORMAL_PREV_RESCMGR::PrepareGravacao() {
    CommandText("select * from QRHF_EMP_TFOLHANORMAL_PREV_RESC where BDCODEMP is null ");
    if (FVebas)
        FVebas->PrepareGravacao();
    // Deletes queued for an earlier batch must not run with the next one.
    FListaExclusao.Clear();
}

// Adds one employee to the batch. The delete of the earlier preview is only queued here, and its
// key has no month: an employee has one preview at a time, and a new one replaces it even when it
// is for another month.
void TFOLHANORMAL_PREV_RESCMGR::PostFolhaPR(TCalculo *prCalculo, const TResultadoFolhaNormal &r) {
    TCalculo &calc = *prCalculo;
    const int e = calc.GetCODEMP(), c = calc.GetCODCOL();
    // The employee's previous preview goes with its items (the items follow their header in the database).
    FListaExclusao.Add("delete from QRHF_EMP_TFOLHANORMAL_PREV_RESC where BDCODEMP = ? and BDCODCOL = ?",
                       {Variant(e), Variant(c)});
    // Uses the same queue, so the mark on the request shares the fate of the deletes.
    previa::MarcaPedidoProcessado(FListaExclusao, e, c, calc);

    if (FState < 2)
        Post();
    Append();
    SetCODEMP(e);
    SetCODCOL(c);
    // The monthly FGTS: vacation paid in the payroll has no column of its own here.
    SetBFGTSFNPR(r.BaseFGTS);
    SetFGTSFNPR(r.ValFGTS);
    SetFGTSCSFNPR(r.ValFGTSCS);
    SetBFGTS13FNPR(r.BaseFGTS13);
    SetFGTS13FNPR(r.ValFGTS13);
    SetFGTS13CSFNPR(r.ValFGTSCS13);
    SetMAIORREMFNPR(r.ValMaiorRem);
    SetBINSSFNPR(r.BaseINSS);
    SetALIQINSSFNPR(r.AliqINSS);
    SetINSSFNPR(r.ValINSS);
    SetBIRRFFEFNPR(r.BaseIRFe);
    SetBIRRFFNPR(r.BaseIR);
    SetALIQIRRFFNPR(r.AliqIR);
    SetIRRFFEFNPR(r.ValIRFe);
    SetIRRFFNPR(r.ValIR);
    SetBINSS13FNPR(r.BaseINSS13);
    SetALIQINSS13FNPR(r.AliqINSS13);
    SetINSS13FNPR(r.ValINSS13);
    SetBIRRF13FNPR(r.BaseIR13);
    SetALIQIRRF13FNPR(r.AliqIR13);
    SetIRRF13FNPR(r.ValIR13);
    SetBSALFAMFNPR(r.BaseSF);
    SetSALFAMFNPR(r.ValorSFVerba);
    SetBRAISFNPR(r.ValRais);
    SetSALBASEFNPR(calc.GetSalBaseDia());
    SetDEPFNPR(r.DepIrCalc);
    SetBASEPISFNPR(r.BaseFNPIS);
    // The RAT base: the monthly base, the vacation-in-payroll base and the 13th-salary base, which the
    // payroll stores apart, summed; none for an employee without a RAT rate.
    SetBRATAPOFNPR(calc.GetPercRAT() <= Currency() ? Currency()
                                                   : r.BaseINSS + r.BaseINSSFeFol + r.BaseINSSFeFol + r.BaseINSS13);
    SetBINSSFEFOLFNPR(r.BaseINSSFeFol);
    SetINSSFEFOLFNPR(r.ValINSSFeFol);
    SetALIQINSSFEFOLFNPR(r.AliqINSSFeFol);
    // Taken from the running process, not from the calculation's result.
    SetFOLHAAUTOMATICA_Bool(TProcessoTolvo::IsServiceTolvo());
    // Works on the header row still being filled, hence before Post.
    previa::GravaESocialIRBruto(*this, r, r);
    Post();

    // The items come after the header is posted, since they hang from it by company and employee.
    // "FNPR" is the ending of the item columns, as in BDIGNREFVFNPR.
    if (FVebas)
        previa::GravaVerbas(*FVebas, *calc.FVerbas, {"BDCODEMP", "BDCODCOL"}, {Variant(e), Variant(c)}, "FNPR");
}

void TFOLHANORMAL_PREV_RESCMGR::CommitFolhaPR() {
    // Headers, items and queued deletes go in one call because they belong together: a new header
    // has the same company and employee as the row its queued delete removes.
    previa::Commit(*this, *FVebas, FListaExclusao, "a prévia de rescisão");
}

void TFOLHANORMAL_PREV_RESCMGR::RollBackFolhaPR() { previa::Rollback(*this, *FVebas, FListaExclusao); }

// Removes the employee's normal and taker previews and also the preview termination they were
// calculated from, which PostFolhaPR leaves in place. The normal items are not named because they
// follow their header.
void TFOLHANORMAL_PREV_RESCMGR::ExcluiCalc_Prev_Resc(int prEmp, int prCol, bool) {
    const std::vector<Variant> chave{Variant(prEmp), Variant(prCol)};
    TListaScript script;
    script.Add("delete from QRHF_EMP_TFOLHANORMAL_PREV_RESC where BDCODEMP = ? and BDCODCOL = ?", chave);
    script.Add("delete from QRHF_EMP_TFOLTOM_PREV_RESC where BDCODEMP = ? and BDCODCOL = ?", chave);
    script.Add("delete from QRH_EMP_TRESCISAO_PREVIA where BDCODEMP = ? and BDCODCOL = ?", chave);
    // A failure comes back as text, and raising it keeps the caller from taking a failed delete
    // for a finished one.
    const std::string erro = Executa_Script(script);
    if (!erro.empty())
        throw EDadosInvalidos("Erro ao excluir a prévia de rescisão: " + erro);
}

void TFOLHANORMAL_PREV_RESCMGR::ProcessoExclusao(const std::string &prEmp, const std::string &prCol, int prRef,
                                                 const std::string &prDataNotif, const std::string &,
                                                 const std::string &, const std::string &,
                                                 const TParCalculoPrevia &prFiltroCalc) {
    // The session's month is set before the date is read, so an unreadable notification date
    // throws with the month already changed but nothing deleted. An empty date passes on as null.
    SetCompentencia(prRef);
    previa::ExcluiPedidos(prEmp, prCol, prRef, DataDoTexto(prDataNotif), prFiltroCalc,
                          "QRHF_EMP_TFOLHANORMAL_PREV_RESC");
}

void TFOLHANORMAL_PREV_RESCMGR::Select_Calc(const std::string &prEmp, const std::string &prCol) {
    CommandText("select * from QRHF_SP_TFOLHA_NORMAL_PREV_RESC(?, ?, null, null, 1)",
                {CondicaoParametro(prEmp, "BDCODEMP"), CondicaoParametro(prCol, "BDCODCOL")});
}

// Tells whether the employee has a preview of any month, looking in the normal table first and
// then in the taker table. It opens its selects on this manager itself and so replaces whatever
// was open there, a write set included.
bool TFOLHANORMAL_PREV_RESCMGR::TemFolhaNoMes(int prEmp, int prCol) {
    const std::vector<Variant> chave{Variant(prEmp), Variant(prCol)};
    CommandText("select BDCODEMP from QRHF_EMP_TFOLHANORMAL_PREV_RESC where BDCODEMP = ? and BDCODCOL = ?", chave);
    if (!IsEmpty())
        return true;
    CommandText("select BDCODEMP from QRHF_EMP_TFOLTOM_PREV_RESC where BDCODEMP = ? and BDCODCOL = ?", chave);
    return !IsEmpty();
}

// True when at least one item has one of the three flags set. A null flag counts as FALSE and
// letter case does not matter. It goes through ExisteLinha, so unlike TemFolhaNoMes it keeps this
// manager's open statement.
bool TFOLHANORMAL_PREV_RESCMGR::TemVerbaCongelada(int prEmp, int prCol) {
    return ExisteLinha("select BDCODEMP, BDCODCOL from QRHF_EMP_TVERBAFN_PREV_RESC where BDCODEMP = ? and "
                       "BDCODCOL = ? and ((upper(coalesce(BDIGNREFVFNPR, 'FALSE')) = 'TRUE') or "
                       "(upper(coalesce(BDIGNVALVFNPR, 'FALSE')) = 'TRUE') or "
                       "(upper(coalesce(BDIGNREFAVFNPR, 'FALSE')) = 'TRUE'))",
                       {Variant(prEmp), Variant(prCol)});
}

} // namespace folha
