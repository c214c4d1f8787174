// The consultation of an employee's stored month in the individual calculation screen: the items of the
// normal payroll and of the payroll split among service takers, each with the totals of its payroll.
#include "engine/uVerbaFNDBMGR.h"
#include "platform/Variant.h"
#include "platform/jovcomp/uSalvaTexto.h"

namespace folha {

namespace consulta_individual {

//! A total of the consultation: its name, the normal header's column and the taker headers' expression
//! over the alias T (null where the taker header keeps no such total).
struct TotalConsulta {
    // Only the normal select gives each column its nome as alias. The tomador text goes in without
    // one, because a union takes its column names from the first select. That text must be an
    // aggregate or a typed null, since the taker select is grouped.
    const char *nome, *normal, *tomador;
};

// clang-format off
const TotalConsulta TotaisConsulta[] = {
    {"BDDATABAIXA", "F.BDDATABAIXAFN", "cast(null as date)"},
    {"BDBFGTS", "F.BDBFGTSFN", "sum(T.BDBFGTSFT)"},
    {"BDFGTS", "F.BDFGTSFN", "sum(T.BDFGTSFT)"},
    {"BDFGTSCS", "F.BDFGTSCSFN", "cast(null as numeric(18,4))"},
    {"BDBFGTS13", "F.BDBFGTS13FN", "sum(T.BDBFGTS13FT)"},
    {"BDFGTS13", "F.BDFGTS13FN", "sum(T.BDFGTS13FT)"},
    {"BDFGTS13CS", "F.BDFGTS13CSFN", "cast(null as numeric(18,4))"},
    {"BDMAIORREM", "F.BDMAIORREMFN", "cast(null as numeric(18,4))"},
    {"BDALIQINSS", "F.BDALIQINSSFN", "cast(null as numeric(18,4))"},
    {"BDINSS", "F.BDINSSFN", "sum(T.BDINSSFT)"},
    {"BDBIRRF", "F.BDBIRRFFN", "sum(T.BDBIRRFFT)"},
    {"BDALIQIRRF", "F.BDALIQIRRFFN", "max(T.BDALIQIRRFFT)"},
    {"BDIRRF", "F.BDIRRFFN", "cast(null as numeric(18,4))"},
    {"BDBINSS13", "F.BDBINSS13FN", "sum(T.BDBINSS13FT)"},
    {"BDALIQINSS13", "F.BDALIQINSS13FN", "cast(null as numeric(18,4))"},
    {"BDINSS13", "F.BDINSS13FN", "sum(T.BDINSS13FT)"},
    {"BDBIRRF13", "F.BDBIRRF13FN", "sum(T.BDBIRRF13FT)"},
    {"BDALIQIRRF13", "F.BDALIQIRRF13FN", "max(T.BDALIQIRRF13FT)"},
    {"BDIRRF13", "F.BDIRRF13FN", "cast(null as numeric(18,4))"},
    {"BDBSALFAM", "F.BDBSALFAMFN", "cast(null as numeric(18,4))"},
    {"BDSALFAM", "F.BDSALFAMFN", "cast(null as numeric(18,4))"},
    {"BDSALBASE", "F.BDSALBASEFN", "max(T.BDSALBASEFT)"},
    {"BDDEP", "F.BDDEPFN", "cast(null as numeric(18,4))"},
    {"BDBINSSFEFOL", "F.BDBINSSFEFOLFN", "sum(T.BDBINSSFEFOLFT)"},
    {"BDINSSFEFOL", "F.BDINSSFEFOLFN", "sum(T.BDINSSFEFOLFT)"},
    {"BDALIQINSSFEFOL", "F.BDALIQINSSFEFOLFN", "cast(null as numeric(18,4))"},
    {"BDCREDITO", "F.BDCREDITOFN", "cast(null as numeric(18,4))"},
    {"BDDEBITO", "F.BDDEBITOFN", "cast(null as numeric(18,4))"},
    {"BDBFGTSFEFOL", "F.BDBFGTSFEFN", "cast(null as numeric(18,4))"},
    {"BDFGTSFEFOL", "F.BDFGTSFEFN", "cast(null as numeric(18,4))"},
    {"BDBIRRFFE", "F.BDBIRRFFEFN", "cast(null as numeric(18,4))"},
    {"BDIRRFFE", "F.BDIRRFFEFN", "cast(null as numeric(18,4))"},
    {"BDBASEINSSRODAPE", "F.BDBASEINSSRODAPE", "cast(null as numeric(18,4))"},
    {"BDVALORINSSRODAPE", "F.BDVALORINSSRODAPE", "cast(null as numeric(18,4))"},
    {"BDBASEIRRFRODAPE", "F.BDBASEIRRFRODAPE", "cast(null as numeric(18,4))"},
    {"BDVALORIRRFRODAPE", "F.BDVALORIRRFRODAPE", "cast(null as numeric(18,4))"},
    {"BDBASEIRBRUTARED", "F.BDBASEIRBRUTARED", "cast(null as numeric(18,4))"},
    {"BDBASEIR13BRUTARED", "F.BDBASEIR13BRUTARED", "cast(null as numeric(18,4))"},
    {"BDVALORIRBRUTARED", "F.BDVALORIRBRUTARED", "cast(null as numeric(18,4))"},
    {"BDVALORIR13BRUTARED", "F.BDVALORIR13BRUTARED", "cast(null as numeric(18,4))"},
    {"BDVALORRED", "F.BDVALORRED", "cast(null as numeric(18,4))"},
    {"BDVALOR13RED", "F.BDVALOR13RED", "cast(null as numeric(18,4))"},
};
// clang-format on

//! The RAIS base of one payroll: its items whose register flag BDRAISVER is "TRUE", earnings added and
//! discounts subtracted (other kinds ignored), from the item table over the alias I.
std::string BaseRais(const std::string &tabela, const std::string &valor, const std::string &ref,
                     const std::string &emp, const std::string &col, const std::string &refPagina) {
    // The arguments emp, col and refPagina are column expressions of the enclosing select, not
    // values, so this is a correlated subselect giving one figure per payroll row. With flagged
    // earnings of 1000 and 200 and a discount of 50 it gives 1150; without flagged items coalesce
    // turns the null sum into 0.
    return "(select coalesce(sum(case VR.BDTIPOCODVER when 0 then I." + valor + " when 1 then -I." + valor +
           " else 0 end), 0) from " + tabela +
           " I join VW_TVERBAS_REF VR on (VR.BDCODVER = I.BDCODVER) where I.BDCODEMP = " + emp +
           " and I.BDCODCOL = " + col + " and I." + ref + " = " + refPagina + " and VR.BDRAISVER = 'TRUE')";
}

//! Company, employee and reference conditions over a column of reference, each only when not 0.
std::string OndeConsulta(const std::string &alias, const std::string &ref, int emp, int col, int referencia) {
    // Company 3, employee 0 and reference 202405 over "T." and BDREFTOMADOR give " where
    // T.BDCODEMP = 3 and T.BDREFTOMADOR = 202405". Three zeros give an empty text, so a caller
    // adding a condition of its own must work out whether to open with "where" or "and".
    std::string w;
    auto junta = [&](const std::string &c) { w += (w.empty() ? " where " : " and ") + c; };
    if (emp != 0)
        junta(alias + "BDCODEMP = " + std::to_string(emp));
    if (col != 0)
        junta(alias + "BDCODCOL = " + std::to_string(col));
    if (referencia != 0)
        junta(alias + ref + " = " + std::to_string(referencia));
    return w;
}

} // namespace consulta_individual

// Joins the items W of the month procedure to FOL, a union of normal headers and taker headers
// summed per payroll, so that the payroll's totals repeat on its item rows. Three parallel column
// lists are built for this, and they must stay in the same order.
void TVerbaFNMGR::Select_Verbas_CalcInd(int prCodEmp, int prCodCol, int prRef) {
    using namespace consulta_individual;
    // The taker part's INSS base includes the other employments only when every taker share has it.
    CommandText("select count(*) QTD from QRHF_EMP_TFOLHATOMADOR T" +
                OndeConsulta("T.", "BDREFTOMADOR", prCodEmp, prCodCol, prRef) +
                (prCodEmp || prCodCol || prRef ? " and " : " where ") + "T.BDBASEINSSNMVNOVO = 0");
    // Read before the final CommandText replaces this result. Shares of 500 and 0 give QTD 1, so
    // BDBINSSFT is summed instead. The choice is made once for the whole filter, not per employee;
    // with no taker rows the flag is true but has nothing to sum.
    const bool mv_em_todos = FieldByName("QTD").AsInteger() == 0;

    // The column order here is matched by position in the taker select. The cost centre columns
    // are typed nulls because only the taker part fills them. A null or zero BDBASEINSSNMVNOVO
    // falls to the else branch and yields BDBINSSFN.
    std::string normal = "select F.BDCODEMP, F.BDCODCOL, F.BDREFFN, cast(null as integer) BDCODCENTRO, "
                         "cast(null as integer) BDCODTPCC, "
                         "case when F.BDBASEINSSNMVNOVO <> 0 then F.BDBASEINSSNMVNOVO else F.BDBINSSFN end BDBINSS, " +
                         BaseRais("QRHF_EMP_TVERBAFN", "BDVALVFN", "BDREFFN", "F.BDCODEMP", "F.BDCODCOL", "F.BDREFFN") +
                         " BDBRAIS";
    // Several taker orders collapse into one row per payroll, so the cost centre codes need an
    // aggregate, and max picks one. BaseRais is correlated on the three grouping columns and
    // therefore covers the items of all orders together.
    std::string tomador =
        "select T.BDCODEMP, T.BDCODCOL, T.BDREFTOMADOR, max(P.BDCODCENTRO), max(P.BDCODTPCC), " +
        std::string(mv_em_todos ? "sum(T.BDBASEINSSNMVNOVO)" : "sum(T.BDBINSSFT)") + ", " +
        BaseRais("QRHF_EMP_TVERBATOMADOR", "BDVALVFT", "BDREFTOMADOR", "T.BDCODEMP", "T.BDCODCOL", "T.BDREFTOMADOR");
    std::string colunas = "W.BDCODEMP, W.BDCODCOL, W.BDREFFN, W.BDCODVER, W.BDREFV_MAX, W.BDREFV_SUM, "
                          "W.BDREFAUXV_MAX, W.BDREFAUXV_SUM, W.BDVALV, W.BDVALVI, W.BDIGNREFV, W.BDIGNREFAV, "
                          "W.BDIGNVALV, W.BDORVERBA, FOL.BDCODCENTRO, FOL.BDCODTPCC, FOL.BDBINSS, FOL.BDBRAIS";
    // One pass feeds the three lists, which keeps the union's columns aligned. BDFGTS, for
    // instance, adds "F.BDFGTSFN BDFGTS", "sum(T.BDFGTSFT)" and "FOL.BDFGTS".
    for (const TotalConsulta &t : TotaisConsulta) {
        normal += std::string(", ") + t.normal + " " + t.nome;
        tomador += std::string(", ") + t.tomador;
        colunas += std::string(", FOL.") + t.nome;
    }
    colunas += ", W.BDCOMPESP, W.BDFORMREFAUX, W.BDFORMREF, W.BDFORMVAL, W.BDALTINT";
    // The exists test leaves out normal headers without items. Such a header would otherwise join
    // by company, employee and month with item rows that come from the taker shares, and repeat
    // them with the wrong totals.
    normal += " from QRHF_EMP_TFOLHANORMAL F" + OndeConsulta("F.", "BDREFFN", prCodEmp, prCodCol, prRef) +
              (prCodEmp || prCodCol || prRef ? " and " : " where ") +
              "exists (select 1 from QRHF_EMP_TVERBAFN I where I.BDCODEMP = F.BDCODEMP and I.BDCODCOL = F.BDCODCOL "
              "and I.BDREFFN = F.BDREFFN)";
    // The left join keeps shares that have no QRHF_EMP_TPREPFN row, with a null cost centre. The
    // sums rely on at most one such row per order, because a second match would add the share
    // twice.
    tomador += " from QRHF_EMP_TFOLHATOMADOR T left join QRHF_EMP_TPREPFN P on (P.BDCODEMP = T.BDCODEMP and "
               "P.BDCODCOL = T.BDCODCOL and P.BDORDEM = T.BDORDEM)" +
               OndeConsulta("T.", "BDREFTOMADOR", prCodEmp, prCodCol, prRef) +
               " group by T.BDCODEMP, T.BDCODCOL, T.BDREFTOMADOR";
    // The procedure takes its company and employee filters as condition texts over its own alias
    // FN, such as "FN.BDCODEMP = 3", hence the literals; the reference goes in as a number, 0
    // included. The same filters are then repeated on W.
    const std::string sql =
        "select " + colunas + " from SP_QRHF_UNION_FN_FT_MES(" +
        SqlLiteral(Variant(prCodEmp ? "FN.BDCODEMP = " + std::to_string(prCodEmp) : std::string())) + ", " +
        SqlLiteral(Variant(prCodCol ? "FN.BDCODCOL = " + std::to_string(prCodCol) : std::string())) + ", " +
        std::to_string(prRef) + ") W join (" + normal + " union all " + tomador +
        ") FOL on (FOL.BDCODEMP = W.BDCODEMP and FOL.BDCODCOL = W.BDCODCOL and FOL.BDREFFN = W.BDREFFN)" +
        OndeConsulta("W.", "BDREFFN", prCodEmp, prCodCol, prRef) +
        " order by W.BDCODEMP, W.BDCODCOL, W.BDREFFN, W.BDCODVER";
    SalvaTextoArquivoProjeto("CalcIndFN_ListaVerbas.sql", sql);
    SetCompentencia(prRef);
    CommandText(sql);
}

} // namespace folha
