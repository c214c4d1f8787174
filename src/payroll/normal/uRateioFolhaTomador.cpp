#include "payroll/normal/uRateioFolhaTomador.h"

namespace folha {

bool TRateioFolhaTomador::ExisteRateiro(int, int, int) { return false; }

void TRateioFolhaTomador::RateioFolhaTomador(TCalculo *prCalculo) {
    FCalculoAgrupado = prCalculo;
    FListaCalc.clear();
}

bool TRateioFolhaTomador::PostCalculo() { return false; }

} // namespace folha
