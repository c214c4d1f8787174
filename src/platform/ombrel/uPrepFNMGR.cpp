#include "platform/ombrel/uPrepFNMGR.h"

#include "platform/Referencia.h"
#include "platform/StringUtils.h"

#include <vector>

namespace folha {

namespace {

//! The day an allocation row starts: its entry date, or the first day of its entry month.
std::string Entrada(const char *prAlias) {
    const std::string a = prAlias;
    return "coalesce(" + a + ".BDDATAENTRADA, cast((" + a + ".BDREFENTRADA / 100) || '-' || mod(" + a +
           ".BDREFENTRADA, 100) || '-01' as date))";
}

} // namespace

void TPrepFNMGR::Select_CalcProvisao(const std::string &prCodEmp, const std::string &prCodCol, int prRef) {
    SelectTempos(prCodEmp, prCodCol, prRef, false);
}

void TPrepFNMGR::SelectTempos(const std::string &prCodEmp, const std::string &prCodCol, int prRef, bool prMesInteiro,
                              bool prConvocacoes) {
    std::string where;
    AddCondWhere(where, UpperCase(prCodEmp));
    AddCondWhere(where, UpperCase(prCodCol));
    const Variant ini(PrimeiroDiaMes(prRef)), fim(UltimoDiaMes(prRef));
    // Each row runs from its entry to the day before the employee's next entry; the month keeps the days
    // of it that fall inside. Over the whole month, the employee's first row ever runs from the month's
    // first day.
    const std::string inicio = prMesInteiro
                                   ? "iif(P.ANTERIOR is null, cast(? as date), maxvalue(P.ENTRADA, cast(? as date)))"
                                   : "maxvalue(P.ENTRADA, cast(? as date))";
    const std::string anterior = prMesInteiro ? "(select max(" + Entrada("N") +
                                                    ") from QRHF_EMP_TPREPFN N where N.BDCODEMP = A.BDCODEMP and "
                                                    "N.BDCODCOL = A.BDCODCOL and " +
                                                    Entrada("N") + " < " + Entrada("A") + ") as ANTERIOR, "
                                              : std::string();
    std::vector<Variant> parametros{ini};
    if (prMesInteiro)
        parametros.push_back(ini);
    for (const Variant &v : {fim, fim, fim, ini})
        parametros.push_back(v);
    // The allocation rows with the day each one ends (the day before the employee's next entry).
    const std::string origem =
        " from (select A.BDCODEMP, A.BDCODCOL, A.BDORDEM, A.BDREFENTRADA, A.BDCODCENTRO, A.BDCODTPCC, "
        "A.BDLANCHORAS, A.BDLANCDSR, " +
        Entrada("A") + " as ENTRADA, " + anterior + "(select min(" + Entrada("N") +
        ") from QRHF_EMP_TPREPFN N where N.BDCODEMP = A.BDCODEMP and N.BDCODCOL = A.BDCODCOL and " + Entrada("N") +
        " > " + Entrada("A") + ") as PROXIMA from QRHF_EMP_TPREPFN A" + where +
        ") P "
        "left join CENTROS_TPCC TPCC on (TPCC.BDCODCENTRO = P.BDCODCENTRO and TPCC.BDCODTPCC = "
        "P.BDCODTPCC) "
        "left join QRH_BASE_TCUSTOM TOM on (TOM.BDCODCENTRO = P.BDCODCENTRO and TOM.BDCODTPCC = "
        "P.BDCODTPCC) ";
    const std::string colunas = "select P.BDCODEMP, P.BDCODCOL, P.BDORDEM, P.BDREFENTRADA, P.BDCODCENTRO, P.BDCODTPCC, "
                                "TPCC.BDCTALON, coalesce(nullif(trim(TOM.BDNOMETOM), ''), TPCC.BDNOMCTA) as BDNOMCTA, "
                                "coalesce(trim(TOM.BDCODLOTACAO), '') as BDCODLOTACAO, "
                                "P.ENTRADA as BDDATAENTRADA, ";
    std::string sql = colunas +
                      "coalesce(P.BDLANCHORAS, 0) as BDLANCHORAS, "
                      "coalesce(P.BDLANCDSR, 0) as BDLANCDSR, cast(0 as integer) as BDCODCONTTI, "
                      "datediff(day, " +
                      inicio +
                      ", minvalue(coalesce(dateadd(-1 day to P.PROXIMA), "
                      "cast(? as date)), cast(? as date))) + 1 as BDTEMPO" +
                      origem +
                      "where P.ENTRADA <= cast(? as date) and (P.PROXIMA is null or P.PROXIMA > cast(? as date))";
    if (prConvocacoes) {
        // An intermittent convocation is shared by the days of its own service at each taker, not by the
        // month's: one more set of rows per convocation of the month (BDCODCONTTI), each allocation with
        // the days of the service that fall inside it (the service may run into the next month). The
        // hours launched per taker are the month's, of no one convocation: a convocation goes by its days.
        const std::string fimServ = "coalesce(CI.BDDATAFIMSERVTI, cast(? as date))";
        sql += " union all " + colunas +
               "cast(0 as numeric(18,4)) as BDLANCHORAS, cast(0 as numeric(18,4)) as BDLANCDSR, "
               "CI.BDCODCONTTI as BDCODCONTTI, "
               "datediff(day, maxvalue(P.ENTRADA, CI.BDDATAINISERVTI), minvalue(coalesce(dateadd(-1 day to "
               "P.PROXIMA), " +
               fimServ + "), " + fimServ + ")) + 1 as BDTEMPO" + origem +
               "join QRH_EMP_TINTERMITENTE CI on (CI.BDCODEMP = P.BDCODEMP and CI.BDCODCOL = P.BDCODCOL) "
               "where CI.BDDATAINISERVTI <= cast(? as date) and (CI.BDDATAFIMSERVTI is null or "
               "CI.BDDATAFIMSERVTI >= cast(? as date)) and P.ENTRADA <= " +
               fimServ + " and (P.PROXIMA is null or P.PROXIMA > CI.BDDATAINISERVTI)";
        for (const Variant &v : {fim, fim, fim, ini, fim})
            parametros.push_back(v);
    }
    CommandText(sql + " order by 1, 2, 3", parametros);
    if (prConvocacoes) {
        SetIndexFieldNames("BDCODEMP;BDCODCOL;BDCODCONTTI;BDORDEM");
        return;
    }
    SetIndexFieldNames("BDCODEMP;BDCODCOL");
}

void TPrepFNMGR::Select_Calculo_Prop(const std::string &prCodEmp, const std::string &prCodCol, int prRef, int prTipo) {
    SelectTempos(prCodEmp, prCodCol, prRef, prTipo == 1, prTipo == 0);
}

void TPrepFNMGR::Select_Proporcionalidades_Emp(int prCodEmp, int prRef) {
    SetIndexFieldNames(""); // one company row: the key of the taker rows does not apply
    CommandText("select first 1 BDCODEMP, BDREFEMP, coalesce(BDPROPTOMEMP, 0) as BDPROPTOMEMP from QRHF_BASE_TEMPCALC "
                "where BDCODEMP = ? and BDREFEMP <= ? order by BDREFEMP desc",
                {Variant(prCodEmp), Variant(prRef)});
}

void TPrepFNMGR::Select_Calculo(const std::string &prCodEmp, const std::string &prCodCol, int prRef) {
    std::string where;
    AddCondWhere(where, UpperCase(prCodEmp));
    AddCondWhere(where, UpperCase(prCodCol));
    AddCondWhere(where, Entrada("P") + " <= cast(? as date)");
    CommandText("select distinct P.BDCODEMP, P.BDCODCOL, P.BDORDEM from QRHF_EMP_TPREPFN P" + where +
                    " order by P.BDCODEMP, P.BDCODCOL, P.BDORDEM",
                {Variant(UltimoDiaMes(prRef))});
    SetIndexFieldNames("BDCODEMP;BDCODCOL");
}

} // namespace folha
