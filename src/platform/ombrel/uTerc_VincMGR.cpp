/*
 * Keeps the link data of one third party at a time, read from the database and held in fields for
 * the getters. Locate reuses what is held when the same code is asked again, while Select_Calc
 * goes to the database on every call.
 */
#include "platform/ombrel/uTerc_VincMGR.h"

#include "platform/StringUtils.h"
#include "platform/jovconn/uConexao.h"

namespace folha {

namespace {
bool Verdade(const Variant &v) {
    if (v.IsNull())
        return false;
    const std::string s = UpperCase(Trim(v.AsString()));
    return s == "TRUE" || s == "T" || s == "1" || s == "S";
}
} // namespace

bool TTerc_VincMGR::Locate(int prCodTer) {
    if (prCodTer != FCodTer)
        Select_Calc(prCodTer);
    return FEncontrado;
}

void TTerc_VincMGR::Select_Calc(int prCodTer) {
    const TQueryResult r = ConexaoAtual()->Query("select BDACORDOINSSTERC, BDPIRTERC, coalesce(BDPERCIRTERC, 0) from "
                                                 "QRH_BASE_TTERC_RPA where BDCODTER = ?",
                                                 {Variant(prCodTer)});
    // The code is kept even when no row came, so Locate does not query again for a third party
    // without link data.
    FCodTer = prCodTer;
    FEncontrado = !r.rows.empty();
    FAcordoInss = FEncontrado && Verdade(r.rows[0][0]);
    FPIRTerc = FEncontrado && Verdade(r.rows[0][1]);
    FPercIrTerc = FEncontrado ? r.rows[0][2].AsCurrency() : Currency();
}

} // namespace folha
