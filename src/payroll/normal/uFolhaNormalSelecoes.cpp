// Selections of the stored payrolls that the host's reports and exports read: each builds one
// statement, hands it to the text saver under its purpose name and opens it on the manager. Condition
// texts go through CondicaoCodigos, so that only codes reach the statement.
#include "payroll/normal/uFolhaNormalDBMGR.h"

#include "platform/jovcomp/uSalvaTexto.h"

#include <string>

namespace folha {

namespace {

std::string S(int n) { return std::to_string(n); }

//! " and " + the condition, or nothing.
std::string E(const std::string &prCondicao) { return prCondicao.empty() ? "" : " and " + prCondicao; }

//! Items of the health plan (alimony of the plan and its co-payment classes).
const char *const kClassesPlanoSaude = "(V.BDCLAVER starting with '0.030.1.0' or V.BDCLAVER starting with '0.420.0.2')";

//! An item with FGTS incidence in the register of the session's month.
const char *const kIncideFGTS =
    " exists (select X.BDCODVER from VW_VERBAS_REF_ATUAL X where X.BDFGTSVER <> 0 and X.BDCODVER = FOL.BDCODVER) ";

} // namespace

// Lists the health-plan items of the stored payrolls from month prRef on, with no upper bound.
// BDTIPO tells which table a row came from: 0 is the normal payroll, 1 the taker payroll, and 2
// and 3 the two tables that carry BDCODCONTTI, the first without BDORDEM and the second with it.
// An empty company condition leaves the companies unrestricted.
void TFolhaNormalMGR::Select_ProcessoPlanoSaude(const std::string &prEmp, int prRef) {
    // Each of the four branches gives its item table the alias F, so this one text fits them all.
    const std::string emp = E(CondicaoCodigos(prEmp, "BDCODEMP", "F"));
    const std::string ref = S(prRef);
    // The result takes its column names from the first branch, and the others match it by
    // position: eight columns, with a null cast to integer where a table has no BDORDEM or
    // BDCODCONTTI. So a taker month, BDREFTOMADOR, comes out as BDREFFN, and a column added to one
    // branch has to be added to all four.
    const std::string sql =
        "select * from ("
        "select 0 BDTIPO, F.BDCODEMP, F.BDCODCOL, F.BDREFFN, cast(null as integer) BDORDEM, "
        "cast(null as integer) BDCODCONTTI, F.BDCODVER, F.BDVALVFN from QRHF_EMP_TVERBAFN F "
        "join QRH_BASE_TVERBAS V on V.BDCODVER = F.BDCODVER where " +
        std::string(kClassesPlanoSaude) + " and F.BDREFFN >= " + ref + emp +
        " union all select 1, F.BDCODEMP, F.BDCODCOL, F.BDREFTOMADOR, F.BDORDEM, cast(null as integer), F.BDCODVER, "
        "F.BDVALVFT from QRHF_EMP_TVERBATOMADOR F join QRH_BASE_TVERBAS V on V.BDCODVER = F.BDCODVER where " +
        kClassesPlanoSaude + " and F.BDREFTOMADOR >= " + ref + emp +
        " union all select 2, F.BDCODEMP, F.BDCODCOL, F.BDREFFN, cast(null as integer), F.BDCODCONTTI, F.BDCODVER, "
        "F.BDVALVFN from QRHF_EMP_TVERBAINT F join QRH_BASE_TVERBAS V on V.BDCODVER = F.BDCODVER where " +
        kClassesPlanoSaude + " and F.BDREFFN >= " + ref + emp +
        " union all select 3, F.BDCODEMP, F.BDCODCOL, F.BDREFTOMADOR, F.BDORDEM, F.BDCODCONTTI, F.BDCODVER, "
        "F.BDVALVFT from QRHF_EMP_TVERBATOMINT F join QRH_BASE_TVERBAS V on V.BDCODVER = F.BDCODVER where " +
        kClassesPlanoSaude + " and F.BDREFTOMADOR >= " + ref + emp +
        ") order by BDTIPO, BDCODEMP, BDCODCOL, BDREFFN, BDORDEM, BDCODCONTTI, BDCODVER ";
    SalvaTextoArquivoProjeto("ProcessoPlanoSaude.sql", sql);
    CommandText(sql);
    // Each selection in this file lowers this flag after opening its statement; a new selection
    // has to do the same.
    FLinhasCarregadas = false;
}

// Sums, for one employee, the items registered for report 17 over the months prRef to prRefFim,
// both YYYYMM and both included. BDTIPOFOLHA 1 covers the normal and taker payrolls, 2 their
// complementary counterparts.
void TFolhaNormalMGR::Select_Rel_1_3_Ferias(int prEmp, int prCol, int prRef, int prRefFim) {
    // Ends in " and " because each branch appends its own month column and range.
    const std::string chave = " where V.BDCODEMP = " + S(prEmp) + " and V.BDCODCOL = " + S(prCol) + " and ";
    // An inner join: an item without a row for report 17 and field 0 stays out of the sums.
    const std::string configurado = " join QRH_BASE_TPREPVERBAS_REL R on R.BDCODREL = 17 and R.BDCAMPOREL = 0 and "
                                    "R.BDCODVER = V.BDCODVER";
    // For 202401 to 202403 the months read "between 202401 and 202403" and the days "between
    // 20240101 and 20240331". The bounds are plain numbers, so 31 also closes a shorter month.
    const std::string meses = " between " + S(prRef) + " and " + S(prRefFim);
    // A complementary payroll's key is its payment date YYYYMMDD: the days of the months of the range.
    const std::string dias = " between " + S(prRef) + "01 and " + S(prRefFim) + "31";
    // The branches are joined with "union all" because a plain union would drop equal rows before
    // they are summed. Normal and taker rows with the same item, month and payment date fold into
    // one line, while a complementary line shows its YYYYMMDD key in BDREFFN.
    const std::string sql =
        "select FOL.BDTIPOFOLHA, FOL.BDCODVER, FOL.BDTIPOCODVERREL, FOL.BDREFFN, FOL.BDDATAPGTOFN, "
        "SUM(FOL.BDVALVFN) BDVALVFN from ("
        "select 1 BDTIPOFOLHA, V.BDCODVER, R.BDTIPOCODVERREL, V.BDREFFN, F.BDDATAPGTOFN, V.BDVALVFN "
        "from QRHF_EMP_TVERBAFN V join QRHF_EMP_TFOLHANORMAL F on F.BDCODEMP = V.BDCODEMP and "
        "F.BDCODCOL = V.BDCODCOL and F.BDREFFN = V.BDREFFN" +
        configurado + chave + "V.BDREFFN" + meses +
        " union all select 1, V.BDCODVER, R.BDTIPOCODVERREL, V.BDREFTOMADOR, F.BDDATAPGTOFT, V.BDVALVFT "
        "from QRHF_EMP_TVERBATOMADOR V join QRHF_EMP_TFOLHATOMADOR F on F.BDCODEMP = V.BDCODEMP and "
        "F.BDCODCOL = V.BDCODCOL and F.BDREFTOMADOR = V.BDREFTOMADOR and F.BDORDEM = V.BDORDEM" +
        configurado + chave + "V.BDREFTOMADOR" + meses +
        " union all select 2, V.BDCODVER, R.BDTIPOCODVERREL, V.BDREFFC, F.BDDATAPAGFC, V.BDVALVFC "
        "from QRHF_EMP_TVERBAFC V join QRHF_EMP_TFOLHACOMP F on F.BDCODEMP = V.BDCODEMP and "
        "F.BDCODCOL = V.BDCODCOL and F.BDREFFN = V.BDREFFN and F.BDREFFC = V.BDREFFC" +
        configurado + chave + "V.BDREFFC" + dias +
        " union all select 2, V.BDCODVER, R.BDTIPOCODVERREL, V.BDREFFC, F.BDDATAPAGFC, V.BDVALVFC "
        "from QRHF_EMP_TVERBAFCTOMADOR V join QRHF_EMP_TFOLTOMCOMP F on F.BDCODEMP = V.BDCODEMP and "
        "F.BDCODCOL = V.BDCODCOL and F.BDREFTOMADOR = V.BDREFTOMADOR and F.BDREFFC = V.BDREFFC and "
        "F.BDORDEM = V.BDORDEM" +
        configurado + chave + "V.BDREFFC" + dias +
        ") FOL group by FOL.BDTIPOFOLHA, FOL.BDCODVER, FOL.BDTIPOCODVERREL, FOL.BDREFFN, FOL.BDDATAPGTOFN";
    CommandText(sql);
    FLinhasCarregadas = false;
}

// Reads the complementary payrolls when prTipoFolha is 1 and the monthly views for any other
// value; prDataPgto counts only in the first case. The chosen source becomes the derived table
// FOL, which is then cut to month prRef, to the host's conditions and to items with FGTS
// incidence. FOL.* passes the source's columns through, so the two cases differ in shape: only
// kind 1 has BDDATAGRRFFC, and only the others have BDVALVIFN and BDORVERBA.
void TFolhaNormalMGR::Select_RelatorioGRRF(const std::string &prEmp, const std::string &prCol, int prTipoFolha,
                                           int prRef, TDateTime prDataPgto) {
    std::string origem;
    if (prTipoFolha == 1) {
        // Each complementary part grouped per employee, month, guide date and item.
        const struct {
            // The names that differ between the two parts. The taker part also joins on BDORDEM:
            // without it an item would pair with the headers of the employee's other takers and
            // its sums would multiply.
            const char *itens, *folha, *mes, *juncao;
        } partes[] = {{"QRHF_EMP_TVERBAFC", "QRHF_EMP_TFOLHACOMP", "BDREFFN", "Y.BDREFFN = X.BDREFFN"},
                      {"QRHF_EMP_TVERBAFCTOMADOR", "QRHF_EMP_TFOLTOMCOMP", "BDREFTOMADOR",
                       "Y.BDREFTOMADOR = X.BDREFTOMADOR and Y.BDORDEM = X.BDORDEM"}};
        // Narrows the parts before they are grouped. The same conditions are applied again to FOL
        // below, so leaving the employee condition out here when there is no company condition
        // does not change the result.
        const std::string emp = CondicaoCodigos(prEmp, "BDCODEMP", "X");
        const std::string col = emp.empty() ? "" : CondicaoCodigos(prCol, "BDCODCOL", "X");
        // Bound as a parameter, with one placeholder in each part.
        const std::string data = prDataPgto.IsNull() ? "" : " and Y.BDDATAGRRFFC = ?";
        for (const auto &p : partes) {
            if (!origem.empty())
                origem += " union ";
            // The part's month column is renamed BDREFFN, which the outer month condition relies
            // on.
            origem += std::string("select X.BDCODEMP, X.BDCODCOL, X.") + p.mes +
                      " BDREFFN, Y.BDDATAGRRFFC, "
                      "X.BDCODVER, SUM(X.BDREFVFC) BDREFVFN_SUM, SUM(X.BDREFAUXVFC) BDREFAUXVFN_SUM, "
                      "MAX(X.BDREFVFC) BDREFVFN_MAX, MAX(X.BDREFAUXVFC) BDREFAUXVFN_MAX, SUM(X.BDVALVFC) BDVALVFN, "
                      "MAX(X.BDIGNREFVFC) BDIGNREFVFN, MAX(X.BDIGNVALVFC) BDIGNVALVFN from " +
                      p.itens + " X join " + p.folha +
                      " Y on Y.BDCODEMP = X.BDCODEMP and Y.BDCODCOL = X.BDCODCOL and Y.BDREFFC = X.BDREFFC and " +
                      p.juncao + " where 1 = 1" + E(emp) + E(col) + data + " group by X.BDCODEMP, X.BDCODCOL, X." +
                      p.mes + ", Y.BDDATAGRRFFC, X.BDCODVER";
        }
    } else {
        // The second view has no composition or formula columns: it fills them with null, and
        // BDVALVIFN with 0, to match the first by position.
        origem = "select BDCODEMP, BDCODCOL, BDREFFN, BDCODVER, cast(null as varchar(500)) BDCOMPESP, "
                 "cast(null as varchar(500)) BDFORMREFAUX, cast(null as varchar(500)) BDFORMREF, "
                 "cast(null as varchar(500)) BDFORMVAL, BDREFVFN_SUM, BDREFAUXVFN_SUM, BDREFVFN_MAX, "
                 "BDREFAUXVFN_MAX, BDVALVFN, BDVALVIFN, BDIGNREFVFN, BDIGNREFAVFN, BDIGNVALVFN, "
                 "BDORVERBAFN BDORVERBA from VWRH_UNION_FN_FT_MES where BDREFFN = " +
                 S(prRef) +
                 " union all select BDCODEMP, BDCODCOL, BDREFFN, BDCODVER, null, null, null, null, BDREFVFN_SUM, "
                 "BDREFAUXVFN_SUM, BDREFVFN_MAX, BDREFAUXVFN_MAX, BDVALVFN, cast(0 as numeric(18,4)), BDIGNREFVFN, "
                 "BDIGNREFAVFN, BDIGNVALVFN, cast(null as integer) from VWRH_UNION_FI_FTI_MES where BDREFFN = " +
                 S(prRef);
    }
    const std::string emp = CondicaoCodigos(prEmp, "BDCODEMP", "FOL");
    const std::string col = CondicaoCodigos(prCol, "BDCODCOL", "FOL");
    // The left join keeps an employee without a row in the FGTS view, with a null BDPERCFGTSCOL.
    const std::string sql = "select FOL.*, VER.BDCLAVER, COLFGTS.BDPERCFGTSCOL from (" + origem +
                            ") FOL join QRH_BASE_TVERBAS VER on VER.BDCODVER = FOL.BDCODVER "
                            "left join VW_QRHF_EMP_TCOLCON_FGTSGPS COLFGTS on COLFGTS.BDCODEMP = FOL.BDCODEMP and "
                            "COLFGTS.BDCODCOL = FOL.BDCODCOL where" +
                            kIncideFGTS + E(emp) + E(col) + " and FOL.BDREFFN = " + S(prRef) +
                            " order by FOL.BDCODEMP, FOL.BDCODCOL, FOL.BDCODVER";
    // Has to precede CommandText: the incidence test reads the register of the session's month.
    SetCompentencia(prRef);
    SalvaTextoArquivoProjeto("ValGRRF_AV.sql", sql);
    std::vector<Variant> params;
    // Two copies because partes has two entries; a third part would need a third copy.
    if (prTipoFolha == 1 && !prDataPgto.IsNull())
        params.assign(2, Variant(prDataPgto));
    CommandText(sql, params);
    FLinhasCarregadas = false;
}

// The preview counterpart of Select_RelatorioGRRF. Here the FGTS view is an inner join, so an
// employee without a row there is left out, and the rows come in no set order.
void TFolhaNormalMGR::Select_RelatorioGRRFPrevia(const std::string &prEmp, const std::string &prCol, int prRef) {
    // The view holds the previews of the session's month: no reference condition of its own.
    const std::string sql = "select FOL.*, VER.BDCLAVER, COLFGTS.BDPERCFGTSCOL from VWRH_UNION_FNPR_FTPR_MES FOL "
                            "join QRH_BASE_TVERBAS VER on VER.BDCODVER = FOL.BDCODVER "
                            "join VW_QRHF_EMP_TCOLCON_FGTSGPS COLFGTS on COLFGTS.BDCODEMP = FOL.BDCODEMP and "
                            "COLFGTS.BDCODCOL = FOL.BDCODCOL where" +
                            std::string(kIncideFGTS) + E(CondicaoCodigos(prEmp, "BDCODEMP", "FOL")) +
                            E(CondicaoCodigos(prCol, "BDCODCOL", "FOL"));
    // The only use of prRef, so it has to come before the statement is opened.
    SetCompentencia(prRef);
    CommandText(sql);
    FLinhasCarregadas = false;
}

void TFolhaNormalMGR::Select_CalcSomenteRateio(int prCodEmp, int prCodCol, int prRef) {
    SetCompentencia(prRef);
    CommandText("select * from SP_QRHF_SOMENTE_RATEIO(?, ?, ?)",
                {Variant(prCodEmp), Variant(prCodCol), Variant(prRef)});
    FLinhasCarregadas = false;
}

// A prRef of 0 stands for no month condition, so the stored months are all listed. The conditions
// carry no alias because the statement reads a single view.
void TFolhaNormalMGR::Select_Calc_FGTS_Ant(const std::string &prCodEmp, const std::string &prCodCol, int prRef) {
    std::string where;
    AddCondWhere(where, CondicaoCodigos(prCodEmp, "BDCODEMP"));
    AddCondWhere(where, CondicaoCodigos(prCodCol, "BDCODCOL"));
    if (prRef != 0)
        AddCondWhere(where, "BDREFFN = " + S(prRef));
    CommandText("select * from VW_FGTS_TOMADOR_FN_FC" + where + " order by bdcodemp, bdcodcol, bdreffn, bdtipo");
    FLinhasCarregadas = false;
}

} // namespace folha
