/*
 * Reads the whole register ordered and indexed by BDCODTCA; SearchTipo looks in that result, so
 * Select_Calculo comes first.
 */
#include "platform/ombrel/uQRH_BASE_TTIPOCALCAVULMGR.h"

namespace folha {

void TQRH_BASE_TTIPOCALCAVULMGR::Select_Calculo() {
    CommandText("select * from QRH_BASE_TTIPOCALCAVUL order by BDCODTCA");
    SetIndexFieldNames("BDCODTCA");
}

bool TQRH_BASE_TTIPOCALCAVULMGR::SearchTipo(int prCodTCA) { return SearchKey("BDCODTCA", {Variant(prCodTCA)}); }

} // namespace folha
