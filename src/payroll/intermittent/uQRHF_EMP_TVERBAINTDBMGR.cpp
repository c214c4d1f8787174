#include "payroll/intermittent/uQRHF_EMP_TVERBAINTDBMGR.h"

#include "engine/uVerbaFNDBMGR.h"
#include "platform/Referencia.h"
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
                                                          int prRefCalc, int prDataPag, int prRefFim, int prCodContTI,
                                                          int prDataPagIni, bool prSalFam, bool prTodosContratos) {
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
    std::string empregado;
    for (const std::string &c : {prCodEmp, prCodCol})
        if (!Trim(c).empty())
            empregado += " and " + TVerbaFNMGR::Qualifica(c, "F.");
    // The month (or range) of the branch's month column, the convocations and, for a complementary payroll,
    // its payment key.
    const auto filtro = [&](const std::string &prMes, bool prTemPagamento, std::vector<Variant> &prParams) {
        std::string w;
        if (prRefFim != 0) {
            w = " where " + prMes + " >= ? and " + prMes + " <= ?";
            prParams.emplace_back(prRefCalc);
            prParams.emplace_back(prRefFim);
        } else {
            w = " where " + prMes + " = ?";
            prParams.emplace_back(prRefCalc);
        }
        if (!prTodosContratos) {
            if (prCodContTI > 0) {
                w += prSalFam ? " and F.BDCODCONTTI <= ?" : " and F.BDCODCONTTI = ?";
                prParams.emplace_back(prCodContTI);
            }
            if (prTemPagamento) {
                w += " and F.BDREFFC < ?";
                prParams.emplace_back(prDataPag);
                if (prDataPagIni != 0) {
                    w += " and F.BDREFFC <> ?";
                    prParams.emplace_back(prDataPagIni);
                }
            }
        } else if (prTemPagamento) {
            w += " and ((F.BDREFFC = ? and F.BDCODCONTTI < ?) or (F.BDREFFC < ?)) ";
            prParams.emplace_back(prDataPag);
            prParams.emplace_back(prCodContTI);
            prParams.emplace_back(prDataPag);
        }
        return w + empregado;
    };
    std::vector<Variant> params;
    // A convocation's own payroll (whole, or one share per service taker) with the month it is read
    // under: its own month, or the month a projected notice brings it to.
    const auto itensFN = [&](const std::string &prMes) {
        return "select F.BDCODEMP, F.BDCODCOL, F.BDCODCONTTI, " + prMes +
               " BDREFFN, 0 BDREFFC, 0 BDORDEM, F.BDDATAPGTOFN BDDATAPAGTI, V.BDCODVER, coalesce(V.BDREFAUXVFN, 0) "
               "BDREFAUXV, coalesce(V.BDREFVFN, 0) BDREFV, coalesce(V.BDVALVFN, 0) BDVALV, coalesce(V.BDVALIFN, 0) "
               "BDVALVINT, V.BDIGNVALVFN BDIGNVALV, V.BDIGNREFVFN BDIGNREFV, V.BDIGNREFAVFN BDIGNREFAV, V.BDORVERBAFN "
               "BDORVERBAFN" +
               totais("FN", "FN") +
               " from QRHF_EMP_TFOLHAINT F join QRHF_EMP_TVERBAINT V on (V.BDCODEMP = F.BDCODEMP and V.BDCODCOL = "
               "F.BDCODCOL and V.BDREFFN = F.BDREFFN and V.BDCODCONTTI = F.BDCODCONTTI)";
    };
    const auto itensFT = [&](const std::string &prMes) {
        return "select F.BDCODEMP, F.BDCODCOL, F.BDCODCONTTI, " + prMes +
               " BDREFFN, 0 BDREFFC, F.BDORDEM, F.BDDATAPGTOFT BDDATAPAGTI, V.BDCODVER, coalesce(V.BDREFAUXVFT, 0) "
               "BDREFAUXV, coalesce(V.BDREFVFT, 0) BDREFV, coalesce(V.BDVALVFT, 0) BDVALV, coalesce(V.BDVALIFT, 0) "
               "BDVALVINT, V.BDIGNVALVFT BDIGNVALV, V.BDIGNREFVFT BDIGNREFV, V.BDIGNREFAVFT BDIGNREFAV, V.bdorverbaft "
               "BDORVERBAFN" +
               totais("FT", "FT") +
               " from QRHF_EMP_TFOLHATOMINT F join QRHF_EMP_TVERBATOMINT V on (V.BDCODEMP = F.BDCODEMP and "
               "V.BDCODCOL = F.BDCODCOL and V.BDREFTOMADOR = F.BDREFTOMADOR and V.BDCODCONTTI = F.BDCODCONTTI and "
               "V.BDORDEM = F.BDORDEM)";
    };
    const std::string fn = itensFN("F.BDREFFN") + filtro("F.BDREFFN", false, params) + " and F.BDTAGFN is null";
    // The complementary payrolls paid before this one; the one stored under its initial date is replaced.
    const std::string fc =
        "select F.BDCODEMP, F.BDCODCOL, F.BDCODCONTTI, F.BDREFFN, F.BDREFFC, 0 BDORDEM, F.BDDATAPAGFC BDDATAPAGTI, "
        "V.BDCODVER, coalesce(V.BDREFAUXVFC, 0) BDREFAUXV, coalesce(V.BDREFVFC, 0) BDREFV, coalesce(V.BDVALVFC, 0) "
        "BDVALV, coalesce(V.BDVALVIFC, 0) BDVALVINT, V.BDIGNVALVFC BDIGNVALV, V.BDIGNREFVFC BDIGNREFV, V.BDIGNREFAVFC "
        "BDIGNREFAV, V.bdorverbafc BDORVERBAFN" +
        totais("FC", "FC") +
        " from QRHF_EMP_TFOLHACOMPINT F join QRHF_EMP_TVERBAFCINT V on (V.BDCODEMP = F.BDCODEMP and V.BDCODCOL = "
        "F.BDCODCOL and V.BDREFFN = F.BDREFFN and V.BDCODCONTTI = F.BDCODCONTTI and V.BDREFFC = F.BDREFFC)" +
        filtro("F.BDREFFN", true, params);
    // A convocation stored split among service takers: each share a payroll of its own order.
    const std::string ft =
        itensFT("F.BDREFTOMADOR") + filtro("F.BDREFTOMADOR", false, params) + " and F.BDTAGFT is null";
    // A complementary payroll of a convocation split among service takers, share by share. Its items keep
    // no integral value of their own: the value stands for it.
    const std::string fct =
        "select F.BDCODEMP, F.BDCODCOL, F.BDCODCONTTI, F.BDREFTOMADOR BDREFFN, F.BDREFFC, F.BDORDEM, F.BDDATAPAGFC "
        "BDDATAPAGTI, V.BDCODVER, coalesce(V.BDREFAUXVFC, 0) BDREFAUXV, coalesce(V.BDREFVFC, 0) BDREFV, "
        "coalesce(V.BDVALVFC, 0) BDVALV, coalesce(V.BDVALVFC, 0) BDVALVINT, V.BDIGNVALVFC BDIGNVALV, V.BDIGNREFVFC "
        "BDIGNREFV, V.BDIGNREFAVFC BDIGNREFAV, V.bdorverbavfc BDORVERBAFN" +
        totais("FC", "FC") +
        " from QRHF_EMP_TFOLTOMCOMPINT F join QRHF_EMP_TVERBAFCTOMINT V on (V.BDCODEMP = F.BDCODEMP and V.BDCODCOL = "
        "F.BDCODCOL and V.BDREFTOMADOR = F.BDREFTOMADOR and V.BDREFFC = F.BDREFFC and V.BDORDEM = F.BDORDEM and "
        "V.BDCODCONTTI = F.BDCODCONTTI)" +
        filtro("F.BDREFTOMADOR", true, params);
    // The notice projected into the month: the items of the termination month's payroll (whole or per
    // service taker), under the month asked for, when the projected end of the notice falls in it and the
    // termination is of another month. No convocation or payment filter: the whole termination payroll.
    const auto projecao = [&](const std::string &prMes) {
        params.emplace_back(prRefCalc);
        params.emplace_back(PrimeiroDiaMes(prRefCalc));
        params.emplace_back(UltimoDiaMes(prRefCalc));
        params.emplace_back(prRefCalc);
        return " join QRH_EMP_TRESCISAO RESC on (RESC.BDCODEMP = F.BDCODEMP and RESC.BDCODCOL = F.BDCODCOL) where "
               "RESC.BDPROJECAOAVISO is not null and RESC.BDPROJECAOAVISO between ? and ? and RESC.BDREFRESCISAO = " +
               prMes + " and " + prMes + " <> ?" + empregado;
    };
    const std::string fnAviso = itensFN("cast(? as integer)") + projecao("F.BDREFFN") + " and F.BDTAGFN is null";
    const std::string ftAviso = itensFT("cast(? as integer)") + projecao("F.BDREFTOMADOR") + " and F.BDTAGFT is null";
    // The parts in the order their parameters were taken.
    const std::string sql = fn + " union all " + fc + " union all " + ft + " union all " + fct + " union all " +
                            fnAviso + " union all " + ftAviso;
    SalvaTextoArquivoProjeto("Select_Calc_Folha_Norma_Comp_Interm.sql", sql);
    CommandText(sql + " order by 1, 2, 3, 4, 5, 6, 8", params);
}

} // namespace folha

namespace folha {

namespace {

//! A header total of the individual calculation's list: its name there, and how the shares of a convocation
//! split among service takers make it (summed, or the largest share's: rates, salaries, dates).
struct TTotalCabecalho {
    const char *Nome;   //!< name in the list (the header's column without its suffix, unless said)
    const char *Coluna; //!< header column without its suffix FN/FT
    bool Maximo;
};

const TTotalCabecalho kTotaisCabecalho[] = {{"BDDATABAIXA", "BDDATABAIXA", true},
                                            {"BDBFGTS", "BDBFGTS", false},
                                            {"BDFGTS", "BDFGTS", false},
                                            {"BDFGTSCS", "BDFGTSCS", false},
                                            {"BDBFGTS13", "BDBFGTS13", false},
                                            {"BDFGTS13", "BDFGTS13", false},
                                            {"BDFGTS13CS", "BDFGTS13CS", false},
                                            {"BDMAIORREM", "BDMAIORREM", true},
                                            {"BDBINSS", "BDBINSS", false},
                                            {"BDALIQINSS", "BDALIQINSS", true},
                                            {"BDINSS", "BDINSS", false},
                                            {"BDBIRRF", "BDBIRRF", false},
                                            {"BDALIQIRRF", "BDALIQIRRF", true},
                                            {"BDIRRF", "BDIRRF", false},
                                            {"BDBINSS13", "BDBINSS13", false},
                                            {"BDALIQINSS13", "BDALIQINSS13", true},
                                            {"BDINSS13", "BDINSS13", false},
                                            {"BDBIRRF13", "BDBIRRF13", false},
                                            {"BDALIQIRRF13", "BDALIQIRRF13", true},
                                            {"BDIRRF13", "BDIRRF13", false},
                                            {"BDBSALFAM", "BDBSALFAM", false},
                                            {"BDSALFAM", "BDSALFAM", false},
                                            {"BDSALBASE", "BDSALBASE", true},
                                            {"BDDEP", "BDDEP", false},
                                            {"BDBINSSFEFOL", "BDBINSSFEFOL", false},
                                            {"BDINSSFEFOL", "BDINSSFEFOL", false},
                                            {"BDALIQINSSFEFOL", "BDALIQINSSFEFOL", true},
                                            {"BDCREDITO", "BDCREDITO", false},
                                            {"BDDEBITO", "BDDEBITO", false},
                                            {"BDBFGTSFEFOL", "BDBFGTSFE", false},
                                            {"BDFGTSFEFOL", "BDFGTSFE", false},
                                            {"BDBIRRFFE", "BDBIRRFFE", false},
                                            {"BDIRRFFE", "BDIRRFFE", false}};

const char *const kReducoesIR[] = {"BDBASEIRBRUTARED",    "BDBASEIR13BRUTARED", "BDVALORIRBRUTARED",
                                   "BDVALORIR13BRUTARED", "BDVALORRED",         "BDVALOR13RED"};

//! The conditions of the RAIS sums and of the outer list: each code only when not 0, as parameters.
std::string Filtros(const std::vector<std::pair<std::string, int>> &prFiltros, std::vector<Variant> &prParams) {
    std::string s;
    for (const auto &[coluna, valor] : prFiltros)
        if (valor != 0) {
            s += (s.empty() ? " where " : " and ") + coluna + " = ?";
            prParams.emplace_back(valor);
        }
    return s;
}

} // namespace

void TQRHF_EMP_TVERBAINTMGR::Select_Verbas_CalcInd(int prEmp, int prCol, int prContrato, int prRef) {
    SetCompentencia(prRef);
    std::vector<Variant> params{Variant(prEmp), Variant(prCol), Variant(prContrato), Variant(prRef)};
    std::string sql = "select W.BDCODEMP, W.BDCODCOL, W.BDREFFN, W.BDCODVER, W.BDCODCONTTI, W.BDREFVFN_MAX BDREFV_MAX, "
                      "W.BDREFVFN_SUM BDREFV_SUM, W.BDREFAUXVFN_MAX BDREFAUXV_MAX, W.BDREFAUXVFN_SUM BDREFAUXV_SUM, "
                      "W.BDVALVFN BDVALV, W.BDVALVIFN BDVALVI, W.BDIGNREFVFN BDIGNREFV, W.BDIGNREFAVFN BDIGNREFAV, "
                      "W.BDIGNVALVFN BDIGNVALV, W.BDORVERBA";
    std::string fn = "select FN.BDCODEMP, FN.BDCODCOL, FN.BDREFFN, FN.BDCODCONTTI, CAST(null as INTEGER) BDCODCENTRO, "
                     "CAST(null as INTEGER) BDCODTPCC";
    std::string ft = "select FT.BDCODEMP, FT.BDCODCOL, FT.BDREFTOMADOR BDREFFN, FT.BDCODCONTTI, MAX(CC.BDCODCENTRO), "
                     "MAX(CC.BDCODTPCC)";
    for (const TTotalCabecalho &t : kTotaisCabecalho) {
        sql += std::string(", FOL.") + t.Nome;
        fn += std::string(", FN.") + t.Coluna + "FN " + t.Nome;
        ft += std::string(", ") + (t.Maximo ? "MAX" : "SUM") + "(FT." + t.Coluna + "FT)";
        // The RAIS base is the signed sum of the items that count for RAIS; it follows the allowance.
        if (std::string(t.Nome) == "BDSALFAM") {
            sql += ", FOL.BDBRAIS";
            fn += ", coalesce(BR.BDBRAISFN, 0) BDBRAIS";
            ft += ", SUM(coalesce(BR.BDBRAISFT, 0))";
        }
    }
    sql += ", W.BDCOMPESP, W.BDFORMREFAUX, W.BDFORMREF, W.BDFORMVAL, w.BDALTINT";
    fn += ", FN.BDLIQUIDO";
    ft += ", SUM(FT.bdliquido)";
    for (const char *c : kReducoesIR) {
        sql += std::string(", FOL.") + c;
        fn += std::string(", FN.") + c;
        ft += std::string(", MAX(FT.") + c + ")";
    }
    // The company and employee travel to the procedure as codes: a code 0 names nobody.
    sql += " from SP_QRHF_UNION_INT_INTTOM_MES(?, ?, ?, ?) W join ( ";
    std::vector<Variant> paramsFN, paramsFT, paramsW;
    const std::string raisFN = Filtros(
        {{"X.BDCODEMP", prEmp}, {"X.BDCODCOL", prCol}, {"X.BDCODCONTTI", prContrato}, {"X.BDREFFN", prRef}}, paramsFN);
    const std::string raisFT = Filtros(
        {{"X.BDCODEMP", prEmp}, {"X.BDCODCOL", prCol}, {"X.BDCODCONTTI", prContrato}, {"X.BDREFTOMADOR", prRef}},
        paramsFT);
    const std::string rais = " join VW_TVERBAS_REF V on (V.BDCODVER = X.BDCODVER and UPPER(V.BDRAISVER) = 'TRUE') ";
    fn += " from QRHF_EMP_TFOLHAINT FN left outer join (select BDCODEMP,BDCODCOL,BDREFFN,BDCODCONTTI,SUM(BDVALVFN) "
          "BDBRAISFN from (select X.BDCODEMP,X.BDCODCOL,X.BDREFFN,X.BDCODVER,X.BDCODCONTTI,case when V.BDTIPOCODVER "
          "= 0 then X.BDVALVFN when V.BDTIPOCODVER = 1 then X.BDVALVFN * -1 else 0 end BDVALVFN from "
          "QRHF_EMP_TVERBAINT X" +
          rais + raisFN +
          ") group by BDCODEMP,BDCODCOL,BDREFFN,BDCODCONTTI ) BR on (BR.BDCODEMP = FN.BDCODEMP and BR.BDCODCOL = "
          "FN.BDCODCOL and BR.BDREFFN = FN.BDREFFN and BR.BDCODCONTTI = FN.BDCODCONTTI)";
    ft += " from QRHF_EMP_TFOLHATOMINT FT join QRHF_EMP_TPREPFN CC on (CC.BDCODEMP = FT.BDCODEMP and CC.BDCODCOL = "
          "FT.BDCODCOL and CC.BDORDEM = FT.BDORDEM) left outer join (select BDCODEMP,BDCODCOL,BDREFTOMADOR,BDORDEM,"
          "BDCODCONTTI,SUM(BDVALVFT) BDBRAISFT from (select X.BDCODEMP,X.BDCODCOL,X.BDREFTOMADOR,X.BDORDEM,X.BDCODVER,"
          "X.BDCODCONTTI,case when V.BDTIPOCODVER = 0 then X.BDVALVFT when V.BDTIPOCODVER = 1 then X.BDVALVFT * -1 "
          "else 0 end BDVALVFT from QRHF_EMP_TVERBATOMINT X" +
          rais + raisFT +
          ") group by BDCODEMP,BDCODCOL,BDREFTOMADOR,BDORDEM,BDCODCONTTI ) BR on (BR.BDCODEMP = FT.BDCODEMP and "
          "BR.BDCODCOL = FT.BDCODCOL and BR.BDREFTOMADOR = FT.BDREFTOMADOR and BR.BDORDEM = FT.BDORDEM and "
          "BR.BDCODCONTTI = FT.BDCODCONTTI) group by FT.BDCODEMP, FT.BDCODCOL, FT.BDREFTOMADOR, FT.BDCODCONTTI ";
    sql += fn + " union all " + ft +
           ") FOL on (FOL.BDCODEMP = W.BDCODEMP and FOL.BDCODCOL = W.BDCODCOL and FOL.BDREFFN = W.BDREFFN and "
           "FOL.BDCODCONTTI = W.BDCODCONTTI)" +
           Filtros({{"W.BDCODEMP", prEmp}, {"W.BDCODCOL", prCol}, {"W.BDREFFN", prRef}}, paramsW);
    for (const auto *p : {&paramsFN, &paramsFT, &paramsW})
        params.insert(params.end(), p->begin(), p->end());
    SalvaTextoArquivoProjeto("CalcIndInt_ListaVerbas.sql", sql);
    CommandText(sql, params);
}

} // namespace folha
