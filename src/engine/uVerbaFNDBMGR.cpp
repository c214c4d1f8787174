/*
 * Builds the SQL that reads and deletes stored payroll items and runs it through the manager's
 * CommandText, leaving the rows for the caller to read. Filters arrive in two forms: integer codes
 * written straight into the statement, or ready-made condition texts such as "BDCODEMP = 3".
 * WhereCalc joins condition texts for statements where the bare column names suffice, and
 * Qualifica adds the table alias where joined tables share those names. The larger selects are
 * unions whose branches must agree column by column. Some of them also set the reference month
 * before running the statement.
 */
#include "engine/uVerbaFNDBMGR.h"

#include "platform/Referencia.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uSalvaTexto.h"

namespace folha {

namespace {
std::string S(int n) { return std::to_string(n); }
//! " where " + the text, or nothing for an empty text.
std::string ComWhere(const std::string &where) { return where.empty() ? "" : " where " + where; }
//! Appends a part with " and " between parts; empty parts are skipped.
void Junta(std::string &texto, const std::string &parte) {
    // Parts are joined without parentheses, so a part containing "or" has to bring its own. Only a
    // truly empty text is skipped; one made of blanks counts as a part.
    if (!parte.empty())
        texto += (texto.empty() ? "" : " and ") + parte;
}
} // namespace

TVerbaFNMGR *TVerbaFNMGR::CreateMgr2(TComponent *prOwner) {
    return Criar(prOwner, consts::dmFolhaEmpresaConsulta, TPostType::tpTable, "tbVerbasMesAnt");
}

// Stored items belong to a company, so the null test matches none of them and the result has the
// table's columns but no rows.
void TVerbaFNMGR::PrepareGravacao() { CommandText("select * from QRHF_EMP_TVERBAFN where  BDCODEMP is null"); }

// Despite their names, prCodEmp and prCodCol are whole conditions, not codes. "BDCODEMP = 3", an
// empty text and 202405 give "BDCODEMP = 3 and BDREFFN = 202405". With nothing given the result is
// empty, ComWhere adds no "where", and the select reads the whole table.
std::string TVerbaFNMGR::WhereCalc(const std::string &prCodEmp, const std::string &prCodCol, int prRef,
                                   const std::string &prCampoRef) {
    std::string where;
    Junta(where, prCodEmp);
    Junta(where, prCodCol);
    if (prRef != 0)
        Junta(where, prCampoRef + " = " + S(prRef));
    return where;
}

// Needed where two joined tables both have these columns and a bare name would be ambiguous. "
// bdcodemp = 3 " with "X." becomes "X.BDCODEMP = 3". The condition must come in unqualified, or
// the alias would be put in front of the name a second time.
std::string TVerbaFNMGR::Qualifica(const std::string &prCond, const std::string &prAlias) {
    // Upper case lets the replacements below find the names however the caller wrote them. It also
    // changes quoted text inside the condition.
    std::string c = UpperCase(Trim(prCond));
    c = StringReplace(c, "BDCODEMP", prAlias + "BDCODEMP");
    return StringReplace(c, "BDCODCOL", prAlias + "BDCODCOL");
}

// The three keys are part of the condition in any case, so 0 looks for code 0 and does not mean
// "any" as it does in some of the selects. eaExecute is passed because a delete returns no rows to
// open.
void TVerbaFNMGR::Delete_ProcessoCalculo(int prCodEmp, int prCodCol, int prRef) {
    CommandText("delete from QRHF_EMP_TVERBAFN where BDCODEMP = " + S(prCodEmp) + " and " + "BDCODCOL" + " = " +
                    S(prCodCol) + " and " + "BDREFFN" + " = " + S(prRef),
                TExecuteAs::eaExecute);
}

bool TVerbaFNMGR::SearchCalculo(int prCodEmp, int prCodCol, int prRef) {
    CommandText("select * from QRHF_EMP_TVERBAFN where BDCODEMP = " + S(prCodEmp) + " and BDCODCOL = " + S(prCodCol) +
                " and BDREFFN = " + S(prRef));
    // The rows stay open after the test, so a caller that gets true can read the items without
    // selecting again.
    return !IsEmpty();
}

bool TVerbaFNMGR::SearchCalculoFN_FC(int prCodEmp, int prCodCol, int prRef) {
    CommandText("select * from SP_UNION_FN_FC where BDCODEMP = " + S(prCodEmp) + " and BDCODCOL = " + S(prCodCol) +
                " and BDREFFN = " + S(prRef));
    return !IsEmpty();
}

void TVerbaFNMGR::Select_Calc(const std::string &prCodEmp, const std::string &prCodCol, int prRef) {
    CommandText("select * from QRHF_EMP_TVERBAFN" + ComWhere(WhereCalc(prCodEmp, prCodCol, prRef)));
}

void TVerbaFNMGR::Select_Calculo_FolhaNormal(const std::string &prCodEmp, const std::string &prCodCol, int prRef) {
    CommandText("select * from SP_UNION_FN_FC " + ComWhere(WhereCalc(prCodEmp, prCodCol, prRef)));
}

void TVerbaFNMGR::Select_Calc_Periodo(const std::string &prCodEmp, const std::string &prCodCol, int prRef) {
    std::string where;
    Junta(where, prCodEmp);
    Junta(where, prCodCol);
    // prRef is compared with the complementary payroll's BDREFFC, not with the month of the items,
    // and is applied even when 0. Using exists instead of a join keeps an item from repeating when
    // several complementary rows point to its payroll.
    Junta(where, "exists (select Y.BDCODEMP from QRH_EMP_TFOLHACOMP Y where Y.BDREFFC = " + S(prRef) +
                     " and Y.BDCODEMP = X.BDCODEMP and Y.BDCODCOL = X.BDCODCOL and Y.BDREFFN = X. BDREFFN)");
    CommandText("select X.* from QRHF_EMP_TVERBAFN X " + ComWhere(where));
}

void TVerbaFNMGR::Select_Bases_Mes_Anterior(const std::string &prCodEmp, const std::string &prCodCol, int prRefAnt) {
    // The left join keeps bases whose cost centre pair has no match in CENTROS_TPCC; their
    // BDCTALON is null.
    CommandText(" select B.*,A.BDCTALON  from VWRH_UNION_MES_BASES B  left join CENTROS_TPCC A on "
                "a.bdcodcentro=b.bdcodcentro and b.bdcodtpcc=a.bdcodtpcc  " +
                ComWhere(WhereCalc(prCodEmp, prCodCol, prRefAnt)));
}

void TVerbaFNMGR::Select_VerbasIndenizacao() {
    CommandText(" select VERB.BDCODVER, VERB.BDDESCVER  from QRH_BASE_TVERBAS VERB  where VERB.BDCLAVER starting with "
                "'7.001.1.4'");
}

// Unites three sources: normal and taker items of prRefAnt, then complementary and intermittent
// items of the following month. BDTIPO is 1 for the complementary ones and 0 for the others, so
// intermittent rows are told apart by their filled BDCODCONTTI.
void TVerbaFNMGR::Select_Verbas_Mes_Anterior(const std::string &prCodEmp, const std::string &prCodCol, int prRefAnt,
                                             TDateTime prDataIniServTI) {
    // The three branches give their item view the same alias FOL, so one qualified text serves
    // them all. The intermittent branch could not use bare names, because CINT has the same
    // columns.
    const std::string emp = Qualifica(prCodEmp, "FOL."), col = Qualifica(prCodCol, "FOL.");
    const int proxima = IncReferencia(prRefAnt);
    auto onde = [&](const std::string &referencia) {
        std::string w;
        Junta(w, emp);
        Junta(w, col);
        Junta(w, referencia);
        return ComWhere(w);
    };
    // The typed nulls hold the places of the three intermittent columns. This first branch also
    // names the union's columns, which the outer select and its order rely on.
    std::string fn = "select 0 BDTIPO, FOL.BDCODEMP, FOL.BDCODCOL, FOL.BDREFFN, FOL.BDCODVER, FOL.BDREFVFN_SUM, "
                     "FOL.BDREFAUXVFN_SUM, FOL.BDREFVFN_MAX, FOL.BDREFAUXVFN_MAX, FOL.BDVALVFN, FOL.BDIGNREFVFN, "
                     "FOL.BDIGNREFAVFN, FOL.BDIGNVALVFN, cast(null as integer) BDCODCONTTI, cast(null as date) "
                     "BDDATAPAGTI, cast(null as date) BDDATAINISERVTI from VWRH_UNION_FN_FT_MES FOL" +
                     onde(" FOL.BDREFFN = " + S(prRefAnt));
    // BDREFCOMP stands in the fourth place and so comes out as BDREFFN. Rows with BDTIPO 1
    // therefore show the month after prRefAnt.
    std::string fc = "select 1 BDTIPO, FOL.BDCODEMP, FOL.BDCODCOL, FOL.BDREFCOMP, FOL.BDCODVER, FOL.BDREFVFN_SUM, "
                     "FOL.BDREFAUXVFN_SUM, FOL.BDREFVFN_MAX, FOL.BDREFAUXVFN_MAX, FOL.BDVALVFN, FOL.BDIGNREFVFN, "
                     "FOL.BDIGNREFAVFN, FOL.BDIGNVALVFN, cast(null as integer) BDCODCONTTI, cast(null as date) "
                     "BDDATAPAGTI, cast(null as date) BDDATAINISERVTI from VWRH_UNION_FC_FCT_MES FOL" +
                     onde("FOL.BDREFCOMP = " + S(proxima));
    std::string convocacao;
    // Without a date there is no limit. With one, only engagements up to the latest start before
    // it remain: for starts on days 1, 10 and 20 and a given day 20, the maximum is 10, so 1 and
    // 10 stay. If none starts earlier the maximum is null and the comparison lets no intermittent
    // row through.
    if (prDataIniServTI.Days() > 0)
        convocacao = " CINT.BDDATAINISERVTI <= (select max(BDDATAINISERVTI) from QRH_EMP_TINTERMITENTE where "
                     "BDCODEMP = CINT.BDCODEMP and BDCODCOL = CINT.BDCODCOL and BDDATAINISERVTI < " +
                     SqlLiteral(Variant(prDataIniServTI)) + ")";
    std::string wi;
    Junta(wi, emp);
    Junta(wi, col);
    Junta(wi, convocacao);
    Junta(wi, " FOL.BDREFFN = " + S(proxima));
    // The inner join on BDCODCONTTI drops intermittent items without a matching engagement and
    // supplies the dates that the other branches leave null.
    std::string fi = "select 0 BDTIPO, FOL.BDCODEMP, FOL.BDCODCOL, FOL.BDREFFN, FOL.BDCODVER, FOL.BDREFVFN_SUM, "
                     "FOL.BDREFAUXVFN_SUM, FOL.BDREFVFN_MAX, FOL.BDREFAUXVFN_MAX, FOL.BDVALVFN, FOL.BDIGNREFVFN, "
                     "FOL.BDIGNREFAVFN, FOL.BDIGNVALVFN, CINT.BDCODCONTTI, CINT.BDDATAPAGTI, CINT.BDDATAINISERVTI "
                     "from VWRH_UNION_FI_FTI_MES FOL join QRH_EMP_TINTERMITENTE CINT on (CINT.BDCODEMP = "
                     "FOL.BDCODEMP and CINT.BDCODCOL = FOL.BDCODCOL and CINT.BDCODCONTTI = FOL.BDCODCONTTI)" +
                     ComWhere(wi);
    // The outer join keeps items missing from the register, with a null BDCLAVER. Within an
    // employee, descending payment dates put the latest paid engagement ahead of earlier ones.
    std::string sql = "select FN.*, V.BDCLAVER from (" + fn + " union all " + fc + " union all " + fi +
                      ") FN left outer join QRH_BASE_TVERBAS V on (V.BDCODVER = FN.BDCODVER) "
                      "order by FN.BDCODEMP, FN.BDCODCOL, FN.BDDATAPAGTI DESC, BDCODCONTTI DESC ";
    SalvaTextoArquivoProjeto("VerbasMesAnterior.sql", sql);
    CommandText(sql);
}

void TVerbaFNMGR::Select_Caged(const std::string &prCodEmp, const std::string &prCodCol, int prRef) {
    std::string sql = "select X.BDCODEMP, X.BDCODCOL, SUBSTRING(V.BDCLAVER FROM 1 for 7) BDCLAVER, SUM(X.BDVALVFN) "
                      "BDVALVFN from VWRH_UNION_FN_FT_MES X join QRH_BASE_TVERBAS V on (V.BDCODVER = X.BDCODVER) "
                      "where X.BDREFFN = " +
                      S(prRef) + " and ((V.BDCLAVER like '0.001.3%') or (V.BDCLAVER like '0.001.1%')) ";
    // Trim keeps a text of blanks from leaving an "and" with nothing after it.
    if (!Trim(prCodEmp).empty())
        sql += " and " + Qualifica(prCodEmp, "X.") + " ";
    if (!Trim(prCodCol).empty())
        sql += " and " + Qualifica(prCodCol, "X.") + " ";
    sql += "group by X.BDCODEMP, X.BDCODCOL, BDCLAVER ";
    SetCompentencia(prRef);
    CommandText(sql);
}

namespace {
//! Health-plan items of one payroll: the item table, its reference column and the order.
std::string PlanoSaude(const std::string &tabela, const std::string &campoRef, int emp, int col, int ref,
                       const std::string &ordem) {
    // The parentheses around the two prefixes keep the "or" from escaping the company, employee
    // and month conditions. Those are applied even when 0, and ordem must bring its own leading
    // space.
    return "select X.*, V.BDCLAVER from " + tabela + " X join QRH_BASE_TVERBAS V on (V.BDCODVER = X.BDCODVER) " +
           "where X.BDCODEMP = " + S(emp) + " and X.BDCODCOL = " + S(col) + " and X." + campoRef + " = " + S(ref) +
           " and ((V.BDCLAVER starting with '0.030.1.0') or (V.BDCLAVER starting with '0.420.0.2'))" + ordem;
}
} // namespace

void TVerbaFNMGR::Select_ProcessoPlanoSaudeFN(int prCodEmp, int prCodCol, int prRef) {
    CommandText(PlanoSaude("QRHF_EMP_TVERBAFN", "BDREFFN", prCodEmp, prCodCol, prRef, " order by X.BDCODVER"));
}

// Sorting by BDORDEM first keeps the items of one taker together.
void TVerbaFNMGR::Select_ProcessoPlanoSaudeFT(int prCodEmp, int prCodCol, int prRef) {
    CommandText(PlanoSaude("QRHF_EMP_TVERBATOMADOR", "BDREFTOMADOR", prCodEmp, prCodCol, prRef,
                           " order by X.BDORDEM, X.BDCODVER"));
}

// Takes integer codes, so the conditions are written here with the alias X, which the join with
// FOL makes necessary. The inner joins leave out items that lack a register row or a bases row for
// their payroll.
void TVerbaFNMGR::Select_Verba_CalcInd_HN(int prCodEmp, int prCodCol, int prRef) {
    std::string where;
    if (prCodEmp != 0)
        Junta(where, "X.BDCODEMP = " + S(prCodEmp));
    if (prCodCol != 0)
        Junta(where, "X.BDCODCOL = " + S(prCodCol));
    if (prRef != 0)
        Junta(where, "X.BDREFFN = " + S(prRef));
    SetCompentencia(prRef);
    CommandText("select X.BDCODEMP, X.BDCODCOL, X.BDREFFN, X.BDCODVER, X.BDREFVFN_MAX BDREFV_MAX, X.BDREFVFN_SUM "
                "BDREFV_SUM, X.BDREFAUXVFN_MAX BDREFAUXV_MAX, X.BDREFAUXVFN_SUM BDREFAUXV_SUM, X.BDVALVFN BDVALV, "
                "X.BDVALVIFN BDVALVI, X.BDIGNREFVFN BDIGNREFV, X.BDIGNREFAVFN BDIGNREFAV, X.BDIGNVALVFN BDIGNVALV, "
                "X.BDORVERBAFN BDORVERBA, vr.bdtipocodver, vr.bdinssver, vr.bdfgtsver, vr.bdirver, v.bdclaver, "
                "vr.bdhever, vr.BDBASE13HN, vr.BDBASEFERHN, vr.BDBASEAVHN, FOL.BDLIQUIDO "
                "from VWRH_UNION_FN_FT_MES X join VW_QRH_BASE_TVERBAS_REF vr on (vr.BDCODVER = X.BDCODVER) "
                "join QRH_BASE_TVERBAS v on (v.BDCODVER = X.BDCODVER) join VWRH_UNION_FN_FT_MES_BASES FOL on "
                "(FOL.BDCODEMP = X.BDCODEMP and FOL.BDCODCOL = X.BDCODCOL and FOL.BDREFFN = X.BDREFFN)" +
                ComWhere(where));
}

// Reads four item tables directly and brings them to common column names through parte. Normal and
// taker items come from both prRefAnt and the month after it, complementary ones only from the
// month after, marked with BDTIPO 1.
void TVerbaFNMGR::Select_Verbas_Mes_Anterior_FC(const std::string &prCodEmp, const std::string &prCodCol,
                                                int prRefAnt) {
    const std::string proxima = S(IncReferencia(prRefAnt)), anterior = S(prRefAnt);
    // The company condition, and the employee's only with it, on the items (alias V).
    std::string filtro;
    if (!Trim(prCodEmp).empty()) {
        // The text opens with " and " because it is appended to the reference test, which is
        // present in all four parts.
        filtro = " and " + Qualifica(prCodEmp, "V.");
        if (!Trim(prCodCol).empty())
            filtro += " and " + Qualifica(prCodCol, "V.");
    }
    // A part of the union: its kind, the item table (alias V) with its joins, the column suffix, the
    // reference column, the integral value's column and the reference test; grouped per item when asked.
    auto parte = [&](int tipo, const std::string &tabela, const std::string &sufixo, const std::string &campoRef,
                     const std::string &valorIntegral, const std::string &ref, bool agrupa) {
        // Taker tables hold a row per order, so a grouped part adds up amounts and takes the
        // largest flag; with texts 'TRUE' and 'FALSE', one 'TRUE' share is enough to give 'TRUE'.
        // References 10 and 20 give a sum of 30 and a maximum of 20. Ungrouped, both columns carry
        // the item's own value.
        auto soma = [&](const std::string &c) { return agrupa ? "sum(V." + c + ")" : "V." + c; };
        auto maior = [&](const std::string &c) { return agrupa ? "max(V." + c + ")" : "V." + c; };
        std::string sql =
            "select " + S(tipo) + " BDTIPO, V.BDCODEMP, V.BDCODCOL, " + campoRef + " BDREFFN, V.BDCODVER, " +
            soma("BDREFV" + sufixo) + " BDREFVFN_SUM, " + soma("BDREFAUXV" + sufixo) + " BDREFAUXVFN_SUM, " +
            maior("BDREFV" + sufixo) + " BDREFVFN_MAX, " + maior("BDREFAUXV" + sufixo) + " BDREFAUXVFN_MAX, " +
            soma("BDVALV" + sufixo) + " BDVALVFN, " + soma(valorIntegral) + " BDVALVIFN, " +
            maior("BDIGNREFV" + sufixo) + " BDIGNREFVFN, " + maior("BDIGNREFAV" + sufixo) + " BDIGNREFAVFN, " +
            maior("BDIGNVALV" + sufixo) + " BDIGNVALVFN from " + tabela + " where " + ref + filtro;
        // campoRef is a grouping column, so the two months read for the takers are not added
        // together. The kind is a constant and needs no place in the list.
        return agrupa ? sql + " group by V.BDCODEMP, V.BDCODCOL, " + campoRef + ", V.BDCODVER" : sql;
    };
    // The complementary payrolls' items carry the month they are paid with (BDREFCOMP) in their header.
    const std::string fn = parte(0, "QRHF_EMP_TVERBAFN V", "FN", "V.BDREFFN", "BDVALVIFN",
                                 "(V.BDREFFN = " + anterior + " or V.BDREFFN = " + proxima + ")", false);
    // The "or" of the two months is in parentheses because the company and employee filter follows
    // it with "and".
    const std::string ft = parte(0, "QRHF_EMP_TVERBATOMADOR V", "FT", "V.BDREFTOMADOR", "BDVALVIFT",
                                 "(V.BDREFTOMADOR = " + anterior + " or V.BDREFTOMADOR = " + proxima + ")", true);
    // The month tested is in the header, hence the join. The integral value is BDVALIFC here,
    // which does not follow the BDVALVI pattern of the other tables, so its name is passed
    // separately from the suffix.
    const std::string fc = parte(1,
                                 "QRHF_EMP_TVERBAFC V join QRHF_EMP_TFOLHACOMP H on (H.BDCODEMP = V.BDCODEMP and "
                                 "H.BDCODCOL = V.BDCODCOL and H.BDREFFN = V.BDREFFN and H.BDREFFC = V.BDREFFC)",
                                 "FC", "H.BDREFCOMP", "BDVALIFC", "H.BDREFCOMP = " + proxima, false);
    // BDORDEM belongs in this join: without it a taker's item could pair with the headers of other
    // orders, and the sums would count it more than once.
    const std::string fct = parte(1,
                                  "QRHF_EMP_TVERBAFCTOMADOR V join QRHF_EMP_TFOLTOMCOMP H on (H.BDCODEMP = V.BDCODEMP "
                                  "and H.BDCODCOL = V.BDCODCOL and H.BDREFTOMADOR = V.BDREFTOMADOR and H.BDREFFC = "
                                  "V.BDREFFC and H.BDORDEM = V.BDORDEM)",
                                  "FC", "H.BDREFCOMP", "BDVALIFC", "H.BDREFCOMP = " + proxima, true);
    // The outer V does not clash with the alias inside the parts, which is local to them. No order
    // is requested, so callers can't rely on the sequence of the rows.
    CommandText("select FN.*, V.BDCLAVER from (" + fn + " union all " + ft + " union all " + fc + " union all " + fct +
                ") FN left outer join QRH_BASE_TVERBAS V on (V.BDCODVER = FN.BDCODVER) ");
}

} // namespace folha
