// Searches, flags and FGTS corrections on the stored normal payrolls: what the calculations, the
// returns and the background service ask of a month once it is stored.
#include "payroll/normal/uFolhaNormalDBMGR.h"

#include "platform/Exceptions.h"
#include "platform/Referencia.h"
#include "platform/StringUtils.h"
#include "platform/jovconn/uUtilGlobal.h"
#include "platform/jovcomp/uCondicaoCodigos.h"

#include <cctype>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace folha {

namespace {

std::string S(int n) { return std::to_string(n); }

// The select runs through q and not through a manager's own CommandText, so a caller such as
// TemFolhaNoMes keeps its loaded rows and FLinhasCarregadas as they were.
bool ExisteLinha(const std::string &prSQL, const std::vector<Variant> &prParams = {}) {
    TSQLMGR::Emprestimo q;
    q->CommandText(prSQL, prParams);
    return !q->IsEmpty();
}

//! The employee's month as a condition on the alias, its values bound (one prepared statement serves
//! every employee): company, employee and month, in that order.
std::string ChaveFolha(const char *prAlias) {
    const std::string a = prAlias;
    return a + ".BDCODEMP = ? and " + a + ".BDCODCOL = ? and " + a + ".BDREFFN = ?";
}

// The values follow the order of the placeholders: company, employee, month. The taker tables can
// use them too, as long as BDREFTOMADOR is the third placeholder.
std::vector<Variant> Chave(int prCodEmp, int prCodCol, int prRef) {
    return {Variant(prCodEmp), Variant(prCodCol), Variant(prRef)};
}

//! The FGTS correction of one header column and of the posting of the first formula found in the links.
void CorrecaoFGTS(TListaScript &prScript, const char *prColuna, std::initializer_list<const char *> prFormulas, int e,
                  int c, int r, double n, Currency a, TDAOFactory &prVinculos) {
    // The header column receives this value with its sign, while the posting receives its absolute
    // value in CorrigeLancamentoFGTS.
    const Currency valor = Currency::FromDouble(n);
    prScript.Add(std::string("Update QRHF_EMP_TFOLHANORMAL set ") + prColuna +
                     " = ? where BDCODEMP = ? and BDCODCOL = ? and BDREFFN = ?",
                 {Variant(valor), Variant(e), Variant(c), Variant(r)});
    // The order of the list is a priority: the first formula with a link is corrected and the rest
    // are not looked at. With no link at all, only the header update is queued.
    for (const char *formula : prFormulas) {
        if (!prVinculos.SearchKey("BDCODEMP;BDCODCOL;BDREFFN;BDFORMULA",
                                  {Variant(e), Variant(c), Variant(r), Variant(std::string(formula))}))
            continue;
        // True only when the new value n and the amount a have opposite signs: n = -50 with a =
        // 100 gives true, while a zero on either side gives false.
        const bool troca = (n < 0 && a > Currency()) || (n > 0 && a < Currency());
        // BDCHAVE is read from the row on which SearchKey has just found the link, so no other
        // search on prVinculos may come in between.
        TFolhaNormalMGR::CorrigeLancamentoFGTS(prScript, e, prVinculos.FN("BDCHAVE").AsInteger(), valor, troca,
                                               "TOL_QRHF_EMP_TFGTS_FN");
        return;
    }
}

} // namespace

// Queues the statements in prScript without running them. A zero value removes the entry, its link
// and its QSUC_EMPRESAS_TLCC rows; another value rewrites the amount and, with troca, exchanges
// the sides. prTabelaVinculo matters only for the removal.
void TFolhaNormalMGR::CorrigeLancamentoFGTS(TListaScript &prScript, int e, int prChave, Currency valor, bool troca,
                                            const std::string &prTabelaVinculo) {
    const Variant chave(prChave);
    if (valor.IsZero()) {
        // No FGTS left to post: the entry goes with its link, so that the books no longer carry it.
        prScript.Add("delete from QSUC_EMPRESAS_TLCC where BDCHAVE = ?", {chave});
        prScript.Add("delete from QSUC_EMPRESAS_TLAN lan where lan.bdcodemp = ? and lan.bdchave = ?",
                     {Variant(e), chave});
        // The name only chooses between two fixed statements and is never joined to the SQL; a
        // name other than the FT table's deletes from the FN links.
        if (prTabelaVinculo == "TOL_QRHF_EMP_TFGTS_FT")
            prScript.Add("delete from TOL_QRHF_EMP_TFGTS_FT lan where lan.bdcodemp = ? and lan.bdchave = ?",
                         {Variant(e), chave});
        else
            prScript.Add("delete from TOL_QRHF_EMP_TFGTS_FN lan where lan.bdcodemp = ? and lan.bdchave = ?",
                         {Variant(e), chave});
        return;
    }
    // A value whose sign turned exchanges the debit and credit sides of the entry.
    const char *debito = troca ? "lan.BDCONTACREDITO" : "lan.BDCONTADEBITO";
    const char *credito = troca ? "lan.BDCONTADEBITO" : "lan.BDCONTACREDITO";
    // A side receives the amount only if it will have an account after the update, otherwise 0.
    // With valor = -30, troca true and only the debit account filled, debito names the empty
    // credit account, so BDDEBITO becomes 0 and BDCREDITO 30.
    std::string sql = "update QSUC_EMPRESAS_TLAN lan set lan.bdvalor = ?, lan.BDDEBITO = iif(coalesce(" +
                      std::string(debito) + ", '') <> '', ?, 0), lan.BDCREDITO = iif(coalesce(" + credito +
                      ", '') <> '', ?, 0)";
    // The right-hand sides read the row as it was before the update, as in standard SQL, so the
    // columns exchange without a temporary. For the same reason debito and credito above name the
    // columns before the exchange.
    if (troca)
        sql += ", lan.BDCONTADEBITO = lan.BDCONTACREDITO, lan.BDCONTACREDITO = lan.BDCONTADEBITO, "
               "lan.BDCCDEBITO = lan.BDCCCREDITO, lan.BDCCCREDITO = lan.BDCCDEBITO";
    // The entry carries no sign, since the side expresses it: -30 is stored as 30. The value is
    // bound three times below, for bdvalor, BDDEBITO and BDCREDITO in that order.
    const Variant absoluto(valor < Currency() ? -valor : valor);
    prScript.Add(sql + " where lan.bdcodemp = ? and lan.bdchave = ?", {absoluto, absoluto, absoluto, Variant(e), chave});
}

std::string TFolhaNormalMGR::CondicaoCodigos(const std::string &prCondicao, const std::string &prColuna,
                                             const std::string &prAlias) {
    // The namespace qualifier is needed: without it the call would find this member first and
    // recurse without end.
    return folha::CondicaoCodigos(prCondicao, prColuna, prAlias);
}

// Has two sources: the rows left by Select_Calc while FLinhasCarregadas is true, or else a query
// for each call. The BDTAGFN test belongs to the query alone.
bool TFolhaNormalMGR::SearchCalculo(int prCodEmp, int prCodCol, int prRef) {
    // Rows a selection loaded for the caller answer by themselves.
    if (FLinhasCarregadas)
        return SearchKey("BDCODEMP;BDCODCOL;BDREFFN", {Variant(prCodEmp), Variant(prCodCol), Variant(prRef)});
    // A complementary payroll's marker on a month without a normal payroll is no normal payroll.
    CommandText("select * from QRHF_EMP_TFOLHANORMAL where BDCODEMP = ? and BDCODCOL = ? and BDREFFN = ? and "
                "BDTAGFN is null",
                Chave(prCodEmp, prCodCol, prRef));
    // The query ran in this manager, so the row found stays loaded for the caller to read. The
    // flag stays false, and the next call queries again.
    return !IsEmpty();
}

// Looks for a payroll of either kind, normal or complementary, stored per employee or per taker,
// and stops at the first table with a row. BDTAGFN is not tested, so a marker row counts here,
// unlike in SearchCalculo and TemFolhaNoMes.
bool TFolhaNormalMGR::SearchCalculoTodos(int prCodEmp, int prCodCol, int prRef) {
    // The per-taker tables hold the month in another column, so each table is paired with its own.
    const struct {
        const char *tabela, *referencia;
    } tabelas[] = {{"QRHF_EMP_TFOLHANORMAL", "BDREFFN"},
                   {"QRHF_EMP_TFOLHATOMADOR", "BDREFTOMADOR"},
                   {"QRHF_EMP_TFOLHACOMP", "BDREFFN"},
                   {"QRHF_EMP_TFOLTOMCOMP", "BDREFTOMADOR"}};
    for (const auto &t : tabelas)
        if (ExisteLinha(std::string("select first 1 BDCODCOL from ") + t.tabela + " where BDCODEMP = " + S(prCodEmp) +
                        " and BDCODCOL = " + S(prCodCol) + " and " + t.referencia + " = " + S(prRef)))
            return true;
    return false;
}

namespace {
//! The stored-payroll procedure over the months asked (0: every month), with validated conditions.
std::string ProcedimentoFolha(int prRef) {
    // A month such as 202405 becomes the range 202405 to 202405; zero or a negative number opens
    // it to 0 to 999912.
    const std::string de = prRef > 0 ? S(prRef) : "0", ate = prRef > 0 ? S(prRef) : "999912";
    return "select * from QRHF_SP_TFOLHA_NORMAL(?, ?, " + de + ", " + ate + ", 1)";
}
// An empty condition reaches the procedure as a default-constructed Variant, not as an empty text.
Variant TextoOuNulo(const std::string &s) { return s.empty() ? Variant() : Variant(s); }
} // namespace

bool TFolhaNormalMGR::SearchProcessoCalculo(int prCodEmp, int prCodCol, int prRef) {
    CommandText(ProcedimentoFolha(prRef),
                {Variant("COLCON.BDCODEMP = " + S(prCodEmp)), Variant("COLCON.BDCODCOL = " + S(prCodCol))});
    // Taken before CarregaEstruturaTabela, so that the answer is about the procedure's rows
    // whatever that call leaves in the manager.
    const bool achou = !IsEmpty();
    CarregaEstruturaTabela();
    // With the flag off, a later SearchCalculo queries the table instead of searching what this
    // method left.
    FLinhasCarregadas = false;
    return achou;
}

// Uses a temporary manager, so the rows loaded in this one are not replaced. Only the items stored
// per employee are searched, not those of the service takers.
bool TFolhaNormalMGR::SearchVerbaCalculo(TComponent *prOwner, int prCodEmp, int prCodCol, int prRef, int prCodVer) {
    std::unique_ptr<TFolhaNormalMGR> m(CreateMgr(prOwner, false));
    m->CommandText("select * from QRHF_EMP_TVERBAFN where BDCODEMP = " + S(prCodEmp) +
                   " and BDCODCOL = " + S(prCodCol) + " and BDREFFN = " + S(prRef) + " and BDCODVER = " + S(prCodVer));
    return !m->IsEmpty();
}

void TFolhaNormalMGR::Select_Calc(const std::string &prCodEmp, const std::string &prCodCol, int prRef) {
    CommandText(ProcedimentoFolha(prRef), {TextoOuNulo(CondicaoCodigos(prCodEmp, "BDCODEMP", "COLCON")),
                                           TextoOuNulo(CondicaoCodigos(prCodCol, "BDCODCOL", "COLCON"))});
    // From here SearchCalculo looks only in these rows: an employee outside the conditions is
    // reported as having no payroll until one of the methods that clear the flag runs.
    FLinhasCarregadas = true;
}

// Adds up each item over the per-employee and per-taker tables, so taker shares of 40 and 60 come
// back as one row of 100. The flags and the origin are part of the grouping, so an item whose rows
// differ in them gives several rows. A zero prRef does not mean every month here.
void TFolhaNormalMGR::Select_CalculoGeralVerbas(const std::string &prCodEmp, const std::string &prCodCol, int prRef) {
    // Both halves of the union give their table the alias FN, so a single filter text serves both.
    const std::string emp = CondicaoCodigos(prCodEmp, "BDCODEMP", "FN");
    // The employee condition counts only together with the company's.
    const std::string col = emp.empty() ? "" : CondicaoCodigos(prCodCol, "BDCODCOL", "FN");
    const std::string filtro = (emp.empty() ? "" : " and " + emp) + (col.empty() ? "" : " and " + col);
    // The union keeps duplicates on purpose: two shares with equal figures must both enter the
    // sums.
    CommandText("select U.BDCODEMP, U.BDCODCOL, U.BDREFFN, U.BDCODVER, U.BDIGNREFVFN, U.BDIGNVALVFN, "
                "U.BDIGNREFAVFN, U.BDORVERBAFN, VER.BDORDEMVER, SUM(U.BDREFAUXVFN) BDREFAUXVFN, "
                "SUM(U.BDREFVFN) BDREFVFN, SUM(U.BDVALVFN) BDVALVFN from ("
                "select FN.BDCODEMP, FN.BDCODCOL, FN.BDREFFN, FN.BDCODVER, FN.BDIGNREFVFN, FN.BDIGNVALVFN, "
                "FN.BDIGNREFAVFN, FN.BDORVERBAFN, FN.BDREFAUXVFN, FN.BDREFVFN, FN.BDVALVFN "
                "from QRHF_EMP_TVERBAFN FN where FN.BDREFFN = " +
                S(prRef) + filtro +
                " union all select FN.BDCODEMP, FN.BDCODCOL, FN.BDREFTOMADOR, FN.BDCODVER, FN.BDIGNREFVFT, "
                "FN.BDIGNVALVFT, FN.BDIGNREFAVFT, FN.BDORVERBAFT, FN.BDREFAUXVFT, FN.BDREFVFT, FN.BDVALVFT "
                "from QRHF_EMP_TVERBATOMADOR FN where FN.BDREFTOMADOR = " +
                S(prRef) + filtro +
                ") U left join QRH_BASE_TVERBAS VER on VER.BDCODVER = U.BDCODVER "
                "group by U.BDCODEMP, U.BDCODCOL, U.BDREFFN, U.BDCODVER, U.BDIGNREFVFN, U.BDIGNVALVFN, "
                "U.BDIGNREFAVFN, U.BDORVERBAFN, VER.BDORDEMVER");
    // These rows are items, not payroll headers, so SearchCalculo must not answer from them.
    FLinhasCarregadas = false;
}

void TFolhaNormalMGR::BuscaVerbasFnFcMesAnterior(const std::string &prCodEmp, const std::string &prCodCol, int prRef) {
    // For 202405 the tests below are all on 202404: the stored payrolls, the transfer dates and
    // the check that no payroll exists.
    const int anterior = IncReferencia(prRef, -1);
    // The left joins keep an employee who has no complementary payroll or registration row; the
    // columns of the absent side come back null.
    std::string sql = " select FOLN.BDCODEMP, FOLN.BDCODCOL, FOLN.BDBINSSFN, FOLC.BDBINSSFC, COL.BDNOMCOL "
                      "from QRHF_EMP_TFOLHANORMAL FOLN"
                      " left join QRHF_EMP_TFOLHACOMP FOLC on FOLC.BDCODEMP = FOLN.BDCODEMP and "
                      "FOLC.BDCODCOL = FOLN.BDCODCOL and FOLC.BDREFFN = FOLN.BDREFFN"
                      " left join VW_QRH_EMP_TCOLCON_CAD COL on COL.BDCODEMP = FOLN.BDCODEMP and "
                      "COL.BDCODCOL = FOLN.BDCODCOL"
                      " where FOLN.BDREFFN = " +
                      S(anterior);
    // A contract that began by a transfer in the previous month has no payroll of its own there: the
    // bases are those of the contract it came from, matched by the transfer itself (a transfer of
    // another company or employee is never taken for it).
    std::string transferidos = " union all select T.BDCODEMP, T.BDCODCOL, T.BDBINSSFN, T.BDBINSSFC, T.BDNOMCOL "
                               "from VW_TRANSFERIDOS T where T.BDDATARESCISAO between " +
                               SqlLiteral(Variant(PrimeiroDiaMes(anterior))) + " and " +
                               SqlLiteral(Variant(UltimoDiaMes(anterior))) +
                               " and not exists (select 1 from QRHF_EMP_TFOLHANORMAL X where X.BDCODEMP = T.BDCODEMP "
                               "and X.BDCODCOL = T.BDCODCOL and X.BDREFFN = " +
                               S(anterior) + ")";
    // The conditions, ranges included, are applied to the previous month's rows as given.
    const std::string emp = CondicaoCodigos(prCodEmp, "BDCODEMP", "FOLN");
    // The employee condition is used only when there is a company condition, as in
    // Select_CalculoGeralVerbas. With neither, the whole previous month is returned.
    if (!emp.empty()) {
        sql += " and (" + emp + ")";
        // Built again because the alias is part of the condition's text: this half of the union
        // reads T, not FOLN.
        transferidos += " and (" + CondicaoCodigos(prCodEmp, "BDCODEMP", "T") + ")";
        const std::string col = CondicaoCodigos(prCodCol, "BDCODCOL", "FOLN");
        if (!col.empty()) {
            // The parentheses keep a condition that contains an "or" from undoing the tests before
            // it.
            sql += " and (" + col + ")";
            transferidos += " and (" + CondicaoCodigos(prCodCol, "BDCODCOL", "T") + ")";
        }
    }
    // The halves are joined only now because each needs its own conditions; a condition added
    // after the joining would restrict the transfers alone.
    CommandText(sql + transferidos);
    FLinhasCarregadas = false;
}

// Stores the flag as the text TRUE or FALSE, which IsFolhaAutomaticaNoMes compares. Only the
// per-employee header is updated, and a month without one is left without a row.
void TFolhaNormalMGR::SetFolhaAutomaticaNoMes(int prCodEmp, int prCodCol, int prRef, bool prAutomatica) {
    CommandText("update QRHF_EMP_TFOLHANORMAL set BDFOLHAAUTOMATICA = " + QuotedStr(prAutomatica ? "TRUE" : "FALSE") +
                    " where BDCODEMP = " + S(prCodEmp) + " and BDCODCOL = " + S(prCodCol) +
                    " and BDREFFN = " + S(prRef),
                TExecuteAs::eaExecute);
}

// A flag on either storage is enough. The pattern has no wildcard, so only the upper-case text
// matches, and a null flag counts as not automatic.
bool TFolhaNormalMGR::IsFolhaAutomaticaNoMes(int prCodEmp, int prCodCol, int prRef) {
    const std::string chave = " where BDCODEMP = " + S(prCodEmp) + " and BDCODCOL = " + S(prCodCol) + " and ";
    return ExisteLinha("select BDCODEMP from QRHF_EMP_TFOLHANORMAL" + chave + "BDREFFN = " + S(prRef) +
                       " and BDFOLHAAUTOMATICA like 'TRUE' union all select BDCODEMP from QRHF_EMP_TFOLHATOMADOR" +
                       chave + "BDREFTOMADOR = " + S(prRef) + " and BDFOLHAAUTOMATICA like 'TRUE'");
}

// Rows marked in BDTAGFN do not count as a payroll. The per-taker table is queried only when the
// per-employee one has no row.
bool TFolhaNormalMGR::TemFolhaNoMes(int prCodEmp, int prCodCol, int prRef) {
    const std::string chave = " where BDCODEMP = ? and BDCODCOL = ? and ";
    return ExisteLinha("select first 1 BDCODCOL from QRHF_EMP_TFOLHANORMAL" + chave + "BDREFFN = ? and BDTAGFN is null",
                       Chave(prCodEmp, prCodCol, prRef)) ||
           ExisteLinha("select first 1 BDCODCOL from QRHF_EMP_TFOLHATOMADOR" + chave + "BDREFTOMADOR = ?",
                       Chave(prCodEmp, prCodCol, prRef));
}

// One of the three flags set on a single item is enough. A null flag reads as FALSE and letter
// case is ignored.
bool TFolhaNormalMGR::TemVerbaCongelada(int prCodEmp, int prCodCol, int prRef) {
    if (ExisteLinha("select first 1 V.BDCODVER from QRHF_EMP_TVERBAFN V where " + ChaveFolha("V") +
                        " and (upper(coalesce(V.BDIGNREFAVFN, 'FALSE')) = 'TRUE' or "
                        "upper(coalesce(V.BDIGNREFVFN, 'FALSE')) = 'TRUE' or "
                        "upper(coalesce(V.BDIGNVALVFN, 'FALSE')) = 'TRUE')",
                    Chave(prCodEmp, prCodCol, prRef)))
        return true;
    // ChaveFolha cannot serve here because the month column is BDREFTOMADOR, but the values keep
    // the same order.
    return ExisteLinha(
        "select first 1 V.BDCODVER from QRHF_EMP_TVERBATOMADOR V where V.BDCODEMP = ? and "
        "V.BDCODCOL = ? and V.BDREFTOMADOR = ? and (upper(coalesce(V.BDIGNREFAVFT, 'FALSE')) = 'TRUE' or "
        "upper(coalesce(V.BDIGNREFVFT, 'FALSE')) = 'TRUE' or "
        "upper(coalesce(V.BDIGNVALVFT, 'FALSE')) = 'TRUE')",
        Chave(prCodEmp, prCodCol, prRef));
}

// Runs at once and changes only the header column; the accounting entry is corrected only by the
// variant that fills a script.
void TFolhaNormalMGR::UpdateFGTS(int prCodEmp, int prCodCol, int prRef, double prValor) {
    CommandText("Update QRHF_EMP_TFOLHANORMAL set BDFGTSFN = ? where BDCODEMP = ? and BDCODCOL = ? and BDREFFN = ?",
                {Variant(Currency::FromDouble(prValor)), Variant(prCodEmp), Variant(prCodCol), Variant(prRef)},
                TExecuteAs::eaExecute);
}

void TFolhaNormalMGR::UpdateFGTS13(int prCodEmp, int prCodCol, int prRef, double prValor) {
    CommandText("Update QRHF_EMP_TFOLHANORMAL set BDFGTS13FN = ? where BDCODEMP = ? and BDCODCOL = ? and BDREFFN = ?",
                {Variant(Currency::FromDouble(prValor)), Variant(prCodEmp), Variant(prCodCol), Variant(prRef)},
                TExecuteAs::eaExecute);
}

// Queues the header and entry corrections together, so they take effect only when the caller runs
// the script. prVinculos must already hold the links of the month.
void TFolhaNormalMGR::UpdateFGTS_Script(TListaScript &prScript, int e, int c, int r, double n, Currency a,
                                        TDAOFactory &prVinculos) {
    CorrecaoFGTS(prScript, "BDFGTSFN", {"FGTSFNSEFIP", "FGTSFNGRRF", "FGTSFNRESCSEFIP"}, e, c, r, n, a, prVinculos);
}

// Same path as UpdateFGTS_Script, with the thirteenth-salary column and its own formulas in order
// of priority.
void TFolhaNormalMGR::UpdateFGTS13_Script(TListaScript &prScript, int e, int c, int r, double n, Currency a,
                                          TDAOFactory &prVinculos) {
    CorrecaoFGTS(prScript, "BDFGTS13FN", {"FGTS13RESCSEFIP", "FGTS13RESCGRRF"}, e, c, r, n, a, prVinculos);
}

void TFolhaNormalMGR::UpdateFGTSFE_Script(TListaScript &prScript, int e, int c, int r, double n, Currency a,
                                          TDAOFactory &prVinculos) {
    CorrecaoFGTS(prScript, "BDFGTSFEFN", {"FGTSFESEFIP", "FGTSFERGRRF", "FGTSFERESCSEFIP"}, e, c, r, n, a, prVinculos);
}

// Records the message against the task item named by the WP_ globals, which must be set
// beforehand. With prErro false the item's status is left alone.
void TFolhaNormalMGR::AdicionaTarefaItemErro(const std::string &prMensagem, bool prErro) {
    // The next code and the insert in one statement, so that two writers do not take the same code.
    TSQLMGR::Emprestimo q;
    // An aggregate without grouping returns one row even from an empty table, so the first code is
    // 1; after a highest code of 41 the next is 42. Codes run across the whole table, not per
    // task.
    q->CommandText("insert into TAREFA_ITEM_ERRO (BDCODERRO, BDCODEMP, BDCODTAREFA, BDCODITEM, BDTIPOERRO, BDERRO) "
                   "select coalesce(max(BDCODERRO), 0) + 1, ?, ?, ?, 0, ? from TAREFA_ITEM_ERRO",
                   {Variant(WP_EMPRESA_TAREFA), Variant(WP_TAREFA), Variant(WP_ITEM_TAREFA), Variant(prMensagem)},
                   TExecuteAs::eaExecute);
    if (prErro)
        q->CommandText(
            "update TAREFA_ITEM set BDCODSTATUS = 4 where BDCODEMP = ? and BDCODTAREFA = ? and BDCODITEM = ?",
            {Variant(WP_EMPRESA_TAREFA), Variant(WP_TAREFA), Variant(WP_ITEM_TAREFA)}, TExecuteAs::eaExecute);
}

} // namespace folha
