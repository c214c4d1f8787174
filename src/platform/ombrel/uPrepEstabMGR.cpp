#include "platform/ombrel/uPrepEstabMGR.h"

#include <string>

namespace folha {

void TPrepEstabMGR::SelectSindicato(int prCodSinTrab) {
    CommandText("select BDCODSINTRAB, BDCODETB, BDTIPOETB, BDDIASETB, BDGRUPOSITETB, BDDIASFERETB "
                "from QRH_BASE_TPREPESTAB where BDCODSINTRAB = " +
                std::to_string(prCodSinTrab) + " order by BDCODETB");
}

} // namespace folha
