#include "engine/uCalculoContextoDB.h"

#include "platform/StringUtils.h"

namespace folha {

namespace calculo_contexto_db {
std::string Where(const std::string &prCondicao) {
    std::string where;
    TDAOFactory::AddCondWhere(where, UpperCase(prCondicao));
    return where;
}
} // namespace calculo_contexto_db

void TCalcVEspMGR::SelectCalc(TTiposCalculoRH prTipos) {
    std::string tipos;
    for (int t = 0; t < EnumCount<TTipoCalculoRH>(); ++t)
        if (prTipos.Contains(TTipoCalculoRH(t)))
            tipos += (tipos.empty() ? "" : ",") + std::to_string(t);
    if (tipos.empty())
        tipos = "-1";
    CommandText("select BDCODCTP, BDCODVER, BDCODVERCVE, BDCODCIT, BDCLASSCIT, BDFORMCIT, BDFORMULABASECVE "
                "from QRH_BASE_TCALCVESP where BDCODCTP in (" +
                tipos + ") order by BDCODCTP, BDCODVER, BDCODVERCVE");
}

void TCalcVEspMGR::SelectCalc_FA(TTiposCalculoRH prTipos) {
    std::string tipos;
    for (int t = 0; t < EnumCount<TTipoCalculoRH>(); ++t)
        if (prTipos.Contains(TTipoCalculoRH(t)))
            tipos += (tipos.empty() ? "" : ",") + std::to_string(t);
    if (tipos.empty())
        tipos = "-1";
    // Only the calculation types some one-off type of the register still behaves as.
    CommandText("select E.BDCODCTP, E.BDCODVER, E.BDCODVERCVE, E.BDCODCIT, E.BDCLASSCIT, E.BDFORMCIT, "
                "E.BDFORMULABASECVE from QRH_BASE_TCALCVESP E where E.BDCODCTP in (" +
                tipos +
                ") and exists (select 1 from QRH_BASE_TTIPOCALCAVUL T where T.BDCODCTP = E.BDCODCTP) order by "
                "E.BDCODCTP, E.BDCODVER, E.BDCODVERCVE");
}

void TBAIXACALCAUTOMGR::Select_Calculo(const std::string &prCondEmpresa, int /*prReferencia*/) {
    CommandText("select * from TBAIXACALCAUTO" + calculo_contexto_db::Where(prCondEmpresa) +
                " order by BDCODEMP, BDCODPLANOONLINE");
}

void TTEMPRESAS_SCPMGR::SelectCalc(const std::string &prCondEmpresa, int /*prReferencia*/) {
    CommandText("select * from TEMPRESAS_SCP" + calculo_contexto_db::Where(prCondEmpresa) +
                " order by BDCODEMP, BDCODEMPSCP");
}

} // namespace folha
