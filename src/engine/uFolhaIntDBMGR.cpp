/*
 * Builds and runs the queries on intermittent workers' convocation payrolls: the remuneration and
 * qualifying months behind the notice averages, the two notice reports, and the earlier
 * convocations whose INSS and IR a new calculation has to take into account. The Select methods
 * set the competence, then load their result as the manager's current rows, so one Select replaces
 * what the previous one loaded. The free functions return SQL text, and the headers and items
 * texts share the same key so that Select_ConvocacoesAnteriores can match them.
 * ConvocacoesAnteriores turns those rows into a list and merges in the results of the running
 * batch (FCalculadasLote), and InssConvocacoesAnteriores adds that list up.
 */
#include "engine/uFolhaIntDBMGR.h"

#include "platform/Referencia.h"
#include "platform/TDateTime.h"
#include "platform/jovcomp/uCondicaoCodigos.h"
#include "platform/jovcomp/uSalvaTexto.h"
#include "platform/ombrel/uUtil_RH.h"

#include <algorithm>

namespace folha {

// Gives one row per month with remuneration, newest first; a month without qualifying items has no
// row, so a caller that averages must not take the row count for the number of months. The
// convocation prCodContTi is left out of all four sources, so its own stored items do not enter
// the figure.
void TQRHF_EMP_TFOLHAINTMGR::Select_CalculoAvisoPrevio(int prEmp, int prCol, int prRef, int prCodContTi,
                                                       bool prMesAtual) {
    // The window starts twelve months back. For prRef 202503 it runs from 202403 to 202502, twelve
    // months, or to 202503 when prMesAtual is true, thirteen months.
    const int inicio = IncReferencia(prRef, -12);
    const std::string ate = prMesAtual ? " <= ?" : " < ?";
    // One branch of the union: the tables name their month and value columns differently, so both
    // are renamed to BDREFFN and BDVALOR. Its five question marks stand in the order upper month,
    // lower month, convocation, company, employee.
    auto parte = [&](const char *tabela, const char *mes, const char *valor) {
        return std::string("select BDCODEMP, BDCODCOL, ") + mes + " BDREFFN, BDCODVER, " + valor + " BDVALOR from " +
               tabela + " where " + mes + ate + " and " + mes +
               " >= ? and BDCODCONTTI <> ? and BDCODEMP = ? and BDCODCOL = ?";
    };
    SetCompentencia(prRef);
    // A month's remuneration is what its convocations paid with the differences their complementary
    // payrolls paid later (a raise with retroactive effect): both are what the worker received for it.
    std::vector<Variant> argumentos;
    // Parameters are bound by position, so the five values are repeated once for each of the four
    // branches, in the order of the question marks in parte. Adding or removing a branch means
    // changing this count too.
    for (int i = 0; i < 4; ++i)
        for (const Variant &v : {Variant(prRef), Variant(inicio), Variant(prCodContTi), Variant(prEmp), Variant(prCol)})
            argumentos.push_back(v);
    // Items of type 1 subtract, items of type 0 or without a type add, and other types count as
    // zero. With 1000.00 of type 0, 100.00 of type 1 and 50.00 of type 2, the month totals 900.00.
    // The inner join drops an item that the view does not have.
    CommandText("select FN.BDCODEMP, FN.BDCODCOL, FN.BDREFFN, sum(case coalesce(VR.BDTIPOCODVER, 0) "
                "when 1 then -FN.BDVALOR when 0 then FN.BDVALOR else 0 end) BDTOTMES from (" +
                    parte("QRHF_EMP_TVERBAINT", "BDREFFN", "BDVALVFN") + " union all " +
                    parte("QRHF_EMP_TVERBATOMINT", "BDREFTOMADOR", "BDVALVFT") + " union all " +
                    parte("QRHF_EMP_TVERBAFCINT", "BDREFFN", "BDVALVFC") + " union all " +
                    parte("QRHF_EMP_TVERBAFCTOMINT", "BDREFTOMADOR", "BDVALVFC") +
                    ") FN join VW_QRH_BASE_TVERBAS_REF VR on (VR.BDCODVER = FN.BDCODVER) "
                    "where upper(coalesce(VR.BDREMINTERMVER, 'FALSE')) = 'TRUE' "
                    "group by FN.BDCODEMP, FN.BDCODCOL, FN.BDREFFN order by FN.BDCODEMP, FN.BDCODCOL, FN.BDREFFN desc",
                argumentos);
}

// Tells whether the month counts for the average under the rule of the worker's union: a row means
// it does, no row means it does not. A worker without a union gets no row, because the missing
// BDMESRESCMEDIASST is read as 0.
void TQRHF_EMP_TFOLHAINTMGR::Select_CalculoAvisoPrevioMes(int prEmp, int prCol, int prRef) {
    // The days are the whole service periods of the convocations that touch the month.
    SetCompentencia(prRef);
    // A convocation touches the month when it starts by the last day and ends on or after the
    // first, hence the last day is bound first. Service from 28/02/2025 to 05/03/2025 gives March
    // 6 days, both ends included. Type 0 needs 1 day, type 1 needs 15, and type 2 has no minimum
    // but still needs a convocation in the month, since the inner query has no row otherwise.
    CommandText("select C.BDCODEMP, C.BDCODCOL, C.BDTOTDIAS from (select C.BDCODEMP, C.BDCODCOL, "
                "sum(C.BDDATAFIMSERVTI - C.BDDATAINISERVTI + 1) BDTOTDIAS from QRH_EMP_TINTERMITENTE C "
                "where C.BDDATAINISERVTI <= ? and C.BDDATAFIMSERVTI >= ? and C.BDCODEMP = ? and C.BDCODCOL = ? "
                "group by C.BDCODEMP, C.BDCODCOL) C "
                "left join VW_QRH_EMP_TCOL_VINC CS on (CS.BDCODEMP = C.BDCODEMP and CS.BDCODCOL = C.BDCODCOL) "
                "left join QRH_BASE_TSINDTRAB S on (S.BDCODSINTRAB = CS.BDCODSINTRAB) "
                "where coalesce(S.BDMESRESCMEDIASST, 0) = 1 and "
                "((coalesce(S.BDTIPOMESRESCMEDIASST, 0) = 0 and C.BDTOTDIAS >= 1) or "
                "(coalesce(S.BDTIPOMESRESCMEDIASST, 0) = 1 and C.BDTOTDIAS >= 15) or "
                "coalesce(S.BDTIPOMESRESCMEDIASST, 0) = 2)",
                {Variant(UltimoDiaMes(prRef)), Variant(PrimeiroDiaMes(prRef)), Variant(prEmp), Variant(prCol)});
}

namespace {

//! What the two notice reports add to their rows (alias FOL: BDCODEMP, BDCODCOL): the situation's
//! employees, the contract, its termination and the union, class and job-function conditions.
struct TFiltroRelatorioAviso {
    // Juncoes is ready to be placed right after the alias FOL. Condicoes carries neither "where"
    // nor a leading "and" and may be empty, so the caller chooses the connector.
    std::string Juncoes, Condicoes;
};

// prCol is the employee condition already built and is only tested for being empty, while prSind,
// prCla and prFuc are still code lists that become conditions here.
TFiltroRelatorioAviso FiltroRelatorioAviso(const std::string &prCol, int prRef, TSituacaoFuncionario prSitCol,
                                           const std::string &prSind, const std::string &prCla,
                                           const std::string &prFuc) {
    TFiltroRelatorioAviso f;
    if (prSitCol != TSituacaoFuncionario::tcTodosFuncionarios)
        f.Juncoes += GetJoinFiltroMesColaboradores(prSitCol, prRef, "FILTRO", "FOL");
    // These three joins are unconditional because kColunasRelatorioAviso reads COLCON, COLCAD and
    // RESC. As outer joins they keep a worker who has no termination, with a null BDDATARESCISAO.
    f.Juncoes += " left outer join QRH_EMP_TCOLCON COLCON on (COLCON.BDCODEMP = FOL.BDCODEMP and COLCON.BDCODCOL = "
                 "FOL.BDCODCOL) "
                 "left outer join VW_QRH_EMP_TCOLCON_CAD COLCAD on (COLCAD.BDCODEMP = FOL.BDCODEMP and "
                 "COLCAD.BDCODCOL = FOL.BDCODCOL) "
                 "left outer join QRH_EMP_TRESCISAO RESC on (RESC.BDCODEMP = FOL.BDCODEMP and RESC.BDCODCOL = "
                 "FOL.BDCODCOL) ";
    // Puts " and " between conditions but not before the first, and skips an empty one, so that no
    // dangling connector reaches the SQL.
    const auto junta = [&](const std::string &prCondicao) {
        if (!prCondicao.empty())
            f.Condicoes += (f.Condicoes.empty() ? "" : " and ") + prCondicao;
    };
    // The view is joined only when the filter is used. The join is outer, but the condition goes
    // to the "where", so a worker without a matching union row is left out; the class and
    // job-function filters work the same way.
    if (!prSind.empty()) {
        f.Juncoes += "left outer join VW_QRH_EMP_TCOL_VINC SIND on (SIND.BDCODEMP = FOL.BDCODEMP and SIND.BDCODCOL = "
                     "FOL.BDCODCOL) ";
        junta(CondicaoCodigos(prSind, "BDCODSINTRAB", "SIND"));
    }
    if (!prCla.empty()) {
        f.Juncoes += "left outer join VW_QRH_EMP_TCOLCON_VINC CLA on (CLA.BDCODEMP = FOL.BDCODEMP and CLA.BDCODCOL = "
                     "FOL.BDCODCOL) ";
        junta(CondicaoCodigos(prCla, "BDCODCLA", "CLA"));
    }
    if (!prFuc.empty()) {
        f.Juncoes += "left outer join VW_QRH_EMP_TCOL_VINCDIA FUC on (FUC.BDCODEMP = FOL.BDCODEMP and FUC.BDCODCOL = "
                     "FOL.BDCODCOL) ";
        junta(CondicaoCodigos(prFuc, "BDCODTFUC", "FUC"));
    }
    // Asked for the company, the report lists its intermittent workers only.
    if (prCol.empty())
        junta("coalesce(COLCON.BDINTERMITENTE, 'FALSE') = 'TRUE'");
    return f;
}

// Goes after a comma and before "from", which is why it ends with a space. It needs the aliases
// that FiltroRelatorioAviso joins, and it turns a null BDINTERMITENTE into 'FALSE'.
const char *const kColunasRelatorioAviso =
    "COLCON.BDDATAADMCOL, COLCAD.BDNOMCOL, upper(COLCAD.BDNOMCOL) BDNOMCOLUPPER, RESC.BDDATARESCISAO, "
    "case when coalesce(COLCON.BDINTERMITENTE, 'FALSE') = 'TRUE' then 'TRUE' else 'FALSE' end BDINTERMITENTE ";

} // namespace

// Lists the remuneration item by item for the twelve months before prRef, the month itself
// excluded: 202503 gives 202403 to 202502. Values are summed without a sign and BDTIPOCODVER goes
// with them, so whoever totals the rows has to apply it. The unnamed parameter has no effect.
void TQRHF_EMP_TFOLHAINTMGR::Select_RelatorioAvisoPrevio(const std::string &prEmp, const std::string &prCol, int prRef,
                                                         TSituacaoFuncionario prSitCol, const std::string &,
                                                         const std::string &prSind, const std::string &prCla,
                                                         const std::string &prFuc) {
    const std::string emp = CondicaoCodigos(prEmp, "BDCODEMP"), col = CondicaoCodigos(prCol, "BDCODCOL");
    const int inicio = IncReferencia(prRef, -12);
    std::vector<Variant> params;
    // Besides returning the text, each call appends the two parameters of its own question marks.
    // Both calls append the same pair, so the order in which they run does not matter. The
    // employee condition is applied only together with a company condition.
    auto parte = [&](const char *tabela, const char *mes, const char *valor) {
        params.insert(params.end(), {Variant(prRef), Variant(inicio)});
        return std::string("select BDCODEMP, BDCODCOL, ") + mes + " BDREFFN, BDCODVER, " + valor + " BDVALVFN from " +
               tabela + " where " + mes + " < ? and " + mes + " >= ?" + (emp.empty() ? "" : " and " + emp) +
               (emp.empty() || col.empty() ? "" : " and " + col);
    };
    const std::string itens = parte("QRHF_EMP_TVERBAINT", "BDREFFN", "BDVALVFN") + " union all " +
                              parte("QRHF_EMP_TVERBATOMINT", "BDREFTOMADOR", "BDVALVFT");
    const TFiltroRelatorioAviso f = FiltroRelatorioAviso(col, prRef, prSitCol, prSind, prCla, prFuc);
    SetCompentencia(prRef);
    // The parameter list holds just the pairs added by parte, so the text of the filters must not
    // bring question marks of its own. The items are grouped before the joins, so the sums are
    // formed from the items alone.
    const std::string sql =
        "select FOL.*, V.BDDESCVER, V.BDORDEMVER, " + std::string(kColunasRelatorioAviso) +
        "from (select FN.BDCODEMP, FN.BDCODCOL, FN.BDREFFN, FN.BDCODVER, VR.BDTIPOCODVER, sum(FN.BDVALVFN) BDVALVFN "
        "from (" +
        itens +
        ") FN join VW_QRH_BASE_TVERBAS_REF VR on (VR.BDCODVER = FN.BDCODVER) "
        "where upper(coalesce(VR.BDREMINTERMVER, 'FALSE')) = 'TRUE' "
        "group by FN.BDCODEMP, FN.BDCODCOL, FN.BDREFFN, FN.BDCODVER, VR.BDTIPOCODVER) FOL " +
        f.Juncoes + "left outer join QRH_BASE_TVERBAS V on (V.BDCODVER = FOL.BDCODVER) " +
        (f.Condicoes.empty() ? "" : "where " + f.Condicoes) +
        " order by FOL.BDCODEMP, FOL.BDCODCOL, FOL.BDREFFN desc, FOL.BDCODVER";
    // The text is handed over before the command runs and still has question marks in place of the
    // values.
    SalvaTextoArquivoProjeto("RelAvPrevIntermitente.sql", sql);
    CommandText(sql, params);
}

// Lists the workers for whom the month prRef counts under their union's rule, with their days of
// service. The rule is the one in Select_CalculoAvisoPrevioMes, so a change to one must be made in
// the other for report and calculation to agree.
void TQRHF_EMP_TFOLHAINTMGR::Select_RelatorioAvisoPrevioMes(const std::string &prEmp, const std::string &prCol,
                                                            int prRef, TSituacaoFuncionario prSitCol,
                                                            const std::string &, const std::string &prSind,
                                                            const std::string &prCla, const std::string &prFuc) {
    // The conditions carry the alias C because they are placed inside the inner query, before the
    // grouping; outside it the rows are called FOL.
    const std::string emp = CondicaoCodigos(prEmp, "BDCODEMP", "C"), col = CondicaoCodigos(prCol, "BDCODCOL", "C");
    const TFiltroRelatorioAviso f = FiltroRelatorioAviso(col, prRef, prSitCol, prSind, prCla, prFuc);
    SetCompentencia(prRef);
    // The days are the whole service periods of the convocations that touch the month.
    const std::string sql =
        "select FOL.*, " + std::string(kColunasRelatorioAviso) +
        "from (select C.BDCODEMP, C.BDCODCOL, sum(C.BDDATAFIMSERVTI - C.BDDATAINISERVTI + 1) BDTOTDIAS "
        "from QRH_EMP_TINTERMITENTE C where C.BDDATAINISERVTI <= ? and C.BDDATAFIMSERVTI >= ?" +
        (emp.empty() ? "" : " and " + emp) + (emp.empty() || col.empty() ? "" : " and " + col) +
        " group by C.BDCODEMP, C.BDCODCOL) FOL " + f.Juncoes +
        "left outer join VW_QRH_EMP_TCOL_VINC CS on (CS.BDCODEMP = FOL.BDCODEMP and CS.BDCODCOL = FOL.BDCODCOL) "
        "left outer join QRH_BASE_TSINDTRAB S on (S.BDCODSINTRAB = CS.BDCODSINTRAB) "
        "where coalesce(S.BDMESRESCMEDIASST, 0) = 1 and "
        "((coalesce(S.BDTIPOMESRESCMEDIASST, 0) = 0 and FOL.BDTOTDIAS >= 1) or "
        "(coalesce(S.BDTIPOMESRESCMEDIASST, 0) = 1 and FOL.BDTOTDIAS >= 15) or "
        "coalesce(S.BDTIPOMESRESCMEDIASST, 0) = 2)" +
        (f.Condicoes.empty() ? "" : " and " + f.Condicoes);
    // Here the union rule already opens the "where", so the optional filters were added with
    // "and". The union view is joined as CS for the rule and possibly again as SIND for the
    // filter, two aliases that must stay different.
    SalvaTextoArquivoProjeto("RelAvPrevIntermitenteMes.sql", sql);
    CommandText(sql, {Variant(UltimoDiaMes(prRef)), Variant(PrimeiroDiaMes(prRef))});
}

// Returns a condition for a query whose alias X has BDCODEMP, BDCODCOL and BDCATEGORIACOL. The
// month is written into the text as a number, so the caller's positional parameters are not
// shifted.
std::string SqlCondicaoIntermitente(int prRef) {
    // Reads the column from the latest row up to the month: with rows at 202401 and 202406, prRef
    // 202405 reads the one of 202401. A null in that row is not replaced by an older row's value.
    const auto doMes = [prRef](const char *prColuna) {
        return std::string("(select first 1 G.") + prColuna +
               " from QRHF_EMP_TCOLCON_FGTSGPS G where G.BDCODEMP = X.BDCODEMP and G.BDCODCOL = X.BDCODCOL and "
               "G.BDREFCOL <= " +
               std::to_string(prRef) + " order by G.BDREFCOL desc)";
    };
    // Without a monthly value the first category counts as 4, which passes the test, while the
    // second falls back to the worker's own BDCATEGORIACOL and then to 0, which fails it. The
    // outer parentheses let the text be combined with other conditions.
    return " (COALESCE(" + doMes("BDCATEGORIACOL") + ", 4) = 4 and COALESCE(" + doMes("BDCATEGORIAESOCIAL") +
           ", X.BDCATEGORIACOL, 0) = 111) ";
}

// Returns a parenthesised query to be used as a table in "from", one row per stored header, under
// the column names of the whole convocation's table.
std::string SqlCabecalhosConvocacoes() {
    // A convocation is stored whole or split among the service takers it worked for, one header per
    // share; the shares add up to the convocation. A key-only row (a complementary payroll's tag) has
    // no payment date and counts for nothing.
    // Column of the result (the whole header's name) and its source in each table.
    static const char *const colunas[][2] = {{"BDCODEMP", "BDCODEMP"},       {"BDCODCOL", "BDCODCOL"},
                                             {"BDREFFN", "BDREFTOMADOR"},    {"BDCODCONTTI", "BDCODCONTTI"},
                                             {"BDORDEM", "BDORDEM"},         {"BDDATAPGTOFN", "BDDATAPGTOFT"},
                                             {"BDBINSSFN", "BDBINSSFT"},     {"BDBINSSFEFOLFN", "BDBINSSFEFOLFT"},
                                             {"BDINSSFN", "BDINSSFT"},       {"BDINSSFEFOLFN", "BDINSSFEFOLFT"},
                                             {"BDBINSS13FN", "BDBINSS13FT"}, {"BDINSS13FN", "BDINSS13FT"},
                                             {"BDIRRFFN", "BDIRRFFT"},       {"BDIRRF13FN", "BDIRRF13FT"},
                                             {"BDBFGTSFN", "BDBFGTSFT"},     {"BDBFGTSFEFN", "BDBFGTSFEFT"},
                                             {"BDFGTSFN", "BDFGTSFT"},       {"BDFGTSFEFN", "BDFGTSFEFT"},
                                             {"BDBFGTS13FN", "BDBFGTS13FT"}, {"BDFGTS13FN", "BDFGTS13FT"},
                                             {"BDBSALFAMFN", "BDBSALFAMFT"}, {"BDSALFAMFN", "BDSALFAMFT"}};
    std::string inteira, parcela;
    for (const auto &c : colunas) {
        // Both column lists grow in the same pass because "union all" matches columns by position;
        // a new column needs its pair in the table above and nothing else.
        const std::string nome = c[0];
        // The whole convocation is share 0.
        inteira +=
            (inteira.empty() ? "" : ", ") + (nome == "BDORDEM" ? std::string("cast(0 as integer)") : nome) + " " + nome;
        parcela += (parcela.empty() ? "" : ", ") + std::string(c[1]) + " " + nome;
    }
    return "(select " + inteira + " from QRHF_EMP_TFOLHAINT where BDDATAPGTOFN is not null union all select " +
           parcela + " from QRHF_EMP_TFOLHATOMINT where BDTAGFT is null and BDDATAPGTOFT is not null)";
}

// Carries the same key as SqlCabecalhosConvocacoes, share number included, with 0 for the whole
// convocation. Without BDORDEM the items of one taker's share would be matched to the headers of
// all the shares and counted several times.
std::string SqlItensConvocacoes() {
    return "(select BDCODEMP, BDCODCOL, BDREFFN, BDCODCONTTI, cast(0 as integer) BDORDEM, BDCODVER, BDVALVFN from "
           "QRHF_EMP_TVERBAINT union all select BDCODEMP, BDCODCOL, BDREFTOMADOR, BDCODCONTTI, BDORDEM, BDCODVER, "
           "BDVALVFT from QRHF_EMP_TVERBATOMINT)";
}

// Earlier means a lower convocation code than prContrato and a payment date no later than
// prDataPag. With prRefPagamento 0 the month is that of the service: a service of 202503 paid on
// 05/04/2025 is found by prRef 202503, or by prRefPagamento 202504.
void TQRHF_EMP_TFOLHAINTMGR::Select_ConvocacoesAnteriores(int prEmp, int prCol, int prContrato, int prRef,
                                                          TDateTime prDataPag, int prRefPagamento) {
    // The IR bases are the convocation's own taxable items before the INSS withheld, which IR deducts
    // itself (its header's IR base is taken after the deductions and with the convocations before it).
    // Each header (the whole convocation's or a taker share's) with its own items, summed per convocation.
    const auto itens = [](const char *prIncidencia) {
        // Sums the items in a subquery per header, since joining them directly would repeat the
        // header's INSS and IR for every item. Type 1 subtracts and the rest add, so 1000.00 less
        // 100.00 gives 900.00; a header without such items gives 0.
        return std::string("coalesce((select sum(case when VR.BDTIPOCODVER = 1 then -V.BDVALVFN else V.BDVALVFN "
                           "end) from ") +
               SqlItensConvocacoes() +
               " V join VW_QRH_BASE_TVERBAS_REF VR on (VR.BDCODVER = V.BDCODVER) join QRH_BASE_TVERBAS B on "
               "(B.BDCODVER = V.BDCODVER) where B.BDCLAVER not starting with '9.010.0' and "
               "V.BDCODEMP = FN.BDCODEMP and V.BDCODCOL = FN.BDCODCOL and V.BDREFFN = FN.BDREFFN and "
               "V.BDCODCONTTI = FN.BDCODCONTTI and V.BDORDEM = FN.BDORDEM and " +
               prIncidencia + "), 0)";
    };
    SetCompentencia(prRef);
    // By the month of the service, or (for the income tax) by the month of the payment, whatever month the
    // convocation was stored under.
    std::vector<Variant> parametros{Variant(prEmp), Variant(prCol)};
    std::string mes = "FN.BDREFFN = ?";
    // The question marks of the month sit between those of the employee and those of the
    // convocation, so its values have to be appended at this point: one for the service month, two
    // for the payment month.
    if (prRefPagamento != 0) {
        mes = "FN.BDDATAPGTOFN between ? and ?";
        parametros.insert(parametros.end(),
                          {Variant(PrimeiroDiaMes(prRefPagamento)), Variant(UltimoDiaMes(prRefPagamento))});
    } else
        parametros.push_back(Variant(prRef));
    parametros.insert(parametros.end(), {Variant(prContrato), Variant(prDataPag)});
    // The outer grouping joins the shares of one convocation: two shares with INSS bases of 600.00
    // and 400.00 come out as one row of 1000.00, with the latest payment date. Null amounts become
    // 0 first, because a null in an addition would make the whole sum null.
    CommandText("select C.BDCODEMP, C.BDCODCOL, C.BDREFFN, C.BDCODCONTTI, max(C.BDDATAPGTOFN) BDDATAPGTOFN, "
                "sum(C.BDBINSSFN) BDBINSSFN, "
                "sum(C.BDINSSFN) BDINSSFN, sum(C.BDBINSS13FN) BDBINSS13FN, sum(C.BDINSS13FN) BDINSS13FN, "
                "sum(C.BDIRRFFN) BDIRRFFN, sum(C.BDIRRF13FN) BDIRRF13FN, sum(C.BDBASEIRFN) BDBASEIRFN, "
                "sum(C.BDBASEIR13FN) BDBASEIR13FN, sum(C.BDBASEINSS13ITENS) BDBASEINSS13ITENS from ("
                "select FN.BDCODEMP, FN.BDCODCOL, FN.BDREFFN, FN.BDCODCONTTI, FN.BDDATAPGTOFN, "
                "coalesce(FN.BDBINSSFN, 0) + coalesce(FN.BDBINSSFEFOLFN, 0) BDBINSSFN, "
                "coalesce(FN.BDINSSFN, 0) + coalesce(FN.BDINSSFEFOLFN, 0) BDINSSFN, "
                "coalesce(FN.BDBINSS13FN, 0) BDBINSS13FN, coalesce(FN.BDINSS13FN, 0) BDINSS13FN, "
                "coalesce(FN.BDIRRFFN, 0) BDIRRFFN, coalesce(FN.BDIRRF13FN, 0) BDIRRF13FN, " +
                    itens("VR.BDIRVER = 1") + " BDBASEIRFN, " + itens("VR.BDIRVER = 3") + " BDBASEIR13FN, " +
                    itens("VR.BDINSSVER = 3") + " BDBASEINSS13ITENS from " + SqlCabecalhosConvocacoes() +
                    " FN where FN.BDCODEMP = ? and FN.BDCODCOL = ? and " + mes +
                    " and FN.BDCODCONTTI < ? and FN.BDDATAPGTOFN <= ?) C group by C.BDCODEMP, C.BDCODCOL, C.BDREFFN, "
                    "C.BDCODCONTTI order by C.BDCODCONTTI, C.BDREFFN",
                parametros);
}

// Gives 0 when the calculation has no such column, no current row or a null value. The column
// index is tested first, so a negative one is never used to read a field.
int ConvocacaoDoCalculo(TDAOFactory &prCalculo) {
    const int i = prCalculo.FindField("BDCODCONTRATO");
    return i < 0 || prCalculo.Eof() || prCalculo.Fields(i).Value().IsNull() ? 0
                                                                            : prCalculo.Fields(i).Value().AsInteger();
}

// Returns the stored convocations by code, followed by those of the batch, so the list as a whole
// is not sorted. It runs a Select on this manager: rows loaded earlier are gone afterwards and the
// cursor is left at the end.
std::vector<TQRHF_EMP_TFOLHAINTMGR::TConvocacaoCalculada>
TQRHF_EMP_TFOLHAINTMGR::ConvocacoesAnteriores(int prEmp, int prCol, int prContrato, int prRef, TDateTime prDataPag,
                                              int prRefPagamento) {
    std::vector<TConvocacaoCalculada> lista;
    const auto doMes = [&](const TConvocacaoCalculada &c) {
        return prRefPagamento != 0 ? c.DataPag.Referencia() == prRefPagamento : c.Ref == prRef;
    };
    // Repeats in memory the "where" of Select_ConvocacoesAnteriores, so both have to change
    // together; otherwise a convocation would count differently before and after it is stored.
    const auto conta = [&](const TConvocacaoCalculada &c) {
        return c.Emp == prEmp && c.Col == prCol && doMes(c) && c.Contrato < prContrato && c.DataPag <= prDataPag;
    };
    // The batch's result stands in for the one stored under the same month.
    const auto noLote = [&](int prMes, int prCodigo) {
        // The payment date is deliberately not compared. If convocation 7 of 202503 is stored as
        // paid on 28/03 and the batch now pays it on 05/04, a query for payment month 202503 skips
        // the stored row here, and conta rejects the new one, so the outdated payment does not
        // count.
        return std::any_of(FCalculadasLote.begin(), FCalculadasLote.end(), [&](const TConvocacaoCalculada &c) {
            return c.Emp == prEmp && c.Col == prCol && c.Ref == prMes && c.Contrato == prCodigo;
        });
    };
    Select_ConvocacoesAnteriores(prEmp, prCol, prContrato, prRef, prDataPag, prRefPagamento);
    for (First(); !Eof(); Next()) {
        const int mes = FN("BDREFFN").AsInteger();
        if (noLote(mes, FN("BDCODCONTTI").AsInteger()))
            continue;
        TConvocacaoCalculada c;
        // The month comes from the row and not from prRef, because a search by payment month can
        // return services of other months.
        c.Emp = prEmp, c.Col = prCol, c.Ref = mes, c.Contrato = FN("BDCODCONTTI").AsInteger();
        c.DataPag = FN("BDDATAPGTOFN").AsDateTime();
        // The query has already added BDBINSSFEFOLFN to this base, and BDINSSFEFOLFN to the INSS
        // below, so they must not be added again.
        c.BaseInss = FN("BDBINSSFN").AsCurrency();
        c.Inss = FN("BDINSSFN").AsCurrency();
        // The 13th salary's base of INSS is its items' (the header keeps it net of what was paid before).
        c.BaseInss13 = FN("BDBASEINSS13ITENS").AsCurrency();
        c.Inss13 = FN("BDINSS13FN").AsCurrency();
        // Both IR bases come from the items and are still before INSS, so the caller deducts the
        // INSS itself.
        c.BaseIR = FN("BDBASEIRFN").AsCurrency();
        c.IR = FN("BDIRRFFN").AsCurrency();
        c.BaseIR13 = FN("BDBASEIR13FN").AsCurrency();
        c.IR13 = FN("BDIRRF13FN").AsCurrency();
        lista.push_back(c);
    }
    for (const TConvocacaoCalculada &c : FCalculadasLote)
        if (conta(c))
            lista.push_back(c);
    return lista;
}

// Totals by position: 0 the INSS base, 1 the INSS, 2 and 3 the same for the 13th salary. Earlier
// bases of 1000.00 and 500.00 give 1500.00 in position 0. Positions 4 to 9 stay zero, as does the
// whole array when there is no earlier convocation. The rows loaded in prFolhas are replaced.
TArrayCurrency InssConvocacoesAnteriores(TQRHF_EMP_TFOLHAINTMGR &prFolhas, int prEmp, int prCol, int prContrato,
                                         int prRef, TDateTime prDataPag) {
    TArrayCurrency somas(10, Currency());
    for (const auto &c : prFolhas.ConvocacoesAnteriores(prEmp, prCol, prContrato, prRef, prDataPag)) {
        somas[0] += c.BaseInss;
        somas[1] += c.Inss;
        somas[2] += c.BaseInss13;
        somas[3] += c.Inss13;
    }
    return somas;
}

} // namespace folha
