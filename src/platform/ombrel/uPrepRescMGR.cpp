/*
 * Loads the termination kinds with a left join, so a kind without a HomologNet cause still gets
 * its row.
 */
#include "platform/ombrel/uPrepRescMGR.h"

namespace folha {

void TPrepRescMGR::getConsultaPrepRecisao() {
    CommandText("select P.*, H.BDSIGLAHNET from QRH_BASE_TPREPRESC P left outer join QRH_BASE_THOMOLOGANET H on "
                "(H.BDCODHNET = P.BDCODHNET) order by P.BDCODPRES");
    SetIndexFieldNames("BDCODPRES");
}

} // namespace folha
