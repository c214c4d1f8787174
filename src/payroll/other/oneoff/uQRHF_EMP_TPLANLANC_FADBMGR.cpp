/*
 * Reads and writes the rows of QRHF_EMP_TPLANLANC_FA and decides whether a new row may enter. One
 * selection loads the manager's own row set for a calculation, the other returns plain records
 * joined with names for display. The insert, update and delete statements run at once and work on
 * the full key of company, employee, item, type and date. ValidaLancamento belongs before an
 * insert: it gathers messages in the caller's list and, with SubstituirImportacao set, removes the
 * stored row so that the insert does not meet it.
 */
#include "payroll/other/oneoff/uQRHF_EMP_TPLANLANC_FADBMGR.h"

#include "platform/StringUtils.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovconn/uConexao.h"

namespace folha {

namespace {

std::string S(int n) { return std::to_string(n); }
std::string Q(const std::string &s) { return "'" + s + "'"; }
std::string Data(TDateTime d) { return d.IsNull() ? "" : FormatDateTime("dd/mm/yyyy", d); }

} // namespace

// The company and employee conditions go into the statement as text, so they must be complete SQL
// on this table's columns; just the two dates are bound. With only one of the dates given the
// range is left out, as if both were null.
void TQRHF_EMP_TPLANLANC_FAMGR::Select_Calculo(const std::string &prEmp, const std::string &prCol, TDateTime prDataIni,
                                               TDateTime prDataFim) {
    std::vector<std::string> c;
    std::vector<Variant> params;
    if (!Trim(prEmp).empty())
        c.push_back(prEmp);
    if (!Trim(prCol).empty())
        c.push_back(prCol);
    if (!prDataIni.IsNull() && !prDataFim.IsNull()) {
        c.push_back("BDDATALANCFA >= ? and BDDATALANCFA <= ?");
        params = {Variant(prDataIni), Variant(prDataFim)};
    }
    std::string sql = "select * from QRHF_EMP_TPLANLANC_FA ";
    for (size_t i = 0; i < c.size(); ++i)
        sql += (i == 0 ? " where " : " and ") + c[i];
    CommandText(sql + " order by BDCODEMP, BDCODCOL, BDCODTCA, BDDATALANCFA, BDCODVER", params);
    SetIndexFieldNames("BDCODEMP;BDCODCOL;BDCODTCA");
}

void TQRHF_EMP_TPLANLANC_FAMGR::InsertProcessoPla(const TLancamentoFolhaAvulsa &l) {
    // Nine columns take eight parameters, since the launch kind is the literal 1; the last value
    // is derived from the launch date. No check for a stored row is made here.
    CommandText("insert into QRHF_EMP_TPLANLANC_FA (BDCODEMP, BDCODCOL, BDCODVER, BDCODTCA, BDDATALANCFA, BDREFVFA, "
                "BDVALVFA, BDCODTIPO, BDCOMPFA) values (?, ?, ?, ?, ?, ?, ?, 1, ?)",
                {Variant(l.CodEmp), Variant(l.CodCol), Variant(l.CodVer), Variant(l.CodTCA), Variant(l.Data),
                 Variant(l.Referencia), Variant(l.Valor), Variant(l.Data.Referencia())},
                TExecuteAs::eaExecute);
}

// The key columns stand in the where clause, so this cannot move a launch to another date, item or
// type; that takes a DeleteLanc and an InsertProcessoPla. BDCOMPFA is left alone, since it derives
// from the launch date, which does not change. A key that is not stored changes nothing.
void TQRHF_EMP_TPLANLANC_FAMGR::UpdateProcessoPla(const TLancamentoFolhaAvulsa &l, int prCodTipo) {
    const Variant tipo = prCodTipo == 0 ? Variant() : Variant(prCodTipo == 22 ? 1000 : prCodTipo);
    CommandText("update QRHF_EMP_TPLANLANC_FA set BDREFVFA = ?, BDVALVFA = ?, BDCODTIPO = ? where BDCODEMP = ? and "
                "BDCODCOL = ? and BDCODVER = ? and BDCODTCA = ? and BDDATALANCFA = ?",
                {Variant(l.Referencia), Variant(l.Valor), tipo, Variant(l.CodEmp), Variant(l.CodCol), Variant(l.CodVer),
                 Variant(l.CodTCA), Variant(l.Data)},
                TExecuteAs::eaExecute);
}

void TQRHF_EMP_TPLANLANC_FAMGR::DeleteLanc(int e, int c, int v, int t, TDateTime d) {
    CommandText("delete from QRHF_EMP_TPLANLANC_FA where BDCODEMP = ? and BDCODCOL = ? and BDCODVER = ? and BDCODTCA "
                "= ? and BDDATALANCFA = ?",
                {Variant(e), Variant(c), Variant(v), Variant(t), Variant(d)}, TExecuteAs::eaExecute);
}

bool TQRHF_EMP_TPLANLANC_FAMGR::Existe(const TLancamentoFolhaAvulsa &l) {
    return !ConexaoAtual()
                ->Query("select first 1 BDCODEMP from QRHF_EMP_TPLANLANC_FA where BDCODEMP = ? and BDCODCOL = ? and "
                        "BDCODTCA = ? and BDCODVER = ? and BDDATALANCFA = ?",
                        {Variant(l.CodEmp), Variant(l.CodCol), Variant(l.CodTCA), Variant(l.CodVer), Variant(l.Data)})
                .rows.empty();
}

bool TQRHF_EMP_TPLANLANC_FAMGR::ValidaLancamento(const TLancamentoFolhaAvulsa &l, TInconsistencias_JOV &prLista) {
    // The list may already hold entries of earlier rows, so the verdict compares counts: 3 entries
    // before and 5 after means two checks failed here and the answer is false.
    const int antes = prLista.Count();
    const std::string col = Q(S(l.CodCol)), ver = Q(S(l.CodVer)), data = Q(Data(l.Data));
    const std::string prefixo = "Lançamento de planilha folha avulsa - ";
    TConexao &con = *ConexaoAtual();
    if (l.Data.IsNull())
        prLista.Add_Atencao(prefixo + "colaborador " + col + ", verba " + ver + ": data não informada!");
    if (l.CodVer == 0)
        prLista.Add_Atencao(prefixo + "colaborador " + col + ", data " + data + ": verba não informada!");
    else {
        const auto r =
            con.Query("select CHAR_LENGTH(BDCLAVER) from QRH_BASE_TVERBAS where BDCODVER = ?", {Variant(l.CodVer)});
        if (r.rows.empty())
            prLista.Add_Atencao(prefixo + "colaborador " + col + ", data " + data + ": verba não cadastrada!");
        else if (r.rows[0][0].IsNull() || r.rows[0][0].AsInteger() < 9)
            // A title of the classification (0.002 or 0.002.0) groups items and is never paid itself; the
            // register pays items from the fourth level on (0.001.0.0, the salary).
            prLista.Add_Atencao(prefixo + "colaborador " + col + ", data " + data + ", verba " + S(l.CodVer) +
                                ": não pode ser da classificação título!");
    }
    if (l.CodCol == 0)
        prLista.Add_Atencao(prefixo + "verba " + ver + ", data " + data + ": colaborador não informado!");
    if (l.CodTCA == 0)
        prLista.Add_Atencao(prefixo + "folha avulsa " + ver + ", data " + data +
                            ": tipo de folha avulsa não informada!");
    if (l.CodCol != 0 && !l.Data.IsNull()) {
        // After the termination only profit sharing may still be paid: the share of the year's results is
        // due to who worked in it, and is paid when the results are known.
        const auto r = con.Query("select BDDATARESCISAO from QRH_EMP_TRESCISAO where BDCODEMP = ? and BDCODCOL = ?",
                                 {Variant(l.CodEmp), Variant(l.CodCol)});
        // The comparison is strict, so a launch on the termination day itself passes without a
        // look at the type.
        if (!r.rows.empty() && !r.rows[0][0].IsNull() && l.Data > r.rows[0][0].AsDateTime()) {
            const auto t =
                con.Query("select BDCODCTP from QRH_BASE_TTIPOCALCAVUL where BDCODTCA = ?", {Variant(l.CodTCA)});
            // An unknown type, or one without a kind, gets no exemption, so the employee is
            // reported as dismissed.
            if (t.rows.empty() || t.rows[0][0].IsNull() || t.rows[0][0].AsInteger() != 7)
                prLista.Add_Atencao(prefixo + "colaborador " + col + ": colaborador está demitido!");
        }
    }
    // Existe needs the full key, so a row with a missing part, already reported above, is not
    // looked up. A replaced duplicate adds no entry and therefore does not fail the row.
    if (l.CodCol != 0 && l.CodVer != 0 && l.CodTCA != 0 && !l.Data.IsNull() && Existe(l)) {
        if (SubstituirImportacao)
            DeleteLanc(l.CodEmp, l.CodCol, l.CodVer, l.CodTCA, l.Data);
        else
            prLista.Add_Atencao(prefixo + "colaborador " + col + ",verba " + ver + ", data " + data +
                                ": lançamento já cadastrado!");
    }
    if (l.CodCol != 0 && !l.Data.IsNull()) {
        const auto r = con.Query("select BDDATAADMCOL from QRH_EMP_TCOLCON where BDCODEMP = ? and BDCODCOL = ?",
                                 {Variant(l.CodEmp), Variant(l.CodCol)});
        if (!r.rows.empty() && !r.rows[0][0].IsNull() && l.Data < r.rows[0][0].AsDateTime())
            prLista.Add_Atencao(prefixo + "colaborador " + col + ",data de lançamento " + data + ", data de admissão " +
                                Q(Data(r.rows[0][0].AsDateTime())) +
                                ": data de lançamento anterior a data de admissão!");
    }
    return prLista.Count() == antes;
}

std::vector<TLinhaPlanoAvulsa> TQRHF_EMP_TPLANLANC_FAMGR::SelectProcessoPla(int prEmp, int prCol, TDateTime prData,
                                                                            int prVerba, int prCodTCA) {
    // The employee and the item are inner joins, so a launch whose employee or item is not
    // registered is not returned; the type is a left join, and a missing one just leaves its
    // description empty.
    std::string sql =
        "select P.BDCODEMP, P.BDCODCOL, C.BDNOMCOL, P.BDCODTCA, T.BDDESCTCA, P.BDCODVER, V.BDDESCVER, "
        "P.BDDATALANCFA, P.BDREFVFA, P.BDVALVFA from QRHF_EMP_TPLANLANC_FA P join QRH_EMP_TCOLCON C on "
        "(C.BDCODEMP = P.BDCODEMP and C.BDCODCOL = P.BDCODCOL) join QRH_BASE_TVERBAS V on (V.BDCODVER = "
        "P.BDCODVER) left join QRH_BASE_TTIPOCALCAVUL T on (T.BDCODTCA = P.BDCODTCA) where P.BDCODEMP = ?";
    std::vector<Variant> params{Variant(prEmp)};
    // Each filter adds its text and its value in the same step, which keeps placeholders and
    // values in line: employee 5 and type 3 give company, BDCODCOL and BDCODTCA with {company, 5,
    // 3}.
    if (prCol) {
        sql += " and P.BDCODCOL = ?";
        params.emplace_back(prCol);
    }
    if (prVerba) {
        sql += " and P.BDCODVER = ?";
        params.emplace_back(prVerba);
    }
    if (prCodTCA) {
        sql += " and P.BDCODTCA = ?";
        params.emplace_back(prCodTCA);
    }
    if (!prData.IsNull()) {
        sql += " and P.BDDATALANCFA = ?";
        params.emplace_back(prData);
    }
    sql += " order by P.BDCODEMP, P.BDCODCOL, P.BDCODTCA, P.BDDATALANCFA desc, P.BDCODVER";
    std::vector<TLinhaPlanoAvulsa> r;
    for (const auto &l : ConexaoAtual()->Query(sql, params).rows) {
        TLinhaPlanoAvulsa x;
        // Fields are read by position, so the indexes 0 to 9 must follow the select list when a
        // column is added or moved.
        x.CodEmp = l[0].AsInteger();
        x.CodCol = l[1].AsInteger();
        x.NomeCol = l[2].AsString();
        x.CodTCA = l[3].AsInteger();
        x.DescTCA = l[4].IsNull() ? "" : l[4].AsString();
        x.CodVer = l[5].AsInteger();
        x.DescVer = l[6].AsString();
        x.Data = l[7].AsDateTime();
        x.Referencia = l[8].IsNull() ? Currency() : l[8].AsCurrency();
        x.Valor = l[9].IsNull() ? Currency() : l[9].AsCurrency();
        r.push_back(x);
    }
    return r;
}

} // namespace folha
