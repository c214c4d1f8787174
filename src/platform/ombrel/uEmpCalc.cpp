#include "platform/ombrel/uEmpCalc.h"

#include "platform/Referencia.h"
#include "platform/StringUtils.h"

namespace folha {

void TEmpCalc::SelectRef(const std::string &prCondEmpresa, int prRef) {
    // The version of each table in force at the reference, read directly so that the session's
    // reference month (W_ANOMES) stays where the caller put it.
    const std::string ref = std::to_string(prRef);
    std::string where = " where C.BDREFEMP = (select max(Q.BDREFEMP) from QRHF_BASE_TEMPCALC Q where Q.BDCODEMP = "
                        "C.BDCODEMP and Q.BDREFEMP <= " + ref + ")";
    if (!Trim(prCondEmpresa).empty())
        where += " and " + StringReplace(UpperCase(prCondEmpresa), "BDCODEMP", "C.BDCODEMP");
    CommandText("select C.*, V.BDCODINSS, V.BDCODIR, V.BDCODPLACONVSAU, V.BDCODPLANOONLINE "
                "from QRHF_BASE_TEMPCALC C "
                "left join QRHF_BASE_TEMPVINC V on (V.BDCODEMP = C.BDCODEMP and V.BDREFEMP = "
                "(select max(W.BDREFEMP) from QRHF_BASE_TEMPVINC W where W.BDCODEMP = C.BDCODEMP and W.BDREFEMP <= " +
                ref + "))" + where + " order by C.BDCODEMP");
    SetIndexFieldNames("BDCODEMP");
    First();
}

void TEmpCalc::Select_Calc(const std::string &prCondEmpresa, int prRef) { SelectRef(prCondEmpresa, prRef); }

void TEmpCalc::Select_EmpCalc(int prCodEmp, int prRef) { SelectRef("BDCODEMP = " + std::to_string(prCodEmp), prRef); }

void TEmpCalc::Select_EmpCalcMesAnt(int prCodEmp, int prRef) {
    SelectRef("BDCODEMP = " + std::to_string(prCodEmp), IncReferencia(prRef, -1));
}

void TEmpCalc::Select_RefHorEmp(int prCodEmp, int prRef) { Select_EmpCalc(prCodEmp, prRef); }

bool TEmpCalc::SearchKeyRefEmp(int prCodEmp) { return SearchKey("BDCODEMP", {Variant(prCodEmp)}); }

} // namespace folha
