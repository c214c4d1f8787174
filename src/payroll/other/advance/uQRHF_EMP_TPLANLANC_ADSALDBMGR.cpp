/*
 * Reads, checks and writes the launch plan of the salary advance with SQL on the current
 * connection. A row is identified by company, employee, pay item and date; the duplicate check,
 * the update and the delete all use these four values. Checking and writing are separate steps:
 * neither the insert nor the update calls the validation, so a caller has to run it first and
 * write only when it answers true. The calculation's read goes through the manager's own command
 * text, while the consultation returns plain structs detached from it.
 */
#include "payroll/other/advance/uQRHF_EMP_TPLANLANC_ADSALDBMGR.h"

#include "platform/StringUtils.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovconn/uConexao.h"

namespace folha {

namespace {

std::string S(int n) { return std::to_string(n); }
// Used for the message texts only; the queries receive the date itself as a parameter.
std::string Data(TDateTime d) { return FormatDateTime("dd/mm/yyyy", d); }
// Turns an optional SQL condition into a prefix of the where clause. The parentheses keep an "or"
// inside the condition from absorbing the terms that follow, and the trailing "and" means another
// term must come after it. A blank condition adds nothing. The whole text is put in upper case,
// quoted literals included.
std::string Termo(const std::string &prCond) { return Trim(prCond).empty() ? "" : "(" + UpperCase(prCond) + ") and "; }

bool Existe(const std::string &prSql, const std::vector<Variant> &prParams) {
    return !ConexaoAtual()->Query(prSql, prParams).rows.empty();
}

} // namespace

// Both conditions may be blank, since the date range always closes the where clause. The range
// includes both end dates, and rows of every origin are taken, unlike in SelectConsultaPlanLanc.
void TQRHF_EMP_TPLANLANC_ADSALMGR::SelectCalc(const std::string &prEmp, const std::string &prCol,
                                              const std::string &prDataIni, const std::string &prDataFim) {
    CommandText("select BDCODEMP, BDCODCOL, BDCODVER, BDDATALANC, BDREFLANC, BDVALLANC, BDREFCONGLANC, BDZERAR, "
                "BDVALCONGLANC, PLANC.BDORIGEMLANC from QRHF_EMP_TPLANLANC_ADSAL PLANC where " +
                    Termo(prEmp) + Termo(prCol) +
                    "BDDATALANC between ? and ? order by BDCODEMP, BDCODCOL, BDCODVER, BDDATALANC",
                {Variant(prDataIni), Variant(prDataFim)});
}

// Runs every check instead of stopping at the first failure, so one call can add several entries.
// Checks that need the date are skipped when it is null, which leaves the missing date reported
// once.
bool TQRHF_EMP_TPLANLANC_ADSALMGR::Valida(const TLancamentoAdSal &l, TInconsistencias_JOV &prLista, bool prSubstituir) {
    // The list may already hold entries from other launches; comparing the count at the end with
    // this one makes the answer depend on this launch alone.
    const int antes = prLista.CountAtencao();
    const std::string col = "'" + S(l.colaborador) + "'", ver = "'" + S(l.verba) + "'",
                      data = l.data.IsNull() ? "''" : "'" + Data(l.data) + "'";
    const Variant e(l.empresa), c(l.colaborador), v(l.verba);
    if (l.data.IsNull())
        prLista.Add_Atencao("Lançamento de planilha adiantamento salarial - colaborador " + col + ", verba " + ver +
                            ": data não informada!");
    if (l.verba == 0)
        prLista.Add_Atencao("Lançamento de planilha adiantamento salarial - colaborador " + col + ", data " + data +
                            ": verba não informada!");
    else {
        const auto r =
            ConexaoAtual()->Query("select CHAR_LENGTH(BDCLAVER) from QRH_BASE_TVERBAS where BDCODVER = ?", {v});
        if (r.rows.empty())
            prLista.Add_Atencao("Lançamento de planilha adiantamento salarial - colaborador " + col + ", data " + data +
                                ": verba não cadastrada!");
        // A title groups items and is not launched: its classification stops before the fourth level
        // ("2.001.0"); the register's items carry four levels ("2.001.0.0") or five.
        else if (r.rows[0][0].IsNull() || r.rows[0][0].AsInteger() < 9)
            prLista.Add_Atencao("Lançamento de planilha - colaborador " + col + ", data " + data + ", verba " +
                                S(l.verba) + ": não pode ser da classificação título!");
    }
    if (l.colaborador == 0)
        prLista.Add_Atencao("Lançamento de planilha adiantamento salarial - verba " + ver + ", data " + data +
                            ": colaborador não informado!");
    else {
        const auto r = ConexaoAtual()->Query(
            "select BDDATARESCISAO from QRH_EMP_TRESCISAO where BDCODEMP = ? and BDCODCOL = ?", {e, c});
        // Only a date after the termination is refused; a launch on the termination day itself
        // passes. Without a termination row or date there is nothing to compare.
        if (!r.rows.empty() && !r.rows[0][0].IsNull() && !l.data.IsNull() && l.data > r.rows[0][0].AsDateTime())
            prLista.Add_Atencao("Lançamento de planilha adiantamento salarial - colaborador " + col +
                                ": colaborador está demitido!");
    }
    // When the caller means to replace the stored row, finding its key is expected and the query
    // is skipped.
    if (!prSubstituir && !l.data.IsNull() &&
        Existe("select 1 from QRHF_EMP_TPLANLANC_ADSAL where BDCODEMP = ? and BDCODCOL = ? and BDCODVER = ? and "
               "BDDATALANC = ?",
               {e, c, v, Variant(l.data)}))
        prLista.Add_Atencao("Lançamento de planilha adiantamento salarial - colaborador " + col + ",verba " + ver +
                            ", data " + data + ": lançamento já cadastrado!");
    if (!l.data.IsNull()) {
        const auto r = ConexaoAtual()->Query(
            "select BDDATAADMCOL from QRH_EMP_TCOLCON where BDCODEMP = ? and BDCODCOL = ?", {e, c});
        // A launch on the admission day is accepted; only an earlier one is reported.
        if (!r.rows.empty() && !r.rows[0][0].IsNull() && l.data < r.rows[0][0].AsDateTime())
            prLista.Add_Atencao("Lançamento de planilha adiantamento salarial - colaborador " + col +
                                ",data de lançamento " + data + ", data de admissão '" +
                                Data(r.rows[0][0].AsDateTime()) + "': data de lançamento anterior a data de admissão!");
    }
    return prLista.CountAtencao() == antes;
}

// BDCODTIPO is always written as 1 here, and BDCOMPLANC is derived from the launch date because
// SelectConsultaPlanLanc filters the month by that column. The flags are stored as the texts
// "TRUE" and "FALSE".
void TQRHF_EMP_TPLANLANC_ADSALMGR::InsertProcessoPla(const TLancamentoAdSal &l) {
    ConexaoAtual()->Execute(
        "insert into QRHF_EMP_TPLANLANC_ADSAL (BDCODEMP, BDCODCOL, BDCODVER, BDDATALANC, BDREFLANC, BDVALLANC, "
        "BDREFCONGLANC, BDVALCONGLANC, BDORIGEMLANC, BDCODTIPO, BDZERAR, BDCOMPLANC) values (?, ?, ?, ?, ?, ?, ?, ?, "
        "?, 1, ?, ?)",
        {Variant(l.empresa), Variant(l.colaborador), Variant(l.verba), Variant(l.data), Variant(l.referencia),
         Variant(l.valor), Variant(l.congelaReferencia ? "TRUE" : "FALSE"), Variant(l.congelaValor ? "TRUE" : "FALSE"),
         Variant(l.origem), Variant(l.zerar ? "TRUE" : "FALSE"), Variant(l.data.Referencia())});
}

// The four key values only locate the row, so moving a launch to another date or item takes a
// delete and an insert; BDCOMPLANC can stay as it is for the same reason. The type is translated
// on the way: 22 is stored as 1000, 0 as null, and another number, such as 5, unchanged.
void TQRHF_EMP_TPLANLANC_ADSALMGR::UpdateProcessoPla(const TLancamentoAdSal &l, int prCodTipo) {
    ConexaoAtual()->Execute(
        "update QRHF_EMP_TPLANLANC_ADSAL set BDREFLANC = ?, BDVALLANC = ?, BDREFCONGLANC = ?, BDVALCONGLANC = ?, "
        "BDORIGEMLANC = ?, BDCODTIPO = ?, BDZERAR = ? where BDCODEMP = ? and BDCODCOL = ? and BDCODVER = ? and "
        "BDDATALANC = ?",
        {Variant(l.referencia), Variant(l.valor), Variant(l.congelaReferencia ? "TRUE" : "FALSE"),
         Variant(l.congelaValor ? "TRUE" : "FALSE"), Variant(l.origem),
         prCodTipo == 22  ? Variant(1000)
         : prCodTipo == 0 ? Variant()
                          : Variant(prCodTipo),
         Variant(l.zerar ? "TRUE" : "FALSE"), Variant(l.empresa), Variant(l.colaborador), Variant(l.verba),
         Variant(l.data)});
}

void TQRHF_EMP_TPLANLANC_ADSALMGR::DeleteLanc(int prEmp, int prCol, int prVerba, TDateTime prData) {
    ConexaoAtual()->Execute("delete from QRHF_EMP_TPLANLANC_ADSAL where BDCODEMP = ? and BDCODCOL = ? and BDCODVER = "
                            "? and BDDATALANC = ?",
                            {Variant(prEmp), Variant(prCol), Variant(prVerba), Variant(prData)});
}

// Each optional filter passes its value twice: once to test for 0, which switches the filter off,
// and once to compare. With prRef 0 and prVerba 30, the result is item 30 in every month.
std::vector<TLancamentoAdSal> TQRHF_EMP_TPLANLANC_ADSALMGR::SelectConsultaPlanLanc(int prEmp, int prCol, int prRef,
                                                                                   int prVerba) {
    std::vector<TLancamentoAdSal> r;
    for (const auto &l :
         ConexaoAtual()
             ->Query(
                 "select PLANC.BDCODVER, PLANC.BDDATALANC, PLANC.BDREFLANC, PLANC.BDVALLANC, PLANC.BDREFCONGLANC, "
                 "PLANC.BDVALCONGLANC, PLANC.BDZERAR, PLANC.BDORIGEMLANC from QRHF_EMP_TPLANLANC_ADSAL PLANC where "
                 "PLANC.BDCODEMP = ? and PLANC.BDCODCOL = ? and (? = 0 or PLANC.BDCOMPLANC = ?) and (? = 0 or "
                 "PLANC.BDCODVER = ?) and ((BDORIGEMLANC = 7) or (BDORIGEMLANC = 8)) order by PLANC.BDDATALANC "
                 "desc, PLANC.BDCODVER",
                 {Variant(prEmp), Variant(prCol), Variant(prRef), Variant(prRef), Variant(prVerba), Variant(prVerba)})
             .rows) {
        TLancamentoAdSal a;
        a.empresa = prEmp;
        a.colaborador = prCol;
        a.verba = l[0].AsInteger();
        a.data = l[1].AsDateTime();
        // A null reference or value becomes a zero amount, so the caller can't tell it from a
        // stored zero.
        a.referencia = l[2].IsNull() ? Currency() : l[2].AsCurrency();
        a.valor = l[3].IsNull() ? Currency() : l[3].AsCurrency();
        // The flags come back as text, compared without regard to case; null counts as false.
        a.congelaReferencia = !l[4].IsNull() && UpperCase(l[4].AsString()) == "TRUE";
        a.congelaValor = !l[5].IsNull() && UpperCase(l[5].AsString()) == "TRUE";
        a.zerar = !l[6].IsNull() && UpperCase(l[6].AsString()) == "TRUE";
        a.origem = l[7].IsNull() ? 0 : l[7].AsInteger();
        r.push_back(a);
    }
    return r;
}

} // namespace folha
