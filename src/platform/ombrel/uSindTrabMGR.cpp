#include "platform/ombrel/uSindTrabMGR.h"

#include <string>

namespace folha {

void TSindTrabMGR::SelectReferencia(int prCodSinTrab, int prRef) {
    const std::string sind = std::to_string(prCodSinTrab);
    CommandText("select first 1 BDCODSINTRAB, BDREFST, BDDATBASEST, BDESTABST, BDPISOSALST, BDSALMINGARST, "
                "BDBASEADICST, BDPERADICNOTST, BDPERABFERST from QRH_BASE_TSINDTREF where BDCODSINTRAB = " +
                sind + " and BDREFST <= " + std::to_string(prRef) + " order by BDREFST desc");
}

} // namespace folha
