#include "payroll/normal/uRateioFolhaTomador.h"

namespace folha {

bool TRateioFolhaTomador::ExisteRateiro(int, int, int) { return false; }

void TRateioFolhaTomador::RateioFolhaTomador(TCalculo *prCalculo) {
    FCalculoAgrupado = prCalculo;
    FListaCalc.clear();
}

bool TRateioFolhaTomador::PostCalculo() { return false; }

void TRateioFolhaTomador::PrepareGravacao() {
    if (!FDAOFolhaTomador)
        FDAOFolhaTomador.reset(TFolhaTomadorMGR::CreateMgrGravacao(nullptr));
    FDAOFolhaTomador->PrepareGravacao();
}

void TRateioFolhaTomador::RollbackCalculo() {
    if (FDAOFolhaTomador)
        FDAOFolhaTomador->RollbackCalculo();
}

std::unique_ptr<TListaScript> TRateioFolhaTomador::CommitCalculoScript() {
    if (!FDAOFolhaTomador)
        return std::make_unique<TListaScript>();
    return FDAOFolhaTomador->CommitCalculoScript();
}

} // namespace folha
