#include "payroll/intermittent/uQRHF_EMP_TVERBAINTDBMGR.h"

#include "engine/uVerbaFNDBMGR.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uCondicaoCodigos.h"
#include "platform/jovcomp/uSalvaTexto.h"

namespace folha {

std::string TQRHF_EMP_TVERBAINTMGR::GetSelect_Verbas_Mes_Anterior(const std::string &prEmp, const std::string &prCol,
                                                                  int, TDateTime prDataPagto) {
    const std::string emp = CondicaoCodigos(prEmp, "BDCODEMP"), col = CondicaoCodigos(prCol, "BDCODCOL");
    const std::string cint =
        "join (select BDCODEMP, BDCODCOL, max(BDCODCONTTI) BDCODCONTTI, max(BDDATAPAGTI) BDDATAPAGTI from "
        "QRH_EMP_TINTERMITENTE where BDDATAPAGTI < " +
        SqlDate(prDataPagto) + " " + (emp.empty() ? "" : " and " + emp + (col.empty() ? "" : " and " + col)) +
        " group by BDCODEMP, BDCODCOL) CINT on (CINT.BDCODEMP = FOL.BDCODEMP and CINT.BDCODCOL = FOL.BDCODCOL and "
        "CINT.BDCODCONTTI = FOL.BDCODCONTTI) ";
    // The taker shares keep no frozen flags: none of their figures was typed.
    const std::string sql =
        "SELECT 0 BDTIPO, FOL.BDCODEMP, FOL.BDCODCOL, FOL.BDREFFN, FOL.BDCODCONTTI, FOL.BDCODVER, FOL.BDREFVFN "
        "BDREFVFN_SUM, FOL.BDREFAUXVFN BDREFAUXVFN_SUM, FOL.BDREFVFN BDREFVFN_MAX, FOL.BDREFAUXVFN BDREFAUXVFN_MAX, "
        "FOL.BDVALVFN, FOL.BDIGNREFVFN, FOL.BDIGNREFAVFN, FOL.BDIGNVALVFN FROM QRHF_EMP_TVERBAINT FOL " +
        cint +
        " union all SELECT 1 BDTIPO, FOL.BDCODEMP, FOL.BDCODCOL, FOL.BDREFTOMADOR, FOL.BDCODCONTTI, FOL.BDCODVER, "
        "SUM(FOL.BDREFVFT), SUM(FOL.BDREFAUXVFT), MAX(FOL.BDREFVFT), MAX(FOL.BDREFAUXVFT), SUM(FOL.BDVALVFT), "
        "cast('FALSE' as varchar(5)), cast('FALSE' as varchar(5)), cast('FALSE' as varchar(5)) "
        "FROM QRHF_EMP_TVERBATOMINT FOL " +
        cint + "group by FOL.BDCODEMP,FOL.BDCODCOL,FOL.BDREFTOMADOR,FOL.BDCODCONTTI,FOL.BDCODVER";
    SalvaTextoArquivoProjeto("SQLVerbasMesAnt_INT.sql", sql);
    return sql;
}

// --- the earlier payrolls of a complementary payroll of the convocations ----------------------------------

void TQRHF_EMP_TVERBAINTMGR::Select_Calc_Folha_Norma_Comp(const std::string &prCodEmp, const std::string &prCodCol,
                                                          int prRefCalc, int prDataPag, int prDataPagIni,
                                                          int prCodContTI) {
    // The payroll's totals under the complementary payroll's names, from the header's columns of suffix s.
    const auto totais = [](const std::string &s, const std::string &fe) {
        std::string t;
        const std::pair<const char *, std::string> colunas[] = {
            {"BDBFGTS", "BDBFGTS" + s},         {"BDFGTS", "BDFGTS" + s},         {"BDBINSS", "BDBINSS" + s},
            {"BDINSS", "BDINSS" + s},           {"BDBIRRF", "BDBIRRF" + s},       {"BDIRRF", "BDIRRF" + s},
            {"BDBFGTS13", "BDBFGTS13" + s},     {"BDFGTS13", "BDFGTS13" + s},     {"BDBINSS13", "BDBINSS13" + s},
            {"BDINSS13", "BDINSS13" + s},       {"BDBIRRF13", "BDBIRRF13" + s},   {"BDIRRF13", "BDIRRF13" + s},
            {"BDBFGTSFEFOL", "BDBFGTSFE" + fe}, {"BDFGTSFEFOL", "BDFGTSFE" + fe}, {"BDBINSSFEFOL", "BDBINSSFEFOL" + s},
            {"BDINSSFEFOL", "BDINSSFEFOL" + s}, {"BDBSALFAM", "BDBSALFAM" + s},   {"BDSALFAM", "BDSALFAM" + s},
            {"BDBRAIS", "BDBRAIS" + s},         {"BDBINSSAP", "BDBINSSAP" + s},   {"BDBINSS13AP", "BDBINSS13AP" + s},
            {"BDINSSAP", "BDINSSAP" + s},       {"BDINSS13AP", "BDINSS13AP" + s}};
        for (const auto &[nome, coluna] : colunas)
            // The intermittent header keeps the 13th salary's INSS base of a convocation (item of its own)
            // only in the column without the notice: the INSS withheld on it is read with its base (the
            // header per taker alike).
            if ((s == "FN" || s == "FT") && std::string(nome) == "BDBINSS13")
                t += ", iif(coalesce(F.BDBINSS13" + s + ", 0) = 0 and coalesce(F.BDINSS13" + s +
                     ", 0) <> 0, coalesce(F.BDBINSS13AP" + s + ", 0), coalesce(F.BDBINSS13" + s + ", 0)) BDBINSS13";
            else
                t += ", coalesce(F." + coluna + ", 0) " + nome;
        return t;
    };
    std::string onde;
    for (const std::string &c : {prCodEmp, prCodCol})
        if (!Trim(c).empty())
            onde += " and " + TVerbaFNMGR::Qualifica(c, "F.");
    std::vector<Variant> params{Variant(prRefCalc)};
    if (prCodContTI > 0) {
        onde += " and F.BDCODCONTTI <= ?";
        params.emplace_back(prCodContTI);
    }
    const std::string fn =
        "select F.BDCODEMP, F.BDCODCOL, F.BDCODCONTTI, F.BDREFFN, 0 BDREFFC, 0 BDORDEM, F.BDDATAPGTOFN BDDATAPAGTI, "
        "V.BDCODVER, coalesce(V.BDREFAUXVFN, 0) BDREFAUXV, coalesce(V.BDREFVFN, 0) BDREFV, coalesce(V.BDVALVFN, 0) "
        "BDVALV, coalesce(V.BDVALIFN, 0) BDVALVINT, V.BDIGNVALVFN BDIGNVALV, V.BDIGNREFVFN BDIGNREFV, V.BDIGNREFAVFN "
        "BDIGNREFAV" +
        totais("FN", "FN") +
        " from QRHF_EMP_TFOLHAINT F join QRHF_EMP_TVERBAINT V on (V.BDCODEMP = F.BDCODEMP and V.BDCODCOL = "
        "F.BDCODCOL and V.BDREFFN = F.BDREFFN and V.BDCODCONTTI = F.BDCODCONTTI) where F.BDREFFN = ? and F.BDTAGFN "
        "is null" +
        onde;
    // The complementary payrolls paid before this one; the one stored under its initial date is replaced.
    const std::string fc =
        "select F.BDCODEMP, F.BDCODCOL, F.BDCODCONTTI, F.BDREFFN, F.BDREFFC, 0 BDORDEM, F.BDDATAPAGFC BDDATAPAGTI, "
        "V.BDCODVER, coalesce(V.BDREFAUXVFC, 0) BDREFAUXV, coalesce(V.BDREFVFC, 0) BDREFV, coalesce(V.BDVALVFC, 0) "
        "BDVALV, coalesce(V.BDVALVIFC, 0) BDVALVINT, V.BDIGNVALVFC BDIGNVALV, V.BDIGNREFVFC BDIGNREFV, V.BDIGNREFAVFC "
        "BDIGNREFAV" +
        totais("FC", "FC") +
        " from QRHF_EMP_TFOLHACOMPINT F join QRHF_EMP_TVERBAFCINT V on (V.BDCODEMP = F.BDCODEMP and V.BDCODCOL = "
        "F.BDCODCOL and V.BDREFFN = F.BDREFFN and V.BDCODCONTTI = F.BDCODCONTTI and V.BDREFFC = F.BDREFFC) where "
        "F.BDREFFN = ? and F.BDREFFC < ? and F.BDREFFC <> ?" +
        onde;
    // A convocation stored split among service takers: each share a payroll of its own order.
    const std::string ft =
        "select F.BDCODEMP, F.BDCODCOL, F.BDCODCONTTI, F.BDREFTOMADOR BDREFFN, 0 BDREFFC, F.BDORDEM, F.BDDATAPGTOFT "
        "BDDATAPAGTI, V.BDCODVER, coalesce(V.BDREFAUXVFT, 0) BDREFAUXV, coalesce(V.BDREFVFT, 0) BDREFV, "
        "coalesce(V.BDVALVFT, 0) BDVALV, coalesce(V.BDVALIFT, 0) BDVALVINT, V.BDIGNVALVFT BDIGNVALV, V.BDIGNREFVFT "
        "BDIGNREFV, V.BDIGNREFAVFT BDIGNREFAV" +
        totais("FT", "FT") +
        " from QRHF_EMP_TFOLHATOMINT F join QRHF_EMP_TVERBATOMINT V on (V.BDCODEMP = F.BDCODEMP and V.BDCODCOL = "
        "F.BDCODCOL and V.BDREFTOMADOR = F.BDREFTOMADOR and V.BDCODCONTTI = F.BDCODCONTTI and V.BDORDEM = "
        "F.BDORDEM) where F.BDREFTOMADOR = ? and F.BDTAGFT is null" +
        onde;
    std::vector<Variant> todos = params;
    todos.emplace_back(prRefCalc);
    todos.emplace_back(prDataPag);
    todos.emplace_back(prDataPagIni);
    todos.insert(todos.end(), params.begin() + 1, params.end());
    todos.insert(todos.end(), params.begin(), params.end());
    CommandText(fn + " union all " + fc + " union all " + ft + " order by 1, 2, 3, 4, 5, 6, 8", todos);
}

} // namespace folha
