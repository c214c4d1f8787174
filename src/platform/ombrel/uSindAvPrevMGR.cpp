#include "platform/ombrel/uSindAvPrevMGR.h"

#include "platform/StringUtils.h"

namespace folha {

void TSindAvPrevMGR::Select_Calc(const std::string &prFiltro) {
    std::string where;
    AddCondWhere(where, UpperCase(prFiltro));
    CommandText("select S.BDCODSINTRAB, S.BDORDEM, S.BDCONDSAV, S.BDDIASAVPRESAV from QRH_BASE_TSINDAVPREV S" + where +
                " order by S.BDCODSINTRAB, S.BDORDEM");
    SetIndexFieldNames("BDCODSINTRAB;BDORDEM");
}

} // namespace folha
