#include "foundation/uFichasMensaisMGR.h"

#include <string>

namespace folha {

namespace {

//! A monthly record with the names of its company, employee and pay item. The company's name is
//! the version of the session's month: joining every version of the company would repeat each row.
std::string ConsultaFicha(const std::string &tabela, const std::string &a, const std::string &ref,
                          const std::string &valor) {
    return "select " + a + ".BDCODEMP, EMP.BDNOMEMP, " + a + ".BDCODCOL, COL.BDNOMCOL, " + a + "." + ref + ", " + a +
           ".BDCODVER, VER.BDDESCVER, " + a + "." + valor + " from " + tabela + " " + a +
           " left outer join VW_TEMPRESAS_REF EMP on (EMP.BDCODEMP = " + a +
           ".BDCODEMP) left outer join VW_QRH_EMP_TCOLCON_CAD COL on (COL.BDCODEMP = " + a +
           ".BDCODEMP and COL.BDCODCOL = " + a +
           ".BDCODCOL) left outer join QRH_BASE_TVERBAS VER on (VER.BDCODVER = " + a + ".BDCODVER) order by " + a +
           "." + ref + ", " + a + ".BDCODVER, " + a + ".BDCODEMP, " + a + ".BDCODCOL";
}

} // namespace

void TFichaHEMGR::getConsultaFichaHoraExtra() {
    CommandText(ConsultaFicha("QRHF_EMP_TFICHAHE", "FFHE", "BDREFFHE", "BDVREFFHE"));
}

void TFichaRVMGR::getConsultaFichaRendVariaveis() {
    CommandText(ConsultaFicha("QRHF_EMP_TFICHARV", "FFRV", "BDREFFRV", "BDVVALFRV"));
}

void TFichaOTMGR::getConsultaFichaHoraExtra() {
    CommandText(ConsultaFicha("QRHF_EMP_TFICHAOUTRAS", "FFOT", "BDREFFOT", "BDVREFFOT"));
}

} // namespace folha
