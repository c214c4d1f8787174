// The vacation provision's stored rows as the runs, the balances, the zeroing, the termination and the
// reports read them: the selects of the provision manager.
#include "payroll/vacation/uProvisaoFeriasDBMGR.h"

#include "platform/Exceptions.h"
#include "platform/Referencia.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uContabilizacao.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovcomp/uObjetosJOV.h"
#include "platform/jovcomp/uQEF_EMP_TCADEMPREENDIMENTOMGR.h"
#include "platform/jovcomp/uSalvaTexto.h"
#include "platform/jovcomp/uStatusProcesso.h"
#include "platform/ombrel/uParametrosRelatorio_RH.h"

namespace folha {

namespace {

// Integers enter the SQL as bare digits, while text values in these selects go through QuotedStr.
std::string S(int v) { return std::to_string(v); }

//! The eight amounts of the header table, in the order of a line.
const char *const ColunasValores[] = {"BDFERIASPFER",   "BDUMTERCOPFER", "BDFGTSPFER",   "BDINSSPFER",
                                      "BDTERCFPASPFER", "BDCNAERATPFER", "BDRATAPOPFER", "BDPISPFER"};

//! " (pf.BDFERIASPFER <> 0) or ... (pf.BDPISPFER <> 0)": some amount of the row is not zero.
std::string AlgumValor(const std::string &prAlias, bool prMinusculas) {
    // The result has no outer parentheses, so a caller that joins it with " and " must wrap it.
    // Otherwise the first " or " would end that condition and let in rows of other lines or
    // months.
    std::string t;
    for (const char *c : ColunasValores) {
        const std::string coluna = prMinusculas ? LowerCase(c) : std::string(c);
        // The text is still empty only on the first turn, so the separator appears between tests
        // and never in front.
        t += std::string(t.empty() ? "" : " or ") + "(" + prAlias + coluna + " <> 0)";
    }
    return t;
}

} // namespace

// --- selects -------------------------------------------------------------------------------------

int TProvisaoFeriasMGR::GetTemProvisaoFeriasAnterior(TComponent *prSender, int prCodEmp, int prCodCol,
                                                     int prAnoMesAtual) {
    // The search runs on a manager of its own, so the rows this object has open are not replaced.
    std::unique_ptr<TSQLMGR> q(TSQLMGR::CreateMgr(prSender));
    // Asked for every employee of a run: bound, so that each statement is prepared once.
    const Variant emp(prCodEmp), col(prCodCol), mes(prAnoMesAtual);
    // Descending order with "first 1" gives the latest stored month strictly before the current
    // one. For 202403 with 202311 and 202312 stored, it is 202312.
    q->CommandText("select first 1 BDREFPFER from QRHF_EMP_TPROVISAOFERIAS where BDCODEMP = ? and BDCODCOL = ? and "
                   "BDREFPFER < ? order by BDREFPFER DESC ",
                   {emp, col, mes});
    // No earlier row becomes 0, which the overload below answers with 0, meaning there is no gap
    // to report.
    return GetTemProvisaoFeriasAnterior(prSender, prCodEmp, prCodCol, prAnoMesAtual,
                                        q->IsEmpty() ? 0 : int(q->FN("BDREFPFER").AsInteger()));
}

// Classifies a gap between the employee's last stored month and the current one. The result is 0
// when there is no gap or a situation record accounts for it, 2 when the current month has a row
// in one of the two complementary tables, and 1 when neither is found. A caller that already knows
// the last month avoids the first select by calling this overload directly.
int TProvisaoFeriasMGR::GetTemProvisaoFeriasAnterior(TComponent *prSender, int prCodEmp, int prCodCol,
                                                     int prAnoMesAtual, int prUltimaAnterior) {
    const int anterior = IncReferencia(prAnoMesAtual, -1);
    // For 202403 the month before is 202402: a last month of 202402 is continuous and ends here,
    // while 202312 leaves a gap and goes on to the selects.
    if (prUltimaAnterior == 0 || prUltimaAnterior == anterior)
        return 0;
    std::unique_ptr<TSQLMGR> q(TSQLMGR::CreateMgr(prSender));
    const Variant emp(prCodEmp), col(prCodCol), mes(prAnoMesAtual);
    // The placeholders are positional, so the same three values are passed twice, once for each
    // half of the union. Only the presence of a row matters, so repeats kept by "union all" do no
    // harm.
    q->CommandText("select BDCODEMP, BDCODCOL from QRHF_EMP_TFOLHACOMP where BDCODEMP = ? and BDCODCOL = ? and "
                   "BDREFCOMP = ? union all select BDCODEMP, BDCODCOL from QRHF_EMP_TFOLTOMCOMP where BDCODEMP = ? "
                   "and BDCODCOL = ? and BDREFCOMP = ?",
                   {emp, col, mes, emp, col, mes});
    // This test comes before the situations, so 2 prevails even for an employee whose situation
    // would have given 0.
    if (!q->IsEmpty())
        return 2;
    // The situation is looked up on the first day of the month before, 2024-02-01 for 202403, or
    // accepted when it has no end date. The cast gives the server a type for the parameter.
    q->CommandText("select * from QRH_EMP_TSITCOL where BDCODEMP = ? and BDCODCOL = ? and ((BDDATAFIMSIT is null) or "
                   "(cast(? as date) between BDDATAINISIT and BDDATAFIMSIT))",
                   {emp, col, Variant(PrimeiroDiaMes(anterior))});
    return q->IsEmpty() ? 1 : 0;
}

// Builds the text without running it: the balance lines of the month before prAnoMes that have
// some amount other than zero. SelectPeriodosComSaldo runs the same text.
std::string TProvisaoFeriasMGR::GetSqlPeriodosComSaldo(const std::string &prEmp, const std::string &prCol,
                                                       int prAnoMes) {
    std::string sql =
        " select * from qrhf_emp_tprovisaoferias pf where pf.bdlinhapfer = " + S(Ord(TTipoProvisaoFerias::tpFerSaldo)) +
        " and (" + AlgumValor("pf.", false) + ") ";
    // The employee condition is nested under the company's: given alone it is ignored, and the
    // select then covers every company.
    if (!prEmp.empty()) {
        sql += " and " + prEmp;
        if (!prCol.empty())
            sql += " and " + prCol;
    }
    // The balance a month starts from is the one stored in the month before, so 202401 reads the
    // rows of 202312.
    sql += " and pf.bdrefpfer = " + S(IncReferencia(prAnoMes, -1));
    SalvaTextoArquivoProjeto("SelectPeriodoAquisitivoComSaldo.sql", sql);
    return sql;
}

void TProvisaoFeriasMGR::SelectPeriodosComSaldo(const std::string &prEmp, const std::string &prCol, int prAnoMes) {
    // The select opens on this manager itself, so the caller reads the rows from this object and
    // any earlier result is replaced.
    CommandText(GetSqlPeriodosComSaldo(prEmp, prCol, prAnoMes));
}

void TProvisaoFeriasMGR::SelectTotalPagoProvisoes(const std::string &prEmp, const std::string &prCol,
                                                  const std::string &prWhereAux, int prReferencia, int prAnoMesAtual) {
    std::string sql = " select pf.bdcodemp,pf.bdcodcol,pf.bdiniperaquispfer, pf.bdlinhapfer, ";
    bool primeira = true;
    for (const char *c : ColunasValores) {
        const std::string coluna = LowerCase(c);
        // Each sum keeps the name of its column, so the totals are read by the same field names as
        // the stored rows.
        sql += std::string(primeira ? " " : ", ") + "sum(pf." + coluna + ") " + coluna;
        primeira = false;
    }
    // The test for some amount acts on the rows before they are summed. A row with eight zeros is
    // left out, but a group of 100 and -100 still comes back, with a sum of 0.
    sql += " from qrhf_emp_tprovisaoferias pf where pf.bdlinhapfer" +
           std::string(prAnoMesAtual > 0 ? " in (8, 11) " : " = 11 ") + " and " + " ( " + AlgumValor("pf.", true) +
           " ) " + " and pf.bdrefpfer < " + S(prReferencia);
    if (!prEmp.empty()) {
        sql += " and " + prEmp;
        if (!prCol.empty())
            sql += " and " + prCol;
    }
    if (!prWhereAux.empty())
        sql += " and " + prWhereAux;
    // The four columns selected without a sum must all be listed here, or the server rejects the
    // statement.
    sql += " group by pf.bdcodemp,pf.bdcodcol,pf.bdiniperaquispfer, pf.bdlinhapfer ";
    SalvaTextoArquivoProjeto("TotalPagoProvisaoFerias.sql", sql);
    CommandText(sql);
}

// Opens an empty result with the same column names, in the same order, as
// SelectTotalPagoProvisoes. Code that reads those fields works unchanged and simply finds no rows,
// so a column added to one select has to be added to the other.
void TProvisaoFeriasMGR::SelectTotalPagoProvisoesSemPA() {
    std::string sql = "select first 0 pf.bdcodemp,pf.bdcodcol,pf.bdiniperaquispfer, pf.bdlinhapfer";
    for (const char *c : ColunasValores)
        sql += ", pf." + LowerCase(c);
    sql += " from qrhf_emp_tprovisaoferias pf";
    SalvaTextoArquivoProjeto("TotalPagoProvisaoFeriasSemPA.sql", sql);
    CommandText(sql);
}

void TProvisaoFeriasMGR::Select_AcertoPagtoAntesRescisao(int prEmp, int prCol, int prRef) {
    const std::string sql = "select pf.* from QRHF_EMP_TPROVISAOFERIAS pf join QRH_EMP_TRESCISAO resc on "
                            "(resc.BDCODEMP = pf.BDCODEMP and resc.BDCODCOL = pf.BDCODCOL) where pf.BDCODEMP = ? and "
                            "pf.BDCODCOL = ? and pf.BDREFPFER >= resc.BDREFRESCISAO and pf.BDREFPFER < ? and "
                            "BDLINHAPFER = 8";
    const std::vector<Variant> valores = {Variant(prEmp), Variant(prCol), Variant(prRef)};
    // The saved text is made from the statement together with its values, since the statement
    // alone shows only question marks.
    SalvaTextoArquivoProjeto("AcertoPgtoProvisaoFeriasAntesRescisao.sql", TScriptItem{sql, valores}.Text());
    CommandText(sql, valores);
}

namespace {

//! The company and employee conditions as the balance procedure takes them (texts, or null), followed by
//! its other arguments: bound, so that the call is prepared once whatever the employees.
std::vector<Variant> ArgumentosProcedimento(const std::string &prEmp, const std::string &prCol,
                                            std::initializer_list<Variant> prOutros) {
    // These two elements fill the first two placeholders, so their order is fixed. An employee
    // condition is passed even when the company's is empty, unlike in the selects that nest one
    // under the other.
    std::vector<Variant> a{prEmp.empty() ? Variant() : Variant(CondEmpProvisao(prEmp, "PFER.")),
                           prCol.empty() ? Variant() : Variant(CondColProvisao(prCol, "PFER."))};
    // The remaining arguments are appended in the order given, which must be that of the
    // placeholders in the caller's statement.
    a.insert(a.end(), prOutros);
    return a;
}

} // namespace

// Runs the balance procedure for one line or, with a negative prLinha, with null in its place.
// Zero cannot stand for "no line" because it is itself a line number, one the report also selects.
void TProvisaoFeriasMGR::Select_SaldoProvisoes(const std::string &prEmp, const std::string &prCol, int prAnoMes,
                                               int prLinha, bool prMensal) {
    const std::string sql =
        "select * from SP_QRHF_EMP_TPROVISAOFERIAS(?, ?, ?, ?, ?) order by bdcodemp, bdcodcol, BDINIPERAQUISPFER ";
    // Two values come from the conditions and three from this list, which together match the five
    // question marks. A change to one side needs the same change to the other.
    const std::vector<Variant> a = ArgumentosProcedimento(
        prEmp, prCol, {Variant(prAnoMes), prLinha < 0 ? Variant() : Variant(prLinha), Variant(prMensal ? 1 : 0)});
    SalvaTextoArquivoProjeto("SaldoProvisaoFerias.sql", TScriptItem{sql, a}.Text());
    CommandText(sql, a);
}

// The same procedure with the line fixed at 12 and the monthly flag at 1 in the text, which leaves
// three values to bind. There is no "order by", so callers cannot count on the order of the rows.
void TProvisaoFeriasMGR::Select_SaldoInicialProvisoes(const std::string &prEmp, const std::string &prCol,
                                                      int prAnoMes) {
    const std::string sql = "select * from SP_QRHF_EMP_TPROVISAOFERIAS(?, ?, ?, 12, 1)";
    const std::vector<Variant> a = ArgumentosProcedimento(prEmp, prCol, {Variant(prAnoMes)});
    SalvaTextoArquivoProjeto("SaldoInicialProvisaoFerias.sql", TScriptItem{sql, a}.Text());
    CommandText(sql, a);
}

// The line is a literal null and the fifth argument is left off, which Firebird accepts only when
// the procedure declares a default for it.
void TProvisaoFeriasMGR::Select_SomaProvisoes(const std::string &prEmp, const std::string &prCol, int prAnoMes) {
    const std::string sql = "select * from SP_QRHF_EMP_TPROVISAOFERIAS(?, ?, ?, null)";
    const std::vector<Variant> a = ArgumentosProcedimento(prEmp, prCol, {Variant(prAnoMes)});
    SalvaTextoArquivoProjeto("SomaProvisaoFerias.sql", TScriptItem{sql, a}.Text());
    CommandText(sql, a);
}

void TProvisaoFeriasMGR::Select_ProvisaoFeriasNaoZeradaNoMes(int prEmp, int prCol, int prRef,
                                                             const std::string &prIniPerAquis) {
    // The period start goes in as a quoted literal, so prIniPerAquis must be written in a form the
    // server can compare with the column.
    const std::string sql = "select first 1 BDCODEMP, BDCODCOL, BDINIPERAQUISPFER, BDREFPFER from "
                            "QRHF_EMP_TPROVISAOFERIAS where BDCODEMP = " +
                            S(prEmp) + " and BDCODCOL = " + S(prCol) + " and BDREFPFER = " + S(prRef) +
                            " and BDINIPERAQUISPFER = " + QuotedStr(prIniPerAquis) + " and BDLINHAPFER <> " + "15";
    SalvaTextoArquivoProjeto("ProvisaoFeriasNaoZeradasNoMes.sql", sql);
    CommandText(sql);
}

// Selects the employees who were in the company in the month before prRef and have no provision
// row there. For prRef 202403 they were admitted up to 202402, have no termination or one after
// 202402, and nothing stored in 202402.
void TProvisaoFeriasMGR::Select_ProvisaoFeriasParaZeramento(const std::string &prEmp, const std::string &prCol,
                                                            int prRef) {
    // The list is emptied before the new selection, so entries from an earlier one do not carry
    // over.
    FListaProvZerada.clear();
    const std::string ant = S(IncReferencia(prRef, -1));
    // The month is selected as a constant named BDREFPFER, so each row carries the reference it
    // lacks in the provision table. The outer join keeps employees without a termination, whose
    // date is then null. The comparison is strict, so a termination in that same month leaves the
    // employee out.
    std::string sql =
        "select COL.BDCODEMP, COL.BDCODCOL, " + ant + " BDREFPFER " + "from QRH_EMP_TCOLCON COL " +
        "left outer join QRH_EMP_TRESCISAO RESC on (RESC.BDCODEMP = COL.BDCODEMP and RESC.BDCODCOL = "
        "COL.BDCODCOL) " +
        "where COL.BDREFADMCOL <= " + ant + " " +
        "and ((RESC.BDDATARESCISAO is null) or (RESC.BDDATARESCISAO is not null and "
        "RESC.BDREFRESCISAO > " +
        ant + ")) " + "and not exists ( " + "select PROV.BDCODEMP, PROV.BDCODCOL, PROV.BDREFPFER " +
        "from QRHF_EMP_TPROVISAOFERIAS PROV " +
        "where PROV.BDCODEMP = COL.BDCODEMP and PROV.BDCODCOL = COL.BDCODCOL and PROV.BDREFPFER = " + ant + ") ";
    if (!prEmp.empty()) {
        // The company code exists in both COL and RESC, so the condition must carry the alias or
        // the name would be ambiguous.
        sql += " and " + CondEmpProvisao(prEmp, "COL.");
        // The condition is put in upper case first, so that the column name is found however it
        // was written.
        if (!prCol.empty())
            sql += " and " + StringReplace(UpperCase(prCol), "BDCODCOL", "COL.BDCODCOL");
    }
    CommandText(sql);
}

// Builds, without running it, the select of the employees with a complementary payroll in prAnoMes
// that refers back to their termination month. The payroll must also hold an item whose code
// starts with one of six prefixes. One half reads the payroll tables and the other their
// counterparts by BDREFTOMADOR, with the same conditions.
std::string TProvisaoFeriasMGR::GetSelect_ProvisaoFeriasRescFC(const std::string &prEmp, const std::string &prCol,
                                                               int prAnoMes) {
    const std::string mes = S(prAnoMes);
    // The conditions of each where clause, qualified by the alias, each after " and ".
    const auto condicoes = [&](const std::string &prAlias) {
        // Each half needs the conditions twice, inside the "exists" on FCV and outside on FC,
        // hence the alias as a parameter. Here the employee condition applies even without a
        // company.
        std::string c;
        if (!prEmp.empty())
            c += " and " + CondEmpProvisao(prEmp, prAlias);
        if (!prCol.empty())
            c += " and " + CondColProvisao(prCol, prAlias);
        return c + " ";
    };
    // The text opens two parentheses and leaves the last test open. Each further prefix closes the
    // previous test and opens its own, and the final "))" closes the last test and the group. It
    // reads "((… '7.010') or (… '7.012') … or (… '7.033')) and ".
    std::string t = "((V.BDCLAVER starting with " + QuotedStr("7.010");
    for (const char *c : {"7.012", "7.030", "7.031", "7.032", "7.033"})
        t += ") or " + std::string("(V.BDCLAVER starting with ") + QuotedStr(c);
    t += ")) and ";
    // The first six characters of BDREFFC are the month of the complementary payroll, compared as
    // a number. For prAnoMes 202405, a termination in 202403 matches rows with BDREFFN 202403 and
    // BDREFCOMP 202405. Although V is outer joined, the prefix test rejects items without a row
    // there. The constant BDQTD only matches the column count of the other half.
    const std::string a =
        "select FC.BDCODEMP, FC.BDCODCOL, FC.BDREFFN, FC.BDREFCOMP, 0 BDQTD from QRHF_EMP_TFOLHACOMP FC "
        "join QRH_EMP_TRESCISAO RESC on (RESC.BDCODEMP = FC.BDCODEMP and RESC.BDCODCOL = FC.BDCODCOL and "
        "RESC.BDREFRESCISAO = FC.BDREFFN) where exists ( select FCV.BDCODEMP, FCV.BDCODCOL, FCV.BDREFFN, FCV.BDREFFC "
        "from QRHF_EMP_TVERBAFC FCV left outer join QRH_BASE_TVERBAS V on (V.BDCODVER = FCV.BDCODVER) "
        "where CAST(SUBSTRING(FCV.BDREFFC FROM 1 FOR 6) AS INTEGER) = " +
        mes + " and " + "CAST(SUBSTRING(FCV.BDREFFC FROM 1 FOR 6) AS INTEGER) > FCV.BDREFFN and " + t +
        "FCV.BDCODEMP = FC.BDCODEMP and FCV.BDCODCOL = FC.BDCODCOL and FCV.BDREFFN = FC.BDREFFN and FCV.BDREFFC = "
        "FC.BDREFFC " +
        condicoes("FCV.") + "group by FCV.BDCODEMP, FCV.BDCODCOL, FCV.BDREFFN, FCV.BDREFFC " + ") and " +
        "FC.BDREFCOMP = " + mes + " and FC.BDREFCOMP > FC.BDREFFN " + condicoes("FC.");
    // This half also matches BDORDEM, since one reference can have several rows here. COUNT(*)
    // with the grouping added below folds them into one row for each employee, reference and
    // month.
    const std::string b =
        "select FC.BDCODEMP, FC.BDCODCOL, FC.BDREFTOMADOR, FC.BDREFCOMP, COUNT(*) BDQTD from QRHF_EMP_TFOLTOMCOMP FC "
        "join QRH_EMP_TRESCISAO RESC on (RESC.BDCODEMP = FC.BDCODEMP and RESC.BDCODCOL = FC.BDCODCOL and "
        "RESC.BDREFRESCISAO = FC.BDREFTOMADOR) where exists ( select FCV.BDCODEMP, FCV.BDCODCOL, FCV.BDREFTOMADOR, "
        "FCV.BDREFFC from QRHF_EMP_TVERBAFCTOMADOR FCV left outer join QRH_BASE_TVERBAS V on (V.BDCODVER = "
        "FCV.BDCODVER) where CAST(SUBSTRING(FCV.BDREFFC FROM 1 FOR 6) AS INTEGER) = " +
        mes + " and " + "CAST(SUBSTRING(FCV.BDREFFC FROM 1 FOR 6) AS INTEGER) > FCV.BDREFTOMADOR and " + t +
        "FCV.BDCODEMP = FC.BDCODEMP and FCV.BDCODCOL = FC.BDCODCOL and FCV.BDREFTOMADOR = FC.BDREFTOMADOR and "
        "FCV.BDREFFC = FC.BDREFFC and FCV.BDORDEM = FC.BDORDEM " +
        condicoes("FCV.") + "group by FCV.BDCODEMP, FCV.BDCODCOL, FCV.BDREFTOMADOR, FCV.BDREFFC " + ") and " +
        "FC.BDREFCOMP = " + mes + " and FC.BDREFCOMP > FC.BDREFTOMADOR " + condicoes("FC.");
    // The "group by" is appended after the second half and so applies to that half alone. The
    // union takes its column names from the first half, so BDREFTOMADOR comes out as BDREFFN. An
    // employee found in both halves can appear twice, because "union all" does not merge them.
    const std::string sql = "select BDCODEMP, BDCODCOL, BDREFFN, BDREFCOMP from (" + a + " union all " + b +
                            " group by FC.BDCODEMP, FC.BDCODCOL, FC.BDREFTOMADOR, FC.BDREFCOMP )";
    SalvaTextoArquivoProjeto("ProvisaoComplementarFerias.sql", sql);
    return sql;
}

// Opens the stored rows with the names of company, employee and cost centre for consultation.
// Every filter is optional, and a prAAAAMM of 0 brings all months.
void TProvisaoFeriasMGR::SelectConsulta(const std::string &prEmp, const std::string &prCol, int prAAAAMM) {
    std::string where;
    if (!prEmp.empty()) {
        where += StringReplace(prEmp, "BDCODEMP", "PFER.BDCODEMP") + " ";
        // The employee condition starts with "and" and is therefore added only after the
        // company's.
        if (!prCol.empty())
            where += "and " + StringReplace(prCol, "BDCODCOL", "PFER.BDCODCOL") + " ";
    }
    if (prAAAAMM != 0) {
        where += std::string(where.empty() ? "" : "and ") + "PFER.BDREFPFER = " + S(prAAAAMM) + " ";
        // Both branches set the month before the select runs, the current month when none was
        // asked, so one left by an earlier call is not used.
        SetCompentencia(prAAAAMM);
    } else
        SetCompentencia(TDateTime::Today().Referencia());
    // All joins are outer, so a provision row still shows when its company, employee or centre has
    // no record. Within an employee the latest month comes first, followed by the order of periods
    // and lines.
    const std::string sql =
        "select PFER.BDCODEMP, PFER.BDCODCOL, PFER.BDPLANOCC, PFER.BDORDEMCCPFER, PFER.BDLINHAPFER, "
        "PFER.BDINIPERAQUISPFER, PFER.BDREFPFER, PFER.BDSALBASEPFER, PFER.BDADICIONAISPFER, PFER.BDMEDIASPFER, "
        "PFER.BDOUTRASBASESPFER, PFER.BDFERIASPFER, PFER.BDUMTERCOPFER, PFER.BDFGTSPFER, PFER.BDINSSPFER, "
        "PFER.BDTERCFPASPFER, PFER.BDCNAERATPFER, PFER.BDRATAPOPFER, PFER.BDPISPFER, PFER.BDTOTPFER, "
        "PFER.BDPROPPFER, PFER.BDBASEFGTSPFER, PFER.BDBASEINSSPFER, PFER.BDBASEPISPFER, PFER.BDRESCISAOPFER, "
        "PFER.BDCODCENTRO, PFER.BDCODTPCC, PFER.BDPORTOMADORPFER, PFER.BDDATAVENCPFER, PFER.BDPRPFER, "
        "PFER.BDSDPFER, EMP.BDNOMEMP, COLCAD.BDNOMCOL, TOM.BDNOMETOM, CC.BDNOMCTA " +
        std::string("from QRHF_EMP_TPROVISAOFERIAS PFER ") +
        "left outer join VW_TEMPRESAS_REF EMP on (EMP.BDCODEMP = PFER.BDCODEMP) " +
        "left outer join VW_QRH_EMP_TCOLCON_CAD COLCAD on (COLCAD.BDCODEMP = PFER.BDCODEMP and COLCAD.BDCODCOL = "
        "PFER.BDCODCOL) " +
        "left outer join QRH_BASE_TCUSTOM TOM on (TOM.BDCODCENTRO = PFER.BDCODCENTRO and TOM.BDCODTPCC = "
        "PFER.BDCODTPCC) " +
        "left outer join CENTROS_TPCC CC on (CC.BDCODCENTRO = PFER.BDCODCENTRO and CC.BDCODTPCC = PFER.BDCODTPCC) " +
        (where.empty() ? std::string() : " where " + where) +
        " order by PFER.BDCODEMP, PFER.BDCODCOL, PFER.BDREFPFER desc, PFER.BDINIPERAQUISPFER, PFER.BDPLANOCC, "
        "PFER.BDORDEMCCPFER, PFER.BDLINHAPFER ";
    SalvaTextoArquivoProjeto("ConsultaProvisaoFerias.sql", sql);
    CommandText(sql);
}

// Opens the report's rows in four steps: the columns, an optional join that restricts the
// employees by situation, the fixed joins, and the filters. With prPorCC the rows come from the
// cost centre view instead of the table, under the same alias, so the rest of the text serves
// both.
void TProvisaoFeriasMGR::Select_Relatorio_Provisao(const std::string &prEmp, const std::string &prCol, int prAAAAMM,
                                                   const TParametrosRelatorio_RH &prParRel, bool prPorCC) {
    const std::string ini = SqlDate(PrimeiroDiaMes(prAAAAMM)), fim = SqlDate(UltimoDiaMes(prAAAAMM));
    std::string sql =
        "select PFER.BDCODEMP, PFER.BDCODCOL, PFER.BDLINHAPFER, PFER.BDREFPFER, PFER.BDINIPERAQUISPFER, "
        "PFER.BDORDEMCCPFER, PFER.BDPLANOCC, PFER.BDCODCENTRO, PFER.BDSALBASEPFER, PFER.BDADICIONAISPFER, "
        "PFER.BDMEDIASPFER, PFER.BDOUTRASBASESPFER, PFER.BDCODTPCC, PFER.BDFERIASPFER, PFER.BDUMTERCOPFER, "
        "PFER.BDFGTSPFER, PFER.BDINSSPFER, PFER.BDTERCFPASPFER, PFER.BDCNAERATPFER, PFER.BDRATAPOPFER, "
        "PFER.BDPISPFER, PFER.BDBASEFGTSPFER, PFER.BDBASEINSSPFER, PFER.BDRESCISAOPFER, PFER.BDBASEPISPFER, "
        "PFER.BDPROPPFER, PFER.BDTOTPFER, PFER.BDPORTOMADORPFER, PFER.BDFALTASPFER, PFER.BDDATAVENCPFER, "
        "PFER.BDPORTOMADORPFER, PFER.BDMVPFER, PFER.BDPRPFER, PFER.BDSDPFER, EMP.BDNOMEMP, COLCAD.BDNOMCOL, "
        "COL.BDDATAADMCOL, RESC.BDDATARESCISAO, CC.BDNOMETOM, TPCC.BDCTALON, TPCC.BDNOMCTA, CVINC.BDCODCLA, "
        "CV.BDCODSINTRAB, CVD.BDCODTFUC, EMPPAR.BDTIPOEMIGUIAS, "
        "extract(YEAR from PFER.BDINIPERAQUISPFER)||substring(PFER.BDINIPERAQUISPFER from 6 for 2) BDREFPERAQUI, "
        "(select BDRETORNO from PREENCHE_ESQUERDA(CAST(COALESCE(PFER.BDCODTPCC, 0) as VARCHAR(10)), 10, " +
        QuotedStr("0") + ")) BDCENTROTPCC " + ",case when PFER.BDLINHAPFER = 14 then " + QuotedStr("07.1") +
        " else lpad(cast(PFER.BDLINHAPFER as varchar(5)),2,0) end bdordem, " + "Upper(COLCAD.BDNOMCOL) BDNOMCOLUPPER " +
        (prPorCC ? "from VW_QRHF_EMP_TPROVISAOFERIAS_CC PFER " : "from QRHF_EMP_TPROVISAOFERIAS PFER ");
    // The position in the table is the value of FSitColaborador, so the order of the entries must
    // not change. Entry 1 is blank because that value applies no restriction.
    static const char *const situacoes[][2] = {{"SP_SOMENTE_ATIVOS", "SA"},
                                               {"", ""},
                                               {"SP_SOMENTE_DEMITIDOS", "SD"},
                                               {"SP_SOMENTE_ADMITIDOS_MES", "SAM"},
                                               {"SP_SOMENTE_DEMITIDOS_MES", "SDM"},
                                               {"SP_ATIVOS_SEM_DEMITIDOS_MES", "ASDM"},
                                               {"SP_ATI_SEM_DEM_COM_TRANSF", "ASDMT"},
                                               {"SP_ATI_SEM_AFAST_MES_INT", "ASAMI"},
                                               {"SP_AFASTADOS_MES_INTEIRO", "AMI"}};
    const int sit = prParRel.FSitColaborador;
    // A value outside 0 to 8 is treated like 1: no join is added and employees of every situation
    // come in.
    if (sit >= 0 && sit <= 8 && sit != 1) {
        const std::string proc = situacoes[sit][0], a = situacoes[sit][1];
        // The inner join drops the employees the procedure does not return. Procedure 2 takes only
        // the last day of the month, the others the first and the last. Value 0 gives "join
        // SP_SOMENTE_ATIVOS(first, last) SA on (…)".
        sql += "join " + proc + "(" + (sit == 2 ? fim : ini + ", " + fim) + ") " + a + " on (" + a +
               ".BDCODEMP = PFER.BDCODEMP and " + a + ".BDCODCOL = PFER.BDCODCOL) ";
    }
    // Company and contract are required, while the other joins are outer and do not drop rows. The
    // termination is attached only from its own month on: with one in 202403, the row of 202402
    // shows no termination date.
    sql += "join VW_TEMPRESAS_REF EMP on (EMP.BDCODEMP = PFER.BDCODEMP) "
           "join QRH_EMP_TCOLCON COL on (COL.BDCODEMP = PFER.BDCODEMP and COL.BDCODCOL = PFER.BDCODCOL) "
           "left outer join VW_QRH_EMP_TCOLCON_CAD COLCAD on (COLCAD.BDCODEMP = PFER.BDCODEMP and "
           "COLCAD.BDCODCOL = PFER.BDCODCOL) "
           "left outer join QRH_EMP_TRESCISAO RESC on (RESC.BDCODEMP = PFER.BDCODEMP and RESC.BDCODCOL = "
           "PFER.BDCODCOL and RESC.BDREFRESCISAO <= PFER.BDREFPFER) "
           "left outer join QRH_BASE_TCUSTOM CC on (CC.BDCODCENTRO = PFER.BDCODCENTRO and CC.BDCODTPCC = "
           "PFER.BDCODTPCC) "
           "left outer join CENTROS_TPCC TPCC on (TPCC.BDCODCENTRO = PFER.BDCODCENTRO and TPCC.BDCODTPCC = "
           "PFER.BDCODTPCC) "
           "left outer join VW_QRH_EMP_TCOLCON_VINC CVINC on (CVINC.BDCODEMP = PFER.BDCODEMP and "
           "CVINC.BDCODCOL = PFER.BDCODCOL) "
           "left outer join VW_QRH_EMP_TCOL_VINC CV on (CV.BDCODEMP = PFER.BDCODEMP and CV.BDCODCOL = "
           "PFER.BDCODCOL) "
           "left outer join VW_QRH_EMP_TCOL_VINCDIA CVD on (CVD.BDCODEMP = PFER.BDCODEMP and CVD.BDCODCOL = "
           "PFER.BDCODCOL) "
           // The company parameters in force in the report's month (one row per company).
           "left outer join VW_QRHF_BASE_TEMPPAR EMPPAR on (EMPPAR.BDCODEMP = PFER.BDCODEMP) ";
    // This condition is always present, so each filter below can simply start with " and ".
    sql += " WHERE PFER.BDLINHAPFER in (0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 14) ";
    // Each filter names its column bare and receives here the alias of the table that has it,
    // since several joined tables share the same names.
    if (!prEmp.empty())
        sql += " and " + StringReplace(prEmp, "BDCODEMP", "PFER.BDCODEMP");
    if (!prCol.empty())
        sql += " and " + StringReplace(prCol, "BDCODCOL", "PFER.BDCODCOL");
    if (prAAAAMM != 0)
        sql += " and PFER.BDREFPFER = " + S(prAAAAMM);
    if (!prParRel.FCentrosTomadores.empty())
        sql += " and " + StringReplace(prParRel.FCentrosTomadores, "BDCODTPCC", "PFER.BDCODTPCC");
    // CVINC, CV and CVD come from outer joins, so an employee without a row there has null and
    // fails a comparison made by these filters.
    if (!prParRel.FClasses.empty())
        sql += " and " + StringReplace(prParRel.FClasses, "BDCODCLA", "CVINC.BDCODCLA");
    if (!prParRel.FSindicatos.empty())
        sql += " and " + StringReplace(prParRel.FSindicatos, "BDCODSINTRAB", "CV.BDCODSINTRAB");
    if (!prParRel.FFuncoes.empty())
        sql += " and " + StringReplace(prParRel.FFuncoes, "BDCODTFUC", "CVD.BDCODTFUC");
    sql += " and PFER.BDLINHAPFER <> " + std::string("15");
    // The month is set before the select is opened, the same order SelectConsulta keeps.
    SetCompentencia(prAAAAMM);
    SalvaTextoArquivoProjeto("RelProvFerias.sql", sql);
    CommandText(sql);
    // The select has no "order by"; the order comes from these fields, which must all be among its
    // columns. By centre and by name it starts "BDCODEMP;BDCENTROTPCC;BDNOMCOLUPPER;BDCODCOL". The
    // code after the name keeps employees with equal names apart.
    SetIndexFieldNames(std::string("BDCODEMP") + (prPorCC ? ";BDCENTROTPCC" : "") +
                       (prParRel.FOrdemImpressao == 1 ? ";BDNOMCOLUPPER" : "") +
                       ";BDCODCOL;BDREFPFER;BDINIPERAQUISPFER;BDORDEM;BDLINHAPFER");
}

} // namespace folha
