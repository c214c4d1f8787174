/*
 * Selects, per union and percentage code, the row with the latest start month not after the
 * reference. With rows from 202401 and 202406, reference 202405 takes the first and 202406 the
 * second; a code starting later is absent.
 */
#include "platform/ombrel/uQRH_BASE_TSINDTRAB_PERC.h"

#include "platform/StringUtils.h"

namespace folha {

void TQRH_BASE_TSINDTRAB_PERCMGR::Select_Calculo(const std::string &prSind, int prRef) {
    std::string where = " where P.BDREFSIN_P = (select max(Q.BDREFSIN_P) from QRH_BASE_TSINDTRAB_PERC Q "
                        "where Q.BDCODSINTRAB = P.BDCODSINTRAB and Q.BDCODSIN_P = P.BDCODSIN_P and Q.BDREFSIN_P <= " +
                        std::to_string(prRef) + ")";
    AddCondWhere(where, UpperCase(prSind));
    CommandText("select P.BDCODSINTRAB, P.BDCODSIN_P, P.BDREFSIN_P, P.BDAPESIN_P, P.BDVALSIN_P "
                "from QRH_BASE_TSINDTRAB_PERC P" +
                where + " order by P.BDCODSINTRAB, P.BDCODSIN_P");
    SetIndexFieldNames("BDCODSINTRAB;BDCODSIN_P");
}

} // namespace folha
