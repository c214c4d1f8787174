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

void TPrepFNMGR::SelectTempos(const std::string &prCodEmp, const std::string &prCodCol, int prRef, bool prMesInteiro) {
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
    CommandText("select P.BDCODEMP, P.BDCODCOL, P.BDORDEM, P.BDREFENTRADA, P.BDCODCENTRO, P.BDCODTPCC, "
                "TPCC.BDCTALON, coalesce(nullif(trim(TOM.BDNOMETOM), ''), TPCC.BDNOMCTA) as BDNOMCTA, "
                "coalesce(trim(TOM.BDCODLOTACAO), '') as BDCODLOTACAO, "
                "P.ENTRADA as BDDATAENTRADA, coalesce(P.BDLANCHORAS, 0) as BDLANCHORAS, "
                "coalesce(P.BDLANCDSR, 0) as BDLANCDSR, "
                "datediff(day, " +
                    inicio +
                    ", minvalue(coalesce(dateadd(-1 day to P.PROXIMA), "
                    "cast(? as date)), cast(? as date))) + 1 as BDTEMPO "
                    "from (select A.BDCODEMP, A.BDCODCOL, A.BDORDEM, A.BDREFENTRADA, A.BDCODCENTRO, A.BDCODTPCC, "
                    "A.BDLANCHORAS, A.BDLANCDSR, " +
                    Entrada("A") + " as ENTRADA, " + anterior + "(select min(" + Entrada("N") +
                    ") from QRHF_EMP_TPREPFN N where N.BDCODEMP = A.BDCODEMP and N.BDCODCOL = A.BDCODCOL and " +
                    Entrada("N") + " > " + Entrada("A") + ") as PROXIMA from QRHF_EMP_TPREPFN A" + where +
                    ") P "
                    "left join CENTROS_TPCC TPCC on (TPCC.BDCODCENTRO = P.BDCODCENTRO and TPCC.BDCODTPCC = "
                    "P.BDCODTPCC) "
                    "left join QRH_BASE_TCUSTOM TOM on (TOM.BDCODCENTRO = P.BDCODCENTRO and TOM.BDCODTPCC = "
                    "P.BDCODTPCC) "
                    "where P.ENTRADA <= cast(? as date) and (P.PROXIMA is null or P.PROXIMA > cast(? as date)) "
                    "order by P.BDCODEMP, P.BDCODCOL, P.BDORDEM",
                parametros);
    SetIndexFieldNames("BDCODEMP;BDCODCOL");
}

void TPrepFNMGR::Select_Calculo_Prop(const std::string &prCodEmp, const std::string &prCodCol, int prRef, int prTipo) {
    SelectTempos(prCodEmp, prCodCol, prRef, prTipo == 1);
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
