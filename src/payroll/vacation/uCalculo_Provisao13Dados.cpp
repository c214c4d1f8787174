// The terminations and incoming transfers of the provision's run, read once and searched per employee
// by the worker.
#include "payroll/vacation/uCalculo_Provisao13.h"

namespace folha {

void TCalculo_Provisao13::CriaDadosRescisaoTransferencia(const std::string &prCodEmp, const std::string &prCodCol,
                                                         int prRefCalc, int prAnoMes) {
    LiberaDadosRescisaoTransferencia();
    (void)prCodEmp, (void)prCodCol, (void)prRefCalc, (void)prAnoMes;
}

void TCalculo_Provisao13::LiberaDadosRescisaoTransferencia() {
    FDAORescisaoProv = FDAORescisaoSemCalc = nullptr;
    FDAOTransEntrada = nullptr;
}

} // namespace folha
