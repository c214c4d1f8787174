/*
 * Builds the Firebird statements that give an income-tax calculation the rows already recorded or
 * paid for an employee, and opens them on the manager, where the caller reads them. A restriction
 * by code or by condition becomes a procedure argument, kinds of payroll become branches of a
 * union, and an outer select may then drop rows by payment date, reference or kind. Some
 * statements carry their values in the text; others use "?" markers, whose values must be
 * collected in the order of the text. Free functions beside the manager tell beforehand whether
 * such a select could find rows.
 */
#include "foundation/uFichaIRRFMGR.h"

#include "foundation/uFichaIRRFFolhasDoMes.h"

#include "platform/StringUtils.h"
#include "platform/jovcomp/uSalvaTexto.h"
#include "platform/jovconn/uConexao.h"

#include <cctype>
#include <initializer_list>
#include <set>
#include <utility>
#include <vector>

namespace folha {

namespace {

std::string S(int n) { return std::to_string(n); }

//! A date of the statements: the quoted 'MM/DD/YYYY' literal.
std::string Data(TDateTime d) { return QuotedStr(GetParseToStr(d, TTypeFormatoData::MMDDYYYY_SEP)); }

//! A date handed in as text (MM/DD/YYYY), quoted for the statement.
std::string DataTexto(const std::string &texto) { return QuotedStr(texto); }

//! The integer reference YYYYMM of a date.
int RefDe(TDateTime d) { return std::stoi(GetParseToStr(d, TTypeFormatoData::YYYYMM)); }

//! The call of a kind's IR-data procedure under the alias FOL.
std::string Proc(const std::string &tipo, const std::string &emp, const std::string &col, int ini, int fim,
                 const std::string &extra = "") {
    // emp and col go in as they come, so they must already be SQL: a quoted condition or the word
    // null, as CondicaoCodigo and CondicaoTexto return. extra has to bring its own leading comma,
    // and the closing space lets an alias or a "where" follow.
    return "SP_QRHF_DADOS_IR_" + tipo + "(" + emp + ", " + col + ", " + S(ini) + ", " + S(fim) + extra + ") ";
}

//! The values bound to a statement built in pieces, in the order of their "?" in the text.
using Parametros = std::vector<Variant>;

//! The restriction of the calculation's IR selects: the conditions handed to the kinds' procedures,
//! and, when it names one employee by code, the codes themselves.
struct Restricao {
    // Whole conditions such as "FOL.BDCODEMP = 12", not bare codes; a null Variant stands for no
    // restriction.
    Variant Emp, Col;
    // Zero means not named by code. ProcParam takes its direct route only when both are set, so
    // one code alone counts as a condition.
    int CodEmp = 0, CodCol = 0;
};

//! Proc with the restriction and the months bound as parameters: the statement's text is then the
//! same for every employee, so it is prepared once per run instead of once per employee. One employee
//! named by code is read by the procedure without dynamic SQL (compiled once, not once per call).
std::string ProcParam(const std::string &tipo, const Restricao &r, int ini, int fim, Parametros &params) {
    // With company 3 and employee 0 the test fails, and the general procedure gets "FOL.BDCODEMP =
    // 3" and null.
    if (r.CodEmp && r.CodCol) {
        // Values are only ever appended, so a caller must join the returned text to its statement
        // in the same order as its calls; otherwise the markers receive the values of another
        // branch.
        params.insert(params.end(), {Variant(r.CodEmp), Variant(r.CodCol), Variant(ini), Variant(fim)});
        return "SP_QRHF_FICHAIRRF_DADOS_COL(?, ?, ?, ?, '" + tipo + "') ";
    }
    // Four values here too, but the first two are conditions, which this procedure expects in
    // place of codes.
    params.insert(params.end(), {r.Emp, r.Col, Variant(ini), Variant(fim)});
    return "SP_QRHF_DADOS_IR_" + tipo + "(?, ?, ?, ?) ";
}

//! Saves the statement for diagnosis, followed by the values of its parameters; the text is only
//! built when a folder for saved texts is set (the calculation asks this once per employee).
void SalvaComParametros(const std::string &nome, const std::string &sql, const Parametros &params) {
    if (!GetPastaSalvaTexto())
        return;
    // The values follow on an SQL comment line in binding order, so the n-th value belongs to the
    // n-th "?" of the text above it.
    std::string texto = sql + "\n-- parâmetros:";
    for (const auto &v : params)
        texto += " " + SqlLiteral(v);
    SalvaTextoArquivoProjeto(nome, texto + "\n");
}

//! The IR row of an earlier calculation read from the alias FOL.
std::string LinhaIR(bool comRRA, const std::string &rra, bool comDep = true) {
    // rra is an SQL expression, not a value. With comRRA its column comes first, which shifts the
    // position of the others, so the branches of one union must agree on this choice.
    std::string s = comRRA ? rra + " as BDVERCALCRRA, " : "";
    // Nothing is coalesced here: a null in one of the three amounts makes the whole base null.
    // BDINSS is not deducted and travels in its own column. Other methods edit this text by exact
    // match ("FOL." and "FOL.BDREFPAG as BDREFIRFIR, "), so a change of spelling or spacing here
    // makes their replacement miss.
    s += "FOL.BDCODEMP, FOL.BDCODCOL, FOL.BDREF as BDREFFIR, FOL.BDREFPAG as BDREFIRFIR, FOL.BDTIPO as BDTIPOCALCFIR, "
         "(FOL.BDRENDTRIBUTAVEL - FOL.BDPENJUD - FOL.BDPENALIM) as BDBASEIRFIR, FOL.BDINSS as BDVALINSSFIR, "
         "FOL.BDRENDTRIBUTAVEL, FOL.BDPENJUD, FOL.BDPENALIM, ";
    if (comDep)
        s += "FOL.BDDEP, ";
    s += "FOL.BDIR as BDVALIRFIR, 0 as BDDESCBASEIRFIR, FOL.BDPREVPRIV as BDPREVPRIVFIR, FOL.BDDATAPGTO as BDDATAFIR, "
         "FOL.BDDATAPROC, FOL.BDHORAPROC ";
    return s;
}

//! The termination preview's projection: no RRA version nor dependants, the income parts last.
std::string LinhaIRPrevia() {
    // Differs from LinhaIR in the number and order of its columns, so the two cannot be mixed in
    // one union; UniaoDoCalculo picks one of them for all its branches.
    return "FOL.BDCODEMP, FOL.BDCODCOL, FOL.BDREF as BDREFFIR, FOL.BDREFPAG as BDREFIRFIR, "
           "FOL.BDTIPO as BDTIPOCALCFIR, (FOL.BDRENDTRIBUTAVEL - FOL.BDPENJUD - FOL.BDPENALIM) as BDBASEIRFIR, "
           "FOL.BDINSS as BDVALINSSFIR, FOL.BDIR as BDVALIRFIR, 0 as BDDESCBASEIRFIR, "
           "FOL.BDPREVPRIV as BDPREVPRIVFIR, FOL.BDDATAPGTO as BDDATAFIR, FOL.BDDATAPROC, FOL.BDHORAPROC, "
           "FOL.BDRENDTRIBUTAVEL, FOL.BDPENJUD, FOL.BDPENALIM ";
}

//! The version of accumulated income of a kind: its own on complementary and 13th-complement rows.
std::string VersaoRRA(const std::string &tipo) { return tipo == "FC" || tipo == "C13" ? "FOL.BDVERCALCRRA" : "0"; }

//! The termination tables of a calculation and of a termination preview.
struct TRescisao {
    // Names pasted into the statement as SQL. Ref is the column of the termination's reference
    // month and RefPag that of the month in which it is paid.
    const char *Tabela, *Ref, *RefPag;
};
constexpr TRescisao Rescisao{"QRH_EMP_TRESCISAO", "BDREFRESCISAO", "BDREFPAGRESCISAO"};
constexpr TRescisao RescisaoPrevia{"QRH_EMP_TRESCISAO_PREVIA", "BDREFRESCISAOPREV", "BDREFPAGRESCISAOPREV"};

//! Not the termination month: the employee's rows of the month of his termination are left out.
std::string ForaMesRescisao(const TRescisao &r = Rescisao) {
    // With a termination in 202405, rows of BDREF 202405 go and those of 202404 stay; an employee
    // without a termination row passes through the "is null" half. The text ends in an "or"
    // without outer parentheses, so a further "and" may not simply be appended:
    // Select_CalculoIntermitente wraps it first.
    return std::string("left outer join ") + r.Tabela +
           " RESC on (RESC.BDCODEMP = FOL.BDCODEMP) and (RESC.BDCODCOL = FOL.BDCODCOL) where ((RESC." + r.Ref +
           " > 0) and (not FOL.BDREF = RESC." + r.Ref + ")) or (RESC." + r.Ref + " is null) ";
}

//! Only the rows of a termination month whose termination is paid in the month.
std::string RescisaoPagaEm(int mes, const TRescisao &r = Rescisao) {
    // An inner join, so an employee without a matching termination yields nothing. For mes 202406,
    // a termination of reference 202405 paid in 202406 lets through only the rows whose BDREF is
    // 202405. It has no "where", which leaves room for the caller's own.
    return std::string("join ") + r.Tabela +
           " RESC on (RESC.BDCODEMP = FOL.BDCODEMP and RESC.BDCODCOL = FOL.BDCODCOL and RESC." + r.RefPag + " = " +
           S(mes) + " and RESC." + r.Ref + " = FOL.BDREF) ";
}

// Leaves out a termination followed by a transfer on the very next day: ended on May 31 and
// transferred on June 1 gives BDDATATRF-1 equal to the termination date. It refers to RESC and
// starts with "where", so it can only come straight after RescisaoPagaEm.
const char *SemTransferenciaAposRescisao =
    "where NOT EXISTS(SELECT X.BDCODTRANS FROM QRH_EMP_TTRANSCOL X WHERE X.BDCODEMPORIG = FOL.BDCODEMP AND "
    "X.BDCODCOLORIG = FOL.BDCODCOL AND X.BDDATATRF-1 = RESC.BDDATARESCISAO) ";

// Suffixes of the procedures' names. Their order is the order of the union's branches and so of
// the bound values.
const char *const TiposCalculo[] = {"FN", "FC", "AD", "13", "C13"};

//! A code typed as text, or nothing when the text is not a plain number.
bool Codigo(const std::string &texto, int &codigo) {
    // Nine digits at most keep std::stoi within int: 999999999 fits, while ten digits might
    // overflow and throw.
    if (texto.empty() || texto.size() > 9)
        return false;
    // A sign, a blank or a point makes the text a condition instead of a code. The cast is needed
    // because std::isdigit is undefined for negative char values, which accented letters can have.
    for (char c : texto)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    // Written only on success, so after a refusal the caller's variable keeps its former value.
    codigo = std::stoi(texto);
    return true;
}

//! A restriction handed to the IR-data procedures as a value: "FOL.<campo> = <codigo>", null for none.
Variant CondicaoCodigoValor(int codigo, const char *campo) {
    // Code 12 gives "FOL.BDCODEMP = 12"; code 0 gives null, which leaves that part of the key
    // open.
    return codigo ? Variant(std::string("FOL.") + campo + " = " + S(codigo)) : Variant();
}

//! The procedure argument of a calculation's restriction as a value: a code, or a condition on the key.
Variant CondicaoDoCalculo(const std::string &texto, const char *campo) {
    // Three forms are told apart: "12" becomes "FOL.BDCODEMP = 12", blank text becomes null, and
    // "bdcodemp in (1,2)" becomes "FOL.BDCODEMP IN (1,2)". The code test comes first because
    // digits alone would not be a condition.
    int codigo = 0;
    if (Codigo(texto, codigo))
        return CondicaoCodigoValor(codigo, campo);
    if (Trim(texto).empty())
        return Variant();
    // The upper case lets the column be found however it was typed, but it also changes any text
    // literal within the condition. The column must come unqualified, or it would end up with two
    // prefixes.
    return Variant(StringReplace(UpperCase(texto), campo, std::string("FOL.") + campo));
}

// Holds both forms of the same codes, so that ProcParam can still fall back on the conditions when
// one code is 0.
Restricao RestricaoCodigo(int emp, int col) {
    return {CondicaoCodigoValor(emp, "BDCODEMP"), CondicaoCodigoValor(col, "BDCODCOL"), emp, col};
}

//! The calculation's form: codes as text, or conditions on BDCODEMP / BDCODCOL.
Restricao RestricaoDoCalculo(const std::string &emp, const std::string &col) {
    Restricao r{CondicaoDoCalculo(emp, "BDCODEMP"), CondicaoDoCalculo(col, "BDCODCOL")};
    // The first test may have filled CodEmp before the second fails: with "5" and "BDCODCOL > 10"
    // it is already 5. Both are cleared so that the restriction never looks half named by code;
    // the conditions in Emp and Col remain valid.
    if (!Codigo(emp, r.CodEmp) || !Codigo(col, r.CodCol))
        r.CodEmp = r.CodCol = 0;
    return r;
}

//! The body of the statements of the IR reference (steps 1 and 2 of the calculation's select), its
//! restrictions and months bound in `params`.
std::string UniaoDoCalculo(const Restricao &r, int ref, int refReal, const TRescisao &resc, bool previa,
                           Parametros &params, TFolhasDoMesIR folhas = TFolhasDoMesIR::Nenhuma) {
    // A refReal of 0 asks for no second month. When it equals ref, a second round would read the
    // same month again, and "union all" would count its rows twice.
    const bool outraRef = refReal != 0 && refReal != ref;
    std::string sql;
    for (const char *tipo : TiposCalculo) {
        if (!sql.empty())
            sql += " union all ";
        // "union all" is needed throughout, since a plain union would merge two payments that
        // happen to have equal values. ProcParam adds this branch's values at the moment its text
        // is joined on, which keeps markers and values in step.
        sql += "select " + (previa ? LinhaIRPrevia() : LinhaIR(true, VersaoRRA(tipo))) + "from " +
               ProcParam(tipo, r, ref, ref, params) + "FOL ";
        // AD is the exception among the kinds: its rows of the termination month stay in, unless a
        // second month is read outside a preview. The other kinds always lose that month here.
        const bool ad = std::string(tipo) == "AD";
        if (!ad || (outraRef && !previa))
            sql += ForaMesRescisao(resc);
    }
    // The second round reads refReal but keeps only terminations paid in it. With ref 202405 and
    // refReal 202406, an ordinary payroll of 202406 does not enter; rows of a termination whose
    // reference and payment month are both 202406 do.
    if (outraRef)
        for (const char *tipo : TiposCalculo) {
            sql += " union all select " + (previa ? LinhaIRPrevia() : LinhaIR(true, VersaoRRA(tipo))) + "from " +
                   ProcParam(tipo, r, refReal, refReal, params) + "FOL " + RescisaoPagaEm(refReal, resc);
            if (std::string(tipo) == "AD" && !previa)
                sql += SemTransferenciaAposRescisao;
        }
    // The month's payrolls that keep no record: their stored headers (one employee named by code).
    if (folhas != TFolhasDoMesIR::Nenhuma && r.CodEmp && r.CodCol) {
        // The last value tells the procedure whether normal payrolls count (1) or only
        // complementary ones (0). A restriction given as a condition has no codes to bind, so the
        // header rows are then left out without notice, whatever folhas says.
        params.insert(params.end(), {Variant(r.CodEmp), Variant(r.CodCol), Variant(ref),
                                     Variant(folhas == TFolhasDoMesIR::NormaisEComplementares ? 1 : 0)});
        // Uses the same projection as the branches above, because a union needs equal columns in
        // equal order.
        sql += " union all select " + (previa ? LinhaIRPrevia() : LinhaIR(true, "FOL.BDVERCALCRRA")) +
               "from SP_QRHF_DADOS_IR_FOLHAS_MES(?, ?, ?, ?) FOL ";
    }
    return sql;
}

} // namespace

// --- the record row -------------------------------------------------------------------------------

void TFichaIRRF::SetCODEMP(const int &prCODEMP) {
    // Also resets BDCODTCA to 0 when the open statement has that column, so a caller that needs
    // another BDCODTCA must set it after the company; set before, it is lost.
    TFichaIRRFColunas::SetCODEMP(prCODEMP);
    if (FindField("BDCODTCA") >= 0)
        FieldByName("BDCODTCA").SetValue(Variant(0));
}

// Gives an empty date when there is no current row or the statement lacks the column, as with
// Select_Calculo_Comp13 and Select_Edit, so callers need not know which select is open.
TDateTime TFichaIRRF::GetDATAPROC() {
    const int i = FindField("BDDATAPROC");
    return i < 0 || Eof() ? TDateTime() : Fields(i).AsDateTime();
}

// Same guard as GetDATAPROC: an empty time for a missing column or row.
TDateTime TFichaIRRF::GetHORAPROC() {
    const int i = FindField("BDHORAPROC");
    return i < 0 || Eof() ? TDateTime() : Fields(i).AsDateTime();
}

// --- the manager ----------------------------------------------------------------------------------

bool TFichaIRRFMGR::Inicializa() {
    TFichaIRRF::Inicializa();
    // A second query object, used for the head office lookup of
    // Select_Calculo_AdiantamentoSalarial, which therefore needs Inicializa to have run.
    FSqlAux = TSQLMGR::CreateMgr(this);
    return true;
}

// Asks only for rows without a company code, so the statement supplies the table's columns without
// loading an employee's records.
void TFichaIRRFMGR::PrepareGravacao() { CommandText("select * from QRHF_EMP_TFICHAIRRF where BDCODEMP is null"); }

// The counterpart of CondicaoCodigoValor for statements with values in the text. The result
// carries its own quotes, as 'FOL.BDCODEMP = 12', or is the bare word null for code 0, so it must
// be pasted in and not bound.
std::string TFichaIRRFMGR::CondicaoCodigo(int prCodigo, const char *prCampo) {
    return prCodigo ? QuotedStr(std::string("FOL.") + prCampo + " = " + S(prCodigo)) : "null";
}

// Unlike CondicaoDoCalculo, this does not recognise a bare code: "12" would be passed on as the
// condition '12'. Callers have to hand in a full condition on the column, or blank for none.
std::string TFichaIRRFMGR::CondicaoTexto(const std::string &prCondicao, const char *prCampo) {
    if (Trim(prCondicao).empty())
        return "null";
    return QuotedStr(StringReplace(UpperCase(prCondicao), prCampo, std::string("FOL.") + prCampo));
}

// Either code may be 0 to leave it open. The payrolls known only by their headers are not read in
// this form.
void TFichaIRRFMGR::Select_Calculo(int prEmp, int prCol, int prRefCalc, int prRefCalcReal) {
    Parametros params;
    const std::string sql =
        UniaoDoCalculo(RestricaoCodigo(prEmp, prCol), prRefCalc, prRefCalcReal, Rescisao, false, params);
    // Saved before the statement is opened, so the text is on disk even when opening it fails.
    SalvaComParametros("BaseIR_FN.sql", sql, params);
    CommandText(sql, params);
}

void TFichaIRRFMGR::Select_Calculo(const std::string &prEmp, const std::string &prCol, int prRefCalc,
                                   int prRefCalcReal) {
    // The texts may be codes or conditions; RestricaoDoCalculo decides which.
    SelectCalculoComFolhasDoMes(*this, prEmp, prCol, prRefCalc, prRefCalcReal, TFolhasDoMesIR::Nenhuma);
}

// Leaves the rows open on prDAO, just as the member overloads do on themselves. prFolhas has an
// effect only when both texts are plain codes other than 0.
void SelectCalculoComFolhasDoMes(TFichaIRRFMGR &prDAO, const std::string &prEmp, const std::string &prCol,
                                 int prRefCalc, int prRefCalcReal, TFolhasDoMesIR prFolhas) {
    Parametros params;
    const std::string sql =
        UniaoDoCalculo(RestricaoDoCalculo(prEmp, prCol), prRefCalc, prRefCalcReal, Rescisao, false, params, prFolhas);
    SalvaComParametros("BaseIR_FN.sql", sql, params);
    prDAO.CommandText(sql, params);
}

namespace ficha_irrf {

//! Where the month's IR select can find rows of an employee: the IRRF records of the months, and the headers
//! of the payrolls prFolhas paid in prRefPag; each a table, a filter on it and the filter's parameters.
struct TFonteIRDoMes {
    const char *Tabela;
    std::string Filtro;
    // In the order of the "?" in Filtro; readers append them after whatever they bind ahead of the
    // filter.
    Parametros Params;
};

// Has to name the sources that the month's select reads. If one were missing here, an employee
// with rows only in that source would be reported as having none.
std::vector<TFonteIRDoMes> FontesIRDoMes(int prRefPag, int prRefCalc, TFolhasDoMesIR prFolhas) {
    // The two months may be equal; "in" then finds the same records once.
    std::vector<TFonteIRDoMes> fontes{
        {"QRHF_EMP_TFICHAIRRF", "BDREFIRFIR in (?, ?)", {Variant(prRefPag), Variant(prRefCalc)}}};
    if (prFolhas == TFolhasDoMesIR::Nenhuma)
        return fontes;
    // First day of the month: 202405 * 100 + 1 = 20240501.
    const TDateTime ini = TDateTime::FromYYYYMMDD(prRefPag * 100 + 1);
    // Last day of the month, as the day before the next month's first. 202405 + 1 gives 20240601
    // and so May 31; December needs + 89 to change the year, 202412 + 89 = 202501, which gives
    // 20250101 and so December 31.
    const TDateTime fim = TDateTime::FromYYYYMMDD((prRefPag % 100 == 12 ? prRefPag + 89 : prRefPag + 1) * 100 + 1) - 1;
    // "+ 0" keeps the payment-date index (company and date) out: it holds every complementary payroll of
    // the company paid in the month, the one a run is writing too, while the key finds the employee's few.
    fontes.push_back({"QRHF_EMP_TFOLHACOMP", "BDDATAPAGFC + 0 between ? and ?", {Variant(ini), Variant(fim)}});
    // Normal payrolls enter only on request, and only those whose BDTAGFN is null.
    if (prFolhas == TFolhasDoMesIR::NormaisEComplementares)
        fontes.push_back({"QRHF_EMP_TFOLHANORMAL",
                          "BDTAGFN is null and BDDATAPGTOFN between ? and ?",
                          {Variant(ini), Variant(fim)}});
    return fontes;
}

} // namespace ficha_irrf

bool TemLinhasIRDoMes(int prEmp, int prCol, int prRefPag, int prRefCalc, TFolhasDoMesIR prFolhas) {
    // One statement: it is asked for every employee of a run.
    std::string sql = "select 1 from RDB$DATABASE where ";
    // Doubles as the sign of the first source: each source binds at least the two codes, so an
    // empty list means that no "or" is due yet.
    Parametros params;
    for (const ficha_irrf::TFonteIRDoMes &f : ficha_irrf::FontesIRDoMes(prRefPag, prRefCalc, prFolhas)) {
        if (!params.empty())
            sql += " or ";
        sql += std::string("exists (select 1 from ") + f.Tabela + " where BDCODEMP = ? and BDCODCOL = ? and " +
               f.Filtro + ")";
        // The codes come before the filter's values because their markers stand first inside each
        // "exists".
        params.insert(params.end(), {Variant(prEmp), Variant(prCol)});
        params.insert(params.end(), f.Params.begin(), f.Params.end());
    }
    // RDB$DATABASE holds a single row, so the answer is one row when some "exists" is true and
    // none otherwise.
    return !ConexaoAtual()->Query(sql, params).rows.empty();
}

std::set<std::pair<int, int>> ColaboradoresComLinhasIRDoMes(const std::string &prCondicao, int prRefPag, int prRefCalc,
                                                            TFolhasDoMesIR prFolhas) {
    std::string sql;
    Parametros params;
    for (const ficha_irrf::TFonteIRDoMes &f : ficha_irrf::FontesIRDoMes(prRefPag, prRefCalc, prFolhas)) {
        // The derived table also keeps an "or" inside prCondicao from loosening the month's
        // filter. Since prCondicao is pasted straight after the table name, it needs its leading
        // blank and "where"; an empty one takes the whole table.
        if (!sql.empty())
            sql += " union ";
        // The filter goes outside the selection's derived table, as the other readings of a selection.
        sql += std::string("select X.BDCODEMP, X.BDCODCOL from (select * from ") + f.Tabela + prCondicao +
               ") X where " + f.Filtro;
        // Only the filters' values are bound, so prCondicao must carry its own values in the text
        // and no "?" markers.
        params.insert(params.end(), f.Params.begin(), f.Params.end());
    }
    std::set<std::pair<int, int>> com;
    // Read by position, company first, so the order of the select list matters. Repeated pairs
    // collapse in the set.
    for (const auto &r : ConexaoAtual()->Query(sql, params).rows)
        com.emplace(int(r[0].AsInteger()), int(r[1].AsInteger()));
    return com;
}

std::set<std::pair<int, int>> ColaboradoresComLinhasIR13DoAno(const std::string &prCondicao, int prAno) {
    // The kinds and months of SP_QRHF_FICHAIRRF_DADOS_COL's '13'; its filter on intermittent contracts is
    // left out, so that the set holds at least every employee the procedure finds rows for.
    std::set<std::pair<int, int>> com;
    // For 2024 the bounds are 202401 and 202412, both included, compared with the month of payment
    // and not with the month of reference.
    for (const auto &r :
         ConexaoAtual()
             ->Query("select distinct X.BDCODEMP, X.BDCODCOL from (select * from QRHF_EMP_TFICHAIRRF" + prCondicao +
                         ") X where X.BDREFIRFIR between ? and ? and X.BDTIPOCALCFIR in (3, 4, 111)",
                     {Variant(prAno * 100 + 1), Variant(prAno * 100 + 12)})
             .rows)
        com.emplace(int(r[0].AsInteger()), int(r[1].AsInteger()));
    return com;
}

void TFichaIRRFMGR::Select_Calculo_PrevRescisao(int prEmp, int prCol, int prRefCalc, int prRefCalcReal) {
    Parametros params;
    // Same union as Select_Calculo, but checked against the preview's termination table and
    // projected without BDVERCALCRRA and BDDEP, so readers of this form cannot ask for those two
    // columns.
    const std::string sql =
        UniaoDoCalculo(RestricaoCodigo(prEmp, prCol), prRefCalc, prRefCalcReal, RescisaoPrevia, true, params);
    SalvaComParametros("BaseIR_Previa.sql", sql, params);
    // Set before the rows are opened, as Select_Calculo_Ferias does.
    SetCompentencia(prRefCalc);
    CommandText(sql, params);
}

void TFichaIRRFMGR::Select_Calculo(const std::string &prEmp, const std::string &prCol, int prRefCalc,
                                   const std::string &prDataPgto, const std::string &prDataRescisao, bool prFichaFin,
                                   bool prIncluiAdPost) {
    // Both texts are taken as conditions here; bare codes do not work as they do in the overload
    // with two months.
    const std::string emp = CondicaoTexto(prEmp, "BDCODEMP"), col = CondicaoTexto(prCol, "BDCODCOL");
    // Lets kinds 9020 and 2 past both the payment-date test and the termination-month test below.
    // It takes the flag and a termination date together; with either one missing, those kinds are
    // tested like the rest.
    const std::string adSal = prIncluiAdPost && !prDataRescisao.empty() ? " or FFIR.BDTIPOCALCFIR in (9020, 2) " : "";
    std::string inner;
    for (const char *tipo : {"FN", "FC", "13", "C13", "AD"}) {
        if (!inner.empty())
            inner += " union all ";
        inner += "select BDCODEMP, BDCODCOL, BDREF BDREFFIR, BDREFPAG BDREFIRFIR, BDTIPO BDTIPOCALCFIR, "
                 "BDRENDTRIBUTAVEL, BDDEP, BDPENJUD, BDPENALIM, BDRENDTRIBUTAVEL BDBASEIRFIR, BDPENJUD BDDESPJUDFIR, "
                 "BDPENALIM BDPENALIMFIR, BDINSS BDVALINSSFIR, BDIR BDVALIRFIR, 0 BDDESCBASEIRFIR, BDPREVPRIV, "
                 "BDDATAPGTO BDDATAFIR, BDDATAPROC, BDHORAPROC from " +
                 Proc(tipo, emp, col, prRefCalc, prRefCalc);
    }
    // The comparison with the payment date is strict: a payroll paid on the same day does not
    // count as earlier. The base is reduced only in this outer select, since the branches return
    // the gross income under the name BDBASEIRFIR.
    std::string sql = "select FFIR.BDCODEMP, FFIR.BDCODCOL, FFIR.BDREFFIR, FFIR.BDREFIRFIR, FFIR.BDTIPOCALCFIR, "
                      "FFIR.BDBASEIRFIR - FFIR.BDDESPJUDFIR - FFIR.BDPENALIMFIR as BDBASEIRFIR, FFIR.BDRENDTRIBUTAVEL, "
                      "FFIR.BDPENJUD, FFIR.BDPENALIM, FFIR.BDDEP, FFIR.BDVALINSSFIR, FFIR.BDVALIRFIR, "
                      "FFIR.BDDESCBASEIRFIR, FFIR.BDPREVPRIV BDPREVPRIVFIR, FFIR.BDDATAFIR, FFIR.BDDATAPROC, "
                      "FFIR.BDHORAPROC from (" +
                      inner + ") FFIR where FFIR.BDREFIRFIR = " + S(prRefCalc) + " and (FFIR.BDDATAFIR < " +
                      DataTexto(prDataPgto) + adSal + ")";
    if (!prDataRescisao.empty()) {
        // A termination in May 2024 gives 202405 and removes the rows of that reference. If the
        // date cannot be read the value is 0, and the test only removes rows whose reference is 0.
        const auto d = ParseDate(prDataRescisao, true);
        sql += " and (FFIR.BDREFFIR <> " + S(d ? RefDe(*d) : 0) + adSal + ") ";
    }
    // Kinds 9020 and 2 count only when paid outside their own month: reference 202405 paid in
    // 202406 stays, paid in 202405 it goes. This holds even when adSal let them past the earlier
    // tests.
    sql += "and ((FFIR.BDTIPOCALCFIR not in (9020, 2)) or (FFIR.BDREFFIR <> FFIR.BDREFIRFIR))";
    // The same condition is applied again on the outer rows, now with the alias FFIR, because FOL
    // is not known at this level.
    if (!Trim(prEmp).empty())
        sql += " and " + StringReplace(UpperCase(prEmp), "BDCODEMP", "FFIR.BDCODEMP");
    if (!Trim(prCol).empty())
        sql += " and " + StringReplace(UpperCase(prCol), "BDCODCOL", "FFIR.BDCODCOL");
    // This also removes kind 9020 again, so adSal can bring that kind in only when prFichaFin is
    // set.
    if (!prFichaFin)
        sql += " and FFIR.BDTIPOCALCFIR < 9000";
    CommandText(sql);
}

void TFichaIRRFMGR::Select_CalculoIntermitente(int prEmp, int prCol, int prContrato, int prRefCalc, int prRefCalcReal) {
    const std::string emp = CondicaoCodigo(prEmp, "BDCODEMP"), col = CondicaoCodigo(prCol, "BDCODCOL");
    // The replacement below searches this text for "FOL.BDREFPAG as BDREFIRFIR, " to insert
    // BDCODCONTTI. If LinhaIR were worded otherwise, nothing would be inserted and the column
    // would silently be missing.
    const std::string linha = LinhaIR(false, "");
    // The convocation follows BDREFIRFIR in this projection.
    const std::string proj =
        StringReplace(linha, "FOL.BDREFPAG as BDREFIRFIR, ", "FOL.BDREFPAG as BDREFIRFIR, FOL.BDCODCONTTI, ");
    // T's two alternatives are kept together so that the convocation bound applies to every row.
    std::string t = ForaMesRescisao();
    std::string sql = "select " + proj + "from " + Proc("INT", emp, col, prRefCalc, prRefCalc) + "FOL ";
    if (prContrato) {
        // The first "where " splits the join from its conditions; the join text ahead of it has
        // none of its own.
        const auto where = t.find("where ");
        // For prContrato 7 this gives "where (A or B) and FOL.BDCODCONTTI < 7". "and" binds
        // tighter than "or", so without the parentheses only B, the employees without a
        // termination, would be limited. The bound is strict: convocation 7 itself stays out.
        sql += t.substr(0, where) + "where (" + t.substr(where + 6) + ") and FOL.BDCODCONTTI < " + S(prContrato) + " ";
    } else
        sql += t;
    // INT13 rows are not checked against the termination month, so here the convocation bound is
    // the only condition.
    sql += " union all select " + proj + "from " + Proc("INT13", emp, col, prRefCalc, prRefCalc) + "FOL ";
    if (prContrato)
        sql += " where FOL.BDCODCONTTI < " + S(prContrato) + " ";
    // The second month adds INT rows alone, for terminations paid in it, and without the
    // convocation bound.
    if (prRefCalcReal != 0 && prRefCalcReal != prRefCalc)
        sql += " union all select " + proj + "from " + Proc("INT", emp, col, prRefCalcReal, prRefCalcReal) + "FOL " +
               RescisaoPagaEm(prRefCalcReal);
    SalvaTextoArquivoProjeto("BaseIR_INT.sql", sql);
    CommandText(sql);
}

void TFichaIRRFMGR::Select_Calculo_AdiantamentoSalarial(int prEmp, int prCol, int prRefCalc) {
    // Read for every employee of an advance: the company's head office once per company, the kinds'
    // rows through bound statements (one employee's by his code without dynamic SQL), so that one
    // prepared statement serves every employee.
    if (!FMatrizLida || FMatrizEmp != prEmp) {
        // Runs only when the company changes, so employees should come grouped by company;
        // alternating companies would repeat the lookup each time.
        FSqlAux->CommandText("select BDCODMATRIZ from TEMPRESAS where BDCODEMP = " + S(prEmp));
        // Cleared first, so that a company without a head office does not inherit the previous
        // one's. Null is a valid result, which is why FMatrizLida records separately that the
        // lookup was done.
        FMatriz = Variant();
        if (!FSqlAux->Eof() && !Trim(FSqlAux->FieldByName("BDCODMATRIZ").AsString()).empty())
            FMatriz = Variant("FOL.BDCODMATRIZ = " + FSqlAux->FieldByName("BDCODMATRIZ").AsString());
        // Marked only after the read, so a failed query leaves the former company's cached value
        // and its code still matching.
        FMatrizEmp = prEmp;
        FMatrizLida = true;
    }
    const Restricao r = RestricaoCodigo(prEmp, prCol);
    Parametros params;
    std::string sql = " Select * from (";
    // Each branch ends in "union all", which the FN2 branch after the loop completes. BDVERCALCRRA
    // is placed last here, hence the call of LinhaIR without it.
    for (const char *tipo : {"FN", "FC", "AD"})
        sql += "select " + LinhaIR(false, "") + ", " + VersaoRRA(tipo) + " as BDVERCALCRRA from " +
               ProcParam(tipo, r, prRefCalc, prRefCalc, params) + "FOL union all ";
    // FN2, the rows of the head office's other companies, needs the head office: the general procedure.
    params.insert(params.end(), {r.Emp, r.Col, Variant(prRefCalc), Variant(prRefCalc), FMatriz});
    // The fixed 0 is the fifth argument and the head office's condition the sixth, so five values
    // serve six arguments. The employee goes in as conditions, even when both codes are known.
    sql += "select " + LinhaIR(false, "") + ", 0 as BDVERCALCRRA from SP_QRHF_DADOS_IR_FN2(?, ?, ?, ?, 0, ?) FOL";
    // Only FC can bring another version than 0 here, so in practice this drops the FC rows of
    // accumulated income.
    sql += " ) where BDVERCALCRRA=0";
    CommandText(sql, params);
}

// The procedure does the whole selection. The codes are passed as they are, so a 0 is not turned
// into "no restriction" as in the selects built on conditions.
void TFichaIRRFMGR::Select_Calculo_AdSal(int prEmp, int prCol, int prRefCalc, TDateTime prDataPgto) {
    CommandText("select * from SP_QRHF_CONS_BASES_AD(" + S(prEmp) + ", " + S(prCol) + ", " + S(prRefCalc) + ", " +
                Data(prDataPgto) + ")");
}

void TFichaIRRFMGR::Select_Calculo_FolhaNormal(int prEmp, int prCol, int prRefCalc, TDateTime prDataPgto) {
    CommandText("select * from SP_QRHF_CONS_BASES_FN(" + S(prEmp) + ", " + S(prCol) + ", " + S(prRefCalc) + ", " +
                Data(prDataPgto) + ")");
}

void TFichaIRRFMGR::Select_Calculo_Comp13(int prEmp, int prCol, int prAnoCalc) {
    // Read for every employee of a complement: bound, one statement serves them all.
    Parametros params;
    // Covers a whole year of months: 2024 gives 202401 to 202412.
    const std::string proc =
        ProcParam("13", RestricaoCodigo(prEmp, prCol), prAnoCalc * 100 + 1, prAnoCalc * 100 + 12, params);
    // The columns take the names of the record table, but many amounts are fixed zeros,
    // BDBASEIRFIR and BDVALIRFIR among them. A reader has to work out the base from
    // BDRENDTRIBUTAVEL, BDPENJUD and BDPENALIM. BDREFFIR holds the month of payment here, not the
    // reference.
    CommandText("select BDCODEMP,BDCODCOL,BDTIPO BDTIPOCALCFIR,BDREFPAG BDREFFIR,BDDATAPGTO BDDATAFIR,0 BDBASEIRFIR,"
                "BDINSS BDVALINSSFIR,0 BDVALIRFIR,0 BDVALDEPFIR,0 BDDISTRLUCROFIR,0 BDDESPMEDFIR,0 BDAJUDACUSTOFIR,"
                "0 BDDESPJUDFIR,0 BDPENALIMFIR,BDPREVPRIV BDPREVPRIVFIR,0 BDVALINDFIR,0 BDVALABOFIR,"
                "0 BDRENDISENTOSFIR,BDDRENDISENTOS BDDESCRENDISENTOSFIR,  BDPENJUD, BDPENALIM, BDDEP, "
                "bdrendtributavel from " +
                    proc,
                params);
}

void TFichaIRRFMGR::Select_Calculo_Competencia(const std::string &prEmp, const std::string &prCol, int prCompentecia,
                                               TDateTime prDataPagamento) {
    const std::string emp = CondicaoTexto(prEmp, "BDCODEMP"), col = CondicaoTexto(prCol, "BDCODCOL");
    const std::string data = Data(prDataPagamento);
    std::string inner;
    // Held as std::string so that the comparisons below compare text and not pointers.
    for (std::string tipo : {"FN", "INT", "FC", "FC_INT", "AD", "13", "INT13", "C13"}) {
        if (!inner.empty())
            inner += " union all ";
        inner += "select BDCODEMP, BDCODCOL, BDTIPO, BDREFPAG, BDDATAPGTO, BDRENDTRIBUTAVEL, BDINSS, BDIR, BDDEP, "
                 "BDLUCROPJ, BDDESPMED, BDAJCUSTOS, BDPENJUD, BDPENALIM, BDPREVPRIV, BDINDRESC, BDVALABO, "
                 "BDRENDISENTOS, BDDRENDISENTOS from " +
                 Proc(tipo, emp, col, prCompentecia, prCompentecia);
        // These four kinds count only when paid before the date, while the others also count on
        // the day itself through the outer "<=". For a payment on May 31, an FN row of that day
        // enters and an FC row does not.
        if (tipo == "FC" || tipo == "FC_INT" || tipo == "13" || tipo == "INT13")
            inner += "where BDDATAPGTO < " + data + " ";
    }
    // One row for each kind, month and date of payment; rows of different references paid on the
    // same day are added together. BDDEP takes the largest value instead of the sum, so that a
    // deduction repeated on several rows is not multiplied.
    CommandText("select FFIR.BDCODEMP BDCODEMP, FFIR.BDCODCOL BDCODCOL, FFIR.BDTIPO BDTIPOCALCFIR, "
                "FFIR.BDREFPAG BDREFFIR, FFIR.BDDATAPGTO BDDATAFIR, SUM(BDRENDTRIBUTAVEL) BDBASEIRFIR, "
                "SUM(BDINSS) BDVALINSSFIR, MAX(BDDEP) BDVALDEPFIR, SUM(BDDESPMED) BDDESPMEDFIR, SUM(BDIR) BDVALIRFIR, "
                "SUM(BDINDRESC) BDVALINDFIR, SUM(BDAJCUSTOS) BDAJUDACUSTOFIR, SUM(BDPENJUD) BDDESPJUDFIR, "
                "SUM(BDLUCROPJ) BDDISTRLUCROFIR, SUM(BDPREVPRIV) BDPREVPRIVFIR, SUM(BDPENALIM) BDPENALIMFIR, "
                "MAX(BDDRENDISENTOS) BDDESCRENDISENTOSFIR, SUM(BDRENDISENTOS) BDRENDISENTOSFIR, "
                "SUM(BDVALABO) BDVALABOFIR from (" +
                inner + ") FFIR where FFIR.bddatapgto <= " + data +
                " group by FFIR.BDCODEMP, FFIR.BDCODCOL, FFIR.BDTIPO, FFIR.BDREFPAG, FFIR.BDDATAPGTO ");
}

namespace {

//! The inner branches of the complementary payroll's select and the projection read from them.
const char *ColunasComplementar = "FFIR.BDCODEMP, FFIR.BDCODCOL, FFIR.BDREF BDREFFIR, FFIR.BDREFPAG BDREFIRFIR, "
                                  "FFIR.BDTIPO BDTIPOCALCFIR, "
                                  "(FFIR.BDRENDTRIBUTAVEL - FFIR.BDPENJUD - FFIR.BDPENALIM) BDBASEIRFIR, "
                                  "FFIR.BDRENDTRIBUTAVEL, FFIR.BDPENJUD, FFIR.BDPENALIM, FFIR.BDDEP, "
                                  "FFIR.BDINSS BDVALINSSFIR, FFIR.BDIR BDVALIRFIR, 0 BDDESCBASEIRFIR, "
                                  "FFIR.BDPREVPRIV BDPREVPRIVFIR, FFIR.BDDATAPGTO BDDATAFIR, FFIR.BDDATAPROC, "
                                  "FFIR.BDHORAPROC, ";

// Ends in a comma, so each user must add at least one more column, and the same ones in each
// branch.
const char *ColunasRamoComplementar = "select BDCODEMP, BDCODCOL, BDREF, BDREFPAG, BDTIPO, BDRENDTRIBUTAVEL, "
                                      "BDPENJUD, BDPENALIM, BDDEP, BDINSS, BDIR, BDPREVPRIV, BDDATAPGTO, BDDATAPROC, "
                                      "BDHORAPROC, ";

} // namespace

void TFichaIRRFMGR::Select_Calculo_Complementar(int prEmp, int prCol, int prRefCalc, const std::string &prDataPgto,
                                                bool prRRA, int /*prRefFim*/) {
    // Codes of 0 leave that part of the key open. The last parameter is accepted but has no effect
    // in this overload.
    const std::string emp = CondicaoCodigo(prEmp, "BDCODEMP"), col = CondicaoCodigo(prCol, "BDCODCOL");
    std::string inner;
    for (const char *tipo : TiposCalculo) {
        if (!inner.empty())
            inner += " union all ";
        // Kinds without a version of their own supply a literal 0, which keeps the union's columns
        // equal and lets their rows pass the filter on version 0.
        inner += std::string(ColunasRamoComplementar) + (VersaoRRA(tipo) == "0" ? "0" : "BDVERCALCRRA") +
                 " BDVERCALCRRA from " + Proc(tipo, emp, col, prRefCalc, prRefCalc);
    }
    // With prRRA, "first 0" returns no rows but still describes the columns, so the caller can use
    // the fields as usual and finds nothing to add. Otherwise payments up to and including the
    // date count.
    CommandText(std::string(prRRA ? "select first 0 " : "select ") + ColunasComplementar + "FFIR.BDVERCALCRRA from (" +
                inner + ") FFIR where FFIR.BDREFPAG = " + S(prRefCalc) +
                " and FFIR.BDDATAPGTO <= " + DataTexto(prDataPgto) + " and FFIR.BDVERCALCRRA = 0");
}

void TFichaIRRFMGR::Select_Calculo_Complementar(const std::string &prEmp, const std::string &prCol, int prRefFN,
                                                int prRefCalc, const std::string &prDataPgto, bool prRRA,
                                                int prRefFim) {
    const std::string emp = CondicaoTexto(prEmp, "BDCODEMP"), col = CondicaoTexto(prCol, "BDCODCOL");
    const std::string data = DataTexto(prDataPgto);
    std::string inner;
    // A std::string copy, since comparing the array's char pointers with literals would not
    // compare their text.
    for (std::string tipo : TiposCalculo) {
        // FN supplies all three deduction columns, FC and AD have no difference and give null, and
        // the remaining kinds give fixed values. Each branch must still list three, or the union
        // fails.
        std::string deducoes =
            tipo == "FN" ? "BDTIPODEDUCAOFOLHA, BDVALORDESCONTOSIMPLIFICADO, BDVALORDIFERENCADEDUCOES"
            : tipo == "FC" || tipo == "AD"
                ? "BDTIPODEDUCAOFOLHA, BDVALORDESCONTOSIMPLIFICADO, null BDVALORDIFERENCADEDUCOES"
                : "0 BDTIPODEDUCAOFOLHA, 0 BDVALORDESCONTOSIMPLIFICADO, null BDVALORDIFERENCADEDUCOES";
        if (!inner.empty())
            inner += " union all ";
        // The exclusion added next needs both the reference and the date to match. With prRefFN
        // 202401, prRefFim 202403 and a payment on May 10, a row of 202402 paid that day is
        // dropped; one of 202404 paid that day stays, and so does one of 202402 paid on another
        // day. A prRefFim of 0 excludes prRefFN alone. Among the "13" rows this touches only kind
        // 111.
        inner += std::string(ColunasRamoComplementar) + (VersaoRRA(tipo) == "0" ? "0" : "BDVERCALCRRA") +
                 " BDVERCALCRRA, " + deducoes + ", 0 AS BDCODCONTTI from " + Proc(tipo, emp, col, prRefCalc, prRefCalc);
        // The complementary payroll being recalculated does not count itself.
        if (tipo == "FC")
            inner += prRefFim
                         ? " where (BDREF < " + S(prRefFN) + " or BDREF>" + S(prRefFim) + ")  or BDDATAPGTO <> " + data
                         : " where BDREF <> " + S(prRefFN) + " or BDDATAPGTO <> " + data;
        else if (tipo == "13")
            inner += prRefFim ? " where ((BDTIPO = 111 and BDREF < " + S(prRefFN) + " or BDREF>" + S(prRefFim) +
                                    ")  or BDDATAPGTO <> " + data + ") or BDTIPO <> 111 "
                              : " where (BDTIPO = 111 and BDREF <> " + S(prRefFN) + " or BDDATAPGTO <> " + data +
                                    ") or BDTIPO <> 111 ";
    }
    CommandText(std::string(prRRA ? "select first 0 " : "select ") + ColunasComplementar +
                "FFIR.BDTIPODEDUCAOFOLHA, FFIR.BDVALORDESCONTOSIMPLIFICADO, FFIR.BDVALORDIFERENCADEDUCOES, "
                "FFIR.BDVERCALCRRA from (" +
                inner + ") FFIR where FFIR.BDREFPAG = " + S(prRefCalc) + " and FFIR.BDDATAPGTO <= " + data +
                " and FFIR.BDVERCALCRRA = 0");
}

void TFichaIRRFMGR::Select_Calculo_ComplementarInt(int prEmp, int prCol, int prRefCalc, int prCodContTI,
                                                   const std::string &prDataPgto, int prRefFN) {
    // Read for every convocation: bound, one statement serves them all.
    const Restricao r = RestricaoCodigo(prEmp, prCol);
    // Bound several times below, since each "?" takes a value of its own even when the value
    // repeats.
    const Variant data(prDataPgto), c(prCodContTI);
    Parametros params;
    std::string inner;
    for (std::string tipo : {"INT", "FC_INT", "INT13"}) {
        if (!inner.empty())
            inner += " union all ";
        inner += "select BDCODEMP, BDCODCOL, BDREF, BDREFPAG, BDTIPO, BDRENDTRIBUTAVEL, BDINSS, BDIR, BDPENJUD, "
                 "BDPENALIM, BDPREVPRIV, BDDATAPGTO, BDDATAPROC, BDHORAPROC, BDCODCONTTI from " +
                 ProcParam(tipo, r, prRefCalc, prRefCalc, params);
        // A prRefFN of -1 switches the exclusion off, so every FC_INT row of the month reaches the
        // outer select.
        if (tipo == "FC_INT" && prRefFN != -1) {
            // Joined by "or", so a row is dropped only when reference, date and convocation all
            // match, which is the payment being calculated.
            inner += "where (BDREF <> ?) or (BDDATAPGTO <> ?) or (BDCODCONTTI <> ?) ";
            params.insert(params.end(), {Variant(prRefFN), data, c});
        }
    }
    // Appended after the loop because these markers stand behind the whole inner union: the month,
    // the date twice, then the convocation twice.
    params.insert(params.end(), {Variant(prRefCalc), data, data, c, c});
    // Payments of the same day are put in order by convocation. For convocation 7, a row of 6 paid
    // that day counts and one of 8 does not; a row of 7 itself counts unless its kind is 1, 110 or
    // 111.
    CommandText("select FFIR.BDCODEMP, FFIR.BDCODCOL, FFIR.BDREF BDREFFIR, FFIR.BDREFPAG BDREFIRFIR, "
                "FFIR.BDTIPO BDTIPOCALCFIR, (FFIR.BDRENDTRIBUTAVEL - FFIR.BDPENJUD - FFIR.BDPENALIM) BDBASEIRFIR, "
                "FFIR.BDRENDTRIBUTAVEL, FFIR.BDPENJUD, FFIR.BDPENALIM, FFIR.BDINSS BDVALINSSFIR, FFIR.BDIR BDVALIRFIR, "
                "0 BDDESCBASEIRFIR, FFIR.BDPREVPRIV BDPREVPRIVFIR, FFIR.BDDATAPGTO BDDATAFIR, FFIR.BDDATAPROC, "
                "FFIR.BDHORAPROC, FFIR.BDCODCONTTI from (" +
                    inner +
                    ") FFIR where FFIR.BDREFPAG = ? and (FFIR.BDDATAPGTO < ? or (FFIR.BDDATAPGTO = ? and "
                    "(FFIR.BDCODCONTTI < ? or (FFIR.BDCODCONTTI = ? and FFIR.BDTIPO not in (1, 110, 111)))))",
                params);
}

void TFichaIRRFMGR::Select_Calculo_Ferias(int prEmp, int prCol, int prRefCalc, int prRefPgto, TDateTime prIniPerAquis,
                                          int prCodFE) {
    // The key of this vacation, such as "2023-03-01.2": the start of the acquisition period and
    // its code. The slashes become hyphens to match the text Firebird gives for a date, and
    // year-first text sorts by date.
    const std::string ordem =
        StringReplace(GetParseToStr(prIniPerAquis, TTypeFormatoData::YYYYMMDD_SEP), "/", "-") + "." + S(prCodFE);
    // The procedure reads by prRefCalc while the outer filter asks for the payment month
    // prRefPgto, and the two may differ. Only rows whose key sorts below this vacation's are kept,
    // so it does not count itself.
    const std::string sql =
        "select " + StringReplace(LinhaIR(false, ""), "FOL.", "FFIR.") + "from " +
        Proc("FE", CondicaoCodigo(prEmp, "BDCODEMP"), CondicaoCodigo(prCol, "BDCODCOL"), prRefCalc, prRefCalc) +
        "FFIR where FFIR.BDREFPAG = " + S(prRefPgto) + " and " + "CAST(FFIR.BDINIPERAQUIS AS VARCHAR(10))||" +
        QuotedStr(".") + "||FFIR.BDCODFE < " + QuotedStr(ordem);
    SetCompentencia(prRefCalc);
    CommandText(sql);
}

void TFichaIRRFMGR::Select_Calculo_FolhaAvulsa(int prEmp, int prCol, int /*prCodTca*/, int prRef,
                                               const std::string &prMMDDYYYY_SEP) {
    // Keeps only what was paid exactly on the given date. prCodTca does not filter; BDCODTCA is
    // returned instead, so the caller can tell payments of the same day apart. Null amounts count
    // as 0 in the base.
    CommandText("select BDCODEMP, BDCODCOL, BDREF BDREFFIR, BDREFPAG BDREFIRFIR, BDTIPO BDTIPOCALCFIR, "
                "COALESCE(BDRENDTRIBUTAVEL,0) - COALESCE(BDPENJUD,0) - COALESCE(BDPENALIM,0) as BDBASEIRFIR, "
                "BDRENDTRIBUTAVEL, BDPENJUD, BDPENALIM, BDDEP, BDINSS BDVALINSSFIR, BDIR BDVALIRFIR, "
                "0 BDDESCBASEIRFIR, BDDATAPGTO BDDATAFIR, BDPREVPRIV BDPREVPRIVFIR, BDCODTCA, BDDATAPROC, BDHORAPROC "
                "from (select * from " +
                Proc("FA", CondicaoCodigo(prEmp, "BDCODEMP"), CondicaoCodigo(prCol, "BDCODCOL"), prRef, prRef) +
                ") FFIR where FFIR.BDDATAPGTO = " + DataTexto(prMMDDYYYY_SEP));
}

void TFichaIRRFMGR::Select_Calculo_FolhaAvulsa_PLR(int prEmp, int prCol, int prCodTCA, TDateTime prDataPag) {
    // Also used to find January of the same year: 202405 / 100 * 100 + 1 = 202401, so the read
    // covers the year up to the month of payment.
    const int mes = RefDe(prDataPag);
    std::string inner =
        "select BDCODEMP, BDCODCOL, BDREF BDREFFIR, BDREFPAG BDREFIRFIR, BDTIPO BDTIPOCALCFIR, "
        "BDRENDTRIBUTAVEL BDBASEIRFIR, BDPENJUD BDDESPJUDFIR, BDPENALIM BDPENALIMFIR, "
        "BDINSS BDVALINSSFIR, BDIR BDVALIRFIR, 0 BDDESCBASEIRFIR, BDPREVPRIV, BDDATAPGTO BDDATAFIR, "
        "BDDATAPROC, BDHORAPROC, BDCODTCA from " +
        Proc("FA", CondicaoCodigo(prEmp, "BDCODEMP"), CondicaoCodigo(prCol, "BDCODCOL"), mes / 100 * 100 + 1, mes) +
        "where BDDATAPGTO < " + Data(prDataPag);
    // A code of 0 takes in all codes. The branch already ends in a "where" on the date, so this
    // joins with "and".
    if (prCodTCA)
        inner += " and BDCODTCA = " + S(prCodTCA);
    // BDDEP is a fixed 0, so no dependants' deduction is carried over from these payments.
    CommandText(
        "select FFIR.BDCODEMP, FFIR.BDCODCOL, FFIR.BDREFFIR, FFIR.BDREFIRFIR, FFIR.BDTIPOCALCFIR, "
        "FFIR.BDBASEIRFIR - FFIR.BDDESPJUDFIR - FFIR.BDPENALIMFIR as BDBASEIRFIR, FFIR.BDPENALIMFIR as "
        "BDPENALIM, FFIR.BDVALINSSFIR, 0 BDDEP, FFIR.BDVALIRFIR, FFIR.BDDESCBASEIRFIR, "
        "FFIR.BDPREVPRIV BDPREVPRIVFIR, FFIR.BDDATAFIR, FFIR.BDDATAPROC, FFIR.BDHORAPROC, FFIR.BDCODTCA from (" +
        inner + ") FFIR");
}

void TFichaIRRFMGR::Select_Calculo_FolhaAvulsa_Mes(int prEmp, int prCol, int prCodTCA, TDateTime prDataPag) {
    // The payment being calculated is recognised by kind 9, its code and its date together, so
    // another kind 9 payment of the same day with a different code still counts. The eight values
    // follow the markers: five for the records, then employee and month again for the headers. The
    // casts give both halves of the union the same numeric type.
    const int mes = RefDe(prDataPag);
    // The IR records of the month's normal payrolls (kind 1) and one-off payments (kind 9) but this one,
    // and the payrolls that keep no record read from their stored headers: the normal payrolls paid in the
    // month (kind 1) and the complementary payrolls paid in it (kind 8; SP_QRHF_DADOS_IR_FOLHAS_MES).
    CommandText(
        "select F.BDCODEMP, F.BDCODCOL, F.BDREFFIR, F.BDREFIRFIR, F.BDTIPOCALCFIR, cast(coalesce(F.BDBASEIRFIR, 0) - "
        "coalesce(F.BDDESPJUDFIR, 0) - coalesce(F.BDPENALIMFIR, 0) as numeric(18,4)) as BDBASEIRFIR, "
        "cast(coalesce(F.BDPENALIMFIR, 0) as numeric(18,4)) as BDPENALIM, cast(coalesce(F.BDVALINSSFIR, 0) as "
        "numeric(18,4)) as BDVALINSSFIR, cast(coalesce(F.BDVALDEPFIR, 0) as numeric(18,4)) as BDDEP, "
        "cast(coalesce(F.BDVALIRFIR, 0) as numeric(18,4)) as BDVALIRFIR, cast(coalesce(F.BDPREVPRIVFIR, 0) as "
        "numeric(18,4)) as BDPREVPRIVFIR, F.BDDATAFIR, F.BDDATAPROC, F.BDHORAPROC, coalesce(F.BDCODTCA, 0) as "
        "BDCODTCA from QRHF_EMP_TFICHAIRRF F where F.BDCODEMP = ? and F.BDCODCOL = ? and F.BDREFIRFIR = ? and "
        "F.BDTIPOCALCFIR in (1, 9) and not (F.BDTIPOCALCFIR = 9 and coalesce(F.BDCODTCA, 0) = ? and F.BDDATAFIR = ?) "
        "union all select H.BDCODEMP, H.BDCODCOL, H.BDREF, H.BDREFPAG, H.BDTIPO, cast(H.BDRENDTRIBUTAVEL - H.BDPENALIM "
        "as "
        "numeric(18,4)), cast(H.BDPENALIM as numeric(18,4)), cast(H.BDINSS as numeric(18,4)), cast(H.BDDEP as "
        "numeric(18,4)), "
        "cast(H.BDIR as numeric(18,4)), cast(0 as numeric(18,4)), H.BDDATAPGTO, H.BDDATAPROC, H.BDHORAPROC, 0 from "
        "SP_QRHF_DADOS_IR_FOLHAS_MES(?, ?, ?, 1) H",
        {Variant(prEmp), Variant(prCol), Variant(mes), Variant(prCodTCA), Variant(prDataPag), Variant(prEmp),
         Variant(prCol), Variant(mes)});
}

void TFichaIRRFMGR::Select_Calculo_Previa(const std::string &prEmp, const std::string &prCol, int prRefCalc) {
    const std::string emp = CondicaoTexto(prEmp, "BDCODEMP"), col = CondicaoTexto(prCol, "BDCODCOL");
    std::string sql;
    for (std::string tipo : TiposCalculo) {
        if (!sql.empty())
            sql += " union all ";
        // Neither payment date nor version is filtered here, so the caller gets all rows the
        // procedures return for the month. Only the FN and FC procedures are given the extra
        // arguments.
        sql += "select BDCODEMP, BDCODCOL, BDREF BDREFFIR, BDREFPAG BDREFIRFIR, BDTIPO BDTIPOCALCFIR, "
               "(BDRENDTRIBUTAVEL - BDPENJUD - BDPENALIM) BDBASEIRFIR, BDINSS BDVALINSSFIR, BDIR BDVALIRFIR, "
               "0 BDDESCBASEIRFIR, BDPREVPRIV BDPREVPRIVFIR, BDDATAPGTO BDDATAFIR, BDDATAPROC, BDHORAPROC from " +
               Proc(tipo, emp, col, prRefCalc, prRefCalc, tipo == "FN" || tipo == "FC" ? ", 0, '', 1" : "");
    }
    CommandText(sql);
}

void TFichaIRRFMGR::Select_Consulta(int prEmp, int prCol) {
    std::string where;
    // A code of 0 is left out of the conditions; with both at 0 the whole table is read.
    if (prEmp)
        where = "BDCODEMP = " + S(prEmp);
    // The " and " is added only when the company's condition is there to precede it.
    if (prCol)
        where += (where.empty() ? "" : " and ") + std::string("BDCODCOL = ") + S(prCol);
    CommandText("select * from QRHF_EMP_TFICHAIRRF" + (where.empty() ? "" : " where " + where));
}

void TFichaIRRFMGR::Select_Edit(int prEmp, int prCol, int prCod) {
    // Loads the identifying columns, the references and the date, but no amounts. The codes are
    // compared as given, so 0 looks for code 0 and does not widen the search as in
    // Select_Consulta.
    CommandText("select BDCODEMP,BDCODCOL,BDCODFIR,BDREFFIR,BDREFIRFIR,BDDATAFIR from QRHF_EMP_TFICHAIRRF where "
                "BDCODEMP = " +
                S(prEmp) + " and BDCODCOL = " + S(prCol) + " and BDCODFIR = " + S(prCod));
}

} // namespace folha
