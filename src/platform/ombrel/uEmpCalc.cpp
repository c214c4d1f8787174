#include "platform/ombrel/uEmpCalc.h"

#include "platform/Referencia.h"
#include "platform/StringUtils.h"

namespace folha {

void TEmpCalc::SelectRef(const std::string &prCondEmpresa, int prRef, bool prBlocoP) {
    // The version of each table in force at the reference, read directly so that the session's
    // reference month (W_ANOMES) stays where the caller put it.
    const std::string ref = std::to_string(prRef);
    const auto vigente = [&](const char *tabela, const char *alias) {
        return std::string(" and ") + alias + ".BDREFEMP = (select max(Q.BDREFEMP) from " + tabela +
               " Q where Q.BDCODEMP = C.BDCODEMP and Q.BDREFEMP <= " + ref + "))";
    };
    std::string where = " where C.BDREFEMP = (select max(Q.BDREFEMP) from QRHF_BASE_TEMPCALC Q where Q.BDCODEMP = "
                        "C.BDCODEMP and Q.BDREFEMP <= " + ref + ")";
    if (!Trim(prCondEmpresa).empty())
        where += " and " + StringReplace(UpperCase(prCondEmpresa), "BDCODEMP", "C.BDCODEMP");
    std::string sql = "select C.*, V.BDCODINSS, V.BDCODIR, V.BDCODPLACONVSAU, V.BDCODPLANOONLINE, "
                      "coalesce(nullif(E.BDCODMATRIZ, 0), C.BDCODEMP) BDCODMATRIZ, G.BDSIMPLESGPS";
    if (prBlocoP)
        sql += ", coalesce(P.BDCODCONFBLOCOP, 0) BDCODCONFBLOCOP";
    sql += " from QRHF_BASE_TEMPCALC C "
           "left join QRHF_BASE_TEMPVINC V on (V.BDCODEMP = C.BDCODEMP" + vigente("QRHF_BASE_TEMPVINC", "V") +
           " left join TEMPRESAS E on (E.BDCODEMP = C.BDCODEMP)"
           " left join QRHF_BASE_TEMPGPS G on (G.BDCODEMP = C.BDCODEMP" + vigente("QRHF_BASE_TEMPGPS", "G");
    if (prBlocoP)
        sql += " left join QEF_BASE_TEMPPARGER P on (P.BDCODEMP = C.BDCODEMP" + vigente("QEF_BASE_TEMPPARGER", "P");
    CommandText(sql + where + " order by C.BDCODEMP");
    SetIndexFieldNames("BDCODEMP");
    First();
}

void TEmpCalc::Select_Calc(const std::string &prCondEmpresa, int prRef) { SelectRef(prCondEmpresa, prRef); }

void TEmpCalc::Select_EmpCalc(int prCodEmp, int prRef) { SelectRef("BDCODEMP = " + std::to_string(prCodEmp), prRef); }

void TEmpCalc::Select_EmpCalcMesAnt(int prCodEmp, int prRef) {
    SelectRef("BDCODEMP = " + std::to_string(prCodEmp), IncReferencia(prRef, -1));
}

void TEmpCalc::SelectCalcResumo(const std::string &prCondEmpresa, int prRef) { SelectRef(prCondEmpresa, prRef); }

void TEmpCalc::SelectCalcResumoProvisao(const std::string &prCondEmpresa, int prRef) {
    SelectProvisoes(prCondEmpresa, prRef);
}

void TEmpCalc::SelectProvisoes(const std::string &prCondEmpresa, int prRef) { SelectRef(prCondEmpresa, prRef, true); }

Currency TEmpCalc::GetPercCNAE_FAP() {
    const auto fap = FN("BDPERCFAP");
    const Currency rat = GetPercRAT();
    return fap.IsNull() || fap.AsCurrency().IsZero() ? rat : rat * fap.AsCurrency();
}

int TEmpCalc::CodigoSimplesGPS(TField prCampo) {
    if (prCampo.IsNull())
        return 0;
    const std::string t = UpperCase(Trim(prCampo.AsString()));
    if (t.empty() || t == "FALSE")
        return 0;
    if (t == "TRUE")
        return 1;
    return prCampo.AsInteger();
}

void TEmpCalc::Select_LancamentoFaltasEmpresas(const std::string &prCondEmpresa, int prRef) {
    SelectRef(StringReplace(prCondEmpresa, "X.BDCODEMP", "BDCODEMP", true), prRef);
}

void TEmpCalc::Select_FechaMesEmp(int prCodEmp, int prRef) { Select_EmpCalc(prCodEmp, prRef); }

void TEmpCalc::Select_RefHorEmp(int prCodEmp, int prRef) { Select_EmpCalc(prCodEmp, prRef); }

bool TEmpCalc::SearchKeyRefEmp(int prCodEmp) { return SearchKey("BDCODEMP", {Variant(prCodEmp)}); }

} // namespace folha
