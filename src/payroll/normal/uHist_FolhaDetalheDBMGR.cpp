/*
 * Builds the queries that show a stored calculation line by line. The monthly detail is a union of
 * four selects over different tables, brought to one layout by casts and by the order of their
 * columns. The 13th salary has its own select, with bound parameters, and a third query lists
 * employees' periods from a view. The methods build the text and hand it to CommandText; they
 * share no state beyond the manager's current query.
 */
#include "payroll/normal/uHist_FolhaDetalheDBMGR.h"

#include "platform/jovcomp/uSalvaTexto.h"

namespace folha {

namespace hist_folha_detalhe {

//! A part's filter: its reference column, then the company and employee when not 0.
std::string Filtro(const std::string &prCampoRef, int prCodEmp, int prCodCol, int prRef) {
    // Every part of the union names its main table X, which this text relies on. For example,
    // BDREFFN with company 3, employee 0 and month 202405 gives " where X.BDREFFN = 202405 and
    // X.BDCODEMP = 3".
    std::string w = " where X." + prCampoRef + " = " + std::to_string(prRef);
    if (prCodEmp != 0)
        w += " and X.BDCODEMP = " + std::to_string(prCodEmp);
    if (prCodCol != 0)
        w += " and X.BDCODCOL = " + std::to_string(prCodCol);
    return w;
}

// The texts of the parts come from columns of different sizes and kinds: one type each for the union.
std::string Como(const char *tipo, const std::string &expr) { return "cast(" + expr + " as " + tipo + ")"; }
// Also wraps a bare null, which has no type of its own, so that a part without the text still
// matches the others.
std::string Texto(const std::string &expr) { return Como("varchar(1000)", expr); }
std::string Memo(const std::string &expr) { return Como("blob sub_type text", expr); }
std::string Comp(const std::string &expr) { return Como("varchar(500)", expr); }

} // namespace hist_folha_detalhe

// The first part uses left joins, so a history row stays even when neither the normal nor the
// taker complementary item is found; its formulas are then null, and the normal item's win when
// both exist. The vacation and taker parts use inner joins that supply no column: they only keep
// lines whose parent item still exists. BDTIPODET tells the parts apart: 0 history, 1 vacation, 4
// normal items, and the line's own number for takers.
void THist_FolhaDetalheMGR::Select_ProcessoCalculo(int prCodEmp, int prCodCol, int prRef) {
    using namespace hist_folha_detalhe;
    // 1. Complementary items of earlier months paid with the payroll, with the formulas of their payroll.
    const std::string historico =
        "select X.BDCODEMP, X.BDCODCOL, X.BDCODVER, X.BDREFFN, X.BDREFVHFC BDREFV, X.BDREFAUXVHFC BDREFAUXV, "
        "X.BDVALVHFC BDVALV, X.BDIGNREFAVHFC BDIGNREFAV, X.BDIGNREFVHFC BDIGNREFV, X.BDIGNVALVHFC BDIGNVALV, "
        "X.BDREFCOMP, " +
        Texto("X.BDDETALHEHFC") + " BDDETALHE, 0 BDTIPODET, X.BDORDEMDETALHE, " +
        Comp("coalesce(FC.BDCOMPESP, FCT.BDCOMPESP)") + " BDCOMPESP, " +
        Memo("coalesce(FC.BDFORMREFAUX, FCT.BDFORMREFAUX)") + " BDFORMREFAUX, " +
        Memo("coalesce(FC.BDFORMREF, FCT.BDFORMREF)") + " BDFORMREF, " + Memo("coalesce(FC.BDFORMVAL, FCT.BDFORMVAL)") +
        " BDFORMVAL, 1 BDNIVELDET from QRHF_EMP_THIST_FOLHACOMP X left join QRHF_EMP_TVERBAFC FC on (FC.BDCODEMP "
        "= X.BDCODEMP and FC.BDCODCOL = X.BDCODCOL and FC.BDREFFN = X.BDREFFN and FC.BDREFFC = X.BDREFFC and "
        "FC.BDCODVER = X.BDCODVER) left join QRHF_EMP_TVERBAFCTOMADOR FCT on (FCT.BDCODEMP = X.BDCODEMP and "
        "FCT.BDCODCOL = X.BDCODCOL and FCT.BDREFTOMADOR = X.BDREFFN and FCT.BDREFFC = X.BDREFFC and FCT.BDCODVER = "
        "X.BDCODVER)" +
        Filtro("BDREFFN", prCodEmp, prCodCol, prRef);
    // 2. Vacation items paid in the month, under the payroll's item.
    const std::string ferias =
        "select X.BDCODEMP, X.BDCODCOL, X.BDCODVERFN, X.BDREFFE, X.BDREFVRFE, X.BDREFAUXVRFE, X.BDVALVRFE, "
        "X.BDIGNREFAVRFE, X.BDIGNREFVRFE, X.BDIGNVALVRFE, 0, " +
        Texto("null") + ", 1, 0, " + Comp("null") + ", " + Memo("null") + ", " + Memo("null") + ", " + Memo("null") +
        ", 1 from QRHF_EMP_TVERBARFE X join QRHF_EMP_TVERBAFE FE on (FE.BDCODEMP = X.BDCODEMP and FE.BDCODCOL = "
        "X.BDCODCOL and FE.BDINIPERAQUISFE = X.BDINIPERAQUISFE and FE.BDCODFE = X.BDCODFE and FE.BDCODVER = "
        "X.BDCODVER)" +
        Filtro("BDREFFE", prCodEmp, prCodCol, prRef);
    // 3. Detail lines of the taker items: the line's number stands in the kind.
    const std::string tomador =
        "select X.BDCODEMP, X.BDCODCOL, X.BDCODVER, X.BDREFTOMADOR, X.BDREFVFTD, X.BDREFAUXVFTD, X.BDVALVFTD, "
        "X.BDIGNREFAVFTD, X.BDIGNREFVFTD, X.BDIGNVALVFTD, 0, " +
        Texto("X.BDDETALHEFTD") + ", X.BDITEMFTD, X.BDORDEMDETALHE, " + Comp("null") + ", " + Memo("null") + ", " +
        Memo("null") + ", " + Memo("null") +
        ", X.BDNIVELDET from QRHF_EMP_TVERBAFT_DET X join QRHF_EMP_TVERBATOMADOR FT on (FT.BDCODEMP = X.BDCODEMP "
        "and FT.BDCODCOL = X.BDCODCOL and FT.BDREFTOMADOR = X.BDREFTOMADOR and FT.BDORDEM = X.BDORDEM and "
        "FT.BDCODVER = X.BDCODVER)" +
        Filtro("BDREFTOMADOR", prCodEmp, prCodCol, prRef);
    // 4. Detail lines of the normal items.
    const std::string normal =
        "select X.BDCODEMP, X.BDCODCOL, X.BDCODVER, X.BDREFFN, X.BDREFVFND, X.BDREFAUXVFND, X.BDVALVFND, "
        "X.BDIGNREFAVFND, X.BDIGNREFVFND, X.BDIGNVALVFND, 0, " +
        Texto("X.BDDETALHEFND") + ", 4, X.BDORDEMDETALHE, " + Comp("FN.BDCOMPESP") + ", " + Memo("FN.BDFORMREFAUX") +
        ", " + Memo("FN.BDFORMREF") + ", " + Memo("FN.BDFORMVAL") +
        ", X.BDNIVELDET from QRHF_EMP_TVERBAFN_DET X join QRHF_EMP_TVERBAFN FN on (FN.BDCODEMP = X.BDCODEMP and "
        "FN.BDCODCOL = X.BDCODCOL and FN.BDREFFN = X.BDREFFN and FN.BDCODVER = X.BDCODVER)" +
        Filtro("BDREFFN", prCodEmp, prCodCol, prRef);
    // A union matches columns by position and takes their names from the first select. All four
    // lists must therefore keep the same 19 columns in the same order; a column added to one has
    // to be added to the others at the same place, with the same cast.
    const std::string sql = historico + " union " + ferias + " union " + tomador + " union " + normal;
    SalvaTextoArquivoProjeto("DetalhadoFolha.sql", sql);
    SetCompentencia(prRef);
    CommandText(sql);
}

// Both conditions are ready SQL texts, put into the query as they come, and an empty one is left
// out.
void THist_FolhaDetalheMGR::Select_RegistroAuxiliar(const std::string &prCodEmp, const std::string &prCodCol,
                                                    TDateTime /*prUltimoDia*/) {
    std::string where;
    for (const std::string &c : {prCodEmp, prCodCol})
        if (!c.empty())
            where += (where.empty() ? " where " : " and ") + c;
    // No aggregate is used: the grouping reduces the item lines to one row per employee and
    // period. With "select *", the view may have no column outside this group by list.
    CommandText("select * from VW_QRHF_EMP_TVERBAFN_DET " + where +
                " group by BDCODEMP, BDCODCOL, BDNOMCOL, BDDATAINI, BDDATAFIM order by BDCODEMP, BDCODCOL, BDDATAINI ");
}

// Unlike in Select_ProcessoCalculo, 0 does not mean every company or employee here: all three
// values are compared as given.
void THist_FolhaDetalheMGR::Select_ProcessoCalculo13(int prCodEmp, int prCodCol, int prRef) {
    // The allocation in force at the 13th salary's month, of the allocation's order.
    static const std::string alocacao = " from QRHF_EMP_TPREPFN P where P.BDCODEMP = R.BDCODEMP and P.BDCODCOL = "
                                        "R.BDCODCOL and P.BDORDEM = R.BDORDEM and P.BDREFENTRADA <= R.BDREF13 order by "
                                        "P.BDREFENTRADA desc";
    // Takes the latest entry not after the 13th salary's month. With entries in 202301 and 202308,
    // month 202312 gets the second and 202306 the first. The alias R belongs to the outer query,
    // so the text works only inside it.
    static const std::string nome = "(select first 1 C.BDNOMCTA from VW_UNION_DADOS_CC C where C.BDCODEMP = R.BDCODEMP "
                                    "and C.BDCODCOL = R.BDCODCOL and C.BDORDEM = R.BDORDEM and C.BDREFENTRADA <= "
                                    "R.BDREF13 order by C.BDREFENTRADA desc)";
    // The name is selected twice, as a column and inside the description. There it needs the
    // coalesce, because joining a null would make the whole description null. The detail order is
    // the allocation's order times 1000, so order 2 gives 2000.
    const std::string sql =
        "select R.BDCODEMP, R.BDCODCOL, R.BDREF13, V.BDCODVER, V.BDREFV13 BDREFV, V.BDREFAUXV13 BDREFAUXV, V.BDVALV13 "
        "BDVALV, 2 BDTIPODET, 1 BDITEM, R.BDORDEM * 1000 BDORDEMDETALHE, 1 BDNIVELDET, R.BDORDEM, (select first 1 "
        "P.BDDATAENTRADA" +
        alocacao + ") BDDATAENTRADA, " + nome +
        " BDNOMCTA, 'FALSE' BDIGNREFAV, 'FALSE' BDIGNREFV, 'FALSE' BDIGNVALV, cast(' Alocação no Centro/tomador: ' "
        "|| coalesce(" +
        nome +
        ", '') as varchar(255)) BDDETALHE from QRHF_EMP_T13SAL_RAT R join QRHF_EMP_TVERBA_13_RAT V on V.BDCHAVE = "
        "R.BDCHAVE where R.BDCODEMP = ? and R.BDCODCOL = ? and R.BDREF13 = ? order by V.BDCODVER, R.BDORDEM";
    SalvaTextoArquivoProjeto("DetalhadoFolhaRat.sql", sql);
    // Values bind by position and must follow the order of the question marks: company, employee,
    // month.
    CommandText(sql, {Variant(prCodEmp), Variant(prCodCol), Variant(prRef)});
}

} // namespace folha
