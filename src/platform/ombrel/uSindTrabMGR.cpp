#include "platform/ombrel/uSindTrabMGR.h"

#include <string>

namespace folha {

void TSindTrabMGR::SelectReferencia(int prCodSinTrab, int prRef) {
    const std::string sind = std::to_string(prCodSinTrab);
    CommandText("select first 1 BDCODSINTRAB, BDREFST, BDDATBASEST, BDESTABST, BDPISOSALST, BDSALMINGARST, "
                "BDBASEADICST, BDPERADICNOTST, BDPERABFERST from QRH_BASE_TSINDTREF where BDCODSINTRAB = " +
                sind + " and BDREFST <= " + std::to_string(prRef) + " order by BDREFST desc");
}

bool TSindTrabMGR::SelectCalculoIndividual(int prCodEmp, int prCodCol, int prRef) {
    CommandText(
        "select coalesce(C.BDCODSINTRAB, 0) BDCODSINTRAB, U.BDDESCSINTRAB, nullif(U.BDCODPMS, 0) BDCODPMS, "
        "R.BDMESCSST, R.BDESTABST, R.BDDATBASEST, R.BDINIHORANOTST, R.BDFIMHORANOTST from QRH_EMP_TCOLCON C "
        "left join QRH_BASE_TSINDTRAB U on U.BDCODSINTRAB = C.BDCODSINTRAB "
        "left join QRH_BASE_TSINDTREF R on R.BDCODSINTRAB = C.BDCODSINTRAB and R.BDREFST = (select max(R2.BDREFST) "
        "from QRH_BASE_TSINDTREF R2 where R2.BDCODSINTRAB = C.BDCODSINTRAB and R2.BDREFST <= " +
        std::to_string(prRef) + ") where C.BDCODEMP = " + std::to_string(prCodEmp) +
        " and C.BDCODCOL = " + std::to_string(prCodCol));
    return !Eof();
}

std::string TSindTrab::getDescMedFer(int prTipo) {
    return prTipo == 0 ? "Meses trabalhados" : prTipo == 1 ? "Período aquisitivo" : "";
}

} // namespace folha
