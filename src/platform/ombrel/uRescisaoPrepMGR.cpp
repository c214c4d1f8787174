#include "platform/ombrel/uRescisaoPrepMGR.h"

#include <string>

namespace folha {

void TRescisaoPrepMGR::SelectColaborador(int prCodEmp, int prCodCol) {
    CommandText("select BDCODEMP, BDCODCOL, BDTIPOAVISOPREVIO, BDDIASAVISOIND, BDDIASAVISOTRAB, BDINICIATIVA, "
                "BDJUSTACAUSA, BDGRRF, BDESTABILIDADE, BDDESCANSOIND, BDDATAFIMPRAZO01, BDDATAFIMPRAZO02, "
                "BDTRABALHASABADO from QRH_EMP_TRESCISAO_PREP where BDCODEMP = " +
                std::to_string(prCodEmp) + " and BDCODCOL = " + std::to_string(prCodCol));
}

} // namespace folha
