// The annual income statements (main statement and box 7) and the S-5012 consultation of the IRRF
// record manager: each builds its statement, hands it to the text saver and leaves the rows in the
// manager.
#include "foundation/uFichaIRRFMGR.h"

#include "platform/StringUtils.h"
#include "platform/jovcomp/uSalvaTexto.h"

#include <memory>

namespace folha {

namespace {

// A condition may consist of one of these names alone, which means that the selection lies in that
// temporary table. The comparisons are made on upper-cased text, so the names must stay in
// capitals.
const char *const TabelaEmpresas = "TMP_EMPRESAS_SELECT";
const char *const TabelaColaboradores = "TEMP_FILTRO_COLCON_REL";

std::string S(int n) { return std::to_string(n); }

bool Vazio(const std::string &texto) { return Trim(texto).empty(); }

//! A condition upper-cased with its column qualified by an alias.
std::string Qualifica(const std::string &condicao, const char *campo, const std::string &alias) {
    // The text is upper-cased before the search, so campo must be given in capitals. With alias
    // SERV, "bdcodemp = 5" becomes "SERV.BDCODEMP = 5".
    return StringReplace(UpperCase(condicao), campo, alias + "." + campo);
}

//! The paid-income procedure's condition on the record (alias FOL): the host's temporary tables
//! become sub-selects; null when empty.
std::string CondicaoRendimentos(const std::string &condicao, const char *campo, const char *tabela) {
    // An unquoted null, so that the procedure receives an SQL null and not the text 'null'.
    if (Vazio(condicao))
        return "null";
    if (UpperCase(Trim(condicao)) == tabela) {
        // The company table is matched by company alone; the employee table below needs company
        // and employee together, since an employee code is looked up within its company.
        if (std::string(campo) == "BDCODEMP")
            return QuotedStr("FOL.BDCODEMP in (select T.BDCODEMP from " + std::string(tabela) + " T)");
        return QuotedStr("exists (select 1 from " + std::string(tabela) +
                         " T where T.BDCODEMP = FOL.BDCODEMP and T.BDCODCOL = FOL.BDCODCOL)");
    }
    return TFichaIRRFMGR::CondicaoTexto(condicao, campo);
}

//! The income paid in the year per record row, with the columns the statement sums.
std::string SelectRendimentosPagosIR(const std::string &emp, const std::string &col, int ano) {
    return "select * from SP_QRHF_RENDIMENTOS_PAGOS_IR(" + CondicaoRendimentos(emp, "BDCODEMP", TabelaEmpresas) + ", " +
           CondicaoRendimentos(col, "BDCODCOL", TabelaColaboradores) + ", " + S(ano) + ")";
}

//! The employees of a situation in the year, joined to the paid-income rows (alias of the rows).
std::string JoinFiltroColaboradores(int situacao, const std::string &de, const std::string &ate,
                                    const std::string &filtro, const std::string &alias) {
    // Other situations, 0 included, add no join and so leave the rows unfiltered.
    if (situacao != 1 && situacao != 2)
        return "";
    // Left open after the date column: each situation adds its own comparison and closes the
    // bracket.
    const std::string rescisao = "select 1 from QRH_EMP_TRESCISAO R where R.BDCODEMP = " + alias +
                                 ".BDCODEMP and R.BDCODCOL = " + alias + ".BDCODCOL and R.BDDATARESCISAO ";
    // For 2023, situation 1 keeps those with no termination up to 12-31-2023, and situation 2
    // those with one between 01-01-2023 and 12-31-2023. Someone terminated in 2022 is in neither
    // group.
    const std::string condicao =
        situacao == 1 ? "not exists (" + rescisao + "<= " + QuotedStr(ate) + ")"
                      : "exists (" + rescisao + "between " + QuotedStr(de) + " and " + QuotedStr(ate) + ")";
    return "join QRH_EMP_TCOLCON " + filtro + " on (" + filtro + ".BDCODEMP = " + alias + ".BDCODEMP and " + filtro +
           ".BDCODCOL = " + alias + ".BDCODCOL and " + condicao + ") ";
}

//! The amounts of a statement row, in order; every branch yields them under these names.
const char *const Valores[] = {"BDBASEIRFIR",     "BDVALINSSFIR",  "BDDESPMEDFIR",    "BDVALIRFIR",    "BDVALINDFIR",
                               "BDAJUDACUSTOFIR", "BDDESPJUDFIR",  "BDDISTRLUCROFIR", "BDPREVPRIVFIR", "BDPENALIMFIR",
                               "BDABONOPEC",      "BDBRUTO13",     "BDLIQUIDO13",     "BDLIQUIDOPLR",  "BDVALIRPLR",
                               "BDVALIR13",       "BDPROVAPOFANO", "BDACIDSERVANO",   "BDLUCRODIVANO", "BDVALPAGTITANO",
                               "BDVALOUTANO"};

// The cast gives the constant a numeric type, so that it lines up with the amounts in the other
// branches of the union.
std::string Zero(const char *nome) { return "CAST(0 AS NUMERIC(18,4)) " + std::string(nome); }

//! A number for the statement's text.
std::string Numero(Currency valor) { return valor.ToString(4); }

//! Step 2: the employees' sums of the year.
std::string RamoColaboradores(const std::string &prEmp, const std::string &prCol, int ano, int prSitColab,
                              const std::string &prSindicato, const std::string &prFuncao) {
    // The name is the first one found in the registration, the year's CPF record and the
    // procedure's row. A negative INSS is moved into the income: base 1000 with INSS -50 counts as
    // base 1050 and INSS 0. A base that is still negative counts as 0, and so does the base of
    // class group 12 under contract kind 1.
    std::string sql = " select SOMA.BDCODEMP, SOMA.BDCODCOL, COALESCE(COLCAD.BDNOMCOL,COL_ANO.BDNOMCOL,SOMA.BDNOMCOL) "
                      "BDNOMCOL, UPPER(COALESCE(COLCAD.BDNOMCOL,COL_ANO.BDNOMCOL,SOMA.BDNOMCOL)) BDNOMCOLUPPER, "
                      "COALESCE(COLCON_DOC.BDCPFCOL,COL_ANO.BDCPFCOL,SOMA.BDCPFCOL) BDCPFCOL, 0 BDCODTER, "
                      "'FALSE' BDFIRANO, "
                      "sum(case when COLCAD.BDCONTRCOL = 1 AND GCLASS.BDGRUPOCLA = 12 then 0 else "
                      "maxvalue(0, case when soma.BDVALINSSFIR < 0 then soma.BDBASEIRFIR + abs(soma.BDVALINSSFIR) "
                      "else soma.BDBASEIRFIR end) end) BDBASEIRFIR, "
                      "sum(case when soma.BDVALINSSFIR >= 0 then soma.BDVALINSSFIR else 0 end) BDVALINSSFIR";
    // Starts at 2 because the first two entries of Valores, the base and the INSS, are written out
    // above with their own rules.
    for (size_t i = 2; i < std::size(Valores); ++i)
        sql += std::string(", sum(SOMA.") + Valores[i] + ") " + Valores[i];
    sql += ", max(SOMA.BDDESCOUTANO) BDDESCOUTANO, sum(SOMA.BDPROVAPO13FANO) BDPROVAPO13FANO, "
           "sum(SOMA.BDJUROSISENTOSFANO) BDJUROSISENTOSFANO, max(SOMA.BDCODREC) BDCODREC ";
    sql += "from ( " + SelectRendimentosPagosIR(prEmp, prCol, ano) + ") SOMA ";
    const std::string anoTexto = S(ano);
    // The start date matters only for situation 2: situation 1 looks at the end date alone, and 0
    // gives no join.
    sql += JoinFiltroColaboradores(prSitColab, prSitColab ? "01-01-" + anoTexto : "12-31-" + anoTexto,
                                   "12-31-" + anoTexto, "Filtro", "SOMA");
    // An inner join, so it also filters: employees without a matching union link drop out. The
    // function join below works the same way.
    if (!Vazio(prSindicato))
        sql += "join vw_qrh_emp_tcol_vinc SIND on (SIND.BDCODEMP = SOMA.BDCODEMP and SIND.BDCODCOL = SOMA.BDCODCOL "
               "and " +
               Qualifica(prSindicato, "BDCODSINTRAB", "SIND") + ") ";
    if (!Vazio(prFuncao))
        sql += "join vw_qrh_emp_tcol_vincdia FUNCAO on (FUNCAO.BDCODEMP = SOMA.BDCODEMP and FUNCAO.BDCODCOL = "
               "SOMA.BDCODCOL and " +
               Qualifica(prFuncao, "BDCODTFUC", "FUNCAO") + ") ";
    // Outer joins, so that an employee without a registration, document, class or year record
    // keeps the row, and the coalesces above fall back on the procedure's values.
    sql += "left outer join VW_QRH_EMP_TCOLCON_CAD COLCAD on (COLCAD.BDCODEMP = SOMA.BDCODEMP and COLCAD.BDCODCOL = "
           "SOMA.BDCODCOL) "
           "left outer join QRH_EMP_TCOLCON_DOC COLCON_DOC on (COLCON_DOC.BDCODEMP = SOMA.BDCODEMP and "
           "COLCON_DOC.BDCODCOL = SOMA.BDCODCOL) "
           "left outer join VW_QRH_EMP_TCOLCON_VINC CCVINC on (CCVINC.BDCODEMP = SOMA.BDCODEMP and CCVINC.BDCODCOL = "
           "SOMA.BDCODCOL) "
           "left outer join QRH_BASE_TCLASSE GCLASS on (GCLASS.BDCODCLA = CCVINC.BDCODCLA) "
           "left outer join QRH_EMP_TCOLCON_ANO_CPF COL_ANO on (COL_ANO.BDCODEMP = SOMA.BDCODEMP and "
           "COL_ANO.BDCPFCOL = SOMA.BDCPFCOL and COL_ANO.BDANO = " +
           anoTexto + ") ";
    sql += "group by SOMA.BDCODEMP, SOMA.BDCODCOL, BDNOMCOL, BDNOMCOLUPPER, BDCPFCOL ";
    return sql;
}

//! Step 3: employees who are partners with quotas in the year, with every amount 0.
std::string RamoSocios(const std::string &prEmp, const std::string &prCol, int ano) {
    // The columns must follow the order of the employees' branch, since a union matches them by
    // position. Partners are tied to their employee contract by company and by the equality of
    // both tax numbers.
    std::string sql = "select COL.BDCODEMP, COL.BDCODCOL, COALESCE(COLCAD.BDNOMCOL, COL.BDNOMCOL) BDNOMCOL, "
                      "UPPER(COALESCE(COLCAD.BDNOMCOL, COL.BDNOMCOL)) BDNOMCOLUPPER, SOC.BDCGCCEISOC BDCPFCOL, "
                      "0 BDCODTER, 'FALSE' BDFIRANO";
    // Looping over Valores keeps the zeros in the same order as the sums of the other branches; an
    // amount added there has to suit all the branches.
    for (const char *v : Valores)
        sql += ", " + Zero(v);
    sql += ", CAST('' AS VARCHAR(200)) BDDESCOUTANO, " + Zero("BDPROVAPO13FANO") + ", " + Zero("BDJUROSISENTOSFANO") +
           ", 0 BDCODREC ";
    sql += "from EMPRESAS_TSOC SOC "
           "join EMPRESAS_TSOCCOTAS COTA on COTA.BDCODEMP = SOC.BDCODEMP and COTA.BDCODSOC = SOC.BDCODSOC and "
           "COTA.BDREFCOTA like " +
           QuotedStr(S(ano) + "%") +
           " join QRH_EMP_TCOLCON COL on COL.BDCODEMP = SOC.BDCODEMP and COL.BDCPFCOL = SOC.BDCGCCEISOC "
           "left outer join VW_QRH_EMP_TCOLCON_CAD COLCAD on (COLCAD.BDCODEMP = COL.BDCODEMP and COLCAD.BDCODCOL = "
           "COL.BDCODCOL) "
           "left outer join QRH_EMP_TRESCISAO RESC on (RESC.BDCODEMP = COL.BDCODEMP and RESC.BDCODCOL = "
           "COL.BDCODCOL) ";
    // Trimmed and upper-cased copies serve to recognise the table names; the conditions themselves
    // are taken from the parameters further down.
    const std::string col = UpperCase(Trim(prCol)), emp = UpperCase(Trim(prEmp));
    if (col == TabelaColaboradores)
        sql += " join TEMP_FILTRO_COLCON_REL TEMP on (TEMP.BDCODEMP = COL.BDCODEMP and TEMP.BDCODCOL = COL.BDCODCOL) ";
    if (emp == TabelaEmpresas)
        sql += " INNER JOIN TMP_EMPRESAS_SELECT EMPSEL ON(EMPSEL.BDCODEMP = SOC.BDCODEMP) ";
    // Terminated partners stay if the termination was paid in or after January of the year: for
    // 2023, a payment reference of 202301 or later.
    sql +=
        "where ((RESC.BDDATARESCISAO is null) or (RESC.BDREFPAGRESCISAO >= " + S(ano) + "01)) and COL.BDCONTRCOL = 1 ";
    if (!emp.empty() && emp != TabelaEmpresas)
        sql += " and " + Qualifica(prEmp, "BDCODEMP", "COL");
    // The word NULL is also accepted as no employee condition, since qualifying it would leave a
    // bare "and NULL" that no row meets.
    if (!col.empty() && col != TabelaColaboradores && col != "NULL")
        sql += " and " + Qualifica(prCol, "BDCODCOL", "COL");
    // A partner with quota rows in several months of the year comes out once, because the join
    // above gives one row per quota.
    sql += " group by COL.BDCODEMP, COL.BDCODCOL, BDNOMCOL, BDNOMCOLUPPER, BDCPFCOL ";
    return sql;
}

//! The self-employed condition, written on BDCODCOL as the employees', on the service's worker.
std::string CondicaoAutonomo(const std::string &prAut) {
    return StringReplace(UpperCase(prAut), "BDCODCOL", "SERV.BDCODTER");
}

//! Step 4: the self-employed workers' IR of the year.
std::string RamoAutonomos(const std::string &prEmp, const std::string &prAut, int ano) {
    // Opens with "union all" because it is appended after the partners' branch. BDCODCOL 0 with
    // the worker's code in BDCODTER marks the row as self-employed; the employee branches do the
    // reverse.
    std::string sql = "union all select FIR.BDCODEMP, 0 BDCODCOL, FIR.BDNOMTER BDNOMCOL, UPPER(FIR.BDNOMTER) "
                      "BDNOMCOLUPPER, FIR.BDCPFTER BDCPFCOL, FIR.BDCODTER, 'FALSE' BDFIRANO, "
                      "SUM(COALESCE(FIR.BDBASEIR,0)) BDBASEIRFIR, SUM(COALESCE(FIR.BDVALORINSS,0)) BDVALINSSFIR, " +
                      Zero("BDDESPMEDFIR") + ", SUM(COALESCE(FIR.BDVALORIR,0)) BDVALIRFIR";
    // The first four amounts are written out above and the last one, BDVALOUTANO, just below, so
    // the loop fills what lies between them with zeros.
    for (size_t i = 4; i + 1 < std::size(Valores); ++i)
        sql += ", " + Zero(Valores[i]);
    sql += ", SUM(COALESCE(FIR.BDBASEIRTOT, 0)) BDVALOUTANO, MAX(COALESCE(FIR.BDDESCIRTOT,'')) BDDESCOUTANO, " +
           Zero("BDPROVAPO13FANO") + ", " + Zero("BDJUROSISENTOSFANO") + ", 0 BDCODREC ";
    sql += "from QRHF_SP_CONS_IR_TERCEIROS(";
    // The condition is passed to the procedure as a quoted text on its alias SERV, or as an SQL
    // null when there is none.
    sql += Vazio(prEmp) ? "null," : QuotedStr(Qualifica(prEmp, "BDCODEMP", "SERV")) + ",";
    sql += Vazio(prAut) ? "null," : QuotedStr(CondicaoAutonomo(prAut)) + ",";
    sql += S(ano) + "01, " + S(ano) + "12) FIR ";
    sql += "group by FIR.BDCODEMP, FIR.BDCODTER, FIR.BDNOMTER, BDNOMCOLUPPER, FIR.BDCPFTER ";
    return sql;
}

//! The digits of a CPF column (its points, dashes, slashes and blanks taken out; '' when null).
std::string SoDigitos(const std::string &coluna) {
    // "12.345-6" becomes "123456". A null becomes an empty text, so that comparing the result with
    // '' gives true or false and not unknown.
    return "COALESCE(REPLACE(REPLACE(REPLACE(REPLACE(" + coluna + ", '.', ''), '-', ''), '/', ''), ' ', ''), '')";
}

//! The current date as the month-day-year text of the statements.
std::string DataAtual() {
    // For example 12/31/2023 becomes 12-31-2023, the form the termination dates use as well.
    const std::string d = GetParseToStr(TDateTime::Today(), TTypeFormatoData::MMDDYYYY_SEP);
    return StringReplace(d, "/", "-");
}

} // namespace

// Stacks up to three branches (employees, partners, self-employed) in a derived table X, sums them
// per company and person, adds company, class and lump-sum data by outer joins, and then applies
// the minimums and the order. The select list, the group by and the having are built separately
// from the same export flags, so a change to one of them must be carried to the others.
void TFichaIRRFMGR::Select_DeclaracaoRendimentos(bool prExportarCol, bool prExportarAut, const std::string &prEmp,
                                                 const std::string &prCol, const std::string &prAut,
                                                 int prAnoCalendario, bool prComRetencao, Currency prRendAnualMinimo,
                                                 Currency prRendAnualMinimoContr, Currency prRendAnualMinimoAut,
                                                 Currency prDistribLucros, int prOrdenacao, int prSitColab,
                                                 const std::string &prSindicato, const std::string &prClasse,
                                                 const std::string &prFuncao, const std::string &prCC,
                                                 bool prAgrupaCPF) {
    const int ano = prAnoCalendario;
    // 1. The head.
    std::string sql = "select coalesce(MAT.BDCODMATRIZ, X.BDCODEMP) BDCODMATRIZ, X.BDCODEMP BDCODEMP, "
                      "Coalesce(X.BDCODCOL,0)BDCODCOL, X.BDNOMCOL, X.BDNOMCOLUPPER, X.BDCPFCOL, X.BDCODTER, "
                      "X.BDFIRANO, ";
    // A kind that is not exported has no join to read its class from; the typed null keeps the
    // column in the result.
    sql += prExportarCol ? "CCVINC.BDCODCLA, " : "CAST(null as INTEGER) BDCODCLA, ";
    sql += prExportarAut ? "TERCVINC.BDCODCLA BDCODCLATERC, " : "CAST(null as INTEGER) BDCODCLATERC, ";
    sql += "EMPGPS.BDSIMPLESGPS, ENQ.BDCODENQFED, ENQ.BDFORMATRIBUTACAO, ";
    // This column exists in the result only when employees are exported.
    if (prExportarCol)
        sql += "GCLASS.BDGRUPOCLA, ";
    sql += "'FALSE' BDAGRUPOU";
    // Adds up the rows of one person over the branches. A partner who was also paid 1000 has 1000
    // in one branch and 0 in the other, which gives one row of 1000 if name and CPF agree in both.
    for (const char *v : Valores)
        sql += std::string(", SUM(COALESCE(X.") + v + ",0)) " + v;
    sql += ", MAX(COALESCE(X.BDDESCOUTANO,'')) BDDESCOUTANO, SUM(X.BDPROVAPO13FANO) BDPROVAPO13FANO, "
           "SUM(X.BDJUROSISENTOSFANO) BDJUROSISENTOSFANO, RRA.BDRENDIMENTOTRIBUTAVEL BDRENDTRIBRRA, RRA.BDIR BDIRRA, "
           "RRA.BDRENDTRIBRT, RRA.BDIRRT, max(X.bdcodrec) bdcodrec from ( ";
    // 2 to 4. The branches.
    if (prExportarCol)
        sql += RamoColaboradores(prEmp, prCol, ano, prSitColab, prSindicato, prFuncao) + "union all ";
    // Added whatever the flags say, and written without a leading or trailing "union all": the
    // employees' branch puts one before it and the self-employed branch begins with its own.
    sql += RamoSocios(prEmp, prCol, ano);
    if (prExportarAut)
        sql += RamoAutonomos(prEmp, prAut, ano);
    // 5. The joins.
    sql += ") X ";
    if (prExportarCol)
        sql += "left outer join VW_QRH_EMP_TCOLCON_VINC CCVINC on (CCVINC.BDCODEMP = X.BDCODEMP and CCVINC.BDCODCOL "
               "= X.BDCODCOL) left outer join QRH_BASE_TCLASSE GCLASS on (GCLASS.BDCODCLA = CCVINC.BDCODCLA) ";
    // The worker's code is matched to the view's BDCODCOL. Employees carry BDCODTER 0 here.
    if (prExportarAut)
        sql += "left outer join VW_QRH_BASE_TTERC_VINC TERCVINC on (TERCVINC.BDCODCOL = X.BDCODTER) ";
    sql += "left outer join VW_QRHF_BASE_TEMPGPS EMPGPS on (EMPGPS.BDCODEMP = X.BDCODEMP) "
           "left outer join VW_TENQFED ENQ on (ENQ.BDCODEMP = X.BDCODEMP) ";
    // The cost centre is looked up by employee, so the condition is ignored when employees are not
    // exported.
    const bool comCC = prExportarCol && !Vazio(prCC);
    // The cost centre is the one valid today, not the one of the calendar year.
    if (comCC)
        sql += "left outer join sp_qrh_cc_data(x.bdcodemp,x.bdcodcol," + QuotedStr(DataAtual()) +
               ") ccdata on (ccdata.bdcodemp = x.bdcodemp and ccdata.bdcodcol = x.bdcodcol) ";
    // Reads just the rows stored under the current connection's number, so they must have been
    // written through this same connection beforehand. They are summed to one row per employee
    // first, which keeps the join from multiplying the amounts of X.
    sql += "left outer join (select rra.bdcodemp, rra.bdcodcol, rra.bdsessao, "
           "sum(rra.BDRENDIMENTOTRIBUTAVEL) BDRENDIMENTOTRIBUTAVEL, sum(rra.BDIR) BDIR, "
           "sum(rra.bdrendtribrt) bdrendtribrt, sum(rra.bdirrt) bdirrt "
           " from qrhf_tinfo_temp_rendtribrra rra where rra.bdsessao = current_connection "
           " group by rra.bdcodemp, rra.bdcodcol, rra.bdsessao) rra on (x.bdcodemp = rra.bdcodemp and x.bdcodcol = "
           "rra.bdcodcol)"
           "left outer join tempresas  mat on mat.bdcodemp = x.bdcodemp ";
    // 6. The class and cost-centre filters.
    std::string where;
    if (!Vazio(prClasse)) {
        // With both kinds exported, a row passes if either class meets the condition, because the
        // employee's class and the worker's class come from separate joins. With neither exported,
        // the class condition is dropped.
        if (prExportarCol) {
            where = "((" + Qualifica(prClasse, "BDCODCLA", "ccvinc") + ")";
            if (prExportarAut)
                where += " or (" + Qualifica(prClasse, "BDCODCLA", "tercvinc") + ")";
            where += ") ";
        } else if (prExportarAut)
            where = " (" + Qualifica(prClasse, "BDCODCLA", "tercvinc") + ") ";
    }
    if (!where.empty())
        sql += " where " + where;
    // prCC goes in as it was given, so it must already name its columns in a way this query can
    // resolve.
    if (comCC)
        sql += (where.empty() ? " where " : " and ") + prCC + " ";
    // 7. The grouping.
    sql += " group by BDCODMATRIZ, BDCODEMP, X.BDCODCOL, X.BDNOMCOL, X.BDNOMCOLUPPER, X.BDCPFCOL, X.BDCODTER, "
           "X.BDFIRANO, ";
    // Mirrors the select list: a real column is grouped by its alias-qualified name, a constant
    // null by its output name.
    sql += prExportarCol ? "CCVINC.BDCODCLA, " : "BDCODCLA, ";
    sql += prExportarAut ? "TERCVINC.BDCODCLA, " : "BDCODCLATERC, ";
    sql += "EMPGPS.BDSIMPLESGPS, ENQ.BDCODENQFED, ENQ.BDFORMATRIBUTACAO ";
    if (prExportarCol)
        sql += ", GCLASS.BDGRUPOCLA ";
    sql += ",RRA.BDRENDIMENTOTRIBUTAVEL, RRA.BDIR, RRA.BDRENDTRIBRT, RRA.BDIRRT ";
    // 8. The minimums and the order.
    if (prAgrupaCPF) {
        // Grouping by CPF applies no having and ignores prOrdenacao: two contracts of 20000 each
        // both come back even when the minimum is 30000, next to each other by CPF.
        sql += " order by BDCODEMP, X.BDCPFCOL";
    } else {
        const std::string retido = "(SUM(COALESCE(X.BDVALIRFIR,0)) + SUM(COALESCE(X.BDVALIRPLR,0)) + "
                                   "SUM(COALESCE(X.BDVALIR13,0)))";
        // Here the minimums play no part: one kind of withheld tax above zero, lump-sum income
        // included, is enough.
        if (prComRetencao) {
            sql += "having (SUM(COALESCE(X.BDVALIRFIR,0)) > 0 or SUM(COALESCE(X.BDVALIRPLR,0)) > 0 or "
                   "SUM(COALESCE(X.BDVALIR13,0)) > 0 or COALESCE(RRA.BDIR,0) > 0 or COALESCE(RRA.BDIRRT,0) > 0)";
        } else {
            // The income compared with the minimums includes the lump-sum income and the gross
            // 13th salary, not just the base.
            const std::string renda = "(SUM(COALESCE(X.BDBASEIRFIR,0)) + COALESCE(RRA.BDRENDIMENTOTRIBUTAVEL,0) + "
                                      "COALESCE(RRA.BDRENDTRIBRT,0) + SUM(COALESCE(X.BDBRUTO13,0)))";
            const std::string lucros = "(SUM(COALESCE(X.BDDISTRLUCROFIR,0)) + SUM(COALESCE(X.BDLUCRODIVANO,0)) + "
                                       "SUM(COALESCE(X.BDVALPAGTITANO,0)))";
            const std::string minimo = Numero(prRendAnualMinimo), minimoContr = Numero(prRendAnualMinimoContr),
                              minimoAut = Numero(prRendAnualMinimoAut);
            sql += "having (";
            // Each class group has its own minimum: group 2 uses prRendAnualMinimoContr, group 3
            // and rows without an employee prRendAnualMinimoAut, the rest prRendAnualMinimo. With
            // a minimum of 28000, a base of 25000 plus a 13th of 2000 falls short at 27000, but 10
            // of tax withheld on the 13th keeps the row.
            if (prExportarCol)
                sql += "((X.BDCODTER = 0) and (COALESCE(GCLASS.BDGRUPOCLA,0) not in (2, 3)) and (" + renda +
                       " >= " + minimo + " or " + retido + " > 0)) or ((COALESCE(GCLASS.BDGRUPOCLA,0) = 2) and (" +
                       renda + " >= " + minimoContr + " or " + retido + " > 0)) or (((X.BDCODCOL = 0) or " +
                       "(COALESCE(GCLASS.BDGRUPOCLA,0) = 3)) and " + renda + " >= " + minimoAut + ")";
            else
                sql += "((X.BDCODTER = 0) and " + renda + " >= " + minimo + ") or ((X.BDCODCOL = 0) and " + renda +
                       " >= " + minimoAut + ")";
            // Applies to both forms above. The test for more than zero matters when
            // prDistribLucros is 0, as otherwise everyone without profits would pass. Tax on the
            // monthly income keeps a row whatever its income, which also covers the self-employed.
            sql += " or (" + lucros + " > 0 and " + lucros + " >= " + Numero(prDistribLucros) +
                   ") or (SUM(COALESCE(X.BDVALIRFIR,0)) > 0))";
        }
        // 1 orders by name and 3 by CPF; other values order by code. The codes close each order,
        // so people with the same name stay in a steady sequence.
        if (prOrdenacao == 1)
            sql += " order by BDCODEMP, X.BDNOMCOL, X.BDCODCOL, X.BDCODTER";
        else if (prOrdenacao == 3)
            sql += " order by BDCODEMP, X.BDCPFCOL, X.BDCODCOL, X.BDCODTER";
        else
            sql += " order by BDCODEMP, X.BDCODCOL, X.BDCODTER";
    }
    // 9. Run in December of the year, in the order of the statement (not in that of an earlier box 7).
    SalvaTextoArquivoProjeto("DeclaracaoRendimentos.sql", sql);
    // For 2023 the month becomes 202312. It is set before CommandText, so the query runs with it
    // in place.
    SetCompentencia(ano * 100 + 12);
    SetIndexFieldNames("");
    CommandText(sql);
}

void TFichaIRRFMGR::Select_DeclaracaoRendimentos7(bool prExportarCol, const std::string &prEmp,
                                                  const std::string &prCol, int prAnoCalendario, bool prAgrupaCPF,
                                                  bool prRRA) {
    // 1. The order of the result, set on an empty result that has its columns (the manager's
    // previous result may not have them).
    SetIndexFieldNames("");
    // "first 0" returns no rows but does give the columns, with a constant standing in for
    // BDTIPOCALCFIR, so that the index below finds its fields.
    CommandText("select first 0 BDCODEMP, BDCODCOL, BDCPFCOL, 0 BDTIPOCALCFIR from QRH_EMP_TCOLCON");
    SetIndexFieldNames(prAgrupaCPF ? "BDCODEMP;BDCPFCOL;BDTIPOCALCFIR" : "BDCODEMP;BDCODCOL;BDTIPOCALCFIR");
    // 2 and 3. The procedure with the conditions on its alias FOL.
    std::string sql = "select X.BDCODEMP, X.BDCODCOL, X.BDCODDPN, X.BDTIPOCALCFIR, X.BDINFORMACAO, X.BDVALOR, "
                      "X.BDTIPOIMP, X.BDVALOR2, X.BDTITCOL, X.BDTITCOL2 ";
    // Selected just when the index set above sorts by it.
    if (prAgrupaCPF)
        sql += ", coalesce(COL.BDCPFCOL,X.bdcpfcol)bdcpfcol ";
    sql += "from SP_QRH_DECLARACAO_RENDIMENTOS_7(";
    auto condicao = [](const std::string &texto, const char *campo) {
        // Adds the alias, then takes off the bracket around the whole condition: "(BDCODEMP in
        // (1,2))" becomes "(FOL.BDCODEMP IN (1,2))", then "FOL.BDCODEMP IN (1,2))" and finally
        // "FOL.BDCODEMP IN (1,2)".
        std::string c = StringReplace(UpperCase(texto), campo, std::string("FOL.") + campo);
        c = StringReplace(c, std::string("(FOL.") + campo, std::string("FOL.") + campo);
        return QuotedStr(StringReplace(c, "))", ")"));
    };
    if (prExportarCol) {
        sql += Vazio(prEmp) ? "null," : condicao(prEmp, "BDCODEMP") + ",";
        // A range has no inner list, so removing its opening bracket would leave the closing one
        // behind: "(BDCODCOL between 1 and 9)" therefore just gets the alias. The text is not
        // upper-cased on this path, so the column must come in capitals.
        if (Vazio(prCol))
            sql += "null,";
        else if (UpperCase(prCol).find("BETWEEN") != std::string::npos)
            sql += QuotedStr(StringReplace(prCol, "BDCODCOL", "FOL.BDCODCOL")) + ",";
        else
            sql += condicao(prCol, "BDCODCOL") + ",";
    } else {
        // Conditions on code 0 stand in for the employees' ones, since null is what is passed for
        // "no condition".
        sql += QuotedStr("FOL.BDCODEMP = 0") + "," + QuotedStr("FOL.BDCODCOL = 0") + ",";
    }
    sql += S(prAnoCalendario);
    // Two further arguments for the lump-sum case; without them the procedure uses its own
    // defaults.
    if (prRRA)
        sql += ",0,true";
    sql += ") X ";
    // 4. The CPF of the employee's contract.
    if (prAgrupaCPF)
        sql += " left outer join QRH_EMP_TCOLCON COL on (COL.BDCODEMP = X.BDCODEMP and COL.BDCODCOL = X.BDCODCOL) ";
    // 5. Run in December of the year.
    SetCompentencia(prAnoCalendario * 100 + 12);
    SalvaTextoArquivoProjeto("DeclaracaoRendimentosQuadro7.sql", sql);
    CommandText(sql);
}

// Chains one select per kind of payroll calculation and one for the self-employed with "union
// all". The branches stay in the text even for a kind of beneficiary that is not exported: its
// condition is replaced by one that shuts its rows out, which keeps the columns the same.
void TFichaIRRFMGR::Select_DeclaracaoRendimentosRIO(bool prExportarCol, bool prExportarAut, const std::string &prEmp,
                                                    const std::string &prCol, const std::string &prAut,
                                                    int prAnoCalendario, bool prAgrupaCPF) {
    // 1. The order of the result, set on an empty result that has its columns.
    SetIndexFieldNames("");
    CommandText("select first 0 BDCODEMP, BDCODCOL, BDCPFCOL from QRH_EMP_TCOLCON");
    SetIndexFieldNames(prAgrupaCPF ? "BDCODEMP;BDCPFCOL" : "BDCODEMP;BDCODCOL");
    // 2. The conditions: a kind of beneficiary not exported gets one that no row meets.
    std::string empresa = CondicaoTexto(prEmp, "BDCODEMP");
    // The company condition is needed twice, because the self-employed procedure knows the record
    // under the alias SERV.
    const std::string empresaServ = Vazio(prEmp) ? "null" : QuotedStr(Qualifica(prEmp, "BDCODEMP", "SERV"));
    // Both texts are equal as long as employees are exported; they part below, where one tests for
    // null and the other for 0.
    std::string textoA = CondicaoTexto(prCol, "BDCODCOL"), textoB = textoA;
    std::string autonomo = Vazio(prAut) ? "null" : QuotedStr(CondicaoAutonomo(prAut));
    if (!prExportarCol && !prExportarAut)
        empresa = QuotedStr("FOL.BDCODEMP is null");
    if (!prExportarCol) {
        textoA = QuotedStr("FOL.BDCODCOL is null");
        textoB = QuotedStr("FOL.BDCODCOL = 0");
    }
    if (!prExportarAut)
        autonomo = QuotedStr("SERV.BDCODTER is null");
    // Carries the two months, the closing bracket of the procedure call and the alias: for 2023,
    // "202301, 202312) FIR ".
    const std::string meses = S(prAnoCalendario) + "01, " + S(prAnoCalendario) + "12) FIR ";
    // 3 to 5. The employees' exempt income of every kind of calculation. The records keep no study
    // grants apart, so the monthly, complementary and advance payrolls take their exempt income whole.
    std::string sql;
    // The payroll branches return no CPF, so they are wrapped in X and joined to the contract
    // once, after the loop.
    if (prAgrupaCPF)
        sql += "select X.BDCODEMP, X.BDCODCOL, X.BDCODTER, X.BDRENDISENTOSFIR, X.BDDESCRENDISENTOSFIR, COL.BDCPFCOL "
               "from (";
    // tipo is the ending of the procedure's name, textoB picks which employee condition it
    // receives, and semBolsa blanks the description when there is no amount.
    const struct {
        const char *tipo;
        bool textoB, semBolsa;
    } ramos[] = {{"FN", true, true},   {"INT", true, false},  {"FC", false, true},
                 {"AD", false, true},  {"FE", false, false},  {"FA", false, false},
                 {"13", false, false}, {"C13", false, false}, {"INT13", false, false}};
    // The first branch must not begin with "union all", as it may follow "from (" or open the
    // whole statement.
    bool primeiro = true;
    for (const auto &r : ramos) {
        sql += primeiro ? "" : "union all ";
        primeiro = false;
        sql += "select FIR.BDCODEMP, FIR.BDCODCOL, 0 BDCODTER, ";
        // An amount of 0 that has a description comes out with an empty one, so no label appears
        // without income.
        if (r.semBolsa)
            sql += "COALESCE(FIR.BDRENDISENTOS,0) BDRENDISENTOSFIR, case when COALESCE(FIR.BDRENDISENTOS,0) > 0 "
                   "then FIR.BDDRENDISENTOS else '' end BDDESCRENDISENTOSFIR ";
        else
            sql += "COALESCE(FIR.BDRENDISENTOS,0) BDRENDISENTOSFIR, FIR.BDDRENDISENTOS BDDESCRENDISENTOSFIR ";
        // For the first entry this reads from SP_QRHF_DADOS_IR_FN with the company, textoB and the
        // months.
        sql += std::string("from SP_QRHF_DADOS_IR_") + r.tipo + "(" + empresa + ", " + (r.textoB ? textoB : textoA) +
               ", " + meses;
    }
    // Closes the bracket opened before the loop, so the self-employed branch stays outside X and
    // must supply the CPF itself.
    if (prAgrupaCPF)
        sql += ") X left outer join QRH_EMP_TCOLCON COL on (COL.BDCODEMP = X.BDCODEMP and COL.BDCODCOL = X.BDCODCOL) ";
    // 6. The self-employed workers' exempt part of their services.
    sql += "union all select FAUT.BDCODEMP, 0 BDCODCOL, FAUT.BDCODTER, SUM(COALESCE(FAUT.BDBASEIRTOT, 0)) "
           "BDRENDISENTOSFIR, case when " +
           SoDigitos("RH.BDCPFMEITER") +
           " <> '' then cast('Honorário autônomo MEI' as varchar(200)) else cast('Contribuição transportador "
           "autônomo - Isento' as varchar(200)) end BDDESCRENDISENTOSFIR ";
    // Takes the sixth place, where the payroll branches have BDCPFCOL; the union gives the column
    // that name.
    if (prAgrupaCPF)
        sql += ", FAUT.BDCPFTER ";
    sql += "from QRHF_SP_CONS_IR_TERCEIROS(" + empresaServ + ", " + autonomo + ", " + S(prAnoCalendario) + "01, " +
           S(prAnoCalendario) +
           "12) FAUT left outer join TTERCEIRO_RH RH on (RH.BDCODTER = FAUT.BDCODTER) "
           "group by FAUT.BDCODEMP, FAUT.BDCODTER, BDDESCRENDISENTOSFIR ";
    if (prAgrupaCPF)
        sql += ", FAUT.BDCPFTER ";
    // 7. Run (the connection's month stays).
    SalvaTextoArquivoProjeto("DeclaracaoRendimentosRIO.sql", sql);
    CommandText(sql);
}

// The employee argument is not used: the consultation covers the whole company. The branches are
// read first, because the procedure needs their list as an argument, and then the countries of
// residence are joined to its rows.
void TFichaIRRFMGR::Select_Consulta5012(int prEmp, int /*prCol*/, int prRefPgto, bool prApuracaoMensal) {
    SetCompentencia(prRefPgto);
    // The branches of the company, in the order the database gives them.
    std::string filiais;
    {
        // Created without an owner, so the unique_ptr frees it at the end of the block, before the
        // main query runs.
        std::unique_ptr<TSQLMGR> sqlFiliais(TSQLMGR::CreateMgr(nullptr));
        sqlFiliais->CommandText("Select BDCODEMP from TEMPRESAS where BDCODMATRIZ = " + S(prEmp));
        // Branches 3 and 7 give "3, 7", with no comma at either end.
        for (sqlFiliais->First(); !sqlFiliais->Eof(); sqlFiliais->Next())
            filiais += (filiais.empty() ? "" : ", ") + sqlFiliais->FieldByName("BDCODEMP").AsString();
    }
    // A flag and the list go together: 1 with the quoted list, or 0 with null when the company has
    // no branches.
    const bool temFiliais = !filiais.empty();
    const std::string ref = S(prRefPgto);
    // The payment month is passed twice. The country of residence comes from the self-employed
    // worker's data when the row has such a code, and from the employee's registration otherwise.
    std::string sql = " SELECT SP.*, HIST.bdtributacaoexterior, case when SP.BDCODAUTONOMO > 0 then TER.BDCODPAISRES "
                      "else CAD.BDCODPAISRES end BDCODPAISRES FROM SP_QRHF_DADOS_IR_5012(" +
                      QuotedStr(S(prEmp)) + ", NULL, " + ref + ", " + ref + ", " + (temFiliais ? "1" : "0") + ", " +
                      (temFiliais ? QuotedStr(filiais) : "null") + ", 0, 0, " + (prApuracaoMensal ? "1" : "0") +
                      ") SP ";
    sql += " left outer join QRH_EMP_TCOL_HIST HIST on HIST.BDCODEMP = SP.BDCODEMP and HIST.BDCODCOL = SP.BDCODCOL ";
    // Takes the registration in force in the payment month: with versions 202301 and 202306, a
    // payment in 202305 uses 202301. Without the max, each version would repeat the row and its
    // amounts.
    sql += " left outer join QRH_EMP_TCOLCON_CAD CAD on CAD.BDCODEMP = SP.BDCODEMP and CAD.BDCODCOL = SP.BDCODCOL "
           "and CAD.BDREFCOL =(select max(C2.BDREFCOL) from QRH_EMP_TCOLCON_CAD C2 where C2.BDCODEMP = SP.BDCODEMP "
           "and C2.BDCODCOL = SP.BDCODCOL and C2.BDREFCOL <= " +
           ref + ")";
    // As for the employee, but references without a country are passed over: if 202301 has one and
    // 202304 has none, a payment in 202305 uses 202301.
    sql += " left outer join TTERCEIRO_REF TER on TER.BDCODTER = SP.BDCODAUTONOMO and TER.BDREFEMP = (select "
           "max(T2.BDREFEMP) from TTERCEIRO_REF T2 where T2.BDCODTER = SP.BDCODAUTONOMO and T2.BDCODPAISRES is not "
           "null and T2.BDREFEMP <= " +
           ref + ")";
    sql += " ORDER BY SP.BDCODEMP, SP.BDCODLOT, SP.BDCODCOL ";
    // The text is saved before it is run, so it is already on hand if the query fails.
    SalvaTextoArquivoProjeto("Select_Consulta5012.sql", sql);
    CommandText(sql);
}

} // namespace folha
